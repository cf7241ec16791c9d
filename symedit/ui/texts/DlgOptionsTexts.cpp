/*
 * Enters the options dialog's texts in the string list that the caller owns. The constants
 * themselves live in the header; this function only walks over their addresses and hands them on
 * one by one.
 */
#include "symedit/ui/texts/DlgOptionsTexts.h"

namespace symedit {

void AddDlgOptionsTexts(TzentResourceStrings &strings)
{
    // The braces hold pointers because a list of references is not possible in C++, hence the
    // dereference at Add. The texts are added in the order written here. A constant that is
    // declared in the header but left out of this list still compiles and can be used by name, yet
    // it does not get into the name list, so the two have to be kept in step.
    for (const TResStringRec *r : {
          &DlgOptions_Caption,
          &DlgOptions_Page_General,
          &DlgOptions_Page_Layout,
          &DlgOptions_Page_Items,
          &DlgOptions_Page_Advanced,
          &DlgOptions_Head_Environment,
          &DlgOptions_Head_Settings,
          &DlgOptions_Head_Colors,
          &DlgOptions_Head_Defaults,
          &DlgOptions_Head_Advanced,
          &DlgOptions_Label_ShowStatusBar,
          &DlgOptions_Label_Language,
          &DlgOptions_Item_Automatic,
          &DlgOptions_Item_English,
          &DlgOptions_Item_German,
          &DlgOptions_Label_StartBitFormat,
          &DlgOptions_Label_Motorola,
          &DlgOptions_Label_Intel,
          &DlgOptions_Item_ForwardLSB,
          &DlgOptions_Item_ForwardMSB,
          &DlgOptions_Item_Sequential,
          &DlgOptions_Item_Standard,
          &DlgOptions_Label_NumberFormat,
          &DlgOptions_Label_Decimal,
          &DlgOptions_Label_Hexadecimal,
          &DlgOptions_Label_DefaultFormat,
          &DlgOptions_Label_BitIndex,
          &DlgOptions_Item_Inverted,
          &DlgOptions_Label_ShowName,
          &DlgOptions_Label_ShowHint,
          &DlgOptions_Label_AutoSize,
          &DlgOptions_Label_AutoDataLen,
          &DlgOptions_Label_TextColor,
          &DlgOptions_Label_SelColor,
          &DlgOptions_Label_Items,
          &DlgOptions_Label_Color,
          &DlgOptions_Label_Warnings,
          &DlgOptions_Button_ResetColors,
          &DlgOptions_Item_BeyondDataLength,
          &DlgOptions_Item_Unused,
          &DlgOptions_Item_Multiplexer,
          &DlgOptions_Item_VariableFmt,
          &DlgOptions_Label_AlreadyAssigned,
          &DlgOptions_Label_TypeOfNewSym,
          &DlgOptions_Label_LenOfNewSym,
          &DlgOptions_Label_OptimizeEnums,
          &DlgOptions_Label_AssignMuxVtNames,
         })
        strings.Add(*r);
}

} // namespace symedit
