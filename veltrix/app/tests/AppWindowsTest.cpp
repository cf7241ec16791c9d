// The application's side of its windows: which window is active and whose
// commands it offers, the add-in control made by class id, the tool windows
// and about window, layout file names, style colours and the drag image.
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/HostPrivate.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/TransparentDragDockObject.h"
#include "veltrix/app/TransparentForm.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/app/WindowTexts.h"
#include "veltrix/app/Windows.h"
#include "common/vtcore/ToolClient.h"

#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/app/MainImages.h"
#include "common/WindowContentIntf.h"
#include "tests/support/ProgramDataFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Serves both as the key under which SetUp registers the document view's factory and as the object
// kind handed to tabbed(); TearDown unregisters by the same string.
const QString kDocView = QStringLiteral("{33333333-0000-4000-8000-000000000001}");
// Not registered as a window kind. It is known only through the class object that SetUp registers,
// so a window given this id as its kind has to get its content by creating the COM class.
const CLSID kAddInClass = "{33333333-0000-4000-8000-0000000000A1}"_guid;

// Fits only methods without parameters, which is why Apply and Home are written out by hand in the
// classes below.
#define STUB(name) HRESULT name() override { return E_NOTIMPL; }

// The commands of a document view.
class TFileEdit : public IFileCommands, public IEditCommands
{
public:
    // Every command id is reported as enabled, so the tests turn on which object supplies the
    // commands and not on their state.
    HRESULT QueryFileCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    STUB(Save) STUB(Import) STUB(Export) STUB(Print)
    HRESULT QueryEditCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    STUB(ClearAll) STUB(Cut) STUB(Copy) STUB(Paste) STUB(Delete) STUB(Undo) STUB(Redo) STUB(Find) STUB(FindNext)
    STUB(FindPrevious) STUB(SelectAll) STUB(Properties)
    HRESULT Home(bool) override { return E_NOTIMPL; }
};

// Kept apart from the file and edit commands because the application treats it differently: trace
// commands do not carry over when a tool window becomes active.
class TTrace : public ITraceCommands
{
public:
    HRESULT QueryTraceCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    STUB(Start) STUB(Pause) STUB(Stop) STUB(Play)
};

// A document view: commands, and an edit to focus.
class TDocView : public QWidget, public TFileEdit, public TTrace
{
public:
    // A QVBoxLayout built with a widget installs itself there, so layout() already returns it in
    // the next statement. The edit is a child of the view and is deleted with it.
    explicit TDocView(QWidget *parent) : QWidget(parent), edit(new QLineEdit(this)) { new QVBoxLayout(this); layout()->addWidget(edit); }
    // Passed to ActiveControlChanged as the focused control, so the application has to find the
    // window from a control nested inside the content.
    QLineEdit *edit;
    // This one override serves the IUnknown base of each command interface. It hands out nothing,
    // so the view's commands can be reached only by C++ casts, not by asking for an interface.
    HRESULT QueryInterface(const IID &, void **o) override { *o = nullptr; return E_NOINTERFACE; }
    // The count is constant because the Qt parent owns the view; a balancing Release never deletes
    // it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
};

// A tool window's content without commands of its own.
class TOutputView : public TToolClient
{
public:
    // It implements no command interface, so file or edit commands offered while this view is
    // active must come from another window.
    explicit TOutputView(QWidget *parent) : TToolClient(parent), edit(new QLineEdit(this)) {}
    QLineEdit *edit;
};

