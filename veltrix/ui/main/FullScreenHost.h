// TFullScreenHost: the place of a tool window while it is full screen. A
// tabbed window is full screen as its maximised MDI child; a floating or
// docked window leaves its dock frame for this host, which fills the main
// window's document area, and goes back into the same frame afterwards.
// The frame stays hidden where it was meanwhile, so the window comes back
// docked in its panel or floating at its bounds.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class TDockFrame;
class TWindow;

class TFullScreenHost : public QWidget
{
    Q_OBJECT

public:
    explicit TFullScreenHost(QWidget *parent);

    // Takes the window out of its frame and shows it here.
    void Take(TWindow *window, TDockFrame *frame);
    // Puts the window back into its frame (at the frame's floating bounds).
    void GiveBack();
    // Forgets a window that is being destroyed: it goes nowhere.
    void Drop();
    TWindow *Window() const { return m_window; }
    TDockFrame *Frame() const { return m_frame; }
    bool Holds(const QWidget *window) const { return window && m_window == window; }

private:
    QPointer<TWindow> m_window;
    QPointer<TDockFrame> m_frame;
    // A floating frame without its window may shrink to nothing.
    QRect m_floatingBounds;
};
