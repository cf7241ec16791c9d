// J1939 connections over the real J1939 add-in on the emulated driver: the
// node is set up in order, two connections on one net claim addresses (the
// higher NAME loses, which the output window shows), a 1785-byte message
// crosses, node events reach the connection on the main thread only, and
// the settings round-trip through the project item.
#include "Fakes.h"
#include "J1939LongMessage.h"

#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"

#include "common/automation/Properties.h"

#include "platform/com/COMObjectLoader.h"
#include "platform/threads/MainThread.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectItems.h"

#include <gtest/gtest.h>

#include <QThread>

#include <utility>

namespace {

class TRecordingHost final : public IConnectionsHost
{
public:
    void OutputMessage(const QString &text, int type) override
    {
        EXPECT_TRUE(platform::MainThread::isMainThread()) << "output from a worker: " << text.toStdString();
        lines << QStringLiteral("%1 %2").arg(type).arg(text);
    }
    bool J1939MacroHandles(TJ1939MacroEvent event) const override { return event != jmeMessageReceived; }
    void FireJ1939MacroEvent(TJ1939MacroEvent event, IDispatch *node, int32_t value) override
    {
        EXPECT_TRUE(platform::MainThread::isMainThread()) << "a macro event from a worker";
        EXPECT_NE(node, nullptr);
        EXPECT_NE(event, jmeMessageReceived) << "a kind no macro handles is not delivered";
        macroEvents << QStringLiteral("%1:%2").arg(int(event)).arg(value);
    }
    QStringList lines;
    QStringList macroEvents;
};

// The connections window's side: which buses were told their J1939 address changed.
class TAddressTool final : public IConnectionsTool
{
public:
    void UpdateErrorCounters(int) override {}
    void UpdateBusLoad(int) override {}
    void UpdateJ1939Address(int bus) override { buses << bus; }
    QList<int> buses;
};

struct J1939Connections : ::testing::Test {
    J1939Connections() : loader(QStringLiteral(J1939ADDIN_MODULE))
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetConnectionsHost(&host);
        TConnectionProtocolJ1939::SetLoaderSource([this] { return &loader; });
        ReceiveSeams().createJ1939Protocol = [](TConnection *c) { return new TConnectionProtocolJ1939(c); };
    }
    ~J1939Connections() override
    {
        TConnectionProtocolJ1939::SetLoaderSource(nullptr);
        SetConnectionsHost(nullptr);
    }
    TConnectionProtocolJ1939 *j1939(TConnection *c) { return dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol()); }
    // Serves the main thread's queue until pred holds (generous limit).
    bool serveUntil(const std::function<bool()> &pred)
    {
        return platform::MainThread::waitServing([&] {
            platform::MainThread::processQueued();
            return pred();
        }, 30000);
    }
    // address: tests in other processes share the virtual net, so a test
    // whose claims must not meet theirs takes a NAME and address of its own.
    TConnection *start(TConnections &all, const QString &name, uint64_t j1939Name, uint8_t address = 0x80)
    {
        TConnection *c = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), name);
        c->SetProtocol(1);
        TConnectionProtocolJ1939 *p = j1939(c);
        EXPECT_TRUE(p);
        if (!p)
            return c;
        p->SetJ1939Name(j1939Name);
        p->SetPreferredAddress(address);
        c->SetEnabled(true);
        return c;
    }

    TSeamsScope seams;
    TRecordingHost host;
    TCOMObjectLoader loader;
};

} // namespace

