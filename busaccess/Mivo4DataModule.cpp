#include "busaccess/Mivo4DataModule.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace Mivo4DataModule {

TzentLocalizer &Localizer()
{
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QString::fromLatin1(ModuleName));
    return *localizer;
}

void LanguageChanged(int language)
{
    ZentApplyLanguage(Localizer(), language);
}

} // namespace Mivo4DataModule
