// Windows without the main window: binding a content, the layout section of
// each style, the remembered closed windows and the automation collection.
#include "common/automation/AutoForm.h"
#include "common/Debug.h"
#include "common/IniFile.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/AutoWindows.h"
#include "veltrix/app/Document.h"
#include "common/StorageFileIntf.h"
#include "veltrix/app/Window.h"
#include "common/WindowContentIntf.h"
#include "common/vtcore/ToolClient.h"
#include "veltrix/app/WindowData.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Exercises TWindow and the TWindows list with stand-alone widgets as contents instead of real
// tools. The fixture starts the list and registers a factory per GUID before a test, and bound()
// then turns a GUID into a window whose content that factory made. From there the tests drive
// binding, layout sections, remembered closed windows and the automation objects, and read the
// outcome from the window, the list, the captured debug lines or the content. The list is reached
// through TWindows::Instance(), so expected counts and positions include each window still
// registered at that point.
const QString kDocView = QStringLiteral("{11111111-0000-4000-8000-000000000001}");
const QString kTool = QStringLiteral("{11111111-0000-4000-8000-000000000002}");
const QString kMultiTool = QStringLiteral("{11111111-0000-4000-8000-000000000003}");
// The content made for this kind answers false from OnWindowCreate, so binding it has to fail
// after the widget already exists.
const QString kRefusing = QStringLiteral("{11111111-0000-4000-8000-000000000004}");
// SetUp registers no window kind for this GUID; binding it ends up in the control factory, which
// knows this one class id.
const QString kAddIn = QStringLiteral("{22222222-0000-4000-8000-00000000000A}");

// A content with every host interface; it keeps one value in the layout.
class TFakeContent : public QWidget, public IToolWindow, public IPersistentWindow, public IVTToolWindow
{
public:
    // The owner becomes the Qt parent, so the content is destroyed with its window. The accept
    // flag is what OnWindowCreate later answers.
    explicit TFakeContent(QWidget *owner, bool accept = true) : QWidget(owner), m_accept(accept) { resize(320, 200); }
    QString caption;
    int32_t value = 0;
    bool initialized = false;

    QString GetCaption() override { return caption; }
    void WindowInitialized() override { initialized = true; }
    // The value is stored under the key Zoom, with 0 when the key is missing. Tests rely on that
    // name when they write or read the ini text directly.
    void OnLoadLayout(IStorageFile *storage) override { storage->ReadInteger(QStringLiteral("Zoom"), 0, &value); }
    void OnSaveLayout(IStorageFile *storage) override { storage->WriteInteger(QStringLiteral("Zoom"), value); }
    bool OnWindowCreate(IVTWindow *window) override { return window && m_accept; }
    void OnWindowDestroy() override {}
    QString QueryHelpFile() override { return {}; }
    int32_t QueryHelpContext() override { return 0; }
    // The out pointer is cleared before failing, as COM requires, so a caller never sees a stale
    // interface.
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The constant count means a Release never deletes the object; its lifetime belongs to the
    // parent widget alone.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

private:
    bool m_accept;
};

// The returned struct takes the factory third, before ident and multiple, while this helper takes
// it last. Keep the reordering in mind when a field is added.
TWindowKindClass kind(const QString &guid, const char *className, const QString &ident, bool multiple,
                      std::function<QWidget *(TWindow *)> create)
{
    return {guid, QLatin1String(className), std::move(create), ident, multiple};
}

class Windows : public ::testing::Test
{
protected:
    QStringList debugLines;

