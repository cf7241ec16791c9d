// Aggregation through a module's class factory: an outer object takes an
// aggregatable class in as a part of itself and reaches the part's
// interfaces under its own identity and reference count; the factory
// refuses every other combination of outer and request without making
// anything, and without an outer the class is an ordinary object.
#include "platform/com/ClassFactory.h"
#include "platform/com/ComAggregatable.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

// Each test starts with a server on which SetUp registers two classes, one with a createAggregated
// callback and one without, and with a TOuter held only by the fixture. TOuter::aggregate asks a
// class factory for a part and stores the part's unknown; from then on TOuter::QueryInterface
// sends requests for ITally to it. Counters in constructors, destructors and creation callbacks
// let the tests tell an object that was freed from one that was never made. TearDown drops the
// outer first and then expects no live object of either kind.
struct ITally : IUnknown
{
    virtual int next() = 0;
};
VELTRIX_DECLARE_INTERFACE(ITally, IUnknown, "{4F0166C3-EB3E-4DBB-846A-3D56CC4F6CC1}")

// What only the outer object answers.
struct IOuterName : IUnknown
{
    virtual int outerId() = 0;
};
VELTRIX_DECLARE_INTERFACE(IOuterName, IUnknown, "{36B4DCF1-4F31-421D-969E-AB795F7718EA}")

namespace {

constexpr CLSID CLSID_Tally = "{BDD91654-483E-4472-9C5D-07D4D0EADAB3}"_guid;
constexpr CLSID CLSID_PlainTally = "{54AFAA55-BA38-45E0-8871-5FBDCEC757EC}"_guid;

// Raised and lowered by both part classes, so zero means that no part of either kind is left.
int g_partsLive = 0;
// Counts runs of the creation callbacks, not live objects: a part that was made and thrown away
// again shows here but not in g_partsLive.
int g_created = 0;

class TTally final : public ComAggregatable<ComObject<ITally>>
{
public:
    TTally() { ++g_partsLive; }
    ~TTally() override { --g_partsLive; }
    // The count belongs to the object, so an answer of 2 proves that the part asked before is
    // still the one answering.
    int next() override { return ++m_n; }

private:
    int m_n = 0;
};

class TPlainTally final : public ComObject<ITally>
{
public:
    TPlainTally() { ++g_partsLive; }
    ~TPlainTally() override { --g_partsLive; }
    // Equals the first answer of a fresh TTally, which lets one loop expect 1 from both classes.
    int next() override { return 1; }
};

// An outer object as a client builds one: its part is made with the outer as
// controlling unknown, and ITally is answered by the part.
class TOuter final : public ComObject<IOuterName>
{
public:
    TOuter() { ++s_live; }
    ~TOuter() override { --s_live; }

    // Passes the same IOuterName pointer that outerUnknown() returns, so the tests can compare
    // identities by address. On success m_part owns the part.
    HRESULT aggregate(IClassFactory *factory, const IID &iid = IID_IUnknown)
    {
        return factory->CreateInstance(static_cast<IOuterName *>(this), iid, m_part.putVoid());
    }
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // Until a part is stored, ITally falls through to the base class like any other request.
        if (iid == IID_ITally && m_part)
            return m_part->QueryInterface(iid, object);
        return ComObject::QueryInterface(iid, object);
    }
    int outerId() override { return 7; }

    // Must be the part's own unknown. An ITally pointer of the part would send QueryInterface back
    // to this outer, which would ask m_part again without end.
    ComPtr<IUnknown> m_part;
    static inline int s_live = 0;
};

// The object's count, unchanged.
uint32_t refs(IUnknown *object)
{
    // Release returns the count that is left: with one reference AddRef goes to 2 and Release
    // gives back 1. The caller must hold a reference, or Release would destroy the object.
    object->AddRef();
    return object->Release();
}

class Aggregation : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counters are globals and outlive a test, so a part left behind by a failed test is
        // not counted against the next one.
        g_partsLive = g_created = 0;
        TComServer::ClassEntry tally{CLSID_Tally, QString(), QString(), [](TComServer &) -> IUnknown * {
                                         ++g_created;
                                         return new TTally;
                                     }};
        // Only this class gets the second callback. CLSID_PlainTally has none, and the factory
        // answers any request for it that names an outer with CLASS_E_NOAGGREGATION.
        tally.createAggregated = [](TComServer &, IUnknown *outer) {
            ++g_created;
            return (new TTally)->aggregateInto(outer);
        };
        server.addClass(tally);
        server.addClass({CLSID_PlainTally, QString(), QString(), [](TComServer &) -> IUnknown * {
                             ++g_created;
                             return new TPlainTally;
                         }});
        outer = makeComObject<TOuter>();
    }
    void TearDown() override
    {
        // The fixture's reference has to go before the counters are read, because the outer owns
        // the part through m_part. A test that has already cleared it loses nothing here.
        outer = nullptr;
        EXPECT_EQ(TOuter::s_live, 0);
        EXPECT_EQ(g_partsLive, 0);
    }
    ComPtr<IClassFactory> factory(const CLSID &clsid)
    {
        ComPtr<IClassFactory> f;
        EXPECT_EQ(server.getClassObject(clsid, IID_IClassFactory, f.putVoid()), S_OK);
        return f;
    }
    IUnknown *outerUnknown() const { return static_cast<IOuterName *>(outer.get()); }

    TComServer server;
    ComPtr<TOuter> outer;
};

