// A trace document as the program handles it: ASC logs imported on open, failures of loads
// and saves in the common message box, the settings kept in the project item, background
// saves of large traces and closing meanwhile, the bus of files without a bus column, the
// header the program writes, the absolute time column, the playback's commands and backups.
#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/trace/app/tests/TraceAppFixture.h"

#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/TraceWndTexts.h"

#include "common/FormatSettings.h"
#include "common/DateTimeFormat.h"
#include "common/MicroTime.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/WaitFor.h"
#include "typelibs/Veltrix6/Filters.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "projectsystem/ProjectItems.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {

using traceapp::traceWindowOf;

class TraceDocumentTest : public traceapp::TraceAppFixture
{
protected:
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TTraceDocument *open(const QString &path)
    {
        QString error;
        if (!app->OpenDocumentFile(path, &error))
            return nullptr;
        auto *doc = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Find(QFileInfo(path).absoluteFilePath()));
        if (!doc)
            for (TDocument *d : TDocuments::Instance()->Documents())
                if (auto *t = dynamic_cast<TTraceDocument *>(d); t && t->Tracer()->FileName() == path)
                    doc = t;
        if (doc) {
            EXPECT_TRUE(TestWait::until([&] { return !doc->Tracer()->IsLoadSaveRunning(); }));
        }
        return doc;
    }
    // A new trace document with its window and `n` frames.
    TTraceDocument *recorded(uint32_t n)
    {
        auto *doc = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Add(WindowKind::TraceWindow, QString()));
        if (!doc)
            return nullptr;
        doc->CreateNewWindow();
        TTracer &t = *doc->Tracer();
        t.SetBufferType(TCANLogBuffer::btDynamic);  // the manager's default is the file type
        TMsgBuff m;
        m.SetDLC(8);
        for (uint32_t i = 0; i < n; ++i) {
            m.SetID(0x100 + (i & 0xFF));
            m.SetData8(0, uint8_t(i));
            t.LogMsg(1, m, true, t.StartTime() + 1000 + i * 10);
        }
        return doc;
    }
};

// With the connections and the project's message filters as the program keeps them: a
// tracer's filter is one of the project's.
class TraceDocumentFiltersTest : public TraceDocumentTest
{
protected:
    void SetUp() override
    {
        RegisterConnectionsManager();
        TraceDocumentTest::SetUp();
    }
    void TearDown() override
    {
        TraceDocumentTest::TearDown();
        TApplication::SetManager(mkConnections, {});
        TApplication::SetManager(mkMessageFilters, {});
    }
};

// Counts the application's save events of documents.
struct TSaveEvents final : IInternalEvents {
    int saves = 0;
    TSaveEvents() { TAppEvents::RegisterInternalEvents(this); }
    ~TSaveEvents() override { TAppEvents::UnregisterInternalEvents(this); }
    void OnInternalEvent(TEventKind kind, QObject *, int) override { saves += kind == evOnDocumentSave; }
};

} // namespace

