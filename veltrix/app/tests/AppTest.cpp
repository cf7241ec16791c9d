#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "platform/threads/MainThread.h"

#include <thread>

#include <QAction>
#include <QMetaClassInfo>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A main window that records what the application asks of it.
class TFakeMain : public QWidget, public IMainWindow
{
public:
    explicit TFakeMain(TApplication *app) : m_app(app)
    {
        for (const char *name : {"Connect", "Disconnect"}) {
            auto *a = new QAction(QString::fromLatin1(name), this);
            a->setObjectName(QString::fromLatin1(name));
            connect(a, &QAction::triggered, this, [this, name] { ran << QString::fromLatin1(name); });
            m_actions << a;
        }
    }
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return m_actions; }
    bool HasOutput() const override { return true; }
    void PrintOutput(const QString &text, int type) override { output << QStringLiteral("%1:%2").arg(type).arg(text); }
    void PrintMacroOutput(const QString &text) override { output << "macro:" + text; }
    void LoadLayout() override { ++layouts; }
    QStringList ran, output;
    int layouts = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == TAppMessageEvent::eventType()) {
            m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
            return true;
        }
        return QWidget::event(e);
    }

private:
    TApplication *m_app;
    QList<QAction *> m_actions;
};

struct TProjectEvents : IInternalEvents {
    QStringList seen;
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        QString flags;
        if (AppStateHas(asProjectEvent))
            flags += 'E';
        if (AppStateHas(asProjectClosing))
            flags += 'C';
        seen << EventKindName(kind) + (flags.isEmpty() ? QString() : ":" + flags);
    }
};

class App : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    TFakeMain *main = nullptr;
    void SetUp() override
    {
        TApplication::SetMainWindowFactory([this](TApplication *a) { return main = new TFakeMain(a); });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        app->Loaded(true);
    }
    void TearDown() override
    {
        app.reset();
        TApplication::SetMainWindowFactory({});
    }
    static void pump()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(App, ExecuteCommandAndKeybindingReportNamesThatMatchNothing)
{
    app->ExecuteCommand("connect");
    EXPECT_EQ(main->ran, QStringList{"Connect"});
    EXPECT_THROW(app->ExecuteCommand("Conect"), EAppError);
    EXPECT_THROW(app->ExecuteCommand(""), EAppError);
    // A parameter asks for a VBS procedure, never for the menu command.
    EXPECT_THROW(app->ExecuteCommand("Connect", "1"), EAppError);
    EXPECT_EQ(main->ran, QStringList{"Connect"});

    app->AddKeybinding("Ctrl+K", "Connect");
    EXPECT_NE(app->GetCommandShortcut("Connect"), 0);
    EXPECT_THROW(app->AddKeybinding("Ctrl+K", "NoSuch"), EAppError);
    EXPECT_THROW(app->AddKeybinding("", "Disconnect"), EAppError);
    EXPECT_EQ(app->GetCommandShortcut("NoSuch"), 0);
}

TEST_F(App, QueuedCommandsRunInOrderOnePerMessage)
{
    app->AsyncExecuteCommand("Connect");
    app->AsyncExecuteCommand("Disconnect");
    app->AsyncExecuteCommand("Connect");
    app->AsyncExecuteCommand("Connect,1,2");
    app->AsyncExecuteCommand("Nothing");
    EXPECT_TRUE(main->ran.isEmpty());
    pump();
    EXPECT_EQ(main->ran, QStringList({"Connect", "Disconnect", "Connect"}));
    // Failures of queued commands nobody waits for go to the output as errors.
    ASSERT_EQ(main->output.size(), 2);
    EXPECT_TRUE(main->output[0].startsWith("3:") && main->output[0].contains("Connect"));
    EXPECT_TRUE(main->output[1].contains("Nothing"));
}

