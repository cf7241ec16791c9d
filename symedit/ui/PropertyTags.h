#pragma once

// The property tags: the number every page control, element-list column and
// attribute row of one property carries. Unique per node kind, not across
// kinds (70 is an enum's name and the file's custom decimal places).

namespace symedit::tags {

// The symbols file (Symbols root).
enum : int {
    SymbolsTitle = 200, SymbolsFormat = 100, SymbolsDecSep = 2, SymbolsCustomFloat = 70, SymbolsFloatPrecision = 71,
    SymbolsUniqueVars = 3, SymbolsCanIdMask = 80, SymbolsDefaultBRS = 82, SymbolsComment = 81
};
// An enum; 71 to 73 are list columns only.
enum : int { EnumName = 70, EnumComment = 74, EnumCount = 71, EnumMin = 72, EnumMax = 73 };
// A symbol; 120 and above (but 130 to 134 and 141, 142) are list columns only.
enum : int {
    SymbolName = 4, SymbolCanIdFrom = 5, SymbolCanIdTo = 6, SymbolJ1939Button = 1, SymbolType = 7, SymbolDirection = 8,
    SymbolDataLen = 10, SymbolDMode = 9, SymbolPeriod = 13, SymbolTimeout = 14, SymbolMinInterval = 142,
    SymbolPaused = 11, SymbolTraced = 12, SymbolColor = 141, SymbolAllDataLen = 101, SymbolMultipacket = 130,
    SymbolAllSource = 131, SymbolAllDestination = 132, SymbolAllPriorities = 133, SymbolBRS = 134, SymbolComment = 15,
    SymbolCanIdDec = 120, SymbolCanIdHiDec = 121, SymbolMuxCount = 65, SymbolVarCount = 66, SymbolPriority = 102,
    SymbolPgnHex = 103, SymbolPgn = 122, SymbolSourceHex = 106, SymbolSource = 125, SymbolDestHex = 107, SymbolDest = 126
};
// A multiplexer.
enum : int {
    MuxName = 16, MuxStart = 17, MuxLength = 18, MuxValue = 21, MuxDFormat = 26, MuxDMode = 19, MuxDataLen = 20,
    MuxPeriod = 24, MuxTimeout = 25, MuxMinInterval = 251, MuxPaused = 22, MuxTraced = 23, MuxColor = 261,
    MuxAllDataLen = 201, MuxLongName = 111, MuxComment = 27, MuxVarCount = 67
};
// A variable or virtual variable.
enum : int {
    VarName = 28, VarUnit = 29, VarDataType = 30, VarFactor = 32, VarOffset = 33, VarBitStart = 35, VarBitLen = 36,
    VarDFormat = 37, VarOutFormat = 38, VarDMode = 39, VarMin = 40, VarMax = 41, VarAutoMinMax = 42, VarDefValue = 43,
    VarEnum = 44, VarTraced = 45, VarStandard = 46, VarUseFloat = 47, VarFloatPrecision = 48, VarComment = 49,
    VarLongName = 112, VarSPN = 113, VarSlot = 116
};
// A signal (lower panel) and a message signal's own fields (upper panel).
enum : int {
    SigName = 300, SigUnit = 301, SigDataType = 302, SigFactor = 303, SigOffset = 304, SigBitLen = 305,
    SigDFormat = 306, SigOutFormat = 308, SigMin = 309, SigMax = 310, SigAutoMinMax = 311, SigDefValue = 312,
    SigEnum = 313, SigTraced = 314, SigUseFloat = 315, SigFloatPrecision = 316, SigComment = 317, SigLongName = 114,
    SigSPN = 115, SigSlot = 117, MsgSigBitStart = 320, MsgSigDefValue = 321, MsgSigComment = 322, MsgSigOutFormat = 323
};
// Message and macro keys.
enum : int {
    MsgKeyKey = 50, MsgKeyCanId = 51, MsgKeyDLC = 52, MsgKeyD0 = 53, MsgKeyExtFrame = 61, MsgKeyRTR = 62,
    MacroKeyKey = 63, MacroKeyMacro = 64
};

} // namespace symedit::tags
