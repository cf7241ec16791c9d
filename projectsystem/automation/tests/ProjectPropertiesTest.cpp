/*
 * Builds the property sets of a project, a file, a folder and the two macro kinds, then reads and
 * writes them through the automation interfaces. Each test gets a fresh project, adds the item it
 * needs, and passes the item's automation object with a TPropertiesHost that has no application.
 * Values written to a set are checked on the object behind it, and changes to that object are
 * checked in the set. File and macro tests work with real files in a temporary folder and save the
 * project there first, since relative paths are measured from the project file.
 */
#include "projectsystem/automation/ProjectProperties.h"

#include "projectsystem/ProjectTexts.h"
#include "projectsystem/automation/KindAutomation.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/tests/ProjectTestSupport.h"

#include <gtest/gtest.h>

using namespace VT6ProjectSystem;

namespace {

// Has the same name as the code under test, so the tests must write ::ProjectProperties to reach
// that one and not this fixture.
class ProjectProperties : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ComPtr<IVTProject> project;
    TProjectAutomation *object = nullptr;
    const TPropertiesHost host{nullptr, &VTPropertiesTypeLib()};

    void SetUp() override
    {
        ProjectTexts::setLanguage(QStringLiteral("enu"));
        object = new TProjectAutomation;
        object->Initialize();
        project = ComPtr<IVTProject>(static_cast<IVTProject *>(object));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Gives null for a missing item or an object of another class. The returned pointer holds no
    // reference, so it is good only as long as the project keeps the item.
    template <class T> T *kindOf(const ComPtr<IVTProjectItem> &item)
    {
        return item ? dynamic_cast<T *>(item->Object().get()) : nullptr;
    }
    // Indexes run from 1 up to and including Count. The order is kept, so comparing the list
    // checks the order of the properties as well as their names.
    static QStringList names(IVTProperties &set)
    {
        QStringList out;
        for (int i = 1; i <= set.Count(); ++i)
            out << set.Item(Variant(int32_t(i)))->Name();
        return out;
    }
};

TEST_F(ProjectProperties, ProjectSetEditsTheProject)
{
    project->setName(QStringLiteral("Bench"));
    ComPtr<IVTProperties> set = ::ProjectProperties::project(*object, host);
    EXPECT_EQ(set->ObjectType(), QStringLiteral("Project Properties"));
    EXPECT_EQ(set->ObjectName(), QStringLiteral("Bench"));
    EXPECT_EQ(names(*set), QStringList({"Description", "FullName", "Name", "PostLoadCommand"}));
    ComPtr<IVTProperty> post = set->Item(Variant(QStringLiteral("PostLoadCommand")));
    EXPECT_EQ(post->Category(), QStringLiteral("Misc"));
    EXPECT_EQ(post->Type(), vtPropertyTypeString);
    EXPECT_TRUE(set->Item(Variant(QStringLiteral("FullName")))->IsReadOnly());

    // Writes go through the project's setters; the object name follows.
    post->setAsString(QStringLiteral("RunMacro Start"));
    // The set was built while the project was called Bench. That ObjectName then says Rig shows it
    // is read from the project on each call, not stored.
    set->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("Rig"));
    EXPECT_EQ(project->PostLoadCommand(), QStringLiteral("RunMacro Start"));
    EXPECT_EQ(set->ObjectName(), QStringLiteral("Rig"));
    EXPECT_FALSE(project->IsSaved());

    // The dialog button belongs to the host; without one it does nothing.
    ComPtr<IVTProperties2> dialog = set.as<IVTProperties2>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->CanShowPropertiesDialog());
    EXPECT_EQ(dialog->ShowPropertiesDialogHint(), QStringLiteral("Project Settings"));
    EXPECT_FALSE(dialog->ShowPropertiesDialog());
}