// An add-in's control object: file and edit commands, trace commands too
// (which an add-in window must not offer), and its widget.
class TAddInControl final : public ComObject<IVTControlWidget, IFileCommands, IEditCommands, ITraceCommands>
{
public:
    // The widget is made on the first call and returned again on later ones. It has no parent at
    // that point and this object never deletes it, so its lifetime depends on whoever hosts it.
    QWidget *Widget() override
    {
        if (!m_widget)
            m_widget = new QLineEdit;
        return m_widget;
    }
    HRESULT QueryFileCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    STUB(Save) STUB(Import) STUB(Export) STUB(Print)
    HRESULT QueryEditCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    STUB(ClearAll) STUB(Cut) STUB(Copy) STUB(Paste) STUB(Delete) STUB(Undo) STUB(Redo) STUB(Find) STUB(FindNext)
    STUB(FindPrevious) STUB(SelectAll) STUB(Properties)
    HRESULT Home(bool) override { return E_NOTIMPL; }
    // The trace interface really works here, so a null TraceCommands() for an add-in window shows
    // the application's choice and not a missing interface.
    HRESULT QueryTraceCommandEnabled(int32_t, bool &e) override { e = true; return S_OK; }
    STUB(Start) STUB(Pause) STUB(Stop) STUB(Play)

private:
    QWidget *m_widget = nullptr;
};

class TAddInFactory final : public ComObject<IClassFactory>
{
public:
    // Each call makes a new object and ignores the outer unknown. QueryInterface takes the
    // caller's reference, and the local pointer drops its own on return, so an unsupported iid
    // leaves no object behind.
    HRESULT CreateInstance(IUnknown *, const IID &iid, void **object) override
    {
        ComPtr<TAddInControl> control = makeComObject<TAddInControl>();
        return control->QueryInterface(iid, object);
    }
    // Nothing has to be counted: the class stays available until TearDown revokes its
    // registration.
    HRESULT LockServer(bool) override { return S_OK; }
};

// The about window's content as the program's HTML window makes it: the
// document's file as rich text, read again on reload, under the document's
// fixed caption.
class TPageView : public QTextBrowser, public IToolWindow
{
public:
    // The window is both the Qt parent, which deletes this view, and the source of the document
    // that Reload and GetCaption look up anew on each call.
    explicit TPageView(TWindow *owner) : QTextBrowser(owner), m_owner(owner)
    {
        // Must come before Reload, which uses the document without a check of its own.
        if (!owner->Document())
            throw ENoDocument("no document for the page");
        Reload();
    }
    QString GetCaption() override
    {
        // The cast gives null for another document type as well as for no document, and both lead
        // to an empty caption.
        auto *doc = qobject_cast<THtmlDocument *>(m_owner->Document());
        return doc ? doc->FixedWindowCaption() : QString();
    }
    void Reload() override
    {
        // Read from disk on each call, so a rewritten file shows up after a reload. If the file
        // cannot be opened, the text shown before stays.
        QFile file(m_owner->Document()->FullName());
        if (file.open(QIODevice::ReadOnly))
            setHtml(QString::fromUtf8(file.readAll()));
    }

private:
    TWindow *m_owner;
};

// A main window with an MDI area for the tabbed windows.
class TMdiMain : public QMainWindow, public IMainWindow
{
public:
    // setCentralWidget takes ownership of the area, so the plain pointer needs no delete.
    TMdiMain() : mdi(new QMdiArea) { setCentralWidget(mdi); resize(1200, 800); }
    QMdiArea *mdi;
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return {}; }
    void SetWindowStyle(qintptr style, qintptr window) override
    {
        // The handle is a TWindow pointer carried as an integer. Callers must convert from exactly
        // TWindow *, since a pointer to another base could hold a different address.
        auto *w = reinterpret_cast<TWindow *>(window);
        // A tabbed window gets an MDI subwindow around it and is shown at once. With another style
        // it becomes a plain child of the main window, and setParent leaves it hidden until
        // someone shows it.
        if (style == wsTabbed)
            mdi->addSubWindow(w)->show();
        else
            w->setParent(this);
    }
};

