// Design-mode editing on a real panel, offscreen: insert positions along
// the grid, the popup's point, selection by click, Ctrl+click and rubber
// band, dragging on the grid, keys, delete through the panel's one removal
// routine, the undo step and the clipboard.
#include "addins/gaugepanel/controls/Styles.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelSelection.h"
#include "addins/gaugepanel/panel/PanelWindow.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"

#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include "common/AfxMessageBox.h"
#include "common/DragFormats.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <QLabel>

#include <gtest/gtest.h>

using namespace GaugeTypes;

namespace {

// Command id that ExecuteCommand takes for inserting a Bar. Inserting by command lets the editor
// choose the place, from the last click or the cascade, whereas InsertAt is given both the kind
// and the point.
constexpr int kAddBar = 5;

// Each test gets its own signal list, automation wrapper and visible panel with an 8-pixel
// snapping grid. Input goes in as Qt events on the active scene's canvas or as direct calls on the
// editor, and results are read back from the selection, the geometry and the panel's binding
// count. Points are in canvas coordinates unless a test maps them explicitly.
class PanelEditing : public ::testing::Test
{
protected:
    // The order matters: the signal list has to exist before the wrapper built on it, and the
    // panel is given that wrapper once its settings are in place.
    void SetUp() override
    {
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        panel = new TInstrumentsPanel;
        TPanelSettings s;
        s.GridX = s.GridY = 8;
        s.SnapToGrid = true;
        panel->SetSettings(s);
        // The cascade's first place depends on the grid, so it is reset after the settings are
        // applied: an 8-pixel grid starts at (8, 8).
        panel->Editor().ResetAutoPosition();
        panel->SetSignals(signalsAuto);
        panel->resize(640, 480);
        panel->show();
        // The clipboard belongs to the whole application and outlives a test. Text left by an
        // earlier one could enable Paste, which the control popup test expects to be off at first.
        QApplication::clipboard()->clear();
    }
    // Reverse order of SetUp: the panel goes first, while the wrapper and the signal list it was
    // given still exist.
    void TearDown() override
    {
        delete panel;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    // Looked up on each call and not stored, because the page keys change the active scene and
    // later events must go to the canvas of the new one.
    QWidget *canvas() const { return panel->ActiveScene()->Canvas(); }
    TPanelEditor &editor() const { return panel->Editor(); }
    // Relies on a new instrument becoming the only selected one, so the first selected control is
    // the new bar. With an empty selection value(0) gives null, which callers can assert on.
    QWidget *bar() const
    {
        panel->ExecuteCommand(kAddBar);
        return editor().SelectedControls().value(0);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(canvas(), Qt::Key(k), mods); }
    // Sends two moves, to the midpoint and then to the end, so the editor sees a drag in progress
    // and not a single jump. The modifiers go with the press and release only, since
    // QTest::mouseMove takes none.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(canvas(), Qt::LeftButton, mods, from);
        QTest::mouseMove(canvas(), (from + to) / 2);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, mods, to);
    }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TInstrumentsPanel *panel = nullptr;
};

} // namespace

// Place i lies at 8 + 16 * i on both axes. The tenth bar (i = 9) is at 152; the eleventh would be
// at 168, beyond 160, so it returns to 8. Eleven inserts are the fewest that show the restart.
TEST_F(PanelEditing, InsertsGoAlongTheGridDiagonalAndStartAgainAfter160)
{
    QList<QPoint> at;
    QStringList names;
    for (int i = 0; i < 11; ++i) {
        QWidget *w = bar();
        ASSERT_TRUE(w);
        at << w->pos();
        names << w->objectName();
    }
    EXPECT_EQ(names.mid(0, 3), (QStringList {"Bar1", "Bar2", "Bar3"}));
    EXPECT_EQ(at.mid(0, 3), (QList<QPoint> {{8, 8}, {24, 24}, {40, 40}}));
    EXPECT_EQ(at[9], QPoint(152, 152));
    EXPECT_EQ(at[10], QPoint(8, 8)) << "x would pass 160";
    EXPECT_EQ(editor().SelectedControls().size(), 1) << "a new instrument is selected alone";

    // Only GridX changes, so only x is checked: the restarted cascade takes its first x from the
    // new grid width, 16.
    TPanelSettings s = panel->Settings();
    s.GridX = 16;
    panel->SetSettings(s);
    editor().ResetAutoPosition();
    EXPECT_EQ(bar()->x(), 16);
}

