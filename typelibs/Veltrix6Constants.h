// Enumerations and string constants of the main program's type library
// Veltrix6 (LIBID {77AF6706-E4F8-4192-AF33-AA09B3206786}, version 1.0), which
// scripts use by name and compiled clients by value.
#pragma once

#include <QLatin1StringView>

namespace Veltrix6 {

// Identity of the library as narrow text. The inline keyword gives each constant a single
// definition however many source files include the header, and the pointers stay valid for the
// whole run because they refer to string literals.
inline constexpr const char *LibraryName = "Veltrix6";
inline constexpr const char *LibraryId = "{77AF6706-E4F8-4192-AF33-AA09B3206786}";
// Major and minor are kept as separate numbers because COM identifies a registered type library by
// its LIBID together with both. Changing either one makes it a different library version to
// clients that ask for 1.0.
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
inline constexpr const char *LibraryHelp = "Veltrix 6 Shared Objects";

}

// Represents the possible states of a window.
enum VtWindowState : int {
    // The values are written out because compiled clients store the number and not the name. Each
    // number is repeated as a literal in Veltrix6Constants further down, and nothing at compile
    // time ties the two together, so a change here needs the same change in that table.
    vtWindowStateNormal = 0,
    vtWindowStateMinimized = 1,
    vtWindowStateMaximized = 2,
};

// Passed to Windows.Arrange to arrange the windows.
enum VtArrangeStyle : int {
    // These enumerations are unscoped and sit outside the Veltrix6 namespace, so their members
    // share the global scope. A new member therefore needs a name that no other enumeration here
    // uses, even though equal values are fine.
    vtCascade = 0,
    vtMinimize = 1,
    vtTileHorizontal = 2,
    vtTileVertically = 3,
};

// Represents the possible styles of a window.
enum VtWindowStyle : int {
    // Zero is reserved for an unknown style, so a zero-initialised variable reads as unknown and
    // not as floating.
    vtWindowStyleUnknown = 0,
    vtWindowStyleFloating = 1,
    vtWindowStyleDockable = 2,
    vtWindowStyleTabbed = 3,
};

// Represents the possible display modes for multiplexers or variables. {B201B3A3-A536-4D4E-A919-2730ABC9FED5}
enum VtDisplayMode : int {
    // Only the off mode is zero, so a plain truth test separates off from the two modes that
    // display something.
    vtDisplayOff = 0,
    vtDisplayValue = 1,
    vtDisplayAll = 2,
};

// Indicates what to do with changes when closing a file.
enum VtSaveChanges : int {
    // Numbering starts at 1, so zero matches none of the choices and a zero-initialised variable
    // does not silently mean yes.
    vtSaveChangesYes = 1,
    vtSaveChangesNo = 2,
    vtSaveChangesPrompt = 3,
};

// Represents the result of a save operation.
enum VtSaveStatus : int {
    // Success is 1 and not 0, unlike an HRESULT, where S_OK is 0. Cancelling is nonzero too, so
    // test for the named value and not for truth.
    vtSaveSucceeded = 1,
    vtSaveCanceled = 2,
};

// Represents the transfer directions of CAN symbols.
enum VtXferDirection : int {
    // Send and receive are separate bits and bidirectional is their union: 1 | 2 = 3. A test such
    // as (direction & vtXferReceive) != 0 therefore holds for both 2 and 3, whereas comparing with
    // vtXferReceive misses the bidirectional case.
    vtXferSend = 1,
    vtXferReceive = 2,
    vtXferBidirectional = 3,
};

// Represents the possible data types of variables and signals. {23FF7BED-A978-4212-9494-02D1DAA8F9A5}
enum VtDataType : int {
    // The numbers do not group related types. The two string types are 3 and 10, and the two
    // floating-point types are 6 and 8 with the enumeration type between them, so list the members
    // by name where a range check seems tempting. Zero is not a data type.
    vtDataTypeBit = 1,
    vtDataTypeChar = 2,
    vtDataTypeString = 3,
    vtDataTypeSigned = 4,
    vtDataTypeUnsigned = 5,
    vtDataTypeFloat = 6,
    vtDataTypeEnum = 7,
    vtDataTypeDouble = 8,
    vtDataTypeRaw = 9,
    vtDataTypeUtf8String = 10,
};

// Represents the possible output formats for variables. {87522C61-B27F-481C-ABFA-0CF950B72B27}
enum VtOutputFormat : int {
    // Decimal is 0 and hexadecimal 1 here, the reverse of VtTraceDataFormat and
    // VtTraceCanIdFormat. Convert between them by name: a cast would turn vtOutputHex (1) into
    // vtTraceDataFormatDecimal (1).
    vtOutputDec = 0,
    vtOutputHex = 1,
    vtOutputBin = 2,
};

