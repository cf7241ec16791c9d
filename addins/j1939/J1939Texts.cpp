#include "addins/j1939/J1939Texts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

void addJ1939Strings(TzentResourceStrings &s)
{
    s.Add(CANEngine_EventsNotAllocated);
    s.Add(CANEngine_CreateCaption);
}

const TzentResourceStringsRegistration j1939TextsRegistration(addJ1939Strings);

TzentLocalizer &localizer()
{
    static TzentLocalizer l(QStringLiteral("J1939AddIn"));
    return l;
}

} // namespace

QString J1939GetText(const TResStringRec &record)
{
    (void)j1939TextsRegistration;
    return ZentGetResourceString(record);
}

void ApplyJ1939Language(int language)
{
    (void)j1939TextsRegistration;
    ZentApplyLanguage(localizer(), language);
}
