#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/StandardElements.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kGeneral = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

class OptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        for (const QString &k : {kGeneral, TOptionsDialog::SizeKey(), TKeyboardMap::RegistryKey(), TFontsAndColors::RegistryRoot()})
            reg.DeleteKey(k);
        settings.SetDefaults();
        settings.SetLocale("enu");
        main.setProperty("ShowStatusBar", true);
        main.setProperty("AutoSaveProjectDesktop", true);
        main.setProperty("PlaySoundOnEvent", true);
        TFontsAndColors::Initialize();
        StandardElements::Register();
        keyboard = TKeyboardMap::Create([this](const QString &n) { return n == "FileOpen" ? &open : nullptr; },
                                        [this](int id) { return id == 10 ? &open : nullptr; });
        open.setObjectName("FileOpen");
        open.setData(10);
        open.setShortcut(QKeySequence("Ctrl+O"));
        open.setProperty("category", "File");
        keyboard->AddActions({&open});
        owners.settings = &settings;
        owners.mainWindow = &main;
        owners.fonts = TFontsAndColors::Instance();
        owners.keyboard = keyboard.get();
        owners.commands = [this] { return QList<QAction *>{&open}; };
    }
    void TearDown() override { TFontsAndColors::Cleanup(); }

    template <class W>
    static W *child(TOptionsDialog &d, const char *name)
    {
        W *w = d.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QVariant stored(const char *name)
    {
        TRegistry reg(KEY_READ);
        if (!reg.OpenKeyReadOnly(kGeneral) || !reg.ValueExists(name))
            return QVariant();
        return reg.GetDataType(name) == TRegDataType::rdString ? QVariant(reg.ReadString(name)) : QVariant(reg.ReadInteger(name));
    }

    TAppSettings settings;
    QObject main;
    QAction open;
    ComPtr<TKeyboardMap> keyboard;
    TOptionsOwners owners;
};

TEST_F(OptionsDialog, OkWritesEveryPageToItsOwnerAndCancelNothing)
{
    const struct {
        const char *control;
        std::function<void(QWidget *)> change;
        std::function<bool()> owner;
        const char *value;
        QVariant storedValue;
    } cases[] = {
        {"FloatFormatComboBox", [](QWidget *w) { auto *c = static_cast<QComboBox *>(w); c->setCurrentIndex(1); emit c->activated(1); },
         [this] { return settings.m_FloatFormat == 1 && settings.m_nDecimalPlaces == 8; }, "DecimalPlaces", 8},
        {"SepComboBox", [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(2); },
         [this] { return settings.m_DecSep == 2; }, "DecimalSeparator", 2},
        {"TimeFormatComboBox", [](QWidget *w) { static_cast<QComboBox *>(w)->setEditText("hh:nn:ss"); },
         [this] { return settings.m_strTimeFormat == "hh:nn:ss"; }, "TimeFormat", "hh:nn:ss"},
        {"StartActionComboBox", [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(3); },
         [this] { return settings.m_StartAction == 3; }, "StartAction", 3},
        {"ShowSplashScreenCheckBox", [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(false); },
         [this] { return !settings.m_bShowSplashScreen; }, "ShowSplashScreen", 0},
        {"ShowStatusbarCheckBox", [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(false); },
         [this] { return !main.property("ShowStatusBar").toBool(); }, nullptr, {}},
        {"BorderSnapDistanceEdit", [](QWidget *w) { static_cast<QSpinBox *>(w)->setValue(250); },
         [this] { return settings.m_nWindowBorderSnapDistance == 100; }, "WindowBorderSnapDistance", 100},
        {"DetectFileChangeBox", [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(false); },
         [this] { return !settings.m_fDetectFileChange; }, "DetectFileChange", 0},
        {"LibDirEdit", [](QWidget *w) { static_cast<QLineEdit *>(w)->setText("$(MyDocsDir)/Lib"); },
         [this] { return settings.m_strLibraryDir == "$(MyDocsDir)/Lib"; }, "LibraryDir", "$(MyDocsDir)/Lib"},
        {"UpdateCheckIntervalEdit", [](QWidget *w) { static_cast<QSpinBox *>(w)->setValue(0); },
         [this] { return settings.m_nUpdateCheckInterval == 1; }, "UpdateCheckInterval", 1},
    };
    for (const auto &c : cases) {
        SetUp();
        {
            TOptionsDialog cancelled(owners, 0);
            c.change(child<QWidget>(cancelled, c.control));
            cancelled.reject();
        }
        EXPECT_FALSE(c.owner()) << "Cancel: " << c.control;
        TOptionsDialog dialog(owners, 0);
        c.change(child<QWidget>(dialog, c.control));
        dialog.accept();
        EXPECT_TRUE(c.owner()) << c.control;
        if (c.value)
            EXPECT_EQ(stored(c.value).toString(), c.storedValue.toString()) << c.control;
        TearDown();
    }
}

