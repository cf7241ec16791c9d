// TVBSMacroDocTemplate: the document type of VBS macro files (.vtm, editor
// language "VBS Macro"). A new empty macro document gets the description
// header the user is asked for, and the type's default folder is also told
// to the symbol editor, which looks there for the macros of its macro keys.
#pragma once

#include "veltrix/app/TextDocTemplate.h"

class TVBSMacroDocTemplate final : public TTextDocTemplate
{
public:
    using TTextDocTemplate::TTextDocTemplate;

    // The symbol editor's settings key ("DefVBSMacroDir"), written only when
    // the symbol editor has made it.
    static const char *const kSymbolEditorKey;

    TDocument *CreateNewDocument(TDocuments *collection) override;
    // An opened file starts as an empty document too: that one asks nothing.
    TDocument *OpenDocumentFile(TDocuments *collection, const QString &fileName) override;
    void WriteSettings() override;

    // The folder new and listed macro files live in, variables expanded.
    QString ExpandedDefaultPath() const;
    // That folder of the program's VBS macro document type; empty without one.
    static QString MacroFolder();

private:
    bool m_opening = false;
};
