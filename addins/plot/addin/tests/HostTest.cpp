// The module as the main program uses it: found in the add-ins folder,
// registered and connected with its four commands, their images and the
// ".plt" document type. A plot document opened by its command plots the
// signals of a symbol file while a peer sends on the emulated driver, at
// the signals' change times; saved, the file starts with the host's line
// and the plot text, and it opens again with the same points. The import
// command takes a trace window's tracer, picked in the import dialog among
// the open tracers and the project's trace files, into a plot; the data
// cursor's menu finds the cursor's time in a trace window. Run as a
// program without a desktop, the module's message boxes go where the
// program's go: to standard error.

#include "addins/plot/chart/PlotChartWidget.h"
#include "typelibs/Plot6.h"
#include "typelibs/VTCommands.h"
#include "veltrix/app/AddIn.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Window.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/app/PlotterLookup.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/trace/ui/TraceLineView.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include "common/WindowKindIds.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "tests/support/AddInHostTest.h"
#include "tests/support/WaitFor.h"

#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentColors.h"
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using addinhost::kMotorSymbols;
using addinhost::motorFrame;

class PlotHost : public TAddInHostTest
{
protected:
    PlotHost() : TAddInHostTest(QStringLiteral(PLOT_MODULE), QStringLiteral("Plot.so"), QStringLiteral("Plot")) {}
    bool hooked = false;

    void registerManagers() override
    {
        TAddInHostTest::registerManagers();
        RegisterTraceManager();
    }
    void TearDown() override
    {
        if (hooked)
            answerDialogs(nullptr);
        TAddInHostTest::TearDown();
    }
    // Answers the add-in's command dialogs (a host without a screen cannot
    // show them); none brings the modal dialogs back.
    using TDialogRunner = std::function<int(QDialog &)>;
    void answerDialogs(const TDialogRunner *runner)
    {
        void *module = dlopen(PLOT_MODULE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_TRUE(module) << "the program loaded the module";
        auto hook = reinterpret_cast<void (*)(const TDialogRunner *)>(dlsym(module, "PlotAddInSetTestHooks"));
        ASSERT_TRUE(hook);
        hook(runner);
        dlclose(module);
    }
    // The signal selection answered with the motor's speed checked.
    static int checkRpm(QDialog &dialog, int *rows = nullptr)
    {
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView"));
        const int count = list ? list->topLevelItemCount() : 0;
        if (rows)
            *rows = count;
        for (int i = 0; i < count; ++i)
            if (list->topLevelItem(i)->text(0).contains(QLatin1String("Rpm")))
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == QLatin1String("OK"))
                b->click();
        return dialog.result();
    }
    // The chart widget in a plot document's window (the module's class, seen
    // by name from here).
    static QWidget *chartOf(TDocument *doc)
    {
        auto *window = doc ? qobject_cast<TWindow *>(doc->ActiveWindow()) : nullptr;
        if (window)
            for (QWidget *w : window->Content()->findChildren<QWidget *>())
                if (qstrcmp(w->metaObject()->className(), "TPlotChartWidget") == 0)
                    return w;
        return nullptr;
    }
    // The object behind the newest plot document's window.
    ComPtr<IUnknown> newestPlotter(TDocument **doc = nullptr)
    {
        QWidget *content = newestContent(doc);
        return ComPtr<IUnknown>(content ? AddInControlHost::ObjectOf(content) : nullptr);
    }
};

} // namespace

