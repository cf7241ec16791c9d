/*
 * Drives TOptionsDialog from outside and checks what reaches the objects behind it. A test
 * completes the fixture's TOptionsOwners, opens a dialog on it, changes widgets found by object
 * name, and then calls accept or reject. The results are read from the owners, the registry or
 * counters in the test's own callbacks. Owners have to be set before the dialog is constructed,
 * because pages without one are disabled or hidden. Singletons, message boxes and languages that a
 * test replaces are put back at its end, since they outlive the dialog.
 */
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocTemplate.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/services/FolderMenu.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/app/AppTexts.h"
#include "tests/support/TextFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The key the application settings are read back from. SetUp deletes it, so a value found there
// was written during the test.
const QString kGeneral = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

// Holds one set of owners with a single command, "FileOpen". The owners keep plain pointers into
// the fixture, so a dialog must not outlive it.
class OptionsDialog : public ::testing::Test
{
protected:
    // Has to be repeatable, since one test calls it again for each of its cases: it clears the
    // registry, sets the defaults again and replaces the keyboard map.
    void SetUp() override
    {
        TRegistry reg;
        // Deleted before the fonts and the keyboard map are created, so that leftovers of an
        // earlier run cannot turn up as their values.
        for (const QString &k : {kGeneral, TOptionsDialog::SizeKey(), TKeyboardMap::RegistryKey(), TFontsAndColors::RegistryRoot()})
            reg.DeleteKey(k);
        settings.SetDefaults();
        settings.SetLocale("enu");
        // These options live on the main window as dynamic properties, so a bare QObject can stand
        // for it.
        main.setProperty("ShowStatusBar", true);
        main.setProperty("AutoSaveProjectDesktop", true);
        main.setProperty("PlaySoundOnEvent", true);
        TFontsAndColors::Initialize();
        StandardElements::Register();
        // The map finds actions through these two functions, by object name and by command number.
        // Both know only the one action and give null for anything else.
        keyboard = TKeyboardMap::Create([this](const QString &n) { return n == "FileOpen" ? &open : nullptr; },
                                        [this](int id) { return id == 10 ? &open : nullptr; });
        open.setObjectName("FileOpen");
        // The number must agree with the lookup above and with the Find(10) that later reads the
        // stored map.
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

    // Finds a widget on any page, shown or not, and names it in the failure message if it is
    // missing. ASSERT_NE cannot be used here, as it returns without a value.
    template <class W>
    static W *child(TOptionsDialog &d, const char *name)
    {
        W *w = d.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads a value in the type it was stored with. A missing key or value gives an invalid
    // QVariant, whose text is empty and so differs from the expected ones.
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

// Runs each case twice, once with Cancel and once with OK, so a page that writes too early fails
// as surely as one that never writes.
TEST_F(OptionsDialog, OkWritesEveryPageToItsOwnerAndCancelNothing)
{
    // Some inputs lie outside the control's range on purpose: a snap distance of 250 must arrive
    // as 100 and an update interval of 0 as 1. The float format case emits activated by hand,
    // because setCurrentIndex does not emit it and the 8 decimal places are expected to follow
    // from the choice.
    const struct {
        const char *control;
        std::function<void(QWidget *)> change;
        std::function<bool()> owner;
        // Null when the option is not looked up in the registry; the status bar option is checked
        // on the main window alone.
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
    // Each case starts from defaults, otherwise changes of the case before would remain. The test
    // framework has already called SetUp once and calls TearDown once more at the end, so both run
    // twice in a row here and must bear it.
    for (const auto &c : cases) {
        SetUp();
        {
            TOptionsDialog cancelled(owners, 0);
            c.change(child<QWidget>(cancelled, c.control));
            cancelled.reject();
        }
        // Also proves that the expected value is not the default, without which the check after OK
        // would mean nothing.
        EXPECT_FALSE(c.owner()) << "Cancel: " << c.control;
        TOptionsDialog dialog(owners, 0);
        c.change(child<QWidget>(dialog, c.control));
        dialog.accept();
        EXPECT_TRUE(c.owner()) << c.control;
        // Compared as text, so that the number 8 from the registry and the expected 8 match
        // whatever integer type each QVariant holds.
        if (c.value)
            EXPECT_EQ(stored(c.value).toString(), c.storedValue.toString()) << c.control;
        TearDown();
    }
}

// A name without a password is not enough: OK keeps the name but leaves authentication switched
// off.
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

// Every page's captions fit at the dialog's first size, in English and
// German (the longer German texts are what a fixed column cuts).
TEST_F(OptionsDialog, CaptionsFitOnEveryPageInEnglishAndGerman)
{
    // The language is applied before the dialog is built, and the inner block destroys that dialog
    // before the next language is set.
    for (const char *locale : {"enu", "deu"}) {
        AppTexts::ApplyLanguage(QLatin1String(locale));
        ServicesTexts::ApplyLanguage(QLatin1String(locale));
        {
            TOptionsDialog dialog(owners, 0);
            dialog.RevealAdvancedPage();
            dialog.show();
            for (int p = 0; p < TOptionsDialog::pgCount; ++p) {
                // Pages without a node, such as J1939 without its owner, have nothing to measure.
                if (!dialog.ShowPage(p))
                    continue;
                // Lets the pending layout of the new page happen first; otherwise old widget sizes
                // would be measured.
                QApplication::processEvents();
                EXPECT_EQ(TextFit::Clipped(dialog), QStringList()) << locale << " page " << p;
            }
        }
    }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    AppTexts::ApplyLanguage(QStringLiteral("enu"));
    ServicesTexts::ApplyLanguage(QStringLiteral("enu"));
}

// Covers the pages that need revealing or an owner, and the dialog size, which is stored when the
// dialog goes away and restored only as a pair of width and height.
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
        // Neither accept nor reject is called, yet the size has to be in the registry once the
        // block has ended.
        hidden.resize(900, 650);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(TOptionsDialog::SizeKey(), false));
    EXPECT_EQ(reg.ReadInteger("Height"), 650);
    {
        TOptionsDialog restored(owners, 0);
        EXPECT_EQ(restored.size(), QSize(900, 650));
    }
    // With the height gone, the width of 900 that is still stored must be ignored too.
    reg.DeleteValue("Height");
    TOptionsDialog onlyWidth(owners, 0);
    EXPECT_NE(onlyWidth.width(), 900);
}

// Changes a font and a shortcut in one dialog and checks twice: before OK the live objects are
// untouched, after it they have the new values and the shortcut is stored as well.
TEST_F(OptionsDialog, FontsAndKeysAreEditedOnCopies)
{
    TUIElement *editor = TFontsAndColors::Find(StandardElements::kTextEditor);
    int changes = 0;
    // Counts the notifications of the live element. Editing the copy must cause none, and OK
    // exactly one.
    editor->SetOnChanged([&](TUIElement *) { ++changes; });
    {
        TOptionsDialog dialog(owners, TOptionsDialog::pgFontsAndColors);
        auto *elements = child<QComboBox>(dialog, "SettingsComboBox");
        ASSERT_EQ(elements->count(), 8);
        // Position 3 has to be the text editor, since the checks on that element depend on it.
        elements->setCurrentIndex(3);
        child<QPushButton>(dialog, "UseDefaultsButton")->click();
        EXPECT_EQ(editor->FontFace(), "Consolas");   // the live element waits for OK

        dialog.ShowPage(TOptionsDialog::pgKeyboard);
        auto *assign = child<QPushButton>(dialog, "AssignButton");
        // A press and a release stand for one keystroke. With a modifier alone the edit must be
        // empty again after the release.
        dialog.PressKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Control));
        dialog.ReleaseKey();
        EXPECT_TRUE(child<QLineEdit>(dialog, "ShortcutEdit")->text().isEmpty());   // Ctrl alone is no shortcut
        EXPECT_FALSE(assign->isEnabled());
        dialog.PressKey(Qt::CTRL | Qt::Key_Space);
        dialog.ReleaseKey();
        EXPECT_TRUE(assign->isEnabled());
        assign->click();
        // Assign changes only the dialog's copy of the map, so the action keeps its old keys until
        // OK.
        EXPECT_EQ(open.shortcut(), QKeySequence("Ctrl+O"));
        dialog.accept();
    }
    EXPECT_EQ(editor->FontFace(), "Courier New");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(open.shortcut(), QKeySequence("Ctrl+Space"));
    // This map gets no lookup functions and no actions, so what it knows about command 10 can only
    // come from what OK stored.
    ComPtr<TKeyboardMap> read = TKeyboardMap::Create();
    ASSERT_NE(read->Find(10), nullptr);
    // Ctrl is 0x4000 and Space is 0x20, together 0x4020.
    EXPECT_EQ(read->Find(10)->ShortCut(), 0x4020);
}

} // namespace