// Movement options for several TextSelection navigation methods.
enum VtMovementOptions : int {
    // With only 0 and 1, the value converts cleanly to and from a Boolean that says whether to
    // extend.
    vtMove = 0,
    vtExtend = 1,
};

// Options for the StartOfLine method.
enum VtStartOfLineOptions : int {
    // The default of zero is the first column; the first text has to be asked for explicitly.
    vtFirstColumn = 0,
    vtFirstText = 1,
};

// Options for the GoToLine method.
enum VtGoToLineOptions : int {
    // A marker value and not a bit to combine. In two's complement -1 has all bits set, so
    // vtLastLine & vtSelect gives 1, and a bit test for vtSelect would succeed on vtLastLine.
    // Compare for equality with -1 first.
    vtLastLine = -1,
    vtSelect = 1,
};

// Options for several text search methods.
enum VtTextSearchOptions : int {
    // The nonzero members are separate bits that can be combined, for example vtMatchBackward |
    // vtMatchCase = 1 | 4 = 5. Forward is zero, so it cannot be found with a bit test; it is the
    // absence of vtMatchBackward. In C++ the result of | is an int and needs a cast to become
    // VtTextSearchOptions again.
    vtMatchForward = 0,
    vtMatchBackward = 1,
    vtMatchWord = 2,
    vtMatchCase = 4,
    vtMatchFromStart = 8,
};

// Options for the MoveTo method.
enum VtMoveToOptions : int {
    // Shares the value -1 with vtLastLine. Unscoped enumerators convert to int without a cast, so
    // once either is passed as a number the compiler cannot tell end of line from last line.
    vtEndOfLine = -1,
};

// Options for Send method.
enum VtSendOptions : int {
    // Being zero, this member cannot be detected with a bit test; compare for equality. The other
    // two occupy different bits.
    vtSendOnce = 0,
    vtSendPeriodic = 1,
    vtSendWait = 2,
};

// Represents the possible states of a tracer.
enum VtTraceState : int {
    // The order is not a scale of activity: paused (2) is below started (3), while paused playback
    // (7) is above playing (6). Greater-than or less-than comparisons therefore say nothing useful
    // about whether a trace is running. Zero is not a state.
    vtTraceStopped = 1,
    vtTracePaused = 2,
    vtTraceStarted = 3,
    vtTraceLoading = 4,
    vtTraceSaving = 5,
    vtTracePlaying = 6,
    vtTracePlaybackPaused = 7,
    vtTraceFiltering = 8,
    vtTraceSorting = 9,
    vtTraceExporting = 10,
};

// Enumeration describing the state of a command.
enum VtCommandStatus : int {
    // Latched is a value of its own, 2, and not enabled plus a further bit, which would be 3. Code
    // that checks only for vtCommandStatusEnabled therefore does not match a latched command.
    vtCommandStatusDisabled = 0,
    vtCommandStatusEnabled = 1,
    vtCommandStatusLatched = 2,
};

// Represents the possible split states of the Receive/Transmit window.
enum VtSplitState : int {
    // Numbering starts at 1, so a zero-initialised variable is none of the split states.
    vtSplitStateBothVisible = 1,
    vtSplitStateRcvMaximized = 2,
    vtSplitStateXmtMaximized = 3,
};

// Functions for virtual signals.
enum VtSignalFunction : int {
    // After none, the members form two blocks of four in the same order: client 1 to 4, hardware 5
    // to 8. A hardware function is thus its client counterpart plus 4, for example
    // vtSignalFunctionClientRcvBaud 3 + 4 = vtSignalFunctionHardwareRcvBaud 7. A new member
    // belongs after 8, so that this relation and the stored numbers both hold.
    vtSignalFunctionNone = 0,
    vtSignalFunctionClientRcvMsgRate = 1,
    vtSignalFunctionClientXmtMsgRate = 2,
    vtSignalFunctionClientRcvBaud = 3,
    vtSignalFunctionClientXmtBaud = 4,
    vtSignalFunctionHardwareRcvMsgRate = 5,
    vtSignalFunctionHardwareXmtMsgRate = 6,
    vtSignalFunctionHardwareRcvBaud = 7,
    vtSignalFunctionHardwareXmtBaud = 8,
};

// Types of Output Window panes.
enum VtOutputWindowPaneType : int {
    // The default pane is zero, so editable has to be chosen explicitly.
    vtOutputWindowPaneDefault = 0,
    vtOutputWindowPaneEditable = 1,
};

// Symbol types.
enum VtSymbolType : int {
    // Standard and extended refer to the CAN identifier length, 11 and 29 bits. The FD pair
    // repeats that distinction at an offset of 3 (0 becomes 3, 1 becomes 4), with the J1939 type
    // between the pairs. Extended is therefore not a single bit, and a check for 29-bit
    // identifiers has to name the types.
    vtSymbolTypeStandard = 0,
    vtSymbolTypeExtended = 1,
    vtSymbolTypeJ1939PG = 2,
    vtSymbolTypeFDStandard = 3,
    vtSymbolTypeFDExtended = 4,
};

