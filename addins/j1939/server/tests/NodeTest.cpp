// The node object: defaults, the property-change rules, event delivery to
// typed and by-name sinks, the filter collection, and two nodes on one
// emulated net exchanging a message through the objects.
#include "addins/j1939/server/MivoJ1939AddrName.h"
#include "addins/j1939/server/MivoJ1939Filters.h"
#include "addins/j1939/server/MivoJ1939Msg.h"
#include "addins/j1939/server/MivoJ1939Node.h"
#include "addins/j1939/server/MivoJ1939RcvMsg.h"
#include "addins/j1939/tests/J1939NetTest.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"

#include <QMutex>

#include <gtest/gtest.h>

namespace {

// Creation takes two steps: the constructor, then Initialize on the raw pointer, and after that
// the pointer is wrapped. The sinks below have no second step and are created with a plain new.
template <class T> ComPtr<T> make()
{
    auto *o = new T;
    o->Initialize();
    return ComPtr<T>(o);
}

// Turns a refusal into a value that EXPECT_EQ can compare: the code of an EOleSysError, or S_OK
// when nothing was thrown. An exception of another type is not caught here and fails the test.
HRESULT resultOf(const std::function<void()> &f)
{
    try {
        f();
        return S_OK;
    } catch (const EOleSysError &e) {
        return e.errorCode();
    }
}

// A typed sink that records the events; it can be told to fail.
class TRecordingSink final : public ComObject<_IMivoJ1939NodeEvents>
{
public:
    // Hands out a copy taken under the lock, because events may arrive on a node's thread while
    // the test is reading.
    QStringList events() const
    {
        QMutexLocker l(&m_lock);
        return m_events;
    }
    // Drops what the preparation of a test caused, so that a later comparison can name the exact
    // list of events.
    void clear()
    {
        QMutexLocker l(&m_lock);
        m_events.clear();
    }
    // Read in add() outside the lock, so set it before the first event can arrive.
    bool fail = false;

    // Each record is a short tag and one number: the count, property, status, address or session
    // id. The node pointer and the 64-bit argument are not recorded, so expected lists don't
    // depend on them.
    void OnMessageReceived(IMivoJ1939Node *, int32_t count) override { add(QStringLiteral("msg %1").arg(count)); }
    void OnPropertyValueChanged(IMivoJ1939Node *, TJ1939Property p) override { add(QStringLiteral("prop %1").arg(p)); }
    void OnAddressClaiming(IMivoJ1939Node *, TClaimedStatus s) override { add(QStringLiteral("claim %1").arg(s)); }
    void OnAddressLost(IMivoJ1939Node *, uint8_t a) override { add(QStringLiteral("lost %1").arg(a)); }
    void OnReadSessionBegin(IMivoJ1939Node *, int32_t id, uint64_t) override { add(QStringLiteral("rs %1").arg(id)); }
    void OnWriteSessionEnd(IMivoJ1939Node *, int32_t id, uint64_t) override { add(QStringLiteral("we %1").arg(id)); }
    void OnSessionAbort(IMivoJ1939Node *, int32_t id, uint64_t) override { add(QStringLiteral("ab %1").arg(id)); }
    // Events have to come through the typed overrides above. A delivery by name would meet
    // E_NOTIMPL and leave no trace in the list.
    HRESULT GetTypeInfoCount(uint32_t *c) override { *c = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }

private:
    // Records first and throws afterwards, so a failing sink still shows that it was called. The
    // inner block releases the lock before the throw.
    void add(const QString &e)
    {
        {
            QMutexLocker l(&m_lock);
            m_events << e;
        }
        if (fail)
            throw EOleSysError(E_FAIL, QStringLiteral("the sink fails on purpose"));
    }
    // Mutable because the const events() has to lock it as well.
    mutable QMutex m_lock;
    QStringList m_events;
};

class J1939NodeObjectTest : public J1939NetTest
{
protected:
    // The environment belongs to the node class, not to one node, so it has to be in place before
    // a test calls node(). The base goes first because the pointers are taken from its members.
    void SetUp() override
    {
        J1939NetTest::SetUp();
        TJ1939Environment env;
        env.table = &m_table;
        env.clock = &m_clock;
        env.ticker = m_ticker.get();
        // Reads m_draw at each call, so a test can change the number between draws. It captures
        // the fixture, which is one reason why TearDown resets the environment.
        env.random = [this] { return m_draw; };
        CMivoJ1939Node::SetEnvironment(env);
    }
    // The order matters: the nodes go first, while the table, clock and ticker they were given
    // still exist, then the environment that points at those, and the base last.
    void TearDown() override
    {
        m_objects.clear();
        CMivoJ1939Node::SetEnvironment({});
        J1939NetTest::TearDown();
    }
    // The fixture keeps a reference of its own to each node. A test that wants a node destroyed
    // must therefore clear m_objects as well as its own pointer.
    ComPtr<CMivoJ1939Node> node()
    {
        m_objects.push_back(make<CMivoJ1939Node>());
        return m_objects.back();
    }
    // Connects a new sink to the node's typed event interface. The interface id and the pointer
    // type that the sink is cast to must name the same interface.
    ComPtr<TRecordingSink> sinkOn(CMivoJ1939Node *n)
    {
        ComPtr<TRecordingSink> sink(new TRecordingSink);
        adviseSink(static_cast<IMivoJ1939Node *>(n), IID__IMivoJ1939NodeEvents,
                   static_cast<_IMivoJ1939NodeEvents *>(sink.get()));
        return sink;
    }
    // A connected node on the test's net, its filter open, all notifications on.
    ComPtr<CMivoJ1939Node> connected(uint64_t name, uint8_t address)
    {
        ComPtr<CMivoJ1939Node> n = node();
        // A new node is set to tcdUSB, so the virtual device has to be chosen explicitly. Device,
        // net, NAME, address and filter are all set before Connect.
        n->setDevice(tcdVirtual);
        n->setNetName(QStringLiteral("Virtual1"));
        n->AddressName()->setAsNumber(name);
        n->setPreferredAddress(address);
        n->Filters()->OpenThroughout();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(n->Connect());
        // Subscribing again makes the probe's subscription later than any that Connect made on the
        // ticker.
        m_ticker->Unsubscribe(&m_probe);
        m_ticker->Subscribe(&m_probe);
        return n;
    }
    // One reference for each node() call, held until TearDown unless a test clears the list
    // earlier.
    std::vector<ComPtr<CMivoJ1939Node>> m_objects;
};

} // namespace