TEST_F(PlotHost, TheAddInBringsItsCommandsTheirImagesAndThePlotDocuments)
{
    TAddIn *addIn = TAddIns::Instance() && TAddIns::Instance()->Count() ? TAddIns::Instance()->GetItem(0) : nullptr;
    ASSERT_TRUE(addIn);
    ASSERT_TRUE(addIn->IsConnected()) << qPrintable(addIn->FailureReason() + boxes.join(u'\n'));
    EXPECT_TRUE(addIn->ProgID().startsWith(QLatin1String("Plot6.VTAddIn"))) << addIn->ProgID().toStdString();
    EXPECT_TRUE(TDocuments::Instance()->FindDocTemplateByFileExt(QStringLiteral(".plt")));

    const char *names[] = {"PlotterShow", "PlotterStart", "PlotterStop", "PlotterImport"};
    TAddInAction *actions[4] = {};
    for (int i = 0; i < 4; ++i) {
        actions[i] = TAddInCommands::Find(QString::fromLatin1(names[i]));
        ASSERT_TRUE(actions[i]) << names[i];
        EXPECT_FALSE(actions[i]->icon().isNull()) << names[i] << " has its image";
    }
    EXPECT_EQ(actions[0]->text(), "&Plotter");
    EXPECT_EQ(TAddInCommands::ToolbarActions(actions[0]->cookie()).size(), 4);

    // Without a plotter: show only, and import only with host signals.
    EXPECT_EQ(status(actions[0]), 1);
    EXPECT_EQ(status(actions[1]), 0);
    EXPECT_EQ(status(actions[2]), 0);
    EXPECT_EQ(status(actions[3]), 0);

    // Without a trace window there is nothing to import from: no box, no plot.
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    EXPECT_TRUE(TDocuments::Instance()->Documents().isEmpty());

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    ComPtr<IUnknown> object = newestPlotter();
    ASSERT_TRUE(object) << boxes.join(u'\n').toStdString();
    ComPtr<IPlotterControl> control;
    ASSERT_EQ(object->QueryInterface(IID_IPlotterControl, control.putVoid()), S_OK);
    ComPtr<IVTWindow> active = app->AutomationObject()->ActiveWindow();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->ObjectKind().toUpper(), CLSID_Plotter.toString().toUpper());
    EXPECT_EQ(status(actions[1]), 1) << "the active plotter answers";
    EXPECT_EQ(status(actions[2]), 0);
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterStart")));
    EXPECT_EQ(status(actions[1]), 0);
    EXPECT_EQ(status(actions[2]), 1);
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterStop")));
    EXPECT_EQ(status(actions[1]), 1);

    // The host's file and edit commands of a plot window.
    ComPtr<IFileCommands> file;
    ASSERT_EQ(object->QueryInterface(IID_IFileCommands, file.putVoid()), S_OK);
    bool enabled = false;
    struct TCase {
        int command;
        bool enabled;
    } fileCases[] = {{1, false}, {2, true}, {3, false}, {4, true}, {5, true}};
    for (const TCase &c : fileCases) {
        file->QueryFileCommandEnabled(c.command, enabled);
        EXPECT_EQ(enabled, c.enabled) << "file command " << c.command;
    }
    ComPtr<IEditCommands> edit;
    ASSERT_EQ(object->QueryInterface(IID_IEditCommands, edit.putVoid()), S_OK);
    TCase editCases[] = {{1, false}, {2, false}, {3, true}, {15, true}};
    for (const TCase &c : editCases) {
        edit->QueryEditCommandEnabled(c.command, enabled);
        EXPECT_EQ(enabled, c.enabled) << "edit command " << c.command;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(PlotHost, SignalsOfASymbolFilePlotWhileAPeerSendsAndTheSavedPlotOpensAgain)
{
    TConnection *bus = nullptr, *peer = nullptr;
    TSignal *rpm = busAndPeer("Engine.sym", kMotorSymbols, "Rpm", bus, peer);
    ASSERT_TRUE(app->IsProjectOpen());
    ASSERT_TRUE(bus && peer);
    ASSERT_TRUE(bus->Enabled() && peer->Enabled());
    ASSERT_TRUE(rpm) << "the file's variable has its signal";
    TConnections *all = TConnections::Instance();

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *doc = nullptr;
    ComPtr<IUnknown> object = newestPlotter(&doc);
    ComPtr<IPlotter> plotter;
    ASSERT_TRUE(object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())));
    ComPtr<IChannel> channel = plotter->Channels()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(channel);
    ComPtr<IChannelIntern> binding;
    ASSERT_EQ(channel->QueryInterface(IID_IChannelIntern, binding.putVoid()), S_OK);
    binding->Initialize(rpm->Name());
    EXPECT_EQ(channel->Name(), "Rpm");
    // A second curve is told apart from the first by its colour, in the file too.
    ComPtr<IChannel> second = plotter->Channels()->Add(Variant(QStringLiteral("Second")));
    ASSERT_TRUE(second);
    const int32_t colors[] = {channel->Color(), second->Color()};
    EXPECT_NE(colors[0], colors[1]);
    second = {};
    plotter->Start();

    const uint16_t values[] = {1000, 1500, 2500};
    std::vector<double> stamps;
    for (uint16_t v : values) {
        TXmtMsg *out = all->XmtMessages().UpdateMsg(peer, motorFrame(v));
        ASSERT_TRUE(out && out->Send(srManual));
        const int before = channel->DataCount();
        receiveUntil([&] { return channel->DataCount() != before; });
        ASSERT_EQ(channel->DataCount(), before + 1) << "value " << v;
        stamps.push_back(rpm->ValueChangeDateTime());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(channel->DataY(i), values[i]);
        EXPECT_DOUBLE_EQ(channel->DataX(i), stamps[size_t(i)]) << "stamped with the change time";
    }
    plotter->Stop();

    const QString path = dir.filePath(QStringLiteral("live.plt"));
    ASSERT_TRUE(doc->SaveDocumentAs(path)) << boxes.join(u'\n').toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(CLSID_Plotter.toString().toLatin1()) || lines[0].contains("31191CEB"))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1].trimmed(), "FileType = Plotter 6.0");

    plotter = {};
    channel = {};
    binding = {};
    object = {};
    doc->Close(2 /* vtSaveChangesNo */);
    auto plotOpen = [&] {
        for (TDocument *d : TDocuments::Instance()->Documents())
            if (QFileInfo(d->FullName()) == QFileInfo(path))
                return true;
        return false;
    };
    for (int i = 0; i < 50 && plotOpen(); ++i)
        serve(10);
    ASSERT_FALSE(plotOpen());
    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(path, &error)) << error.toStdString();
    ComPtr<IUnknown> reopened = newestPlotter();
    ComPtr<IPlotter> again;
    ASSERT_TRUE(reopened && SUCCEEDED(reopened->QueryInterface(IID_IPlotter, again.putVoid())));
    ComPtr<IChannel> loaded = again->Channels()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->DataCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded->DataY(i), values[i]);
        EXPECT_DOUBLE_EQ(loaded->DataX(i), stamps[size_t(i)]);
    }
    EXPECT_TRUE(loaded->Signal()) << "bound again by the file's signal name";
    EXPECT_EQ(loaded->Color(), colors[0]);
    EXPECT_EQ(again->Channels()->Item(Variant(int32_t(2)))->Color(), colors[1]);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A channel that names a signal of symbols not yet loaded binds when the
