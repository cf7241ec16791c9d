#include "common/ColorNames.h"

#include "common/CommonTexts.h"
#include "common/controls/ZentColors.h"

using namespace ZentColors;

namespace {

struct TColorName
{
    TColor color;
    const TResStringRec *name;
};

const TColorName kColorNames[] = {
    {clBlack, &VTCommon_clNameBlack},
    {clMaroon, &VTCommon_clNameMaroon},
    {clGreen, &VTCommon_clNameGreen},
    {clOlive, &VTCommon_clNameOlive},
    {clNavy, &VTCommon_clNameNavy},
    {clPurple, &VTCommon_clNamePurple},
    {clTeal, &VTCommon_clNameTeal},
    {clGray, &VTCommon_clNameGray},
    {clSilver, &VTCommon_clNameSilver},
    {clRed, &VTCommon_clNameRed},
    {clLime, &VTCommon_clNameLime},
    {clYellow, &VTCommon_clNameYellow},
    {clBlue, &VTCommon_clNameBlue},
    {clFuchsia, &VTCommon_clNameFuchsia},
    {clAqua, &VTCommon_clNameAqua},
    {clWhite, &VTCommon_clNameWhite},
    {clMoneyGreen, &VTCommon_clNameMoneyGreen},
    {clSkyBlue, &VTCommon_clNameSkyBlue},
    {clCream, &VTCommon_clNameCream},
    {clMedGray, &VTCommon_clNameMedGray},
    {clNone, &VTCommon_clNameNone},
    {clDefault, &VTCommon_clNameDefault},
    {clScrollBar, &VTCommon_clNameScrollBar},
    {clBackground, &VTCommon_clNameBackground},
    {clActiveCaption, &VTCommon_clNameActiveCaption},
    {clInactiveCaption, &VTCommon_clNameInactiveCaption},
    {clMenu, &VTCommon_clNameMenu},
    {clWindow, &VTCommon_clNameWindow},
    {clWindowFrame, &VTCommon_clNameWindowFrame},
    {clMenuText, &VTCommon_clNameMenuText},
    {clWindowText, &VTCommon_clNameWindowText},
    {clCaptionText, &VTCommon_clNameCaptionText},
    {clActiveBorder, &VTCommon_clNameActiveBorder},
    {clInactiveBorder, &VTCommon_clNameInactiveBorder},
    {clAppWorkSpace, &VTCommon_clNameAppWorkSpace},
    {clHighlight, &VTCommon_clNameHighlight},
    {clHighlightText, &VTCommon_clNameHighlightText},
    {clBtnFace, &VTCommon_clNameBtnFace},
    {clBtnShadow, &VTCommon_clNameBtnShadow},
    {clGrayText, &VTCommon_clNameGrayText},
    {clBtnText, &VTCommon_clNameBtnText},
    {clInactiveCaptionText, &VTCommon_clNameInactiveCaptionText},
    {clBtnHighlight, &VTCommon_clNameBtnHighlight},
    {cl3DDkShadow, &VTCommon_clName3DDkShadow},
    {cl3DLight, &VTCommon_clName3DLight},
    {clInfoText, &VTCommon_clNameInfoText},
    {clInfoBk, &VTCommon_clNameInfoBk},
    {clHotLight, &VTCommon_clNameHotLight},
    {clGradientActiveCaption, &VTCommon_clNameGradientActiveCaption},
    {clGradientInactiveCaption, &VTCommon_clNameGradientInactiveCaption},
    {clMenuHighlight, &VTCommon_clNameMenuHighlight},
    {clMenuBar, &VTCommon_clNameMenuBar},};

} // namespace

bool ColorToPrettyName(std::uint32_t color, QString &name)
{
    for (const TColorName &entry : kColorNames) {
        if (entry.color == color) {
            name = ZentGetResourceString(*entry.name);
            return true;
        }
    }
    return false;
}
