// Property sets bound to the published properties of an owner object.
#include "common/automation/Properties.h"
#include "SampleAutomation.h"
#include "common/DateTimeFormat.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

namespace {

const GUID GUID_TestMode = "{5B8E2C11-7A40-4F6C-9E3D-2B1A0C9F8E01}"_guid;

// Takes the interfaces of the real properties library and adds one enumeration. Its values 1, 3
// and 5 differ from the positions 1, 2 and 3, so a mix-up of the two shows at once. The last
// member has no description, which leads to the fallback to its name.
const TypeLib &testLib()
{
    static const TypeLib lib("{5B8E2C11-7A40-4F6C-9E3D-2B1A0C9F8E00}"_guid, "PropTest", 1, 0,
                             VTPropertiesTypeLib().interfaces(),
                             {{GUID_TestMode, "TestMode", {{"tmFirst", 1, "First"}, {"tmThird", 3, "Third"}, {"tmFive", 5, ""}}, ""}});
    return lib;
}

// The object behind a dotted name such as Font.Size.
class TFontInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Size READ Size WRITE setSize)
public:
    int Size() const { return m_size; }
    void setSize(int v) { m_size = v; }
    int m_size = 9;
};

// The owner whose Qt properties the sets bind to. Its setters write their name to log, so a test
// can tell a real write from one that was skipped. Title has no setter and is therefore read-only;
// Font gives an object and cannot be bound by itself.
class TConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(double Ratio READ Ratio WRITE setRatio)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(qint64 Big READ Big WRITE setBig)
    Q_PROPERTY(TFontInfo *Font READ Font)
public:
    QString Name() const { return m_name; }
    void setName(const QString &v) { m_name = v; log << "Name"; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; log << "Enabled"; }
    int Count() const { return m_count; }
    void setCount(int v) { m_count = v; log << "Count"; }
    double Ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; log << "Ratio"; }
    QString Title() const { return QStringLiteral("fixed"); }
    int Mode() const { return m_mode; }
    void setMode(int v) { m_mode = v; log << "Mode"; }
    qint64 Big() const { return m_big; }
    void setBig(qint64 v) { m_big = v; log << "Big"; }
    // Points at a member, so the font object lives exactly as long as its owner.
    TFontInfo *Font() { return &m_font; }

    QString m_name = QStringLiteral("CAN1");
    bool m_enabled = true;
    int m_count = 4;
    double m_ratio = 0.5;
    int m_mode = 1;
    qint64 m_big = 1;
    TFontInfo m_font;
    QStringList log;
};

// The host's application as far as a timestamp row asks it: its time format.
class TTimeFormatApp final : public TAutoIntfObjectEx<ISampleItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ISampleItem")
    Q_PROPERTY(QString TimeFormat READ TimeFormat)

public:
    // Name and Value are there because the interface demands them. The timestamp test needs
    // TimeFormat alone, which is read by name.
    TTimeFormatApp() : TAutoIntfObjectEx(&SampleTypeLib(), IID_ISampleItem) {}
    QString Name() override { return {}; }
    int32_t Value() override { return 0; }
    QString TimeFormat() const { return QStringLiteral("hh:nn:ss.zzz.x"); }
};

class TPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No application is passed here, while testLib supplies the enumeration. The reference on
        // the next line owns the set; the raw pointer gives access to members that the interface
        // lacks.
        set = new TProperties(&owner, nullptr, &VTPropertiesTypeLib(), &testLib());
        ref = ComPtr<IVTProperties>(set);
        // The set's two handlers run around a write, the first before the owner's value changes
        // and the second after it. Both lambdas write to events in this fixture.
        set->OnPropertyChange = [this](TProperty *p) { events << "change " + p->Name(); };
        set->OnPropertyChanged = [this](TProperty *p) { events << "changed " + p->Name(); };
    }
    TConnection owner;
    TProperties *set = nullptr;
    ComPtr<IVTProperties> ref;
    QStringList events;
};

} // namespace

