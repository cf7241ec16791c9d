/*
 * Exposes one identifier value as automation properties that are all views of the same four bytes,
 * so setting ID changes what the others return and the reverse. No value is refused; the setters
 * mask or shift it into place.
 */
#pragma once

// A free-standing 29-bit J1939 identifier (coclass MivoJ1939MsgID). A new
// one holds 1C000000h: priority 7, everything else 0.

#include "addins/j1939/server/J1939IdValue.h"
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"

class CMivoJ1939MsgID final : public TAutoObjectEx<IMivoJ1939MsgID>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939MsgID")
    Q_CLASSINFO("DispId:PGN", "1")
    Q_CLASSINFO("DispId:ID", "2")
    Q_CLASSINFO("DispId:Priority", "3")
    Q_CLASSINFO("DispId:DataPage", "4")
    Q_CLASSINFO("DispId:SourceAddress", "5")
    Q_CLASSINFO("DispId:DestinationAddress", "6")
    Q_CLASSINFO("DispId:PDUFormat", "7")
    Q_PROPERTY(int32_t PGN READ PGN WRITE setPGN)
    Q_PROPERTY(int32_t ID READ ID WRITE setID)
    Q_PROPERTY(uint8_t Priority READ Priority WRITE setPriority)
    Q_PROPERTY(uint8_t DataPage READ DataPage WRITE setDataPage)
    Q_PROPERTY(uint8_t SourceAddress READ SourceAddress WRITE setSourceAddress)
    Q_PROPERTY(uint8_t DestinationAddress READ DestinationAddress WRITE setDestinationAddress)
    Q_PROPERTY(uint8_t PDUFormat READ PDUFormat)

public:
    CMivoJ1939MsgID();

    int32_t PGN() override { return int32_t(m_id.pgn()); }
    // For a PDU format below 240 the low byte of pgn is ignored and the destination address stays
    // as it was.
    void setPGN(int32_t pgn) override { m_id.setPgn(uint32_t(pgn)); }
    int32_t ID() override { return int32_t(m_id.id()); }
    void setID(int32_t id) override { m_id.setId(uint32_t(id)); }
    uint8_t Priority() override { return m_id.priority(); }
    void setPriority(uint8_t p) override { m_id.setPriority(p); }
    uint8_t DataPage() override { return m_id.dataPage(); }
    // Only the lowest bit counts, so 2 is stored as 0.
    void setDataPage(uint8_t d) override { m_id.setDataPage(d); }
    uint8_t SourceAddress() override { return m_id.sa; }
    void setSourceAddress(uint8_t a) override { m_id.sa = a; }
    // The PDU specific byte is returned whatever the format; from PDU format 240 up it is also the
    // low byte of the PGN.
    uint8_t DestinationAddress() override { return m_id.ps; }
    void setDestinationAddress(uint8_t a) override { m_id.ps = a; }
    uint8_t PDUFormat() override { return m_id.pduFormat(); }

private:
    TJ1939IdValue m_id;
};
