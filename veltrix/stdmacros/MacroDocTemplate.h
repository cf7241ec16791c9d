// TMacroDocTemplate: the document type of standard macro files (.mcr). Its
// default folder is also told to the symbol editor ("DefMacroDir"), which
// looks there for the macros of its macro keys.
#pragma once

#include "veltrix/app/TextDocTemplate.h"

class TMacroDocTemplate final : public TTextDocTemplate
{
public:
    using TTextDocTemplate::TTextDocTemplate;

    // The symbol editor's settings key; written only when the symbol editor made it.
    static const char *const kSymbolEditorKey;

    void WriteSettings() override;
    // Makes the documents create this type for ".mcr" files (before start-up).
    static void Register();
};
