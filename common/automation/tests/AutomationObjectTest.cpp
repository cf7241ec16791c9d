// The sample automation class called typed and by name, with its errors and
// lifetimes.
#include "SampleAutomation.h"

#include "platform/com/DispatchCall.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The fixture starts from one sample holding two items, alpha with 1 and beta with 2, in that
// order. The test bodies rely on both the order and the numbers, so a change in SetUp shifts
// expectations such as "Index 9 is outside 1 to 2".
class TAutoIntfObjectExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sample = new TSample;
        // Counting has to be on before the first ComPtr takes the object. A new sample is
        // uncounted, so without this line the releases in TearDown would leave it alive and the
        // live count would not return to 0.
        sample->setCountedObject(true);
        typed = ComPtr<ISample>(sample);
        typed->Add("alpha", 1);
        typed->Add("beta", 2);
        // A second reference to the same object, taken as IDispatch. The tests change state
        // through one of the two and read it back through the other.
        disp = typed.as<IDispatch>();
    }
    void TearDown() override
    {
        // Both references go before the count is read. Left to the fixture's destructor they would
        // be released only after TearDown, and the check below would still find the sample alive.
        disp.reset();
        typed.reset();
        EXPECT_EQ(TSample::s_live, 0) << "objects leaked or freed twice";
    }
    // Borrowed pointer for calls that ISample does not offer, such as removeFirst. The references
    // below own the object, so this one dangles after TearDown.
    TSample *sample = nullptr;
    ComPtr<ISample> typed;
    ComPtr<IDispatch> disp;
};

} // namespace

TEST_F(TAutoIntfObjectExTest, TypedAndByNameCallsSeeTheSameObject)
{
    // The member is written in lower case here and as "Name" in other calls: lookup by name
    // ignores case.
    dispatchPut(disp.get(), "name", Variant("renamed"));
    EXPECT_EQ(typed->Name(), "renamed");
    EXPECT_EQ(dispatchGet(disp.get(), "Count"), Variant(int32_t(2)));
    // Boolean from an integer and from text
    dispatchPut(disp.get(), "Enabled", Variant(int32_t(1)));
    EXPECT_TRUE(typed->Enabled());
    dispatchPut(disp.get(), "Enabled", Variant("False"));
    EXPECT_FALSE(typed->Enabled());
    // integer from string, optional argument taken from the C++ default
    EXPECT_EQ(dispatchCall(disp.get(), "Scale", {Variant("21")}), Variant(int32_t(42)));
    // The text "3" is converted for the second parameter, giving 5 * 3 = 15. The call above leaves
    // that argument out, so the default factor 2 applies: 21 * 2 = 42.
    EXPECT_EQ(dispatchCall(disp.get(), "Scale", {Variant(int32_t(5)), Variant("3")}), Variant(int32_t(15)));
    EXPECT_EQ(typed->Scale(5), 10);
    // by-reference out parameter
    int32_t index = 0;
    // Two results come back: the return value tells whether the name was found, and the number is
    // written through the reference into the local variable.
    EXPECT_EQ(dispatchCall(disp.get(), "TryFind", {Variant("beta"), Variant::byRef(&index)}), Variant(true));
    EXPECT_EQ(index, 2);
    // An empty Variant as the target takes its type from the callee. After the call it holds an
    // int32_t, which is what the comparison below checks.
    Variant viaVariant;
    EXPECT_EQ(dispatchCall(disp.get(), "TryFind", {Variant("alpha"), Variant::byRef(&viaVariant)}), Variant(true));
    EXPECT_EQ(viaVariant, Variant(int32_t(1)));
    // a variant inside a variant arrives as such
    Variant inner(int16_t(7));
    EXPECT_EQ(dispatchCall(disp.get(), "Describe", {Variant::byRef(&inner)}).toString(),
              "VT_BYREF|VT_VARIANT -> VT_I2 7");
}

