#pragma once
// The DBC model: plain records between the DBC text, the writer and the
// symbols library, the keyword tables the reader switches on, the add-in's
// settings and the small text helpers of the add-in.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace dbc {

enum TBusType { btCAN = 0, btCANFD = 1 };
enum TProtocolType { ptCAN = 0, ptJ1939 = 1, ptISO11783 = 2, ptNMEA2000 = 3 };
enum TDirection { xfNone = 0, xfSend = 1, xfReceive = 2, xfBidirectional = 3 };
enum TMuxType : std::uint8_t { mtNone = 0, mtMux = 1, mtExtMux = 2 };
enum TDataType : std::uint8_t { dtNone = 0, dtFloat = 1, dtDouble = 2, dtString = 3, dtRaw = 4 };

// Ordinal = position in the frame-format table (VFrameFormat values + 1).
enum TCanDBFrameType {
    ftNone = 0,
    ftStandardCAN = 1,
    ftExtendedCAN = 2,
    ftReserved = 3,
    ftJ1939PG = 4,
    ftStandardCAN_FD = 15,
    ftExtendedCAN_FD = 16,
};

struct TBus
{
    TBusType Type = btCAN;
    bool DefaultBRS = true;
};

struct TProtocol
{
    TProtocolType Type = ptCAN;
    bool IsDefined = false;
};

struct TCycleTime
{
    std::int32_t nValue = 0;
    bool IsDefined = false;
};

// The records are ordered by size, so that no room is lost to alignment:
// a large file holds hundreds of thousands of signals, and their bytes are
// most of what a read writes.
struct TVariable
{
    QString sName;
    QString sUnit;
    QString sComment;
    QString sEnumName;
    QVariant oDefaultValue;  // raw start value: empty, qint32, double or text
    double dFactor = 1;
    double dOffset = 0;
    double dMin = 0;
    double dMax = 0;
    std::int32_t nStart = -1;  // model numbering: Motorola counts bit 0 as a byte's MSB
    std::int32_t nLength = -1;
    std::int32_t nSPN = -1;
    TDataType dDataType = dtNone;
    bool fSigned = true;
    bool fMotorola = false;
};

struct TMultiplexer
{
    std::int64_t nValue = -1;  // -1: a slot reserved by the switch's value table
    QString sName;
    std::vector<TVariable> Vars;
};

// A record on the heap, made only where it is needed; copies of the owner
// copy the record (the model's records are plain values).
template <class T>
class TRareRecord
{
public:
    TRareRecord() = default;
    TRareRecord(const TRareRecord &other) : m_p(other.m_p ? std::make_unique<T>(*other.m_p) : nullptr) {}
    TRareRecord(TRareRecord &&) noexcept = default;
    TRareRecord &operator=(const TRareRecord &other)
    {
        if (this != &other)
            m_p = other.m_p ? std::make_unique<T>(*other.m_p) : nullptr;
        return *this;
    }
    TRareRecord &operator=(TRareRecord &&) noexcept = default;

    explicit operator bool() const { return m_p != nullptr; }
    T *operator->() { return m_p.get(); }
    const T *operator->() const { return m_p.get(); }
    T &operator*() { return *m_p; }
    const T &operator*() const { return *m_p; }
    // A fresh record in place of the one held, if any.
    T &make()
    {
        if (m_p)
            *m_p = T();
        else
            m_p = std::make_unique<T>();
        return *m_p;
    }
    void reset() { m_p.reset(); }

private:
    std::unique_ptr<T> m_p;
};

// The switch's whole signal line and its receivers (node indexes), so that
// a listing of the file can show it as read. Few messages have a switch:
// the record is made for those alone.
struct TSwitchLine
{
    TVariable Var;
    std::vector<int> Receivers;
};

struct TMuxObject
{
    QString sName = QStringLiteral("<Empty>");
    QString sComment;
    QString sEnumName;
    std::vector<TMultiplexer> Muxs;
    std::vector<TVariable> GlVars;
    TRareRecord<TSwitchLine> Switch;  // none: the message has no switch line
    TCycleTime CycleTime;
    std::int32_t nStart = -1;
    std::int32_t nLength = -1;
    bool fMotorola = false;
    TMuxType MuxType = mtNone;
};

struct TSymbol
{
    QString sName;
    QString sComment;
    std::int64_t nCanID = 0;  // 29 bits, without the extended flag
    std::int32_t nDLC = 0;
    TDirection XferDirection = xfNone;
    TCanDBFrameType Type_ = ftNone;
    bool fExtended = false;
    bool fSelected = true;
    bool fBRS = false;
    TMuxObject Mux;

