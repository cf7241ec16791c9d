/*
 * Keeps one message row consistent while its identifier, data, symbols and layout change. The
 * setters write the buffer, mark the affected columns in m_ChangedColumns and report through
 * Changed or IdChanged to the collection. The cached texts are rebuilt when their source changes,
 * except the time text, which GetLastEventText makes on demand. BeginUpdate and EndUpdate bracket
 * several changes, so that one Changed at the end stands for them. The layout of variable lines
 * depends on RowSymbols, which asks the connection's symbols first and the bus's second.
 */
#include "veltrix/connections/BaseMessage.h"

#include "veltrix/connections/ConnectionsHost.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/Messages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/J1939.h"
#include "platform/threads/MainThread.h"

#include <QDateTime>

namespace {

// Pairs the even bit of a type flag with its label; RebuildTypeText derives the odd "disabled" bit
// from it by a shift. The order of the table is the order of the labels in the text.
struct TTypeText {
    uint32_t bit;
    const char *text;
};
const TTypeText kTypeTexts[] = {{tfRTR, "RTR"},     {tfFD, "FD"},       {tfBRS, "BRS"}, {tfESI, "ESI"},
                                {tfSingleShot, "SS"}, {tfTest, "Test"},   {tfJ1939, "J1939"},
                                {tfTP, "TP"},       {tfErrorFrame, "EF"}, {tfErrorCounter, "EC"}};

// Reduces a difference to -1, 0 or 1. The callers widen to int64_t before subtracting where the
// operands are unsigned: with 32-bit identifiers 1 - 2 would otherwise wrap to a large positive
// number and sort the wrong way.
int sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

} // namespace

TBaseMessage::TBaseMessage(TMessages *collection, const TMsgBuff &msg, TConnection *connection)
    : m_collection(collection), m_connection(connection), m_MsgBuff(msg)
{
    if (connection)
        m_nBus = connection->Bus();
    // RebuildTypeText calls the virtual GetTypeFlags, which resolves to this class's version while
    // the base constructor runs. A derived row with its own flags has to rebuild the type text in
    // its own constructor.
    RebuildIdTexts();
    RebuildTypeText();
    AllColumnsChanged();
    // Comes last, so that the collection receives a row with its bus, texts and column marks set.
    // The derived part of the row is not constructed yet at this point, so AddMessage must not
    // rely on it.
    if (collection)
        collection->AddMessage(this);
}

TBaseMessage::~TBaseMessage()
{
    RemovePropertySet(m_nPropsCookie);
    // A row that went through Detach has no collection any more and skips this, so a collection
    // that is being cleared is not called back for it.
    if (m_collection)
        m_collection->RemoveMessage(this);
    if (m_auto) {
        // Others may still hold references to the automation object, so it can outlive the row. It
        // is cut off from the row before the row gives up its own reference.
        m_auto->detach();
        m_auto->ObjRelease();
    }
}

void TBaseMessage::Detach()
{
    m_LastCollection = m_collection;
    m_collection = nullptr;
}

TAutoMessage *TBaseMessage::AutoObject()
{
    // Made on first use. The reference added here belongs to the row and is the one the destructor
    // releases; callers that keep the pointer need their own.
    if (!m_auto) {
        m_auto = new TAutoMessage(this);
        m_auto->setCountedObject(true);
        m_auto->ObjAddRef();
    }
    return m_auto;
}

IVTMessage *TBaseMessage::MessageInterface() { return static_cast<IVTReceiveMessage *>(AutoObject()); }
IVTReceiveMessage *TBaseMessage::ReceiveInterface() { return AutoObject(); }

// ---- slots ----

void TBaseMessage::Changed()
{
    // While an update block is open the notice is dropped, not queued: the EndUpdate that brings
    // the count back to 0 calls Changed once for all of them.
    if (m_nUpdateCount.load() != 0)
        return;
    if (m_collection)
        m_collection->MessageChanged(this);
    if (m_nPropsCookie > 0)
        RefreshPropertySets();
}