// Opening an ASC log through the program (as the open dialog, a drop or the command line
// do) imports it on the worker: a new unsaved trace named after the log, with its frames.
TEST_F(TraceDocumentTest, AnAscLogOpensAsAnImportedTrace)
{
    const QString asc = file("drive.asc", "date Tue Mar 5 12:30:00 pm 2024\r\nbase hex  timestamps absolute\r\n"
                                          "   0.010000 1  100             Rx   d 2 01 02\r\n"
                                          "   0.020000 1  18FEF100x       Tx   d 1 FF\r\n");
    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(asc, &error)) << error.toStdString();
    TTraceDocument *doc = nullptr;
    for (TDocument *d : TDocuments::Instance()->Documents())
        doc = doc ? doc : dynamic_cast<TTraceDocument *>(d);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(TestWait::until([&] { return doc->Tracer()->IsStopped() && !doc->Tracer()->IsLoadSaveRunning(); }));
    EXPECT_EQ(doc->Tracer()->EntryCount(), 2u) << "the frames, not parse errors of the trace format";
    TLogEntry e;
    ASSERT_TRUE(doc->Tracer()->GetEntry(1, e));
    EXPECT_EQ(e.MsgBuff()->ID(), 0x18FEF100u);
    EXPECT_FALSE(e.IsReceived());
    EXPECT_EQ(doc->Name(), QStringLiteral("drive"));
    EXPECT_TRUE(doc->FullName().isEmpty()) << "saving asks for a trace file of its own";
    EXPECT_FALSE(doc->IsSaved());
    doc->CreateNewWindow();
    TTraceWindow *window = traceWindowOf(doc);
    ASSERT_TRUE(window);
    ASSERT_TRUE(TestWait::until([&] { return window->Model()->rowCount() == 2; }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A trace that cannot be read is reported in the message box with the file, where in it and
// why; nothing is opened.
TEST_F(TraceDocumentTest, LoadFailuresAreShownWithFileLineAndReason)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
    } rows[] = {
        {"future.trc", ";$FILEVERSION=2.2\r\n1 1.000 DT 1 0100 Rx - 0\r\n", ZentGetResourceString(CanLog_InvalidFileFormat)},
        {"nocolumns.trc", ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,D\r\n",
         ZentGetResourceString(CanLog_MissingDataLengthColumn)},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        boxes.clear();
        const QString path = file(r.name, r.bytes);
        QString error;
        EXPECT_FALSE(app->OpenDocumentFile(path, &error));
        EXPECT_FALSE(TDocuments::Instance()->Find(path)) << "nothing opened";
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(ZentFormat(CanLog_LoadErrorFmt, {QString::fromLatin1(r.name)})))
            << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(path) && boxes[0].contains(QStringLiteral("byte offset")) &&
                    boxes[0].contains(r.reason))
            << boxes[0].toStdString();
    }
}

// A save that fails names the target (not the temporary file beside it) and leaves the
// document modified under its old name.
TEST_F(TraceDocumentTest, SaveFailuresAreShownAndTheDocumentStaysModified)
{
    TTraceDocument *doc = recorded(3);
    ASSERT_TRUE(doc);
    ASSERT_FALSE(doc->IsSaved());
    const QString target = dir.filePath(QStringLiteral("missing/folder/t.trc"));
    EXPECT_FALSE(doc->SaveDocumentAs(target));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(target)) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(QStringLiteral(".tmp"))) << boxes[0].toStdString();
    EXPECT_FALSE(doc->IsSaved());
    EXPECT_TRUE(doc->FullName().isEmpty());
}

