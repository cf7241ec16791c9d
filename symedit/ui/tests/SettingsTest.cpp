/*
 * Checks how the editor's settings survive in the registry: defaults without keys, full round
 * trips, rejected values and a failed write. The storage tests share one registry, so each begins
 * with ClearKeys. They fill one State, write it and read into a fresh one, so a matching value
 * must have passed through the store. The remaining tests feed numbers straight into the functions
 * that fit windows, panels and column widths.
 */
#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/SymEditSettings.h"
#include "symedit/views/GlobalMisc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/win/ShellFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace symedit;

namespace {

// The key paths carry no leading backslash. Calls that need one, such as DeleteKey in ClearKeys,
// put it in front themselves.
const QString kGeneral = kSymEditRootKey + QStringLiteral("\\General");
const QString kLayout = kSymEditRootKey + QStringLiteral("\\Layout");

// Removes the editor's key and the add-in's key. The latter lies outside the editor's root and
// needs its own call; otherwise the options written by the DBC test could show up in a later
// ReadDbcOptions.
void ClearKeys()
{
    TRegistry reg;
    reg.DeleteKey(QStringLiteral("\\") + kSymEditRootKey);
    reg.DeleteKey(QStringLiteral("\\Software\\Zent\\VT CANdb-Import Add-in"));
}

// Opens the key, creating it if needed, and lets the callback write into it. The ASSERT returns
// from this helper only: if the key cannot be opened, the callback is skipped and the calling test
// goes on.
void Write(const QString &key, const std::function<void(TRegistry &)> &write)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, true));
    write(reg);
}

// One set of the objects that settings are read into and written from. model is declared before
// misc so that it is constructed before misc receives its address and destroyed after it.
struct State
{
    TAppSymbols model;
    TGLMisc misc{&model};
    TShellOptions options;
    // Covers the editor, language and DBC settings. The element list layouts are not part of it,
    // so their test calls ReadElementListLayouts itself.
    void Read() { ReadEditorSettings(misc, model, options); ReadLanguageSetting(misc); ReadDbcOptions(misc); }
};

} // namespace

TEST(Settings, DefaultsWithoutKeys)
{
    ClearKeys();
    State s;
    s.Read();
    EXPECT_EQ(s.misc.m_nLanguage, 0);
    // The number format is held in both misc and the model, and reading has to leave the two in
    // agreement.
    EXPECT_EQ(s.misc.m_NumberFrmt, nfHexadecimal);
    EXPECT_EQ(s.model.NumberFormat(), nfHexadecimal);
    EXPECT_EQ(s.model.Settings().DefaultFormat(), QStringLiteral("6.0"));
    EXPECT_EQ(s.model.Settings().DefaultNewSymbolType(), 0);
    EXPECT_EQ(s.model.Settings().DefaultNewSymbolLength(), 8);
    EXPECT_TRUE(s.misc.m_fSBarVisible);
    EXPECT_TRUE(s.options.EditJ1939CanIdDlgHex);
    EXPECT_TRUE(s.misc.m_fCANdbOptimizeEnums);
    EXPECT_TRUE(s.misc.m_fCANdbAssignMuxVtNames);
    // The open and save dialogs start in the user's documents, not in the working folder.
    QTemporaryDir home;
    // Kept to restore the environment at the end, since the variable belongs to the whole process
    // and would affect later tests.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // Opening a file for writing does not create its folder, so the folder has to be there first.
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The documents folder is named in the XDG user-dirs format, but the Docs folder itself is
    // deliberately not created yet.
    dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1/Docs\"\n").arg(home.path()).toUtf8());
    // Closing flushes the text to disk, so that the reads below find a complete file.
    dirs.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // Uses a new State each time, so that no path is carried over from an earlier read.
    const auto startFolder = [] {
        State fresh;
        fresh.Read();
        return fresh.misc.DefaultPath();
    };
    // A home without a documents folder: the home folder.
    EXPECT_EQ(startFolder(), QDir::homePath() + QLatin1Char('/'));
    // Only now does the configured folder exist. The same configuration that led to the home
    // folder a moment ago must now give Docs, again with a closing slash.
    QDir().mkpath(home.filePath(QStringLiteral("Docs")));
    EXPECT_EQ(startFolder(), home.path() + QStringLiteral("/Docs/"));
    // A null array means the variable was not set, which differs from set but empty. It is removed
    // in the first case and written back in the second.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    // With nothing stored, the window leaves a tenth of the area free on every side: 100 of 1000
    // and 80 of 800, which makes it 800 by 640.
    const TWindowPlacement p = ReadWindowPlacement(QRect(0, 0, 1000, 800), {QRect(0, 0, 1000, 800)});
    EXPECT_EQ(p.Bounds, QRect(100, 80, 800, 640));
    EXPECT_FALSE(p.Maximized);
    // The expected 250 matches 1001 / 4 cut to a whole number, and 420 matches three fifths of 801
    // - 101 = 700. The last argument is the header state to use when none is stored.
    const TPanelSizes panels = ReadPanelSizes(1001, 801, 101, true);
    EXPECT_EQ(panels.NavigatorWidth, 250);
    EXPECT_EQ(panels.PropertyHeight, 420);
    EXPECT_TRUE(panels.HeaderShown);
    EXPECT_TRUE(ReadRibbonState().isEmpty());
}