TEST_F(PanelEditing, TheStatusBarShowsTheSelectionsBoundsNameAndSignal)
{
    // Finds a status label by object name. A wrong name makes findChild return null and the call
    // to text() crash, so these names must match the ones the panel gives its labels.
    auto item = [this](const char *name) { return panel->findChild<QLabel *>(QLatin1String(name))->text(); };
    // The dot separates the group from the short name, so "Gear.R&D" should be shown as "R&D". The
    // ampersand checks that the label text is not altered on its way to the screen.
    TSignal *odd = signalList->AddSignal(QStringLiteral("Gear.R&D"));
    QWidget *a = bar();
    panel->SetControlSignal(a, signalsAuto->Item(Variant(odd->Name())).get());
    editor().Select(a, false);
    EXPECT_EQ(item("CtrlCoordStatusItem"), QStringLiteral("%1, %2").arg(a->x()).arg(a->y()));
    EXPECT_EQ(item("CtrlSizeStatusItem"), QStringLiteral("%1, %2").arg(a->width()).arg(a->height()));
    EXPECT_EQ(item("CtrlNameStatusItem"), a->objectName());
    EXPECT_EQ(item("CtrlSignalStatusItem"), QStringLiteral("R&D")) << "the short name; an ampersand shows as itself";
    // Plain text keeps a signal name that happens to look like markup from being rendered as rich
    // text.
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("CtrlSignalStatusItem"))->textFormat(), Qt::PlainText);

    QWidget *b = bar();
    // The insert left b selected alone, so passing true here adds a to it and gives a selection of
    // two.
    editor().Select(a, true);
    ASSERT_EQ(editor().SelectedControls().size(), 2);
    // For several instruments the status bar shows the rectangle that encloses them all. With a at
    // (8, 8) and b at (24, 24) its corner is a's corner, while its size reaches to the far edges
    // of both.
    const QRect both = a->geometry() | b->geometry();
    EXPECT_EQ(item("CtrlCoordStatusItem"), QStringLiteral("%1, %2").arg(both.left()).arg(both.top()));
    EXPECT_EQ(item("CtrlSizeStatusItem"), QStringLiteral("%1, %2").arg(both.width()).arg(both.height()));
    EXPECT_EQ(item("CtrlNameStatusItem"), "2 objects selected");
    EXPECT_EQ(item("CtrlSignalStatusItem"), QString());
    editor().UnselectAll();
    for (const char *name : {"CtrlCoordStatusItem", "CtrlSizeStatusItem", "CtrlNameStatusItem", "CtrlSignalStatusItem"})
        EXPECT_EQ(item(name), QString()) << name;
}

TEST_F(PanelEditing, ThePopupInsertsAtItsPoint)
{
    bar();
    // The menu takes a screen position, but the insert position it leaves is in canvas
    // coordinates. The point (100, 52) is off the 8-pixel grid on both axes (12 * 8 + 4 and 6 * 8
    // + 4), so the exact match below also shows that InsertAt does not snap.
    panel->ContextMenu(nullptr, canvas()->mapToGlobal(QPoint(100, 52)));
    EXPECT_EQ(editor().InsertPosition(), QPoint(100, 52));
    // The insert position has to survive the closing of the popup, because it is read again only
    // afterwards.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QWidget *w = editor().InsertAt(ctLED, editor().InsertPosition());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pos(), QPoint(100, 52));
    EXPECT_EQ(editor().InsertPosition(), QPoint(0, 0)) << "used once";
}

// An insert command puts the instrument where the free scene was clicked
// last; without such a click (or after a click on an instrument) it takes
// the next cascade place.
TEST_F(PanelEditing, AnInsertCommandLandsWhereTheSceneWasClicked)
{
    constexpr int kAdd270Meter = 10, kAddLED = 14;
    panel->ExecuteCommand(kAdd270Meter);
    QWidget *meter = editor().SelectedControls().value(0);
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->pos(), QPoint(8, 8));
    // 40 pixels to the right of the meter's edge, so the click hits the bare scene whatever width
    // the meter has. The LED must then land on this very point.
    const QPoint free(meter->geometry().right() + 40, 60);
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, free);
    panel->ExecuteCommand(kAddLED);
    QWidget *led = editor().SelectedControls().value(0);
    ASSERT_TRUE(led && led != meter);
    EXPECT_EQ(led->pos(), free);
    EXPECT_FALSE(meter->geometry().intersects(led->geometry()));

    // The meter took (8, 8), yet this bar gets (40, 40) and not (24, 24): the LED's insert used up
    // a cascade place although it landed at the clicked point.
    EXPECT_EQ(bar()->pos(), QPoint(40, 40)) << "the click is spent; the cascade goes on";
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, led->geometry().center());
    EXPECT_EQ(bar()->pos(), QPoint(56, 56)) << "a click on an instrument names no place";
}

TEST_F(PanelEditing, ClickSelectsCtrlClickAddsAndRemovesRubberBandSelectsInside)
{
    QWidget *a = bar();
    QWidget *b = bar();
    QWidget *c = bar();
    // Cascaded bars overlap, so they are set side by side here; a click at a bar's centre then
    // hits that bar and no other.
    a->setGeometry(8, 8, 40, 100);
    b->setGeometry(80, 8, 40, 100);
    c->setGeometry(160, 8, 40, 100);
    const QPoint inA = a->geometry().center(), inB = b->geometry().center();
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, inA);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {a});
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, inB);
    EXPECT_EQ(editor().SelectedControls(), (QList<QWidget *> {a, b}));
    // The tracker's style follows the size of the selection: two instruments get exactly the
    // outside handles, and a single one gets the outside resize flag again further down.
    EXPECT_EQ(editor().Selection()->Tracker().Style(), unsigned(TRectTracker::tsHandlesOutside));
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, inA);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {b});
    EXPECT_TRUE(editor().Selection()->Tracker().Style() & TRectTracker::tsResizeOutside);

    // An empty spot clears; a band over the scene takes what it touches.
    const QPoint empty(600, 400);
    // Guards the test itself: with a child under this point the click would select it instead of
    // clearing the selection.
    ASSERT_EQ(canvas()->childAt(empty), nullptr);
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(editor().SelectedControls().isEmpty());
    // Dragged from the lower right to the upper left, so the band's corners arrive in reverse
    // order and have to be put right before the hit test. From (1, 1) to (600, 400) it encloses
    // all three bars.
    drag(empty, QPoint(1, 1));
    EXPECT_EQ(editor().SelectedControls().size(), 3);
    EXPECT_TRUE(editor().SelectedControls().contains(c));
}

