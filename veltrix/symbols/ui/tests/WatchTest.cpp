// The watch window: column percents and the "Columns" value, the watch list
// in the layout file, the tab argument of AddSignal, rows that outlive their
// signal, moves at the edges, renamed signals, and repaints that stay few
// however often a value changes, the name editor, the arrow keys' tab
// steps and dragged header sections.
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/WatchColumns.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"
#include "veltrix/symbols/ui/WatchWindow.h"

#include "common/DragFormats.h"
#include "common/IniFile.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each case gives the percents before and after, with n as the number of columns in use. The first
// case sums to 133, where 34 is a share of 25.6 and 33 one of 24.8; the expected result is 26, 25,
// 25 and 24, so the last column comes out lower and the total is exactly 100. The third case
// already sums to 100 and must come back unchanged.
TEST(WatchColumns, NormalizeColumnPercentsExamples)
{
    const struct {
        std::array<int, 7> in;
        int n;
        std::array<int, 7> out;
    } cases[] = {
        {{34, 33, 33, 33, 0, 0, 0}, 4, {26, 25, 25, 24, 0, 0, 0}},
        {{34, 33, 33, 33, 33, 0, 0}, 5, {21, 20, 20, 20, 19, 0, 0}},
        {{34, 33, 33, 0, 0, 0, 0}, 3, {34, 33, 33, 0, 0, 0, 0}},
        {{5, 90, 40, 0, 0, 0, 0}, 3, {10, 70, 20, 0, 0, 0, 0}},   // below the minimum is raised first
    };
    for (const auto &c : cases) {
        // The call works in place, so it gets a copy and the case stays intact. Comparing the
        // whole array also checks that the slots past n remain zero.
        std::array<int, 7> p = c.in;
        TWatchColumns::NormalizeColumnPercents(p, c.n);
        EXPECT_EQ(p, c.out) << c.n;
        int sum = 0;
        for (int i = 0; i < c.n; ++i)
            sum += p[size_t(i)];
        EXPECT_LE(sum, 100);
    }
}

// The stored value is the column letters in display order, followed by one percent per column.
// Letter case matters: in "nvTtmc" the capital T is the time column at position 2 and the small t
// the type column at position 3.
TEST(WatchColumns, ColumnsValueRoundTripsAndDamagedValuesKeepWhatTheyCannotRead)
{
    TWatchColumns c;
    EXPECT_EQ(c.Save(), "nvm,34,33,33");
    c.Load("nvTtmc,20,20,15,15,15,15");
    EXPECT_EQ(c.letters, "nvTtmc");
    EXPECT_EQ(c.Save(), "nvTtmc,20,20,15,15,15,15");
    EXPECT_EQ(c.PositionOf(TWatchColumn::Time), 2);
    EXPECT_EQ(c.PositionOf(TWatchColumn::Type), 3);

    TWatchColumns damaged;
    // Of "vvx.m" only one v and the m survive, giving "vm"; the missing n is then put in front.
    // The unreadable percents must not stop the letters from loading.
    damaged.Load("vvx.m,abc,-4,50");   // repeated, unknown and dotted letters go; the name column comes back
    EXPECT_EQ(damaged.letters, "nvm");
    TWatchColumns empty;
    empty.Load(QString());
    EXPECT_EQ(empty.letters, "nvm");

    // Hiding a column takes its letter out of the string and the later columns move up by one.
    c.SetShown(TWatchColumn::Time, false);
    EXPECT_EQ(c.letters, "nvtmc");
    c.SetShown(TWatchColumn::Name, false);   // the name column stays
    EXPECT_EQ(c.PositionOf(TWatchColumn::Name), 0);
}

