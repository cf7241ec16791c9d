/*
 * Checks the symbol interfaces from both sides a client can use: fixed dispids and slots for
 * compiled callers, and calls by name or number for late-bound ones. The first two tests compare
 * constants and member pointers without creating an object. The last one fills a small collection
 * of stubs, then reaches it through IDispatch, so that a call travels from dispatchInvoke to Item
 * or NewEnum and comes back as a Variant. The stubs publish their ids through Qt class
 * information, which has to agree with the DISPID constants of the headers.
 */
#include "common/automation/ComObjEx.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/tests/SlotOf.h"

#include <gtest/gtest.h>

namespace {

// The gaps in the dispids are part of the contract: late-bound clients that
// cached an id call that id.
TEST(Symbols, DispidsKeepTheLibrarysGaps)
{
    // A selection around the gaps rather than a full list. IVTSymbol, for example, goes from 12
    // for Type to 16 for PGN. The two symbolic expectations are the standard COM ids: DISPID_VALUE
    // is 0 and DISPID_NEWENUM is -4.
    const struct
    {
        const char *member;
        DISPID id;
        DISPID expected;
    } ids[] = {
        {"IVTSymbol.Type", DISPID_IVTSymbol_Type, 12},
        {"IVTSymbol.PGN", DISPID_IVTSymbol_PGN, 16},
        {"IVTSymbol.J1939Mask", DISPID_IVTSymbol_J1939Mask, 20},
        {"IVTMultiplexers.Item", DISPID_IVTMultiplexers_Item, DISPID_VALUE},
        {"IVTMultiplexers.Application", DISPID_IVTMultiplexers_Application, 2},
        {"IVTMultiplexer.IsPaused", DISPID_IVTMultiplexer_IsPaused, 23},
        {"IVTMultiplexer.SendEx", DISPID_IVTMultiplexer_SendEx, 33},
        {"IVTVariable.SPN", DISPID_IVTVariable_SPN, 32},
        {"IVTVariable.Attribute", DISPID_IVTVariable_Attribute, 49},
        {"IVTSignal.SetValue", DISPID_IVTSignal_SetValue, 64},
        {"IVTSignal.Attribute", DISPID_IVTSignal_Attribute, 97},
        {"IVTSignals.NewEnum", DISPID_IVTSignals_NewEnum, DISPID_NEWENUM},
    };
    for (const auto &i : ids)
        EXPECT_EQ(i.id, i.expected) << i.member;
    // A gap in the ids is no gap in the table: PGN follows Type directly.
    EXPECT_EQ(slotOf(&IVTSymbol::PGN), slotOf(&IVTSymbol::Type) + 1);
}

// IVTSignal has three properties whose write accessor comes first, in a slot
// of its own; the typed property pairs sit read then write.
TEST(Symbols, SignalAccessorsKeepTheirSlots)
{
    // Three slots of IUnknown plus four of IDispatch come first, so setName is in slot 7 and Name
    // in slot 8.
    const int first = 7;
    EXPECT_EQ(slotOf(&IVTSignal::setName), first);
    EXPECT_EQ(slotOf(&IVTSignal::Name), first + 1);
    // Together with the next line this fixes a run of three slots: InitValue, setEnumName,
    // EnumName.
    EXPECT_EQ(slotOf(&IVTSignal::EnumName), slotOf(&IVTSignal::setEnumName) + 1);
    EXPECT_EQ(slotOf(&IVTSignal::setEnumName), slotOf(&IVTSignal::InitValue) + 1);
    EXPECT_EQ(slotOf(&IVTSignal::LongName), slotOf(&IVTSignal::setLongName) + 1);
    EXPECT_EQ(slotOf(&IVTSignal::setValue), slotOf(&IVTSignal::Value) + 1);
    // The names differ in case alone: setValue is the write accessor of the Value property,
    // SetValue a method of its own. They must not be exchanged, so their order in the table is
    // checked too.
    EXPECT_LT(slotOf(&IVTSignal::setValue), slotOf(&IVTSignal::SetValue));
}

// A small value table and its collection, as the symbols subsystem will build
// them: the collection's default member and enumerator by name. Late binding
// needs the interfaces described by a library; the host's full library is not
// needed for that.
const TypeLib &enumsLib()
{
    // Static because the stubs hand this object's address to their base class; it must outlive
    // them.
    static const TypeLib lib("{5B0E3A61-0C2D-4F7A-9E11-7A3C2B1D0E01}"_guid, "EnumsTest", 1, 0,
                             {{IID_IVTEnums, "IVTEnums"}, {IID_IVTEnum, "IVTEnum"}});
    return lib;
}

// An item of the collection that carries nothing but a name; its other members answer null, zero
// or empty. Name is published under dispid 0, which makes it the default member: reading the
// object's value yields its name.
class TEnumStub final : public TAutoIntfObjectEx<IVTEnum>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTEnum")
    Q_CLASSINFO("DispId:Name", "0")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Count READ Count)

