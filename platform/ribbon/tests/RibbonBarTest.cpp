/*
 * Drives a ribbon bar in a real main window by calls, clicks, key presses and resizes, and checks
 * what it then shows or runs. Each test builds its own Window, which loads the markup from
 * SmallMarkup and binds actions to the commands, so no state passes from one test to the next. The
 * markup is common ground, though: its ids, key tips, mode masks and crowded groups are what the
 * expectations are built on, and changing one can upset several tests. After a resize or a rename
 * the tests process events before they look at the layout.
 */
#include "platform/ribbon/RibbonBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Unscoped, so that an id converts to int by itself where the markup, the QList<int> comparisons
// and the Command() calls need one.
enum { TabA = 2, TabB = 3, TabPrint = 5, GroupOne = 6, GroupTwo = 7, GroupThree = 8, GroupPrint = 9,
       New = 21, Open = 22, Save = 24, Toggle = 30, Import = 34, Header = 35, ImportX = 32, ImportY = 33,
       Recent = 76, AppMenu = 90, Qat = 102, PopupA = 92, Print = 43 };

TRibbonMarkup SmallMarkup()
{
    using K = TRibbonCommandKind;
    TRibbonMarkup m;
    m.Commands = {{TabA, "CmdTabA", K::Tab, "Start", "S", {}},
                  {TabB, "CmdTabB", K::Tab, "Edit", "E", {}},
                  {TabPrint, "CmdTabPrint", K::Tab, "Print", "P", {}},
                  {GroupOne, "CmdGroupOne", K::Group, "File", {}, "document-new"},
                  {GroupTwo, "CmdGroupTwo", K::Group, "Other", {}, {}},
                  {GroupThree, "CmdGroupThree", K::Group, "Third", {}, {}},
                  {GroupPrint, "CmdGroupPrint", K::Group, "Print", {}, {}},
                  {New, "CmdNew", K::Button, "New", "N", "document-new"},
                  {Open, "CmdOpen", K::Button, "Open", "O", "document-open"},
                  {Save, "CmdSave", K::Button, "Save", "S", "document-save"},
                  {Toggle, "CmdToggle", K::Toggle, "Hex", "H", {}},
                  {ImportX, "CmdImportX", K::Button, "Import X", "X", {}},
                  {ImportY, "CmdImportY", K::Button, "Import Y", "Y", {}},
                  {Import, "CmdImportMore", K::DropDown, "&Import", {}, {}},
                  {Header, "CmdHeaderImport", K::MenuGroupHeader, "Import from outside", {}, {}},
                  {Print, "CmdPrint", K::Button, "Print", "P", {}},
                  {Recent, "CmdRecent", K::RecentItems, "&Recent Files", {}, {}},
                  {AppMenu, "CmdAppMenu", K::ApplicationMenu, "File", "F", {}},
                  {Qat, "CmdQat", K::QuickAccessToolbar, {}, {}, {}},
                  {PopupA, "CmdPopupA", K::ContextPopup, {}, {}, {}}};
    // Even places hold Open and odd ones New, six of each. Used for two groups of TabA, they make
    // that tab wide enough to overflow a narrow window, which the collapse tests depend on.
    QList<TRibbonControl> many;
    for (int i = 0; i < 12; ++i)
        many << TRibbonControl{i % 2 ? New : Open};
    // The number closing each tab is a mask of application modes. Under 0b01 TabA and TabB show,
    // under 0b10 only TabPrint does; a freshly loaded bar is expected to show the first two.
    m.Tabs = {{TabA, {{GroupOne, {{New}, {Open}, {Save}}}, {GroupTwo, many}, {GroupThree, many}}, 0b01},
              {TabB, {{GroupOne, {{Toggle}, {Import, 0, Header, {ImportX, ImportY}}}}}, 0b01},
              {TabPrint, {{GroupPrint, {{Print}}}}, 0b10}};
    m.ApplicationMenu = AppMenu;
    // Save carries the mask 0b01 here, so it has to leave the menu in mode 0b10, while Print,
    // given no mask, has to be found there.
    m.MenuGroups = {{{New}, {Open}, TRibbonControl(Save, 0b01)}, {{Import, 0, Header, {ImportX, ImportY}}}, {{Print}}};
    m.RecentItems = Recent;
    m.QuickAccessToolbar = Qat;
    // Save is offered but not shown at first, which leaves the quick access test an item to add.
    m.QuickAccessOffered = {New, Open, Save};
    m.QuickAccessShown = {New, Open};
    m.Popups = {{PopupA, {{New, Open}, {Toggle}}}};
    return m;
}

