#pragma once

#include <QString>

#include <cstdint>

// The identifiers component text uses for values of kinds Qt lacks. Colours:
// the standard colour names, clNone, clDefault and the system colours
// (FF0000nn).
namespace IdentTables {

// True with the colour's name when it has one.
bool ColorToIdent(std::uint32_t color, QString &name);
// True with the value of a colour name (ignoring case).
bool IdentToColor(const QString &name, std::uint32_t &color);

} // namespace IdentTables