TEST_F(PanelEditing, DraggingMovesOnTheGridAndEscapeRestores)
{
    QWidget *a = bar();
    const QRect before = a->geometry();
    const QPoint grip = before.center();
    // A drag of 2 pixels stays under the move threshold, so a slightly shaky click does not shift
    // an instrument. The 3-pixel drag further down does count as a move.
    drag(grip, grip + QPoint(2, 2));
    EXPECT_EQ(a->geometry(), before) << "2 px is no move";
    // Snapping rounds down to whole grid steps: 21 becomes 16 and 13 becomes 8, although 24 and 16
    // would be nearer.
    drag(grip, grip + QPoint(21, 13));
    EXPECT_EQ(a->pos(), before.topLeft() + QPoint(16, 8)) << "snapped, the grid offset kept";
    // Ctrl held while moving (a Ctrl press on a selected one unselects it).
    const QPoint from = a->geometry().center();
    // Calls the editor directly because drag() cannot hold a modifier during the moves. The 3
    // pixels add to the earlier offset of (16, 8), which gives (19, 11).
    editor().MousePress(panel->ActiveScene(), from, Qt::LeftButton, Qt::NoModifier);
    editor().MouseMove(from + QPoint(3, 3), Qt::ControlModifier);
    editor().MouseRelease(from + QPoint(3, 3), Qt::ControlModifier);
    EXPECT_EQ(a->pos(), before.topLeft() + QPoint(19, 11)) << "Ctrl: off the grid";

    const QPoint at = a->pos();
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, a->geometry().center());
    QTest::mouseMove(canvas(), a->geometry().center() + QPoint(40, 40));
    // Escape arrives while the button is still down. It puts the bar back, and the release that
    // follows must not finish the abandoned move.
    key(Qt::Key_Escape);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, a->geometry().center() + QPoint(40, 40));
    EXPECT_EQ(a->pos(), at);

    editor().Undo();
    EXPECT_EQ(a->pos(), at) << "the cancelled drag left the step of the last real move";
}

TEST_F(PanelEditing, KeysMoveAndSizeTheSelectionAndTabCycles)
{
    QWidget *a = bar();
    QWidget *b = bar();
    QWidget *c = bar();
    editor().Select(b, false);
    const QRect r = b->geometry();
    // The modifiers choose the action: Shift sizes by 1 pixel, Ctrl moves by 1 pixel, and Ctrl+Alt
    // moves by one grid step. The expected positions below add up, from r.topLeft() to (0, 8) and
    // then to (1, 8).
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(b->geometry(), r.adjusted(0, 0, -1, 0));
    key(Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(b->pos(), r.topLeft() + QPoint(0, 8));
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(b->pos(), r.topLeft() + QPoint(1, 8));
    key(Qt::Key_Left);
    EXPECT_EQ(b->pos(), r.topLeft() + QPoint(1, 8)) << "an arrow alone does nothing";

    // At the left edge the shift stops at 0; sizes stop at 1 x 1.
    editor().Select(a, false);
    // The bar starts at x = 8, so the first grid step already reaches 0 and the other two would
    // take it to -8 and -16.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(a->x(), 0);
    // The count is taken once, before the height starts to shrink. A bar of height h reaches 1
    // after h - 1 presses, so the last three of the h + 2 must change nothing.
    for (int i = 0, n = a->height() + 2; i < n; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(a->height(), 1);

    // Tab follows the scene's order a, b, c and wraps from c to a; Backtab from a wraps the other
    // way, to c.
    key(Qt::Key_Tab);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {b});
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {a}) << "wraps around";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {c});
    // With no drag under way Escape clears the selection, whereas during a drag it only takes the
    // move back.
    key(Qt::Key_Escape);
    EXPECT_TRUE(editor().SelectedControls().isEmpty());
    // Sent as Tab with Shift, not as Backtab, since Shift+Tab can reach a widget in either form.
    // Both have to go backwards.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {c}) << "none selected: Shift takes the last";
}

