/*
 * Declares the object model by which a client walks from a symbol file down to a single value; the
 * interfaces carry no code or state. The manager's Item gives an IVTSymbols, which leads to
 * IVTSymbol, then to its multiplexers and on to their variables, and a variable's Signal leads
 * over to IVTSignal. Signals also have a collection of their own, IVTSignals, and report to
 * observers that implement IVTSignalCallback. Value tables hang off both the manager and the
 * symbol file, and variables and signals refer to them by name and as objects. The same member
 * name often has another dispid on another interface, so a number means something only together
 * with its interface.
 */
#pragma once
// Veltrix6 type library: the symbols manager, symbol files with their
// symbols, multiplexers and variables, value tables (enums), and signals with
// their callbacks and functions. Members are in slot order, each with its
// dispatch identifier (DISPID_<Interface>_<Member>). Several write accessors
// stand in a slot of their own before their read accessor (IVTSignal's Name,
// EnumName and LongName), and dispids jump between groups (IVTSymbol from 12
// to 16): clients rely on both.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6Constants.h"

// This header only names the first five interfaces, which is enough for pointers and ComPtr
// results in declarations; a source file that calls their members needs their full definitions.
// The others are defined further down and are named here because the interfaces refer to each
// other in both directions.
struct IVTApplication;
struct IVTDocument;
struct IVTMessage;
struct IVTTracer;
struct IVTTransmitMessage;
struct IVTEnums;
struct IVTMultiplexer;
struct IVTMultiplexers;
struct IVTSignal;
struct IVTSignals;
struct IVTSymbol;
struct IVTSymbols;
struct IVTVariable;
struct IVTVariables;

// A table of pairs, each an ordinal with its string. The Get members take a position in the table
// and the Find members take one half of a pair and give the other.
struct IVTEnum : IDispatch
{
    virtual QString Name() = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTEnums> Collection() = 0; // [2]
    // Index is a position and not an ordinal, although both are int32_t and the compiler cannot
    // tell them apart. If the entry at position i pairs 5 with "On", GetOrdinal(i) gives 5 and
    // GetString(i) gives "On", while FindString takes the 5 itself.
    virtual int32_t GetOrdinal(int32_t Index) = 0; // [3]
    virtual QString GetString(int32_t Index) = 0; // [4]
    virtual int32_t FindOrdinal(const QString &Value) = 0; // [5]
    virtual QString FindString(int32_t ordinal) = 0; // [6]
    // Entries can be added but not taken out one by one: the only Remove is on IVTEnums, and it
    // takes a whole table.
    virtual void Add(int32_t ordinal, const QString &Value) = 0; // [7]
    virtual int32_t Count() = 0; // [8]
    virtual QString Description() = 0; // [9]
};
VELTRIX_DECLARE_INTERFACE(IVTEnum, IDispatch, "{3E0FE2F9-9B7F-410D-A093-11018A22E351}")
inline constexpr DISPID DISPID_IVTEnum_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTEnum_Application = 1;
inline constexpr DISPID DISPID_IVTEnum_Collection = 2;
inline constexpr DISPID DISPID_IVTEnum_GetOrdinal = 3;
inline constexpr DISPID DISPID_IVTEnum_GetString = 4;
inline constexpr DISPID DISPID_IVTEnum_FindOrdinal = 5;
inline constexpr DISPID DISPID_IVTEnum_FindString = 6;
inline constexpr DISPID DISPID_IVTEnum_Add = 7;
inline constexpr DISPID DISPID_IVTEnum_Count = 8;
inline constexpr DISPID DISPID_IVTEnum_Description = 9;

