#pragma once
// Enumerations and records shared by the symbol editor's model, its views and its window.

#include <QString>

#include <cstdint>

namespace symedit {

class TErrorObject;

inline constexpr int kFormat31 = 0x301;
inline constexpr int kFormat50 = 0x500;
inline constexpr int kFormat60 = 0x600;

// Symbol types (TSymbol::SymbolType).
enum : int { stStandard = 0, stExtended = 1, stJ1939PG = 2, stFDStandard = 3, stFDExtended = 4 };
// Data types of variables and signals.
enum : int { dtNone = 0, dtBit, dtChar, dtString, dtSigned, dtUnsigned, dtFloat, dtEnum, dtDouble, dtRaw };
// Directions of a symbol.
enum : int { dirSend = 1, dirReceive = 2, dirBoth = 3 };

// Bit limits of the data.
inline constexpr int kClassicBits = 64;
inline constexpr int kFDBits = 512;
inline constexpr int kJ1939Bits = 14280;
inline constexpr int kJ1939MaxBytes = 1785;

enum TNodeKind {
    nkNone, nkEnums, nkEnum, nkSymbols, nkSymbol, nkMux, nkVariable, nkVirtualVars, nkVirtualVar,
    nkMsgKeys, nkMsgKey, nkMacroKeys, nkMacroKey, nkSignals, nkSignal, nkMsgSignal
};
enum TVariableType { vtNone, vtNormal, vtVirtual };
enum TCellKind { ckNone, ckFix, ckInUse };
enum TListColumnType { lctNone, lctEdit, lctCombo, lctCheck, lctColor, lctSpin };
enum TFileState { fsNone, fsNew, fsOpen, fsClose };
enum TFileType { ftNone, ftNormal, ftReadOnly, ftReadOnlyDBC, ftReadOnlyARXML };
enum TSymbolType { stNone, stOnlyMux, stOnlyVarOrSig, stBoth };
enum TLayoutTextStyle { ltsNone, ltsText, ltsHint, ltsBoth };
enum TSaveStyle { ssNormal, ssObfuscate, ssPreview };
enum TMouseState { msNone, msDown, msUp };
enum TSearchLocation { slItemNavi, slObjects };
enum TSearchOption { soptNone, soptCaseSensitive, soptWholeWords };
enum TSearchDirection { sdForward, sdBackward };
enum TSearchOrigin { sorCursor, sorEntire };
enum TNumberFormat { nfDecimal, nfHexadecimal };
enum TAppColorStyle { acsBlue, acsBlack, acsSilver };
enum TSortType { stpAscending, stpDescending };
enum TErrorType { errNone, errHint, errWarning, errError };
enum TErrorShowType { estBeforeSaving, estAfterConverting, estRefreshText };
enum TCustomType { cstNone, cstSignal, cstVariable, cstVirtualVariable };
enum TMotorolaFormat { mfForwardLSB, mfForwardMSB, mfSequentiell };
enum TIntelFormat { ifStandard, ifSequentiell };
enum TResultType { resOK, resCanceled, resError };

enum TReasonType {
    rtNone, rtFormat31Items, rtFormat50Items1, rtFormat50Items2, rtFormat60Items1, rtFormat60Items2,
    rtDoubleId, rtWrongSymType, rtDataLenCount, rtShortDataLen, rtMuxDynamicDataLen, rtMuxOutOfDataLen,
    rtMuxDoubleVal, rtMuxValOutOfLen, rtMuxDoubleDataLen, rtMuxSigOver, rtSigOutOfDataLen, rtSigOvercut,
    rtSigDoubleName, rtSigWrongBitPos, rtIncompatible, rtDataLenToLong, rtMuxBitStart, rtMuxBitLen,
    rtSigBitStart, rtSigBitLen, rtSigDataType, rtSigBits64Align, rtSigCount
};
inline constexpr int kReasonCount = rtSigCount + 1;

// A set of reasons, bit n = reason n.
using TReasonTypes = std::uint32_t;
constexpr TReasonTypes reasonBit(TReasonType r) { return TReasonTypes(1) << int(r); }
template <class... R>
constexpr TReasonTypes reasonBits(R... r) { return (reasonBit(r) | ...); }

// A DBC import or export conflict: 1 same identifier and frame format, 2 same name.
struct TConflict
{
    std::uint8_t ConflictType = 0;
    QString Name;
    std::int32_t ID = 0;
};

// A name or identifier that a DBC file cannot hold: 1 symbol name, 2 multiplexer name,
// 3 variable name, 4 multiplexer without field, 5 symbol identifier, 6 signal name.
struct TSyntaxConflict
{
    int coType = 0;
    QString Name;
    TErrorObject *Data = nullptr;
};

// A CAN message; MsgType bit 0 remote frame, bit 1 extended identifier; DataLo holds
// bytes 0 to 3, DataHi bytes 4 to 7, little-endian.
struct tagTCANMessage
{
    std::int32_t CanId = 0;
    std::int32_t DLC = 0;
    std::int32_t MsgType = 0;
    std::int32_t DataLo = 0;
    std::int32_t DataHi = 0;
};
using TCANMessage = tagTCANMessage;

// Where the symbols library found a file faulty.
struct TParseErrorInfo
{
    std::int32_t nType = 0;
    std::int32_t nLine = 0;
    std::int32_t nIndex = 0;
    std::int32_t nLength = 0;
    QString sDescription;
};

} // namespace symedit
