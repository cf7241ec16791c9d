/*
 * Answers automation calls on message rows and lists by passing them to the object behind an
 * atomic pointer, which detach clears. A row getter loads the pointer once and falls back to a
 * default when it is null. A row setter carries plain values into runOnMain, which loads the
 * pointer again on the main thread before it touches the row. List calls work on a snapshot of row
 * pointers, and searches wrap their matches in a new collection that does not own the rows.
 */
#include "veltrix/connections/MessageAuto.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageProperties.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/J1939.h"
#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <cstring>

namespace {

[[noreturn]] void fail(const QString &text) { throw EOleSysError(E_FAIL, text); }

// The most data bytes a row takes, after the J1939 flag follows its connection.
int dataLimit(const TBaseMessage &row, bool j1939)
{
    // J1939 takes precedence over the FD flag. Otherwise 12 bytes fit an FD row but not a classic
    // one.
    if (j1939)
        return MaxJ1939Length;
    return row.MsgBuff().IsFD() ? 64 : 8;
}

void checkLimit(int count, int limit, bool j1939, bool fd)
{
    // The limit itself is allowed: on a classic row 8 bytes pass and 9 throw. J1939 is tested
    // before FD, as in dataLimit, so the text names the rule that set the limit.
    if (count <= limit)
        return;
    if (j1939)
        fail(QStringLiteral("Too many data bytes in array for J1939 message (max=%1)").arg(limit));
    if (fd)
        fail(QStringLiteral("Too many data bytes in array for CAN FD message (max=%1)").arg(limit));
    fail(QStringLiteral("Too many data bytes in array (max=%1)").arg(limit));
}

bool connectionIsJ1939(const TBaseMessage &row)
{
    // Judged by the connection, not by the flag in the message buffer; a row without a connection
    // counts as not J1939.
    return row.Connection() && row.Connection()->Protocol() == vtProtocolJ1939;
}

} // namespace

template <class Intf>
TAutoMessageFace<Intf>::TAutoMessageFace(TBaseMessage *row, const IID &iid)
    : TAutoIntfObjectEx<Intf>(&Veltrix6TypeLib(), iid), m_row(row)
{
}

// The interface is chosen once, when the face is built; a null row gets the plain message
// interface.
TAutoMessage::TAutoMessage(TBaseMessage *row)
    : TAutoMessageFace(row, row && row->IsReceiveRow() ? IID_IVTReceiveMessage : IID_IVTMessage)
{
}

