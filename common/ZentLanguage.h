#pragma once

#include <QString>

class TzentLocalizer;

// The suite's language numbers: the primary language identifiers.
inline constexpr int ZENT_LANGUAGE_GERMAN = 7;
inline constexpr int ZENT_LANGUAGE_ENGLISH = 9;

// The main program's language choice, which the add-ins and servers it loads
// follow: ZENT_LANGUAGE_GERMAN when the current user's value "Language" of
// "Software\Zent\Veltrix\6.0\General" is "deu" (in any case), else
// ZENT_LANGUAGE_ENGLISH (also when the key or value is missing).
int ZentReadHostLanguage();

// German loads the localizer's resource and selects locale 1031; any other
// number restores the built-in English texts. The texts of the common library
// itself follow (ZentApplyCommonLanguage). False (and English) when the
// module has no localization resource.
bool ZentApplyLanguage(TzentLocalizer &localizer, int language);

// Switches the common library's own texts (message-box words, key and colour
// names) to the language; every module that switches its language calls it.
void ZentApplyCommonLanguage(int language);
// The localizer of the common library's texts (module "common").
TzentLocalizer &CommonLocalizer();
