/*
 * Fills its area with the editor and lets listeners refuse a close.
 */
#include "veltrix/ui/editor/TextWindow.h"

#include "veltrix/ui/editor/PlusMemo.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TTextWindow::TTextWindow(QWidget *parent) : QWidget(parent), m_memo(new TPlusMemo(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    resize(640, 420);
}

void TTextWindow::closeEvent(QCloseEvent *event)
{
    bool accept = true;
    // Needs direct connections: accept is read right after, and stays true without listeners.
    emit closing(&accept);
    if (accept)
        event->accept();
    else
        event->ignore();
}
