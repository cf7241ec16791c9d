#pragma once
// The program around the tracer for the app tests: the application with its trace manager,
// document types and windows, a main window with an MDI area that offers one command of its
// own ("TestCommand"), and the message boxes answered and recorded.

#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceExportCommand.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include "busaccess/Client_Impl.h"
#include "common/AfxMessageBox.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppMessages.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/app/Windows.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace traceapp {

// A main window with an MDI area for the tabbed windows.
class TMdiMain : public QMainWindow, public IMainWindow
{
public:
    TMdiMain() : mdi(new QMdiArea), command(new QAction(this))
    {
        setCentralWidget(mdi);
        resize(1000, 700);
        command->setObjectName(QStringLiteral("TestCommand"));
        QObject::connect(command, &QAction::triggered, [this] { ++commandRuns; });
    }
    QMdiArea *mdi;
    QAction *command;
    int commandRuns = 0;
    // The application's messages (its queue of commands to run) reach it as in the program.
    bool event(QEvent *e) override
    {
        if (e->type() == TAppMessageEvent::eventType() && TApplication::Instance()) {
            TApplication::Instance()->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
            return true;
        }
        return QMainWindow::event(e);
    }
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return {command}; }
    void SetWindowStyle(qintptr style, qintptr window) override
    {
        auto *w = reinterpret_cast<TWindow *>(window);
        if (style == wsTabbed)
            mdi->addSubWindow(w)->show();
        else
            w->setParent(this);
    }
};

inline TTraceWindow *traceWindowOf(TDocument *doc)
{
    for (TWindow *w : TWindows::Instance()->Windows())
        if (w->Document() == doc)
            return qobject_cast<TTraceWindow *>(w->Content());
    return nullptr;
}

class TraceAppFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<TApplication> app;
    QStringList messages;  // TApplication::ShowMessage
    QStringList boxes;     // the common message box: instruction and content
    TMdiMain *main = nullptr;

    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { messages << text; });
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << (r.Instruction.isEmpty() ? r.Content : r.Instruction + u'\n' + r.Content);
            return int(mrOk);
        });
        RegisterTraceManager();
        TDocuments::Install();
        WindowSubsystem::Install();
        TApplication::SetMainWindowFactory([this](TApplication *) { return main = new TMdiMain; });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        ASSERT_TRUE(TTraceManager::Instance() && TDocuments::Instance());
    }
    void TearDown() override
    {
        TraceExportCommand::SetDialog({});
        TraceExportCommand::SetFinished({});
        if (TDocuments *d = TDocuments::Instance())
            d->CloseAll(scNo);
        app.reset();
        TConnections::Cleanup();
        TApplication::SetMainWindowFactory({});
        for (TManagerKind k : {mkTraceManager, mkDocumentTypes, mkWindows})
            TApplication::SetManager(k, {});
        TApplication::SetShowMessage({});
        SetMessageBoxPresenter({});
        SetMivo4ModulePath(QString());
    }
};

} // namespace traceapp
