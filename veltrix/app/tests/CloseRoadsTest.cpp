// Every kind of document the program opens, closed by every road a user has,
// in English and in German: the whole program as main() puts it together,
// with the plotter, panel and DBC add-ins, a project with two connections
// and a DBC file. A road that touches a window, frame or document after it
// went crashed the program (the tab strip's close button did, for a plot
// and a text file): the sanitizer stage always runs this program, and any
// report of it fails the run.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/dialogs/DlgSaveModified.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/ProgramRegistration.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/tests/ProgramParts.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/main/MDITabSet.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

const QByteArray kAsc = "date Tue Mar 5 12:30:00 pm 2024\r\nbase hex  timestamps absolute\r\n"
                        "   0.010000 1  100             Rx   d 2 01 02\r\n";

// Each kind of document, in the order they are opened.
const char *const kKinds[] = {"text", "symbol file", "macro", "plot", "panel", "trace", "transmit list", "DBC"};

using TRoad = std::pair<const char *, std::function<void(TMainForm *, TWindow *)>>;

// The roads that close the one window in front.
const TRoad kWindowRoads[] = {
    {"Window > Close", [](TMainForm *f, TWindow *) { f->Commands()->Execute(QStringLiteral("WindowClose")); }},
    {"File > Close", [](TMainForm *f, TWindow *) { f->Commands()->Execute(QStringLiteral("FileClose")); }},
    {"the frame's close button",
     [](TMainForm *f, TWindow *w) {
         if (QMdiSubWindow *sub = f->SubWindowOf(w))
             sub->close();
         else if (TDockFrame *frame = f->FrameOf(w))
             frame->close();
     }},
    {"the tab strip's close button", [](TMainForm *f, TWindow *) { f->TabSet()->CloseButton()->click(); }},
    {"Ctrl+F4",
     [](TMainForm *, TWindow *w) {
         QWidget *focus = QApplication::focusWidget();
         QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w, Qt::Key_F4, Qt::ControlModifier);
     }},
};

// The program in one language: "deu" German, empty English.
class CloseRoads : public TProgramWithAddIns, public ::testing::WithParamInterface<const char *>
{
protected:
    QString dbcFile;
    QString xmtFile;

    void registerManagers() override
    {
        TProgramWithAddIns::registerManagers();
        RegisterProgramParts();
        TCallbackLibraryManager::Install();
    }
    void SetUp() override
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(programtest::kGeneral, true));
        if (*GetParam())
            reg.WriteString(QStringLiteral("Language"), QString::fromLatin1(GetParam()));
        else
            reg.DeleteValue(QStringLiteral("Language"));
        reg.CloseKey();
        SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
        TAutoApplication::SetAddSymbolsToProject([] { return int32_t(mrNo); });
        // A trace read into a project of two connections goes to the first.
        TraceAppHosts::SetBusDialog([] { return 1; });
        TProgramWithAddIns::SetUp();
        if (HasFatalFailure())
            return;
        // "Save changes?" is answered No: nothing is saved unasked.
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
        });
        // The program speaks the language chosen.
        EXPECT_EQ(ZentGetResourceString(Main_MenuFile) != QString::fromUtf8(Main_MenuFile.Text), bool(*GetParam()));
        TMainForm::Instance()->resize(1200, 800);
        ASSERT_NO_FATAL_FAILURE(project());
    }
    void TearDown() override
    {
        TProgramWithAddIns::TearDown();
        TAutoApplication::SetAddSymbolsToProject(nullptr);
        TraceAppHosts::SetBusDialog({});
        SetSaveModifiedPresenter({});
        TRegistry reg;
        if (reg.OpenKey(programtest::kGeneral, false))
            reg.DeleteValue(QStringLiteral("Language"));
    }

    // A project with two connections, the first reading the DBC file.
    void project()
    {
        newProject();
        ASSERT_TRUE(app->ActiveProject());
        TConnection *can = onVirtualNet(QStringLiteral("CAN"));
        TConnection *body = onVirtualNet(QStringLiteral("Body"), 2);
        ASSERT_TRUE(can && body);
        dbcFile = write("car.dbc", kDbc);
        can->SetSymbolsFileName(dbcFile);
        xmtFile = dir.filePath(QStringLiteral("lamps.xmt"));
        TXmtMessages list;
        TMsgBuff frame;
        frame.SetDLC(2);
        // A row on each bus: the file names them, no bus is asked for.
        frame.SetID(0x123);
        list.UpdateMsg(can, frame);
        list.UpdateMsg(body, frame);
        ASSERT_TRUE(list.SaveToFile(xmtFile));
        list.ClearAll();
        serve(50);
    }

    // Opens a document of that kind and gives its window, in front.
    TWindow *open(const QString &kind)
    {
        const QList<TDocument *> before = TDocuments::Instance()->Documents();
        QString error, file;
        bool opened = false;
        if (kind == QLatin1String("text"))
            file = write("notes.txt", "brake pads\n");
        else if (kind == QLatin1String("symbol file"))
            file = write("engine.sym", addinhost::kMotorSymbols);
        else if (kind == QLatin1String("macro"))
            file = write("blink.vbs", "Sub Main\r\nEnd Sub\r\n");
        else if (kind == QLatin1String("trace"))
            file = write("drive.asc", kAsc);
        else if (kind == QLatin1String("transmit list"))
            file = xmtFile;
        else if (kind == QLatin1String("DBC"))
            file = dbcFile;
        else if (kind == QLatin1String("plot"))
            opened = TAddInCommands::Execute(QStringLiteral("PlotterShow"));
        else if (kind == QLatin1String("panel"))
            opened = TAddInCommands::Execute(QStringLiteral("AddVerticalMeter"));
        if (!file.isEmpty())
            opened = app->OpenDocumentFile(file, &error);
        EXPECT_TRUE(opened) << error.toStdString();
        TDocument *doc = nullptr;
        for (int i = 0; i < 50 && !(doc && doc->ActiveWindow()); ++i) {
            serve(10);
            for (TDocument *d : TDocuments::Instance()->Documents())
                if (!before.contains(d))
                    doc = d;
            // A connection's symbols file stays open without its window.
            if (!doc && !file.isEmpty())
                doc = TDocuments::Instance()->Find(file);
        }
        auto *window = doc ? qobject_cast<TWindow *>(doc->ActiveWindow()) : nullptr;
        EXPECT_TRUE(window);
        if (!window)
            return nullptr;
        TMainForm::Instance()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(TMainForm::Instance()));
        TMainForm::Instance()->ActivateWindow(window);
        if (window->Content())
            window->Content()->setFocus();
        serve(50);
        TMainForm::Instance()->Commands()->UpdateAll();
        return window;
    }

    // The frames and tabs of document windows.
    static int documentFrames()
    {
        int n = 0;
        for (QMdiSubWindow *sub : TMainForm::Instance()->MdiArea()->subWindowList())
            if (auto *w = qobject_cast<TWindow *>(sub->widget()); w && w->Document())
                ++n;
        for (TDockFrame *frame : TMainForm::Instance()->findChildren<TDockFrame *>())
            if (auto *w = qobject_cast<TWindow *>(frame->widget()); w && w->Document())
                ++n;
        return n;
    }
    static int documentTabs()
    {
        int n = 0;
        const TMDITabsModel &tabs = TMainForm::Instance()->TabSet()->Model();
        for (int i = 0; i < tabs.Count(); ++i)
            if (auto *w = static_cast<TWindow *>(tabs.Tab(i).data); w && w->Document())
                ++n;
        return n;
    }
    // What is left of the documents: open ones without a window are the
    // connection's symbols file, which stays for the connection.
    void expectNoDocumentWindow() const
    {
        EXPECT_EQ(documentFrames(), 0);
        EXPECT_EQ(documentTabs(), 0);
        for (TDocument *d : TDocuments::Instance()->Documents()) {
            EXPECT_FALSE(d->ActiveWindow()) << d->FullName().toStdString();
            EXPECT_EQ(QFileInfo(d->FullName()), QFileInfo(dbcFile)) << d->FullName().toStdString();
        }
    }
};

} // namespace

