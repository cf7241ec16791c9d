#include "packages/dialogs/ExtDialogsTexts.h"

#include "common/ZentLocalizer.h"

namespace ExtDialogsTexts {

namespace {

void addStrings(TzentResourceStrings &s)
{
#define ADD_TEXT(Id, Text) s.Add(Id);
    EXTDIALOGS_TEXTS(ADD_TEXT)
#undef ADD_TEXT
}

const TzentResourceStringsRegistration registration(addStrings);

} // namespace

void Register()
{
    ResourceStringsRepository().RegisterStrings(addStrings);
}

TzentLocalizer &Localizer()
{
    Register();
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QString::fromLatin1(ModuleName));
    return *localizer;
}

} // namespace ExtDialogsTexts
