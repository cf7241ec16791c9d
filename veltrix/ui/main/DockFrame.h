// TDockFrame: the frame of a floating or dockable window (a QDockWidget
// holding the TWindow) with our own caption band: the gradient in the dock
// palette, the caption, the close cross, and the window menu on a right
// click into the caption. The band stands at the left in the top and bottom
// panels and on top everywhere else. Docked in the light look, a one-pixel
// frame in the button-shadow colour runs around band and window.
#pragma once

#include <QDockWidget>
#include <QMenu>
#include <QPointer>

class QMenu;
class TWindow;

class TDockCaption : public QWidget
{
    Q_OBJECT

public:
    explicit TDockCaption(QDockWidget *frame);
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    bool Vertical() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The square of the close cross, in the band's coordinates.
    QRect CloseRect() const;
    // The cross of two-pixel lines in the rectangle's middle.
    static void DrawCloseButton(class QPainter &p, const QRect &rect, bool active);

signals:
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // The band within the caption: inside the frame's lines when framed.
    QRect bandRect() const;
    QDockWidget *m_frame;
    bool m_active = false;
};

class TDockFrame : public QDockWidget
{
    Q_OBJECT

public:
    TDockFrame(TWindow *window, QWidget *mainWindow);
    TWindow *Window() const { return m_window; }
    // Whether the frame holds no window or the one given, compared as
    // objects: a window on its way out is no longer a TWindow to be asked.
    bool HoldsNoneOr(const QObject *window) const { return m_window.isNull() || widget() == window; }
    TDockCaption *Caption() const { return m_caption; }
    // Style 1 floats only; style 2 may dock into every panel.
    void ApplyStyle(int style);
    // What the frame needs floating: its window's content at its size hint
    // below the caption band (the frame's own hint counts only what shows).
    QSize FloatSizeHint() const;
    // Hands the window back to the caller and leaves the frame empty.
    TWindow *TakeWindow();
    // Lends the window out (to the full-screen host) and takes it back: the
    // frame stays the window's, and keeps its dock place or floating bounds
    // for it meanwhile.
    void LendWindow();
    void ReturnWindow();
    bool WindowLent() const { return m_window && widget() != m_window; }
    void SetWindowMenu(QMenu *menu) { m_windowMenu = menu; }
    // The frame and its window on the program's face, not on the main
    // window's panel background; again when the program's palette changed.
    void ApplyFace();
    // Whether the frame draws the light look's one-pixel frame around its
    // caption band and window: docked, in the light look, holding its window.
    bool Framed() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;
    // A floating frame the user moves gives its window its float place.
    void moveEvent(QMoveEvent *e) override;

private:
    // The window moves in by the frame's pixel on the sides the band does not cover.
    void applyFrame();
    QPointer<TWindow> m_window;
    TDockCaption *m_caption;
    QPointer<QMenu> m_windowMenu;
};
