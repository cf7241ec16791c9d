// The variables dialog (which variables it shows, list entries, typed and
// refused values, the SPN field that follows its conversion method, raw
// bytes loaded from a file, inspect mode, keys, menus and stored settings) and the signals export dialog
// (one listing per multiplexer, SPN search, select all on the shown rows).
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/SignalsExportDialog.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesDialog.h"
#include "veltrix/symbols/ui/VariablesTexts.h"

#include "common/DataBuff.h"
#include "tests/support/FileSizeLimit.h"
#include "common/controls/HexEditor.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppHelp.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

#include "common/AfxMessageBox.h"

#include <gtest/gtest.h>

namespace {

TVariableDesc var(const char *name, int start, int count, VtDataType type = vtDataTypeUnsigned)
{
    TVariableDesc d;
    d.name = name;
    d.bitStart = start;
    d.bitCount = count;
    d.type = type;
    return d;
}

class Variables : public testing::Test
{
protected:
    void SetUp() override
    {
        SymbolsTexts::ApplyLanguage(9);
        VariablesTexts::ApplyLanguage(9);
        TSymbolFileDesc file;
        TEnumDesc gear;
        gear.name = "Gear";
        gear.entries = {{0, 0, "Neutral", {}}, {3, 3, "Open", {}}};
        file.enums.push_back(gear);
        TSymbolDesc sym;
        sym.name = "Dm1";
        sym.type = vtSymbolTypeJ1939PG;
        sym.pgn = 0xFECA;
        TMultiplexerDesc mux;
        mux.dataLength = 8;
        TVariableDesc spn = var("Spn", 16, 19);
        spn.spn = 1214;
        TVariableDesc method = var("Method", 47, 1);
        method.spn = 1706;
        TVariableDesc level = var("Level", 0, 8);
        level.max = 200;
        TVariableDesc state = var("State", 8, 4);
        state.enumName = "Gear";
        mux.variables = {level, state, spn, method, var("Blob", 0, 64, vtDataTypeRaw), var("Wide", 56, 16),
                         var("Tail", 0, 80, vtDataTypeRaw)};
        sym.multiplexers.push_back(mux);
        file.symbols.push_back(sym);
        symbols = std::make_unique<TSymbols>(file, "Test");
        m = symbols->Item(0)->Multiplexers().Item(0);
        data = TDataBuff::Create(8);
        errors.clear();
        TVariablesDialog::SetErrorBox([this](QWidget *, const QString &t) { errors << t; });
    }
    std::unique_ptr<TSymbols> symbols;
    TMultiplexer *m = nullptr;
    std::unique_ptr<TDataBuff> data;
    QStringList errors;
};

} // namespace

TEST_F(Variables, ShownVariablesAndTheSpnColumn)
{
    TVariablesPresenter p(*m, *data, false);
    QStringList names;
    for (int i = 0; i < p.Count(); ++i)
        names << p.Variable(i)->Name();
    // A 16-bit variable past the end of 8 bytes is not shown; raw ones always are.
    EXPECT_EQ(names, (QStringList{"Level", "State", "Spn", "Method", "Blob", "Tail"}));
    EXPECT_TRUE(p.HasSpnColumn());
    EXPECT_EQ(p.ValueText(5), "(see the Raw Data tab)");
    EXPECT_FALSE(p.Editable(5));
    EXPECT_EQ(p.RawVariables().size(), 2u);
}

TEST_F(Variables, ListEntriesGiveTheTableText)
{
    const struct {
        const char *entry;
        bool ok;
        const char *text;
    } cases[] = {
        {"3 - Open", true, "Open"},     {"10..20 - High", true, "High"}, {"0Ah - Ten", true, "Ten"},
        {"0Ah..0Fh - Many", true, "Many"}, {" - Nothing", false, ""},    {"Open", false, ""},
        {"x - Y", false, ""},
    };
    for (const auto &c : cases) {
        QString text;
        EXPECT_EQ(TVariablesPresenter::ParsePickEntry(c.entry, &text), c.ok) << c.entry;
        if (c.ok)
            EXPECT_EQ(text, c.text);
    }
    TVariablesPresenter p(*m, *data, false);
    QString cell, error;
    EXPECT_TRUE(p.Pick(1, "3 - Open", &cell, &error));
    EXPECT_EQ(cell, "Open");
    EXPECT_TRUE(p.Changed(1));
    EXPECT_EQ(p.Data().GetData8(1) & 0x0F, 3);
}

