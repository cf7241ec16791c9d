/*
 * Builds a small object tree that tests can call through typed interfaces or by name. Add creates
 * items and puts them in the sample's list, which Item, TryFind and NewEnum then read. The sample
 * and its items adjust one shared counter as they come and go, so a test can tell when everything
 * has been freed. A pointer to an item does not keep it alive: it is good only while the sample
 * holds that item.
 */
#pragma once
// A sample automation class for the tests: a typed interface with natural
// C++ signatures, published to late binding through Qt's meta-object system.
// TSample is a collection of TSampleItems (owned, not counted), with a
// default member, an enumerator, optional and by-reference arguments and a
// method that throws.

#include "common/automation/ComObjEx.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/OleException.h"
#include "typelibs/TypeLibDecl.h"

#include <QList>

struct ISampleItem : IDispatch
{
    virtual QString Name() = 0;
    virtual int32_t Value() = 0;
};
VELTRIX_DECLARE_INTERFACE(ISampleItem, IDispatch, "{3D0F7E61-3E55-4C3B-9E6B-0A5D1C2B7001}")

struct ISample : IDispatch
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual int32_t Count() = 0;
    virtual bool Enabled() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual ComPtr<ISampleItem> Item(const Variant &index) = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;
    // C++ takes a default argument from the static type of the expression, not from the override
    // that runs. The defaults here and in TSample therefore have to agree, or a call through
    // ISample would pass other values than one through TSample.
    virtual ComPtr<ISampleItem> Add(const QString &name, int32_t value = 0) = 0;
    virtual int32_t Scale(int32_t value, int32_t factor = 2) = 0;
    virtual bool TryFind(const QString &name, int32_t &index) = 0;
    virtual QString Describe(const Variant &value) = 0;
    virtual void Fail(const QString &text) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISample, IDispatch, "{3D0F7E61-3E55-4C3B-9E6B-0A5D1C2B7002}")

inline const TypeLib &SampleTypeLib()
{
    // Built on the first call and kept until the program ends, so the address that both classes
    // pass to their base stays valid for every object.
    static const TypeLib lib("{3D0F7E61-3E55-4C3B-9E6B-0A5D1C2B7000}"_guid, "SampleLib", 1, 0,
                             {{IID_ISample, "ISample"}, {IID_ISampleItem, "ISampleItem"}});
    return lib;
}

class TSampleItem final : public TAutoIntfObjectEx<ISampleItem>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ISampleItem")
    Q_CLASSINFO("DispId:Name", "0")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Value READ Value)

public:
    // The counter comes in by pointer because TSample, which owns it, is declared further down. It
    // has to outlive the item, since the destructor writes to it.
    TSampleItem(QString name, int32_t value, int *liveCount)
        : TAutoIntfObjectEx(&SampleTypeLib(), IID_ISampleItem), m_name(std::move(name)),
          m_value(value), m_liveCount(liveCount)
    {
        ++*m_liveCount;
    }
    ~TSampleItem() override { --*m_liveCount; }
    QString Name() override { return m_name; }
    int32_t Value() override { return m_value; }

private:
    QString m_name;
    int32_t m_value;
    int *m_liveCount;
};

// Late binding sees what is marked Q_PROPERTY or Q_INVOKABLE, so a new interface method needs one
// of these as well as its override. Tests that want the last released pointer to free the object
// call setCountedObject(true) before they take the first pointer.
class TSample final : public TAutoIntfObjectEx<ISample>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ISample")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    // Counts live objects (the sample and its items) for the lifetime tests.
    inline static int s_live = 0;

    TSample() : TAutoIntfObjectEx(&SampleTypeLib(), IID_ISample) { ++s_live; }
    ~TSample() override
    {
        // Each item's destructor lowers the same counter, so destroying a sample with two items
        // takes it from 3 to 0.
        qDeleteAll(m_items); // the collection frees its uncounted items
        --s_live;
    }

    QString Name() override { return m_name; }
    void setName(const QString &name) override
    {
        // Checked before the assignment, so a refused call leaves the old name in place.
        if (name.isEmpty())
            throw EOleSysError(E_INVALIDARG, QStringLiteral("The name of a sample must not be empty"));
        m_name = name;
    }
    int32_t Count() override { return static_cast<int32_t>(m_items.size()); }
    bool Enabled() override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

    Q_INVOKABLE ComPtr<ISampleItem> Item(const Variant &index) override
    {
        // A by-reference argument is followed first; otherwise a reference to a string would miss
        // the VT_BSTR test and be read as a number.
        const Variant i = index.dereferenced();
        if (i.vt() == VT_BSTR) {
            // With repeated names the first in list order wins. An unknown name gives null, while
            // a bad position throws.
            for (TSampleItem *item : m_items)
                if (item->Name().compare(i.toString(), Qt::CaseInsensitive) == 0)
                    return ComPtr<ISampleItem>(item);
            return nullptr;
        }
        // Positions count from 1: with three items, 3 reads m_items.at(2), while 0 and 4 throw
        // DISP_E_BADINDEX.
        const int32_t n = i.toInt();
        if (n < 1 || n > m_items.size())
            throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2").arg(n).arg(m_items.size()));
        return ComPtr<ISampleItem>(m_items.at(n - 1));
    }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override
    {
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<ISample *>(this), m_items).get());
    }
    Q_INVOKABLE ComPtr<ISampleItem> Add(const QString &name, int32_t value = 0) override
    {
        // Empty and repeated names are accepted here, unlike the empty name in setName.
        m_items.append(new TSampleItem(name, value, &s_live));
        return ComPtr<ISampleItem>(m_items.last());
    }
    Q_INVOKABLE int32_t Scale(int32_t value, int32_t factor = 2) override { return value * factor; }
    // Gives the position that Item accepts and leaves index untouched when nothing matches. Unlike
    // Item it respects case: for an item "One", "one" fails here but is found there.
    Q_INVOKABLE bool TryFind(const QString &name, int32_t &index) override
    {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (m_items.at(i)->Name() == name) {
                index = static_cast<int32_t>(i + 1);
                return true;
            }
        return false;
    }
    Q_INVOKABLE QString Describe(const Variant &value) override { return value.debugText(); }
    Q_INVOKABLE void Fail(const QString &text) override { throw EOleSysError(E_FAIL, text); }

    // Not on the interface: removes an item, as the owner of a collection may.
    void removeFirst() { delete m_items.takeFirst(); }

private:
    QString m_name = QStringLiteral("sample");
    bool m_enabled = false;
    // Owning pointers, freed by the destructor or by removeFirst. The order of the list defines
    // the positions callers use.
    QList<TSampleItem *> m_items;
};