// program tells of new symbols (the application events reach the window).
TEST_F(PlotHost, AChannelBindsWhenItsSymbolsAreLoadedLater)
{
    newProject();
    TConnections *all = TConnections::Instance();
    ASSERT_TRUE(all);
    TConnection *bus = onVirtualNet(QStringLiteral("CAN"));
    TConnection *peer = addPeer();
    ASSERT_TRUE(bus && peer);
    const QString symbols = write("Engine.sym", kMotorSymbols);
    bus->SetSymbolsFileName(symbols);
    QString name;
    if (TSignal *rpm = signalNamed("Rpm"))
        name = rpm->Name();
    ASSERT_FALSE(name.isEmpty());
    bus->SetSymbolsFileName(QString());
    serve(20);
    ASSERT_FALSE(TSignals::Instance()->FindSignal(name)) << "the symbols went";

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    ComPtr<IUnknown> object = newestPlotter();
    ComPtr<IPlotter> plotter;
    ASSERT_TRUE(object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())));
    ComPtr<IChannel> channel = plotter->Channels()->Item(Variant(int32_t(1)));
    ComPtr<IChannelIntern> binding;
    ASSERT_EQ(channel->QueryInterface(IID_IChannelIntern, binding.putVoid()), S_OK);
    binding->Initialize(name);
    bus->SetSymbolsFileName(symbols);
    serve(20);
    bus->SetEnabled(true);
    peer->SetEnabled(true);
    plotter->Start();
    TXmtMsg *out = all->XmtMessages().UpdateMsg(peer, motorFrame(1200));
    ASSERT_TRUE(out && out->Send(srManual));
    receiveUntil([&] { return channel->DataCount() != 0; });
    EXPECT_EQ(channel->DataCount(), 1) << "bound by the symbols' activation";
    plotter->Stop();
    binding = {};
    channel = {};
    plotter = {};
    object = {};
}

