// The panel's signal and properties commands on a real panel, offscreen:
// Select Signal and Clear Signal over the selection in one undo step, the
// selected instruments' lists in the host's properties window, the
// properties requests, the double click, Fit to Image, Fit to Background,
// Fit to Contents
// and the status bar's selection items while a drag runs.
#include "packages/toolwindows/PropertiesWindow.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelSelection.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ui/PanelPictures.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"

#include "common/AfxMessageBox.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/Trend.h"

#include <QClipboard>

#include <gtest/gtest.h>

using namespace GaugeTypes;

namespace {

// The command number bar() runs through ExecuteCommand; the tests count on it leaving one new bar
// as the selection.
constexpr int kAddBar = 5;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// The host's properties window as a log of its calls; the rest of the
// private application interface is never called by the panel here.
class TPropertiesLog final : public IApplication
{
public:
    // One short text per call, in call order, such as "add 1", "show 1" or "clear". Tests compare
    // whole sequences and may empty it at any moment, since the cookies are counted from lists and
    // not from here.
    QStringList calls;
    // Held as the host's window holds them.
    QList<ComPtr<IVTProperties>> lists;
    // No properties window open: lists are refused with cookie 0.
    bool closed = false;
    // Refuses whatever interface is asked for and nulls the caller's pointer, as COM requires on
    // failure.
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is fixed because the log is a local of the test body and must not be destroyed by
    // a ComPtr. The panel outlives it, being deleted in TearDown, so tests detach it with
    // SetPropertiesHost({}) before they end.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // When set, the program's properties window takes the lists too (its
    // cookies are the same while it was empty at the start).
    TPropertiesWindow *window = nullptr;
    // Emptying lists also restarts the numbering when no window is attached: the next list added
    // gets cookie 1 again.
    void ClearProperties() override
    {
        calls << QStringLiteral("clear");
        lists.clear();
        if (window)
            window->Clear();
    }
    // Without a window the cookie is the length of lists after the append, so the first list gets
    // 1 and 0 stays free to mean a refusal. With a window attached its own cookie is passed on,
    // and that is the one logged.
    int32_t AddProperties(IVTProperties *properties) override
    {
        if (closed) {
            calls << QStringLiteral("add refused");
            return 0;
        }
        lists << ComPtr<IVTProperties>(properties);
        const int32_t cookie = window ? window->AddProperties(properties) : int32_t(lists.size());
        calls << QStringLiteral("add %1").arg(cookie);
        return cookie;
    }
    // The entry stays in lists, so a cookie is not given out twice between two clears: after "add
    // 1" and "remove 1" the next list gets 2. It follows that lists.value(0) is the current list
    // only when a clear came before it.
    void RemoveProperties(int32_t cookie) override
    {
        calls << QStringLiteral("remove %1").arg(cookie);
        if (window)
            window->RemoveProperties(cookie);
    }
    // Cookie 0 asks for all the added lists together; the tests see it when several instruments
    // are selected.
    void ShowProperties(int32_t cookie) override
    {
        calls << QStringLiteral("show %1").arg(cookie);
        if (window)
            window->ShowProperties(cookie);
    }
    // Logged as a plain add: no "show" entry follows.
    int32_t AddAndShowProperties(IVTProperties *properties) override { return AddProperties(properties); }
    bool ContainsProperties(int32_t) override { return false; }
    void UpdateProperties() override {}
    void ResetAdvancedOptions() override {}
    void WriteAdvancedSettings() override {}
    ComPtr<IUnknown> GetCommands() override { return {}; }
    ComPtr<IUnknown> GetFontsAndColors() override { return {}; }
    bool GetUserHasAdminRights() override { return false; }
    int64_t GetInstanceHandle() override { return 0; }
    ComPtr<IUnknown> GetStandardMacroFiles() override { return {}; }
    ComPtr<IUnknown> GetTraceManager() override { return {}; }
    ComPtr<IUnknown> GetUserTools() override { return {}; }
    QString GetArgumentVariableName(int32_t) override { return {}; }
    uint32_t GetStyleColor(int32_t) override { return 0; }
    int32_t GetSignalNameDisplayMode() override { return 0; }
    const TypeLib *GetTypeLib() override { return nullptr; }
    // The number of decimals that new instruments take into their value format; a test sets it
    // through the field below.
    int32_t GetDecimalPlaces() override { return decimals; }
    int decimals = 1;
    void OutputMessage(const QString &, int32_t) override {}
    bool GetJ1939Enabled() override { return false; }
    QString GetHelpFile() override { return {}; }
    int64_t GetDialogHandle() override { return 0; }
    void SetDialogHandle(int64_t) override {}
    QString GetStyleName() override { return {}; }
    QString GetDarkSkinFileName() override { return {}; }
    int32_t GetLanguage() override { return 0; }
    int32_t AddSymbolsToProject() override { return 0; }
    // Hands the text back unchanged, so anything passed through it keeps its wording.
    QString Translate(const QString &text) override { return text; }
    void OpenProjectAsync(const QString &) override {}
    ComPtr<IDispatch> CreateProject() override { return {}; }
    ComPtr<IDispatch> CreateCANAccessClient() override { return {}; }
    bool GetAutoSaveOnApply() override { return false; }
    bool GetDebugLogEnabled() override { return false; }
    void ExecuteCommandAsync(const QString &) override {}
};
#pragma GCC diagnostic pop

// Gives each test a fresh signal list and a visible panel, with short helpers to reach the editor,
// the canvas and the status bar. Tests send real mouse and key events to the canvas and then read
// the selection, the host's log or the labels.
class PanelCommands : public ::testing::Test
{
protected:
    // The order matters: the signal list must exist before TAutoSignals wraps it, and the panel is
    // handed that wrapper once it has been built.
    void SetUp() override
    {
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        panel = new TInstrumentsPanel;
        panel->SetSettings(TPanelSettings());
        panel->Editor().ResetAutoPosition();
        panel->SetSignals(signalsAuto);
        // The size has to hold the points the tests use as empty spots: (600, 400), and (630, 430)
        // at the end of a selection band.
        panel->resize(640, 480);
        panel->show();
    }
    // The select dialog callbacks are static and may capture locals of the finished test by
    // reference, so they are dropped first. Then the objects go in the reverse order of their
    // making, the panel before the signals it uses.
    void TearDown() override
    {
        TAutoSignals::SetSelectDialogs({}, {});
        delete panel;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    TPanelEditor &editor() const { return panel->Editor(); }
    // Asked for anew on each use, because the active scene, and its canvas with it, can change
    // during a test.
    QWidget *canvas() const { return panel->ActiveScene()->Canvas(); }
    // Adds a bar as the toolbar command would and returns it by way of the selection, so a call
    // also replaces what was selected before. The result is null if nothing got selected.
    QWidget *bar() const
    {
        panel->ExecuteCommand(kAddBar);
        return editor().SelectedControls().value(0);
    }
    QString item(const char *name) const
    {
        auto *label = panel->StatusBar()->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TInstrumentsPanel *panel = nullptr;
};

} // namespace

// Covers binding, clearing and undo for one and for several instruments, then the cases in which
// the command is disabled. Undo replaces the widgets, so the pointers are taken from the selection
// again after it.
TEST_F(PanelCommands, SelectSignalAndClearSignalActOnTheSelectionInOneUndoStep)
{
    signalList->AddSignal(QStringLiteral("Speed"));
    signalList->AddSignal(QStringLiteral("Rpm"));
    QWidget *a = bar();
    QWidget *b = bar();
    QStringList previous;
    // Stands in for the modal dialog: it notes the name of the previous signal, or "-" for none,
    // and picks Speed each time.
    TAutoSignals::SetSelectDialogs(
        [&](IVTSignal *prev) {
            previous << (prev ? prev->Name() : QStringLiteral("-"));
            return signalsAuto->Item(Variant(QStringLiteral("Speed")));
        },
        {});
    EXPECT_FALSE(editor().CanClearSignal()) << "nothing bound";
    // With false the selection is replaced, with true the instrument is added to it; here that
    // ends with a and b both selected.
    editor().Select(a, false);
    editor().Select(b, true);
    ASSERT_TRUE(editor().CanSelectSignal());
    editor().SelectSignal();
    // A single entry also proves that the dialog was asked once for both instruments and not once
    // for each.
    EXPECT_EQ(previous, QStringList {QStringLiteral("-")}) << "no previous signal for several";
    EXPECT_EQ(panel->BindingCount(), 2);
    for (QWidget *w : {a, b})
        EXPECT_EQ(InstrumentAccess::SignalName(w), QStringLiteral("Speed"));
    editor().Undo();
    EXPECT_EQ(panel->BindingCount(), 0) << "one step for both";
    // Undo made the instruments anew from their saved state, selected.
    ASSERT_EQ(editor().SelectedControls().size(), 2);
    // From here on the earlier values of a and b point to widgets that are gone, so both must be
    // replaced before the next use.
    a = editor().SelectedControls()[0];
    b = editor().SelectedControls()[1];

    editor().Select(a, false);
    // Called twice on purpose: the first call finds a unbound and logs "-", the second finds the
    // signal just bound and logs "Speed".
    editor().SelectSignal();
    editor().SelectSignal();
    EXPECT_EQ(previous.last(), QStringLiteral("Speed")) << "the one instrument's signal is the previous one";
    // Now a is bound and b is not. One bound instrument in the selection is enough to allow
    // clearing, and the count goes from 1 to 0.
    editor().Select(b, true);
    ASSERT_TRUE(editor().CanClearSignal());
    editor().ClearSignal();
    EXPECT_EQ(panel->BindingCount(), 0);
    EXPECT_TRUE(InstrumentAccess::SignalName(a).isEmpty());
    editor().Undo();
    EXPECT_EQ(panel->BindingCount(), 1) << "the cleared binding comes back";
    // The instrument is read from the selection, not through a, because this undo has made it anew
    // as well.
    EXPECT_EQ(InstrumentAccess::SignalName(editor().SelectedControls().value(0)), QStringLiteral("Speed"));

    // A clock in the selection disables Select Signal; so does run mode.
    QWidget *clock = editor().InsertAt(ctClock, QPoint(300, 200));
    // A bar alone allows the command, which shows that it is the clock added next that forbids it.
    editor().Select(bar(), false);
    EXPECT_TRUE(editor().CanSelectSignal());
    editor().Select(clock, true);
    EXPECT_FALSE(editor().CanSelectSignal());
    // Takes the clock out of the selection first, so that the lock is the one remaining reason for
    // the refusal below.
    editor().Select(bar(), false);
    panel->SetLocked(true);
    EXPECT_FALSE(editor().CanSelectSignal());
}

// Follows the cookies through selection changes, then checks the scene's rows and the ways to ask
// for an instrument's properties. The expected numbers depend on every earlier add since the last
// clear, so a new step in between shifts them.
TEST_F(PanelCommands, SelectedInstrumentsListsGoToThePropertiesWindowAndTheRequestsFollow)
{
    TPropertiesLog host;
    // Attaching the host with nothing selected logs nothing; the first two entries below come from
    // the new bar.
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    QWidget *a = bar();
    EXPECT_EQ(host.calls, (QStringList {"add 1", "show 1"}));
    QWidget *b = bar();
    // The old list is removed before the new one is added. b gets 2 and not 1, since a removed
    // list still counts in the log's numbering.
    EXPECT_EQ(host.calls.mid(2), (QStringList {"remove 1", "add 2", "show 2"})) << "a went out of the selection";
    editor().Select(a, true);
    // a comes back as a new list with cookie 3; its earlier cookie 1 is not used again. b keeps
    // its list and its cookie 2.
    EXPECT_EQ(host.calls.mid(5), (QStringList {"add 3", "show 0"})) << "both shown together";
    EXPECT_EQ(editor().PropertiesCookie(a), 3);
    EXPECT_EQ(editor().PropertiesCookie(b), 2);
    EXPECT_EQ(panel->PropertiesRequest(), TInstrumentsPanel::prControl);
    editor().UnselectAll();
    EXPECT_EQ(host.calls.last(), QStringLiteral("clear")) << "an empty selection clears the window";

    // A signal dropped on the one instrument shows its list.
    signalList->AddSignal(QStringLiteral("Speed"));
    host.calls.clear();
    // Nothing is selected at this point, so the drop finds b by the position, the centre of its
    // rectangle.
    ASSERT_TRUE(editor().DropSignal(QStringLiteral("Speed"), b->geometry().center(), false));
    EXPECT_EQ(host.calls.last(), QStringLiteral("show %1").arg(editor().PropertiesCookie(b)));

    // The scene's request takes the instruments' lists away and adds the
    // scene's rows, which write through to the scene.
    editor().Select(a, false);
    host.calls.clear();
    panel->Actions().RunSceneProperties();
    EXPECT_EQ(panel->PropertiesRequest(), TInstrumentsPanel::prScene);
    // The scene's list is added with no show call after it. The clear before it is why its cookie
    // is 1.
    ASSERT_EQ(host.calls, (QStringList {"clear", "add 1"}));
    IVTProperties *rows = host.lists.value(0).get();
    ASSERT_TRUE(rows);
    QStringList names;
    // Rows are numbered from 1, as in COM collections. Further down they are looked up by name,
    // and that is not the displayed text: "ControlCount" is the row displayed as "Controls".
    for (int i = 1; i <= rows->Count(); ++i)
        names << rows->Item(Variant(int32_t(i)))->DisplayName();
    EXPECT_EQ(names, (QStringList {"Name", "Controls", "Switch Value", "Background Color", "Background Image",
                                   "Image Alignment", "Image Transparent"}));
    // Two for the bars a and b, the instruments on the scene.
    EXPECT_EQ(rows->Item(Variant(QStringLiteral("ControlCount")))->AsInteger(), 2);
    EXPECT_TRUE(rows->Item(Variant(QStringLiteral("ControlCount")))->IsReadOnly());
    rows->Item(Variant(QStringLiteral("SceneTrigValue")))->setValue(Variant(2.5));
    EXPECT_EQ(panel->ActiveScene()->SceneTrigValue(), 2.5);
    rows->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("Main"));
    EXPECT_EQ(panel->ActiveScene()->objectName(), QStringLiteral("Main"));
    int refused = 0;
    // Counts the message in place of opening a modal box, which would hold up the test. The
    // presenter in use before is kept and put back right after the one call that needs this.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &) {
        ++refused;
        return mrOk;
    });
    rows->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("1 bad"));
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(panel->ActiveScene()->objectName(), QStringLiteral("Main")) << "a refused name is kept";
    // In run mode the scene's rows are read-only.
    panel->SelectScene(true);
    // Read from the host again, not through rows: that is a bare pointer, and the list behind it
    // can be released once the log is cleared.
    EXPECT_TRUE(host.lists.value(0)->Item(Variant(QStringLiteral("SceneTrigValue")))->IsReadOnly());

    // Alt+Enter and a double click on the one selected instrument ask for it.
    panel->SetPropertiesRequest(TInstrumentsPanel::prPanel);
    // The request was set to the panel just before, so finding the control afterwards proves that
    // the key changed it. The double click below is checked in the same way.
    QTest::keyClick(canvas(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(panel->PropertiesRequest(), TInstrumentsPanel::prControl);
    panel->SetPropertiesRequest(TInstrumentsPanel::prPanel);
    // A double click begins with a press on an instrument that can be dragged, so its position is
    // noted to show that no move came of it.
    const QPoint at = a->pos();
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, a->geometry().center());
    EXPECT_EQ(panel->PropertiesRequest(), TInstrumentsPanel::prControl);
    EXPECT_EQ(a->pos(), at) << "the double click moves nothing";
    panel->SetPropertiesHost({});
}