// A shown window holding one loaded bar, with a record of the callbacks that loading made.
struct Window
{
    QMainWindow window;
    // Made without a parent; the layout hands it to the central widget and so to the window, which
    // deletes it.
    TRibbonBar *bar = new TRibbonBar;
    QHash<int, QAction *> actions;
    QList<int> created;
    int loadedCalls = 0;

    Window()
    {
        auto *central = new QWidget;
        auto *col = new QVBoxLayout(central);
        col->addWidget(bar);
        col->addStretch(1);
        window.setCentralWidget(central);
        for (int id : {New, Open, Save, Toggle, ImportX, ImportY, Print}) {
            auto *a = new QAction(&window);
            // QAction ignores setChecked unless it is checkable, so the toggle test needs this.
            a->setCheckable(id == Toggle);
            actions.insert(id, a);
        }
        // Both callbacks are set before Load, so that they catch the commands made while loading.
        // Tabs, groups and other ids without an entry in actions get a null action from value().
        bar->OnCommandCreated = [this](TRibbonCommand *c) {
            created << c->Id();
            c->SetAction(actions.value(c->Id()));
        };
        bar->OnLoaded = [this] { ++loadedCalls; };
        bar->Load(SmallMarkup());
        // Wide enough for TabA with nothing collapsed, the starting point of the layout tests.
        window.resize(1400, 400);
        window.show();
    }
};

} // namespace

// New stands in several groups, in the menu and in the popup, yet the markup's twenty commands
// must give twenty calls, not one per place.
TEST(RibbonBar, PlacesTheMarkupAndCreatesEveryCommandOnce)
{
    Window w;
    EXPECT_EQ(w.created.size(), SmallMarkup().Commands.size());
    EXPECT_EQ(w.loadedCalls, 1);
    EXPECT_EQ(w.bar->VisibleTabs(), (QList<int>{TabA, TabB}));
    ASSERT_TRUE(w.bar->Command(New));
    EXPECT_EQ(w.bar->Command(New)->Name(), QStringLiteral("CmdNew"));
    // An id that the markup lacks gives null, not a new command.
    EXPECT_EQ(w.bar->Command(999), nullptr);
    // The action's state flows to the command.
    w.actions[Save]->setEnabled(false);
    EXPECT_FALSE(w.bar->Command(Save)->Enabled());
    int runs = 0;
    QObject::connect(w.actions[New], &QAction::triggered, [&] { ++runs; });
    w.bar->Command(New)->Execute();
    EXPECT_EQ(runs, 1);
}

// The tab open at the start, TabA, does not belong to mode 0b10, so the bar has to move to one
// that does. Going back to 0b01 must bring the tabs and the Save entry back.
TEST(RibbonBar, ModesShowTheirTabsAndMenuEntries)
{
    Window w;
    w.bar->SetApplicationModes(0b10);
    EXPECT_EQ(w.bar->VisibleTabs(), QList<int>{TabPrint});
    EXPECT_EQ(w.bar->CurrentTab(), TabPrint);
    // Searches the menu anew at each call, because a change of mode may replace its buttons.
    // Buttons without a default action have no command name to give and are passed over.
    auto names = [&] {
        QStringList n;
        for (QToolButton *b : w.bar->ApplicationMenu()->findChildren<QToolButton *>())
            if (b->defaultAction())
                n << b->defaultAction()->objectName();
        return n;
    };
    EXPECT_FALSE(names().contains(QStringLiteral("CmdSave")));
    EXPECT_TRUE(names().contains(QStringLiteral("CmdPrint")));
    w.bar->SetApplicationModes(0b01);
    EXPECT_EQ(w.bar->VisibleTabs(), (QList<int>{TabA, TabB}));
    EXPECT_TRUE(names().contains(QStringLiteral("CmdSave")));
}

