/*
 * Drives drags over a navigator tree without a real mouse drag: the fixture builds a model with
 * matching nodes, BeginItemDrag opens a drag, and DragOver and DropItems take points computed from
 * the node rectangles. The results are read from the hint, the cursor, the model and the tree. The
 * running drag is reached through static calls on DragDrop, not through the fixture, so it has to
 * be ended when a test is over. Two tests differ: one steers a link list by mouse and keys, the
 * other hands Qt drag events to the tree's event filter.
 */
#include "symedit/views/DragDrop.h"

#include "common/controls/ZentTreeView.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/NavigatorDrag.h"
#include "symedit/views/NavigatorNode.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace symedit {
namespace {

struct Drag : ::testing::Test
{
    // The nodes in the tree hold plain pointers to objects of this model. Members are destroyed in
    // reverse order, so the model must stay declared before the tree to outlive those nodes.
    TAppSymbols model;
    TzentTreeView tree;
    TSignal *signal = nullptr;
    TSymbol *symbol = nullptr;
    TMultiplexor *m0 = nullptr;
    TMultiplexor *m1 = nullptr;
    QTreeWidgetItem *signalNode = nullptr, *symbolNode = nullptr, *m0Node = nullptr, *m1Node = nullptr, *enumNode = nullptr;

    Drag()
    {
        signal = model.Signals().Add();
        signal->SetName("Rpm");
        symbol = model.Add();
        symbol->SetName("Engine");
        // Reuses a multiplexer the new symbol may already bring along, so that M0 is the first one
        // in either case.
        m0 = symbol->Multiplexors().Count() ? symbol->Multiplexors().GetMultiplexor(0) : symbol->Multiplexors().Add();
        m0->SetName("M0");
        m0->SetMuxPosition(0, 4);
        m1 = symbol->Multiplexors().Add();
        m1->SetName("M1");
        m1->SetMuxPosition(0, 4);
        m1->SetMuxValue("1");
        auto *enums = new TNavigatorNode(nkEnums, nullptr, "Enums");
        enumNode = new TNavigatorNode(nkEnum, model.Enums().Add("Gears"), "Gears");
        enums->addChild(enumNode);
        auto *symbols = new TNavigatorNode(nkSymbols, nullptr, "Symbols");
        symbolNode = new TNavigatorNode(nkSymbol, symbol, "Engine");
        symbols->addChild(symbolNode);
        m0Node = new TNavigatorNode(nkMux, m0, "M0");
        m1Node = new TNavigatorNode(nkMux, m1, "M1");
        symbolNode->addChild(m0Node);
        symbolNode->addChild(m1Node);
        auto *sigRoot = new TNavigatorNode(nkSignals, nullptr, "Signals");
        signalNode = new TNavigatorNode(nkSignal, signal, "Rpm");
        sigRoot->addChild(signalNode);
        // The tree takes ownership of the three roots and, through them, of the nodes hung below.
        // The node pointers in the fixture are only borrowed.
        tree.addTopLevelItems({enums, symbols, sigRoot});
        // The points for a drag come from visualItemRect, which has no valid rectangle for an item
        // under a collapsed parent. Everything is therefore opened and laid out before a test asks
        // for a point.
        tree.expandAll();
        tree.resize(300, 400);
        tree.show();
    }
    // Some tests finish with a drag still open. The destructor body runs before the members go, so
    // the tree is still alive when the drag is ended here.
    ~Drag() override { DragDrop::EndItemDrag(&tree); }
    QPoint at(QTreeWidgetItem *node) const { return tree.visualItemRect(node).center(); }
    // Dereferences the current drag object, so it may be called only while a drag is running.
    QString hint() const { return DragDrop::Current()->HintWindow()->Text(); }
};

TEST_F(Drag, HintTextsAndCursorsOfASignal)
{
    // With the signal already placed in M0, the same drag meets a refusal for a duplicate there
    // and an accepted target in M1.
    m0->Signals().Add(signal);
    TItemDragObject *d = DragDrop::BeginItemDrag(signalNode, &tree, &tree);
    ASSERT_EQ(d->DragKind(), ddkSignal);
    EXPECT_TRUE(DragDrop::IsItemDragging());
    // The value table has to stay the last case, because the plain text check after the loop reads
    // the hint that the last drag-over left behind.
    struct { QTreeWidgetItem *node; bool accepted; const char *text; TDragCursor cursor; } cases[] = {
        {m0Node, false, "Insert <b>Rpm</b>: Already exists in <a>M0</a>", dcNoDrag},
        {m1Node, true, "Insert <b>Rpm</b> into <i>M1</i>", dcLink},
        {enumNode, false, "Insert <b>Rpm</b>: <a>Gears</a> not supports this operation", dcNoDrag},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DragDrop::DragOver(&tree, at(c.node)), c.accepted) << c.text;
        EXPECT_EQ(hint(), c.text);
        EXPECT_EQ(d->GetDragCursor(c.accepted), c.cursor) << c.text;
        EXPECT_EQ(c.node->font(0).bold(), c.accepted) << c.text;   // only an allowed target is highlighted
    }
    EXPECT_EQ(TDragHintWindow::PlainText(hint()), "Insert Rpm: Gears not supports this operation");
    // A cursor made from a standard shape has a null pixmap, so this shows that the link cursor
    // carries its own picture.
    EXPECT_FALSE(DragDrop::CursorOf(dcLink).pixmap().isNull());
}

