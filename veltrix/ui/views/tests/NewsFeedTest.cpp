/*
 * Checks the NewsFeed functions that build the feed address, decide whether an update is due, read
 * RSS dates and render feed XML as an HTML page. Today's date, the last read time and the page
 * head come in as arguments, so the tests use fixed values. Render gives back its outcome, the
 * unread count and the page together in a TRender.
 */
#include "veltrix/ui/views/NewsFeed.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace NewsFeed;

TEST(NewsFeed, AddressAndDueRules)
{
    // Base and path are joined by a single slash, whether the base ends in one, as here, or not,
    // as in the next case.
    EXPECT_EQ(FeedAddress(QStringLiteral("https://news.example/"), false, false),
              QStringLiteral("https://news.example/software/Veltrix/6.0/news_eng.xml"));
    EXPECT_EQ(FeedAddress(QStringLiteral("http://127.0.0.1:80"), true, true),
              QStringLiteral("http://127.0.0.1:80/software/Veltrix/6.0/Test/news_deu.xml"));
    EXPECT_TRUE(UsableBaseAddress(QStringLiteral("https://news.example/")));
    for (const char *bad : {"", "ftp://news.example/", "file:///etc/", "news.example", "javascript:x"})
        EXPECT_FALSE(UsableBaseAddress(QString::fromUtf8(bad))) << bad;

    const QDate today(2026, 12, 16);
    // The interval has to be exceeded, not just reached: at 7 days, an update 7 days ago is not
    // yet due and one 8 days ago is.
    EXPECT_FALSE(UpdateDue(true, today.addDays(-7), today, 7, true));
    EXPECT_TRUE(UpdateDue(true, today.addDays(-8), today, 7, true));
    EXPECT_TRUE(UpdateDue(true, today, today, 7, false)); // no page yet
    // With the first argument false nothing is due, not even after 30 days and without a page.
    EXPECT_FALSE(UpdateDue(false, today.addDays(-30), today, 7, false));
}

TEST(NewsFeed, Rfc822Dates)
{
    struct {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"Sat, 1 Jan 2000 00:00:00 GMT", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {"Tue, 15 dec 2026 13:45:07 +0100", QDateTime(QDate(2026, 12, 15), QTime(13, 45, 7))},
        {"Whatever 3 MAR 2025 08:05 PST", QDateTime(QDate(2025, 3, 3), QTime(8, 5))},
        {"Mon , 2 Feb 2026 10:00:00", QDateTime(QDate(2026, 2, 2), QTime(10, 0))},
        {"Sat, 1 Foo 2000 00:00:00 GMT", QDateTime()},
        {"Sat, 31 Feb 2000 00:00:00 GMT", QDateTime()},
        {"Sat, x Jan 2000 00:00:00", QDateTime()},
        {"", QDateTime()},
    };
    // The zone is dropped, not applied: 13:45:07 +0100 stays 13:45:07. Weekdays are not checked,
    // month names match in any case, and seconds may be missing. Invalid QDateTime values compare
    // equal, so a default one stands for a refused text.
    for (const auto &c : cases)
        EXPECT_EQ(ParseRfc822(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(NewsFeed, RendersZebraRowsNewMarkersAndNoScript)
{
    const QByteArray feed = R"xml(<?xml version="1.0"?>
<rss><channel><title>News</title>
<item><title>First &lt;b&gt;</title><link>https://news.example/1</link>
  <description>&lt;p&gt;Hello &lt;script&gt;alert(1)&lt;/script&gt;&lt;b onclick="x()"&gt;bold&lt;/b&gt; &lt;a href="javascript:evil()"&gt;x&lt;/a&gt; &lt;a href="https://ok.example/"&gt;ok&lt;/a&gt;&lt;/p&gt;</description>
  <pubDate>Tue, 15 Dec 2026 10:00:00 GMT</pubDate></item>
<item><title>Second</title><link>javascript:alert(2)</link><pubDate>Mon, 1 Jun 2026 10:00:00 GMT</pubDate></item>
<item><link>https://news.example/untitled</link><pubDate>Mon, 1 Jun 2026 10:00:00 GMT</pubDate></item>
<item><title>Bad month</title><pubDate>Mon, 1 Jux 2026 10:00:00 GMT</pubDate></item>
</channel></rss>)xml";
    // Of the dated items just the one of 15 December is later than this, which makes one unread.
    const QDateTime lastRead(QDate(2026, 12, 1), QTime(0, 0));
    const TRender r = Render(feed, QStringLiteral("<html><body><table>"), lastRead, QStringLiteral("/data/new.gif"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.unread, 1);
    // The page head lands in rows[0], so the items' rows start at rows[1].
    const QStringList rows = r.html.split(QStringLiteral("<tr valign=top>"));
    ASSERT_EQ(rows.size(), 3); // two rows: no title and unknown month give none
    EXPECT_TRUE(rows[1].contains(QStringLiteral("<img src=\"/data/new.gif\"/>")));
    EXPECT_FALSE(rows[1].contains(QStringLiteral("#f8f8f8"))); // row 0
    // The XML parser turns the title into First <b>, and Render escapes it again because a title
    // is plain text. A description keeps its permitted markup.
    EXPECT_TRUE(rows[1].contains(QStringLiteral("<a href=\"https://news.example/1\">First &lt;b&gt;</a>")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("<p class=TableText><p>Hello <b>bold</b> <a>x</a> "
                                                "<a href=\"https://ok.example/\">ok</a></p></p>")));
    EXPECT_FALSE(r.html.contains(QStringLiteral("script"), Qt::CaseInsensitive));
    EXPECT_FALSE(r.html.contains(QStringLiteral("onclick")));
    EXPECT_FALSE(r.html.contains(QStringLiteral("javascript")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("colspan=\"2\"")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("#f8f8f8")));            // row 1 is shaded
    EXPECT_TRUE(rows[2].contains(QStringLiteral("<p class=TableLink>Second</p>"))); // script link dropped
    EXPECT_TRUE(rows[2].contains(QStringLiteral("<p class=PostingDate>Posted on: ") +
                                 QLocale().toString(QDate(2026, 6, 1), QLocale::LongFormat)));
    EXPECT_TRUE(r.html.startsWith(QStringLiteral("<html><body><table>\r\n<tr valign=top>\r\n")));
    EXPECT_TRUE(r.html.endsWith(QStringLiteral("</td></tr>\r\n</table><p>&nbsp;</p></body></html>")));
}

TEST(NewsFeed, BrokenFeedsAndDocumentTypesAreRefused)
{
    EXPECT_FALSE(Render("not xml <", {}, {}, {}).ok);
    // This feed is well formed and its entity could be resolved, so the refusal comes from the
    // document type itself.
    EXPECT_FALSE(Render("<!DOCTYPE rss [<!ENTITY x \"boom\">]><rss><channel><item><title>&x;</title></item>"
                        "</channel></rss>",
                        {}, {}, {})
                     .ok);
    // A feed without items still succeeds and gives just the head and the closing tags. The head
    // must therefore leave its table, body and html elements open.
    const TRender empty = Render("<rss><channel><title>t</title></channel></rss>", QStringLiteral("H"), {}, {});
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.html, QStringLiteral("H</table><p>&nbsp;</p></body></html>"));
}
