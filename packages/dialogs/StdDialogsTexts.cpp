#include "packages/dialogs/StdDialogsTexts.h"

#include "common/ZentLocalizer.h"

namespace StdDialogsTexts {

namespace {

void addStdDialogsTextsStrings(TzentResourceStrings &s)
{
#define ADD_TEXT(Id, Text) s.Add(Id);
    STDDIALOGS_TEXTS(ADD_TEXT)
#undef ADD_TEXT
}

const TzentResourceStringsRegistration stdDialogsTextsRegistration(addStdDialogsTextsStrings);

} // namespace

void Register()
{
    ResourceStringsRepository().RegisterStrings(addStdDialogsTextsStrings);
}

TzentLocalizer &Localizer()
{
    Register();
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QString::fromLatin1(ModuleName));
    return *localizer;
}

} // namespace StdDialogsTexts
