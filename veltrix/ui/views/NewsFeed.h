// The news feed's rules that need neither network nor window: the feed
// address, when an update is due, the RFC 822 dates of the items, and the
// page rendered from a feed. Everything that comes from the server is
// escaped or reduced to a few harmless tags before it enters the page.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace NewsFeed {

// base + "software/Veltrix/6.0/" + ("Test/" with Ctrl) + "news_deu.xml" or "news_eng.xml".
QString FeedAddress(const QString &base, bool ctrlHeld, bool german);
// An http(s) address with a host; anything else is refused before a request.
bool UsableBaseAddress(const QString &base);

// More than `interval` days since the last update, or no local page.
bool UpdateDue(bool autoUpdate, const QDate &lastUpdate, const QDate &today, int interval, bool pageExists);

// "Sat, 1 Jan 2000 00:00:00 GMT": weekday skipped, time zone ignored; an
// unknown month or a broken field gives an invalid date-time.
QDateTime ParseRfc822(const QString &text);

// A description with only b, i, p, br and a (http/https href) kept; every
// other tag dropped, script and style with their content, and all text escaped.
QString SanitizeDescription(const QString &html);

struct TRender {
    bool ok = false;
    QString html;   // the whole page
    int unread = 0; // items newer than lastRead
};
// Renders the feed after the template's head; false when the XML is broken.
// imageUrl: the address of the new-item image.
// locale: the program's language, for the long dates.
TRender Render(const QByteArray &xml, const QString &templateHead, const QDateTime &lastRead,
               const QString &imageUrl, const QLocale &locale = QLocale());

} // namespace NewsFeed