TEST_F(OptionsDialog, ProxyNeedsANameAndAPassword)
{
    TOptionsDialog dialog(owners, TOptionsDialog::pgInternet);
    child<QCheckBox>(dialog, "ProxyAuthenticationCheckBox")->setChecked(true);
    child<QLineEdit>(dialog, "ProxyUserNameEdit")->setText("me");
    EXPECT_EQ(child<QLineEdit>(dialog, "ProxyPasswordEdit")->echoMode(), QLineEdit::Password);
    dialog.accept();
    EXPECT_FALSE(settings.m_bProxyAuthentication);
    EXPECT_EQ(settings.m_strProxyUserName, "me");
    EXPECT_EQ(dialog.PageIndex(), TOptionsDialog::pgInternet);
}

TEST_F(OptionsDialog, PagesSizesAndLimits)
{
    {
        TOptionsDialog hidden(owners, TOptionsDialog::pgAdvanced);
        EXPECT_EQ(hidden.CurrentPage(), -1);   // not revealed yet: no node
        hidden.RevealAdvancedPage();
        EXPECT_TRUE(hidden.ShowPage(TOptionsDialog::pgAdvanced));
        EXPECT_FALSE(hidden.ShowPage(TOptionsDialog::pgJ1939));   // no J1939 add-in
        EXPECT_FALSE(hidden.IsPageEnabled(TOptionsDialog::pgTextEditor));
        EXPECT_FALSE(hidden.IsPageEnabled(TOptionsDialog::pgTracer));   // no trace manager here
        EXPECT_EQ(child<QSpinBox>(hidden, "TraceBufferSizeEdit")->minimum(), 1);
        hidden.resize(900, 650);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(TOptionsDialog::SizeKey(), false));
    EXPECT_EQ(reg.ReadInteger("Height"), 650);
    {
        TOptionsDialog restored(owners, 0);
        EXPECT_EQ(restored.size(), QSize(900, 650));
    }
    reg.DeleteValue("Height");
    TOptionsDialog onlyWidth(owners, 0);
    EXPECT_NE(onlyWidth.width(), 900);
}

TEST_F(OptionsDialog, FontsAndKeysAreEditedOnCopies)
{
    TUIElement *editor = TFontsAndColors::Find(StandardElements::kTextEditor);
    int changes = 0;
    editor->SetOnChanged([&](TUIElement *) { ++changes; });
    {
        TOptionsDialog dialog(owners, TOptionsDialog::pgFontsAndColors);
        auto *elements = child<QComboBox>(dialog, "SettingsComboBox");
        ASSERT_EQ(elements->count(), 8);
        elements->setCurrentIndex(3);
        child<QPushButton>(dialog, "UseDefaultsButton")->click();
        EXPECT_EQ(editor->FontFace(), "Consolas");   // the live element waits for OK

        dialog.ShowPage(TOptionsDialog::pgKeyboard);
        auto *assign = child<QPushButton>(dialog, "AssignButton");
        dialog.PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Control));
        dialog.ReleaseKey();
        EXPECT_TRUE(child<QLineEdit>(dialog, "ShortcutEdit")->text().isEmpty());   // Ctrl alone is no shortcut
        EXPECT_FALSE(assign->isEnabled());
        dialog.PressKey(Qt::CTRL | Qt::Key_Space);
        dialog.ReleaseKey();
        EXPECT_TRUE(assign->isEnabled());
        assign->click();
        EXPECT_EQ(open.shortcut(), QKeySequence("Ctrl+O"));
        dialog.accept();
    }
    EXPECT_EQ(editor->FontFace(), "Courier New");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(open.shortcut(), QKeySequence("Ctrl+Space"));
    ComPtr<TKeyboardMap> read = TKeyboardMap::Create();
    ASSERT_NE(read->Find(10), nullptr);
    EXPECT_EQ(read->Find(10)->ShortCut(), 0x4020);
}

} // namespace