struct IVTEnums : IDispatch
{
    // The key is a Variant, so an implementation has to check what type it was given. The dispid 0
    // makes Item the default member, as on the other collections of this header.
    virtual ComPtr<IVTEnum> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    // Returns the table as a counted reference, so a caller can fill it at once through
    // IVTEnum::Add. Remove takes a plain pointer, which the caller must keep alive for the call.
    virtual ComPtr<IVTEnum> Add(const Variant &vName) = 0; // [4]
    virtual void Remove(IVTEnum *pEnum) = 0; // [5]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTEnums, IDispatch, "{606C76DF-981C-4622-996F-044B5D33ED6F}")
inline constexpr DISPID DISPID_IVTEnums_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTEnums_Application = 1;
inline constexpr DISPID DISPID_IVTEnums_Parent = 2;
inline constexpr DISPID DISPID_IVTEnums_Count = 3;
inline constexpr DISPID DISPID_IVTEnums_Add = 4;
inline constexpr DISPID DISPID_IVTEnums_Remove = 5;
inline constexpr DISPID DISPID_IVTEnums_NewEnum = DISPID_NEWENUM;

// The top of the symbol tree. Its items are whole symbol files, each an IVTSymbols, and not single
// symbols; a search for a symbol therefore needs two loops, one over the files and one over the
// symbols in each.
struct IVTSymbolsManager : IDispatch
{
    virtual ComPtr<IVTSymbols> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    // IVTSymbols has an Enums member too, with dispid 8 where this one has 4. They are separate
    // ways to value tables, one from the manager and one from a single file.
    virtual ComPtr<IVTEnums> Enums() = 0; // [4]
    virtual void UpdateSymbols(IVTDocument *pDoc) = 0; // [5]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTSymbolsManager, IDispatch, "{7E687603-B7D3-4EC6-AFBF-0DF94BF42290}")
inline constexpr DISPID DISPID_IVTSymbolsManager_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTSymbolsManager_Application = 1;
inline constexpr DISPID DISPID_IVTSymbolsManager_Parent = 2;
inline constexpr DISPID DISPID_IVTSymbolsManager_Count = 3;
inline constexpr DISPID DISPID_IVTSymbolsManager_Enums = 4;
inline constexpr DISPID DISPID_IVTSymbolsManager_UpdateSymbols = 5;
inline constexpr DISPID DISPID_IVTSymbolsManager_NewEnum = DISPID_NEWENUM;

struct IVTSymbols : IDispatch
{
    virtual ComPtr<IVTSymbol> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual ComPtr<IVTDocument> Document() = 0; // [4]
    // Stands in the middle of the slot order, before Title, although its dispid is -4. Moving it
    // to the end, as in most collections here, would shift the slots of Title, VirtualVariables,
    // Comment and Enums.
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
    virtual QString Title() = 0; // [5]
    // Variables reached directly from the file; the others are reached through a multiplexer's
    // Variables.
    virtual ComPtr<IVTVariables> VirtualVariables() = 0; // [6]
    virtual QString Comment() = 0; // [7]
    virtual ComPtr<IVTEnums> Enums() = 0; // [8]
};
VELTRIX_DECLARE_INTERFACE(IVTSymbols, IDispatch, "{32530A86-13F0-4965-A614-A9E22DC75A08}")
inline constexpr DISPID DISPID_IVTSymbols_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTSymbols_Application = 1;
inline constexpr DISPID DISPID_IVTSymbols_Parent = 2;
inline constexpr DISPID DISPID_IVTSymbols_Count = 3;
inline constexpr DISPID DISPID_IVTSymbols_Document = 4;
inline constexpr DISPID DISPID_IVTSymbols_NewEnum = DISPID_NEWENUM;
inline constexpr DISPID DISPID_IVTSymbols_Title = 5;
inline constexpr DISPID DISPID_IVTSymbols_VirtualVariables = 6;
inline constexpr DISPID DISPID_IVTSymbols_Comment = 7;
inline constexpr DISPID DISPID_IVTSymbols_Enums = 8;

// Describes one symbol and is read-only throughout: no member has a write accessor. Its variables
// are not direct members; a client goes through Multiplexers or DefaultMultiplexer and then
// Variables.
struct IVTSymbol : IDispatch
{
    virtual QString Name() = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTSymbols> Collection() = 0; // [2]
    virtual VtXferDirection XferDirection() = 0; // [3]
    virtual int32_t CanId() = 0; // [4]
    virtual int32_t CanIdHi() = 0; // [5]
    virtual ComPtr<IVTMultiplexers> Multiplexers() = 0; // [6]
    // IVTMultiplexer has members of the same names with other dispids: MuxLength is 7 here and 5
    // there, MuxStart 8 here and 6 there.
    virtual int32_t MuxLength() = 0; // [7]
    virtual int32_t MuxStart() = 0; // [8]
    virtual bool IsExtended() = 0; // [9]
    virtual QString Comment() = 0; // [10]
    virtual ComPtr<IVTMultiplexer> DefaultMultiplexer() = 0; // [11]
    virtual VtSymbolType Type() = 0; // [12]
    // This and the next three members use the terms of SAE J1939, which packs them into the 29-bit
    // CAN identifier. Identifier 0x18FEF100, for example, holds priority 6, PGN 0xFEF1 and source
    // address 0; a PGN of this broadcast kind has no destination address in the identifier.
    virtual int32_t PGN() = 0; // [16]
    virtual uint8_t Priority() = 0; // [17]
    virtual int32_t SourceAddress() = 0; // [18]
    virtual int32_t DestinationAddress() = 0; // [19]
    virtual VtJ1939SymbolMask J1939Mask() = 0; // [20]
};
VELTRIX_DECLARE_INTERFACE(IVTSymbol, IDispatch, "{EBBF2C1F-6E68-4619-BCCC-378321D876AA}")
inline constexpr DISPID DISPID_IVTSymbol_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTSymbol_Application = 1;
inline constexpr DISPID DISPID_IVTSymbol_Collection = 2;
inline constexpr DISPID DISPID_IVTSymbol_XferDirection = 3;
inline constexpr DISPID DISPID_IVTSymbol_CanId = 4;
inline constexpr DISPID DISPID_IVTSymbol_CanIdHi = 5;
inline constexpr DISPID DISPID_IVTSymbol_Multiplexers = 6;
inline constexpr DISPID DISPID_IVTSymbol_MuxLength = 7;
inline constexpr DISPID DISPID_IVTSymbol_MuxStart = 8;
inline constexpr DISPID DISPID_IVTSymbol_IsExtended = 9;
inline constexpr DISPID DISPID_IVTSymbol_Comment = 10;
inline constexpr DISPID DISPID_IVTSymbol_DefaultMultiplexer = 11;
inline constexpr DISPID DISPID_IVTSymbol_Type = 12;
inline constexpr DISPID DISPID_IVTSymbol_PGN = 16;
inline constexpr DISPID DISPID_IVTSymbol_Priority = 17;
inline constexpr DISPID DISPID_IVTSymbol_SourceAddress = 18;
inline constexpr DISPID DISPID_IVTSymbol_DestinationAddress = 19;
inline constexpr DISPID DISPID_IVTSymbol_J1939Mask = 20;

// Numbered unlike the other collections here: dispid 1 is left out, so Application, Parent and
// Count are 2, 3 and 4 in place of 1, 2 and 3. Dispid 3 therefore asks for Parent here but for
// Count on IVTVariables, and copying the constants from another collection would call the wrong
// member.
struct IVTMultiplexers : IDispatch
{
    virtual ComPtr<IVTMultiplexer> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [2]
    virtual ComPtr<IDispatch> Parent() = 0; // [3]
    virtual int32_t Count() = 0; // [4]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTMultiplexers, IDispatch, "{6BF30FA9-2337-455B-98F9-9B6AD5570D4E}")
inline constexpr DISPID DISPID_IVTMultiplexers_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTMultiplexers_Application = 2;
inline constexpr DISPID DISPID_IVTMultiplexers_Parent = 3;
inline constexpr DISPID DISPID_IVTMultiplexers_Count = 4;
inline constexpr DISPID DISPID_IVTMultiplexers_NewEnum = DISPID_NEWENUM;

struct IVTMultiplexer : IDispatch
{
    virtual QString Name() = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTMultiplexers> Collection() = 0; // [3]
    // Gives one element by Index, whereas MuxValue, dispid 19, gives a single number without an
    // index. DefaultData is indexed in the same manner.
    virtual int32_t MuxData(int32_t Index) = 0; // [4]
    virtual int32_t MuxLength() = 0; // [5]
    virtual int32_t MuxStart() = 0; // [6]
    virtual VtDisplayMode DisplayMode() = 0; // [7]
    virtual bool IsRTR() = 0; // [8]
    virtual int32_t DataLength() = 0; // [9]
    virtual int32_t CycleTime() = 0; // [10]
    virtual int32_t Timeout() = 0; // [11]
    virtual bool IsTraced() = 0; // [12]
    // The step down to the variables. VisibleVariablesCount is a separate number, so a loop over
    // this collection must take its limit from the collection's own Count.
    virtual ComPtr<IVTVariables> Variables() = 0; // [13]
    virtual int32_t VisibleVariablesCount() = 0; // [14]
    virtual int32_t DefaultData(int32_t Index) = 0; // [15]
    virtual QString Comment() = 0; // [16]
    // Returns the transmit message as a counted reference. Options and cycle time are Variants, so
    // a caller can pass an empty one, which a plain int32_t could not express.
    virtual ComPtr<IVTTransmitMessage> Send(int32_t nBus, const Variant &vSendOptions, const Variant &vCycleTime) = 0; // [17]
    virtual bool IsMotorola() = 0; // [18]
    virtual int32_t MuxValue() = 0; // [19]
    virtual int32_t Color() = 0; // [20]
    // From here the dispids are no longer consecutive: 20 is followed by 23, then 32 and 33. The
    // slots have no such gaps, so IsPaused comes directly after Color.
    virtual bool IsPaused() = 0; // [23]
    virtual int32_t SendPeriod() = 0; // [32]
    // Source and Destination stand between the bus and the options, not at the end. A call changed
    // from Send to SendEx must move its options from the second to the fourth argument and its
    // cycle time from the third to the fifth.
    virtual ComPtr<IVTTransmitMessage> SendEx(int32_t nBus, int32_t Source, int32_t Destination, const Variant &vSendOptions, const Variant &vCycleTime) = 0; // [33]
};
VELTRIX_DECLARE_INTERFACE(IVTMultiplexer, IDispatch, "{14838ECF-EC72-427A-8D29-6ECC846A22CA}")
inline constexpr DISPID DISPID_IVTMultiplexer_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTMultiplexer_Application = 1;
inline constexpr DISPID DISPID_IVTMultiplexer_Parent = 2;
inline constexpr DISPID DISPID_IVTMultiplexer_Collection = 3;
inline constexpr DISPID DISPID_IVTMultiplexer_MuxData = 4;
inline constexpr DISPID DISPID_IVTMultiplexer_MuxLength = 5;
inline constexpr DISPID DISPID_IVTMultiplexer_MuxStart = 6;
inline constexpr DISPID DISPID_IVTMultiplexer_DisplayMode = 7;
inline constexpr DISPID DISPID_IVTMultiplexer_IsRTR = 8;
inline constexpr DISPID DISPID_IVTMultiplexer_DataLength = 9;
inline constexpr DISPID DISPID_IVTMultiplexer_CycleTime = 10;
inline constexpr DISPID DISPID_IVTMultiplexer_Timeout = 11;
inline constexpr DISPID DISPID_IVTMultiplexer_IsTraced = 12;
inline constexpr DISPID DISPID_IVTMultiplexer_Variables = 13;
inline constexpr DISPID DISPID_IVTMultiplexer_VisibleVariablesCount = 14;
inline constexpr DISPID DISPID_IVTMultiplexer_DefaultData = 15;
inline constexpr DISPID DISPID_IVTMultiplexer_Comment = 16;
inline constexpr DISPID DISPID_IVTMultiplexer_Send = 17;
inline constexpr DISPID DISPID_IVTMultiplexer_IsMotorola = 18;
inline constexpr DISPID DISPID_IVTMultiplexer_MuxValue = 19;
inline constexpr DISPID DISPID_IVTMultiplexer_Color = 20;
inline constexpr DISPID DISPID_IVTMultiplexer_IsPaused = 23;
inline constexpr DISPID DISPID_IVTMultiplexer_SendPeriod = 32;
inline constexpr DISPID DISPID_IVTMultiplexer_SendEx = 33;

struct IVTVariables : IDispatch
{
    virtual ComPtr<IVTVariable> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTVariables, IDispatch, "{EA036A0A-92B3-4844-9730-F960B9FD4E7E}")
inline constexpr DISPID DISPID_IVTVariables_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTVariables_Application = 1;
inline constexpr DISPID DISPID_IVTVariables_Parent = 2;
inline constexpr DISPID DISPID_IVTVariables_Count = 3;
inline constexpr DISPID DISPID_IVTVariables_NewEnum = DISPID_NEWENUM;

// One value within a multiplexer. Only Value and AutoTransmit can be written; unit, limits,
// comment and the rest are read-only, while IVTSignal has write accessors for several members of
// the same name.
struct IVTVariable : IDispatch
{
    virtual QString Name() = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTVariables> Collection() = 0; // [3]
    virtual double Value() = 0; // [4]
    virtual void setValue(double value) = 0;
    virtual QString Unit() = 0; // [5]
    virtual VtDataType DataType() = 0; // [6]
    virtual VtDisplayMode DisplayMode() = 0; // [7]
    virtual double Factor() = 0; // [8]
    virtual double Offset() = 0; // [9]
    virtual QString QualifiedName() = 0; // [10]
    virtual QString Comment() = 0; // [11]
    virtual double Min() = 0; // [12]
    virtual double Max() = 0; // [13]
    virtual bool IsTraced() = 0; // [14]
    virtual bool IsMotorola() = 0; // [15]
    // Takes the message to work on as an argument, so a caller can get a value for a message of
    // its choice. The plain pointer must stay valid for the call.
    virtual double MessageToValue(IVTMessage *pMessage) = 0; // [16]
    virtual int32_t BitCount() = 0; // [17]
    // Read this together with BitCount and IsMotorola: Motorola byte order runs through the bytes
    // in the other direction than Intel order, so for a field that crosses a byte boundary the
    // start and length alone do not fix the bits.
    virtual int32_t BitStart() = 0; // [18]
    virtual ComPtr<IVTSignal> Signal() = 0; // [19]
    // A Variant and not a double as Value is, so it can also be empty or hold another type; check
    // before converting.
    virtual Variant DefaultValue() = 0; // [20]
    // The table by name only; the member Enum, dispid 27, gives the table object itself.
    virtual QString EnumName() = 0; // [21]
    virtual bool IsStandard() = 0; // [22]
    virtual VtOutputFormat OutputFormat() = 0; // [23]
    virtual bool AutoTransmit() = 0; // [24]
    virtual void setAutoTransmit(bool value) = 0;
    virtual int32_t DecimalPlaces() = 0; // [25]
    virtual QString LongName() = 0; // [26]
    virtual ComPtr<IVTEnum> Enum() = 0; // [27]
    // The dispids jump from 27 to 32 and then to 48. The same members have other numbers on
    // IVTSignal, where SPN is 80 and the attributes are 96 and 97; there 32 is StatisticsEnabled
    // and 48 is BeginUpdate.
    virtual int32_t SPN() = 0; // [32]
    virtual int32_t AttributeCount() = 0; // [48]
    virtual QString Attribute(int32_t Index) = 0; // [49]
};
VELTRIX_DECLARE_INTERFACE(IVTVariable, IDispatch, "{2997DE92-E56F-4D2F-B670-64DFD4792C25}")
inline constexpr DISPID DISPID_IVTVariable_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTVariable_Application = 1;
inline constexpr DISPID DISPID_IVTVariable_Parent = 2;
inline constexpr DISPID DISPID_IVTVariable_Collection = 3;
inline constexpr DISPID DISPID_IVTVariable_Value = 4;
inline constexpr DISPID DISPID_IVTVariable_Unit = 5;
inline constexpr DISPID DISPID_IVTVariable_DataType = 6;
inline constexpr DISPID DISPID_IVTVariable_DisplayMode = 7;
inline constexpr DISPID DISPID_IVTVariable_Factor = 8;
inline constexpr DISPID DISPID_IVTVariable_Offset = 9;
inline constexpr DISPID DISPID_IVTVariable_QualifiedName = 10;
inline constexpr DISPID DISPID_IVTVariable_Comment = 11;
inline constexpr DISPID DISPID_IVTVariable_Min = 12;
inline constexpr DISPID DISPID_IVTVariable_Max = 13;
inline constexpr DISPID DISPID_IVTVariable_IsTraced = 14;
inline constexpr DISPID DISPID_IVTVariable_IsMotorola = 15;
inline constexpr DISPID DISPID_IVTVariable_MessageToValue = 16;
inline constexpr DISPID DISPID_IVTVariable_BitCount = 17;
inline constexpr DISPID DISPID_IVTVariable_BitStart = 18;
inline constexpr DISPID DISPID_IVTVariable_Signal = 19;
inline constexpr DISPID DISPID_IVTVariable_DefaultValue = 20;
inline constexpr DISPID DISPID_IVTVariable_EnumName = 21;
inline constexpr DISPID DISPID_IVTVariable_IsStandard = 22;
inline constexpr DISPID DISPID_IVTVariable_OutputFormat = 23;
inline constexpr DISPID DISPID_IVTVariable_AutoTransmit = 24;
inline constexpr DISPID DISPID_IVTVariable_DecimalPlaces = 25;
inline constexpr DISPID DISPID_IVTVariable_LongName = 26;
inline constexpr DISPID DISPID_IVTVariable_Enum = 27;
inline constexpr DISPID DISPID_IVTVariable_SPN = 32;
inline constexpr DISPID DISPID_IVTVariable_AttributeCount = 48;
inline constexpr DISPID DISPID_IVTVariable_Attribute = 49;

// Implemented by the observer and handed to IVTSignal::RegisterCallback. It has no dispids, so the
// signal reaches it by slot only. Each member receives the signal concerned, which lets one
// callback object serve several signals.
struct IVTSignalCallback : IUnknown
{
    // The three members have the same signature, so a swap of two of them would still compile but
    // would deliver one kind of event as another to observers already built.
    virtual void OnChangeValue(IVTSignal *pSignal) = 0;
    virtual void OnRemove(IVTSignal *pSignal) = 0;
    virtual void OnChange(IVTSignal *pSignal) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTSignalCallback, IUnknown, "{B3BD12D6-DF12-4A0B-820F-EE382AF4E553}")

struct IVTSignals : IDispatch
{
    virtual ComPtr<IVTSignal> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual ComPtr<IVTSignal> Add(const Variant &vName) = 0; // [4]
    virtual void Remove(IVTSignal *pSignal) = 0; // [5]
    // The singular form returns one signal and takes a previous one as a Variant; SelectSignals
    // takes nothing and returns a Variant, which the caller has to unpack. NewEnum stands between
    // the two in slot order, so their slots are not adjacent though their dispids are 6 and 7.
    virtual ComPtr<IVTSignal> SelectSignal(const Variant &vPreviousSig) = 0; // [6]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
    virtual Variant SelectSignals() = 0; // [7]
};
VELTRIX_DECLARE_INTERFACE(IVTSignals, IDispatch, "{5895A0A5-4C9D-4C79-85DC-B84EAFE12676}")
inline constexpr DISPID DISPID_IVTSignals_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTSignals_Application = 1;
inline constexpr DISPID DISPID_IVTSignals_Parent = 2;
inline constexpr DISPID DISPID_IVTSignals_Count = 3;
inline constexpr DISPID DISPID_IVTSignals_Add = 4;
inline constexpr DISPID DISPID_IVTSignals_Remove = 5;
inline constexpr DISPID DISPID_IVTSignals_SelectSignal = 6;
inline constexpr DISPID DISPID_IVTSignals_NewEnum = DISPID_NEWENUM;
inline constexpr DISPID DISPID_IVTSignals_SelectSignals = 7;

struct IVTSignal : IDispatch
{
    // The write accessor comes first here, as with EnumName and LongName, while the other writable
    // members have the read accessor first. Putting this pair in the usual order would make built
    // clients call the setter for a read.
    virtual void setName(const QString &value) = 0; // [0]
    virtual QString Name() = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTSignals> Collection() = 0; // [2]
    virtual double Value() = 0; // [3]
    // Do not confuse this with SetValue further down, which differs in the case of one letter:
    // this is the write side of Value, dispid 3, with one argument, while SetValue is a method of
    // its own, dispid 64, that also takes a source and a destination. StringValue and RawValue
    // have such a second form too.
    virtual void setValue(double value) = 0;
    virtual QString Unit() = 0; // [4]
    virtual void setUnit(const QString &value) = 0;
    virtual VtDataType DataType() = 0; // [5]
    virtual void setDataType(VtDataType value) = 0;
    virtual QString Comment() = 0; // [6]
    virtual void setComment(const QString &value) = 0;
    virtual double Min() = 0; // [7]
    virtual void setMin(double value) = 0;
    virtual double Max() = 0; // [8]
    virtual void setMax(double value) = 0;
    // Pass the same pointer to UnregisterCallback that was registered here, and do so before the
    // observer goes away for good.
    virtual void RegisterCallback(IVTSignalCallback *pCallback) = 0; // [9]
    virtual void UnregisterCallback(IVTSignalCallback *pCallback) = 0; // [10]
    virtual QString StringValue() = 0; // [11]
    virtual void setStringValue(const QString &value) = 0;
    // Raw does not mean numeric: this value is a string in both directions, and only Value is a
    // double.
    virtual QString RawValue() = 0; // [12]
    virtual void setRawValue(const QString &value) = 0;
    // Has no write accessor, unlike the members around it, and is a Variant that can be empty.
    virtual Variant InitValue() = 0; // [13]
    virtual void setEnumName(const QString &value) = 0; // [14]
    virtual QString EnumName() = 0; // [14]
    virtual ComPtr<IDispatch> Source() = 0; // [15]
    virtual QString SourceKind() = 0; // [16]
    virtual double ValueChangeTime() = 0; // [17]
    virtual QString ShortName() = 0; // [18]
    virtual int32_t DecimalPlaces() = 0; // [19]
    virtual void setDecimalPlaces(int32_t value) = 0;
    virtual void setLongName(const QString &value) = 0; // [20]
    virtual QString LongName() = 0; // [20]
    virtual ComPtr<IVTEnum> Enum() = 0; // [21]
    // The switch for the statistics; the Running members below it are read-only results. The
    // dispids jump from 21 to 32 here, and later groups start at 48, 64, 80 and 96.
    virtual bool StatisticsEnabled() = 0; // [32]
    virtual void setStatisticsEnabled(bool value) = 0;
    virtual double RunningMin() = 0; // [33]
    virtual double RunningMinTime() = 0; // [34]
    virtual double RunningMax() = 0; // [35]
    virtual double RunningMaxTime() = 0; // [36]
    virtual double RunningMean() = 0; // [37]
    // Calls to BeginUpdate and EndUpdate belong in pairs, so a client must reach EndUpdate on its
    // error paths as well.
    virtual void BeginUpdate() = 0; // [48]
    virtual void EndUpdate() = 0; // [49]
    virtual void SetValue(double v, int32_t Source, int32_t Destination) = 0; // [64]
    virtual void SetStringValue(const QString &bstr, int32_t Source, int32_t Destination) = 0; // [65]
    virtual void SetRawValue(const QString &bstr, int32_t Source, int32_t Destination) = 0; // [66]
    // Takes its data from the given tracer. It has dispid 67 and so stands apart from the
    // statistics members at 32 to 37, although it belongs with them by subject.
    virtual void CalculateStatisticsFromTracer(IVTTracer *pTracer) = 0; // [67]
    virtual bool AutoTransmit() = 0; // [68]
    virtual void setAutoTransmit(bool value) = 0;
    virtual QString Category() = 0; // [69]
    virtual void setCategory(const QString &value) = 0;
    // Can be written here, whereas the Timeout of IVTMultiplexer is read-only and has dispid 11.
    virtual int32_t Timeout() = 0; // [70]
    virtual void setTimeout(int32_t value) = 0;
    virtual int32_t SPN() = 0; // [80]
    virtual int32_t SourceAddress() = 0; // [81]
    virtual int32_t DestinationAddress() = 0; // [82]
    virtual int32_t AttributeCount() = 0; // [96]
    // Index selects one of the AttributeCount attributes. There is no write accessor, so
    // attributes can only be read through this interface.
    virtual QString Attribute(int32_t Index) = 0; // [97]
};
VELTRIX_DECLARE_INTERFACE(IVTSignal, IDispatch, "{3C14E50F-47CC-407A-89EE-9F93E01C50A5}")
inline constexpr DISPID DISPID_IVTSignal_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTSignal_Application = 1;
inline constexpr DISPID DISPID_IVTSignal_Collection = 2;
inline constexpr DISPID DISPID_IVTSignal_Value = 3;
inline constexpr DISPID DISPID_IVTSignal_Unit = 4;
inline constexpr DISPID DISPID_IVTSignal_DataType = 5;
inline constexpr DISPID DISPID_IVTSignal_Comment = 6;
inline constexpr DISPID DISPID_IVTSignal_Min = 7;
inline constexpr DISPID DISPID_IVTSignal_Max = 8;
inline constexpr DISPID DISPID_IVTSignal_RegisterCallback = 9;
inline constexpr DISPID DISPID_IVTSignal_UnregisterCallback = 10;
inline constexpr DISPID DISPID_IVTSignal_StringValue = 11;
inline constexpr DISPID DISPID_IVTSignal_RawValue = 12;
inline constexpr DISPID DISPID_IVTSignal_InitValue = 13;
inline constexpr DISPID DISPID_IVTSignal_EnumName = 14;
inline constexpr DISPID DISPID_IVTSignal_Source = 15;
inline constexpr DISPID DISPID_IVTSignal_SourceKind = 16;
inline constexpr DISPID DISPID_IVTSignal_ValueChangeTime = 17;
inline constexpr DISPID DISPID_IVTSignal_ShortName = 18;
inline constexpr DISPID DISPID_IVTSignal_DecimalPlaces = 19;
inline constexpr DISPID DISPID_IVTSignal_LongName = 20;
inline constexpr DISPID DISPID_IVTSignal_Enum = 21;
inline constexpr DISPID DISPID_IVTSignal_StatisticsEnabled = 32;
inline constexpr DISPID DISPID_IVTSignal_RunningMin = 33;
inline constexpr DISPID DISPID_IVTSignal_RunningMinTime = 34;
inline constexpr DISPID DISPID_IVTSignal_RunningMax = 35;
inline constexpr DISPID DISPID_IVTSignal_RunningMaxTime = 36;
inline constexpr DISPID DISPID_IVTSignal_RunningMean = 37;
inline constexpr DISPID DISPID_IVTSignal_BeginUpdate = 48;
inline constexpr DISPID DISPID_IVTSignal_EndUpdate = 49;
inline constexpr DISPID DISPID_IVTSignal_SetValue = 64;
inline constexpr DISPID DISPID_IVTSignal_SetStringValue = 65;
inline constexpr DISPID DISPID_IVTSignal_SetRawValue = 66;
inline constexpr DISPID DISPID_IVTSignal_CalculateStatisticsFromTracer = 67;
inline constexpr DISPID DISPID_IVTSignal_AutoTransmit = 68;
inline constexpr DISPID DISPID_IVTSignal_Category = 69;
inline constexpr DISPID DISPID_IVTSignal_Timeout = 70;
inline constexpr DISPID DISPID_IVTSignal_SPN = 80;
inline constexpr DISPID DISPID_IVTSignal_SourceAddress = 81;
inline constexpr DISPID DISPID_IVTSignal_DestinationAddress = 82;
inline constexpr DISPID DISPID_IVTSignal_AttributeCount = 96;
inline constexpr DISPID DISPID_IVTSignal_Attribute = 97;

struct IVTSignalFunction : IDispatch
{
    // The whole interface is this one property. Its dispid is 1 and none is 0, so unlike the other
    // dispatch interfaces here it has no default member.
    virtual int32_t UpdateInterval() = 0; // [1]
    virtual void setUpdateInterval(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTSignalFunction, IDispatch, "{A794B70C-6994-4C28-B660-2066232B9A82}")
inline constexpr DISPID DISPID_IVTSignalFunction_UpdateInterval = 1;