class AppWindows : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    // Set by the factory lambda when the application asks for its main window. The fixture only
    // borrows it and must not use it after the application is gone.
    TMdiMain *main = nullptr;
    // The token from CoRegisterClassObject, needed to revoke exactly that registration.
    uint32_t cookie = 0;

    void SetUp() override
    {
        // Has to be in place before Initialize runs. The lambda holds the fixture's address, so
        // TearDown replaces it with an empty factory before the fixture goes away.
        TApplication::SetMainWindowFactory([this](TApplication *) { return main = new TMdiMain; });
        THtmlDocument::Register();
        WindowSubsystem::Install();
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        ASSERT_TRUE(TAppWindows::Instance());
        TWindowKinds::Register({kDocView, QStringLiteral("TDocView"), [](TWindow *o) { return new TDocView(o); }, {}, true});
        TWindowKinds::Register({WindowKind::OutputWindow, QStringLiteral("TOutputWindow"),
                                [](TWindow *o) { return new TOutputView(o); }, QStringLiteral("OutputWindow"), false});
        auto factory = makeComObject<TAddInFactory>();
        // Multiple use lets one registration serve every creation of the class, however many
        // add-in windows a test opens. The registration must keep its own reference, because the
        // local factory pointer ends with SetUp.
        ASSERT_EQ(CoRegisterClassObject(kAddInClass, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    }
    void TearDown() override
    {
        CoRevokeClassObject(cookie);
        TWindowKinds::Unregister(kDocView);
        TWindowKinds::Unregister(WindowKind::OutputWindow);
        // SetUp does not register this kind; the about tests do so themselves. Removing it here
        // covers them even when an assertion ends a test early.
        TWindowKinds::Unregister(WindowKind::AboutWindow);
        app.reset();
        TApplication::SetMainWindowFactory({});
        // Clears the window manager slot after the application is destroyed, so nothing from this
        // test stays installed.
        TApplication::SetManager(mkWindows, {});
    }
    // Gives a test a tabbed window of the given kind, placed in the MDI area and made the active
    // subwindow. It does not call ActiveControlChanged, so each test decides when the application
    // learns about the focus.
    TWindow *tabbed(const QString &kind)
    {
        auto *w = new TWindow;
        w->SetWindowStyle(wsTabbed);
        w->SetObjectKind(kind);
        main->SetWindowStyle(wsTabbed, qintptr(w));
        // The list is in creation order by default, so its last entry is the subwindow just added.
        main->mdi->setActiveSubWindow(main->mdi->subWindowList().last());
        return w;
    }
};

} // namespace

TEST_F(AppWindows, AToolWindowKeepsTheFileAndEditCommandsOfTheDocumentUnderIt)
{
    TAppWindows *windows = TAppWindows::Instance();
    TWindow *doc = tabbed(kDocView);
    auto *view = dynamic_cast<TDocView *>(doc->Content());
    // From here on the document window is active and its view supplies the commands.
    windows->ActiveControlChanged(view->edit);
    EXPECT_EQ(windows->ActiveWindow(), doc);
    // The view has several interface bases at different addresses, so the cast picks the one that
    // the returned pointer must equal.
    EXPECT_EQ(windows->FileCommands(), static_cast<IFileCommands *>(view));
    EXPECT_EQ(windows->TraceCommands(), static_cast<ITraceCommands *>(view));
    EXPECT_FALSE(windows->ActiveTool());
    // An object with several interfaces can have several IUnknown bases; going through IVTWindow
    // names the one to compare.
    EXPECT_EQ(TAppObjects::Get(TAppObjectKind::ActiveWindow).get(),
              static_cast<IUnknown *>(static_cast<IVTWindow *>(doc->AutoObject())));

    TWindow *output = windows->FindOrCreateOutputWindow();
    ASSERT_TRUE(output);
    EXPECT_EQ(windows->FindOrCreateOutputWindow(), output) << "found again, not made twice";
    windows->ActiveControlChanged(dynamic_cast<TOutputView *>(output->Content())->edit);
    EXPECT_EQ(windows->ActiveWindow(), output);
    EXPECT_TRUE(windows->ActiveTool());
    // The tool window is active but has no file commands, so those of the document view used
    // before it remain on offer.
    EXPECT_EQ(windows->FileCommands(), static_cast<IFileCommands *>(view));
    EXPECT_EQ(windows->EditCommands(), static_cast<IEditCommands *>(view));
    EXPECT_FALSE(windows->TraceCommands()) << "only file and edit commands fall back";

    // The last tabbed window closing clears the active window.
    windows->ActiveControlChanged(view->edit);
    // The view was made active again just above, so this closes the active window. The output
    // window still exists, yet it does not step in, and the closed document's commands are no
    // longer offered.
    windows->OnDestroyWindow(doc);
    EXPECT_FALSE(windows->ActiveWindow());
    EXPECT_FALSE(windows->FileCommands());
}

