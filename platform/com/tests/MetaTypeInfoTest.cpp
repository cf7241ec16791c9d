// The generic late binding on a plain QObject, through a minimal IDispatch.
#include "platform/com/ComObject.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

namespace {

const IID IID_ICalculator = "{6B1E0B52-33D4-4B8E-8F0F-8C1D5E1F3A01}"_guid;

class Calculator : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("DispId:Total", "0")
    Q_CLASSINFO("DispId:Add", "7")
    Q_PROPERTY(int Total READ Total WRITE setTotal)
    Q_PROPERTY(QString Label READ Label)

public:
    int Total() const { return m_total; }
    void setTotal(int v) { m_total = v; }
    QString Label() const { return QStringLiteral("calc"); }

    Q_INVOKABLE int Add(int a, int b = 10) { return m_total = a + b; }
    Q_INVOKABLE void Split(double value, int &whole, Variant &rest)
    {
        whole = static_cast<int>(value);
        rest = Variant(value - whole);
    }
    Q_INVOKABLE QString Kind(const Variant &v) { return QString::number(v.vt()); }
    Q_INVOKABLE double Divide(double a, double b)
    {
        if (b == 0)
            throw EOleSysError(DISP_E_DIVBYZERO, QStringLiteral("Division of %1 by zero").arg(a));
        return a / b;
    }

private:
    int m_total = 0;
};

class CalculatorDispatch : public ComObject<IDispatch>
{
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 1; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **info) override
    {
        *info = MetaTypeInfo::create(&Calculator::staticMetaObject, IID_ICalculator).detach();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        return MetaTypeInfo::idsOfNames(&Calculator::staticMetaObject, names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *info, uint32_t *argErr) override
    {
        return MetaTypeInfo::invoke(&calc, IID_ICalculator, id, flags, params, result, info, argErr);
    }
    Calculator calc;
};

} // namespace

// Interface types in published signatures: the late binding learns their
// IIDs from VELTRIX_DECLARE_INTERFACE, for an interface at global scope and
// for one in an anonymous namespace, whose meta type name is qualified.
struct IShape : IUnknown
{
    virtual int Sides() = 0;
};
VELTRIX_DECLARE_INTERFACE(IShape, IUnknown, "{6B1E0B52-33D4-4B8E-8F0F-8C1D5E1F3A02}")

namespace {
struct ICorner : IUnknown
{
    virtual int Angle() = 0;
};
// Never declared with the macro: the late binding cannot know its IID.
struct IUnlisted : IUnknown
{
};
} // namespace
VELTRIX_DECLARE_INTERFACE(ICorner, IUnknown, "{6B1E0B52-33D4-4B8E-8F0F-8C1D5E1F3A03}")

namespace {

class Square : public ComObject<IShape, ICorner>
{
public:
    int Sides() override { return 4; }
    int Angle() override { return 90; }
};

class Corner : public ComObject<ICorner>
{
public:
    int Angle() override { return 45; }
};

class Geometry : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE int SidesOf(ComPtr<IShape> shape) { return shape ? shape->Sides() : -1; }
    Q_INVOKABLE int AngleOf(ICorner *corner) { return corner ? corner->Angle() : -1; }
    Q_INVOKABLE ComPtr<IShape> Same(ComPtr<IShape> shape) { return shape; }
    Q_INVOKABLE int Unlisted(IUnlisted *p) { return p ? 1 : 0; }
};

class GeometryDispatch : public ComObject<IDispatch>
{
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        return MetaTypeInfo::idsOfNames(&Geometry::staticMetaObject, names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *info, uint32_t *argErr) override
    {
        return MetaTypeInfo::invoke(&geometry, GUID_NULL, id, flags, params, result, info, argErr);
    }
    Geometry geometry;
};

struct Call
{
    QString name;
    uint16_t flags;
    QList<Variant> args;
    HRESULT result;
    Variant value;
};

class MetaTypeInfoTest : public ::testing::Test
{
protected:
    ComPtr<CalculatorDispatch> d = makeComObject<CalculatorDispatch>();
};

} // namespace

