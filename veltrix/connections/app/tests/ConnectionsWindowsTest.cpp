// The two tool windows of the connections inside the application: their
// window kinds, the application events they follow, their layout values
// through the layout storage and the receive/transmit window's automation.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/app/XmtDocument.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/StorageFile.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"

#include <QComboBox>
#include <QImage>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

// Makes a parentless host window, gives it the kind and returns its content as T, or null when the
// content is of another type, so callers assert the result before using it. The caller's
// unique_ptr owns the host; the returned pointer is only borrowed and is not to be used once the
// host is reset.
template <class T> T *openTool(const QString &kind, std::unique_ptr<TWindow> &window)
{
    window = std::make_unique<TWindow>(nullptr);
    window->SetObjectKind(kind);
    return qobject_cast<T *>(window->Content());
}

// Writes a transmit list of two-byte rows with these identifiers on a connection.
bool writeXmtFile(const QString &path, TConnection *c, std::initializer_list<uint32_t> ids)
{
    // A list of its own, apart from the program's transmit list, so writing the file leaves the
    // rows the tests count there alone.
    TXmtMessages list;
    TMsgBuff frame;
    frame.SetDLC(2);
    // One frame serves all rows: the length of 2 is set once and only the identifier changes.
    // {0x123, 0x456} gives a file of two rows.
    for (uint32_t id : ids) {
        frame.SetID(id);
        list.UpdateMsg(c, frame);
    }
    // The result is kept in a variable so that the list is emptied whether or not the save worked.
    const bool saved = list.SaveToFile(path);
    list.ClearAll();
    return saved;
}

// Opens the file as a transmit-list document in a window of its own.
TXmtWindow *openXmtDocument(const QString &path, std::unique_ptr<TWindow> &host, TXmtDocument *&doc)
{
    // qobject_cast passes null through, so a failed open and a document of another type both end
    // in the null return below, with host left as it was.
    doc = qobject_cast<TXmtDocument *>(TDocuments::Instance()->DoFileOpen(path, false));
    if (!doc)
        return nullptr;
    host = std::make_unique<TWindow>(nullptr);
    // The document is attached first and the kind, taken from the document, second; the content is
    // asked for after both.
    host->SetDocument(doc);
    host->SetObjectKind(doc->Kind());
    return qobject_cast<TXmtWindow *>(host->Content());
}

} // namespace