TEST_F(PanelEditing, OrderMovesOneInstrumentAmongTheScenesChildrenAndPageKeysSwitchScenes)
{
    QWidget *a = bar();
    QWidget *b = bar();
    QWidget *c = bar();
    // Instruments() lists the scene's children from back to front, so the last entry is the one
    // drawn on top.
    auto order = [&] { return panel->ActiveScene()->Instruments(); };
    editor().Select(a, false);
    editor().BringToFront();
    EXPECT_EQ(order(), (QList<QWidget *> {b, c, a}));
    // False moves one place back and true one place forward. The result is false when the
    // instrument is already at that end and the order stays as it was.
    EXPECT_TRUE(editor().MoveOne(false));
    EXPECT_EQ(order(), (QList<QWidget *> {b, a, c}));
    EXPECT_TRUE(editor().MoveOne(true));
    EXPECT_FALSE(editor().MoveOne(true)) << "already in front";
    editor().SendToBack();
    EXPECT_EQ(order(), (QList<QWidget *> {a, b, c}));
    // Adds b to the selected a. Ordering works on a single instrument, so with two selected it is
    // not offered.
    editor().Select(b, true);
    EXPECT_FALSE(editor().CanOrder());

    // The menu key opens the control popup for a selection.
    key(Qt::Key_Menu);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    // actions() counts separators as well as entries, so adding either one to the popup changes
    // this number. The cast is unchecked and relies on the active popup being the control menu.
    EXPECT_EQ(static_cast<QMenu *>(popup)->actions().size(), 17) << "the editing entries, the full-screen ones before Properties";
    popup->close();
    QApplication::processEvents();

    key(Qt::Key_PageDown);
    EXPECT_EQ(panel->ActiveSceneIndex(), 0) << "one scene";
    // Adding a scene does not activate it: the index becomes 1 only through the next PageDown.
    panel->AddScene();
    key(Qt::Key_PageDown);
    EXPECT_EQ(panel->ActiveSceneIndex(), 1);
    key(Qt::Key_PageDown);
    EXPECT_EQ(panel->ActiveSceneIndex(), 1) << "no wrap";
    QTest::keyClick(canvas(), Qt::Key_PageUp);
    EXPECT_EQ(panel->ActiveSceneIndex(), 0);
}

TEST_F(PanelEditing, TheControlPopupFollowsTheSelection)
{
    QWidget *a = bar();
    // Built without a parent, so the test owns the menu and the unique_ptr frees it.
    std::unique_ptr<QMenu> menu(editor().ControlPopup(nullptr));
    QStringList enabled;
    // Paste is missing from the expected list because the clipboard is empty, and Undo is there
    // because inserting the bar recorded a step. The mnemonic ampersands are removed from a copy
    // of the text, so the actions keep theirs.
    for (QAction *act : menu->actions())
        if (!act->isSeparator() && act->isEnabled())
            enabled << act->text().remove(QLatin1Char('&'));
    EXPECT_EQ(enabled, (QStringList {"Undo", "Select Signal...", "Cut", "Copy", "Delete", "Bring to Front",
                                     "Send to Back", "Properties..."}));
    // Captures the menu pointer by reference, so the same lambda searches the rebuilt menu after
    // the reset below. It returns null when no entry matches.
    auto item = [&](const char *text) {
        for (QAction *act : menu->actions())
            if (act->text().remove(QLatin1Char('&')) == QLatin1String(text))
                return act;
        return static_cast<QAction *>(nullptr);
    };
    item("Copy")->trigger();
    // The entries' states are set when the popup is built, so a new one is needed to see that Copy
    // has made Paste possible.
    menu.reset(editor().ControlPopup(nullptr));
    EXPECT_TRUE(item("Paste")->isEnabled()) << "Paste after Copy";
    item("Delete")->trigger();
    // Only the address of a is compared; after the delete the pointer must not be followed.
    EXPECT_FALSE(panel->AllInstruments().contains(a));
}

