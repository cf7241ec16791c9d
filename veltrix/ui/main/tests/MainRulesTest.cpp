// The main window's rules without a window: the command table, the tab
// strip's model, the dock zones bytes, the macro box, the placement, title
// and picture rules, the new-events indicator and the dock palette.
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/DockZones.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommandTable.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainFormRules.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDITabsModel.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

TEST(MainCommandTable, NamesAndIdsAreUniqueAndEveryCommandHasItsTexts)
{
    QSet<QString> names;
    QSet<int> ids;
    for (const QString locale : {"enu", "deu"}) {
        MainTexts::ApplyLanguage(locale);
        AppTexts::ApplyLanguage(locale);
        for (int i = 0; i < MainCommandTable::Count(); ++i) {
            const TMainCommand &c = MainCommandTable::At(i);
            EXPECT_FALSE(ZentGetResourceString(*c.caption).isEmpty()) << c.name;
            if (locale == QLatin1String("enu")) {
                EXPECT_FALSE(names.contains(QLatin1String(c.name))) << c.name;
                names << QLatin1String(c.name);
                if (c.id != 0) {
                    EXPECT_FALSE(ids.contains(c.id)) << c.name;
                    ids << c.id;
                }
            }
        }
    }
    MainTexts::ApplyLanguage("enu");
    AppTexts::ApplyLanguage("enu");
    EXPECT_EQ(MainCommandTable::Count(), 131);
    EXPECT_STREQ(MainCommandTable::FindById(300)->name, "ApplicationExit");
    EXPECT_EQ(MainCommandTable::FindById(0), nullptr);
    EXPECT_EQ(MainCommandTable::FindByName("applicationexit"), nullptr);   // exact name
    EXPECT_EQ(MainCommandTable::DefaultShortcut(*MainCommandTable::FindByName("ResetHardware")), QKeySequence(Qt::Key_Backslash));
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
    commands.Execute("FileSaveAll");
    EXPECT_EQ(runs, 0);   // disabled: nothing happens
    enabled = true;
    commands.Execute("FileSaveAll");
    EXPECT_EQ(runs, 1);
    // An action enabled at the last pass but disabled now does nothing either.
    commands.UpdateAll();
    enabled = false;
    commands.Action("FileSaveAll")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(commands.Execute("NoSuchCommand"));

    commands.Action("FileOpen")->setShortcut(QKeySequence("Ctrl+K"));
    commands.Action("ToggleMessagePaused")->setShortcut(QKeySequence());
    commands.ResetAllActionShortcuts();
    EXPECT_EQ(commands.Action("FileOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(commands.Action("ToggleMessagePaused")->shortcut(), QKeySequence(Qt::Key_Pause));
    EXPECT_EQ(commands.ActionById(1113)->objectName(), "TracePlayAll");
}

namespace {
// Tabs 20 pixels of text wide each: with padding 4 and the +3, 31 pixels a tab.
void layOut(TMDITabsModel &m, int stripWidth)
{
    m.Layout([](const QString &, bool) { return 20; }, 16, 0, stripWidth, 28, 23, 7, 40);
}
} // namespace

TEST(MDITabsModel, HiddenTabComesToTheFrontAndOverflowIsCounted)
{
    TMDITabsModel m;
    QList<std::pair<int, bool>> fired;
    m.onSelected = [&](int i, bool byUser) { fired << std::pair{i, byUser}; };
    for (const char *t : {"a", "b", "c", "d", "e"})
        m.Add(t, nullptr);
    layOut(m, 140);   // room for (140 - 40 - 11) / 31 = 2 tabs
    EXPECT_EQ(m.VisibleCount(), 2);
    EXPECT_TRUE(m.HasHiddenTabs());
    m.SetTabIndexFromUser(3);
    EXPECT_EQ(m.TabIndex(), 0);
    EXPECT_EQ(m.Tab(0).text, "d");
    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired[0], std::pair(0, true));
    m.SetTabIndexNoEvent(1);
    EXPECT_EQ(fired.size(), 1);
    // Next after the last is the first; previous before the first the last.
    layOut(m, 1000);
    m.SetTabIndexNoEvent(4);
    m.SelectNext();
    EXPECT_EQ(m.TabIndex(), 0);
    m.SelectPrevious();
    EXPECT_EQ(m.TabIndex(), 4);
    // Removing the selected last tab selects the new last one.
    m.Remove(4);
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
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 2, 20)), 1);
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 2, 2)), -1);   // above the tabs
    // With a margin the nearest centre within it wins, else none.
    EXPECT_EQ(m.TabAtPos(QPoint(r1.center().x() + 3, 20), 10), 1);
    EXPECT_EQ(m.TabAtPos(QPoint(r1.left() + 1, 20), 10), -1);
    m.SetTabIndexNoEvent(0);
    m.Move(0, 2);
    EXPECT_EQ(m.Tab(2).text, "alpha");
    EXPECT_EQ(m.TabIndex(), 2);   // the selection follows the moved tab
    QStringList order;
    for (int i : m.ActiveFilesOrder())
        order << m.Tab(i).text;
    EXPECT_EQ(order, (QStringList{"Zeta", "alpha", "beta", "image"}));
    EXPECT_EQ(m.IndexOf("ZETA"), 0);
}

