#include "platform/driver/EntryCodec.h"

#include <ctime>

namespace Driver {

uint64_t nowMicros()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

bool entryToCanMsg(const RcvEntry &e, TCANMsg &msg)
{
    std::memset(&msg, 0, sizeof msg);
    switch (e.kind) {
    case KindFrame:
        if (e.flags & FlagFD)
            return false;
        msg.dwID = e.id;
        msg.bMsgType = uint8_t(((e.flags & FlagRemote) ? Type2Remote : 0) | ((e.flags & FlagExtended) ? Type2Extended : 0)
                               | ((e.flags & FlagSelfReceive) ? Type2SelfReceive : 0)
                               | ((e.flags & FlagSingleShot) ? Type2SingleShot : 0));
        msg.bDLC = e.dlc;
        std::memcpy(msg.data, e.data, e.len < 8 ? e.len : 8);
        return true;
    case KindStatus: {
        // Status flags travel in Motorola order: byte 3 holds bits 0 to 7.
        const uint32_t s = load<uint32_t>(e.data);
        msg.bMsgType = Type2Status;
        msg.bDLC = 4;
        msg.data[0] = uint8_t(s >> 24);
        msg.data[1] = uint8_t(s >> 16);
        msg.data[2] = uint8_t(s >> 8);
        msg.data[3] = uint8_t(s);
        return true;
    }
    case KindErrorFrame:
    case KindErrorCounter:
        msg.dwID = e.kind == KindErrorFrame ? e.id : 0;
        msg.bMsgType = Type2ErrorFrame;
        msg.bDLC = 4;
        std::memcpy(msg.data, e.data, 4);
        return true;
    default:
        return false;
    }
}

uint32_t record4Size(const RcvEntry &e)
{
    switch (e.kind) {
    case KindFrame:
        return (e.flags & FlagRemote) ? sizeof(can_msg_rtr_t) : (e.flags & FlagFD) ? sizeof(can_msg_fd_t) : sizeof(can_msg_t);
    case KindStatus: return sizeof(can_hwstatus_t);
    case KindErrorFrame: return sizeof(can_errorframe_t);
    case KindErrorCounter: return sizeof(RecordHeader) + 2;
    case KindBusload: return sizeof(can_busload_t);
    case KindEventPnP: return sizeof(can_event_pnp_t);
    case KindEventParam: return sizeof(can_event_param_t);
    }
    return 0;
}

static uint16_t msgType4(uint16_t flags)
{
    return uint16_t(((flags & FlagExtended) ? Type4Extended : 0) | ((flags & FlagSelfReceive) ? Type4SelfReceive : 0)
                    | ((flags & FlagSingleShot) ? Type4SingleShot : 0) | ((flags & FlagBRS) ? Type4BRS : 0)
                    | ((flags & FlagESI) ? Type4ESI : 0));
}

uint32_t entryToRecord4(const RcvEntry &e, uint8_t *out, uint32_t cap)
{
    const uint32_t size = record4Size(e);
    if (size == 0 || size > cap)
        return 0;
    std::memset(out, 0, size);
    RecordHeader h{};
    h.size = uint16_t(size);
    h.timestamp = e.time;
    std::memcpy(h.tag, e.tag, 8);
    h.client = e.client;
    h.net = e.net;
    switch (e.kind) {
    case KindFrame: {
        h.type = (e.flags & FlagRemote) ? RecMsgRtr : (e.flags & FlagFD) ? RecMsgFD : RecMsg;
        store<uint16_t>(out + 22, msgType4(e.flags));
        store<uint32_t>(out + 24, e.id);
        out[28] = e.dlc;
        if (!(e.flags & FlagRemote))
            std::memcpy(out + 29, e.data, (e.flags & FlagFD) ? e.len : (e.len < 8 ? e.len : 8));
        break;
    }
    case KindStatus:
        h.type = RecHwStatus;
        std::memcpy(out + 22, e.data, 4);
        break;
    case KindErrorFrame:
        h.type = RecErrorFrame;
        out[22] = uint8_t(e.id);
        std::memcpy(out + 23, e.data, 5);
        break;
    case KindErrorCounter:
        h.type = RecErrorCounterDecrement;
        out[22] = e.data[2];
        out[23] = e.data[3];
        break;
    case KindBusload:
        h.type = RecBusload;
        std::memcpy(out + 22, e.data, 2);
        break;
    case KindEventPnP:
        h.type = RecEventPnP;
        out[22] = e.data[0];
        std::memcpy(out + 23, e.data + 4, 4);
        out[27] = e.data[1];
        break;
    case KindEventParam:
        h.type = RecEventParam;
        std::memcpy(out + 22, e.data, 10);
        break;
    }
    std::memcpy(out, &h, sizeof h);
    return size;
}

namespace {

uint32_t overrunBit(RcvRingHeader *ring)
{
    if (ring->overrun.load(std::memory_order_relaxed) == 0)
        return 0;
    return ring->overrun.exchange(0) ? uint32_t(QOverrun) : 0u;
}

struct OneSink {
    TCANMsg &msg;
    uint8_t &net;
    TCANTimestamp &time;
    bool found = false;
    bool put(const RcvEntry &e)
    {
        if (found)
            return false;
        if (entryToCanMsg(e, msg)) {
            net = e.net;
            time = microsToTimestamp(e.time);
            found = true;
        }
        return true; // entries without an API 2 form are passed over
    }
    void reset() { found = false; }
};

struct MultiSink {
    TMultiReadEntry *out;
    uint32_t max;
    uint32_t count = 0;
    bool put(const RcvEntry &e)
    {
        if (count >= max)
            return false;
        TMultiReadEntry &m = out[count];
        if (entryToCanMsg(e, m.msg)) {
            m.hNet = e.net;
            m.time = microsToTimestamp(e.time);
            ++count;
        }
        return true;
    }
    void reset() { count = 0; }
};

struct RecordSink {
    uint8_t *out;
    uint32_t cap;
    uint32_t used = 0;
    bool put(const RcvEntry &e)
    {
        const uint32_t n = entryToRecord4(e, out + used, cap - used);
        if (n == 0)
            return record4Size(e) == 0; // unknown kinds are passed over
        used += n;
        return true;
    }
    void reset() { used = 0; }
};

} // namespace

uint32_t ringRead(RcvRingHeader *ring, TCANMsg &msg, uint8_t &net, TCANTimestamp &time)
{
    OneSink sink{msg, net, time};
    rcvRingTake(ring, sink);
    const uint32_t over = overrunBit(ring);
    return sink.found ? over : (uint32_t(QRcvEmpty) | over);
}

uint32_t ringReadMulti(RcvRingHeader *ring, uint32_t max, TMultiReadEntry *out, uint32_t &count)
{
    MultiSink sink{out, max};
    rcvRingTake(ring, sink);
    count = sink.count;
    const uint32_t over = overrunBit(ring);
    return count ? over : (uint32_t(QRcvEmpty) | over);
}

uint32_t ringReadRecords(RcvRingHeader *ring, uint8_t *out, uint32_t cap, uint32_t &bytes)
{
    RecordSink sink{out, cap};
    rcvRingTake(ring, sink);
    bytes = sink.used;
    const uint32_t over = overrunBit(ring);
    return bytes ? over : (uint32_t(QRcvEmpty) | over);
}

uint32_t frameBits(const RcvEntry &e, bool &dataPhase)
{
    dataPhase = false;
    if (e.kind != KindFrame)
        return 0;
    const bool ext = e.flags & FlagExtended;
    const uint32_t len = (e.flags & FlagRemote) ? 0 : e.len;
    if (!(e.flags & FlagFD))
        return (ext ? 64 : 44) + 8 * len + 3; // with the interframe space
    dataPhase = (e.flags & FlagBRS) != 0;
    const uint32_t crc = len > 16 ? 21 : 17;
    return (ext ? 48 : 29) + 8 * len + crc + 4 + 13;
}

} // namespace Driver