TEST_F(PanelEditing, DroppedSignalsBindTheSelectionInOneStepOrMakeAnInstrumentWithShift)
{
    signalList->AddSignal(QStringLiteral("Speed"));
    // The data type decides what a Shift drop creates: the text signal Gear becomes a label
    // further down, while Speed, left at the default type, becomes a value indicator.
    signalList->AddSignal(QStringLiteral("Gear"))->SetDataType(vtDataTypeString);
    QList<QWidget *> three;
    for (int i = 0; i < 3; ++i) {
        three << bar();
        three.last()->setGeometry(8 + 80 * i, 8, 40, 100);
    }
    // The last bar is still selected from its insert. Selecting it again with true has to keep it,
    // not toggle it off, or only two bindings would follow.
    for (QWidget *w : three)
        editor().Select(w, true);
    const QPoint onSecond = three[1]->geometry().center();

    // A real drop event with the project manager's format.
    std::unique_ptr<QMimeData> data(DragFormat::Make(DragFormat::SignalName, QStringLiteral("Speed")));
    QDragEnterEvent enter(onSecond, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(onSecond), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(panel->BindingCount(), 3);
    for (QWidget *w : three)
        EXPECT_EQ(InstrumentAccess::SignalName(w), QStringLiteral("Speed"));
    // Takes back the three bindings together and leaves the bars, so the latest step is the drop
    // and not an insert.
    editor().Undo();
    EXPECT_EQ(panel->BindingCount(), 0) << "one step for all three";
    EXPECT_EQ(panel->AllInstruments().size(), 3);

    const QPoint empty(500, 300);
    EXPECT_FALSE(editor().DropSignal(QStringLiteral("Gear"), empty, false)) << "an empty spot needs Shift";
    EXPECT_FALSE(editor().DropSignal(QStringLiteral("No.Such"), empty, true));
    ASSERT_TRUE(editor().DropSignal(QStringLiteral("Gear"), empty, true));
    QWidget *label = editor().SelectedControls().value(0);
    EXPECT_EQ(InstrumentAccess::Kind(label), ctLabel);
    EXPECT_EQ(label->pos(), empty);
    ASSERT_TRUE(editor().DropSignal(QStringLiteral("Speed"), QPoint(500, 100), true));
    EXPECT_EQ(InstrumentAccess::Kind(editor().SelectedControls().value(0)), ctValInd);

    // The watch window's format; a clock takes no signal.
    QMimeData watch;
    // This format carries the signal name as bare bytes, and DraggedSignalName has to read it as
    // well as the one DragFormat makes.
    watch.setData(QStringLiteral("application/x-veltrix-signal-name"), QByteArrayLiteral("Speed"));
    EXPECT_EQ(TPanelEditor::DraggedSignalName(&watch), QStringLiteral("Speed"));
    QWidget *clock = editor().InsertAt(ctClock, QPoint(300, 200));
    ASSERT_TRUE(clock);
    EXPECT_FALSE(editor().CanDrop(clock->geometry().center(), false));
    panel->SetLocked(true);
    EXPECT_FALSE(editor().DropSignal(QStringLiteral("Speed"), empty, true)) << "run mode";
}

// A signal dragged over an instrument reaches the panel wherever the
// instrument shows its face: the toolkit hands a drag to the widget under
// the pointer that takes drops (the deepest one that is not transparent
// for the mouse, or its nearest parent that takes drops). A 270-degree
// meter's face refused the drop.
TEST_F(PanelEditing, EveryInstrumentTakesADroppedSignalOverItsWholeFace)
{
    signalList->AddSignal(QStringLiteral("Speed"));
    std::unique_ptr<QMimeData> data(DragFormat::Make(DragFormat::SignalName, QStringLiteral("Speed")));
    QWidget *top = canvas()->window();
    // Depends on the kinds having consecutive values from ctBar to ctShape; a kind added between
    // them is tested without further work here.
    for (int k = ctBar; k <= ctShape; ++k) {
        const auto kind = TControlType(k);
        if (kind == ctClock || kind == ctLabel)
            continue;
        QWidget *w = editor().InsertAt(kind, QPoint(200, 120));
        ASSERT_TRUE(w) << k;
        // Runs the event loop briefly so that pending layout and paint work is done before childAt
        // looks for the widget under the pointer.
        QTest::qWait(10);
        // Drawn in by 3 pixels on each side, so the four corner points lie inside the instrument
        // and not on its outermost edge.
        const QRect face = w->geometry().adjusted(3, 3, -3, -3);
        for (const QPoint at : {face.center(), face.topLeft(), face.bottomRight(), face.topRight(), face.bottomLeft()}) {
            const QPoint inTop = canvas()->mapTo(top, at);
            QWidget *target = top->childAt(inTop);
            if (!target)
                target = top;
            // Repeats the toolkit's search for a drop target by climbing until a widget takes
            // drops. It stops at the window, so a face that refuses shows up in the assert below
            // and not as a null pointer.
            while (target && !target->isWindow() && !target->acceptDrops())
                target = target->parentWidget();
            ASSERT_TRUE(target && target->acceptDrops()) << w->objectName().toStdString() << " refuses at " << at.x() << "," << at.y();
            // A drop event carries its position relative to the widget that receives it, which may
            // be a child deep inside the instrument.
            const QPoint local = target->mapFrom(top, inTop);
            QDragEnterEvent enter(local, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            EXPECT_TRUE(enter.isAccepted()) << w->objectName().toStdString() << " at " << at.x() << "," << at.y();
            QDropEvent drop(QPointF(local), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            EXPECT_TRUE(drop.isAccepted()) << w->objectName().toStdString() << " at " << at.x() << "," << at.y();
            EXPECT_EQ(InstrumentAccess::SignalName(w), QStringLiteral("Speed")) << w->objectName().toStdString();
            // Unbinds again so that each of the five points has to bind by its own drop; otherwise
            // the first success would hide a later failure.
            panel->SetControlSignal(w, nullptr);
        }
        // The next kind goes to the same place (200, 120), and a leftover instrument could catch
        // its drops.
        editor().Select(w, false);
        editor().DeleteSelection();
    }
}

// A new instrument lands at the next cascade place, so an LED inserted
// after a round meter lies over the meter's face; the LED shows only its
// lamp and caption, and a drop anywhere else on the meter's face is the
// meter's. Where the LED shows something, the drop stays the LED's.
TEST_F(PanelEditing, ADropWhereAnInstrumentShowsNothingGoesToTheOneBelow)
{
    constexpr int kAdd270Meter = 10, kAddLED = 14;
    signalList->AddSignal(QStringLiteral("Coolant"));
    signalList->AddSignal(QStringLiteral("Brake"));
    panel->ExecuteCommand(kAdd270Meter);
    QWidget *meter = editor().SelectedControls().value(0);
    panel->ExecuteCommand(kAddLED);
    QWidget *led = editor().SelectedControls().value(0);
    ASSERT_TRUE(meter && led && meter != led);
    ASSERT_TRUE(meter->geometry().contains(led->geometry())) << "the layout the user gets";
    QTest::qWait(10);

    // The LED's lower right corner: inside its widget, past its caption.
    const QPoint bare = led->geometry().bottomRight() - QPoint(2, 2);
    // The LED is still selected from its insert, yet the drop binds the meter and moves the
    // selection to it: what lies visibly under the point decides, not the current selection.
    ASSERT_TRUE(editor().DropSignal(QStringLiteral("Coolant"), bare, false));
    EXPECT_EQ(InstrumentAccess::SignalName(meter), QStringLiteral("Coolant"));
    EXPECT_NE(InstrumentAccess::SignalName(led), QStringLiteral("Coolant"));
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *>{meter});

    // The lamp itself (on the left, in the middle) is the LED's.
    const QPoint onLamp(led->x() + 5, led->geometry().center().y());
    ASSERT_TRUE(editor().DropSignal(QStringLiteral("Brake"), onLamp, false));
    EXPECT_EQ(InstrumentAccess::SignalName(led), QStringLiteral("Brake"));
    EXPECT_EQ(InstrumentAccess::SignalName(meter), QStringLiteral("Coolant"));
}

TEST_F(PanelEditing, UndoTakesBackMoveDeleteCreateAndProperties)
{
    signalList->AddSignal(QStringLiteral("Speed"));
    QWidget *a = bar();
    QWidget *b = bar();
    for (QWidget *w : {a, b}) {
        // Setting the property only stores the name. The binding comes with BindAllSignals, which
        // is why the count is checked after that call.
        w->setProperty("SignalName", QStringLiteral("Speed"));
    }
    panel->BindAllSignals();
    ASSERT_EQ(panel->BindingCount(), 2);

    editor().Select(a, false);
    const QPoint at = a->pos();
    key(Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    editor().Undo();
    EXPECT_EQ(a->pos(), at);
    // There is a single undo step and Undo uses it up, so the earlier inserts can no longer be
    // taken back.
    EXPECT_FALSE(editor().CanUndo());

    // Undoing the move left a selected, so this makes two and the Delete key removes both in one
    // step.
    editor().Select(b, true);
    key(Qt::Key_Delete);
    EXPECT_TRUE(panel->AllInstruments().isEmpty());
    EXPECT_EQ(panel->BindingCount(), 0) << "unbound on the way out";
    EXPECT_TRUE(editor().SelectedControls().isEmpty());
    key(Qt::Key_Z, Qt::ControlModifier);
    // The restored instruments are fetched from the panel again, since a and b are not to be used
    // after the delete. They come back with their names, order, positions, selection and bindings.
    const QList<QWidget *> back = panel->AllInstruments();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0]->objectName(), "Bar1");
    EXPECT_EQ(back[1]->objectName(), "Bar2");
    EXPECT_EQ(back[0]->pos(), at);
    EXPECT_EQ(editor().SelectedControls().size(), 2);
    EXPECT_EQ(panel->BindingCount(), 2);
    editor().Undo();
    EXPECT_EQ(panel->AllInstruments().size(), 2) << "a second undo does nothing";

    QWidget *c = bar();
    EXPECT_TRUE(editor().CanUndo());
    editor().Undo();
    EXPECT_FALSE(panel->AllInstruments().contains(c));
    EXPECT_EQ(panel->AllInstruments().size(), 2);

    QWidget *d = panel->AllInstruments()[0];
    editor().Select(d, false);
    // The step has to be recorded before the properties change, because it holds the state that
    // Undo returns to.
    editor().RecordUndoForSelection(TPanelUndo::undoProperties);
    d->setProperty("SignalName", QStringLiteral("No signal"));
    d->setProperty("Tag", 42);
    editor().Undo();
    // Looked up by name and not through d, since undoing a property change may put another widget
    // in its place.
    QWidget *restored = panel->ActiveScene()->FindInstrument(QStringLiteral("Bar1"));
    ASSERT_TRUE(restored);
    EXPECT_NE(restored->property("Tag").toInt(), 42);
    EXPECT_EQ(InstrumentAccess::SignalName(restored), QStringLiteral("Speed"));
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {restored});

    panel->SetLocked(true);
    // The Undo above used up the last step, so only this call could make CanUndo true, and on a
    // locked panel it records nothing.
    editor().RecordUndoForSelection(TPanelUndo::undoDelete);
    EXPECT_FALSE(editor().CanUndo()) << "not in run mode";
}

