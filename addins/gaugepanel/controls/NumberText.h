#pragma once

#include <QFont>
#include <QRawFont>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

// Number texts (digits, signs, separators, exponents, times) drawn from a
// glyph table kept per font instead of being shaped on every paint: values
// change with every frame, and shaping a short number costs more than the
// rest of a cached instrument paint. For these characters shaping is only
// the character map and pair kerning, so a text without a kerned pair gets
// the same glyphs, positions and width as QPainter::drawText and
// QFontMetrics; anything else (another character, a kerned pair, a font with
// decorations or spacing, a turned painter) is refused, and the caller takes
// Qt's own path.
class TNumberText
{
public:
    // The table of `font`, or nullptr when the font's form rules it out or
    // the caller is not on the main thread (the tables are shared).
    static const TNumberText *For(const QFont &font);

    // Width (as QFontMetrics::horizontalAdvance) and height of any text in
    // `font`: from the table when it takes the text, else from Qt.
    static QSize Measure(const QFont &font, QStringView text);

    // QFontMetrics::horizontalAdvance of the text; false when refused.
    bool Width(QStringView text, int &width) const;
    // The text with its top left corner at (x, y), in the painter's pen;
    // false (nothing drawn) when refused.
    bool Draw(QPainter &painter, int x, int y, const QString &text) const;

    static constexpr int MaxLength = 64;

private:
    explicit TNumberText(const QFont &font);
    int Index(QChar c) const;
    // The glyphs and pen positions of the text from x = 0; false when refused.
    bool Run(QStringView text, quint32 *glyphs, QPointF *positions, qreal &width) const;

    static constexpr char16_t Chars[] = u"0123456789.,;-+eE :/%";
    static constexpr int CharCount = int(std::size(Chars)) - 1;

    QFont m_font;
    QRawFont m_raw;
    int m_ascent = 0, m_height = 0;
    std::array<quint32, CharCount> m_glyph{};
    std::array<qreal, CharCount> m_advance{};
    std::array<std::array<bool, CharCount>, CharCount> m_kerned{};
};