// Both sides of a drop are checked: the model gains a placement, and the tree gains a node for it
// of kind nkMsgSignal, not nkSignal. The drop also ends the drag and takes the bold mark off the
// target.
TEST_F(Drag, DroppingASignalPlacesItAndSelectsTheNewNode)
{
    DragDrop::BeginItemDrag(signalNode, &tree, &tree);
    ASSERT_TRUE(DragDrop::DragOver(&tree, at(m1Node)));
    ASSERT_TRUE(DragDrop::DropItems(&tree, at(m1Node)));
    ASSERT_EQ(m1->Signals().Count(), 1);
    ASSERT_EQ(m1Node->childCount(), 1);
    EXPECT_EQ(NodeDataOf(m1Node->child(0))->Kind(), nkMsgSignal);
    EXPECT_EQ(tree.currentItem(), m1Node->child(0));
    EXPECT_FALSE(DragDrop::IsItemDragging());
    EXPECT_FALSE(m1Node->font(0).bold());
    // A value table is no target.
    DragDrop::BeginItemDrag(signalNode, &tree, &tree);
    // No drag-over precedes this drop, so DropItems has to judge the target itself.
    EXPECT_FALSE(DragDrop::DropItems(&tree, at(enumNode)));
}

TEST_F(Drag, PlacementsMoveAndCopyWithCtrl)
{
    TMessageSignal *placed = m0->Signals().Add(signal);
    auto *placedNode = new TNavigatorNode(nkMsgSignal, placed, placed->GetName());
    m0Node->addChild(placedNode);
    TItemDragObject *d = DragDrop::BeginItemDrag(placedNode, &tree, &tree);
    // One running drag changes its mode with each drag-over: Control makes it a copy, and the next
    // call without Control turns it back into a move.
    ASSERT_TRUE(DragDrop::DragOver(&tree, at(m1Node), Qt::ControlModifier));
    EXPECT_FALSE(d->Moving());
    EXPECT_EQ(hint(), "Copy <b>Rpm</b> to <i>M1</i>");
    EXPECT_EQ(d->GetDragCursor(true), dcCopy);
    ASSERT_TRUE(DragDrop::DragOver(&tree, at(m1Node), Qt::NoModifier));
    EXPECT_TRUE(d->Moving());
    EXPECT_EQ(hint(), "Move <b>Rpm</b> to <i>M1</i>");
    EXPECT_EQ(d->GetDragCursor(true), dcStandard);
    ASSERT_TRUE(DragDrop::DropItems(&tree, at(m1Node)));
    EXPECT_EQ(m0->Signals().Count(), 0);                     // moved: the old placement is gone
    EXPECT_EQ(m0Node->childCount(), 0);
    EXPECT_EQ(m1->Signals().Count(), 1);
    DragDrop::EndItemDrag(&tree);

    // The move emptied M0, so the second drag starts from the node now found under M1 and not from
    // placedNode.
    QTreeWidgetItem *moved = m1Node->child(0);
    d = DragDrop::BeginItemDrag(moved, &tree, &tree);
    ASSERT_TRUE(DragDrop::DragOver(&tree, at(m0Node), Qt::ControlModifier));
    // No modifier is passed with the drop. The copy follows from the Control key given to the
    // drag-over before it.
    ASSERT_TRUE(DragDrop::DropItems(&tree, at(m0Node)));
    EXPECT_EQ(m0->Signals().Count(), 1);                     // copied: both stay
    EXPECT_EQ(m1->Signals().Count(), 1);
    EXPECT_TRUE(m0Node->isExpanded());
}