// The pages whose owners lie above this library read a copy when the dialog
// opens and get it back on OK (Cancel writes nothing).
TEST_F(OptionsDialog, NewsCheckShowsOnlyWithTheNewsManagerAndGoesBackToIt)
{
    {
        TOptionsDialog without(owners, TOptionsDialog::pgInternet);
        // isHidden asks for the widget's own state. isVisible would be false for every child here,
        // because the dialog itself is never shown.
        EXPECT_TRUE(child<QCheckBox>(without, "NewsUpdateCheckBox")->isHidden());
        EXPECT_TRUE(child<QSpinBox>(without, "NewsUpdateIntervalEdit")->isHidden());
        // OK must also work when there is no news owner to write to.
        without.accept();
    }
    TNewsOptions news{false, 14};
    int writes = 0;
    // The setter stores the values and counts the call, so a write that happens to bring equal
    // values is noticed too.
    owners.news = {[&] { return news; }, [&](const TNewsOptions &o) { news = o, ++writes; }};
    {
        TOptionsDialog cancelled(owners, TOptionsDialog::pgInternet);
        child<QCheckBox>(cancelled, "NewsUpdateCheckBox")->setChecked(true);
        cancelled.reject();
    }
    // The box was checked before the Cancel, so a count of 0 shows that the change stayed in the
    // dialog.
    EXPECT_EQ(writes, 0);
    TOptionsDialog dialog(owners, TOptionsDialog::pgInternet);
    auto *box = child<QCheckBox>(dialog, "NewsUpdateCheckBox");
    auto *days = child<QSpinBox>(dialog, "NewsUpdateIntervalEdit");
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(days->value(), 14);
    EXPECT_FALSE(days->isEnabled()) << "the interval follows its box";
    EXPECT_EQ(days->minimum(), 1);
    EXPECT_EQ(days->maximum(), 1000);
    box->setChecked(true);
    EXPECT_TRUE(days->isEnabled());
    days->setValue(3);
    dialog.accept();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(news.autoUpdate);
    EXPECT_EQ(news.updateInterval, 3);
}

