#pragma once

// Message objects for automation clients other than the main program: one
// TMsgBuff with its time stamp, the period since the previous read, where it
// came from and the last driver result.

#include "busaccess/Client_Impl.h"
#include "busaccess/MsgBuff.h"

#include <memory>
#include <vector>

// Every member holds the client's lock: the connections and the main
// program's read path use the same one.
class TMivoMessage
{
public:
    explicit TMivoMessage(TMivoClient &parent) : m_parent(parent) {}

    TMivoClient &Parent() const { return m_parent; }
    // The buffer itself, for callers that hold the client's lock.
    TMsgBuff &MsgBuff() { return m_MsgBuff; }
    bool Read();
    bool Write(uint8_t net, int32_t timestampMs);
    uint64_t Time() const;
    uint64_t Period() const;
    uint8_t RcvClient() const;
    uint8_t RcvNet() const;
    uint32_t LastError() const;

    uint32_t ID() const;
    // IMivoMessage.ID put: 0 to 1FFFFFFFh only.
    void SetID(int64_t id);
    // IMivoMessage.MsgType, with the kinds of non-frames first.
    uint32_t MsgType() const;
    void SetMsgType(uint32_t t);
    uint16_t DLC() const;
    void SetDLC(int64_t code);
    uint16_t DataLength() const;
    void SetDataLength(int64_t length);
    int32_t Data(int index) const;
    void SetData(int index, int32_t value);
    // IMivoMessage.DataArray: the data bytes as a byte array; put checks the
    // array (one-byte elements, lower bound 0 or 1, at most 64 bytes for CAN
    // FD and 8 for any other message) and throws EOleSysError with the reason.
    Variant DataArray() const;
    void SetDataArray(const Variant &array);

private:
    template <class F> auto locked(F read) const
    {
        std::lock_guard lock(m_parent.Lock());
        return read();
    }

    TMivoClient &m_parent;
    TMsgBuff m_MsgBuff;
    uint64_t m_time = 0;
    uint64_t m_llPeriod = 0;
    uint8_t m_hRcvClient = 0;
    uint8_t m_hRcvNet = 0;
    uint32_t m_LastError = 0;
};

class TMivoMessages
{
public:
    explicit TMivoMessages(TMivoClient &parent) : m_parent(parent) {}
    int Count() const;
    TMivoMessage *Add();
    // 1-based; nullptr outside 1..Count.
    TMivoMessage *Item(int index) const;

private:
    TMivoClient &m_parent;
    std::vector<std::unique_ptr<TMivoMessage>> m_items;
};