TEST(Settings, RoundTripOfEveryValue)
{
    ClearKeys();
    State a;
    // Where the tests around this one pin a default, the value chosen here differs from it, such
    // as 7 for 0, decimal for hexadecimal and 1000 for 8. A setting that is not written or not
    // read therefore shows up as its default.
    a.misc.m_nLanguage = 7;
    a.misc.m_fConfirmedReadOnly = true;
    a.misc.m_fSBarVisible = false;
    a.model.SetAutoCalcMinMax(false);
    a.misc.m_NumberFrmt = nfDecimal;
    a.misc.m_AppColorStyle = acsSilver;
    a.options.EditJ1939CanIdDlgHex = false;
    a.model.Settings().SetDefaultFormat(QStringLiteral("3.1"));
    // The type decides which lengths are accepted: 1000 passes with type 2, while the next test
    // shows 64 being refused with type 0.
    a.model.Settings().SetDefaultNewSymbolType(2);
    a.model.Settings().SetDefaultNewSymbolLength(1000);
    a.misc.SetVarColor(3, 0x123456);
    a.misc.SetLayoutTextColor(0x00FF00);
    a.misc.SetLayoutSelectedColor(0x0000FF);
    a.misc.SetLayoutTextStyle(ltsBoth);
    a.misc.SetLayoutGridAutoSize(false);
    a.misc.SetLayoutGridAutoDataLen(false);
    a.misc.SetLayoutBitIndex(1);
    a.misc.SetDispFrmtMotorola(mfSequentiell);
    a.misc.SetDispFrmtIntel(ifSequentiell);
    a.model.SetJ1939Support(false);
    // The language has a writer of its own, so saving the editor settings alone would not store
    // it.
    ASSERT_TRUE(WriteLanguageSetting(a.misc));
    ASSERT_TRUE(WriteEditorSettings(a.misc, a.model, a.options));
    ASSERT_TRUE(WritePanelSizes({300, 200, false}));
    ASSERT_TRUE(WriteWindowPlacement(QRect(10, 20, 640, 480), true));
    ASSERT_TRUE(WriteRibbonState(QByteArray("\x01\x02", 2)));

    State b;
    // Set to the opposite of what was written, so the false expected below can only come from the
    // store.
    b.model.SetJ1939Support(true);
    b.Read();
    EXPECT_EQ(b.misc.m_nLanguage, 7);
    EXPECT_TRUE(b.misc.m_fConfirmedReadOnly);
    EXPECT_FALSE(b.misc.m_fSBarVisible);
    EXPECT_FALSE(b.model.AutoCalcMinMax());
    EXPECT_EQ(b.misc.m_NumberFrmt, nfDecimal);
    // The first State set the number format on misc only, so the model's copy must have been set
    // by the read.
    EXPECT_EQ(b.model.NumberFormat(), nfDecimal);
    EXPECT_EQ(b.misc.m_AppColorStyle, acsSilver);
    EXPECT_FALSE(b.options.EditJ1939CanIdDlgHex);
    EXPECT_EQ(b.model.Settings().DefaultFormat(), QStringLiteral("3.1"));
    EXPECT_EQ(b.model.Settings().DefaultNewSymbolType(), 2);
    EXPECT_EQ(b.model.Settings().DefaultNewSymbolLength(), 1000);
    EXPECT_EQ(b.misc.GetVarColor(3), TLayoutColor(0x123456));
    EXPECT_EQ(b.misc.LayoutTextColor(), TLayoutColor(0x00FF00));
    EXPECT_EQ(b.misc.LayoutSelectedColor(), TLayoutColor(0x0000FF));
    EXPECT_EQ(b.misc.LayoutTextStyle(), ltsBoth);
    EXPECT_FALSE(b.misc.LayoutGridAutoSize());
    EXPECT_FALSE(b.misc.LayoutGridAutoDataLen());
    EXPECT_EQ(b.misc.LayoutBitIndex(), 1);
    EXPECT_EQ(b.misc.DispFrmtMotorola(), mfSequentiell);
    EXPECT_EQ(b.model.MotorolaFormat(), mfSequentiell);
    EXPECT_EQ(b.misc.DispFrmtIntel(), ifSequentiell);
    EXPECT_EQ(b.model.IntelFormat(), ifSequentiell);
    EXPECT_FALSE(b.model.J1939Support());
    // The sizes 300 and 200 fit into 1000 by 800 and come back uncut. The stored false has to win
    // over the true passed as fallback.
    const TPanelSizes panels = ReadPanelSizes(1000, 800, 100, true);
    EXPECT_EQ(panels.NavigatorWidth, 300);
    EXPECT_EQ(panels.PropertyHeight, 200);
    EXPECT_FALSE(panels.HeaderShown);
    // The rectangle lies completely on the monitor, so fitting leaves it unchanged. The maximized
    // flag is stored beside the normal bounds and does not replace them.
    const TWindowPlacement p = ReadWindowPlacement(QRect(0, 0, 1000, 800), {QRect(0, 0, 1000, 800)});
    EXPECT_EQ(p.Bounds, QRect(10, 20, 640, 480));
    EXPECT_TRUE(p.Maximized);
    EXPECT_EQ(ReadRibbonState(), QByteArray("\x01\x02", 2));
}

