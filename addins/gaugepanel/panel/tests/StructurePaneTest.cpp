// The structure pane on a real panel, offscreen: the tree of scenes and
// their instruments front to back, its selection following the panel and
// back (never scenes and instruments together, a range of the same size
// moved to other nodes taken over), the element commands, showing, docking,
// the slide, run mode, the keys and the keys kept in the window's store.
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ui/PanelPictures.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"

#include "common/AfxMessageBox.h"
#include "common/StorageFileIntf.h"
#include "common/WindowContentIntf.h"

#include "veltrix/symbols/Signals.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "common/controls/ZentImageButton.h"

#include <gtest/gtest.h>

namespace {

// The command number bar() executes to insert a bar instrument.
constexpr int kStructureAddBar = 5;

// Painted colours: a gradient's end rows lie within a few steps of its stops.
bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    // Each channel is compared on its own and a difference equal to the tolerance still counts as
    // near.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}
// Text drawn in that colour: some pixel of the area has it, or nearly.
bool inks(const QImage &picture, const QRect &area, const QColor &ink)
{
    // Both ends are inclusive, as QRect's right() and bottom() name the last column and row inside
    // it. The wide tolerance of 40 lets softened glyph edges count as ink; an empty area finds
    // nothing.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(picture.pixelColor(x, y), ink, 40))
                return true;
    return false;
}

// The window's section of the layout file, as plain values.
class TMemoryStore final : public IStorageFile
{
public:
    // A key that was never written reads as the caller's default, so a test fills in just the keys
    // it cares about.
    QMap<QString, QVariant> values;
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is fixed because the tests keep the store on the stack; a Release must never
    // delete it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT ReadBool(const QString &name, bool def, bool *value) override
    {
        *value = values.value(name, def).toBool();
        return S_OK;
    }
    HRESULT WriteBool(const QString &name, bool value) override
    {
        // QMap sorts by key and so loses the order of the writes; the list beside it keeps the
        // sequence for the save test to compare.
        values[name] = value;
        order << name;
        return S_OK;
    }
    HRESULT ReadInteger(const QString &name, int32_t def, int32_t *value) override
    {
        *value = values.value(name, def).toInt();
        return S_OK;
    }
    HRESULT WriteInteger(const QString &name, int32_t value) override
    {
        values[name] = value;
        order << name;
        return S_OK;
    }
    // Strings are not kept: a write is accepted and dropped, and a read returns the default.
    HRESULT ReadString(const QString &, const QString &def, QString *value) override
    {
        *value = def;
        return S_OK;
    }
    HRESULT WriteString(const QString &, const QString &) override { return S_OK; }
    HRESULT ReadSectionInteger(const QString &, const QString &, int32_t *) override { return S_OK; }
    HRESULT ReadSectionString(const QString &, const QString &, QString *) override { return S_OK; }
    QStringList order;
};

// Every test gets a shown panel with default settings and the single scene it starts with. The
// helpers reach the pane, tree and editor through the panel on each call, so none of them holds a
// pointer that could go stale.
class StructurePane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSignals::Initialize();
        panel = new TInstrumentsPanel;
        TPanelSettings s;
        panel->SetSettings(s);
        panel->Editor().ResetAutoPosition();
        // The panel has a fixed size and is really shown, since the clicks, row rectangles and
        // visibility checks need laid-out widgets.
        panel->resize(800, 500);
        panel->show();
    }
    void TearDown() override
    {
        // The panel goes first, while the signal list it may still refer to exists.
        delete panel;
        TSignals::Cleanup();
    }
    TStructureData &pane() const { return panel->Structure(); }
    QTreeWidget *tree() const { return pane().Tree(); }
    TPanelEditor &editor() const { return panel->Editor(); }
    QWidget *bar() const
    {
        // The insert command leaves the new instrument selected, and that is how the helper gets
        // hold of it. With nothing selected value(0) gives null instead of failing.
        panel->ExecuteCommand(kStructureAddBar);
        return editor().SelectedControls().value(0);
    }
    QStringList selectedTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItem *n : tree()->selectedItems())
            texts << n->text(0);
        // Sorted, so an expectation does not depend on the order in which the nodes were selected.
        texts.sort();
        return texts;
    }
    // A click on a node as the user makes it (Ctrl and Shift as given).
    void click(QTreeWidgetItem *node, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The rectangle is in viewport coordinates, hence the click on the viewport. The node's
        // row must be on show: a node under a collapsed scene has no rectangle to click.
        const QRect r = tree()->visualItemRect(node);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, mods, r.center());
    }

    TInstrumentsPanel *panel = nullptr;
};

} // namespace

