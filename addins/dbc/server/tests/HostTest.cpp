// The module as the main program uses it: found in the add-ins folder,
// registered and connected; a ".dbc" file opens as a document whose window
// lists its messages, and the ticked messages stay with the project's file
// item ("SelectedIDs"). Message boxes of the module are answered through its
// test hook.
#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/com/DispatchCall.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "typelibs/DbcAddIn6.h"
#include "typelibs/VT6ProjectSystem/Constants.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "veltrix/app/AddIn.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/FrmMinimalMain.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include "tests/support/AddInHostTest.h"
#include "tests/support/WaitFor.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>

namespace {

using TPresenter = std::function<int(int kind, const QString &caption, const QString &text, int buttons)>;

const QByteArray kThree =
    "BU_: N1\n"
    "BO_ 100 Gamma: 8 N1\n SG_ S1 : 0|8@1+ (1,0) [0|255] \"\" N1\n"
    "BO_ 2566844672 Engine: 8 N1\n SG_ Rpm : 0|16@1+ (1,0) [0|0] \"\" N1\n"
    "BO_ 2147484160 Alpha: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n";

class DbcHost : public TAddInHostTest
{
protected:
    DbcHost()
        : TAddInHostTest(QStringLiteral(DBCADDIN_MODULE), QStringLiteral("DbcAddIn.so"), QStringLiteral("Dbc"))
    {
    }
    TPresenter presenter = [this](int, const QString &, const QString &text, int) {
        boxes << text;
        return 1;
    };

