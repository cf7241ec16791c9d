// The watch window: column percents and the "Columns" value, the watch list
// in the layout file, the tab argument of AddSignal, rows that outlive their
// signal, moves at the edges, renamed signals, and repaints that stay few
// however often a value changes.
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/WatchColumns.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"
#include "veltrix/symbols/ui/WatchWindow.h"

#include "common/IniFile.h"

#include <QAbstractItemModelTester>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        std::array<int, 7> p = c.in;
        TWatchColumns::NormalizeColumnPercents(p, c.n);
        EXPECT_EQ(p, c.out) << c.n;
        int sum = 0;
        for (int i = 0; i < c.n; ++i)
            sum += p[size_t(i)];
        EXPECT_LE(sum, 100);
    }
}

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
    damaged.Load("vvx.m,abc,-4,50");   // repeated, unknown and dotted letters go; the name column comes back
    EXPECT_EQ(damaged.letters, "nvm");
    TWatchColumns empty;
    empty.Load(QString());
    EXPECT_EQ(empty.letters, "nvm");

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
    EXPECT_EQ(list.AddWatch("A.B.C", 4), 0);   // tabs outside 0 to 3 are refused
    const int a = list.AddWatch("Engine.Motor.Rpm", 0);
    const int b = list.AddWatch("Virtual", 3);
    EXPECT_NE(a, b);
    ASSERT_TRUE(list.OnSaveLayout(file));
    {
        TMemIniFile ini(file);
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
        ini.EraseSection("WatchWindow");
        ini.WriteString("WatchWindow", "Watch0", "First,");
        ini.WriteString("WatchWindow", "Watch2", "Third,1");
        ini.WriteString("WatchWindow", "Columns", "nvm,34,33,33");
        ASSERT_TRUE(ini.UpdateFile());
    }
    again.OnLoadLayout(file);
    ASSERT_EQ(again.Watches().size(), 1u);   // the gap at Watch1 ends the list
    EXPECT_EQ(again.Watches()[0].tab, 0);
    {
        TMemIniFile ini(file);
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
    EXPECT_EQ(TMemIniFile(file).ReadString("WatchWindow", "Columns", "gone"), "gone");
}

TEST(WatchWindowTabs, TheTabArgument)
{
    const QStringList captions{"Watch 1", "Watch 2", "Watch 3", "Watch 4"};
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

class WatchWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        SymbolsTexts::ApplyLanguage(9);
        WatchTexts::ApplyLanguage(9);
        TSignals::Initialize();
        speed = TSignals::Instance()->AddSignal("Car.Speed");
        speed->SetMin(0);
        speed->SetMax(100);
        speed->SetValue(50);
        level = TSignals::Instance()->AddSignal("Car.Level");
        TSignals::Instance()->AddSignal("Car.Third");
        window = std::make_unique<TWatchWindow>();
        tester = std::make_unique<QAbstractItemModelTester>(window->Model());
    }
    void TearDown() override
    {
        tester.reset();
        window.reset();
        TWatchWindowManager::Cleanup();
        TSignals::Cleanup();
    }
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
    window->AddSignal("speed", Variant());
    window->AddSignal("Nobody", Variant());
    window->AddSignal("Car.Level", Variant(int32_t(2)));   // the second tab, not shown
    TWatchModel *m = window->Model();
    ASSERT_EQ(m->WatchRows(), 1);
    EXPECT_EQ(m->rowCount(), 2);   // and the entry row
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Speed");
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[0].name, "Car.Speed");
    EXPECT_EQ(TWatchWindowManager::Instance()->Watches()[1].tab, 1);
    window->SetCurrentTab(1);
    EXPECT_EQ(cell(0, TWatchColumn::Name), "Level");

    // Typing a name into the entry row adds a watch, also of a name no signal has.
    EXPECT_TRUE(m->setData(m->index(m->WatchRows(), 0), "Later.Signal", Qt::EditRole));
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
    EXPECT_FALSE(m->data(m->index(0, m->Columns().PositionOf(TWatchColumn::Meter)), TWatchModel::MeterRole).isValid());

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
    EXPECT_FALSE(m->CanMoveDown(1, 3));   // the entry row never moves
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
    m->FlushDirty();
    int changed = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    for (int i = 0; i < 1000; ++i)
        speed->SetValue(i % 100);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(m->FlushDirty(), 2);   // the value and meter cells of the one row
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(m->FlushDirty(), 0);
    const QVariantList meter =
        m->data(m->index(0, m->Columns().PositionOf(TWatchColumn::Meter)), TWatchModel::MeterRole).toList();
    ASSERT_EQ(meter.size(), 4);
    EXPECT_EQ(meter[0].toInt(), 990);
    EXPECT_EQ(meter[1].toInt(), 0);   // the zero point at the left edge
}
