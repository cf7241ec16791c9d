// TzentCaptionStrip: the gradient caption strip above a panel of a window
// (the hex views of the trace and receive/transmit windows), in the colours
// of the dock captions, with the caption text and a close cross at its right
// end. A click on the cross asks to close the panel.
#pragma once

#include <QColor>
#include <QLabel>

class QPainter;

class TzentCaptionStrip : public QLabel
{
    Q_OBJECT

public:
    explicit TzentCaptionStrip(QWidget *parent = nullptr);
    // Gradient from top to bottom; a line along the bottom edge unless the
    // line colour is invalid; text and cross in the text colour.
    void SetColors(const QColor &top, const QColor &bottom, const QColor &text, const QColor &line);
    // The strip's height, which is also the side of the cross's square.
    void SetStripHeight(int height);
    QRect CloseRect() const;
    // The cross of two-pixel lines in the middle of the rectangle, as the
    // dock captions draw it.
    static void DrawCloseCross(QPainter &p, const QRect &rect, const QColor &color);

signals:
    void CloseClicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QColor m_top, m_bottom, m_text, m_line;
};