TEST_F(PanelEditing, ClipboardPastesRenamedOneGridStepOnAndRefusesOtherText)
{
    QWidget *a = bar();
    editor().Copy();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QLatin1String("object Bar1: _Bar"))) << text.toStdString();
    // Each paste moves one grid step on from the position stored in the text, not from the
    // previous copy. With Bar1 at (8, 8) both copies land on (16, 16) and differ only in name.
    ASSERT_TRUE(editor().Paste());
    ASSERT_TRUE(editor().Paste());
    const QList<QWidget *> all = panel->AllInstruments();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[1]->objectName(), "Bar2");
    EXPECT_EQ(all[2]->objectName(), "Bar3");
    EXPECT_EQ(all[1]->pos(), a->pos() + QPoint(8, 8));
    EXPECT_EQ(all[2]->pos(), a->pos() + QPoint(8, 8)) << "each from its stored position";
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {all[2]});
    editor().Undo();
    EXPECT_EQ(panel->AllInstruments().size(), 2) << "a paste is one create step";

    editor().Select(a, false);
    editor().Cut();
    EXPECT_EQ(panel->AllInstruments().size(), 1);

    // Each of these must be refused as a whole: ordinary text, the keyword without a header, a
    // well-formed block of an unknown class, and a keyword cut short.
    for (const char *other : {"hello", "object", "object X: _NoSuchClass\r\nend\r\n", "objec"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(other));
        EXPECT_FALSE(editor().Paste()) << other;
    }
    // The capital keyword shows that case does not matter. The unknown block is passed over and
    // the LED stored at (4, 4) lands one grid step on, at (12, 12). With the bar that the cut
    // left, that makes two instruments.
    QApplication::clipboard()->setText(
        QStringLiteral("OBJECT X: _NoSuchClass\r\nend\r\nobject LED1: _LED\r\n  Left = 4\r\n  Top = 4\r\nend\r\n"));
    ASSERT_TRUE(editor().Paste()) << "an unknown class is skipped";
    EXPECT_EQ(panel->AllInstruments().size(), 2);
    EXPECT_EQ(editor().SelectedControls().value(0)->pos(), QPoint(12, 12));
}

