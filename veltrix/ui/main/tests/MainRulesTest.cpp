// The main window's rules without a window: the command table, the tab
// strip's model, the dock zones bytes, the macro box, the placement, title
// and picture rules, the new-events indicator and the dock palette.
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/main/BorderSnap.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/DockZones.h"
#include "veltrix/ui/main/FunctionKeys.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommandTable.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainFormRules.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDIClientFrame.h"
#include "veltrix/ui/main/MDITabsModel.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

#include <numeric>

// Checks the main window's rules by calling them directly and comparing the results with worked
// values, many of them in small tables of cases. The tests of commands, macros and function keys
// hand in lambdas that capture local counters and lists, so what was run, started or warned can be
// counted afterwards. Several tests touch state that outlives them: the language of the texts, the
// static sources and runner of TMacroList, and the single TzentDockTreeManager. These tests put
// that state back before they end, since later tests in the same process read it too.
TEST(MainCommandTable, NamesAndIdsAreUniqueAndEveryCommandHasItsTexts)
{
    QSet<QString> names;
    QSet<int> ids;
    // Captions are checked in both languages, so a command added with only one translation can
    // show up here.
    for (const QString locale : {"enu", "deu"}) {
        MainTexts::ApplyLanguage(locale);
        AppTexts::ApplyLanguage(locale);
        for (int i = 0; i < MainCommandTable::Count(); ++i) {
            const TMainCommand &c = MainCommandTable::At(i);
            EXPECT_FALSE(ZentGetResourceString(*c.caption).isEmpty()) << c.name;
            // Names and ids do not depend on the language. Collected in the second pass as well,
            // each would be found in the sets already and reported as a duplicate.
            if (locale == QLatin1String("enu")) {
                EXPECT_FALSE(names.contains(QLatin1String(c.name))) << c.name;
                names << QLatin1String(c.name);
                // Id 0 stands for "no id" and may be shared by many commands, which is also why
                // FindById(0) below finds nothing.
                if (c.id != 0) {
                    EXPECT_FALSE(ids.contains(c.id)) << c.name;
                    ids << c.id;
                }
            }
        }
    }
    // The loop ends in German and the language is process-wide, so English is set again for
    // whatever runs next.
    MainTexts::ApplyLanguage("enu");
    AppTexts::ApplyLanguage("enu");
    // The exact size of the table: adding or removing a command means changing this number too.
    EXPECT_EQ(MainCommandTable::Count(), 131);
    EXPECT_STREQ(MainCommandTable::FindById(300)->name, "ApplicationExit");
    EXPECT_EQ(MainCommandTable::FindById(0), nullptr);
    EXPECT_EQ(MainCommandTable::FindByName("applicationexit"), nullptr);   // exact name
    EXPECT_EQ(MainCommandTable::DefaultShortcut(*MainCommandTable::FindByName("ResetHardware")), QKeySequence(Qt::Key_Backslash));
    // ToggleMessagePaused has the Pause key as its default as well (see the shortcut reset below),
    // so default shortcuts are not unique in the table.
    EXPECT_EQ(MainCommandTable::DefaultShortcut(*MainCommandTable::FindByName("TracePause")), QKeySequence(Qt::Key_Pause));
}