TEST_F(TPropertiesTest, KindsAreDetectedFromThePublishedProperty)
{
    // With the kind given as unknown, Add derives it from the C++ type of the property: bool,
    // double and qint64 in these three lines.
    EXPECT_EQ(set->Add(nullptr, "General", "Enabled", "Enabled", "", vtPropertyTypeUnknown)->Type(), vtPropertyTypeBool);
    EXPECT_EQ(set->Add(nullptr, "General", "Ratio", "Ratio", "", vtPropertyTypeUnknown)->Type(), vtPropertyTypeFloat);
    EXPECT_EQ(set->Add(nullptr, "General", "Big", "Big", "", vtPropertyTypeUnknown)->Type(), vtPropertyTypeInt64);
    struct Case
    {
        QString name;
        QString error;
    };
    // The three ways a name can fail: a type with no matching kind, a missing property, and a
    // missing object in front of the dot. The messages carry the full class name.
    const Case cases[] = {
        {"Font", "Property TConnection.Font of unsupported type."},
        {"Missing", "No published property Missing defined in TConnection"},
        {"Nothing.Size", "Object property Nothing not found in TConnection"},
    };
    for (const Case &c : cases) {
        try {
            set->Add(nullptr, "General", c.name, c.name, "", vtPropertyTypeUnknown);
            ADD_FAILURE() << c.name.toStdString();
        } catch (const EOleSysError &e) {
            EXPECT_EQ(e.message(), c.error);
        }
    }
    EXPECT_EQ(set->Count(), 3) << "a failed Add adds nothing";
    // The leading T of the class name TConnection is dropped. The object name on the next line is
    // the value of the owner's Name property.
    EXPECT_EQ(set->ObjectType(), "Connection");
    EXPECT_EQ(set->ObjectName(), "CAN1");
}

TEST_F(TPropertiesTest, DottedNameBindsThePropertyOfASubObject)
{
    // The part before the dot is resolved to the sub-object, and the rest is bound there. The full
    // name remains the property's name, and shortName gives the last part.
    TProperty *size = set->Add(nullptr, "Font", "Font.Size", "Size", "", vtPropertyTypeUnknown);
    EXPECT_EQ(size->Name(), "Font.Size");
    EXPECT_EQ(size->shortName(), "Size");
    EXPECT_EQ(size->AsInteger(), 9);
    size->setValue(Variant(int32_t(12)));
    // The write has gone to the font object itself, and the events carry the dotted name.
    EXPECT_EQ(owner.m_font.m_size, 12);
    EXPECT_EQ(events, QStringList({"change Font.Size", "changed Font.Size"}));
}

TEST_F(TPropertiesTest, WritesRunEventsInOrderAndSkipTheValueAlreadyThere)
{
    TProperty *count = set->Add(nullptr, "General", "Count", "Count", "", vtPropertyTypeInteger);
    count->OnChanged = [this](TProperty *) { events << "OnChanged"; };
    // The owner already has 4, so neither an event nor a setter call follows.
    count->setAsInteger(4);
    EXPECT_TRUE(events.isEmpty());
    count->setAsInteger(5);
    // The property's own handler runs between the two handlers of the set.
    EXPECT_EQ(events, QStringList({"change Count", "OnChanged", "changed Count"}));
    // One entry for two assignments: the setter ran for 5 and not for 4.
    EXPECT_EQ(owner.log, QStringList({"Count"}));
    // the text of the current value on a Bool property: nothing, no error
    TProperty *enabled = set->Add(nullptr, "General", "Enabled", "Enabled", "", vtPropertyTypeBool);
    events.clear();
    enabled->setAsString(enabled->AsString());
    EXPECT_TRUE(events.isEmpty());
    // A text that differs from the current one is an error on a Bool property, even though it
    // reads as a Boolean. Callers have to assign Boolean values instead.
    EXPECT_THROW(enabled->setAsString("False"), EOleSysError);
}

// The host's default time format writes the first digit of the microseconds.
TEST(TPropertiesTimestamp, ATimestampRowUsesTheHostsTimeFormatWithItsMicroseconds)
{
    TConnection owner;
    // Not a counted object: the set's reference does not own it.
    TTimeFormatApp app;
    // The cast names the path to IDispatch through ISampleItem. Owner and application are declared
    // before the reference, so they are still there when it releases the set.
    ComPtr<IVTProperties> ref(new TProperties(&owner, static_cast<ISampleItem *>(&app), &VTPropertiesTypeLib(), &testLib()));
    auto *set = static_cast<TProperties *>(ref.get());
    // One microsecond as a fraction of a day: a day has 86400 seconds of 1000000 microseconds.
    const double micro = 1.0 / 86400e6;
    // The time is 42 ms and 150 µs past the second, so the milliseconds print as 042 and the next
    // digit as 1. A double of this size resolves a little better than 1 µs, and 150 lies far
    // enough from 100 and 200 that rounding cannot change that digit.
    owner.m_ratio = EncodeDateTime(2026, 12, 29, 14, 5, 9, 42) + 150 * micro;
    TProperty *stamp = set->Add(nullptr, "", "Ratio", "Stamp", "", vtPropertyTypeTimestamp);
    EXPECT_EQ(stamp->AsString(), "14:05:09.042.1");
}