// The steps build on each other inside one application: the connections made first are counted and
// removed, and the split state loaded from the layout is what automation then fails, and later
// manages, to change.
TEST(ConnectionsWindows, KindsEventsLayoutAndAutomation)
{
    // Registration comes before the application is made and initialized, as the window kinds are
    // looked up straight after Initialize.
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        ASSERT_TRUE(TWindowKinds::FindWindowKindClass(WindowKind::ConnectionsWindow));
        ASSERT_TRUE(TWindowKinds::FindWindowKindClass(WindowKind::RcvXmtForm));
        app.NewProject(QStringLiteral("Bench"), QString());

        // Both hosts are declared after the application, so an early return from a failed ASSERT
        // still destroys them before it. On the normal path they are reset by hand before CleanUp.
        std::unique_ptr<TWindow> connectionsHost, rcvXmtHost;
        auto *connections = openTool<TConnectionsWindow>(WindowKind::ConnectionsWindow, connectionsHost);
        ASSERT_TRUE(connections);
        EXPECT_EQ(connections->GetIdent(), "Connections");
        EXPECT_TRUE(TAppObjects::Get(TAppObjectKind::ConnectionsWindow)) << "the application's ConnectionsWindow";
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        // The second argument is the connection's name; the removal prompt below is recognised by
        // the "Body" given to the second one.
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        ASSERT_TRUE(all->Add("Virtual2@mivo_virtual", Variant("Body")));
        EXPECT_EQ(connections->model().rowCount(), 2) << "rows rebuilt on the add events";
        // Rows count from 0, so row 1 is the second connection, "Body".
        connections->SelectRow(1);
        bool enabled = false;
        // The flag starts as false, so only the window's own answer can make the check pass.
        connections->QueryEditCommandEnabled(5, enabled);
        EXPECT_TRUE(enabled) << "delete removes the selected connection";
        QString asked;
        // Answers yes in place of a question to the user and keeps the text. The lambda holds a
        // reference to the local string, so it must not be called after this scope ends.
        connections->m_confirmRemove = [&](const QString &text) { asked = text; return true; };
        connections->Delete();
        EXPECT_TRUE(asked.contains("Body"));
        // The removal has to show in both places: the automation collection and the window's model
        // each go from 2 to 1.
        EXPECT_EQ(all->Count(), 1);
        EXPECT_EQ(connections->model().rowCount(), 1);

        auto *rcvXmt = openTool<TRcvXmtWindow>(WindowKind::RcvXmtForm, rcvXmtHost);
        ASSERT_TRUE(rcvXmt);
        EXPECT_TRUE(rcvXmt->filterBox()->isEnabled()) << "a project is open";
        // A filter set on the receive list (automation's Filter put) shows in the box.
        ASSERT_TRUE(TMessageFilters::Instance());
        TMessageFilters::Instance()->AddFilter(QStringLiteral("Quiet"));
        // The name is set on the list and not in the box, so the box can show it only by following
        // the list's change.
        TConnections::Instance()->RcvMessages().SetFilterName(QStringLiteral("Quiet"));
        EXPECT_EQ(rcvXmt->filterBox()->currentText(), QStringLiteral("Quiet"));
        // Each entry has its picture: none, an enabled or a disabled filter.
        const QImage noneImage = rcvXmt->filterBox()->itemIcon(0).pixmap(16).toImage();
        // The icons are compared as QImage because that class compares pixels. The null checks
        // below tell a missing picture apart from two equal ones.
        const QImage filterImage = rcvXmt->filterBox()->itemIcon(1).pixmap(16).toImage();
        EXPECT_FALSE(noneImage.isNull());
        EXPECT_FALSE(filterImage.isNull());
        EXPECT_NE(noneImage, filterImage);
        TConnections::Instance()->RcvMessages().SetFilterName(QString());
        QStringList section{QStringLiteral("RcvSize=700"), QStringLiteral("SplitState=3"),
                            QStringLiteral("HexViewVisible=1"), QStringLiteral("HexViewSize=80")};
        // The wrapper is given a pointer to the string list, so the list is declared first and
        // outlives it.
        ComPtr<IStorageFile> storage(new TStorageFileWrapper(&section));
        rcvXmt->OnLoadLayout(storage.get());
        // The layout is loaded before the window has its size and is shown. The receive size of
        // 700 is more than either side of the 600 by 400 host, and the split state must still be 3
        // after showing.
        rcvXmtHost->resize(600, 400);
        rcvXmtHost->show();
        EXPECT_EQ(rcvXmt->SplitState(), 3);
        EXPECT_TRUE(rcvXmt->HexViewVisible());

        // This reference is held beyond the life of the window, which the checks after the reset
        // of the host depend on.
        ComPtr<IVTReceiveTransmitWindow> automation(
            static_cast<IVTReceiveTransmitWindow *>(rcvXmt->dualObject()));
        ASSERT_TRUE(automation);
        // A number forced into the enumeration: the property must ignore it and keep the 3 that
        // came from the layout.
        automation->setSplitState(VtSplitState(4));
        EXPECT_EQ(automation->SplitState(), 3) << "4 changes nothing";
        // A valid value goes through to the window itself, where it reads as 1.
        automation->setSplitState(vtSplitStateBothVisible);
        EXPECT_EQ(rcvXmt->SplitState(), 1);
        EXPECT_TRUE(automation->ReceiveMessages());
        ComPtr<IVTTransmitMessages> transmit = automation->TransmitMessages();
        ASSERT_TRUE(transmit) << "the window shows the program's transmit list";
        // Compares addresses, so automation must hand out the very object of the program's list
        // and not a second one over the same rows. The cast brings both sides to the same
        // interface, as addresses of different bases can differ.
        EXPECT_EQ(transmit.get(), static_cast<IVTTransmitMessages *>(
                                      TConnections::Instance()->XmtMessages().TransmitAutoObject()));
        QStringList saved;
        ComPtr<IStorageFile> out(new TStorageFileWrapper(&saved));
        // The list starts empty, so each entry found comes from this save: SplitState=1 is the
        // value set by automation, HexViewSize=80 the one loaded earlier, carried through
        // unchanged.
        rcvXmt->OnSaveLayout(out.get());
        EXPECT_TRUE(saved.contains("SplitState=1")) << saved.join(';').toStdString();
        EXPECT_TRUE(saved.contains("HexViewSize=80")) << saved.join(';').toStdString();
        // The window goes while automation is still held. Its object has to live on and answer
        // null instead of reaching into the destroyed window.
        rcvXmtHost.reset();
        EXPECT_FALSE(automation->ReceiveMessages()) << "the window is gone";
        EXPECT_FALSE(automation->TransmitMessages());
        connectionsHost.reset();
        app.CleanUp();
    }
    // The managers are set through static calls and outlast the application object, so they are
    // emptied after its scope has ended; otherwise they would carry over into the next test of the
    // same process.
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}

