#include "symedit/model/SymEditTexts.h"

namespace symedit::SymEditTexts {

namespace {

const TResStringRec *const kAll[] = {
    &SYMObj_Format31Items,
    &SYMObj_Format50Items1,
    &SYMObj_Format50Items2,
    &SYMObj_Format60Items1,
    &SYMObj_Format60Items2,
    &SYMObj_DoubleId,
    &SYMObj_WrongSymType,
    &SYMObj_DataLenCount,
    &SYMObj_MuxDynamicDataLen,
    &SYMObj_SigCount,
    &SYMObj_LabelCANId,
    &SYMObj_LabelType,
    &SYMObj_LabelDataLength,
    &SYMObj_LabelAllDataLengths,
    &SYMObj_MuxOutOfDataLen,
    &SYMObj_MuxDoubleVal,
    &SYMObj_MuxValOutOfLen,
    &SYMObj_MuxDoubleDataLen,
    &SYMObj_MuxSigOver,
    &SYMObj_LabelStartBit,
    &SYMObj_LabelMuxValue,
    &SYMObj_Yes,
    &SYMObj_No,
    &SYMObj_SigDoubleName,
    &SYMObj_SigOutOfDataLen,
    &SYMObj_SigOvercut,
    &SYMObj_SigWrongBitPos,
    &SYMObj_SigBitStart,
    &SYMObj_SigBits64Align,
    &SYMObj_SigBitLen,
    &SYMObj_SigDataType,
    &SYMObj_LabelName,
    &SYMObj_LabelLength,
    &SYMObj_LabelDataType,
    &SYMObj_None,
    &SYMObj_Untitled,
    &SYMObj_FunctionKeyFmt,
    &SYMObj_Send,
    &SYMObj_Receive,
    &SYMObj_BiDirectional,
    &SYMObj_TypeStandard,
    &SYMObj_TypeExtended,
    &SYMObj_TypeJ1939,
    &SYMObj_TypeFDStandard,
    &SYMObj_TypeFDExtended,
    &SYMObj_J1939Null,
    &SYMObj_J1939Global,
    &SYMObj_MenuFile,
    &SYMObj_MenuExternal,
    &SYMObj_MenuPrint,
    &SYMObj_MenuEdit,
    &SYMObj_MenuEnums,
    &SYMObj_MenuSymbols,
    &SYMObj_MenuItemNavigator,
    &SYMObj_MenuView,
    &SYMObj_MenuColumns,
    &SYMObj_MenuLayout,
    &SYMObj_MenuTools,
    &SYMObj_FormatVersionFmt,
    &SYMObj_DataType0,
    &SYMObj_DataType1,
    &SYMObj_DataType2,
    &SYMObj_DataType3,
    &SYMObj_DataType4,
    &SYMObj_DataType5,
    &SYMObj_DataType6,
    &SYMObj_DataType7,
    &SYMObj_DataType8,
    &SYMObj_DataType9,
    &SYMObj_WarnSignal,
    &SYMObj_WarnSymbol,
    &SYMObj_WarnMux,
    &SYMObj_WarnVariable,
    &SYMObj_WarnMsgSignal,
    &SYMObj_AskSaveWithWarnings,
    &SYMObj_WarningsAfterConverting,
    &SYMObj_CorrectedSymbol,
    &SYMObj_CorrectedMux,
    &SYMObj_CorrectedVariable,
    &SYMObj_CorrectedSignal,
    &SYMObj_UnknownFmt,
    &SYMObj_UnhandledException,
    &SYMObj_SaveException,
    &SYMObj_WriteLibraryError,
    &SYMObj_ObfuscateRefused,
    &SYMObj_ImportNotInstalled,
    &SYMObj_OpenFileMissing,
    &SYMObj_CatEnums,
    &SYMObj_CatSymbols,
    &SYMObj_CatVirtualVars,
    &SYMObj_CatMsgKeys,
    &SYMObj_CatMacroKeys,
    &SYMObj_CatSignals,
    &SYMObj_CatAssignedSignals,
    &SYMObj_CatMultiplexers,
    &SYMObj_CatVariables,
    &SYMObj_CatCommands,
    &SYMObj_CatRecentFiles,
    &SYMObj_DescPGN,
    &SYMObj_DescIn,
    &SYMObj_DescSPN,
    &SYMObj_DescName,
    &SYMObj_DescID,

    &SYMObj_ErrCANdbNotInstalled,
    &SYMObj_ErrCANdbNotSupported,
    &SYMObj_ErrCANdbFailed,
    &SYMObj_ErrCANdbQuery,
    &SYMObj_ErrCANdbExcepted,
    &SYMObj_ErrInterfaceExcepted,

    &SYMObj_MsgSignalNoSignal,
    &SYMObj_MsgSignalNoSource,
    &SYMObj_MsgSignalNoItem,
    &SYMObj_MsgSignalItemNoSignal,
    &SYMObj_ErrInterfaceSymNotLoaded,
    &SYMObj_ErrInterfaceSymFailed,
    &SYMObj_ErrInterfaceSymExcepted
};

void addSymEditTextsStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r : kAll)
        s.Add(*r);
}

} // namespace

void Register()
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addSymEditTextsStrings);
        return true;
    }();
    (void)registered;
}

} // namespace symedit::SymEditTexts
