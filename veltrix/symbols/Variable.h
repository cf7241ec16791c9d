// One signal inside one multiplexer of a symbol: a run of bits of the
// message data with a data type, a byte order, a linear conversion to a
// physical value, limits, a unit, an optional value table and a text format.
// It is the one place where message bytes become values and texts and
// values and texts become message bytes.
//
// Decoding runs for every received frame and every painted cell, so the
// type, table, transform and alignment are resolved once, in SetDataType,
// into function pointers: decoding is one indirect call that allocates
// nothing. Texts go into caller-owned character buffers.
#pragma once

#include "veltrix/symbols/SymbolTypes.h"

#include "common/AutomationSlot.h"
#include "common/DataBuff.h"
#include "common/FormatSettings.h"
#include "veltrix/connections/J1939Helpers.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>

class TEnum;
class TMultiplexer;
class TSymbols;
class TVariables;
class TVariableSignal;
class TSignal;
struct TParseErrorInfo;
struct IVariable;
struct IMessageSignal;
struct ISignal;

// What a variable is built from: the symbols library's answers, or a test's.
struct TVariableDesc {
    QString name, comment, unit, enumName, longName, markerText;
    int bitStart = 0;
    int bitCount = 8;
    VtDataType type = vtDataTypeUnsigned;
    VtOutputFormat outputFormat = vtOutputDec;
    bool motorola = false;
    double factor = 1, offset = 0, min = 0, max = 0;
    VtDisplayMode displayMode = vtDisplayAll;
    bool trace = false;
    bool standard = false;
    int spn = 0;
    int decimalPlaces = -1;
    QVariant defaultValue, timeoutValue;
    QStringList attributes;   // "name=value"
    bool hasPosition = true;  // false: a stand-alone signal, no bits and no own copy
    bool autoTransmit = true;
    // Variables of a multiplexer take their SLOT from the "slot" attribute; signals keep
    // theirs on the signal and give the variables made of them none.
    bool slotFromAttributes = true;
};

class TVariable
{
public:
    using TGetValueTextProc = int (*)(const TVariable &, char16_t *buffer, int bufLen, const TDataBuff &data,
                                      const TFormatSettings &settings, bool withUnit);
    using TGetValueProc = double (*)(const TVariable &, const TDataBuff &data);
    using TGetEnumCommentProc = QString (*)(const TVariable &, const TDataBuff &data);

    // The length of the program-wide value texts.
    static constexpr int kTextBufferLength = 5455;

    // symbols and parent may be null (tests, virtual variables).
    TVariable(TSymbols *symbols, TMultiplexer *parent, const TVariableDesc &desc);
    ~TVariable();
    TVariable(const TVariable &) = delete;
    TVariable &operator=(const TVariable &) = delete;

    // Built from the symbols library in the order its answers are read.
    static TVariableDesc DescOf(IVariable *var);
    static TVariableDesc DescOf(IMessageSignal *placement);
    static TVariableDesc DescOf(ISignal *signal);

    void SetDataType(VtDataType type, VtOutputFormat format, const QString &enumName, bool motorola);

