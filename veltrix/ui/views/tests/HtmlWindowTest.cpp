/*
 * Tests the HTML window and the rules for its links. One test puts single addresses through
 * THtmlLinks::Decide; the others drive whole windows through FollowLink, OpenFile, ShowDocument
 * and Reload on pages written to temporary folders. Questions, commands and outside addresses go
 * through static hooks of THtmlWindow, which TCalls replaces with recorders, so no dialog or
 * browser opens. Hooks, window kinds and the help opener are shared by the process, and a test
 * that changes them has to put them back.
 */
#include "veltrix/ui/views/HtmlWindow.h"

#include "veltrix/app/AppHelp.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Replaces the whole file if it exists, which the reload test relies on. A failed ASSERT leaves
// just this helper, not the test that called it. The destructor of QFile closes the file, so the
// bytes are on disk on return.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records what the window asks, runs and opens. The hooks capture this object's address, so it has
// to outlive their use, and the destructor clears them before the lists go away.
struct TCalls {
    QStringList asked, executed, opened;
    bool answer = true;
    TCalls()
    {
        THtmlWindow::SetAsk([this](const QString &file, const QString &command) {
            // Just the name without its folder is kept, since the temporary folder differs on each
            // run: "sheet.html|FileSave".
            asked << QFileInfo(file).fileName() + u'|' + command;
            return answer;
        });
        THtmlWindow::SetExecute([this](const QString &command) { executed << command; });
        THtmlWindow::SetOpenExternal([this](const QUrl &url) { opened << url.toString(); });
    }
    ~TCalls()
    {
        THtmlWindow::SetAsk({});
        THtmlWindow::SetExecute({});
        THtmlWindow::SetOpenExternal({});
    }
};

} // namespace

// The cases fix the edges of the rules: the scheme and the file ending ignore case, a command ends
// at the next colon, and an empty command is refused. The ending alone is not enough, as the ftp
// address of an .html file is refused too.
TEST(HtmlLinks, EachKindOfAddressGetsItsAction)
{
    // Relative links are resolved against this page: other.htm becomes a file in /sheets and is
    // shown, while tool.sh resolves the same way but is refused for its ending.
    const QUrl base = QUrl::fromLocalFile(QStringLiteral("/sheets/index.html"));
    struct {
        const char *link;
        THtmlLinks::TAction action;
        const char *detail;
    } cases[] = {
        {"execute:FileSave", THtmlLinks::laExecute, "FileSave"},
        {"EXECUTE:ConnectionsConnect,1:ignored", THtmlLinks::laExecute, "ConnectionsConnect,1"},
        {"execute:", THtmlLinks::laRefuse, ""},
        {"http://example.invalid/a", THtmlLinks::laOpenExternal, "http://example.invalid/a"},
        {"https://example.invalid/", THtmlLinks::laOpenExternal, "https://example.invalid/"},
        {"other.htm", THtmlLinks::laShowLocal, "file:///sheets/other.htm"},
        {"file:///sheets/page.HTML", THtmlLinks::laShowLocal, "file:///sheets/page.HTML"},
        {"file:///usr/bin/xterm", THtmlLinks::laRefuse, ""},
        {"tool.sh", THtmlLinks::laRefuse, ""},
        {"javascript:alert(1)", THtmlLinks::laRefuse, ""},
        {"ftp://host/x.html", THtmlLinks::laRefuse, ""},
    };
    for (const auto &c : cases) {
        const THtmlLinks::TDecision d = THtmlLinks::Decide(QUrl(QString::fromUtf8(c.link)), base);
        EXPECT_EQ(d.action, c.action) << c.link;
        // A command is returned in its own field and an address as a URL. For a refusal just the
        // action is compared.
        if (c.action == THtmlLinks::laExecute)
            EXPECT_EQ(d.command, QString::fromUtf8(c.detail)) << c.link;
        else if (c.action != THtmlLinks::laRefuse)
            EXPECT_EQ(d.url.toString(), QString::fromUtf8(c.detail)) << c.link;
    }
}

TEST(HtmlWindow, ExecuteAsksFirstAndOnlyCheckedLinksLeaveThePage)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("sheet.html"));
    writeFile(page, "<html><body><a href=\"execute:FileSave\">save</a></body></html>");
    writeFile(dir.filePath(QStringLiteral("next.html")), "<p>next page</p>");
    TCalls calls;
    THtmlWindow window;
    ASSERT_TRUE(window.OpenFile(page));

    window.FollowLink(QUrl(QStringLiteral("execute:FileSave")));
    EXPECT_EQ(calls.asked, QStringList{QStringLiteral("sheet.html|FileSave")});
    EXPECT_EQ(calls.executed, QStringList{QStringLiteral("FileSave")});
    // From here on the recorder answers No, so the next command is asked about but must not be
    // run.
    calls.answer = false;
    window.FollowLink(QUrl(QStringLiteral("execute:FileClose")));
    EXPECT_EQ(calls.executed.size(), 1); // No: nothing runs
    EXPECT_TRUE(window.FileName().endsWith(QStringLiteral("sheet.html"))); // the page stays

    window.FollowLink(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_TRUE(window.StatusText().contains(QStringLiteral("javascript:alert(1)")));
    window.FollowLink(QUrl(QStringLiteral("https://example.invalid/")));
    EXPECT_EQ(calls.opened, QStringList{QStringLiteral("https://example.invalid/")});

    // A relative link is resolved against the page on show, so next.html is found in the same
    // temporary folder.
    window.FollowLink(QUrl(QStringLiteral("next.html")));
    EXPECT_TRUE(window.FileName().endsWith(QStringLiteral("next.html")));
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("next page")));
}

