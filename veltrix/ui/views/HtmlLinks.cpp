/*
 * Decides from a link's text and its page's address alone what a click may do, testing for a
 * command first, then for a web address, then for a local page.
 */
#include "veltrix/ui/views/HtmlLinks.h"

#include <QFileInfo>
#include <QStringList>

namespace THtmlLinks {

TDecision Decide(const QUrl &link, const QUrl &base)
{
    TDecision d;
    const QString text = link.toString();
    // "execute:Build:x" splits into three fields and yields the command "Build"; a bare "execute:"
    // has an empty command and is refused.
    const QStringList fields = text.split(u':');
    if (fields.size() >= 2 && fields[0].compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0) {
        // Text after a second ':' is not part of the command.
        d.command = fields[1].trimmed();
        d.action = d.command.isEmpty() ? laRefuse : laExecute;
        return d;
    }
    const QUrl resolved = link.isRelative() ? base.resolved(link) : link;
    const QString scheme = resolved.scheme().toLower();
    d.url = resolved;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        d.action = laOpenExternal;
        return d;
    }
    if (scheme == QLatin1String("file") || scheme.isEmpty()) {
        // The path excludes the fragment, so "b.html#top" still has the suffix "html", while
        // "b.txt" falls through to the refusal.
        const QString suffix = QFileInfo(resolved.path()).suffix().toLower();
        if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
            d.action = laShowLocal;
            return d;
        }
    }
    d.action = laRefuse;
    return d;
}

} // namespace THtmlLinks