// The state goes both ways: Execute checks the action, and unchecking the action resets the
// command. With OnToggle set, the next Execute passes true to the handler and leaves the action
// unchecked.
TEST(RibbonBar, ToggleFlipsItsActionAndFollowsIt)
{
    Window w;
    TRibbonCommand *t = w.bar->Command(Toggle);
    t->Execute();
    EXPECT_TRUE(w.actions[Toggle]->isChecked());
    EXPECT_TRUE(t->BooleanValue());
    w.actions[Toggle]->setChecked(false);
    EXPECT_FALSE(t->BooleanValue());
    bool told = false;
    t->OnToggle = [&](TRibbonCommand *, bool value) { told = value; };
    t->Execute();
    EXPECT_TRUE(told);
    EXPECT_FALSE(w.actions[Toggle]->isChecked()) << "a toggle handler takes the place of the action";
}

TEST(RibbonBar, RecentItemsShowAmpersandsAndHandBackTheLabel)
{
    Window w;
    QStringList files;
    for (int i = 0; i < 25; ++i)
        files << QStringLiteral("/data/file%1.sym").arg(i);
    // Qt reads a single & in a button's text as a mnemonic mark, so the label doubles it. The
    // handler receives the doubled label, while the tooltip keeps the plain path.
    files[1] = QStringLiteral("/data/R&D.sym");
    w.bar->SetRecentItems(files);
    // Of the 25 names given, the first 20 are kept.
    EXPECT_EQ(w.bar->RecentLabels().size(), 20);
    EXPECT_EQ(w.bar->RecentLabels()[1], QStringLiteral("/data/R&&D.sym"));
    QString chosen;
    int place = -1;
    w.bar->OnRecentItemSelect = [&](int index, const QString &label) { place = index; chosen = label; };
    auto *item = w.bar->ApplicationMenu()->findChild<QToolButton *>(QStringLiteral("RecentItem1"));
    ASSERT_TRUE(item);
    item->click();
    EXPECT_EQ(place, 1);
    EXPECT_EQ(chosen, QStringLiteral("/data/R&&D.sym"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("/data/R&D.sym"));

    // Shortened labels keep their descriptions, which the items show as tooltips.
    w.bar->SetRecentEntries({QStringLiteral("/a/.../x.sym")}, {QStringLiteral("/a/b/c/x.sym")});
    EXPECT_EQ(w.bar->RecentDescriptions(), QStringList{QStringLiteral("/a/b/c/x.sym")});
    item = w.bar->ApplicationMenu()->findChild<QToolButton *>(QStringLiteral("RecentItem0"));
    ASSERT_TRUE(item);
    // The text starts with the place counted from one, marked as the mnemonic: index 0 becomes &1.
    EXPECT_EQ(item->text(), QStringLiteral("&1 /a/.../x.sym"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("/a/b/c/x.sym"));
}

TEST(RibbonBar, QuickAccessRoundTripAndGarbage)
{
    Window w;
    EXPECT_EQ(w.bar->QuickAccessShown(), (QList<int>{New, Open}));
    // 999 is not offered and the second New is a repeat, so of the four ids Save and New remain,
    // in the order given.
    w.bar->SetQuickAccessShown({Save, New, 999, New});
    EXPECT_EQ(w.bar->QuickAccessShown(), (QList<int>{Save, New})) << "only offered items, once each";
    QByteArray block;
    ASSERT_TRUE(w.bar->SaveSettings(block));
    Window other;
    ASSERT_TRUE(other.bar->LoadSettings(block));
    EXPECT_EQ(other.bar->QuickAccessShown(), (QList<int>{Save, New}));
    // Both refusals must leave the list loaded just before as it was, which the check after them
    // confirms.
    EXPECT_FALSE(other.bar->LoadSettings(block.left(block.size() - 2)));
    EXPECT_FALSE(other.bar->LoadSettings(QByteArray("garbage")));
    EXPECT_EQ(other.bar->QuickAccessShown(), (QList<int>{Save, New}));
    // The customising menu offers every item, ticked as shown.
    QMenu *menu = other.bar->QuickAccessMenu();
    // Emitted by hand, so that the menu can be examined as if it were about to open, without
    // showing it. The entries follow the offered order New, Open, Save, so index 1 is Open, which
    // the loaded state left out.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    // Ticking the entry alone must put the item on the toolbar.
    menu->actions()[1]->setChecked(true);
    EXPECT_TRUE(other.bar->QuickAccessShown().contains(Open));
}

// What a letter means depends on the level. Among the tabs S opens Start; within that tab the next
// S runs Save, which ends key tip mode.
TEST(RibbonBar, KeyTipsOpenTabsAndRunCommands)
{
    Window w;
    QApplication::setActiveWindow(&w.window);
    int saved = 0;
    QObject::connect(w.actions[Save], &QAction::triggered, [&] { ++saved; });
    QTest::keyPress(&w.window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&w.window, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(w.bar->KeyTipsShown());
    EXPECT_TRUE(w.bar->ShownKeyTips().contains(QStringLiteral("F")));
    EXPECT_TRUE(w.bar->ShownKeyTips().contains(QStringLiteral("E")));
    EXPECT_TRUE(w.bar->ShownKeyTips().contains(QStringLiteral("1"))) << "quick access items are numbered";
    QTest::keyClick(&w.window, Qt::Key_E);
    EXPECT_EQ(w.bar->CurrentTab(), TabB);
    // H belongs to the Toggle button of TabB, so seeing it shows that the tips have gone down from
    // the tabs to the tab's content.
    EXPECT_TRUE(w.bar->ShownKeyTips().contains(QStringLiteral("H")));
    QTest::keyClick(&w.window, Qt::Key_Escape);
    EXPECT_TRUE(w.bar->ShownKeyTips().contains(QStringLiteral("S"))) << "Escape steps back to the tabs";
    QTest::keyClick(&w.window, Qt::Key_S);
    EXPECT_EQ(w.bar->CurrentTab(), TabA);
    QTest::keyClick(&w.window, Qt::Key_S);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(w.bar->KeyTipsShown());
    // F10 brings up the tips as Alt does; after two Escapes they must be gone.
    QTest::keyClick(&w.window, Qt::Key_F10);
    EXPECT_TRUE(w.bar->KeyTipsShown());
    QTest::keyClick(&w.window, Qt::Key_Escape);
    QTest::keyClick(&w.window, Qt::Key_Escape);
    EXPECT_FALSE(w.bar->KeyTipsShown());
}

TEST(RibbonBar, ContextPopupHoldsItsGroups)
{
    Window w;
    // The menu is handed to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(w.bar->CreateContextPopup(PopupA));
    ASSERT_TRUE(menu);
    QStringList shape;
    for (QAction *a : menu->actions())
        shape << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // A separator stands between the two groups, with none before the first or after the last.
    EXPECT_EQ(shape, (QStringList{"CmdNew", "CmdOpen", "|", "CmdToggle"}));
    EXPECT_EQ(w.bar->CreateContextPopup(12345), nullptr);
}

TEST(RibbonBar, GroupsCollapseFromTheRightWhenNarrow)
{
    Window w;
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.bar->CollapsedGroups().isEmpty());
    w.window.resize(420, 400);
    // The resize reaches the bar's layout through events, so the groups are read only after these
    // have run.
    QCoreApplication::processEvents();
    const QList<int> collapsed = w.bar->CollapsedGroups();
    ASSERT_FALSE(collapsed.isEmpty());
    EXPECT_EQ(collapsed.last(), GroupThree);
    EXPECT_FALSE(collapsed.contains(GroupOne)) << "the first group stays";
    w.window.resize(1400, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.bar->CollapsedGroups().isEmpty());
}

// Short of room, a group of large buttons first shows them as small ones
// in a column; only when that is not enough does any group collapse.
TEST(RibbonBar, LargeButtonsTurnSmallBeforeAnyGroupCollapses)
{
    Window w;
    // The first group's New is the only large button of the tab.
    const auto largeNewShown = [&w] {
        // New also has small buttons in the crowded groups, so the command alone does not identify
        // the large one; the style with the text under the icon does.
        for (QToolButton *b : w.bar->findChildren<QToolButton *>())
            if (b->isVisible() && b->defaultAction() == w.bar->Command(New)->Proxy()
                && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                return true;
        return false;
    };
    QCoreApplication::processEvents();
    ASSERT_TRUE(largeNewShown());
    int width = 1400;
    // Steps of 4 pixels stop at the first change, so the window ends near the width where the
    // large button has just gone. If a group collapsed before that or in the same step, the second
    // check below would fail. The limit of 200 ends the loop after at most 300 steps.
    while (width > 200 && largeNewShown() && w.bar->CollapsedGroups().isEmpty()) {
        width -= 4;
        w.window.resize(width, 400);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(largeNewShown()) << width;
    EXPECT_TRUE(w.bar->CollapsedGroups().isEmpty()) << width;
    w.window.resize(420, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.bar->CollapsedGroups().isEmpty()) << "narrower still, groups collapse";
    w.window.resize(1400, 400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(largeNewShown()) << "wide again, the buttons are large";
}

TEST(RibbonBar, ALongerCaptionCollapsesGroupsInsteadOfSqueezingButtons)
{
    Window w;
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.bar->CollapsedGroups().isEmpty());
    // A language switch renames the commands without resizing the bar.
    w.bar->Command(New)->SetLabel(QString(120, QLatin1Char('N')));
    QCoreApplication::processEvents();
    // New stands once in the first group and six times in each crowded one, so 120 more or less
    // wide letters apiece outgrow the unchanged 1400 pixels.
    EXPECT_FALSE(w.bar->CollapsedGroups().isEmpty());
    for (QToolButton *b : w.bar->findChildren<QToolButton *>())
        if (b->isVisible() && b->text() == QString(120, QLatin1Char('N')))
            EXPECT_GE(b->width(), b->sizeHint().width()) << "the renamed button keeps its whole caption";
}

// A large button shows its caption in two lines, broken at the blank nearest the middle, and
// keeps doing so when it is renamed; small buttons keep one line.
TEST(RibbonBar, LargeButtonsBreakTheirCaptionsInTwo)
{
    Window w;
    QCoreApplication::processEvents();
    // Matches the exact text, line break included, and gives null if no visible button has it. The
    // cast makes both returns the same type, as a lambda with a deduced result needs.
    const auto shown = [&w](const QString &text) {
        for (QToolButton *b : w.bar->findChildren<QToolButton *>())
            if (b->isVisible() && b->text() == text)
                return b;
        return static_cast<QToolButton *>(nullptr);
    };
    // The 15 characters have blanks at places 6 and 10. The first lies nearer the middle, so the
    // break comes after Import.
    w.bar->Command(New)->SetLabel(QStringLiteral("Import DBC file"));
    QCoreApplication::processEvents();
    QToolButton *large = shown(QStringLiteral("Import\nDBC file"));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // A hint narrower than the one-line caption shows that the break really saves width.
    EXPECT_LT(large->sizeHint().width(), large->fontMetrics().horizontalAdvance(QStringLiteral("Import DBC file")));
    // Room for the longer caption's groups, whose large buttons would turn small otherwise.
    w.window.resize(2400, 400);
    // Here the blanks are at 4 and 10 of 18 characters, so this time the second one is nearer the
    // middle and becomes the break.
    w.bar->Command(New)->SetLabel(QStringLiteral("Neue Datei anlegen"));
    QCoreApplication::processEvents();
    EXPECT_NE(shown(QStringLiteral("Neue Datei\nanlegen")), nullptr);
    // The many small buttons of the second group stay on one line.
    EXPECT_NE(shown(QStringLiteral("Neue Datei anlegen")), nullptr);
}
