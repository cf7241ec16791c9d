#include "symedit/ui/texts/DlgFileSelectTexts.h"

namespace symedit {

void AddDlgFileSelectTexts(TzentResourceStrings &strings)
{
    strings.Add(DlgFileSelect_CaptionStartup);
    strings.Add(DlgFileSelect_CaptionNew);
    strings.Add(DlgFileSelect_Radio_New);
    strings.Add(DlgFileSelect_Radio_Open);
    strings.Add(DlgFileSelect_Button_OK);
    strings.Add(DlgFileSelect_Button_Cancel);
    strings.Add(DlgFileSelect_Button_Help);
    strings.Add(DlgFileSelect_Html_Title);
    strings.Add(DlgFileSelect_Html_Usable);
    strings.Add(DlgFileSelect_Html_Features);
    strings.Add(DlgFileSelect_Html_Restrictions);
    strings.Add(DlgFileSelect_Html_Keys31);
    strings.Add(DlgFileSelect_Html_NoOverlap31);
    strings.Add(DlgFileSelect_Html_NoSignals);
    strings.Add(DlgFileSelect_Html_NoVirtual);
    strings.Add(DlgFileSelect_Html_Virtual50);
    strings.Add(DlgFileSelect_Html_NoKeys);
    strings.Add(DlgFileSelect_Html_Signals60);
    strings.Add(DlgFileSelect_Html_FdTypes60);
}

} // namespace symedit
