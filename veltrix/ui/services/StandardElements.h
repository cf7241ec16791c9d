// The UI elements of the main program's views with their built-in fonts and
// display items, in the order of the options dialog's list. A view that is
// built later finds its element by kind (TFontsAndColors::Find) instead of
// registering a second one.
#pragma once

#include <QString>

namespace StandardElements {

inline constexpr const char *kWatch = "{EA49F784-6A32-4CFE-A009-A286A8DED2FD}";
inline constexpr const char *kOutput = "{4842AE28-C870-4465-8195-8E0BC9B5DC5A}";
inline constexpr const char *kConnections = "{FB44BF1E-7C70-4F04-A5B5-A476C4006598}";
inline constexpr const char *kTextEditor = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
inline constexpr const char *kTrace = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}";
inline constexpr const char *kTraceHint = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}2";
inline constexpr const char *kRcvXmt = "{3F159EA3-60F6-46C7-9062-93F1E6750139}";
inline constexpr const char *kMacroStatus = "{9D2F99BB-7967-4361-8FA6-7ACD02D41EE3}";

// Registers those not registered yet on the one registry and reads their
// settings (no change event fires).
void Register();

} // namespace StandardElements