    // The debug sink is installed before the list is initialized, so lines written during the
    // start are captured too. It holds a pointer to this fixture and has to be removed again in
    // TearDown.
    void SetUp() override
    {
        SetDebuggerOutput([this](const QString &text) { debugLines << text; });
        TWindows::Initialize();
        // This factory depends on the window's document at the moment the kind is set. Without one
        // it throws ENoDocument, which binding turns into the "No document loaded" line.
        TWindowKinds::Register(kind(kDocView, "TTraceWindow", {}, true, [](TWindow *owner) -> QWidget * {
            if (!owner->Document())
                throw ENoDocument("no document");
            return new TFakeContent(owner);
        }));
        // The one kind registered here with multiple set to false; the single-instance check of
        // Add depends on it.
        TWindowKinds::Register(kind(kTool, "TOutputWindow", QStringLiteral("OutputWindow"), false,
                                    [](TWindow *owner) { return new TFakeContent(owner); }));
        TWindowKinds::Register(kind(kMultiTool, "TWatchWindow", {}, true, [](TWindow *owner) { return new TFakeContent(owner); }));
        TWindowKinds::Register(kind(kRefusing, "TRefusingWindow", {}, true,
                                    [](TWindow *owner) { return new TFakeContent(owner, false); }));
        // An unknown class id throws, as a failed control creation would. The comparison ignores
        // case because tests also bind the GUID in lower case.
        TWindow::SetControlFactory([](TWindow *owner, const QString &clsid) -> QWidget * {
            if (clsid.compare(kAddIn, Qt::CaseInsensitive) != 0)
                throw std::runtime_error("class not registered");
            return new TFakeContent(owner);
        });
    }
    // The list is cleaned up while the kinds and the control factory still exist. The debug sink
    // goes last, so it still receives lines written during that cleanup.
    void TearDown() override
    {
        TWindows::Cleanup();
        for (const QString &k : {kDocView, kTool, kMultiTool, kRefusing})
            TWindowKinds::Unregister(k);
        TWindow::SetControlFactory({});
        SetDebuggerOutput({});
    }
    // Searches for a substring in everything captured so far, so a line from an earlier step also
    // matches unless debugLines is cleared in between.
    bool logged(const QString &part) const
    {
        return std::any_of(debugLines.begin(), debugLines.end(), [&](const QString &l) { return l.contains(part); });
    }
    // The document has to be set before the kind, because setting the kind runs the factory and
    // the one for kDocView reads owner->Document(). Binding may fail, so the returned window can
    // have an empty ObjectKind.
    TWindow *bound(const QString &k, TDocument *doc = nullptr)
    {
        auto *w = new TWindow;
        w->SetDocument(doc);
        w->SetObjectKind(k);
        return w;
    }
    // Gives null when the window has no content or when the content is of another class.
    static TFakeContent *content(TWindow *w) { return dynamic_cast<TFakeContent *>(w->Content()); }
};

// --------------------------------------------------------------------------------
// binding