// The instrument was selected while no properties window was open (the host
// gave no cookie): Properties... opens one, and the instrument's list goes to
// it and is shown there.
TEST_F(PanelCommands, PropertiesOfAnInstrumentSelectedBeforeThePropertiesWindowOpenedReachIt)
{
    TPropertiesLog host;
    host.closed = true;
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    QWidget *a = bar();
    // A refused list is not followed by a show call, and the instrument is left with cookie 0, the
    // sign that the window does not hold it.
    EXPECT_EQ(host.calls, QStringList {QStringLiteral("add refused")});
    EXPECT_EQ(editor().PropertiesCookie(a), 0);
    host.closed = false;
    host.calls.clear();
    // Opening the window does not send the list by itself: the log was emptied after closed went
    // false, and both entries below come from this key press.
    QTest::keyClick(canvas(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(host.calls, (QStringList {"add 1", "show 1"}));
    EXPECT_EQ(editor().PropertiesCookie(a), 1);
    panel->SetPropertiesHost({});
}

// Covers three ways of fitting: the box to its picture, the window to the background, and the
// window to the instruments. The window is never resized here; a hook takes the size it would get.
TEST_F(PanelCommands, FitToImageAndFitToBackgroundTakeThePicturesSize)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    // 70 x 30 is unlike the other sizes in this test, so a match can come only from the picture.
    QImage image(70, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file));

    auto *box = qobject_cast<TPictureBox *>(editor().InsertAt(ctPictureBox, QPoint(16, 16)));
    ASSERT_TRUE(box);
    EXPECT_FALSE(editor().CanFitToImage()) << "no picture yet";
    box->SetImageFile(file);
    // Set after the picture, so the size before the command is 200 x 150 whatever loading did to
    // the box.
    box->resize(200, 150);
    ASSERT_TRUE(editor().CanFitToImage());
    editor().FitToImage();
    EXPECT_EQ(box->size(), QSize(70, 30));
    // Unlike the undo of a signal change, this one keeps the widget, so box stays valid and is
    // read directly.
    editor().Undo();
    EXPECT_EQ(box->size(), QSize(200, 150)) << "undoable as a resize";

    QList<QSize> fitted;
    QList<bool> keepMaximized;
    // Records what the panel asks of its window. The flag tells whether a maximized window should
    // be left as it is: false for the background, true for the contents.
    panel->SetFitClientHook([&](QSize s, bool unlessMaximized) {
        fitted << s;
        keepMaximized << unlessMaximized;
    });
    // The action's enabled state is worked out by UpdateState, so it has to run after each change
    // of the background and before the check.
    panel->Actions().UpdateState(nullptr);
    EXPECT_FALSE(panel->Actions().FitToBackground->isEnabled());
    // Called directly, past the disabled action, to show that the method itself asks for no size
    // without a background.
    panel->FitToBackground();
    EXPECT_TRUE(fitted.isEmpty());
    panel->ActiveScene()->SetBackImagePath(file);
    panel->Actions().UpdateState(nullptr);
    ASSERT_TRUE(panel->Actions().FitToBackground->isEnabled());
    // QAction::trigger does nothing on a disabled action, hence the ASSERT before it.
    panel->Actions().FitToBackground->trigger();
    EXPECT_EQ(fitted, QList<QSize> {QSize(70, 30)});
    EXPECT_EQ(keepMaximized, QList<bool> {false}) << "no check of the window state";

    // Fit to Contents: the right-most and lowest edges, the status bar
    // added in design mode.
    fitted.clear();
    panel->ActiveScene()->SetBackImagePath(QString());
    // The box ends at 100 + 200 = 300 and 50 + 150 = 200. The bar ends at 30 and 30, so it must
    // not affect the result.
    box->setGeometry(100, 50, 200, 150);
    bar()->setGeometry(10, 10, 20, 20);
    panel->FitToContents();
    // Switches from design to run mode between the two fits: the first size includes the height of
    // the status bar, the second does not.
    panel->RunModeAction();
    panel->FitToContents();
    ASSERT_EQ(fitted.size(), 2);
    EXPECT_EQ(fitted[0], QSize(300, 200 + panel->StatusBar()->sizeHint().height()));
    EXPECT_EQ(fitted[1], QSize(300, 200));
    EXPECT_TRUE(keepMaximized.last());
}

