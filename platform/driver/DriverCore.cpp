#include "platform/driver/DriverCore.h"

#include "platform/driver/EntryCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace Driver {

namespace {

class HeapRing : public TRingMemory {
public:
    explicit HeapRing(size_t bytes) : m_size(bytes)
    {
        void *p = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
        if (!p)
            throw std::bad_alloc();
        std::memset(p, 0, sizeof(RcvRingHeader));
        m_base.reset(p, std::free);
    }
    void *base() override { return m_base.get(); }
    size_t size() const override { return m_size; }
    std::shared_ptr<void> share() override { return m_base; }

private:
    std::shared_ptr<void> m_base;
    size_t m_size;
};

std::string fieldText(const char *p, size_t n)
{
    size_t len = 0;
    while (len < n && p[len])
        ++len;
    return std::string(p, len);
}

bool sameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Acceptance: an identifier passes when it agrees with the code in every bit
// that the mask marks as relevant.
bool codeMatch(uint32_t id, uint32_t code, uint32_t mask) { return (id & mask) == (code & mask); }

} // namespace

std::unique_ptr<TRingMemory> heapRingMemory(size_t bytes) { return std::make_unique<HeapRing>(bytes); }

void TParamValue::setText(const std::string &s)
{
    kind = Text;
    const size_t n = std::min<size_t>(s.size(), MaxStringParamLen);
    std::memset(data, 0, sizeof data);
    std::memcpy(data, s.data(), n);
    dataLen = uint16_t(n + 1);
}

std::string TParamValue::text() const { return fieldText(reinterpret_cast<const char *>(data), sizeof data); }

TDriverCore::TDriverCore(const TDriverConfig &config, TRingAllocator allocator)
    : m_config(config), m_allocator(std::move(allocator))
{
    for (const THardwareConfig &h : config.hardware) {
        if (h.handle < 1 || h.handle > MaxHw)
            continue;
        registerHardware(h.handle, h.driverNo, 0, 0, 0);
        m_hw[h.handle].name = h.name;
        m_hw[h.handle].fdCapable = h.fdCapable;
        m_hw[h.handle].devicePath = h.devicePath;
    }
    for (const TNetConfig &n : config.nets) {
        if (n.handle < 1 || n.handle > MaxNet)
            continue;
        if (n.fd) {
            const can_param_bitrate_fd_t r = n.hasTiming ? n.fdTiming : fdRecord(n.nominalBitrate, n.dataBitrate);
            registerNet4(n.handle, n.name, n.hw, reinterpret_cast<const uint8_t *>(&r), sizeof r);
        } else if (n.hasTiming) {
            registerNet4(n.handle, n.name, n.hw, reinterpret_cast<const uint8_t *>(&n.nom), sizeof n.nom);
        } else {
            registerNet(n.handle, n.name, n.hw, n.btr0btr1);
        }
    }
}

TDriverCore::~TDriverCore()
{
    for (Client &c : m_clients)
        if (c.ring)
            c.ring->alive.store(0);
}

// ---------------------------------------------------------------- hardware

uint32_t TDriverCore::registerHardware(uint8_t hHw, uint16_t driverNo, uint16_t busId, uint32_t portBase, uint16_t intNo)
{
    std::lock_guard lock(m_lock);
    if (hHw < 1 || hHw > MaxHw)
        return IllHw;
    if (m_hw[hHw].used)
        return HwInUse;
    Hardware &h = m_hw[hHw];
    h = Hardware();
    h.used = true;
    h.name = "Virtual Channel " + std::to_string(hHw);
    h.driverNo = driverNo;
    h.busId = busId;
    h.port = portBase;
    h.intNo = intNo;
    h.nom = nominalRecord(500000);
    h.fd = fdRecord(500000, 2000000);
    return Ok;
}

uint32_t TDriverCore::removeHardware(uint8_t hHw)
{
    std::lock_guard lock(m_lock);
    if (!hwOk(hHw))
        return IllHw;
    for (int n = 1; n <= MaxNet; ++n)
        if (m_nets[n].used && m_nets[n].hw == hHw)
            return NetInUse;
    m_hw[hHw] = Hardware();
    return Ok;
}

uint32_t TDriverCore::status(uint8_t hHw)
{
    std::lock_guard lock(m_lock);
    return hwOk(hHw) ? m_hw[hHw].statusFlags : uint32_t(IllHw);
}

uint32_t TDriverCore::resetHardware(uint8_t hHw)
{
    std::lock_guard lock(m_lock);
    if (!hwOk(hHw))
        return IllHw;
    Hardware &h = m_hw[hHw];
    const bool changed = h.statusFlags != 0;
    h.statusFlags = 0;
    if (changed) {
        RcvEntry e{};
        e.kind = KindStatus;
        e.time = nowMicros();
        e.len = 4;
        pushToHardware(hHw, e, [](const Client &) { return true; });
        flushWakes();
    }
    h.busyNs = 0;
    return Ok;
}

// -------------------------------------------------------------------- nets

void TDriverCore::initNet(Net &n, const std::string &name, uint8_t hw, bool fd)
{
    n = Net();
    n.used = true;
    n.name = name.substr(0, MaxNameLen);
    n.hw = hw;
    n.fd = fd;
}

int TDriverCore::findNet(const std::string &name) const
{
    for (int n = 1; n <= MaxNet; ++n)
        if (m_nets[n].used && sameName(m_nets[n].name, name))
            return n;
    return 0;
}

uint32_t TDriverCore::registerNet(uint8_t hNet, const std::string &name, uint8_t hHw, uint16_t btr)
{
    std::lock_guard lock(m_lock);
    if (hNet < 1 || hNet > MaxNet)
        return IllNet;
    if (hHw != 0 && !hwOk(hHw))
        return IllHw;
    if (m_nets[hNet].used)
        return NetInUse;
    if (name.empty() || findNet(name))
        return IllParamVal;
    Net &n = m_nets[hNet];
    initNet(n, name, hHw, false);
    n.btr = btr;
    n.nom = nominalRecord(bitrateOfBtr(btr));
    n.fdRec = fdRecord(bitrateOfBtr(btr), 2000000);
    if (hHw)
        m_hw[hHw].btr = btr;
    return Ok;
}

