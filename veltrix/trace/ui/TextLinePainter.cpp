/*
 * Draws plain ASCII lines from a per-font table of glyphs and advances, and passes other lines to
 * the painter. SetFont fills the table and sets m_ready only when it is complete; Draw relies on
 * that flag.
 */
#include "veltrix/trace/ui/TextLinePainter.h"

#include <QGlyphRun>
#include <QPainter>

void TTextLinePainter::SetFont(const QFont &font)
{
    if (m_ready && font == m_font)
        return;
    m_font = font;
    m_raw = QRawFont::fromFont(font);
    m_ready = false;
    if (!m_raw.isValid())
        return;
    QString ascii;
    for (int c = kFirst; c <= kLast; ++c)
        ascii += QChar(c);
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(ascii);
    if (glyphs.size() != int(m_glyphs.size()))
        return;
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        // A character the font lacks is drawn the slow way, with the painter's fallbacks.
        if (glyphs[int(i)] == 0 && i != 0)
            return;
        m_glyphs[i] = glyphs[int(i)];
        m_advances[i] = advances[int(i)].x();
    }
    m_ready = true;
}

void TTextLinePainter::Draw(QPainter &p, qreal x, qreal baseline, QStringView text)
{
    // The table fits only the font it was built for, so a painter with another font takes the slow
    // way.
    bool plain = m_ready && p.font() == m_font;
    for (qsizetype i = 0; plain && i < text.size(); ++i)
        plain = text[i].unicode() >= kFirst && text[i].unicode() <= kLast;
    if (!plain) {
        p.drawText(QPointF(x, baseline), text.toString());
        return;
    }
    // Sized for a line without blanks and cut to n below; as members, the buffers are reused
    // between lines.
    m_lineGlyphs.resize(text.size());
    m_linePositions.resize(text.size());
    qreal at = x;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = text[i].unicode() - kFirst;
        if (c != 0) {  // blanks draw nothing
            m_lineGlyphs[n] = m_glyphs[size_t(c)];
            m_linePositions[n] = QPointF(at, baseline);
            ++n;
        }
        // Blanks advance too: "a b" yields two glyphs, with b placed at x plus the advances of a
        // and the blank.
        at += m_advances[size_t(c)];
    }
    if (n == 0)
        return;
    m_lineGlyphs.resize(n);
    m_linePositions.resize(n);
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(m_lineGlyphs);
    run.setPositions(m_linePositions);
    p.drawGlyphRun(QPointF(0, 0), run);
}