    // The identifier as a DBC file writes it: bit 31 marks extended.
    std::int64_t dbcId() const { return fExtended ? (nCanID | 0x80000000LL) : nCanID; }
};

struct TEnumValue
{
    std::int64_t nOrdinal = 0;
    QString sValue;
};

struct TEnumLink
{
    QString sEnumName;
    QString sVarName;
    std::int64_t nCanId = 0;
    std::vector<TEnumValue> Values;
    QString sHash;
};

struct TSymObject
{
    std::vector<TSymbol> GlSyms;
    std::vector<TEnumLink> Enums;
    TBus Bus;
    TProtocol Protocol;
    TCycleTime CycleTime;
    QString sTitle;

    void Clear() { *this = TSymObject(); }
};

struct TVarLink
{
    int nIdx = -1;
    TDirection xfDirect = xfNone;
};

struct TMuxLink
{
    int nIdx = -1;
    TDirection xfDirect = xfNone;
    std::vector<TVarLink> VarLnks;
};

struct TSymLink
{
    int nIdx = -1;
    TDirection xfDirect = xfNone;
    std::vector<TMuxLink> MuxLnks;
    std::vector<TVarLink> GlVarLnks;
    bool fSelected = true;
};

struct TNetwork
{
    QString sName;
    std::vector<TSymLink> SymLnks;
    bool fSelected = false;
};

using TNetworkNodes = std::vector<TNetwork>;

// Keyword lookups, ignoring case; 0 when absent.
int LineKeywordId(QStringView text);
int LineKeywordId(const char *text, int length);  // ASCII bytes of a token
int AttributeId(QStringView text);
int FrameFormatId(QStringView text);  // every "reserved" gives 3
QString FrameFormatName(int id);      // "" for 0 and out of range

enum TLineKeyword {
    kwNone, kwBU, kwVAL_TABLE, kwBO, kwSG, kwBO_TX_BU, kwVAL, kwCM, kwBA, kwBA_DEF, kwBA_DEF_DEF,
    kwGenMsgCycleTime, kwGenSigStartValue, kwSIG_VALTYPE, kwSTRING, kwENUM, kwINT
};
enum TAttributeKeyword {
    atNone, atBusType, atProtocolType, atSPN, atVFrameFormat, atGenMsgCycleTime, atGenSigStartValue,
    atSigType, atCANFD_BRS
};

// Comment texts keep CR, LF and U+0020..U+00FF except the backslash.
QString FilterCommentText(const QString &text);
// A text made safe between double quotes of a DBC file: a backslash before
// every double quote that lacks one, trailing backslashes dropped (they
// would escape the closing quote), and no 0 characters.
QString QuoteText(const QString &text);
// The part's original helper: a backslash before every double quote.
QString EscapeQuotes(const QString &text);
// Texts that repeat an earlier entry's text (ignoring case) with another
// value get 2, 3, ... appended.
void MakeEnumValueNamesUnique(std::vector<TEnumValue> &values);
// The table's fingerprint (computed once into sHash). Two tables with equal
// fingerprints are the same when their entries are equal too.
QString EnumFingerprint(TEnumLink &table);

// J1939 address texts; hex gives "%.2X" + "h".
QString SourceAddressText(int address, bool hex);
QString DestinationAddressText(int address, bool hex);

// The add-in's settings below "Software\Zent\VT CANdb-Import Add-in\6.0".
inline constexpr int kColumnCount = 8;
using TColumnOrders = std::array<int, kColumnCount>;
inline constexpr int kMinBufferSize = 16384;
inline constexpr int kMaxBufferSize = 1024000;
inline constexpr int kDefaultBufferSize = 65536;

struct TDialogSettings
{
    QString Path;
    int Left = 0;
    int Top = 0;
    int Width = 475;
    int Height = 350;
    TColumnOrders Columns{};
};

QString SettingsKey();
// Reads the place and size; when the add-in key exists the rectangle is
// moved into the desktop (given in screen coordinates).
void ReadDialogSettings(TDialogSettings &settings, int desktopLeft, int desktopTop, int desktopRight,
                        int desktopBottom, int monitorTop);
void ReadListSettings(QString &path, TColumnOrders &columns);
void ReadParserOptions(bool &optimizeEnums, bool &assignMuxVtNames, int &maxBufferSize);
void WriteDialogSettings(const TDialogSettings &settings);
void WriteListSettings(const QString &path, const TColumnOrders &columns);

} // namespace dbc