uint32_t TDriverCore::registerNet4(uint8_t hNet, const std::string &name, uint8_t hHw, const uint8_t *rec, uint32_t len)
{
    std::lock_guard lock(m_lock);
    if (hNet < 1 || hNet > MaxNet)
        return IllNet;
    if (hHw != 0 && !hwOk(hHw))
        return IllHw;
    if (m_nets[hNet].used)
        return NetInUse;
    if (name.empty() || findNet(name) || len < 4)
        return IllParamVal;
    const uint16_t type = load<uint16_t>(rec + 2);
    Net n;
    initNet(n, name, hHw, false);
    if (type == ParamBitrateFD && len >= sizeof(can_param_bitrate_fd_t)) {
        if (hNet < MinNetFD)
            return IllNet; // CAN FD nets take their handles from 33 up
        std::memcpy(&n.fdRec, rec, sizeof n.fdRec);
        n.fd = true;
        n.nom = nominalRecord(0);
        n.nom.f_core = n.fdRec.f_core;
        n.nom.brp = n.fdRec.nom_brp;
        n.nom.tseg1 = n.fdRec.nom_tseg1;
        n.nom.tseg2 = n.fdRec.nom_tseg2;
        n.nom.sjw = n.fdRec.nom_sjw;
    } else if (type == ParamBitrateNom && len >= sizeof(can_param_bitrate_nom_t)) {
        std::memcpy(&n.nom, rec, sizeof n.nom);
        n.fdRec = fdRecord(bitrateOfNominal(n.nom), 2000000);
        n.btr = btr0btr1For(bitrateOfNominal(n.nom));
    } else if (type == ParamBitrate && len >= 16) {
        n.btr = uint16_t(load<uint32_t>(rec + 12));
        n.nom = nominalRecord(bitrateOfBtr(n.btr));
        n.fdRec = fdRecord(bitrateOfBtr(n.btr), 2000000);
    } else {
        return IllParamVal;
    }
    if (n.nom.f_core == 0 || bitrateOfNominal(n.nom) == 0)
        return IllParamVal;
    n.nom.base.size = sizeof n.nom;
    n.nom.base.type = ParamBitrateNom;
    n.fdRec.base.size = sizeof n.fdRec;
    n.fdRec.base.type = ParamBitrateFD;
    m_nets[hNet] = n;
    ++m_generation;
    return Ok;
}

void TDriverCore::removeNetLocked(uint8_t h)
{
    for (Client &c : m_clients)
        if (c.used && (c.nets >> (h - 1) & 1)) {
            c.nets &= ~(uint64_t(1) << (h - 1));
            c.filters[h] = Filter();
            if (c.ring)
                c.ring->netsMask.store(c.nets);
        }
    m_nets[h] = Net();
    ++m_generation;
    rebuildListeners();
}

uint32_t TDriverCore::removeNet(uint8_t hNet)
{
    std::lock_guard lock(m_lock);
    if (!netOk(hNet))
        return IllNet;
    for (const Client &c : m_clients)
        if (c.used && (c.nets >> (hNet - 1) & 1))
            return NetInUse;
    removeNetLocked(hNet);
    return Ok;
}

uint32_t TDriverCore::closeAll()
{
    std::lock_guard lock(m_lock);
    for (int c = 1; c <= MaxClient; ++c)
        if (m_clients[c].used)
            removeClientLocked(uint8_t(c));
    for (Net &n : m_nets)
        n = Net();
    for (Hardware &h : m_hw)
        h = Hardware();
    m_delayed.clear();
    ++m_generation;
    rebuildListeners();
    return Ok;
}

// ----------------------------------------------------------------- clients

uint32_t TDriverCore::registerClient(const std::string &name, uint32_t hWnd, uint64_t owner, uint8_t &hClient)
{
    std::lock_guard lock(m_lock);
    hClient = 0;
    if (name.empty())
        return IllParamVal;
    int free = 0;
    for (int c = 1; c <= MaxClient && !free; ++c)
        if (!m_clients[c].used)
            free = c;
    if (!free)
        return Resource;
    std::unique_ptr<TRingMemory> mem;
    try {
        mem = m_allocator(rcvRingBytes(RingCapacity));
    } catch (...) {
        return Resource;
    }
    if (!mem)
        return Resource;
    Client &c = m_clients[free];
    c = Client();
    c.used = true;
    c.name = name.substr(0, MaxNameLen);
    c.hWnd = hWnd;
    c.owner = owner;
    c.mem = std::move(mem);
    c.ring = new (c.mem->base()) RcvRingHeader();
    c.ring->magic = RcvRingMagic;
    c.ring->capacity = RingCapacity;
    c.ring->limit.store(c.rcvQueueSize);
    c.ring->alive.store(1);
    hClient = uint8_t(free);
    return Ok;
}

void TDriverCore::removeClientLocked(uint8_t h)
{
    Client &c = m_clients[h];
    if (c.ring) {
        c.ring->netsMask.store(0);
        c.ring->alive.store(0);
        c.ring->wakeSeq.fetch_add(1);
        futexWake(&c.ring->wakeSeq);
    }
    m_delayed.erase(std::remove_if(m_delayed.begin(), m_delayed.end(), [h](const TSendFrame &f) { return f.client == h; }),
                    m_delayed.end());
    c = Client();
    rebuildListeners();
}

uint32_t TDriverCore::removeClient(uint8_t hClient)
{
    std::lock_guard lock(m_lock);
    if (!clientOk(hClient))
        return IllClient;
    removeClientLocked(hClient);
    return Ok;
}

void TDriverCore::removeClientsOf(uint64_t owner)
{
    std::lock_guard lock(m_lock);
    for (int c = 1; c <= MaxClient; ++c)
        if (m_clients[c].used && m_clients[c].owner == owner)
            removeClientLocked(uint8_t(c));
}

bool TDriverCore::clientOwnedBy(uint8_t hClient, uint64_t owner) const
{
    std::lock_guard lock(m_lock);
    return clientOk(hClient) && m_clients[hClient].owner == owner;
}