TEST_F(J1939Connections, TwoNodesClaimOneLosesAndALongMessageCrosses)
{
    // Broadcast packets back to back, so the long message takes no 13 s.
    const int interpacket = std::exchange(TConnections::J1939Defaults().interpacketTime, 0);
    struct Restore {
        int v;
        ~Restore() { TConnections::J1939Defaults().interpacketTime = v; }
    } restore {interpacket};
    TAddressTool tool;
    ReceiveSeams().connectionsTool = &tool;
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *a = start(all, QStringLiteral("A"), 0x1000);
    TConnection *b = start(all, QStringLiteral("B"), 0x2000);
    ASSERT_TRUE(a->Enabled() && b->Enabled()) << host.lines.join('\n').toStdString();
    TConnectionProtocolJ1939 *pa = j1939(a), *pb = j1939(b);
    ASSERT_TRUE(pa->J1939Node() && pb->J1939Node());
    EXPECT_EQ(pa->J1939Node()->ClientName(), a->ClientName());
    EXPECT_EQ(pa->J1939Node()->PreferredAddress(), 0x80);
    EXPECT_EQ(pa->J1939Name(), 0x1000u);
    EXPECT_EQ(pa->J1939Node()->AddressName()->AsNumber(), 0x1000u);
    EXPECT_TRUE(pa->J1939Node()->Filters()->IsOpenThroughout());
    ASSERT_TRUE(serveUntil([&] { return a->HardwareHandle() != 0; })) << "the connect event reached the connection";

    ASSERT_TRUE(pa->ClaimAddress());
    EXPECT_EQ(pa->ClaimedAddressString(), QStringLiteral("128"));
    EXPECT_FALSE(pa->ClaimAddress()) << "already claimed";
    // A's request already started a claim of B's own, which lost to A. The
    // defence of the lower NAME has the claim time (1250 ms of real time) to
    // reach B; on a heavily loaded machine it can come later, and B's claim
    // then ends as claimed and is lost at once to A's next defence. The
    // lower NAME keeps the address either way, and B ends with none.
    pb->ClaimAddress();
    const QString lost = QStringLiteral("2 ") + ZentFormat(Connections_J1939CannotClaimAddressFmt, {b->Bus(), 0x80});
    ASSERT_TRUE(serveUntil([&] { return host.lines.contains(lost); })) << host.lines.join('\n').toStdString();
    ASSERT_TRUE(serveUntil([&] { return pb->AddressClaimStatus() == tcsCannotClaim; }));
    EXPECT_TRUE(host.lines.contains(QStringLiteral("1 ") + ZentFormat(Connections_J1939AddressClaimedFmt, {a->Bus(), 0x80})));
    EXPECT_EQ(pb->ClaimedAddressString(), ZentGetResourceString(J1939_AddressNull));
    EXPECT_TRUE(tool.buses.contains(a->Bus()) && tool.buses.contains(b->Bus()))
        << "the connections window repaints both addresses";
    // The node's events reach the macros with their values: claim status 3
    // (claimed) and 4 (cannot claim), the changed property's number.
    EXPECT_TRUE(host.macroEvents.contains(QStringLiteral("%1:%2").arg(int(jmeAddressClaiming)).arg(int(tcsClaimed))));
    EXPECT_TRUE(serveUntil([&] {
        return host.macroEvents.contains(QStringLiteral("%1:%2").arg(int(jmeAddressClaiming)).arg(int(tcsCannotClaim)));
    }));
    EXPECT_TRUE(host.macroEvents.contains(QStringLiteral("%1:%2").arg(int(jmePropertyValueChanged)).arg(int(propConnected))));

    // A 1785-byte broadcast from A; B reads it whole.
    ASSERT_TRUE(pa->Write(J1939LongMessage::make(0x18FEF180), 0)) << pa->LastError();
    TMsgBuff got;
    ASSERT_TRUE(serveUntil([&] { return J1939LongMessage::readFrom(*pb, got); }));
    EXPECT_EQ(got.ID(), 0x18FEF180u);
    EXPECT_TRUE(J1939LongMessage::intact(got));

    // A standard identifier cannot go out as J1939.
    TMsgBuff standard;
    standard.m_dwID = 0x123;
    standard.SetDLC(8);
    EXPECT_FALSE(pa->Write(standard, 0));
    EXPECT_EQ(pa->LastError(), 12u);
    EXPECT_EQ(pa->LastErrorType(), 2u);

    a->SetEnabled(false);
    b->SetEnabled(false);
    EXPECT_EQ(pa->ClaimedAddressString(), QString());
    EXPECT_EQ(pa->ClaimedAddress(), 254);
}

