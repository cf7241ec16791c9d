// TTextDocTemplate: the document type of text files (plain text, symbols,
// macros). Its documents are TTextDocuments that get the editor language
// named by the type's reserved field; "EditorLineNumbers" in the type's
// settings key says whether their editor shows line numbers.
#pragma once

#include "veltrix/app/DocTemplate.h"

class TTextDocTemplate : public TDocTemplate
{
public:
    explicit TTextDocTemplate(const QString &docString, TDocumentClass classDoc = TDocumentClass());

    bool EditorLineNumbers() const { return m_fEditorLineNumbers; }
    void SetEditorLineNumbers(bool value) { m_fEditorLineNumbers = value; }

    TDocument *CreateNewDocument(TDocuments *collection) override;
    void ReadSettings() override;
    void WriteSettings() override;

private:
    bool m_fEditorLineNumbers = false;
};
