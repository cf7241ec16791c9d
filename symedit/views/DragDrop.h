#pragma once
// Dragging stand-alone signals (and their placements) onto symbol and multiplexer nodes of the
// Item Navigator: a painted hint next to the mouse says what a drop would do, the tree scrolls
// at its edges and opens collapsed nodes after a pause, and a drop places the signal (a
// placement is copied with Ctrl, else moved). The window feeds the tree's drag events in.

#include "symedit/model/SymTypes.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <vector>

namespace symedit {

enum TDragDataKind { ddkNone, ddkSignal, ddkMsgSignal };

// Cursor numbers of a drag: 0 the standard drag cursor, 2 copy, 3 several, 4 several copied,
// 5 no drop, 6 link, 7 several linked.
enum TDragCursor { dcStandard = 0, dcCopy = 2, dcMulti = 3, dcMultiCopy = 4, dcNoDrag = 5, dcLink = 6, dcMultiLink = 7 };

// The hint next to the mouse: a tool-tip window without focus that draws the small tag
// language of the hint texts (<a> red bold, <b> bold, <i> green bold, <h..> 11-point bold).
class TDragHintWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TDragHintWindow(QWidget *parent = nullptr);
    void ShowHint(const QPoint &screenPoint, const QString &taggedText);
    const QString &Text() const { return m_text; }
    // The text without its tags.
    static QString PlainText(const QString &taggedText);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

class TItemDragObject : public QObject
{
    Q_OBJECT
public:
    TItemDragObject(QTreeWidget *tree, QWidget *parent);
    ~TItemDragObject() override;

    void AddData(void *object, TDragDataKind kind, bool canMove);
    int DragCount() const { return int(FDragData.size()); }
    TDragDataKind DragKind() const { return FDragKind; }
    bool CanMoving() const { return FCanMoving; }
    bool Moving() const { return FMoving; }
    void *Data(int i) const { return i >= 0 && i < DragCount() ? FDragData[size_t(i)] : nullptr; }
    // Moving = can move and Ctrl is not held.
    void RefreshCursorState(Qt::KeyboardModifiers modifiers);
    TDragCursor GetDragCursor(bool accepted) const;
    void ShowDragWindow(const QString &source, const QString &target, TNodeKind sourceKind, TNodeKind targetKind,
                        bool allowed, bool exists, const QPoint &screenPoint);
    void HideDragWindow();
    TDragHintWindow *HintWindow() const { return FDragWindow; }
    QTreeWidget *Tree() const { return FWinControl; }

    // Auto-scroll and hover: event 1 hover (1000 ms, then the node opens), 2 scroll up, 3
    // scroll down (16 ms each).
    void ActivateTimer(int event, QTreeWidgetItem *hovered);
    void StopTimer();
    int TimerEvent() const { return m_timerEvent; }
    int HoverInterval() const { return m_hoverMs; }
    void SetHoverInterval(int ms) { m_hoverMs = ms; }

    QTreeWidgetItem *FCurrTarget = nullptr;
    QTreeWidgetItem *FLastTarget = nullptr;

private:
    void checkTargetNode();

    QPointer<QTreeWidget> FWinControl;
    QPointer<QWidget> FParent;
    QPointer<TDragHintWindow> FDragWindow;
    bool FCanMoving = false;
    bool FMoving = false;
    std::vector<void *> FDragData;
    TDragDataKind FDragKind = ddkNone;
    QTimer m_timer;
    int m_timerEvent = 0;
    int m_hoverMs = 1000;
};

namespace DragDrop {

// Starts a drag of a signal or placement node; nullptr for other nodes.
TItemDragObject *BeginItemDrag(QTreeWidgetItem *node, QTreeWidget *tree, QWidget *form);
// Whether the node at the viewport point takes the dragged signal (the hint follows).
bool CheckDropTarget(QTreeWidget *tree, const QPoint &pos, QTreeWidgetItem *&node);
// Drag over: the target test, auto-scroll and hover timers, the moving state from Ctrl.
bool DragOver(QTreeWidget *tree, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Places the signal into the target; true when a placement was made.
bool DropItems(QTreeWidget *tree, const QPoint &pos);
void EndItemDrag(QTreeWidget *tree);
bool IsItemDragging();
TItemDragObject *Current();
// The cursor of a drag cursor number.
QCursor CursorOf(TDragCursor cursor);

} // namespace DragDrop

// The name of what a node shows: the text of a category node, else its object's name.
QString GetNameFromNode(QTreeWidgetItem *node);

} // namespace symedit