TEST_F(J1939Connections, PreferredAddressRulesAndProjectAttributes)
{
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("C"));
    c->SetProtocol(1);
    TConnectionProtocolJ1939 *p = j1939(c);
    ASSERT_TRUE(p);
    for (auto [set, kept] : {std::pair {253, 253}, {254, 253}, {255, 253}, {0, 0}}) {
        p->SetPreferredAddress(uint8_t(set));
        EXPECT_EQ(p->GetPreferredAddress(), kept) << set;
    }
    p->SetJ1939Name(0x8123456789ABCDEFull);
    p->SetClaimAddressOnStartup(true);
    p->SetMonitoring(false);

    TProject project;
    TProjectItem &item = *project.messageFilters().projectItemsRequired().append(TProjectItemKind::MessageFilter,
                                                                                 QStringLiteral("C"));
    p->SaveToProjectItem(&item);
    TVTAttributes &attributes = item.object()->attributes();
    EXPECT_EQ(attributes.value(QStringLiteral("J1939Name")), QString::number(0x8123456789ABCDEFull));
    bool found = true;
    attributes.getBoolAttribute(QStringLiteral("ErrorFrames"), &found);
    EXPECT_FALSE(found) << "error frames are written only when on";

    TConnection *d = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("D"));
    d->SetProtocol(1);
    TConnectionProtocolJ1939 *q = j1939(d);
    q->LoadFromProjectItem(&item);
    EXPECT_EQ(q->J1939Name(), 0x8123456789ABCDEFull);
    EXPECT_EQ(q->GetPreferredAddress(), 0);
    EXPECT_TRUE(q->ClaimAddressOnStartup());
    EXPECT_FALSE(q->Monitoring());
    EXPECT_FALSE(q->ErrorFrames());

    // Damaged values keep what stands and are reported.
    attributes.setStringAttribute(QStringLiteral("J1939Name"), QStringLiteral("12ab"));
    attributes.setIntAttribute(QStringLiteral("PreferredAddress"), 300);
    host.lines.clear();
    q->LoadFromProjectItem(&item);
    EXPECT_EQ(q->J1939Name(), 0x8123456789ABCDEFull);
    EXPECT_EQ(q->GetPreferredAddress(), 0);
    EXPECT_EQ(host.lines.size(), 2) << host.lines.join('\n').toStdString();
}

TEST_F(J1939Connections, WithoutTheAddInTheStartFails)
{
    TConnectionProtocolJ1939::SetLoaderSource(nullptr);
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("E"));
    c->SetProtocol(1);
    c->SetEnabled(true);
    EXPECT_FALSE(c->Enabled());
    EXPECT_FALSE(j1939(c)->J1939Node());
}

TEST_F(J1939Connections, ClaimingAnAddressTakenWithTheSameNameIsAnError)
{
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *a = start(all, QStringLiteral("A"), 0x5A3C1, 0xA7);
    TConnection *b = start(all, QStringLiteral("B"), 0x5A3C1, 0xA7);
    ASSERT_TRUE(a->Enabled() && b->Enabled()) << host.lines.join('\n').toStdString();
    TConnectionProtocolJ1939 *pa = j1939(a), *pb = j1939(b);
    // What is tested is the warning, not the claim: on a loaded machine a
    // claim can miss its time once, so it is tried again.
    ASSERT_TRUE(serveUntil([&] { return pa->AddressClaimStatus() == tcsClaimed || pa->ClaimAddress(); }));
    const QString identical = QStringLiteral("3 ")
                              + ZentFormat(Connections_J1939IdenticalNamesFmt, {b->Bus(), b->NetConnection(), 0xA7});
    EXPECT_FALSE(host.lines.contains(identical)) << "the first claim is alone on the net";
    pb->ClaimAddress();
    ASSERT_TRUE(serveUntil([&] { return host.lines.contains(identical); })) << host.lines.join('\n').toStdString();
    EXPECT_FALSE(all.ExistsOtherClaimedAddressAndNameOnNet(a, 0xA8)) << "another address";
    pb->SetJ1939Name(0x5A3C2);
    EXPECT_FALSE(all.ExistsOtherClaimedAddressAndNameOnNet(b, 0xA7)) << "another NAME";
    a->SetEnabled(false);
    b->SetEnabled(false);
}