TEST_F(Aggregation, ThePartAnswersThroughTheOutersIdentityAndCount)
{
    ASSERT_EQ(outer->aggregate(factory(CLSID_Tally).get()), S_OK);
    ASSERT_TRUE(outer->m_part);
    EXPECT_NE(outer->m_part.get(), outerUnknown()) << "the outer gets the part's own unknown";
    EXPECT_EQ(g_partsLive, 1);
    // A reference from the part back to its outer would close a circle with m_part, and neither
    // object would ever be freed.
    EXPECT_EQ(refs(outerUnknown()), 1u) << "the part holds no reference on its outer";

    ComPtr<ITally> tally = queryInterface<ITally>(outerUnknown());
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->next(), 1);
    // One reference is the fixture's and one is tally's. AddRef and Release through tally then
    // move this same count to 3 and back to 2.
    EXPECT_EQ(refs(outerUnknown()), 2u) << "an interface of the part is a reference on the outer";
    EXPECT_EQ(tally->AddRef(), 3u);
    EXPECT_EQ(tally->Release(), 2u);

    // QueryInterface on the part's interface is the outer's.
    ComPtr<IUnknown> identity = tally.as<IUnknown>();
    EXPECT_EQ(identity.get(), outerUnknown());
    // identity is a third reference on the outer; kept, it would turn the later count of 2 into 3.
    // The same holds for name below.
    identity = nullptr;
    ComPtr<IOuterName> name = tally.as<IOuterName>();
    ASSERT_TRUE(name) << "the part answers what the outer answers";
    EXPECT_EQ(name->outerId(), 7);
    name = nullptr;
    EXPECT_TRUE(sameObject(tally.get(), outerUnknown()));

    // The part's own unknown keeps the part's own count.
    ComPtr<IUnknown> inner;
    ASSERT_EQ(outer->m_part->QueryInterface(IID_IUnknown, inner.putVoid()), S_OK);
    EXPECT_EQ(inner.get(), outer->m_part.get());
    EXPECT_EQ(refs(outerUnknown()), 2u);
    inner = nullptr;

    // The client's reference keeps outer and part alive after the outer's own goes.
    outer = nullptr;
    // The count went from 2 to 1 with the fixture's pointer. next() then gives 2 because this part
    // already answered 1 above.
    EXPECT_EQ(TOuter::s_live, 1);
    EXPECT_EQ(tally->next(), 2);
    tally = nullptr;
    EXPECT_EQ(TOuter::s_live, 0);
    EXPECT_EQ(g_partsLive, 0);
}

TEST_F(Aggregation, ReleasingThePartsUnknownFreesIt)
{
    ASSERT_EQ(outer->aggregate(factory(CLSID_Tally).get()), S_OK);
    // The temporary pointer is released at the end of this statement. Kept longer, it would point
    // into the part that is freed below and add a reference to the outer's count.
    queryInterface<ITally>(outerUnknown())->next();
    EXPECT_EQ(g_partsLive, 1);
    outer->m_part = nullptr;
    EXPECT_EQ(g_partsLive, 0);
    EXPECT_EQ(TOuter::s_live, 1);
    EXPECT_EQ(refs(outerUnknown()), 1u);
}

TEST_F(Aggregation, TheFactoryRefusesOtherRequestsOfAnOuterAndMakesNothing)
{
    const struct
    {
        CLSID clsid;
        IID iid;
        const char *what;
    } cases[] = {
        {CLSID_Tally, IID_ITally, "an aggregatable class asked for another interface"},
        {CLSID_PlainTally, IID_IUnknown, "a class that cannot be aggregated"},
        {CLSID_PlainTally, IID_ITally, "a class that cannot be aggregated, another interface"},
    };
    for (const auto &c : cases) {
        // Starts as a non-null address, so the check for nullptr below proves that the factory
        // cleared it.
        void *object = &server;
        EXPECT_EQ(factory(c.clsid)->CreateInstance(outerUnknown(), c.iid, &object), CLASS_E_NOAGGREGATION) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
        EXPECT_EQ(g_created, 0) << c.what;
        EXPECT_EQ(refs(outerUnknown()), 1u) << c.what;
    }
}

TEST_F(Aggregation, WithoutAnOuterTheClassIsAnOrdinaryObject)
{
    for (const CLSID &clsid : {CLSID_Tally, CLSID_PlainTally}) {
        ComPtr<ITally> tally;
        ASSERT_EQ(factory(clsid)->CreateInstance(nullptr, IID_ITally, tally.putVoid()), S_OK);
        EXPECT_EQ(refs(tally.get()), 1u);
        ComPtr<IUnknown> identity = tally.as<IUnknown>();
        EXPECT_EQ(refs(identity.get()), 2u) << "its unknown and its interface share the object's count";
        EXPECT_FALSE(tally.as<IOuterName>());
        identity = nullptr;
        EXPECT_EQ(tally->next(), 1);
        // Both pointers count on the same object, so the part is freed only now that identity and
        // tally are both gone.
        tally = nullptr;
        EXPECT_EQ(g_partsLive, 0);
    }
}

} // namespace