uint32_t TDriverCore::connectToNet(uint8_t hClient, const std::string &netName, uint8_t &hNet)
{
    std::lock_guard lock(m_lock);
    hNet = 0;
    if (!clientOk(hClient))
        return IllClient;
    const int n = findNet(netName);
    if (!n)
        return IllNet;
    Client &c = m_clients[hClient];
    hNet = uint8_t(n);
    if (c.nets >> (n - 1) & 1)
        return Ok;
    c.nets |= uint64_t(1) << (n - 1);
    c.filters[n] = Filter();
    c.ring->netsMask.store(c.nets);
    rebuildListeners();
    return Ok;
}

uint32_t TDriverCore::disconnectFromNet(uint8_t hClient, uint8_t hNet)
{
    std::lock_guard lock(m_lock);
    if (const uint32_t r = checkClientNet(hClient, hNet); r != Ok)
        return r;
    Client &c = m_clients[hClient];
    c.nets &= ~(uint64_t(1) << (hNet - 1));
    c.filters[hNet] = Filter();
    c.ring->netsMask.store(c.nets);
    rebuildListeners();
    return Ok;
}

uint32_t TDriverCore::checkClientNet(uint8_t hClient, uint8_t hNet) const
{
    if (!clientOk(hClient))
        return IllClient;
    if (!netOk(hNet) || !(m_clients[hClient].nets >> (hNet - 1) & 1))
        return IllNet;
    return Ok;
}

void TDriverCore::rebuildListeners()
{
    for (auto &l : m_listeners)
        l.clear();
    for (auto &l : m_netListeners)
        l.clear();
    for (int c = 1; c <= MaxClient; ++c) {
        const Client &cl = m_clients[c];
        if (!cl.used)
            continue;
        for (int n = 1; n <= MaxNet; ++n)
            if (cl.nets >> (n - 1) & 1) {
                const uint8_t hw = m_nets[n].hw;
                (hw ? m_listeners[hw] : m_netListeners[n]).push_back({uint8_t(c), uint8_t(n)});
            }
    }
}

// ----------------------------------------------------------------- filters

uint32_t TDriverCore::registerMsg(uint8_t hClient, uint8_t hNet, const TCANMsg *first, const TCANMsg *second)
{
    std::lock_guard lock(m_lock);
    if (const uint32_t r = checkClientNet(hClient, hNet); r != Ok)
        return r;
    Client &c = m_clients[hClient];
    if (!first && !second)
        return IllParamVal;
    const TCANMsg &a = first ? *first : *second;
    const TCANMsg &b = second ? *second : *first;
    const bool ext = (a.bMsgType & Type2Extended) != 0;
    const uint32_t limit = ext ? 0x1FFFFFFFu : 0x7FFu;
    if (a.dwID > limit || b.dwID > limit)
        return IllParamVal;
    Filter &f = c.filters[hNet];
    f.closed = false;
    f.ranges.push_back({std::min(a.dwID, b.dwID), std::max(a.dwID, b.dwID), ext});
    return Ok;
}

uint32_t TDriverCore::removeAllMsgs(uint8_t hClient, uint8_t hNet)
{
    std::lock_guard lock(m_lock);
    if (const uint32_t r = checkClientNet(hClient, hNet); r != Ok)
        return r;
    Client &c = m_clients[hClient];
    Filter &f = c.filters[hNet];
    f.ranges.clear();
    f.closed = true;
    return Ok;
}

uint32_t TDriverCore::setClientFilter(uint8_t hClient, uint8_t hNet, bool extended, uint32_t code, uint32_t mask)
{
    std::lock_guard lock(m_lock);
    if (const uint32_t r = checkClientNet(hClient, hNet); r != Ok)
        return r;
    Client &c = m_clients[hClient];
    Filter &f = c.filters[hNet];
    (extended ? f.codeExt : f.codeStd) = code;
    (extended ? f.maskExt : f.maskStd) = mask;
    f.closed = false;
    return Ok;
}

bool TDriverCore::accepts(const Client &c, uint8_t net, const RcvEntry &e) const
{
    if (e.kind != KindFrame)
        return e.kind != KindErrorFrame || c.errFrames != 0;
    const Filter &f = c.filters[net];
    if (f.closed)
        return false;
    const bool ext = e.flags & FlagExtended;
    if (!(ext ? codeMatch(e.id, f.codeExt, f.maskExt) : codeMatch(e.id, f.codeStd, f.maskStd)))
        return false;
    if (f.ranges.empty())
        return true;
    for (const Filter::Range &r : f.ranges)
        if (r.ext == ext && e.id >= r.from && e.id <= r.to)
            return true;
    return false;
}

// ----------------------------------------------------------------- writing

uint32_t TDriverCore::frameFromWrite(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &t,
                                     TSendFrame &f)
{
    if (msg.bMsgType & (Type2ErrorFrame | Type2Status | Type2SelfReceive))
        return IllParamVal;
    const bool ext = msg.bMsgType & Type2Extended;
    if (msg.dwID > (ext ? 0x1FFFFFFFu : 0x7FFu) || msg.bDLC > 15)
        return IllParamVal;
    f = TSendFrame();
    f.client = hClient;
    f.net = hNet;
    f.sendTime = timestampToMicros(t);
    RcvEntry &e = f.entry;
    e.kind = KindFrame;
    e.id = msg.dwID;
    e.flags = uint16_t((ext ? FlagExtended : 0) | ((msg.bMsgType & Type2Remote) ? FlagRemote : 0)
                       | ((msg.bMsgType & Type2SingleShot) ? FlagSingleShot : 0));
    e.dlc = msg.bDLC;
    e.len = uint8_t(std::min<int>(msg.bDLC, 8));
    if (!(e.flags & FlagRemote))
        std::memcpy(e.data, msg.data, e.len);
    return Ok;
}