TEST_F(Variables, RefusedValuesKeepTheDialogOpenAndTheSpnFollowsItsMethod)
{
    TVariablesDialog dialog(*m, *data, false);
    EXPECT_FALSE(dialog.CommitValue(0, "999"));   // above the maximum
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(dialog.Grid()->item(0, dialog.ValueColumn())->text(), "0");
    EXPECT_TRUE(dialog.CommitValue(0, "17"));
    EXPECT_EQ(dialog.Data().GetData8(0), 17);

    // The SPN field is encoded again when the conversion method changes.
    TVariablesPresenter &p = dialog.Presenter();
    QString error;
    ASSERT_TRUE(p.Accept(2, "4660", &error)) << error.toStdString();
    const uint64_t before = p.Data().GetData64();
    ASSERT_TRUE(p.Accept(3, "1", &error));
    EXPECT_NE(p.Data().GetData64(), before);
    EXPECT_EQ(p.ValueText(2), "4660");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Variables, RawBytesFromAFileArePaddedOrCut)
{
    EXPECT_EQ(TVariablesPresenter::FitLoadedBytes("abc", 8), QByteArray("abc\0\0\0\0\0", 8));
    EXPECT_EQ(TVariablesPresenter::FitLoadedBytes(QByteArray(20, 'x'), 8), QByteArray(8, 'x'));
    TVariablesDialog dialog(*m, *data, false);
    dialog.LoadBytes(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(dialog.Data().GetAsRawString(), "0102030000000000");
    EXPECT_TRUE(dialog.Presenter().Changed(4));   // the raw variable's own row (Blob) is marked
}

// The raw data's Save writes the bytes whole or not at all: a failed save
// (a full disk, here a file size limit) keeps the old file and says so, as
// does a file that cannot be read.
TEST_F(Variables, RawBytesGoToAndComeFromFilesAndAFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("raw.bin"));
    TVariablesDialog dialog(*m, *data, false);
    dialog.LoadBytes(QByteArray("\x0A\x0B", 2));
    ASSERT_TRUE(dialog.SaveToFile(target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("\x0A\x0B\0\0\0\0\0\0", 8));
    saved.close();

    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        const TFileSizeLimit limit(4);
        EXPECT_FALSE(dialog.SaveToFile(target));
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.last().contains(QStringLiteral("cannot be written"))) << errors.last().toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("old"));
    saved.close();

    EXPECT_FALSE(dialog.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.bin"))));
    EXPECT_FALSE(dialog.LoadFromFile(dir.filePath(QStringLiteral("missing.bin"))));
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors.last().contains(QStringLiteral("cannot be read"))) << errors.last().toStdString();
    EXPECT_EQ(dialog.Data().GetAsRawString(), "0A0B000000000000");

    ASSERT_TRUE(dialog.LoadFromFile(target));
    EXPECT_EQ(dialog.Data().GetAsRawString(), "6F6C640000000000");   // "old", padded
}

TEST_F(Variables, InspectModeChangesNothing)
{
    TVariablesDialog dialog(*m, *data, true);
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    EXPECT_EQ(dialog.CancelButton()->text(), "Close");
    EXPECT_TRUE(dialog.LoadButton()->isHidden());
    EXPECT_TRUE(dialog.ClearButton()->isHidden());
    EXPECT_FALSE(dialog.Presenter().Editable(0));
    EXPECT_FALSE(dialog.CommitValue(0, "5"));
    dialog.LoadBytes("\x09");
    EXPECT_EQ(dialog.Data().GetData8(0), 0);
    EXPECT_TRUE(dialog.windowTitle().startsWith("Inspect"));
}