// Reads the status bar's labels with no selection, with one bar, during a drag, with a bound
// signal and with two instruments.
TEST_F(PanelCommands, TheStatusBarShowsTheSelectionAndWhereADragGoes)
{
    EXPECT_TRUE(item("CtrlCoordStatusItem").isEmpty()) << "no selection";
    QWidget *a = bar();
    // A geometry set directly on the widget does not pass through the editor, so the status bar is
    // refreshed by hand here and the selection frame further down.
    a->setGeometry(8, 8, 40, 100);
    panel->UpdateStatusBar();
    EXPECT_EQ(item("CtrlNameStatusItem"), QStringLiteral("Bar1"));
    EXPECT_EQ(item("CtrlSignalStatusItem"), QStringLiteral("No signal"));

    // While the frame is dragged the items tell where it would land.
    editor().Selection()->UpdateTracker();
    // (20, 20) lies inside the bar, which covers 8 to 48 across and 8 to 108 down, so the press
    // takes hold of it and starts no selection band.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas(), QPoint(40, 30));
    QTest::mouseMove(canvas(), QPoint(60, 40));
    // The mouse has gone 40 right and 20 down, which from (8, 8) would give (48, 28). The expected
    // y is 24 because the drag snaps, and the text already shows the snapped place while the
    // button is held.
    EXPECT_EQ(item("CtrlCoordStatusItem"), QStringLiteral("48, 24"));
    EXPECT_EQ(item("CtrlSizeStatusItem"), QStringLiteral("40, 100"));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(60, 40));
    // The release puts the bar exactly where the items had said it would land.
    EXPECT_EQ(a->pos(), QPoint(48, 24));

    // The long name, or the short name when that is empty; "&" shown as itself.
    TSignal *sig = signalList->AddSignal(QStringLiteral("A&B"));
    // The signal was given nothing but its name, so the fallback to the short name is what gets
    // shown.
    panel->SetSignalNameDisplayMode(2);
    panel->SetControlSignal(a, signalsAuto->Item(Variant(QStringLiteral("A&B"))).get());
    panel->UpdateStatusBar();
    EXPECT_EQ(item("CtrlSignalStatusItem"), QStringLiteral("A&B"));
    (void)sig;
    bar();
    // The new bar is selected by bar() and a is added to it, making two. The labels follow without
    // a call to UpdateStatusBar, since a selection change refreshes them.
    editor().Select(a, true);
    EXPECT_EQ(item("CtrlNameStatusItem"), QStringLiteral("2 objects selected"));
    EXPECT_TRUE(item("CtrlSignalStatusItem").isEmpty());
}