// Four owners share one write counter. The test changes something on each of their pages, so OK
// must bring the count from 0 to exactly 4.
TEST_F(OptionsDialog, OwnedPagesReadTheirOwnersAndWriteBackOnOk)
{
    TTextEditorOptions editor;
    editor.tabStops = 8;
    TRcvXmtOptions lists;
    // Both start as false, so that the true values at the end can only come from the check box
    // that couples them.
    lists.rcvClearListOnReset = false;
    lists.rcvClearCountersOnReset = false;
    TMacroOptions macros;
    macros.vbsMacros = true; // no standard macros in this program
    macros.reload = 1;
    TJ1939Options j1939;
    // Differs from the default of 255, which lets the checks tell the owner's value from the one
    // that Reset puts in.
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
    // The J1939 page is the current one, yet controls of other pages can be edited, because all of
    // them exist from the start.
    child<QSpinBox>(dialog, "TabStopsEdit")->setValue(3);
    child<QCheckBox>(dialog, "BackspaceUnindentBox")->setChecked(true);

    // Clearing the list clears its counters and time data too.
    auto *counters = child<QCheckBox>(dialog, "RcvClearCountersOnResetCheckBox");
    EXPECT_TRUE(counters->isEnabled());
    child<QCheckBox>(dialog, "RcvClearListOnResetCheckBox")->setChecked(true);
    EXPECT_TRUE(counters->isChecked());
    // The coupled box is checked and locked while the list box is on, so the pair cannot be set to
    // a contradiction.
    EXPECT_FALSE(counters->isEnabled());
    child<QCheckBox>(dialog, "XmtRescheduleMessagesOnResetCheckBox")->setChecked(true);

    // The stored value 1 is shown as "never"; choosing "always" below must come back as 0.
    EXPECT_TRUE(child<QAbstractButton>(dialog, "ReloadNeverRadio")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "AutoShowMacroStatusCheckBox")->isEnabled()) << "no standard macros";
    child<QAbstractButton>(dialog, "ReloadAlwaysRadio")->click();

    EXPECT_EQ(child<QSpinBox>(dialog, "CTSPacksCountEdit")->value(), 16);
    // Set only to be undone: Reset returns the time to its default of 50, which is what the owner
    // has after OK.
    child<QSpinBox>(dialog, "InterpacketTimeEdit")->setValue(10);
    child<QPushButton>(dialog, "J1939ResetButton")->click();
    EXPECT_EQ(child<QSpinBox>(dialog, "CTSPacksCountEdit")->value(), 255);
    EXPECT_EQ(j1939.ctsPacksCount, 16) << "Reset changes the dialog only";
    // Comes after Reset, which would otherwise switch it on again; it shows that edits made after
    // a reset are kept.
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
    // Neither value is the default, so it is visible whether the page shows the owner's values or,
    // after Reset, the defaults.
    TAdvancedOptions advanced;
    advanced.maxMsgRead = 2000;
    advanced.sendThreadPriority = 5;
    int writes = 0, resets = 0;
    // The third function is the reset. It changes the owner directly, and the page then reads the
    // values again.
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
    // The page has gone from 2000 to the owner's new 1000 without being reopened.
    EXPECT_EQ(child<QSpinBox>(dialog, "MaxMsgReadEdit")->value(), 1000);
    // Position 5 is stored as 6, one more than the position, which also marks the page as changed
    // so that OK writes it.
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
    // The manager is a process-wide instance. It has to exist before the dialog opens and is
    // removed at the end of the test, after the dialog's block.
    TTraceManager *manager = TTraceManager::Initialize(false);
    owners.traceManager = manager;
    manager->SetDefaultBufferType(2);
    manager->SetDefaultBufferSize(100000);
    {
        TOptionsDialog dialog(owners, TOptionsDialog::pgTracer);
        auto *space = child<QLabel>(dialog, "SpaceLabel");
        // The expected text is the manager's own estimate divided by 1000 with two decimals, so
        // the label must take its number from there. A size of 10 then has to switch the unit to
        // kB.
        EXPECT_EQ(space->text(), QStringLiteral("(%1 MB)").arg(manager->CalcMemoryUsage(100000) / 1000, 0, 'f', 2));
        child<QSpinBox>(dialog, "TraceBufferSizeEdit")->setValue(10);
        EXPECT_TRUE(space->text().endsWith(" kB)")) << space->text().toStdString();
        child<QComboBox>(dialog, "TraceBufferTypeComboBox")->setCurrentIndex(3);
        EXPECT_TRUE(space->text().isEmpty()) << "a file buffer has no size";

        child<QComboBox>(dialog, "TraceTimestampsComboBox")->setCurrentIndex(2);
        // Must arrive as data format 2, while the time stamp list above hands over its position
        // unchanged.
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
    // The type is looked up by its reserved name, as its position in the list is not fixed here.
    // The cast gives null if it is not a text type, and the ASSERT below stops the test then.
    for (const auto &t : docs.Templates())
        if (t->Reserved() == "CAN Symbols")
            symbols = dynamic_cast<TTextDocTemplate *>(t.get());
    ASSERT_NE(symbols, nullptr);
    // The starting states are remembered rather than assumed. The test sets the opposite of each,
    // so it holds whatever the defaults are.
    const bool numbered = symbols->EditorLineNumbers();
    const bool recent = symbols->StoreMRU();
    TOptionsDialog dialog(owners, TOptionsDialog::pgLibrary);
    // Gives null when no entry has exactly this text, so a missing type ends the test instead of
    // crashing it.
    const auto find = [](QListWidget *list, const QString &text) {
        const QList<QListWidgetItem *> hits = list->findItems(text, Qt::MatchExactly);
        return hits.isEmpty() ? nullptr : hits.first();
    };
    QListWidgetItem *lines = find(child<QListWidget>(dialog, "LineNumbersList"), "CAN Symbols");
    // This list shows the type under its new-file name, unlike the line number list, which uses
    // the name searched for above.
    QListWidgetItem *mru = find(child<QListWidget>(dialog, "RecentFilesListBox"), symbols->FileNewName());
    ASSERT_TRUE(lines && mru);
    EXPECT_EQ(lines->checkState() == Qt::Checked, numbered);
    lines->setCheckState(numbered ? Qt::Unchecked : Qt::Checked);
    mru->setCheckState(recent ? Qt::Unchecked : Qt::Checked);
    auto *grid = child<QTableWidget>(dialog, "DirGrid");
    int row = -1;
    // Rows are recognised by the type's first open filter in column 0; if none matches, row stays
    // -1 and the next check stops the test.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == symbols->GetOpenFilterName(0))
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_FALSE(grid->item(row, 0)->flags() & Qt::ItemIsEditable) << "only the folder column is edited";
    // Column 1 holds the folder. The variable is stored as written and not expanded, as the last
    // check shows.
    grid->item(row, 1)->setText("$(LibDir)/Symbols");
    dialog.accept();
    EXPECT_EQ(symbols->EditorLineNumbers(), !numbered);
    EXPECT_EQ(symbols->StoreMRU(), !recent);
    EXPECT_EQ(symbols->DefaultPath(), "$(LibDir)/Symbols");
}