TEST_P(CloseRoads, EveryKindOfDocumentClosesByEveryRoadThatClosesItsWindow)
{
    TMainForm *form = TMainForm::Instance();
    for (const char *kind : kKinds)
        for (const auto &[road, close] : kWindowRoads) {
            SCOPED_TRACE(std::string(kind) + " by " + road);
            QPointer<TWindow> window = open(QLatin1String(kind));
            ASSERT_TRUE(window);
            ASSERT_EQ(documentTabs(), 1);
            close(form, window);
            serve(50);
            EXPECT_FALSE(window);
            expectNoDocumentWindow();
            // Nothing is left for the next command to find.
            form->Commands()->Execute(QStringLiteral("WindowClose"));
            form->Commands()->Execute(QStringLiteral("FileClose"));
            serve(20);
        }
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
}

// A document window the user docked or made floating (Window > Dockable,
// Window > Floating) sits in a dock frame: its close button, Window > Close
// and File > Close take it away as they do a tabbed one.
TEST_P(CloseRoads, ADockedOrFloatingDocumentClosesByItsFrameAndTheCommands)
{
    TMainForm *form = TMainForm::Instance();
    const TRoad roads[] = {kWindowRoads[0], kWindowRoads[1], kWindowRoads[2]};
    for (const char *style : {"WindowDockable", "WindowFloating"})
        for (const char *kind : kKinds)
            for (const auto &[road, close] : roads) {
                SCOPED_TRACE(std::string(kind) + " after " + style + " by " + road);
                QPointer<TWindow> window = open(QLatin1String(kind));
                ASSERT_TRUE(window);
                form->Commands()->Execute(QLatin1String(style));
                serve(50);
                ASSERT_TRUE(window);
                ASSERT_TRUE(form->FrameOf(window)) << "the window is in a dock frame";
                form->ActivateWindow(window);
                if (window->Content())
                    window->Content()->setFocus();
                serve(20);
                form->Commands()->UpdateAll();
                close(form, window);
                serve(50);
                EXPECT_FALSE(window);
                expectNoDocumentWindow();
            }
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
}

TEST_P(CloseRoads, EveryKindOfDocumentClosesTogetherByEveryRoadThatClosesThemAll)
{
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"Window > Close All", [] { TMainForm::Instance()->Commands()->Execute(QStringLiteral("WindowCloseAllDocuments")); }},
        {"closing the project", [] { TMainForm::Instance()->Commands()->Execute(QStringLiteral("ProjectClose")); }},
        {"quitting", [this] { quitAndStart(); }},
    };
    for (const auto &[road, close] : roads) {
        SCOPED_TRACE(road);
        if (!app->ActiveProject())
            ASSERT_NO_FATAL_FAILURE(project());
        QList<QPointer<TWindow>> windows;
        for (const char *kind : kKinds) {
            SCOPED_TRACE(kind);
            windows << open(QLatin1String(kind));
            ASSERT_TRUE(windows.last());
        }
        ASSERT_EQ(documentTabs(), int(std::size(kKinds)));
        close();
        serve(50);
        for (const QPointer<TWindow> &w : windows)
            EXPECT_FALSE(w);
        expectNoDocumentWindow();
    }
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, CloseRoads, ::testing::Values("", "deu"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(*info.param ? "German" : "English");
                         });
