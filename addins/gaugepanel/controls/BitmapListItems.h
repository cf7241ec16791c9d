#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// The pictures of a bitmap list and the switch value of each, with the
// rules the instrument and its "Edit Bitmap Items" dialog share: adding a
// picture file (cut into frames when it is wider than one), removing and
// moving frames, sorting by value, the strip of all frames side by side
// that panel files keep, and the values text. Free of widgets.
class TBitmapListItems
{
public:
    // Pictures above this many pixels are refused.
    static constexpr qint64 MaxPixels = 64LL * 1000 * 1000;
    // A strip gives at most this many frames, and frames of at most
    // MaxPixels together.
    static constexpr int MaxFrames = 4096;

    QSize FrameSize() const { return m_size; }
    // Ignored while there are frames; each side at least 2.
    void SetFrameSize(QSize size);
    int Count() const { return int(m_frames.size()); }
    const QImage &Frame(int i) const { return m_frames[i]; }
    const QList<double> &Values() const { return m_values; }
    // NaN outside the list.
    double Value(int i) const;
    void SetValue(int i, double v);

    bool TransparentBitmaps = true;
    TColor TransparentColor = 0;

    // Asked when a picture is wider than one frame: true cuts it into
    // `pieces` frames, false squeezes it into one.
    using TSplitQuestion = std::function<bool(const QString &fileName, int pieces)>;
    enum TNarrow { NarrowRefused, NarrowStretched };
    // Adds the frames of `picture` (from `fileName`) with `value`; returns
    // the number added. A picture narrower than one frame is refused by
    // the instrument's rule and stretched by the dialog's.
    int Add(const QImage &picture, const QString &fileName, double value, const TSplitQuestion &ask,
            TNarrow narrow = NarrowRefused);
    // False for an index outside the frames or the values.
    bool Remove(int index);
    void Clear();
    // Exchanges the frame with its neighbour; the values stay in place.
    bool MoveUp(int index);
    bool MoveDown(int index);
    // The frames in ascending order of their values.
    void SortByValue();

    // The frame that a value selects: frame i for b(i) <= v < b(i+1), the
    // last from its boundary upward (and for NaN), -1 below the first.
    static int ValueToImageIndex(const QList<double> &values, double v);
    int ValueToImageIndex(double v) const { return ValueToImageIndex(m_values, v); }

    // All frames side by side, and back: a strip narrower than its frames
    // keeps the frames that fit, up to MaxFrames and MaxPixels.
    QImage Strip() const;
    void SetStrip(const QImage &strip);
    // The strip as panel files store it (BMP bytes); null when the bytes do
    // not decode or the picture is above MaxPixels (then not decoded at all).
    static QImage ReadStrip(const QByteArray &bmp);
    // The values separated by ";" in the C number format; a part that is
    // not a number reads as NaN.
    QString ValuesText() const;
    void SetValuesText(const QString &text);

    // A frame with the transparent colour masked out when so set, ready to
    // be drawn.
    QImage Prepared(int i) const;

    // The list view's thumbnails: at most 50 wide, then at most 50 high.
    static QSize ThumbnailSize(QSize frame);
    // The row selected after removing row `removed` from a list that now
    // has `count` rows (-1 when none is left).
    static int RowAfterRemove(int removed, int count) { return count == 0 ? -1 : std::min(removed, count - 1); }

private:
    QSize m_size{50, 50};
    QList<QImage> m_frames;
    QList<double> m_values;
};