TEST_F(Windows, BindingFailuresLeaveTheWindowUnboundWithADebugLine)
{
    // Each case fails at a different stage: the factory throws, the finished content refuses, the
    // text is no GUID, and a well-formed GUID is unknown to both the kinds and the control
    // factory.
    struct Case {
        QString kind;
        QString line;
    } cases[] = {
        {kDocView, "No document loaded for TTraceWindow window"},
        {kRefusing, "Error while creating VCL form RefusingWindow"},
        {"not-a-guid", "Error, not-a-guid is not a valid GUID"},
        {"{33333333-0000-4000-8000-000000000000}", "Error while creating control for window"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TWindow> w(bound(c.kind));
        EXPECT_TRUE(w->ObjectKind().isEmpty()) << c.kind.toStdString();
        EXPECT_TRUE(logged(c.line)) << c.line.toStdString();
        // A window whose binding failed must not stay in the list, where it would count as an open
        // window.
        EXPECT_FALSE(TWindows::Instance()->HasWindow(w.get()));
    }
}

// Unlike the failures above, which end in a debug line, this one reaches the caller as an
// exception. The window still has to stay unbound.
TEST_F(Windows, BlacklistedKindRaisesToTheCaller)
{
    TWindow w;
    try {
        w.SetObjectKind(QStringLiteral("{31191ceb-5d42-4d0b-944d-5dc876238c35}"));
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Active X control {31191ceb-5d42-4d0b-944d-5dc876238c35} cannot be created");
    }
    EXPECT_TRUE(w.ObjectKind().isEmpty());
    // Only hexadecimal digits survive: the braces, the dashes and the letters x and z drop out,
    // which leaves AB12 with its case unchanged.
    EXPECT_EQ(TWindow::CLSIDToName(QStringLiteral("{AB-12-xz}")), QStringLiteral("AB12"));
}

namespace {
// Joins the hosted widget and the automation form in one object, and counts how often it is told
// to drop its references.
class TReleasingTool final : public TToolClient, public TAutoForm
{
public:
    explicit TReleasingTool(QWidget *parent) : TToolClient(parent), TAutoForm(this) {}
    int releases = 0;

protected:
    void OnReleaseReferences() override { ++releases; }
};
} // namespace

// A window leaving the list tells its tool to let go of what it holds, and
// from then on hands out nothing of it (its interfaces, the object its
// automation object gives); a counted content form still held elsewhere is reported.
TEST_F(Windows, ReleasingAWindowReleasesItsToolsReferences)
{
    const QString kReleasing = QStringLiteral("{11111111-0000-4000-8000-000000000005}");
    TWindowKinds::Register(kind(kReleasing, "TReleasingWindow", {}, true, [](TWindow *owner) { return new TReleasingTool(owner); }));
    const QString leak = QStringLiteral("Error while releasing VCL Form: Reference count <> 1!");
    // One reference is the balanced case and logs nothing; two means somebody outside still holds
    // the form, which must produce the leak line. The captured lines are cleared in each pass,
    // because the check for one reference needs the line to be absent.
    for (const int references : {1, 2}) {
        debugLines.clear();
        TWindow *w = bound(kReleasing);
        auto *tool = dynamic_cast<TReleasingTool *>(w->Content());
        ASSERT_TRUE(tool);
        tool->SetCountedObject(true);
        for (int i = 0; i < references; ++i)
            tool->ObjAddRef();
        ASSERT_EQ(w->ToolInterface<TReleasingTool>(), tool);
        // This takes the window out of the list and cuts its links to the tool, but does not
        // delete it. The test can therefore still inspect both objects and deletes the window
        // itself.
        TWindows::Instance()->RemoveAndReleaseWindow(w);
        EXPECT_EQ(tool->releases, 1);
        EXPECT_FALSE(w->ToolInterface<TReleasingTool>());
        EXPECT_FALSE(w->Object());
        EXPECT_EQ(w->Content(), tool); // the widget stays the window's
        EXPECT_EQ(logged(leak), references != 1) << references;
        tool->SetCountedObject(false); // the window frees it, not a release
        delete w;
    }
    // TearDown unregisters only the four kinds of the fixture, so a kind added inside a test has
    // to be removed there.
    TWindowKinds::Unregister(kReleasing);
}

// A tool shows itself (the watch window when a signal is added to it) through
// the window that hosts it: the window comes up, not only the tool inside.
TEST_F(Windows, AToolShownByItselfShowsItsWindow)
{
    // This local GUID hides the file-wide kTool within the test, so the single-instance kind of
    // the fixture is not involved here.
    const QString kTool = QStringLiteral("{11111111-0000-4000-8000-000000000006}");
    TWindowKinds::Register(kind(kTool, "TShownWindow", {}, true, [](TWindow *owner) { return new TReleasingTool(owner); }));
    TWindow *w = bound(kTool);
    w->SetWindowStyle(wsDockable);
    auto *tool = dynamic_cast<TReleasingTool *>(w->Content());
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->hostWindow());
    // Hiding the window first makes the next step meaningful: the request goes to the tool client,
    // and the window can only become visible if the request is passed on to its host.
    w->hide();
    tool->toolClient()->setIsVisible(true);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(tool->isVisible());
    // The window must leave the list before the check, since leaving is what clears the tool's
    // pointer to its host.
    TWindows::Instance()->RemoveAndReleaseWindow(w);
    EXPECT_FALSE(tool->hostWindow()); // no cycle left between tool and window
    delete w;
    TWindowKinds::Unregister(kTool);
}