uint32_t TDriverCore::frameFromRecord(const uint8_t *rec, uint32_t len, TSendFrame &f, uint32_t &used)
{
    used = 0;
    if (len < sizeof(RecordHeader))
        return IllParamVal;
    RecordHeader h;
    std::memcpy(&h, rec, sizeof h);
    uint32_t need = 0;
    switch (h.type) {
    case RecMsg: need = sizeof(can_msg_t); break;
    case RecMsgRtr: need = sizeof(can_msg_rtr_t); break;
    case RecMsgFD: need = sizeof(can_msg_fd_t); break;
    default: return IllParamVal; // only frames can be written
    }
    if (h.size < need || h.size > len)
        return IllParamVal;
    used = h.size;
    const uint16_t type4 = load<uint16_t>(rec + 22);
    const uint32_t id = load<uint32_t>(rec + 24);
    const uint8_t dlc = rec[28];
    const bool ext = type4 & Type4Extended;
    if (id > (ext ? 0x1FFFFFFFu : 0x7FFu) || dlc > 15)
        return IllParamVal;
    if ((type4 & (Type4BRS | Type4ESI)) && h.type != RecMsgFD)
        return IllParamVal;
    f = TSendFrame();
    f.client = h.client;
    f.net = h.net;
    f.sendTime = h.timestamp;
    RcvEntry &e = f.entry;
    e.kind = KindFrame;
    e.id = id;
    e.dlc = dlc;
    std::memcpy(e.tag, h.tag, 8);
    e.flags = uint16_t((ext ? FlagExtended : 0) | ((type4 & Type4SingleShot) ? FlagSingleShot : 0)
                       | ((type4 & Type4BRS) ? FlagBRS : 0) | ((type4 & Type4ESI) ? FlagESI : 0));
    if (h.type == RecMsgRtr) {
        e.flags |= FlagRemote;
        e.len = 0;
    } else if (h.type == RecMsgFD) {
        e.flags |= FlagFD;
        e.len = uint8_t(fdDlcToLength(dlc));
        std::memcpy(e.data, rec + 29, e.len);
    } else {
        e.len = uint8_t(std::min<int>(dlc, 8));
        std::memcpy(e.data, rec + 29, e.len);
    }
    return Ok;
}

uint32_t TDriverCore::checkWrite(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &t,
                                 TSendFrame &f) const
{
    if (const uint32_t r = checkClientNet(hClient, hNet); r != Ok)
        return r;
    return frameFromWrite(hClient, hNet, msg, t, f);
}

uint32_t TDriverCore::checkRecord(const uint8_t *rec, uint32_t len, TSendFrame &f, uint32_t &used) const
{
    const uint32_t r = frameFromRecord(rec, len, f, used);
    if (r != Ok)
        return r;
    if (!clientOk(f.client))
        return IllClient;
    if (!netOk(f.net) || !(m_clients[f.client].nets >> (f.net - 1) & 1))
        return IllNet;
    if ((f.entry.flags & FlagFD) && !m_nets[f.net].fd)
        return IllParamVal;
    return Ok;
}

uint64_t TDriverCore::fdNetMask() const
{
    std::lock_guard lock(m_lock);
    uint64_t mask = 0;
    for (int n = 1; n <= MaxNet; ++n)
        if (m_nets[n].used && m_nets[n].fd)
            mask |= uint64_t(1) << (n - 1);
    return mask;
}

uint32_t TDriverCore::write(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &t)
{
    std::lock_guard lock(m_lock);
    TSendFrame f;
    const uint32_t r = checkWrite(hClient, hNet, msg, t, f);
    if (r != Ok)
        return r;
    sendOrDelay(f);
    return Ok;
}

uint32_t TDriverCore::writeRecord(const uint8_t *rec, uint32_t len, uint32_t &used)
{
    std::lock_guard lock(m_lock);
    TSendFrame f;
    const uint32_t r = checkRecord(rec, len, f, used);
    if (r != Ok)
        return r;
    sendOrDelay(f);
    return Ok;
}

void TDriverCore::sendOrDelay(const TSendFrame &f)
{
    const uint64_t now = nowMicros();
    if (f.sendTime > now) {
        m_delayed.insert(std::upper_bound(m_delayed.begin(), m_delayed.end(), f,
                                          [](const TSendFrame &a, const TSendFrame &b) { return a.sendTime < b.sendTime; }),
                         f);
        return;
    }
    deliver(f, now);
    flushWakes();
}

void TDriverCore::sendBatch(const TSendFrame *frames, size_t count)
{
    std::lock_guard lock(m_lock);
    const uint64_t now = nowMicros();
    for (size_t i = 0; i < count; ++i) {
        const TSendFrame &f = frames[i];
        // The connection may have changed since the writer looked.
        if (!clientOk(f.client) || !netOk(f.net) || !(m_clients[f.client].nets >> (f.net - 1) & 1))
            continue;
        if ((f.entry.flags & FlagFD) && !m_nets[f.net].fd)
            continue;
        if (f.sendTime > now) {
            m_delayed.insert(std::upper_bound(m_delayed.begin(), m_delayed.end(), f,
                                              [](const TSendFrame &a, const TSendFrame &b) { return a.sendTime < b.sendTime; }),
                             f);
            continue;
        }
        deliver(f, now);
    }
    flushWakes();
}

void TDriverCore::push(Client &c, const RcvEntry &e)
{
    RcvRingHeader *r = c.ring;
    const uint64_t tail = r->tail.load(std::memory_order_acquire);
    uint64_t fill = c.head - tail;
    if (tail > c.head) {
        // A reader spoiled the shared tail: drop what is queued.
        r->tail.store(c.head, std::memory_order_release);
        fill = 0;
    }
    const uint32_t limit = std::min<uint32_t>(std::max<uint32_t>(c.rcvQueueSize, 1), RingCapacity);
    if (fill >= limit) {
        r->overrun.store(1, std::memory_order_relaxed);
        return;
    }
    rcvEntries(r)[c.head & (RingCapacity - 1)] = e;
    ++c.head;
    r->head.store(c.head, std::memory_order_release);
    ++c.rcvMsgs;
    if (m_toWake.empty() || m_toWake.back() != r)
        m_toWake.push_back(r);
}