TEST_F(J1939Connections, PropertiesWindowRowsAndTheClaimButton)
{
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *a = start(all, QStringLiteral("A"), 0x1000);
    ASSERT_TRUE(a->Enabled()) << host.lines.join('\n').toStdString();
    TConnectionProtocolJ1939 *p = j1939(a);
    QObject owner;
    ComPtr<TProperties> set(new TProperties(&owner, nullptr, nullptr, nullptr, QStringLiteral("A"), QStringLiteral("Connection")));
    p->EnumProperties(set.get());
    QStringList names;
    for (int i = 0; i < set->Count(); ++i)
        names << set->at(i)->Name();
    const QStringList nameRows = {"ArbitraryAddressCapable", "ECUInstance",      "Function",
                                  "FunctionInstance",        "IdentityNumber",   "IndustryGroup",
                                  "ManufacturerCode",        "VehicleSystem",    "VehicleSystemInstance"};
    QStringList expected = {"AddressingProtocolEnabled", "ClaimAddressOnStartup", "ClaimedAddressString",
                            "J1939NameWrapper"};
    for (const QString &n : nameRows)
        expected << QStringLiteral("J1939NameWrapper.") + n;
    expected << QStringList({"Monitoring", "ReassembleIncomingPackets", "PreferredAddress", "ErrorFrames"});
    EXPECT_EQ(names, expected);

    EXPECT_EQ(set->Find(QStringLiteral("ErrorFrames"))->Category(), ZentGetResourceString(Property_CategoryCAN));
    TProperty *preferred = set->Find(QStringLiteral("PreferredAddress"));
    EXPECT_EQ(preferred->Max().toInt(), 253);
    EXPECT_EQ(preferred->AsInteger(), 0x80);
    preferred->setAsInteger(0x81);
    EXPECT_EQ(p->GetPreferredAddress(), 0x81) << "the row writes the protocol's setting";
    preferred->setAsInteger(0x80);

    // The project's transport settings reach the running node; a value
    // beyond a byte is refused.
    for (auto [which, value] : {std::pair {TConnections::jtRetriesCount, 5}, {TConnections::jtInterpacketTime, 20}}) {
        all.SetJ1939Transport(which, value);
        all.SetJ1939Transport(which, 300);
        EXPECT_EQ(all.J1939Transport(which), value);
    }
    EXPECT_EQ(p->J1939Node()->RetriesCountOnWriteSessions(), 5);
    EXPECT_EQ(p->J1939Node()->InterpacketTime(), 20);

    TProperty *claimed = set->Find(QStringLiteral("ClaimedAddressString"));
    EXPECT_TRUE(claimed->IsReadOnly());
    ASSERT_TRUE(claimed->HasEditButton());
    EXPECT_EQ(claimed->EditButtonCaption(), ZentGetResourceString(Connections_EditButtonClaim));
    EXPECT_TRUE(claimed->OnEditButtonClick());
    EXPECT_EQ(claimed->AsString(), QStringLiteral("128"));
    EXPECT_EQ(claimed->EditButtonCaption(), ZentGetResourceString(Connections_EditButtonRelease));
    EXPECT_TRUE(claimed->OnEditButtonClick());
    EXPECT_NE(p->AddressClaimStatus(), tcsClaimed) << "released";
    a->SetEnabled(false);
    EXPECT_EQ(claimed->EditButtonCaption(), QString()) << "no button text on a disabled connection";

    // A NAME row writes the connection's NAME; a value beyond its width changes nothing
    // (the connection is stopped: a running node keeps its NAME).
    TProperty *function = set->Find(QStringLiteral("J1939NameWrapper.Function"));
    ASSERT_TRUE(function);
    EXPECT_EQ(function->Max().toInt(), 255);
    function->setAsInteger(0x81);
    EXPECT_EQ(p->J1939Name(), 0x1000u | uint64_t(0x81) << 40);
    set->Find(QStringLiteral("J1939NameWrapper.ECUInstance"))->setAsInteger(8);
    EXPECT_EQ(p->J1939Name(), 0x1000u | uint64_t(0x81) << 40);
    function->setAsInteger(0);
    EXPECT_EQ(p->J1939Name(), 0x1000u);

    // The industry group is picked by name from the program's enumeration,
    // also where the connection's set knows no library of its own.
    TProperty *group = set->Find(QStringLiteral("J1939NameWrapper.IndustryGroup"));
    ASSERT_EQ(group->Type(), vtPropertyTypeEnum);
    ASSERT_EQ(group->EnumCount(), 8);
    EXPECT_EQ(group->Enum(3), QStringLiteral("2="));
    EXPECT_EQ(group->AsString(), QStringLiteral("0=vtJ1939IndustryGroupGlobal"));
    group->setValue(Variant(QStringLiteral("5=vtJ1939IndustryGroupIndustrial")));
    EXPECT_EQ(p->J1939NameWrapper().IndustryGroup(), 5);
    EXPECT_EQ(p->J1939Name(), 0x1000u | uint64_t(5) << 60);
    EXPECT_EQ(group->AsString(), QStringLiteral("5=vtJ1939IndustryGroupIndustrial"));
}