TEST_F(AppWindows, AnAddInWindowOffersOnlyFileEditAndTool)
{
    TAppWindows *windows = TAppWindows::Instance();
    // The window kind is the class id itself as text; no factory is registered under it in
    // TWindowKinds.
    TWindow *w = tabbed(kAddInClass.toString());
    ASSERT_EQ(w->ObjectKind(), kAddInClass.toString());
    // Stops the test unless the content really hosts a COM object, since the null checks below
    // would otherwise pass for the wrong reason.
    ASSERT_TRUE(AddInControlHost::ObjectOf(w->Content()));
    windows->ActiveControlChanged(w->Content());
    EXPECT_EQ(windows->ActiveWindow(), w);
    EXPECT_TRUE(windows->FileCommands());
    EXPECT_TRUE(windows->EditCommands());
    EXPECT_FALSE(windows->TraceCommands());
    EXPECT_FALSE(windows->EditCommands2());
    EXPECT_FALSE(windows->ActiveTextSelection());
}

TEST_F(AppWindows, AnAddInWindowTakesItsIconFromTheClassToolboxBitmap)
{
    // Three tiles of 16 by 16 pixels: red, blue, red. Tile 1 covers x from 16 to 31.
    QImage strip(48, 16, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            strip.setPixelColor(x, y, Qt::blue);
    const QString file = TApplication::GetUserDataDir() + "toolbox.png";
    ASSERT_TRUE(strip.save(file));
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    const QString key = "\\CLSID\\" + kAddInClass.toString() + "\\ToolboxBitmap32";
    ASSERT_TRUE(reg.OpenKey(key, true));
    // With index 1 the tile starts at x = 16 and is blue; without an index tile 0 is used, which
    // is red. Index 3 would start at x = 48, just past the 48-pixel strip, so there is no icon. An
    // index that is no number and a file that does not exist give none either.
    const struct {
        QString value;
        QColor tile;    // invalid: no icon
    } cases[] = {{file + ",1", Qt::blue}, {file, Qt::red}, {file + ", 3", {}}, {file + ",x", {}}, {"/no/such.png,0", {}}};
    for (const auto &c : cases) {
        reg.WriteString(QString(), c.value);
        // Each round rewrites the same registry value, so the lookup must read it afresh and not
        // return an earlier round's icon.
        const QIcon icon = AddInControlHost::ClassIcon(kAddInClass.toString());
        EXPECT_EQ(!icon.isNull(), c.tile.isValid()) << c.value.toStdString();
        if (c.tile.isValid()) {
            // Pixel (8, 8) lies in the middle of the tile, away from its edges.
            EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), c.tile) << c.value.toStdString();
        }
    }
    // The last case left a value that yields no icon, so a usable one is needed before the window
    // is made.
    reg.WriteString(QString(), file + ",1");
    TWindow *w = tabbed(kAddInClass.toString());
    EXPECT_FALSE(w->windowIcon().isNull());
    // The private side of the window's automation object rebuilds the caption.
    ComPtr<IWindow> priv = ComPtr<IVTWindow>(static_cast<IVTWindow *>(w->AutoObject())).as<IWindow>();
    ASSERT_TRUE(priv);
    // No result is compared; the call only has to get through on an add-in window, which has no
    // document view behind it.
    priv->UpdateCaption();
}