void TBaseMessage::ChangedSafe()
{
    platform::MainThread::run([this] { Changed(); });
}

void TBaseMessage::IdChanged()
{
    // The symbol is looked up again before the collection hears of the new identifier, so the
    // collection sees a row whose symbol already fits. CheckSymbol is empty in this class and is
    // there for derived rows.
    CheckSymbol();
    if (m_collection)
        m_collection->MessageIdChanged(this);
    RebuildIdTexts();
}

void TBaseMessage::MultiplexerChanged()
{
    // The layout starts from a plain collapsed row, so a row that loses its multiplexer or has no
    // symbols ends with one line and cannot be expanded.
    m_nVisibleVariablesCount = 0;
    m_nLinesRequired = 1;
    m_nLineCount = 1;
    m_fCanExpand = false;
    m_fExpanded = false;
    IConnectionSymbols *s = m_mux ? RowSymbols() : nullptr;
    if (!s)
        return;
    // Every row kind lays out its variables the same way; the receive row
    // adds its time-outs and the automatic expansion on top.
    const int visible = s->VisibleVariableCount(m_mux);
    m_nVisibleVariablesCount = visible;
    // Expanding needs more than one visible variable: with exactly one, the collapsed line already
    // shows everything.
    if (s->DataLength(m_mux) != 0) {
        m_fShowSymbolsAndHex = m_collection && m_collection->ShowSymbolsAndHex();
        m_fCanExpand = visible > 1;
    }
    // One line for the raw bytes and one for the collapsed variables. NeedsMoreLines stays false
    // because both counts are set together.
    if (m_fShowSymbolsAndHex && visible > 0)
        m_nLinesRequired = m_nLineCount = 2;
}

IConnectionSymbols *TBaseMessage::RowSymbols() const
{
    // The connection's own symbols win. A row without a connection, or whose connection has none
    // loaded, falls back to the symbols registered for its bus number, and gets null when no such
    // lookup is installed.
    if (m_connection && m_connection->Symbols())
        return m_connection->Symbols();
    const auto &bus = ReceiveSeams().busSymbols;
    return bus ? bus(m_nBus) : nullptr;
}

uint16_t TBaseMessage::CheckMsgType(uint16_t flags) const
{
    TConnections *all = TConnections::Instance();
    const bool j1939 = all && all->IsJ1939Bus(m_nBus);
    // On a J1939 bus the remote flag is dropped as well, since J1939 has no such frames in this
    // list; elsewhere remote, extended and single shot may be chosen.
    return j1939 ? uint16_t(flags & (mtExtended | mtSingleShot)) : uint16_t(flags & (mtRemote | mtExtended | mtSingleShot));
}

