#pragma once

// Message objects for automation clients other than the main program: one
// TMsgBuff with its time stamp, the period since the previous read, where it
// came from and the last driver result.

#include "busaccess/Client_Impl.h"
#include "busaccess/MsgBuff.h"

#include <memory>
#include <vector>

class TMivoMessage
{
public:
    explicit TMivoMessage(TMivoClient &parent) : m_parent(parent) {}

    TMivoClient &Parent() const { return m_parent; }
    TMsgBuff &MsgBuff() { return m_MsgBuff; }
    bool Read();
    bool Write(uint8_t net, int32_t timestampMs);
    uint64_t Time() const { return m_time; }
    uint64_t Period() const { return m_llPeriod; }
    uint8_t RcvClient() const { return m_hRcvClient; }
    uint8_t RcvNet() const { return m_hRcvNet; }
    uint32_t LastError() const { return m_LastError; }

    // IMivoMessage.ID put: 0 to 1FFFFFFFh only.
    void SetID(int64_t id);
    // IMivoMessage.MsgType, with the kinds of non-frames first.
    uint32_t MsgType() const;
    void SetMsgType(uint32_t t);
    int32_t Data(int index) const;
    void SetData(int index, int32_t value);

private:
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
    int Count() const { return int(m_items.size()); }
    TMivoMessage *Add();
    // 1-based; nullptr outside 1..Count.
    TMivoMessage *Item(int index) const;

private:
    TMivoClient &m_parent;
    std::vector<std::unique_ptr<TMivoMessage>> m_items;
};