// The items' pictures follow the selection and the program's style; the
// scene item is as wide as the widest scene name, whichever scene is shown.
TEST_F(PanelCommands, TheStatusBarsPicturesFollowTheSelectionAndTheStyle)
{
    using namespace PanelPictures;
    // Turns the label's pixmap into a QImage, which can be compared by content. A label without a
    // picture gives a null image, the same as picture(-1).
    auto shown = [this](const char *name) {
        auto *label = panel->StatusBar()->findChild<QLabel *>(QLatin1String(name));
        return label ? label->pixmap().toImage() : QImage();
    };
    auto *structure = panel->StatusBar()->findChild<QToolButton *>(QStringLiteral("StructureStatusItem"));
    ASSERT_TRUE(structure);
    // Gives the expected image for a picture number; any negative number stands for no picture.
    auto picture = [](int number) { return number < 0 ? QImage() : StatusPicture(number).toImage(); };
    QWidget *a = bar();
    QWidget *b = bar();
    struct TCase {
        bool dark;
        int selected;
        bool paneShown;
        int position, size, signal, pane; // -1: no picture
    };
    // Position and size show for one or more instruments and have a dark variant. The signal
    // picture shows for exactly one and is the same in both styles. The last case comes after a
    // selection of two, so it also proves that the pictures go away again.
    const TCase cases[] = {
        {false, 0, false, -1, -1, -1, spStructureHidden},
        {false, 1, true, spPosition, spSize, spSignal, spStructureShown},
        {true, 1, false, spPositionDark, spSizeDark, spSignal, spStructureHiddenDark},
        {true, 2, true, spPositionDark, spSizeDark, -1, spStructureShownDark},
        {true, 0, false, -1, -1, -1, spStructureHiddenDark},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dark << c.selected << c.paneShown);
        TInstrumentsPanel::TLook look;
        look.Dark = c.dark;
        panel->ApplyLook(look);
        // The cases share one panel, so each starts from an empty selection and sets the style and
        // the pane itself; none depends on what the one before left.
        editor().UnselectAll();
        if (c.selected > 0)
            editor().Select(a, false);
        if (c.selected > 1)
            editor().Select(b, true);
        panel->Structure().SetVisible(c.paneShown);
        panel->UpdateStatusBar();
        EXPECT_EQ(shown("CtrlCoordStatusPicture"), picture(c.position));
        EXPECT_EQ(shown("CtrlSizeStatusPicture"), picture(c.size));
        EXPECT_EQ(shown("CtrlSignalStatusPicture"), picture(c.signal));
        EXPECT_EQ(structure->icon().pixmap(16, 16).toImage(), picture(c.pane));
        EXPECT_EQ(structure->isChecked(), c.paneShown);
    }

    auto *scene = panel->StatusBar()->findChild<QLabel *>(QStringLiteral("SceneStatusItem"));
    ASSERT_TRUE(scene);
    TScene *first = panel->ActiveScene();
    panel->AddScene(QStringLiteral("AMuchLongerSceneName"));
    panel->UpdateStatusBar();
    // The first bound measures the name in the canvas's font and adds 10 pixels; the second uses
    // the label's own font and the room inside its frame.
    const QFontMetrics fm(first->Canvas()->font());
    const int width = scene->width();
    EXPECT_GE(width, fm.horizontalAdvance(QStringLiteral("AMuchLongerSceneName")) + 10);
    EXPECT_GE(scene->contentsRect().width(), scene->fontMetrics().horizontalAdvance(QStringLiteral("AMuchLongerSceneName")))
        << "the name is never cut";
    // The width is compared before and after switching scenes, so it must come from the longest
    // name and not from the one shown.
    panel->ActivateScene(1);
    EXPECT_EQ(scene->width(), width) << "the items after it stay in place";
    // The last scene is the one with the long name. The width shrinks without a call to
    // UpdateStatusBar, so removing a scene refreshes the item.
    panel->RemoveScene(panel->Scenes().last());
    EXPECT_LT(scene->width(), width) << "narrower again with the long name gone";
}

