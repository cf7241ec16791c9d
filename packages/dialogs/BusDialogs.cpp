/*
 * Passes a language change to the standard dialogs first, then to this package's own localizer.
 */
#include "packages/dialogs/BusDialogs.h"

#include "common/ZentLanguage.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "packages/dialogs/StdDialogs.h"

namespace BusDialogs {

void LanguageChanged(int language)
{
    StdDialogs::LanguageChanged(language);
    ZentApplyLanguage(BusDialogsTexts::Localizer(), language);
}

} // namespace BusDialogs
