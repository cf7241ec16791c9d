#include "common/CommonTexts.h"
#include "common/MessageBoxTexts.h"

namespace {

void addCommonTexts(TzentResourceStrings &strings)
{
    strings.Add(AfxTools_AfxMsgBoxWarning);
    strings.Add(AfxTools_AfxMsgBoxError);
    strings.Add(AfxTools_AfxMsgBoxInformation);
    strings.Add(AfxTools_AfxMsgBoxConfirmation);
    for (const TResStringRec *record :
         {&AfxTools_ButtonYes, &AfxTools_ButtonNo, &AfxTools_ButtonOK, &AfxTools_ButtonCancel, &AfxTools_ButtonAbort,
          &AfxTools_ButtonRetry, &AfxTools_ButtonIgnore, &AfxTools_ButtonAll, &AfxTools_ButtonNoToAll,
          &AfxTools_ButtonYesToAll, &AfxTools_ButtonHelp, &AfxTools_ButtonClose})
        strings.Add(*record);
    strings.Add(VTCommon_SmkcBkSp);
    strings.Add(VTCommon_SmkcTab);
    strings.Add(VTCommon_SmkcEsc);
    strings.Add(VTCommon_SmkcEnter);
    strings.Add(VTCommon_SmkcSpace);
    strings.Add(VTCommon_SmkcPgUp);
    strings.Add(VTCommon_SmkcPgDn);
    strings.Add(VTCommon_SmkcEnd);
    strings.Add(VTCommon_SmkcHome);
    strings.Add(VTCommon_SmkcLeft);
    strings.Add(VTCommon_SmkcUp);
    strings.Add(VTCommon_SmkcRight);
    strings.Add(VTCommon_SmkcDown);
    strings.Add(VTCommon_SmkcIns);
    strings.Add(VTCommon_SmkcDel);
    strings.Add(VTCommon_SmkcShift);
    strings.Add(VTCommon_SmkcCtrl);
    strings.Add(VTCommon_SmkcAlt);
    strings.Add(VTCommon_SmkcPause);
    for (const TResStringRec *record : {&VTCommon_SBold, &VTCommon_SItalic, &VTCommon_SUnderline, &VTCommon_SStrikeout})
        strings.Add(*record);
    for (const TResStringRec *record : VTCommonColorNames)
        strings.Add(*record);
}

} // namespace

const TResStringRec *const VTCommonColorNames[52] = {
    &VTCommon_clNameBlack, &VTCommon_clNameMaroon, &VTCommon_clNameGreen, &VTCommon_clNameOlive,
    &VTCommon_clNameNavy, &VTCommon_clNamePurple, &VTCommon_clNameTeal, &VTCommon_clNameGray,
    &VTCommon_clNameSilver, &VTCommon_clNameRed, &VTCommon_clNameLime, &VTCommon_clNameYellow,
    &VTCommon_clNameBlue, &VTCommon_clNameFuchsia, &VTCommon_clNameAqua, &VTCommon_clNameWhite,
    &VTCommon_clNameMoneyGreen, &VTCommon_clNameSkyBlue, &VTCommon_clNameCream, &VTCommon_clNameMedGray,
    &VTCommon_clNameNone, &VTCommon_clNameDefault, &VTCommon_clNameScrollBar, &VTCommon_clNameBackground,
    &VTCommon_clNameActiveCaption, &VTCommon_clNameInactiveCaption, &VTCommon_clNameMenu,
    &VTCommon_clNameWindow, &VTCommon_clNameWindowFrame, &VTCommon_clNameMenuText, &VTCommon_clNameWindowText,
    &VTCommon_clNameCaptionText, &VTCommon_clNameActiveBorder, &VTCommon_clNameInactiveBorder,
    &VTCommon_clNameAppWorkSpace, &VTCommon_clNameHighlight, &VTCommon_clNameHighlightText,
    &VTCommon_clNameBtnFace, &VTCommon_clNameBtnShadow, &VTCommon_clNameGrayText, &VTCommon_clNameBtnText,
    &VTCommon_clNameInactiveCaptionText, &VTCommon_clNameBtnHighlight, &VTCommon_clName3DDkShadow,
    &VTCommon_clName3DLight, &VTCommon_clNameInfoText, &VTCommon_clNameInfoBk, &VTCommon_clNameHotLight,
    &VTCommon_clNameGradientActiveCaption, &VTCommon_clNameGradientInactiveCaption,
    &VTCommon_clNameMenuHighlight, &VTCommon_clNameMenuBar,
};

void RegisterCommonTexts()
{
    ResourceStringsRepository().RegisterStrings(addCommonTexts);
}