TEST(MainCommands, UpdateDecidesWhetherACommandRunsAndShortcutsResetFromTheTable)
{
    QObject owner;
    TMainCommands commands(&owner);
    int runs = 0;
    bool enabled = false;
    commands.SetExecute("FileSaveAll", [&] { ++runs; });
    commands.SetUpdate("FileSaveAll", [&](QAction *a) { a->setEnabled(enabled); });
    // Execute asks the update first and runs the command only if that leaves the action enabled.
    // The action's state from an earlier pass does not count.
    commands.Execute("FileSaveAll");
    EXPECT_EQ(runs, 0);   // disabled: nothing happens
    enabled = true;
    commands.Execute("FileSaveAll");
    EXPECT_EQ(runs, 1);
    // An action enabled at the last pass but disabled now does nothing either.
    commands.UpdateAll();
    enabled = false;
    // QAction::trigger() does nothing on a disabled action, so the UpdateAll above must leave this
    // one enabled. Only then does the click reach the command, whose fresh update now says no.
    commands.Action("FileSaveAll")->trigger();
    EXPECT_EQ(runs, 1);
    // An unknown name is answered with false, not with a crash, so callers can pass names they
    // have not checked.
    EXPECT_FALSE(commands.Execute("NoSuchCommand"));

    // A command with nothing to run is shown, but greyed, whatever its update says.
    commands.SetUpdate("HelpContents", [](QAction *a) { a->setEnabled(true); a->setVisible(true); });
    commands.UpdateAll();
    EXPECT_FALSE(commands.Action("HelpContents")->isEnabled());
    EXPECT_TRUE(commands.Action("HelpContents")->isVisible());
    // This command was given neither an execute nor an update here. The pass greys it for the same
    // reason as HelpContents: it has nothing to run.
    EXPECT_FALSE(commands.Action("TraceAutoScrollDown")->isEnabled());

    commands.Action("FileOpen")->setShortcut(QKeySequence("Ctrl+K"));
    commands.Action("ToggleMessagePaused")->setShortcut(QKeySequence());
    // One shortcut was replaced and one cleared. The reset writes the table's default over both,
    // so a shortcut removed on purpose comes back as well.
    commands.ResetAllActionShortcuts();
    EXPECT_EQ(commands.Action("FileOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(commands.Action("ToggleMessagePaused")->shortcut(), QKeySequence(Qt::Key_Pause));
    EXPECT_EQ(commands.ActionById(1113)->objectName(), "TracePlayAll");
}

// New Project runs ToggleProjectManager from inside its own run: a command
// run by a running command runs; a command never runs inside itself.
TEST(MainCommands, ACommandRunsAnotherButNotItselfWhileItRuns)
{
    QObject owner;
    TMainCommands commands(&owner);
    int outer = 0, inner = 0;
    commands.SetExecute("ProjectNew", [&] {
        ++outer;
        // A different command may start while ProjectNew is still running, so the guard has to be
        // kept per command. One flag for all of them would leave inner at 0.
        commands.Execute("ToggleProjectManager");
        // Without the guard this call would recurse without end. With it the call returns and
        // outer stays at 1.
        commands.Execute("ProjectNew");
    });
    commands.SetExecute("ToggleProjectManager", [&] { ++inner; });
    commands.Execute("ProjectNew");
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    // The mark must be cleared when the run ends, or a command would work just once.
    commands.Execute("ProjectNew");
    EXPECT_EQ(outer, 2) << "it runs again once it has ended";
}

namespace {
// Tabs 20 pixels of text wide each: with padding 4 and the +3, 31 pixels a tab.
void layOut(TMDITabsModel &m, int stripWidth)
{
    // The measuring callback ignores the text and the flag, so tab widths do not depend on the
    // fonts of the machine and the expected counts can be worked out by hand.
    m.Layout([](const QString &, bool) { return 20; }, 16, 0, stripWidth, 28, 23, 7, 40);
}
} // namespace

TEST(MDITabsModel, HiddenTabComesToTheFrontAndOverflowIsCounted)
{
    TMDITabsModel m;
    QList<std::pair<int, bool>> fired;
    // Records the index handed to the event and whether the user made the choice, so a missing,
    // doubled or wrongly marked event shows.
    m.onSelected = [&](int i, bool byUser) { fired << std::pair{i, byUser}; };
    for (const char *t : {"a", "b", "c", "d", "e"})
        m.Add(t, nullptr);
    layOut(m, 140);   // room for (140 - 40 - 11) / 31 = 2 tabs
    EXPECT_EQ(m.VisibleCount(), 2);
    EXPECT_TRUE(m.HasHiddenTabs());
    // Only tabs 0 and 1 are visible, so picking 3 brings "d" to index 0. The event comes with the
    // new index 0, not the 3 that was asked for, so a listener can use it directly with Tab().
    m.SetTabIndexFromUser(3);
    EXPECT_EQ(m.TabIndex(), 0);
    EXPECT_EQ(m.Tab(0).text, "d");
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired[0], std::pair(0, true));
    // Selecting from code through this method must stay silent: fired still holds the one entry
    // from the user's choice.
    m.SetTabIndexNoEvent(1);
    EXPECT_EQ(fired.size(), 1);
    // Next after the last is the first; previous before the first the last.
    layOut(m, 1000);
    // At width 1000 there is room for (1000 - 40 - 11) / 31 = 30 tabs, so all five are visible and
    // the steps below wrap by index without a tab being moved to the front.
    m.SetTabIndexNoEvent(4);
    m.SelectNext();
    EXPECT_EQ(m.TabIndex(), 0);
    m.SelectPrevious();
    EXPECT_EQ(m.TabIndex(), 4);
    // Removing the selected last tab selects the new last one.
    m.Remove(4);
    // Four tabs are left, so index 4 would now point past the end. The selection has to be pulled
    // back to 3.
    EXPECT_EQ(m.TabIndex(), 3);
}

TEST(MDITabsModel, HitTestReorderAndActiveFilesOrder)
{
    TMDITabsModel m;
    int tag = 0;
    for (const char *t : {"alpha", "Zeta", "beta"})
        m.Add(t, &tag);
    m.Add("image", nullptr, 7);   // outside the image list: no icon room
    layOut(m, 1000);
    const QRect r0 = m.TabRect(0), r1 = m.TabRect(1);
    EXPECT_EQ(m.TabRect(3).width(), r0.width());
    // Without a margin, any point within the tab counts, even 2 pixels from its left edge.
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 2, 20)), 1);
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 2, 2)), -1);   // above the tabs
    // With a margin the nearest centre within it wins, else none.
    EXPECT_EQ(m.TabAtPos(QPoint(r1.center().x() + 3, 20), 10), 1);
    // A tab is 31 pixels wide, so its centre lies 15 from the left. This point is 14 away from it,
    // more than the margin of 10, and gets -1 although it is inside the tab.
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 1, 20), 10), -1);
    m.SetTabIndexNoEvent(0);
    // The tabs go from alpha, Zeta, beta, image to Zeta, beta, alpha, image: the ones passed over
    // shift left by one.
    m.Move(0, 2);
    EXPECT_EQ(m.Tab(2).text, "alpha");
    EXPECT_EQ(m.TabIndex(), 2);   // the selection follows the moved tab
    QStringList order;
    // The list holds tab indexes, not texts: here 0, 2, 1, 3. That is neither the strip's order
    // nor the selected tab first. It agrees with a case-sensitive sort, where capital Z comes
    // before small a.
    for (int i : m.ActiveFilesOrder())
        order << m.Tab(i).text;
    EXPECT_EQ(order, (QStringList{"Zeta", "alpha", "beta", "image"}));
    // Looking a tab up by its text ignores case, unlike the order above.
    EXPECT_EQ(m.IndexOf("ZETA"), 0);
}