// Compares the popup's entries for a bar, a meter, a bitmap list and a mixed selection. bar() and
// InsertAt both select what they add, so each check sees the newest instrument.
TEST_F(PanelCommands, TheControlPopupOffersResetMinMaxAndEditBitmapsForTheirKindsOnly)
{
    // Builds the popup anew for the present selection on each call and owns it, so it is deleted
    // on return. It lists top-level entries and leaves out the "&" of the shortcut letters, so
    // tests can use the plain captions.
    auto texts = [&] {
        std::unique_ptr<QMenu> menu(editor().ControlPopup(nullptr));
        QStringList all;
        for (QAction *act : menu->actions())
            all << act->text().remove(QLatin1Char('&'));
        return all;
    };
    bar();
    EXPECT_FALSE(texts().contains(QStringLiteral("Reset Min/Max"))) << "a bar keeps no min/max";
    EXPECT_FALSE(texts().contains(QStringLiteral("Edit Bitmap Items...")));
    QWidget *meter = editor().InsertAt(ct180Meter, QPoint(100, 100));
    ASSERT_TRUE(meter);
    EXPECT_TRUE(texts().contains(QStringLiteral("Reset Min/Max")));
    QWidget *list = editor().InsertAt(ctBitmapList, QPoint(300, 100));
    ASSERT_TRUE(list);
    EXPECT_TRUE(texts().contains(QStringLiteral("Edit Bitmap Items...")));
    EXPECT_TRUE(texts().contains(QStringLiteral("Fit to Image"))) << "shown for a bitmap list, disabled without images";
    // The list was selected alone; adding the meter makes two, and the entry has to disappear
    // although a bitmap list is still among them.
    editor().Select(meter, true);
    EXPECT_FALSE(texts().contains(QStringLiteral("Edit Bitmap Items..."))) << "exactly one bitmap list";
}

