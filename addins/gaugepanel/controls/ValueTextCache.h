#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

// The value text of an actor: a number straight from the font's glyph
// table; another text drawn once per distinct text and colour into a small
// picture on the box's background, so a paint at the same value (the
// pointer or button moving, a focus change) only copies it.
class TValueTextCache
{
public:
    // Draws `text` right-aligned to `right` with its top at `top`.
    void Draw(QPainter &painter, int right, int top, const QString &text, const QFont &font, TColor colour,
              TColor background);
    int Renders() const { return m_renders; }

private:
    QString m_text;
    QFont m_font;
    TColor m_colour = 0, m_background = 0;
    QImage m_image;
    int m_renders = 0;
};
