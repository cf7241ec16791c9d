/*
 * Shows the start page with a chosen number of recent files and works it by key presses, direct
 * calls and dropped file names. Whatever the page reports through OnStatusChanged is collected as
 * pairs of type and value, and the tests compare those pairs. Links are checked separately,
 * through a replaced help opener that records addresses without opening them.
 */
#include "symedit/ui/FrmStartup.h"
#include "symedit/ui/ImagesModule.h"

#include "common/HelpOpener.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Makes up n entries, f0.sym to f(n-1).sym. The files need not exist, because the tests only
// compare captions and paths.
QVector<TRecentFileList::TEntry> Recent(int n)
{
    QVector<TRecentFileList::TEntry> list;
    for (int i = 0; i < n; ++i)
        list.push_back({QStringLiteral("f%1.sym").arg(i), QStringLiteral("/data/f%1.sym").arg(i), 0});
    return list;
}

// A page that is ready for input, together with the events it has raised since it was set up.
struct TPageFixture
{
    TStartupForm page;
    QList<QPair<int, QVariant>> events;

    TPageFixture(int recent, bool arxml)
    {
        // The texts are registered before Initialize fills the lists with captions.
        RegisterSymEditTexts();
        page.resize(800, 600);
        page.show();
        // Key presses and hasFocus() depend on the page being the active window, so showing it is
        // not enough.
        QApplication::setActiveWindow(&page);
        page.Initialize(Recent(recent), arxml, false);
        // Attached after Initialize, so events holds only what the test itself brings about. The
        // handler refers to this fixture, which therefore has to stay in place.
        page.OnStatusChanged = [this](TStartupForm *, TStartupStatusType t, const QVariant &v) { events.append({int(t), v}); };
    }
};

} // namespace

