#pragma once

// TMsgBuff: the one CAN / CAN FD / J1939 / event message value of the suite.
// The receive path fills one of these per frame, so the data bytes of every
// CAN and CAN FD frame (up to 64) live inline; only J1939 messages and events
// longer than that use a heap block, which is kept when the length shrinks.

#include "common/J1939.h"
#include "platform/com/Variant.h"
#include "platform/driver/DriverDefs.h"

#include <QString>

#include <cstdint>
#include <vector>

class TDataBuff;
class TzentResourceStrings;
struct IMivoMessage;

// The one driver API 4 record the driver core does not declare.
#pragma pack(push, 1)
struct can_errorcounter_decrement_t {
    Driver::RecordHeader h;
    uint8_t rxErrCount, txErrCount;
};
#pragma pack(pop)
static_assert(sizeof(can_errorcounter_decrement_t) == 24);

// Bits of TMsgBuff::m_MsgType (bit 0 is never used).
enum TMsgTypeFlag : uint16_t {
    mtRemote = 0x0002,
    mtExtended = 0x0004,
    mtSelfReceive = 0x0008,
    mtSelfReceive4 = 0x0010,  // self-receive as driver API 4 reports it
    mtSingleShot = 0x0020,
    mtStatus = 0x0040,
    mtErrorFrame = 0x0080,
    mtErrorCounter = 0x0100,
    mtBusload = 0x0200,
    mtEventPnP = 0x0400,
    mtEventParam = 0x0800,
    mtFD = 0x1000,
    mtBRS = 0x2000,
    mtESI = 0x4000,
    mtJ1939 = 0x8000,
    mtNotData = 0x0FC2,       // any of these: not a data frame
};
using TMsgType = uint16_t;

enum TFrameType { ftUnknown, ftStatus, ftError, ftErrorCounter, ftData, ftRTR, ftEvent };

constexpr uint16_t MaxJ1939Length = 1785;

// Code <-> length of CAN FD (ISO 11898-1).
bool FD_DLCToDataLength(uint16_t code, uint16_t &length);
bool FD_DataLengthToDLC(uint16_t length, uint16_t &code);

// For data lengths 0..8 the mask of that many low bytes.
extern const uint64_t DataMasks64[9];

// Texts of error frames; empty until TranslateMsgBuffStrings fills them (the access
// server never does, the main program does).
extern QString g_strBitError, g_strFormError, g_strStuffError, g_strOtherError;
extern QString g_ECC_DESCRIPTIONS[32];
void TranslateMsgBuffStrings();
// The localized kind of an error frame (identifier 1, 2, 4 or 8; else empty) and the
// description of an error-capture code, whether or not the cache above is filled.
QString MsgBuffErrorKindText(uint32_t kind);
QString MsgBuffEccText(uint8_t code);
// Registers the unit's localized texts.
void AddMsgBuffStrings(TzentResourceStrings &strings);

class TMsgBuff
{
public:
    static constexpr uint16_t InlineBytes = 64;

    TMsgBuff() = default;
    explicit TMsgBuff(const TMsgBuff *source);
    TMsgBuff(const TMsgBuff &source) : TMsgBuff(&source) {}
    TMsgBuff &operator=(const TMsgBuff &source);
    virtual ~TMsgBuff() = default;

    virtual void Assign(const TMsgBuff &source);
    virtual void AssignTo(TMsgBuff &dest) const;
    TMsgBuff *Clone() const { return new TMsgBuff(this); }
    void Clear();

    // ---- identifier ----
    uint32_t ID() const { return m_dwID; }
    void SetID(uint32_t v);
    QString GetDecIDText() const;
    QString GetHexIDText() const;
    QString GetIDString() const;
    void SetHexIDText(const QString &text);

    // ---- flags ----
    TMsgType MsgType() const { return m_MsgType; }
    bool IsExtended() const { return m_MsgType & mtExtended; }
    void SetIsExtended(bool v);
    bool IsRTR() const { return m_MsgType & mtRemote; }
    void SetIsRTR(bool v);
    bool IsFD() const { return m_MsgType & mtFD; }
    void SetIsFD(bool v);
    bool IsBRS() const { return m_MsgType & mtBRS; }
    void SetIsBRS(bool v);
    bool IsESI() const { return m_MsgType & mtESI; }
    void SetIsESI(bool v);
    bool IsJ1939() const { return m_MsgType & mtJ1939; }
    void SetIsJ1939(bool v);
    bool IsErrorFrame() const { return m_MsgType & mtErrorFrame; }
    void SetIsErrorFrame(bool v) { setSingle(mtErrorFrame, v); }
    bool IsErrorCounter() const { return m_MsgType & mtErrorCounter; }
    void SetIsErrorCounter(bool v) { setSingle(mtErrorCounter, v); }
    bool IsStatus() const { return m_MsgType & mtStatus; }
    void SetIsStatus(bool v) { setSingle(mtStatus, v); }
    bool IsBusload() const { return m_MsgType & mtBusload; }
    void SetIsBusload(bool v) { setSingle(mtBusload, v); }
    bool IsSelfReceive() const { return m_MsgType & mtSelfReceive; }
    void SetIsSelfReceive(bool v) { setBit(mtSelfReceive, v); }
    bool IsSingleShot() const { return m_MsgType & mtSingleShot; }
    void SetIsSingleShot(bool v) { setBit(mtSingleShot, v); }
    bool IsDataFrame() const { return (m_MsgType & mtNotData) == 0; }
    bool IsEvent() const { return m_MsgType & (mtEventPnP | mtEventParam); }
    TFrameType FrameType() const;

