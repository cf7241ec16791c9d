// TProjectTreeView: a tree of the project manager. A drag starts once the
// mouse moved more than 2 pixels, as in the library browser: the desktop's
// larger distance made short drags of small rows open the item instead.
// A press that leaves the current node as it was says so (pressedInPlace):
// the window then hands that node to the properties window again, which
// another window may have filled meanwhile.
#pragma once

#include <QPoint>
#include <QTreeView>

class TProjectTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TProjectTreeView(QWidget *parent = nullptr) : QTreeView(parent) {}

signals:
    void pressedInPlace();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOrigin;
    bool m_dragArmed = false;
};
