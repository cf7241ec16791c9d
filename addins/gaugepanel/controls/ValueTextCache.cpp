#include "addins/gaugepanel/controls/ValueTextCache.h"

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/NumberText.h"

#include <QPainter>

void TValueTextCache::Draw(QPainter &painter, int right, int top, const QString &text, const QFont &font,
                           TColor colour, TColor background)
{
    // A number goes straight on from the font's glyph table, which costs
    // less than a new picture per value.
    int width = 0;
    if (const TNumberText *numbers = TNumberText::For(font); numbers && numbers->Width(text, width)) {
        painter.setPen(TAbCanvas::ToQColor(colour));
        if (numbers->Draw(painter, right - width, top, text))
            return;
    }
    if (m_image.isNull() || text != m_text || colour != m_colour || background != m_background || font != m_font) {
        const QFontMetrics fm(font);
        m_image = QImage(std::max(fm.horizontalAdvance(text), 1) + 1, std::max(fm.height(), 1),
                         QImage::Format_ARGB32_Premultiplied);
        m_image.fill(TAbCanvas::ToQColor(background));
        QPainter p(&m_image);
        p.setFont(font);
        p.setPen(TAbCanvas::ToQColor(colour));
        // A plain run of text: the point form skips the layout of boxed text.
        p.drawText(QPoint(0, fm.ascent()), text);
        m_text = text, m_font = font, m_colour = colour, m_background = background;
        ++m_renders;
    }
    painter.drawImage(right - (m_image.width() - 1), top, m_image);
}
