/*
 * Swaps font and palette for the hot look on enter and puts the saved ones back on leave, with
 * m_hot pairing the two.
 */
#include "common/controls/ZentLabel.h"

#include <QEnterEvent>

TzentLabel::TzentLabel(QWidget *parent) : QLabel(parent) {}
TzentLabel::TzentLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void TzentLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!m_hotTrack || m_hot)
        return;
    // The look is saved before it changes; a repeated enter while hot has already returned above.
    m_hot = true;
    m_savedPalette = palette();
    m_savedFont = font();
    QFont f = font();
    if (m_hotUnderline)
        f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ZentColors::ToQColor(m_hotFontColor));
    setPalette(pal);
}

void TzentLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!m_hot)
        return;
    m_hot = false;
    setFont(m_savedFont);
    setPalette(m_savedPalette);
}
