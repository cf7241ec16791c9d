// libFuzzer entry for the news feed: whatever the server sends, the rendered
// page holds only the tags the page itself writes and the few kept from a
// description, every link is http or https, and nothing runs script.
#include "veltrix/ui/views/NewsFeed.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <cstdlib>

namespace {

void checkTags(const QString &html)
{
    static const QSet<QString> allowed{QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("img"),
                                       QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("b"),
                                       QStringLiteral("i"), QStringLiteral("br"), QStringLiteral("table"),
                                       QStringLiteral("body"), QStringLiteral("html")};
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        qsizetype p = at + 1;
        if (p < html.size() && html[p] == u'/')
            ++p;
        qsizetype end = p;
        while (end < html.size() && html[end].isLetter())
            ++end;
        if (!allowed.contains(html.mid(p, end - p).toLower()))
            std::abort();
    }
}

// Inside a tag: no event handler attribute, and every link has the http or https scheme.
// Text between tags may say anything: it is escaped.
void checkLinks(const QString &html)
{
    static const QRegularExpression handler(QStringLiteral("\\son[a-z]*\\s*="));
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    const QString lower = html.toLower();
    for (qsizetype at = lower.indexOf(u'<'); at >= 0; at = lower.indexOf(u'<', at + 1)) {
        const qsizetype end = lower.indexOf(u'>', at);
        const QString attributes = lower.mid(at, end < 0 ? -1 : end - at).remove(quoted);
        if (handler.match(attributes).hasMatch())
            std::abort();
    }
    // The value runs to the next quote: the page escapes quotes inside it.
    const QLatin1String key("href=\"");
    for (qsizetype at = lower.indexOf(key); at >= 0;) {
        const qsizetype value = at + key.size();
        const QString target = lower.mid(value, 8);
        if (!target.startsWith(QLatin1String("http:")) && !target.startsWith(QLatin1String("https:")))
            std::abort();
        const qsizetype close = lower.indexOf(u'"', value);
        at = close < 0 ? -1 : lower.indexOf(key, close + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const NewsFeed::TRender page = NewsFeed::Render(xml, QString(), QDateTime(), QStringLiteral("new.png"));
    if (page.ok) {
        checkTags(page.html);
        checkLinks(page.html);
    }
    const QString text = QString::fromUtf8(xml);
    const QString description = NewsFeed::SanitizeDescription(text);
    checkTags(description);
    checkLinks(description);
    (void)NewsFeed::ParseRfc822(text);
    return 0;
}