// The main window's transmit commands act on the list of the active window:
// with the receive/transmit window active they reach the program's transmit
// list through the window's transmit commands.
TEST(ConnectionsWindows, TheTransmitCommandsOfTheActiveReceiveTransmitWindowReachItsList)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        // The window list may exist already. The test remembers whether it made it and cleans up
        // only its own.
        const bool ownWindows = !TAppWindows::Instance();
        if (ownWindows)
            TAppWindows::Initialize();
        app.NewProject(QStringLiteral("Bench"), QString());
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        TXmtMessages &xmt = TConnections::Instance()->XmtMessages();

        std::unique_ptr<TWindow> host;
        auto *rcvXmt = openTool<TRcvXmtWindow>(WindowKind::RcvXmtForm, host);
        ASSERT_TRUE(rcvXmt);
        host->resize(600, 400);
        host->show();
        // The grid inside the window is reported as the active control, not the window; the
        // transmit commands must be found from there.
        TAppWindows::Instance()->ActiveControlChanged(rcvXmt->transmitGrid());
        IXmtList *commands = TAppWindows::Instance()->XmtList();
        ASSERT_TRUE(commands) << "the active receive/transmit window answers the transmit commands";
        // The window itself is the command interface, not a helper object, so the pointer lives
        // only as long as the host.
        EXPECT_EQ(commands, static_cast<IXmtList *>(rcvXmt));

        // Counts the dialog's calls: one for New Message and a second for the edit.
        int asked = 0;
        // Fills in the request as a user would and accepts it by returning true. The identifier
        // tells the two uses apart: 0x111 for a new message, 0x222 for an edit. The 50 ms cycle
        // time is what makes the new row a periodic one.
        TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &r) {
            ++asked;
            r.connection = TConnections::Instance()->FindBus(1);
            r.msg.SetID(r.edit ? 0x222 : 0x111);
            r.msg.SetDataLength(2);
            r.cycleTimeMs = 50;
            r.paused = false;
            return true;
        });
        commands->NewMessage();
        ASSERT_EQ(xmt.RowCount(), 1) << "New Message adds to the program's transmit list";
        // The new row must come out selected, since the pause and edit commands that follow act on
        // the selection and nothing here selects a row.
        EXPECT_EQ(commands->GetSelectedMsgCount(), 1);
        EXPECT_TRUE(commands->HasPeriodicSelection());
        // The row was made with paused set to false, so one toggle pauses it.
        commands->ToggleSelectionPaused();
        EXPECT_TRUE(xmt.XmtRow(0)->IsPaused());
        commands->EditSelectedMessage();
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(xmt.XmtRow(0)->CanId(), 0x222u);
        commands->ResumeAll();
        EXPECT_FALSE(xmt.XmtRow(0)->IsPaused());
        // The dialog is set by a static call and its lambda refers to the local counter, so it is
        // taken away before the counter goes out of scope.
        TXmtMessages::SetEditDialog(nullptr);
        // This is the program's own list, reached by reference, so it is emptied while the
        // application still stands.
        xmt.ClearAll();

        TAppWindows::Instance()->ActiveControlChanged(nullptr);
        EXPECT_FALSE(TAppWindows::Instance()->XmtList()) << "no active window, no transmit list";
        // The host goes first, then the window list if the test made it, then the application's
        // contents.
        host.reset();
        if (ownWindows)
            TAppWindows::Cleanup();
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}