// The values below exist but have the wrong type or lie out of range. Reading must treat them like
// missing ones and keep each default.
TEST(Settings, WrongTypesAndRangesKeepTheDefaults)
{
    ClearKeys();
    Write(kGeneral, [](TRegistry &reg) {
        reg.WriteString(QStringLiteral("NumberFormat"), QStringLiteral("0"));
        reg.WriteInteger(QStringLiteral("ApplicationColorStyle"), 7);
        reg.WriteString(QStringLiteral("StatusBarVisible"), QStringLiteral("no"));
        reg.WriteInteger(QStringLiteral("DefaultSymbolFormat"), 31);
        // The type itself is valid. It is written so that the length of 64 is judged by the rule
        // for type 0.
        reg.WriteInteger(QStringLiteral("DefaultNewSymbolType"), 0);
        reg.WriteInteger(QStringLiteral("DefaultNewSymbolLength"), 64);
        // A width stored as text cannot be used, so the window falls back to the default width of
        // 800 checked at the end.
        reg.WriteString(QStringLiteral("Width"), QStringLiteral("wide"));
    });
    Write(kLayout, [](TRegistry &reg) {
        reg.WriteInteger(QStringLiteral("LayoutTextStyle"), -1);
        reg.WriteInteger(QStringLiteral("LayoutGridBitIndex"), 5);
        reg.WriteString(QStringLiteral("LayoutColors"), QStringLiteral("red"));
        reg.WriteInteger(QStringLiteral("DisplayFormatMotorola"), 3);
    });
    // The ribbon state is a byte block. A string under the same name is not taken for one, and the
    // result is empty.
    Write(kSymEditRootKey + QStringLiteral("\\Windows"),
          [](TRegistry &reg) { reg.WriteString(QStringLiteral("RibbonSettings"), QStringLiteral("x")); });
    State s;
    s.Read();
    EXPECT_EQ(s.misc.m_NumberFrmt, nfHexadecimal);
    EXPECT_EQ(s.misc.m_AppColorStyle, acsBlue);
    EXPECT_TRUE(s.misc.m_fSBarVisible);
    EXPECT_EQ(s.model.Settings().DefaultFormat(), QStringLiteral("6.0"));
    EXPECT_EQ(s.model.Settings().DefaultNewSymbolLength(), 8) << "64 bytes is no length of a standard symbol";
    EXPECT_EQ(s.misc.LayoutTextStyle(), ltsText);
    EXPECT_EQ(s.misc.LayoutBitIndex(), 0);
    EXPECT_EQ(s.misc.DispFrmtMotorola(), mfForwardMSB);
    EXPECT_TRUE(ReadRibbonState().isEmpty());
    EXPECT_EQ(ReadWindowPlacement(QRect(0, 0, 1000, 800), {QRect(0, 0, 1000, 800)}).Bounds.width(), 800);
}

