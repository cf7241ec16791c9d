// The symbols manager over real connections and the symbols library of the
// build, with a host that records what the manager asks of the program.
#pragma once

#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testfiles {

class TFakeHost final : public ISymbolsManagerHost
{
public:
    // Each entry is the message type, a space and the text, as in "3 " followed by the message.
    // Tests compare entries in this form.
    QStringList output;
    int activations = 0, deactivations = 0;
    QString selection;
    int selections = 0;
    bool HasApplication() override { return true; }
    void OutputMessage(const QString &text, int type) override { output << QString::number(type) + " " + text; }
    void Activated(TSymbols *) override { ++activations; }
    void Deactivated(TSymbols *) override { ++deactivations; }
    QString SelectConnections(const QString &) override
    {
        ++selections;
        // Answers with whatever the test stored beforehand, and the counter shows whether the
        // manager asked at all.
        return selection;
    }
};

// Builds the manager and the connections anew for each test and joins them through the receive
// seams, so that giving a connection a file name loads symbols through this manager.
class ManagerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        testfiles::useLibrary();
        // The manager comes before the connections, because the seams below call into it.
        manager = TSymbolsManager::Initialize();
        manager->SetHost(&host);
        connections = TConnections::Initialize();
        // The seams are global and the lambdas capture this fixture, so TearDown has to clear them
        // before the fixture is gone.
        ReceiveSeams().loadSymbols = [this](TConnection *c) { return manager->LoadForConnection(c); };
        ReceiveSeams().releaseSymbols = [this](TConnection *c, IConnectionSymbols *s) {
            manager->ReleaseForConnection(c, s);
        };
        ASSERT_TRUE(dir.isValid());
        engine = dir.filePath(QStringLiteral("Engine.sym"));
        // Tests work on a copy in the temporary folder, which goes away with the fixture.
        ASSERT_TRUE(QFile::copy(testfiles::path("Engine.sym"), engine));
    }
    void TearDown() override
    {
        // Taken down in reverse: the seams first, then the connections, then the manager. This
        // also runs when an assertion in SetUp has failed.
        ReceiveSeams().loadSymbols = nullptr;
        ReceiveSeams().releaseSymbols = nullptr;
        TConnections::Cleanup();
        TSymbolsManager::Cleanup();
        SymbolsLibrary::SetModulePath(QString());
    }
    // A symbol file of the test's own in the temporary folder.
    QString write(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    TConnection *add(const char *name)
    {
        return connections->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QString::fromLatin1(name));
    }

    TFakeHost host;
    TSymbolsManager *manager = nullptr;
    TConnections *connections = nullptr;
    QTemporaryDir dir;
    QString engine;
};

} // namespace testfiles