// Shown, the dialog is wide enough for every column's header and texts,
// however narrow it was stored; the value column takes the rest.
TEST_F(Variables, TheDialogWidensToShowItsColumnsWhole)
{
    TSymbolFileDesc file;
    TSymbolDesc sym;
    sym.name = "Wide";
    TMultiplexerDesc mux;
    mux.dataLength = 8;
    TVariableDesc longName = var("EngineCoolantTemperatureOfTheSecondCircuit", 0, 16);
    longName.unit = "degrees Celsius above the set point";
    mux.variables = {longName, var("Short", 16, 8)};
    sym.multiplexers.push_back(mux);
    file.symbols.push_back(sym);
    TSymbols wide(file, "Wide");
    TMultiplexer *w = wide.Item(0)->Multiplexers().Item(0);
    {
        TVariablesDialog narrow(*w, *data, false);
        narrow.resize(200, 300);   // stored as the last size
    }
    TVariablesDialog dialog(*w, *data, false);
    const QList<int> needed = dialog.NeededColumnWidths();
    ASSERT_EQ(needed.size(), dialog.Grid()->columnCount());
    EXPECT_GT(needed[0], 90);   // the long name
    EXPECT_GT(needed[2], 60);   // the long unit
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int c = 0; c < needed.size(); ++c)
        EXPECT_GE(dialog.Grid()->columnWidth(c), needed[c]) << c;
    EXPECT_LE(dialog.Grid()->horizontalHeader()->length(), dialog.Grid()->viewport()->width());
}

TEST_F(Variables, HelpOpensTheTopicOfTheMode)
{
    QList<QUrl> opened;
    const AppHelp::TOpener previous = AppHelp::SetOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    for (const auto &[readOnly, topic] : {std::pair{false, "11500"}, std::pair{true, "11501"}}) {
        TVariablesDialog dialog(*m, *data, readOnly);
        ASSERT_TRUE(dialog.HelpButton());
        dialog.HelpButton()->click();
        ASSERT_FALSE(opened.isEmpty()) << readOnly;
        EXPECT_EQ(opened.last().fragment(), QLatin1String(topic));
        // The page holds the topic.
        QFile page(opened.last().toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains(QByteArray("id=\"") + topic + '"')) << topic;
    }
    AppHelp::SetOpener(previous);
}

TEST(VariablesSettings, StoredValuesReadBackAndUnusableOnesKeepTheDefaults)
{
    {
        TRegistry reg;
        reg.DeleteKey(QString::fromLatin1(TVariablesSettings::kKey));
    }
    TVariablesSettings fresh;
    fresh.Read();
    EXPECT_FALSE(fresh.hasBounds);
    EXPECT_EQ(fresh.sortMode, 1);
    EXPECT_TRUE(fresh.showNumbers);

    TVariablesSettings s;
    s.hasBounds = true;
    s.bounds = QRect(40, 50, 500, 300);
    s.bytesPerColumn = 4;
    s.bytesPerRow = 16;
    s.showNumbers = false;
    s.sortMode = 2;
    s.tabKeyNavigates = true;
    s.Write();
    TVariablesSettings back;
    back.Read();
    EXPECT_TRUE(back.hasBounds);
    EXPECT_EQ(back.bounds, s.bounds);
    EXPECT_EQ(back.bytesPerColumn, 4);
    EXPECT_EQ(back.bytesPerRow, 16);
    EXPECT_FALSE(back.showNumbers);
    EXPECT_EQ(back.sortMode, 2);
    EXPECT_TRUE(back.tabKeyNavigates);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(TVariablesSettings::kKey), true));
    reg.WriteInteger(QStringLiteral("BytesPerRow"), 7);
    reg.WriteInteger(QStringLiteral("DropDownSortMode"), 9);
    reg.DeleteValue(QStringLiteral("Height"));
    reg.CloseKey();
    TVariablesSettings damaged;
    damaged.Read();
    EXPECT_EQ(damaged.bytesPerRow, 8);
    EXPECT_EQ(damaged.sortMode, 1);
    EXPECT_FALSE(damaged.hasBounds);   // the width alone is no place

    const QRect desk(0, 0, 1000, 800);
    const struct {
        QRect in, out;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        {{-50, 700, 300, 200}, {0, 600, 300, 200}},
        {{900, -10, 300, 200}, {700, 0, 300, 200}},
        {{10, 10, 1200, 200}, {0, 10, 1200, 200}},   // wider than the desktop: the left edge shows
    };
    for (const auto &c : cases)
        EXPECT_EQ(TVariablesSettings::FitInto(c.in, desk), c.out);
}