TEST_F(TAutoIntfObjectExTest, DefaultMemberAndObjectResults)
{
    // obj(2) and obj("ALPHA"): the default member by dispid 0
    const Variant second = dispatchInvoke(disp.get(), DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(int32_t(2))});
    // An assertion rather than an expectation, since the next line calls through the object held
    // in the result.
    ASSERT_EQ(second.vt(), VT_DISPATCH);
    EXPECT_EQ(dispatchGet(second.toDispatch().get(), "Value"), Variant(int32_t(2)));
    const Variant first = dispatchGet(disp.get(), "Item", {Variant("ALPHA")});
    // an object used as a value gives its own default member (Name)
    EXPECT_EQ(first.toString(), "alpha");
    // a name that is not there gives Nothing, not an error
    const Variant none = dispatchGet(disp.get(), "Item", {Variant("gamma")});
    // Nothing is a Variant of type VT_DISPATCH with a null pointer, which differs from an empty
    // Variant. Both halves are checked.
    EXPECT_EQ(none.vt(), VT_DISPATCH);
    EXPECT_FALSE(none.toDispatch());
    // typed: the same item object
    EXPECT_TRUE(sameObject(typed->Item(Variant(int32_t(2))).get(), second.toDispatch().get()));
    // an object argument passed by name reaches a typed parameter
    const Variant added = dispatchCall(disp.get(), "Add", {Variant("gamma")});
    // The item added by name shows up in the typed count. Its value argument was left out, so the
    // next line reads the default 0.
    EXPECT_EQ(typed->Count(), 3);
    EXPECT_EQ(dispatchGet(added.toDispatch().get(), "Value"), Variant(int32_t(0)));
}

TEST_F(TAutoIntfObjectExTest, ExceptionReachesByNameCallerAsResultAndTypedCallerAsException)
{
    Variant result;
    EXCEPINFO info;
    // This helper returns the HRESULT instead of throwing, so the EXCEPINFO filled by the failing
    // call can be examined directly.
    const HRESULT hr = tryDispatchInvoke(disp.get(), dispatchId(disp.get(), "Fail"), DISPATCH_METHOD,
                                         {Variant("disk full")}, &result, &info, nullptr);
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_FAIL);
    EXPECT_EQ(info.bstrDescription, "disk full");
    // the error information names the interface
    ComPtr<IErrorInfo> errorInfo;
    // GetErrorInfo hands over the calling thread's error object and clears it, so it can be
    // fetched once, and before another failing call replaces it.
    ASSERT_EQ(GetErrorInfo(0, errorInfo.put()), S_OK);
    GUID guid;
    errorInfo->GetGUID(&guid);
    EXPECT_EQ(guid, IID_ISample);
    EXPECT_EQ(typed.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_ISample), S_OK);
    // The sample vouches for error information on its own interface. For the interface of its
    // items the answer is S_FALSE, which is a success code, so testing with SUCCEEDED would not
    // tell the two apart.
    EXPECT_EQ(typed.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_ISampleItem), S_FALSE);

    try {
        // The setter refuses the empty text. If no exception comes, FAIL on the next line ends the
        // test, so an accepted write cannot pass unnoticed.
        dispatchPut(disp.get(), "Name", Variant(""));
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), E_INVALIDARG);
        EXPECT_EQ(e.message(), "The name of a sample must not be empty");
    }
    try {
        // Without IDispatch in between, the same kind of failure arrives as EOleSysError, with the
        // code and the text kept.
        typed->Fail("typed");
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), E_FAIL);
        EXPECT_EQ(e.message(), "typed");
    }
    try {
        // Positions run from 1, and the fixture has two items, so 9 is out of range. The method's
        // own code, DISP_E_BADINDEX, reaches the caller rather than the general DISP_E_EXCEPTION.
        dispatchGet(disp.get(), "Item", {Variant(int32_t(9))});
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_BADINDEX);
        EXPECT_EQ(e.message(), "Index 9 is outside 1 to 2");
    }
}

