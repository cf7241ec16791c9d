// TVTStream: the in-memory stream handed to add-in documents for saving and
// loading (IVTStream). It owns its bytes; reads and writes move one
// position, and writing past the end grows it.
#pragma once

#include "platform/com/ComObject.h"
#include "typelibs/Veltrix6/Streams.h"

#include <QByteArray>

class TVTStream final : public ComObject<IVTStream>
{
public:
    explicit TVTStream(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}
    const QByteArray &Bytes() const { return m_bytes; }

    ComPtr<IUnknown> Stream() override { return nullptr; }
    ComPtr<IVTStream> Clone() override;
    void Commit(int32_t) override {}
    int32_t CopyTo(IVTStream *pStream, int32_t cb, int32_t &pcbRead) override;
    void LockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Read(uint8_t *pByte, int32_t cb) override;
    void Revert() override {}
    // Origin 0 start, 1 current, 2 end; the position stays within 0 and the size.
    int32_t Seek(int32_t dlibMove, int32_t dwOrigin) override;
    int32_t Size() override { return int32_t(m_bytes.size()); }
    void setSize(int32_t value) override;
    void UnlockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Write(const uint8_t *pByte, int32_t cb) override;

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