int TBaseMessage::CompareColumn(const TBaseMessage &other, TMsgListColumnType column) const
{
    TMsgListColumnType c = column;
    // Ties move on to a related column, for at most three comparisons. Sorting by bus, two rows on
    // bus 1 compare their identifiers next and then the symbol text or the DLC; if these are equal
    // too, the result is 0. The connection columns return at once without a tie-break.
    for (int step = 0; step < 3; ++step) {
        int r = 0;
        TMsgListColumnType next = ctNone;
        switch (c) {
        case ctBus:
            r = sign(int64_t(m_nBus) - other.m_nBus);
            next = ctHexID;
            break;
        case ctConnection: {
            const QString a = m_connection ? m_connection->Name() : QString();
            const QString b = other.m_connection ? other.m_connection->Name() : QString();
            return sign(a.compare(b));
        }
        case ctHexID:
        case ctDecID:
            r = sign(int64_t(CanId()) - int64_t(other.CanId()));
            // With equal numbers the standard frame sorts before the extended one, so 123 and
            // 00000123 stay two distinct identities.
            if (r == 0 && m_MsgBuff.IsExtended() != other.m_MsgBuff.IsExtended())
                r = m_MsgBuff.IsExtended() ? 1 : -1;
            next = m_mux && other.m_mux ? ctSymbol : ctDLC;
            break;
        case ctDLC:
            r = sign(int64_t(m_MsgBuff.DLC()) - other.m_MsgBuff.DLC());
            next = ctData;
            break;
        case ctLength:
            r = sign(int64_t(m_MsgBuff.DataLength()) - other.m_MsgBuff.DataLength());
            next = ctData;
            break;
        case ctSymbol:
            if (m_mux && other.m_mux)
                r = sign(m_strSymbolText.compare(other.m_strSymbolText));
            next = ctHexID;
            break;
        case ctData: {
            const int la = m_MsgBuff.DataLength(), lb = other.m_MsgBuff.DataLength();
            // Length decides first, and the bytes are compared only for equal lengths. So the data
            // 01 02 sorts after FF, although its first byte is smaller.
            if (la != lb) {
                r = la > lb ? 1 : -1;
            } else {
                for (int i = 0; i < la && r == 0; ++i)
                    r = sign(int(m_MsgBuff.GetData8(i)) - int(other.m_MsgBuff.GetData8(i)));
            }
            next = ctHexID;
            break;
        }
        case ctPriority:
            r = sign(Priority() - other.Priority());
            next = ctHexID;
            break;
        case ctPGN:
        case ctPGNHex:
            r = sign(PGN() - other.PGN());
            next = ctHexID;
            break;
        case ctSource:
        case ctSourceHex:
            r = sign(SourceAddress() - other.SourceAddress());
            next = ctHexID;
            break;
        case ctDestination:
        case ctDestinationHex:
            r = sign(DestinationAddress() - other.DestinationAddress());
            next = ctHexID;
            break;
        case ctNetConnection: {
            const QString a = m_connection ? m_connection->NetConnection() : QString();
            const QString b = other.m_connection ? other.m_connection->NetConnection() : QString();
            return sign(a.compare(b));
        }
        default:
            return 0;
        }
        if (r != 0)
            return r;
        c = next;
    }
    return 0;
}

// Microseconds to milliseconds, rounded to nearest: 1499 gives 1 and 1500 gives 2.
int64_t TBaseMessage::GetCycleTime() const { return int64_t((m_llEventCycleTime + 500) / 1000); }

uint32_t TBaseMessage::GetTypeFlags() const
{
    const TMsgBuff &m = m_MsgBuff;
    uint32_t f = 0;
    switch (m.FrameType()) {
    case ftError:
        return tfErrorFrame;
    case ftErrorCounter:
        return tfErrorCounter;
    case ftData:
        if (m.IsJ1939()) {
            f = tfJ1939;
            // More data than the 8 bytes of one CAN frame means the J1939 message was put together
            // by the transport protocol.
            if (m.DataLength() >= 9)
                f |= tfTP;
            return f;
        }
        if (m.IsFD())
            f |= tfFD;
        if (m.IsBRS())
            f |= tfBRS;
        if (m.IsESI())
            f |= tfESI;
        break;
    case ftRTR:
        f = tfRTR;
        break;
    default:
        return 0;
    }
    if (m.IsSingleShot())
        f |= tfSingleShot;
    return f;
}

QString TBaseMessage::AsString() const
{
    const QString text = m_MsgBuff.GetAsString();
    return m_nBus > 0 ? QStringLiteral("Bus=%1,%2").arg(m_nBus).arg(text) : text;
}

void TBaseMessage::OnReset(bool clearCounters, bool clearTimeData)
{
    if (clearCounters)
        ClearCounters();
    if (clearTimeData)
        ClearTimeData();
}

void TBaseMessage::ClearCounters()
{
    m_dwEventCount = 0;
    m_ChangedColumns |= columnBit(ctCount);
}

void TBaseMessage::ClearTimeData()
{
    // The zero also keeps GetLastEventText from building a new text, so the text cleared below
    // stays empty until the next event.
    m_llLastEvent = 0;
    m_llEventCycleTime = 0;
    m_strLastEventText.clear();
    m_ChangedColumns |= columnBit(ctCycleTime) | columnBit(ctMsgRate) | columnBit(ctLastEvent);
}

// ---- fields ----