TEST_F(J1939NodeObjectTest, ANewNodeHasItsDefaults)
{
    ComPtr<CMivoJ1939Node> n = node();
    EXPECT_FALSE(n->Connected());
    EXPECT_EQ(n->AddressClaimStatus(), tcsNone);
    EXPECT_EQ(n->PreferredAddress(), 248);
    // 254 is the J1939 null address: nothing has been claimed yet, although a preferred address is
    // already there.
    EXPECT_EQ(n->ClaimedAddress(), 254);
    EXPECT_EQ(n->Device(), tcdUSB);
    EXPECT_EQ(n->PacksCountOnReadSessions(), 255);
    EXPECT_EQ(n->RetriesCountOnWriteSessions(), 3);
    EXPECT_EQ(n->InterpacketTime(), 50);
    EXPECT_TRUE(n->ReassembleIncomingPackets());
    EXPECT_FALSE(n->NotificationOnPropertyChange() || n->NotificationOnAddressClaiming()
                 || n->NotificationOnAddressLost() || n->NotificationOnSessionEvents()
                 || n->NotificationOnMessageReceived());
    // No session has begun on this node, so the id is unknown. The answer is then 255 and not an
    // error, and the call by name below gets the same for id 7.
    EXPECT_EQ(n->GetProgress(0x1234), 255);
    // Two reads give the same object and not two copies, so a change made through one pointer is
    // seen through the other.
    EXPECT_TRUE(sameObject(n->AddressName().get(), n->AddressName().get()));
    // Every member by name too (a sample of each kind).
    IDispatch *d = n->dispatch();
    EXPECT_EQ(dispatchGet(d, QStringLiteral("PreferredAddress")).toInt(), 248);
    EXPECT_EQ(dispatchGet(d, QStringLiteral("Device")).toInt(), int(tcdUSB));
    EXPECT_EQ(dispatchCall(d, QStringLiteral("GetProgress"), {Variant(int32_t(7))}).toInt(), 255);
    // Checks the number and not just that the name exists, since a caller may bind to the dispatch
    // id directly.
    EXPECT_EQ(dispatchId(d, QStringLiteral("XmtQueueEmpty")), 50);
}

