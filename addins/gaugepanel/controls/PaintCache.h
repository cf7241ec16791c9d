#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;

// The part of an instrument's picture that does not follow its value
// (bevels, scale, names), kept between paints. It is painted again only
// when something it depends on changed: size, the settings generation
// (bumped by every Change), enabled and design state, or the palette.
class TPaintCache
{
public:
    struct TKey
    {
        QSize Size;
        std::uint64_t Generation = 0;
        bool Enabled = true;
        bool Designing = false;
        qint64 Palette = 0;

        bool operator==(const TKey &) const = default;
    };

    // The background for `key`, painted by `paint` into a fresh image
    // (transparent, premultiplied ARGB) when the key differs from the last.
    const QImage &Background(const TKey &key, const std::function<void(QPainter &)> &paint);
    void Invalidate() { m_valid = false; }
    int Rebuilds() const { return m_rebuilds; }

private:
    QImage m_image;
    TKey m_key;
    bool m_valid = false;
    int m_rebuilds = 0;
};
