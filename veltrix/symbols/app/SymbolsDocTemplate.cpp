/*
 * Saves the text template's settings, then passes the default folder to the symbol editor's
 * registry key, expanding variables when the documents object exists. A missing key ends the step;
 * an empty folder deletes the value.
 */
#include "veltrix/symbols/app/SymbolsDocTemplate.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/Documents.h"

const char *const TSymbolsDocTemplate::kSymbolEditorKey = "Software\\Zent\\Mivo Symbol Editor\\6.0\\General";

void TSymbolsDocTemplate::WriteSettings()
{
    TTextDocTemplate::WriteSettings();
    TRegistry reg;
    if (!reg.OpenKey(QString::fromLatin1(kSymbolEditorKey), false))
        return;
    const QString path = DefaultPath();
    if (path.isEmpty()) {
        reg.DeleteValue(QStringLiteral("DefSymDir"));
        return;
    }
    TDocuments *docs = TDocuments::Instance();
    reg.WriteString(QStringLiteral("DefSymDir"), docs ? docs->ExpandVariables(path) : path);
}