// The first successful binding is final: later kinds and documents are ignored rather than
// replacing what is there. The name is built from a number and the class name without its leading
// T.
TEST_F(Windows, BindingOnceNamesTheWindowByItsTypeAndInitializesTheContent)
{
    TDocument doc(nullptr);
    doc.SetName(QStringLiteral("Trace1"));
    TWindow *first = bound(kDocView, &doc);
    TFakeContent *firstContent = content(first);
    first->SetObjectKind(kMultiTool);                     // a second kind is ignored
    EXPECT_EQ(first->ObjectKind(), kDocView);
    EXPECT_EQ(content(first), firstContent);
    EXPECT_TRUE(firstContent->initialized);
    EXPECT_EQ(first->objectName(), QStringLiteral("Window1_TraceWindow"));

    // Numbers run per type, not over the whole list. The trace window already has number 1, yet
    // the first watch window gets Window1 as well and the next one Window2. The name "Window"
    // given beforehand is replaced when the kind is set.
    auto *second = new TWindow;
    second->setObjectName(QStringLiteral("Window"));
    TDocument other(nullptr);
    first->SetDocument(&other);                           // a second document is ignored
    EXPECT_EQ(first->Document(), &doc);
    // The rejected document must not have registered the window either, or it would point to a
    // window that belongs to another document.
    EXPECT_EQ(other.ActiveWindow(), nullptr);
    second->SetObjectKind(kMultiTool);
    EXPECT_EQ(second->objectName(), QStringLiteral("Window1_WatchWindow"));
    TWindow *third = bound(kMultiTool);
    EXPECT_EQ(third->objectName(), QStringLiteral("Window2_WatchWindow"));

    // A control without a registered kind has no class name to use, so its type name is the class
    // id without braces and dashes, in the case it was given.
    TWindow *addIn = bound(kAddIn.toLower());
    EXPECT_EQ(addIn->TypeName(), QStringLiteral("2222222200004000800000000000000a"));
    EXPECT_EQ(addIn->Content()->objectName(), QStringLiteral("VTOleControl"));
    // The first, second and third window and the add-in window make four; binding attempts that
    // were ignored added nothing.
    EXPECT_EQ(TWindows::Instance()->Count(), 4);
}

// The full path identifies the window while the short name is shown. Passing null is the one
// document change accepted after binding.
TEST_F(Windows, DocumentBindingSetsTypeIdentityAndCaption)
{
    TDocument doc(nullptr);
    const QString full = QStringLiteral("/projects/can/bus/measurements/2026/december/engine-run-long-name.trc");
    doc._SetFullName(full);
    doc.SetName(QStringLiteral("engine-run-long-name.trc"));
    TWindow *w = bound(kDocView, &doc);
    EXPECT_EQ(w->Type(), QStringLiteral("Document"));
    EXPECT_EQ(w->Ident(), full);
    EXPECT_EQ(w->Caption(), QStringLiteral("engine-run-long-name.trc")) << "the name, not the path";

    const QString saved = w->Caption();
    // Changing the saved flag alone is not relied on to refresh the caption, so UpdateCaption is
    // called before the mark is checked.
    doc.SetIsSaved(false);
    w->UpdateCaption();
    EXPECT_EQ(w->Caption(), saved + QStringLiteral(" *"));

    // A caption supplied by the content wins over the one from the document. The document is still
    // unsaved here, yet no star is appended.
    content(w)->caption = QStringLiteral("Own caption");
    w->UpdateCaption();
    EXPECT_EQ(w->Caption(), QStringLiteral("Own caption"));

    // Letting go of the document works in both directions: the window becomes a Tool again and the
    // document forgets it as its active window. The window is then deleted while the document
    // still exists.
    w->SetDocument(nullptr);
    EXPECT_EQ(w->Type(), QStringLiteral("Tool"));
    EXPECT_EQ(doc.ActiveWindow(), nullptr);
    delete w;
}

// --------------------------------------------------------------------------------
// layout sections

class WindowLayout : public Windows
{
protected:
    // Stands in for the main form that is passed when a layout is loaded. It is a member of the
    // fixture, so it outlives the work done in TearDown.
    QWidget mainForm;
    QWidget *panel = nullptr;
    void SetUp() override
    {
        Windows::SetUp();
        // Docking finds a panel by its object name, so this name has to match the DockedTo value
        // used in the tests. The main form owns the panel.
        panel = new QWidget(&mainForm);
        panel->setObjectName(QStringLiteral("DockPanelLeft"));
    }
    // Writes the window's section, restores a new window from it and writes
    // that one: both texts must be the same.
    void expectRoundTrip(TWindow *w, const char *what)
    {
        TMemIniFile first;
        w->SaveLayoutToCustomIni(first, QStringLiteral("Window0"));
        const QString text = first.Text();
        delete w;
        auto *restored = new TWindow;
        ASSERT_TRUE(restored->LoadLayoutFromCustomIni(first, &mainForm, QStringLiteral("Window0"))) << what;
        TMemIniFile second;
        restored->SaveLayoutToCustomIni(second, QStringLiteral("Window0"));
        EXPECT_EQ(second.Text(), text) << what;
        EXPECT_EQ(content(restored)->value, 7) << what;
    }
};