    // ---- length ----
    uint16_t DLC() const { return m_wDLC; }
    uint16_t DataLength() const { return m_wDataLength; }
    void SetDataLength(uint16_t n);
    void SetDLC(uint16_t c);

    // ---- data ----
    uint8_t *GetDataPointer() { return data(); }
    const uint8_t *GetDataPointer() const { return data(); }
    uint8_t GetData8(int i) const { return i >= 0 && i < m_wDataLength ? data()[i] : 0; }
    void SetData8(int i, uint8_t b)
    {
        if (i >= 0 && i < m_wDataLength)
            data()[i] = b;
    }
    uint64_t GetData64() const;
    void SetData64(uint64_t v);
    void SetData(const TMsgBuff *source);
    void SetData(const TDataBuff *source);
    void SetData(const uint8_t *bytes, uint16_t count);
    bool IsDataZero() const;
    QString GetHexDataAsString() const;
    // The data buffer text form: two upper-case hex digits per byte, up to the
    // last byte that is not 0.
    QString GetDataText() const;
    void SetDataText(const QString &text);

    void SaveToMemory(void *p) const;
    void LoadFromMemory(const void *p);
    static constexpr uint32_t MemoryImageSize(uint16_t dataLength) { return 8u + dataLength; }

    // ---- message types of the drivers and the type library ----
    uint8_t BusApi2MsgType() const;
    void SetBusApi2MsgType(uint8_t t);
    uint16_t BusApi4MsgType() const;
    void SetBusApi4MsgType(uint16_t t);
    uint32_t Mivo4MsgType() const;
    void SetMivo4MsgType(uint32_t t);
    void SetMivoSymbolType(int t);

    // ---- driver records ----
    void SetToCANmsg(Driver::TCANMsg &msg) const;
    void SetFromCANmsg(const Driver::TCANMsg &msg);
    void SetTo_msg(Driver::can_msg_t &r) const;
    void SetTo_msg_rtr(Driver::can_msg_rtr_t &r) const;
    void SetTo_msg_fd(Driver::can_msg_fd_t &r) const;
    void SetFrom_msg(const Driver::can_msg_t &r);
    void SetFrom_msg_rtr(const Driver::can_msg_rtr_t &r);
    void SetFrom_msg_fd(const Driver::can_msg_fd_t &r);
    void SetFrom_hwstatus(const Driver::can_hwstatus_t &r);
    void SetFrom_errorframe(const Driver::can_errorframe_t &r);
    void SetFrom_errorcounter_decrement(const can_errorcounter_decrement_t &r);
    void SetFrom_busload(const Driver::can_busload_t &r);
    void SetFrom_event_pnp(const Driver::can_event_pnp_t &r);
    void SetFrom_event_param(const Driver::can_event_param_t &r);
    // Any record of the types above by its header; false for other types and
    // for records shorter than their type needs (nothing changes then).
    bool SetFromRecord(const void *record, uint32_t available);

    // ---- automation and J1939 message objects ----
    // The message object of the access server's type library.
    void SetToMivoMessage(IMivoMessage &msg) const;
    void SetFromMivoMessage(IMivoMessage &msg);
    // The message objects of the J1939 add-in (IMivoJ1939Msg, IMivoJ1939RcvMsg
    // of its type library), taken by the typed members this buffer uses: ID,
    // Responder, Length, DataArray and, of a received message, MsgType (the
    // driver API 2 message type byte). Reading a message object first reads
    // every member it needs, so a member that fails leaves this buffer as it was.
    // False for a message J1939 cannot carry (CAN FD, remote, standard identifier).
    template <class TJ1939Msg> bool SetToJ1939Msg(TJ1939Msg &msg) const;
    template <class TJ1939Msg> void SetFromJ1939Msg(TJ1939Msg &msg);
    template <class TJ1939RcvMsg> void SetFromJ1939RcvMsg(TJ1939RcvMsg &msg);
    // The data bytes as a one-dimensional byte array (lower bound 0).
    Variant GetDataArray() const;

