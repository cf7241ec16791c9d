/*
 * Runs TNewsManager and TNewsWindow against a small HTTP server in the same process and a
 * temporary folder. A test queues the server's answers, starts an update and waits for its end,
 * then looks at the recorded requests, the page file and the counters that the host's callbacks
 * keep in the fixture. The fixture has to be declared before the manager, and the manager before
 * the window, because each later object uses the earlier ones until it is destroyed.
 */
#include "veltrix/ui/views/NewsManager.h"

#include "common/Debug.h"
#include "veltrix/ui/views/NewsWindow.h"

#include "tests/support/WaitFor.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <QLabel>

#include <gtest/gtest.h>

#include <deque>

namespace {

// An HTTP server on 127.0.0.1 with a port of its own: it answers each request
// with the next prepared response and keeps the requests' heads.
class TLocalServer : public QObject
{
public:
    TLocalServer()
    {
        // Port 0 lets the system pick a free port, which base() reads back from the server.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        // The sockets work through this thread's event loop, so requests are answered while a test
        // waits and not before.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The buffer belongs to its connection and is shared by the two handlers below;
                // the disconnected handler deletes it.
                auto *buffer = new QByteArray;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // TCP may deliver the head in pieces, so nothing is answered until the blank
                    // line that ends it has arrived. A request body is not waited for, which is
                    // enough for GET.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    requests.push_back(*buffer);
                    buffer->clear();
                    // With no prepared answer left the client gets a 500, so an unexpected extra
                    // request ends in a failure and not in a long wait.
                    const QByteArray answer = responses.empty() ? QByteArray("HTTP/1.1 500 Error\r\n\r\n")
                                                                : responses.front();
                    if (!responses.empty())
                        responses.pop_front();
                    socket->write(answer);
                    // Qt closes the socket after the pending bytes are written, so the answer is
                    // not cut short.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                    delete buffer;
                    socket->deleteLater();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    // Queues one answer. The queue belongs to the server and not to a connection, so a 407
    // followed by a 200 serves a retry that arrives on a new connection.
    void respond(int status, const QByteArray &body, const char *reason = "OK")
    {
        responses.push_back("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                            "\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    std::deque<QByteArray> responses;
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
};

const QByteArray kFeed = "<rss><channel><item><title>One</title><pubDate>Tue, 15 Dec 2026 10:00:00 GMT</pubDate>"
                         "</item></channel></rss>";

// The state of one test: its folder, its server and what the callbacks recorded. The callbacks
// made by host() hold a pointer to this object, so it must stay in place for as long as a manager
// uses them.
struct TNewsFixture {
    QTemporaryDir dir;
    TLocalServer server;
    int dialogs = 0;
    bool dialogAnswer = false;
    QStringList stored;
    int changes = 0;

    // Writes a short page head into the folder and returns a host that points to it. The user
    // folder in dataDir is not created here, so the manager has to make it. The file is closed
    // before the return, which puts its text on disk before a manager reads it.
    TNewsHost host()
    {
        QFile head(dir.filePath(QStringLiteral("newstemplate.html")));
        EXPECT_TRUE(head.open(QIODevice::WriteOnly));
        head.write("<html><body>\n<table>\n");
        head.close();
        TNewsHost h;
        h.dataDir = dir.path() + QStringLiteral("/user/");
        h.templateFile = head.fileName();
        h.baseAddress = server.base();
        h.german = true;
        // The user name and password are filled in even when the answer is false, so the cancel
        // test shows that the answer decides and not the text.
        h.askProxyCredentials = [this](QString *user, QString *password) {
            ++dialogs;
            *user = QStringLiteral("anna");
            *password = QStringLiteral("s3cret");
            return dialogAnswer;
        };
        h.storeProxyCredentials = [this](const QString &u, const QString &p) { stored << u << p; };
        h.newsChanged = [this] { ++changes; };
        return h;
    }
};

// True says that the update has ended, not that it succeeded; UpdateResult() tells that.
bool runUpdate(TNewsManager &news)
{
    news.UpdateNews();
    return TestWait::until([&] { return news.UpdateFinished(); });
}

} // namespace

TEST(NewsManager, AFeedFromTheLocalServerBecomesThePage)
{
    TNewsFixture f;
    f.server.respond(200, kFeed);
    TNewsManager news(f.host());
    ASSERT_TRUE(runUpdate(news));
    EXPECT_TRUE(news.UpdateResult()) << news.UpdateErrorText().toStdString();
    EXPECT_EQ(news.UnreadNews, 1);
    EXPECT_EQ(f.changes, 1);
    ASSERT_EQ(f.server.requests.size(), 1);
    EXPECT_TRUE(f.server.requests[0].startsWith("GET /software/Veltrix/6.0/news_deu.xml "));
    // With no feed stored yet, the request still carries a date, 1 January 2000, written with a
    // one-digit day.
    EXPECT_TRUE(f.server.requests[0].contains("If-Modified-Since: Sat, 1 Jan 2000 00:00:00 GMT"));
    QFile page(news.URL());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The template's line ends become CR LF. It ends with one, and the row's text begins with
    // another, hence the empty line before the first row.
    EXPECT_TRUE(html.startsWith("<html><body>\r\n<table>\r\n\r\n<tr valign=top>"));
    EXPECT_TRUE(html.contains("<p class=TableLink>One</p>"));
    EXPECT_TRUE(QFile::exists(f.dir.path() + QStringLiteral("/user/news.xml")));
}

TEST(NewsManager, ALanguageChangeMarkMakesTheNextStartFetchOnce)
{
    const QString root = QLatin1String(kRegistryRoot);
    const QDate lastUpdate = QDate::currentDate().addDays(-1);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\News"), true));
        // The date is stored as the number of days since 30 December 1899, the zero of OLE dates:
        // 1 January 1900 would be 2.
        reg.WriteInteger(QStringLiteral("LastNewsUpdate"), qint32(QDate(1899, 12, 30).daysTo(lastUpdate)));
        reg.CloseKey(); // a key path is relative to the open key
        ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\General"), true));
        // The mark has the same value name as the date but sits under General, while the date
        // itself is kept under News.
        reg.WriteInteger(QStringLiteral("LastNewsUpdate"), 0);
    }
    TNewsFixture f;
    TNewsManager marked(f.host());
    marked.ReadSettings();
    EXPECT_FALSE(marked.LastUpdate.isValid());   // due, whatever the interval
    // The mark is gone: the next start keeps the stored date.
    TNewsManager next(f.host());
    next.ReadSettings();
    EXPECT_EQ(next.LastUpdate, lastUpdate);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\General"), false));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("LastNewsUpdate")));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(root + QStringLiteral("\\News"), false));
    // The registry is not part of the fixture's temporary folder, so the stored date is taken out
    // again for the tests that follow.
    reg.DeleteValue(QStringLiteral("LastNewsUpdate"));
}

TEST(NewsManager, TheShippedTemplateHeadsThePageAndItsImageMarksNewItems)
{
    TNewsFixture f;
    f.server.respond(200, kFeed);
    TNewsHost host = f.host();
    const QString data = QStringLiteral(VELTRIX_VIEWS_DATA "/");
    const QString program = f.dir.filePath(QStringLiteral("Data/"));
    // QFile::copy does not create folders, so the target has to exist first.
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("newstemplate.html"), program + QStringLiteral("newstemplate.html")));
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("new.gif"), program + QStringLiteral("new.gif")));
    // Replaces the short head that host() wrote. The image lies beside this template, and the
    // update must bring it into dataDir.
    host.templateFile = program + QStringLiteral("newstemplate.html");
    TNewsManager news(host);
    ASSERT_TRUE(runUpdate(news));
    ASSERT_TRUE(news.UpdateResult()) << news.UpdateErrorText().toStdString();
    QFile page(news.URL());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"));
    EXPECT_TRUE(html.contains("<table cellspacing=\"0\" cellpadding=\"0\" style=\"width: 100%;\">\r\n\r\n<tr valign=top>"));
    EXPECT_TRUE(html.endsWith("</table><p>&nbsp;</p></body></html>"));
    // The image came along into the user's folder and is one a page can show.
    EXPECT_TRUE(html.contains("new.gif"));
    const QImage image(host.dataDir + QStringLiteral("new.gif"));
    // An image that cannot be read has the size 0 x 0, so this also proves that the copied file
    // decodes.
    EXPECT_EQ(image.size(), QSize(22, 11));
}

