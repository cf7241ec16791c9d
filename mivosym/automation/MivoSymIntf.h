/*
 * Declares the contract through which callers build, read and save a symbols file as a tree of
 * reference-counted objects. ISymbols is the root: it hands out symbols, a symbol its
 * multiplexers, a multiplexer its variables and placed signals, while value tables, signals and
 * virtual variables hang on the root itself. Placed signals name a signal of the root, so that
 * signal has to be added first. Extensions such as IMultiplexer64 derive from IDispatch alone and
 * are reached by QueryInterface on the item. Callers rely on the GUIDs and on the order of the
 * virtual methods, so changing either breaks them.
 */
#pragma once
// The type library "MivoSym" of the symbols library: the class Symbols, its interfaces with
// their GUIDs, the items and their 1-based collections, the J1939 and 64-bit extensions, the
// error item and the tool interface (decrypt, keywords). Signatures follow typelibs/README.md:
// natural C++ types, failures thrown as EOleSysError.

#include "typelibs/TypeLibDecl.h"

// The macros supply the LIBID_ and IID_ constants that MivoSymTypeLib below and the implementing
// classes refer to.
VELTRIX_DECLARE_LIBID(MivoSym, "{E52F684B-2C05-48B1-A896-487ED2871900}")
VELTRIX_DECLARE_CLSID(Symbols, "{61ED09F2-0A6B-4990-8908-F64FCA4B7374}")

// Name and comment of every item.
struct ISymItem : IDispatch {
  virtual QString GetName() = 0;
  // The implementation stores the new name without comparing it with the other items. Only
  // IMessageSignal checks it, since its name has to be that of a signal in the root's list.
  virtual void SetName(const QString &name) = 0;
  virtual QString GetComment() = 0;
  virtual void SetComment(const QString &comment) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISymItem, IDispatch, "{1E994F42-07D6-42C1-95D8-37BAD5951C83}")

struct ISymbolsError : IDispatch {
  // The numbers are those of ErrorKind: 1 syntax, 2 structure, 3 name, 4 range, 5 bit layout, 6
  // file.
  virtual int32_t GetType() = 0;    // 0 = no error
  virtual int32_t GetIndex() = 0;   // offset of the faulty text in characters
  virtual int32_t GetLength() = 0;
  virtual int32_t GetLine() = 0;    // 1-based, 0 without a line
  virtual QString GetText() = 0;
};
VELTRIX_DECLARE_INTERFACE(ISymbolsError, IDispatch, "{3891D580-C6CA-45E7-A495-6A319AE5C7CB}")

struct IEnum : ISymItem {
  // Also the highest index the methods below accept; 0 or anything above it throws
  // DISP_E_BADINDEX.
  virtual int32_t GetCount() = 0;
  // Entries by 1-based index.
  virtual void GetRange(int32_t index, int32_t &min, int32_t &max) = 0;
  // An entry may cover a range; this gives its lowest value. For an entry 4 to 7 the result is 4,
  // and only GetRange tells the upper end.
  virtual int32_t GetOrdinalAt(int32_t index) = 0;
  virtual QString GetTextAt(int32_t index) = 0;
  virtual QString GetValueComment(int32_t index) = 0;
  // A maximum below the minimum throws, an equal one is accepted. Overlaps are not checked, so
  // with 0 to 9 added before 5 to 6, GetText(5) finds the first of the two.
  virtual void AddRange(int32_t min, int32_t max, const QString &text, const QString &comment) = 0;
  // Same as AddRange with both ends equal to the ordinal.
  virtual void AddValue(int32_t ordinal, const QString &text, const QString &comment) = 0;
  // By ordinal: the text of the first entry whose range holds it; SetText replaces or appends.
  virtual QString GetText(int32_t ordinal) = 0;
  virtual void SetText(int32_t ordinal, const QString &text) = 0;
  // Compares the text exactly, case included. Without a match the result is false and the ordinal
  // is set to 0, so 0 alone does not mean "found".
  virtual bool FindOrdinal(const QString &text, int32_t &ordinal) = 0;
};
VELTRIX_DECLARE_INTERFACE(IEnum, ISymItem, "{7BBC1A49-BF87-49A7-983A-23A91E36E568}")

