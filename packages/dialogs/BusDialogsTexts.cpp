#include "packages/dialogs/BusDialogsTexts.h"

#include "common/ZentLocalizer.h"

namespace BusDialogsTexts {

namespace {

void addBusDialogsTextsStrings(TzentResourceStrings &s)
{
#define ADD_TEXT(Id, Text) s.Add(Id);
    BUSDIALOGS_TEXTS(ADD_TEXT)
#undef ADD_TEXT
}

const TzentResourceStringsRegistration busDialogsTextsRegistration(addBusDialogsTextsStrings);

} // namespace

void Register()
{
    ResourceStringsRepository().RegisterStrings(addBusDialogsTextsStrings);
}

TzentLocalizer &Localizer()
{
    Register();
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QString::fromLatin1(ModuleName));
    return *localizer;
}

} // namespace BusDialogsTexts