TEST_F(TPropertiesTest, ValueConversionsFollowTheKindTable)
{
    TProperty *count = set->Add(nullptr, "", "Count", "Count", "", vtPropertyTypeInteger);
    TProperty *ratio = set->Add(nullptr, "", "Ratio", "Ratio", "", vtPropertyTypeFloat);
    TProperty *name = set->Add(nullptr, "", "Name", "Name", "", vtPropertyTypeString);
    TProperty *mode = set->Add(nullptr, "", "Mode", "Mode", "", vtPropertyTypeEnum, GUID_TestMode.toString());
    TProperty *big = set->Add(nullptr, "", "Big", "Big", "", vtPropertyTypeInt64);
    struct Case
    {
        TProperty *property;
        Variant value;
        QString text;
    };
    // The rows run in order on one owner, so a write that is ignored shows the value left by an
    // earlier row. True becomes -1, as automation defines it; 7.9 is cut to 7, not rounded; a text
    // without a number gives 0. For the enumeration the number before the equals sign counts, so
    // "Third" alone gives 0.
    const Case cases[] = {
        {count, Variant(true), "-1"},
        {count, Variant(7.9), "7"},
        {count, Variant("12"), "12"},
        {count, Variant("twelve"), "0"},
        {ratio, Variant(int32_t(3)), "3"},
        {ratio, Variant("2.25"), "2.25"},
        {name, Variant(int32_t(42)), "42"},
        {name, Variant(false), "0"},
        {mode, Variant("3=Third"), "3=Third"},
        {mode, Variant("Third"), ""}, // ordinal 0 has no member text
        {mode, Variant(int32_t(1)), ""},  // ignored: still 0
        {big, Variant(int64_t(1) << 40), "1099511627776"},
        {big, Variant(int32_t(5)), "1099511627776"}, // only VT_I8 reaches an Int64
    };
    for (const Case &c : cases) {
        c.property->setValue(c.value);
        EXPECT_EQ(c.property->AsString(), c.text) << c.property->Name().toStdString() << " := " << c.value.debugText().toStdString();
    }
    // Read from the owner, because the empty text alone does not tell the value 0 from any other
    // number without a member.
    EXPECT_EQ(owner.m_mode, 0);
    EXPECT_EQ(count->AsInteger(), 0);
}

TEST_F(TPropertiesTest, ReadOnlyPropertiesIgnoreWritesAndWrongKindsRaise)
{
    TProperty *title = set->Add(nullptr, "", "Title", "Title", "", vtPropertyTypeUnknown);
    EXPECT_TRUE(title->IsReadOnly());
    // through late binding as the properties window's script clients do
    ComPtr<IDispatch> d(title->dispatch());
    // The write to the read-only property raises no error; it simply has no effect, as the next
    // line shows.
    dispatchPut(d.get(), "Value", Variant("changed"));
    EXPECT_EQ(dispatchGet(d.get(), "Value"), Variant("fixed"));
    try {
        // The wrong kind raises an exception for an integer. AsBoolean further down behaves
        // differently: it reports the text and returns false.
        title->AsInteger();
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.message(), "Property has no Integer type.");
    }
    QString reported;
    // The reporter is set for the class as a whole, not for this property, so it remains in force
    // after the test.
    TProperty::setTypeErrorReporter([&](const QString &text) { reported = text; });
    EXPECT_FALSE(title->AsBoolean());
    EXPECT_EQ(reported, "Property is not of type Boolean.");
    // Replaced before the function ends, because the former one refers to the local variable
    // reported.
    TProperty::setTypeErrorReporter([](const QString &) {});
}