TEST_F(StructurePane, TheTreeListsScenesAndTheirInstrumentsFrontToBackAndFollowsThePanel)
{
    QWidget *a = bar();
    QWidget *b = bar();
    // Adding a scene does not activate it: the first one stays active, as the selection checks
    // below rely on.
    TScene *second = panel->AddScene();
    EXPECT_EQ(tree()->topLevelItemCount(), 0) << "a hidden pane is not filled";
    // Command 3 shows the pane, and the tree is filled at that moment.
    panel->ExecuteCommand(3);
    ASSERT_TRUE(pane().Visible());
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    QTreeWidgetItem *first = tree()->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Scene1"));
    EXPECT_EQ(tree()->topLevelItem(1)->text(0), QStringLiteral("Scene2"));
    ASSERT_EQ(first->childCount(), 2);
    EXPECT_EQ(first->child(0)->text(0), QStringLiteral("Bar2")) << "the front one first";
    EXPECT_EQ(first->child(1)->text(0), QStringLiteral("Bar1"));
    EXPECT_TRUE(first->isExpanded());
    EXPECT_FALSE(first->child(0)->icon(0).isNull()) << "the insert command's picture";
    EXPECT_EQ(selectedTexts(), QStringList {QStringLiteral("Bar2")}) << "the panel's selection";

    // False replaces the selection, true adds to it, so both bars end up selected.
    editor().Select(a, false);
    editor().Select(b, true);
    EXPECT_EQ(selectedTexts(), (QStringList {"Bar1", "Bar2"}));
    EXPECT_FALSE(pane().ElementDelete()->isEnabled()) << "several nodes: the element commands are off";
    editor().UnselectAll();
    EXPECT_EQ(selectedTexts(), QStringList {QStringLiteral("Scene1")}) << "no instrument: the active scene";

    // A rename, a new instrument and a deleted one show at the next refresh.
    a->setObjectName(QStringLiteral("Speed"));
    // Changing the object name alone does not reach the tree; the refresh reads the names again.
    // The node is fetched anew afterwards rather than through the pointer taken before.
    panel->RefreshStructure();
    EXPECT_EQ(tree()->topLevelItem(0)->child(1)->text(0), QStringLiteral("Speed"));
    editor().Select(b, false);
    // No explicit refresh here: deleting through the editor brings the tree up to date by itself.
    editor().DeleteSelection();
    EXPECT_EQ(tree()->topLevelItem(0)->childCount(), 1);
    panel->ActivateScene(second, false);
    QWidget *c = bar();
    // Scene2 had no child until now; its first instrument appears without a refresh and opens the
    // node.
    EXPECT_EQ(tree()->topLevelItem(1)->child(0)->text(0), c->objectName());
    EXPECT_TRUE(tree()->topLevelItem(1)->isExpanded());
}