    uint8_t EventPnP_HardwareHandle() const;
    uint8_t EventPnP_HardwareNet() const;
    uint32_t EventPnP_PlugType() const;
    uint32_t EventParam_ObjClass() const;
    uint32_t EventParam_ObjHandle() const;
    uint16_t EventParam_Parameter() const;

    // ---- text ----
    QString GetAsString() const;
    void SetAsString(const QString &text);
    QString MsgTypeString() const;
    void SetMsgTypeString(const QString &text);
    QString DataTypeText() const;
    QString StatusText() const;
    QString ErrorCounterText() const;
    QString ErrorFrameToText(bool includeType, bool localized) const;
    QString ErrorFrameText() const { return ErrorFrameToText(true, true); }
    QString ErrorFrameTextUnlocalized() const { return ErrorFrameToText(true, false); }

    uint32_t m_dwID = 0;
    TMsgType m_MsgType = 0;
    uint8_t m_bReserved = 0;  // J1939 destination address

private:
    uint8_t *data() { return m_wDataLength <= InlineBytes ? m_inline : m_long.data(); }
    const uint8_t *data() const { return m_wDataLength <= InlineBytes ? m_inline : m_long.data(); }
    void setBit(uint16_t bit, bool v) { m_MsgType = v ? (m_MsgType | bit) : (m_MsgType & ~bit); }
    void setSingle(uint16_t bit, bool v) { m_MsgType = v ? bit : (m_MsgType & ~bit); }
    // Length the code gives for the current kind.
    uint16_t lengthOfCode(uint16_t c) const;
    void resize(uint16_t n);
    void setKind(uint16_t flags, uint16_t length);
    // The bytes of an automation byte array, at most the data length of them;
    // the bytes the array does not reach become 0.
    void takeData(const QByteArray &bytes);
    bool fitsJ1939() const { return IsExtended() && !IsFD() && !IsRTR(); }
    // A J1939 identifier object keeps bits 29 to 31 as it was given them; a
    // frame carries the 29 bits below.
    static uint32_t j1939FrameID(int32_t id) { return uint32_t(id) & 0x1FFFFFFF; }
    void setFromJ1939(uint32_t id, uint8_t responder, int32_t length, const QByteArray &bytes);

    uint16_t m_wDLC = 0;
    uint16_t m_wDataLength = 0;
    uint8_t m_inline[InlineBytes] = {};  // bytes at and beyond the length are 0
    std::vector<uint8_t> m_long;         // data of more than 64 bytes
};

// ---- J1939 message objects ----

// The data of a J1939 message object: typed objects give their bytes, late
// bound ones a byte array in a variant.
inline QByteArray j1939Bytes(const QByteArray &bytes) { return bytes; }
inline QByteArray j1939Bytes(const Variant &array) { return array.toBytes(); }

template <class TJ1939Msg> bool TMsgBuff::SetToJ1939Msg(TJ1939Msg &msg) const
{
    if (!fitsJ1939())
        return false;
    // The object derives its responder from the identifier (the destination
    // of a PDU1 identifier, else the global address); a long PDU2 message
    // still goes to the one address the buffer names.
    msg.setID(int32_t(m_dwID));
    if (J1939::IDtoPDUFormat(m_dwID) >= J1939::PDU2Start && m_wDataLength > 8)
        msg.setResponder(m_bReserved);
    // The typed object copies the bytes it is given: no array is made.
    if constexpr (requires { msg.setDataArray(QByteArray()); })
        msg.setDataArray(QByteArray::fromRawData(reinterpret_cast<const char *>(data()), m_wDataLength));
    else
        msg.setDataArray(GetDataArray());
    return true;
}

template <class TJ1939Msg> void TMsgBuff::SetFromJ1939Msg(TJ1939Msg &msg)
{
    const int32_t id = msg.ID();
    const uint8_t responder = msg.Responder();
    const int32_t length = msg.Length();
    const QByteArray bytes = j1939Bytes(msg.DataArray());
    m_MsgType = mtJ1939 | mtExtended;
    setFromJ1939(j1939FrameID(id), responder, length, bytes);
}

template <class TJ1939RcvMsg> void TMsgBuff::SetFromJ1939RcvMsg(TJ1939RcvMsg &msg)
{
    const int32_t id = msg.ID();
    const uint8_t type = msg.MsgType();
    const uint8_t responder = msg.Responder();
    const int32_t length = msg.Length();
    const QByteArray bytes = j1939Bytes(msg.DataArray());
    const uint32_t frameID = j1939FrameID(id);
    SetBusApi2MsgType(type);
    if (m_MsgType == mtErrorFrame && frameID == 0)
        m_MsgType = mtErrorCounter;
    else if (IsDataFrame())
        m_MsgType |= mtJ1939;
    setFromJ1939(frameID, responder, length, bytes);
}
