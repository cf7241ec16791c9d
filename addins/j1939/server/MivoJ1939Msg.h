#pragma once

// A J1939 message to send (coclass MivoJ1939Msg): identifier, originator,
// responder and up to 1785 data bytes. Changing the length keeps the bytes
// that fit and fills new ones with FFh.

#include "addins/j1939/server/J1939IdValue.h"
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"

class CMivoJ1939Msg final : public TAutoObjectEx<IMivoJ1939Msg>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939Msg")
    Q_CLASSINFO("DispId:DataArray", "1")
    Q_CLASSINFO("DispId:Data", "2")
    Q_CLASSINFO("PutMethod:Data", "setData")
    Q_CLASSINFO("DispId:PacksCount", "3")
    Q_CLASSINFO("DispId:Length", "4")
    Q_CLASSINFO("DispId:Originator", "5")
    Q_CLASSINFO("DispId:Responder", "6")
    Q_CLASSINFO("DispId:Priority", "7")
    Q_CLASSINFO("DispId:PGN", "8")
    Q_CLASSINFO("DispId:ID", "9")
    Q_PROPERTY(Variant DataArray READ dataArrayVariant WRITE setDataArrayVariant)
    Q_PROPERTY(int32_t PacksCount READ PacksCount)
    Q_PROPERTY(int32_t Length READ Length WRITE setLength)
    Q_PROPERTY(uint8_t Originator READ Originator WRITE setOriginator)
    Q_PROPERTY(uint8_t Responder READ Responder WRITE setResponder)
    Q_PROPERTY(uint8_t Priority READ Priority WRITE setPriority)
    Q_PROPERTY(int32_t PGN READ PGN WRITE setPGN)
    Q_PROPERTY(int32_t ID READ ID WRITE setID)

public:
    CMivoJ1939Msg();

    QByteArray DataArray() override { return m_data; }
    void setDataArray(const QByteArray &data) override;
    Q_INVOKABLE int32_t Data(int32_t index) override;
    Q_INVOKABLE void setData(int32_t index, int32_t value) override;
    int32_t PacksCount() override { return J1939PacksCount(int32_t(m_data.size())); }
    int32_t Length() override { return int32_t(m_data.size()); }
    void setLength(int32_t length) override;
    uint8_t Originator() override { return m_originator; }
    void setOriginator(uint8_t a) override;
    uint8_t Responder() override { return m_responder; }
    void setResponder(uint8_t a) override;
    uint8_t Priority() override { return m_id.priority(); }
    void setPriority(uint8_t p) override { m_id.setPriority(p); }
    int32_t PGN() override { return int32_t(m_id.pgn()); }
    void setPGN(int32_t pgn) override;
    int32_t ID() override { return int32_t(m_id.id()); }
    void setID(int32_t id) override;

    Variant dataArrayVariant() const { return Variant::fromBytes(m_data); }
    void setDataArrayVariant(const Variant &v);

    // The identifier, read without the automation layer (the node's writes).
    const TJ1939IdValue &idValue() const { return m_id; }
    const QByteArray &bytes() const { return m_data; }

private:
    TJ1939IdValue m_id;
    uint8_t m_originator = 0;
    uint8_t m_responder = 0;
    QByteArray m_data;
};

// Resizes data to length bytes: the first min(old, new) bytes stay, new ones
// are FFh. E_INVALIDARG (thrown) for a length outside 0 to 1785.
void J1939ResizeData(QByteArray &data, int64_t length);