TEST_F(StructurePane, NodesSelectInThePanelAndNeverScenesAndInstrumentsTogether)
{
    // Three bars in the first scene, so that a range of two can later move by one node. The middle
    // one is reached through the tree.
    QWidget *a = bar();
    bar();
    QWidget *c = bar();
    TScene *first = panel->ActiveScene();
    TScene *second = panel->AddScene();
    panel->ActivateScene(second, false);
    QWidget *d = bar();
    // Back to the first scene, so the click on d below has to change scenes.
    panel->ActivateScene(first, false);
    panel->ExecuteCommand(3);
    QTreeWidgetItem *scene1 = pane().NodeOf(first);
    QTreeWidgetItem *scene2 = pane().NodeOf(second);
    ASSERT_TRUE(scene1 && scene2);

    // An instrument node of another scene activates that scene first.
    scene2->setExpanded(true);
    // The scene is expanded first, as d's row would otherwise not be there to click.
    click(pane().NodeOf(d));
    EXPECT_EQ(panel->ActiveScene(), second);
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {d});
    EXPECT_TRUE(pane().ElementDelete()->isEnabled());

    // A scene node clears the instruments; Ctrl adds no instrument to it.
    click(pane().NodeOf(first));
    EXPECT_EQ(panel->ActiveScene(), first);
    EXPECT_TRUE(editor().SelectedControls().isEmpty());
    // With the extended selection alone, Ctrl would leave the scene node and the bar selected
    // together; the pane has to drop the scene node.
    click(pane().NodeOf(a), Qt::ControlModifier);
    EXPECT_EQ(selectedTexts(), QStringList {a->objectName()}) << "the scene node went";
    EXPECT_EQ(editor().SelectedControls(), QList<QWidget *> {a});

    // Ctrl adds a node of the same scene; a scene node stands alone.
    click(pane().NodeOf(c), Qt::ControlModifier);
    EXPECT_EQ(editor().SelectedControls().size(), 2);
    // The opposite direction: the scene clicked last wins and both selected bars are dropped, in
    // the tree and in the panel.
    click(pane().NodeOf(second), Qt::ControlModifier);
    EXPECT_EQ(selectedTexts(), QStringList {QStringLiteral("Scene2")});
    EXPECT_TRUE(editor().SelectedControls().isEmpty());

    // A Shift range of the same size on other nodes is taken over.
    panel->ActivateScene(first, false);
    // Front to back the children are c, the middle bar and a, because the bar inserted last lies
    // in front.
    QTreeWidgetItem *front = pane().NodeOf(c), *middle = front->parent()->child(1), *back = pane().NodeOf(a);
    click(middle);
    // The range runs from the middle bar to c; the next Shift click keeps that starting node and
    // gives the middle bar and a. Both ranges hold two nodes, so comparing counts alone would miss
    // the change.
    click(front, Qt::ShiftModifier);
    ASSERT_EQ(editor().SelectedControls().size(), 2);
    click(back, Qt::ShiftModifier);
    QList<QWidget *> sel = editor().SelectedControls();
    ASSERT_EQ(sel.size(), 2);
    EXPECT_TRUE(sel.contains(a)) << "the panel follows the new range";
    EXPECT_FALSE(sel.contains(c));
}