// The import in the program: the dialog lists the open tracers and, below
// them, the project's trace files in their folders (an open one only as its
// tracer), and the trace library folder the program's setting names with a
// variable; the recorded tracer picked there gives the signal selection its
// signals, and the plot gets the chosen signal's values at the entries'
// times. The next import selects that tracer again.
TEST_F(PlotHost, TheImportTakesATracerPickedInTheDialogIntoAPlot)
{
    newProject();
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    TConnections *all = TConnections::Instance();
    ASSERT_TRUE(all);
    TConnection *bus = onVirtualNet(QStringLiteral("CAN"));
    ASSERT_TRUE(bus);
    bus->SetSymbolsFileName(write("Engine.sym", kMotorSymbols));

    // The project's traces: one in nested folders, one open in a window.
    const QByteArray fileTrace = ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n;   $DESCRIPTION=Cold start\r\n"
                                 "       1      1.000 DT 1      0100 Rx -  0\r\n";
    const QString cold = write("cold.trc", fileTrace);
    const QString opened = write("opened.trc", fileTrace);
    TProjectItem *runs = project->addItem(QStringLiteral("Runs"), QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindVirtualFolder));
    ASSERT_TRUE(runs);
    TProjectItem *winter = runs->projectItemsRequired().addItem(QStringLiteral("Winter"),
                                                               QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindVirtualFolder));
    ASSERT_TRUE(winter);
    ASSERT_TRUE(winter->projectItemsRequired().addItem(cold, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile)));
    ASSERT_TRUE(runs->projectItemsRequired().addItem(opened, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile)));
    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(opened, &error)) << error.toStdString();
    QDir(dir.path()).mkdir(QStringLiteral("Library"));
    write("Library/bench.trc", ";$FILEVERSION=2.1\r\n;   $DESCRIPTION=Pr\xC3\xBC" "fstand\r\n");
    const QString traceKey = app->RegistryRoot() + QStringLiteral("\\Trace");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(traceKey, true));
        reg.WriteString(QStringLiteral("DefaultPath"), QStringLiteral("$(PrjDir)/Library"));
    }
    struct TForget
    {
        QString key;
        ~TForget()
        {
            TRegistry reg;
            if (reg.OpenKey(key, false))
                reg.DeleteValue(QStringLiteral("DefaultPath"));
        }
    } forget {traceKey};
    auto *openedDoc = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Documents().last());
    ASSERT_TRUE(openedDoc);
    for (int i = 0; i < 200 && openedDoc->Tracer()->IsLoadSaveRunning(); ++i)
        serve(10);

    // The recorded tracer: three speeds of the motor, 20 ms apart.
    auto *recorded = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Add(WindowKind::TraceWindow, QString()));
    ASSERT_TRUE(recorded);
    recorded->CreateNewWindow();
    TTracer &tracer = *recorded->Tracer();
    tracer.SetBufferType(TCANLogBuffer::btDynamic);
    tracer.SetDescription(QStringLiteral("Test drive"));
    const uint16_t values[] = {900, 1800, 2700};
    const uint64_t offsets[] = {1000, 21000, 41000};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tracer.LogMsg(uint8_t(bus->Bus()), motorFrame(values[i]), true, tracer.StartTime() + offsets[i]));
    serve(20);

    QStringList rows, descriptions, selectedOnOpen, library;
    QString libraryCaption;
    int signalRows = 0;
    TDialogRunner runner = [&](QDialog &dialog) -> int {
        if (dialog.objectName() == QLatin1String("ImportDialog")) {
            auto *current = dialog.findChild<QTreeWidget *>(QStringLiteral("CurrentTracersList"));
            if (!current)
                return QDialog::Rejected;
            rows.clear();
            descriptions.clear();
            selectedOnOpen.clear();
            for (int i = 0; i < current->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = current->topLevelItem(i);
                rows << row->text(0);
                descriptions << row->text(1);
                if (row->isSelected())
                    selectedOnOpen << row->text(0);
            }
            if (auto *files = dialog.findChild<QTreeWidget *>(QStringLiteral("TraceFilesList")))
                for (int i = 0; i < files->topLevelItemCount(); ++i)
                    library << files->topLevelItem(i)->text(0) + u'=' + files->topLevelItem(i)->text(1);
            if (auto *caption = dialog.findChild<QLabel *>(QStringLiteral("LibraryCaption")))
                libraryCaption = caption->text();
            const int at = int(rows.indexOf(recorded->Name()));
            if (at < 0 || !selectedOnOpen.isEmpty())
                return QDialog::Rejected;  // the second round only looks
            current->topLevelItem(at)->setSelected(true);
            auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OkButton"));
            if (ok && ok->isEnabled())
                ok->click();
            return dialog.result();
        }
        if (dialog.objectName() == QLatin1String("SignalsDialog"))
            return checkRpm(dialog, &signalRows);
        return QDialog::Rejected;
    };
    answerDialogs(&runner);
    hooked = true;

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    const QString coldCaption = QStringLiteral("Runs\\Winter\\cold.trc");
    EXPECT_EQ(rows.count(recorded->Name()), 1) << rows.join(u'|').toStdString();
    EXPECT_EQ(rows.count(openedDoc->Name()), 1) << "the open project trace as its tracer: " << rows.join(u'|').toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("Runs\\opened.trc"))) << rows.join(u'|').toStdString();
    ASSERT_TRUE(rows.contains(coldCaption)) << rows.join(u'|').toStdString();
    EXPECT_EQ(descriptions[rows.indexOf(coldCaption)], "Cold start");
    EXPECT_EQ(descriptions[rows.indexOf(recorded->Name())], "Test drive");
    EXPECT_EQ(signalRows, 1) << "the signals the tracer's entries carry";
    EXPECT_EQ(library, QStringList {QStringLiteral("bench.trc=Pr\u00FCfstand")});
    EXPECT_TRUE(libraryCaption.contains(QLatin1String("Library")) && !libraryCaption.contains(QLatin1String("$(")))
        << libraryCaption.toStdString();

    ComPtr<IUnknown> object = newestPlotter();
    ComPtr<IPlotter> plotter;
    ASSERT_TRUE(object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())))
        << boxes.join(u'\n').toStdString();
    ComPtr<IChannel> channel = plotter->Channels()->Item(Variant(QStringLiteral("Rpm")));
    ASSERT_TRUE(channel) << "a channel of the chosen signal";
    ASSERT_EQ(channel->DataCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(channel->DataY(i), values[i]);
        // A microsecond in days, the resolution of a date near today's.
        EXPECT_NEAR(channel->DataX(i), tracer.TimestampToMicroDateTime(offsets[i]), 2e-11) << "entry " << i;
    }

    // The trace window's look-up of a line's time finds the plot that holds
    // it (the plot window answers ContainsTime), none past its last point;
    // showing it there puts the X axis around the time.
    const std::vector<TTracePlotterTarget> targets = PlotterLookup::Targets(channel->DataX(1));
    ASSERT_EQ(targets.size(), 1u);
    TDocument *plotDoc = nullptr;
    newestPlotter(&plotDoc);
    ASSERT_TRUE(plotDoc);
    EXPECT_EQ(targets[0].caption, plotDoc->Name());
    EXPECT_TRUE(PlotterLookup::Targets(channel->DataX(2) + 1.0).empty());
    targets[0].showTime();
    ComPtr<IAxis> x = plotter->XAxes()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(x);
    EXPECT_LE(x->Min(), channel->DataX(1));
    EXPECT_GE(x->Max(), channel->DataX(1));

    // The next import opens on the tracer of the last one.
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    EXPECT_EQ(selectedOnOpen, QStringList {recorded->Name()});
    EXPECT_EQ(channel->DataCount(), 3) << "cancelled: nothing imported";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    channel = {};
    plotter = {};
    object = {};
}