TEST_F(MetaTypeInfoTest, DispidsComeFromClassInfoAndDeclarationOrder)
{
    const QString names[] = {"total", "ADD", "Label", "Split", "nothing"};
    DISPID ids[1];
    EXPECT_EQ(d->GetIDsOfNames(GUID_NULL, &names[0], 1, 0, ids), S_OK);
    EXPECT_EQ(ids[0], DISPID_VALUE);
    EXPECT_EQ(d->GetIDsOfNames(GUID_NULL, &names[1], 1, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(d->GetIDsOfNames(GUID_NULL, &names[2], 1, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(d->GetIDsOfNames(GUID_NULL, &names[3], 1, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(d->GetIDsOfNames(GUID_NULL, &names[4], 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    ComPtr<ITypeInfo> info;
    d->GetTypeInfo(0, 0, info.put());
    QStringList members;
    info->GetMembers(&members, nullptr);
    EXPECT_EQ(members, QStringList({"Total", "Label", "Add", "Split", "Kind", "Divide"}));
}

TEST_F(MetaTypeInfoTest, CallsByNameWithConversionsAndOptionalArguments)
{
    const Call calls[] = {
        {"Add", DISPATCH_METHOD, {Variant("5"), Variant(int16_t(2))}, S_OK, Variant(int32_t(7))},
        {"Add", DISPATCH_METHOD, {Variant(int32_t(5))}, S_OK, Variant(int32_t(15))},
        {"Add", DISPATCH_METHOD, {Variant(int32_t(5)), Variant::missing()}, S_OK, Variant(int32_t(15))},
        {"Total", DISPATCH_PROPERTYGET, {}, S_OK, Variant(int32_t(15))},
        {"Label", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, S_OK, Variant("calc")},
        {"Kind", DISPATCH_METHOD, {Variant(true)}, S_OK, Variant(QString::number(VT_BOOL))},
    };
    for (const Call &c : calls) {
        Variant result;
        EXPECT_EQ(tryDispatchInvoke(d.get(), dispatchId(d.get(), c.name), c.flags, c.args, &result, nullptr, nullptr), c.result)
            << c.name.toStdString();
        EXPECT_EQ(result, c.value) << c.name.toStdString();
    }
    dispatchPut(d.get(), "Total", Variant("99"));
    EXPECT_EQ(d->calc.Total(), 99);
}

TEST_F(MetaTypeInfoTest, OutParametersReachByReferenceArguments)
{
    int32_t whole = 0;
    Variant rest;
    dispatchCall(d.get(), "Split", {Variant(3.25), Variant::byRef(&whole), Variant::byRef(&rest)});
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(rest, Variant(0.25));
    // a Variant parameter sees the reference itself
    Variant inner(int32_t(1));
    EXPECT_EQ(dispatchCall(d.get(), "Kind", {Variant::byRef(&inner)}),
              Variant(QString::number(VT_BYREF | VT_VARIANT)));
}

TEST_F(MetaTypeInfoTest, BadCallsGiveAutomationErrorsNotCrashes)
{
    const Call calls[] = {
        {"Add", DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT, Variant()},
        {"Add", DISPATCH_METHOD, {Variant(int32_t(1)), Variant(int32_t(2)), Variant(int32_t(3))}, DISP_E_BADPARAMCOUNT, Variant()},
        {"Add", DISPATCH_METHOD, {Variant("one")}, DISP_E_TYPEMISMATCH, Variant()},
        {"Add", DISPATCH_METHOD, {Variant(int64_t(1) << 40)}, DISP_E_OVERFLOW, Variant()},
        {"Add", DISPATCH_METHOD, {Variant::missing(), Variant(int32_t(1))}, DISP_E_PARAMNOTOPTIONAL, Variant()},
        {"Add", DISPATCH_METHOD, {Variant::null()}, DISP_E_TYPEMISMATCH, Variant()},
        {"Label", DISPATCH_PROPERTYPUT, {Variant("x")}, DISP_E_MEMBERNOTFOUND, Variant()},
        {"Total", DISPATCH_PROPERTYPUT, {Variant("x")}, DISP_E_TYPEMISMATCH, Variant()},
        {"Label", DISPATCH_METHOD, {Variant(int32_t(1))}, DISP_E_BADPARAMCOUNT, Variant()},
    };
    for (const Call &c : calls) {
        Variant result;
        uint32_t argErr = 99;
        EXPECT_EQ(tryDispatchInvoke(d.get(), dispatchId(d.get(), c.name), c.flags, c.args, &result, nullptr, &argErr), c.result)
            << c.name.toStdString() << " with " << c.args.size() << " arguments";
        if (c.result == DISP_E_TYPEMISMATCH && c.name == "Add") {
            EXPECT_EQ(argErr, 0u); // the only argument, counted from the end
        }
    }
    Variant result;
    EXPECT_EQ(tryDispatchInvoke(d.get(), 12345, DISPATCH_METHOD, {}, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    DISPID named = 1;
    Variant arg(int32_t(1));
    DISPPARAMS p{&arg, &named, 1, 1};
    EXPECT_EQ(d->Invoke(7, GUID_NULL, 0, DISPATCH_METHOD, &p, &result, nullptr, nullptr), DISP_E_NONAMEDARGS);
    DISPPARAMS broken{nullptr, nullptr, 2, 0};
    EXPECT_EQ(d->Invoke(7, GUID_NULL, 0, DISPATCH_METHOD, &broken, &result, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(MetaTypeInfoTest, ExceptionsBecomeExceptionInfoAndComeBackAsExceptions)
{
    Variant result;
    EXCEPINFO info;
    EXPECT_EQ(tryDispatchInvoke(d.get(), dispatchId(d.get(), "Divide"), DISPATCH_METHOD,
                                {Variant(int32_t(3)), Variant(int32_t(0))}, &result, &info, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, DISP_E_DIVBYZERO);
    EXPECT_EQ(info.bstrDescription, "Division of 3 by zero");
    try {
        dispatchCall(d.get(), "Divide", {Variant(int32_t(3)), Variant(int32_t(0))});
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_DIVBYZERO);
        EXPECT_EQ(e.message(), "Division of 3 by zero");
    }
    try {
        dispatchCall(d.get(), "Add", {Variant("x"), Variant(int32_t(1))});
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e.message(), "Type mismatch (argument 1 of 'Add')");
    }
    EXPECT_THROW(dispatchCall(d.get(), "Missing"), EOleException);
}

TEST(MetaTypeInfoInterfaces, InterfaceParametersAreQueriedForTheirOwnInterface)
{
    ComPtr<GeometryDispatch> g = makeComObject<GeometryDispatch>();
    ComPtr<IUnknown> square(static_cast<IShape *>(new Square));
    ComPtr<IUnknown> corner(static_cast<ICorner *>(new Corner));
    const Call calls[] = {
        {"SidesOf", DISPATCH_METHOD, {Variant(square.get())}, S_OK, Variant(int32_t(4))},
        {"AngleOf", DISPATCH_METHOD, {Variant(square.get())}, S_OK, Variant(int32_t(90))},
        {"AngleOf", DISPATCH_METHOD, {Variant(corner.get())}, S_OK, Variant(int32_t(45))},
        {"AngleOf", DISPATCH_METHOD, {Variant(static_cast<IUnknown *>(nullptr))}, S_OK, Variant(int32_t(-1))},
        // an object without the parameter's interface, a value that is no object
        {"SidesOf", DISPATCH_METHOD, {Variant(corner.get())}, DISP_E_TYPEMISMATCH, Variant()},
        {"SidesOf", DISPATCH_METHOD, {Variant(int32_t(4))}, DISP_E_TYPEMISMATCH, Variant()},
        {"Unlisted", DISPATCH_METHOD, {Variant(square.get())}, DISP_E_TYPEMISMATCH, Variant()},
    };
    for (int round = 0; round < 2; ++round) { // the second round finds the types it has met
        for (const Call &c : calls) {
            Variant result;
            EXPECT_EQ(tryDispatchInvoke(g.get(), dispatchId(g.get(), c.name), c.flags, c.args, &result, nullptr, nullptr),
                      c.result)
                << c.name.toStdString() << " round " << round;
            EXPECT_EQ(result, c.value) << c.name.toStdString() << " round " << round;
        }
    }
    const Variant same = dispatchCall(g.get(), "Same", {Variant(square.get())});
    EXPECT_TRUE(sameObject(same.toUnknown().get(), square.get()));
}

#include "MetaTypeInfoTest.moc"