TEST_F(StructurePane, TheElementCommandsFollowTheNodeAndMoveAndDelete)
{
    QWidget *a = bar();
    QWidget *b = bar();
    panel->ExecuteCommand(3);
    // b is the front one: it cannot go further up.
    click(pane().NodeOf(b));
    EXPECT_FALSE(pane().MoveUp()->isEnabled());
    EXPECT_TRUE(pane().MoveDown()->isEnabled());
    pane().MoveDown()->trigger();
    // Instruments() runs from back to front, the reverse of the tree. Moving b down turns {a, b}
    // into {b, a}, and a becomes the first child.
    EXPECT_EQ(panel->ActiveScene()->Instruments(), (QList<QWidget *> {b, a}));
    EXPECT_EQ(tree()->topLevelItem(0)->child(0)->text(0), a->objectName());
    // The moved node stays selected and is now the last, so the two commands swap their state.
    EXPECT_TRUE(pane().MoveUp()->isEnabled());
    EXPECT_FALSE(pane().MoveDown()->isEnabled());

    // Scenes: one scene is never deleted; with three the middle one moves.
    click(tree()->topLevelItem(0));
    EXPECT_FALSE(pane().ElementDelete()->isEnabled());
    panel->AddScene(QStringLiteral("Two"));
    panel->AddScene(QStringLiteral("Three"));
    panel->RefreshStructure();
    // The middle node is "Two", with Scene1 above and "Three" below, so it can go either way.
    click(tree()->topLevelItem(1));
    EXPECT_TRUE(pane().MoveUp()->isEnabled() && pane().MoveDown()->isEnabled() && pane().ElementDelete()->isEnabled());
    pane().MoveUp()->trigger();
    // The move reorders the panel's scene list and their indexes as well as the nodes, and the
    // selection goes along with the moved scene.
    EXPECT_EQ(panel->Scenes().first()->objectName(), QStringLiteral("Two"));
    EXPECT_EQ(panel->Scenes().first()->Index(), 0);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("Two"));
    EXPECT_TRUE(tree()->topLevelItem(0)->isSelected());
    EXPECT_FALSE(pane().MoveUp()->isEnabled());

    // Delete on a scene node asks; on an instrument node the key does nothing.
    QStringList asked;
    // Replaces the message box by one that records the question and answers yes, so the test
    // neither blocks nor needs a user.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        asked << r.Content;
        return mrYes;
    });
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Delete);
    // The key on a scene node asks exactly once, and the yes brings three scenes down to two.
    EXPECT_EQ(asked, QStringList {QStringLiteral("Remove scene 'Two'?")});
    EXPECT_EQ(panel->Scenes().size(), 2);
    EXPECT_EQ(tree()->topLevelItemCount(), 2);
    panel->ActivateScene(panel->FindScene(QStringLiteral("Scene1")), false);
    click(pane().NodeOf(a));
    QTest::keyClick(tree(), Qt::Key_Delete);
    // Both bars are still there after the key.
    EXPECT_EQ(panel->AllInstruments().size(), 2);
    pane().ElementDelete()->trigger();
    EXPECT_EQ(panel->AllInstruments(), QList<QWidget *> {b}) << "the command deletes the instrument";
    // Still the one question from the scene: the command removes an instrument without asking.
    EXPECT_EQ(asked.size(), 1);
    // The recorder refers to a local list of this test, so it must be replaced before the test
    // returns.
    SetMessageBoxPresenter(previous);
}

TEST_F(StructurePane, AFloatingPaneSlidesInEightStepsAndClosesOnAScenePress)
{
    ASSERT_FALSE(pane().IsDocked()) << "floating at creation";
    panel->ExecuteCommand(3);
    EXPECT_EQ(pane().Effect(), TStructureData::effectOpening);
    // The pane starts a full 200 units left of the panel. Steps of 25 take it to -175 after the
    // first tick; the eighth would reach 0 but ends at -1, where a floating pane rests.
    EXPECT_EQ(pane().EffectStep(), 25);
    EXPECT_EQ(pane().Pane()->x(), -200);
    QList<int> lefts;
    // The limit of 20 turns a slide that never finishes into a failed count instead of an endless
    // loop.
    while (pane().Effect() != TStructureData::effectNone && lefts.size() < 20) {
        pane().Tick();
        lefts << pane().Pane()->x();
    }
    EXPECT_EQ(lefts.size(), 8);
    EXPECT_EQ(lefts.first(), -175);
    EXPECT_EQ(lefts.last(), -1) << "a floating pane rests one pixel left";
    EXPECT_EQ(pane().Pane()->height(), panel->ActiveScene()->height());

    // A press on the scene hides it (sliding out, the tree already empty).
    QTest::mousePress(panel->ActiveScene()->Canvas(), Qt::LeftButton, {}, QPoint(300, 300));
    // Visible() tells the wanted state and drops at once, while the widget itself stays on screen
    // until the eight closing ticks have moved it back to -200.
    EXPECT_FALSE(pane().Visible());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(pane().Effect(), TStructureData::effectClosing);
    for (int i = 0; i < 8; ++i)
        pane().Tick();
    EXPECT_FALSE(pane().Pane()->isVisible());
    EXPECT_EQ(pane().Pane()->x(), -200);

    // Esc, Tab and Enter in the tree hide a floating pane.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return}) {
        // The previous key hid the pane, so it is shown again for each one. The key handler
        // returns true when it has used the key.
        pane().ShowOrHide(true, true);
        EXPECT_TRUE(pane().OnElementKeyDown(key));
        EXPECT_FALSE(pane().Visible()) << key;
    }
}