// An opened transmit list file: its window shows the file's rows and is
// reached by automation through the host window's Object.
TEST(ConnectionsWindows, ATransmitListDocumentsWindowAnswersAutomation)
{
    RegisterConnectionsManager();
    // The document types are installed here in addition to the connections, and so mkDocumentTypes
    // is emptied at the end as well.
    TDocuments::Install();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bench"), QString());
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.xmt"));
        // The rows need a connection to stand on, so one is added first; bus numbers start at 1
        // and FindBus(1) is that connection.
        ASSERT_TRUE(writeXmtFile(path, TConnections::Instance()->FindBus(1), {0x123u, 0x456u}));
        TXmtDocument *doc = nullptr;
        std::unique_ptr<TWindow> host;
        auto *window = openXmtDocument(path, host, doc);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Messages().RowCount(), 2);

        // The route an automation client takes: from the host's window object to the content's
        // object, then asked for the transmit window interface.
        ComPtr<IVTTransmitWindow> face = host->AutoObject()->Object().as<IVTTransmitWindow>();
        ASSERT_TRUE(face);
        ASSERT_TRUE(face->Messages());
        EXPECT_EQ(face->Messages()->Count(), 2);
        // The way back must end at the same window object the route began with.
        EXPECT_EQ(face->Window().get(), static_cast<IVTWindow *>(host->AutoObject()));
        EXPECT_TRUE(face->Parent()) << "the document";
        EXPECT_TRUE(face->Application());
        // A save that fails names the document, not the temporary file it wrote.
        TXmtListFile::SetWriterForTest([](QIODevice &, const QByteArray &) { return false; });
        // With the writer reporting failure the save has to return false, and the message it
        // leaves is examined below.
        EXPECT_FALSE(doc->SaveDocumentAs(path));
        // The writer is set by a static call, so it is taken away right after the one save that
        // should fail; later saves would fail too.
        TXmtListFile::SetWriterForTest(nullptr);
        const QStringList said = app.PendingOutputMessages();
        ASSERT_FALSE(said.isEmpty());
        // The file's absolute path followed by a colon and a space must open the last message,
        // ahead of the reason.
        EXPECT_TRUE(said.last().startsWith(QFileInfo(path).absoluteFilePath() + QStringLiteral(": ")))
            << said.last().toStdString();
        EXPECT_FALSE(said.last().contains(QStringLiteral(".tmp"))) << said.last().toStdString();

        // Destroying the host may take the document with it. QPointer turns null in that case,
        // where the plain pointer would dangle, so the document is closed below only if it is
        // still there.
        QPointer<TXmtDocument> open(doc);
        host.reset();
        // The interface is still held here and must answer null for what went with the window.
        EXPECT_FALSE(face->Messages()) << "the window is gone";
        EXPECT_FALSE(face->Window());
        if (open)
            open->Close(scNo);
        app.CleanUp();
    }
    TApplication::SetManager(mkDocumentTypes, {});
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}

