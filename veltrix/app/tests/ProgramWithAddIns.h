#pragma once
// The whole program in the test process with the real main window and the
// plotter, panel and DBC add-ins in its add-ins folder; a dialog nobody
// expected is not waited for (see the tests). Header only: it expands the
// including test program's module definitions (PLOT_MODULE, GAUGEPANEL_MODULE,
// DBCADDIN_MODULE, ADDIN_REGISTRAR, VELTRIX_MIVOSYM_MODULE).
#include "tests/support/AddInHostTest.h"

#include "typelibs/VTCommands.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/symbols/ui/WatchRegistration.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/ui/main/MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <dlfcn.h>

#include <functional>

using TPresenter = std::function<int(int kind, const QString &caption, const QString &text, int buttons)>;

const QByteArray kDbc = "BU_: N1\n"
                        "BO_ 100 Gamma: 8 N1\n SG_ S1 : 0|8@1+ (1,0) [0|255] \"\" N1\n"
                        "BO_ 256 Motor: 8 N1\n SG_ Rpm : 0|16@1+ (1,0) [0|0] \"\" N1\n";

class TProgramWithAddIns : public TAddInHostTest
{
protected:
    TProgramWithAddIns() : TAddInHostTest(QStringLiteral(PLOT_MODULE), QStringLiteral("Plot.so"), QStringLiteral("LongRun")) {}

    TPresenter presenter = [this](int, const QString &, const QString &text, int) {
        boxes << text;
        return 1;
    };
    // The titles of the dialogs nobody expected, closed by `closer`.
    QStringList dialogs;
    QTimer closer;

    void chooseMainWindow() override { useMainForm(); }
    void registerManagers() override
    {
        TAddInHostTest::registerManagers();
        RegisterTraceManager();
        RegisterWatchWindow();
    }
    void SetUp() override
    {
        // The panel and DBC modules wait in the add-ins folder beside the
        // plotter's, which the host's set-up puts there.
        const QString folder = dir.filePath(QStringLiteral("AddIns/"));
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::link(QStringLiteral(GAUGEPANEL_MODULE), folder + QStringLiteral("GaugePanel.so")));
        ASSERT_TRUE(QFile::link(QStringLiteral(DBCADDIN_MODULE), folder + QStringLiteral("DbcAddIn.so")));
        TAddInHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(TAddIns::Instance()->Count(), 3) << boxes.join(u'\n').toStdString();
        setDbcHooks(&presenter);
        // A dialog nobody expected would wait for ever: it is named and closed.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialogs << d->windowTitle();
                d->reject();
            }
        });
        closer.start(100);
    }
    // Quits as a user does (the main window closes, the project with it) and
    // starts the program again, with its add-ins.
    void quitAndStart()
    {
        TMainForm::Instance()->close();
        serve(50);
        setDbcHooks(nullptr);
        TAddIns::Cleanup();
        app->CleanUp();
        app.reset();
        // A program that starts again starts without the states of the one that quit.
        AppStateFlags = 0;
        app = std::make_unique<TApplication>(TStartMode::Standalone);
        ASSERT_TRUE(app->Initialize()) << TApplication::StartupErrorText().toStdString();
        app->Loaded(true);
        app->GetMainWnd()->Widget()->show();
        TAddIns::Initialize();
        setDbcHooks(&presenter);
        serve(50);
    }
    void TearDown() override
    {
        closer.stop();
        if (app && app->ActiveProject())
            app->CloseProject(2 /* vtSaveChangesNo */);
        setDbcHooks(nullptr);
        TAutoApplication::SetAddSymbolsToProject(nullptr);
        TAddInHostTest::TearDown();
        AppStateFlags = 0;
    }
    static void setDbcHooks(const TPresenter *p)
    {
        void *module = dlopen(DBCADDIN_MODULE, RTLD_NOW | RTLD_NOLOAD);
        if (!module)
            return;
        auto hook = reinterpret_cast<void (*)(const TPresenter *, const char16_t *)>(dlsym(module, "DbcAddInSetTestHooks"));
        const QString symbols = QStringLiteral(VELTRIX_MIVOSYM_MODULE);
        if (hook)
            hook(p, p ? reinterpret_cast<const char16_t *>(symbols.utf16()) : nullptr);
        dlclose(module);
    }
    // Opens the DBC fixture and applies it: with one connection its symbols
    // go to it without a question.
    void applyDbc()
    {
        QString error;
        ASSERT_TRUE(app->OpenDocumentFile(write("car.dbc", kDbc), &error)) << error.toStdString();
        QWidget *dbcForm = newestContent();
        IUnknown *dbcObject = dbcForm ? AddInControlHost::ObjectOf(dbcForm) : nullptr;
        ASSERT_TRUE(dbcObject);
        ComPtr<IFileCommands> dbcCommands;
        ASSERT_EQ(dbcObject->QueryInterface(IID_IFileCommands, dbcCommands.putVoid()), S_OK);
        bool applied = true;
        ASSERT_EQ(dbcCommands->Apply(applied), S_OK);
    }
    static uint64_t received()
    {
        uint64_t n = 0;
        TConnections::Instance()->RcvMessages().ForEachStored([&](TBaseMessage *r) { n += r->EventCount(); });
        return n;
    }
};