// Without a J1939 owner the page can be neither shown nor enabled. With one, its choice goes to
// the application settings and not to the J1939 options.
TEST_F(OptionsDialog, J1939AutoValuesAreTheApplicationsAndShowOnlyWithTheAddIn)
{
    {
        TOptionsDialog without(owners, 0);
        EXPECT_FALSE(without.ShowPage(TOptionsDialog::pgJ1939AutoValues));
        EXPECT_FALSE(without.IsPageEnabled(TOptionsDialog::pgJ1939AutoValues));
    }
    TJ1939Options j1939;
    owners.j1939 = {[&] { return j1939; }, [&](const TJ1939Options &o) { j1939 = o; }};
    settings.m_strAutoValues = QString(); // no value computed
    {
        TOptionsDialog cancelled(owners, TOptionsDialog::pgJ1939AutoValues);
        // The page has to be filled before there is anything to select. Selecting everything and
        // cancelling must leave the setting empty.
        cancelled.J1939AutoValuesPage()->Fill();
        cancelled.J1939AutoValuesPage()->SelectAll(true);
        cancelled.reject();
    }
    EXPECT_EQ(settings.m_strAutoValues, QString());
    TOptionsDialog dialog(owners, TOptionsDialog::pgJ1939AutoValues);
    ASSERT_EQ(dialog.CurrentPage(), TOptionsDialog::pgJ1939AutoValues);
    EXPECT_TRUE(dialog.IsPageEnabled(TOptionsDialog::pgJ1939AutoValues));
    QTreeWidgetItem *node = dialog.Tree()->currentItem();
    ASSERT_TRUE(node->parent());
    // Every tree node carries its page number in UserRole, which identifies the parent here
    // without relying on its caption.
    EXPECT_EQ(node->parent()->data(0, Qt::UserRole).toInt(), int(TOptionsDialog::pgJ1939)) << "a child of the J1939 node";
    TJ1939AutoValuesPage *page = dialog.J1939AutoValuesPage();
    page->Fill();
    ASSERT_GT(page->ItemCount(), 0);
    EXPECT_EQ(page->SelectedCount(), 0);
    page->SelectAll(true);
    dialog.accept();
    // A full selection is stored as the one word "All" and not as a list of values.
    EXPECT_EQ(settings.m_strAutoValues, QStringLiteral("All"));
}

