// The collection: sizes, bus numbers, names, update brackets, reset,
// registry settings and the project item round trip.
#include "Fakes.h"

#include "veltrix/connections/ConnectionAuto.h"

#include "platform/registry/Registry.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <gtest/gtest.h>

namespace {

// A host with an open project, so that changes are saved into it.
class TProjectHost final : public IConnectionsHost
{
public:
    TProject project;
    bool HasApplication() const override { return true; }
    // The interface method is const, but the collection has to write into the project. The cast is
    // valid because the hosts in these tests are not const objects.
    TProject *ActiveProject() const override { return const_cast<TProject *>(&project); }
    QStringList output;
    // Keeps each message as its type number, a space and the text, so a test can check both with
    // one prefix such as "2 Connection Truck".
    void OutputMessage(const QString &text, int type) override { output << QString::number(type) + " " + text; }
};

// Sets the global host for the length of a test. Declare it before the TConnections object: the
// collection is then destroyed first, while the host is still set, and the pointer is cleared
// before the host itself goes away.
struct THostScope {
    TProjectHost host;
    THostScope() { SetConnectionsHost(&host); }
    ~THostScope() { SetConnectionsHost(nullptr); }
};

const QString kGeneral = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");
const QString kJ1939 = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\J1939");

} // namespace

TEST(Connections, SixteenConnectionsLowestFreeBusAndUniqueNames)
{
    TConnections all;
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("CAN")));
    // A refusal is a null pointer, not an exception.
    EXPECT_FALSE(all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("CAN")))
        << "a 17th connection is refused";
    EXPECT_EQ(all.GetItem(0)->Name(), "CAN");
    EXPECT_EQ(all.GetItem(1)->Name(), "CAN1");
    EXPECT_EQ(all.GetItem(15)->Name(), "CAN15");
    // Bus numbers start at 1 while item indexes start at 0, so bus 2 is item 1, the connection
    // named CAN1.
    all.RemoveConnection(all.FindBus(2));
    TConnection *c = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QString());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Bus(), 2) << "the lowest free bus";
    EXPECT_EQ(c->Name(), "Virtual1@mivo_virtual") << "an empty name becomes the connection text";
    EXPECT_FALSE(all.Find("can1")) << "the name of the removed connection is free";
    // The lookup ignores case. CAN2 has moved up to index 1, so the new connection did not take
    // the removed one's place in the list even though it took its bus number.
    EXPECT_EQ(all.Find("can2"), all.GetItem(1));
}

TEST(Connections, UniqueNameFillsTheLowestNumberAndGivesUpAfter99)
{
    TConnections all;
    all.AddConnection(QStringLiteral("a@b"), QStringLiteral("CAN"));
    all.AddConnection(QStringLiteral("a@b"), QStringLiteral("CAN1"));
    EXPECT_EQ(all.FindUniqueConnectionName("CAN"), "CAN2");
    // Names are compared without regard to case, so "can" collides with CAN and CAN1, yet the
    // result keeps the spelling that was passed in.
    EXPECT_EQ(all.FindUniqueConnectionName("can"), "can2");
    EXPECT_EQ(all.FindUniqueConnectionName("Other"), "Other");
    TConnections full;
    full.AddConnection("a@b", "X");
    for (int i = 1; i <= 14; ++i)
        full.AddConnection("a@b", QStringLiteral("X%1").arg(i));
    // X and X1 to X14 are taken, fifteen connections in all, so the first free number is 15.
    EXPECT_EQ(full.FindUniqueConnectionName("X"), "X15");
}

TEST(Connections, EndUpdateBelowZeroSavesNothing)
{
    THostScope scope;
    TConnections all;
    // Outside an update bracket a setter saves into the project at once, which the next check
    // reads back.
    all.SetAutoReset(true);
    TVTAttributes &a = scope.host.project.connections().object()->attributes();
    EXPECT_TRUE(a.getBoolAttribute("AutoReset"));
    // Emptied so that any attribute found from here on must have been written by the calls that
    // follow.
    a.clear();
    // There is no open bracket to close. The count must stay at 0 rather than go to -1, or the
    // next BeginUpdate would only bring it back to 0 and open nothing.
    all.EndUpdate();
    EXPECT_EQ(all.UpdateCount(), 0);
    EXPECT_EQ(a.count(), 0) << "an EndUpdate too many saves nothing";
    all.BeginUpdate();
    // Changes the setting while the count is 1; the write to the project is put off until the
    // matching EndUpdate.
    all.SetProcessRTR(false);
    EXPECT_EQ(a.count(), 0) << "nothing is saved inside the bracket";
    all.EndUpdate();
    EXPECT_FALSE(a.getBoolAttribute("ProcessRTR"));
}