// A transmit-list document closes with its window by both roads: the
// document freeing its window, and the window list closing the document
// before it frees the window. The window's list view shows the document's
// list and must go before it (its last look at the list read freed memory).
TEST(ConnectionsWindows, ATransmitListDocumentClosesWithItsWindowByEitherRoad)
{
    RegisterConnectionsManager();
    TDocuments::Install();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bench"), QString());
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.xmt"));
        ASSERT_TRUE(writeXmtFile(path, TConnections::Instance()->FindBus(1), {0x123u}));
        // Both passes open the same file, so the second also shows that the first left nothing
        // behind that stops a new opening.
        for (const bool documentFreesWindow : {true, false}) {
            SCOPED_TRACE(documentFreesWindow ? "the document frees its window" : "the window list frees it");
            QPointer<TXmtDocument> doc(qobject_cast<TXmtDocument *>(TDocuments::Instance()->DoFileOpen(path, false)));
            ASSERT_TRUE(doc);
            // A plain new without an owning pointer: on the first road the document deletes this
            // window, and an owner would delete it again. QPointer only watches.
            QPointer<TWindow> window(new TWindow(nullptr));
            window->SetDocument(doc);
            window->SetObjectKind(doc->Kind());
            // Asking for the content makes sure the view on the document's list exists before the
            // closing starts.
            ASSERT_TRUE(qobject_cast<TXmtWindow *>(window->Content()));
            if (documentFreesWindow) {
                // This one call must end both objects, as the two checks after the branches show.
                doc->Close(scNo);
            } else {
                // Here the document hears of the closing before the window is closed. Afterwards
                // the document must be gone and the window still there, because on this road the
                // caller deletes the window, as done below.
                doc->UserClosesWindow();
                window->CloseWindow(scNo);
                EXPECT_FALSE(doc);
                ASSERT_TRUE(window);
                delete window.data();
            }
            EXPECT_FALSE(doc);
            EXPECT_FALSE(window);
        }
        app.CleanUp();
    }
    TApplication::SetManager(mkDocumentTypes, {});
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}

// In an open project the project's transmit list writes its user rows into
// the project as they change, and a transmit-list file of the project keeps
// its sort settings on its file item, read again when it is opened.
TEST(ConnectionsWindows, TransmitListsKeepTheirPartInTheProject)
{
    RegisterConnectionsManager();
    TDocuments::Install();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bench"), QString());
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        TConnection *c = TConnections::Instance()->FindBus(1);
        TMsgBuff frame;
        frame.SetDLC(2);
        TXmtMessages &own = TConnections::Instance()->XmtMessages();
        frame.SetID(0x321);
        // The returned row is changed after it was added: first marked as user created, then given
        // a comment. Both changes have to reach the project without any save.
        TXmtMsg *row = own.UpdateMsg(c, frame);
        row->SetIsUserCreated(true);
        row->SetComment(QStringLiteral("kept"));
        TProjectItems *rows = app.ActiveProject()->transmitList().projectItems();
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->count(), 1);
        // Project items count from 1, so item(1) is the only row.
        EXPECT_EQ(rows->item(1)->object()->attributes().value(QStringLiteral("Comment")), QStringLiteral("kept"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.xmt"));
        {
            TXmtMessages list;
            // The higher identifier is added first, so the order by identifier differs from the
            // order of adding and the sort can be seen in the second pass.
            for (uint32_t id : {0x456u, 0x123u}) {
                frame.SetID(id);
                list.UpdateMsg(c, frame);
            }
            ASSERT_TRUE(list.SaveToFile(path));
            list.ClearAll();
        }
        // The file becomes a project item before it is opened, because the sort settings are kept
        // in that item's attributes.
        TProjectItem *file = app.ActiveProject()->items().addFile(path);
        ASSERT_TRUE(file);
        // Pass 0 opens the list unsorted and sorts it; pass 1 opens the same file anew and must
        // find the sort already in place.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            auto *doc = qobject_cast<TXmtDocument *>(TDocuments::Instance()->DoFileOpen(path, false));
            ASSERT_TRUE(doc);
            auto host = std::make_unique<TWindow>(nullptr);
            host->SetDocument(doc);
            host->SetObjectKind(doc->Kind());
            auto *window = qobject_cast<TXmtWindow *>(host->Content());
            ASSERT_TRUE(window);
            if (pass == 0) {
                EXPECT_EQ(window->Messages().SortColumn(), ctNone);
                // Set before the click, so that a question about giving up the manual order is
                // answered yes without a user.
                window->m_confirmCancelManualSort = [] { return true; };
                // The click takes a position in the header, so the position is looked up from the
                // column type.
                window->HeaderSectionClicked(window->Columns().ColumnTypeToColumnIndex(ctHexID));
                // The stored number is the column type, not the header position that was clicked.
                EXPECT_EQ(file->object()->attributes().getIntAttribute(QStringLiteral("SortColumn")), int(ctHexID));
                // The export name keeps the folder and base name and changes only the extension:
                // two.xmt gives two.txt.
                EXPECT_EQ(window->GetExportFileName(), dir.filePath(QStringLiteral("two.txt")));
            } else {
                EXPECT_EQ(window->Messages().SortColumn(), ctHexID) << "read from the file item";
                EXPECT_EQ(window->Messages().XmtRow(0)->CanId(), 0x123u);
            }
            QPointer<TXmtDocument> open(doc);
            host.reset();
            if (open)
                open->Close(scNo);
        }
        // The program's own list still holds the 0x321 row and is emptied before CleanUp.
        own.ClearAll();
        app.CleanUp();
    }
    TApplication::SetManager(mkDocumentTypes, {});
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}

