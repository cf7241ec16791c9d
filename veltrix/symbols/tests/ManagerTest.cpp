// The symbols manager with real connections: one collection per file shared
// by every bus, activation once, removal only when no connection uses it,
// look-ups by index, file and title, bad files, applying a file, and the
// default file of J1939 connections.
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "tests/support/ProgramDataFolder.h"

#include "common/Format.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "veltrix/symbols/FilterSymbols.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/connections/MessageFilters.h"

#include <gtest/gtest.h>

using Manager = testfiles::ManagerFixture;

TEST_F(Manager, ASecondBusSharesTheLoadedFileWithoutActivatingItAgain)
{
    TConnection *a = add("A");
    TConnection *b = add("B");
    a->SetSymbolsFileName(engine);
    b->SetSymbolsFileName(engine);
    ASSERT_EQ(manager->Count(), 1);
    EXPECT_EQ(host.activations, 1);
    EXPECT_EQ(a->Symbols(), manager->ItemAt(0));
    EXPECT_EQ(b->Symbols(), manager->ItemAt(0));
    EXPECT_EQ(manager->BusSymbols(a->Bus()), manager->ItemAt(0));
    EXPECT_EQ(manager->BusSymbols(b->Bus()), manager->ItemAt(0));
    EXPECT_EQ(manager->BusSymbols(0), nullptr);
    EXPECT_EQ(manager->BusSymbols(17), nullptr);

    // Still used by B: removing keeps it; once B drops it too, it goes.
    manager->RemoveSymbols(manager->ItemAt(0), false);
    EXPECT_EQ(manager->Count(), 1);
    a->SetSymbolsFileName(QString());
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->BusSymbols(a->Bus()), nullptr);
    b->SetSymbolsFileName(QString());
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(host.deactivations, 1);
}

