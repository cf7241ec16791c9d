/*
 * Turns a news feed into an HTML page and holds the rules for where and when to fetch it. Render
 * reads the first channel into a flat list of its children, then writes a table row for each entry
 * that has a title and a readable date. ParseRfc822 supplies the dates, which also decide what
 * counts as unread, and SanitizeDescription reduces entry texts to a few plain tags. The functions
 * keep no state between calls and do no network or file access; the caller passes in everything.
 */
#include "veltrix/ui/views/NewsFeed.h"

#include "veltrix/ui/views/ViewsTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <vector>

namespace NewsFeed {

// The base "x" with Ctrl held and German gives "x/software/Veltrix/6.0/Test/news_deu.xml". The
// slash is added only where it is missing, and an empty base leaves a relative path.
QString FeedAddress(const QString &base, bool ctrlHeld, bool german)
{
    QString address = base;
    if (!address.isEmpty() && !address.endsWith(u'/'))
        address += u'/';
    address += QStringLiteral("software/Veltrix/6.0/");
    if (ctrlHeld)
        address += QStringLiteral("Test/");
    return address + (german ? QStringLiteral("news_deu.xml") : QStringLiteral("news_eng.xml"));
}

bool UsableBaseAddress(const QString &base)
{
    // Strict mode rejects malformed text instead of repairing it. The host is tested separately
    // because an address can be valid without one.
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UpdateDue(bool autoUpdate, const QDate &lastUpdate, const QDate &today, int interval, bool pageExists)
{
    if (!autoUpdate)
        return false;
    if (!pageExists || !lastUpdate.isValid())
        return true;
    // The interval has to be exceeded, not just reached: with 7, an update made 7 days ago is not
    // yet due, one made 8 days ago is.
    return lastUpdate.daysTo(today) > interval;
}

QDateTime ParseRfc822(const QString &text)
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList tokens = text.simplified().split(u' ', Qt::SkipEmptyParts);
    // Weekday, day, month, year and time are the least that can be read; tokens after the time are
    // ignored.
    if (tokens.size() < 5)
        return {};
    tokens.removeFirst(); // the weekday, whatever it is
    // In "Mon , 3 Feb" the comma is a token of its own. Dropping it shortens the list, so the size
    // is checked again before tokens 0 to 3 are read.
    if (tokens.first() == QLatin1String(","))
        tokens.removeFirst();
    if (tokens.size() < 4)
        return {};
    bool ok = false;
    const int day = tokens[0].toInt(&ok);
    if (!ok)
        return {};
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (tokens[1].compare(QLatin1String(kMonths[m]), Qt::CaseInsensitive) == 0)
            month = m + 1;
    const int year = tokens[2].toInt(&ok);
    if (!month || !ok)
        return {};
    const QStringList hms = tokens[3].split(u':');
    // Missing parts stay 0, so "10:30" gives 10, 30, 0. A part that is not a number fails the
    // whole date.
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < hms.size(); ++i) {
        parts[i] = hms[i].toInt(&ok);
        if (!ok)
            return {};
    }
    const QDate date(year, month, day);
    const QTime time(parts[0], parts[1], parts[2]);
    // Catches numbers that parse but do not exist, such as day 31 in February or hour 25.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// The output is assembled from escaped text and from tags written here, never from the input's own
// tags. A b tag with a class attribute comes out bare, and an img tag vanishes while the text
// around it stays.
QString SanitizeDescription(const QString &html)
{
    // These elements must go together with their content before the tag loop, which drops only
    // tags and would leave the script's source as visible text.
    static const QRegularExpression dropped(
        QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = QString(html).remove(dropped);
    QString out;
    int pos = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(pos, m.capturedStart() - pos).toHtmlEscaped();
        pos = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("p")) {
            out += closing ? QStringLiteral("</%1>").arg(name) : QStringLiteral("<%1>").arg(name);
        } else if (name == QLatin1String("br") && !closing) {
            out += QStringLiteral("<br>");
        } else if (name == QLatin1String("a")) {
            if (closing) {
                out += QStringLiteral("</a>");
                continue;
            }
            const QRegularExpressionMatch h = href.match(m.captured(3));
            // Group 2 holds a double-quoted address, group 3 a single-quoted one.
            const QString target = h.hasMatch() ? (h.captured(2).isEmpty() ? h.captured(3) : h.captured(2)) : QString();
            const QString scheme = QUrl(target.trimmed()).scheme().toLower();
            // With any other scheme, or a relative address, the anchor is written without href, so
            // that the closing tag still has its partner.
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                out += QStringLiteral("<a href=\"%1\">").arg(target.trimmed().toHtmlEscaped());
            else
                out += QStringLiteral("<a>");
        }
    }
    out += text.mid(pos).toHtmlEscaped();
    return out;
}

