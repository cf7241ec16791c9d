#include "packages/dialogs/ExtDialogsTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "packages/dialogs/StdDialogs.h"
#include "typelibs/Veltrix6/Application.h"

namespace ExtDialogsTexts {

namespace {

void addExtDialogsTextsStrings(TzentResourceStrings &s)
{
#define ADD_TEXT(Id, Text) s.Add(Id);
    EXTDIALOGS_TEXTS(ADD_TEXT)
#undef ADD_TEXT
}

const TzentResourceStringsRegistration extDialogsTextsRegistration(addExtDialogsTextsStrings);

} // namespace

void Register()
{
    ResourceStringsRepository().RegisterStrings(addExtDialogsTextsStrings);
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

void ExtDialogsTexts::FollowHost(IVTApplication *app)
{
    // The language is a member of the host's private interface.
    ComPtr<IApplication> host = app ? ComPtr<IVTApplication>(app).as<IApplication>() : nullptr;
    if (!host)
        return;
    const int language = host->GetLanguage();
    // The common OK, Cancel and Help words are the standard package's.
    StdDialogs::LanguageChanged(language);
    ZentApplyLanguage(Localizer(), language);
}