// Checks controls straight from NewControl, before any signal or value reaches them.
TEST_F(PanelCommands, ANewInstrumentStartsUnboundAtZeroOutOfItsLimitsWithThePanelsDecimals)
{
    TPropertiesLog host;
    // Set before any control is made, because the value format is built from it at creation: 3
    // decimals must end the format in ".000".
    host.decimals = 3;
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    // The variable is called meter, but the loop covers a bar too; all three kinds share
    // TAnalogGControl.
    for (TControlType kind : {ctVMeter, ctBar, ct270Meter}) {
        auto *meter = qobject_cast<TAnalogGControl *>(panel->NewControl(kind));
        ASSERT_TRUE(meter);
        EXPECT_EQ(meter->Value(), 0);
        // The limit lies below the starting value: with 0 above -1 the lower-limit state stays
        // off.
        EXPECT_EQ(meter->LimitLower(), -1.0);
        EXPECT_FALSE(meter->Mapping().LowerLimit()) << "no lower-limit state, so nothing flashes at 0..10";
        EXPECT_TRUE(meter->SignalName().isEmpty());
        EXPECT_TRUE(meter->SignalSettings.ValueFormat().endsWith(QLatin1String(".000")))
            << meter->SignalSettings.ValueFormat().toStdString();
    }
    auto *trend = qobject_cast<TTrend *>(panel->NewControl(ctTrend));
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->ValueCh1(), 0);
    panel->SetPropertiesHost({});
}

