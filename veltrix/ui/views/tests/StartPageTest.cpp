/*
 * Drives the start page through a source of callbacks whose lambdas write into local variables, so
 * a click, key or link is judged by the counters and string lists it leaves behind. Recent files
 * come in as menu captions, which are read when the page is constructed and again on F5 or after a
 * removal; each caption with a path becomes a row ahead of the row that opens the dialog. Because
 * the lambdas capture by reference, the locals are declared before the page and outlive it.
 */
#include "veltrix/ui/views/StartPage.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

TEST(StartPage, TheNewsMarkerFollowsTheUnreadCount)
{
    int unread = 0;
    TStartPageSource source;
    source.unreadNews = [&] { return unread; };
    TStartPageWindow page(source);
    // Zero and a negative count both mean no marker and an empty hint; one has its own singular
    // sentence, and 3 is put into the plural one.
    struct {
        int unread;
        bool shown;
        const char *hint;
    } cases[] = {{-1, false, ""},
                 {0, false, ""},
                 {1, true, "There is one unread news item.|"},
                 {3, true, "There are 3 unread news items.|"}};
    for (const auto &c : cases) {
        // The callback captures unread by reference, so the one page sees the new count at the
        // next CheckUnreadNews and must replace the marker state and hint left by the row before.
        unread = c.unread;
        page.CheckUnreadNews();
        EXPECT_EQ(page.NewsMarkerShown(), c.shown) << c.unread;
        EXPECT_EQ(page.NewsMarkerHint(), QString::fromUtf8(c.hint)) << c.unread;
    }
}

TEST(StartPage, RecentListsComeFromTheReopenMenusAndTheLastRowOpensTheDialog)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("A&B.sym"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. The file has to exist, or clicking its row would take the path for missing
    // files.
    QFile(existing).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    QStringList opened, removed;
    int dialogs = 0, rebuilt = 0;
    TStartPageSource source;
    source.reopenFileCaptions = [&] {
        // A caption is an accelerator digit, two blanks and the path, with each ampersand of the
        // path doubled as menus need it. The copy is there because replace changes its string in
        // place. The second caption has no path and yields no row, so row 0 is A&B.sym and row 1
        // is gone.txt.
        return QStringList{QStringLiteral("&1  ") + QString(existing).replace(u'&', QStringLiteral("&&")),
                           QStringLiteral("&2 "), QStringLiteral("&3  ") + missing};
    };
    source.openFile = [&](const QString &path) { opened << path; };
    source.openFileDialog = [&] { ++dialogs; };
    source.askRemoveMissing = [](const QString &) { return true; };
    source.recentListOf = [&](const QString &) {
        return TRecentListRef{&removed, [&](const QString &f) { removed << f; }, {}};
    };
    source.rebuildMenus = [&] { ++rebuilt; };
    TStartPageWindow page(source);
    ASSERT_EQ(page.FilesList()->count(), 3); // two entries and the open entry
    EXPECT_EQ(page.FilesList()->item(0)->text(), QStringLiteral("A&B"));
    page.ClickFile(2);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(opened.isEmpty());
    page.ClickFile(0);
    EXPECT_EQ(opened, QStringList{existing});
    // The file is missing and the stubbed question answers yes, so the path goes to the list's
    // remove callback instead of openFile.
    page.ClickFile(1);
    EXPECT_EQ(removed, QStringList{missing});
    EXPECT_EQ(rebuilt, 2);
}