// The program's about files in place, with the page given.
void writeAboutSource(const QByteArray &page)
{
    // The assertions here return only from this helper. The calling test goes on and fails at its
    // own checks.
    const QString source = TApplication::GetProgramDir() + "Data/About/";
    ASSERT_TRUE(QDir().mkpath(source));
    // These files are left empty, because the tests using this helper need them only to exist.
    for (const char *name : {"About_Style.css", "About_Icon-Animation.gif", "About_Background.jpg", "About_Logo_Zent.png"}) {
        QFile f(source + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile file(source + "About.html");
    // Opening for writing truncates, so a later call replaces the page completely. The file is
    // closed when the function returns, before the caller has the page built.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page);
}

// The about page is a document of the document list, shown once in a window
// of the about kind: the list holds it while the window is open, it is the
// active document while the window is active, showing it again reloads the
// one window, and closing the window closes the document.
TEST_F(AppWindows, AboutWindowTwiceIsOneWindowReloaded)
{
    const TProgramDataFolder data(TApplication::GetProgramDir());
    TAppWindows *windows = TAppWindows::Instance();
    TDocuments::Initialize();
    TDocuments *docs = TDocuments::Instance();
    EXPECT_FALSE(windows->CreateAboutHtml()) << "no about files in the program folder";
    writeAboutSource("<p>Version $(Version)</p>\n<p>$(Platform)</p>\n");

    // With the page files now present but no kind registered, the next call can build the page but
    // cannot make its window.
    TWindowKinds::Unregister(WindowKind::AboutWindow);
    windows->ShowAboutWindow();
    EXPECT_FALSE(windows->AboutWindow()) << "no window without the about kind";
    EXPECT_EQ(docs->GetCount(), 0) << "and no document left open for it";

    TWindowKinds::Register({WindowKind::AboutWindow, QStringLiteral("TAboutWindow"),
                            [](TWindow *o) { return new TPageView(o); }, {}, false});
    windows->ShowAboutWindow();
    TWindow *about = windows->AboutWindow();
    ASSERT_TRUE(about);
    auto *doc = qobject_cast<THtmlDocument *>(about->Document());
    ASSERT_TRUE(doc) << "an HTML document";
    // Comparing the whole list proves both that this is the document and that no second one was
    // opened.
    EXPECT_EQ(docs->Documents(), QList<TDocument *>{doc});
    // QFileInfo compares the files meant and not the text of the paths, so a different spelling of
    // the same path still matches.
    EXPECT_EQ(QFileInfo(doc->FullName()), QFileInfo(windows->AboutHtmlFileName()));
    EXPECT_EQ(doc->ActiveWindow(), about);
    EXPECT_EQ(doc->FixedWindowCaption(), ZentGetResourceString(Main_AboutWindowCaption));
    EXPECT_EQ(about->Caption(), ZentGetResourceString(Main_AboutWindowCaption));
    EXPECT_FALSE(about->IsSavedInLayout());
    EXPECT_EQ(about->windowIcon().pixmap(16, 16).toImage(), MainImages::InformationImage().pixmap(16, 16).toImage())
        << "the status bar's information picture";
    QFile built(windows->AboutHtmlFileName());
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Only the two variables may differ from the source page; the markup and line breaks around
    // them must come through unchanged.
    EXPECT_EQ(QString::fromUtf8(built.readAll()),
              QStringLiteral("<p>Version %1</p>\n<p>%2</p>\n").arg(TApplication::GetExeVersion(), TApplication::GetPlatform()));

    windows->ActiveControlChanged(about->Content());
    EXPECT_EQ(windows->ActiveWindow(), about);
    EXPECT_EQ(windows->GetActiveDocument(), doc);
    EXPECT_EQ(TAppObjects::Get(TAppObjectKind::ActiveDocument).get(),
              static_cast<IUnknown *>(static_cast<IVTDocument *>(doc->AutoObject())));

    // Only the source page changes here, so seeing the new text below proves that showing the
    // window again both rebuilds the page and has the view read it.
    writeAboutSource("<p>second edition</p>");
    windows->ShowAboutWindow();
    EXPECT_EQ(windows->AboutWindow(), about);
    int count = 0;
    for (TWindow *w : TWindows::Instance()->Windows())
        count += w->ObjectKind() == WindowKind::AboutWindow;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(docs->GetCount(), 1);
    // This pointer is used again after UpdateAboutWindow, so the update has to reload the existing
    // view and not replace it.
    auto *view = dynamic_cast<TPageView *>(about->Content());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->toPlainText(), QStringLiteral("second edition")) << "the one window reloaded";
    writeAboutSource("<p>third edition</p>");
    // Takes the same path from source page to view, but without a request to show the window.
    windows->UpdateAboutWindow();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("third edition"));

    // The pointers to the window, its view and its document are not used after this call.
    windows->CloseAboutWindow();
    EXPECT_FALSE(windows->AboutWindow());
    EXPECT_EQ(docs->GetCount(), 0) << "the page's document went with its window";
    EXPECT_FALSE(windows->GetActiveDocument());
    TDocuments::Cleanup();
}

