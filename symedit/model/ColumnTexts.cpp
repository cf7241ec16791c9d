/*
 * Hands the column texts declared in the header to the resource string repository. Register passes
 * a callback, and the callback walks one table of record addresses and adds each record. The table
 * is the only link between the declarations and the repository, so the two lists have to be kept
 * in step by hand.
 */
#include "symedit/model/ColumnTexts.h"

namespace symedit::ColumnTexts {

namespace {

// Follows the declaration order of the header and holds addresses, not copies. A text that is
// declared there but not listed here still compiles, yet the callback never hands it to the
// repository.
const TResStringRec *const kAll[] = {
    &SYMCol_Name,
    &SYMCol_CANId,
    &SYMCol_CANIdText,
    &SYMCol_CANIdHex,
    &SYMCol_CANIdHexText,
    &SYMCol_CANIdHi,
    &SYMCol_CANIdHiText,
    &SYMCol_CANIdHiHex,
    &SYMCol_CANIdHiHexText,
    &SYMCol_Direction,
    &SYMCol_Type,
    &SYMCol_MuxCnt,
    &SYMCol_MuxCntText,
    &SYMCol_VarCnt,
    &SYMCol_VarCntText,
    &SYMCol_LongName,
    &SYMCol_DataLen,
    &SYMCol_DisplayMode,
    &SYMCol_DisplayModeText,
    &SYMCol_ValidForAllDataLen,
    &SYMCol_ValidForAllDataLenText,
    &SYMCol_Pause,
    &SYMCol_Trace,
    &SYMCol_Period,
    &SYMCol_Timeout,
    &SYMCol_Color,
    &SYMCol_BitStart,
    &SYMCol_BitLength,
    &SYMCol_DataFormat,
    &SYMCol_MuxVal,
    &SYMCol_MuxValText,
    &SYMCol_DataType,
    &SYMCol_Factor,
    &SYMCol_Offset,
    &SYMCol_Unit,
    &SYMCol_OutputFrmt,
    &SYMCol_OutputFrmtText,
    &SYMCol_Min,
    &SYMCol_MinText,
    &SYMCol_Max,
    &SYMCol_MaxText,
    &SYMCol_DefValue,
    &SYMCol_DefValueText,
    &SYMCol_Enum,
    &SYMCol_Standard,
    &SYMCol_StandardText,
    &SYMCol_Data,
    &SYMCol_FunctionKey,
    &SYMCol_FunctionKeyText,
    &SYMCol_FileName,
    &SYMCol_OrdinalCnt,
    &SYMCol_MinOrdinal,
    &SYMCol_MaxOrdinal,
    &SYMCol_MinInterval,
    &SYMCol_Priority,
    &SYMCol_PriorityText,
    &SYMCol_PGN,
    &SYMCol_PGNText,
    &SYMCol_PGNHex,
    &SYMCol_PGNHexText,
    &SYMCol_SourceAddress,
    &SYMCol_SourceAddressText,
    &SYMCol_SourceAddressHex,
    &SYMCol_SourceAddressHexText,
    &SYMCol_DestAddress,
    &SYMCol_DestAddressText,
    &SYMCol_DestAddressHex,
    &SYMCol_DestAddressHexText,
    &SYMCol_SPN,
    &SYMCol_SPNText,
    &SYMCol_MultiPacket,
    &SYMCol_MultiPacketText,
    &SYMCol_IgnoreSource,
    &SYMCol_IgnoreSourceText,
    &SYMCol_IgnoreDestination,
    &SYMCol_IgnoreDestinationText,
    &SYMCol_IgnorePriority,
    &SYMCol_IgnorePriorityText,
    &SYMCol_BitrateSwitch,
    &SYMCol_BitrateSwitchText,
    &SYMCol_DescFmt,
    &SYMCol_DescNameFmt,
    &SYMCol_DescIdHexSymbol,
    &SYMCol_DescIdHexMessage,
    &SYMCol_DescBitStartVariable,
    &SYMCol_ElemEnum,
    &SYMCol_ElemSymbol,
    &SYMCol_ElemMux,
    &SYMCol_ElemVariable,
    &SYMCol_ElemVirtualVariable,
    &SYMCol_ElemSignal,
    &SYMCol_ElemMsgKey,
    &SYMCol_ElemMacroKey,
    &SYMCol_Intel,
    &SYMCol_Motorola,
    &SYMCol_Off,
    &SYMCol_OnStandard,
    &SYMCol_OnlyValue,
    &SYMCol_AllStandard,
    &SYMCol_Decimal,
    &SYMCol_Hexadecimal,
    &SYMCol_Binary,
};

// Has the plain function form that RegisterStrings receives and reads nothing but the table, so it
// needs no state from Register.
void addColumnTextsStrings(TzentResourceStrings &s)
{
    // The table has no null entries, which is why each pointer is dereferenced without a test.
    for (const TResStringRec *r : kAll)
        s.Add(*r);
}

} // namespace

// Takes no arguments and can be called repeatedly: a second call finds the static already set and
// adds nothing.
void Register()
{
    // The lambda runs while the static is initialised, which C++ does once even when several
    // threads arrive together. The bool only gives the static a value to hold; its content is
    // never used.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addColumnTextsStrings);
        return true;
    }();
    (void)registered;
}

} // namespace symedit::ColumnTexts