void TBaseMessage::SetConnection(TConnection *connection)
{
    if (connection == m_connection)
        return;
    m_connection = connection;
    m_nBus = connection ? connection->Bus() : 0;
    Changed();
}

void TBaseMessage::SetSymbol(TSymbol *symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    RebuildSymbolText();
}

void TBaseMessage::SetMultiplexer(TMultiplexer *mux)
{
    if (mux == m_mux)
        return;
    m_mux = mux;
    MultiplexerChanged();
    RebuildSymbolText();
}

void TBaseMessage::SetShowSymbolsAndHex(bool v)
{
    if (v == m_fShowSymbolsAndHex)
        return;
    m_fShowSymbolsAndHex = v;
    UpdateLinesRequired();
}

void TBaseMessage::SetLineCount(int n)
{
    if (n == m_nLineCount)
        return;
    m_nLineCount = n;
    // In the combined view one of the lines holds the raw bytes: with n = 3 the row shows 2
    // variables, otherwise 3.
    m_nVisibleVariablesCount = m_fShowSymbolsAndHex ? n - 1 : n;
    DataChanged();
}

int TBaseMessage::MultiplexerVisibleVariables() const
{
    IConnectionSymbols *s = m_mux ? RowSymbols() : nullptr;
    return s ? s->VisibleVariableCount(m_mux) : 0;
}

void TBaseMessage::UpdateLinesRequired()
{
    // The multiplexer's count, not the row's: laying out the rows shrinks the
    // row's own count to the lines it shows at the moment.
    const int visible = MultiplexerVisibleVariables();
    // With 3 visible variables an expanded row needs 3 lines, or 4 with the raw bytes. A collapsed
    // one needs 1 or 2.
    int lines = 1;
    if (m_mux && m_fExpanded && visible != 0)
        lines = visible;
    if (m_fShowSymbolsAndHex && m_mux && visible > 0)
        ++lines;
    m_nLinesRequired = lines;
}

void TBaseMessage::ToggleExpanded()
{
    if (!m_fCanExpand)
        return;
    m_fExpanded = !m_fExpanded;
    // A collapsed row shows one line, so its own count says 1 by now: an
    // expanded row needs all the multiplexer's visible variables again.
    m_nVisibleVariablesCount = m_fExpanded ? MultiplexerVisibleVariables() : 1;
    m_nLinesRequired = std::max(1, m_nVisibleVariablesCount);
    if (m_fShowSymbolsAndHex)
        ++m_nLinesRequired;
}

void TBaseMessage::AllColumnsChanged()
{
    m_ChangedColumns = AllColumnTypes;
    m_fDataInvalid = true;
}

void TBaseMessage::DataChanged()
{
    m_ChangedColumns |= columnBit(ctData);
    m_fDataInvalid = true;
}

void TBaseMessage::TimeFormatChanged()
{
    m_ChangedColumns |= columnBit(ctLastEvent);
    m_bLastEventInvalid = true;
}

QString TBaseMessage::GetLastEventText()
{
    if (m_bLastEventInvalid && m_llLastEvent != 0) {
        // The time is in microseconds and wraps at a day. For 3723004500 this gives 3723004 ms, so
        // "01:02:03.004", and the digit appended after it is the tenth of a millisecond:
        // "01:02:03.004.5".
        const uint64_t ms = m_llLastEvent / 1000;
        const QTime t = QTime(0, 0).addMSecs(int(ms % 86400000ull));
        m_strLastEventText =
            t.toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char('.') + QString::number((m_llLastEvent / 100) % 10);
        m_bLastEventInvalid = false;
    }
    return m_strLastEventText;
}

