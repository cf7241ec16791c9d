// The automation faces of the symbols model, called by name as scripts call
// them: Item by position, name and a text passed by reference, the values of
// variables read and written, value tables, property sets, and objects
// whose model went away.
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "veltrix/connections/ConnectionAuto.h"

#include <QStringList>

namespace {

// The tests call the automation objects by member name through IDispatch and check the answers
// against known contents of the engine file or against the model reached directly through manager.
// SetUp loads that file by giving its name to a connection and keeps the manager's automation
// object as root, from which files, symbols, multiplexers and variables are reached. Comparing
// interface pointers shows that one model object hands out the same automation object again.
// Clearing the connection's file name unloads the file, and the last two tests use this to see
// what remains of objects and collections.
class Automation : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the manager, the connections and the engine path used below come from
        // the base fixture.
        ManagerFixture::SetUp();
        TConnection *a = add("A");
        a->SetSymbolsFileName(engine);
        // The tests take the first file without checking again. A fatal failure here keeps the
        // test body from running.
        ASSERT_EQ(manager->Count(), 1);
        root = AutoObjectOf(manager);
    }
    Variant get(IDispatch *object, const char *name, const QList<Variant> &args = {})
    {
        return dispatchGet(object, QString::fromLatin1(name), args);
    }
    ComPtr<IDispatch> object(IDispatch *parent, const char *name, const QList<Variant> &args = {})
    {
        return get(parent, name, args).toDispatch();
    }
    Variant get(const ComPtr<IDispatch> &o, const char *name, const QList<Variant> &args = {})
    {
        return get(o.get(), name, args);
    }
    ComPtr<IDispatch> object(const ComPtr<IDispatch> &o, const char *name, const QList<Variant> &args = {})
    {
        return object(o.get(), name, args);
    }
    // A variant holding a variant, as scripts pass their variables.
    static Variant ref(Variant &inner) { return Variant::byRef(&inner); }

    IDispatch *root = nullptr;
};

QStringList entries(IVTProperties *set)
{
    QStringList names;
    // Item counts from 1, so the loop includes Count. The position goes in as a 32-bit integer,
    // the type the position lookups in these tests use.
    for (int i = 1; i <= set->Count(); ++i)
        names << set->Item(Variant(int32_t(i)))->Name();
    return names;
}

} // namespace

TEST_F(Automation, ItemsByPositionNameAndReference)
{
    EXPECT_EQ(get(root, "Count").toInt(), 1);
    ComPtr<IDispatch> file = object(root, "Item", {Variant(int32_t(1))});
    ASSERT_TRUE(file);
    // Positions start at 1; 0 gives an empty result, not an error.
    EXPECT_FALSE(get(root, "Item", {Variant(int32_t(0))}).toDispatch());
    // A file is found by its full name and by its title, in both cases without regard to upper and
    // lower case.
    EXPECT_EQ(object(root, "Item", {Variant(engine.toUpper())}), file);
    EXPECT_EQ(object(root, "Item", {Variant(QStringLiteral("engine"))}), file);
    EXPECT_EQ(get(file, "Title").toString(), QStringLiteral("Engine"));
    EXPECT_EQ(get(file, "Count").toInt(), 3);
    EXPECT_EQ(object(file, "Parent"), root);

    ComPtr<IDispatch> motor = object(file, "Item", {Variant(QStringLiteral("mOtOr"))});
    ASSERT_TRUE(motor);
    EXPECT_EQ(get(motor, "Name").toString(), QStringLiteral("Motor"));
    EXPECT_EQ(get(motor, "CanId").toInt(), 0x100);
    EXPECT_EQ(object(motor, "Collection"), file);
    // One past the three symbols: the upper end is checked like the lower one.
    EXPECT_FALSE(get(file, "Item", {Variant(int32_t(4))}).toDispatch());
    EXPECT_FALSE(get(file, "Item", {Variant(1.0)}).toDispatch()); // other types find nothing

    ComPtr<IDispatch> body = object(file, "Item", {Variant(int32_t(2))});
    ComPtr<IDispatch> muxes = object(body, "Multiplexers");
    EXPECT_EQ(get(muxes, "Count").toInt(), 2);
    ComPtr<IDispatch> lights = object(muxes, "Item", {Variant(QStringLiteral("lights"))});
    EXPECT_EQ(get(lights, "MuxValue").toInt(), 2);
    // This index counts from 0, unlike Item. Index 0 holds the multiplexer value 2, and index 8
    // yields 0 instead of an error.
    EXPECT_EQ(get(lights, "MuxData", {Variant(int32_t(0))}).toInt(), 2);
    EXPECT_EQ(get(lights, "MuxData", {Variant(int32_t(8))}).toInt(), 0);
    EXPECT_EQ(object(lights, "Parent"), body);
    EXPECT_FALSE(get(body, "DefaultMultiplexer").toDispatch()); // it has a multiplexer field

    // The inner ComPtr is a temporary that lives until the end of the full expression, so the raw
    // pointer stays valid during the outer call.
    ComPtr<IDispatch> vars = object(object(motor, "DefaultMultiplexer").get(), "Variables");
    // ref takes the address of these variants, so they have to outlive the calls. A text of digits
    // counts as a position, "2" being the second variable, and other text as a name in any case.
    Variant two(QStringLiteral("2"));
    Variant temp(QStringLiteral("TEMP"));
    EXPECT_EQ(get(object(vars, "Item", {ref(two)}).get(), "Name").toString(), QStringLiteral("Temp"));
    EXPECT_EQ(get(object(vars, "Item", {ref(temp)}).get(), "Name").toString(), QStringLiteral("Temp"));
    ComPtr<IDispatch> rpm = object(vars, "Item", {Variant(int32_t(1))});
    EXPECT_EQ(get(rpm, "QualifiedName").toString(), QStringLiteral("Engine.Motor.Rpm"));
    EXPECT_EQ(get(rpm, "Unit").toString(), QStringLiteral("rpm"));
    EXPECT_EQ(get(rpm, "Attribute", {Variant(int32_t(0))}).toString(), QString());
    EXPECT_EQ(object(rpm, "Collection"), vars);
}

