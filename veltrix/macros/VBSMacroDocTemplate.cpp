/*
 * Creates and opens macro documents and publishes their default folder in the registry. Creating a
 * document may ask the user for a description, while opening a file sets a flag that
 * CreateNewDocument reads to stay silent. The folder comes from the type's default path, expanded
 * by the document collection when there is one.
 */
#include "veltrix/macros/VBSMacroDocTemplate.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"

#include <QScopedValueRollback>

const char *const TVBSMacroDocTemplate::kSymbolEditorKey = "Software\\Zent\\Mivo Symbol Editor\\6.0\\General";

TDocument *TVBSMacroDocTemplate::CreateNewDocument(TDocuments *collection)
{
    TDocument *doc = TTextDocTemplate::CreateNewDocument(collection);
    auto *text = qobject_cast<TTextDocument *>(doc);
    if (!text || !text->GetIsEmpty() || m_opening)
        return doc;
    // Cancelling the question leaves the document empty.
    QString name, description;
    if (!TVBSMacroHost::Instance().AskNewMacro(1, &name, &description))
        return doc;
    text->SetText(TVBSMacroFiles::NewFileHeader(description).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Marks the generated header as a change still to be saved.
    text->SetIsSaved(false);
    return doc;
}

TDocument *TVBSMacroDocTemplate::OpenDocumentFile(TDocuments *collection, const QString &fileName)
{
    // The guard puts the old value back on every way out, an exception included, so later new
    // documents ask again.
    const QScopedValueRollback<bool> opening(m_opening, true);
    return TTextDocTemplate::OpenDocumentFile(collection, fileName);
}

QString TVBSMacroDocTemplate::ExpandedDefaultPath() const
{
    const TDocuments *docs = TDocuments::Instance();
    return docs ? docs->ExpandVariables(DefaultPath()) : DefaultPath();
}

QString TVBSMacroDocTemplate::MacroFolder()
{
    TDocuments *docs = TDocuments::Instance();
    // If another kind of document type handles .vtm, the cast gives null and the folder comes back
    // empty.
    auto *type = docs ? dynamic_cast<TVBSMacroDocTemplate *>(docs->FindDocTemplateByFileExt(QStringLiteral(".vtm")))
                      : nullptr;
    return type ? type->ExpandedDefaultPath() : QString();
}

void TVBSMacroDocTemplate::WriteSettings()
{
    TTextDocTemplate::WriteSettings();
    TRegistry reg;
    if (!reg.OpenKey(QString::fromLatin1(kSymbolEditorKey), false))
        return;
    // With no default path the value is deleted, so that a folder written earlier does not linger.
    if (DefaultPath().isEmpty())
        reg.DeleteValue(QStringLiteral("DefVBSMacroDir"));
    else
        reg.WriteString(QStringLiteral("DefVBSMacroDir"), ExpandedDefaultPath());
}
