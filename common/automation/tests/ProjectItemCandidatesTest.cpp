// Candidate names of a ProjectItem property, asked from the host's active
// project by late binding.
#include "common/automation/Properties.h"

#include <gtest/gtest.h>

#include <memory>

// One empty interface serves every fake. The code under test reaches their members by name, so
// what counts are the properties and invokable methods of the classes below.
struct IFakeNode : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IFakeNode, IDispatch, "{61E0C4A2-1B7D-4E55-8C3A-9D2F0B6E7A01}")

namespace {

// The objects keep a pointer to this library. Being a static local, it is built on first use and
// stays in place for all of them.
const TypeLib &fakeLib()
{
    static const TypeLib lib("{61E0C4A2-1B7D-4E55-8C3A-9D2F0B6E7A00}"_guid, "FakeHost", 1, 0, {{IID_IFakeNode, "IFakeNode"}});
    return lib;
}

const QString kConnectionKind = "{61E0C4A2-1B7D-4E55-8C3A-9D2F0B6E7AC0}";

class TFakeCollection;

// A node of the project tree. One with children acts as a folder; without them its Items property
// gives Nothing.
class TFakeItem final : public TAutoIntfObjectEx<IFakeNode>
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER m_name)
    Q_PROPERTY(QString Kind MEMBER m_kind)
    Q_PROPERTY(ComPtr<IDispatch> Items READ Items)
public:
    TFakeItem(QString name, QString kind, TFakeCollection *children = nullptr)
        : TAutoIntfObjectEx(&fakeLib(), IID_IFakeNode), m_name(std::move(name)), m_kind(std::move(kind)), m_children(children)
    {
    }
    // Defined further down, because TFakeCollection is only declared at this point.
    ComPtr<IDispatch> Items();
    QString m_name, m_kind;
    // Borrowed: the fixture owns the collection.
    TFakeCollection *m_children;
};

class TFakeCollection final : public TAutoIntfObjectEx<IFakeNode>
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    TFakeCollection() : TAutoIntfObjectEx(&fakeLib(), IID_IFakeNode) {}
    int Count() const { return static_cast<int>(items.size()); }
    // Callers count from 1, so Item(1) gives items.at(0). There is no range check of its own, and
    // callers must stay within 1 to Count.
    Q_INVOKABLE ComPtr<IDispatch> Item(int index) { return ComPtr<IDispatch>(items.at(index - 1)->dispatch()); }
    QList<TFakeItem *> items;
};

ComPtr<IDispatch> TFakeItem::Items()
{
    return m_children ? ComPtr<IDispatch>(m_children->dispatch()) : nullptr;
}

// The three collections are plain members and are not counted, so references handed out through
// the properties do not free them. They are valid as long as the project is.
class TFakeProject final : public TAutoIntfObjectEx<IFakeNode>
{
    Q_OBJECT
    Q_PROPERTY(ComPtr<IDispatch> Items READ Items)
    Q_PROPERTY(ComPtr<IDispatch> Connections READ Connections)
    Q_PROPERTY(ComPtr<IDispatch> MessageFilters READ MessageFilters)
public:
    TFakeProject() : TAutoIntfObjectEx(&fakeLib(), IID_IFakeNode) {}
    ComPtr<IDispatch> Items() { return ComPtr<IDispatch>(files.dispatch()); }
    ComPtr<IDispatch> Connections() { return ComPtr<IDispatch>(connections.dispatch()); }
    ComPtr<IDispatch> MessageFilters() { return ComPtr<IDispatch>(filters.dispatch()); }
    TFakeCollection files, connections, filters;
};

class TFakeApp final : public TAutoIntfObjectEx<IFakeNode>
{
    Q_OBJECT
    Q_PROPERTY(ComPtr<IDispatch> ActiveProject READ ActiveProject)
public:
    TFakeApp() : TAutoIntfObjectEx(&fakeLib(), IID_IFakeNode) {}
    // With no project set, the property gives Nothing rather than an error, as a host without an
    // open project would look to its client.
    ComPtr<IDispatch> ActiveProject() { return project ? ComPtr<IDispatch>(project->dispatch()) : nullptr; }
    TFakeProject *project = nullptr;
};