// More than 10,000 entries save on the worker: afterwards the document is saved, the save
// event fired and the file complete; a close asked for while it saves waits for the end.
TEST_F(TraceDocumentTest, BackgroundSaveEndsSavedAndACloseMeanwhileFollowsIt)
{
    TSaveEvents events;
    TTraceDocument *doc = recorded(20000);
    ASSERT_TRUE(doc);
    const QString path = dir.filePath(QStringLiteral("large.trc"));
    ASSERT_TRUE(doc->SaveDocumentAs(path));
    EXPECT_TRUE(doc->LastSaveAsync());
    ASSERT_TRUE(TestWait::until([&] { return doc->Tracer()->IsStopped(); }));
    EXPECT_TRUE(doc->IsSaved()) << "closing does not ask again";
    EXPECT_EQ(events.saves, 1);
    EXPECT_EQ(doc->FullName(), path);
    int frames = 0;
    for (const QByteArray &line : read(path).split('\n'))
        frames += !line.isEmpty() && !line.startsWith(';');
    EXPECT_EQ(frames, 20000);

    // Changed again and closed while the save runs: the window stays until the save ends.
    doc->SetModified();
    QPointer<TTraceDocument> alive(doc);
    ASSERT_TRUE(doc->SaveDocumentAs(path));
    ASSERT_EQ(doc->Tracer()->State(), vtTraceSaving);
    EXPECT_EQ(doc->Close(scPrompt), ssCanceled);
    ASSERT_TRUE(alive) << "not freed while its file is written";
    ASSERT_TRUE(TestWait::until([&] { return !alive; })) << "closed when the save ended";
    EXPECT_EQ(events.saves, 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A description typed into the window is a change of the document.
TEST_F(TraceDocumentTest, ATypedDescriptionMarksTheDocumentModified)
{
    const QString path = file("d.trc", ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n"
                                       "       1      1.000 DT 1      0100 Rx -  0\r\n");
    TTraceDocument *doc = open(path);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->IsSaved());
    doc->CreateNewWindow();
    TTraceWindow *window = traceWindowOf(doc);
    ASSERT_TRUE(window);
    auto *edit = window->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    edit->setText(QStringLiteral("Bench run"));
    emit edit->editingFinished();
    EXPECT_EQ(doc->Tracer()->Description(), QStringLiteral("Bench run"));
    EXPECT_FALSE(doc->IsSaved());
}

// The trace's settings live in its project item: closing and opening the project again
// brings the trace back as it was.
TEST_F(TraceDocumentFiltersTest, SettingsComeBackWithTheProject)
{
    app->NewProject(QStringLiteral("Bench"), dir.path());
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    const QString projectFile = project->fullName();
    const QString path = file("bench.trc", ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n"
                                           "       1      1.000 DT 1      0100 Rx -  0\r\n");
    ASSERT_TRUE(project->addItem(path, QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}")));
    TTraceDocument *doc = open(path);
    ASSERT_TRUE(doc);
    TTracer &t = *doc->Tracer();
    t.SetTimestampFormat(1);
    t.SetDataFormat(2);
    // Type and size read the file anew.
    t.SetBufferType(TCANLogBuffer::btRing);
    ASSERT_TRUE(TestWait::until([&] { return !t.IsLoadSaveRunning(); }));
    t.SetBufferSize(777);
    ASSERT_TRUE(TestWait::until([&] { return !t.IsLoadSaveRunning(); }));
    t.SetPlaybackRepeat(true);
    t.SetPlaybackRepeatPause(250);
    // Added as the user or a script adds it: a filter of the project.
    ComPtr<IVTMessageFilters> filters = TAppObjects::As<IVTMessageFilters>(TAppObjectKind::MessageFilters);
    ASSERT_TRUE(filters);
    ComPtr<IVTMessageFilter> low = filters->Add(Variant("Low"));
    ASSERT_TRUE(low && low->AddItem());
    TraceFilters::SetFilterName(t, QStringLiteral("Low"));
    ASSERT_TRUE(t.Filter());
    EXPECT_TRUE(doc->IsSaved()) << "settings are the project's, not the file's";
    ASSERT_TRUE(app->CloseProject(scYes));
    if (TDocument *left = TDocuments::Instance()->Find(path))
        left->Close(scNo);
    ASSERT_TRUE(app->OpenProject(projectFile));
    TTraceDocument *again = open(path);
    ASSERT_TRUE(again);
    const TTracer &r = *again->Tracer();
    EXPECT_EQ(r.TimestampFormat(), 1);
    EXPECT_EQ(r.DataFormat(), 2);
    EXPECT_EQ(r.BufferType(), TCANLogBuffer::btRing);
    EXPECT_EQ(r.BufferSize(), 777u);
    EXPECT_TRUE(r.PlaybackRepeat());
    EXPECT_EQ(r.PlaybackRepeatPause(), 250u);
    EXPECT_EQ(r.EntryCount(), 1u);
    ASSERT_TRUE(r.Filter()) << "the filter comes back with the project's filters";
    EXPECT_EQ(r.Filter()->Name(), QStringLiteral("Low"));
}

// What a tracer tells the program: its events name its automation object; a rename of its
// filter is saved into its project item; a settings change refreshes the properties window
// while it shows the document.
TEST_F(TraceDocumentFiltersTest, EventsFilterChangesAndPropertiesFollowTheTracer)
{
    app->NewProject(QStringLiteral("Bench"), dir.path());
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    const QString path = file("events.trc", ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n"
                                            "       1      1.000 DT 1      0100 Rx -  0\r\n");
    ASSERT_TRUE(project->addItem(path, QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}")));
    TTraceDocument *doc = open(path);
    ASSERT_TRUE(doc);
    TTracer &t = *doc->Tracer();

    struct TTracerEvents final : IInternalEvents {
        std::vector<std::pair<TEventKind, TTracer *>> seen;
        TTracerEvents() { TAppEvents::RegisterInternalEvents(this); }
        ~TTracerEvents() override { TAppEvents::UnregisterInternalEvents(this); }
        void OnInternalEvent(TEventKind kind, QObject *subject, int) override
        {
            if (kind == evOnTracerStart || kind == evOnTracerStop) {
                auto *face = dynamic_cast<TAutoTracer *>(subject);
                seen.emplace_back(kind, face ? face->tracer() : nullptr);
            }
        }
    } events;
    t.SetBufferType(TCANLogBuffer::btDynamic);
    ASSERT_TRUE(TestWait::until([&] { return !t.IsLoadSaveRunning(); }));
    t.TraceStart(false);
    t.TraceStop();
    EXPECT_EQ(events.seen, (std::vector<std::pair<TEventKind, TTracer *>>{{evOnTracerStart, &t}, {evOnTracerStop, &t}}));

    ComPtr<IVTMessageFilters> filters = TAppObjects::As<IVTMessageFilters>(TAppObjectKind::MessageFilters);
    ASSERT_TRUE(filters);
    ComPtr<IVTMessageFilter> low = filters->Add(Variant("Low"));
    ASSERT_TRUE(low && low->AddItem());
    TraceFilters::SetFilterName(t, QStringLiteral("Low"));
    ASSERT_TRUE(t.Filter());
    low->setName(QStringLiteral("Lower"));
    TVTFile *item = MyDekl::FindProjectFileItem(&project->items(), path);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->attributes().value(QStringLiteral("Filter")), QStringLiteral("Lower"));

    struct TPropertiesWindow final : IPropertiesWindowOps {
        int updates = 0;
        void Clear() override {}
        int32_t AddProperties(IVTProperties *) override { return 7; }
        void RemoveProperties(int32_t) override {}
        void ShowProperties(int32_t) override {}
        bool ContainsProperties(int32_t cookie) override { return cookie == 7; }
        void UpdateValues() override { ++updates; }
    } properties;
    IPropertiesWindowOps *before = PropertiesWindowHost::Get();
    PropertiesWindowHost::Set(&properties);
    doc->ShowOwnProperties();
    t.SetDataFormat(t.DataFormat() == 1 ? 2 : 1);
    EXPECT_EQ(properties.updates, 1);
    PropertiesWindowHost::Set(before);
}

// Files without a bus column: bus 1 without connections, the only connection's bus
// without asking, else the bus the user picks in the bus selection dialog.
TEST_F(TraceDocumentTest, FilesWithoutABusColumnTakeTheChosenBus)
{
    const QByteArray v11 = ";$FILEVERSION=1.1\r\n     1)      1.0  Rx         0100  2  01 02\r\n";
    TConnections &connections = *TConnections::Initialize();
    auto busOf = [&](const char *name) {
        TTraceDocument *doc = open(file(name, v11));
        TLogEntry e;
        const int bus = doc && doc->Tracer()->GetEntry(0, e) ? e.Bus() : -1;
        if (doc)
            doc->Close(scNo);
        return bus;
    };
    EXPECT_EQ(busOf("none.trc"), 1);
    TConnection *a = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("A"));
    ASSERT_TRUE(a);
    int asked = 0;
    int answer = -1;
    TraceAppHosts::SetBusDialog([&] {
        ++asked;
        return answer;
    });
    EXPECT_EQ(busOf("one.trc"), a->Bus());
    EXPECT_EQ(asked, 0) << "one connection: no question";
    TConnection *b = connections.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("B"));
    ASSERT_TRUE(b);
    answer = b->Bus();
    EXPECT_EQ(busOf("two.trc"), b->Bus());
    EXPECT_EQ(asked, 1) << "several connections: the user picks the bus";
    boxes.clear();
    answer = -1;
    EXPECT_EQ(busOf("cancelled.trc"), -1) << "cancelled: nothing opened";
    EXPECT_TRUE(boxes.isEmpty()) << "and nothing to report";
    TraceAppHosts::SetBusDialog({});
}

