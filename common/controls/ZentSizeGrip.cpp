/*
 * Pins a fixed-size grip to its parent's bottom-right corner by filtering the parent's resize and
 * show events.
 */
#include "common/controls/ZentSizeGrip.h"

#include <QEvent>

TzentSizeGrip::TzentSizeGrip(QWidget *parent) : QSizeGrip(parent)
{
    setFixedSize(16, 16);
    // The parent is dereferenced here, so it must not be null.
    parent->installEventFilter(this);
    moveToCorner();
}

bool TzentSizeGrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        moveToCorner();
    return QSizeGrip::eventFilter(watched, event);
}

void TzentSizeGrip::moveToCorner()
{
    const QWidget *p = parentWidget();
    move(p->width() - width(), p->height() - height());
    raise();
}
