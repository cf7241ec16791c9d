// The variables dialog (which variables it shows, list entries, typed and
// refused values, the SPN field that follows its conversion method, raw
// bytes loaded from a file, inspect mode) and the signals export dialog
// (one listing per multiplexer, SPN search, select all on the shown rows).
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/ui/SignalsExportDialog.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesDialog.h"
#include "veltrix/symbols/ui/VariablesTexts.h"

#include "common/DataBuff.h"
#include "common/controls/HexEditor.h"
#include "platform/registry/Registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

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