// The pages whose owners lie above this library read a copy when the dialog
// opens and get it back on OK (Cancel writes nothing).
TEST_F(OptionsDialog, OwnedPagesReadTheirOwnersAndWriteBackOnOk)
{
    TTextEditorOptions editor;
    editor.tabStops = 8;
    TRcvXmtOptions lists;
    lists.rcvClearListOnReset = false;
    lists.rcvClearCountersOnReset = false;
    TMacroOptions macros;
    macros.vbsMacros = true; // no standard macros in this program
    macros.reload = 1;
    TJ1939Options j1939;
    j1939.ctsPacksCount = 16;
    int writes = 0;
    owners.textEditor = {[&] { return editor; }, [&](const TTextEditorOptions &o) { editor = o, ++writes; }};
    owners.rcvXmt = {[&] { return lists; }, [&](const TRcvXmtOptions &o) { lists = o, ++writes; }};
    owners.macros = {[&] { return macros; }, [&](const TMacroOptions &o) { macros = o, ++writes; }};
    owners.j1939 = {[&] { return j1939; }, [&](const TJ1939Options &o) { j1939 = o, ++writes; }};
    {
        TOptionsDialog cancelled(owners, TOptionsDialog::pgTextEditor);
        child<QSpinBox>(cancelled, "TabStopsEdit")->setValue(2);
        cancelled.reject();
    }
    EXPECT_EQ(writes, 0);

    TOptionsDialog dialog(owners, TOptionsDialog::pgJ1939);
    EXPECT_EQ(dialog.CurrentPage(), TOptionsDialog::pgJ1939) << "the J1939 page shows with its owner";
    for (int page : {TOptionsDialog::pgTextEditor, TOptionsDialog::pgReceiveTransmit, TOptionsDialog::pgMacros,
                     TOptionsDialog::pgJ1939})
        EXPECT_TRUE(dialog.IsPageEnabled(page)) << page;
    EXPECT_EQ(child<QSpinBox>(dialog, "TabStopsEdit")->value(), 8);
    child<QSpinBox>(dialog, "TabStopsEdit")->setValue(3);
    child<QCheckBox>(dialog, "BackspaceUnindentBox")->setChecked(true);

    // Clearing the list clears its counters and time data too.
    auto *counters = child<QCheckBox>(dialog, "RcvClearCountersOnResetCheckBox");
    EXPECT_TRUE(counters->isEnabled());
    child<QCheckBox>(dialog, "RcvClearListOnResetCheckBox")->setChecked(true);
    EXPECT_TRUE(counters->isChecked());
    EXPECT_FALSE(counters->isEnabled());
    child<QCheckBox>(dialog, "XmtRescheduleMessagesOnResetCheckBox")->setChecked(true);

    EXPECT_TRUE(child<QAbstractButton>(dialog, "ReloadNeverRadio")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "AutoShowMacroStatusCheckBox")->isEnabled()) << "no standard macros";
    child<QAbstractButton>(dialog, "ReloadAlwaysRadio")->click();

    EXPECT_EQ(child<QSpinBox>(dialog, "CTSPacksCountEdit")->value(), 16);
    child<QSpinBox>(dialog, "InterpacketTimeEdit")->setValue(10);
    child<QPushButton>(dialog, "J1939ResetButton")->click();
    EXPECT_EQ(child<QSpinBox>(dialog, "CTSPacksCountEdit")->value(), 255);
    EXPECT_EQ(j1939.ctsPacksCount, 16) << "Reset changes the dialog only";
    child<QCheckBox>(dialog, "ProcessRequestsCheckBox")->setChecked(false);
    dialog.accept();

    EXPECT_EQ(writes, 4);
    EXPECT_EQ(editor.tabStops, 3);
    EXPECT_TRUE(editor.backspaceUnindent);
    EXPECT_TRUE(lists.rcvClearListOnReset && lists.rcvClearCountersOnReset && lists.rcvClearTimeDataOnReset);
    EXPECT_TRUE(lists.xmtRescheduleMessagesOnReset);
    EXPECT_EQ(macros.reload, 0);
    EXPECT_TRUE(macros.vbsMacros);
    EXPECT_EQ(j1939.ctsPacksCount, 255);
    EXPECT_EQ(j1939.interpacketTime, 50);
    EXPECT_FALSE(j1939.processRequests);
}

// Advanced values reach their owners only when one of them changed; Reset
// sets the owners' defaults at once and shows them.
TEST_F(OptionsDialog, AdvancedValuesGoToTheirOwnersOnlyWhenChanged)
{
    TAdvancedOptions advanced;
    advanced.maxMsgRead = 2000;
    advanced.sendThreadPriority = 5;
    int writes = 0, resets = 0;
    owners.advanced = {[&] { return advanced; }, [&](const TAdvancedOptions &o) { advanced = o, ++writes; },
                       [&] { advanced = TAdvancedOptions(), ++resets; }};
    bool symbolsOnly = false;
    owners.symbolsOnlyEnabledConnections = {[&] { return symbolsOnly; }, [&](const bool &on) { symbolsOnly = on; }};
    {
        TOptionsDialog untouched(owners, 0);
        untouched.accept();
    }
    EXPECT_EQ(writes, 0);

    TOptionsDialog dialog(owners, 0);
    dialog.RevealAdvancedPage();
    ASSERT_TRUE(dialog.ShowPage(TOptionsDialog::pgAdvanced));
    EXPECT_EQ(child<QSpinBox>(dialog, "MaxMsgReadEdit")->value(), 2000);
    EXPECT_EQ(child<QComboBox>(dialog, "SendThreadPriorityComboBox")->currentIndex(), 4) << "stored as position + 1";
    EXPECT_FALSE(child<QCheckBox>(dialog, "SaveCompiledMacrosCheckBox")->isEnabled()) << "no standard macros";
    child<QPushButton>(dialog, "ResetButton")->click();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(child<QSpinBox>(dialog, "MaxMsgReadEdit")->value(), 1000);
    child<QComboBox>(dialog, "SendThreadPriorityComboBox")->setCurrentIndex(5);
    child<QCheckBox>(dialog, "SymbolsEnabledConnectionsCheckBox")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(advanced.sendThreadPriority, 6);
    EXPECT_EQ(advanced.maxMsgRead, 1000);
    EXPECT_TRUE(symbolsOnly);
}