// Data transfer protocols. {F936C776-B205-4C7E-9D23-99040ED1848C}
enum VtProtocol : int {
    // Zero is plain CAN, so a zero-initialised protocol is a valid choice and not an unset one.
    vtProtocolCAN = 0,
    vtProtocolJ1939 = 1,
};

// Connection types. {D3C1BA90-36DA-4C49-8A0E-942DE6BFBEB1}
enum VtConnectionType : int {
    // With a single member of value zero, a zero-initialised variable already holds a valid type
    // and cannot signal that none was set.
    vtConnectionTypeMivo = 0,
};

// Represents the possible types of properties.
enum VtPropertyType : int {
    // Unknown (0) and none (1) are different answers, so code that looks for a property without a
    // type must not treat them as one. The 64-bit integer stands last at 15, away from
    // vtPropertyTypeInteger at 3, so a numeric range does not cover both integer types.
    vtPropertyTypeUnknown = 0,
    vtPropertyTypeNone = 1,
    vtPropertyTypeBool = 2,
    vtPropertyTypeInteger = 3,
    vtPropertyTypeFloat = 4,
    vtPropertyTypeString = 5,
    vtPropertyTypeColor = 6,
    vtPropertyTypeEnum = 7,
    vtPropertyTypeDateTime = 8,
    vtPropertyTypeTimestamp = 9,
    vtPropertyTypeFileName = 10,
    vtPropertyTypeSignal = 11,
    vtPropertyTypeFont = 12,
    vtPropertyTypeFontName = 13,
    vtPropertyTypeProjectItem = 14,
    vtPropertyTypeInt64 = 15,
};

// Describes what should be displayed upon starting the environment. {173F0FDC-F10F-4C0B-9D2D-DED5C1595221}
enum VtStartAction : int {
    // Showing an empty project (3), an empty environment (4) and a new project (5) are three
    // separate actions. Zero selects the start page, which is therefore what a zero-initialised
    // setting means.
    vtStartActionShowStartPage = 0,
    vtStartActionLoadLastProject = 1,
    vtStartActionShowOpenProject = 2,
    vtStartActionShowEmptyProject = 3,
    vtStartActionShowEmptyEnvironment = 4,
    vtStartActionShowNewProject = 5,
};

// Specifies the format of float values. {E2B5218F-2F6D-4C49-B5FC-A4FB89460154}
enum VtFloatFormat : int {
    // Zero means fixed notation, so shortest has to be set explicitly and is not what a cleared
    // value gives.
    vtFloatFormatFixed = 0,
    vtFloatFormatScientific = 1,
    vtFloatFormatShortest = 2,
};

// Specifies the decimal separator for displaying floating point numbers. {C6D10507-8F60-42CB-8AE2-0C879BB9A83A}
enum VtDecimalSeparator : int {
    // Automatic is zero, so a cleared setting leaves the separator undecided and does not force a
    // point or a comma.
    vtDecimalSeparatorAuto = 0,
    vtDecimalSeparatorPoint = 1,
    vtDecimalSeparatorComma = 2,
};

// Specifies the message filter item types. {F426AFA1-F02F-4D38-9797-F3E5276EE54C}
enum VtMessageFilterItemType : int {
    // These are kinds of items and not flags, although some values look like bits: 1 | 2 gives 3,
    // which is vtFilterItemMarkedSymbols and not a code mask together with all symbols. Marked (3)
    // and selected (6) symbols are separate kinds.
    vtFilterItemIDRange = 0,
    vtFilterItemCodeMask = 1,
    vtFilterItemAllSymbols = 2,
    vtFilterItemMarkedSymbols = 3,
    vtFilterItemJ1939 = 4,
    vtFilterItemOptions = 5,
    vtFilterItemSelectedSymbols = 6,
};

// Specifies the J1939 filter flags. {6FE66135-84C6-48AE-A0CE-DAA40B2B0EBE}
enum VtJ1939FilterFlags : int {
    // Separate bits that combine, for example PGN with source address as 1 | 4 = 5. The order
    // differs from VtJ1939SymbolMask, which has priority at 1 and PGN at 2, and destination at 4
    // and source at 8. The same 5 there means priority with destination address, so translate
    // between the two flag by flag and never by cast.
    vtJ1939PGN = 1,
    vtJ1939Priority = 2,
    vtJ1939SourceAddress = 4,
    vtJ1939DestinationAddress = 8,
};

