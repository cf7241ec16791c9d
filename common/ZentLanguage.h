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
// number restores the built-in English texts. False (and English) when the
// module has no localization resource.
bool ZentApplyLanguage(TzentLocalizer &localizer, int language);