// The way back from a plot to the trace: the trace window shows a time in
// the plot (its look-up moves the data cursor there), and the cursor's menu
// offers "Find Timestamp in Tracer" with the stopped trace window that holds
// the entries; its item selects there the line the trace finds for the
// cursor's time, the last one before it.
TEST_F(PlotHost, FindTimestampInTracerSelectsTheTraceLineOfTheCursorsTime)
{
    auto *recorded = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Add(WindowKind::TraceWindow, QString()));
    ASSERT_TRUE(recorded);
    recorded->CreateNewWindow();
    TTracer &tracer = *recorded->Tracer();
    tracer.SetBufferType(TCANLogBuffer::btDynamic);
    const uint64_t offsets[] = {1000, 21000, 41000};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tracer.LogMsg(0, motorFrame(uint16_t(1000 * (i + 1))), true, tracer.StartTime() + offsets[i]));
    auto *traceHost = qobject_cast<TWindow *>(recorded->ActiveWindow());
    auto *traceWindow = traceHost ? qobject_cast<TTraceWindow *>(traceHost->Content()) : nullptr;
    ASSERT_TRUE(traceWindow);
    ASSERT_TRUE(TestWait::until([&] { return traceWindow->Model()->rowCount() == 3; })) << "the window polls the tracer";

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *plotDoc = nullptr;
    ComPtr<IUnknown> object = newestPlotter(&plotDoc);
    ComPtr<IPlotter> plotter;
    ASSERT_TRUE(object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())));
    ComPtr<IChannel> channel = plotter->Channels()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(channel);
    for (int i = 0; i < 3; ++i)
        channel->AddData(tracer.TimestampToMicroDateTime(offsets[i]), i);

    // Between the second and the third entry.
    const std::vector<TTracePlotterTarget> plots = PlotterLookup::Targets(tracer.TimestampToMicroDateTime(31000));
    ASSERT_EQ(plots.size(), 1u);
    plots[0].showTime();

    // The chart reports a right click on its cursor, as its hit test does.
    QWidget *chart = chartOf(plotDoc);
    ASSERT_TRUE(chart);
    TPlotChartClick click;
    click.Kind = TPlotObjectKind::DataCursor;
    click.Index = 0;
    click.Pos = chart->rect().center();
    ASSERT_TRUE(QMetaObject::invokeMethod(chart, "RightClicked", Qt::DirectConnection, Q_ARG(TPlotChartClick *, &click)));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the cursor's menu is open";
    QMenu *find = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QLatin1String("Find Timestamp in Tracer") && a->isVisible())
            find = a->menu();
    ASSERT_TRUE(find) << "offered with a stopped trace in memory";
    ASSERT_EQ(find->actions().size(), 1);
    EXPECT_EQ(find->actions()[0]->text(), recorded->Name());
    find->actions()[0]->trigger();
    menu->close();

    const int line = traceWindow->View()->SelLine();
    EXPECT_EQ(line, 1);
    TLogEntry entry;
    ASSERT_TRUE(line >= 0 && tracer.GetEntry(uint64_t(line), entry));
    EXPECT_EQ(entry.Time() - tracer.StartTime(), offsets[1]) << "the last line before the cursor's time";
    EXPECT_NEAR(tracer.TimestampToMicroDateTime(entry.Time() - tracer.StartTime()), channel->DataX(1), 2e-11);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    channel = {};
    plotter = {};
    object = {};
}