// Specifies the J1939 Industry Groups. {9B14C043-14C9-4349-B2B6-4CCE94B47A7C}
enum VtJ1939IndustryGroup : int {
    // J1939 carries the industry group in a 3-bit field, so the members 0 to 7 name every value
    // the field can hold, and a masked field converts to this type without a range check.
    vtJ1939IndustryGroupGlobal = 0,
    vtJ1939IndustryGroupOnHighway = 1,
    vtJ1939IndustryGroupAgricultural = 2,
    vtJ1939IndustryGroupConstruction = 3,
    vtJ1939IndustryGroupMarine = 4,
    vtJ1939IndustryGroupIndustrial = 5,
    // The two reserved groups are named so that a received 6 or 7 still has an entry.
    vtJ1939IndustryGroupReserved1 = 6,
    vtJ1939IndustryGroupReserved2 = 7,
};

// Specifies the J1939 symbol mask flags.
enum VtJ1939SymbolMask : int {
    // Bits of a mask whose positions differ from those in VtJ1939FilterFlags: 1 is priority here
    // but PGN there, and 4 is the destination address here but the source address there. Setting
    // all four gives 15 in both, so a mix-up shows only with partial masks.
    vtJ1939SymbolMaskPriority = 1,
    vtJ1939SymbolMaskPGN = 2,
    vtJ1939SymbolMaskDA = 4,
    vtJ1939SymbolMaskSA = 8,
};

// Represents the possible Trace Buffer types. {2434D2B9-682A-42A4-BCF4-CFAA36DBF4D9}
enum VtTraceBufferType : int {
    // Four exclusive kinds numbered from zero; dynamic is what a zero-initialised variable
    // selects.
    vtTraceBufferTypeDynamic = 0,
    vtTraceBufferTypeLinear = 1,
    vtTraceBufferTypeRing = 2,
    vtTraceBufferTypeFile = 3,
};

// Represents the possible error types. {D1E77A56-915B-434B-BF35-47C1BC94C066}
enum VtErrorType : int {
    // CAN and J1939 have the same numbers as in VtProtocol, 0 and 1, but vtErrorTypeOther (2) has
    // no protocol counterpart, so an error type cannot simply be cast to a protocol.
    vtErrorTypeCAN = 0,
    vtErrorTypeJ1939 = 1,
    vtErrorTypeOther = 2,
};

// Represents the Trace timestamp formats. {C000AB0A-58A2-4D27-9DCB-5F6C1CCED34F}
enum VtTraceTimestampFormat : int {
    // Relative is zero and differential 2; the two are separate formats, so neither can stand in
    // for the other.
    vtTraceTimestampFormatRelative = 0,
    vtTraceTimestampFormatAbsolute = 1,
    vtTraceTimestampFormatDifferential = 2,
};

// Represents the possible CAN ID formats. {1E1E5C26-3BA1-4942-8F75-E7481476016D}
enum VtTraceCanIdFormat : int {
    // Hexadecimal is 0, the opposite of VtOutputFormat. The first two values do agree with
    // VtTraceDataFormat, which adds ASCII as 2.
    vtTraceCanIdFormatHexadecimal = 0,
    vtTraceCanIdFormatDecimal = 1,
};

// Represents the possible data formats. {2760AD7F-1E96-44FC-9A04-DACEA1B6D39B}
enum VtTraceDataFormat : int {
    // The value 2 is ASCII here but binary in VtOutputFormat, and 0 and 1 are swapped between the
    // two, so no number means the same in both.
    vtTraceDataFormatHexadecimal = 0,
    vtTraceDataFormatDecimal = 1,
    vtTraceDataFormatASCII = 2,
};

// Represents the trace entry types. {DFFC0D5C-201B-4A9E-89C6-E8261584F6CD}
enum VtTraceEntryType : int {
    // Zero marks an entry whose type is not known, which keeps a zero-initialised entry apart from
    // a data entry (1).
    vtTraceEntryTypeUnknown = 0,
    vtTraceEntryTypeData = 1,
    vtTraceEntryTypeRTR = 2,
    vtTraceEntryTypeStatus = 3,
    vtTraceEntryTypeError = 4,
    vtTraceEntryTypeErrorCounter = 5,
    vtTraceEntryTypeEvent = 6,
    vtTraceEntryTypeComment = 7,
    // Jumps from 7 to 255, the largest value that fits an unsigned byte. A table indexed directly
    // by entry type would need 256 places or a separate case for this member, and a loop from the
    // first to the last value would pass through numbers without a name.
    vtTraceEntryTypeParseError = 255,
};

// Represents the supported transmit callback types. {6D78A350-6B6F-4DC0-A295-16B05E810EA7}
enum VtTransmitCallbackMask : int {
    // Each callback is one bit, so a mask can ask for several: before transmit and reset is 1 | 16
    // = 17, and all five give 31. The next free bit is 32. No member stands for an empty mask;
    // that is plain 0.
    vtOnBeforeTransmit = 1,
    vtOnAfterTransmit = 2,
    vtOnResume = 4,
    vtOnPause = 8,
    vtOnReset = 16,
};