struct IEnums : IDispatch {
  virtual int32_t GetCount() = 0;
  // An unknown name gives a null pointer, while a number outside 1 to GetCount throws. Callers who
  // look up by name have to test the result.
  virtual ComPtr<IEnum> GetItem(const Variant &index) = 0;  // 1-based index or name
  virtual ComPtr<IEnum> Add(const QString &name) = 0;
};
VELTRIX_DECLARE_INTERFACE(IEnums, IDispatch, "{975AD80F-E10C-4304-B18E-05476ABA3F59}")

// The same collection, for importers that write many tables at once.
struct IEnumsEx : IDispatch {
  // Orders the entries of every table by value (lowest first; equal values keep their order).
  virtual void Complete() = 0;
};
// Reached by QueryInterface from the object that IEnums stands for. Sorting renumbers the entries,
// so indexes noted before Complete no longer fit.
VELTRIX_DECLARE_INTERFACE(IEnumsEx, IDispatch, "{AA3AE006-4854-42C2-A47F-A6F71A24E19D}")

// What variables and stand-alone signals share.
#define MIVOSYM_SIGNAL_MEMBERS                                                              \
  virtual QString GetLongName() = 0;                                                        \
  virtual void SetLongName(const QString &v) = 0;                                           \
  virtual QString GetUnit() = 0;                                                            \
  virtual void SetUnit(const QString &v) = 0;                                               \
  virtual int32_t GetType() = 0;                                                            \
  virtual void SetType(int32_t v) = 0;                                                      \
  virtual double GetFactor() = 0;                                                           \
  virtual void SetFactor(double v) = 0;                                                     \
  virtual double GetOffset() = 0;                                                           \
  virtual void SetOffset(double v) = 0;                                                     \
  virtual int32_t GetLength() = 0;                                                          \
  virtual void SetLength(int32_t v) = 0;                                                    \
  virtual int32_t GetOutputFormat() = 0;                                                    \
  virtual void SetOutputFormat(int32_t v) = 0;                                              \
  virtual double GetMin() = 0;                                                              \
  virtual void SetMin(double v) = 0;                                                        \
  virtual double GetMax() = 0;                                                              \
  virtual void SetMax(double v) = 0;                                                        \
  virtual QString GetEnumName() = 0;                                                        \
  virtual void SetEnumName(const QString &v) = 0;                                           \
  virtual Variant GetDefaultValue() = 0;                                                    \
  virtual void SetDefaultValue(const Variant &v) = 0;                                       \
  virtual bool GetTraced() = 0;                                                             \
  virtual void SetTraced(bool v) = 0;                                                       \
  virtual bool GetMotorola() = 0;                                                           \
  virtual void SetMotorola(bool v) = 0;                                                     \
  virtual int32_t GetFloatDecimalPlaces() = 0;                                              \
  virtual void SetFloatDecimalPlaces(int32_t v) = 0;                                        \
  virtual int32_t GetAttributeCount() = 0;                                                  \
  virtual QString GetAttribute(int32_t index) = 0; /* "name=value", 1-based */              \
  virtual void AddAttribute(const QString &name, const QString &value, int32_t kind) = 0;