namespace {

struct TItem {
    QString name;
    QString title, link, description, pubDate;
};

// An empty result makes Render print the title without a link.
QString httpLink(const QString &link)
{
    const QString scheme = QUrl(link.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? link.trimmed() : QString();
}

// The direct children of the first "channel" element, in order.
bool readChannel(const QByteArray &xml, std::vector<TItem> *children)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    // Stays negative until the channel is found. In a usual feed the channel is at depth 2, its
    // items at 3 and their fields at 4, which is the only level where text is collected.
    int channelDepth = -1;
    TItem *current = nullptr;
    QString field;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::DTD:
            return false; // no document type declarations, so no entities
        case QXmlStreamReader::StartElement:
            ++depth;
            if (channelDepth < 0 && reader.name() == QLatin1String("channel")) {
                channelDepth = depth;
            } else if (channelDepth > 0 && depth == channelDepth + 1) {
                children->push_back({reader.name().toString(), {}, {}, {}, {}});
                // The pointer refers into the vector and a later push_back may move the elements,
                // but it is set anew right after each one.
                current = &children->back();
            } else if (current && depth == channelDepth + 2) {
                // Lower case lets "pubDate" match the "pubdate" tested below.
                field = reader.name().toString().toLower();
            }
            break;
        case QXmlStreamReader::EndElement:
            // The depth tests come before the decrement because depth still counts the element
            // that is closing.
            if (depth == channelDepth)
                return true; // only the first channel
            if (depth == channelDepth + 1)
                current = nullptr;
            if (depth == channelDepth + 2)
                field.clear();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (current && depth == channelDepth + 2) {
                // One field's text can arrive in several tokens, for example around a CDATA
                // section, so it is appended.
                const QString text = reader.text().toString();
                if (field == QLatin1String("title"))
                    current->title += text;
                else if (field == QLatin1String("link"))
                    current->link += text;
                else if (field == QLatin1String("description"))
                    current->description += text;
                else if (field == QLatin1String("pubdate"))
                    current->pubDate += text;
            }
            break;
        default:
            break;
        }
    }
    // Well-formed XML without a channel also succeeds, with no children, and gives a page without
    // rows.
    return !reader.hasError();
}

const char kCellBorders[] = "border-left-style: none; border-top-style: none; border-right-style: none; "
                            "border-bottom-style: dotted; border-bottom-width: 1px; ";

} // namespace

TRender Render(const QByteArray &xml, const QString &templateHead, const QDateTime &lastRead, const QString &imageUrl,
               const QLocale &locale)
{
    TRender r;
    std::vector<TItem> children;
    if (!readChannel(xml, &children))
        return r;
    QString page = templateHead;
    size_t first = 0;
    // Passes over the channel's own title, link and similar elements ahead of the first item.
    while (first < children.size() && children[first].name != QLatin1String("item"))
        ++first;
    for (size_t i = first; i < children.size(); ++i) {
        const TItem &item = children[i];
        // This is the position in the feed, not the row number: if the second of three entries is
        // skipped, the other two have counts 0 and 2 and are both unshaded.
        const int count = int(i - first);
        const QDateTime date = ParseRfc822(item.pubDate.trimmed());
        if (item.title.trimmed().isEmpty() || !date.isValid())
            continue;
        const bool odd = count % 2 == 1;
        const QString shade = odd ? QStringLiteral(" background-color: #f8f8f8;") : QString();
        page += QStringLiteral("\r\n<tr valign=top>\r\n");
        // Without a valid last reading time each listed entry is unread; one dated exactly at that
        // time counts as read. Unread rows have an image cell and a text cell, read rows one cell
        // across both columns. Either branch leaves the style attribute open for the shared ending
        // below.
        if (!lastRead.isValid() || date > lastRead) {
            ++r.unread;
            page += QStringLiteral("<td style=\"width: 25px; padding-left: 10px; ") + shade +
                    QLatin1String(kCellBorders) + QStringLiteral("border-bottom-color: #c0c0c0; ") +
                    QStringLiteral("vertical-align: middle;\">\r\n") +
                    QStringLiteral("<img src=\"%1\"/>\r\n").arg(imageUrl.toHtmlEscaped()) + QStringLiteral("</td>\r\n") +
                    QStringLiteral("<td style=\"width: 100%; padding-right: 10px; padding-left: 5px; ");
        } else {
            page += QStringLiteral("<td colspan=\"2\" style=\"width: 100%; padding-right: 10px; padding-left: 10px; ");
        }
        page += shade + QLatin1String(kCellBorders) + QStringLiteral("border-bottom-color: #c0c0c0;\">\r\n");
        const QString title = item.title.trimmed().toHtmlEscaped();
        const QString link = httpLink(item.link);
        // The two-argument arg() fills both places in one pass. Chained calls could mistake the
        // "%2" of an encoded "%2F" in the link for the title's place.
        if (!link.isEmpty())
            page += QStringLiteral("<p class=TableLink><a href=\"%1\">%2</a></p>\r\n").arg(link.toHtmlEscaped(), title);
        else
            page += QStringLiteral("<p class=TableLink>%1</p>\r\n").arg(title);
        if (!item.description.trimmed().isEmpty())
            page += QStringLiteral("<p class=TableText>%1</p>\r\n").arg(SanitizeDescription(item.description.trimmed()));
        page += QStringLiteral("<p class=PostingDate>%1: %2</p>\r\n")
                    .arg(ZentGetResourceString(News_PostedOn), locale.toString(date.date(), QLocale::LongFormat));
        page += QStringLiteral("</td></tr>\r\n");
    }
    // Closes the table, body and page, which templateHead therefore has to leave open.
    page += QStringLiteral("</table><p>&nbsp;</p></body></html>");
    r.html = page;
    r.ok = true;
    return r;
}

} // namespace NewsFeed