TEST(WatchList, LayoutRoundTripAndDamagedEntries)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("layout.dsk");
    TWatchWindowManager list;
    // A return of 0 is the refusal, and the refused watch leaves no entry behind: the reloaded
    // list below holds just the two watches added next.
    EXPECT_EQ(list.AddWatch("A.B.C", 4), 0);   // tabs outside 0 to 3 are refused
    const int a = list.AddWatch("Engine.Motor.Rpm", 0);
    const int b = list.AddWatch("Virtual", 3);
    EXPECT_NE(a, b);
    ASSERT_TRUE(list.OnSaveLayout(file));
    {
        TMemIniFile ini(file);
        // Entries are stored as Watch0, Watch1 and so on in list order, each as name, comma, tab.
        // The tab is stored counting from 0, unlike the numbers AddSignal takes.
        EXPECT_EQ(ini.ReadString("WatchWindow", "Watch1", ""), "Virtual,3");
    }
    TWatchWindowManager again;
    again.OnLoadLayout(file);
    ASSERT_EQ(again.Watches().size(), 2u);
    EXPECT_EQ(again.Watches()[0].name, "Engine.Motor.Rpm");
    EXPECT_EQ(again.Watches()[1].tab, 3);
    EXPECT_NE(again.Watches()[0].id, a);   // IDs are never stored or reused

    {
        TMemIniFile ini(file);
        // Without this the Watch1 entry saved above would still be there, and the list would have
        // no gap to stop at.
        ini.EraseSection("WatchWindow");
        // A comma with nothing after it is accepted and means the first tab, as the check after
        // loading shows.
        ini.WriteString("WatchWindow", "Watch0", "First,");
        ini.WriteString("WatchWindow", "Watch2", "Third,1");
        ini.WriteString("WatchWindow", "Columns", "nvm,34,33,33");
        // The writes stay in memory until UpdateFile puts them on disk, so it has to succeed
        // before the list reads the same file.
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The same list object is loaded again: loading replaces the watches it held instead of adding
    // to them.
    again.OnLoadLayout(file);
    ASSERT_EQ(again.Watches().size(), 1u);   // the gap at Watch1 ends the list
    EXPECT_EQ(again.Watches()[0].tab, 0);
    {
        TMemIniFile ini(file);
        // Entries that exist but cannot be used, with a tab outside 0 to 3 or without a comma, are
        // skipped and reading goes on to Watch2. Only a missing number ends the list. The section
        // is not erased here, so the Columns value written earlier is still in the file for the
        // last check.
        ini.WriteString("WatchWindow", "Watch0", "Far,7");
        ini.WriteString("WatchWindow", "Watch1", "NoComma");
        ini.WriteString("WatchWindow", "Watch2", "Near,2");
        ASSERT_TRUE(ini.UpdateFile());
    }
    again.OnLoadLayout(file);
    ASSERT_EQ(again.Watches().size(), 1u);
    EXPECT_EQ(again.Watches()[0].name, "Near");
    // Saving erases the whole section, the window's columns too (the host writes them after).
    ASSERT_TRUE(again.OnSaveLayout(file));
    // ReadString returns its last argument when the key is absent, so "gone" proves that the
    // Columns value was erased. A host that saved the window's columns before the list would lose
    // them.
    EXPECT_EQ(TMemIniFile(file).ReadString("WatchWindow", "Columns", "gone"), "gone");
}