// The pages shipped with the program: every file the page needs is there, in
// both languages each argument variable is replaced, and the window shows it.
TEST_F(AppWindows, TheShippedAboutPagesBuildInEnglishAndGerman)
{
    const TProgramDataFolder data(TApplication::GetProgramDir());
    const QString source = TApplication::GetProgramDir() + "Data/About/";
    ASSERT_TRUE(QDir().mkpath(source));
    const QDir shipped(QStringLiteral(VELTRIX_ABOUT_SOURCE));
    // QFile::copy does not overwrite, so the target folder must not already hold files of these
    // names.
    for (const QString &name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), source + name)) << name.toStdString();
    TAppWindows *windows = TAppWindows::Instance();
    // The order matters: German is applied last and stays in force after the loop, and the check
    // of the window's text further down relies on it.
    for (const char *language : {"enu", "deu"}) {
        WindowTexts::ApplyLanguage(QLatin1String(language));
        ASSERT_TRUE(windows->CreateAboutHtml()) << language;
        QFile built(windows->AboutHtmlFileName());
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << language;
        const QString page = QString::fromUtf8(built.readAll());
        EXPECT_FALSE(page.contains(QLatin1String("$("))) << language << ": every variable replaced";
        EXPECT_TRUE(page.contains(TApplication::GetExeVersion())) << language;
        // Comparing two truth values covers both directions: the German word must be in the German
        // page and must be absent from the English one.
        EXPECT_EQ(page.contains(QStringLiteral("Programmordner")), QLatin1String(language) == QLatin1String("deu"));
    }
    TDocuments::Initialize();
    TWindowKinds::Register({WindowKind::AboutWindow, QStringLiteral("TAboutWindow"),
                            [](TWindow *o) { return new TPageView(o); }, {}, false});
    windows->ShowAboutWindow();
    TWindow *about = windows->AboutWindow();
    ASSERT_TRUE(about);
    auto *view = qobject_cast<QTextBrowser *>(about->Content());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Anwendungsdaten")));
    windows->CloseAboutWindow();
    TDocuments::Cleanup();
    // The language is shared by the whole process, so it is set back for the tests that follow.
    WindowTexts::ApplyLanguage(QStringLiteral("enu"));
}

TEST_F(AppWindows, LayoutFileNamesAndStyleColours)
{
    // Without a project: the program's name in the per-user data folder.
    EXPECT_EQ(TAppWindows::GetLayoutFileName(),
              TApplication::GetUserDataDir() + QFileInfo(TApplication::GetExeLongName()).completeBaseName() + ".dsk");
    TAppWindows *windows = TAppWindows::Instance();
    for (bool dark : {false, true}) {
        windows->SetDarkStyle(dark);
        EXPECT_EQ(windows->DarkStyle(), dark);
        // Colour 13 stays black in both styles, while 14 turns from black to white when the style
        // is dark.
        EXPECT_EQ(windows->GetStyleColor(13), ZentColors::clBlack);
        EXPECT_EQ(windows->GetStyleColor(14), dark ? ZentColors::clWhite : ZentColors::clBlack);
    }
    // The loop ends with the dark style on.
    windows->SetDarkStyle(false);
}

