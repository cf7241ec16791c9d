#pragma once
// The main program in the test process, as tests of its parts together need
// it: the application with its connections and symbols on the emulated
// driver (the symbols library this build made), a temporary folder, a
// project, connections on a virtual net and the receive dispatch run by the
// test. TAddInHostTest (AddInHostTest.h) adds an add-in module, documents
// and windows.
//
// Header only: it expands the symbols library's test definitions
// (veltrix/symbols/tests/TestFiles.h).

#include "veltrix/app/App.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "platform/threads/MainThread.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

class TInProgramTest : public ::testing::Test
{
protected:
    // The name of the projects newProject() makes.
    explicit TInProgramTest(QString projectName) : m_projectName(std::move(projectName)) {}

    std::unique_ptr<TApplication> app;
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testfiles::useLibrary();
        registerManagers();
        app = std::make_unique<TApplication>(TStartMode::Standalone);
        ASSERT_TRUE(app->Initialize()) << TApplication::StartupErrorText().toStdString();
    }
    void TearDown() override
    {
        if (app)
            app->CleanUp();
        app.reset();
        TApplication::SetMainWindowFactory({});
        for (TManagerKind kind :
             {mkTraceManager, mkDocumentTypes, mkWindows, mkConnections, mkSymbolsManager, mkSignals, mkWatchWindow})
            TApplication::SetManager(kind, {});
        SymbolsLibrary::SetModulePath(QString());
    }
    // The program's parts the test needs.
    virtual void registerManagers()
    {
        RegisterConnectionsManager();
        RegisterSymbolsManager();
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

    void newProject() { app->NewProject(m_projectName, dir.path()); }
    // A connection of that name on a virtual net of the emulated driver;
    // nullptr without the program's connections.
    static TConnection *onVirtualNet(const QString &name, int net = 1)
    {
        TConnections *all = TConnections::Instance();
        return all ? all->AddConnection(QStringLiteral("Virtual%1@mivo_virtual").arg(net), name) : nullptr;
    }
    // A connection "Peer" on the first virtual net, which sends and receives
    // in the test's stead; from now on the test runs the receive dispatch
    // itself (receiveUntil).
    static TConnection *addPeer()
    {
        if (TConnections *all = TConnections::Instance())
            all->SetUseRcvEvent(false);
        return onVirtualNet(QStringLiteral("Peer"));
    }
    // A new project with the bus "CAN" reading the symbols and its peer,
    // both enabled; gives the signal of that short name (nullptr without).
    TSignal *busAndPeer(const char *file, const QByteArray &symbols, const char *shortName, TConnection *&bus,
                        TConnection *&peer)
    {
        newProject();
        bus = onVirtualNet(QStringLiteral("CAN"));
        peer = addPeer();
        if (!bus || !peer)
            return nullptr;
        bus->SetSymbolsFileName(write(file, symbols));
        bus->SetEnabled(true);
        peer->SetEnabled(true);
        return signalNamed(shortName);
    }
    // The program's signal of that short name, nullptr without.
    static TSignal *signalNamed(const char *shortName)
    {
        for (const auto &s : *TSignals::Instance())
            if (s->ShortName() == QLatin1String(shortName))
                return s.get();
        return nullptr;
    }

private:
    QString m_projectName;
};
