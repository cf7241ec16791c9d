#pragma once

#include <QImage>
#include <QRect>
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
    // Whether the layer for `key` is painted already (nothing is repainted).
    bool Holds(const TKey &key) const { return m_valid && key == m_key; }
    int Rebuilds() const { return m_rebuilds; }

    // Draws the background for `key` at (0, 0); an opaque instrument's
    // layer covers every pixel, so it is copied rather than blended.
    // `covered` is a part the caller paints over opaquely at once (the
    // trend's plot): it is left out, as copying it is most of the cost.
    void Draw(QPainter &painter, const TKey &key, bool opaque, const std::function<void(QPainter &)> &paint,
              const QRect &covered = QRect());

private:
    QImage m_image;
    TKey m_key;
    bool m_valid = false;
    int m_rebuilds = 0;
};

// A layout kept between paints: the layout only changes with the key of the
// static layer (size, settings generation, states), not with the value.
template<typename TLayout> class TCachedLayout
{
public:
    template<typename TCompute> const TLayout &Get(const TPaintCache::TKey &key, TCompute &&compute)
    {
        if (!m_valid || !(key == m_key)) {
            m_layout = compute();
            m_key = key;
            m_valid = true;
        }
        return m_layout;
    }
    void Invalidate() { m_valid = false; }

private:
    TLayout m_layout{};
    TPaintCache::TKey m_key;
    bool m_valid = false;
};