    void SetUp() override
    {
        TAddInHostTest::SetUp();
        if (!HasFatalFailure())
            setHooks(&presenter);
    }
    void TearDown() override
    {
        // The module's boxes come here while the project closes: its own
        // would wait for an answer.
        if (app && app->ActiveProject())
            app->CloseProject(2 /* vtSaveChangesNo */);
        setHooks(nullptr);
        TAddInHostTest::TearDown();
    }
    static void setHooks(const TPresenter *p)
    {
        void *module = dlopen(DBCADDIN_MODULE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_TRUE(module) << "the host did not load the module";
        auto hook = reinterpret_cast<void (*)(const TPresenter *, const char16_t *)>(dlsym(module, "DbcAddInSetTestHooks"));
        ASSERT_TRUE(hook);
        const QString symbols = QStringLiteral(VELTRIX_MIVOSYM_MODULE);
        hook(p, p ? reinterpret_cast<const char16_t *>(symbols.utf16()) : nullptr);
        dlclose(module);
    }
    QString dbcFile(const char *name = "three.dbc", const QByteArray &bytes = kThree) { return write(name, bytes); }
    // The opened document, its window's content (the form) and the object behind it.
    struct TOpened {
        TDocument *doc = nullptr;
        QWidget *form = nullptr;
        IUnknown *window = nullptr;
    };
    TOpened open(const QString &path)
    {
        QString error;
        EXPECT_TRUE(app->OpenDocumentFile(path, &error)) << error.toStdString();
        TOpened o;
        o.form = newestContent(&o.doc);
        o.window = o.form ? AddInControlHost::ObjectOf(o.form) : nullptr;
        return o;
    }
    static QAbstractItemModel *listOf(QWidget *form)
    {
        auto *view = form ? form->findChild<QTableView *>() : nullptr;
        return view ? view->model() : nullptr;
    }
    static QString label(QWidget *form)
    {
        for (QLabel *l : form->findChildren<QLabel *>())
            if (l->text().contains(QLatin1String("messages selected")))
                return l->text();
        return QString();
    }
    ComPtr<VTFile> addToNewProject(const QString &path)
    {
        app->ExecuteCommand(QStringLiteral("FileNewProject"));
        ComPtr<IDispatch> project = app->AutomationObject()->ActiveProject();
        ComPtr<IVTProject> vtProject = project ? project.as<IVTProject>() : ComPtr<IVTProject>();
        if (!vtProject)
            return {};
        ComPtr<IVTProjectItem> item =
            vtProject->AddItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
        ComPtr<IDispatch> object = item ? item->Object() : ComPtr<IDispatch>();
        return object ? object.as<VTFile>() : ComPtr<VTFile>();
    }
    static QString selectedIDs(VTFile *file)
    {
        bool found = false;
        const QString value = file->Attributes()->GetStringAttribute(Variant(QStringLiteral("SelectedIDs")), found);
        return found ? value : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(DbcHost, ADbcFileOpensAsADocumentWithItsMessageList)
{
    TAddIn *addIn = TAddIns::Instance() && TAddIns::Instance()->Count() ? TAddIns::Instance()->GetItem(0) : nullptr;
    ASSERT_TRUE(addIn);
    ASSERT_TRUE(addIn->IsConnected()) << qPrintable(addIn->FailureReason() + boxes.join(u'\n'));
    EXPECT_TRUE(addIn->ProgID().startsWith(QLatin1String("DbcAddIn6.VTAddIn"))) << addIn->ProgID().toStdString();

    const TOpened o = open(dbcFile());
    ASSERT_TRUE(o.doc);
    // The document object is the add-in's file object, with the model.
    ComPtr<IDispatch> object(o.doc->GetToolObject());
    ASSERT_TRUE(object);
    EXPECT_TRUE(object.as<ICANdbFile>());
    EXPECT_TRUE(object.as<IDBCFileEx>());
    QWidget *form = o.form;
    ASSERT_TRUE(form);
    ASSERT_TRUE(o.window);
    QAbstractItemModel *list = listOf(form);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(list->index(2, 1).data().toString(), QStringLiteral("064h"));
    EXPECT_EQ(label(form), QStringLiteral("3 of 3 messages selected"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    auto *edit = form->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->isVisibleTo(form)) << "a document with its file has no file row";
}

TEST_F(DbcHost, TheTickedMessagesStayWithTheProjectItem)
{
    const QString path = dbcFile();
    ComPtr<VTFile> item = addToNewProject(path);
    ASSERT_TRUE(item);
    item->Attributes()->SetStringAttribute(QStringLiteral("SelectedIDs"), QStringLiteral("64;98FEF100;"));
    const TOpened o = open(path);
    QWidget *form = o.form;
    ASSERT_TRUE(form);
    EXPECT_EQ(label(form), QStringLiteral("2 of 3 messages selected"));
    // Ticking the third (Alpha, row 0) writes the selection back at once.
    QAbstractItemModel *list = listOf(form);
    ASSERT_TRUE(list->setData(list->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("ALL"));
    ASSERT_TRUE(list->setData(list->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("64;80000200;"));

    // The host's symbols come from the document: the ticked messages, titled by the item.
    ComPtr<IDispatch> object(o.doc->GetToolObject());
    ComPtr<ISymbols> symbols;
    ASSERT_EQ(object->QueryInterface(IID_ISymbols, symbols.putVoid()), S_OK);
    EXPECT_EQ(symbols->GetSymbolCount(), 2);
    EXPECT_EQ(symbols->GetTitle(), QStringLiteral("three"));
}

TEST_F(DbcHost, ApplyWithoutAProjectOnlySaysWhatIsMissing)
{
    const TOpened o = open(dbcFile());
    ASSERT_TRUE(o.window);
    ComPtr<IFileCommands> commands;
    ASSERT_EQ(o.window->QueryInterface(IID_IFileCommands, commands.putVoid()), S_OK);
    bool enabled = false;
    commands->QueryFileCommandEnabled(1, enabled);
    EXPECT_TRUE(enabled);
    bool applied = true;
    EXPECT_EQ(commands->Apply(applied), S_OK);
    EXPECT_FALSE(applied);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("Please create or open a project"))) << boxes[0].toStdString();
    EXPECT_EQ(app->ActiveProject(), nullptr);
}

TEST_F(DbcHost, ABrokenFileIsReportedOnceAndListedAsFarAsItWasRead)
{
    const QString path = dbcFile("broken.dbc", "BU_: N1\nBO_ 100 Gamma: 8 N1\nBO_ 200 Delta: 8 N1\nCM_ BO_ 100 \"never closed;\n");
    const TOpened o = open(path);
    ASSERT_TRUE(o.form);
    EXPECT_EQ(listOf(o.form)->rowCount(), 2);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("broken.dbc - Parsing Error!"))) << boxes[0].toStdString();
    QStringList lines = app->PendingOutputMessages();
    if (auto *main = dynamic_cast<TFrmMinimalMain *>(app->GetMainWnd()))
        lines << main->OutputText().split(u'\n');
    EXPECT_EQ(lines.filter(QStringLiteral("broken.dbc - Invalid string constant on line 4")).size(), 1) << lines.join(u'\n').toStdString();
}

// A file that gives no list at all (binary, with NUL bytes) or one cut
// short is said: the reader's text with the file and its line, in a box and
// in the Messages pane; what was read before the cut is listed.
TEST_F(DbcHost, ADamagedOrCutFileSaysWhatIsWrongAndWhere)
{
    struct TCase {
        const char *name;
        QByteArray bytes;
        const char *reason;  // in the Messages pane, after "name - "
        int rows;
    } cases[] = {
        {"cut.dbc", "BU_: N1\nBO_ 100 A: 8 N1\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" N1\nBO_ 200 B: 8 N1\n SG_ T : 0|8@1+ (1,0",
         "The file ends inside a signal line: its remaining fields are missing on line 5", 2},
        {"cutmessage.dbc", "BU_: N1\nBO_ 100 A: 8 N1\nBO_ 200 B", "The file ends inside a message line: its data length "
                                                                  "is missing on line 3", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const TOpened o = open(dbcFile(c.name, c.bytes));
        ASSERT_TRUE(o.form) << "a document, not nothing: " << boxes.join(u'\n').toStdString();
        EXPECT_EQ(listOf(o.form)->rowCount(), c.rows);
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QString::fromLatin1(c.name) + " - Parsing Error!")) << boxes[0].toStdString();
        QStringList lines = app->PendingOutputMessages();
        if (auto *main = dynamic_cast<TFrmMinimalMain *>(app->GetMainWnd()))
            lines << main->OutputText().split(u'\n');
        EXPECT_EQ(lines.filter(QString::fromLatin1(c.name) + " - " + c.reason).size(), 1) << lines.join(u'\n').toStdString();
        o.doc->Close(2 /* vtSaveChangesNo */);
    }
    // Nothing read at all is no document: no empty window, one box with the
    // file and the place of the error.
    boxes.clear();
    const QString binary = dbcFile("binary.dbc", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00 \"abc\x00 def\n\x01 BO_ 1 x", 29));
    QString error;
    EXPECT_FALSE(app->OpenDocumentFile(binary, &error));
    EXPECT_FALSE(TDocuments::Instance()->Find(binary));
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].startsWith(binary)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith("Invalid string constant on line 1")) << boxes[0].toStdString();
}