// The window takes the program's style: the span panel shows the theme's
// gradient, in the standard style and again when the user switches to the
// dark one.
TEST_F(PlotHost, ThePlotterFollowsTheProgramsStyle)
{
    TAppWindows::Instance()->SetDarkStyle(false);  // the program keeps the style of its last run
    struct TStandard
    {
        ~TStandard() { TAppWindows::Instance()->SetDarkStyle(false); }
    } standard;
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *doc = nullptr;
    ASSERT_TRUE(newestPlotter(&doc));
    auto *window = qobject_cast<TWindow *>(doc->ActiveWindow());
    auto *span = window ? window->Content()->findChild<QComboBox *>() : nullptr;
    ASSERT_TRUE(span);
    QWidget *panel = span->parentWidget();
    const auto shown = [panel] {
        const QGradient *g = panel->palette().brush(QPalette::Window).gradient();
        return g ? g->stops() : QGradientStops();
    };
    const auto theme = [](bool dark) {
        return QGradientStops {{0.0, ZentColors::ToQColor(StyleColors::GetStyleColor(0, dark))},
                               {1.0, ZentColors::ToQColor(StyleColors::GetStyleColor(1, dark))}};
    };
    EXPECT_EQ(shown(), theme(false));
    TAppWindows::Instance()->SetDarkStyle(true);
    serve(20);
    EXPECT_EQ(shown(), theme(true));
    TAppWindows::Instance()->SetDarkStyle(false);
    serve(20);
    EXPECT_EQ(shown(), theme(false));
}