TEST_F(J1939NodeObjectTest, PutsReportChangesByTheirRules)
{
    ComPtr<CMivoJ1939Node> n = node();
    ComPtr<TRecordingSink> sink = sinkOn(n.get());
    // A refused put does two things: it throws E_FAIL and leaves the reason in LastError. It
    // raises no event, as the list checked further down starts with a later put.
    EXPECT_EQ(resultOf([&] { n->setPreferredAddress(255); }), E_FAIL);
    EXPECT_EQ(n->LastError(), errWrongParamValue);
    n->setNotificationOnMessageReceived(true); // reported although property changes are off
    n->setNotificationOnPropertyChange(true);
    n->setInterpacketTime(50);                 // no change, no event
    n->setInterpacketTime(20);
    n->setNotificationOnPropertyChange(false);
    n->setInterpacketTime(30);
    // The message switch gives 20, turning property notification on gives 16, and the interpacket
    // time going from 50 to 20 gives 27. Turning notification off is not reported itself, and the
    // change to 30 after it is silent.
    EXPECT_EQ(sink->events(), (QStringList {"prop 20", "prop 16", "prop 27"}));
    EXPECT_EQ(resultOf([&] { n->setDevice(TCANDevices(10)); }), E_FAIL);
    EXPECT_EQ(n->LastError(), errWrongParamValue);
    // A null name object has a code of its own, E_POINTER, unlike the out-of-range values above.
    EXPECT_EQ(resultOf([&] { n->setAddressName(nullptr); }), E_POINTER);
}

TEST_F(J1939NodeObjectTest, NameChangesReachTheCoreOnceAndDetachWithTheNode)
{
    ComPtr<CMivoJ1939Node> n = node();
    ComPtr<TRecordingSink> sink = sinkOn(n.get());
    n->setNotificationOnPropertyChange(true);
    // Turning the notification on is itself reported, so the list is emptied to leave just the
    // NAME changes.
    sink->clear();
    ComPtr<IMivoJ1939AddrName> name = n->AddressName();
    const uint64_t initial = n->Core().Addressing().Name();
    EXPECT_EQ(name->AsNumber(), initial) << "the name object starts with the core's NAME";
    // The second call sets the value that is already there and must not raise another event.
    name->setFunction(0x45);
    name->setFunction(0x45);
    // The function field fills bits 40 to 47 of the NAME. The mask clears these eight bits of the
    // initial value and 0x45 goes in their place, so all other bits must be unchanged.
    EXPECT_EQ(n->Core().Addressing().Name(), (initial & ~(0xFFull << 40)) | 0x45ull << 40);
    ComPtr<CMivoJ1939AddrName> other = make<CMivoJ1939AddrName>();
    other->setAsNumber(0x8123456789ABCDEFull);
    // Replacing the whole object brings its number into the core at once, without a further call.
    n->setAddressName(other.get());
    EXPECT_EQ(n->Core().Addressing().Name(), 0x8123456789ABCDEFull);
    // One event for the first setFunction and one for the replaced object; the repeated
    // setFunction adds none.
    EXPECT_EQ(sink->events(), (QStringList {"prop 9", "prop 9"}));
    // Both references have to go before the node is destroyed. The name object lives on through
    // the test's own pointer, but without a node it answers E_POINTER.
    n = nullptr;
    m_objects.clear();
    EXPECT_EQ(resultOf([&] { name->AsNumber(); }), E_POINTER);
}

