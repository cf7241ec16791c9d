// The German texts of a module's resource strings, switched with the language.
#pragma once

#include "common/ZentResourceStrings.h"

#include <iterator>

struct TGermanText {
    const TResStringRec *record;
    const char *text;
};

// Registers the table's strings once per table (Register is the module's
// registration procedure) and applies German (7) or the built-in English.
template <size_t N>
void ApplyGermanTexts(const TGermanText (&table)[N], TzentResourceStrings::TzentAddResourceString registerStrings,
                      int language)
{
    static bool registered = false;
    if (!registered) {
        ResourceStringsRepository().RegisterStrings(registerStrings);
        registered = true;
    }
    for (const TGermanText &g : table) {
        if (language == 7)
            ZentSetResourceString(*g.record, QString::fromUtf8(g.text));
        else
            ZentResetResourceString(*g.record);
    }
}