// A trace file picked in the dialog opens in the program and loads on its
// worker; the import goes on once it has loaded. A trace closed while it
// loads ends the import quietly: no signal selection, no box.
TEST_F(PlotHost, APickedTraceFileIsImportedOnceItHasLoaded)
{
    newProject();
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    TConnection *bus = onVirtualNet(QStringLiteral("CAN"));
    ASSERT_TRUE(bus);
    bus->SetSymbolsFileName(write("Engine.sym", kMotorSymbols));
    // 900, 1800 and 2700 rpm over and over, 20 ms apart, on the connection's
    // bus: enough entries that loading outlasts the dialogs.
    constexpr int kEntries = 20000;
    const char *const data[] = {"84 03", "08 07", "8C 0A"};
    QByteArray frames = ";$FILEVERSION=2.1\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n";
    for (int i = 0; i < kEntries; ++i)
        frames += QStringLiteral("%1 %2 DT %3 0100 Rx - 8 %4 00 00 00 00 00 00\r\n")
                      .arg(i + 1, 8)
                      .arg(10.0 + 20.0 * i, 12, 'f', 3)
                      .arg(bus->Bus())
                      .arg(QLatin1String(data[i % 3]))
                      .toLatin1();
    for (const char *name : {"run.trc", "late.trc"})
        ASSERT_TRUE(project->addItem(write(name, frames), QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile)));

    QString pick;
    int selections = 0;
    TDialogRunner runner = [&](QDialog &dialog) -> int {
        if (dialog.objectName() == QLatin1String("SignalsDialog")) {
            ++selections;
            return checkRpm(dialog);
        }
        if (pick.isEmpty()) {
            if (auto *browse = dialog.findChild<QPushButton *>(QStringLiteral("BrowseButton")))
                browse->click();
            return dialog.result();
        }
        auto *current = dialog.findChild<QTreeWidget *>(QStringLiteral("CurrentTracersList"));
        for (int i = 0; current && i < current->topLevelItemCount(); ++i)
            current->topLevelItem(i)->setSelected(current->topLevelItem(i)->text(0) == pick);
        if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OkButton")); ok && ok->isEnabled())
            ok->click();
        return dialog.result();
    };
    answerDialogs(&runner);
    hooked = true;

    pick = QStringLiteral("run.trc");
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    EXPECT_TRUE(TDocuments::Instance()->Find(dir.filePath(pick))) << "opened in the program";
    ComPtr<IChannel> channel;
    TDocument *plotDoc = nullptr;
    for (int i = 0; i < 1000 && !(channel && channel->DataCount() == kEntries); ++i) {
        usleep(10000);
        serve(10);
        ComPtr<IUnknown> object = newestPlotter(&plotDoc);
        ComPtr<IPlotter> plotter;
        if (object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())))
            channel = plotter->Channels()->Item(Variant(QStringLiteral("Rpm")));
    }
    ASSERT_TRUE(channel) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(channel->DataCount(), kEntries) << "every entry of the loaded file";
    EXPECT_EQ(selections, 1);
    const double values[] = {900, 1800, 2700};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(channel->DataY(i), values[i]);
    EXPECT_NEAR((channel->DataX(2) - channel->DataX(0)) * 86400.0, 0.040, 1e-6) << "the entries' 40 ms";

    pick = QStringLiteral("late.trc");
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    TDocument *late = TDocuments::Instance()->Find(dir.filePath(pick));
    ASSERT_TRUE(late);
    late->Close(2 /* vtSaveChangesNo */);
    for (int i = 0; i < 30; ++i) {
        usleep(10000);
        serve(10);
    }
    EXPECT_FALSE(TDocuments::Instance()->Find(dir.filePath(pick)));
    EXPECT_EQ(selections, 1) << "nothing asked for a trace that went";
    EXPECT_EQ(channel->DataCount(), kEntries);

    // "Browse..." picks a file outside the project through the open dialog;
    // its points go into the plot the command ran from, though the opened
    // trace became the active window.
    ASSERT_TRUE(plotDoc);
    plotDoc->ActivateWindow(true);
    if (auto *plotWindow = qobject_cast<TWindow *>(plotDoc->ActiveWindow()))
        TAppWindows::Instance()->ActiveControlChanged(plotWindow->Content());
    const int documents = int(TDocuments::Instance()->Documents().size());
    const QString browsed = write("browsed.trc", frames);
    const TOpenSaveFileDialog::TPresenter before = TOpenSaveFileDialog::SetPresenter([&](TOpenSaveFileDialog &d, bool save) {
        d.FileName = browsed;
        return !save;
    });
    pick.clear();
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    EXPECT_TRUE(TDocuments::Instance()->Find(browsed)) << "opened in the program";
    for (int i = 0; i < 1000 && selections < 2; ++i) {
        usleep(10000);
        serve(10);
    }
    TOpenSaveFileDialog::SetPresenter(before);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(channel->DataCount(), kEntries * 2) << "kept and added to: the box answered OK";
    EXPECT_EQ(int(TDocuments::Instance()->Documents().size()), documents + 1) << "the trace, no new plot";
    channel = {};

    // The plot closed while the trace it ran for loads: nothing more happens.
    plotDoc->ActivateWindow(true);
    if (auto *plotWindow = qobject_cast<TWindow *>(plotDoc->ActiveWindow()))
        TAppWindows::Instance()->ActiveControlChanged(plotWindow->Content());
    pick = QStringLiteral("late.trc");
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterImport")));
    ASSERT_TRUE(TDocuments::Instance()->Find(dir.filePath(pick)));
    plotDoc->Close(2 /* vtSaveChangesNo */);
    for (int i = 0; i < 30; ++i) {
        usleep(10000);
        serve(10);
    }
    EXPECT_EQ(selections, 2) << "no signal selection for a plot that went";
    for (TDocument *d : TDocuments::Instance()->Documents())
        EXPECT_FALSE(d->FullName().isEmpty()) << "no new plot: " << d->Name().toStdString();
}