TEST(HtmlWindow, LatinOnePagesAreReadAndAnUnreadableFileKeepsThePageShown)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("latin.htm"));
    // The literal is split after \xdf because e is a hexadecimal digit and would otherwise be
    // taken into the escape. The two bytes are not valid UTF-8, so the page has to be read as
    // Latin-1.
    writeFile(page, "<p>Gr\xfc\xdf" "e</p>");
    THtmlWindow window;
    ASSERT_TRUE(window.OpenFile(page));
    EXPECT_EQ(window.Browser()->toPlainText(), QStringLiteral("Grüße"));
    // C3 A4 alone would be one UTF-8 letter, but the lone C3 at the end makes the text invalid.
    // The whole text then falls back to Latin-1, and the three bytes become three characters.
    EXPECT_EQ(THtmlDocument::Decode("<p>\xC3\xA4\xC3"), QStringLiteral("<p>\u00c3\u00a4\u00c3")); // cut off at the end
    EXPECT_FALSE(window.OpenFile(dir.filePath(QStringLiteral("missing.html"))));
    EXPECT_EQ(window.Browser()->toPlainText(), QStringLiteral("Grüße"));
    EXPECT_TRUE(window.FileName().endsWith(QStringLiteral("latin.htm")));
}

TEST(HtmlWindow, ReloadShowsTheDocumentsFileAgainAndTheFixedCaptionNamesTheWindow)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("sheet.html"));
    writeFile(page, "<p>first</p>");
    writeFile(dir.filePath(QStringLiteral("next.html")), "<p>next page</p>");
    TCalls calls;
    THtmlWindow window;
    ASSERT_TRUE(window.ShowDocument(page, QStringLiteral("Commands")));
    EXPECT_EQ(window.GetCaption(), QStringLiteral("Commands"));
    window.FollowLink(QUrl(QStringLiteral("next.html")));
    // The document's file changes while next.html is on show, so the check below can tell a fresh
    // read from a page kept in memory.
    writeFile(page, "<p>changed on disk</p>");
    window.Reload();
    EXPECT_TRUE(window.FileName().endsWith(QStringLiteral("sheet.html"))) << "the document's page, not the last link";
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("changed on disk")));
    THtmlWindow plain;
    ASSERT_TRUE(plain.ShowDocument(page, QString()));
    EXPECT_EQ(plain.GetCaption(), QString()) << "the host builds the caption";
}

// The about window is the checked HTML window of its page's document: its
// links are decided like any page's, and its caption is the document's fixed
// caption; without a document no about window is made.
TEST(HtmlWindow, TheAboutKindShowsItsDocumentInTheCheckedWindow)
{
    // Enters the window kinds in a registry shared by the process, and the two Unregister calls at
    // the end take them out again for the tests that follow.
    THtmlWindow::RegisterKinds();
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("About.html"));
    writeFile(page, "<p>Version 6</p><a href=\"https://example.org/\">site</a>");
    THtmlDocument doc(nullptr);
    ASSERT_TRUE(doc.OpenDocument(page));
    doc.SetFixedWindowCaption(QStringLiteral("About"));
    TCalls calls;
    TWindow window;
    // The document is set before the kind, because setting the kind makes the content from the
    // document. The orphan window below shows the other case: without a document its kind stays
    // empty and it has no content.
    window.SetDocument(&doc);
    window.SetObjectKind(WindowKind::AboutWindow);
    auto *view = dynamic_cast<THtmlWindow *>(window.Content());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Browser()->toPlainText().contains(QStringLiteral("Version 6")));
    EXPECT_EQ(window.Caption(), QStringLiteral("About"));
    view->FollowLink(QUrl(QStringLiteral("https://example.org/")));
    EXPECT_EQ(calls.opened, QStringList{QStringLiteral("https://example.org/")}) << "the desktop's browser, not the window";
    EXPECT_TRUE(view->Browser()->toPlainText().contains(QStringLiteral("Version 6")));
    // Detaches the window from the document while both are still alive.
    window.SetDocument(nullptr);

    TWindow orphan;
    orphan.SetObjectKind(WindowKind::AboutWindow);
    EXPECT_TRUE(orphan.ObjectKind().isEmpty());
    EXPECT_FALSE(orphan.Content());
    TWindowKinds::Unregister(WindowKind::AboutWindow);
    TWindowKinds::Unregister(WindowKind::HtmlWindow);
}

// F1 in the browser opens the program's help at the browser's help context,
// the first page when it has none.
TEST(HtmlWindow, F1OpensTheHelpAtTheBrowsersContext)
{
    QList<QUrl> opened;
    const AppHelp::TOpener previous = AppHelp::SetOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    THtmlWindow window;
    // One event object serves both key presses: sendEvent delivers it at once and does not take
    // ownership.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Browser(), &f1);
    // The help context is a dynamic property of the browser. The first key press came before it
    // was set and so counts as context 0.
    window.Browser()->setProperty("HelpContext", 1000);
    QCoreApplication::sendEvent(window.Browser(), &f1);
    // Put back before the checks, because a failed ASSERT returns from the test at once and would
    // leave an opener that refers to the destroyed list.
    AppHelp::SetOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], AppHelp::ContextUrl(0));
    EXPECT_EQ(opened[1], AppHelp::ContextUrl(1000));
}