// Uses different geometry for each style, so that the numbers in one section can't be mistaken for
// those of another.
TEST_F(WindowLayout, EveryStyleRoundTrips)
{
    TWindow *tabbed = bound(kMultiTool);
    tabbed->SetWindowStyle(wsTabbed);
    tabbed->setGeometry(10, 20, 300, 200);
    content(tabbed)->value = 7;
    expectRoundTrip(tabbed, "tabbed");

    TWindow *floating = bound(kMultiTool);
    floating->SetWindowStyle(wsFloating);
    floating->setGeometry(30, 40, 250, 150);
    content(floating)->value = 7;
    expectRoundTrip(floating, "floating");

    TWindow *docked = bound(kMultiTool);
    docked->SetWindowStyle(wsDockable);
    // The name has to belong to an existing panel. Otherwise the restored window would fall back
    // to floating and the second text would differ from the first.
    docked->SetDockedTo(QStringLiteral("DockPanelLeft"));
    docked->SetUndockSize(QSize(222, 111));
    docked->setGeometry(0, 0, 180, 400);
    content(docked)->value = 7;
    expectRoundTrip(docked, "docked");
}

// Section W has no Style entry and so counts as tabbed; its Left to Height values end up in
// InitRect. Section D asks for a panel that does not exist, so the window takes its Float values
// instead and the missing name is logged. The single arg() call fills both places marked %1.
TEST_F(WindowLayout, MissingStyleIsTabbedAndUnknownPanelLeavesTheWindowFloating)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[W]\nName=Window1_WatchWindow\nObjectKind=%1\nLeft=5\nTop=6\nWidth=200\nHeight=100\n"
                               "[D]\nObjectKind=%1\nStyle=2\nDockedTo=Nowhere\nFloatLeft=15\nFloatTop=16\nFloatWidth=120\nFloatHeight=90\n")
                    .arg(kMultiTool));
    TWindow w, d;
    ASSERT_TRUE(w.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("W")));
    EXPECT_EQ(w.WindowStyle(), wsTabbed);
    EXPECT_EQ(w.InitRect(), QRect(5, 6, 200, 100));
    ASSERT_TRUE(d.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("D")));
    EXPECT_FALSE(d.IsDocked());
    EXPECT_EQ(d.geometry(), QRect(15, 16, 120, 90));
    EXPECT_TRUE(logged("No dock panel Nowhere"));
}

TEST_F(WindowLayout, FloatingWindowIsClampedIntoTheDesktop)
{
    // The virtual geometry spans the whole desktop, not just the primary screen, so a position on
    // a second monitor is not cut off.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[F]\nObjectKind=%1\nStyle=1\nFloatLeft=%2\nFloatTop=-500\nFloatWidth=%3\nFloatHeight=50\n")
                    .arg(kMultiTool)
                    .arg(desktop.right() + 1000)
                    .arg(desktop.width() + 300));
    TWindow w;
    ASSERT_TRUE(w.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("F")));
    // On a desktop of 1920 by 1080 at 0,0 the section asks for left 2919, top -500 and width 2220.
    // The width is cut to 1920, which leaves 0 as the only possible left edge; the top moves to 0
    // and the height of 50 fits unchanged.
    EXPECT_EQ(w.geometry(), QRect(desktop.left(), desktop.top(), desktop.width(), 50));
}

// What decides is whether a content can be made. A has an unknown kind and B has none, so both
// fail; C has a valid kind and is restored, with unreadable numbers replaced by defaults (Left 0,
// style tabbed).
TEST_F(WindowLayout, DamagedSectionsAreNotRestored)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[A]\nObjectKind={99999999-0000-4000-8000-000000000000}\n[B]\nName=x\n"
                               "[C]\nObjectKind=%1\nLeft=abc\nStyle=many\n")
                    .arg(kMultiTool));
    TWindow a, b, c;
    EXPECT_FALSE(a.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("A")));
    EXPECT_FALSE(b.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("B")));
    EXPECT_TRUE(c.LoadLayoutFromCustomIni(ini, &mainForm, QStringLiteral("C")));
    EXPECT_EQ(c.WindowStyle(), wsTabbed);
    EXPECT_EQ(c.InitRect().left(), 0);
}

