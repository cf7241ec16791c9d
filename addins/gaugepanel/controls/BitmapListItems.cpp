/*
 * Keeps a list of equally sized pictures beside a list of boundary values, and converts both to
 * and from their stored forms. Add cuts and scales a new picture to the frame size, Strip and
 * SetStrip join and split the pictures as one wide image, and ValuesText and SetValuesText do the
 * same for the numbers. Picture i belongs to value i, but the two lists are loaded separately and
 * may differ in length, so code that uses both must not rely on one count.
 */
#include "addins/gaugepanel/controls/BitmapListItems.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

void TBitmapListItems::SetFrameSize(QSize size)
{
    // Existing frames were made at the old size and Strip places them by it, so the size is fixed
    // while there are any.
    if (m_frames.isEmpty())
        m_size = {std::max(size.width(), 2), std::max(size.height(), 2)};
}

double TBitmapListItems::Value(int i) const
{
    return i >= 0 && i < m_values.size() ? m_values[i] : std::numeric_limits<double>::quiet_NaN();
}

void TBitmapListItems::SetValue(int i, double v)
{
    if (i >= 0 && i < m_values.size())
        m_values[i] = v;
}

int TBitmapListItems::Add(const QImage &picture, const QString &fileName, double value, const TSplitQuestion &ask,
                          TNarrow narrow)
{
    // The product is taken in 64 bits, as 50000 x 50000 overflows an int.
    if (picture.isNull() || qint64(picture.width()) * picture.height() > MaxPixels)
        return 0;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // At a frame width of 32, a picture 100 wide gives 3 pieces and one 20 wide gives 0. Without a
    // yes from ask, the whole picture becomes one frame.
    int n = source.width() / m_size.width();
    if (n > 1 && !(ask && ask(QFileInfo(fileName).fileName(), n)))
        n = 1;
    if (n == 0) {
        if (narrow == NarrowRefused)
            return 0;
        n = 1;
    }
    // The first picture's bottom left pixel sets the key colour, with red in the low byte. This
    // has to happen before the loop appends frames, while the list is still empty.
    if (m_frames.isEmpty() && TransparentBitmaps)
        TransparentColor = TColor(qRed(source.pixel(0, source.height() - 1))) |
                           TColor(qGreen(source.pixel(0, source.height() - 1))) << 8 |
                           TColor(qBlue(source.pixel(0, source.height() - 1))) << 16;
    // A width of 100 in 3 pieces gives 33 each, and the last column is dropped.
    const int pieceWidth = source.width() / n;
    for (int i = 0; i < n; ++i) {
        const QImage piece = source.copy(i * pieceWidth, 0, pieceWidth, source.height());
        // Fast scaling picks existing pixels and mixes no colours, so the key colour stays exact
        // for the comparison in Prepared.
        m_frames.append(piece.scaled(m_size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_values.append(value);
    }
    return n;
}

bool TBitmapListItems::Remove(int index)
{
    if (index < 0 || index >= m_frames.size() || index >= m_values.size())
        return false;
    m_frames.removeAt(index);
    m_values.removeAt(index);
    return true;
}

void TBitmapListItems::Clear()
{
    m_frames.clear();
    m_values.clear();
}

bool TBitmapListItems::MoveUp(int index)
{
    if (index <= 0 || index >= m_frames.size())
        return false;
    // Only the pictures swap; the values stay in place, so the boundaries keep their order.
    m_frames.swapItemsAt(index, index - 1);
    return true;
}

bool TBitmapListItems::MoveDown(int index)
{
    // Moving one picture down is moving the next one up. The last index becomes one past the end,
    // which MoveUp refuses.
    return MoveUp(index + 1);
}

void TBitmapListItems::SortByValue()
{
    // The sort reads a value for each picture, so missing ones count as 0. Values beyond the last
    // picture are dropped.
    while (m_values.size() < m_frames.size())
        m_values.append(0);
    std::vector<int> order(m_frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return m_values[a] < m_values[b]; });
    QList<QImage> frames;
    QList<double> values;
    for (int i : order) {
        frames.append(m_frames[i]);
        values.append(m_values[i]);
    }
    m_frames = frames;
    m_values = values;
}

int TBitmapListItems::ValueToImageIndex(const QList<double> &b, double v)
{
    const int n = int(b.size());
    // With boundaries 0, 10 and 20, the value 5 gives 0, 10 gives 1, 25 gives 2 and -1 gives -1.
    // The negated test lets a NaN boundary count as reached.
    for (int i = 0; i + 1 < n; ++i)
        if (!(b[i] > v) && b[i + 1] > v)
            return i;
    return n == 0 || b[n - 1] > v ? -1 : n - 1;
}

QImage TBitmapListItems::Strip() const
{
    if (m_frames.isEmpty())
        return {};
    QImage strip(m_size.width() * int(m_frames.size()), m_size.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    for (int i = 0; i < m_frames.size(); ++i)
        p.drawImage(i * m_size.width(), 0, m_frames[i]);
    return strip;
}

void TBitmapListItems::SetStrip(const QImage &strip)
{
    // The values stay, as they are set on their own through SetValuesText.
    m_frames.clear();
    if (strip.isNull() || qint64(strip.width()) * strip.height() > MaxPixels)
        return;
    const QImage source = strip.convertToFormat(QImage::Format_RGB32);
    // Small or tall frames over a wide strip would otherwise make millions
    // of frames, or frames far larger than the strip: gigabytes for a few
    // bytes of panel file.
    const qint64 framePixels = qint64(m_size.width()) * m_size.height();
    // A remainder narrower than a frame is dropped: a strip 100 wide at frame width 32 gives 3
    // frames.
    for (int x = 0; x + m_size.width() <= source.width(); x += m_size.width()) {
        if (m_frames.size() >= MaxFrames || (m_frames.size() + 1) * framePixels > MaxPixels)
            break;
        m_frames.append(source.copy(x, 0, m_size.width(), m_size.height()));
    }
}

QImage TBitmapListItems::ReadStrip(const QByteArray &bmp)
{
    QBuffer buffer;
    buffer.setData(bmp);
    QImageReader reader(&buffer, "BMP");
    // Oversized and unreadable data both end in a null image, so the caller needs just one test.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return {};
    return reader.read();
}

QString TBitmapListItems::ValuesText() const
{
    QStringList parts;
    for (double v : m_values)
        parts.append(QString::number(v, 'g', 15));
    return parts.join(QLatin1Char(';'));
}

void TBitmapListItems::SetValuesText(const QString &text)
{
    m_values.clear();
    if (text.isEmpty())
        return;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        // An unreadable part still takes its place, so later values keep their pictures: 1;x;3
        // gives 1, NaN, 3.
        m_values.append(ok ? v : std::numeric_limits<double>::quiet_NaN());
    }
}

QImage TBitmapListItems::Prepared(int i) const
{
    // The caller passes an index below Count().
    QImage img = m_frames[i].convertToFormat(QImage::Format_ARGB32);
    if (TransparentBitmaps) {
        const QRgb key = qRgb(TransparentColor & 0xFF, (TransparentColor >> 8) & 0xFF, (TransparentColor >> 16) & 0xFF);
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSize TBitmapListItems::ThumbnailSize(QSize f)
{
    int w = f.width(), h = f.height();
    if (w > 50)
        h = h * 50 / w, w = 50;
    // Starting again from the original proportions avoids rounding twice: 100 x 400 first becomes
    // 50 x 200, then 12 x 50.
    if (h > 50)
        w = 50 * f.width() / f.height(), h = 50;
    return {w, h};
}
