#pragma once
// A module's German texts as one table beside its resource strings: the
// table registers its records with the repository once and switches them
// between German and the built-in English.

#include "common/ZentResourceStrings.h"

#include <QString>

struct TGermanText
{
    const TResStringRec *record;
    const char *text;
};

template <size_t N>
void ZentAddGermanTexts(TzentResourceStrings &strings, const TGermanText (&table)[N])
{
    for (const TGermanText &g : table)
        strings.Add(*g.record);
}

template <size_t N>
void ZentApplyGermanTexts(const TGermanText (&table)[N], bool german)
{
    for (const TGermanText &g : table) {
        if (german)
            ZentSetResourceString(*g.record, QString::fromUtf8(g.text));
        else
            ZentResetResourceString(*g.record);
    }
}