TEST(WatchWindowTabs, TheTabArgument)
{
    const QStringList captions{"Watch 1", "Watch 2", "Watch 3", "Watch 4"};
    // The current tab is index 2 in every case, so an expected 2 means a fallback: no argument,
    // zero, a negative number or an unknown caption. Other numbers just lose one, and 5 gives 4
    // although the last index is 3. TabOf sets no upper limit; AddWatch is what refuses tab 4, as
    // the layout test shows.
    const struct {
        Variant tab;
        int expected;
    } cases[] = {
        {Variant(), 2},          {Variant(int32_t(1)), 0}, {Variant(int16_t(4)), 3}, {Variant(int32_t(0)), 2},
        {Variant(int32_t(-3)), 2}, {Variant(int32_t(5)), 4}, {Variant(QString("Watch 2")), 1},
        {Variant(QString("Nowhere")), 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TWatchWindow::TabOf(c.tab, 2, captions), c.expected);
}

namespace {

// Gives each test fresh signals, an empty watch list and one window. Signals and watches live in
// application-wide instances, so anything left over from one test would show up in the next.
class WatchWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        SymbolsTexts::ApplyLanguage(9);
        WatchTexts::ApplyLanguage(9);
        TSignals::Initialize();
        // TSignals hands out the pointer, and the fixture does not own it. A test that removes the
        // signal must not use the pointer afterwards.
        speed = TSignals::Instance()->AddSignal("Car.Speed");
        speed->SetMin(0);
        speed->SetMax(100);
        speed->SetValue(50);
        level = TSignals::Instance()->AddSignal("Car.Level");
        TSignals::Instance()->AddSignal("Car.Third");
        window = std::make_unique<TWatchWindow>();
        // The tester listens to the model for the whole test and checks that its row and column
        // notifications match its contents, so each test also covers the model's consistency.
        tester = std::make_unique<QAbstractItemModelTester>(window->Model());
    }
    void TearDown() override
    {
        // The order matters: the tester watches the window's model and goes first, then the
        // window, and last the watch list and the signals that the window shows.
        tester.reset();
        window.reset();
        TWatchWindowManager::Cleanup();
        TSignals::Cleanup();
    }
    // Looks the column up by kind, because its position changes when columns are moved or hidden.
    // The kind must be shown: by default only name, value and meter are.
    QString cell(int row, TWatchColumn kind)
    {
        TWatchModel *m = window->Model();
        return m->data(m->index(row, m->Columns().PositionOf(kind)), Qt::DisplayRole).toString();
    }
    TSignal *speed = nullptr;
    TSignal *level = nullptr;
    std::unique_ptr<TWatchWindow> window;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(WatchWindow, AddSignalFindsTheSignalAndSkipsUnknownNames)
{
    // The short name without its group, in lower case, is enough to find Car.Speed. The watch
    // stores the signal's full name, while the Name cell shows only the last part.
    window->AddSignal("speed", Variant());
    window->AddSignal("Nobody", Variant());
    window->AddSignal("Car.Level", Variant(int32_t(2)));   // the second tab, not shown
    TWatchModel *m = window->Model();
    ASSERT_EQ(m->WatchRows(), 1);
    // The model has one row more than the tab has watches: the empty entry row at the end, whose
    // index is therefore WatchRows().
    EXPECT_EQ(m->rowCount(), 2);   // and the entry row
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Speed");
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[0].name, "Car.Speed");
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[1].tab, 1);
    window->SetCurrentTab(1);
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Level");

    // Typing a name into the entry row adds a watch, also of a name no signal has.
    EXPECT_TRUE(m->setData(m->index(m->WatchRows(), 0), "Later.Signal", Qt::EditRole));
    // Unlike AddSignal, the entry row accepts names without a signal; such a watch shows "n/a" as
    // its value.
    EXPECT_EQ(m->WatchRows(), 2);
    EXPECT_EQ(cell(1, TWatchColumn::Value), "n/a");
}

TEST_F(WatchWindow, ARemovedSignalKeepsItsRowAndARenamedOneIsFollowed)
{
    window->AddSignal("Car.Speed", Variant());
    window->AddSignal("Car.Level", Variant());
    EXPECT_EQ(cell(0, TWatchColumn::Value), "50.0");   // the application's float format
    TSignals::Instance()->RemoveSignal(speed);
    TWatchModel *m = window->Model();
    ASSERT_EQ(m->WatchRows(), 2);
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Speed");
    EXPECT_EQ(cell(0, TWatchColumn::Value), "n/a");
    // Without a signal the meter gets an invalid variant instead of zeros, so it can be told apart
    // from a value at the minimum.
    EXPECT_FALSE(m->data(m->index(0, m->Columns().PositionOf(TWatchColumn::Meter)), TWatchModel::MeterRole).isValid());

    // The removed signal kept its row, so Level is still row 1. The new name goes into the watch
    // list as well as the cell, and so into the next saved layout.
    ASSERT_TRUE(level->SetName("Car.Height"));
    EXPECT_EQ(cell(1, TWatchColumn::Name), "Height");
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[1].name, "Car.Height");
}

TEST_F(WatchWindow, MovesStopAtTheEdgesAndKeepTheBlockTogether)
{
    for (const char *n : {"Car.Speed", "Car.Level", "Car.Third"})
        window->AddSignal(n, Variant());
    TWatchModel *m = window->Model();
    EXPECT_FALSE(m->MoveUp(0, 0));
    EXPECT_FALSE(m->MoveDown(2, 2));
    // Three watches take rows 0 to 2, so row 3 is the entry row. A span that reaches into it is
    // refused as a whole.
    EXPECT_FALSE(m->CanMoveDown(1, 3));   // the entry row never moves
    // The arguments are the first and last row of the block, both included. Speed, Level, Third
    // becomes Third, Speed, Level: the row below the block jumps over it, and the MoveUp of rows 1
    // and 2 undoes that.
    EXPECT_TRUE(m->MoveDown(0, 1));
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Third");
    EXPECT_EQ(cell(1, TWatchColumn::Name), "Speed");
    EXPECT_EQ(cell(2, TWatchColumn::Name), "Level");
    EXPECT_TRUE(m->MoveUp(1, 2));
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Speed");
}