TEST_F(Automation, ValuesAreReadAndWrittenOnTheMultiplexerData)
{
    // The C++ methods count from 0, so this is the symbol that scripts get with Item(1).
    TMultiplexer *motor = manager->ItemAt(0)->Item(0)->DefaultMultiplexer();
    const uint8_t bytes[8] = {0x10, 0x27, 0xE2, 0x34, 0x02, 0x03, 0, 0}; // rpm raw 10000, temp -30 + -40
    motor->SetData(bytes, 8, 5);
    ComPtr<IDispatch> vars(AutoObjectOf(&motor->Variables()));
    ComPtr<IDispatch> rpm = object(vars, "Item", {Variant(QStringLiteral("Rpm"))});
    ComPtr<IDispatch> temp = object(vars, "Item", {Variant(QStringLiteral("Temp"))});
    // With the low byte first, 10 27 is 0x2710 = 10000, and 10000 * 0.25 = 2500. E2 as a signed
    // byte is -30, and the offset of -40 makes it -70.
    EXPECT_DOUBLE_EQ(get(rpm, "Value").toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(get(temp, "Value").toDouble(), -70.0);
    // Writing runs the scaling backwards: 1000 / 0.25 = 4000 = 0x0FA0, stored as A0 0F. Byte 2
    // belongs to Temp and has to keep its E2.
    dispatchPut(rpm.get(), QStringLiteral("Value"), Variant(1000.0));
    // Only the variable's bits change.
    EXPECT_EQ(motor->Data().GetData8(0), 0xA0);
    EXPECT_EQ(motor->Data().GetData8(1), 0x0F);
    EXPECT_EQ(motor->Data().GetData8(2), 0xE2);
    EXPECT_DOUBLE_EQ(get(temp, "Value").toDouble(), -70.0);

    ComPtr<IDispatch> gear = object(vars, "Item", {Variant(QStringLiteral("Gear"))});
    ComPtr<IDispatch> table = object(gear, "Enum");
    ASSERT_TRUE(table);
    EXPECT_EQ(get(gear, "EnumName").toString(), QStringLiteral("Gear"));
    EXPECT_EQ(get(table, "FindString", {Variant(int32_t(1))}).toString(), QStringLiteral("First"));
    EXPECT_EQ(get(table, "FindOrdinal", {Variant(QStringLiteral("high"))}).toInt(), 2);
    // FindString and FindOrdinal search by value and by text, while GetOrdinal and GetString take
    // a position from 1. Outside the three entries they give -1 and an empty text.
    EXPECT_EQ(get(table, "GetOrdinal", {Variant(int32_t(0))}).toInt(), -1);
    EXPECT_EQ(get(table, "GetString", {Variant(int32_t(4))}).toString(), QString());
    dispatchCall(table.get(), QStringLiteral("Add"), {Variant(int32_t(9)), Variant(QStringLiteral("Reverse"))});
    EXPECT_EQ(get(table, "Count").toInt(), 4);

    // Value tables of the manager: automatic names, removal keeps the table alive.
    ComPtr<IDispatch> globals = object(root, "Enums");
    ComPtr<IDispatch> made = object(globals, "Add");
    EXPECT_EQ(get(made, "Name").toString(), QStringLiteral("Enum1"));
    Variant one(QStringLiteral("1"));
    EXPECT_EQ(object(globals, "Item", {ref(one)}), made);
    EXPECT_EQ(object(globals, "Parent"), root);
    // Remove is given the object itself. The reference in made keeps the table usable afterwards,
    // with its name but without a collection.
    dispatchCall(globals.get(), QStringLiteral("Remove"), {Variant(made.get())});
    EXPECT_EQ(get(globals, "Count").toInt(), 0);
    EXPECT_EQ(get(made, "Name").toString(), QStringLiteral("Enum1"));
    EXPECT_FALSE(get(made, "Collection").toDispatch());
}

TEST_F(Automation, PropertySetsFollowTheSymbolsShape)
{
    TSymbols *s = manager->ItemAt(0);
    // Taking IUnknown lets the manager, files, symbols, multiplexers and variables all go through
    // the same helper.
    auto setOf = [](IUnknown *o) { return queryInterface<IVTPropertiesProvider>(o)->Properties(); };
    // Motor: one multiplexer, no multiplexer field, receive only.
    EXPECT_EQ(entries(setOf(AutoObjectOf(s->Item(0))).get()),
              QStringList({"NameStr", "Comment", "CanIdStr", "CanIdHexStr", "Direction", "TypeStr", "DisplayMode",
                           "DataLength", "IsTraced", "MinInterval", "Timeout"}));
    // Body has a multiplexer field: none of the single multiplexer's entries.
    EXPECT_EQ(entries(setOf(AutoObjectOf(s->Item(1))).get()),
              QStringList({"NameStr", "Comment", "CanIdStr", "CanIdHexStr", "Direction", "TypeStr"}));
    ComPtr<IVTProperties> file = setOf(AutoObjectOf(s));
    EXPECT_EQ(file->ObjectName(), QStringLiteral("Engine"));
    EXPECT_TRUE(entries(file.get()).contains(QStringLiteral("BRS")));
    ComPtr<IVTProperties> range = setOf(AutoObjectOf(s->Item(2)));
    EXPECT_EQ(range->Item(Variant(QStringLiteral("CanIdHexStr")))->AsString(), QStringLiteral("300h-3FF"));
    // Index 1 counted from 0 is the second multiplexer, the one with the value 2.
    TMultiplexer *lights = s->Item(1)->Multiplexers().Item(1);
    ComPtr<IVTProperties> mux = setOf(AutoObjectOf(lights));
    EXPECT_EQ(mux->Item(Variant(QStringLiteral("Value")))->AsInteger(), 2);
    EXPECT_EQ(mux->Item(Variant(QStringLiteral("ByteOrder")))->AsString(), QStringLiteral("Intel"));
    ComPtr<IVTProperties> var = setOf(AutoObjectOf(lights->Variables().Item(0)));
    EXPECT_FALSE(entries(var.get()).contains(QStringLiteral("SPN"))); // no SPN, no J1939 entries
    // Compared as a number, so the way the text writes its decimals does not matter.
    EXPECT_EQ(var->Item(Variant(QStringLiteral("Factor")))->AsString().toDouble(), 0.5);
    EXPECT_EQ(entries(setOf(root).get()), QStringList({"Count"}));
}

TEST_F(Automation, ObjectsOfAnUnloadedFileAreDisconnected)
{
    // These references keep the automation objects alive beyond the model, which is the state
    // under test.
    ComPtr<IDispatch> file = object(root, "Item", {Variant(int32_t(1))});
    ComPtr<IDispatch> motor = object(file, "Item", {Variant(int32_t(1))});
    connections->GetItem(0)->SetSymbolsFileName(QString());
    ASSERT_EQ(manager->Count(), 0);
    Variant out;
    // The same lost model shows in two ways: a call through Invoke returns an error code, while
    // the direct interface call below throws.
    EXPECT_EQ(tryDispatchInvoke(motor.get(), DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &out, nullptr, nullptr),
              RPC_E_DISCONNECTED);
    EXPECT_THROW(queryInterface<IVTSymbol>(motor.get())->Name(), EOleSysError);
    // The manager itself still exists, so its object goes on answering.
    EXPECT_EQ(get(root, "Count").toInt(), 0);
}

TEST_F(Automation, AConnectionHandsOutItsCollection)
{
    // The connection knows its symbols only as IConnectionSymbols; this callback casts them back
    // to TSymbols to find their automation object.
    ReceiveSeams().symbolsAutoObject = [](IConnectionSymbols *s) {
        return ComPtr<IVTSymbols>(AutoObjectOf(dynamic_cast<TSymbols *>(s)));
    };
    IVTConnection *connection = connections->GetItem(0)->AutoObject();
    // Converted to IDispatch so that both sides compare pointers of the same interface.
    EXPECT_EQ(ComPtr<IDispatch>(connection->Symbols().get()), object(root, "Item", {Variant(int32_t(1))}));
    connections->GetItem(0)->SetSymbolsFileName(QString());
    EXPECT_FALSE(connection->Symbols());
    // The callback is shared state outside the fixture, so it is taken out again for the tests
    // that follow.
    ReceiveSeams().symbolsAutoObject = nullptr;
}
