/*
 * Exercises the item tree of a TProject: attributes, lookup, and the adding, renaming, moving and
 * removing of items. The fixture gives each test a new project, a temporary folder and an event
 * recorder that is advised before the test body runs. Tests act through the project, its
 * collections or an item's object, then compare the resulting state and often the exact event
 * texts. Where setup steps raise events of their own, the sink is cleared first, so the compared
 * list holds the step under test alone. File tests write real files before adding them, because a
 * path that does not exist is refused.
 */
#include "projectsystem/ProjectItems.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include "ProjectTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace VT6ProjectSystem;

namespace {

QString kind(const char *k) { return QString::fromLatin1(k); }

class ProjectItems : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TProject project;
    TRecordingSink sink;
    QString path(const QString &name) const { return dir.filePath(name); }
    void SetUp() override { project.advise(&sink); }
    // Returns null when the project refuses the name, which the lookup test uses to check
    // duplicates; other tests pass names that are free and use the result directly.
    TProjectItem *connection(const QString &name)
    {
        return project.addItem(name, kind(vtProjectItemKindConnection));
    }
};

TEST_F(ProjectItems, StringAttributeChangesAreExact)
{
    TProjectItem *c = connection(QStringLiteral("CAN1"));
    TVTAttributes &a = c->object()->attributes();
    // Gives Bus its starting value before the table runs, so that the first row writes the same
    // "x" again and must raise nothing.
    a.setStringAttribute(QStringLiteral("Bus"), QStringLiteral("x"));
    sink.events.clear();

    struct Step {
        const char *value;
        bool changes;
        const char *after; // value afterwards, null when the attribute is gone
    };
    // The rows run in order on one attribute and each starts from what the row before left. Row
    // four removes "X", so row five finds no Bus and its empty value creates one; swapping the two
    // rows would change what both of them test.
    const Step steps[] = {
        {"x", false, "x"},
        {"X", true, "X"},     // a change of case is a change
        {"X", false, "X"},
        {"", true, nullptr},  // empty removes
        {"", true, ""},       // ... and on a missing one appends "Bus="
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.value);
        sink.events.clear();
        a.setStringAttribute(QStringLiteral("Bus"), QString::fromLatin1(s.value));
        EXPECT_EQ(sink.events.contains(QStringLiteral("ItemChanged(CAN1)")), s.changes);
        // found tells a missing attribute from one with an empty value: after row four it must be
        // false, after row five true with the value "".
        bool found = false;
        const QString v = a.value(QStringLiteral("Bus"), &found);
        EXPECT_EQ(found, s.after != nullptr);
        if (s.after) {
            EXPECT_EQ(v, QString::fromLatin1(s.after));
        }
    }
}