// --------------------------------------------------------------------------------
// remembered closed windows

TEST_F(Windows, ClosedWindowsKeepTheLastTwentyAndMoveAReplacedOneToTheEnd)
{
    TWindows *list = TWindows::Instance();
    // Deleting a bound window is what stores it. After 21 deletions ident0 has been pushed out and
    // ident1 to ident20 fill positions 0 to 19.
    for (int i = 0; i < 21; ++i) {
        TWindow *w = bound(kMultiTool);
        w->SetIdent(QStringLiteral("ident%1").arg(i));
        w->setGeometry(i, i, 100, 100);
        delete w;
    }
    EXPECT_EQ(list->ClosedWindowCount(), 20);
    EXPECT_EQ(list->GetWindowData(QStringLiteral("ident0")), nullptr);

    // Idents are compared without regard to case, so this replaces ident5 instead of adding an
    // entry. The count stays 20 and the entry moves from position 4 to position 19.
    TWindow *again = bound(kMultiTool);
    again->SetIdent(QStringLiteral("IDENT5"));
    again->setGeometry(50, 60, 70, 80);
    content(again)->value = 3;
    delete again;
    EXPECT_EQ(list->ClosedWindowCount(), 20);

    TMemIniFile ini;
    // The stale key shows that a section is written anew as a whole, not merged with what the file
    // held before.
    ini.SetText(QStringLiteral("[Closed19]\nstale=1\n"));
    list->OnSaveLayout(ini);
    EXPECT_EQ(ini.ReadString("Closed19", "Ident", {}), QStringLiteral("IDENT5"));
    EXPECT_EQ(ini.ReadString("Closed19", "Zoom", {}), QStringLiteral("3"));
    EXPECT_FALSE(ini.ValueExists("Closed19", "stale"));

    // Opening the kind again places the window where it was and gives the
    // content its values.
    auto *reopened = new TWindow;
    // The ident has to be set before the kind, because binding is the moment when remembered data
    // is looked up and applied.
    reopened->SetIdent(QStringLiteral("ident5"));
    reopened->SetObjectKind(kMultiTool);
    EXPECT_EQ(reopened->geometry(), QRect(50, 60, 70, 80));
    EXPECT_EQ(content(reopened)->value, 3);
}

// The sections have gaps on purpose: Closed1 is missing, Closed2 lacks its Height, and Closed20
// lies beyond the last position that is read.
TEST_F(Windows, ClosedWindowSectionsReadToleratingDamage)
{
    TWindows *list = TWindows::Instance();
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[Root]\nClosedWindowsCount=3\n"
                               "[Closed0]\nIdent=a\nLeft=1\nTop=2\nWidth=3\nHeight=4\n"
                               "[Closed2]\nIdent=c\nLeft=1\nTop=2\nWidth=3\nZoom=9\n"
                               "[Closed20]\nIdent=past-twenty\n"));
    list->OnLoadLayout(ini);
    // Three are announced but only Closed0 and Closed2 exist, so the missing one is skipped
    // without ending the read.
    EXPECT_EQ(list->ClosedWindowCount(), 2);
    QRect rect;
    ASSERT_TRUE(list->GetWindowData("A")->GetPosition(&rect));
    EXPECT_EQ(rect, QRect(1, 2, 3, 4));
    // A position counts only when it is complete. The entry is kept all the same, because the
    // values of its content are still usable.
    EXPECT_FALSE(list->GetWindowData("c")->GetPosition(&rect));   // no Height

    auto *w = new TWindow;
    w->SetIdent(QStringLiteral("c"));
    w->SetObjectKind(kMultiTool);
    EXPECT_EQ(content(w)->value, 9);                                // still reads the values

    // An absurd count must neither loop that long nor bring in Closed20: only positions 0 to 19
    // are read. Loading a second time also leaves no duplicates.
    ini.WriteString("Root", "ClosedWindowsCount", "2000000000");
    list->OnLoadLayout(ini);                                        // bounded, no hang
    EXPECT_EQ(list->ClosedWindowCount(), 2);

    TMemIniFile out;
    out.SetText(QStringLiteral("[Closed5]\nIdent=old\n"));
    // Saving closes the gap: the two entries become Closed0 and Closed1, and the leftover section
    // Closed5 is removed. The default of -1 below tells a missing count from a written one.
    list->OnSaveLayout(out);
    EXPECT_EQ(out.ReadInteger("Root", "ClosedWindowsCount", -1), 2);
    EXPECT_FALSE(out.SectionExists("Closed2"));
    EXPECT_FALSE(out.SectionExists("Closed5"));
    EXPECT_EQ(out.ReadSection("Closed1").value(0), QStringLiteral("Ident"));
}

