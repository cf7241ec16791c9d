#include "busaccess/Msg_Impl.h"

#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"

using namespace Driver;

namespace {
[[noreturn]] void arrayError(const char *text) { throw EOleSysError(E_INVALIDARG, QString::fromLatin1(text)); }
} // namespace

bool TMivoMessage::Read()
{
    std::lock_guard lock(m_parent.Lock());
    if (m_parent.GetUseBusApi4() || m_parent.HasFetchedRecords()) {
        TMsgBuff m;
        uint8_t client = 0, net = 0;
        uint64_t time = 0;
        m_parent.ReadMessage(m, client, net, time, m_LastError);
        // Events are no messages of this object; the message stays as it was.
        if (m_LastError != 0 || m.IsEvent())
            return false;
        m_MsgBuff.Assign(m);
        m_hRcvClient = client;
        m_hRcvNet = net;
        if (m_time != 0)
            m_llPeriod = time - m_time;
        m_time = time;
        return true;
    }
    TCANMsg msg;
    TCANTimestamp t;
    uint8_t net = 0;
    m_LastError = m_parent.BusApi().Read(m_parent.Handle(), msg, net, t);
    // Only a result that carries a message counts: without the queue-empty
    // bit a failure ("no device", "unknown error") would hand out whatever the
    // record held. Status bits of the bus (20h aside) still come with a message.
    const bool hasMessage = !(m_LastError & QRcvEmpty) && (m_LastError & ~0x1DFu) == 0;
    if (!hasMessage)
        return false;
    m_hRcvClient = 0;
    m_hRcvNet = net;
    m_MsgBuff.SetFromCANmsg(msg);
    const uint64_t time = timestampToMicros(t);
    if (m_time != 0)
        m_llPeriod = time - m_time;
    m_time = time;
    return true;
}

bool TMivoMessage::Write(uint8_t net, int32_t timestampMs)
{
    std::lock_guard lock(m_parent.Lock());
    if (m_parent.GetUseBusApi4()) {
        m_LastError = m_parent.WriteBusApi4(m_MsgBuff, net, uint64_t(uint32_t(timestampMs)) * 1000u);
        return m_LastError == 0;
    }
    if (m_MsgBuff.IsFD()) {
        m_LastError = TMivoClient::ErrIllParamVal;
        return false;
    }
    TCANMsg msg;
    m_MsgBuff.SetToCANmsg(msg);
    m_time = uint64_t(uint32_t(timestampMs)) * 1000u;
    TCANTimestamp t{};
    t.millis = uint32_t(timestampMs);
    m_LastError = m_parent.BusApi().Write(m_parent.Handle(), net, msg, t);
    return m_LastError == 0;
}

void TMivoMessage::SetID(int64_t id)
{
    std::lock_guard lock(m_parent.Lock());
    if (id >= 0 && id <= 0x1FFFFFFF)
        m_MsgBuff.SetID(uint32_t(id));
}

uint32_t TMivoMessage::MsgType() const
{
    std::lock_guard lock(m_parent.Lock());
    const TMsgBuff &m = m_MsgBuff;
    if (m.IsStatus())
        return 0x80;
    if (m.IsErrorFrame())
        return 0x40;
    if (m.IsErrorCounter())
        return 0x100;
    if (m.IsBusload())
        return 0x200;
    return (m.IsRTR() ? 1u : 0u) | (m.IsExtended() ? 2u : 0u) | (m.IsSelfReceive() ? 4u : 0u) |
           (m.IsSingleShot() ? 8u : 0u) | (m.IsFD() ? 0x400u : 0u) | (m.IsBRS() ? 0x800u : 0u) |
           (m.IsESI() ? 0x1000u : 0u);
}