namespace {

// The program with its own main window, which hosts add-in windows in its
// control host: keys, help and focus pass through that.
class PlotInMainForm : public PlotHost
{
protected:
    void chooseMainWindow() override { useMainForm(); }
    static QWidget *focus() { return QApplication::focusWidget(); }
};

} // namespace

// The plot window wants the arrows, Tab and the other keys for itself: a new
// plot's chart has the focus, an arrow key reaches it through the program's
// host and scrolls, and Tab goes round the window's own controls (chart and
// span selector) without leaving the window. A click on the chart of a plot
// in the back makes that plot the program's active window.
TEST_F(PlotInMainForm, TheChartTakesTheWindowsKeysAndAClickMakesItsPlotActive)
{
    QWidget *main = app->GetMainWnd()->Widget();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *first = nullptr;
    ComPtr<IUnknown> object = newestPlotter(&first);
    ComPtr<IPlotter> plotter;
    ASSERT_TRUE(object && SUCCEEDED(object->QueryInterface(IID_IPlotter, plotter.putVoid())));
    QWidget *chart = chartOf(first);
    ASSERT_TRUE(chart);
    ASSERT_TRUE(TestWait::until([&] { return focus() == chart; })) << "the chart is the new window's active control";

    ComPtr<IAxis> x = plotter->XAxes()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(x);
    const double min = x->Min();
    QTest::keyClick(focus(), Qt::Key_Right);
    EXPECT_GT(x->Min(), min) << "the arrow key reached the chart";

    auto *span = qobject_cast<TWindow *>(first->ActiveWindow())->Content()->findChild<QComboBox *>();
    ASSERT_TRUE(span);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), span);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), chart) << "Tab goes round inside the window";
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), span);
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), chart);

    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *second = nullptr;
    newestPlotter(&second);
    ASSERT_TRUE(second && second != first);
    ASSERT_TRUE(TestWait::until([&] { return focus() == chartOf(second); }));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
    EXPECT_EQ(focus(), chart);
    EXPECT_EQ(TAppWindows::Instance()->ActiveWindow(), first->ActiveWindow()) << "the clicked plot is the active window";

    // Docked, the window is no frame of its own that Tab would stay in.
    plotter->Parent()->setWindowStyle(vtWindowStyleDockable);
    serve(20);
    chart->setFocus();
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), span);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), chart) << "Tab goes round inside the docked window";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    x = {};
    plotter = {};
    object = {};
}

// The program as a shell starts it, offscreen, with a registry of its own:
// it registers the module from its add-ins folder, and the plot file that
// fails to load puts the module's box, the reader's text, on standard error
// (the program's presenter answers it, so nothing waits for a click).
TEST(PlotProgram, WithoutADesktopTheModulesMessageBoxGoesToStandardError)
{
    QTemporaryDir dir;
    const QString plot = dir.filePath(QStringLiteral("broken.plt"));
    {
        QFile f(plot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("FileType = Plotter 6.0\r\nXAxis.Min = 1\r\n");
    }
    QDir().mkpath(dir.filePath(QStringLiteral("registry")));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRIX_REGISTRY_DIR"), dir.filePath(QStringLiteral("registry")));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(VELTRIX_PROGRAM), {plot, QStringLiteral("-ex"), QStringLiteral("ApplicationExit")});
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        FAIL() << "the program waited: " << child.readAllStandardError().toStdString();
    }
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << err.toStdString();
    bool readerBox = false;
    for (const QString &line : err.split(u'\n'))
        readerBox = readerBox || (line.startsWith(QLatin1String("Veltrix: error:")) && line.contains(QLatin1String("------ Channel Data ------")));
    EXPECT_TRUE(readerBox) << err.toStdString();
}
