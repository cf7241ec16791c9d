// J1939 in the whole program: the add-in list registers and connects the
// J1939 add-in from the program's add-in folder, which allows J1939; two
// J1939 connections on one virtual net then claim addresses (the higher
// NAME loses, as the output shows) and a 1785-byte message crosses. Without
// the add-in a J1939 connection is refused with a warning.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"

#include "veltrix/connections/tests/J1939LongMessage.h"

#include "busaccess/MsgBuff.h"
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "projectsystem/Project_Impl.h"

#include "veltrix/connections/ReceiveSeams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

struct J1939Program : ::testing::Test {
    J1939Program()
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        // The program keeps its add-in list in the registry: each test starts
        // as a first start, without the add-ins an earlier one registered.
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        reg.DeleteKey(TAddIns::kListKey);
        interpacket = TConnections::J1939Defaults().interpacketTime;
        RegisterConnectionsManager();
        TAddIns::Install();
        TAddIns::SetRegistrarPath(QStringLiteral(ADDIN_REGISTRAR));
        TAddIns::SetProgressPause(0);
    }
    ~J1939Program() override
    {
        if (app)
            app->CleanUp();
        app.reset();
        TAddIns::SetAddInsFolder(QString());
        TConnections::J1939Defaults().interpacketTime = interpacket;
    }
    // Starts the program with this add-in folder and opens a project.
    void startWith(const QString &addInsFolder)
    {
        TAddIns::SetAddInsFolder(addInsFolder);
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        // A new project takes its transport settings from these defaults.
        // 10 ms between broadcast packets: the long message takes 2.6 s, not
        // 13 s, and a loaded machine still reads every packet in time (back
        // to back, a receiver that is not scheduled overruns its queue).
        TConnections::J1939Defaults().interpacketTime = 10;
        app->NewProject(QStringLiteral("J1939"), QString());
        ASSERT_TRUE(app->IsProjectOpen());
    }
    static bool serveUntil(const std::function<bool()> &pred)
    {
        return platform::MainThread::waitServing([&] {
            platform::MainThread::processQueued();
            return pred();
        }, 30000);
    }
    bool output(const QString &line) const { return app->PendingOutputMessages().contains(line); }
    QString outputText() const { return app->PendingOutputMessages().join(u'\n'); }
    TConnection *add(const QString &name, uint64_t j1939Name, uint8_t address)
    {
        TConnection *c = TConnections::Instance()->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), name);
        c->SetProtocol(1);
        if (auto *p = dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol())) {
            p->SetJ1939Name(j1939Name);
            p->SetPreferredAddress(address);
        }
        c->SetEnabled(true);
        return c;
    }

    int interpacket = 0;
    std::unique_ptr<TApplication> app;
};

} // namespace