TEST_F(TPropertiesTest, ItemTakesPositionsNamesAndVariantReferences)
{
    set->Add(nullptr, "", "Name", "Name", "", vtPropertyTypeString);
    set->Add(nullptr, "", "Count", "Count", "", vtPropertyTypeInteger);
    EXPECT_EQ(set->Item(Variant("name"))->Name(), "Name");
    // Positions count from 1, so 2 is the property added second.
    EXPECT_EQ(set->Item(Variant(int16_t(2)))->Name(), "Count");
    Variant two("2");
    // Inside a referenced variant a text made of digits counts as a position: "2" gives the second
    // property.
    EXPECT_EQ(set->Item(Variant::byRef(&two))->Name(), "Count");
    Variant zero("0");
    // Zero is not a position, so the text is taken as a name. No property is called that, and the
    // result is Nothing.
    EXPECT_FALSE(set->Item(Variant::byRef(&zero))) << "the text 0 names a property called 0";
    EXPECT_FALSE(set->Item(Variant(2.0))) << "other types give nothing";
    EXPECT_FALSE(set->Item(Variant("unknown")));
    try {
        // A real integer is not checked in that way: 0 is turned into the index 0 - 1 = -1, which
        // is what the message names.
        dispatchInvoke(ref.as<IDispatch>().get(), DISPID_VALUE, DISPATCH_PROPERTYGET, {Variant(int32_t(0))});
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.message(), "List index out of bounds (-1)");
    }
    // For Each over the set by name
    ComPtr<IEnumVARIANT> e = dispatchGet(ref.as<IDispatch>().get(), "_NewEnum").toUnknown().as<IEnumVARIANT>();
    Variant items[3];
    uint32_t fetched = 0;
    // Three are asked for and the set has two, so the enumerator reports a short fetch.
    EXPECT_EQ(e->Next(3, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(dispatchGet(items[1].toDispatch().get(), "Name"), Variant("Count"));
}

TEST_F(TPropertiesTest, EnumerationTextsComeFromTheTypeLibrary)
{
    TProperty *mode = set->Add(nullptr, "", "Mode", "Mode", "", vtPropertyTypeEnum, GUID_TestMode.toString());
    EXPECT_EQ(mode->EnumCount(), 3);
    // Enum takes positions 1 to 3. Positions outside that range give an empty text instead of an
    // error.
    EXPECT_EQ(mode->Enum(0), "");
    EXPECT_EQ(mode->Enum(4), "");
    EXPECT_EQ(mode->Enum(1), "1=First");
    // The third member has the value 5 and no description, so nothing follows the equals sign.
    // AsString below uses the member's name in that place and gives "5=tmFive".
    EXPECT_EQ(mode->Enum(3), "5=");
    // Set behind the property's back: AsString reads the owner each time and needs no event to
    // notice it.
    owner.m_mode = 5;
    EXPECT_EQ(mode->AsString(), "5=tmFive");
    // a GUID the library does not know: count unchanged, texts empty
    TProperty *other = set->Add(nullptr, "", "Count", "Count", "", vtPropertyTypeEnum);
    other->setEnumGUID("{00000000-0000-0000-0000-0000000000AB}");
    EXPECT_EQ(other->EnumCount(), 0);
    EXPECT_EQ(other->AsString(), "");
    // An unknown but well-formed GUID is accepted with empty texts; one that cannot be parsed
    // raises an error.
    EXPECT_THROW(other->setEnumGUID("not a guid"), EOleSysError);
}

TEST_F(TPropertiesTest, AddObjectFreesAFreshSetAndSortIgnoresCase)
{
    TFontInfo font;
    // No reference is taken on this set. AddObject takes over its properties and destroys it, so
    // fresh must not be used after that call.
    auto *fresh = new TProperties(&font, nullptr, &VTPropertiesTypeLib(), nullptr, "font");
    bool freed = false;
    QObject::connect(fresh, &QObject::destroyed, [&] { freed = true; });
    // The minimum is set before the move, to show below that a property's settings survive it.
    fresh->Add(nullptr, "Font", "Size", "Size", "", vtPropertyTypeInteger)->setMin(Variant(int32_t(6)));
    // The kind None adds a row without a value of its own. It becomes the parent of the properties
    // taken over.
    TProperty *first = set->AddObject(nullptr, fresh, "Look", "Font", "Font", "", vtPropertyTypeNone);
    EXPECT_TRUE(freed);
    // The property was called Size in its old set. Here it carries the prefix Font, and Find
    // ignores case.
    TProperty *size = set->Find("font.size");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->parentProperty(), first);
    EXPECT_EQ(size->Min(), Variant(int32_t(6)));
    EXPECT_EQ(size->AsInteger(), 9);

    set->Clear();
    // All three rows are bound to the same property, so the display name is the only thing to sort
    // by.
    for (const char *n : {"beta", "Alpha", "gamma"})
        set->Add(nullptr, "", "Name", n, "", vtPropertyTypeString);
    set->Sort();
    // at counts from 0, unlike Item, which counts from 1.
    EXPECT_EQ(set->at(0)->DisplayName(), "Alpha");
    EXPECT_EQ(set->at(1)->DisplayName(), "beta");
    EXPECT_EQ(set->at(2)->DisplayName(), "gamma");
}