// Puts a meter and a trend into a running state, then checks that neither copy and paste nor
// delete and undo brings that state back.
TEST_F(PanelCommands, APastedOrUndoneInstrumentStartsAtRestNotWhereItsCopyStood)
{
    auto *meter = qobject_cast<TAnalogGControl *>(panel->NewControl(ctVMeter));
    auto *trend = qobject_cast<TTrend *>(panel->NewControl(ctTrend));
    ASSERT_TRUE(meter && trend);
    // Each value differs from its state at rest (20 against -1, 70 and 40 against 0, flow on
    // against off), so a value carried over would be noticed.
    meter->SetLimitLower(20);
    meter->SetValue(70);
    trend->SetValueCh1(40);
    trend->SetFlow(true);
    // Checks whichever kind it is given, and fails on any other, so a wrong or null widget cannot
    // pass unchecked.
    const auto atRest = [](QWidget *w) {
        if (auto *m = qobject_cast<TAnalogGControl *>(w)) {
            EXPECT_EQ(m->Value(), 0);
            EXPECT_EQ(m->LimitLower(), -1.0);
        } else if (auto *t = qobject_cast<TTrend *>(w)) {
            EXPECT_EQ(t->ValueCh1(), 0);
            EXPECT_FALSE(t->Flow());
        } else {
            ADD_FAILURE() << "an instrument of another kind";
        }
    };

    editor().Select(meter, false);
    editor().Select(trend, true);
    editor().Copy();
    const int before = int(panel->AllInstruments().size());
    ASSERT_TRUE(editor().Paste());
    // Paste selects what it has made, so the selection is how the copies are reached.
    const QList<QWidget *> pasted = editor().SelectedControls();
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(int(panel->AllInstruments().size()), before + 2);
    for (QWidget *w : pasted)
        atRest(w);

    // Paste moved the selection to the copies, so the two running instruments have to be selected
    // again before they are deleted.
    editor().Select(meter, false);
    editor().Select(trend, true);
    editor().DeleteSelection();
    editor().Undo();
    // meter and trend must not be used after the deletion; the restored instruments are read from
    // the selection instead.
    const QList<QWidget *> undone = editor().SelectedControls();
    ASSERT_EQ(undone.size(), 2);
    for (QWidget *w : undone)
        atRest(w);
    // The clipboard belongs to the application and outlives the panel, so it is emptied for the
    // tests that follow.
    QApplication::clipboard()->clear();
}

// Tries a click, a right press and an empty band beside the instruments, and then the call made
// when the window is activated. The log is emptied before each step, so the check sees that step's
// calls.
TEST_F(PanelCommands, EmptySpotsAndTheWindowsActivationShowThePanelsOwnProperties)
{
    TPropertiesLog host;
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    QWidget *a = bar();
    const QPoint empty(600, 400);
    ASSERT_FALSE(a->geometry().contains(empty));
    // True when the last two calls are a clear and then the add of the scene's own list. With
    // fewer than two entries value() gives an empty string, so the comparison fails before last()
    // can be called on an empty list.
    const auto showsScene = [&] {
        return panel->SceneCookie() > 0 && host.calls.value(host.calls.size() - 2) == "clear"
               && host.calls.last() == QStringLiteral("add %1").arg(panel->SceneCookie());
    };

    host.calls.clear();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(showsScene()) << host.calls.join(u',').toStdString();

    editor().Select(a, false);
    host.calls.clear();
    QTest::mousePress(canvas(), Qt::RightButton, {}, empty);
    QTest::mouseRelease(canvas(), Qt::RightButton, {}, empty);
    EXPECT_TRUE(showsScene()) << "a right press beside the instruments: " << host.calls.join(u',').toStdString();

    editor().Select(a, false);
    host.calls.clear();
    // The band runs from (600, 400) to (630, 430), inside the panel and away from the bar, so the
    // selection ends up empty.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, empty);
    QTest::mouseMove(canvas(), empty + QPoint(20, 20));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, empty + QPoint(30, 30));
    EXPECT_TRUE(editor().SelectedControls().isEmpty());
    EXPECT_TRUE(showsScene()) << "a band that caught nothing: " << host.calls.join(u',').toStdString();

    // Activated after another window filled the properties window: the
    // panel's selection is shown again.
    editor().Select(a, false);
    host.calls.clear();
    editor().ShowProperties();
    // Read after the call, because the instrument's list is added again and may have a new cookie.
    const int cookie = editor().PropertiesCookie(a);
    EXPECT_EQ(host.calls, (QStringList {"clear", QStringLiteral("add %1").arg(cookie), QStringLiteral("show %1").arg(cookie)}));
    editor().UnselectAll();
    host.calls.clear();
    editor().ShowProperties();
    EXPECT_TRUE(showsScene());
    panel->SetPropertiesHost({});
}