TEST(StartPage, ClearListClearsEveryTypesListOnce)
{
    int symClears = 0, txtClears = 0;
    // Only the addresses matter: the first member of a TRecentListRef identifies the list, and
    // entries with the same pointer share one list.
    const int symType = 1, txtType = 2;
    auto listOf = [&](const QString &file) {
        if (file.endsWith(QLatin1String(".sym")))
            return TRecentListRef{&symType, {}, [&] { ++symClears; }};
        if (file.endsWith(QLatin1String(".txt")))
            return TRecentListRef{&txtType, {}, [&] { ++txtClears; }};
        return TRecentListRef{};
    };
    const std::vector<TFileEntry> entries =
        TStartPageWindow::EntriesOf({QStringLiteral("&1  /a.sym"), QStringLiteral("&2  /b.txt"),
                                     QStringLiteral("&3  /c.sym"), QStringLiteral("&4  /d.unknown")});
    ASSERT_EQ(entries.size(), 4u);
    // The two .sym entries share a list and the unknown type has an empty reference, so four
    // entries give two cleared lists; the result counts lists, not entries.
    EXPECT_EQ(TStartPageWindow::ClearLists(entries, listOf), 2);
    EXPECT_EQ(symClears, 1);
    EXPECT_EQ(txtClears, 1);
}

TEST(StartPage, LinksGoToHelpTopicsNewsAndWebAddresses)
{
    QStringList done;
    TStartPageSource source;
    source.showHelpTopic = [&](int topic) { done << QStringLiteral("help %1").arg(topic); };
    source.showNews = [&] { done << QStringLiteral("news"); };
    source.openAddress = [&](const QString &a) { done << a; };
    TStartPageWindow page(source);
    for (const char *link : {"overview", "gettingstarted", "mivobasics", "newsfeed", "homepage", "tutorials", "Overview"})
        page.FollowLink(QLatin1String(link));
    // Link names are compared exactly: "Overview" does nothing.
    EXPECT_EQ(done, (QStringList{"help 2000", "help 3000", "help 2010", "news", "https://www.zent.de/",
                                 "https://www.zent.de/tutorials/"}));
}

TEST(StartPage, ThePopupActsOnTheSelectedEntryAndReportsAFolderThatCannotBeOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    QStringList removed, errors;
    // Result of the stubbed folder opener: 0 reports nothing, 3 gives the not-found message and 5
    // the general one.
    int folderResult = 0;
    QString folderAsked;
    TStartPageSource source;
    QStringList captions{QStringLiteral("&1  ") + file};
    source.reopenFileCaptions = [&] { return captions; };
    source.recentListOf = [&](const QString &) {
        // Removing also empties the captions, so the page finds no recent file when it reads them
        // again.
        return TRecentListRef{&removed, [&](const QString &p) { removed << p; captions.clear(); }, [] {}};
    };
    source.openFolder = [&](const QString &folder) {
        folderAsked = folder;
        return folderResult;
    };
    source.showError = [&](const QString &instruction, const QString &text) { errors << instruction + u'|' + text; };
    TStartPageWindow page(source);

    // Without a selected entry only Clear List is offered.
    QMenu *menu = page.PopupMenu(page.FilesList());
    QList<QAction *> actions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            actions << a;
    // Separators are left out, so the indexes count real actions: the first three need an entry,
    // the fourth is Clear List.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[3]->isEnabled());

    page.FilesList()->setCurrentRow(0);
    page.PopupMenu(page.FilesList());
    folderResult = 3;
    page.OpenContainingFolder(file);
    folderResult = 5;
    page.OpenContainingFolder(file);
    folderResult = 0;
    page.OpenContainingFolder(file);
    EXPECT_EQ(folderAsked, QFileInfo(file).absolutePath());
    EXPECT_EQ(errors, (QStringList{QStringLiteral("The folder was not found.|") + dir.path(),
                                   QStringLiteral("The folder could not be opened.|") + dir.path()}));

    page.RemoveFromList(page.FilesList(), 0);
    EXPECT_EQ(removed, QStringList{file});
    EXPECT_EQ(page.FilesList()->count(), 1); // only the "Open File..." row is left
}

