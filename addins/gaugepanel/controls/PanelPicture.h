#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture as panel files keep it: the original file's bytes behind a
// short format tag, so a file is written back exactly as it was read.
// Decoded by QImageReader; an enhanced metafile is turned into SVG by
// libemf2svg and drawn by Qt SVG. Pictures above 64 megapixels and the
// older Windows metafiles are refused.
class TPanelPicture
{
public:
    static constexpr qint64 MaxPixels = 64LL * 1000 * 1000;

    bool IsNull() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }
    void Clear();

    // False (and the picture unchanged) when the file cannot be read or
    // decoded; `error` then says why.
    bool LoadFile(const QString &fileName, QString *error = nullptr);
    // The stored form, and back; false when it does not decode (the
    // picture is then empty).
    QByteArray Stored() const;
    bool SetStored(const QByteArray &data);

    // The picture an enhanced metafile draws (null when it is none).
    static QImage RenderEmf(const QByteArray &bytes);

private:
    bool Decode(const QByteArray &bytes, const QByteArray &format, QString *error);

    QImage m_image;
    QByteArray m_bytes, m_format;
};