void TDriverCore::flushWakes()
{
    if (m_toWake.empty())
        return;
    // Pairs with the reader, which counts itself a waiter before it looks at
    // the head: one of the two sides sees the other.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    for (RcvRingHeader *r : m_toWake)
        if (r->waiters.load(std::memory_order_relaxed)) {
            r->wakeSeq.fetch_add(1, std::memory_order_release);
            futexWake(&r->wakeSeq);
        }
    m_toWake.clear();
}

void TDriverCore::deliver(const TSendFrame &f, uint64_t time)
{
    const Net &src = m_nets[f.net];
    RcvEntry e = f.entry;
    e.time = time;
    e.client = f.client;
    bool dataPhase = false;
    const uint32_t bits = frameBits(e, dataPhase);
    if (src.hw) {
        Hardware &h = m_hw[src.hw];
        ++h.xmtMsgs;
        h.xmtBits += bits;
        const uint32_t bps = std::max<uint32_t>(bitrateOfNominal(src.nom), 1);
        const uint32_t dps = dataPhase ? std::max<uint32_t>(dataBitrateOfFD(src.fdRec), 1) : bps;
        const uint32_t slow = dataPhase ? 30 : bits;
        h.busyNs += uint64_t(slow) * 1000000000u / bps + uint64_t(bits - slow) * 1000000000u / dps;
    }
    ++m_clients[f.client].xmtMsgs;
    const std::vector<Listener> &ls = src.hw ? m_listeners[src.hw] : m_netListeners[f.net];
    for (const Listener &l : ls) {
        Client &c = m_clients[l.client];
        if (l.client == f.client) {
            if (!c.selfReceive || l.net != f.net)
                continue;
            RcvEntry echo = e;
            echo.flags |= FlagSelfReceive;
            echo.net = l.net;
            push(c, echo);
            continue;
        }
        if ((e.flags & FlagFD) && !m_nets[l.net].fd)
            continue; // a classic net cannot carry a CAN FD frame
        if (!accepts(c, l.net, e))
            continue;
        e.net = l.net;
        push(c, e);
    }
}

void TDriverCore::pushToHardware(uint8_t hw, const RcvEntry &e, bool (*wants)(const Client &))
{
    uint64_t seen = 0;
    for (const Listener &l : m_listeners[hw]) {
        Client &c = m_clients[l.client];
        if ((seen >> (l.client - 1) & 1) || !wants(c) || !accepts(c, l.net, e))
            continue;
        seen |= uint64_t(1) << (l.client - 1);
        RcvEntry x = e;
        x.net = l.net;
        push(c, x);
    }
}

uint64_t TDriverCore::tick(uint64_t now)
{
    std::lock_guard lock(m_lock);
    size_t due = 0;
    while (due < m_delayed.size() && m_delayed[due].sendTime <= now)
        ++due;
    for (size_t i = 0; i < due; ++i) {
        const TSendFrame &f = m_delayed[i];
        if (clientOk(f.client) && netOk(f.net) && (m_clients[f.client].nets >> (f.net - 1) & 1))
            deliver(f, f.sendTime);
    }
    m_delayed.erase(m_delayed.begin(), m_delayed.begin() + due);
    uint64_t next = m_delayed.empty() ? 0 : m_delayed.front().sendTime;
    for (int hw = 1; hw <= MaxHw; ++hw) {
        Hardware &h = m_hw[hw];
        if (!h.used || !h.busloadSampling)
            continue;
        const uint64_t interval = (h.busloadSampling < 10 ? 100 : h.busloadSampling) * 1000ull;
        if (h.lastSample == 0) {
            h.lastSample = now;
            h.busyNs = 0;
        } else if (now - h.lastSample >= interval) {
            const uint64_t percent = std::min<uint64_t>(100, h.busyNs / 10 / std::max<uint64_t>(now - h.lastSample, 1));
            RcvEntry e{};
            e.kind = KindBusload;
            e.time = now;
            e.len = 2;
            store<uint16_t>(e.data, uint16_t(percent));
            pushToHardware(uint8_t(hw), e, [](const Client &c) { return c.busloadRecords != 0; });
            h.lastSample = now;
            h.busyNs = 0;
        }
        const uint64_t at = h.lastSample + interval;
        next = next ? std::min(next, at) : at;
    }
    flushWakes();
    return next;
}

// ----------------------------------------------------------------- reading

uint32_t TDriverCore::read(uint8_t hClient, TCANMsg &msg, uint8_t &hNet, TCANTimestamp &time)
{
    std::memset(&msg, 0, sizeof msg);
    hNet = 0;
    time = TCANTimestamp{};
    tick(nowMicros());
    std::lock_guard lock(m_lock);
    if (!clientOk(hClient))
        return IllClient;
    return ringRead(m_clients[hClient].ring, msg, hNet, time);
}

uint32_t TDriverCore::readMulti(uint8_t hClient, uint32_t max, TMultiReadEntry *out, uint32_t &count)
{
    count = 0;
    tick(nowMicros());
    std::lock_guard lock(m_lock);
    if (!clientOk(hClient))
        return IllClient;
    return ringReadMulti(m_clients[hClient].ring, std::min<uint32_t>(max, MaxReadMulti), out, count);
}

uint32_t TDriverCore::readRecords(uint8_t hClient, uint8_t *out, uint32_t cap, uint32_t &bytes)
{
    bytes = 0;
    tick(nowMicros());
    std::lock_guard lock(m_lock);
    if (!clientOk(hClient))
        return IllClient;
    return ringReadRecords(m_clients[hClient].ring, out, cap, bytes);
}

uint32_t TDriverCore::resetClient(uint8_t hClient)
{
    std::lock_guard lock(m_lock);
    if (!clientOk(hClient))
        return IllClient;
    Client &c = m_clients[hClient];
    c.ring->tail.store(c.head, std::memory_order_release);
    c.ring->overrun.store(0);
    return Ok;
}

TRingMemory *TDriverCore::clientRing(uint8_t hClient) const
{
    std::lock_guard lock(m_lock);
    return clientOk(hClient) ? m_clients[hClient].mem.get() : nullptr;
}

