#include "veltrix/trace/TraceSlot.h"

#include "veltrix/trace/TraceArena.h"

#include <algorithm>
#include <cstring>

namespace {
uint64_t reusable(const TTraceSlot &slot, bool reuseBlock)
{
    return reuseBlock && slot.InArena() ? slot.block : TTraceArena::NoBlock;
}
}  // namespace

uint64_t PackLongData(const TTraceSlot &slot, const uint8_t *data, uint16_t length, TTraceArena &arena,
                      bool reuseBlock)
{
    return arena.Store(data, length, reusable(slot, reuseBlock));
}

void PackSlot(TTraceSlot &slot, const TLogEntry &entry, TTraceArena &arena, bool reuseBlock)
{
    if (entry.IsMessage()) {
        PackMessage(slot, entry.Bus(), *entry.MsgBuff(), entry.IsReceived(), entry.Time(), entry.Index(), arena,
                    reuseBlock);
        slot.flags = entry.Flags();
        return;
    }
    const uint64_t old = reusable(slot, reuseBlock);
    slot.time = entry.Time();
    slot.id = 0;
    slot.msgType = 0;
    slot.flags = entry.Flags();
    slot.busKind = uint8_t((entry.Bus() & 0x1F) | (entry.Type() << 5));
    slot.dlc = 0;
    slot.reserved = 0;
    slot.index = entry.Index();
    const QByteArray text = entry.Text().toUtf8();
    slot.length = uint16_t(std::min<qsizetype>(text.size(), 0xFFFF));
    slot.block = slot.length ? arena.Store(text.constData(), slot.length, old) : 0;
}

void UnpackSlot(const TTraceSlot &slot, TLogEntry &entry, const TTraceArena &arena)
{
    entry.SetType(slot.Kind());
    entry.SetIndex(slot.index);
    entry.SetTime(slot.time);
    entry.SetBus(slot.Bus());
    entry.SetFlags(slot.flags);
    if (slot.Kind() == ltMessage) {
        TMsgBuff &m = *entry.MsgBuff();
        // The entry's message usually held a frame of the same length before: set the
        // length over it (no clearing), and only when it does not come out as it would
        // from a cleared message, clear and set it again.
        for (bool cleared = false;; cleared = true) {
            if (cleared)
                m.Clear();
            m.m_MsgType = slot.msgType;
            m.m_dwID = slot.id;
            if (m.IsJ1939())
                m.SetDataLength(slot.length);
            else
                m.SetDLC(slot.dlc);
            if (cleared || (m.DataLength() == slot.length && m.DLC() == (m.IsJ1939() ? slot.length : slot.dlc)))
                break;
        }
        m.SetData(slot.length <= 8 ? slot.data : arena.Bytes(slot.block), slot.length);
        m.m_bReserved = slot.reserved;
        if (!entry.Text().isNull())
            entry.SetText(QString());
        return;
    }
    entry.SetText(slot.length ? QString::fromUtf8(reinterpret_cast<const char *>(arena.Bytes(slot.block)), slot.length)
                              : QString());
}

bool SlotFrame(const TTraceSlot &slot, const TTraceArena &arena, TTraceFrame &frame)
{
    if (slot.Kind() != ltMessage)
        return false;
    // The length code as UnpackSlot's message ends up with it; any other pair goes there.
    uint16_t dlc = slot.dlc;
    if (slot.msgType & mtJ1939) {
        if (slot.length > MaxJ1939Length)
            return false;
        dlc = slot.length;
    } else if (slot.msgType & mtFD) {
        uint16_t length = 0;
        if (dlc > 15 || !FD_DLCToDataLength(dlc, length) || length != slot.length)
            return false;
    } else if (dlc > 15 || std::min<uint16_t>(dlc, 8) != slot.length) {
        return false;
    }
    frame.id = slot.id;
    frame.type = slot.msgType;
    frame.dlc = dlc;
    frame.length = slot.length;
    frame.reserved = slot.reserved;
    frame.data = slot.length <= 8 ? slot.data : arena.Bytes(slot.block);
    return true;
}