TEST(DockZones, RoundTripAndForeignBytes)
{
    // Two windows share the same panel and size on purpose: such entries must come back as two, in
    // the same order.
    const QList<TDockZoneEntry> zones{{"Window1_Watch", 0, 120}, {"Window2_Output", 0, 120}, {"Window3_Tools", 1, 80}};
    auto back = DockZones::Decode(DockZones::Encode(zones));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, zones);
    QByteArray cut = DockZones::Encode(zones);
    // Data cut short is refused as a whole. Decode gives no value instead of the entries that were
    // still readable.
    cut.chop(3);
    EXPECT_FALSE(DockZones::Decode(cut).has_value());
    EXPECT_FALSE(DockZones::Decode(QByteArray::fromHex("0102030405060708")).has_value());
    QByteArray later = DockZones::Encode(zones);
    // The byte at offset 4 holds the version, and a version that is not known is refused even if
    // the rest of the data is intact.
    later[4] = 2;   // a later version
    EXPECT_FALSE(DockZones::Decode(later).has_value());
    EXPECT_EQ(DockZones::PanelOf("bottomdockpanel"), dpBottom);
    // dpPanelCount is the answer for "no such panel". It is one past the real panels, so it must
    // be tested for before it is used as an index.
    EXPECT_EQ(DockZones::PanelOf("Nowhere"), dpPanelCount);
}

TEST(MacroList, VBSProceduresSortedThenStandardMacrosAndIncrementalSearch)
{
    // The sources are static and serve every TMacroList, so they are set before the list is built
    // and emptied at the end of the test.
    TMacroList::SetVBSSource([] { return QList<TMacroEntry>{{"b"}, {"a"}, {"abc"}}; });
    TMacroList::SetStandardSource([] { return QList<TMacroEntry>{{"C", TMacroEntry::mkStandard}, {"Bad", TMacroEntry::mkStandardInvalid}}; });
    TMacroList list;
    EXPECT_EQ(list.Rebuild("missing"), -1);   // a saved name that is gone selects nothing
    QStringList names;
    for (const TMacroEntry &e : list.Entries())
        names << e.name;
    // Only the VBS names are sorted. The standard macros follow in the order their source gave
    // them, which is why "C" stands before "Bad".
    EXPECT_EQ(names, (QStringList{"a", "abc", "b", "C", "Bad"}));
    EXPECT_EQ(list.Entries().last().image(), 2);
    // Rebuild returns the index of the saved name in the combined list: three VBS entries come
    // first, so "C" is 3.
    EXPECT_EQ(list.Rebuild("C"), 3);
    // Each key is added to the text typed so far, and the result is the index of the entry that
    // begins with it. Case is ignored: 'A' finds "a".
    EXPECT_EQ(list.SearchKey('A'), 0);
    EXPECT_EQ(list.SearchKey('b'), 1);   // "ab" finds "abc"
    EXPECT_EQ(list.SearchText(), "ab");
    // Backspace drops the whole search text, not just its last letter: "ab" becomes empty, and
    // nothing is selected.
    EXPECT_EQ(list.SearchKey(QChar(8)), -1);
    EXPECT_EQ(list.SearchText(), "");
    // A fresh search, so 'c' finds "C". Had "ab" been kept, the text would be "abc" and the result
    // 1.
    EXPECT_EQ(list.SearchKey('c'), 3);
    TMacroList::SetVBSSource({});
    TMacroList::SetStandardSource({});
}