// Clicking instruments in design mode: the properties window shows the one
// clicked (it kept showing the scene, or only what the scene and the
// instrument share), all of several together, and the scene again beside
// them.
TEST_F(PanelCommands, ThePropertiesWindowFollowsTheSelectedInstruments)
{
    // Declared before the host, which holds a bare pointer to it, so the window is destroyed after
    // the host.
    TPropertiesWindow window;
    window.resize(300, 400);
    window.show();
    TPropertiesLog host;
    host.window = &window;
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    QWidget *a = bar();
    QWidget *b = bar();
    const QPoint empty(600, 400);
    ASSERT_FALSE(a->geometry().contains(empty) || b->geometry().contains(empty));
    // An empty text means that no single set is shown, as when several are shown together.
    const auto shownType = [&] { return window.ShownSet() ? window.ShownSet()->ObjectType() : QString(); };

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, empty);
    // Lets pending events run before the window is read; each step below does the same.
    QCoreApplication::processEvents();
    // The scene's type is the yardstick: the click on a has to change it, and the last click has
    // to bring it back.
    const QString sceneType = shownType();
    ASSERT_FALSE(sceneType.isEmpty());

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, a->geometry().center());
    QCoreApplication::processEvents();
    ASSERT_EQ(editor().SelectedControls(), QList<QWidget *>{a});
    // One entry means that the scene's list was taken away and not merely joined by the
    // instrument's.
    EXPECT_EQ(window.Chooser()->count(), 1);
    EXPECT_NE(shownType(), sceneType);
    EXPECT_FALSE(shownType().isEmpty());

    editor().Select(b, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Chooser()->count(), 3); // all of them, a, b
    EXPECT_EQ(window.Chooser()->currentIndex(), 0);
    // With the entry for all of them chosen there is no single set to return, hence null.
    EXPECT_EQ(window.ShownSet(), nullptr);

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownType(), sceneType);
    panel->SetPropertiesHost({});
}

namespace {

// Run mode shows the scene's rows read-only, on entering it and on a press
// beside the instruments; a double click there says the panel is locked,
// and in design mode one on a bitmap list opens its pictures too.
TEST_F(PanelCommands, RunModeShowsTheScenesRowsReadOnlyAndADoubleClickSaysThePanelIsLocked)
{
    TPropertiesLog host;
    panel->SetPropertiesHost(ComPtr<IApplication>(&host));
    QWidget *list = editor().InsertAt(ctBitmapList, QPoint(300, 100));
    ASSERT_TRUE(list);
    editor().Select(list, false);
    bool dialogOpened = false;
    // Has to be queued before the double click, because the dialog holds that call in its own
    // event loop. The timer fires inside the loop and rejects the dialog, which lets the call
    // return.
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<TBitmapListDialog *>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            d->reject();
        }
    });
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, list->geometry().center());
    EXPECT_TRUE(dialogOpened) << "the bitmap list dialog";
    EXPECT_EQ(panel->PropertiesRequest(), TInstrumentsPanel::prControl);

    // Wants exactly one list, so an instrument's list left beside the scene's makes it fail, and
    // then asks whether the switch value is read-only.
    const auto sceneRowsReadOnly = [&] {
        IVTProperties *rows = host.lists.value(0).get();
        return host.lists.size() == 1 && rows && rows->Item(Variant(QStringLiteral("Name")))
               && rows->Item(Variant(QStringLiteral("SceneTrigValue")))->IsReadOnly();
    };
    panel->RunModeAction();
    EXPECT_TRUE(sceneRowsReadOnly()) << "on entering run mode: " << host.calls.join(u',').toStdString();
    // Sent to the instrument itself, not the canvas, so that an instrument has been pressed in run
    // mode before the empty spot is.
    QTest::mousePress(list, Qt::LeftButton);
    QTest::mouseRelease(list, Qt::LeftButton);
    host.calls.clear();
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_TRUE(sceneRowsReadOnly()) << "an empty spot: " << host.calls.join(u',').toStdString();

    // Collects the text of each message box and answers it at once, so no modal box waits for a
    // user.
    QStringList boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Content;
        return mrOk;
    });
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, list->geometry().center());
    // Two double clicks but a single message expected: this one, beside the instruments, must add
    // none.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, QPoint(600, 400));
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(boxes, QStringList {QStringLiteral("Panel is locked.")}) << "on the instrument only";
    panel->SetPropertiesHost({});
}

} // namespace
