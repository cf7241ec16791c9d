/*
 * Moves a window from its dock frame into this widget's layout and back, with weak pointers to
 * both, so either may be destroyed in between.
 */
#include "veltrix/ui/main/FullScreenHost.h"

#include "veltrix/app/Window.h"
#include "veltrix/ui/main/DockFrame.h"

#include <QVBoxLayout>

TFullScreenHost::TFullScreenHost(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FullScreenHost"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

void TFullScreenHost::Take(TWindow *window, TDockFrame *frame)
{
    if (m_window)
        GiveBack();
    m_window = window;
    m_frame = frame;
    // Taken before the window is lent, while the frame still has its full size; a docked frame
    // leaves an invalid rectangle, which GiveBack skips.
    m_floatingBounds = frame->isFloating() ? frame->geometry() : QRect();
    frame->LendWindow();
    layout()->addWidget(window);
    window->show();
    show();
}

void TFullScreenHost::GiveBack()
{
    // Drop clears m_window but keeps m_frame, hence the copy first.
    TWindow *window = m_window;
    Drop();
    if (!window || !m_frame)
        return;
    m_frame->ReturnWindow();
    if (m_floatingBounds.isValid() && m_frame->isFloating())
        m_frame->setGeometry(m_floatingBounds);
}

void TFullScreenHost::Drop()
{
    if (m_window)
        layout()->removeWidget(m_window);
    m_window.clear();
    hide();
}