TEST_F(Manager, ItemsByIndexFileAndTitle)
{
    TConnection *a = add("A");
    a->SetSymbolsFileName(engine);
    TSymbols *s = manager->ItemAt(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(manager->Item(1), s);
    EXPECT_EQ(manager->Item(0), nullptr);
    EXPECT_EQ(manager->Item(2), nullptr);
    EXPECT_EQ(manager->Item(engine.toUpper()), s); // names ignore case
    EXPECT_EQ(manager->Item(QStringLiteral("engine")), s); // the title
    EXPECT_EQ(manager->Item(QStringLiteral("1")), s);
    EXPECT_EQ(manager->Item(QStringLiteral("Gearbox")), nullptr);
    TSymbol *sym = nullptr;
    EXPECT_TRUE(manager->FindSymbolByName(QStringLiteral("body"), &sym));
}

TEST_F(Manager, BadFilesLoadNothingAndSayWhy)
{
    TSymbols *s = nullptr;
    const QString missing = dir.filePath(QStringLiteral("Missing.sym"));
    EXPECT_FALSE(manager->AddSymbols(missing, 1, &s, true));
    ASSERT_EQ(host.output.size(), 1);
    EXPECT_EQ(host.output[0], QStringLiteral("3 ") + ZentFormat(Main_OutputFileNotFoundFmt, {missing}));
    QFile bad(dir.filePath(QStringLiteral("Bad.sym")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("FormatVersion=6.0\n{RECEIVE}\n[X]\nID=zz\n");
    bad.close();
    EXPECT_FALSE(manager->AddSymbols(bad.fileName(), 1, &s, true));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(manager->AddSymbols(QString(), 1, &s, true));
    // The default J1939 file lies in the program's Data folder.
    EXPECT_EQ(manager->Host().ResolveFileName(QStringLiteral("J1939Default.sym")),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data/J1939Default.sym")));
}

TEST_F(Manager, ApplyingAFileToOneAndToTwoConnections)
{
    // No connection: a warning, nothing else.
    manager->InternalUpdateSymbols(engine, QStringLiteral("Engine.sym"));
    EXPECT_EQ(manager->Count(), 0);

    TConnection *a = add("A");
    manager->InternalUpdateSymbols(engine, QStringLiteral("Engine.sym"));
    EXPECT_EQ(host.selections, 0); // a single connection is not asked
    ASSERT_TRUE(a->Symbols());
    TSymbols *first = manager->ItemAt(0);

    // Applied again (the file changed): a new collection for its user.
    manager->InternalUpdateSymbols(engine, QStringLiteral("Engine.sym"));
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(a->Symbols(), manager->ItemAt(0));
    (void)first;

    // A second, disabled connection: while A uses the file nobody is asked.
    TConnection *b = add("B");
    manager->InternalUpdateSymbols(engine, QStringLiteral("Engine.sym"));
    EXPECT_EQ(host.selections, 0);
    EXPECT_EQ(a->Symbols(), manager->ItemAt(0));
    EXPECT_EQ(b->Symbols(), nullptr);
    // Nobody uses it: the dialog chooses the buses.
    a->SetSymbolsFileName(QString());
    host.selection = QString::number(b->Bus()) + QStringLiteral(",x,99");
    manager->InternalUpdateSymbols(engine, QStringLiteral("Engine.sym"));
    EXPECT_EQ(host.selections, 1);
    EXPECT_EQ(b->Symbols(), manager->ItemAt(0));
    EXPECT_EQ(a->Symbols(), nullptr);
}

TEST_F(Manager, ResettingValuesLeavesRemoteRequestsAlone)
{
    TConnection *a = add("A");
    a->SetSymbolsFileName(engine);
    TSymbols *s = manager->ItemAt(0);
    TMultiplexer *motor = s->Item(0)->Multiplexers().Item(0);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    motor->SetData(bytes, 8, 100);
    EXPECT_EQ(motor->Data().GetData8(0), 1);
    manager->ResetVariableValues(-1);
    EXPECT_EQ(motor->Data().GetData8(0), 0);
    EXPECT_EQ(motor->DataTime(), 0u);
    EXPECT_TRUE(s->Item(0)->RTRMultiplexer(0)->IsRTR());
}

TEST_F(Manager, SymbolsOnlyForEnabledConnectionsAndConnectionsThatGo)
{
    TConnection *a = add("A");
    a->SetSymbolsFileName(engine);
    ASSERT_TRUE(a->Symbols());
    // Disabled connections drop their collection and keep the file name.
    connections->SetSymbolsOnlyEnabledConnections(true);
    EXPECT_EQ(a->Symbols(), nullptr);
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(a->GetSymbolsFileName(), QStringLiteral("Engine.sym"));
    // While disabled a new file loads nothing; enabling loads it.
    a->SetSymbolsFileName(QString());
    a->SetSymbolsFileName(engine);
    EXPECT_EQ(manager->Count(), 0);
    a->SetEnabled(true);
    if (!a->Enabled())
        GTEST_SKIP() << "the virtual net is not there";
    EXPECT_TRUE(a->Symbols());
    a->SetEnabled(false);
    EXPECT_EQ(a->Symbols(), nullptr);
    connections->SetSymbolsOnlyEnabledConnections(false);
    EXPECT_TRUE(a->Symbols());
    // The collection goes with the last connection that uses it.
    connections->RemoveConnection(a);
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(host.deactivations, host.activations);
}

// A filter's Selected Symbols and All Symbols rules see the symbols that the
// manager assigned to their bus, and every loaded file for every bus.
TEST_F(Manager, FiltersResolveTheirSymbolNamesThroughTheManager)
{
    TConnection *a = add("A");
    a->SetSymbolsFileName(engine);
    TSymbols *s = manager->ItemAt(0);
    ASSERT_TRUE(s);
    TSymbol *motor = nullptr, *body = nullptr;
    ASSERT_TRUE(s->GetSymbolByName(QStringLiteral("Motor"), &motor));
    ASSERT_TRUE(s->GetSymbolByName(QStringLiteral("Body"), &body));
    TFilterSymbols &symbols = TFilterSymbols::Instance();
    EXPECT_TRUE(symbols.BusHasSymbols(a->Bus()));
    EXPECT_FALSE(symbols.BusHasSymbols(a->Bus() + 1));
    EXPECT_EQ(symbols.FindSymbol(a->Bus(), QStringLiteral("motor")), motor) << "names compare without case";
    EXPECT_EQ(symbols.FindSymbol(0, QStringLiteral("Body")), body) << "every bus: the loaded files";
    EXPECT_EQ(symbols.FindSymbol(a->Bus() + 1, QStringLiteral("Motor")), nullptr) << "no symbols on that bus";
    EXPECT_EQ(symbols.TransferDirection(motor), 2) << "a receive symbol";

    TMessageFilters::Host().symbols = &symbols;
    TMessageFilter f(nullptr, QStringLiteral("F"));
    TMessageFilterItem *item = f.AddFilterItem();
    item->SetType(fikSelectedSymbols);
    item->SetBus(a->Bus());
    item->SetSelectedSymbols(QStringLiteral("Motor;Missing"));
    f.UpdateItemsSymbolsObjects();
    TMsgBuff msg;
    msg.SetID(0x100);
    EXPECT_TRUE(f.FilterRxMessage(a->Bus(), msg, motor->DefaultMultiplexer(), motor));
    EXPECT_FALSE(f.FilterRxMessage(a->Bus(), msg, body->DefaultMultiplexer(), body));
    TMessageFilters::Host().symbols = nullptr;
}

namespace {

// A protocol that starts without a driver, for J1939 and CAN connections alike.
class TStartingProtocol final : public TConnectionProtocol
{
public:
    using TConnectionProtocol::TConnectionProtocol;
    bool OnStart(const QString &, const QString &) override { return true; }
};

// The connections' host with a program folder of the test's choosing.
class TProgramDirHost final : public IConnectionsHost
{
public:
    QString dir;
    QString ProgramDir() const override { return dir; }
};

// Connections that become J1939 connections as the add-connection dialog
// makes them: the protocol (or the file) first, enabling after.
class ManagerJ1939 : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        ReceiveSeams().createJ1939Protocol = [](TConnection *c) { return new TStartingProtocol(c); };
        connections->SetUseRcvEvent(false);
    }
    void TearDown() override
    {
        SetConnectionsHost(nullptr);
        ReceiveSeams().createJ1939Protocol = nullptr;
        QDir::setCurrent(oldCurrent);
        ManagerFixture::TearDown();
    }
    TConnection *startable(const char *name)
    {
        TConnection *c = add(name);
        c->SetProtocolObjectForTest(std::make_unique<TStartingProtocol>(c));
        c->ForceStateForTest(true, false);
        return c;
    }
    TProgramDirHost programHost;
    QString oldCurrent = QDir::currentPath();
};

} // namespace

TEST_F(ManagerJ1939, TheDefaultFileComesFromTheProgramFolderNotTheCurrentOne)
{
    // The test program's own folder is its program folder; the program
    // leaves the current folder at start-up.
    const QString programDir = QCoreApplication::applicationDirPath() + u'/';
    TProgramDataFolder data(programDir);
    ASSERT_TRUE(QDir(programDir).mkpath(QStringLiteral("Data")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRIX_SYMBOLS_SHIPPED_DATA "/J1939Default.sym"),
                            programDir + QStringLiteral("Data/J1939Default.sym")));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    TConnection *truck = startable("Truck");
    truck->SetProtocol(vtProtocolJ1939);
    ASSERT_EQ(truck->Protocol(), vtProtocolJ1939);
    EXPECT_EQ(truck->GetSymbolsFileName(), QStringLiteral("J1939Default.sym"));
    EXPECT_EQ(truck->SymbolsFullName().toStdString(), (programDir + QStringLiteral("Data/J1939Default.sym")).toStdString());
    EXPECT_TRUE(host.output.isEmpty()) << host.output.join(u'\n').toStdString();
    ASSERT_TRUE(truck->Symbols());
    TSymbol *eec1 = nullptr;
    EXPECT_TRUE(manager->ItemAt(0)->GetSymbolByName(QStringLiteral("EEC1"), &eec1));

    // Back to CAN the default file goes with the protocol.
    truck->SetProtocol(vtProtocolCAN);
    EXPECT_EQ(truck->GetSymbolsFileName(), QString());
    EXPECT_EQ(manager->Count(), 0);
}

TEST_F(ManagerJ1939, AFileThatIsMissingIsReportedOnceForEachAssignment)
{
    QTemporaryDir emptyProgram;
    programHost.dir = emptyProgram.path() + u'/';
    SetConnectionsHost(&programHost);
    const QString missing = dir.filePath(QStringLiteral("Missing.sym"));
    const struct {
        const char *road;
        std::function<void(TConnection *)> assign;
        QString name, fullName;
    } roads[] = {
        {"J1939", [](TConnection *c) { c->SetProtocol(vtProtocolJ1939); }, QStringLiteral("J1939Default.sym"),
         QDir(emptyProgram.path()).filePath(QStringLiteral("Data/J1939Default.sym"))},
        {"CAN", [&](TConnection *c) { c->SetSymbolsFileName(missing); }, missing, missing},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        host.output.clear();
        TConnection *c = startable(r.road);
        r.assign(c);
        c->SetEnabled(true);
        ASSERT_TRUE(c->Enabled());
        const QString line = QStringLiteral("3 ") + ZentFormat(Main_OutputFileNotFoundFmt, {r.fullName});
        EXPECT_EQ(host.output.join(u'\n').toStdString(), line.toStdString());
        EXPECT_EQ(c->Symbols(), nullptr);
        // The name stays for the project; assigning it anew tries (and tells) again.
        EXPECT_EQ(c->GetSymbolsFileName(), QFileInfo(r.name).fileName());
        c->SetSymbolsFileName(QString());
        c->SetSymbolsFileName(r.name);
        EXPECT_EQ(host.output.join(u'\n').toStdString(), (line + u'\n' + line).toStdString());
    }
}

// A symbol file far larger than any real one is refused before it is read,
// with its name and the limit.
TEST_F(Manager, AFileLargerThanTheLimitLoadsNothingAndSaysWhy)
{
    const QString huge = dir.filePath(QStringLiteral("Huge.sym"));
    ASSERT_TRUE(QFile::copy(engine, huge));
    ASSERT_TRUE(QFile::resize(huge, 16 * 1024 * 1024 + 1)); // sparse: no disk needed
    TSymbols *s = nullptr;
    EXPECT_FALSE(manager->AddSymbols(huge, 1, &s, true));
    EXPECT_EQ(manager->Count(), 0);
    ASSERT_EQ(host.output.size(), 1);
    EXPECT_TRUE(host.output[0].contains(huge)) << host.output[0].toStdString();
    EXPECT_TRUE(host.output[0].contains(QLatin1String("larger than the 16 MiB a symbol file may have")))
        << host.output[0].toStdString();
}