// Every constant of the enumerations by name, in library order, for the
// script engine and the type information of the library.
struct TVeltrix6Constant { const char *enumName; const char *name; int value; };
// Maps names to numbers at run time, which the enumerations alone cannot do in C++. A name occurs
// once, so it is enough as a key. A number is not: 0 appears in many enumerations, so the way back
// from number to name has to match enumName as well, as with 1 in VtProtocol giving
// vtProtocolJ1939. Rows of one enumeration stand together in declaration order. A new enumerator
// needs a row here, or lookup by name will not find it.
inline constexpr TVeltrix6Constant Veltrix6Constants[] = {
    {"VtWindowState", "vtWindowStateNormal", 0},
    {"VtWindowState", "vtWindowStateMinimized", 1},
    {"VtWindowState", "vtWindowStateMaximized", 2},
    {"VtArrangeStyle", "vtCascade", 0},
    {"VtArrangeStyle", "vtMinimize", 1},
    {"VtArrangeStyle", "vtTileHorizontal", 2},
    {"VtArrangeStyle", "vtTileVertically", 3},
    {"VtWindowStyle", "vtWindowStyleUnknown", 0},
    {"VtWindowStyle", "vtWindowStyleFloating", 1},
    {"VtWindowStyle", "vtWindowStyleDockable", 2},
    {"VtWindowStyle", "vtWindowStyleTabbed", 3},
    {"VtDisplayMode", "vtDisplayOff", 0},
    {"VtDisplayMode", "vtDisplayValue", 1},
    {"VtDisplayMode", "vtDisplayAll", 2},
    {"VtSaveChanges", "vtSaveChangesYes", 1},
    {"VtSaveChanges", "vtSaveChangesNo", 2},
    {"VtSaveChanges", "vtSaveChangesPrompt", 3},
    {"VtSaveStatus", "vtSaveSucceeded", 1},
    {"VtSaveStatus", "vtSaveCanceled", 2},
    {"VtXferDirection", "vtXferSend", 1},
    {"VtXferDirection", "vtXferReceive", 2},
    {"VtXferDirection", "vtXferBidirectional", 3},
    {"VtDataType", "vtDataTypeBit", 1},
    {"VtDataType", "vtDataTypeChar", 2},
    {"VtDataType", "vtDataTypeString", 3},
    {"VtDataType", "vtDataTypeSigned", 4},
    {"VtDataType", "vtDataTypeUnsigned", 5},
    {"VtDataType", "vtDataTypeFloat", 6},
    {"VtDataType", "vtDataTypeEnum", 7},
    {"VtDataType", "vtDataTypeDouble", 8},
    {"VtDataType", "vtDataTypeRaw", 9},
    {"VtDataType", "vtDataTypeUtf8String", 10},
    {"VtOutputFormat", "vtOutputDec", 0},
    {"VtOutputFormat", "vtOutputHex", 1},
    {"VtOutputFormat", "vtOutputBin", 2},
    {"VtMovementOptions", "vtMove", 0},
    {"VtMovementOptions", "vtExtend", 1},
    {"VtStartOfLineOptions", "vtFirstColumn", 0},
    {"VtStartOfLineOptions", "vtFirstText", 1},
    {"VtGoToLineOptions", "vtLastLine", -1},
    {"VtGoToLineOptions", "vtSelect", 1},
    {"VtTextSearchOptions", "vtMatchForward", 0},
    {"VtTextSearchOptions", "vtMatchBackward", 1},
    {"VtTextSearchOptions", "vtMatchWord", 2},
    {"VtTextSearchOptions", "vtMatchCase", 4},
    {"VtTextSearchOptions", "vtMatchFromStart", 8},
    {"VtMoveToOptions", "vtEndOfLine", -1},
    {"VtSendOptions", "vtSendOnce", 0},
    {"VtSendOptions", "vtSendPeriodic", 1},
    {"VtSendOptions", "vtSendWait", 2},
    {"VtTraceState", "vtTraceStopped", 1},
    {"VtTraceState", "vtTracePaused", 2},
    {"VtTraceState", "vtTraceStarted", 3},
    {"VtTraceState", "vtTraceLoading", 4},
    {"VtTraceState", "vtTraceSaving", 5},
    {"VtTraceState", "vtTracePlaying", 6},
    {"VtTraceState", "vtTracePlaybackPaused", 7},
    {"VtTraceState", "vtTraceFiltering", 8},
    {"VtTraceState", "vtTraceSorting", 9},
    {"VtTraceState", "vtTraceExporting", 10},
    {"VtCommandStatus", "vtCommandStatusDisabled", 0},
    {"VtCommandStatus", "vtCommandStatusEnabled", 1},
    {"VtCommandStatus", "vtCommandStatusLatched", 2},
    {"VtSplitState", "vtSplitStateBothVisible", 1},
    {"VtSplitState", "vtSplitStateRcvMaximized", 2},
    {"VtSplitState", "vtSplitStateXmtMaximized", 3},
    {"VtSignalFunction", "vtSignalFunctionNone", 0},
    {"VtSignalFunction", "vtSignalFunctionClientRcvMsgRate", 1},
    {"VtSignalFunction", "vtSignalFunctionClientXmtMsgRate", 2},
    {"VtSignalFunction", "vtSignalFunctionClientRcvBaud", 3},
    {"VtSignalFunction", "vtSignalFunctionClientXmtBaud", 4},
    {"VtSignalFunction", "vtSignalFunctionHardwareRcvMsgRate", 5},
    {"VtSignalFunction", "vtSignalFunctionHardwareXmtMsgRate", 6},
    {"VtSignalFunction", "vtSignalFunctionHardwareRcvBaud", 7},
    {"VtSignalFunction", "vtSignalFunctionHardwareXmtBaud", 8},
    {"VtOutputWindowPaneType", "vtOutputWindowPaneDefault", 0},
    {"VtOutputWindowPaneType", "vtOutputWindowPaneEditable", 1},
    {"VtSymbolType", "vtSymbolTypeStandard", 0},
    {"VtSymbolType", "vtSymbolTypeExtended", 1},
    {"VtSymbolType", "vtSymbolTypeJ1939PG", 2},
    {"VtSymbolType", "vtSymbolTypeFDStandard", 3},
    {"VtSymbolType", "vtSymbolTypeFDExtended", 4},
    {"VtProtocol", "vtProtocolCAN", 0},
    {"VtProtocol", "vtProtocolJ1939", 1},
    {"VtConnectionType", "vtConnectionTypeMivo", 0},
    {"VtPropertyType", "vtPropertyTypeUnknown", 0},
    {"VtPropertyType", "vtPropertyTypeNone", 1},
    {"VtPropertyType", "vtPropertyTypeBool", 2},
    {"VtPropertyType", "vtPropertyTypeInteger", 3},
    {"VtPropertyType", "vtPropertyTypeFloat", 4},
    {"VtPropertyType", "vtPropertyTypeString", 5},
    {"VtPropertyType", "vtPropertyTypeColor", 6},
    {"VtPropertyType", "vtPropertyTypeEnum", 7},
    {"VtPropertyType", "vtPropertyTypeDateTime", 8},
    {"VtPropertyType", "vtPropertyTypeTimestamp", 9},
    {"VtPropertyType", "vtPropertyTypeFileName", 10},
    {"VtPropertyType", "vtPropertyTypeSignal", 11},
    {"VtPropertyType", "vtPropertyTypeFont", 12},
    {"VtPropertyType", "vtPropertyTypeFontName", 13},
    {"VtPropertyType", "vtPropertyTypeProjectItem", 14},
    {"VtPropertyType", "vtPropertyTypeInt64", 15},
    {"VtStartAction", "vtStartActionShowStartPage", 0},
    {"VtStartAction", "vtStartActionLoadLastProject", 1},
    {"VtStartAction", "vtStartActionShowOpenProject", 2},
    {"VtStartAction", "vtStartActionShowEmptyProject", 3},
    {"VtStartAction", "vtStartActionShowEmptyEnvironment", 4},
    {"VtStartAction", "vtStartActionShowNewProject", 5},
    {"VtFloatFormat", "vtFloatFormatFixed", 0},
    {"VtFloatFormat", "vtFloatFormatScientific", 1},
    {"VtFloatFormat", "vtFloatFormatShortest", 2},
    {"VtDecimalSeparator", "vtDecimalSeparatorAuto", 0},
    {"VtDecimalSeparator", "vtDecimalSeparatorPoint", 1},
    {"VtDecimalSeparator", "vtDecimalSeparatorComma", 2},
    {"VtMessageFilterItemType", "vtFilterItemIDRange", 0},
    {"VtMessageFilterItemType", "vtFilterItemCodeMask", 1},
    {"VtMessageFilterItemType", "vtFilterItemAllSymbols", 2},
    {"VtMessageFilterItemType", "vtFilterItemMarkedSymbols", 3},
    {"VtMessageFilterItemType", "vtFilterItemJ1939", 4},
    {"VtMessageFilterItemType", "vtFilterItemOptions", 5},
    {"VtMessageFilterItemType", "vtFilterItemSelectedSymbols", 6},
    {"VtJ1939FilterFlags", "vtJ1939PGN", 1},
    {"VtJ1939FilterFlags", "vtJ1939Priority", 2},
    {"VtJ1939FilterFlags", "vtJ1939SourceAddress", 4},
    {"VtJ1939FilterFlags", "vtJ1939DestinationAddress", 8},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupGlobal", 0},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupOnHighway", 1},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupAgricultural", 2},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupConstruction", 3},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupMarine", 4},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupIndustrial", 5},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupReserved1", 6},
    {"VtJ1939IndustryGroup", "vtJ1939IndustryGroupReserved2", 7},
    {"VtJ1939SymbolMask", "vtJ1939SymbolMaskPriority", 1},
    {"VtJ1939SymbolMask", "vtJ1939SymbolMaskPGN", 2},
    {"VtJ1939SymbolMask", "vtJ1939SymbolMaskDA", 4},
    {"VtJ1939SymbolMask", "vtJ1939SymbolMaskSA", 8},
    {"VtTraceBufferType", "vtTraceBufferTypeDynamic", 0},
    {"VtTraceBufferType", "vtTraceBufferTypeLinear", 1},
    {"VtTraceBufferType", "vtTraceBufferTypeRing", 2},
    {"VtTraceBufferType", "vtTraceBufferTypeFile", 3},
    {"VtErrorType", "vtErrorTypeCAN", 0},
    {"VtErrorType", "vtErrorTypeJ1939", 1},
    {"VtErrorType", "vtErrorTypeOther", 2},
    {"VtTraceTimestampFormat", "vtTraceTimestampFormatRelative", 0},
    {"VtTraceTimestampFormat", "vtTraceTimestampFormatAbsolute", 1},
    {"VtTraceTimestampFormat", "vtTraceTimestampFormatDifferential", 2},
    {"VtTraceCanIdFormat", "vtTraceCanIdFormatHexadecimal", 0},
    {"VtTraceCanIdFormat", "vtTraceCanIdFormatDecimal", 1},
    {"VtTraceDataFormat", "vtTraceDataFormatHexadecimal", 0},
    {"VtTraceDataFormat", "vtTraceDataFormatDecimal", 1},
    {"VtTraceDataFormat", "vtTraceDataFormatASCII", 2},
    {"VtTraceEntryType", "vtTraceEntryTypeUnknown", 0},
    {"VtTraceEntryType", "vtTraceEntryTypeData", 1},
    {"VtTraceEntryType", "vtTraceEntryTypeRTR", 2},
    {"VtTraceEntryType", "vtTraceEntryTypeStatus", 3},
    {"VtTraceEntryType", "vtTraceEntryTypeError", 4},
    {"VtTraceEntryType", "vtTraceEntryTypeErrorCounter", 5},
    {"VtTraceEntryType", "vtTraceEntryTypeEvent", 6},
    {"VtTraceEntryType", "vtTraceEntryTypeComment", 7},
    {"VtTraceEntryType", "vtTraceEntryTypeParseError", 255},
    {"VtTransmitCallbackMask", "vtOnBeforeTransmit", 1},
    {"VtTransmitCallbackMask", "vtOnAfterTransmit", 2},
    {"VtTransmitCallbackMask", "vtOnResume", 4},
    {"VtTransmitCallbackMask", "vtOnPause", 8},
    {"VtTransmitCallbackMask", "vtOnReset", 16},
};

