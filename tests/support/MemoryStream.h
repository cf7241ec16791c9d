#pragma once
// The document stream the host hands an add-in document: bytes in memory,
// read from and written at the current position (tests of the add-ins and of
// the programs that read their files).

#include "platform/com/ComObject.h"
#include "typelibs/Veltrix6/Streams.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

class TMemoryStream final : public ComObject<IVTStream>
{
public:
    QByteArray bytes;
    int32_t pos = 0;
    ComPtr<IUnknown> Stream() override { return {}; }
    ComPtr<IVTStream> Clone() override { return {}; }
    void Commit(int32_t) override {}
    int32_t CopyTo(IVTStream *, int32_t, int32_t &read) override { return read = 0; }
    void LockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Read(uint8_t *p, int32_t cb) override
    {
        const int32_t n = std::max<int32_t>(0, std::min<int32_t>(cb, int32_t(bytes.size()) - pos));
        std::memcpy(p, bytes.constData() + pos, size_t(n));
        pos += n;
        return n;
    }
    void Revert() override {}
    int32_t Seek(int32_t to, int32_t) override { return pos = to; }
    int32_t Size() override { return int32_t(bytes.size()); }
    void setSize(int32_t v) override { bytes.resize(v); }
    void UnlockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Write(const uint8_t *p, int32_t cb) override
    {
        bytes.append(reinterpret_cast<const char *>(p), cb);
        return cb;
    }
};