TEST_F(StructurePane, ADockedPaneStandsBesideTheSceneAndComesBackAfterRunMode)
{
    pane().SetWidth(40);
    EXPECT_EQ(pane().Width(), 100) << "at least 100";
    pane().SetIsDocked(true);
    // Set after docking, since the docked and the floating pane keep separate widths.
    pane().SetWidth(180);
    panel->ShowStructure();
    EXPECT_EQ(pane().Effect(), TStructureData::effectNone) << "no slide when docked";
    // Lets the pending layout events run; before that the positions and sizes checked below may
    // still be the old ones.
    QApplication::processEvents();
    EXPECT_TRUE(pane().Pane()->isVisible());
    EXPECT_EQ(pane().Pane()->x(), 0);
    EXPECT_EQ(pane().Pane()->width(), 180);
    EXPECT_GE(panel->ActiveScene()->mapTo(panel, QPoint(0, 0)).x(), 180) << "the scene lies right of it";

    // The grip sizes it to the cursor (+2), never below 100.
    QWidget *grip = pane().Pane()->findChild<QWidget *>(QStringLiteral("StructurePaintBox"));
    ASSERT_TRUE(grip);
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
    // Positions are given in the panel and mapped to the grip at each move, because the grip
    // travels with the edge it drags. The cursor at 250 gives 250 + 2 = 252.
    QTest::mouseMove(grip, grip->mapFrom(panel, QPoint(250, 50)));
    EXPECT_EQ(pane().Width(), 252);
    // 50 + 2 = 52 lies under the minimum and is raised to 100.
    QTest::mouseMove(grip, grip->mapFrom(panel, QPoint(50, 50)));
    EXPECT_EQ(pane().Width(), 100);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(panel, QPoint(50, 50)));
    pane().SetWidth(180);

    // A scene press keeps a docked pane; Esc only clears the tree's selection.
    QTest::mousePress(panel->ActiveScene()->Canvas(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(pane().Visible());
    // The key counts as used even though a docked pane stays open.
    EXPECT_TRUE(pane().OnElementKeyDown(Qt::Key_Escape));
    EXPECT_TRUE(pane().Visible());
    EXPECT_TRUE(tree()->selectedItems().isEmpty());

    // Ctrl+F11 toggles it as the command does.
    panel->ActiveScene()->Canvas()->setFocus();
    // Sent to the scene's canvas, so the shortcut has to work while the focus is outside the pane.
    QTest::keyClick(panel->ActiveScene()->Canvas(), Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(pane().Visible());
    QTest::keyClick(panel->ActiveScene()->Canvas(), Qt::Key_F11, Qt::ControlModifier);
    EXPECT_TRUE(pane().Visible());

    auto *item = panel->StatusBar()->findChild<QToolButton *>(QStringLiteral("StructureStatusItem"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    panel->RunModeAction();
    EXPECT_FALSE(pane().Visible()) << "run mode hides the pane";
    // Run mode hides the pane but remembers that it was shown, and the return to design mode reads
    // that to bring it back.
    EXPECT_TRUE(pane().LastVisible());
    panel->ShowStructure();
    EXPECT_FALSE(pane().Visible()) << "the command does nothing in run mode";
    panel->DesignModeAction();
    EXPECT_TRUE(pane().Visible()) << "shown again, since it was shown docked";
    // The status bar item works in both directions: it shows the pane's state as its check mark
    // and toggles it on a click.
    item->click();
    EXPECT_FALSE(pane().Visible());
    EXPECT_FALSE(item->isChecked());
}

TEST_F(StructurePane, TheKeysAreKeptInTheWindowsStoreAndAFloatingPaneIsNeverShownAtLoad)
{
    // The panel is first reduced to a plain QWidget, as which the host knows its content, so the
    // interface has to be found at run time and not by the compiler.
    auto *persistent = dynamic_cast<IPersistentWindow *>(static_cast<QWidget *>(panel));
    ASSERT_TRUE(persistent) << "the host finds the window's layout interface on the content";
    EXPECT_EQ(persistent->GetSettingsCategory(), QStringLiteral("InstrumentsPanel"));

    TMemoryStore store;
    pane().SetIsDocked(true);
    pane().SetWidth(150);
    pane().SetVisible(true);
    persistent->OnSaveLayout(&store);
    // The sequence is compared as well as the names, so a key added, dropped or moved in the save
    // shows up here.
    EXPECT_EQ(store.order, (QStringList {"StructureVisible", "StructureLastVisible", "StructureDocked",
                                         "StructureFloatingWidth", "StructureDockingWidth"}));
    // The width was set while docked and therefore lands under the docking key.
    EXPECT_EQ(store.values.value("StructureDockingWidth").toInt(), 150);

    // The first four fields are what the store and the mode hold before the load, the last two
    // what the pane must report after it.
    struct TCase {
        bool visible, last, docked, runMode;
        bool shown, lastAfter;
    };
    const TCase cases[] = {
        {true, false, true, false, true, false},   // docked and shown: shown again
        {true, false, false, false, false, false}, // floating: never shown at load
        {false, true, false, false, false, false}, // last-visible only counts docked
        {false, true, true, false, true, true},    // remembered docked state restores
        {true, true, true, true, false, true},     // never in run mode
    };
    for (const TCase &c : cases) {
        // A new panel for every row, so no state from the fixture's panel or an earlier row can
        // decide the result.
        auto *fresh = new TInstrumentsPanel;
        fresh->resize(600, 400);
        fresh->show();
        if (c.runMode)
            fresh->SetLocked(true);
        TMemoryStore s;
        s.values = {{"StructureVisible", c.visible}, {"StructureLastVisible", c.last}, {"StructureDocked", c.docked},
                    {"StructureFloatingWidth", 40}, {"StructureDockingWidth", 160}};
        // Run mode is already on when the layout is read, which is what keeps the last row hidden
        // although its keys ask for a docked, visible pane. The remembered flag survives for a
        // later return to design mode.
        fresh->OnLoadLayout(&s);
        EXPECT_EQ(fresh->Structure().Visible(), c.shown) << c.visible << c.last << c.docked << c.runMode;
        EXPECT_EQ(fresh->Structure().LastVisible(), c.lastAfter) << c.visible << c.last << c.docked << c.runMode;
        EXPECT_EQ(fresh->Structure().IsDocked(), c.docked);
        EXPECT_EQ(fresh->Structure().Pane()->isVisible(), c.shown);
        // Undocking makes Width() report the floating width. The 40 from the store stays below the
        // 100 that SetWidth enforces, so loading does not go through that minimum.
        fresh->Structure().SetIsDocked(false);
        EXPECT_EQ(fresh->Structure().Width(), 40) << "widths read are taken as read";
        delete fresh;
    }
}

// The pane follows the program's style: a border and the header's bevel in
// the light style only, the header's gradient and text in the theme's
// colours, the dark pictures of the header buttons in the dark style.
TEST_F(StructurePane, ThePaneFollowsTheProgramsStyle)
{
    // The parts are found by their object names, so renaming one in the pane makes the check below
    // fail before any pointer is used.
    auto *frame = qobject_cast<QFrame *>(pane().Pane());
    auto *bevel = pane().Pane()->findChild<QWidget *>(QStringLiteral("StructureTopBevel"));
    auto *header = pane().Pane()->findChild<QWidget *>(QStringLiteral("StructureTopShape"));
    auto *caption = pane().Pane()->findChild<QLabel *>(QStringLiteral("StructureTopLabel"));
    auto *close = pane().Pane()->findChild<TzentImageButton *>(QStringLiteral("StructureCloseButton"));
    auto *dock = pane().Pane()->findChild<TzentImageButton *>(QStringLiteral("StructureDockButton"));
    ASSERT_TRUE(frame && bevel && header && caption && close && dock);
    // QIcon has no comparison of its own, so pictures are compared as 16 by 16 images.
    auto image = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    pane().SetVisible(true);
    // Dark first, then light on the same pane: the second pass shows that the border, bevel and
    // pictures also come back.
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        TInstrumentsPanel::TLook look;
        look.Dark = dark;
        look.HeaderColor = dark ? 0x82604D : 0xE0CAB7;
        look.HeaderGradient = dark ? 0x78533E : 0xFFF0E8;
        look.HeaderText = dark ? ZentColors::clWhite : ZentColors::clBlack;
        look.Background = dark ? 0x583B2B : 0xFCF7F4;
        panel->ApplyLook(look);
        EXPECT_EQ(pane().DarkStyle(), dark);
        EXPECT_EQ(frame->frameShape(), dark ? QFrame::NoFrame : QFrame::Box);
        // isVisibleTo asks about the bevel's own state relative to the pane, whatever the
        // visibility of the windows above it.
        EXPECT_EQ(bevel->isVisibleTo(pane().Pane()), !dark);
        const QImage painted = header->grab().toImage();
        // The gradient runs downwards: the top row is near the header colour and the bottom row
        // near the gradient colour, within the default tolerance of 12.
        EXPECT_TRUE(near(painted.pixelColor(1, 0), ZentColors::ToQColor(look.HeaderColor)));
        EXPECT_TRUE(near(painted.pixelColor(1, painted.height() - 1), ZentColors::ToQColor(look.HeaderGradient)));
        EXPECT_TRUE(inks(painted, caption->geometry(), ZentColors::ToQColor(look.HeaderText))) << "the caption's text";
        EXPECT_EQ(close->ShownPicture().toImage(), image(PanelPictures::CloseButton(dark)));
        EXPECT_EQ(dock->ShownPicture().toImage(), image(PanelPictures::DockButton(false, dark)));
        pane().SetIsDocked(true);
        EXPECT_EQ(dock->ShownPicture().toImage(), image(PanelPictures::DockButton(true, dark))) << "docking keeps the style";
        // Undocked again, because the next pass expects the picture of a floating pane first.
        pane().SetIsDocked(false);
        // The grip paints in the theme's background colour.
        QWidget *grip = pane().Pane()->findChild<QWidget *>(QStringLiteral("StructurePaintBox"));
        ASSERT_TRUE(grip);
        const QImage grips = grip->grab().toImage();
        EXPECT_EQ(grips.pixelColor(grips.width() - 1, grips.height() / 2), ZentColors::ToQColor(look.Background));
    }
    // Guards the comparisons above: if both styles had the same picture, they would pass without
    // proving anything.
    EXPECT_NE(image(PanelPictures::CloseButton(true)), image(PanelPictures::CloseButton(false)));
}

// The hourglass stands while the tree fills and goes with it.
TEST_F(StructurePane, TheTreeFillsUnderTheHourglass)
{
    bar();
    QList<Qt::CursorShape> during;
    // Connected before the pane is shown, as showing it fills the tree. The slot runs directly
    // within each insertion and so sees the cursor of that moment; with no override it records an
    // arrow, which fails the check below.
    QObject::connect(tree()->model(), &QAbstractItemModel::rowsInserted, tree(), [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        during << (c ? c->shape() : Qt::ArrowCursor);
    });
    pane().SetVisible(true);
    // Without a recorded insertion the loop below would pass without checking anything.
    ASSERT_FALSE(during.isEmpty());
    for (Qt::CursorShape shape : during)
        EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored after filling";
}
