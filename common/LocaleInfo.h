#pragma once

#include <QString>

#include <cstdint>

// Windows locale identifiers, which the localization resources and the
// suite's settings use to name languages (1031 German, 1033 English (US)).
// Only the identifiers of the languages a resource may plausibly carry are
// known; an unknown one has no name and no code page.
namespace LocaleInfo {

// "German (Germany)" for 1031; empty for an unknown identifier.
QString DisplayName(std::uint32_t localeId);

// The locale's ANSI code page (1252 for the Western languages, 1250 Central
// European, 1251 Cyrillic, 932 Japanese, ...); 0 when it has none or is unknown.
int AnsiCodePage(std::uint32_t localeId);

// The code page of the system's "ANSI" texts: Windows-1252, which is what the
// suite's resources and files in the Western languages were written in.
int SystemAnsiCodePage();

// The primary language of an identifier (7 German, 9 English).
inline int PrimaryLanguage(std::uint32_t localeId) { return int(localeId & 0x3FF); }

} // namespace LocaleInfo