void TMivoMessage::SetMsgType(uint32_t t)
{
    std::lock_guard lock(m_parent.Lock());
    TMsgBuff &m = m_MsgBuff;
    if (t & 0x80) {
        m.SetIsStatus(true);
    } else if (t & 0x40) {
        m.SetIsErrorFrame(true);
    } else if (t & 0x100) {
        m.SetIsErrorCounter(true);
    } else if (t & 0x200) {
        m.SetIsBusload(true);
    } else {
        const bool fd = t & 0x400;
        m.m_MsgType = uint16_t((t & 1 ? mtRemote : 0) | (t & 2 ? mtExtended : 0) | (t & 4 ? mtSelfReceive : 0) |
                               (t & 8 ? mtSingleShot : 0) | (fd ? mtFD : 0) | (fd && (t & 0x800) ? mtBRS : 0) |
                               (fd && (t & 0x1000) ? mtESI : 0));
    }
}

int32_t TMivoMessage::Data(int index) const
{
    std::lock_guard lock(m_parent.Lock());
    return index >= 0 && index < m_MsgBuff.DataLength() ? m_MsgBuff.GetData8(index) : -1;
}

void TMivoMessage::SetData(int index, int32_t value)
{
    std::lock_guard lock(m_parent.Lock());
    m_MsgBuff.SetData8(index, uint8_t(value));
}

uint64_t TMivoMessage::Time() const { return locked([&] { return m_time; }); }
uint64_t TMivoMessage::Period() const { return locked([&] { return m_llPeriod; }); }
uint8_t TMivoMessage::RcvClient() const { return locked([&] { return m_hRcvClient; }); }
uint8_t TMivoMessage::RcvNet() const { return locked([&] { return m_hRcvNet; }); }
uint32_t TMivoMessage::LastError() const { return locked([&] { return m_LastError; }); }
uint32_t TMivoMessage::ID() const { return locked([&] { return m_MsgBuff.ID(); }); }
uint16_t TMivoMessage::DLC() const { return locked([&] { return m_MsgBuff.DLC(); }); }
uint16_t TMivoMessage::DataLength() const { return locked([&] { return m_MsgBuff.DataLength(); }); }
Variant TMivoMessage::DataArray() const { return locked([&] { return m_MsgBuff.GetDataArray(); }); }

void TMivoMessage::SetDLC(int64_t code)
{
    std::lock_guard lock(m_parent.Lock());
    if (code >= 0 && code <= 0xFFFF)
        m_MsgBuff.SetDLC(uint16_t(code));
}

void TMivoMessage::SetDataLength(int64_t length)
{
    std::lock_guard lock(m_parent.Lock());
    if (length >= 0 && length <= 0xFFFF)
        m_MsgBuff.SetDataLength(uint16_t(length));
}

void TMivoMessage::SetDataArray(const Variant &array)
{
    const Variant v = array.dereferenced();
    if (!v.isArray() || v.array().elementType() != VT_UI1)
        arrayError("Array element size must be 1 (VT_UI1).");
    const SafeArray &a = v.array();
    if (a.dimensions() < 1)
        arrayError("Failed to get lower array bound.");
    const int32_t lower = a.lowerBound();
    if (lower != 0 && lower != 1)
        arrayError("Invalid lower array bound.");
    const int64_t count = int64_t(a.upperBound()) - lower + 1;
    if (count < 0)
        arrayError("Invalid number of elements in array");
    std::lock_guard lock(m_parent.Lock());
    TMsgBuff &m = m_MsgBuff;
    if (m.IsFD() && count > 64)
        arrayError("Too many data bytes in array for CAN FD message (max=64)");
    if (!m.IsFD() && count > 8)
        arrayError("Too many data bytes in array (max=8)");
    m.SetDataLength(uint16_t(count));
    // A count that is no CAN FD length leaves the length: copy what fits.
    m.SetData(reinterpret_cast<const uint8_t *>(a.bytes().constData()), uint16_t(count));
}

TMivoMessage *TMivoMessages::Add()
{
    std::lock_guard lock(m_parent.Lock());
    m_items.push_back(std::make_unique<TMivoMessage>(m_parent));
    return m_items.back().get();
}

int TMivoMessages::Count() const
{
    std::lock_guard lock(m_parent.Lock());
    return int(m_items.size());
}

TMivoMessage *TMivoMessages::Item(int index) const
{
    std::lock_guard lock(m_parent.Lock());
    return index >= 1 && index <= int(m_items.size()) ? m_items[size_t(index - 1)].get() : nullptr;
}