std::shared_ptr<void> TDriverCore::shareClientRing(uint8_t hClient, RcvRingHeader *&ring) const
{
    std::lock_guard lock(m_lock);
    std::shared_ptr<void> keep = clientOk(hClient) && m_clients[hClient].mem ? m_clients[hClient].mem->share() : nullptr;
    ring = keep ? m_clients[hClient].ring : nullptr;
    return keep;
}

// -------------------------------------------------------------- parameters

uint32_t TDriverCore::getParam(ObjClass cls, uint32_t handle, uint16_t param, TParamValue &out)
{
    std::lock_guard lock(m_lock);
    out = TParamValue();
    switch (cls) {
    case ObjDriver: return driverParam(false, param, out);
    case ObjHardware: return hwOk(handle) ? hwParam(false, m_hw[handle], param, out) : uint32_t(IllHw);
    case ObjNet: return netOk(handle) ? netParam(false, uint8_t(handle), param, out) : uint32_t(IllNet);
    case ObjClient: return clientOk(handle) ? clientParam(false, uint8_t(handle), param, out) : uint32_t(IllClient);
    default: return IllParamType;
    }
}

uint32_t TDriverCore::setParam(ObjClass cls, uint32_t handle, uint16_t param, const TParamValue &in)
{
    std::lock_guard lock(m_lock);
    TParamValue v = in;
    uint32_t r;
    switch (cls) {
    case ObjDriver: r = driverParam(true, param, v); break;
    case ObjHardware: r = hwOk(handle) ? hwParam(true, m_hw[handle], param, v) : uint32_t(IllHw); break;
    case ObjNet: r = netOk(handle) ? netParam(true, uint8_t(handle), param, v) : uint32_t(IllNet); break;
    case ObjClient: r = clientOk(handle) ? clientParam(true, uint8_t(handle), param, v) : uint32_t(IllClient); break;
    default: return IllParamType;
    }
    if (r == Ok && cls != ObjClient)
        paramEvent(cls, handle, param);
    return r;
}

void TDriverCore::paramEvent(ObjClass cls, uint32_t handle, uint16_t param)
{
    RcvEntry e{};
    e.kind = KindEventParam;
    e.time = nowMicros();
    e.len = 10;
    store<uint32_t>(e.data, cls);
    store<uint32_t>(e.data + 4, handle);
    store<uint16_t>(e.data + 8, param);
    for (Client &c : m_clients)
        if (c.used && c.events)
            push(c, e);
    flushWakes();
}

namespace {

uint32_t bytesParam(bool set, TParamValue &v, void *field, size_t size)
{
    if (set) {
        if (v.dataLen < size)
            return IllParamVal;
        std::memcpy(field, v.data, size);
        return Ok;
    }
    v.kind = TParamValue::Bytes;
    std::memcpy(v.data, field, size);
    v.dataLen = uint16_t(size);
    return Ok;
}

uint32_t numberParam(bool set, TParamValue &v, uint32_t &field)
{
    if (set)
        field = v.number;
    else
        v.number = field;
    return Ok;
}

uint32_t readOnly(bool set, TParamValue &v, uint32_t value)
{
    if (set)
        return IllParamType;
    v.number = value;
    return Ok;
}

uint32_t extraParam(bool set, TParamValue &v, std::map<uint16_t, uint32_t> &extra, uint16_t p)
{
    if (set) {
        if (v.kind != TParamValue::Number)
            return IllParamType;
        extra[p] = v.number;
        return Ok;
    }
    auto it = extra.find(p);
    if (it == extra.end())
        return IllParamType;
    v.number = it->second;
    return Ok;
}

uint32_t textParam(bool set, TParamValue &v, std::string &field, size_t maxLen)
{
    if (set) {
        const std::string t = v.text();
        if (t.empty() || t.size() > maxLen)
            return IllParamVal;
        field = t;
        return Ok;
    }
    v.setText(field);
    return Ok;
}

} // namespace

uint32_t TDriverCore::hwParam(bool set, Hardware &h, uint16_t p, TParamValue &v)
{
    uint32_t tmp;
    switch (p) {
    case ParamBusError:
        // The error state of the virtual bus; setting it stands in for a bus
        // that goes wrong, and its clients get the status message.
        if (!set) {
            v.number = h.statusFlags;
            return Ok;
        }
        if (v.number != h.statusFlags) {
            h.statusFlags = v.number;
            RcvEntry e{};
            e.kind = KindStatus;
            e.time = nowMicros();
            e.len = 4;
            store<uint32_t>(e.data, h.statusFlags);
            pushToHardware(uint8_t(&h - m_hw), e, [](const Client &) { return true; });
            flushWakes();
        }
        return Ok;
    case ParamHwDriverNo: return readOnly(set, v, h.driverNo);
    case ParamName: return textParam(set, v, h.name, 32);
    case ParamHwPort: return readOnly(set, v, h.port);
    case ParamHwInt: return readOnly(set, v, h.intNo);
    case ParamBitrate:
        tmp = h.btr;
        numberParam(set, v, tmp);
        h.btr = uint16_t(tmp);
        return Ok;
    case ParamActive: return readOnly(set, v, 1);
    case ParamRcvMsgCnt: return readOnly(set, v, h.rcvMsgs);
    case ParamXmtMsgCnt: return readOnly(set, v, h.xmtMsgs);
    case ParamXmtBitCnt: return readOnly(set, v, h.xmtBits);
    case ParamMsgCnt: return readOnly(set, v, h.xmtMsgs);
    case ParamBitCnt: return readOnly(set, v, h.xmtBits);
    case ParamHwController: return readOnly(set, v, 0);
    case ParamHwControllerCount: return readOnly(set, v, 1);
    // Each virtual card sits in a slot of its own, numbered by its handle,
    // so that tools showing the PCI position can tell the cards apart.
    case ParamHwBus: return readOnly(set, v, h.busId);
    case ParamHwDevice: return readOnly(set, v, uint32_t(&h - m_hw));
    case ParamListenOnly: return numberParam(set, v, h.listenOnly);
    case ParamHwDeviceNo: return readOnly(set, v, 0);
    case ParamFirmwareMajor: return readOnly(set, v, m_config.major);
    case ParamFirmwareMinor: return readOnly(set, v, m_config.minor);
    case ParamFirmwareRevision: return readOnly(set, v, m_config.revision);
    case ParamBusloadSampling:
        numberParam(set, v, h.busloadSampling);
        if (set)
            h.lastSample = 0;
        return Ok;
    case ParamHw110: return bytesParam(set, v, h.data110, sizeof h.data110);
    case ParamIsFD: return readOnly(set, v, h.fdCapable ? 1 : 0);
    case ParamIsoMode:
        tmp = uint32_t(h.isoMode);
        numberParam(set, v, tmp);
        h.isoMode = int32_t(tmp);
        return Ok;
    case ParamDevicePath:
        if (set)
            return IllParamType;
        v.setText(!h.devicePath.empty() ? h.devicePath
                                        : "\\\\?\\VIRTUAL#VID_0000&PID_0001#" + std::to_string(&h - m_hw));
        return Ok;
    case ParamBitrateNom: return set ? uint32_t(IllParamType) : bytesParam(false, v, &h.nom, sizeof h.nom);
    case ParamBitrateFD:
        if (!h.fdCapable)
            return IllParamType;
        return set ? uint32_t(IllParamType) : bytesParam(false, v, &h.fd, sizeof h.fd);
    default: return extraParam(set, v, h.extra, p);
    }
}

