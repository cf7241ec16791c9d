#include "addins/gaugepanel/controls/PanelPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// The tag: the format in lower case, padded to 4 bytes.
constexpr int TagSize = 4;
} // namespace

void TPanelPicture::Clear()
{
    m_image = {};
    m_bytes.clear();
    m_format.clear();
}

bool TPanelPicture::Decode(const QByteArray &bytes, const QByteArray &format, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format.isEmpty() ? nullptr : format.constData());
    const QByteArray found = reader.format().toLower();
    if (found == "wmf" || found == "emf") {
        if (error)
            *error = QStringLiteral("metafiles are not supported");
        return false;
    }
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
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
        if (error)
            *error = QStringLiteral("metafiles are not supported");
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