// The header names the program's version and writes the start in the user's formats; a
// played ";$EXECUTE=" line reaches the application's command queue.
TEST_F(TraceDocumentTest, HeaderOfTheProgramAndCommandsOfThePlayback)
{
    app->SetTimeFormat(QStringLiteral("hh:nn:ss"));
    TTraceDocument *doc = recorded(2);
    ASSERT_TRUE(doc);
    const QString path = dir.filePath(QStringLiteral("h.trc"));
    ASSERT_TRUE(doc->SaveDocumentAs(path));
    const QString text = QString::fromLatin1(read(path));
    EXPECT_TRUE(text.contains(QStringLiteral(";   Generated by Veltrix v") + TApplication::GetExeVersion() + "\r\n"))
        << text.toStdString();
    TFormatSettings s = FormatSettings();
    s.DecimalSeparator = u'.';
    const double start = doc->Tracer()->StartDateTime();
    EXPECT_TRUE(text.contains(QStringLiteral(";   Start time: ") + FormatDateTime(QStringLiteral("ddddd"), start, s) + u' ' +
                              FormatMicroDateTime(QStringLiteral("hh:nn:ss"), start, s) + "\r\n"))
        << text.toStdString();

    ASSERT_TRUE(doc->Tracer()->Ports().executeCommand);
    doc->Tracer()->Ports().executeCommand(QStringLiteral("TestCommand"));
    EXPECT_TRUE(TestWait::until([&] { return main->commandRuns == 1; }));
}