    // ---- decoding ----
    // The variable's text by its display mode into buffer (bufLen characters
    // with the terminator); Value writes from the start, All appends.
    // Returns the length of the text in the buffer.
    int GetValueText(char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &settings,
                     bool aligned, bool qualifiedName) const;
    QString GetValueText(const TDataBuff &data, const TFormatSettings &settings, bool aligned,
                         bool qualifiedName) const;
    int TraceGetAlignedValueText(char16_t *buffer, int bufLen, const TDataBuff &data) const;
    double GetValueFromData(const TDataBuff &data) const
    {
        return m_procGetValue ? m_procGetValue(*this, data) : 0.0;
    }
    // The value text alone into a buffer; 0 when the type has no text decoder.
    int GetValueTextOnly(char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &settings,
                         bool withUnit) const;
    QString GetStringValueFromData(const TDataBuff &data, const TFormatSettings &settings, bool withUnit) const;
    QString GetEnumComment(const TDataBuff &data) const;
    QString GetRangeText(const TDataBuff *data) const;
    bool GetSigned(const TDataBuff &data, int64_t &value) const;
    bool GetUnsigned(const TDataBuff &data, uint64_t &value) const
    {
        // A field inside the first 8 bytes of message data, or in the own
        // copy of up to 8 bytes that the receive path hands on, is one load,
        // a shift and a mask; everything else takes the general path.
        if (m_fPlainRaw && data.ParentIsMsg && data.BitSize() >= m_nRawEnd) {
            value = plainField(data.GetData64(), m_nRawShift);
            return true;
        }
        if (m_fPlainOwn && &data == m_own64) {
            value = plainField(m_own64->GetData64(), m_nOwnShift);
            return true;
        }
        return getUnsignedGeneral(data, value);
    }
    // Writes the raw field value (the counterpart of GetUnsigned); false
    // leaves the data unchanged when the field does not fit.
    bool SetUnsigned(uint64_t value, TDataBuff &data) const;

    // ---- encoding ----
    // Clamps to minimum and maximum; never fails.
    bool DoubleToData(double value, TDataBuff &data) const;
    // Fails with a named error (kind 41) and leaves the data unchanged.
    bool StringToData(const QString &text, TDataBuff &data, TParseErrorInfo &err, const TFormatSettings &settings,
                      bool cutString) const;

    // The multiplexer's new data: the own copy takes the bytes it spans.
    void OnSetData(const TDataBuff &muxData);
    const TDataBuff *OwnData() const { return m_data.get(); }

    QString GetQualifiedName() const;
    void SetAlignedName(const QString &aligned);

    // ---- description ----
    QString Name() const { return m_strName; }
    QString Comment() const { return m_strComment; }
    QString Unit() const { return m_strUnit; }
    QString LongName() const { return m_strLongName; }
    QString AlignedName() const { return QString::fromUtf16(m_szAlignedName.data()); }
    QChar MarkerChar() const { return m_chMarkerChar; }
    int BitStart() const { return m_nBitStart; }
    int BitCount() const { return m_nBitCount; }
    int TrueBitCount() const { return m_nTrueBitCount; }
    int ByteIndex() const { return m_nByteIndex; }
    VtDataType DataType() const { return m_type; }
    VtOutputFormat OutputFormat() const { return m_OutputFormat; }
    VtDisplayMode DisplayMode() const { return m_DisplayMode; }
    bool IsMotorola() const { return m_fIsMotorola; }
    bool IsStandard() const { return m_fIsStandard; }
    bool IsTraced() const { return m_fTrace; }
    void SetTraced(bool v) { m_fTrace = v; }
    double Factor() const { return m_rFactor; }
    double Offset() const { return m_rOffset; }
    double Min() const { return m_rMin; }
    double Max() const { return m_rMax; }
    TTransform Transform() const { return m_transform; }
    TEnum *Enum() const { return m_enum; }
    const TDataBuff64 *Mask() const { return m_mask.get(); }
    int SPN() const { return m_nSPN; }
    int Slot() const { return m_nSLOT; }
    int DecimalPlaces() const { return m_nDecimalPlaces; }
    bool AutoTransmit() const { return m_fAutoTransmit; }
    void SetAutoTransmit(bool v) { m_fAutoTransmit = v; }
    QVariant DefaultValue() const { return m_vDefaultValue; }
    QVariant TimeoutValue() const { return m_vTimeoutValue; }
    QStringList Attributes() const { return m_attributes; }
    TMultiplexer *Parent() const { return m_parent; }
    TSymbols *Symbols() const { return m_symbols; }
    TGetValueTextProc ProcGetValueText() const { return m_procGetValueText; }
    TGetValueProc ProcGetValue() const { return m_procGetValue; }
    // Whether SetDataType chose a byte-aligned whole-byte reader.
    bool UsesFastPath() const { return m_fFastPath; }
    // The float format in force ("%.2f" …): the own one or the collection's.
    QString FloatFormat() const;
    TAutomationSlot &automation() { return m_auto; }