TEST_F(Variables, KeysWrapHomeEndAndWideRawRowsOpenTheRawTab)
{
    TVariablesDialog dialog(*m, *data, false);
    dialog.show();
    QTableWidget *grid = dialog.Grid();
    grid->setFocus();
    const int last = dialog.Presenter().Count() - 1;
    ASSERT_EQ(dialog.SelectedRow(), 0);
    QTest::keyClick(grid, Qt::Key_Up);   // the first row wraps to the last
    EXPECT_EQ(dialog.SelectedRow(), last);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(dialog.SelectedRow(), 0);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(dialog.SelectedRow(), last);
    EXPECT_EQ(grid->currentColumn(), dialog.ValueColumn());
    // The last row is the 80-bit raw variable: F2 shows it on the Raw Data tab.
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(dialog.Pages()->currentIndex(), 1);
    EXPECT_EQ(dialog.HexEditor()->DataSize(), 8);   // cut at the end of the message data
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(dialog.SelectedRow(), 0);
    EXPECT_FALSE(dialog.OpenRawTab(0));   // a number is no raw variable
}

TEST_F(Variables, EnterClosesWithOkOnlyInEditMode)
{
    for (bool readOnly : {false, true}) {
        TVariablesDialog dialog(*m, *data, readOnly);
        dialog.show();
        dialog.Grid()->setFocus();
        QTest::keyClick(dialog.Grid(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), readOnly ? 0 : int(QDialog::Accepted)) << readOnly;
        EXPECT_EQ(dialog.isVisible(), readOnly);
    }
}

TEST_F(Variables, MenusSetTheListOptionsAndTheHexLayoutAndTheDialogKeepsThem)
{
    {
        TRegistry reg;
        reg.DeleteKey(QString::fromLatin1(TVariablesSettings::kKey));
    }
    {
        TVariablesDialog dialog(*m, *data, false);
        auto action = [](QMenu *menu, const QString &name) { return menu->findChild<QAction *>(name); };
        ASSERT_TRUE(action(dialog.OptionsMenu(), "Sort2"));
        action(dialog.OptionsMenu(), "Sort2")->trigger();
        action(dialog.OptionsMenu(), "ShowNumbers")->setChecked(true);
        action(dialog.OptionsMenu(), "ShowNumbers")->setChecked(false);
        action(dialog.OptionsMenu(), "TabKey")->setChecked(true);
        EXPECT_TRUE(dialog.Grid()->tabKeyNavigation());
        EXPECT_EQ(dialog.Settings().sortMode, 2);
        // The value table's list follows: texts only, by text.
        EXPECT_EQ(dialog.Presenter().PickList(1, dialog.Settings().sortMode, dialog.Settings().showNumbers),
                  (QStringList{"Neutral", "Open"}));
        for (QAction *a : dialog.HexMenu()->findChildren<QAction *>())
            if (a->text() == "16" && a->isCheckable())
                a->trigger();
        EXPECT_EQ(dialog.HexEditor()->BytesPerRow(), 16);
    }
    TVariablesSettings kept;
    kept.Read();
    EXPECT_EQ(kept.sortMode, 2);
    EXPECT_FALSE(kept.showNumbers);
    EXPECT_TRUE(kept.tabKeyNavigates);
    EXPECT_EQ(kept.bytesPerRow, 16);
    EXPECT_TRUE(kept.hasBounds);
    TVariablesDialog again(*m, *data, true);
    EXPECT_EQ(again.HexEditor()->BytesPerRow(), 16);
    EXPECT_TRUE(again.Grid()->tabKeyNavigation());
    // Inspect mode offers no loading or clearing in the hex view's menu.
    int visible = 0;
    for (QAction *a : again.HexMenu()->actions())
        visible += a->isVisible() && !a->isSeparator() && !a->menu();
    EXPECT_EQ(visible, 1);
}