TEST_F(PanelEditing, ClearAllAsksThenLeavesOneEmptySceneAndNoBinding)
{
    int answer = mrNo;
    QStringList asked;
    // The presenter refers to answer by reference, so changing it later changes the reply. It also
    // refers to locals of this test, so the previous presenter has to be put back before they go
    // out of scope.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        asked << r.Content;
        return answer;
    });
    EXPECT_FALSE(editor().CanClearAll()) << "one empty scene";
    signalList->AddSignal(QStringLiteral("Speed"));
    bar()->setProperty("SignalName", QStringLiteral("Speed"));
    panel->BindAllSignals();
    // Puts the second bar on another scene, so the clear has to cover all scenes and not just the
    // active one.
    panel->ActivateScene(panel->AddScene(), true);
    bar();
    editor().ClearAll();
    EXPECT_EQ(asked, QStringList {QStringLiteral("Are you sure to clear all?")});
    EXPECT_EQ(panel->AllInstruments().size(), 2) << "No keeps everything";
    answer = mrYes;
    editor().ClearAll();
    EXPECT_EQ(panel->Scenes().size(), 1);
    EXPECT_TRUE(panel->AllInstruments().isEmpty());
    EXPECT_EQ(panel->BindingCount(), 0);
    EXPECT_FALSE(editor().CanUndo());
    // Two cascade places were used before the clear, so without a reset this bar would be at (40,
    // 40).
    EXPECT_EQ(bar()->pos(), QPoint(8, 8)) << "the insert positions start again";
    SetMessageBoxPresenter(previous);
}

// A style that cannot give the class's block refuses the insert at every
// caller, with its message; without a style store to insist on, the
// built-in values stand in.
TEST_F(PanelEditing, AnInsertTheStyleCannotServeIsRefusedWithItsMessage)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/PanelStyles");
    QDir().mkpath(folder);
    struct TCase {
        const char *style;
        QByteArray text; // empty: no file
        const char *message;
    };
    // One case for each way a style can fail: its file is missing, the file has no block for a
    // bar, or the bar's block cannot be read because a string is never closed. Each has its own
    // message.
    const TCase cases[] = {
        {"TestNoSuchStyle", {},
         "Error: The selected control cannot be created, because the style definition file for the style "
         "'TestNoSuchStyle' is missing."},
        {"TestNoBar", "object _StyleInfo: _StyleInfo\r\nend\r\nobject _LED: _LED\r\nend\r\n",
         "Error: The selected control cannot be created, because no style definition was found for the control in "
         "the current style definition file."},
        {"TestBrokenBar", "object _Bar: _Bar\r\n  Width = 'unclosed\r\nend\r\n",
         "Error: The selected control cannot be created, because an error occurred while loading the style "
         "definition for the control from the current style definition file."},
    };
    QList<TMessageBoxRequest> boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r;
        return int(mrOk);
    });
    // The automation collection counts scenes from 1, unlike ActiveSceneIndex, which starts at 0.
    ComPtr<IControls> controls = TScenes::Of(panel)->Item(Variant(int32_t(1)))->Controls();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.style);
        QFile file(folder + QLatin1Char('/') + QLatin1String(c.style) + QStringLiteral(".ipstyle"));
        if (!c.text.isEmpty()) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text);
            file.close();
        }
        TPanelSettings s = panel->Settings();
        s.Style = QString::fromLatin1(c.style);
        panel->SetSettings(s);
        boxes.clear();
        // The three ways to insert follow one another: the command, the popup's InsertAt and a
        // script's Add. Each shows one message box, hence the three boxes below, and the script
        // also gets the same text as an exception.
        panel->ExecuteCommand(kAddBar);
        EXPECT_EQ(editor().InsertAt(ctBar, QPoint(100, 100)), nullptr) << "the scene popup's insert";
        try {
            controls->Add(QStringLiteral("Bar"));
            ADD_FAILURE() << "a script's insert is refused too";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message));
        }
        EXPECT_TRUE(panel->AllInstruments().isEmpty());
        EXPECT_FALSE(editor().CanUndo()) << "nothing to take back";
        ASSERT_EQ(boxes.size(), 3);
        for (const TMessageBoxRequest &box : boxes) {
            EXPECT_EQ(box.Content, QLatin1String(c.message));
            EXPECT_EQ(box.Instruction, QStringLiteral("Instruments Panel"));
            EXPECT_EQ(box.Type, mtWarning);
        }
        QWidget *plain = panel->AddInstrument(ctBar);
        ASSERT_TRUE(plain) << "the path without a style store still inserts";
        // The refused InsertAt was given (100, 100); if that point were kept, the next instrument
        // would turn up there.
        EXPECT_NE(plain->pos(), QPoint(100, 100)) << "a refused insert leaves no insert position behind";
        panel->RemoveInstrument(plain);
        // Removed so that no test style stays beside the program. In the first case there was no
        // file, and the failed removal is ignored.
        file.remove();
    }
    panel->SetSettings(TPanelSettings());
    boxes.clear();
    // The default settings are back, so every insert command from 4 to 27, 24 in all, has to find
    // its block without a message.
    for (int id = 4; id <= 27; ++id)
        EXPECT_TRUE(editor().InsertCommand(TInstrumentsPanel::KindOfCommand(id))) << "the program's style serves " << id;
    EXPECT_TRUE(boxes.isEmpty());
    SetMessageBoxPresenter(previous);
}

