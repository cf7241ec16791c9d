/*
 * Walks a collection of four items with an enumerator fetched by name, the way a script does. The
 * fixture holds the collection and the enumerator, and after both are released no sample object
 * may be left. The tests cover short fetches, clones and the lifetime of the collection. Items
 * belong to the collection, so a Variant that holds one must be cleared before the collection
 * goes.
 */
#include "SampleAutomation.h"

#include "platform/com/DispatchCall.h"

#include <gtest/gtest.h>

namespace {

class TEnumVariantTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *s = new TSample;
        s->setCountedObject(true);
        sample = ComPtr<ISample>(s);
        for (const char *name : {"a", "b", "c", "d"})
            sample->Add(name);
        // _NewEnum by name, as For Each asks for it
        e = dispatchGet(sample.as<IDispatch>().get(), "_NewEnum").toUnknown().as<IEnumVARIANT>();
        ASSERT_TRUE(e);
    }
    void TearDown() override
    {
        e.reset();
        sample.reset();
        EXPECT_EQ(TSample::s_live, 0);
    }
    static QString nameOf(const Variant &v) { return dispatchGet(v.toDispatch().get(), "Name").toString(); }

    ComPtr<ISample> sample;
    ComPtr<IEnumVARIANT> e;
};

} // namespace

TEST_F(TEnumVariantTest, NextDeliversWhatIsLeftAndReportsShortFetches)
{
    Variant v[3];
    uint32_t fetched = 9;
    // Asking for no items succeeds and does not move the position, but the fetched count is still
    // written.
    EXPECT_EQ(e->Next(0, v, &fetched), S_OK);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(e->Skip(2), S_OK);
    v[2] = Variant("old");
    // After the skip c and d are left, so three are asked for and two delivered. The old text in
    // the third slot is cleared.
    EXPECT_EQ(e->Next(3, v, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(v[0].vt(), VT_DISPATCH);
    EXPECT_EQ(nameOf(v[0]), "c");
    EXPECT_EQ(nameOf(v[1]), "d");
    EXPECT_TRUE(v[2].isEmpty());
    EXPECT_EQ(e->Skip(1), S_FALSE);
    EXPECT_EQ(e->Next(1, v, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

TEST_F(TEnumVariantTest, CloneKeepsItsPositionAndTheSnapshotIgnoresLaterItems)
{
    Variant v;
    // The count may be null when a single item is asked for.
    e->Next(1, &v, nullptr);
    e->Next(1, &v, nullptr);
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(e->Clone(clone.put()), S_OK);
    // Reset moves the original back to a, while the clone stays before c.
    e->Reset();
    sample->Add("e");
    EXPECT_EQ(clone->Next(1, &v, nullptr), S_OK);
    EXPECT_EQ(nameOf(v), "c");
    uint32_t fetched = 0;
    Variant rest[5];
    EXPECT_EQ(e->Next(5, rest, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 4u) << "an item added after _NewEnum must not appear";
}

TEST_F(TEnumVariantTest, EnumeratorKeepsItsCollectionAlive)
{
    sample.reset();
    EXPECT_GT(TSample::s_live, 0);
    Variant v;
    EXPECT_EQ(e->Next(1, &v, nullptr), S_OK);
    EXPECT_EQ(nameOf(v), "a");
    // Must come before the enumerator's release, which destroys the collection together with the
    // item.
    v.clear();
    e.reset();
    EXPECT_EQ(TSample::s_live, 0);
}
