// libFuzzer entry for HTML documents: any bytes read as a page (UTF-8, else
// Latin-1) and laid out as the HTML window shows them, then every link of the
// page decided as a click would be. No page crashes, and no link leaves the
// safe roads: only an "execute:" link names a command, and that command is
// never empty; only http and https open the desktop's browser; only a local
// .html/.htm file is shown in the window.
#include "veltrix/app/HtmlText.h"
#include "veltrix/ui/views/HtmlLinks.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &link)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(link));
    std::abort();
}

void check(const QString &href, const QUrl &base)
{
    const QUrl link(href);
    const THtmlLinks::TDecision d = THtmlLinks::Decide(link, base);
    const QString scheme = d.url.scheme().toLower();
    switch (d.action) {
    case THtmlLinks::laExecute:
        if (!link.toString().startsWith(QLatin1String("execute:"), Qt::CaseInsensitive))
            fail("a command from a link that is not an execute: link", href);
        if (d.command.isEmpty() || d.command != d.command.trimmed())
            fail("an empty or untrimmed command", href);
        break;
    case THtmlLinks::laOpenExternal:
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            fail("the browser opens something that is no web address", href);
        break;
    case THtmlLinks::laShowLocal: {
        const QString suffix = QFileInfo(d.url.path()).suffix().toLower();
        if ((!scheme.isEmpty() && scheme != QLatin1String("file")) ||
            (suffix != QLatin1String("html") && suffix != QLatin1String("htm")))
            fail("the window shows something that is no local page", href);
        break;
    }
    case THtmlLinks::laRefuse:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString html = HtmlText::Decode(bytes);
    const QUrl base = QUrl::fromLocalFile(QStringLiteral("/tmp/fuzz/page.html"));
    QTextDocument document;
    document.setBaseUrl(base);
    document.setHtml(html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                check(format.anchorHref(), base);
        }
    // The page's text itself as one link, so that link forms no markup can
    // carry are tried too.
    check(html.left(4096), base);
    return 0;
}