class TOwner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Target MEMBER m_target)
public:
    QString m_target;
};

class ProjectItemCandidates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = GUID_ProjectItemKindFile.toString();
        folder.items = {own(new TFakeItem("c.sym", file)), own(new TFakeItem("d.dbc", file))};
        // The top level holds a.sym, b.xmt, a folder with c.sym and d.dbc, and e.CSYM. The folder
        // stands in the middle, so the order of the results shows whether its content is listed at
        // its place in the tree.
        project.files.items = {own(new TFakeItem("a.sym", file)), own(new TFakeItem("b.xmt", file)),
                               own(new TFakeItem("Folder", "{00000000-0000-0000-0000-000000000001}", &folder)),
                               own(new TFakeItem("e.CSYM", file))};
        project.connections.items = {own(new TFakeItem("CAN1", kConnectionKind)), own(new TFakeItem("CAN2", kConnectionKind))};
        app.project = &project;
        set = new TProperties(&owner, app.dispatch(), &VTPropertiesTypeLib(), nullptr);
        ref = ComPtr<IVTProperties>(set);
    }
    // Keeps the item alive for the whole test and hands the pointer back, so that it can be used
    // inside the lists above.
    TFakeItem *own(TFakeItem *item)
    {
        keep.emplace_back(item);
        return item;
    }
    QStringList candidates(TProperty *p)
    {
        QStringList list;
        // Positions run from 1 up to and including the count; 0 gives an empty text.
        for (int i = 1; i <= p->ProjectItemCount(); ++i)
            list << p->ProjectItem(i);
        return list;
    }
    // Declared first and therefore destroyed last: the collections hold plain pointers to these
    // items. The reference to the set is declared last and goes first, while its owner and the
    // application still exist.
    std::vector<std::unique_ptr<TFakeItem>> keep;
    TFakeCollection folder;
    TFakeProject project;
    TFakeApp app;
    TOwner owner;
    TProperties *set = nullptr;
    ComPtr<IVTProperties> ref;
};

} // namespace

TEST_F(ProjectItemCandidates, FilesOfTheListedExtensionsInTreeOrder)
{
    // The part after the bar is a fixed choice and comes first in the list. The patterns before it
    // keep a.sym, c.sym and e.CSYM, and drop b.xmt and d.dbc. Case matters neither in the
    // extension nor in the kind, which is passed in lower case here.
    TProperty *p = set->Add(nullptr, "", "Target", "Symbols", "", vtPropertyTypeProjectItem,
                            GUID_ProjectItemKindFile.toString().toLower(), "*.sym;*.csym|(none)");
    EXPECT_EQ(candidates(p), QStringList({"(none)", "a.sym", "c.sym", "e.CSYM"}));
    EXPECT_EQ(p->ProjectItem(0), "");
    EXPECT_EQ(p->FileFilter(), "*.sym;*.csym");
}

TEST_F(ProjectItemCandidates, AConnectionKindFallsBackToTheConnections)
{
    // No entry in the project's Items has this kind, so the names come from the Connections
    // collection. No filter is given, so both are listed and no fixed choice is added.
    TProperty *p = set->Add(nullptr, "", "Target", "Connection", "", vtPropertyTypeProjectItem, kConnectionKind);
    EXPECT_EQ(candidates(p), QStringList({"CAN1", "CAN2"}));
}

TEST_F(ProjectItemCandidates, WithoutAnActiveProjectOnlyTheFixedChoiceStays)
{
    // Cleared before the property is added, so at no time does it see the project's files.
    app.project = nullptr;
    TProperty *p = set->Add(nullptr, "", "Target", "Symbols", "", vtPropertyTypeProjectItem,
                            GUID_ProjectItemKindFile.toString(), "*.sym|(none)");
    EXPECT_EQ(candidates(p), QStringList({"(none)"}));
}

#include "ProjectItemCandidatesTest.moc"