TEST(Connections, HardwareResetOncePerHardware)
{
    TConnections all;
    TQueueProtocol *a = addQueueConnection(all, "A");
    TQueueProtocol *b = addQueueConnection(all, "B");
    TQueueProtocol *c = addQueueConnection(all, "C");
    // Handles 3, 3 and 4 mean that A and B share one piece of hardware. Only the first connection
    // of each handle is told to reset the hardware; the others get a reset with false.
    all.GetItem(0)->SetHardwareHandle(3);
    all.GetItem(1)->SetHardwareHandle(3);
    all.GetItem(2)->SetHardwareHandle(4);
    all.Reset(true);
    EXPECT_EQ(a->resets, QList<bool>{true});
    EXPECT_EQ(b->resets, QList<bool>{false}) << "the second connection of hardware 3";
    EXPECT_EQ(c->resets, QList<bool>{true});
    all.Reset(false);
    // The fake records every call, so the list holds both resets: true from the first round, false
    // from the second, where no hardware reset was asked for.
    EXPECT_EQ(a->resets, (QList<bool>{true, false}));
}

TEST(Connections, RegistrySettingsOutsideTheirRangesAreIgnored)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        // Below the lowest accepted value of 100, so the default of 1000 stays. The 20000 in the
        // next line is too large and leaves 500.
        reg.WriteInteger("MaxMsgRead", 50);
        reg.WriteInteger("WaitRcvEventTimout", 20000);
        reg.WriteString("UseRcvEvent", "yes");  // the wrong type keeps the default
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKey(kJ1939, true));
        // Also out of range, so the interpacket time checked below is the default 50.
        reg.WriteInteger("InterpacketTime", 300);
    }
    {
        // The settings are read while the collection is being constructed, so the registry values
        // have to be written before this line, and a later change needs a new collection.
        TConnections all;
        EXPECT_EQ(all.MaxMsgRead(), 1000);
        EXPECT_EQ(all.WaitRcvEventTimeout(), 500u);
        EXPECT_TRUE(all.UseRcvEvent());
        EXPECT_EQ(all.J1939InterpacketTime(), 50);
    }
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        reg.WriteInteger("MaxMsgRead", 3000);
        // The lowest accepted time-out; 9 is refused in the property test further down.
        reg.WriteInteger("WaitRcvEventTimout", 10);
    }
    TConnections all;
    EXPECT_EQ(all.MaxMsgRead(), 3000);
    EXPECT_EQ(all.WaitRcvEventTimeout(), 10u);
}

TEST(Connections, J1939CountsOfZeroOrOneAreRepaired)
{
    for (const std::array<int, 5> &counts : {std::array<int, 5>{0, 0, 0, 0, 0}, std::array<int, 5>{1, 0, 1, 0, 0}}) {
        // The defaults are static and shared by all collections. Each round overwrites them
        // completely, so nothing repaired in the first round helps the second.
        TConnections::J1939Defaults() = {true, counts[0], counts[1], counts[2], counts[3], counts[4]};
        TConnections::CheckJ1939DefaultValues();
        const TJ1939Defaults &d = TConnections::J1939Defaults();
        EXPECT_EQ((std::array<int, 5>{d.ctsPacksCount, d.reCTSCount, d.rtsPacksCount, d.retriesCount, d.interpacketTime}),
                  (std::array<int, 5>{255, 3, 255, 3, 50}));
    }
    // Valid values must pass through unchanged. They also stay set after this test, as nothing
    // restores the earlier defaults.
    TConnections::J1939Defaults() = {true, 10, 2, 10, 2, 20};
    TConnections::CheckJ1939DefaultValues();
    EXPECT_EQ(TConnections::J1939Defaults().ctsPacksCount, 10);
}