TEST_F(ProjectItems, TypedAttributes)
{
    TProjectItem *c = connection(QStringLiteral("CAN1"));
    TVTAttributes &a = c->object()->attributes();
    a.setStringAttribute(QStringLiteral("Count"), QStringLiteral("abc"));
    // Overwrites the text "abc" in place: the count stays 1 and the only line becomes "Count=5".
    // Lines count from 1, and asking past the end gives an empty string.
    a.setIntAttribute(QStringLiteral("Count"), 5);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(a.line(1), QStringLiteral("Count=5"));
    EXPECT_EQ(a.line(2), QString());

    a.setBoolAttribute(QStringLiteral("Enabled"), true);
    EXPECT_EQ(a.value(QStringLiteral("Enabled")), QStringLiteral("1"));
    a.setStringAttribute(QStringLiteral("Enabled"), QStringLiteral("yes"));
    bool found = false;
    // "yes" is not read as true, yet found is still set: it reports that the attribute exists, not
    // that its text was a usable boolean.
    EXPECT_FALSE(a.getBoolAttribute(QStringLiteral("Enabled"), &found));
    EXPECT_TRUE(found);

    struct IntCase {
        const char *text;
        bool ok;
        qint32 value;
    };
    // Hexadecimal is accepted with $ or 0x, so "$1F" is 16 + 15 = 31. Hex digits fill the 32 bits
    // as a pattern, which makes 0xFFFFFFFF -1, while decimal 2147483648 is one above the largest
    // qint32 and is refused. The whole text must be a number, so "12a" fails too.
    const IntCase ints[] = {{"42", true, 42},        {"-7", true, -7},           {"$1F", true, 31},
                            {"0x10", true, 16},      {"0xFFFFFFFF", true, -1},   {"2147483648", false, 0},
                            {"", false, 0},          {"12a", false, 0},          {"abc", false, 0}};
    for (const IntCase &c : ints) {
        qint32 v = 0;
        EXPECT_EQ(TVTAttributes::parseInt(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        // The 0 in the failing rows is only a filler; what parseInt leaves in v after a failure is
        // not checked.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(ProjectItems, LookupByPositionAndName)
{
    connection(QStringLiteral("ABC"));
    connection(QStringLiteral("Second"));
    TProjectItems &list = *project.connections().projectItems();
    // item() counts from 1, so with two entries both 0 and 3 lie outside and give null. at(), used
    // in other tests, counts from 0.
    EXPECT_EQ(list.item(1)->name(), QStringLiteral("ABC"));
    EXPECT_EQ(list.item(0), nullptr);
    EXPECT_EQ(list.item(3), nullptr);
    EXPECT_EQ(list.find(QStringLiteral("abc")), list.item(1));
    EXPECT_EQ(list.find(QStringLiteral("none")), nullptr);
    // A second connection of the same name (in any case) is refused.
    EXPECT_EQ(connection(QStringLiteral("abc")), nullptr);
}

TEST_F(ProjectItems, MacroFilesBringTheirMacroEntries)
{
    writeFile(path("Run.mcr"), "x");
    TProjectItem *file = project.addItem(path("Run.mcr"), kind(vtProjectItemKindFile));
    ASSERT_TRUE(file);
    // One added .mcr file yields two items: the file itself and then an entry named "Run" in the
    // macros collection. Removing the file below takes both away, in the same order.
    EXPECT_EQ(sink.events, QStringList({"ItemAdded(Run.mcr)", "ItemAdded(Run)"}));
    ASSERT_EQ(project.macros().projectItems()->count(), 1);
    EXPECT_FALSE(project.macros().projectItems()->at(0)->objectAs<TVTMacro>()->isVBSMacro());
    sink.events.clear();
    project.removeItem(file);
    EXPECT_EQ(sink.events, QStringList({"ItemRemoved(Run.mcr)", "ItemRemoved(Run)"}));
    EXPECT_EQ(project.macros().projectItems()->count(), 0);
}

TEST_F(ProjectItems, FilesGoIntoTheFirstFolderWhoseFilterMatches)
{
    writeFile(path("a.dbc"), "x");
    writeFile(path("b.txt"), "x");
    TProjectItem *other = project.addItem(QStringLiteral("Other"), kind(vtProjectItemKindVirtualFolder));
    // This folder is created first and does not accept dbc, so the file has to pass it by and land
    // in Symbols, whose "DBC" entry matches the lower-case extension.
    other->objectAs<TVTFolder>()->setFilter(QStringLiteral("txt"));
    TProjectItem *symbols = project.addItem(QStringLiteral("Symbols"), kind(vtProjectItemKindVirtualFolder));
    symbols->objectAs<TVTFolder>()->setFilter(QStringLiteral("sym;DBC"));
    TProjectItem *dbc = project.addItem(path("a.dbc"), kind(vtProjectItemKindFile));
    ASSERT_TRUE(dbc);
    EXPECT_EQ(dbc->collection(), symbols->projectItems());
    // The path is already in the project, so a second add gives null, and so does the next one,
    // whose file was never written.
    EXPECT_EQ(project.addItem(path("a.dbc"), kind(vtProjectItemKindFile)), nullptr);
    EXPECT_EQ(project.addItem(path("missing.dbc"), kind(vtProjectItemKindFile)), nullptr);
    EXPECT_TRUE(project.containsFolder(QStringLiteral("Symbols")));
    // Folder names are compared with case here, unlike find() on a collection.
    EXPECT_FALSE(project.containsFolder(QStringLiteral("symbols")));
    EXPECT_EQ(project.findFileItem(QStringLiteral("a.dbc")), dbc);
}

TEST_F(ProjectItems, KindRulesRefuseWhatDoesNotBelong)
{
    // None of these three can be added at project level: a physical folder, a signal, and a text
    // that is no known kind. A signal is accepted further down by the signal collection, which in
    // turn refuses a shortcut.
    EXPECT_EQ(project.addItem(QStringLiteral("x"), kind(vtProjectItemKindPhysicalFolder)), nullptr);
    EXPECT_EQ(project.addItem(QStringLiteral("x"), kind(vtProjectItemKindSignal)), nullptr);
    EXPECT_EQ(project.addItem(QStringLiteral("x"), QStringLiteral("{not a kind}")), nullptr);
    EXPECT_EQ(project.signalItems().projectItems()->addItem(QStringLiteral("x"), kind(vtProjectItemKindShortcut)),
              nullptr);
    // Kind texts are found without regard to case.
    EXPECT_TRUE(project.signalItems().projectItems()->addItem(
        QStringLiteral("Speed"), kind(vtProjectItemKindSignal).toLower()));
    // The item answers with the constant's own spelling, not with the lower-case text it was added
    // with.
    EXPECT_EQ(project.signalItems().projectItems()->at(0)->kindText(), kind(vtProjectItemKindSignal));
}

TEST_F(ProjectItems, ConnectionRenames)
{
    TProjectItem *a = connection(QStringLiteral("CAN1"));
    connection(QStringLiteral("CAN2"));
    sink.events.clear();
    EXPECT_FALSE(a->object()->setName(QStringLiteral("CAN2")));
    // Even the connection's own name in another case is refused, whereas a file accepts a
    // case-only rename.
    EXPECT_FALSE(a->object()->setName(QStringLiteral("can1")));
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_TRUE(a->object()->setName(QStringLiteral("Bus A")));
    // The new name comes first because the sink reads item->name() during the event: the rename
    // has already taken effect by then.
    EXPECT_EQ(sink.events, QStringList({"ItemRenamed(Bus A,CAN1)"}));
}

TEST_F(ProjectItems, FileRenameStaysInItsFolder)
{
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    writeFile(path("sub/a.sym"), "x");
    writeFile(path("victim.sym"), "keep");
    TProjectItem *file = project.addItem(path("sub/a.sym"), kind(vtProjectItemKindFile));
    TVTFile *f = file->objectAs<TVTFile>();
    // Each of these is empty, is the parent folder or contains a separator. Accepting
    // "../victim.sym" from inside sub would aim the rename at the file written one level up, whose
    // content is checked next.
    for (const char *bad : {"../victim.sym", "x/y.sym", "..", "a\\b.sym", ""})
        EXPECT_FALSE(f->setName(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(readFile(path("victim.sym")), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo::exists(path("sub/a.sym")));

    sink.events.clear();
    // A case-only rename is a rename on this file system.
    ASSERT_TRUE(f->setName(QStringLiteral("A.sym")));
    EXPECT_TRUE(QFileInfo::exists(path("sub/A.sym")));
    EXPECT_EQ(f->fullName(), QFileInfo(path("sub/A.sym")).absoluteFilePath());
    // For a file the old name in the event is its absolute path, not the bare name a connection
    // reports.
    EXPECT_EQ(sink.events, QStringList({QStringLiteral("ItemRenamed(A.sym,%1)")
                                            .arg(QFileInfo(path("sub/a.sym")).absoluteFilePath())}));
    // A name taken by another file is refused by the rename on disk.
    writeFile(path("sub/b.sym"), "other");
    // b.sym lies on disk but was not added to the project, so a check of item names alone would
    // not catch this clash.
    EXPECT_FALSE(f->setName(QStringLiteral("b.sym")));
    EXPECT_EQ(readFile(path("sub/b.sym")), QByteArray("other"));
}

TEST_F(ProjectItems, MoveIntoARefusingCollectionLeavesTheItem)
{
    writeFile(path("a.sym"), "x");
    TProjectItem *file = project.addItem(path("a.sym"), kind(vtProjectItemKindFile));
    // Created after the file, so that the file starts in project.items(), where the refused move
    // must leave it.
    TProjectItem *folder = project.addItem(QStringLiteral("F"), kind(vtProjectItemKindVirtualFolder));
    sink.events.clear();
    EXPECT_FALSE(file->moveTo(project.signalItems().projectItems()));
    // The refusal has to come before the item is taken out of its collection; otherwise listeners
    // would see an ItemRemoved for an item that stays.
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_EQ(file->collection(), &project.items());
    EXPECT_TRUE(file->moveTo(folder->projectItems()));
    // Listeners see a move as a removal followed by an addition; there is no event of its own for
    // it.
    EXPECT_EQ(sink.events, QStringList({"ItemRemoved(a.sym)", "ItemAdded(a.sym)"}));
    EXPECT_EQ(file->collection(), folder->projectItems());
}

TEST_F(ProjectItems, UpdateBracketsGiveOneChange)
{
    TProjectItem *c = connection(QStringLiteral("CAN1"));
    sink.events.clear();
    c->beginUpdate();
    c->object()->attributes().setStringAttribute(QStringLiteral("A"), QStringLiteral("1"));
    c->object()->attributes().setStringAttribute(QStringLiteral("B"), QStringLiteral("2"));
    // Both changes are held back while the update count is above 0, and endUpdate then reports
    // them as one.
    EXPECT_TRUE(sink.events.isEmpty());
    c->endUpdate();
    EXPECT_EQ(sink.events, QStringList({"ItemChanged(CAN1)"}));
    sink.events.clear();
    c->endUpdate(); // unmatched: count stays 0 and the item reports once
    // If the count fell to -1, the next beginUpdate would only bring it back to 0 and its bracket
    // would hold nothing back.
    EXPECT_EQ(c->updateCount(), 0);
    EXPECT_EQ(sink.events, QStringList({"ItemChanged(CAN1)"}));
}

TEST_F(ProjectItems, NamelessKindsAnswerNoname)
{
    EXPECT_EQ(project.timings().name(), QStringLiteral("noname"));
    // Appended by kind alone, without a name; the item then answers the fixed text and refuses to
    // be given another.
    TProjectItem *item = project.transmitList().projectItems()->append(TProjectItemKind::TransmitListItem);
    EXPECT_EQ(item->name(), QStringLiteral("noname"));
    EXPECT_FALSE(item->object()->setName(QStringLiteral("x")));
}

} // namespace
