// TVTStream: the stream an add-in document reads and writes its data
// through (IVTStream), over a Qt I/O device. Sizes and offsets are 32-bit
// and signed as the interface has them: they are sign-extended to the
// device's 64 bits, and 64-bit answers come back as their low 32 bits.
// Counts that are negative, and positions before the start, give
// E_INVALIDARG; a device without a size (a pipe) answers -1.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Streams.h"

#include <QIODevice>

#include <memory>

// The wrapped device as IVTStream.Stream hands it out.
struct IIODeviceStream : IUnknown
{
    virtual std::shared_ptr<QIODevice> Device() = 0;
};
VELTRIX_DECLARE_INTERFACE(IIODeviceStream, IUnknown, "{6B0C2E61-45B2-4C5D-9C3E-1E0F5A7B9D21}")

class TVTStream final : public TInterfacedObjectEx<IVTStream>
{
public:
    // Counted; the caller holds the first reference. The device is opened
    // for reading and writing when it is not open yet.
    static ComPtr<IVTStream> create(std::shared_ptr<QIODevice> device);
    // Over a memory buffer holding the bytes.
    static ComPtr<IVTStream> createInMemory(const QByteArray &bytes = {});
    QIODevice *Device() const { return m_device.get(); }

    ComPtr<IUnknown> Stream() override;
    ComPtr<IVTStream> Clone() override;
    void Commit(int32_t grfCommitFlags) override;
    int32_t CopyTo(IVTStream *pStream, int32_t cb, int32_t &pcbRead) override;
    void LockRegion(int32_t libOffset, int32_t cb, int32_t dwLockType) override;
    int32_t Read(uint8_t *pByte, int32_t cb) override;
    void Revert() override {}
    int32_t Seek(int32_t dlibMove, int32_t dwOrigin) override;
    int32_t Size() override;
    void setSize(int32_t value) override;
    void UnlockRegion(int32_t libOffset, int32_t cb, int32_t dwLockType) override;
    int32_t Write(const uint8_t *pByte, int32_t cb) override;

private:
    // Counted from the start: the interfaced base counts nothing unless told,
    // and an uncounted stream was never freed.
    explicit TVTStream(std::shared_ptr<QIODevice> device) : m_device(std::move(device)) { setCountedObject(true); }
    std::shared_ptr<QIODevice> m_device;
};