// With every message unticked the document has nothing to apply: the
// program's Apply command is not offered until a message is ticked again.
TEST_F(DbcHost, WithEveryMessageUntickedApplyIsNotOffered)
{
    const TOpened o = open(dbcFile());
    ASSERT_TRUE(o.window);
    ComPtr<IFileCommands> commands;
    ASSERT_EQ(o.window->QueryInterface(IID_IFileCommands, commands.putVoid()), S_OK);
    QAbstractItemModel *list = listOf(o.form);
    for (int row = 0; row < list->rowCount(); ++row)
        ASSERT_TRUE(list->setData(list->index(row, 0), Qt::Unchecked, Qt::CheckStateRole));
    bool enabled = true;
    commands->QueryFileCommandEnabled(1, enabled);
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(list->setData(list->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    commands->QueryFileCommandEnabled(1, enabled);
    EXPECT_TRUE(enabled);
}

// Apply on a file that is no project item yet: the host's answer decides
// whether it is copied into the project folder (6), added where it lies (7)
// or left out; the item keeps the ticked messages.
TEST_F(DbcHost, ApplyAddsTheFileAsTheHostAnswers)
{
    int answer = 0;
    int asked = 0;
    TAutoApplication::SetAddSymbolsToProject([&] {
        ++asked;
        return int32_t(answer);
    });
    constexpr int kYes = 6, kNo = 7, kOk = 1;  // the message boxes' answers
    int overwrite = kYes;
    presenter = [&](int, const QString &, const QString &text, int) {
        boxes << text;
        return text.contains(QLatin1String("Overwrite?")) ? overwrite : kOk;
    };
    setHooks(&presenter);  // the module keeps a copy
    app->ExecuteCommand(QStringLiteral("FileNewProject"));
    ComPtr<IVTProject> project = app->AutomationObject()->ActiveProject().as<IVTProject>();
    ASSERT_TRUE(project);
    ASSERT_TRUE(onVirtualNet(QStringLiteral("Bus")));
    const QString folder = dir.filePath(QStringLiteral("project"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(project->SaveAs(folder + QStringLiteral("/net.vtproj")));
    ComPtr<IProject> priv = ComPtr<IVTProject>(project).as<IProject>();
    ASSERT_TRUE(priv);
    const auto apply = [&](const TOpened &o) {
        ComPtr<IFileCommands> commands;
        EXPECT_EQ(o.window->QueryInterface(IID_IFileCommands, commands.putVoid()), S_OK);
        bool applied = true;
        EXPECT_EQ(commands->Apply(applied), S_OK);
        return applied;
    };
    const auto untickFirstRow = [](const TOpened &o) {
        QAbstractItemModel *list = listOf(o.form);
        return list->setData(list->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    };

    // Cancelled, then added in place.
    const QString outside = dbcFile();
    const TOpened inPlace = open(outside);
    ASSERT_TRUE(inPlace.window);
    ASSERT_TRUE(untickFirstRow(inPlace));
    answer = 2;
    EXPECT_FALSE(apply(inPlace));
    EXPECT_FALSE(priv->FindFileItem(outside));
    answer = 7;
    EXPECT_FALSE(apply(inPlace));
    ComPtr<VTFile> item = priv->FindFileItem(outside);
    ASSERT_TRUE(item);
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("64;98FEF100;"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/three.dbc")));
    EXPECT_TRUE(apply(inPlace)) << "now it is part of the project";

    // Copied: an existing target is kept on No and replaced on Yes.
    const QString source = dbcFile("copied.dbc");
    const QString target = folder + QStringLiteral("/copied.dbc");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old target");
    }
    const TOpened copied = open(source);
    ASSERT_TRUE(copied.window);
    answer = 6;
    overwrite = kNo;
    boxes.clear();
    EXPECT_FALSE(apply(copied));
    ASSERT_EQ(boxes.filter(QStringLiteral("Overwrite?")).size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(priv->FindFileItem(target));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old target"));
    kept.close();
    overwrite = kYes;
    EXPECT_FALSE(apply(copied));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kThree);
    ASSERT_TRUE(priv->FindFileItem(target));
    EXPECT_EQ(selectedIDs(priv->FindFileItem(target).get()), QStringLiteral("64;98FEF100;80000200;"));
    EXPECT_EQ(copied.doc->FullName(), target) << "the document follows its copy";
    EXPECT_FALSE(priv->FindFileItem(source));

    // A file already in the project folder is added as it is, not copied
    // onto itself, and without the question about a file outside the folder
    // (whose answer here would leave it out).
    const QString inside = folder + QStringLiteral("/inside.dbc");
    ASSERT_TRUE(QFile::copy(outside, inside));
    const TOpened same = open(inside);
    ASSERT_TRUE(same.window);
    boxes.clear();
    answer = 2;
    asked = 0;
    EXPECT_FALSE(apply(same));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(priv->FindFileItem(inside));
    QFile still(inside);
    ASSERT_TRUE(still.open(QIODevice::ReadOnly));
    EXPECT_EQ(still.readAll(), kThree);

    // A copy that fails (the document's file went meanwhile): the box names
    // the reason, and nothing is added or left behind.
    const QString vanishing = dbcFile("vanishing.dbc");
    const TOpened gone = open(vanishing);
    ASSERT_TRUE(gone.window);
    ASSERT_TRUE(QFile::remove(vanishing));
    answer = 6;
    boxes.clear();
    EXPECT_FALSE(apply(gone));
    EXPECT_EQ(boxes.filter(QStringLiteral("Error while copying file")).size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(priv->FindFileItem(folder + QStringLiteral("/vanishing.dbc")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/vanishing.dbc")));
    TAutoApplication::SetAddSymbolsToProject(nullptr);
}

TEST_F(DbcHost, TheSelectionComesBackWithTheReopenedProject)
{
    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
    const QString path = dbcFile();
    app->ExecuteCommand(QStringLiteral("FileNewProject"));
    ComPtr<IVTProject> project = app->AutomationObject()->ActiveProject().as<IVTProject>();
    ASSERT_TRUE(project);
    ASSERT_TRUE(onVirtualNet(QStringLiteral("Bus")));
    const QString projectFile = dir.filePath(QStringLiteral("net.vtproj"));
    ASSERT_TRUE(project->SaveAs(projectFile));
    {
        const TOpened o = open(path);
        ASSERT_TRUE(o.window);
        QAbstractItemModel *list = listOf(o.form);
        ASSERT_TRUE(list->setData(list->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        ComPtr<IFileCommands> commands;
        ASSERT_EQ(o.window->QueryInterface(IID_IFileCommands, commands.putVoid()), S_OK);
        bool applied = true;
        EXPECT_EQ(commands->Apply(applied), S_OK);
        EXPECT_EQ(label(o.form), QStringLiteral("2 of 3 messages selected"));
    }
    project = {};
    ASSERT_TRUE(app->CloseProject(1 /* vtSaveChangesYes */));
    TDocuments::Instance()->CloseAll(2 /* vtSaveChangesNo */);
    ASSERT_TRUE(app->OpenProject(projectFile));
    const TOpened again = open(path);
    ASSERT_TRUE(again.form);
    EXPECT_EQ(label(again.form), QStringLiteral("2 of 3 messages selected"));
    TAutoApplication::SetAddSymbolsToProject(nullptr);
}

// Apply feeds the connections: the project's one connection takes the
// document's symbols (the ticked messages), and a frame that a peer sends on
// the emulated net decodes through them.
TEST_F(DbcHost, AppliedMessagesDecodeAFrameOnTheConnection)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    SetMivo4ModulePath(QStringLiteral(MIVO4_MODULE));
    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
    app->ExecuteCommand(QStringLiteral("FileNewProject"));
    TConnections *connections = TConnections::Instance();
    ASSERT_TRUE(connections);
    connections->SetUseRcvEvent(false);  // the test runs the dispatch itself
    TConnection *c = onVirtualNet(QStringLiteral("Bus"));
    ASSERT_TRUE(c);
    const TOpened o = open(dbcFile());
    ASSERT_TRUE(o.window);
    QAbstractItemModel *list = listOf(o.form);
    ASSERT_TRUE(list->setData(list->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));  // Alpha
    ComPtr<IFileCommands> commands;
    ASSERT_EQ(o.window->QueryInterface(IID_IFileCommands, commands.putVoid()), S_OK);
    bool applied = true;
    ASSERT_EQ(commands->Apply(applied), S_OK);
    c->SetEnabled(true);
    ASSERT_TRUE(c->Enabled());
    ASSERT_TRUE(c->Symbols()) << boxes.join(u'\n').toStdString();
    ASSERT_TRUE(TSymbolsManager::Instance() && TSymbolsManager::Instance()->Count() == 1);
    TSymbols *symbols = TSymbolsManager::Instance()->ItemAt(0);
    ComPtr<IDispatch> file(AutoObjectOf(symbols));
    EXPECT_EQ(dispatchGet(file.get(), QStringLiteral("Count")).toInt(), 2) << "the ticked messages only";

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetID(100);
    m.SetDLC(8);
    m.SetData8(0, 42);
    ASSERT_EQ(p->Write(m, 0), 0u);
    TRcvMessages &received = connections->RcvMessages();
    auto count = [&] {
        uint64_t n = 0;
        received.ForEachStored([&](TBaseMessage *r) { n += r->EventCount(); });
        return n;
    };
    receiveUntil([&] { return count() >= 1; });
    ASSERT_EQ(count(), 1u);
    ComPtr<IDispatch> gamma = dispatchGet(file.get(), QStringLiteral("Item"), {Variant(QStringLiteral("Gamma"))}).toDispatch();
    ASSERT_TRUE(gamma);
    ComPtr<IDispatch> muxes = dispatchGet(gamma.get(), QStringLiteral("Multiplexers")).toDispatch();
    ComPtr<IDispatch> mux = dispatchGet(muxes.get(), QStringLiteral("Item"), {Variant(int32_t(1))}).toDispatch();
    ComPtr<IDispatch> vars = dispatchGet(mux.get(), QStringLiteral("Variables")).toDispatch();
    ComPtr<IDispatch> s1 = dispatchGet(vars.get(), QStringLiteral("Item"), {Variant(QStringLiteral("S1"))}).toDispatch();
    ASSERT_TRUE(s1);
    EXPECT_DOUBLE_EQ(dispatchGet(s1.get(), QStringLiteral("Value")).toDouble(), 42.0);
    connections->Stop();
    SetMivo4ModulePath(QString());
    TAutoApplication::SetAddSymbolsToProject(nullptr);
}

// The add-in's ImportDBC asks the host for a new DBC document: its window
// shows the file row, the chosen file loads into it and names the document,
// and Apply works on it as on any opened file.
TEST_F(DbcHost, ImportDbcOpensANewDocumentThatLoadsTheChosenFile)
{
    TAddIn *addIn = TAddIns::Instance() && TAddIns::Instance()->Count() ? TAddIns::Instance()->GetItem(0) : nullptr;
    ASSERT_TRUE(addIn && addIn->IsConnected());
    const int before = TDocuments::Instance()->Documents().size();
    // What the command does: a new document of the add-in's kind.
    ComPtr<IVTDocuments> documents = app->AutomationObject()->Documents();
    ASSERT_TRUE(documents);
    documents->Add(QStringLiteral("{2F2A1F0C-D8AE-4431-B845-56AE4626C053}"), Variant());
    ASSERT_EQ(TDocuments::Instance()->Documents().size(), before + 1);
    TDocument *doc = nullptr;
    QWidget *form = newestContent(&doc);
    ASSERT_TRUE(form);
    auto *edit = form->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isVisibleTo(form));
    IUnknown *object = AddInControlHost::ObjectOf(form);
    ASSERT_TRUE(object);
    ComPtr<IFileCommands> fileCommands;
    ASSERT_EQ(object->QueryInterface(IID_IFileCommands, fileCommands.putVoid()), S_OK);
    bool enabled = true;
    fileCommands->QueryFileCommandEnabled(1, enabled);
    EXPECT_FALSE(enabled) << "nothing to apply before a file is chosen";

    const QString path = dbcFile();
    edit->setText(path);
    QMetaObject::invokeMethod(edit, "returnPressed");
    QAbstractItemModel *list = listOf(form);
    ASSERT_TRUE(list);
    EXPECT_TRUE(TestWait::until([&] { return list->rowCount() == 3; }));
    EXPECT_EQ(doc->FullName(), path);
    fileCommands->QueryFileCommandEnabled(1, enabled);
    EXPECT_TRUE(enabled);

    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
    app->ExecuteCommand(QStringLiteral("FileNewProject"));
    bool applied = true;
    EXPECT_EQ(fileCommands->Apply(applied), S_OK);
    ComPtr<IProject> priv = app->AutomationObject()->ActiveProject().as<IProject>();
    ASSERT_TRUE(priv);
    ComPtr<VTFile> item = priv->FindFileItem(path);
    ASSERT_TRUE(item) << "added where it lies";
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("64;98FEF100;80000200;"));
    TAutoApplication::SetAddSymbolsToProject(nullptr);
}

// The document object's private interface on a real project item: the
// selection stored and loaded only for an empty text, command 1 stores it,
// and the connections that use the file are listed.
TEST_F(DbcHost, TheDocumentObjectStoresLoadsAndListsForItsProjectItem)
{
    const QString path = dbcFile();
    ComPtr<VTFile> item = addToNewProject(path);
    ASSERT_TRUE(item);
    TConnection *bus = onVirtualNet(QStringLiteral("Bus"));
    TConnection *other = onVirtualNet(QStringLiteral("Other"), 2);
    ASSERT_TRUE(bus && other);
    bus->SetSymbolsFileName(item->Name().toUpper());  // compared ignoring case
    other->SetSymbolsFileName(QStringLiteral("else.sym"));
    const TOpened o = open(path);
    ASSERT_TRUE(o.doc);
    ComPtr<IDispatch> object(o.doc->GetToolObject());
    ComPtr<ICANdbFileEx> ex = object.as<ICANdbFileEx>();
    ComPtr<ICANdbFile> doc = object.as<ICANdbFile>();
    ASSERT_TRUE(ex && doc);

    EXPECT_FALSE(ex->StoreSelection(QStringLiteral("x")));
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("<none>"));
    EXPECT_TRUE(ex->StoreSelection(QString()));
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("ALL"));

    // Only complete items count, unknown ids are ignored.
    item->Attributes()->SetStringAttribute(QStringLiteral("SelectedIDs"), QStringLiteral("98FEF100;777;80000200"));
    EXPECT_FALSE(ex->LoadSelection(QStringLiteral("x")));
    EXPECT_TRUE(ex->LoadSelection(QString()));
    item->Attributes()->SetStringAttribute(QStringLiteral("SelectedIDs"), QString());
    int32_t status = 0;
    doc->QueryCommandStatus(1, status);  // stores the model's selection
    EXPECT_EQ(status, 1);
    EXPECT_EQ(selectedIDs(item.get()), QStringLiteral("98FEF100;"));
    doc->QueryCommandStatus(2, status);
    EXPECT_EQ(status, 0);

    QStringList list {QStringLiteral("kept")};
    EXPECT_EQ(ex->ListConnections(list), 2);
    EXPECT_EQ(list, (QStringList {QStringLiteral("kept"), QStringLiteral("Bus")}));
}