TEST_F(J1939NodeObjectTest, FilterCollectionRules)
{
    ComPtr<CMivoJ1939Node> n = node();
    ComPtr<IMivoJ1939Filters> f = n->Filters();
    // A reference into the node's core, valid while n lives. Through it the test sees what the
    // collection calls do to real filtering.
    clsJ1939FilterTable &table = n->Core().FilterTable();
    for (int mask : {0, 16}) {
        // A refused Add returns an empty pointer and sets LastError on the node; it does not
        // throw.
        EXPECT_FALSE(f->Add(mask, 61444, 3, 0, 0)) << mask;
        EXPECT_EQ(n->LastError(), errWrongParamValue);
    }
    ComPtr<IMivoJ1939Filter> first = f->Add(tfmPGN, 61444, 0, 0, 0);
    ASSERT_TRUE(first);
    // With a mask of PGN alone the other fields don't count in the comparison. Values 6, 9 and 9
    // against 0, 0 and 0 still make a duplicate, and it is refused.
    EXPECT_FALSE(f->Add(tfmPGN, 61444, 6, 9, 9)) << "the same PGN again";
    EXPECT_EQ(f->Count(), 1);
    // Positions start at 1. Zero is an invalid argument, while 2 in a list of one is a plain
    // failure, so the two errors differ.
    EXPECT_EQ(resultOf([&] { f->Item(0); }), E_INVALIDARG);
    EXPECT_EQ(resultOf([&] { f->Item(2); }), E_FAIL);
    int32_t flag = 0, pgn = 0;
    uint8_t prio = 0, sa = 0, da = 0;
    // Get reports a position beyond the end through its result, where Item throws.
    EXPECT_FALSE(f->Get(2, flag, pgn, prio, sa, da));
    ASSERT_TRUE(f->Get(1, flag, pgn, prio, sa, da));
    EXPECT_EQ(pgn, 61444);
    EXPECT_TRUE(sameObject(f->Parent().get(), static_cast<IMivoJ1939Node *>(n.get())));

    // Mask 5: PGN and source, whatever the priority.
    ASSERT_TRUE(f->Clear());
    ASSERT_TRUE(f->Add(tfmPGN | tfmSource, 61444, 0, 0, 0));
    clsJ1939RcvMsg m;
    // 0x0CF00400 is priority 3, PGN 0xF004 (61444) and source 0. The originator is a separate
    // field and is set by hand to agree with the low byte.
    m.SetID(0x0CF00400);
    m.m_originator = 0;
    EXPECT_TRUE(table.Passes(m));
    // The same PGN and source with priority 6: it still passes, as priority is not in the mask.
    m.SetID(0x18F00400);
    EXPECT_TRUE(table.Passes(m));
    // Source 3 differs from the filter's 0, so the matching PGN alone is not enough.
    m.SetID(0x0CF00403);
    m.m_originator = 3;
    EXPECT_FALSE(table.Passes(m));

    // Open throughout passes all until a filter is added; removing the only
    // filter leaves a filter that passes nothing.
    ASSERT_TRUE(f->OpenThroughout());
    EXPECT_TRUE(f->IsOpenThroughout());
    // Being open is a state of its own and not an entry in the list, so the count is 0.
    EXPECT_EQ(f->Count(), 0);
    EXPECT_TRUE(table.Passes(m));
    ASSERT_TRUE(f->Add(tfmPGN, 65262, 0, 0, 0));
    EXPECT_FALSE(f->IsOpenThroughout());
    // The message still carries PGN 61444 from above, and the new filter asks for 65262.
    EXPECT_FALSE(table.Passes(m));
    EXPECT_TRUE(f->Remove(1));
    EXPECT_FALSE(table.Passes(m));
    // An empty list can thus mean pass all or pass nothing; IsOpenThroughout tells the two apart.
    EXPECT_FALSE(f->IsOpenThroughout());
    // By name.
    IDispatch *d = ComPtr<IMivoJ1939Filters>(f).as<IDispatch>().get();
    EXPECT_EQ(dispatchGet(d, QStringLiteral("Count")).toInt(), 0);
    EXPECT_TRUE(dispatchCall(d, QStringLiteral("OpenThroughout")).toBool());
}

TEST_F(J1939NodeObjectTest, UnlinkedCollectionsAndFiltersAnswerEPointer)
{
    // Created directly and not taken from a node, so there is no core behind it. Changing it is an
    // error, while Count just answers 0.
    ComPtr<CMivoJ1939Filters> loose = make<CMivoJ1939Filters>();
    EXPECT_EQ(resultOf([&] { loose->Add(1, 1, 1, 1, 1); }), E_POINTER);
    EXPECT_EQ(resultOf([&] { loose->Clear(); }), E_POINTER);
    EXPECT_EQ(loose->Count(), 0);
    ComPtr<CMivoJ1939Filter> filter = make<CMivoJ1939Filter>();
    EXPECT_EQ(resultOf([&] { filter->PGN(); }), E_POINTER);
    EXPECT_EQ(resultOf([&] { filter->Collection(); }), E_POINTER);

    ComPtr<CMivoJ1939Node> n = node();
    ComPtr<IMivoJ1939Filters> f = n->Filters();
    ComPtr<IMivoJ1939Filter> kept = f->Add(1, 61444, 0, 0, 0);
    // The links are cut in two steps. First the node goes, which leaves the collection with its
    // list but nothing to act on; then the collection goes, which leaves the filter without a
    // parent.
    n = nullptr;
    m_objects.clear();
    EXPECT_EQ(resultOf([&] { f->OpenThroughout(); }), E_POINTER);
    EXPECT_EQ(f->Count(), 1) << "the list stays readable";
    f = nullptr;
    // Holding a filter does not keep its collection alive, so reading the filter's PGN now fails.
    EXPECT_EQ(resultOf([&] { kept->PGN(); }), E_POINTER);
}

