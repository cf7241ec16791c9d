/*
 * Makes text documents and gives them the language and editor settings of their type. The
 * constructor falls back to a plain TTextDocument factory when none is passed, then reads the line
 * number flag from the registry; WriteSettings stores it again.
 */
#include "veltrix/app/TextDocTemplate.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/TextDocument.h"

TTextDocTemplate::TTextDocTemplate(const QString &docString, TDocumentClass classDoc)
    : TDocTemplate(docString, classDoc ? std::move(classDoc) : TDocumentClass([](TDocuments *c) -> TDocument * {
                                             return new TTextDocument(c);
                                         }))
{
    SetType(QStringLiteral("Text"));
    // Virtual calls in a constructor stop at this class, so a further derived ReadSettings would
    // not run here.
    ReadSettings();
}

TDocument *TTextDocTemplate::CreateNewDocument(TDocuments *collection)
{
    TDocument *doc = TDocTemplate::CreateNewDocument(collection);
    // The factory may return another kind of document, or null; the cast then gives null and the
    // setup is skipped.
    if (auto *text = qobject_cast<TTextDocument *>(doc)) {
        text->AssignLanguage(Reserved());
        text->OnSettingsChanged();
    }
    return doc;
}

void TTextDocTemplate::ReadSettings()
{
    if (RegSubKey().isEmpty())
        return;
    TRegistry reg(KEY_READ);
    if (reg.KeyExists(SettingsKey()) && reg.OpenKeyReadOnly(SettingsKey()) &&
        reg.ValueExists(QStringLiteral("EditorLineNumbers")))
        m_fEditorLineNumbers = reg.ReadBoolDef(QStringLiteral("EditorLineNumbers"), m_fEditorLineNumbers);
}

void TTextDocTemplate::WriteSettings()
{
    TDocTemplate::WriteSettings();
    if (RegSubKey().isEmpty())
        return;
    TRegistry reg;
    if (reg.OpenKey(SettingsKey(), true))
        reg.WriteBool(QStringLiteral("EditorLineNumbers"), m_fEditorLineNumbers);
}