uint32_t TDriverCore::netParam(bool set, uint8_t handle, uint16_t p, TParamValue &v)
{
    Net &n = m_nets[handle];
    uint32_t tmp;
    switch (p) {
    case ParamName:
        if (set) {
            const std::string t = v.text();
            const int other = findNet(t);
            if (t.empty() || t.size() > size_t(MaxNameLen) || (other && other != handle))
                return IllParamVal;
            n.name = t;
            return Ok;
        }
        v.setText(n.name);
        return Ok;
    case ParamBitrate:
        tmp = n.btr;
        numberParam(set, v, tmp);
        n.btr = uint16_t(tmp);
        return Ok;
    case ParamNetHw: return readOnly(set, v, n.hw);
    case ParamPresetHw: return readOnly(set, v, n.hw);
    case ParamNetClients: {
        if (set)
            return IllParamType;
        v.kind = TParamValue::Bytes;
        v.dataLen = MaxClient + 1;
        for (int c = 1; c <= MaxClient; ++c)
            if (m_clients[c].used && (m_clients[c].nets >> (handle - 1) & 1))
                v.data[c] = uint8_t(c);
        return Ok;
    }
    case ParamHwController:
        tmp = n.channel;
        return numberParam(set, v, n.channel);
    case ParamListenOnly: return numberParam(set, v, n.listenOnly);
    case ParamHwDeviceNo: return numberParam(set, v, n.deviceNo);
    case ParamIsFD: return readOnly(set, v, n.fd ? 1 : 0);
    case ParamIsoMode:
        tmp = uint32_t(n.isoMode);
        numberParam(set, v, tmp);
        n.isoMode = int32_t(tmp);
        return Ok;
    case ParamBitrateNom:
        if (n.fd)
            return IllParamType;
        return set ? uint32_t(IllParamType) : bytesParam(false, v, &n.nom, sizeof n.nom);
    case ParamBitrateFD:
        if (!n.fd)
            return IllParamType;
        return set ? uint32_t(IllParamType) : bytesParam(false, v, &n.fdRec, sizeof n.fdRec);
    default: return extraParam(set, v, n.extra, p);
    }
}

uint32_t TDriverCore::clientParam(bool set, uint8_t handle, uint16_t p, TParamValue &v)
{
    Client &c = m_clients[handle];
    int firstNet = 0;
    for (int n = 1; n <= MaxNet && !firstNet; ++n)
        if (c.nets >> (n - 1) & 1)
            firstNet = n;
    switch (p) {
    case ParamName: return set ? uint32_t(IllParamType) : (v.setText(c.name), uint32_t(Ok));
    case ParamAccCode: return readOnly(set, v, firstNet ? c.filters[firstNet].codeStd : 0);
    case ParamAccMask: return readOnly(set, v, firstNet ? c.filters[firstNet].maskStd : 0);
    case ParamXmtQueueFill: return readOnly(set, v, 0); // frames leave at once
    case ParamRcvQueueFill: {
        const uint64_t fill = c.head - c.ring->tail.load();
        return readOnly(set, v, fill > RingCapacity ? 0 : uint32_t(fill));
    }
    case ParamRcvMsgCnt: return readOnly(set, v, c.rcvMsgs);
    case ParamXmtMsgCnt: return readOnly(set, v, c.xmtMsgs);
    case ParamHwnd: return numberParam(set, v, c.hWnd);
    case ParamClNets: {
        if (set)
            return IllParamType;
        v.kind = TParamValue::Bytes;
        v.dataLen = MaxNet + 1;
        for (int n = 1; n <= MaxNet; ++n)
            if (c.nets >> (n - 1) & 1)
                v.data[n] = uint8_t(n);
        return Ok;
    }
    case ParamXmtQueueSize: return numberParam(set, v, c.xmtQueueSize);
    case ParamRcvQueueSize:
        if (set && (v.number < 1 || v.number > RingCapacity))
            return IllParamVal;
        numberParam(set, v, c.rcvQueueSize);
        c.ring->limit.store(c.rcvQueueSize);
        return Ok;
    case ParamOnRcvThreshold: return numberParam(set, v, c.threshold);
    case ParamOnRcvEventHandle: return numberParam(set, v, c.eventHandle);
    case ParamSelfReceive:
        if (set && v.number > 1)
            return IllParamVal;
        return numberParam(set, v, c.selfReceive);
    case ParamRcvErrFrames: return numberParam(set, v, c.errFrames);
    case ParamMarkSelfReceived: return numberParam(set, v, c.mark);
    case ParamApi4ClientOption: return numberParam(set, v, c.opt133);
    case ParamBusloadRecords: return numberParam(set, v, c.busloadRecords);
    case ParamEvents: return numberParam(set, v, c.events);
    default: return extraParam(set, v, c.extra, p);
    }
}

