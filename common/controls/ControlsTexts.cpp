#include "common/controls/ControlsTexts.h"

#include "common/ZentLocalizer.h"

namespace ControlsTexts {

namespace {

void addControlsTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r :
         {&DlgEditData_Caption, &DlgEditData_LoadButtonHint, &DlgEditData_SaveButtonHint,
          &DlgEditData_ClearButtonHint, &DlgEditData_MenuLoadFromFile, &DlgEditData_MenuSaveToFile,
          &DlgEditData_MenuClearAllData, &DlgEditData_MenuBytesPerRow, &DlgEditData_MenuBytesPerColumn,
          &DlgEditData_ByteCountFmt, &DlgEditData_FileFilter, &DlgEditData_ReadError, &DlgEditData_WriteError, &OpenSaveFileDialog_OpenReadOnly, &OpenSaveFileDialog_ReadOnlyReturn,
          &Dlg_Button_Ok, &Dlg_Button_Cancel, &Dlg_Button_Help})
        s.Add(*r);
}

const TzentResourceStringsRegistration controlsTextsRegistration(addControlsTextsStrings);

} // namespace

TzentLocalizer &Localizer()
{
    Register();
    // Never destroyed: its destructor would reset overrides in a store that
    // static destruction may already have taken down.
    static TzentLocalizer *localizer = new TzentLocalizer(QString::fromLatin1(ModuleName));
    return *localizer;
}

void Register()
{
    ResourceStringsRepository().RegisterStrings(addControlsTextsStrings);
}

QString ShortHint(const QString &hint)
{
    return hint.section(QLatin1Char('|'), 0, 0);
}

QString LongHint(const QString &hint)
{
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

} // namespace ControlsTexts