TEST_F(J1939NodeObjectTest, EventsReachEverySinkEvenPastAFailingOne)
{
    ComPtr<CMivoJ1939Node> n = node();
    ComPtr<TRecordingSink> failing = sinkOn(n.get());
    // This sink is advised before the other two, and it throws on each event that it receives.
    failing->fail = true;
    ComPtr<TRecordingSink> typed = sinkOn(n.get());
    QStringList byName;
    ComPtr<NamedEventSink> named(new NamedEventSink(MivoJ1939NodeEventsInfo(), [&](const QString &e, QList<Variant> &args) {
        // The first argument is the node, as a dispatch pointer, so the number worth recording is
        // at position 1.
        byName << QStringLiteral("%1 %2").arg(e).arg(args.size() > 1 ? args.at(1).toInt() : -1);
        EXPECT_EQ(args.at(0).valueType(), VT_DISPATCH);
    }));
    adviseSink(static_cast<IMivoJ1939Node *>(n.get()), IID__IMivoJ1939NodeEvents, static_cast<IDispatch *>(named.get()));
    // The core's notifications as its threads would make them.
    n->Core().Notifications().messageReceived(70000);
    n->Core().Notifications().sessionAbort(0x1234, 99);
    // The failing sink has both events, so throwing at the first did not disconnect it.
    EXPECT_EQ(failing->events(), (QStringList {"msg 4464", "ab 4660"}));
    EXPECT_EQ(typed->events(), failing->events());
    EXPECT_EQ(byName, (QStringList {"OnMessageReceived 4464", "OnSessionAbort 4660"}));
}

TEST_F(J1939NodeObjectTest, TwoNodesClaimAndExchangeALongMessage)
{
    // NAME and preferred address both differ between the nodes, so neither has to give way when
    // claiming.
    ComPtr<CMivoJ1939Node> a = connected(0x100, 0x20);
    ComPtr<CMivoJ1939Node> b = connected(0x200, 0x30);
    ComPtr<TRecordingSink> events = sinkOn(b.get());
    b->setNotificationOnMessageReceived(true);
    claim(a->Core());
    claim(b->Core());
    ASSERT_EQ(a->AddressClaimStatus(), tcsClaimed);
    ASSERT_EQ(b->ClaimedAddress(), 0x30);
    b->Core().ClearReceiveQueue(); // the claims of both
    // The final check must not be met by an event that is left from claiming.
    events->clear();

    ComPtr<CMivoJ1939Msg> msg = make<CMivoJ1939Msg>();
    msg->setID(0x18EF3020); // proprietary A from 20h to 30h
    // 1785 bytes is the longest J1939 transport message: 255 packets of 7 bytes.
    QByteArray data(1785, Qt::Uninitialized);
    // From one packet to the next the bytes grow by 49, modulo 256. As 49 is odd, the 255 packets
    // all start with different values, so a lost or swapped packet shows up in the comparison.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    msg->setDataArray(data);
    // Success means that the message was accepted; its arrival is awaited below.
    ASSERT_TRUE(a->WriteEx(msg.get(), 0)) << a->LastError();
    ComPtr<CMivoJ1939RcvMsg> rcv = make<CMivoJ1939RcvMsg>();
    // The session runs on the nodes' threads and the 1 ms supervision; the
    // frames of the session itself are queued too.
    ASSERT_TRUE(tickUntil([&] {
        // Each poll reads until the queue is empty or the long message turns up, passing over
        // shorter ones. Stopping right there leaves the message in rcv for the checks.
        while (b->Read(rcv.get()))
            if (rcv->Length() == 1785)
                return true;
        return false;
    }, 5000));
    EXPECT_EQ(rcv->Length(), 1785);
    EXPECT_EQ(rcv->DataArray(), data);
    EXPECT_EQ(rcv->Originator(), 0x20);
    // The PGN has a zero low byte: for a PDU1 identifier this byte is the destination, 30h here,
    // and not part of the PGN.
    EXPECT_EQ(rcv->PGN(), 0xEF00);
    EXPECT_FALSE(b->Read(rcv.get()));
    EXPECT_EQ(b->LastError(), errQueueEmpty);
    EXPECT_EQ(rcv->Length(), 1785) << "an empty read leaves the object as it was";
    EXPECT_TRUE(events->events().contains(QStringLiteral("msg 1")));
}