// A page without its owner stays in the notebook but holds exactly one label that explains it; a
// page that has its owner holds none.
TEST_F(OptionsDialog, PagesWithoutOwnerSayWhy)
{
    TOptionsDialog dialog(owners, 0);
    for (int page : {TOptionsDialog::pgTextEditor, TOptionsDialog::pgTracer, TOptionsDialog::pgMacros}) {
        EXPECT_FALSE(dialog.IsPageEnabled(page));
        // The notebook's widgets are indexed by page number, so page constants and stack order
        // must stay in step.
        EXPECT_EQ(dialog.findChild<QStackedWidget *>("Notebook")->widget(page)->findChildren<QLabel *>("NotAvailableLabel").size(), 1)
            << page;
    }
    EXPECT_TRUE(dialog.IsPageEnabled(TOptionsDialog::pgGeneral));
    EXPECT_TRUE(dialog.findChild<QStackedWidget *>("Notebook")->widget(TOptionsDialog::pgGeneral)->findChildren<QLabel *>("NotAvailableLabel").isEmpty());
}

// The folder menus: default folders put in a variable's form; Browse starts
// at the expanded folder and puts back the choice collapsed to the variables
// allowed there (a type's folder: the library and the program's folders).
TEST_F(OptionsDialog, FolderMenusBrowseFromTheExpandedFolderAndCollapse)
{
    // Gives the variables fixed folders that overlap on purpose: Lib lies inside Docs, so a path
    // below it fits two variables. Variables not listed get an empty folder.
    TPathVariables variables([](TPathVariables::Variable v, const QString &) -> QString {
        switch (v) {
        case TPathVariables::CurDir: return QStringLiteral("/home/u/Work");
        case TPathVariables::PrjDir: return QStringLiteral("/home/u/Docs/Project");
        case TPathVariables::LibDir: return QStringLiteral("/home/u/Docs/Lib");
        case TPathVariables::Desktop: return QStringLiteral("/home/u/Desk");
        case TPathVariables::MyDocsDir: return QStringLiteral("/home/u/Docs");
        default: return QString();
        }
    });
    TPathVariables::SetInstance(&variables);
    QStringList starts;
    QString answer;
    // Replaces the folder dialog. Each call records where browsing would start and returns the
    // prepared answer; an empty answer acts as Cancel.
    TFolderMenu::SetBrowser([&](QWidget *, const QString &start) { starts << start; return answer; });
    TDocuments docs;
    docs.AddBuiltInTypes();
    owners.documents = &docs;
    {
        TOptionsDialog dialog(owners, TOptionsDialog::pgLibrary);
        auto *libDir = child<QLineEdit>(dialog, "LibDirEdit");
        QMenu *menu = child<QToolButton>(dialog, "LibDirButton")->menu();
        ASSERT_TRUE(menu);
        QStringList forms;
        // Collects the entries of all submenus in order. $(CommonDocsDir) is expected among them
        // although no folder is given for it here, so the menu offers forms and not existing
        // folders.
        for (QAction *a : menu->actions())
            if (a->menu())
                for (QAction *d : a->menu()->actions())
                    forms << d->data().toString();
        EXPECT_EQ(forms, (QStringList{"$(Desktop)", "$(MyDocsDir)", "$(CommonDocsDir)"}));
        // The last submenu lists the variables in the order just checked for this menu, so
        // position 1 is $(MyDocsDir).
        menu->actions().last()->menu()->actions().at(1)->trigger();
        EXPECT_EQ(libDir->text(), "$(MyDocsDir)");

        libDir->setText("$(MyDocsDir)/Lib");
        answer = "/home/u/Desk/Library";
        static_cast<TFolderMenu *>(menu)->Browse();
        // The start folder is "$(MyDocsDir)/Lib" with the variable replaced by /home/u/Docs.
        EXPECT_EQ(starts.last(), "/home/u/Docs/Lib");
        EXPECT_EQ(libDir->text(), "$(Desktop)/Library");
        answer.clear();
        static_cast<TFolderMenu *>(menu)->Browse();
        EXPECT_EQ(libDir->text(), "$(Desktop)/Library") << "Cancel keeps the folder";

        auto *tempDir = child<QLineEdit>(dialog, "TraceTempDirEdit");
        QMenu *tempMenu = child<QToolButton>(dialog, "TraceTempDirButton")->menu();
        tempMenu->actions().last()->menu()->actions().at(0)->trigger();
        // The trace folder's menu starts with $(PrjDir), which the library folder's menu does not
        // offer at all.
        EXPECT_EQ(tempDir->text(), "$(PrjDir)");

        // The grid's row: the library and the program's folders only.
        auto *grid = child<QTableWidget>(dialog, "DirGrid");
        ASSERT_GT(grid->rowCount(), 0);
        grid->item(0, 1)->setText(QString());
        // Browsing works on the current cell, so the row has to be selected first.
        grid->setCurrentCell(0, 1);
        answer = "/home/u/Docs/Lib/Symbols";
        dialog.BrowseGridFolder();
        EXPECT_EQ(starts.last(), QDir::currentPath()) << "an empty folder browses from the current folder";
        // The path lies below both /home/u/Docs and /home/u/Docs/Lib; the longer match must win,
        // otherwise it would read $(MyDocsDir)/Lib/Symbols.
        EXPECT_EQ(grid->item(0, 1)->text(), "$(LibDir)/Symbols");
        answer = "/home/u/Docs/Other";
        dialog.BrowseGridFolder();
        EXPECT_EQ(grid->item(0, 1)->text(), "$(MyDocsDir)/Other");
        answer = "/home/u/Work/Other";
        dialog.BrowseGridFolder();
        EXPECT_EQ(grid->item(0, 1)->text(), "/home/u/Work/Other") << "the current folder is not allowed there";
        dialog.reject();
    }
    // Both replacements refer to local variables of this test and must be gone before it returns.
    TFolderMenu::SetBrowser({});
    TPathVariables::SetInstance(nullptr);
}

