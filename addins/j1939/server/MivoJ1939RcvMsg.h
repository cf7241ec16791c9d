/*
 * Holds one received message as an identifier value, addresses, a split timestamp and a byte
 * buffer, and answers the client's getters from them. Length, packet count and the 64-bit time are
 * worked out on request, so they cannot fall out of step with the stored fields. A fill replaces
 * the whole content, and the same object can be filled again.
 */
#pragma once

// A received J1939 message (coclass MivoJ1939RcvMsg), read-only for its
// clients; the node fills it through IMivoJ1939MsgUpdate (or, for its own
// objects, straight from the engine's record without a temporary array).

#include "addins/j1939/server/J1939IdValue.h"
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"

class clsJ1939RcvMsg;

class CMivoJ1939RcvMsg final : public TAutoObjectEx<IMivoJ1939RcvMsg, IMivoJ1939MsgUpdate>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939RcvMsg")
    Q_CLASSINFO("DispId:DataArray", "1")
    Q_CLASSINFO("DispId:PacksCount", "2")
    Q_CLASSINFO("DispId:Length", "3")
    Q_CLASSINFO("DispId:Originator", "4")
    Q_CLASSINFO("DispId:Responder", "5")
    Q_CLASSINFO("DispId:PGN", "6")
    Q_CLASSINFO("DispId:ID", "7")
    Q_CLASSINFO("DispId:IsEcho", "8")
    Q_CLASSINFO("DispId:Timestamp", "9")
    Q_CLASSINFO("DispId:Timestamp64", "10")
    Q_CLASSINFO("DispId:Priority", "11")
    Q_CLASSINFO("DispId:Data", "12")
    Q_CLASSINFO("DispId:MsgType", "13")
    Q_PROPERTY(QByteArray DataArray READ DataArray)
    Q_PROPERTY(int32_t PacksCount READ PacksCount)
    Q_PROPERTY(int32_t Length READ Length)
    Q_PROPERTY(uint8_t Originator READ Originator)
    Q_PROPERTY(uint8_t Responder READ Responder)
    Q_PROPERTY(int32_t PGN READ PGN)
    Q_PROPERTY(int32_t ID READ ID)
    Q_PROPERTY(bool IsEcho READ IsEcho)
    Q_PROPERTY(uint32_t Timestamp READ Timestamp)
    Q_PROPERTY(uint64_t Timestamp64 READ Timestamp64)
    Q_PROPERTY(uint8_t Priority READ Priority)
    Q_PROPERTY(uint8_t MsgType READ MsgType)

public:
    CMivoJ1939RcvMsg();

    // QByteArray shares its buffer until one side writes. An array handed out here keeps its bytes
    // when the object is refilled, but while it is held the refill needs a new buffer.
    QByteArray DataArray() override { return m_data; }
    int32_t PacksCount() override { return J1939PacksCount(int32_t(m_data.size())); }
    int32_t Length() override { return int32_t(m_data.size()); }
    uint8_t Originator() override { return m_originator; }
    uint8_t Responder() override { return m_responder; }
    int32_t PGN() override { return int32_t(m_id.pgn()); }
    int32_t ID() override { return int32_t(m_id.id()); }
    bool IsEcho() override { return m_echo; }
    uint32_t Timestamp() override { return m_millis; }
    uint64_t Timestamp64() override
    {
        // Overflow counts full turns of the 32-bit millisecond counter, and the result is in
        // microseconds. With overflow 1, millis 5 and micros 250 it is (5 + 4294967296) * 1000 +
        // 250 = 4294967301250. Both parts are widened first, since shifting the 16-bit value by 32
        // or multiplying in 32 bits would not give the right result.
        return (uint64_t(m_millis) + (uint64_t(m_overflow) << 32)) * 1000u + m_micros;
    }
    uint8_t Priority() override { return m_id.priority(); }
    Q_INVOKABLE int32_t Data(int32_t index) override
    {
        // The cast to uint8_t keeps bytes in the range 0 to 255. Where char is signed, a byte of
        // 0xFF would otherwise come back as -1, the answer for an index out of range.
        return index >= 0 && index < m_data.size() ? uint8_t(m_data.at(index)) : -1;
    }
    uint8_t MsgType() override { return m_msgType; }

    void SetAll(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id, uint32_t millis,
                uint16_t micros, uint16_t overflow, const QByteArray &data) override;
    // The late-bound form: the data as a safe array, checked for its shape.
    Q_INVOKABLE void SetAll(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                            uint32_t millis, uint16_t micros, uint16_t overflow, const Variant &data);

    // Fills the object from an engine record, reusing the data buffer (the
    // node's Read: no allocation once the buffer is large enough).
    void Fill(const clsJ1939RcvMsg &msg);

private:
    // Micros comes before overflow, and both are uint16_t, so swapped arguments compile without
    // complaint and only spoil Timestamp64.
    void setHeader(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                   uint32_t millis, uint16_t micros, uint16_t overflow);

    TJ1939IdValue m_id;
    uint8_t m_originator = 0;
    uint8_t m_responder = 0;
    bool m_echo = false;
    uint8_t m_msgType = 2;
    uint32_t m_millis = 0;
    uint16_t m_overflow = 0;
    uint16_t m_micros = 0;
    QByteArray m_data;
};