TEST_F(Drag, HoveringOpensACollapsedNode)
{
    symbolNode->setExpanded(false);
    TItemDragObject *d = DragDrop::BeginItemDrag(signalNode, &tree, &tree);
    d->SetHoverInterval(50);
    // The drag-over on a collapsed node starts the hover wait. TimerEvent() reads 1 while the
    // opening is pending and 0 once the node has opened.
    DragDrop::DragOver(&tree, at(symbolNode));
    EXPECT_EQ(d->TimerEvent(), 1);
    // The wait runs the event loop, without which the timer could not fire. It returns as soon as
    // the node is open, so 5000 is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return symbolNode->isExpanded(); }, 5000));
    EXPECT_EQ(d->TimerEvent(), 0);
}

TEST(LinkList, OrderKeysAndClicks)
{
    TLinkedListView view;
    view.resize(200, 150);
    view.show();
    // The numbers do not matter; the variables lend their addresses as distinct objects for the
    // entries.
    int a = 1, b = 2, c = 3;
    view.Add({{"B", &b}, {"a", &a}, {"C", &c}}, false);
    ASSERT_EQ(view.count(), 3);
    EXPECT_EQ(view.item(0)->text(), "B");
    view.ClearItems();
    // Sorting ignores case and keeps duplicates: B, a, C, a becomes a, a, B, C. A case-sensitive
    // order would put B and C first.
    view.Add({{"B", &b}, {"a", &a}, {"C", &c}, {"a", &c}}, true);
    EXPECT_EQ(view.item(0)->text(), "a");
    EXPECT_EQ(view.item(2)->text(), "B");
    EXPECT_EQ(view.ObjectAt(1), &a);                         // a second "a" takes the first one's object
    QSignalSpy clicks(&view, &TLinkedListView::OnLinkItemClick);
    const QRect r = view.visualItemRect(view.item(2));
    QTest::mouseMove(view.viewport(), r.topLeft() + QPoint(4, r.height() / 2));
    EXPECT_EQ(view.HotIndex(), 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(4, r.height() / 2));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][1].value<void *>(), &b);
    // This point is still inside the row but right of the short caption, so it neither clicks nor
    // leaves the entry hot.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(150, r.height() / 2));
    EXPECT_EQ(clicks.count(), 1);                            // beside the caption
    EXPECT_EQ(view.HotIndex(), -1);
    QTest::keyClick(&view, Qt::Key_Up);                      // wraps to the last entry
    EXPECT_EQ(view.HotIndex(), view.count() - 1);
    // Down wraps from index 3 to 0, and Return then clicks the hot entry, here the first "a" with
    // the address of a.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.HotIndex(), 0);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][1].value<void *>(), &a);
}

} // namespace
} // namespace symedit

namespace symedit {
namespace {

// The tree's own drag events reach the drag object: a drag-over on the viewport is answered,
// a drop places the signal. (Drag events outside a real drag are not delivered by the
// application, so they go to the filter itself.)
TEST_F(Drag, ViewportDragEventsReachTheDragObject)
{
    TNavigatorDrag wiring(&tree, &tree);
    DragDrop::BeginItemDrag(signalNode, &tree, &tree);
    QMimeData mime;
    // The events keep only a pointer to the mime data, so it is declared before them and outlives
    // them.
    mime.setData("application/x-veltrix-symedit-signal", "Rpm");
    // Copy and link are both offered; for a signal the filter has to settle on link.
    QDragMoveEvent over(at(m1Node), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    wiring.eventFilter(tree.viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::LinkAction);
    // Acceptance is stored in the event, so the refused target gets an event of its own.
    QDragMoveEvent refused(at(enumNode), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    wiring.eventFilter(tree.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QSignalSpy placed(&wiring, &TNavigatorDrag::Placed);
    QDropEvent drop(at(m1Node), Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    wiring.eventFilter(tree.viewport(), &drop);
    EXPECT_EQ(placed.count(), 1);
    EXPECT_EQ(m1->Signals().Count(), 1);
}

} // namespace
} // namespace symedit