TEST_F(ProjectProperties, FileSetShowsDateSizeAndPathsAndRenamesOnDisk)
{
    QDir().mkpath(path("Traces"));
    // A known length of 1500 bytes gives FileSize a value to compare with.
    writeFile(path("Traces/a.trc"), QByteArray(1500, 'x'));
    project->SaveAs(path("Bench.vtproj"));
    auto *file = kindOf<TVTFileAutomation>(project->AddItem(path("Traces/a.trc"),
                                                            QString::fromLatin1(vtProjectItemKindFile)));
    ASSERT_TRUE(file);
    ComPtr<IVTProperties> set = ::ProjectProperties::file(*file, host);
    EXPECT_EQ(set->ObjectType(), QStringLiteral("File Properties"));
    EXPECT_EQ(names(*set), QStringList({"Name", "FileDate", "FileSize", "FullName", "RelativePath"}));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("FileDate")))->Type(), vtPropertyTypeDateTime);
    EXPECT_FALSE(set->Item(Variant(QStringLiteral("FileDate")))->AsString().isEmpty());
    // The expected text comes from the product's own formatter, so this checks that the size
    // reaches it, not how it is written out.
    EXPECT_EQ(set->Item(Variant(QStringLiteral("FileSize")))->AsString(), TVTFile::formatFileSize(1500));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("RelativePath")))->AsString(), QStringLiteral("Traces/a.trc"));
    for (const char *readOnly : {"FileDate", "FileSize", "FullName", "RelativePath"})
        EXPECT_TRUE(set->Item(Variant(QString::fromLatin1(readOnly)))->IsReadOnly()) << readOnly;

    // Setting Name renames the file itself. The same set then gives the new name and full path
    // without being built again.
    set->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("b.trc"));
    EXPECT_TRUE(QFileInfo::exists(path("Traces/b.trc")));
    EXPECT_EQ(set->ObjectName(), QStringLiteral("b.trc"));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("FullName")))->AsString(), path("Traces/b.trc"));
}

TEST_F(ProjectProperties, FolderSetEditsNameAndFilter)
{
    auto *folder = kindOf<TVTFolderAutomation>(project->AddItem(QStringLiteral("Traces"),
                                                                QString::fromLatin1(vtProjectItemKindVirtualFolder)));
    ASSERT_TRUE(folder);
    ComPtr<IVTProperties> set = ::ProjectProperties::folder(*folder, host);
    EXPECT_EQ(set->ObjectType(), QStringLiteral("Folder Properties"));
    EXPECT_EQ(names(*set), QStringList({"Name", "Filter"}));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("Filter")))->Category(), QStringLiteral("General"));
    // The list of extensions is stored as typed, with its semicolon.
    set->Item(Variant(QStringLiteral("Filter")))->setAsString(QStringLiteral("trc;asc"));
    EXPECT_EQ(folder->Filter(), QStringLiteral("trc;asc"));
    set->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("Logs"));
    EXPECT_EQ(folder->Name(), QStringLiteral("Logs"));
}

TEST_F(ProjectProperties, MacroSetNamesItsKind)
{
    project->SaveAs(path("Bench.vtproj"));
    for (const char *name : {"Run.mcr", "Run.vtm"})
        writeFile(path(QString::fromLatin1(name)), "x");
    project->AddItem(path("Run.mcr"), QString::fromLatin1(vtProjectItemKindFile));
    project->AddItem(path("Run.vtm"), QString::fromLatin1(vtProjectItemKindFile));
    ComPtr<IVTProjectItems> macros = project->Macros();
    // Stops the test unless both files became macros, because the loop below asks for items 1 and
    // 2.
    ASSERT_EQ(macros->Count(), 2);
    QStringList types;
    for (int i = 1; i <= 2; ++i) {
        auto *macro = kindOf<TVTMacroAutomation>(macros->Item(Variant(int32_t(i))));
        ASSERT_TRUE(macro);
        ComPtr<IVTProperties> set = ::ProjectProperties::macro(*macro, host);
        EXPECT_EQ(names(*set), QStringList({"Name", "FullName", "RelativePath"}));
        // Both macros lie beside Bench.vtproj, so the relative path is just the file name.
        EXPECT_EQ(set->Item(Variant(QStringLiteral("RelativePath")))->AsString(), QFileInfo(macro->FullName()).fileName());
        // Unlike in the file and folder sets, where a write to Name renames the item.
        EXPECT_TRUE(set->Item(Variant(QStringLiteral("Name")))->IsReadOnly());
        types << set->ObjectType();
    }
    // Sorted so that the check does not depend on the order in which the collection lists the two
    // macros.
    types.sort();
    EXPECT_EQ(types, QStringList({"Standard Macro Properties", "VBS Macro Properties"}));
}

} // namespace
