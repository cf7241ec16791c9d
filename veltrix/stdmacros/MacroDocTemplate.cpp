/*
 * Hands the default macro folder on to the symbol editor's settings whenever the type's own
 * settings are written, and registers the type's factory with the documents.
 */
#include "veltrix/stdmacros/MacroDocTemplate.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/Documents.h"

const char *const TMacroDocTemplate::kSymbolEditorKey = "Software\\Zent\\Mivo Symbol Editor\\6.0\\General";

void TMacroDocTemplate::WriteSettings()
{
    TTextDocTemplate::WriteSettings();
    TRegistry reg;
    if (!reg.OpenKey(QString::fromLatin1(kSymbolEditorKey), false))
        return;
    // An empty path removes the value, so no folder from an earlier save is left behind.
    if (DefaultPath().isEmpty()) {
        reg.DeleteValue(QStringLiteral("DefMacroDir"));
        return;
    }
    const TDocuments *docs = TDocuments::Instance();
    reg.WriteString(QStringLiteral("DefMacroDir"), docs ? docs->ExpandVariables(DefaultPath()) : DefaultPath());
}

void TMacroDocTemplate::Register()
{
    TDocuments::SetBuiltInDocTemplateFactory(QStringLiteral("Macro"), [](const QString &docString) -> TDocTemplate * {
        return new TMacroDocTemplate(docString);
    });
}
