/*
 * Checks the recent file list through its registry form and through the rows and menu entries made
 * from it. Each file is stored under a letter, and the sequence of letters gives the order, newest
 * first. Extensions are checked when the list is read from the registry, but not when a file is
 * added.
 */
#include "symedit/views/core/RecentFileList.h"

#include "platform/registry/Registry.h"
#include "symedit/views/core/EditorKeys.h"

#include <QSet>

#include <gtest/gtest.h>

namespace symedit {
namespace {

// The position in this list is the image index of a row: .sym is 0 and .dbc is 1, whatever the
// case of the file's extension.
const QStringList kExt{".sym", ".dbc", ".arxml"};
const QString kMru = kEditorRegKey + "\\Symbol\\MRU";

TEST(SymRecentFiles, TwentyFirstFileReplacesTheLeastRecent)
{
    {
        TRecentFileList list(20, true, "MRU", kExt);
        EXPECT_EQ(list.RegKey(), kMru);
        // The 21st file takes the place of /f/0.sym, so the letters stay 20 different ones and
        // /f/1.sym becomes the oldest, at index 19.
        for (int i = 0; i < 21; ++i)
            list.Add(QStringLiteral("/f/%1.sym").arg(i));
        EXPECT_EQ(list.Size(), 20);
        EXPECT_EQ(QSet<QChar>(list.Sequence().begin(), list.Sequence().end()).size(), 20);
        EXPECT_EQ(list.MostRecent(), "/f/20.sym");
        EXPECT_EQ(list.GetFile(19), "/f/1.sym");
        EXPECT_FALSE(list.Files().contains("/f/0.sym"));
        EXPECT_EQ(list.GetFile(20), QString());
    }
    // The destructor wrote it; a new list reads it back.
    TRecentFileList again(20, true, "MRU", kExt);
    EXPECT_EQ(again.MostRecent(), "/f/20.sym");
    EXPECT_EQ(again.Size(), 20);
}

TEST(SymRecentFiles, ReadingChecksExtensionsAndKeepsTwentyLetters)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\" + kMru, true));
        reg.WriteString("MRUList", "abcdefghijklmnopqrstuvwxyz");
        for (char c = 'a'; c <= 'z'; ++c)
            reg.WriteString(QString(QChar(c)), QStringLiteral("/d/%1.SYM").arg(c));
        // Overwrites two of the 26 values: b gets an extension that is not allowed, c an allowed
        // one in capitals.
        reg.WriteString("b", "/d/notes.txt");
        reg.WriteString("c", "/d/bus.ARXML");
    }
    TRecentFileList list(20, true, "MRU", kExt);
    EXPECT_EQ(list.Size(), 19);               // b refused, u..z beyond the 20 letters
    EXPECT_EQ(list.Sequence().left(3), "acd");
    EXPECT_EQ(list.GetFile(1), "/d/bus.ARXML");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\" + kMru, false));
    // Reading also deletes the refused value from the registry, so this check has to come after
    // the list was built.
    EXPECT_FALSE(reg.ValueExists("b"));
}

TEST(SymRecentFiles, ListAndMenuEntries)
{
    TRecentFileList list(20, false, "ListTest", kExt);
    list.Add("/x/Bus & Body/b.DBC");
    list.Add("/x/a.sym");
    list.Add("/x/c.txt");
    // The limit of 2 keeps the newest two, and -1 below means no limit. An extension outside the
    // list gives image index -1.
    const auto rows = list.ListEntries(2, false, kExt);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Caption, "c.txt");
    EXPECT_EQ(rows[0].ImageIndex, -1);
    EXPECT_EQ(rows[1].Caption, "a.sym");
    EXPECT_EQ(rows[1].Path, "/x/a.sym");
    EXPECT_EQ(rows[1].ImageIndex, 0);
    const auto all = list.ListEntries(-1, true, kExt);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].Caption, "/x/Bus & Body/b.DBC");
    EXPECT_EQ(all[2].ImageIndex, 1);
    const auto menu = list.MenuEntries();
    ASSERT_EQ(menu.size(), 3);
    // A single ampersand in a menu text marks the shortcut letter and is not shown, so it is
    // doubled here; the list rows keep it single.
    EXPECT_EQ(menu[2].Path, "/x/Bus && Body/b.DBC");
    EXPECT_TRUE(menu[2].Caption.contains("&&"));
}

} // namespace
} // namespace symedit