TEST_F(WatchWindow, ValueChangesMarkRowsAndOnePaintCarriesAnyNumberOfThem)
{
    window->AddSignal("Car.Speed", Variant());
    TWatchModel *m = window->Model();
    // Adding the watch may have marked cells already; flushing them first leaves only the marks of
    // the value changes to count.
    m->FlushDirty();
    int changed = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    for (int i = 0; i < 1000; ++i)
        speed->SetValue(i % 100);
    EXPECT_EQ(changed, 0);
    // A value change only marks the row, and dataChanged goes out here, once per marked cell. A
    // thousand changes thus cost two notifications, and the second flush finds nothing left to
    // send.
    EXPECT_EQ(m->FlushDirty(), 2);   // the value and meter cells of the one row
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(m->FlushDirty(), 0);
    const QVariantList meter =
        m->data(m->index(0, m->Columns().PositionOf(TWatchColumn::Meter)), TWatchModel::MeterRole).toList();
    ASSERT_EQ(meter.size(), 4);
    // The last value set is 999 % 100 = 99. On the range 0 to 100 that is 990 thousandths of the
    // bar's width.
    EXPECT_EQ(meter[0].toInt(), 990);
    EXPECT_EQ(meter[1].toInt(), 0);   // the zero point at the left edge
}

TEST_F(WatchWindow, TheNameEditorRenamesOnEnterAddsFromTheEntryRowAndEscKeepsTheName)
{
    window->AddSignal("Car.Speed", Variant());
    QTableView *view = window->View();
    view->selectRow(0);
    view->setCurrentIndex(window->Model()->index(0, 1));   // the value cell: F2 still edits the name
    ASSERT_TRUE(window->translateAccelerator(QKeyCombination(Qt::Key_F2)));
    ASSERT_TRUE(window->IsEditingName());
    // Starting the editor moved the current cell from the value column to the name column, which
    // is why the editor is found at the current index.
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "Speed");
    editor->setText("car.level");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();   // the view closes its editor by a posted call
    EXPECT_FALSE(window->IsEditingName());
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[0].name, "Car.Level");   // the signal's own name
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Level");

    // Esc leaves the name as it was.
    ASSERT_TRUE(window->BeginEditName());
    qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()))->setText("Other");
    // Esc closes the editor within the call, so no posted events need to run before the check,
    // unlike after Enter.
    ASSERT_TRUE(window->translateAccelerator(QKeyCombination(Qt::Key_Escape)));
    EXPECT_FALSE(window->IsEditingName());
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[0].name, "Car.Level");

    // A letter typed with nothing selected starts a new watch in the entry row.
    view->clearSelection();
    // The key that opens the editor must also arrive in it as its first character, or the first
    // letter typed would be lost.
    QTest::keyClick(view, Qt::Key_V);
    ASSERT_TRUE(window->IsEditingName());
    editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "v");
    QTest::keyClicks(editor, "irtual");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(window->Model()->WatchRows(), 2);
    // No signal has this name, so it is kept as typed; "car.level" above was replaced by the
    // signal's own spelling.
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[1].name, "virtual");
}

TEST_F(WatchWindow, LeftAndRightStepThroughTheTabsWithinTheEnds)
{
    QTableView *view = window->View();
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    // Three steps reach the last tab and the other two must do nothing: the selection does not
    // wrap around.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(window->Tabs()->currentIndex(), 3);
    EXPECT_EQ(window->Model()->Tab(), 3);
}

