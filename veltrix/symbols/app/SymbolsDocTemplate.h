// The document type of plain symbol files: a text type whose settings also
// tell the symbol editor where symbol files live ("DefSymDir").
#pragma once

#include "veltrix/app/TextDocTemplate.h"

class TSymbolsDocTemplate final : public TTextDocTemplate
{
public:
    using TTextDocTemplate::TTextDocTemplate;

    // The symbol editor's key; written only when the editor has created it.
    static const char *const kSymbolEditorKey;

    void WriteSettings() override;
};