// Reset in the connections window starts the rows of that bus again in every
// open transmit list, not only in the receive list.
TEST(ConnectionsWindows, ResetReachesTheOpenTransmitLists)
{
    RegisterConnectionsManager();
    TDocuments::Install();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        // As with the other window list, only one made by this test is cleaned up at its end.
        const bool ownWindows = !TWindows::WindowsExist();
        if (ownWindows)
            TWindows::Initialize();
        app.NewProject(QStringLiteral("Bench"), QString());
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        TConnection *c = TConnections::Instance()->FindBus(1);
        // Enabling can fail without an error here, so the state is read back; rows can be sent
        // only on a running connection.
        c->SetEnabled(true);
        if (!c->Enabled())
            GTEST_SKIP() << "the virtual net is not there";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.xmt"));
        ASSERT_TRUE(writeXmtFile(path, c, {0x123u}));
        TXmtDocument *doc = nullptr;
        std::unique_ptr<TWindow> xmtHost;
        auto *window = openXmtDocument(path, xmtHost, doc);
        ASSERT_TRUE(window);
        // The row pointer is used to the end of the checks: a reset clears a row's counts and must
        // leave the row itself in place.
        TXmtMsg *row = window->Messages().XmtRow(0);
        ASSERT_TRUE(row->Send(srManual));
        ASSERT_TRUE(row->Send(srManual));
        // Two sends first, so the 0 after the reset is a real change.
        ASSERT_EQ(row->EventCount(), 2u);

        std::unique_ptr<TWindow> connectionsHost;
        auto *connections = openTool<TConnectionsWindow>(WindowKind::ConnectionsWindow, connectionsHost);
        ASSERT_TRUE(connections);
        connections->SelectRow(0);
        // The reset works on the selected connection, so it must be the one the sent row belongs
        // to.
        ASSERT_EQ(connections->SelectedConnection(), c);
        connections->resetAction()->trigger();
        EXPECT_EQ(row->EventCount(), 0u) << "the open transmit list forgot its counts";
        // The main window's reset names no bus: every row starts again.
        ASSERT_TRUE(row->Send(srManual));
        // The send just before raised the count from 0 to 1 again; without it this reset would
        // have nothing to clear.
        TWindows::Instance()->ResetTransmitLists(-1);
        EXPECT_EQ(row->EventCount(), 0u);

        connectionsHost.reset();
        QPointer<TXmtDocument> open(doc);
        xmtHost.reset();
        if (open)
            open->Close(scNo);
        // The window list goes only after both hosts and the document are closed.
        if (ownWindows)
            TWindows::Cleanup();
        app.CleanUp();
    }
    TApplication::SetManager(mkDocumentTypes, {});
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}
