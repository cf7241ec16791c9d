#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QByteArray>

#include <vector>

// Reads component text into trees. It takes more than the writers produce:
// "$" hexadecimal and exponent numbers, float suffixes, strings made of
// quoted runs and #nn codes joined with "+" across lines, lists,
// collections, "inherited"/"inline" objects and a UTF-8 byte-order mark
// before any object. Without a mark an object is UTF-8 when the whole input
// is valid UTF-8, else Windows-1252.
//
// Hostile input is bounded: nesting, line length, binary size and numbers
// are checked, and every failure comes back as a TTextError, never a crash.
class TComponentTextParser
{
public:
    static constexpr int MaxNesting = 32;
    static constexpr qsizetype MaxLine = 1 << 20;
    static constexpr qsizetype MaxBinary = qsizetype(64) << 20;

    // Every object of the text, in order. On failure the objects read so
    // far stay in `objects` (the last one possibly incomplete) and the error
    // says where reading stopped.
    static bool Parse(const QByteArray &text, std::vector<TTextObject> &objects, TTextError &error);
    // The first object only.
    static bool ParseOne(const QByteArray &text, TTextObject &object, TTextError &error);
};
