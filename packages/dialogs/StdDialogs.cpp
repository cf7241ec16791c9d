/*
 * Passes a language number on to the localizer that all these dialogs share.
 */
#include "packages/dialogs/StdDialogs.h"

#include "common/ZentLanguage.h"
#include "packages/dialogs/StdDialogsTexts.h"

namespace StdDialogs {

void LanguageChanged(int language)
{
    ZentApplyLanguage(StdDialogsTexts::Localizer(), language);
}

} // namespace StdDialogs