void TBaseMessage::RebuildIdTexts()
{
    const TFrameType t = m_MsgBuff.FrameType();
    // Error and status frames have no identifier to show, so both texts are empty for them.
    if (t != ftData && t != ftRTR) {
        m_strHexIDText.clear();
        m_strDecIDText.clear();
        return;
    }
    const bool ext = m_MsgBuff.IsExtended();
    // The width tells the formats apart: 0x1A becomes "01A" as a standard identifier and
    // "0000001A" as an extended one. The decimal text marks the extended one with a suffix
    // instead: "26" and "26x".
    m_strHexIDText = QStringLiteral("%1").arg(m_MsgBuff.ID(), ext ? 8 : 3, 16, QLatin1Char('0')).toUpper();
    m_strDecIDText = QString::number(m_MsgBuff.ID());
    if (ext)
        m_strDecIDText += QLatin1Char('x');
}

void TBaseMessage::RebuildTypeText()
{
    const uint32_t f = GetTypeFlags();
    QStringList parts;
    // Either bit of a pair yields the label: FD appears for bit 2 and also for bit 3, its disabled
    // look.
    for (const TTypeText &t : kTypeTexts)
        if (f & (t.bit | (t.bit << 1)))
            parts << QLatin1String(t.text);
    m_strTypeText = parts.join(QStringLiteral(", "));
}

void TBaseMessage::RebuildSymbolText()
{
    // The symbols give the text ("symbol.multiplexer"); without them a row has none.
    IConnectionSymbols *s = m_symbol ? RowSymbols() : nullptr;
    QString text = s ? s->SymbolText(m_symbol, m_mux) : QString();
    if (text == m_strSymbolText)
        return;
    m_strSymbolText = std::move(text);
    AddChangedColumns(columnBit(ctSymbol));
}

// ---- identifier and data ----

void TBaseMessage::SetCanId(uint32_t id)
{
    // 0x1FFFFFFF is the largest 29-bit identifier; larger values are ignored and the row stays as
    // it was.
    if (id == CanId() || id > 0x1FFFFFFF)
        return;
    // The collection is told while the row still carries the old identifier, and again by
    // IdChanged after the write. A collection that finds rows by identifier needs both moments.
    if (m_collection)
        m_collection->MessageIdChanging(this, id);
    m_MsgBuff.SetID(id);
    IdChanged();
}

QString TBaseMessage::CanIdHex() const
{
    return QStringLiteral("%1").arg(CanId(), m_MsgBuff.IsExtended() ? 8 : 3, 16, QLatin1Char('0')).toUpper();
}

void TBaseMessage::SetCanIdHex(const QString &text)
{
    // The text is parsed into a copy, because it can change the extended flag along with the
    // number. The row is touched only when one of the two really differs.
    TMsgBuff scratch(m_MsgBuff);
    scratch.SetHexIDText(text);
    if (scratch.ID() == CanId() && scratch.IsExtended() == m_MsgBuff.IsExtended())
        return;
    if (m_collection)
        m_collection->MessageIdChanging(this, scratch.ID());
    m_MsgBuff.SetIsExtended(scratch.IsExtended());
    m_MsgBuff.SetID(scratch.ID());
    IdChanged();
}

void TBaseMessage::SetMsgType(uint16_t flags)
{
    // Only the remote, extended and single shot flags can be set here. The other type bits are
    // carried over from the current message.
    const uint16_t keep = uint16_t(m_MsgBuff.MsgType() & ~(mtRemote | mtExtended | mtSingleShot));
    const uint16_t next = uint16_t(keep | CheckMsgType(flags));
    if (next == m_MsgBuff.MsgType())
        return;
    m_MsgBuff.m_MsgType = next;
    Changed();
    RebuildIdTexts();
    RebuildTypeText();
}

void TBaseMessage::SetMivo4MsgType(uint32_t value)
{
    value &= ~0x304u;  // self-receive, error counter and bus load are the driver's to set
    if (value == m_MsgBuff.Mivo4MsgType())
        return;
    m_MsgBuff.SetIsExtended(value & 2);
    m_MsgBuff.SetIsRTR(value & 1);
    m_MsgBuff.SetIsFD(value & 1024);
    m_MsgBuff.SetIsBRS(value & 2048);
    m_MsgBuff.SetIsESI(value & 4096);
    m_MsgBuff.SetIsSingleShot(value & 8);
    if (value & 64)
        m_MsgBuff.SetIsErrorFrame(true);
    if (value & 128)
        m_MsgBuff.SetIsStatus(true);
    Changed();
    RebuildIdTexts();
    RebuildTypeText();
}