TEST(NewsManager, ProxyAuthenticationCancelledFailsAndConfirmedRetriesWithTheCredentials)
{
    {
        TNewsFixture f;
        f.server.respond(407, "", "Proxy Authentication Required");
        TNewsManager news(f.host());
        ASSERT_TRUE(runUpdate(news));
        EXPECT_FALSE(news.UpdateResult());
        // A cancelled dialog gives the same general text as an unreachable server.
        EXPECT_EQ(news.UpdateErrorText(), QStringLiteral("The news server cannot be reached."));
        EXPECT_EQ(f.dialogs, 1);
        EXPECT_TRUE(f.stored.isEmpty());
    }
    {
        TNewsFixture f;
        f.dialogAnswer = true;
        f.server.respond(407, "", "Proxy Authentication Required");
        f.server.respond(200, kFeed);
        TNewsManager news(f.host());
        ASSERT_TRUE(runUpdate(news));
        EXPECT_TRUE(news.UpdateResult());
        // Asserted rather than expected, because the next line reads the second request.
        ASSERT_EQ(f.server.requests.size(), 2);
        EXPECT_TRUE(f.server.requests[1].contains("Proxy-Authorization: Basic " + QByteArray("anna:s3cret").toBase64()));
        // The exact list shows that the credentials were handed over for storing once, after the
        // confirmed retry.
        EXPECT_EQ(f.stored, (QStringList{"anna", "s3cret"}));
    }
}