namespace {

// A trace of n entries over two multiplexers (and frames nothing decodes).
class TFakeTrace final : public ISignalsExportSource
{
public:
    int n = 2500;
    int a = 0, b = 0;
    int EntryCount() override { return n; }
    const void *MuxOf(int entry) override { return entry % 3 == 0 ? &a : entry % 3 == 1 ? &b : nullptr; }
    std::vector<TSignalExportRow> RowsOf(int entry) override
    {
        std::vector<TSignalExportRow> rows;
        if (MuxOf(entry) == &a) {
            rows.push_back({nullptr, "F.A.Speed", "Speed", "", QString::number(entry), 0});
            rows.push_back({nullptr, "F.A.Rpm", "Rpm", "", "1", 190});
        } else {
            rows.push_back({nullptr, "F.B.Level", "Level", "", "2", 0});
        }
        return rows;
    }
};

} // namespace

TEST(SignalsExport, OneListingPerMultiplexerSpnSearchAndSelectAllOnShownRows)
{
    SignalsExportTexts::ApplyLanguage(9);
    TFakeTrace trace;
    TSignalsExportDialog dialog(trace, {"F.B.Level"});
    dialog.ScanAll();
    const auto &rows = dialog.Model()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value, "0");   // the value texts of the first entry
    EXPECT_TRUE(rows[2].selected);
    EXPECT_TRUE(dialog.Model()->J1939());
    EXPECT_EQ(dialog.Model()->columnCount(), 2);

    dialog.SearchEdit()->setText("190");
    EXPECT_EQ(dialog.Filter()->rowCount(), 1);
    dialog.SelectAllButton()->click();
    dialog.SearchEdit()->setText(QString());
    EXPECT_EQ(dialog.Model()->SelectedCount(), 2);   // Rpm and the preselected Level
    EXPECT_EQ(dialog.StatusLabel()->text(), "2 of 3 signals selected");

    dialog.SearchEdit()->setText("Speed");
    EXPECT_TRUE(dialog.Chosen().empty());   // checked rows hidden by the search are not returned
}

// A scan that finds no signal says so in an information box; a tracer
// without entries gives an empty list without a word.
TEST(SignalsExport, AScanWithoutSignalsSaysSoInAnInformationBox)
{
    SignalsExportTexts::ApplyLanguage(9);
    class TUndecoded final : public ISignalsExportSource
    {
    public:
        int n = 3;
        int EntryCount() override { return n; }
        const void *MuxOf(int) override { return nullptr; }
        std::vector<TSignalExportRow> RowsOf(int) override { return {}; }
    } trace;
    QList<TMsgDlgType> shown;
    TMessageBoxPresenter old = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        shown << r.Type;
        return int(mrOk);
    });
    for (int entries : {3, 0}) {
        trace.n = entries;
        shown.clear();
        TSignalsExportDialog dialog(trace, {});
        dialog.ScanAll();
        EXPECT_EQ(dialog.Model()->rowCount(), 0);
        EXPECT_EQ(shown, entries ? QList<TMsgDlgType>{mtInformation} : QList<TMsgDlgType>{}) << entries;
    }
    SetMessageBoxPresenter(old);
}