// A window that the monitors cover completely, even jointly, stays where it is. Otherwise it is
// moved inside the nearest monitor, and cut first if it is larger than that monitor.
TEST(Settings, WindowFitsOntoTheMonitors)
{
    const QRect hd(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    struct Case { QRect window; QList<QRect> monitors; QRect fitted; };
    // Worked results: in the second case x becomes 1920 - 1200 = 720 and y stays. In the fifth the
    // right monitor is 1024 high, so y becomes 1024 - 400 = 624. In the last the window goes to
    // the left monitor's lower right corner, at 1920 - 800 = 1120 and 1080 - 400 = 680.
    const Case cases[] = {
        {QRect(100, 100, 800, 600), {hd}, QRect(100, 100, 800, 600)},
        {QRect(3000, 100, 1200, 900), {hd}, QRect(720, 100, 1200, 900)},       // the monitor it was on is gone
        {QRect(-5000, -4000, 4000, 3000), {hd}, QRect(0, 0, 1920, 1080)},      // moved and cut to the monitor
        {QRect(1500, 100, 1000, 800), {hd, right}, QRect(1500, 100, 1000, 800)}, // across two monitors is visible
        {QRect(2500, 900, 600, 400), {hd, right}, QRect(2500, 624, 600, 400)},  // hangs below the right one
        {QRect(1500, 900, 800, 400), {hd, right}, QRect(1120, 680, 800, 400)},  // partly off both: the nearest
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitWindowToMonitor(c.window, c.monitors), c.fitted)
            << c.window.x() << "," << c.window.y() << " " << c.window.width() << "x" << c.window.height();
}

TEST(Settings, PanelsKeepTheSplittersMinimum)
{
    // In an area of 1000 by 800 the limits are 850 and 600, which leaves 150 and 200 for the
    // neighbours. The second call, one below each limit, must pass unchanged and so pins the
    // limits exactly.
    const TPanelSizes cut = FitPanelSizes({2000, 900, true}, 1000, 800, 100);
    EXPECT_EQ(cut.NavigatorWidth, 850);
    EXPECT_EQ(cut.PropertyHeight, 600);
    const TPanelSizes kept = FitPanelSizes({849, 599, true}, 1000, 800, 100);
    EXPECT_EQ(kept.NavigatorWidth, 849);
    EXPECT_EQ(kept.PropertyHeight, 599);
}

TEST(Settings, DbcOptionsOnlyIntoTheAddInsOwnKey)
{
    ClearKeys();
    State s;
    s.misc.m_fCANdbOptimizeEnums = false;
    // As long as the add-in's key is absent, the write must report false and must not create the
    // key.
    EXPECT_FALSE(WriteDbcOptions(s.misc));
    EXPECT_FALSE(TRegistry().KeyExists(QStringLiteral("\\") + DbcOptionsKey())) << "the key belongs to the add-in";
    // Creates the key with just one of the two options. The other is missing and has to keep its
    // default of true, while the stored 0 is read as false.
    Write(DbcOptionsKey(), [](TRegistry &reg) { reg.WriteInteger(QStringLiteral("AssignMuxVtNames"), 0); });
    State t;
    ReadDbcOptions(t.misc);
    EXPECT_TRUE(t.misc.m_fCANdbOptimizeEnums);
    EXPECT_FALSE(t.misc.m_fCANdbAssignMuxVtNames);
    // The same call that was refused above succeeds now that the key exists.
    EXPECT_TRUE(WriteDbcOptions(s.misc));
    State u;
    ReadDbcOptions(u.misc);
    EXPECT_FALSE(u.misc.m_fCANdbOptimizeEnums);
}

TEST(Settings, ElementListLayouts)
{
    ClearKeys();
    State a;
    const QString order = a.model.Settings().GetColumnOrderText(nkSymbols);
    // Needs at least three characters, so that the two visible columns taken below are a real part
    // of the order.
    ASSERT_GE(order.size(), 3);
    QString reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    a.model.Settings().SetColumnOrderText(nkSymbols, reversed);
    a.model.Settings().SetVisibleColumnsText(nkSymbols, order.left(2));
    // Sorting is addressed by column set, the order and visibility texts above by node kind; both
    // belong to the same symbol list.
    a.model.Settings().ColSetting(csSymbols).nSortIdx = 2;
    a.model.Settings().ColSetting(csSymbols).nSortOrder = 2;
    ASSERT_TRUE(WriteElementListLayouts(a.model));
    State b;
    ReadElementListLayouts(b.model);
    // Compared with what the first model reports and not with the reversed text, so the setter is
    // free to adjust its input.
    EXPECT_EQ(b.model.Settings().GetColumnOrderText(nkSymbols), a.model.Settings().GetColumnOrderText(nkSymbols));
    EXPECT_EQ(b.model.Settings().GetVisibleColumnsText(nkSymbols), a.model.Settings().GetVisibleColumnsText(nkSymbols));
    EXPECT_EQ(b.model.Settings().GetColumnWidthsText(nkEnums), a.model.Settings().GetColumnWidthsText(nkEnums));
    EXPECT_EQ(b.model.Settings().ColSetting(csSymbols).nSortIdx, 2);
    EXPECT_EQ(b.model.Settings().ColSetting(csSymbols).nSortOrder, 2);
    // A list whose values are missing keeps its columns; a sort order out of range keeps its own.
    TRegistry reg;
    // Only the enum list loses its key. The signal list keeps its key and gets a sort order that
    // is out of range.
    reg.DeleteKey(QStringLiteral("\\") + kSymEditRootKey + QStringLiteral("\\Elements\\Enums"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\") + kSymEditRootKey + QStringLiteral("\\Elements\\Signals"), true));
    reg.WriteInteger(QStringLiteral("SortingOrder"), 9);
    reg.CloseKey();
    State c;
    // Taken before the read, as the reference for a list that has nothing stored.
    const QString enumWidths = c.model.Settings().GetColumnWidthsText(nkEnums);
    ReadElementListLayouts(c.model);
    EXPECT_EQ(c.model.Settings().GetColumnWidthsText(nkEnums), enumWidths);
    EXPECT_EQ(c.model.Settings().ColSetting(csSignals).nSortOrder, 0);
}

TEST(Settings, AFailedWriteIsLoggedAndReported)
{
    ClearKeys();
    State s;
    // This first write puts the registry file in place, so that it can be renamed below, and
    // stores the hexadecimal format that must survive.
    ASSERT_TRUE(WriteEditorSettings(s.misc, s.model, s.options));
    // The registry file cannot be replaced while a folder stands in its place.
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    // The file is moved aside and not deleted, because the end of the test reads the old values
    // from it.
    const QString moved = file + QStringLiteral(".kept");
    ASSERT_TRUE(QFile::rename(file, moved));
    ASSERT_TRUE(QDir().mkpath(file));
    QStringList logged;
    // The sink refers to the local list, so it is taken out again right after the write.
    SetDebuggerOutput([&](const QString &text) { logged << text; });
    s.misc.m_NumberFrmt = nfDecimal;
    // The result is only kept here. A fatal check at this point would return before the registry
    // file is put back, and the tests that follow would run without it.
    const bool written = WriteEditorSettings(s.misc, s.model, s.options);
    SetDebuggerOutput({});
    // The folder has to go first, since the file cannot be renamed to a name that is still taken.
    QDir().rmdir(file);
    ASSERT_TRUE(QFile::rename(moved, file));
    EXPECT_FALSE(written);
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.first().contains(QStringLiteral("SymEdit.Settings"))) << logged.first().toStdString();
    State back;
    back.Read();
    EXPECT_EQ(back.misc.m_NumberFrmt, nfHexadecimal) << "the old value stays";
}

TEST(Settings, ColumnWidthsInPerMilleOfTheList)
{
    // The share is width * 1000 / list width, rounded to nearest: 1 of 3 gives 333 and 2 of 3
    // gives 667. A list width of 0 gives 0, with no division.
    EXPECT_EQ(ColumnWidthPerMille(100, 400), 250);
    EXPECT_EQ(ColumnWidthPerMille(1, 3), 333);
    EXPECT_EQ(ColumnWidthPerMille(2, 3), 667);
    EXPECT_EQ(ColumnWidthPerMille(50, 0), 0);
    // Names the list kind, the two facts about its node, the column set concerned, and whether the
    // width should be stored. For kind 2 the node decides: children led by a mux go to csMuxes,
    // other children to csVariables, and no children means nothing is stored.
    struct Case { int kind; bool children, mux; TColumnSetId set; bool stored; };
    const Case cases[] = {
        {1, false, false, csSymbols, true}, {2, true, true, csMuxes, true}, {2, true, false, csVariables, true},
        {2, false, false, csVariables, false}, {3, false, false, csVariables, true}, {5, false, false, csEnums, true},
        {6, false, false, csMsgKeys, true}, {7, false, false, csMacroKeys, true},
        {8, false, false, csVirtualVars, false}, {9, false, false, csSignals, false},
    };
    for (const Case &c : cases) {
        // A new model for each case, so that a width stored by one cannot pass for the result of
        // the next.
        TAppSymbols model;
        const QVector<int> before = model.Settings().ColumnWidths(c.set);
        ASSERT_FALSE(before.isEmpty());
        TListColumn column;
        column.ListKind = c.kind;
        column.VisibleIndex = 0;
        // 123 of 1000 is 123 per mille, so the stored number equals the pixel width. In the cases
        // that store nothing, the earlier width must remain.
        column.Width = 123;
        column.ClientWidth = 1000;
        column.NodeHasChildren = c.children;
        column.FirstChildIsMux = c.mux;
        EXPECT_EQ(StoreColumnWidth(model, column), c.stored) << c.kind;
        EXPECT_EQ(model.Settings().ColumnWidths(c.set).value(0), c.stored ? 123 : before.value(0)) << c.kind;
    }
    TAppSymbols model;
    // VisibleIndex keeps its initial value here. Kind 1 was accepted above and the list width is
    // not zero, so neither of them explains the refusal.
    TListColumn hidden;
    hidden.ListKind = 1;
    hidden.ClientWidth = 500;
    EXPECT_FALSE(StoreColumnWidth(model, hidden)) << "a hidden column";
}
