#pragma once
// Draws the trace window's one-line texts without laying them out each time: the glyphs and
// advances of the printable ASCII characters are looked up once per font, and a line of
// them is drawn as one glyph run. Lines with other characters go through the painter's
// own text drawing, so every text still shows.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <QVector>

#include <array>

class QPainter;

class TTextLinePainter
{
public:
    void SetFont(const QFont &font);
    // baseline: the y of the text's base line; x: where the first character starts.
    void Draw(QPainter &p, qreal x, qreal baseline, QStringView text);

private:
    static constexpr int kFirst = 32, kLast = 126;
    QFont m_font;
    QRawFont m_raw;
    bool m_ready = false;
    std::array<quint32, kLast - kFirst + 1> m_glyphs{};
    std::array<qreal, kLast - kFirst + 1> m_advances{};
    QVector<quint32> m_lineGlyphs;
    QVector<QPointF> m_linePositions;
};
