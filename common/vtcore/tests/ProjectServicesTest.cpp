#include "common/vtcore/EnumProjectItems.h"
#include "common/vtcore/GetProperties.h"

#include "common/automation/ComObjEx.h"
#include "common/automation/Properties.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace VT6ProjectSystem;

TEST(EnumProjectItems, MatchesKindAndExtensionThroughTheTree)
{
    QTemporaryDir dir;
    auto *object = new TProjectAutomation;
    object->Initialize();
    ComPtr<IVTProject> project(static_cast<IVTProject *>(object));
    const QString file = QString::fromLatin1(vtProjectItemKindFile);
    auto addFile = [&](IVTProjectItems *items, const QString &name) {
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(items->AddItem(dir.filePath(name), file)) << name.toStdString();
    };
    ComPtr<IVTProjectItems> root = project->ProjectItems();
    addFile(root.get(), QStringLiteral("a.trc"));
    addFile(root.get(), QStringLiteral("b.TRC"));
    addFile(root.get(), QStringLiteral("c.xmt"));
    addFile(root.get(), QStringLiteral("trc"));
    ComPtr<IVTProjectItem> folder =
        root->AddItem(QStringLiteral("Logs"), QString::fromLatin1(vtProjectItemKindVirtualFolder));
    ASSERT_TRUE(folder);
    addFile(folder->ProjectItems().get(), QStringLiteral("d.trc"));
    // Connections live in a collection of their own.
    ASSERT_TRUE(project->AddItem(QStringLiteral("CAN1.trc"), QString::fromLatin1(vtProjectItemKindConnection)));
    ComPtr<IVTProjectItems> connections = project->Connections();

    const struct
    {
        IVTProjectItems *items;
        QString kind;
        QString extension;
        QStringList names;
    } cases[] = {
        {root.get(), file, QStringLiteral(".trc"), {"a.trc", "b.TRC", "d.trc"}},
        {root.get(), file.toUpper(), QStringLiteral("trc"), {"a.trc", "b.TRC", "d.trc"}},
        {root.get(), file, QString(), {"a.trc", "b.TRC", "c.xmt", "trc", "d.trc"}},
        {root.get(), QString::fromLatin1(vtProjectItemKindVirtualFolder), QString(), {"Logs"}},
        {root.get(), file, QStringLiteral(".sym"), {}},
        {connections.get(), QString::fromLatin1(vtProjectItemKindConnection), QStringLiteral(".trc"), {"CAN1.trc"}},
        {connections.get(), file, QString(), {}},
    };
    for (const auto &c : cases) {
        QList<TProjectItemEntry> list{{QStringLiteral("stale"), nullptr}};
        EnumProjectItems(list, c.items, c.kind, c.extension);
        QStringList names;
        for (const TProjectItemEntry &entry : list) {
            names << entry.name;
            ASSERT_TRUE(entry.item);
            EXPECT_EQ(entry.item->Name(), entry.name);
        }
        EXPECT_EQ(names, c.names) << c.kind.toStdString() << " " << c.extension.toStdString();
    }

    QList<TProjectItemEntry> list{{QStringLiteral("stale"), nullptr}};
    EnumProjectItems(list, nullptr, file, QString());
    EXPECT_TRUE(list.isEmpty());
}

namespace {

// An object that offers a property set, as windows and documents do.
class TFakeProvider final : public TAutoIntfObjectEx<IVTPropertiesProvider>
{
    Q_OBJECT

public:
    TFakeProvider() : TAutoIntfObjectEx(nullptr, IID_IVTPropertiesProvider)
    {
        auto *set = new TProperties(this, nullptr, nullptr, nullptr, QStringLiteral("Fake"), QStringLiteral("Fake Type"));
        set->setCountedObject(true);
        m_set = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set));
    }
    ComPtr<IVTProperties> Properties() override { return m_set; }
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    ComPtr<IVTProperties> m_set;
};

} // namespace

TEST(GetProperties, ProviderSetOrNone)
{
    TFakeProvider provider;
    const ComPtr<IVTProperties> set = GetProperties(provider.dispatch());
    ASSERT_TRUE(set);
    EXPECT_EQ(set.get(), provider.m_set.get());
    EXPECT_EQ(set->ObjectName(), QStringLiteral("Fake"));

    EXPECT_FALSE(GetProperties(set.get())) << "a property set is no provider";
    EXPECT_FALSE(GetProperties(nullptr));
}

#include "ProjectServicesTest.moc"