TEST(StartPage, Lists)
{
    {
        TPageFixture f(0, false);
        // Without recent files the list still has its one fixed row for opening a file.
        ASSERT_EQ(f.page.RecentList()->count(), 1);
        EXPECT_EQ(f.page.RecentList()->item(0)->text(), QStringLiteral("Open file..."));
        ASSERT_EQ(f.page.ExternList()->count(), 1);
        EXPECT_EQ(f.page.NewFileList()->count(), 3);
        EXPECT_EQ(f.page.NewFileList()->item(0)->text(), QStringLiteral("Symbols File Format 6.0"));
        EXPECT_TRUE(f.page.LinkLabel(2)->text().contains(QLatin1String("href=\"homepage\"")));
    }
    // Of 20 recent files the page shows 10; with the row for opening a file that makes 11.
    // Allowing ARXML adds a second row to the external list.
    TPageFixture f(20, true);
    EXPECT_EQ(f.page.RecentList()->count(), 11);
    EXPECT_EQ(f.page.RecentList()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/data/f0.sym"));
    // Files and "Open file..." are two groups, a gap between them.
    QListWidget *recent = f.page.RecentList();
    // Row 9 is the last file and row 10 opens a file. The gap is part of the latter's height, so
    // that row must be the taller one.
    const QRect lastFile = recent->visualItemRect(recent->item(9)), open = recent->visualItemRect(recent->item(10));
    EXPECT_GT(open.height(), lastFile.height());
    // The path is the status bar's text, not a tooltip; the title strip shows the program's icon.
    EXPECT_EQ(f.page.RecentList()->item(0)->statusTip(), QStringLiteral("/data/f0.sym"));
    EXPECT_TRUE(f.page.RecentList()->item(0)->toolTip().isEmpty());
    auto *icon = f.page.findChild<QLabel *>(QStringLiteral("imgAppIcon"));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_EQ(f.page.ExternList()->count(), 2);
}

TEST(StartPage, ChoicesRaiseTheirEvents)
{
    TPageFixture f(2, true);
    struct TCase { QListWidget *list; int row; int type; QVariant value; };
    // With two recent files, rows 0 and 1 are the files and row 2 is the one that opens a file, so
    // the same list has to raise two different events.
    const TCase cases[] = {
        {f.page.NewFileList(), 1, sstNewFile, 0x500},
        {f.page.RecentList(), 1, sstOpenLastFile, QStringLiteral("/data/f1.sym")},
        {f.page.RecentList(), 2, sstOpenFile, QString()},
        {f.page.ExternList(), 0, sstExternDBC, QString()},
        {f.page.ExternList(), 1, sstExternARXML, QString()},
    };
    for (const TCase &c : cases) {
        f.events.clear();
        c.list->setFocus();
        // Making a row current this way also selects it, which is what allows Enter to act. The
        // fresh page further down has a current row without a selection.
        c.list->setCurrentRow(c.row);
        QTest::keyClick(c.list, Qt::Key_Return);
        // Exactly one event is required, which also guards the access to the first element below.
        ASSERT_EQ(f.events.size(), 1) << c.type;
        EXPECT_EQ(f.events[0].first, c.type);
        EXPECT_EQ(f.events[0].second, c.value);
    }
    // The page as it appears: the first items carry the focus mark, none is chosen, and Enter
    // alone creates no file.
    {
        TPageFixture fresh(2, true);
        QListWidget *news = fresh.page.NewFileList();
        news->setFocus();
        EXPECT_EQ(news->currentRow(), 0);
        EXPECT_TRUE(news->selectedItems().isEmpty());
        QTest::keyClick(news, Qt::Key_Return);
        EXPECT_TRUE(fresh.events.isEmpty());
    }
    // Enter without a selection raises nothing.
    f.events.clear();
    f.page.NewFileList()->clearSelection();
    // Called directly, so that the check for a missing selection is reached without going through
    // the key handling.
    f.page.Choose(f.page.NewFileList());
    EXPECT_TRUE(f.events.isEmpty());
}

TEST(StartPage, Keys)
{
    TPageFixture f(0, false);
    QListWidget *news = f.page.NewFileList(), *recent = f.page.RecentList(), *ext = f.page.ExternList();
    news->setFocus();
    news->setCurrentRow(0);
    // The list has three rows: Up on row 0 goes round to row 2, and Down from there returns to row
    // 0.
    QTest::keyClick(news, Qt::Key_Up);
    EXPECT_EQ(news->currentRow(), 2);
    QTest::keyClick(news, Qt::Key_Down);
    EXPECT_EQ(news->currentRow(), 0);
    // One item: no wrap.
    recent->setFocus();
    recent->setCurrentRow(0);
    QTest::keyClick(recent, Qt::Key_Down);
    EXPECT_EQ(recent->currentRow(), 0);
    // Right leads from the recent files to the external list and on to the new files; Left goes
    // the same way back.
    QTest::keyClick(recent, Qt::Key_Right);
    EXPECT_TRUE(ext->hasFocus());
    QTest::keyClick(ext, Qt::Key_Right);
    EXPECT_TRUE(news->hasFocus());
    QTest::keyClick(news, Qt::Key_Left);
    EXPECT_TRUE(ext->hasFocus());
    QTest::keyClick(ext, Qt::Key_Left);
    EXPECT_TRUE(recent->hasFocus());
}

TEST(StartPage, DropsAndLinks)
{
    TPageFixture f(0, false);
    // The page was set up without ARXML, and of these three names only the .sym file may lead to
    // an event.
    f.page.FileDropped(QStringLiteral("/data/in.arxml"));
    f.page.FileDropped(QStringLiteral("/data/folder"));
    f.page.FileDropped(QStringLiteral("/data/in.sym"));
    EXPECT_TRUE(f.events.isEmpty()) << "raised inside the drop";
    // The event is queued during the drop and arrives only when the event loop runs.
    QCoreApplication::processEvents();
    ASSERT_EQ(f.events.size(), 1);
    EXPECT_EQ(f.events[0].first, int(sstOpenLastFile));
    EXPECT_EQ(f.events[0].second.toString(), QStringLiteral("/data/in.sym"));
    QList<QUrl> opened;
    // Returning true reports the address as opened. The opener refers to the local list, so the
    // previous one is put back before the test ends.
    const TZentHelpOpener previous = ZentSetHelpOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    // Five names go in and four addresses come out: the unknown "elsewhere" opens nothing. The
    // first two turn into number fragments, the other two keep their names.
    for (const char *id : {"userinterface", "howto", "homepage", "tutorials", "elsewhere"})
        f.page.OpenLink(QString::fromLatin1(id));
    ZentSetHelpOpener(previous);
    QStringList fragments;
    for (const QUrl &u : opened)
        fragments << u.fragment();
    EXPECT_EQ(fragments, (QStringList{"1000", "2000", "homepage", "tutorials"}));
}
