/*
 * Holds the type, time, bus, text and flag bits of an entry, with a message buffer that exists
 * from SetType(ltMessage) until another type is set. The frame queries test the type before they
 * touch the buffer, so they can be asked of an entry of any kind and answer false where there is
 * no message.
 */
#pragma once
// TLogEntry: one trace entry as callers see it (a message, event, comment, command or
// parse error). Buffers keep entries packed (TTraceSlot); this is the unpacked value
// they hand out and take in. The message lives inline, so building one allocates nothing
// for frames of up to 64 bytes.

#include "busaccess/MsgBuff.h"

#include <QString>

#include <cstdint>
#include <optional>

enum TLogEntryType : uint8_t { ltUnknown = 0, ltMessage = 1, ltEvent = 2, ltComment = 3, ltCommand = 4, ltParseError = 5 };

// Bits of one byte, so they combine: a received frame that timed out has 0x01 | 0x02 = 0x03.
enum TLogEntryFlag : uint8_t {
    lfReceived = 0x01,
    lfTimeout = 0x02,
    lfMinIntervalError = 0x04,
    lfCommandPrint = 0x08,
    lfCommandExecute = 0x10,
};

class TLogEntry
{
public:
    TLogEntry() = default;
    explicit TLogEntry(TLogEntryType type) { SetType(type); }

    void InitializeMessage(uint32_t index, uint64_t micros, uint8_t bus, const TMsgBuff &msg, bool received);
    void Assign(const TLogEntry &source) { *this = source; }
    // Changes only the type. The buffer, text, time and flags stay as they were, and a later
    // SetType(ltMessage) finds the buffer in place instead of making a new one.
    void Invalidate() { m_type = ltUnknown; }

    uint32_t Index() const { return m_dwIndex; }
    void SetIndex(uint32_t v) { m_dwIndex = v; }
    TLogEntryType Type() const { return m_type; }
    void SetType(TLogEntryType t);
    uint64_t Time() const { return m_time; }
    void SetTime(uint64_t v) { m_time = v; }
    uint8_t Bus() const { return m_bBus; }
    void SetBus(uint8_t v) { m_bBus = v; }
    // The message; only while the type is ltMessage.
    TMsgBuff *MsgBuff() { return m_MsgBuff ? &*m_MsgBuff : nullptr; }
    const TMsgBuff *MsgBuff() const { return m_MsgBuff ? &*m_MsgBuff : nullptr; }
    const QString &Text() const { return m_strText; }
    void SetText(const QString &v) { m_strText = v; }
    uint8_t Flags() const { return m_flags; }
    void SetFlags(uint8_t v) { m_flags = v; }

    bool IsValid() const { return m_type != ltUnknown; }
    bool IsMessage() const { return m_type == ltMessage; }
    bool IsEvent() const { return m_type == ltEvent; }
    bool IsComment() const { return m_type == ltComment; }
    bool IsCommand() const { return m_type == ltCommand; }
    bool IsParseError() const { return m_type == ltParseError; }
    bool HasTimestamp() const { return m_type == ltMessage || m_type == ltEvent; }
    // IsMessage() must come first: for other types m_MsgBuff can be empty, and reading through an
    // empty optional is undefined behaviour.
    bool IsDataFrame() const { return IsMessage() && m_MsgBuff->IsDataFrame(); }
    bool IsRTR() const { return IsMessage() && m_MsgBuff->IsRTR(); }
    bool IsStatus() const { return IsMessage() && m_MsgBuff->IsStatus(); }
    bool IsErrorFrame() const { return IsMessage() && m_MsgBuff->IsErrorFrame(); }
    bool IsFD() const { return IsMessage() && m_MsgBuff->IsFD(); }
    // Unlike the timeout and interval queries, this one reads the bit whatever the type is.
    bool IsReceived() const { return m_flags & lfReceived; }
    void SetIsReceived(bool v) { setFlag(lfReceived, v); }
    bool IsTimeout() const { return IsMessage() && (m_flags & lfTimeout); }
    void SetIsTimeout(bool v) { setFlag(lfTimeout, v); }
    bool IsMinIntervalError() const { return IsMessage() && (m_flags & lfMinIntervalError); }
    void SetIsMinIntervalError(bool v) { setFlag(lfMinIntervalError, v); }

private:
    // Touches the one bit and leaves the rest: clearing 0x04 in 0x05 leaves 0x01.
    void setFlag(uint8_t f, bool v) { m_flags = v ? (m_flags | f) : (m_flags & ~f); }

    uint32_t m_dwIndex = 0;
    TLogEntryType m_type = ltUnknown;
    uint64_t m_time = 0;
    uint8_t m_bBus = 0;
    std::optional<TMsgBuff> m_MsgBuff;
    QString m_strText;
    uint8_t m_flags = 0;
};