// --------------------------------------------------------------------------------
// automation

TEST_F(Windows, CollectionFindsWindowsByPositionCaptionAndKind)
{
    TAutoWindows *windows = TWindows::Instance()->AutoObject();
    EXPECT_EQ(TAppObjects::As<IVTWindows>(TAppObjectKind::Windows).get(), static_cast<IVTWindows *>(windows));
    EXPECT_EQ(windows->Count(), 1);
    EXPECT_FALSE(windows->Item(Variant(0)));

    TWindow *out = bound(kTool);
    out->SetCaption(QStringLiteral("Output"));
    TWindow *watch = bound(kMultiTool);
    watch->SetCaption(QStringLiteral("Watch"));
    EXPECT_EQ(windows->Count(), 3);
    EXPECT_EQ(windows->Item(Variant(2)).get(), static_cast<IVTWindow *>(out->AutoObject()));
    EXPECT_EQ(windows->Item(Variant(QStringLiteral("watch"))).get(), static_cast<IVTWindow *>(watch->AutoObject()));
    EXPECT_EQ(windows->Item(Variant(kTool.toLower())).get(), static_cast<IVTWindow *>(out->AutoObject()));
    // A script may pass its argument by reference and as text; the reference is followed and "3"
    // is taken as a position, not as a caption.
    Variant text(QStringLiteral("3"));
    EXPECT_EQ(windows->Item(Variant::byRef(&text)).get(), static_cast<IVTWindow *>(watch->AutoObject()));
    EXPECT_FALSE(windows->Item(Variant(4)));

    // Stepping moves among the bound windows only: from position 3 it goes round to position 2,
    // past the entry at 1. With two windows, Next and Previous give the same one.
    ComPtr<IVTWindow> last = windows->Item(Variant(3));
    EXPECT_EQ(last->Next().get(), static_cast<IVTWindow *>(out->AutoObject()));      // wraps
    EXPECT_EQ(last->Previous().get(), static_cast<IVTWindow *>(out->AutoObject()));
    // The value 5 is not accepted as a state, and the call leaves the window normal without
    // raising an error.
    last->setWindowState(VtWindowState(5));
    EXPECT_EQ(last->WindowState(), vtWindowStateNormal);

    // The client's reference keeps the automation object alive after its window is deleted. From
    // then on it must answer with neutral values instead of reaching for the window.
    delete watch;
    EXPECT_EQ(last->Caption(), QString());                          // the window is gone
    EXPECT_EQ(last->Close(Variant()), VtSaveStatus(1));
}

TEST_F(Windows, AddMakesTabbedWindowsAndRespectsSingleInstanceKinds)
{
    TAutoWindows *windows = TWindows::Instance()->AutoObject();
    ComPtr<IVTWindow> tool = windows->Add(kTool, Variant());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->WindowStyle(), vtWindowStyleTabbed);
    // Nothing is returned while the only allowed instance is open; the existing window is not
    // handed out in its place.
    EXPECT_FALSE(windows->Add(kTool, Variant()));                   // single instance, open
    EXPECT_TRUE(windows->Add(kMultiTool, Variant()));
    EXPECT_FALSE(windows->Add(QString(), Variant()));
    EXPECT_FALSE(windows->Add(kRefusing, Variant()));               // unbound: freed
    // The entry that is always there plus the two windows that were added. The refused and the
    // empty kind left nothing behind in the list.
    EXPECT_EQ(windows->Count(), 3);
}