void TBaseMessage::SetDataLength(int n)
{
    if (n < 0 || n == m_MsgBuff.DataLength())
        return;
    m_MsgBuff.SetDataLength(uint16_t(std::min(n, 0xFFFF)));
    m_ChangedColumns |= columnBit(ctDLC) | columnBit(ctLength);
    DataChanged();
    Changed();
}

void TBaseMessage::SetDLC(int code)
{
    if (code < 0 || code == m_MsgBuff.DLC())
        return;
    m_MsgBuff.SetDLC(uint16_t(std::min(code, 0xFFFF)));
    m_ChangedColumns |= columnBit(ctDLC) | columnBit(ctLength);
    DataChanged();
    Changed();
}

void TBaseMessage::SetDataByte(int index, uint8_t value)
{
    // The range test comes before the read, so GetData8 is not asked for a byte beyond the data
    // length.
    if (index < 0 || index >= m_MsgBuff.DataLength() || m_MsgBuff.GetData8(index) == value)
        return;
    m_MsgBuff.SetData8(index, value);
    DataChanged();
    Changed();
}

void TBaseMessage::SetData64(uint64_t value)
{
    if (value == m_MsgBuff.GetData64())
        return;
    m_MsgBuff.SetData64(value);
    DataChanged();
    Changed();
}

void TBaseMessage::Update(const TMsgBuff &msg)
{
    const bool sameIdentity = msg.ID() == m_MsgBuff.ID() && msg.MsgType() == m_MsgBuff.MsgType() &&
                              msg.m_bReserved == m_MsgBuff.m_bReserved;
    // With the same identity and no multiplexer only the data can differ, so the texts and the
    // symbol stay valid. A row with a multiplexer takes the full path below, since other data can
    // mean another multiplexer. This short path marks columns but does not call Changed.
    if (sameIdentity && !m_mux) {
        const bool sameData = msg.DLC() == m_MsgBuff.DLC() && msg.DataLength() == m_MsgBuff.DataLength() &&
                              std::equal(msg.GetDataPointer(), msg.GetDataPointer() + msg.DataLength(),
                                         m_MsgBuff.GetDataPointer());
        if (sameData)
            return;
        if (msg.DLC() != m_MsgBuff.DLC())
            m_ChangedColumns |= columnBit(ctDLC) | columnBit(ctLength);
        m_MsgBuff.Assign(msg);
        DataChanged();
        return;
    }
    AllColumnsChanged();
    m_MsgBuff.Assign(msg);
    RebuildIdTexts();
    RebuildTypeText();
    IdChanged();
}

// ---- J1939 ----

int TBaseMessage::PGN() const { return int(J1939::IDtoPGN(CanId())); }
int TBaseMessage::Priority() const { return int(J1939::IDtoPriority(CanId())); }
int TBaseMessage::SourceAddress() const { return int(CanId() & 0xFF); }
int TBaseMessage::DestinationAddress() const
{
    // Below PDU2Start the second byte of the identifier is the destination: 0x18EA2101 goes to
    // 0x21 and comes from source 0x01. From there on that byte belongs to the PGN, so short
    // messages count as sent to the global address 255, while longer ones take the address from
    // m_bReserved.
    if (J1939::IDtoPDUFormat(CanId()) < J1939::PDU2Start)
        return int((CanId() >> 8) & 0xFF);
    return m_MsgBuff.DataLength() <= 8 ? 255 : m_MsgBuff.m_bReserved;
}

void TBaseMessage::EndUpdate()
{
    const int n = --m_nUpdateCount;
    // An EndUpdate without its BeginUpdate puts the counter back to 0 and reports nothing, so that
    // later changes are not blocked by a negative count.
    if (n < 0) {
        m_nUpdateCount = 0;
        return;
    }
    if (n == 0)
        platform::MainThread::run([this] { Changed(); });
}