TEST_F(WatchWindow, ADraggedHeaderSectionReordersTheColumnsAndSwapsTheirPercents)
{
    window->AddSignal("Car.Speed", Variant());
    QHeaderView *header = window->View()->horizontalHeader();
    // The columns go from "nvm" to "vmn", and each percent travels with its column: 34, 33, 33
    // becomes 33, 33, 34.
    header->moveSection(0, 2);   // Name after Meter
    TWatchColumns &c = window->Model()->Columns();
    EXPECT_EQ(c.letters, "vmn");
    EXPECT_EQ(c.percents[0], 33);
    EXPECT_EQ(c.percents[2], 34);
    // The window moves the column in the model and puts the header back to its plain order. If the
    // header kept its own move too, the columns would be shown reordered twice.
    EXPECT_EQ(header->visualIndex(0), 0);   // the header shows the model's order again
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Speed");
    EXPECT_NE(window->View()->itemDelegateForColumn(1), nullptr);   // the meter moved with its column
    // Delegates belong to column positions, so the meter's old position has to be cleared or the
    // Name column there would be painted as a meter.
    EXPECT_EQ(window->View()->itemDelegateForColumn(2), nullptr);
    EXPECT_EQ(c.Save(), "vmn,33,33,34");
}

TEST_F(WatchWindow, SectionsSizedByTheViewLeaveThePercentsAndSizedByHandSetThem)
{
    window->resize(600, 200);
    window->show();
    QHeaderView *header = window->View()->horizontalHeader();
    TWatchColumns &c = window->Model()->Columns();
    // No mouse button is down on the header, so this counts as layout by the program. If it
    // changed the percents, each resize of the window would alter the widths the user chose.
    header->resizeSection(0, 30);   // the program's own sizing
    EXPECT_EQ(c.percents[0], 34);
    const int width = window->View()->viewport()->width();
    ASSERT_GT(width, 0);
    // The press only tells the window that the user is sizing by hand; the width itself comes from
    // resizeSection. Half of the viewport's width must then read as 50 percent.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    header->resizeSection(0, width / 2);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(c.percents[0], 50);
}

TEST_F(WatchWindow, TheEditMenuClearsDeletesAndSelectsOnlyWhatTheRowsAllow)
{
    // Starts as true, so a query that failed to write its answer would be noticed.
    bool on = true;
    for (int command : {1, 5, 12}) {
        window->QueryEditCommandEnabled(command, on);
        EXPECT_FALSE(on) << command;   // the entry row alone
    }
    window->AddSignal("Car.Speed", Variant());
    window->AddSignal("Car.Level", Variant());
    window->AddSignal("Car.Third", Variant(int32_t(2)));
    window->QueryEditCommandEnabled(12, on);
    EXPECT_TRUE(on);
    window->SelectAll();
    window->QueryEditCommandEnabled(5, on);
    EXPECT_TRUE(on);
    // Replaces the selection of all rows with the first one, so Delete takes Speed and leaves
    // Level.
    window->View()->selectRow(0);
    window->Delete();
    ASSERT_EQ(window->Model()->WatchRows(), 1);
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Level");
    window->ClearAll();
    EXPECT_EQ(window->Model()->WatchRows(), 0);
    ASSERT_EQ(TWatchWindowManager::Instance()->Watches().size(), 1u);   // the other tab keeps its watch
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[0].tab, 1);
}

// The window takes the watch window's fonts and colours of the options
// and follows their changes; default colours stay the style's.
TEST_F(WatchWindow, TakesTheFontsAndColoursOfItsElementAndFollowsTheirChanges)
{
    TFontsAndColors::Initialize();
    StandardElements::Register();
    TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kWatch));
    ASSERT_TRUE(element);
    // A window of its own, built after the fonts and colours exist: the fixture's window was
    // created before them.
    TWatchWindow styled;
    QTableView *view = styled.View();
    EXPECT_EQ(styled.MeterColor(), QColor(156, 170, 193));
    EXPECT_EQ(view->font().family(), element->Font().family());
    EXPECT_EQ(view->palette().color(QPalette::Base), styled.palette().color(QPalette::Base));

    element->FindDisplayItem("text")->SetBackColor(FontsColors::FromQColor(QColor(0x10, 0x20, 0x30)));
    element->FindDisplayItem("text")->SetForeColor(FontsColors::FromQColor(QColor(0xF0, 0xE0, 0xD0)));
    element->FindDisplayItem("meter")->SetForeColor(FontsColors::FromQColor(QColor(0x12, 0x34, 0x56)));
    element->SetFontSize(16);
    styled.UIElementChanged();
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(0xF0, 0xE0, 0xD0));
    EXPECT_EQ(styled.MeterColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(view->font().pointSize(), 16);
    // The row height follows the font, with 4 pixels added: a font 25 pixels high gives rows of
    // 29.
    EXPECT_EQ(view->verticalHeader()->defaultSectionSize(), QFontMetrics(view->font()).height() + 4);
    TFontsAndColors::Cleanup();
}