// A style gives its new instruments their size as well, and Save as Style
// writes the size it will give.
TEST_F(PanelEditing, AnInsertTakesTheStylesSize)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/PanelStyles");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/TestSized.ipstyle"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bar's size is usable. The LED's is not: -5 is negative and 99999999999 is more than a
    // 32-bit integer can hold (2147483647).
    file.write("object _Bar: _Bar\r\n  Width = 123\r\n  Height = 45\r\nend\r\n"
               "object _LED: _LED\r\n  Width = -5\r\n  Height = 99999999999\r\nend\r\n");
    file.close();
    TPanelSettings s = panel->Settings();
    s.Style = QStringLiteral("TestSized");
    panel->SetSettings(s);
    QWidget *sized = editor().InsertCommand(ctBar);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->size(), QSize(123, 45));
    EXPECT_TRUE(Styles::WriteStyleObject(sized, QStringLiteral("_Bar")).contains("\r\n  Width = 123\r\n  Height = 45\r\n"));
    // AddInstrument does not take the style's values, so it gives the LED's own size to compare
    // with. The instrument is removed again before the styled insert.
    QWidget *plain = panel->AddInstrument(ctLED);
    ASSERT_TRUE(plain);
    const QSize own = plain->size();
    panel->RemoveInstrument(plain);
    QWidget *led = editor().InsertCommand(ctLED);
    ASSERT_TRUE(led);
    EXPECT_EQ(led->size(), own) << "sizes out of range leave the instrument's own";
    panel->SetSettings(TPanelSettings());
    file.remove();
}

// Stands outside the fixture because it needs the panel inside its host window, and because it
// deletes that panel while the command interface is still held.
TEST(PanelEditCommands, TheHostsEditCommandsFollowTheEditorAndEndWithThePanel)
{
    TSignals::Initialize();
    auto *window = new TPanelWindow;
    window->Initialize();
    ComPtr<IInstrumentsPanel> face(static_cast<IInstrumentsPanel *>(window));
    ComPtr<IEditCommands> edit;
    ASSERT_EQ(window->QueryInterface(IID_IEditCommands, edit.putVoid()), S_OK);
    QApplication::clipboard()->clear();
    // The flag starts as true, so a false result has to come from the call. The query itself must
    // return S_OK each time, even after the panel is gone.
    auto enabled = [&](int n) {
        bool on = true;
        EXPECT_EQ(edit->QueryEditCommandEnabled(n, on), S_OK);
        return on;
    };
    EXPECT_FALSE(enabled(5));
    EXPECT_FALSE(enabled(6));
    EXPECT_TRUE(enabled(12));
    EXPECT_FALSE(enabled(7)) << "no redo";
    EXPECT_TRUE(enabled(15)) << "the panel's properties with nothing selected";
    window->Panel()->SetPropertiesRequest(TInstrumentsPanel::prScene);
    EXPECT_FALSE(enabled(15)) << "the scene's properties are asked for";
    window->Panel()->SetPropertiesRequest(TInstrumentsPanel::prPanel);
    window->ExecuteCommand(kAddBar);
    window->ExecuteCommand(kAddBar);
    EXPECT_TRUE(enabled(2) && enabled(3) && enabled(5) && enabled(6));
    EXPECT_FALSE(enabled(15)) << "a selection: the host shows its own properties";
    // The second insert left only its own bar selected, so the two below come from SelectAll.
    EXPECT_EQ(edit->SelectAll(), S_OK);
    EXPECT_EQ(window->Panel()->Editor().SelectedControls().size(), 2);
    EXPECT_EQ(edit->Copy(), S_OK);
    EXPECT_TRUE(enabled(4));
    EXPECT_EQ(edit->Delete(), S_OK);
    EXPECT_TRUE(window->Panel()->AllInstruments().isEmpty());
    EXPECT_EQ(edit->Undo(), S_OK);
    EXPECT_EQ(window->Panel()->AllInstruments().size(), 2);
    // The copied text and both instruments are still there, so it is run mode alone that turns
    // these commands off.
    window->setRunMode(true);
    EXPECT_FALSE(enabled(4) || enabled(5) || enabled(6) || enabled(12)) << "run mode";
    // The panel goes before its window, while edit is still held. The commands then have to fail
    // with E_FAIL or report themselves disabled, not reach into the deleted panel.
    delete window->Panel();
    EXPECT_EQ(edit->Delete(), E_FAIL);
    EXPECT_FALSE(enabled(3));
    // Both references are given up before the signal list is cleaned up, so nothing that the
    // window still holds outlives the list.
    edit = {};
    face = {};
    TSignals::Cleanup();
}