// String constants of the modules VtLanguageSettings {2A291437-289E-441E-B26E-552C9BCCC730}
// and Constants {791266DA-DE12-43FF-B9A0-6AA6AFB44CA0}.
struct TVeltrix6StringConstant { const char *moduleName; const char *name; const char *value; };
// Holds the string constants by module and name. The texts are typed again in the separate
// constants below, so a change to one has to be made in both, or code that uses the table and code
// that uses the constant will disagree.
inline constexpr TVeltrix6StringConstant Veltrix6StringConstants[] = {
    {"VtLanguageSettings", "vtSymbols", "CAN Symbols"},
    {"VtLanguageSettings", "vtEncryptedSymbols", "CAN Symbols (Encrypted)"},
    {"VtLanguageSettings", "vtMacro", "Macro"},
    {"VtLanguageSettings", "vtVBSMacro", "VBS Macro"},
    {"Constants", "vtDocumentKindText", "{80FDDCF6-A897-4A13-8893-1450FCB1754F}"},
    {"Constants", "vtDocumentKindHtml", "{E76D8F30-5131-43C7-91E8-41CAC563CD90}"},
    {"Constants", "vtDocumentKindControl", "{5ABCCAF4-9307-423A-8B74-AB376D41C935}"},
    {"Constants", "vtDocumentKindTrace", "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}"},
    {"Constants", "vtDocumentKindTransmit", "{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}"},
    {"Constants", "vtWindowKindReceiveTransmit", "{3F159EA3-60F6-46C7-9062-93F1E6750139}"},
    {"Constants", "vtWindowKindTimeouts", "{27B1E93E-3A39-46E0-9BA8-4B40071A7BF5}"},
    {"Constants", "vtWindowKindOutput", "{4842AE28-C870-4465-8195-8E0BC9B5DC5A}"},
    {"Constants", "vtWindowKindWatch", "{EA49F784-6A32-4CFE-A009-A286A8DED2FD}"},
    {"Constants", "vtWindowKindLibrary", "{0EFDD5ED-3FFB-4fec-AA56-927B865C3B3A}"},
    {"Constants", "vtWindowKindProjectManager", "{48F7B7FB-3CE6-4A06-9310-444871C3B477}"},
    {"Constants", "vtWindowKindMainWindow", "{7BF0CC9B-1632-4935-AD9A-ACE17D48E2C9}"},
    {"Constants", "vtWindowKindMacroStatus", "{9D2F99BB-7967-4361-8FA6-7ACD02D41EE3}"},
    {"Constants", "vtWindowKindProperties", "{7A8A32C4-B718-40D6-9B8B-688F6DEF3068}"},
    {"Constants", "vtWindowKindStartPage", "{D71CB064-8749-45C1-B82B-047AAFC33690}"},
    {"Constants", "vtWindowKindConnections", "{FB44BF1E-7C70-4F04-A5B5-A476C4006598}"},
    {"Constants", "vtWindowKindNews", "{FF2113AB-74F9-412A-8D05-56BB972DB9C0}"},
    {"Constants", "vtWindowKindAbout", "{4B0CCB52-16CF-4F69-91FD-6339284F9FBD}"},
    {"Constants", "vtSourceKindVariable", "{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}"},
};

