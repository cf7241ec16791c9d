// TProjectTreeView: a tree of the project manager. A drag starts once the
// mouse moved more than 2 pixels, as in the library browser: the desktop's
// larger distance made short drags of small rows open the item instead.
#pragma once

#include <QPoint>
#include <QTreeView>

class TProjectTreeView : public QTreeView
{
public:
    explicit TProjectTreeView(QWidget *parent = nullptr) : QTreeView(parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOrigin;
    bool m_dragArmed = false;
};
