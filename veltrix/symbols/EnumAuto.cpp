/*
 * Serves value tables and their collection to automation clients by forwarding each call to the
 * model objects. Calls reach the model through model(), which checks the connection before the raw
 * pointer is used. Changes to the model are wrapped in OnMain, while lookups read it directly.
 * Model objects are turned into automation objects by AutoObjectOf on the way out, and
 * EnumOfAutoObject goes the other way.
 */
#include "veltrix/symbols/EnumAuto.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"

#include "common/automation/Enum_Impl.h"
#include "typelibs/Veltrix6/TypeLib.h"

// ---- the collection ----

TAutoEnums::TAutoEnums(TEnums *enums) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTEnums), m_enums(enums) {}

TEnums &TAutoEnums::model() const
{
    checkConnected();
    return *m_enums;
}

ComPtr<IVTEnum> TAutoEnums::Item(const Variant &index)
{
    TEnums &e = model();
    // The second callback resolves names with the collection's own case-insensitive search.
    const int i = SymbolsAuto::ItemIndex(
        index, e.Count(), [&e](const QString &name) { return e.IndexOf(name); },
        SymbolsAuto::TIndexRule::NumberThenName);
    return ComPtr<IVTEnum>(AutoObjectOf(e.Item(i)));
}

ComPtr<IVTApplication> TAutoEnums::Application() { return SymbolsAuto::Application(); }

// A file's tables belong to its collection; the global ones to the manager.
ComPtr<IDispatch> TAutoEnums::Parent()
{
    TEnums &e = model();
    if (e.Owner())
        return ComPtr<IDispatch>(AutoObjectOf(e.Owner()));
    return ComPtr<IDispatch>(AutoObjectOf(TSymbolsManager::Instance()));
}

int32_t TAutoEnums::Count() { return model().Count(); }

ComPtr<IVTEnum> TAutoEnums::Add(const Variant &vName)
{
    TEnums &e = model();
    // Script variables may arrive by reference, so the value is unwrapped before its type is
    // tested.
    const Variant v = vName.isByRef() ? vName.dereferenced() : vName;
    // Anything but a string, a missing argument included, becomes an empty name and so asks for an
    // automatic one.
    const QString name = v.valueType() == VT_BSTR ? v.toString() : QString();
    TEnum *made = nullptr;
    // The result is read right after this call, so the work has to be finished when OnMain
    // returns. It stays null if the name is taken.
    SymbolsAuto::OnMain([&] { made = e.AddEnum(name); });
    return ComPtr<IVTEnum>(AutoObjectOf(made));
}

// The table leaves the list but stays alive: variables may still read it.
void TAutoEnums::Remove(IVTEnum *pEnum)
{
    TEnums &e = model();
    TEnum *table = EnumOfAutoObject(pEnum);
    if (!table)
        return;
    SymbolsAuto::OnMain([&] {
        // The table is searched for by pointer in this collection, so one that belongs elsewhere
        // is left alone.
        for (int i = 0; i < e.Count(); ++i)
            if (e.Item(i) == table) {
                e.Detach(table);
                return;
            }
    });
}

ComPtr<IUnknown> TAutoEnums::NewEnum()
{
    TEnums &e = model();
    QList<IVTEnum *> items;
    // The items are gathered once, at the call.
    for (int i = 0; i < e.Count(); ++i)
        items << AutoObjectOf(e.Item(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTEnums *>(this), items).get());
}

// ---- one table ----

TAutoEnum::TAutoEnum(TEnum *table) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTEnum), m_table(table) {}

TEnum &TAutoEnum::model() const
{
    checkConnected();
    return *m_table;
}

QString TAutoEnum::Name() { return model().Name(); }
ComPtr<IVTApplication> TAutoEnum::Application() { return SymbolsAuto::Application(); }
ComPtr<IVTEnums> TAutoEnum::Collection() { return ComPtr<IVTEnums>(AutoObjectOf(model().Collection())); }

// Indexes count from 1, so 1 reads the first entry. The -1 for an index out of range looks the
// same as a stored -1.
int32_t TAutoEnum::GetOrdinal(int32_t Index)
{
    TEnum &e = model();
    return Index >= 1 && Index <= e.Count() ? e.Value(Index - 1).m_nOrdinalMin : -1;
}

QString TAutoEnum::GetString(int32_t Index)
{
    TEnum &e = model();
    return Index >= 1 && Index <= e.Count() ? e.Value(Index - 1).m_strValue : QString();
}

int32_t TAutoEnum::FindOrdinal(const QString &Value)
{
    int32_t ordinal = -1;
    return model().FindStringOrdinal(Value, &ordinal) ? ordinal : -1;
}

QString TAutoEnum::FindString(int32_t ordinal)
{
    QString text;
    return model().FindOrdinalString(ordinal, &text) ? text : QString();
}

void TAutoEnum::Add(int32_t ordinal, const QString &Value)
{
    TEnum &e = model();
    // The same number as both bounds makes an entry for a single value.
    SymbolsAuto::OnMain([&] { e.AddValue(ordinal, ordinal, Value); });
}

int32_t TAutoEnum::Count() { return model().Count(); }
QString TAutoEnum::Description() { return model().Description(); }
