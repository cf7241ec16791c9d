/*
 * Checks the free helper functions of the MyDekl namespace against fixed inputs and expected
 * results: number and bit texts, word and field splitting, UTF-8 detection, colours, component
 * names, project item search, account rights and widget helpers. Larger groups run from a table of
 * cases and print the failing input. Most checks need nothing but their arguments; the project
 * search creates real files in a temporary folder, and the toolbar check shows a real window so
 * that the bars have a layout to measure.
 */
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "veltrix/app/MyDekl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace MyDekl;

namespace {

TEST(MyDekl, BinaryTextsAndBytes)
{
    EXPECT_EQ(IntToBinStr(5), "101b");
    EXPECT_EQ(IntToBinStr(0), "0b");
    // The second argument is the number of digits: 5 is 101, filled up to 0101.
    EXPECT_EQ(IntToBinBuffer(5, 4), "0101b");
    EXPECT_EQ(SwapBytes32(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapBytes64(0x1122334455667788ull), 0x8877665544332211ull);
    // The low half comes first, the high half second.
    EXPECT_EQ(MakeInt64(0x89ABCDEFu, 0x01234567u), 0x0123456789ABCDEFull);
}

TEST(MyDekl, WordsTabsAndQuotedFields)
{
    // Every character of the second argument separates words, and a run of separators counts as
    // one, so the double comma adds no empty word.
    EXPECT_EQ(WordCount("  one two,,three ", " ,"), 3);
    // The third argument ends the count at 2, although the text has four words.
    EXPECT_EQ(WordCount("a b c d", " ", 2), 2);
    // Positions count from 1: two spaces, "one" at 3 to 5, a space at 6, "two" at 7. A word that
    // does not exist gives 0.
    EXPECT_EQ(WordPosition(2, "  one two", " "), 7);
    EXPECT_EQ(WordPosition(3, "one two", " "), 0);
    EXPECT_EQ(ExtractWord(2, "one two three", " "), "two");
    EXPECT_EQ(ExtractWord(4, "one two three", " "), "");

    QString s = "a\tb";   // tab at position 2
    // The tab at position 2 becomes two spaces, which puts b at position 4; below, a tab at
    // position 4 itself becomes a single space.
    ExpandTabs(s, 4);
    EXPECT_EQ(s, "a  b");
    s = "abc\td";         // tab at position 4
    ExpandTabs(s, 4);
    EXPECT_EQ(s, "abc d");

    QString field;
    // Fields count from 0. The comma inside the quotes does not separate, and the quotes are not
    // part of the result.
    EXPECT_TRUE(ExtractQuotedWord(field, "first,\"a,b\",third", 1, u','));
    EXPECT_EQ(field, "a,b");
    EXPECT_TRUE(ExtractQuotedWord(field, "first,\"a,b\",third", 2, u','));
    EXPECT_EQ(field, "third");
    // A missing field returns false and also empties the result, which still held "third" from the
    // call before.
    EXPECT_FALSE(ExtractQuotedWord(field, "first,second", 2, u','));
    EXPECT_TRUE(field.isEmpty());
    EXPECT_FALSE(ExtractQuotedWord(field, "", 0, u','));
    EXPECT_TRUE(ExtractQuotedWord(field, QString(5000, u'x') + ",tail", 1, u','));   // no 4096 limit
    EXPECT_EQ(field, "tail");
}

TEST(MyDekl, Utf8Test)
{
    // True needs at least one valid multi-byte sequence, so plain ASCII gives false. A lead byte
    // without its continuation spoils the text, as does an overlong form after valid characters.
    const struct { QByteArray bytes; bool utf8; } cases[] = {
        {"plain ascii", false},
        {"\xC3\xA4", true},
        {"\xC3", false},
        {"\xE0\x80\x80", false},          // overlong
        {"\xE2\x82\xAC", true},
        {"\xF4\x90\x80\x80", false},      // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", true},
        {"ab\xC0\xAF", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsUTF8(c.bytes), c.utf8) << c.bytes.toHex().constData();
}

TEST(MyDekl, NumbersColoursAndNames)
{
    std::int64_t v = 0;
    // Both $ and 0x mark hexadecimal: 1F is 1 * 16 + 15 = 31.
    EXPECT_TRUE(TryStrToInt64("$1F", v));
    EXPECT_EQ(v, 31);
    EXPECT_TRUE(TryStrToInt64("0x10", v));
    EXPECT_EQ(v, 16);
    EXPECT_TRUE(TryStrToInt64("-42", v));
    EXPECT_EQ(v, -42);
    EXPECT_FALSE(TryStrToInt64("12a", v));
    EXPECT_FALSE(TryStrToInt64("", v));

    // The third argument is the percentage of the first colour: 100 gives the first alone, 0 the
    // second alone.
    EXPECT_EQ(BlendColors(0x0000FF, 0xFF0000, 100), 0x0000FFu);
    EXPECT_EQ(BlendColors(0x0000FF, 0xFF0000, 0), 0xFF0000u);
    EXPECT_EQ(DarkenColor(0x808080, 50), 0x404040u);
    // Half of 255 is 127.5, and the fraction is dropped: 7F.
    EXPECT_EQ(LightenColor(0x000000, 50), 0x7F7F7Fu);

    // The empty line leaves no separator of its own behind.
    EXPECT_EQ(JoinLines("one\r\n\r\ntwo\r\nthree"), "one. two. three");
    // Characters that do not fit a name are dropped, and a name given out before gets a number.
    // The names are remembered between calls, so "Msg1" is expected only while nothing earlier in
    // the process has asked for it.
    const QString a = MakeComponentName("Msg 1!");
    const QString b = MakeComponentName("Msg 1!");
    EXPECT_EQ(a, "Msg1");
    EXPECT_EQ(b, "Msg1_1");
    // With no usable character left a default name is used; only its beginning is compared, since
    // a number may follow.
    EXPECT_EQ(MakeComponentName("!!").left(9), "Component");
}


TEST(MyDekl, FindProjectFileItemSearchesDepthFirst)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sub");
    for (const char *f : {"a.sym", "sub/b.sym", "sub/A.SYM"})
        QFile(dir.filePath(f)).open(QIODevice::WriteOnly);
    TProject project;
    // The folder is added before a.sym, so a depth-first search reaches sub/A.SYM ahead of the
    // a.sym at the top level.
    project.addItem("Folder", TProjectItemKind::VirtualFolder);
    TProjectItem *folder = project.items().find("Folder");
    ASSERT_NE(folder, nullptr);
    folder->projectItemsRequired().addFile(dir.filePath("sub/b.sym"));
    folder->projectItemsRequired().addFile(dir.filePath("sub/A.SYM"));
    project.addItem(dir.filePath("a.sym"), TProjectItemKind::File);

    const struct { QString name; QString found; } cases[] = {
        {"b.sym", dir.filePath("sub/b.sym")},            // by name, inside the folder
        {"A.sym", dir.filePath("sub/A.SYM")},            // the folder's children come first
        {dir.filePath("A.SYM"), dir.filePath("a.sym")},  // with a folder: by full name
        {dir.filePath("B.SYM"), ""},
        {"c.sym", ""},
    };
    for (const auto &c : cases) {
        TVTFile *file = FindProjectFileItem(&project.items(), c.name);
        EXPECT_EQ(file ? file->fullName() : QString(), c.found) << c.name.toStdString();
    }
    EXPECT_EQ(FindProjectFileItem(nullptr, "a.sym"), nullptr);
}

TEST(MyDekl, AdministratorsAreTheSuperuserAndItsGroups)
{
    // User id 0 is enough without any group. Group names must match whole: "sudoers" is not
    // "sudo".
    const struct { unsigned uid; QStringList groups; bool admin; } cases[] = {
        {0, {}, true}, {1000, {"users", "sudo"}, true}, {1000, {"wheel"}, true},
        {1000, {"users", "dialout"}, false}, {1000, {"sudoers"}, false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsAdminAccount(c.uid, c.groups), c.admin) << c.uid << " " << c.groups.join(',').toStdString();
    // For any other account the answer depends on the groups of the machine, so only the
    // superuser's is checked.
    if (geteuid() == 0) {
        EXPECT_TRUE(IsUserAdmin());
    }
    const QString temp = GetTempDir();
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_EQ(temp, QFileInfo(temp).canonicalFilePath());
}

TEST(MyDekl, DockRowsAndComboBoxes)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto bar = [&](Qt::ToolBarArea area, int actions) {
        auto *b = new QToolBar(&window);
        for (int i = 0; i < actions; ++i)
            b->addAction(QString("Action %1").arg(i));
        window.addToolBar(area, b);
        return b;
    };
    QToolBar *wide = bar(Qt::TopToolBarArea, 6);
    QToolBar *narrow = bar(Qt::TopToolBarArea, 1);
    // The break starts a second row: wide and narrow share row 0, second stands alone in row 1.
    window.addToolBarBreak(Qt::TopToolBarArea);
    QToolBar *second = bar(Qt::TopToolBarArea, 3);
    window.resize(1200, 400);
    window.show();
    // The bars get their final widths only once the shown window has been laid out.
    QCoreApplication::processEvents();
    // A row's size is that of its widest bar, not the sum. A row number out of range or an area
    // without bars gives 0.
    EXPECT_EQ(GetDockRowSize(&window, Qt::TopToolBarArea, 0), std::max(wide->width(), narrow->width()));
    EXPECT_EQ(GetDockRowSize(&window, Qt::TopToolBarArea, 1), second->width());
    EXPECT_EQ(GetDockRowSize(&window, Qt::TopToolBarArea, 2), 0);
    EXPECT_EQ(GetDockRowSize(&window, Qt::TopToolBarArea, -1), 0);
    EXPECT_EQ(GetDockRowSize(&window, Qt::LeftToolBarArea, 0), 0);

    QComboBox box;
    DisableComboBox(&box);
    EXPECT_FALSE(box.isEnabled());
    // The disabled box takes the button colour as its background, and enabling it must bring the
    // normal one back.
    EXPECT_EQ(box.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    EnableComboBox(&box);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

} // namespace