TEST_F(WatchWindow, AClickOnTheTabsGivesTheGridTheFocus)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Takes the focus away first, so that finding it on the grid afterwards is the work of the
    // click.
    window->View()->clearFocus();
    ASSERT_FALSE(window->View()->hasFocus());
    QTabBar *tabs = window->Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_TRUE(window->View()->hasFocus());
    EXPECT_EQ(tabs->currentIndex(), 2);
}

// What the project manager and the library browser hand over when a signal
// is dragged: the suite's signal-name format; other formats are refused.
TEST_F(WatchWindow, DroppedSignalNamesOfTheSuitesFormatBecomeWatches)
{
    // Sends the events in the order of a real drag: the drop follows only when the enter event was
    // accepted. The result says whether the format was accepted, not whether a watch was added, so
    // "No.Such" gives true and still adds no row. The lambda takes ownership of the data.
    const auto drop = [this](QMimeData *data) {
        std::unique_ptr<QMimeData> owned(data);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        return true;
    };
    EXPECT_TRUE(window->acceptDrops());
    EXPECT_TRUE(drop(DragFormat::Make(DragFormat::SignalName, QStringLiteral("Car.Level"))));
    ASSERT_EQ(window->Model()->WatchRows(), 1);
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Level");
    EXPECT_TRUE(drop(DragFormat::Make(DragFormat::SignalName, QStringLiteral("No.Such"))));
    EXPECT_EQ(window->Model()->WatchRows(), 1) << "a name no signal has is ignored";
    auto *text = new QMimeData;
    text->setText(QStringLiteral("Car.Speed"));
    EXPECT_FALSE(drop(text));
    // The same text that names an existing signal is refused in another format: the format
    // decides, not the content.
    EXPECT_FALSE(drop(DragFormat::Make(DragFormat::SymbolReference, QStringLiteral("Car.Speed"))));
    EXPECT_EQ(window->Model()->WatchRows(), 1);
}

// The program's style reaches the tabs through the tool window's StyleChanged (flat and
// flush in the dark style, raised with a start margin otherwise); a new time format
// reaches the Time column's texts.
TEST_F(WatchWindow, StyleAndTimeFormatChangesReachTheWindow)
{
    QWidget *strip = window->Tabs()->parentWidget();
    ASSERT_TRUE(strip && strip->layout());
    window->ApplyStyle(true);
    EXPECT_TRUE(window->Tabs()->documentMode());
    EXPECT_EQ(strip->layout()->contentsMargins().left(), 0);
    IToolClient *tool = nullptr;
    // Goes through the tool window's interface instead of calling ApplyStyle, to check the whole
    // way from StyleChanged to the tabs.
    ASSERT_EQ(window->dualObject()->QueryInterface(iidOf<IToolClient>(), reinterpret_cast<void **>(&tool)), S_OK);
    tool->StyleChanged();
    tool->Release();  // no program: the light style
    EXPECT_FALSE(window->Tabs()->documentMode());
    EXPECT_EQ(strip->layout()->contentsMargins().left(), 5);

    window->AddSignal(QStringLiteral("Car.Speed"), Variant());
    window->Model()->Columns().SetShown(TWatchColumn::Time, true);
    // SetShown changes only the column settings; this call makes the model take them up. The spy
    // is created afterwards, so it counts nothing but the time format change.
    window->Model()->ColumnsChanged();
    const int time = window->Model()->Columns().PositionOf(TWatchColumn::Time);
    ASSERT_GE(time, 0);
    QSignalSpy changed(window->Model(), &QAbstractItemModel::dataChanged);
    window->TimeFormatChanged();
    ASSERT_EQ(changed.size(), 1);
    // Arguments 0 and 1 are the first and last changed cell. Both lie in the Time column, so the
    // other columns are not repainted.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().column(), time);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().column(), time);
}
