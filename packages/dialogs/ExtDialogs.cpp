#include "packages/dialogs/ExtDialogs.h"

#include "common/ZentLanguage.h"
#include "packages/dialogs/ExtDialogsTexts.h"

namespace ExtDialogs {

void LanguageChanged(int language)
{
    ZentApplyLanguage(ExtDialogsTexts::Localizer(), language);
}

} // namespace ExtDialogs