// The file manager is asked under the hourglass; the error that follows shows
// with the normal cursor, and a failing opener leaves no hourglass behind.
TEST(StartPage, TheFolderOpensUnderTheHourglassAndItsErrorWithout)
{
    const auto shape = [] {
        const QCursor *c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    QList<Qt::CursorShape> opening, reporting;
    bool fail = false;
    TStartPageSource source;
    source.openFolder = [&](const QString &) {
        opening << shape();
        if (fail)
            throw std::runtime_error("no file manager");
        return 2;
    };
    source.showError = [&](const QString &, const QString &) { reporting << shape(); };
    TStartPageWindow page(source);
    page.OpenContainingFolder(QStringLiteral("/nowhere/a.txt"));
    fail = true;
    // The exception passes through OpenContainingFolder to the caller, so the hourglass has to be
    // taken away during unwinding as well. showError is not reached, which leaves one entry in
    // reporting against two in opening.
    EXPECT_THROW(page.OpenContainingFolder(QStringLiteral("/nowhere/a.txt")), std::runtime_error);
    EXPECT_EQ(opening, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(reporting, QList<Qt::CursorShape>{Qt::ArrowCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// However tall the page, each list starts right under its heading, and the
// two lists of a row start level with one another.
TEST(StartPage, ListsOfARowStartLevelAtEverySize)
{
    TStartPageWindow page{TStartPageSource()};
    for (const QSize size : {QSize(660, 330), QSize(1000, 520), QSize(1400, 900)}) {
        page.resize(size);
        page.show();
        // Lets the page lay itself out before positions are read; otherwise the geometry could
        // still be that of the previous size.
        QCoreApplication::processEvents();
        // geometry() is relative to the parent widget. The lists are found by object name, so a
        // list renamed in the page has to be renamed here too.
        const auto top = [&](const char *name) { return page.findChild<QListWidget *>(QLatin1String(name))->geometry().top(); };
        EXPECT_EQ(top("NewProjectListView"), top("ProjectsListView")) << size.width() << 'x' << size.height();
        EXPECT_EQ(top("NewFileListView"), top("FilesListView")) << size.width() << 'x' << size.height();
    }
}

// Keys of the recent lists: Enter opens the selected entry (a file without
// the existence question), F5 reads the menus again; leaving a list clears
// its selection.
TEST(StartPage, EnterOpensTheSelectedEntryAndF5UpdatesThePage)
{
    QStringList opened, projects;
    int reads = 0;
    TStartPageSource source;
    source.reopenFileCaptions = [&] {
        ++reads;
        return QStringList{QStringLiteral("&1  /nowhere/gone.txt")};
    };
    source.reopenProjectCaptions = [] { return QStringList{QStringLiteral("&1  /nowhere/Car.vtproj")}; };
    source.openFile = [&](const QString &path) { opened << path; };
    source.openProject = [&](const QString &path) { projects << path; };
    source.askRemoveMissing = [](const QString &) {
        // The path does not exist, yet Enter must go straight to openFile, unlike ClickFile, which
        // asks about a missing file.
        ADD_FAILURE() << "Enter asks nothing";
        return false;
    };
    TStartPageWindow page(source);
    const auto press = [](QWidget *w, int key) {
        // sendEvent delivers at once and straight to the widget, so the page needs neither the
        // focus nor to be shown.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    QListWidget *files = page.FilesList();
    press(files, Qt::Key_Return);  // nothing selected: nothing opens
    EXPECT_TRUE(opened.isEmpty());
    files->setCurrentRow(0);
    press(files, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/nowhere/gone.txt")});
    page.ProjectsList()->setCurrentRow(0);
    press(page.ProjectsList(), Qt::Key_Enter);
    EXPECT_EQ(projects, QStringList{QStringLiteral("/nowhere/Car.vtproj")});
    const int before = reads;
    press(files, Qt::Key_F5);
    EXPECT_EQ(reads, before + 1);

    files->setCurrentRow(0);
    ASSERT_TRUE(files->currentItem()->isSelected());
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(files, &popup);
    EXPECT_TRUE(files->currentItem()->isSelected()) << "the list's pop-up acts on it";
    // The same event with another reason: the list has to look at the reason, not just at the loss
    // of focus.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(files, &left);
    EXPECT_TRUE(files->selectedItems().isEmpty());
}