// These are plain character pointers, so == between them compares addresses; compare the contents
// instead. The text contains a space and is part of the value, so it has to match exactly.
inline constexpr const char *vtSymbols = "CAN Symbols";
// Begins with the whole text of vtSymbols, so a prefix match on "CAN Symbols" would accept both
// languages. Use a full comparison.
inline constexpr const char *vtEncryptedSymbols = "CAN Symbols (Encrypted)";
// Is also the ending of vtVBSMacro, so a search for this text inside a longer one would find the
// VBS language as well.
inline constexpr const char *vtMacro = "Macro";
inline constexpr const char *vtVBSMacro = "VBS Macro";
// The kinds are GUIDs in braced text form, matching the QString type of IVTWindow::Kind and not
// the binary GUID type. A text without the braces is a different string, even if it denotes the
// same GUID.
inline constexpr const char *vtDocumentKindText = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
inline constexpr const char *vtDocumentKindHtml = "{E76D8F30-5131-43C7-91E8-41CAC563CD90}";
inline constexpr const char *vtDocumentKindControl = "{5ABCCAF4-9307-423A-8B74-AB376D41C935}";
inline constexpr const char *vtDocumentKindTrace = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}";
inline constexpr const char *vtDocumentKindTransmit = "{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}";
inline constexpr const char *vtWindowKindReceiveTransmit = "{3F159EA3-60F6-46C7-9062-93F1E6750139}";
inline constexpr const char *vtWindowKindTimeouts = "{27B1E93E-3A39-46E0-9BA8-4B40071A7BF5}";
inline constexpr const char *vtWindowKindOutput = "{4842AE28-C870-4465-8195-8E0BC9B5DC5A}";
inline constexpr const char *vtWindowKindWatch = "{EA49F784-6A32-4CFE-A009-A286A8DED2FD}";
// Contains the lower-case group 4fec, while the other kinds are written in upper case. A
// case-sensitive comparison with the same GUID formatted entirely in upper or lower case fails, so
// compare without regard to case or parse both sides into GUIDs.
inline constexpr const char *vtWindowKindLibrary = "{0EFDD5ED-3FFB-4fec-AA56-927B865C3B3A}";
inline constexpr const char *vtWindowKindProjectManager = "{48F7B7FB-3CE6-4A06-9310-444871C3B477}";
// The main window has a kind of its own, which lets code that walks the window list tell it from
// tool windows without relying on its position or caption.
inline constexpr const char *vtWindowKindMainWindow = "{7BF0CC9B-1632-4935-AD9A-ACE17D48E2C9}";
inline constexpr const char *vtWindowKindMacroStatus = "{9D2F99BB-7967-4361-8FA6-7ACD02D41EE3}";
inline constexpr const char *vtWindowKindProperties = "{7A8A32C4-B718-40D6-9B8B-688F6DEF3068}";
inline constexpr const char *vtWindowKindStartPage = "{D71CB064-8749-45C1-B82B-047AAFC33690}";
inline constexpr const char *vtWindowKindConnections = "{FB44BF1E-7C70-4F04-A5B5-A476C4006598}";
inline constexpr const char *vtWindowKindNews = "{FF2113AB-74F9-412A-8D05-56BB972DB9C0}";
inline constexpr const char *vtWindowKindAbout = "{4B0CCB52-16CF-4F69-91FD-6339284F9FBD}";
// Belongs to a different family than the document and window kinds above, so it does not identify
// a window although it has the same text form.
inline constexpr const char *vtSourceKindVariable = "{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}";