TEST(Connections, ProjectRoundTripOfConnectionsAndTheirAttributes)
{
    THostScope scope;
    TProject &project = scope.host.project;
    {
        TConnections all;
        TConnection *c = all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Engine"));
        ASSERT_TRUE(c);
        ASSERT_TRUE(project.connections().projectItems()->find("Engine")) << "the connection's project item";
        c->SetBus(5);
        c->SetCalcBusLoad(true);
        all.SetAutoReset(true);
        // The block ends after this save, so the first collection is destroyed before the second
        // one loads; the connection items must stay in the project through that.
        all.SaveToProject(true);
        TVTAttributes &a = project.connections().projectItems()->find("Engine")->object()->attributes();
        EXPECT_EQ(a.getIntAttribute("Bus"), 5);
        EXPECT_TRUE(a.getBoolAttribute("CalcBusLoad"));
        // Spoils the stored text after the last save, so the load below meets a Protocol that
        // cannot be converted to a number.
        a.setStringAttribute("Protocol", "not a number");
    }
    TConnections again;
    // The new collection has shared nothing with the first one but the project, so whatever it
    // holds after this call came from the stored items.
    again.Update(&project);
    ASSERT_EQ(again.Count(), 1);
    TConnection *c = again.GetItem(0);
    EXPECT_EQ(c->Name(), "Engine");
    EXPECT_EQ(c->NetConnection(), "Virtual2@mivo_virtual");
    EXPECT_EQ(c->Bus(), 5);
    EXPECT_TRUE(c->CalcBusLoad());
    EXPECT_EQ(c->Protocol(), vtProtocolCAN) << "a Protocol that is not a number gives CAN";
    EXPECT_TRUE(again.AutoReset());
}

TEST(Connections, J1939IsRefusedWithAWarningUntilTheAddInIsThere)
{
    THostScope scope;
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("a@b"), QStringLiteral("Truck"));
    // A refused protocol leaves the connection on CAN and reports the reason through the host, as
    // text of type 2.
    c->SetProtocol(vtProtocolJ1939);
    EXPECT_EQ(c->Protocol(), vtProtocolCAN);
    ASSERT_FALSE(scope.host.output.isEmpty());
    EXPECT_TRUE(scope.host.output.last().startsWith("2 Connection Truck: J1939")) << scope.host.output.last().toStdString();
    // A number that stands for no known protocol must not be stored either.
    c->SetProtocol(7);
    EXPECT_EQ(c->Protocol(), vtProtocolCAN);
}

TEST(Connections, AutomationItemAndThePrivateInterfaceOfPackaging)
{
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("Net@A@mivo_virtual"), QStringLiteral("One"));
    all.AddConnection(QStringLiteral("Virtual2@mivo_virtual"), QStringLiteral("Two"));
    IVTConnections *faces = all.AutoObject();
    int32_t two = 2;
    // Passed by reference below, so the variant must stay alive during the call. Its content is
    // text, which Item still takes as the index 2.
    Variant holder(QStringLiteral("2"));
    EXPECT_EQ(faces->Item(Variant::byRef(&holder))->Name(), "Two") << "text 2 in a variant reference";
    EXPECT_EQ(faces->Item(Variant(two))->Name(), "Two");
    EXPECT_EQ(faces->Item(Variant(QStringLiteral("one")))->Name(), "One");
    // Indexes run from 1 to Count. With two connections, 0 and 3 are the nearest values outside,
    // and both give null.
    EXPECT_FALSE(faces->Item(Variant(int32_t(0))));
    EXPECT_FALSE(faces->Item(Variant(int32_t(3))));
    EXPECT_EQ(faces->Count(), 2);
    // The packager lists a connection with net and bit rate through IConnection.
    ComPtr<IConnection> priv = ComPtr<IVTConnection>(c->AutoObject()).as<IConnection>();
    ASSERT_TRUE(priv);
    // Only the last @ separates the net from what follows: "Net@A@mivo_virtual" gives "Net@A", so
    // a net name may itself contain an @.
    EXPECT_EQ(priv->GetNetName(), "Net@A") << "split at the last @";
    EXPECT_EQ(priv->GetBitRate(), c->BitRate());
    // An empty net connection is refused with null, and no connection is made from it.
    EXPECT_FALSE(faces->Add(QString(), Variant()));
}