TEST(TPropertiesLifetime, EnumeratedOnDemandAndFreedWithItsLastReference)
{
    TConnection owner;
    bool freed = false;
    int asked = 0;
    {
        // The callback fills the set when its content is first needed, not on construction. It
        // gets the set as an argument because the variable set is not yet assigned at that point.
        auto *set = new TProperties(&owner, nullptr, &VTPropertiesTypeLib(), nullptr, QString(), QString(),
                                    [&](TProperties *s) {
                                        ++asked;
                                        s->Add(nullptr, "", "Name", "Name", "", vtPropertyTypeString);
                                    });
        QObject::connect(set, &QObject::destroyed, [&] { freed = true; });
        ComPtr<IVTProperties> a(set);
        ComPtr<IVTProperties> b = a;
        EXPECT_EQ(a->Item(Variant(int32_t(1)))->AsString(), "CAN1");
        EXPECT_EQ(b->Item(Variant(int32_t(1)))->AsString(), "CAN1");
        // Two lookups through two references have asked for the content once, since both lead to
        // the same set.
        EXPECT_EQ(asked, 1);
        a.reset();
        // The second reference still holds the set; it is freed when b goes at the end of the
        // block.
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
}


// Clients compiled against the library call by number: the numbers of the
// published members must be the library's, not those of declaration order.
TEST_F(TPropertiesTest, MembersAnswerByTheLibrarysDispids)
{
    TProperty *enabled = set->Add(nullptr, "General", "Enabled", "Enabled", "", vtPropertyTypeUnknown);
    enabled->setHasEditButton(true);
    // The handler answers through its reference parameter. The invocations below expect that
    // answer as the return value.
    enabled->OnButtonClick = [](TProperty *, bool &changed) { changed = true; };
    struct Case
    {
        IDispatch *object;
        QString name;
        DISPID dispid;
    };
    // Both are plain pointers without a reference of their own; the fixture's reference keeps the
    // set and its property alive.
    IDispatch *setDisp = set->dispatch();
    IDispatch *propDisp = enabled->dispatch();
    // Compares the number found by name with the constant of the library. A member that is renamed
    // or moved in its class must keep its number, or clients already built would reach a different
    // one.
    const Case cases[] = {
        {setDisp, "Item", DISPID_IVTProperties_Item},
        {setDisp, "Application", DISPID_IVTProperties_Application},
        {setDisp, "Count", DISPID_IVTProperties_Count},
        {setDisp, "ObjectName", DISPID_IVTProperties_ObjectName},
        {setDisp, "ObjectType", DISPID_IVTProperties_ObjectType},
        {setDisp, "_NewEnum", DISPID_IVTProperties_NewEnum},
        {propDisp, "Name", DISPID_IVTProperty_Name},
        {propDisp, "Application", DISPID_IVTProperty_Application},
        {propDisp, "Collection", DISPID_IVTProperty_Collection},
        {propDisp, "Type", DISPID_IVTProperty_Type},
        {propDisp, "IsReadOnly", DISPID_IVTProperty_IsReadOnly},
        {propDisp, "AsBoolean", DISPID_IVTProperty_AsBoolean},
        {propDisp, "Value", DISPID_IVTProperty_Value},
        {propDisp, "Enum", DISPID_IVTProperty_Enum},
        {propDisp, "Parent", DISPID_IVTProperty_Parent},
        {propDisp, "ProjectItem", DISPID_IVTProperty_ProjectItem},
        {propDisp, "OnEditButtonClick", DISPID_IVTProperty_OnEditButtonClick},
        {propDisp, "AsInt64", DISPID_IVTProperty_AsInt64},
        {propDisp, "EditButtonHint", DISPID_IVTProperty_EditButtonHint},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dispatchId(c.object, c.name), c.dispid) << c.name.toStdString();

    // Invoked by number without a lookup by name, which is how a compiled client calls. One
    // property has been added, so the count is 1.
    EXPECT_EQ(dispatchInvoke(setDisp, DISPID_IVTProperties_Count, DISPATCH_PROPERTYGET, {}).toInt(), 1);
    EXPECT_EQ(dispatchInvoke(setDisp, DISPID_IVTProperties_ObjectName, DISPATCH_PROPERTYGET, {}).toString(), "CAN1");
    EXPECT_TRUE(dispatchInvoke(propDisp, DISPID_IVTProperty_OnEditButtonClick, DISPATCH_METHOD, {}).toBool())
        << "the click handler's answer is the result";
    EXPECT_TRUE(enabled->OnEditButtonClick());
}

// The set's second interface has its own numbers 1-3, which the first
// interface gives to Application, Count and ObjectName: each answers by its own.
TEST_F(TPropertiesTest, TheSecondInterfaceAnswersByItsOwnDispids)
{
    bool shown = false;
    // Sets both the result and the local flag, so the test can tell that the handler really ran
    // and that its answer came back.
    set->OnShowPropertiesDialog = [&shown](TProperties *, bool &res) { shown = res = true; };
    set->setShowPropertiesDialogHint(QStringLiteral("Connection Settings"));
    IDispatch *first = set->dispatch();
    ComPtr<IVTProperties2> second = ComPtr<IDispatch>(first).as<IVTProperties2>();
    ASSERT_TRUE(second);
    // One object: the second interface leads back to the same identity.
    EXPECT_EQ(second.as<IUnknown>().get(), ComPtr<IDispatch>(first).as<IUnknown>().get());
    // Going from the second interface to the first has to give the very pointer the set started
    // with, as COM requires of queries on one object.
    EXPECT_EQ(second.as<IVTProperties>().get(), static_cast<IVTProperties *>(set));

    const struct
    {
        const char *name;
        DISPID dispid;
    } ids[] = {
        {"CanShowPropertiesDialog", DISPID_IVTProperties2_CanShowPropertiesDialog},
        {"showpropertiesdialog", DISPID_IVTProperties2_ShowPropertiesDialog},
        {"ShowPropertiesDialogHint", DISPID_IVTProperties2_ShowPropertiesDialogHint},
    };
    for (const auto &c : ids)
        EXPECT_EQ(dispatchId(second.get(), QLatin1String(c.name)), c.dispid) << c.name;
    // Count belongs to the first interface. The id starts at 0, so the check after the call shows
    // that a failed lookup writes DISPID_UNKNOWN.
    const QString count = QStringLiteral("Count");
    DISPID id = 0;
    EXPECT_EQ(second->GetIDsOfNames(GUID_NULL, &count, 1, 0, &id), DISP_E_UNKNOWNNAME)
        << "the first interface's members are not the second's";
    EXPECT_EQ(id, DISPID_UNKNOWN);

    // The same number means different members: 1 is CanShowPropertiesDialog here and Application
    // on the first interface. A set that ignored which interface was called would answer with the
    // wrong member.
    EXPECT_EQ(dispatchInvoke(second.get(), 1, DISPATCH_PROPERTYGET, {}), Variant(true));
    EXPECT_EQ(dispatchInvoke(second.get(), 3, DISPATCH_PROPERTYGET, {}), Variant("Connection Settings"));
    EXPECT_EQ(dispatchInvoke(second.get(), 2, DISPATCH_METHOD, {}), Variant(true));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(second->CanShowPropertiesDialog());
    EXPECT_EQ(second->ShowPropertiesDialogHint(), QStringLiteral("Connection Settings"));

    // Scripts that bind by name on the set itself still reach the second's members.
    EXPECT_EQ(dispatchGet(first, "ShowPropertiesDialogHint"), Variant("Connection Settings"));
    // The first keeps its own numbers for the same dispids.
    EXPECT_EQ(dispatchInvoke(first, DISPID_IVTProperties_Count, DISPATCH_PROPERTYGET, {}).toInt(), 0);
    // Number 3 gives the object name on this interface and the dialog hint on the other. The count
    // just above is 0 because this test adds no properties.
    EXPECT_EQ(dispatchInvoke(first, DISPID_IVTProperties_ObjectName, DISPATCH_PROPERTYGET, {}), Variant("CAN1"));
}

#include "PropertiesTest.moc"