// The tracer pages over a real trace manager: the memory estimate follows
// the size, and the trace window's defaults go back on OK.
TEST_F(OptionsDialog, TracerPagesShowTheEstimateAndSetTheWindowDefaults)
{
    TTraceManager *manager = TTraceManager::Initialize(false);
    owners.traceManager = manager;
    manager->SetDefaultBufferType(2);
    manager->SetDefaultBufferSize(100000);
    {
        TOptionsDialog dialog(owners, TOptionsDialog::pgTracer);
        auto *space = child<QLabel>(dialog, "SpaceLabel");
        EXPECT_EQ(space->text(), QStringLiteral("(%1 MB)").arg(manager->CalcMemoryUsage(100000) / 1000, 0, 'f', 2));
        child<QSpinBox>(dialog, "TraceBufferSizeEdit")->setValue(10);
        EXPECT_TRUE(space->text().endsWith(" kB)")) << space->text().toStdString();
        child<QComboBox>(dialog, "TraceBufferTypeComboBox")->setCurrentIndex(3);
        EXPECT_TRUE(space->text().isEmpty()) << "a file buffer has no size";

        child<QComboBox>(dialog, "TraceTimestampsComboBox")->setCurrentIndex(2);
        child<QAbstractButton>(dialog, "TraceDataFormatASCIIRadioButton")->click();
        child<QAbstractButton>(dialog, "TraceLengthDisplayDLCRadioButton")->click();
        child<QCheckBox>(dialog, "TraceShowFileOverwriteWarningCheckBox")->setChecked(false);
        dialog.accept();
    }
    EXPECT_EQ(manager->DefaultTimestampFormat(), 2);
    EXPECT_EQ(manager->DefaultDataFormat(), 2);
    EXPECT_TRUE(manager->DefaultShowDLC());
    EXPECT_FALSE(manager->SessionShowFileOverwriteWarning());
    EXPECT_EQ(manager->DefaultBufferType(), 3);
    TTraceManager::Cleanup();
}

// The document types' lists: recent files, line numbers and default folders
// are read from each type and set on it on OK.
TEST_F(OptionsDialog, DocumentTypesKeepTheirRecentListsLineNumbersAndFolders)
{
    TDocuments docs;
    docs.AddBuiltInTypes();
    owners.documents = &docs;
    TTextDocTemplate *symbols = nullptr;
    for (const auto &t : docs.Templates())
        if (t->Reserved() == "CAN Symbols")
            symbols = dynamic_cast<TTextDocTemplate *>(t.get());
    ASSERT_NE(symbols, nullptr);
    const bool numbered = symbols->EditorLineNumbers();
    const bool recent = symbols->StoreMRU();
    TOptionsDialog dialog(owners, TOptionsDialog::pgLibrary);
    const auto find = [](QListWidget *list, const QString &text) {
        const QList<QListWidgetItem *> hits = list->findItems(text, Qt::MatchExactly);
        return hits.isEmpty() ? nullptr : hits.first();
    };
    QListWidgetItem *lines = find(child<QListWidget>(dialog, "LineNumbersList"), "CAN Symbols");
    QListWidgetItem *mru = find(child<QListWidget>(dialog, "RecentFilesListBox"), symbols->FileNewName());
    ASSERT_TRUE(lines && mru);
    EXPECT_EQ(lines->checkState() == Qt::Checked, numbered);
    lines->setCheckState(numbered ? Qt::Unchecked : Qt::Checked);
    mru->setCheckState(recent ? Qt::Unchecked : Qt::Checked);
    auto *grid = child<QTableWidget>(dialog, "DirGrid");
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == symbols->GetOpenFilterName(0))
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_FALSE(grid->item(row, 0)->flags() & Qt::ItemIsEditable) << "only the folder column is edited";
    grid->item(row, 1)->setText("$(LibDir)/Symbols");
    dialog.accept();
    EXPECT_EQ(symbols->EditorLineNumbers(), !numbered);
    EXPECT_EQ(symbols->StoreMRU(), !recent);
    EXPECT_EQ(symbols->DefaultPath(), "$(LibDir)/Symbols");
}