TEST(SignalsExport, TheDialogOpensAtItsLastSizeAndHoldsADamagedOneToItsLimits)
{
    SignalsExportTexts::ApplyLanguage(9);
    TFakeTrace trace;
    {
        TSignalsExportDialog dialog(trace, {});
        dialog.resize(640, 420);
    }
    {
        TSignalsExportDialog dialog(trace, {});
        EXPECT_EQ(dialog.size(), QSize(640, 420));
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\ExportSignals"), true));
    reg.WriteInteger(QStringLiteral("Width"), -5);
    reg.WriteInteger(QStringLiteral("Height"), 1 << 30);
    reg.CloseKey();
    TSignalsExportDialog dialog(trace, {});
    EXPECT_EQ(dialog.width(), dialog.minimumWidth());
    EXPECT_LE(dialog.height(), 16384);
}

TEST(SignalsExport, KeysOfTheListAndTheSearchBoxAndCheckBoxesOfSelectedRows)
{
    SignalsExportTexts::ApplyLanguage(9);
    TFakeTrace trace;
    TSignalsExportDialog dialog(trace, {});
    bool cancelled = false;
    QObject::connect(&dialog, &QDialog::rejected, [&] { cancelled = true; });
    // Escape during the scan only stops it (the first chunk found both multiplexers).
    ASSERT_TRUE(dialog.ScanChunk());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.Scanning());
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(dialog.Filter()->rowCount(), 3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // Space turns each selected row's own mark; a clicked box sets every selected row alike.
    QTableView *list = dialog.List();
    list->setFocus();
    const auto rowOf = [&](const char *name) {
        for (int i = 0; i < dialog.Filter()->rowCount(); ++i)
            if (dialog.Filter()->index(i, 0).data().toString() == QLatin1String(name))
                return dialog.Filter()->index(i, 0);
        return QModelIndex();
    };
    list->selectionModel()->select(rowOf("Speed"), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.Filter()->setData(rowOf("Level"), Qt::Checked, Qt::CheckStateRole);
    list->selectionModel()->select(rowOf("Level"), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(rowOf("Speed").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(rowOf("Level").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    list->selectionModel()->select(rowOf("Rpm"), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.Filter()->setData(rowOf("Rpm"), Qt::Checked, Qt::CheckStateRole);   // as a click on its box
    EXPECT_EQ(dialog.Model()->SelectedCount(), 3);

    // Letters typed in the list go to the search box; Down there goes back to the list.
    QTest::keyClicks(list, "Lev");
    EXPECT_EQ(dialog.SearchEdit()->text(), "Lev");
    EXPECT_EQ(dialog.Filter()->rowCount(), 1);
    QTest::keyClick(dialog.SearchEdit(), Qt::Key_Down);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentIndex().data().toString(), "Level");
    // Escape with a search text clears it and keeps the row current; then it cancels.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(dialog.SearchEdit()->text().isEmpty());
    EXPECT_EQ(dialog.Filter()->rowCount(), 3);
    EXPECT_EQ(list->currentIndex().data().toString(), "Level");
    EXPECT_FALSE(cancelled);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(dialog.SearchEdit()->hasFocus());
    QTest::keyClick(dialog.SearchEdit(), Qt::Key_Escape);
    EXPECT_TRUE(cancelled);
}

// The list marks in each row the parts that match the search text, on the
// name and on the SPN, and draws the check box of the common pictures.
TEST(SignalsExport, TheListMarksWhatMatchesTheSearchText)
{
    SignalsExportTexts::ApplyLanguage(9);
    TFakeTrace trace;
    trace.n = 3;
    TSignalsExportDialog dialog(trace, {});
    dialog.resize(481, 363);
    dialog.ScanAll();
    dialog.show();
    QTableView *list = dialog.List();
    const QColor mark = list->palette().color(QPalette::Highlight);
    // The columns of marked pixels of a cell: where the search text stands in it.
    auto markedColumns = [&](int row, int column) {
        const QRect cell = list->visualRect(dialog.Filter()->index(row, column));
        const QImage shot = list->viewport()->grab().toImage();
        std::vector<int> xs;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (QColor(shot.pixel(x, y)) == mark) {
                    xs.push_back(x);
                    break;
                }
        return xs;
    };
    list->clearSelection();
    dialog.SearchEdit()->setFocus();
    dialog.SearchEdit()->setText("pee");   // "Speed" only
    ASSERT_EQ(dialog.Filter()->rowCount(), 1);
    const std::vector<int> marked = markedColumns(0, 0);
    ASSERT_FALSE(marked.empty());
    const QRect cell = list->visualRect(dialog.Filter()->index(0, 0));
    const QFontMetrics fm(list->font());
    // The mark is as wide as "pee" and starts behind the check box and the "S".
    EXPECT_NEAR(marked.back() - marked.front() + 1, fm.horizontalAdvance("pee"), 2);
    EXPECT_GT(marked.front(), cell.left() + fm.horizontalAdvance("S"));
    dialog.SearchEdit()->setText("19");   // Rpm by its SPN 190
    ASSERT_EQ(dialog.Filter()->rowCount(), 1);
    EXPECT_TRUE(markedColumns(0, 0).empty());
    EXPECT_NEAR(int(markedColumns(0, 1).size()), fm.horizontalAdvance("19"), 2);
    dialog.SearchEdit()->clear();
    for (int row = 0; row < dialog.Filter()->rowCount(); ++row)
        EXPECT_TRUE(markedColumns(row, 0).empty());
}