TEST(DockZones, RoundTripAndForeignBytes)
{
    const QList<TDockZoneEntry> zones{{"Window1_Watch", 0, 120}, {"Window2_Output", 0, 120}, {"Window3_Tools", 1, 80}};
    auto back = DockZones::Decode(DockZones::Encode(zones));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, zones);
    QByteArray cut = DockZones::Encode(zones);
    cut.chop(3);
    EXPECT_FALSE(DockZones::Decode(cut).has_value());
    EXPECT_FALSE(DockZones::Decode(QByteArray::fromHex("0102030405060708")).has_value());
    QByteArray later = DockZones::Encode(zones);
    later[4] = 2;   // a later version
    EXPECT_FALSE(DockZones::Decode(later).has_value());
    EXPECT_EQ(DockZones::PanelOf("bottomdockpanel"), dpBottom);
    EXPECT_EQ(DockZones::PanelOf("Nowhere"), dpPanelCount);
}

TEST(MacroList, VBSProceduresSortedThenStandardMacrosAndIncrementalSearch)
{
    TMacroList::SetVBSSource([] { return QList<TMacroEntry>{{"b"}, {"a"}, {"abc"}}; });
    TMacroList::SetStandardSource([] { return QList<TMacroEntry>{{"C", TMacroEntry::mkStandard}, {"Bad", TMacroEntry::mkStandardInvalid}}; });
    TMacroList list;
    EXPECT_EQ(list.Rebuild("missing"), -1);   // a saved name that is gone selects nothing
    QStringList names;
    for (const TMacroEntry &e : list.Entries())
        names << e.name;
    EXPECT_EQ(names, (QStringList{"a", "abc", "b", "C", "Bad"}));
    EXPECT_EQ(list.Entries().last().image(), 2);
    EXPECT_EQ(list.Rebuild("C"), 3);
    EXPECT_EQ(list.SearchKey('A'), 0);
    EXPECT_EQ(list.SearchKey('b'), 1);   // "ab" finds "abc"
    EXPECT_EQ(list.SearchText(), "ab");
    EXPECT_EQ(list.SearchKey(QChar(8)), -1);
    EXPECT_EQ(list.SearchText(), "");
    EXPECT_EQ(list.SearchKey('c'), 3);
    TMacroList::SetVBSSource({});
    TMacroList::SetStandardSource({});
}

TEST(MainFormRules, PlacementTitlePicturesAndNewEvents)
{
    const QRect monitor(0, 0, 1920, 1080);
    const QRect placed = MainFormRules::ClampToMonitor(QRect(5000, 5000, 800, 600), monitor);
    EXPECT_TRUE(monitor.contains(placed));
    EXPECT_EQ(placed.size(), QSize(800, 600));
    EXPECT_EQ(MainFormRules::ClampToMonitor(QRect(-50, 10, 3000, 600), monitor), QRect(0, 10, 1920, 600));
    EXPECT_EQ(MainFormRules::DefaultBounds(monitor), QRect(192, 108, 1536, 864));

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
    EXPECT_EQ(events.Show(2, true), TNewEventsIndicator::bNone);
    EXPECT_EQ(events.Level(), 3);
    EXPECT_EQ(events.Image(), 3);
    events.Tick();
    EXPECT_EQ(events.Image(), 0);
    events.Hide();
    EXPECT_EQ(events.Level(), 0);
    EXPECT_FALSE(events.Visible());
}

TEST(DockTreeManager, DarkAndBackRestoresTheLightPalette)
{
    TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    m.SetDarkStyle(false);
    QList<QColor> light;
    for (int slot = 6; slot <= 14; ++slot)
        light << m.Color(TDockPaletteSlot(slot));
    EXPECT_EQ(light[0], QColor(244, 247, 252));
    EXPECT_TRUE(m.SetDarkStyle(true));
    EXPECT_FALSE(m.SetDarkStyle(true));   // the same look again changes nothing
    EXPECT_EQ(m.Color(dpPanelBackground), QColor(43, 59, 88));
    EXPECT_EQ(m.Color(dpInactiveText), QColor(Qt::white));
    EXPECT_TRUE(m.SetDarkStyle(false));
    for (int slot = 6; slot <= 14; ++slot)
        EXPECT_EQ(m.Color(TDockPaletteSlot(slot)), light[slot - 6]) << slot;
}

TEST(MainFormRules, RecentCaptionsAndFunctionKeys)
{
    EXPECT_EQ(MainFormRules::RecentCaption(0, "/p/R&D.sym"), "&0  /p/R&&D.sym");
    EXPECT_EQ(MainFormRules::RecentCaption(11, "x"), "&B  x");
    EXPECT_EQ(MainFormRules::RecentFileFromCaption(MainFormRules::RecentCaption(3, "/a&&b/c&d")), "/a&&b/c&d");
    const QString text = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
    const QString trace = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}";
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F5, Qt::NoModifier, true, trace), 5);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F5, Qt::NoModifier, true, text), 0);   // the editor keeps F5
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F4, Qt::ShiftModifier, true, trace), 0);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F1, Qt::NoModifier, true, trace), 0);
    EXPECT_EQ(MainFormRules::SymbolFunctionKey(Qt::Key_F12, Qt::NoModifier, false, {}), 0);
}
