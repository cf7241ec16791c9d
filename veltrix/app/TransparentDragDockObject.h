// TTransparentDragDockObject: the drag of a dockable window. It shows the
// place where the window would dock as the shared translucent rectangle
// (TTransparentForm), moves it with the mouse and hides it when the drag
// ends.
#pragma once

#include <QPointer>
#include <QRect>

class QWidget;

class TTransparentDragDockObject
{
public:
    explicit TTransparentDragDockObject(QWidget *control);

    QWidget *Control() const { return m_control; }
    // Places the rectangle over the dock rectangle (screen coordinates) and shows it.
    void DrawDragImage(const QRect &dockRect);
    void EraseDragImage();
    // The image is moved between two mouse moves, not erased.
    static bool EraseWhenMoving() { return false; }

private:
    QPointer<QWidget> m_control;
};
