/*
 * Gives a plain text edit a two-pixel flat frame in the vsNET style and leaves the frame to Qt in
 * other styles. SetViewStyle reserves the room with viewport margins, event() paints into that
 * room, and applyColors keeps the background in step with the enabled state.
 */
#include "common/controls/ZentMemo.h"

#include <QEvent>
#include <QPainter>

using namespace ZentColors;

TzentMemo::TzentMemo(QWidget *parent) : QPlainTextEdit(parent) { applyColors(); }

void TzentMemo::SetBorderColor(TColor color)
{
    m_borderColor = color;
    update();
}

void TzentMemo::SetViewStyle(TzentViewStyle style)
{
    m_viewStyle = style;
    // The flat frame is two pixels: button face outside, BorderColor inside.
    if (style == vsNET) {
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(2, 2, 2, 2);
    } else {
        setFrameShape(QFrame::StyledPanel);
        setViewportMargins(0, 0, 0, 0);
    }
    update();
}

bool TzentMemo::event(QEvent *event)
{
    // The base class paints first, so the two frame lines end up on top of whatever it draws at
    // the edge.
    const bool result = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint && m_viewStyle == vsNET) {
        QPainter p(this);
        p.setPen(ToQColor(clBtnFace));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(ToQColor(m_borderColor));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    return result;
}

void TzentMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyColors();
}

void TzentMemo::applyColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(isEnabled() ? clWindow : clBtnFace));
    setPalette(pal);
}