struct IVariable : ISymItem {
  // The macro writes the shared members straight into this interface and into ISignal instead of
  // giving both a common base. A member added to the macro therefore shifts the later slots of
  // both interfaces.
  MIVOSYM_SIGNAL_MEMBERS
  virtual QString GetMarkChar() = 0;
  virtual void SetMarkChar(const QString &v) = 0;
  virtual int32_t GetStartBit() = 0;  // Intel: forward numbering; Motorola: MSB-first
  // The two numberings differ within a byte, so the same number means another place once the byte
  // order changes. Setting Motorola does not convert the start bit; the caller has to set both.
  virtual void SetStartBit(int32_t v) = 0;
  virtual int32_t GetDisplayMode() = 0;
  // Takes 0 to 2 and stores any other number as 2. Variables with mode 0 are left out of
  // GetVisibleVariablesCount.
  virtual void SetDisplayMode(int32_t v) = 0;
  virtual bool GetStandard() = 0;
  virtual void SetStandard(bool v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVariable, ISymItem, "{6C7B0D3E-4DE4-45E7-A81A-EC42052784DE}")

struct IJ1939Variable : IDispatch {
  virtual int32_t GetSPN() = 0;
  // A negative number is stored as -1.
  virtual void SetSPN(int32_t spn) = 0;
};
VELTRIX_DECLARE_INTERFACE(IJ1939Variable, IDispatch, "{DE285EEC-C21D-4256-AD58-E74298BA49E6}")

struct IVariables : IDispatch {
  virtual int32_t GetCount() = 0;
  // Names of variables and multiplexers are matched with case, unlike those of value tables,
  // signals and placed signals.
  virtual ComPtr<IVariable> GetItem(const Variant &index) = 0;
  // The new variable goes to the end of the list. In the virtual variables it starts with a length
  // of 32.
  virtual ComPtr<IVariable> Add(const QString &name) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVariables, IDispatch, "{67C43D65-D3F6-405D-A9DC-B74214DA4D9F}")

struct ISignal : ISymItem {
  MIVOSYM_SIGNAL_MEMBERS
  virtual Variant GetTimeoutValue() = 0;  // empty: none
  // An empty or NULL VARIANT removes the value. A string is kept as text, and everything else is
  // converted to a double.
  virtual void SetTimeoutValue(const Variant &v) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISignal, ISymItem, "{B69E0EEF-64BC-4F92-9E3D-CFC739D41B72}")

struct IJ1939Signal : IDispatch {
  virtual int32_t GetSPN() = 0;
  virtual void SetSPN(int32_t spn) = 0;
};
VELTRIX_DECLARE_INTERFACE(IJ1939Signal, IDispatch, "{EAA8FAAD-844B-43B3-8458-141DC7ED3FE3}")

struct ISignals : IDispatch {
  virtual int32_t GetCount() = 0;
  virtual ComPtr<ISignal> GetItem(const Variant &index) = 0;  // 1-based index or name
  virtual ComPtr<ISignal> Add(const QString &name) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISignals, IDispatch, "{93EEA78D-196D-4854-9B71-107AA34848B9}")

struct IMessageSignal : ISymItem {
  // Looked up by name at each call; null when no signal of the root bears the name.
  virtual ComPtr<ISignal> GetSignal() = 0;
  virtual int32_t GetStartBit() = 0;
  virtual void SetStartBit(int32_t v) = 0;
  // An empty result is not replaced by the signal's value here, the caller has to ask GetSignal
  // for it. The same holds for the timeout value, whereas GetOutputFormat does fall back by
  // itself.
  virtual Variant GetDefaultValue() = 0;  // empty: the signal's
  virtual void SetDefaultValue(const Variant &v) = 0;
  virtual int32_t GetOutputFormat() = 0;  // its own, else the signal's
  // 0 to 2 sets a format of its own; any other number drops it, and the signal's format shows
  // again.
  virtual void SetOutputFormat(int32_t v) = 0;
  virtual Variant GetTimeoutValue() = 0;  // empty: the signal's
  virtual void SetTimeoutValue(const Variant &v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMessageSignal, ISymItem, "{E8439041-65DE-4B40-806F-2E4FC0968FBD}")

struct IMessageSignals : IDispatch {
  virtual int32_t GetCount() = 0;
  virtual ComPtr<IMessageSignal> GetItem(const Variant &index) = 0;
  // Throws when the name is not in the root's signal list, so importers have to add the signals
  // before they place them.
  virtual ComPtr<IMessageSignal> Add(const QString &signalName) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMessageSignals, IDispatch, "{3363FB35-DED0-4255-9476-887E897EF723}")

struct IMultiplexer : ISymItem {
  // A byte index outside 0 to 7 gives 0 and does not throw.
  virtual int32_t GetMuxValue(int32_t byteIndex) = 0;  // byte 0..7 of the placed value
  virtual int32_t GetMuxLength() = 0;
  virtual void SetMuxLength(int32_t v) = 0;
  // In this numbering bit 0 is the top bit of byte 0 and bit 8 the top bit of byte 1.
  virtual int32_t GetMuxStart() = 0;  // Motorola: MSB-first numbering
  virtual void SetMuxStart(int32_t v) = 0;
  virtual int32_t GetDisplayMode() = 0;
  virtual void SetDisplayMode(int32_t v) = 0;
  virtual ComPtr<IVariables> GetVariables() = 0;
  virtual ComPtr<IMessageSignals> GetMessageSignals() = 0;
  virtual int32_t GetDLC() = 0;  // negative: valid for all data lengths
  // Every negative number is stored as -1.
  virtual void SetDLC(int32_t v) = 0;
  virtual int32_t GetCycleTime() = 0;
  virtual void SetCycleTime(int32_t v) = 0;
  virtual int32_t GetTimeout() = 0;
  virtual void SetTimeout(int32_t v) = 0;
  virtual bool GetTraced() = 0;
  virtual void SetTraced(bool v) = 0;
  virtual int32_t GetVisibleVariablesCount() = 0;
  virtual int32_t GetDefaultData(int32_t index) = 0;
  // Accepts byte indexes 0 to 1784 and lengthens the data with zero bytes as needed. Reading past
  // the stored data gives 0, so a reader cannot tell an unset byte from a zero one.
  virtual void SetDefaultData(int32_t index, int32_t value) = 0;
  virtual bool GetPaused() = 0;
  virtual void SetPaused(bool v) = 0;
  virtual bool GetMotorola() = 0;
  virtual void SetMotorola(bool v) = 0;
  virtual int32_t GetColor() = 0;
  virtual void SetColor(int32_t v) = 0;
  virtual int32_t GetMinInterval() = 0;
  // The times and counts of a multiplexer, this one, the repetitions, the start delay, the cycle
  // time and the timeout, turn negative numbers into 0.
  virtual void SetMinInterval(int32_t v) = 0;
  virtual int32_t GetRepetitions() = 0;
  virtual void SetRepetitions(int32_t v) = 0;
  virtual int32_t GetStartDelay() = 0;
  virtual void SetStartDelay(int32_t v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMultiplexer, ISymItem, "{A954A0DE-016A-445E-AF8E-B802C8D42D99}")

struct IMultiplexer64 : IDispatch {
  // The whole value, not placed in the data, unlike the byte-wise method of the same name in
  // IMultiplexer. The 64 bits travel as a signed number: a value with all bits set arrives as -1.
  virtual int64_t GetMuxValue() = 0;
  virtual void SetMuxValue(int64_t value) = 0;
  virtual int32_t GetDefaultLength() = 0;  // default data bytes of a multiplexer for all lengths
  // Limited to 0 to 1785. It does not touch the bytes set with SetDefaultData.
  virtual void SetDefaultLength(int32_t v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMultiplexer64, IDispatch, "{F817012C-DF92-49E1-B3D7-5FCE92121E62}")

struct IMultiplexers : IDispatch {
  virtual int32_t GetCount() = 0;
  virtual ComPtr<IMultiplexer> GetItem(const Variant &index) = 0;
  // With an empty name the multiplexer keeps the name a fresh record has.
  virtual ComPtr<IMultiplexer> Add(const QString &name) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMultiplexers, IDispatch, "{B88BDBEA-5B7D-479A-A702-726105F3BEB0}")

struct ISymbol : ISymItem {
  virtual int32_t GetDirection() = 0;  // 1 send, 2 receive, 3 both
  // Numbers outside 1 to 3 are stored as both directions.
  virtual void SetDirection(int32_t v) = 0;
  virtual int32_t GetID() = 0;
  virtual void SetID(int32_t v) = 0;
  virtual int32_t GetIDHigh() = 0;
  // Counts only for receive symbols; for the others GetIDHigh answers with the ID itself. Set
  // direction, then ID, then this, because SetID may overwrite the upper end.
  virtual void SetIDHigh(int32_t v) = 0;
  virtual ComPtr<IMultiplexers> GetMultiplexers() = 0;
  virtual int32_t GetMuxLength() = 0;  // of the first multiplexer
  // A symbol without multiplexers answers -1 here, 0 for the length and false for the byte order.
  virtual int32_t GetMuxStart() = 0;
  virtual bool GetMuxMotorola() = 0;
  virtual bool GetExtended() = 0;
  // Swaps Standard with Extended, and FD Standard with FD Extended. A J1939 symbol keeps its type
  // either way.
  virtual void SetExtended(bool v) = 0;
  virtual int32_t GetType() = 0;  // 0 Standard, 1 Extended, 2 J1939 PG, 3 FD Standard, 4 FD Extended
  virtual void SetType(int32_t v) = 0;
  virtual bool GetBRS() = 0;
  virtual void SetBRS(bool v) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISymbol, ISymItem, "{A293D806-51DF-44A9-8435-7561284E944E}")

struct IJ1939Symbol : IDispatch {
  // This and the three numbers below are cut out of the symbol's ID at each call. They have no
  // setters: set the ID to change them.
  virtual int32_t GetPGN() = 0;
  virtual int32_t GetPriority() = 0;
  virtual int32_t GetDestinationAddress() = 0;
  virtual int32_t GetSourceAddress() = 0;
  virtual bool GetMultipacket() = 0;
  virtual void SetMultipacket(bool v) = 0;
  virtual int32_t GetMatchFlags() = 0;  // 1 priority, 2 PGN, 4 destination, 8 source
  // The flags add up, so 3 means priority and PGN. Bits above the lowest four are dropped.
  virtual void SetMatchFlags(int32_t v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IJ1939Symbol, IDispatch, "{B21715A5-5955-4ECD-A190-C5AFD8ED3206}")

struct ISymbols : IDispatch {
  // Empties the contents but keeps the format version, and sets the multiplexer character back to
  // the default one.
  virtual void Clear() = 0;
  virtual bool Parse(const QString &text) = 0;
  virtual bool LoadFromFile(const QString &fileName) = 0;  // starts; poll GetLoadFinished
  virtual bool GetLoadFinished() = 0;
  virtual bool SaveToFile(const QString &fileName) = 0;   // in the set format version
  // Throws with the text of the last error when the text cannot be made, where SaveToFile answers
  // with a bool.
  virtual QString GetText() = 0;
  virtual void SetLanguage(int32_t language) = 0;        // 7 German, 9 English
  // Each call makes a new object with its own copy of the error, so one that is kept does not
  // change with later operations.
  virtual ComPtr<ISymbolsError> GetLastError() = 0;
  virtual int32_t GetFormatVersion() = 0;
  // Only the versions 3.1, 5.0 and 6.0 are accepted; others throw.
  virtual void SetFormatVersion(int32_t v) = 0;
  virtual QString GetTitle() = 0;
  virtual void SetTitle(const QString &v) = 0;
  virtual QString GetComment() = 0;
  virtual void SetComment(const QString &v) = 0;
  virtual QString GetMuxChar() = 0;
  virtual void SetMuxChar(const QString &v) = 0;
  // The file's own character follows only while it still equals the old default.
  virtual void SetDefaultMuxChar(const QString &v) = 0;
  virtual QString GetDecimalSeparator() = 0;
  virtual void SetDecimalSeparator(const QString &v) = 0;
  virtual bool GetUniqueVariables() = 0;
  virtual void SetUniqueVariables(bool v) = 0;
  virtual int32_t GetFloatDecimalPlaces() = 0;
  virtual void SetFloatDecimalPlaces(int32_t v) = 0;
  virtual int32_t GetCANIdMask() = 0;
  // The 32 bits of the mask are carried in a signed number, so a mask with the top bit set looks
  // negative.
  virtual void SetCANIdMask(int32_t v) = 0;
  virtual bool GetDefaultBRS() = 0;
  virtual void SetDefaultBRS(bool v) = 0;
  virtual int32_t GetSymbolCount() = 0;
  virtual ComPtr<ISymbol> GetSymbol(int32_t index) = 0;  // 1-based
  virtual ComPtr<ISymbol> AddSymbol() = 0;
  virtual ComPtr<IEnums> GetEnums() = 0;
  virtual ComPtr<ISignals> GetSignals() = 0;
  virtual ComPtr<IVariables> GetVirtualVariables() = 0;
  // Function keys 2..12 (format 3.1). Message type bit 0 remote frame, bit 1 extended.
  virtual bool GetMessageKey(int32_t key, int32_t &id, int32_t &dlc, int32_t &msgType, int32_t &dataLo,
                             int32_t &dataHi) = 0;
  // Answers false for a key outside 2 to 12 or a data length outside 0 to 8, and changes nothing
  // then.
  virtual bool SetMessageKey(int32_t key, int32_t id, int32_t dlc, int32_t msgType, int32_t dataLo,
                             int32_t dataHi) = 0;
  virtual QString GetMacroKey(int32_t key) = 0;
  virtual bool SetMacroKey(int32_t key, const QString &macro) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISymbols, IDispatch, "{EB9F1F08-B194-43B5-96EF-6B98F3BC23DE}")

// The tool interface of the same object.
struct ISymbolsTools : IDispatch {
  virtual QString Decrypt(const QString &encryptedText, const QString &passPhrase) = 0;
  virtual int32_t GetKeywordCount() = 0;
  virtual Variant GetKeyword(int32_t index) = 0;  // 0-based
};
VELTRIX_DECLARE_INTERFACE(ISymbolsTools, IDispatch, "{C221DCCD-BB5D-479D-BD1B-EBBC4182EA2A}")

inline const TypeLib &MivoSymTypeLib() {
  // Built on the first call and then shared: the automation objects are handed its address, so it
  // has to outlive them, which a static local does. An interface added above needs an entry in
  // this list too.
  static const TypeLib lib(LIBID_MivoSym, "MivoSym", 6, 0,
                           {{IID_ISymbols, "ISymbols"}, {IID_ISymbol, "ISymbol"}, {IID_IMultiplexer, "IMultiplexer"},
                            {IID_IMultiplexers, "IMultiplexers"}, {IID_IVariable, "IVariable"},
                            {IID_IVariables, "IVariables"}, {IID_ISignal, "ISignal"}, {IID_ISignals, "ISignals"},
                            {IID_IMessageSignal, "IMessageSignal"}, {IID_IMessageSignals, "IMessageSignals"},
                            {IID_IEnum, "IEnum"}, {IID_IEnums, "IEnums"}, {IID_IEnumsEx, "IEnumsEx"}, {IID_ISymbolsError, "ISymbolsError"},
                            {IID_IJ1939Symbol, "IJ1939Symbol"}, {IID_IMultiplexer64, "IMultiplexer64"},
                            {IID_IJ1939Variable, "IJ1939Variable"}, {IID_IJ1939Signal, "IJ1939Signal"},
                            {IID_ISymbolsTools, "ISymbolsTools"}, {IID_ISymItem, "ISymItem"}});
  return lib;
}
