#pragma once
// The main program in the test process with one add-in module, as the
// add-ins' in-program tests need it: the application (stand-in main window
// unless a test chooses the real one) with its connections, symbols and
// documents on the emulated driver, a fresh add-ins folder holding only the
// module, the add-in list in the registry emptied so the module registers
// anew, and the program's message boxes recorded in `boxes`.
//
// Header only: it expands the including test's ADDIN_REGISTRAR and the
// symbols library's test definitions (veltrix/symbols/tests/TestFiles.h); a
// test that calls useMainForm() links veltrix_ui_main.

#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/Updater.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/symbols/tests/TestFiles.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"

#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace addinhost {

// Motor's speed: 16 bits, factor 1, in the first two bytes of frame 100h.
inline const QByteArray kMotorSymbols = "FormatVersion=6.0\n{RECEIVE}\n[Motor]\nID=100h\nLen=8\nVar=Rpm unsigned 0,16\n";

inline TMsgBuff motorFrame(uint16_t rpm)
{
    TMsgBuff m;
    m.SetID(0x100);
    m.SetDLC(8);
    m.SetData8(0, uint8_t(rpm & 0xFF));
    m.SetData8(1, uint8_t(rpm >> 8));
    return m;
}

// The update check finds no service program.
struct TNoUpdates : IUpdaterRunner
{
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = QStringLiteral("not installed");
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

} // namespace addinhost

class TAddInHostTest : public ::testing::Test
{
protected:
    // The module as built, its file name in the add-ins folder and the name
    // of the projects busAndPeer() makes.
    TAddInHostTest(QString modulePath, QString moduleFile, QString projectName)
        : m_modulePath(std::move(modulePath)), m_moduleFile(std::move(moduleFile)), m_projectName(std::move(projectName))
    {
    }

    std::unique_ptr<TApplication> app;
    QTemporaryDir dir;
    QStringList boxes;

    void SetUp() override
    {
        testfiles::useLibrary();
        registerManagers();
        TDocuments::Install();
        WindowSubsystem::Install();
        chooseMainWindow();
        app = std::make_unique<TApplication>(TStartMode::Standalone);
        ASSERT_TRUE(app->Initialize()) << TApplication::StartupErrorText().toStdString();
        app->Loaded(true);
        app->GetMainWnd()->Widget()->show();
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { boxes << text; });
        m_previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrOk);
        });
        TAddIns::SetRegistrarPath(QStringLiteral(ADDIN_REGISTRAR));
        const QString folder = dir.filePath(QStringLiteral("AddIns/"));
        QDir().mkpath(folder);
        TAddIns::SetAddInsFolder(folder);
        TAddIns::SetProgressPause(0);
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        reg.DeleteKey(TAddIns::kListKey);
        ASSERT_TRUE(QFile::link(m_modulePath, folder + m_moduleFile));
        TAddIns::Initialize();
    }
    void TearDown() override
    {
        if (TConnections::Instance())
            TConnections::Instance()->Stop();
        if (app->ActiveProject())
            app->CloseProject(2 /* vtSaveChangesNo */);
        if (TDocuments::Instance())
            TDocuments::Instance()->CloseAll(2);
        TAddIns::Cleanup();
        TAddIns::SetAddInsFolder(QString());
        TApplication::SetShowMessage(nullptr);
        SetMessageBoxPresenter(m_previous);
        app->CleanUp();
        app.reset();
        TApplication::SetMainWindowFactory({});
        for (TManagerKind kind :
             {mkTraceManager, mkDocumentTypes, mkWindows, mkConnections, mkSymbolsManager, mkSignals, mkWatchWindow})
            TApplication::SetManager(kind, {});
        SymbolsLibrary::SetModulePath(QString());
    }
    // The program's parts a test needs beside its documents and windows.
    virtual void registerManagers()
    {
        RegisterConnectionsManager();
        RegisterSymbolsManager();
    }
    // The stand-in main window; useMainForm() where the program's own
    // matters (its commands, or the host it gives add-in windows).
    virtual void chooseMainWindow() { TApplication::SetMainWindowFactory({}); }
    static void useMainForm()
    {
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<addinhost::TNoUpdates>(); });
    }

    static void serve(int ms)
    {
        for (int i = 0; i < ms / 5; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            platform::MainThread::processQueued();
        }
    }
    // Dispatches what the emulated driver received until done() holds or
    // about five seconds passed.
    static void receiveUntil(const std::function<bool()> &done)
    {
        TConnections *all = TConnections::Instance();
        for (int i = 0; i < 5000 && !done(); ++i) {
            platform::MainThread::processQueued();
            if (all)
                all->RcvCheck();
            usleep(1000);
        }
    }
    // The content widget of the newest document's window, once it has one;
    // the program is told that the focus moved into it.
    QWidget *newestContent(TDocument **doc = nullptr)
    {
        if (!TDocuments::Instance() || TDocuments::Instance()->Documents().isEmpty())
            return nullptr;
        TDocument *last = TDocuments::Instance()->Documents().last();
        for (int i = 0; i < 50 && !last->ActiveWindow(); ++i)
            serve(10);
        if (doc)
            *doc = last;
        auto *window = qobject_cast<TWindow *>(last->ActiveWindow());
        QWidget *content = window ? window->Content() : nullptr;
        if (content && TAppWindows::Instance())
            TAppWindows::Instance()->ActiveControlChanged(content);
        return content;
    }
    static VtCommandStatus status(TAddInAction *action)
    {
        TAddInCommands::UpdateStatus();
        return VtCommandStatus(action->isEnabled() ? 1 : 0);
    }
    QString write(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A new project with two enabled connections on one virtual net, the
    // first reading the symbols; gives the signal of that short name
    // (nullptr without).
    TSignal *busAndPeer(const char *file, const QByteArray &symbols, const char *shortName, TConnection *&bus,
                        TConnection *&peer)
    {
        app->NewProject(m_projectName, dir.path());
        TConnections *all = TConnections::Instance();
        if (!all)
            return nullptr;
        all->SetUseRcvEvent(false); // the test runs the dispatch itself
        bus = all->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("CAN"));
        peer = all->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Peer"));
        if (!bus || !peer)
            return nullptr;
        bus->SetSymbolsFileName(write(file, symbols));
        bus->SetEnabled(true);
        peer->SetEnabled(true);
        for (const auto &s : *TSignals::Instance())
            if (s->ShortName() == QLatin1String(shortName))
                return s.get();
        return nullptr;
    }

private:
    QString m_modulePath;
    QString m_moduleFile;
    QString m_projectName;
    TMessageBoxPresenter m_previous;
};