// Tries the reset twice, first with the default layout missing and then with it present, and
// compares the bytes of the current layout after each.
TEST_F(OptionsDialog, ResetLayoutCopiesTheDefaultOverTheCurrentLayout)
{
    QTemporaryDir dir;
    const QString current = dir.filePath("Veltrix.dsk");
    const QString shipped = dir.filePath("Veltrix.default.dsk");
    QFile f(current);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Root]\r\nWindowCount=5\r\n");
    f.close();
    int loads = 0;
    QStringList warnings;
    // Records the message and answers OK, so that the warning does not wait for a user. The former
    // presenter is kept and put back at the end.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        warnings << r.Content;
        return int(mrOk);
    });
    // Only the path is set; the file does not exist until later, which gives the first half of the
    // test its failing case.
    owners.defaultLayoutFile = shipped;
    owners.layoutFile = [&] { return current; };
    owners.loadLayout = [&] { ++loads; };
    TOptionsDialog dialog(owners, TOptionsDialog::pgWindows);
    EXPECT_TRUE(child<QPushButton>(dialog, "ResetLayoutButton")->isEnabled());
    EXPECT_FALSE(dialog.ResetLayout()) << "no default layout";
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains("Veltrix.default.dsk"));
    // A failed reset must not load the layout either, as that would drop the current window
    // arrangement for nothing.
    EXPECT_EQ(loads, 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Root]\r\nWindowCount=5\r\n")) << "nothing copied";
    // Closed again before the reset that replaces this file; the same QFile object is then
    // reopened to read the new content.
    f.close();

    QFile d(shipped);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("[Root]\r\nWindowCount=0\r\n");
    // Closing flushes the text to disk, so the copy made by the click finds the whole file.
    d.close();
    child<QPushButton>(dialog, "ResetLayoutButton")->click();
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Root]\r\nWindowCount=0\r\n"));
    SetMessageBoxPresenter(previous);
}

// Asks for help on three pages, once by the button and twice by calling ShowHelp, and expects one
// topic number for each, in that order.
TEST_F(OptionsDialog, HelpOpensTheTopicOfTheCurrentPage)
{
    QList<int> contexts;
    owners.showHelp = [&](int context) { contexts << context; };
    TOptionsDialog dialog(owners, TOptionsDialog::pgTracer);
    child<QPushButton>(dialog, "HelpButton")->click();
    dialog.ShowPage(TOptionsDialog::pgWindows);
    dialog.ShowHelp();
    // Needed before the page can be shown; otherwise the last request would still come from the
    // Windows page.
    dialog.RevealAdvancedPage();
    dialog.ShowPage(TOptionsDialog::pgAdvanced);
    dialog.ShowHelp();
    EXPECT_EQ(contexts, (QList<int>{10408, 10414, 10400}));
    // With no help function set, a newly opened dialog must disable its button.
    owners.showHelp = nullptr;
    TOptionsDialog without(owners, 0);
    EXPECT_FALSE(child<QPushButton>(without, "HelpButton")->isEnabled());
}