HRESULT TAutoMessage::QueryInterface(const IID &iid, void **object)
{
    TBaseMessage *r = row();
    // This class carries IVTReceiveMessage in C++ for both kinds of row, so a row that is not a
    // receive row has to refuse it here. COM expects the out pointer to be null on failure.
    if (iid == IID_IVTReceiveMessage && r && !r->IsReceiveRow()) {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

TRcvMsg *TAutoMessage::rcv() const
{
    TBaseMessage *r = row();
    // The cast is valid only because IsReceiveRow is tested first. The receive-only getters below
    // turn the null into 0.
    return r && r->IsReceiveRow() ? static_cast<TRcvMsg *>(r) : nullptr;
}

template <class Intf>
void TAutoMessageFace<Intf>::runOnMain(const std::function<void(TBaseMessage &)> &work)
{
    // work is captured by reference, and callers such as putData and variableValue read their
    // locals right afterwards. This relies on run returning only once the work is done.
    platform::MainThread::run([this, &work] {
        // The row may have gone while the call waited for the main thread.
        if (TBaseMessage *r = row())
            work(*r);
    });
}

template <class Intf>
ComPtr<IVTApplication> TAutoMessageFace<Intf>::Application() { return ConnectionsHost().ApplicationObject(); }

template <class Intf>
ComPtr<IVTMessages> TAutoMessageFace<Intf>::Collection()
{
    TBaseMessage *r = row();
    return r && r->Collection() ? ComPtr<IVTMessages>(r->Collection()->AutoObject()) : nullptr;
}

template <class Intf>
ComPtr<IVTConnection> TAutoMessageFace<Intf>::Connection()
{
    TBaseMessage *r = row();
    return r && r->Connection() ? ComPtr<IVTConnection>(r->Connection()->AutoObject()) : nullptr;
}

template <class Intf>
void TAutoMessageFace<Intf>::setConnection(IVTConnection *value)
{
    // Only the bus number crosses to the main thread, not the client's interface pointer. Bus 0
    // stands for no connection.
    const int bus = value ? value->Bus() : 0;
    runOnMain([bus](TBaseMessage &r) {
        TConnections *all = TConnections::Instance();
        // A bus that is not found gives null as well, which takes the row off its connection.
        TConnection *c = all && bus ? all->FindBus(bus) : nullptr;
        if (c == r.Connection())
            return;
        // Connection and J1939 flag are both in place before Changed is called, so whoever reacts
        // to it sees them together.
        r.AssignConnection(c, c ? c->Bus() : 0);
        if (c && c->Protocol() == vtProtocolJ1939)
            r.MsgBuffRef().SetIsJ1939(true);
        r.Changed();
    });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::ID()
{
    TBaseMessage *r = row();
    return r ? int32_t(r->CanId()) : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setID(int32_t value)
{
    // 0x1FFFFFFF is the highest 29-bit CAN identifier. A value outside the range is ignored
    // without an error, and an equal one saves the trip to the main thread.
    if (value < 0 || value > 0x1FFFFFFF || value == ID())
        return;
    runOnMain([value](TBaseMessage &r) { r.SetCanId(uint32_t(value)); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::MsgType()
{
    TBaseMessage *r = row();
    return r ? int32_t(r->MsgBuff().Mivo4MsgType()) : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setMsgType(int32_t value)
{
    runOnMain([value](TBaseMessage &r) { r.SetMivo4MsgType(uint32_t(value)); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::DataLength()
{
    TBaseMessage *r = row();
    return r ? r->MsgBuff().DataLength() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setDataLength(int32_t value)
{
    if (value < 0 || value == DataLength())
        return;
    runOnMain([value](TBaseMessage &r) { r.SetDataLength(value); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::DLC()
{
    TBaseMessage *r = row();
    return r ? r->MsgBuff().DLC() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setDLC(int32_t value)
{
    // Compared with the DLC, not the byte count: on CAN FD the two part above 8, where DLC 9
    // stands for 12 bytes.
    if (value < 0 || value == DLC())
        return;
    runOnMain([value](TBaseMessage &r) { r.SetDLC(value); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::Data(int32_t index)
{
    TBaseMessage *r = row();
    // -1 cannot be a data byte (0 to 255), so a caller can tell a missing byte from a zero.
    if (!r || index < 0 || index >= r->MsgBuff().DataLength())
        return -1;
    return r->MsgBuff().GetData8(index);
}

// The row's data is written on the main thread, where the grid and the
// receive dispatch read it, never on the caller's thread.
template <class Intf>
void TAutoMessageFace<Intf>::setData(int32_t index, int32_t value)
{
    // The index is checked inside the work, against the length the row has when the byte is
    // written; the length may change while the call waits.
    runOnMain([index, value](TBaseMessage &r) {
        if (index < 0 || index >= r.MsgBuff().DataLength())
            return;
        // Compared after the same narrowing as the write: 256 becomes 0, so writing it over a 0
        // counts as no change and sends no notice.
        if (r.MsgBuff().GetData8(index) == uint8_t(value))
            return;
        r.MsgBuffRef().SetData8(index, uint8_t(value));
        r.DataChanged();
        r.ChangedSafe();
    });
}

template <class Intf>
int64_t TAutoMessageFace<Intf>::Data64()
{
    TBaseMessage *r = row();
    return r ? int64_t(r->MsgBuff().GetData64()) : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setData64(int64_t value)
{
    // Old and new values are compared on the main thread, next to the write, so no other
    // main-thread write can fall between the two.
    runOnMain([value](TBaseMessage &r) {
        if (r.MsgBuff().GetData64() == uint64_t(value))
            return;
        r.MsgBuffRef().SetData64(uint64_t(value));
        r.DataChanged();
        r.ChangedSafe();
    });
}

template <class Intf>
QByteArray TAutoMessageFace<Intf>::DataArray()
{
    TBaseMessage *r = row();
    if (!r)
        return {};
    const TMsgBuff &m = r->MsgBuff();
    // QByteArray copies the bytes here, so the result stays valid when the row changes or goes
    // away.
    return QByteArray(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength());
}

template <class Intf>
void TAutoMessageFace<Intf>::putData(const QByteArray &bytes, bool changedOnMainThread)
{
    // The exception is caught on the main thread, carried in this local and thrown again on the
    // caller's thread. A limit error thus reaches the client that made the call.
    std::exception_ptr error;
    runOnMain([&](TBaseMessage &r) {
        try {
            // The limit and the buffer's flag both come from the connection as it is now. The flag
            // is written before the length, so the buffer already counts as J1939 when it is given
            // more than 8 bytes.
            const bool j1939 = connectionIsJ1939(r);
            checkLimit(int(bytes.size()), dataLimit(r, j1939), j1939, r.MsgBuff().IsFD());
            TMsgBuff &m = r.MsgBuffRef();
            m.SetIsJ1939(j1939);
            m.SetDataLength(uint16_t(bytes.size()));
            // The length is read back from the buffer after SetDataLength. If it differs from the
            // size asked for, the smaller count is copied, so neither the source nor the set
            // length is overrun.
            std::memcpy(m.GetDataPointer(), bytes.constData(), std::min<size_t>(size_t(bytes.size()), m.DataLength()));
            r.DataChanged();
            // Both notices follow the finished write. setDataVariant asks for Changed,
            // setDataArray for ChangedSafe.
            if (changedOnMainThread)
                r.Changed();
            else
                r.ChangedSafe();
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error)
        std::rethrow_exception(error);
}

template <class Intf>
void TAutoMessageFace<Intf>::setDataArray(const QByteArray &value) { putData(value, false); }

template <class Intf>
Variant TAutoMessageFace<Intf>::DataVariant()
{
    TBaseMessage *r = row();
    // A row without data gives an empty variant, not an array of length zero.
    if (!r || r->MsgBuff().DataLength() == 0)
        return Variant();
    QList<Variant> values;
    for (int i = 0; i < r->MsgBuff().DataLength(); ++i)
        values << Variant(int32_t(r->MsgBuff().GetData8(i)));
    return Variant(SafeArray::fromList(values));
}

template <class Intf>
void TAutoMessageFace<Intf>::setDataVariant(const Variant &value)
{
    // A script may pass its variable by reference; resolving that first leaves the plain value
    // type for the tests below.
    const Variant v = value.dereferenced();
    const VARTYPE t = v.valueType();
    QByteArray bytes;
    // Copies the value's memory as it stands, so the bytes follow the machine's order: on a
    // little-endian one a VT_I2 of 0x1234 becomes 34 12.
    auto raw = [&bytes](const void *p, int n) { bytes = QByteArray(static_cast<const char *>(p), n); };
    if (t & VT_ARRAY) {
        const SafeArray &a = v.array();
        // Only arrays of variants are taken; one with another element type leaves the row
        // unchanged and raises no error.
        if (a.elementType() != VT_VARIANT)
            return;
        // Both 0-based and 1-based arrays are accepted. Reading at lower + k puts the first
        // element into byte 0 either way.
        const int32_t lower = a.lowerBound(0);
        if (lower != 0 && lower != 1)
            fail(QStringLiteral("Invalid lower array bound."));
        const int count = int(a.elementCount());
        // Elements that are not bytes or text leave the row's byte as it is.
        TBaseMessage *r = row();
        // Starts from the row's present bytes, cut or padded with zeros to the array's size. With
        // 11 22 33 (hex) in the row, the array 5, "A", Empty, 300 gives 05 41 33 00: Empty keeps
        // the 33, and 300 is out of range, so the padding stays.
        bytes = r ? DataArray() : QByteArray();
        bytes.resize(count, '\0');
        for (int k = 0; k < count; ++k) {
            const Variant e = a.at(lower + k).dereferenced();
            const VARTYPE et = e.valueType();
            if (et == VT_BSTR) {
                const QString s = e.toString();
                // Only the first character counts, and an empty text keeps the old byte.
                if (!s.isEmpty())
                    bytes[k] = char(s.at(0).unicode());
            } else if (et == VT_I1 || et == VT_UI1 || et == VT_I2 || et == VT_UI2 || et == VT_I4 || et == VT_UI4 ||
                       et == VT_I8 || et == VT_UI8 || et == VT_INT || et == VT_UINT) {
                const int64_t n = e.toInt64();
                if (n >= 0 && n <= 255)
                    bytes[k] = char(n);
            }
        }
        // The array's size becomes the new data length, and putData checks it against the row's
        // limit.
        putData(bytes, true);
        return;
    }
    // A single value replaces the whole data, and its type sets the length: a VT_I2 leaves a
    // 2-byte message, a VT_R8 an 8-byte one.
    switch (t) {
    case VT_I2:
    case VT_UI2: {
        const uint16_t n = uint16_t(v.toInt());
        raw(&n, 2);
        break;
    }
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: {
        const uint32_t n = v.toUInt();
        raw(&n, 4);
        break;
    }
    case VT_R4: {
        const float f = float(v.toDouble());
        raw(&f, 4);
        break;
    }
    case VT_R8:
    // A date is held as a double in OLE automation, so it is written as those 8 bytes.
    case VT_DATE: {
        const double d = v.toDouble();
        raw(&d, 8);
        break;
    }
    case VT_BSTR: {
        const QString s = v.toString();
        TBaseMessage *r = row();
        const bool j1939 = r && connectionIsJ1939(*r);
        // Catches 9 or more characters for a classic row, or when there is no row. J1939 and FD
        // rows go on to putData, which applies their larger limits.
        if (s.size() >= 9 && !j1939 && !(r && r->MsgBuff().IsFD()))
            fail(QStringLiteral("Too many characters in string."));
        // Each UTF-16 unit gives one byte, its low 8 bits, so the byte count equals the text's
        // size.
        for (QChar c : s)
            bytes.append(char(c.unicode()));
        break;
    }
    case VT_BOOL:
        // Writes 1 for true, where COM's own VARIANT_TRUE is -1.
        bytes = QByteArray(1, v.toBool() ? 1 : 0);
        break;
    case VT_I1:
    case VT_UI1:
        bytes = QByteArray(1, char(v.toInt()));
        break;
    case VT_I8:
    case VT_UI8: {
        const int64_t n = v.toInt64();
        raw(&n, 8);
        break;
    }
    // Other types, an empty variant among them, return before putData, so the data stays and no
    // notice is sent.
    default:
        return;
    }
    putData(bytes, true);
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::Timestamp()
{
    TBaseMessage *r = row();
    // LastEvent counts microseconds and this getter gives milliseconds, with the remainder
    // dropped: 1500999 gives 1500. An int32 holds about 24.8 days of them; Timestamp64 returns the
    // undivided count.
    return r ? int32_t(r->LastEvent() / 1000) : 0;
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::EventCount()
{
    TBaseMessage *r = row();
    return r ? int32_t(r->EventCount()) : 0;
}

template <class Intf>
int64_t TAutoMessageFace<Intf>::Timestamp64()
{
    TBaseMessage *r = row();
    return r ? int64_t(r->LastEvent()) : 0;
}

template <class Intf>
double TAutoMessageFace<Intf>::TimestampAbs()
{
    TBaseMessage *r = row();
    // A LastEvent of 0 means no event yet and stays 0.0, so it is not converted into a date.
    return r && r->LastEvent() ? ConnectionsHost().MicrosToOleDate(r->LastEvent()) : 0.0;
}

template <class Intf>
QString TAutoMessageFace<Intf>::TimestampAbsString()
{
    TBaseMessage *r = row();
    return ConnectionsHost().FormatMicros(r ? r->LastEvent() : 0);
}

template <class Intf>
void TAutoMessageFace<Intf>::BeginUpdate()
{
    if (TBaseMessage *r = row())
        r->BeginUpdate();
}

template <class Intf>
void TAutoMessageFace<Intf>::EndUpdate()
{
    if (TBaseMessage *r = row())
        r->EndUpdate();
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::PGN()
{
    TBaseMessage *r = row();
    return r ? r->PGN() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setPGN(int32_t value)
{
    if (value == PGN())
        return;
    // A PGN has 18 bits, and the mask drops anything above: 0x4FEF1 becomes 0xFEF1. The present id
    // is passed along as the base for the new one.
    runOnMain([value](TBaseMessage &r) { r.SetCanId(J1939::PGNToID(uint32_t(value) & 0x3FFFF, r.CanId())); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::Priority()
{
    TBaseMessage *r = row();
    return r ? r->Priority() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setPriority(int32_t value)
{
    if (value < 0 || value > 255 || value == Priority())
        return;
    // The priority sits in bits 26 to 28. Setting 3 on 0x18FEF100 (priority 6) gives 0x0CFEF100.
    // Values up to 255 are let in, but only the low three bits count, so 9 is stored as 1.
    runOnMain([value](TBaseMessage &r) { r.SetCanId((r.CanId() & ~(7u << 26)) | ((uint32_t(value) & 7) << 26)); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::SourceAddress()
{
    TBaseMessage *r = row();
    return r ? r->SourceAddress() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setSourceAddress(int32_t value)
{
    if (value < 0 || value > 255 || value == SourceAddress())
        return;
    // The source address is the lowest byte of the id: 0x21 turns 0x18FEF100 into 0x18FEF121.
    runOnMain([value](TBaseMessage &r) { r.SetCanId((r.CanId() & ~0xFFu) | uint32_t(value)); });
}

template <class Intf>
int32_t TAutoMessageFace<Intf>::DestinationAddress()
{
    TBaseMessage *r = row();
    return r ? r->DestinationAddress() : 0;
}

template <class Intf>
void TAutoMessageFace<Intf>::setDestinationAddress(int32_t value)
{
    if (value < 0 || value > 255 || value == DestinationAddress())
        return;
    runOnMain([value](TBaseMessage &r) {
        // Below PDU2Start the second byte of the id is the destination: 0x21 turns 0x18EA00F9 into
        // 0x18EA21F9. From there on that byte belongs to the PGN and must not change, so a message
        // longer than 8 bytes keeps the destination in m_bReserved, and for a shorter one the
        // write has no effect.
        if (J1939::IDtoPDUFormat(r.CanId()) < J1939::PDU2Start)
            r.SetCanId((r.CanId() & ~0xFF00u) | (uint32_t(value) << 8));
        else if (r.MsgBuff().DataLength() > 8)
            r.MsgBuffRef().m_bReserved = uint8_t(value);
    });
}

int32_t TAutoMessage::RcvNet()
{
    TBaseMessage *r = row();
    return r && r->Connection() ? r->Connection()->NetHandle() : 0;
}

int32_t TAutoMessage::Timeout()
{
    TRcvMsg *r = rcv();
    // Whole thousands of the row's value, so 2999 gives 2; the cycle times and the interval below
    // are scaled the same way.
    return r ? int32_t(r->Timeout() / 1000) : 0;
}

int32_t TAutoMessage::TimingErrorCount()
{
    TRcvMsg *r = rcv();
    return r ? int32_t(r->TimingErrorCount()) : 0;
}

template <class Intf>
double TAutoMessageFace<Intf>::variableValue(const QString &name)
{
    double value = 0.0;
    runOnMain([&](TBaseMessage &r) {
        // Decoding needs a connection with symbols and a multiplexer on the row. The result is set
        // back to 0 on failure, so nothing a failed decode left in it gets out.
        IConnectionSymbols *s = r.Connection() ? r.Connection()->Symbols() : nullptr;
        if (!s || !r.Multiplexer() || !s->VariableValue(r.Multiplexer(), name, r.MsgBuff(), value))
            value = 0.0;
    });
    return value;
}

// The text is built into this call's own string, so callers on several
// threads never share a buffer.
template <class Intf>
QString TAutoMessageFace<Intf>::variableText(const QString &name)
{
    QString text;
    runOnMain([&](TBaseMessage &r) {
        IConnectionSymbols *s = r.Connection() ? r.Connection()->Symbols() : nullptr;
        if (!s || !r.Multiplexer() || !s->VariableText(r.Multiplexer(), name, r.MsgBuff(), text))
            text.clear();
    });
    return text;
}

int32_t TAutoMessage::MaxCycleTime()
{
    TRcvMsg *r = rcv();
    return r ? int32_t(r->MaxCycleTime() / 1000) : 0;
}

int32_t TAutoMessage::MinCycleTime()
{
    TRcvMsg *r = rcv();
    return r ? int32_t(r->MinCycleTime() / 1000) : 0;
}

int32_t TAutoMessage::MinInterval()
{
    TRcvMsg *r = rcv();
    return r ? int32_t(r->MinInterval() / 1000) : 0;
}

// The faces built on the shared members: the list rows', the transmit rows' and the tracer's.
template class TAutoMessageFace<IVTReceiveMessage>;
// The member bodies stand in this .cpp, so other sources can link only against the interfaces
// instantiated here. A face on a further interface needs its own line.
template class TAutoMessageFace<IVTTransmitMessage>;
template class TAutoMessageFace<IVTTraceMessage>;

// ---- collections ----

TAutoMessages::TAutoMessages(TMessages *list, bool receive, std::unique_ptr<TMessages> owned)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), receive ? IID_IVTReceiveMessages : IID_IVTMessages), m_list(list),
      m_fReceive(receive), m_owned(std::move(owned))
{
}

// Defined here, where TMessages is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
TAutoMessages::~TAutoMessages() = default;

HRESULT TAutoMessages::QueryInterface(const IID &iid, void **object)
{
    // One class serves all collections, so those that are not the receive list, search results
    // included, refuse the receive-only interfaces.
    if ((iid == IID_IVTReceiveMessages || iid == IID_IVTPropertiesProvider) && !m_fReceive) {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

ComPtr<IVTProperties> TAutoMessages::Properties()
{
    ComPtr<IVTProperties> result;
    platform::MainThread::run([&] {
        auto *list = m_fReceive ? dynamic_cast<TRcvMessages *>(m_list.load()) : nullptr;
        if (!list)
            return;
        ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
        ComPtr<TProperties> set = ReceiveListPropertySet(*list, app.get());
        result = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
    });
    // Checked after run, so the error is raised on the caller's thread.
    if (!result)
        throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The receive list has been removed"));
    return result;
}

std::vector<TBaseMessage *> TAutoMessages::rowsInOrder() const
{
    TMessages *list = m_list.load();
    if (!list)
        return {};
    // A receive list follows its grid, which is read on the main thread; other lists give a
    // snapshot in storage order. The vector holds plain pointers and keeps no row alive.
    if (m_fReceive) {
        std::vector<TBaseMessage *> rows;
        platform::MainThread::run([&] {
            auto *l = static_cast<TMsgList *>(list);
            for (int i = 0; i < l->RowCount(); ++i)
                rows.push_back(l->Row(i));
        });
        return rows;
    }
    return list->StoredSnapshot();
}

ComPtr<IVTMessage> TAutoMessages::Item(int32_t index)
{
    const std::vector<TBaseMessage *> rows = rowsInOrder();
    // Automation indexes start at 1: Item(1) is rows[0], while 0 or Count + 1 gives null.
    if (index < 1 || index > int32_t(rows.size()))
        return nullptr;
    return ComPtr<IVTMessage>(rows[size_t(index - 1)]->MessageInterface());
}

ComPtr<IVTApplication> TAutoMessages::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IDispatch> TAutoMessages::Parent()
{
    TConnections *all = TConnections::Instance();
    return m_fReceive && all ? ComPtr<IDispatch>(static_cast<IVTConnections *>(all->AutoObject())) : nullptr;
}

int32_t TAutoMessages::Count()
{
    TMessages *list = m_list.load();
    if (!list)
        return 0;
    // Counts grid rows, the same set that Item walks, so Item(Count()) is the last row.
    if (m_fReceive) {
        int n = 0;
        platform::MainThread::run([&] { n = static_cast<TMsgList *>(list)->RowCount(); });
        return n;
    }
    return list->Count();
}

void TAutoMessages::Clear()
{
    // The list pointer is loaded inside the work, so a list detached while the call waits is left
    // alone.
    platform::MainThread::run([this] {
        if (TMessages *list = m_list.load())
            list->ClearAll();
    });
}

ComPtr<IVTMessage> TAutoMessages::Add()
{
    if (m_fReceive)
        return nullptr;
    ComPtr<IVTMessage> result;
    platform::MainThread::run([&] {
        if (TMessages *list = m_list.load())
            result = ComPtr<IVTMessage>(list->AddMessage()->MessageInterface());
    });
    return result;
}

ComPtr<IUnknown> TAutoMessages::NewEnum()
{
    // The enumerator gets a fixed list of the present rows; rows added later do not show up in it.
    QList<IVTMessage *> items;
    const std::vector<TBaseMessage *> rows = rowsInOrder();
    for (TBaseMessage *r : rows)
        items << r->MessageInterface();
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTMessages *>(this), items).get());
}

ComPtr<IVTMessages> TAutoMessages::resultOf(const std::vector<TBaseMessage *> &rows)
{
    auto found = std::make_unique<TMessages>(nullptr);
    // The rows still belong to the list they were found in. Without this, freeing the search
    // result would delete them there.
    found->SetOwnsObjects(false);
    // Taken before found is moved into the face, since the unique_ptr is null afterwards.
    TMessages *raw = found.get();
    for (TBaseMessage *r : rows)
        raw->AddMessage(r);
    auto *face = new TAutoMessages(raw, false, std::move(found));
    // No row or list keeps this face, only the client does, so it is marked as counted before the
    // first reference is handed out.
    face->setCountedObject(true);
    return ComPtr<IVTMessages>(static_cast<IVTMessages *>(face));
}

ComPtr<IVTMessages> TAutoMessages::findStored(int32_t canId)
{
    std::vector<TBaseMessage *> rows;
    // The walk only collects pointers; the result collection is built after it has ended.
    if (TMessages *list = m_list.load())
        list->ForEachStored([&](TBaseMessage *r) {
            if (int32_t(r->CanId()) == canId)
                rows.push_back(r);
        });
    return resultOf(rows);
}

ComPtr<IVTMessages> TAutoMessages::FindID(int32_t canId)
{
    // Results of a receive list keep the grid's order, others the storage order.
    if (!m_fReceive)
        return findStored(canId);
    std::vector<TBaseMessage *> rows;
    for (TBaseMessage *r : rowsInOrder())
        if (int32_t(r->CanId()) == canId)
            rows.push_back(r);
    return resultOf(rows);
}

ComPtr<IVTMessages> TAutoMessages::findRows(const std::function<bool(TBaseMessage &)> &match)
{
    // The automation faces of symbols and multiplexers are the symbols'
    // main-thread objects: the rows are matched there.
    std::vector<TBaseMessage *> rows;
    // rowsInOrder calls run again from inside this work for a receive list, so run has to accept
    // calls made on the main thread itself.
    platform::MainThread::run([&] {
        for (TBaseMessage *r : rowsInOrder())
            if (match(*r))
                rows.push_back(r);
    });
    return resultOf(rows);
}

ComPtr<IVTMessages> TAutoMessages::FindSymbol(IVTSymbol *symbol)
{
    const auto &face = ReceiveSeams().symbolAutoObject;
    // A missing symbol or an unset seam gives an empty collection, not null, so a script can read
    // Count without a test.
    if (!symbol || !face)
        return resultOf({});
    return findRows([&](TBaseMessage &r) {
        return r.Symbol() && sameObject(face(r.Symbol()).get(), symbol);
    });
}

ComPtr<IVTMessages> TAutoMessages::FindMultiplexer(IVTMultiplexer *mux)
{
    const auto &face = ReceiveSeams().multiplexerAutoObject;
    if (!mux || !face)
        return resultOf({});
    // Faces are compared by object, not by pointer value, because one COM object can be reached
    // through several interface pointers.
    return findRows([&](TBaseMessage &r) {
        return r.Multiplexer() && sameObject(face(r.Multiplexer()).get(), mux);
    });
}

void TAutoMessages::Remove(IVTMessage *message)
{
    TMessages *list = m_list.load();
    if (!list || !message)
        return;
    // The row is found under the storage lock and taken out on the main
    // thread, where the grid and the hash tables live; only rows that
    // handed out their face can be meant.
    platform::MainThread::run([&] {
        TBaseMessage *found = nullptr;
        list->ForEachStored([&](TBaseMessage *r) {
            // ExistingAutoObject is tested first, so MessageInterface is not asked of rows that
            // have no face yet.
            if (!found && r->ExistingAutoObject() && sameObject(r->MessageInterface(), message))
                found = r;
        });
        if (!found)
            return;
        // The row is removed after the walk has ended, so the storage does not change while it is
        // being iterated.
        if (m_fReceive)
            static_cast<TMsgList *>(list)->DeleteMsg(found);
        else
            list->RemoveMessage(found);
    });
}

ComPtr<IVTMessageFilter> TAutoMessages::Filter()
{
    ComPtr<IVTMessageFilter> result;
    platform::MainThread::run([&] {
        // Null comes back for a collection that is not the receive list, and for a filter that is
        // not a TMessageFilter.
        auto *rcv = m_fReceive ? dynamic_cast<TRcvMessages *>(m_list.load()) : nullptr;
        if (auto *filter = rcv ? dynamic_cast<TMessageFilter *>(rcv->Filter()) : nullptr)
            result = ComPtr<IVTMessageFilter>(AutoObjectOf(filter));
    });
    return result;
}

void TAutoMessages::setFilter(IVTMessageFilter *value)
{
    // The filter is taken by its name, as the project stores it; none clears it.
    const QString name = value ? value->Name() : QString();
    // The name was read on the caller's thread, so the client's interface is not used here.
    // Setting the present name again does nothing.
    platform::MainThread::run([&] {
        if (auto *rcv = m_fReceive ? dynamic_cast<TRcvMessages *>(m_list.load()) : nullptr)
            if (rcv->FilterName() != name)
                rcv->SetFilterName(name);
    });
}

void TAutoMessages::RegisterCallback(IVTReceiveCallback *callback)
{
    // The registration names no list, so it is not tied to the collection it was made through;
    // UnregisterCallback works from another face as well.
    platform::MainThread::run([callback] { TRcvMessagesCallbacks::RegisterCallback(callback); });
}

void TAutoMessages::UnregisterCallback(IVTReceiveCallback *callback)
{
    platform::MainThread::run([callback] { TRcvMessagesCallbacks::UnregisterCallback(callback); });
}