TEST_F(App, CallableByName)
{
    const QMetaObject *mo = app->metaObject();
    EXPECT_EQ(app->property("Name").toString(), "Veltrix");
    EXPECT_EQ(app->property("RegistryRoot").toString(), "Software\\Zent\\Veltrix\\6.0");
    EXPECT_TRUE(app->setProperty("TimeFormat", "hh:nn"));
    EXPECT_EQ(app->property("TimeFormat").toString(), "hh:nn");
    EXPECT_TRUE(QMetaObject::invokeMethod(app.get(), "ExecuteCommand", Q_ARG(QString, "Disconnect"), Q_ARG(Variant, Variant())));
    EXPECT_EQ(main->ran, QStringList{"Disconnect"});
    QString text;
    EXPECT_TRUE(QMetaObject::invokeMethod(app.get(), "TimeToString", Q_RETURN_ARG(QString, text), Q_ARG(double, 0.5),
                                          Q_ARG(Variant, Variant(int32_t(7)))));
    EXPECT_EQ(text, "12:00");   // a numeric format falls back to TimeFormat
    EXPECT_GE(mo->indexOfClassInfo("DispId:ExecuteCommand"), 0);
    EXPECT_STREQ(mo->classInfo(mo->indexOfClassInfo("DispId:ExecuteCommand")).value(), "23");
    app->PrintToOutputWindow("hello");
    EXPECT_EQ(main->output.last(), "macro:hello");
}

TEST_F(App, ProjectEventsSetAndClearTheStateFlags)
{
    QTemporaryDir dir;
    TProjectEvents events;
    TAppEvents::RegisterInternalEvents(&events);
    app->NewProject("Alpha", dir.path());
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath("Alpha.vtproj")));
    EXPECT_TRUE(app->CloseProject(3));
    EXPECT_EQ(app->ActiveProject(), nullptr);
    EXPECT_FALSE(AppStateHas(asProjectClosing));
    EXPECT_FALSE(AppStateHas(asProjectEvent));
    EXPECT_EQ(events.seen, QStringList({"OnProjectNew", "OnProjectClose:EC"}));

    // Two requests in a row: only the second project opens, once.
    app->NewProject("Beta", dir.path());
    app->CloseProject(3);
    events.seen.clear();
    app->AsyncOpenProject(dir.filePath("Alpha.vtproj"));
    app->AsyncOpenProject(dir.filePath("Beta.vtproj"));
    pump();
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_EQ(app->ActiveProject()->name(), "Beta");
    EXPECT_EQ(events.seen, QStringList({"OnProjectOpen:E"}));
    TAppEvents::UnregisterInternalEvents(&events);
}

TEST_F(App, NewProjectInMissingFolderStaysUnsavedWithoutAsking)
{
    int asked = 0;
    app->SetSaveModifiedDialog([&] { ++asked; return 2; });
    app->NewProject("", "/nonexistent/folder");
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_TRUE(app->ActiveProject()->fullName().isEmpty());
    EXPECT_TRUE(app->SaveModified());
    EXPECT_EQ(asked, 0);
    app->ActiveProject()->setModified();
    EXPECT_FALSE(app->SaveModified());   // cancelled
    EXPECT_EQ(asked, 1);
}

TEST_F(App, ThreadSyncHelperRunsOnTheMainThread)
{
    bool onMain = false;
    bool done = false;
    std::thread worker([&] {
        app->ThreadSyncHelper()->Synchronize([&] { onMain = platform::MainThread::isMainThread(); });
        done = true;
        platform::MainThread::notify();
    });
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done; }, 5000));
    worker.join();
    EXPECT_TRUE(onMain);
    EXPECT_THROW(app->ThreadSyncHelper()->Synchronize([] { throw EAppError("inside"); }), EAppError);
}

TEST(AppStartup, SecondObjectAndMissingCompanionLeaveSettingsUnwritten)
{
    auto first = std::make_unique<TApplication>();
    ASSERT_TRUE(first->Initialize());
    TApplication second;
    EXPECT_FALSE(second.Initialize());
    EXPECT_TRUE(second.InstanceError());
    EXPECT_FALSE(second.CanStart());
    first.reset();

    QTemporaryDir dir;
    QFile(dir.filePath("Mivo4.so")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("SymEdit")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TApplication::FindMissingCompanion(dir.path(), {"Mivo4.dll", "SymEdit.exe"}), QString());
    EXPECT_EQ(TApplication::FindMissingCompanion(dir.path(), {"Mivo4.dll", "NetConfig.exe", "MivoApi.dll"}),
              dir.filePath("NetConfig.exe"));
}

} // namespace
