// Text rules of the tree node data and the expanded-state lists.
#include "packages/toolwindows/ExpandedList.h"
#include "packages/toolwindows/TreeNodeData.h"

#include <gtest/gtest.h>

using namespace TreeNodeText;

TEST(TreeNodeData, TabsExpandByTheirPosition)
{
    const struct { const char *in, *out; } cases[] = {
        {"a\tb", "a  b"},      // tab at 2: two blanks
        {"abc\td", "abc d"},   // tab at 4: one blank
        {"\tx", " x"},         // tab at 1
        {"ab\t", "ab   "},     // tab at 3
        {"none", "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandTabs(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // The browser trims blanks and control characters first.
    EXPECT_EQ(TrimAndExpandTabs(QStringLiteral("\r\n  a\tb \x01")), QStringLiteral("a  b"));
}

TEST(TreeNodeData, IdentifierTextsOfSymbols)
{
    EXPECT_EQ(CanIdText(100, 100), QStringLiteral("100"));
    EXPECT_EQ(CanIdHexText(100, 100, false), QStringLiteral("064"));
    EXPECT_EQ(CanIdText(0x100, 0x10F), QStringLiteral("256-271"));
    EXPECT_EQ(CanIdHexText(0x100, 0x10F, false), QStringLiteral("100h-10F"));
    EXPECT_EQ(CanIdHexText(0x18FEF100, 0x18FEF100, true), QStringLiteral("18FEF100"));
    EXPECT_EQ(CanIdHexText(0x100, 0x10F, true), QStringLiteral("00000100h-0000010F"));
    EXPECT_EQ(SymbolCaption(QStringLiteral("Engine"), 0x100, 0x100, false), QStringLiteral("Engine (100h)"));
    EXPECT_EQ(SymbolCaption(QStringLiteral("Range"), 0x100, 0x10F, false), QStringLiteral("Range (100h-10Fh)"));
    EXPECT_EQ(SymbolCaption(QStringLiteral("Ext"), 0x1ABCDEF, 0x1ABCDEF, true), QStringLiteral("Ext (01ABCDEFh)"));
}

TEST(TreeNodeData, ExtensionListsReadMalformedEntriesAsEmpty)
{
    EXPECT_EQ(FormatExtensionList({{QStringLiteral(".sym"), 2}, {QStringLiteral(".csym"), 4}}),
              QStringLiteral(".sym;2|.csym;4"));
    const QList<TExtensionEntry> read = ParseExtensionList(QStringLiteral(".sym;2|.csym|.x;abc|;3|.vtm;19"));
    const QList<TExtensionEntry> expected = {{QStringLiteral(".sym"), 2}, {QString(), -1}, {QStringLiteral(".x"), -1},
                                             {QString(), -1}, {QStringLiteral(".vtm"), 19}};
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(ParseExtensionList(QString()).isEmpty());
}

TEST(TreeNodeData, ProjectManagerCommentsKeepTheirBlanks)
{
    TPrjMngrTreeNodeData data(ntSymbol, static_cast<QObject *>(nullptr));
    data.SetComment(QStringLiteral(" a\tb "));
    EXPECT_EQ(data.Comment(), QStringLiteral(" a   b ")); // the tab stands at 3
    TPrjMngrTreeNodeData file(ntProjectItem, static_cast<QObject *>(nullptr), QString(), QStringLiteral("/x/y/Trace.Log.vtr"));
    EXPECT_EQ(file.FileName(), QStringLiteral("Trace.Log.vtr"));
    EXPECT_EQ(file.FileExt(), QStringLiteral(".vtr"));
}

TEST(ExpandedList, EntriesMatchExactly)
{
    TExpandedList list;
    list.Add(QStringLiteral("Sub"));
    list.Add(QStringLiteral("Subsystem"));
    list.Add(QStringLiteral("Sub"));
    EXPECT_EQ(list.Text(), QStringLiteral("Sub,Subsystem"));
    EXPECT_FALSE(list.Contains(QStringLiteral("sub")));
    EXPECT_FALSE(list.Contains(QStringLiteral("Subsys")));
    list.Remove(QStringLiteral("Sub"));
    EXPECT_EQ(list.Text(), QStringLiteral("Subsystem"));
    EXPECT_TRUE(list.Contains(QStringLiteral("Subsystem")));
    list.Remove(QStringLiteral("Subsystem"));
    EXPECT_EQ(list.Text(), QString());
    // A stored list with empty entries reads without them.
    list.SetText(QStringLiteral(",A,,B,"));
    EXPECT_EQ(list.Text(), QStringLiteral("A,B"));
}
