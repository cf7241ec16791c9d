#pragma once
// Wires the Item Navigator's own drag events to DragDrop: a drag starts over a signal or
// placement node, the drag-over and drop events of the tree's viewport go to DragOver and
// DropItems, and the end of the drag frees the drag object.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTreeWidget;
class QWidget;

namespace symedit {

class TNavigatorDrag : public QObject
{
    Q_OBJECT
public:
    TNavigatorDrag(QTreeWidget *tree, QWidget *form);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A drop made a placement.
    void Placed();

private:
    void startDrag();

    QPointer<QTreeWidget> m_tree;
    // The viewport the filter watches, compared without a call on the tree:
    // the viewport's last events come while the tree is being destroyed.
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_form;
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace symedit
