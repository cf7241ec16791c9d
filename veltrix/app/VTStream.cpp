/*
 * Wraps a Qt I/O device as a COM-style stream with 32-bit counts and positions. The device is
 * shared: Stream() hands it out inside a counted holder, and CopyTo goes through that holder to
 * write straight to the target's device. Arguments that fail a check end in an EOleSysError.
 * In-memory buffers get handling of their own for cloning, growing and resizing.
 */
#include "veltrix/app/VTStream.h"

#include "platform/com/OleException.h"

#include <QBuffer>
#include <QFileDevice>

namespace {

class TDeviceHolder final : public TInterfacedObjectEx<IIODeviceStream>
{
public:
    explicit TDeviceHolder(std::shared_ptr<QIODevice> device) : m_device(std::move(device)) { setCountedObject(true); }
    std::shared_ptr<QIODevice> Device() override { return m_device; }

private:
    std::shared_ptr<QIODevice> m_device;
};

// Always throws, so the code behind a call to it can rely on the checked values without a return
// of its own.
void invalid(const char *what)
{
    throw EOleSysError(E_INVALIDARG, QStringLiteral("IVTStream.%1: invalid count or position").arg(QLatin1String(what)));
}

} // namespace

ComPtr<IVTStream> TVTStream::create(std::shared_ptr<QIODevice> device)
{
    if (!device->isOpen())
        device->open(QIODevice::ReadWrite);
    return ComPtr<IVTStream>(new TVTStream(std::move(device)));
}

ComPtr<IVTStream> TVTStream::createInMemory(const QByteArray &bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return create(buffer);
}

ComPtr<IUnknown> TVTStream::Stream()
{
    return ComPtr<IUnknown>(static_cast<IUnknown *>(new TDeviceHolder(m_device)));
}

ComPtr<IVTStream> TVTStream::Clone()
{
    // A clone sees the same bytes with a seek pointer of its own.
    auto *buffer = qobject_cast<QBuffer *>(m_device.get());
    if (!buffer)
        throw EOleSysError(E_NOTIMPL, QStringLiteral("IVTStream.Clone: the stream cannot be cloned"));
    // The new buffer holds its own copy of the content, so later writes to one stream do not show
    // in the other. It opens at position 0 and is then moved to this stream's position.
    ComPtr<IVTStream> clone = createInMemory(buffer->data());
    static_cast<TVTStream *>(clone.get())->m_device->seek(m_device->pos());
    return clone;
}

void TVTStream::Commit(int32_t)
{
    // Other devices, such as memory buffers, have nothing to flush here, and the flags are
    // ignored.
    if (auto *file = qobject_cast<QFileDevice *>(m_device.get()))
        file->flush();
}

int32_t TVTStream::CopyTo(IVTStream *pStream, int32_t cb, int32_t &pcbRead)
{
    if (cb < 0 || !pStream)
        invalid("CopyTo");
    ComPtr<IUnknown> target = pStream->Stream();
    ComPtr<IIODeviceStream> device = target ? target.as<IIODeviceStream>() : nullptr;
    if (!device)
        throw EOleSysError(E_NOINTERFACE, QStringLiteral("IVTStream.CopyTo: the target stream is not ours"));
    // Both streams move on from their current positions. With cb 100 and 40 bytes left, pcbRead
    // becomes 40; the return value is the count the target accepted.
    const QByteArray bytes = m_device->read(cb);
    pcbRead = int32_t(bytes.size());
    return int32_t(device->Device()->write(bytes));
}

void TVTStream::LockRegion(int32_t libOffset, int32_t cb, int32_t)
{
    // Only the arguments are checked; no lock is recorded, and UnlockRegion does not ask for an
    // earlier one.
    if (libOffset < 0 || cb < 0)
        invalid("LockRegion");
}

void TVTStream::UnlockRegion(int32_t libOffset, int32_t cb, int32_t)
{
    if (libOffset < 0 || cb < 0)
        invalid("UnlockRegion");
}

int32_t TVTStream::Read(uint8_t *pByte, int32_t cb)
{
    // A null pointer is accepted for a count of 0. An error of the device itself is not thrown but
    // comes back as its -1.
    if (cb < 0 || (!pByte && cb > 0))
        invalid("Read");
    return int32_t(m_device->read(reinterpret_cast<char *>(pByte), cb));
}

int32_t TVTStream::Write(const uint8_t *pByte, int32_t cb)
{
    if (cb < 0 || (!pByte && cb > 0))
        invalid("Write");
    return int32_t(m_device->write(reinterpret_cast<const char *>(pByte), cb));
}

int32_t TVTStream::Seek(int32_t dlibMove, int32_t dwOrigin)
{
    qint64 base = 0;
    switch (dwOrigin) {
    case 0: base = 0; break;
    case 1: base = m_device->pos(); break;
    case 2: base = m_device->size(); break;
    default: invalid("Seek");
    }
    // The sum is made in 64 bits so that it cannot wrap. With a size of 20, origin 2 and a move of
    // -5 give 15, while -25 gives -5 and throws.
    const qint64 target = base + qint64(dlibMove);
    if (target < 0 || m_device->isSequential())
        invalid("Seek");
    // A buffer grows when written beyond its end; seeking there first is allowed.
    if (target > m_device->size()) {
        if (auto *buffer = qobject_cast<QBuffer *>(m_device.get()))
            buffer->buffer().resize(target);
    }
    if (!m_device->seek(target))
        invalid("Seek");
    // Only the low 32 bits are returned, so positions from 2 GiB up look negative: 3221225472
    // comes back as -1073741824. Size() does the same.
    return int32_t(quint32(quint64(target) & 0xFFFFFFFFu));
}

int32_t TVTStream::Size()
{
    if (m_device->isSequential())
        return -1;
    return int32_t(quint32(quint64(m_device->size()) & 0xFFFFFFFFu));
}

void TVTStream::setSize(int32_t value)
{
    if (value < 0)
        invalid("Size");
    if (auto *buffer = qobject_cast<QBuffer *>(m_device.get())) {
        buffer->buffer().resize(value);
        // The position must not stay behind the new end: cutting 100 bytes to 40 moves a position
        // of 70 to 40, while one of 20 stays.
        if (buffer->pos() > value)
            buffer->seek(value);
    } else if (auto *file = qobject_cast<QFileDevice *>(m_device.get())) {
        if (!file->resize(value))
            throw EOleSysError(E_FAIL, file->errorString());
    } else {
        throw EOleSysError(E_NOTIMPL, QStringLiteral("IVTStream.Size: the stream has no size to set"));
    }
}
