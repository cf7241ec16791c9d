#pragma once

class TzentLocalizer;

// The language of the server module's texts (error texts, dialog, message
// buffer and bit-rate texts): English built in, German in the module's
// localization resource "Mivo4". Every client of the module shares it, so a
// client that switches the language switches it for all of them.
namespace Mivo4DataModule {

inline constexpr const char *ModuleName = "Mivo4";

TzentLocalizer &Localizer();

// 7 (German) loads the resource and selects locale 1031; any other number
// gives the built-in English texts again.
void LanguageChanged(int language);

} // namespace Mivo4DataModule
