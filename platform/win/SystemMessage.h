#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// Language identifiers of the system's message texts.
inline constexpr std::uint16_t kLangEnglishUS = 1033;
inline constexpr std::uint16_t kLangGerman = 1031;

// The system's message text of a Windows error code in a language (German or
// US English; other languages fall back to the user's default language),
// ending in a line break as the system gives it. Empty for a code the system
// has no text for: callers then say "unknown error" with the number.
QString SystemMessageText(std::uint32_t code, std::uint16_t languageId);

// The Windows error code that stands for an errno value of a failed call, so
// that messages written for the Windows codes keep their numbers. Values
// without a counterpart are passed on unchanged.
std::uint32_t SystemErrorFromErrno(int error);

} // namespace platform
