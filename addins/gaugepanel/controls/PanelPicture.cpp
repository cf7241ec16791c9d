#include "addins/gaugepanel/controls/PanelPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <cstdlib>

namespace {
// The tag: the format in lower case, padded to 4 bytes.
constexpr int TagSize = 4;

// The signature " EMF" of an enhanced metafile's header record.
bool IsEmf(const QByteArray &bytes)
{
    return bytes.size() >= 44 && bytes.mid(40, 4) == QByteArray(" EMF", 4) && bytes.at(0) == 1;
}

quint32 U32At(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The converter trusts the file's own sizes and offsets: a header whose
// description or pixel format lies outside it, or a record that runs past
// the end, would be read out of bounds. Such a file is no picture.
bool EmfLayoutSound(const QByteArray &bytes)
{
    constexpr quint32 HeaderSize = 88, EmrEof = 14;
    const qsizetype size = bytes.size();
    if (size < qsizetype(HeaderSize))
        return false;
    const quint32 headerSize = U32At(bytes, 4);
    if (headerSize < HeaderSize || headerSize > quint64(size))
        return false;
    const auto inHeader = [&](quint64 offset, quint64 length) { return offset >= HeaderSize && offset + length <= headerSize; };
    // An empty description at an offset is read up to its terminator, which
    // need not be there: only "none at all" (0 at 0) stands for no text.
    const quint32 nDescription = U32At(bytes, 60), offDescription = U32At(bytes, 64);
    if (nDescription == 0 && offDescription != 0)
        return false;
    if (nDescription != 0 && !inHeader(offDescription, quint64(nDescription) * 2))
        return false;
    if (headerSize >= 100) {
        const quint32 cbPixelFormat = U32At(bytes, 88), offPixelFormat = U32At(bytes, 92);
        if (cbPixelFormat != 0 && !inHeader(offPixelFormat, cbPixelFormat))
            return false;
    }
    for (qsizetype at = 0; at + 8 <= size;) {
        const quint32 type = U32At(bytes, at), length = U32At(bytes, at + 4);
        if (length < 8 || length % 4 != 0 || quint64(at) + length > quint64(size))
            return false;
        if (type == EmrEof)
            return true;
        at += length;
    }
    return false; // no end record
}

// An old Windows metafile: placeable (D7 CD C6 9A) or plain.
bool IsWmf(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)) || bytes.startsWith(QByteArray("\x01\x00\x09\x00", 4)) ||
           bytes.startsWith(QByteArray("\x02\x00\x09\x00", 4));
}
} // namespace

QImage TPanelPicture::RenderEmf(const QByteArray &bytes)
{
    if (!IsEmf(bytes) || !EmfLayoutSound(bytes))
        return {};
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("svg");
    options.emfplus = true;
    options.svgDelimiter = true;
    char *svg = nullptr;
    size_t length = 0;
    QByteArray copy = bytes; // the converter takes a writable buffer
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &length, &options);
    const QByteArray text = svg ? QByteArray(svg, qsizetype(length)) : QByteArray();
    std::free(svg);
    if (!ok || text.isEmpty())
        return {};
    QSvgRenderer renderer(text);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > MaxPixels)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

void TPanelPicture::Clear()
{
    m_image = {};
    m_bytes.clear();
    m_format.clear();
}

bool TPanelPicture::Decode(const QByteArray &bytes, const QByteArray &format, QString *error)
{
    if (IsEmf(bytes)) {
        const QImage image = RenderEmf(bytes);
        if (image.isNull()) {
            if (error)
                *error = QStringLiteral("the metafile does not convert");
            return false;
        }
        m_image = image;
        m_bytes = bytes;
        m_format = "emf";
        return true;
    }
    if (IsWmf(bytes)) {
        if (error)
            *error = QStringLiteral("Windows metafiles (WMF) are not supported");
        return false;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format.isEmpty() || format == "emf" ? nullptr : format.constData());
    const QByteArray found = reader.format().toLower();
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels) {
        if (error)
            *error = QStringLiteral("the picture has more than 64 megapixels");
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    m_image = image;
    m_bytes = bytes;
    m_format = found.left(TagSize);
    return true;
}

bool TPanelPicture::LoadFile(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > 256LL * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("the file is larger than 256 MiB");
        return false;
    }
    return Decode(file.readAll(), {}, error);
}

QByteArray TPanelPicture::Stored() const
{
    if (m_image.isNull())
        return {};
    QByteArray tag = m_format;
    tag.resize(TagSize, ' ');
    return tag + m_bytes;
}

bool TPanelPicture::SetStored(const QByteArray &data)
{
    Clear();
    if (data.isEmpty())
        return true;
    if (data.size() <= TagSize)
        return false;
    return Decode(data.mid(TagSize), data.left(TagSize).trimmed(), nullptr);
}