TEST_F(TAutoIntfObjectExTest, WrongCallsGiveAutomationErrorCodes)
{
    struct Case
    {
        const char *name;
        uint16_t flags;
        QList<Variant> args;
        HRESULT expected;
    };
    // Arguments that cannot be converted to the parameter type fail before the method runs and
    // give DISP_E_TYPEMISMATCH. Item takes a Variant, so 1.0e12 gets through to the method and
    // fails there, being above the int32_t limit of 2147483647; hence DISP_E_EXCEPTION in the last
    // row.
    const Case cases[] = {
        {"Scale", DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT},
        {"Scale", DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2)), Variant(int32_t(3))}, DISP_E_BADPARAMCOUNT},
        {"Scale", DISPATCH_METHOD, {Variant("many")}, DISP_E_TYPEMISMATCH},
        {"Scale", DISPATCH_METHOD, {Variant(static_cast<IDispatch *>(nullptr))}, DISP_E_TYPEMISMATCH},
        {"Count", DISPATCH_PROPERTYPUT, {Variant(int32_t(3))}, DISP_E_MEMBERNOTFOUND},
        {"Enabled", DISPATCH_PROPERTYPUT, {Variant("perhaps")}, DISP_E_TYPEMISMATCH},
        {"Item", DISPATCH_METHOD, {Variant(1.0e12)}, DISP_E_EXCEPTION}, // overflow inside the method
    };
    for (const Case &c : cases) {
        Variant result;
        EXCEPINFO info;
        EXPECT_EQ(tryDispatchInvoke(disp.get(), dispatchId(disp.get(), c.name), c.flags, c.args, &result, &info, nullptr),
                  c.expected)
            << c.name;
    }
    DISPID id = 0;
    const QString unknown = "NoSuchMember";
    EXPECT_EQ(disp->GetIDsOfNames(GUID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    Variant result;
    // A number that belongs to no member is refused with this code even when there are no
    // DISPPARAMS at all.
    EXPECT_EQ(disp->Invoke(4242, GUID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(TAutoIntfObjectExTest, SeveralOwnersReleaseTheObjectExactlyOnce)
{
    // Eight threads with 1000 rounds make 8000 balanced pairs of each kind on one counter. A count
    // that is not atomic would drift and free the object early or not at all.
    std::vector<std::thread> owners;
    for (int t = 0; t < 8; ++t)
        owners.emplace_back([copy = typed]() mutable {
            for (int i = 0; i < 1000; ++i) {
                // The query adds a reference that d releases at the end of the round. The explicit
                // pair below runs on top of it, so the count cannot reach zero inside the loop.
                ComPtr<IDispatch> d = copy.as<IDispatch>();
                d->AddRef();
                d->Release();
            }
        });
    // Joining comes first, because the threads' own copies of the reference must be gone before
    // the count and the items are examined.
    for (std::thread &t : owners)
        t.join();
    // One sample and its two items.
    EXPECT_EQ(TSample::s_live, 3);
    // items are not counted: clients' releases leave them to the collection
    ISampleItem *item = typed->Item(Variant(int32_t(1))).get();
    EXPECT_EQ(item->AddRef(), 1u);
    EXPECT_EQ(item->Release(), 1u);
    // One release more than there were references. On a counted object this would destroy it; here
    // the item still answers on the next line.
    EXPECT_EQ(item->Release(), 1u);
    EXPECT_EQ(item->Name(), "alpha");
    // Removing alpha frees it, taking the live count from 3 to 2. The pointer item must not be
    // used from here on.
    sample->removeFirst();
    EXPECT_EQ(TSample::s_live, 2);
}

TEST(TAutoIntfObjectEx, UncountedObjectLivesUntilItsCreatorFreesIt)
{
    auto *s = new TSample;
    // Counting is off unless the creator switches it on. While it is off, AddRef and Release both
    // answer 1 and change nothing, however they are paired.
    EXPECT_FALSE(s->CountedObject());
    EXPECT_EQ(s->AddRef(), 1u);
    EXPECT_EQ(s->Release(), 1u);
    EXPECT_EQ(s->Release(), 1u);
    {
        // Taking and dropping a smart pointer goes through the same AddRef and Release, so the
        // object outlives this block.
        ComPtr<ISample> p(s);
    }
    EXPECT_EQ(TSample::s_live, 1);
    // switched on: the first AddRef gives 1 and its Release frees the object
    s->setCountedObject(true);
    // The calls made while counting was off have left no trace, so the count begins at 1 here.
    EXPECT_EQ(s->ObjAddRef(), 1u);
    // The release that reaches 0 deletes the object, so s must not be touched afterwards.
    EXPECT_EQ(s->ObjRelease(), 0u);
    EXPECT_EQ(TSample::s_live, 0);
}

// An interface that the sample's type library does not list. Its id serves below to make the
// lookup in the constructor fail.
struct IOther : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IOther, IDispatch, "{3D0F7E61-3E55-4C3B-9E6B-0A5D1C2B70FF}")

namespace {

// Publishes a Qt property, but can be built without a type library. That shows that a published
// property alone is not enough for late binding.
class TBare final : public TAutoIntfObjectEx<IOther>
{
    Q_OBJECT
    Q_PROPERTY(int Answer READ Answer)
public:
    TBare(const TypeLib *lib, const IID &iid) : TAutoIntfObjectEx(lib, iid) {}
    int Answer() const { return 42; }
};
} // namespace

TEST(TAutoIntfObjectEx, WithoutTypeInformationLateBindingFailsCleanly)
{
    // An object on the stack is possible because counting is off by default, so a stray Release
    // does not try to delete it.
    TBare bare(nullptr, GUID_NULL);
    uint32_t count = 0;
    EXPECT_EQ(bare.GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(bare.InterfaceSupportsErrorInfo(IID_IOther), S_FALSE);
    // The object was built with GUID_NULL as its interface id, so that is the id it vouches for.
    EXPECT_EQ(bare.InterfaceSupportsErrorInfo(GUID_NULL), S_OK);
    // The pointer starts out non-null so that the check two lines down proves the failing call
    // cleared it. The value is not meant to be dereferenced.
    ITypeInfo *info = reinterpret_cast<ITypeInfo *>(&bare);
    EXPECT_EQ(bare.GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    const QString name = "Answer";
    DISPID id = 0;
    // Answer exists as a property, yet names are resolved through the type library, and there is
    // none.
    EXPECT_EQ(bare.GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(bare.Invoke(1, GUID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    // a library that lacks the interface: the object is not constructed
    try {
        // The constructor throws, so there is no half-built object to release.
        TBare wrong(&SampleTypeLib(), IID_IOther);
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), TYPE_E_ELEMENTNOTFOUND);
    }
}

TEST(TAutoIntfObjectEx, DispatchExFindsAndInvokesTheRestIsNotImplemented)
{
    TSample s;
    DISPID id = 0;
    // A name in lower case is found with no flags given; the lookup ignores case here too.
    EXPECT_EQ(s.GetDispID("count", 0, &id), S_OK);
    // A leftover value shows that the call replaces the result. The new sample has no items, so 0
    // is expected.
    Variant result("stale");
    EXCEPINFO info;
    DISPPARAMS none;
    EXPECT_EQ(s.InvokeEx(id, 0, DISPATCH_PROPERTYGET, &none, &result, &info, nullptr), S_OK);
    EXPECT_EQ(result, Variant(int32_t(0)));
    EXPECT_EQ(s.DeleteMemberByName("Count", 0), E_NOTIMPL);
    EXPECT_EQ(s.GetNextDispID(0, 0, &id), E_NOTIMPL);
    IUnknown *parent = reinterpret_cast<IUnknown *>(&s);
    EXPECT_EQ(s.GetNameSpaceParent(&parent), E_NOTIMPL);
    EXPECT_EQ(parent, nullptr);
}

TEST(TAutoIntfObjectEx, ExceptionWithoutTextSetsNoDescription)
{
    TSample s;
    try {
        throw EOleSysError(E_ACCESSDENIED, QString(" ").trimmed() + "", 0);
    } catch (...) {
        // EOleSysError fills an empty text from the code; a bare Exception does not
    }
    try {
        throw Exception(QString());
    } catch (...) {
        // SafeCallException takes no argument and works on the exception being handled, so it has
        // to be called inside the catch block. An exception without a code of its own becomes
        // E_UNEXPECTED.
        EXPECT_EQ(s.SafeCallException(), E_UNEXPECTED);
    }
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    // Both start values differ from the expected ones, so the checks below prove that the getters
    // wrote something.
    QString description = "unset";
    uint32_t help = 99;
    info->GetDescription(&description);
    info->GetHelpContext(&help);
    EXPECT_TRUE(description.isEmpty());
    EXPECT_EQ(help, 0u);
}

namespace {
// Derived from IUnknown alone, so lifetime can be tested without type information or late binding.
struct IPlain : IUnknown
{
    virtual int Value() = 0;
};
} // namespace
VELTRIX_DECLARE_INTERFACE(IPlain, IUnknown, "{3D0F7E61-3E55-4C3B-9E6B-0A5D1C2B70FE}")

namespace {
// The base class supplies the counting rule, so two rules can be compared with the same body. The
// live counter belongs to the caller and has to outlast the object, whose destructor still writes
// to it.
template <class Base>
class TPlain : public Base
{
public:
    explicit TPlain(int *live) : m_live(live) { ++*m_live; }
    ~TPlain() override { --*m_live; }
    int Value() override { return 5; }

private:
    int *m_live;
};
} // namespace

TEST(TInterfacedObjectEx, CountingDecidesWhetherTheLastReleaseFrees)
{
    int live = 0;
    // Raw pointers are kept because the references taken in the loop do not free these objects;
    // both are used again after it.
    auto *uncounted = new TPlain<TInterfacedObjectEx<IPlain>>(&live);
    auto *never = new TPlain<TNotCountedInterfacedObject<IPlain>>(&live);
    for (IPlain *p : {static_cast<IPlain *>(uncounted), static_cast<IPlain *>(never)}) {
        ComPtr<IPlain> ref(p);
        ComPtr<IUnknown> unknown = ref.as<IUnknown>();
        ASSERT_TRUE(unknown);
    }
    EXPECT_EQ(live, 2) << "releasing the last reference leaves both alive";
    never->setCountedObject(true); // has no effect on a never-counted object
    { ComPtr<IPlain> ref(never); }
    EXPECT_EQ(live, 2);
    // Only an explicit delete ends a never-counted object. It takes live from 2 to 1, and the
    // switched-on object below brings it to 0 with its last reference.
    delete never;
    uncounted->setCountedObject(true);
    { ComPtr<IPlain> ref(uncounted); }
    EXPECT_EQ(live, 0);
}

#include "AutomationObjectTest.moc"