uint32_t TDriverCore::driverParam(bool set, uint16_t p, TParamValue &v)
{
    switch (p) {
    case ParamVersionStr:
    case ParamVersionText4:
        if (set)
            return IllParamType;
        v.setText(m_config.versionText);
        return Ok;
    case ParamString57:
        if (set)
            return IllParamType;
        v.setText(m_config.deviceName);
        return Ok;
    case ParamDriverType: return readOnly(set, v, 4);
    case ParamVersionMajor: return readOnly(set, v, m_config.major);
    case ParamVersionMinor: return readOnly(set, v, m_config.minor);
    case ParamVersionRevision: return readOnly(set, v, m_config.revision);
    case ParamVersionBuild: return readOnly(set, v, m_config.build);
    case ParamVersionDebug: return readOnly(set, v, 0);
    case 116: return readOnly(set, v, 1000000); // the clock counts microseconds
    case ParamHwCount: return readOnly(set, v, MaxHw);
    case ParamNetCount: return readOnly(set, v, MaxNet);
    default: return extraParam(set, v, m_driverExtra, p);
    }
}

// -------------------------------------------------------------- the rest

uint32_t TDriverCore::getDriverName(uint16_t index, std::string &name) const
{
    std::lock_guard lock(m_lock);
    for (const Hardware &h : m_hw)
        if (h.used && h.driverNo == index) {
            name = "Virtual CAN";
            return Ok;
        }
    name.clear();
    return IllParamVal;
}

uint32_t TDriverCore::msg2Text(const TCANMsg &msg, std::string &text) const
{
    char buf[96];
    int n = std::snprintf(buf, sizeof buf, (msg.bMsgType & Type2Extended) ? "%08Xh %u" : "%03Xh %u", msg.dwID,
                          unsigned(msg.bDLC));
    const int len = std::min<int>(msg.bDLC, 8);
    if (!(msg.bMsgType & Type2Remote))
        for (int i = 0; i < len && n < int(sizeof buf) - 4; ++i)
            n += std::snprintf(buf + n, sizeof buf - n, " %02X", msg.data[i]);
    else
        std::snprintf(buf + n, sizeof buf - n, " RTR");
    text.assign(buf, std::min<size_t>(std::strlen(buf), 79));
    return Ok;
}

uint32_t TDriverCore::getDiagnostic(std::string &text) const
{
    std::lock_guard lock(m_lock);
    int hw = 0, nets = 0, clients = 0;
    for (const Hardware &h : m_hw)
        hw += h.used;
    for (const Net &n : m_nets)
        nets += n.used;
    for (const Client &c : m_clients)
        clients += c.used;
    text = m_config.versionText + "\r\nHardware: " + std::to_string(hw) + ", nets: " + std::to_string(nets)
           + ", clients: " + std::to_string(clients);
    return Ok;
}

uint64_t TDriverCore::systemTime() const { return nowMicros(); }

uint32_t TDriverCore::internRead(uint32_t function, uint8_t hw, uint8_t *out, uint32_t &count)
{
    count = 0;
    if (function != 1)
        return IllFunction;
    std::lock_guard lock(m_lock);
    if (!hwOk(hw))
        return IllHw;
    std::memcpy(out, m_hw[hw].internData, InternDataSize);
    count = InternDataSize;
    return Ok;
}

uint32_t TDriverCore::internWrite(uint32_t function, uint8_t hw, const uint8_t *data, uint32_t len)
{
    if (function != 1)
        return IllFunction;
    if (len > InternDataSize)
        return IllParamVal;
    std::lock_guard lock(m_lock);
    if (!hwOk(hw))
        return IllHw;
    std::memcpy(m_hw[hw].internData, data, len);
    return Ok;
}

uint32_t TDriverCore::internIoctl(uint32_t function, uint8_t handle, const uint8_t *in, uint32_t inLen, uint8_t *out,
                                  uint32_t outCap, uint32_t &count)
{
    count = 0;
    if (function == IoctlSetStarted) {
        m_stopped.store(handle == 0, std::memory_order_relaxed);
        return Ok;
    }
    if (function == 15)
        return Ok; // the ISO mode is taken when it is set
    if (function == 1) {
        // The driver's version record: major, minor, revision, build; as
        // much of it as the caller's buffer takes.
        const uint32_t v[4] = {m_config.major, m_config.minor, m_config.revision, m_config.build};
        std::memcpy(out, v, std::min<size_t>(sizeof v, outCap));
        count = 16;
        return Ok;
    }
    if (function != 6)
        return IllFunction;
    // Registry request: key, value name, type and data in UTF-16.
    if (inLen < 3600 || outCap < 4)
        return IllParamVal;
    auto utf16 = [&](size_t lenAt, size_t at, size_t maxChars) {
        const uint16_t n = std::min<uint16_t>(load<uint16_t>(in + lenAt), uint16_t(maxChars));
        std::u16string s;
        for (uint16_t i = 0; i < n; ++i) {
            const char16_t ch = load<char16_t>(in + at + 2 * i);
            if (!ch)
                break;
            s.push_back(ch);
        }
        return s;
    };
    const std::u16string key = utf16(4, 6, 1024);
    const std::u16string value = utf16(2054, 2056, 255);
    const uint32_t type = load<uint32_t>(in + 2568);
    const uint32_t dataBytes = std::min<uint32_t>(load<uint32_t>(in + 2572), 1022);
    std::u16string data;
    for (uint32_t i = 0; i < dataBytes / 2; ++i) {
        const char16_t ch = load<char16_t>(in + 2576 + 2 * i);
        if (!ch)
            break;
        data.push_back(ch);
    }
    if (key.empty() || value.empty() || (type != 0 && type != 1))
        return IllParamVal;
    const uint32_t r = m_registryHook ? m_registryHook(key, value, type == 1 ? &data : nullptr) : uint32_t(IllFunction);
    std::memset(out, 0, 4);
    store<uint32_t>(out, r);
    count = 4;
    return Ok;
}

} // namespace Driver