TEST(MainFormRules, PlacementTitlePicturesAndNewEvents)
{
    const QRect monitor(0, 0, 1920, 1080);
    // A window that fits is only moved, never resized. In the next check 3000 is wider than the
    // monitor, so the width is cut to 1920 and x goes to 0, while y and the height are kept.
    const QRect placed = MainFormRules::ClampToMonitor(QRect(5000, 5000, 800, 600), monitor);
    EXPECT_TRUE(monitor.contains(placed));
    EXPECT_EQ(placed.size(), QSize(800, 600));
    EXPECT_EQ(MainFormRules::ClampToMonitor(QRect(-50, 10, 3000, 600), monitor), QRect(0, 10, 1920, 600));
    // A tenth of the monitor is left free on each side: 192 and 108, which leaves 1536 x 864.
    EXPECT_EQ(MainFormRules::DefaultBounds(monitor), QRect(192, 108, 1536, 864));

    // The star marks an open project with unsaved changes, and the file's extension is left out.
    // With no project open just the program's name is shown, while an open one without a name is
    // "Untitled".
    struct {
        bool open;
        const char *name;
        bool saved;
        const char *title;
    } const titles[] = {{false, "", true, "Veltrix"},
                        {true, "Demo.vtproj", false, "Demo - Veltrix *"},
                        {true, "Demo.vtproj", true, "Demo - Veltrix"},
                        {true, "", true, "Untitled - Veltrix"}};
    for (const auto &t : titles)
        EXPECT_EQ(MainFormRules::Title(t.open, t.name, t.saved), t.title) << t.name;

    EXPECT_TRUE(MainFormRules::IsPictureFile("back.PNG"));
    EXPECT_TRUE(MainFormRules::IsPictureFile("a/b.jpeg"));
    EXPECT_FALSE(MainFormRules::IsPictureFile("notes.txt"));

    TNewEventsIndicator events;
    EXPECT_EQ(events.Show(1, true), TNewEventsIndicator::bInformation);
    EXPECT_EQ(events.Show(3, true), TNewEventsIndicator::bNone);   // the timer runs: no second beep
    // A lower level while a higher one is showing does not replace it: the level stays at 3 after
    // this 2.
    EXPECT_EQ(events.Show(2, true), TNewEventsIndicator::bNone);
    EXPECT_EQ(events.Level(), 3);
    EXPECT_EQ(events.Image(), 3);
    // A tick of the timer switches the picture from 3 to 0, which makes the indicator blink.
    events.Tick();
    EXPECT_EQ(events.Image(), 0);
    events.Hide();
    EXPECT_EQ(events.Level(), 0);
    EXPECT_FALSE(events.Visible());
}

TEST(DockTreeManager, DarkAndBackRestoresTheLightPalette)
{
    TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    // The manager is shared and may have been left in either look, so the test starts from light
    // and does not check the result of this call.
    m.SetDarkStyle(false);
    QList<QColor> light;
    for (int slot = 6; slot <= 14; ++slot)
        light << m.Color(TDockPaletteSlot(slot));
    EXPECT_EQ(light[0], QColor(244, 247, 252));
    // True means that the look really changed, so a caller can skip repainting on false.
    EXPECT_TRUE(m.SetDarkStyle(true));
    EXPECT_FALSE(m.SetDarkStyle(true));   // the same look again changes nothing
    EXPECT_EQ(m.Color(dpPanelBackground), QColor(43, 59, 88));
    EXPECT_EQ(m.Color(dpInactiveText), QColor(Qt::white));
    EXPECT_TRUE(m.SetDarkStyle(false));
    // Compares slot by slot with the colours read before the switch. List index 0 belongs to slot
    // 6, hence slot - 6. The manager is also left light for other tests.
    for (int slot = 6; slot <= 14; ++slot)
        EXPECT_EQ(m.Color(TDockPaletteSlot(slot)), light[slot - 6]) << slot;
}

TEST(MainFormRules, RecentCaptionsAndFunctionKeys)
{
    // An ampersand marks the access key in a menu caption, so one that belongs to the path is
    // doubled to be shown as itself.
    EXPECT_EQ(MainFormRules::RecentCaption(0, "/p/R&D.sym"), "&0  /p/R&&D.sym");
    // After 9 the access keys go on with letters: 10 is A, 11 is B.
    EXPECT_EQ(MainFormRules::RecentCaption(11, "x"), "&B  x");
    // The path holds both a double and a single ampersand. In the caption they become four and
    // two, and only halving them again, not stripping them, gives back the same path.
    EXPECT_EQ(MainFormRules::RecentFileFromCaption(MainFormRules::RecentCaption(3, "/a&&b/c&d")), "/a&&b/c&d");
    const QString text = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
    const QString trace = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}";
    // The result is the number of the function key, or 0 when the key is not one for the symbol
    // files. The same F5 gives 5 or 0 depending on the id in the last argument, and any F key held
    // with Shift, as below, gives 0.
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F5, Qt::NoModifier, true, trace), 5);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F5, Qt::NoModifier, true, text), 0);   // the editor keeps F5
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F4, Qt::ShiftModifier, true, trace), 0);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F1, Qt::NoModifier, true, trace), 0);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F12, Qt::NoModifier, false, {}), 0);
}

