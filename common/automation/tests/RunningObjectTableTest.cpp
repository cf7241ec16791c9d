/*
 * Checks that an object registered as active is found by its class id until its cookie is revoked,
 * and that an installed endpoint hears of both events and can supply an object registered
 * elsewhere. Both tests share one class id, so each has to revoke its registration before it ends.
 * The second also has to remove its endpoint.
 */
#include "SampleAutomation.h"

#include "platform/com/RunningObjectTable.h"

#include <gtest/gtest.h>

namespace {
const CLSID CLSID_App = "{0A1B2C3D-0000-4000-8000-000000000A99}"_guid;

class FakeEndpoint : public RunningObjectEndpoint
{
public:
    void published(const CLSID &c) override { log << "published " + c.toString(); }
    void revoked(const CLSID &c) override { log << "revoked " + c.toString(); }
    // Ignores the class id, so a test decides the answer by filling or clearing remote.
    ComPtr<IUnknown> lookup(const CLSID &) override { return remote; }
    QStringList log;
    ComPtr<IUnknown> remote;
};
} // namespace

TEST(RunningObjectTable, ActiveObjectIsFoundUntilRevokedAndKeptAliveMeanwhile)
{
    uint32_t cookie = 0;
    {
        auto *s = new TSample;
        s->setCountedObject(true);
        ComPtr<ISample> app(s);
        ASSERT_EQ(RegisterActiveObject(app.get(), CLSID_App, ACTIVEOBJECT_WEAK, &cookie), S_OK);
    }
    EXPECT_EQ(TSample::s_live, 1) << "the table holds its reference";
    ComPtr<IUnknown> found;
    ASSERT_EQ(GetActiveObject(CLSID_App, found.put()), S_OK);
    EXPECT_EQ(found.as<ISample>()->Name(), "sample");
    // The lookup gave out a reference; if it were kept, revoking would leave the object alive and
    // the count below would not reach 0.
    found.reset();
    EXPECT_EQ(RevokeActiveObject(cookie), S_OK);
    EXPECT_EQ(TSample::s_live, 0);
    EXPECT_EQ(GetActiveObject(CLSID_App, found.put()), MK_E_UNAVAILABLE);
    EXPECT_EQ(RevokeActiveObject(cookie), E_INVALIDARG);
}

TEST(RunningObjectTable, EndpointSeesRegistrationsAndAnswersForOtherProcesses)
{
    auto endpoint = std::make_shared<FakeEndpoint>();
    setRunningObjectEndpoint(endpoint);
    auto *s = new TSample;
    s->setCountedObject(true);
    ComPtr<ISample> app(s);
    uint32_t cookie = 0;
    RegisterActiveObject(app.get(), CLSID_App, ACTIVEOBJECT_STRONG, &cookie);
    RevokeActiveObject(cookie);
    EXPECT_EQ(endpoint->log, QStringList({"published " + CLSID_App.toString(), "revoked " + CLSID_App.toString()}));
    // The registration is already revoked, so the lookup below can succeed only through the
    // endpoint.
    endpoint->remote = ComPtr<IUnknown>(static_cast<IDispatchEx *>(s));
    ComPtr<IUnknown> found;
    EXPECT_EQ(GetActiveObject(CLSID_App, found.put()), S_OK);
    EXPECT_TRUE(sameObject(found.get(), app.get()));
    setRunningObjectEndpoint(nullptr);
    endpoint->remote.reset();
}