    // ---- the signal ----
    // The bound signal while the collection is active, else none.
    TSignal *Signal() const;
    TVariableSignal *Binding() const { return m_binding.get(); }
    void SetBinding(std::unique_ptr<TVariableSignal> binding);

private:
    struct TDecoders;
    friend struct TDecoders;

    void assignEnum(const QString &enumName);
    TEnum *findEnum(const QString &name) const;
    bool hasRoom(const TDataBuff &data) const;
    int relStart(const TDataBuff &data) const { return data.ParentIsMsg ? m_nBitStart : m_nBitStart % 8; }
    int byteStart(const TDataBuff &data) const { return data.ParentIsMsg ? m_nByteIndex : 0; }
    uint64_t readRaw(const TDataBuff &data) const;
    uint64_t plainField(uint64_t first8, int shift) const
    {
        return ((m_fIsMotorola ? __builtin_bswap64(first8) : first8) >> shift) & m_nRawMask;
    }
    bool getUnsignedGeneral(const TDataBuff &data, uint64_t &value) const;
    void preparePlainRaw();
    void writeRaw(uint64_t raw, TDataBuff &data) const;
    J1939Helpers::TSpecialLayout specialLayout(const TDataBuff &data) const;
    int writeFloat(char16_t *buffer, int bufLen, double value, const TFormatSettings &settings) const;
    int appendUnit(char16_t *buffer, int pos, int bufLen, bool withUnit) const;
    int integerText(char16_t *buffer, int bufLen, int64_t value, bool isUnsigned) const;

    TSymbols *m_symbols = nullptr;
    TMultiplexer *m_parent = nullptr;
    QString m_strName;
    QString m_strComment;
    QChar m_chMarkerChar;
    std::array<char16_t, 34> m_szAlignedName{};
    QString m_strUnit;
    std::array<char16_t, 18> m_szSpacedUnit{};
    int m_nSpacedUnitLen = 0;
    int m_nBitStart = 0;
    int m_nBitCount = 0;
    int m_nTrueBitCount = 0;
    int m_nByteIndex = 0;
    VtDataType m_type = vtDataTypeNone;
    TEnum *m_enum = nullptr;
    VtDisplayMode m_DisplayMode = vtDisplayAll;
    bool m_fTrace = false;
    bool m_fIsMotorola = false;
    bool m_fIsStandard = false;
    bool m_fFastPath = false;
    bool m_fHasPosition = true;
    TGetValueTextProc m_procGetValueText = nullptr;
    TGetValueProc m_procGetValue = nullptr;
    TGetEnumCommentProc m_procGetEnumComment = nullptr;
    VtOutputFormat m_OutputFormat = vtOutputDec;
    std::array<char, 14> m_szHexFormat{};
    double m_rFactor = 1;
    double m_rOffset = 0;
    QVariant m_vDefaultValue;
    QVariant m_vTimeoutValue;
    std::unique_ptr<TDataBuff> m_data;
    uint8_t *m_ownBytes = nullptr;    // m_data's bytes (they never move)
    TDataBuff64 *m_own64 = nullptr;   // m_data when it is an 8-byte buffer
    std::unique_ptr<TDataBuff64> m_mask;
    // The one-load read: set when the field lies in the first 64 bits and
    // needs no J1939 re-ordering.
    bool m_fPlainRaw = false;
    int m_nRawEnd = 0;
    int m_nRawShift = 0;
    uint64_t m_nRawMask = 0;
    // The same read of the own copy, whose first byte is the field's first.
    bool m_fPlainOwn = false;
    int m_nOwnShift = 0;
    double m_rMin = 0;
    double m_rMax = 0;
    TTransform m_transform = tfNone;
    bool m_fAutoTransmit = true;
    int m_nDecimalPlaces = -1;
    QString m_strLongName;
    QString m_strFloatFmt;  // own float format, empty: the collection's
    int m_nSPN = 0;
    int m_nSLOT = 0;
    QStringList m_attributes;
    std::unique_ptr<TVariableSignal> m_binding;
    TAutomationSlot m_auto;
};