// Calls made through the automation interfaces on another thread are carried out on the main
// thread, so the main thread has to serve them while the worker runs.
TEST_F(Windows, WorkerThreadCallsRunOnTheMainThread)
{
    bound(kMultiTool)->SetCaption(QStringLiteral("Watch"));
    ComPtr<IVTWindows> windows(static_cast<IVTWindows *>(TWindows::Instance()->AutoObject()));
    // Only this flag is read while the worker is running. The plain variables below are written
    // before it is set and read after the join, so they need no lock.
    std::atomic<bool> done = false;
    int count = 0;
    QString caption;
    bool added = false;
    std::thread worker([&] {
        count = windows->Count();
        ComPtr<IVTWindow> w = windows->Item(Variant(QStringLiteral("Watch")));
        w->setCaption(QStringLiteral("Renamed"));
        caption = w->Caption();
        added = bool(windows->Add(kMultiTool, Variant()));
        done = true;
        // Wakes the waiting main thread so that it checks the flag again; setting the flag does
        // not do that by itself.
        platform::MainThread::notify();
    });
    // Joining straight away would deadlock, since the worker's first call waits for the main
    // thread. The timeout turns a hang into a failed expectation.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 10000));
    worker.join();
    // The count was taken before the worker added its window: the permanent entry and the Watch
    // window.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(caption, QStringLiteral("Renamed"));
    EXPECT_TRUE(added);
}

TEST_F(Windows, CloseAllKeepsToolWindowsOnRequest)
{
    TWindow *tabbed = bound(kMultiTool);
    tabbed->SetWindowStyle(wsTabbed);
    TWindow *docked = bound(kMultiTool);
    docked->SetWindowStyle(wsDockable);
    TWindow *floating = bound(kTool);
    floating->SetWindowStyle(wsFloating);
    TWindows *list = TWindows::Instance();
    // Both the dockable and the floating window count as tool windows, so only the tabbed one is
    // closed. Its pointer must not be used after this call.
    list->CloseAll(caaKeepToolWindows, nullptr);
    EXPECT_EQ(list->Windows(), (QList<TWindow *>{docked, floating}));
    // Without flags the tool windows are hidden but remain in the list, so they can be shown
    // again.
    list->CloseAll(0, nullptr);                                     // tool windows only hide
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(floating->isHidden());
    // Forcing removes tool windows as well. The second argument names the window to spare, which
    // is why the docked one is left.
    list->CloseAll(caaForceCloseAll, docked);
    EXPECT_EQ(list->Windows(), QList<TWindow *>{docked});
}

} // namespace

// The properties come from a second interface of the window's automation object, and asking that
// interface for the first one leads back to the same pointer.
TEST_F(Windows, ThePropertiesWindowSeesTheWindowsPlaceAndSize)
{
    TWindow *window = bound(kTool);
    window->setGeometry(30, 40, 300, 200);
    ComPtr<IVTWindow> automation(static_cast<IVTWindow *>(window->AutoObject()));
    ComPtr<IVTPropertiesProvider> provider = automation.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider.as<IVTWindow>().get(), automation.get()) << "one object towards the client";
    ComPtr<IVTProperties> set = provider->Properties();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->ObjectName(), window->objectName());
    EXPECT_EQ(set->ObjectType(), QStringLiteral("Window"));
    ASSERT_EQ(set->Count(), 4);
    EXPECT_EQ(set->Item(Variant(QStringLiteral("Width")))->AsInteger(), automation->Width());
    EXPECT_EQ(set->Item(Variant(QStringLiteral("Left")))->Category(), QStringLiteral("General"));
    // A property is a live view of the window, not a copy: writing 320 through the set changes the
    // width the automation object reports.
    set->Item(Variant(QStringLiteral("Width")))->setAsInteger(320);
    EXPECT_EQ(automation->Width(), 320);
    delete window;
    // The provider outlives the window but can no longer describe it, so it raises an error here,
    // whereas Caption on such an object gives an empty text.
    EXPECT_THROW(provider->Properties(), EOleSysError);
}