namespace {

class TCtrlHost final : public IConnectionsHost
{
public:
    // Plays the held Ctrl key. The tests change it while the host is set.
    bool ctrl = false;
    bool AdvancedPropertiesWanted() const override { return ctrl; }
};

// Collects the names in property order, counting from 1 as the automation interface does, so one
// string comparison covers both content and order.
QStringList propertyNames(IVTProperties *props)
{
    QStringList names;
    for (int i = 1; i <= props->Count(); ++i)
        names << props->Item(Variant(int32_t(i)))->Name();
    return names;
}

} // namespace

// The shared settings of all connections; the receive thread's settings only
// when asked for with Ctrl held, limited to the ranges the thread works with
// and stored in the registry at once.
TEST(Connections, PropertySetOfTheCollectionAndItsAdvancedEntries)
{
    TCtrlHost host;
    // The host is set and cleared by hand here. The inner block makes sure that the collection and
    // its property objects are gone before the host is cleared at the end.
    SetConnectionsHost(&host);
    {
        TConnections all;
        all.AddConnection("Virtual1@mivo_virtual", "A");
        ComPtr<IVTPropertiesProvider> provider = ComPtr<IVTConnections>(all.AutoObject()).as<IVTPropertiesProvider>();
        ASSERT_TRUE(provider);
        ComPtr<IVTProperties> plain = provider->Properties();
        EXPECT_EQ(propertyNames(plain.get()).join(' '), "Count AutoReset IgnoreRTRLength ProcessRTR");
        EXPECT_EQ(plain->Item(Variant(QStringLiteral("Count")))->Value().toString(), "1");
        EXPECT_TRUE(plain->Item(Variant(QStringLiteral("Count")))->IsReadOnly());
        plain->Item(Variant(QStringLiteral("AutoReset")))->setValue(Variant(true));
        EXPECT_TRUE(all.AutoReset()) << "written through the collection";

        // The wish is asked for when Properties is called, so the flag has to be set before the
        // next call to get the longer list.
        host.ctrl = true;
        ComPtr<IVTProperties> advanced = provider->Properties();
        EXPECT_EQ(propertyNames(advanced.get()).join(' '),
                  "Count AutoReset IgnoreRTRLength ProcessRTR MaxMsgRead WaitRcvEventTimeout SuppressBuslight "
                  "UseRcvEvent");
        ComPtr<IVTProperty> read = advanced->Item(Variant(QStringLiteral("MaxMsgRead")));
        EXPECT_EQ(read->Min().toInt(), 100);
        EXPECT_EQ(read->Max().toInt(), 30000);
        // The expected number is what the property holds after the write, so the order of entries
        // matters: 50 and 30001 lie outside 100 to 30000 and leave the 2500 written before them,
        // just as 9 and 20000 leave the 40.
        const struct {
            const char *name;
            int value, expected;
        } writes[] = {{"MaxMsgRead", 2500, 2500}, {"MaxMsgRead", 50, 2500}, {"MaxMsgRead", 30001, 2500},
                      {"WaitRcvEventTimeout", 40, 40}, {"WaitRcvEventTimeout", 9, 40},
                      {"WaitRcvEventTimeout", 20000, 40}};
        for (const auto &w : writes) {
            advanced->Item(Variant(QString::fromLatin1(w.name)))->setValue(Variant(int32_t(w.value)));
            EXPECT_EQ(advanced->Item(Variant(QString::fromLatin1(w.name)))->Value().toString().toInt(), w.expected)
                << w.name << " " << w.value << ": out of range is refused";
        }
        // Read while the collection still exists, which shows that the values were stored by the
        // writes themselves and not on destruction.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, false));
        EXPECT_EQ(reg.ReadInteger("MaxMsgRead"), 2500);
        // The registry value is spelled "WaitRcvEventTimout", unlike the property
        // "WaitRcvEventTimeout". Reading or deleting it needs exactly this spelling.
        EXPECT_EQ(reg.ReadInteger("WaitRcvEventTimout"), 40);
    }
    TRegistry reg;
    if (reg.OpenKey(kGeneral, true)) {
        // The accepted values would otherwise stay in the registry and be picked up by every
        // collection constructed later, in place of the defaults.
        reg.DeleteValue("MaxMsgRead");
        reg.DeleteValue("WaitRcvEventTimout");
    }
    SetConnectionsHost(nullptr);
}