TEST_F(J1939Program, TheAddInListAllowsJ1939AndTwoConnectionsClaimAndTalk)
{
    startWith(QFileInfo(QStringLiteral(J1939ADDIN_MODULE)).absolutePath() + u'/');
    ASSERT_TRUE(TAddIns::Instance()->GetJ1939AddInLoaded()) << "registered and connected by the list";
    ASSERT_TRUE(app->J1939Allowed());

    TConnection *a = add(QStringLiteral("A"), 0x3100, 0x90);
    TConnection *b = add(QStringLiteral("B"), 0x3200, 0x90);
    ASSERT_TRUE(a->Enabled() && b->Enabled()) << outputText().toStdString();
    auto *pa = dynamic_cast<TConnectionProtocolJ1939 *>(a->ConnectionProtocol());
    auto *pb = dynamic_cast<TConnectionProtocolJ1939 *>(b->ConnectionProtocol());
    ASSERT_TRUE(pa && pb && pa->J1939Node() && pb->J1939Node());
    ASSERT_TRUE(serveUntil([&] { return a->HardwareHandle() && b->HardwareHandle(); }));

    // On a loaded machine a claim can miss its time once: it is tried again.
    ASSERT_TRUE(serveUntil([&] { return pa->AddressClaimStatus() == tcsClaimed || pa->ClaimAddress(); }));
    EXPECT_FALSE(pb->ClaimAddress()) << "the lower NAME keeps the address";
    const QString claimed = ZentFormat(Connections_J1939AddressClaimedFmt, {a->Bus(), 0x90});
    const QString lost = ZentFormat(Connections_J1939CannotClaimAddressFmt, {b->Bus(), 0x90});
    ASSERT_TRUE(serveUntil([&] { return output(claimed) && output(lost); })) << outputText().toStdString();

    // The program's receive merge reads the connections' queues too: the
    // message counts as arrived whichever reader takes it first.
    struct TSeen : IStandardMacros {
        int bus = 0;
        bool taken = false;
        TMsgBuff msg;
        void ProcessMessage(uint8_t b, const TMsgBuff &m) override
        {
            if (b == bus && m.DataLength() == J1939LongMessage::kLength && !taken) {
                msg = m;
                taken = true;
            }
        }
    } seen;
    seen.bus = b->Bus();
    IStandardMacros *const macros = std::exchange(ReceiveSeams().macros, &seen);
    ASSERT_TRUE(pa->Write(J1939LongMessage::make(0x18FEF190), 0)) << pa->LastError();
    TMsgBuff got;
    const bool arrived = serveUntil([&] { return J1939LongMessage::readFrom(*pb, got) || seen.taken; });
    ReceiveSeams().macros = macros;
    ASSERT_TRUE(arrived);
    if (seen.taken && got.DataLength() != J1939LongMessage::kLength)
        got = seen.msg;
    EXPECT_EQ(got.ID(), 0x18FEF190u);
    EXPECT_TRUE(J1939LongMessage::intact(got));
    a->SetEnabled(false);
    b->SetEnabled(false);
}

TEST_F(J1939Program, WithoutTheAddInAJ1939ConnectionIsRefused)
{
    QTemporaryDir empty;
    startWith(empty.path() + u'/');
    EXPECT_FALSE(app->J1939Allowed());
    TConnection *c = TConnections::Instance()->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("C"));
    c->SetProtocol(1);
    EXPECT_NE(int(c->Protocol()), 1) << "stays CAN";
    EXPECT_TRUE(output(ZentFormat(Connections_J1939ConnectionNotAllowedFmt, {QStringLiteral("C")})))
        << outputText().toStdString();
}

// A saved project with two J1939 connections opens unchanged, though each
// J1939 connection reports its settings once it runs; a real change after
// the opening still counts.
TEST_F(J1939Program, AReopenedProjectWithJ1939ConnectionsIsUnchangedUntilChanged)
{
    startWith(QFileInfo(QStringLiteral(J1939ADDIN_MODULE)).absolutePath() + u'/');
    QTemporaryDir dir;
    app->CloseProject(2);
    app->NewProject(QStringLiteral("Twin"), dir.path());
    ASSERT_TRUE(add(QStringLiteral("A"), 0x3100, 0x90));
    ASSERT_TRUE(add(QStringLiteral("B"), 0x3200, 0x91));
    const QString file = app->ActiveProject()->fullName();
    ASSERT_TRUE(app->ActiveProject()->save());
    ASSERT_TRUE(app->CloseProject(2));
    ASSERT_TRUE(app->OpenProject(file));
    // The connections' change notices run from the queue after the opening.
    platform::MainThread::waitServing([] { platform::MainThread::processQueued(); return false; }, 1500);
    EXPECT_TRUE(app->ActiveProject()->isSaved()) << "nothing was changed";

    TConnection *a = TConnections::Instance()->FindBus(1);
    auto *p = a ? dynamic_cast<TConnectionProtocolJ1939 *>(a->ConnectionProtocol()) : nullptr;
    ASSERT_TRUE(p);
    p->SetPreferredAddress(0x92);
    platform::MainThread::waitServing([] { platform::MainThread::processQueued(); return false; }, 300);
    EXPECT_FALSE(app->ActiveProject()->isSaved()) << "a new preferred address is a change";
    for (int bus : {1, 2})
        TConnections::Instance()->FindBus(bus)->SetEnabled(false);
}