// "Absolute" in the time column shows each line's time of day in the program's format.
TEST_F(TraceDocumentTest, AbsoluteTimeColumnShowsTheTimeOfDay)
{
    app->SetTimeFormat(QStringLiteral("hh:nn:ss.zzz"));
    TTraceDocument *doc = recorded(1);
    ASSERT_TRUE(doc);
    TTraceWindow *window = traceWindowOf(doc);
    ASSERT_TRUE(window);
    doc->Tracer()->SetTimestampFormat(1);
    window->RebuildColumns();
    ASSERT_TRUE(TestWait::until([&] { return window->Model()->rowCount() == 1; }));
    TLogEntry e;
    ASSERT_TRUE(doc->Tracer()->GetEntry(0, e));
    const QString expected = FormatMicroDateTime(
        QStringLiteral("hh:nn:ss.zzz"), doc->Tracer()->TimestampToMicroDateTime(e.Time() - doc->Tracer()->StartTime()),
        FormatSettings());
    EXPECT_TRUE(window->Model()->LineText(0).trimmed().startsWith(expected)) << window->Model()->LineText(0).toStdString();

    // A new time format of the program widens the column at once.
    const int before = window->Model()->Formatter().Columns()[0].chars;
    app->SetTimeFormat(QStringLiteral("dd.mm.yyyy hh:nn:ss.zzz"));
    TAppEvents::FireOnTimeFormatChanged();
    EXPECT_EQ(window->Model()->Formatter().Columns()[0].chars, before + 11);
}

// A file-type trace keeps ten numbered backups of its file.
TEST_F(TraceDocumentTest, BackupsKeepTen)
{
    const QString path = file("b.trc", ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n");
    TTraceDocument *doc = open(path);
    ASSERT_TRUE(doc);
    QString error;
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(doc->CreateBackup(error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("_backups"))).entryList(QDir::Files).size(), TTraceDocument::BackupLimit);
}

// The trace window's own Save As asks in the save dialog, which takes a new name.
TEST_F(TraceDocumentTest, SaveAsOfTheWindowAsksInTheSaveDialog)
{
    TTraceDocument *doc = recorded(2);
    ASSERT_TRUE(doc);
    TTraceWindow *window = traceWindowOf(doc);
    ASSERT_TRUE(window);
    const QString target = dir.filePath(QStringLiteral("fresh"));
    TFileDialogRequest asked;
    FileDialogs::SetPresenter([&](TFileDialogRequest &r) {
        asked = r;
        r.fileName = target;
        return true;
    });
    std::unique_ptr<QMenu> menu(window->CreateTracePopup(window));
    QAction *saveAs = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == ZentGetResourceString(TraceWnd_SaveAs))
            saveAs = a;
    ASSERT_TRUE(saveAs);
    saveAs->trigger();
    FileDialogs::SetPresenter({});
    EXPECT_TRUE(asked.save) << "a save dialog, not an open dialog";
    EXPECT_EQ(asked.defaultExt, QStringLiteral(".trc"));
    EXPECT_EQ(doc->FullName(), target + QStringLiteral(".trc"));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral(".trc")));
    EXPECT_TRUE(doc->IsSaved());
}