public:
    explicit TEnumStub(QString name) : TAutoIntfObjectEx(&enumsLib(), IID_IVTEnum), m_name(std::move(name)) {}
    QString Name() override { return m_name; }
    ComPtr<IVTApplication> Application() override { return nullptr; }
    ComPtr<IVTEnums> Collection() override { return nullptr; }
    int32_t GetOrdinal(int32_t) override { return 0; }
    QString GetString(int32_t) override { return {}; }
    int32_t FindOrdinal(const QString &) override { return 0; }
    QString FindString(int32_t) override { return {}; }
    void Add(int32_t, const QString &) override {}
    int32_t Count() override { return 0; }
    QString Description() override { return {}; }

private:
    QString m_name;
};

// The collection owns its items through raw pointers and deletes them in its destructor, so a
// reference to an item must not be used once the collection is gone. The ids in the class
// information are text: "0" stands for the default member and "-4" for the enumerator.
class TEnumsStub final : public TAutoIntfObjectEx<IVTEnums>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTEnums")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    TEnumsStub() : TAutoIntfObjectEx(&enumsLib(), IID_IVTEnums) {}
    ~TEnumsStub() override { qDeleteAll(m_items); }

    // Accepts a name or a position counted from 1, and throws DISP_E_BADINDEX if neither finds an
    // item.
    Q_INVOKABLE ComPtr<IVTEnum> Item(const Variant &index) override
    {
        // Scripts may pass a variable by reference. Unwrapping comes first, because a by-reference
        // string would not compare equal to VT_BSTR below.
        const Variant i = index.dereferenced();
        // The type decides, not the content: the string "2" is searched as a name and is not taken
        // as a position.
        if (i.vt() == VT_BSTR) {
            for (TEnumStub *e : m_items)
                if (e->Name().compare(i.toString(), Qt::CaseInsensitive) == 0)
                    return ComPtr<IVTEnum>(e);
            throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("No enum named %1").arg(i.toString()));
        }
        // With two items, 1 and 2 are accepted and become list positions 0 and 1; 0 and 3 are
        // refused.
        const int32_t n = i.toInt();
        if (n < 1 || n > Count())
            throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2").arg(n).arg(Count()));
        return ComPtr<IVTEnum>(m_items.at(n - 1));
    }
    ComPtr<IVTApplication> Application() override { return nullptr; }
    ComPtr<IDispatch> Parent() override { return nullptr; }
    int32_t Count() override { return static_cast<int32_t>(m_items.size()); }
    Q_INVOKABLE ComPtr<IVTEnum> Add(const Variant &vName) override
    {
        // The default name is formed before the item is appended, so the first unnamed item
        // becomes Enum1. Names are not checked for duplicates; Item returns the first match.
        m_items.append(new TEnumStub(vName.isMissing() ? QStringLiteral("Enum%1").arg(Count() + 1) : vName.toString()));
        return ComPtr<IVTEnum>(m_items.last());
    }
    void Remove(IVTEnum *) override {}
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override
    {
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTEnums *>(this), m_items).get());
    }

private:
    QList<TEnumStub *> m_items;
};

TEST(Symbols, CollectionAnswersByNameThroughItemAndNewEnum)
{
    // Declared before the variants and pointers below, so it is destroyed after them and its items
    // outlive the references to them.
    TEnumsStub enums;
    enums.Add(Variant(QStringLiteral("Gear")));
    enums.Add(Variant(QStringLiteral("Light")));
    IDispatch *d = enums.dispatch();

    EXPECT_EQ(dispatchId(d, "Item"), DISPID_IVTEnums_Item);
    // Scripts ask for "_NewEnum", while the C++ method is called NewEnum; both must lead to the
    // same id.
    EXPECT_EQ(dispatchId(d, "_NewEnum"), DISPID_IVTEnums_NewEnum);

    // The default member takes a position or a name, as scripts write Enums(2)
    // or Enums("gear").
    const Variant second = dispatchInvoke(d, DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(2)});
    EXPECT_EQ(dispatchGet(second.toDispatch().get(), "Name").toString(), "Light");
    const Variant byName = dispatchInvoke(d, DISPID_VALUE, DISPATCH_PROPERTYGET, {Variant(QStringLiteral("gear"))});
    // No member is named here: dispid 0 of the item itself gives its Name. The lower-case "gear"
    // has found the item stored as "Gear".
    EXPECT_EQ(dispatchInvoke(byName.toDispatch().get(), DISPID_VALUE, DISPATCH_PROPERTYGET, {}).toString(), "Gear");
    // The collection holds two items, so 3 is past the end. The error thrown inside Item must
    // reach the caller as an EOleException.
    EXPECT_THROW(dispatchInvoke(d, DISPID_VALUE, DISPATCH_PROPERTYGET, {Variant(3)}), EOleException);

    const Variant e = dispatchInvoke(d, DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
    ComPtr<IEnumVARIANT> it = e.toUnknown().as<IEnumVARIANT>();
    ASSERT_TRUE(it);
    Variant got[3];
    uint32_t fetched = 0;
    // Three are asked for and two exist. Next then returns S_FALSE and reports the number
    // delivered, which is success with a short count and no error.
    EXPECT_EQ(it->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(dispatchGet(got[0].toDispatch().get(), "Name").toString(), "Gear");
    EXPECT_EQ(dispatchGet(got[1].toDispatch().get(), "Name").toString(), "Light");
}

} // namespace

#include "SymbolsTest.moc"
