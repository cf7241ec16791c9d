#pragma once

#include <QString>

#include <cstdint>

// The localized name of one of the 52 colours of the standard colour list
// (20 standard colours, none, default and the 30 system colours): true with
// the name, false with `name` unchanged for any other value. Colour values as
// the maker's controls store them (00BBGGRR, FF0000nn system colours,
// 1FFFFFFF none, 20000000 default).
bool ColorToPrettyName(std::uint32_t color, QString &name);