TEST(MacroList, OneRunAtATimeAndItsEndIsToldOnce)
{
    QList<TMacroEntry> started;
    std::function<void()> finish;
    bool finishAtOnce = false, refuse = false;
    int stops = 0;
    // The runner has two parts, one to start and one to stop. The start part gets a callback to
    // report the end, which the test keeps in finish so that it can end the run when it likes.
    TMacroList::SetRunner({[&](const TMacroEntry &e, const QString &, std::function<void()> finished) {
                               if (refuse)
                                   return false;
                               started << e;
                               finish = finished;
                               // Calls back before the start part has returned, so Start must have
                               // marked the run as begun before it calls the runner.
                               if (finishAtOnce)
                                   finished();
                               return true;
                           },
                           [&] { ++stops; }});
    TMacroList list;
    QList<bool> changes;
    list.SetRunningChanged([&](bool running) { changes << running; });
    const TMacroEntry vbs{"a"}, standard{"C", TMacroEntry::mkStandard};

    EXPECT_TRUE(list.Start(standard, QString()));
    EXPECT_TRUE(list.StandardRunning());
    EXPECT_FALSE(list.Start(vbs, QString()));   // one at a time
    // Stop hands the request to the runner. The test's runner only counts it, and the end is
    // reported by finish() below.
    list.Stop();
    EXPECT_EQ(stops, 1);
    finish();
    finish();   // a second report of the same end changes nothing
    EXPECT_FALSE(list.Running());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    // The kind of the last run is remembered after that run has ended.
    EXPECT_EQ(list.LastRunKind(), TMacroEntry::mkStandard);

    finishAtOnce = true;   // a run that ends inside its start
    // True means the macro was started, not that it is still running: here it has already ended
    // when Start returns, and the listener has been told true, then false.
    EXPECT_TRUE(list.Start(vbs, QString()));
    EXPECT_FALSE(list.Running());
    EXPECT_EQ(changes, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(list.LastRunKind(), TMacroEntry::mkVBS);
    list.Stop();
    EXPECT_EQ(stops, 1);   // nothing runs: nothing to stop

    refuse = true;
    EXPECT_FALSE(list.Start(vbs, QString()));
    EXPECT_FALSE(list.Running());
    // Two runs got through, the standard macro and the one that ended at once. The one tried while
    // busy and the refused one are not among them.
    EXPECT_EQ(started.size(), 2);
    // The runner is static but its lambdas refer to locals of this test, so it must be removed
    // before they go out of scope.
    TMacroList::SetRunner({});
    EXPECT_FALSE(list.Start(vbs, QString()));   // without a runner nothing starts
}

TEST(BorderSnap, EdgesPullBordersCloserThanTheDistance)
{
    // Client 800 x 600, another window at (300, 200) 200 x 100.
    const BorderSnap::TEdges edges = BorderSnap::CollectSnapEdges({800, 600}, {QRect(300, 200, 200, 100)});
    // The client's own edges come first, then those of the other window. Its right edge is 300 +
    // 200 = 500, not the 499 that QRect::right() would give.
    EXPECT_EQ(edges.horizontal, (QList<int>{0, 800, 300, 500}));
    EXPECT_EQ(edges.vertical, (QList<int>{0, 600, 200, 300}));
    struct TCase {
        const char *what;
        QRect current, proposed, expected;
    };
    // An equal size in current and proposed means a move, which keeps the size; otherwise it is a
    // resize and only the moved side snaps. For a move the far edges count too: x 695 puts the
    // right edge at 795, 5 from 800, so x becomes 700. The distance of 10 is exclusive: 9 snaps,
    // 10 does not.
    const TCase cases[] = {
        {"left 9 from the other's right: snaps", {600, 400, 100, 50}, {509, 400, 100, 50}, {500, 400, 100, 50}},
        {"left 10 from it: stays", {600, 400, 100, 50}, {510, 400, 100, 50}, {510, 400, 100, 50}},
        {"right edge 5 inside the client's right", {100, 400, 100, 50}, {695, 400, 100, 50}, {700, 400, 100, 50}},
        {"top near 0 and bottom free", {100, 100, 100, 50}, {100, 4, 100, 50}, {100, 0, 100, 50}},
        {"bottom onto the other's top", {100, 100, 100, 50}, {100, 143, 100, 50}, {100, 150, 100, 50}},
        {"resize: the right moves onto 800, the left stays", {600, 400, 100, 50}, {600, 400, 195, 50}, {600, 400, 200, 50}},
        {"resize: the left moves onto 500, the right stays", {520, 400, 100, 50}, {505, 400, 115, 50}, {500, 400, 120, 50}},
        {"resize near no edge", {100, 400, 100, 50}, {100, 400, 150, 80}, {100, 400, 150, 80}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BorderSnap::Snap(c.current, c.proposed, edges, 10), c.expected) << c.what;
    int x = 105;
    // The position is changed in place and the result is how far it was pulled: 105 - 100 = 5.
    // With no edge near enough the result is 0 and x is left alone.
    EXPECT_EQ(BorderSnap::SnapEdge(x, 100, 0, 10), 5);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(BorderSnap::SnapEdge(x, 300, 0, 10), 0);
    EXPECT_EQ(x, 100);
}

TEST(MainFormRules, EmptyPanelsOpenWithTheirRememberedSizeAndDropsNeedAUse)
{
    const QRect client(10, 20, 1000, 500);
    struct TCase {
        TDockPanel panel;
        int remembered;
        QRect expected;
    };
    // Zero and negative sizes both count as nothing remembered: the top panel with -3 gets a fifth
    // of 500, which is 100. Right and bottom panels are measured back from the client's far edge,
    // and the client's offset of 10, 20 is kept.
    const TCase cases[] = {
        {dpLeft, 150, QRect(10, 20, 150, 500)},
        {dpRight, 0, QRect(10 + 1000 - 200, 20, 200, 500)},   // nothing remembered: a fifth of 1000
        {dpTop, -3, QRect(10, 20, 1000, 100)},
        {dpBottom, 80, QRect(10, 20 + 500 - 80, 1000, 80)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(MainFormRules::EmptyPanelDropRect(c.panel, client, c.remembered, {1000, 500}), c.expected) << c.panel;
    // The flag lets a file be opened. Without it a picture can still serve as the background, and
    // anything else has no use.
    EXPECT_EQ(MainFormRules::DropUse("a.trc", true), MainFormRules::duOpen);
    EXPECT_EQ(MainFormRules::DropUse("a.PNG", false), MainFormRules::duBackground);
    EXPECT_EQ(MainFormRules::DropUse("a.txt", false), MainFormRules::duNothing);
}

TEST(MDIBorder, PiecesOfEachLook)
{
    const QList<QImage> old = MDIBorder::Pieces(stVS2008);
    // Stops the test here if pieces are missing, as the code below indexes the list by piece.
    ASSERT_EQ(old.size(), MDIBorder::bpPieceCount);
    for (const QImage &piece : old)
        EXPECT_EQ(piece.size(), QSize(5, 5));
    // The top edge from the outside in: outline, white, fill, fill, outline.
    const QList<QRgb> column{old[MDIBorder::bpTop].pixel(2, 0), old[MDIBorder::bpTop].pixel(2, 1), old[MDIBorder::bpTop].pixel(2, 2),
                             old[MDIBorder::bpTop].pixel(2, 3), old[MDIBorder::bpTop].pixel(2, 4)};
    EXPECT_EQ(column, (QList<QRgb>{qRgb(105, 161, 191), qRgb(255, 255, 255), qRgb(210, 230, 250), qRgb(210, 230, 250), qRgb(105, 161, 191)}));
    // Under the selected tab the frame is open: fill, with the outline only at the bottom.
    EXPECT_EQ(old[MDIBorder::bpUnderTab].pixel(2, 0), qRgb(210, 230, 250));
    EXPECT_EQ(old[MDIBorder::bpUnderTab].pixel(2, 4), qRgb(105, 161, 191));
    // The rounded and the square corner must differ in their outermost pixel.
    EXPECT_NE(old[MDIBorder::bpTopLeft].pixel(0, 0), old[MDIBorder::bpTopLeftSquare].pixel(0, 0));

    const QList<QImage> dark = MDIBorder::Pieces(stVS2012);
    EXPECT_EQ(dark[MDIBorder::bpTop].size(), QSize(4, 3));
    EXPECT_EQ(dark[MDIBorder::bpTop].pixel(0, 0), qRgb(255, 240, 208));
    // These looks have no such pieces, and their places in the list hold null images. The list
    // keeps its indexes that way, but a painter has to expect a null image.
    for (int missing : {MDIBorder::bpRight, MDIBorder::bpLeft, MDIBorder::bpUnderTab}) {
        EXPECT_TRUE(dark[missing].isNull()) << missing;
        EXPECT_TRUE(MDIBorder::Pieces(stVS2010)[missing].isNull()) << missing;
    }
    EXPECT_EQ(MDIBorder::Pieces(stVS2010)[MDIBorder::bpTop].size(), QSize(4, 4));
    // The width of the border equals the height of the top piece in each look: 5, 4 and 3.
    EXPECT_EQ(MDIBorder::BorderWidth(stVS2008), 5);
    EXPECT_EQ(MDIBorder::BorderWidth(stVS2010), 4);
    EXPECT_EQ(MDIBorder::BorderWidth(stVS2012), 3);
    EXPECT_FALSE(MDIBorder::HasSideEdges(stVS2012));
}

TEST(MainFormRules, AWindowThatNeverSizedItselfOpensAtThreeQuartersOfTheClient)
{
    const QSize client(1000, 700);
    // Three quarters of 1000 x 700 is 750 x 525. A widget that was never sized reports 100 x 30 in
    // Qt, so that size is treated like an empty one.
    const struct {
        QRect current;
        QRect expected;
    } cases[] = {
        {QRect(), QRect(0, 0, 750, 525)},                              // nothing at all
        {QRect(0, 0, 100, 30), QRect(0, 0, 750, 525)},                 // a bare widget's default
        {QRect(20, 10, 400, 300), QRect(20, 10, 400, 300)},            // its own size is kept
    };
    for (const auto &c : cases)
        EXPECT_EQ(MainFormRules::InitialChildRect(c.current, client), c.expected);
    // Three quarters would be 75 x 60, below the smallest size of 160 x 100. The minimum wins even
    // though it is larger than the client.
    EXPECT_EQ(MainFormRules::InitialChildRect(QRect(), QSize(100, 80)), QRect(0, 0, 160, 100));
}

TEST(MainFormRules, AnOpeningWindowGrowsToItsContentWithinTheClient)
{
    const QSize client(1000, 700);
    // Size is settled first, then position. In the third case the width grows to 600, which from x
    // 700 would reach 1300, so x goes back to 1000 - 600 = 400, and y likewise to 700 - 450 = 250.
    const struct {
        QRect rect;
        QSize minimum;
        QRect expected;
    } cases[] = {
        {QRect(20, 10, 400, 300), QSize(300, 200), QRect(20, 10, 400, 300)},  // large enough (a saved size too)
        {QRect(20, 10, 400, 300), QSize(600, 450), QRect(20, 10, 600, 450)},  // grows right and down
        {QRect(700, 500, 200, 100), QSize(600, 450), QRect(400, 250, 600, 450)}, // moved in from the edge
        {QRect(20, 10, 400, 300), QSize(1200, 900), QRect(0, 0, 1000, 700)},  // no more than the client
        {QRect(20, 10, 400, 300), QSize(500, 100), QRect(20, 10, 500, 300)},  // only the side that is short
    };
    for (const auto &c : cases)
        EXPECT_EQ(MainFormRules::AtLeastContentRect(c.rect, c.minimum, client), c.expected) << c.minimum.width();
}

// A float never lies over the main window's title, menu bar and tool bars
// (it opened at the screen's corner there and took the clicks meant for the
// menus), reads its content, and stays on the screen.
TEST(MainFormRules, AFloatOpensOffTheMenuAndToolBarsLargeEnoughAndOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect bars(128, 83, 1024, 150);   // title to the last tool bar
    // The bars end at 83 + 150 = 233, and a float that overlaps them is moved down to there. One
    // that ends at x 120 lies left of the bars' 128 and stays. The oversized one gets what is left
    // below the bars: 1024 - 233 = 791. An empty QSize asks for no minimum.
    const struct {
        const char *what;
        QRect wanted;
        QSize need;
        QRect expected;
    } cases[] = {
        {"at the corner, over the menus", QRect(0, 0, 855, 380), QSize(), QRect(0, 233, 855, 380)},
        {"beside the main window", QRect(0, 0, 120, 300), QSize(), QRect(0, 0, 120, 300)},
        {"below the bars", QRect(400, 500, 300, 200), QSize(), QRect(400, 500, 300, 200)},
        {"too small to read", QRect(400, 500, 113, 100), QSize(260, 180), QRect(400, 500, 260, 180)},
        {"off the screen's edge", QRect(1200, 900, 300, 200), QSize(), QRect(980, 824, 300, 200)},
        {"larger than the screen", QRect(10, 300, 2000, 2000), QSize(), QRect(0, 233, 1280, 791)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MainFormRules::FloatRect(c.wanted, c.need, bars, screen), c.expected) << c.what;
    EXPECT_EQ(MainFormRules::FloatRect(QRect(0, 0, 300, 200), QSize(), QRect(), screen), QRect(0, 0, 300, 200))
        << "no bars while the main window is not shown";
}

// F2..F12 of the symbol files: a bound message wins, then (while no macro
// runs) the first file's bound macro, or one warning naming it and the key.
TEST(FunctionKeys, BoundMessagesThenMacrosThenOneWarning)
{
    // In the "message" case a macro is bound as well but must not start. In the "missing" case the
    // key still counts as handled, and only the first file is named, though the second one's macro
    // is missing too.
    struct TCase {
        const char *what;
        bool message;
        bool running;
        QList<QPair<QString, QString>> macros;
        QStringList existing;
        bool handled;
        QStringList started;
        int warnings;
    } cases[] = {
        {"message", true, false, {{"car.sym", "Walk"}}, {"Walk"}, true, {}, 0},
        {"nothing bound", false, false, {}, {}, false, {}, 0},
        {"macro runs", false, true, {{"car.sym", "Walk"}}, {"Walk"}, false, {}, 0},
        {"macro", false, false, {{"car.sym", "Walk"}, {"bus.sym", "Run"}}, {"Walk", "Run"}, true, {"Walk"}, 0},
        {"missing", false, false, {{"car.sym", "Gone"}, {"bus.sym", "Gone2"}}, {}, true, {}, 1},
    };
    for (const TCase &c : cases) {
        int sentFor = 0;
        QStringList started, warnings;
        TFunctionKeyRoutes routes;
        // Handle passes the Windows virtual key code, which is 111 plus the number of the key: 4
        // gives 115. It is asked in every case of the table, even while a macro runs.
        routes.sendBoundMessages = [&](int vk) { sentFor = vk; return c.message; };
        routes.macroRunning = [&] { return c.running; };
        routes.macroBindings = [&](int) { return c.macros; };
        routes.startMacro = [&](const QString &m) {
            if (!c.existing.contains(m))
                return false;
            started << m;
            return true;
        };
        routes.warn = [&](const QString &t) { warnings << t; };
        EXPECT_EQ(FunctionKeys::Handle(4, routes), c.handled) << c.what;
        EXPECT_EQ(sentFor, 115) << c.what;   // F4
        EXPECT_EQ(started, c.started) << c.what;
        ASSERT_EQ(warnings.size(), c.warnings) << c.what;
        if (c.warnings)
            EXPECT_EQ(warnings[0], "car.sym\r\n\r\n" + ZentFormat(Main_MacroNotFoundFmt, {QStringLiteral("Gone"), 4}));
    }
    // No route is set here. Calling an empty std::function throws, so Handle has to test each one
    // before it uses it.
    TFunctionKeyRoutes none;
    EXPECT_FALSE(FunctionKeys::Handle(1, none));   // F1 is the help's
    EXPECT_FALSE(FunctionKeys::Handle(4, none));
}

TEST(MainFormRules, ToolbarsGoOnTheFirstRowWithRoom)
{
    // Each bar goes on the first row where it still fits, and the rows hold indexes into widths.
    // In the last case 300 + 300 leaves 100 of 700, the 800 gets a row of its own, and the final
    // 100 goes back to row 0 and fills it exactly.
    struct TCase {
        QList<int> widths;
        int available;
        QList<QList<int>> rows;
    } cases[] = {
        {{}, 500, {}},
        {{200, 200}, 500, {{0, 1}}},
        {{200, 300}, 500, {{0, 1}}},                    // exactly full
        {{200, 200, 200}, 500, {{0, 1}, {2}}},
        {{600, 100, 100}, 500, {{0}, {1, 2}}},          // too wide for any row: alone
        {{300, 300, 900, 150}, 700, {{0, 1}, {2}, {3}}},
        {{300, 300, 800, 100}, 700, {{0, 1, 3}, {2}}},  // a later small bar fills an earlier row
    };
    for (const TCase &c : cases)
        EXPECT_EQ(MainFormRules::ToolbarRows(c.widths, c.available), c.rows) << c.available;
}

TEST(MainFormRules, WindowsSideBySideInAPanelShareItSoEachReads)
{
    // In the first case the others lack 10 and 236, so the wide one drops from 700 to 454. In the
    // second, 200 is missing and the spare room is 400 and 200, so they give 133 and 67. If the
    // total is below the sum of the needs, it is split in proportion to them.
    struct TCase {
        QList<int> lengths, needs, shared;
    } cases[] = {
        {{700, 140, 20}, {300, 150, 256}, {454, 150, 256}},  // the wide one gives what the others lack
        {{500, 300, 60}, {100, 100, 260}, {367, 233, 260}},  // in proportion to each one's room
        {{300, 300}, {100, 100}, {300, 300}},                // all read: nothing moves
        {{200, 100}, {300, 300}, {150, 150}},                // too short for all: by the needs
        {{}, {}, {}},
    };
    for (const TCase &c : cases) {
        const QList<int> shared = MainFormRules::ShareAlongPanel(c.lengths, c.needs);
        // value(0) gives 0 for the empty case, where indexing would be out of range.
        EXPECT_EQ(shared, c.shared) << c.lengths.value(0);
        // Rounding must not lose or add a pixel: the shares still fill the panel exactly, as in
        // 367 + 233 + 260 = 860.
        EXPECT_EQ(std::accumulate(shared.cbegin(), shared.cend(), 0), std::accumulate(c.lengths.cbegin(), c.lengths.cend(), 0));
    }
}
