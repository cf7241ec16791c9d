/*
 * Draws and measures short number texts from glyph tables built once per font. For finds or builds
 * the table; Measure, Width and Draw work through Run, which turns a text into glyph indexes and
 * pen positions or refuses it. A refusal draws nothing, so the caller can still take Qt's path.
 * The tables sit in a static array, so a pointer from For holds only until its slot is reused.
 */
#include "addins/gaugepanel/controls/NumberText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QThread>

#include <cmath>
#include <memory>

namespace {

// Fonts whose drawing adds to the glyphs or moves them apart.
bool Plain(const QFont &f)
{
    // Capitalization counts too: AllUppercase would draw "e" as "E", while the table keeps them
    // apart.
    return !f.underline() && !f.strikeOut() && !f.overline() && f.letterSpacing() == 0 && f.wordSpacing() == 0 &&
           f.capitalization() == QFont::MixedCase && !(f.styleStrategy() & QFont::NoAntialias);
}

} // namespace

const TNumberText *TNumberText::For(const QFont &font)
{
    // A panel uses a handful of fonts; the oldest table makes room.
    static std::array<std::unique_ptr<TNumberText>, 8> tables;
    // Slots are filled in turn: the ninth font replaces slot 0 and the tenth slot 1, however
    // recently those were used.
    static size_t next = 0;
    // The tables are the main thread's; a picture made elsewhere takes Qt's
    // own path.
    if (!Plain(font) || !QCoreApplication::instance() || QThread::currentThread() != qApp->thread())
        return nullptr;
    // A font without a valid raw font keeps its slot as well, so the failed build is not repeated
    // at every paint.
    for (const auto &t : tables)
        if (t && t->m_font == font)
            return t->m_raw.isValid() ? t.get() : nullptr;
    auto &slot = tables[next++ % tables.size()];
    // std::make_unique could not reach the private constructor.
    slot.reset(new TNumberText(font));
    return slot->m_raw.isValid() ? slot.get() : nullptr;
}

QSize TNumberText::Measure(const QFont &font, QStringView text)
{
    if (const TNumberText *numbers = For(font)) {
        int width = 0;
        // Run refuses an empty text, so its zero width is answered here.
        if (text.isEmpty())
            return {0, numbers->m_height};
        if (numbers->Width(text, width))
            return {width, numbers->m_height};
    }
    const QFontMetrics fm(font);
    return {fm.horizontalAdvance(text.toString()), fm.height()};
}

TNumberText::TNumberText(const QFont &font) : m_font(font), m_raw(QRawFont::fromFont(font))
{
    if (!m_raw.isValid())
        return;
    const QFontMetrics fm(font);
    m_ascent = fm.ascent();
    m_height = fm.height();
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(QString::fromUtf16(Chars, CharCount));
    // Without exactly one glyph per character the indexes would not match Chars; clearing m_raw
    // makes For return nullptr.
    if (glyphs.size() != CharCount) {
        m_raw = QRawFont();
        return;
    }
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    for (int i = 0; i < CharCount; ++i) {
        m_glyph[i] = glyphs[i];
        m_advance[i] = advances[i].x();
    }
    // A pair whose kerned advance differs goes to the shaper, which may
    // round the kerning its own way.
    for (int a = 0; a < CharCount; ++a)
        for (int b = 0; b < CharCount; ++b) {
            const quint32 pair[2] = {m_glyph[a], m_glyph[b]};
            QPointF kerned[2];
            m_raw.advancesForGlyphIndexes(pair, kerned, 2, QRawFont::KernedAdvances);
            m_kerned[a][b] = kerned[0].x() != m_advance[a];
        }
}

// Glyph index 0 is the font's missing glyph. It is refused like an unlisted character, so that Qt
// can look for a fallback font.
int TNumberText::Index(QChar c) const
{
    for (int i = 0; i < CharCount; ++i)
        if (Chars[i] == c.unicode())
            return m_glyph[i] != 0 ? i : -1;
    return -1;
}

// Both arrays need room for MaxLength entries and may be partly written on a refusal. With
// advances 7, 3 and 7, "1.5" gets the positions 0, 7 and 10 and the width 17.
bool TNumberText::Run(QStringView text, quint32 *glyphs, QPointF *positions, qreal &width) const
{
    if (text.isEmpty() || text.size() > MaxLength)
        return false;
    qreal x = 0;
    int previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int k = Index(text[i]);
        if (k < 0 || (previous >= 0 && m_kerned[previous][k]))
            return false;
        glyphs[i] = m_glyph[k];
        positions[i] = QPointF(x, 0);
        x += m_advance[k];
        previous = k;
    }
    width = x;
    return true;
}

bool TNumberText::Width(QStringView text, int &width) const
{
    quint32 glyphs[MaxLength];
    QPointF positions[MaxLength];
    qreal w = 0;
    if (!Run(text, glyphs, positions, w))
        return false;
    // QFontMetrics rounds its fixed-point sum half up.
    width = int(std::floor(w + 0.5));
    return true;
}

bool TNumberText::Draw(QPainter &painter, int x, int y, const QString &text) const
{
    if (painter.transform().type() > QTransform::TxTranslate)
        return false;
    quint32 glyphs[MaxLength];
    QPointF positions[MaxLength];
    qreal w = 0;
    if (!Run(text, glyphs, positions, w))
        return false;
    QGlyphRun run;
    run.setRawFont(m_raw);
    // setRawData does not copy: the run refers to the two local arrays, which must live until
    // drawGlyphRun returns.
    run.setRawData(glyphs, positions, int(text.size()));
    // drawGlyphRun places the baseline, so the ascent is added to the top edge y.
    painter.drawGlyphRun(QPointF(x, y + m_ascent), run);
    return true;
}