TEST(NewsManager, TheUpdateWritesItsStepsToTheDebugLogWithoutTheCredentials)
{
    TNewsFixture f;
    f.dialogAnswer = true;
    f.server.respond(407, "", "Proxy Authentication Required");
    f.server.respond(200, kFeed);
    QStringList lines;
    // The handler refers to the local list, so it is removed right after the run. The result is
    // kept in a variable and asserted later, since an early return would leave the handler behind
    // with a dead reference.
    SetDebuggerOutput([&](const QString &text) { lines << text; });
    TNewsManager news(f.host());
    const bool finished = runUpdate(news);
    SetDebuggerOutput({});
    ASSERT_TRUE(finished);
    // The refused first round has no completion line; that line follows the 200 of the second
    // round.
    const QStringList expected {
        "NewsUpdateThread.UpdateNews",
        "NewsUpdateThread.UpdateNews: Starting XMLHTTP request",
        "XMLRequest.Execute: Opening request",
        "XMLRequest.Execute: Sending request",
        "XMLRequest.Execute: Request status=407, statusText=Proxy Authentication Required",
        "XMLRequest.Execute: Showing proxy authentication dialog",
        "XMLRequest.Execute: Opening proxy request",
        "XMLRequest.Execute: Sending request",
        "XMLRequest.Execute: Request status=200, statusText=OK",
        "XMLRequest.Execute: Request complete",
        "NewsManager.ThreadTerminate: News update successful",
    };
    EXPECT_EQ(lines, expected) << qPrintable(lines.join('\n'));
    for (const QString &line : std::as_const(lines))
        EXPECT_FALSE(line.contains("s3cret")) << qPrintable(line);
}

TEST(NewsManager, ServerFailuresEndWithTheErrorTextAndWithoutRequestForABadAddress)
{
    struct {
        int status;
        QByteArray body;
    } cases[] = {{404, "missing"}, {500, "boom"}, {200, "this is no xml <"}};
    for (const auto &c : cases) {
        TNewsFixture f;
        f.server.respond(c.status, c.body);
        TNewsManager news(f.host());
        ASSERT_TRUE(runUpdate(news)) << c.status;
        EXPECT_FALSE(news.UpdateResult()) << c.status;
        EXPECT_EQ(news.UpdateErrorText(), QStringLiteral("The news server cannot be reached.")) << c.status;
        EXPECT_FALSE(QFile::exists(news.URL()));
    }
    TNewsFixture f;
    TNewsHost host = f.host();
    host.baseAddress = QStringLiteral("file:///etc/");
    TNewsManager news(host);
    // An unusable address fails the update, yet the update must still report its end, or this wait
    // would run out.
    ASSERT_TRUE(runUpdate(news));
    EXPECT_FALSE(news.UpdateResult());
    EXPECT_TRUE(f.server.requests.isEmpty());
}

TEST(NewsWindow, ShowsThePageAfterARefreshAndMarksTheNewsRead)
{
    TNewsFixture f;
    TNewsManager news(f.host());
    TNewsWindow window(&news);
    EXPECT_EQ(window.StatusText(), QStringLiteral("No news are available."));
    f.server.respond(200, kFeed);
    // Starts the update and returns before it has ended, so the result is waited for below.
    window.Refresh();
    ASSERT_TRUE(TestWait::until([&] { return news.UpdateFinished(); }));
    EXPECT_TRUE(window.StatusText().isEmpty());
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("One")));
    // Showing the page counts as reading it: the unread count falls to 0 and a last read date is
    // set.
    EXPECT_EQ(news.UnreadNews, 0);
    EXPECT_TRUE(news.LastReadDate.isValid());

    f.server.respond(500, "");
    window.Refresh();
    // Checked before events are processed again, while the update is still under way.
    EXPECT_TRUE(window.WaitShown()) << "the wait panel stands in for the page";
    EXPECT_TRUE(window.Browser()->isHidden());
    ASSERT_TRUE(TestWait::until([&] { return news.UpdateFinished(); }));
    EXPECT_FALSE(window.WaitShown());
    EXPECT_TRUE(window.ErrorShown());
    EXPECT_EQ(window.StatusText(), QStringLiteral("The news server cannot be reached."));
    // In a tall window the error stays at the top, its text beside the icon.
    window.resize(520, 600);
    window.show();
    // Showing the window and processing its events lets the layout run; before that the geometry
    // read below would mean nothing.
    QCoreApplication::processEvents();
    auto *error = window.findChild<QWidget *>(QStringLiteral("ErrorPanel"));
    auto *text = window.findChild<QLabel *>(QStringLiteral("ErrorLabel"));
    ASSERT_TRUE(error && text);
    // In a window 600 high, a panel stretched or centred over the height would end well below 150.
    EXPECT_LT(error->geometry().bottom(), 150);
    EXPECT_LT(text->geometry().top(), 20) << "not centred far below the icon";
    window.hide();
    // OK brings the last page back.
    window.DismissError();
    EXPECT_FALSE(window.ErrorShown());
    EXPECT_FALSE(window.Browser()->isHidden());
    EXPECT_TRUE(window.StatusText().isEmpty());
}