// Uses no fixture, because the drag objects and their form work without a TApplication.
TEST(DragDockImage, OneTranslucentFormServesEveryDragAndIsHiddenNotFreed)
{
    QWidget dragged;
    TTransparentDragDockObject first(&dragged);
    // The form already exists once the first drag object is constructed, before anything is drawn.
    TTransparentForm *form = TTransparentForm::Existing();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // 150 / 255 is about 0.588; the tolerance allows for rounding when the opacity is stored.
    EXPECT_NEAR(form->windowOpacity(), 150 / 255.0, 0.01);
    first.DrawDragImage(QRect(10, 20, 300, 200));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(10, 20, 300, 200));
    // The second call moves the visible form 30 pixels to the right without an erase in between,
    // which fits EraseWhenMoving() being false.
    first.DrawDragImage(QRect(40, 20, 300, 200));
    EXPECT_EQ(form->geometry().left(), 40);
    first.EraseDragImage();
    EXPECT_FALSE(form->isVisible());
    TTransparentDragDockObject second(&dragged);
    EXPECT_EQ(TTransparentForm::Existing(), form);
    EXPECT_FALSE(TTransparentDragDockObject::EraseWhenMoving());
    // Neither drag object frees the shared form, so the test has to release it itself.
    TTransparentForm::FreeShared();
}

// A document's window shows its type's icon (a kind's own when the type has
// none), a new window request answers the window, and a document whose view
// prints nothing itself goes to the print fallback.
TEST_F(AppWindows, DocumentWindowsShowTheTypesIconAndPrintThroughTheFallback)
{
    // Declared first so that the files outlast everything that opens them; the folder is removed
    // when the test ends.
    QTemporaryDir dir;
    for (const char *name : {"engine.sym", "notes.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    TDocuments::Initialize();
    TDocuments *docs = TDocuments::Instance();
    const struct {
        const char *file;
        int icon;
    } rows[] = {{"engine.sym", DocTypeIcons::inSymbols}, {"notes.txt", DocTypeIcons::inText}};
    for (const auto &r : rows) {
        TDocument *doc = docs->OpenFileByName(dir.filePath(QLatin1String(r.file)));
        ASSERT_TRUE(doc) << r.file;
        auto *window = qobject_cast<TWindow *>(doc->ActiveWindow());
        ASSERT_TRUE(window) << r.file;
        // Equal cache keys mean that both icons share the same data, which is stricter than
        // looking alike.
        EXPECT_EQ(window->windowIcon().cacheKey(), DocTypeIcons::ProgramIcon(r.icon).cacheKey()) << r.file;
        // The request must return the window already open for the document, not create a second
        // one.
        EXPECT_EQ(doc->AutoObject()->NewWindow().get(), static_cast<IVTWindow *>(window->AutoObject()));
    }
    TDocument *sym = docs->GetDocument(0);
    QList<TDocument *> printed;
    // The lambda refers to the local list and the fallback is process-wide, so it has to be
    // removed again before the test ends.
    TDocument::SetPrintFallback([&](TDocument *d) {
        printed << d;
        return true;
    });
    EXPECT_TRUE(sym->AutoObject()->PrintOut());
    EXPECT_EQ(printed, QList<TDocument *>{sym});
    TDocument::SetPrintFallback(nullptr);
    // Without the fallback nothing prints the document, so the earlier true result came from the
    // fallback alone.
    EXPECT_FALSE(sym->AutoObject()->PrintOut());
    EXPECT_FALSE(sym->AutoObject()->Object()) << "only add-in documents have an object";
    TDocuments::Cleanup();
}
