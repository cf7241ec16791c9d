/*
 * Shows the local news page and switches between four states: page, status line, wait panel and
 * error panel. Refresh puts up the wait panel and starts the manager's update; the manager's
 * updateFinished signal then leads either to ShowPage or to the error panel, which DismissError
 * leaves through ShowPage. The manager is not owned and may be null, in which case the window only
 * reports that no news is available.
 */
#include "veltrix/ui/views/NewsWindow.h"

#include "veltrix/ui/views/BrowserHelp.h"

#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/views/HtmlWindow.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

TNewsWindow::TNewsWindow(TNewsManager *news, QWidget *parent) : TToolClient(parent), m_news(news)
{
    setObjectName(QStringLiteral("NewsWindow"));
    setWindowTitle(ZentGetResourceString(News_Caption));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    m_refresh = new QToolButton(this);
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_refresh->setText(ZentGetResourceString(News_Refresh));
    m_refresh->setToolTip(ZentGetResourceString(News_RefreshButtonHint));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(m_refresh);
    auto *rss = new QToolButton(this);
    rss->setObjectName(QStringLiteral("RSSButton"));
    rss->setText(ZentGetResourceString(News_RSSButton));
    rss->setToolTip(ZentGetResourceString(News_RSSButtonHint));
    bar->addWidget(rss);
    bar->addStretch(1);
    // The feed itself, in the desktop's feed reader or browser; only a web address goes out.
    connect(rss, &QToolButton::clicked, this, [this] {
        // The address is built at the click, so a Ctrl key held at that moment can select the test
        // feed. Without a manager the URL is empty, has no scheme, and nothing opens.
        const QUrl feed(m_news ? m_news->FeedAddress() : QString());
        if (feed.scheme() == QLatin1String("http") || feed.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(feed);
    });
    top->addLayout(bar);
    m_browser = new QTextBrowser(this);
    BrowserHelp::Install(m_browser);
    // The browser would otherwise follow links itself and replace the page; anchorClicked is still
    // emitted and handled below.
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setContentsMargins(8, 8, 8, 8);
    m_status->hide();
    // The wait panel: a running bar in the middle of the window.
    m_wait = new QWidget(this);
    m_wait->setObjectName(QStringLiteral("WaitPanel"));
    auto *waitLayout = new QHBoxLayout(m_wait);
    auto *running = new QProgressBar(m_wait);
    // An equal minimum and maximum makes the bar run without showing a percentage.
    running->setRange(0, 0);
    running->setTextVisible(false);
    running->setFixedWidth(160);
    waitLayout->addStretch(1);
    waitLayout->addWidget(running);
    waitLayout->addStretch(1);
    m_wait->hide();
    // A failed update: the system's error icon, the error and OK.
    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("ErrorPanel"));
    auto *errorLayout = new QHBoxLayout(m_error);
    auto *icon = new QLabel(m_error);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(QStringLiteral("ErrorLabel"));
    m_errorText->setWordWrap(true);
    // The text stands beside the icon, at the top of the window, however tall the window.
    m_errorText->setMinimumHeight(32);
    m_errorText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_error->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *ok = new QPushButton(QStringLiteral("OK"), m_error);
    ok->setObjectName(QStringLiteral("OKButton"));
    errorLayout->addWidget(icon, 0, Qt::AlignTop);
    errorLayout->addWidget(m_errorText, 1, Qt::AlignTop);
    errorLayout->addWidget(ok, 0, Qt::AlignTop);
    m_error->hide();
    connect(ok, &QPushButton::clicked, this, &TNewsWindow::DismissError);
    top->addWidget(m_status);
    top->addWidget(m_error);
    // The wait panel and the browser have the same stretch and are shown in turn; a hidden widget
    // takes no room, so the shown one fills the window.
    top->addWidget(m_wait, 1);
    top->addWidget(m_browser, 1);
    // With the page and the wait panel hidden, the rest stays at the top.
    top->addStretch(0);
    connect(m_refresh, &QToolButton::clicked, this, &TNewsWindow::Refresh);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        // Only web addresses leave the page, in the desktop's browser.
        if (THtmlLinks::Decide(url, QUrl()).action == THtmlLinks::laOpenExternal)
            QDesktopServices::openUrl(url);
    });
    if (m_news)
        connect(m_news, &TNewsManager::updateFinished, this, &TNewsWindow::updateFinished);
    // Needs the browser and the status label built above. When a page exists, opening the window
    // already marks the news as read.
    ShowPage();
}

QString TNewsWindow::GetObjectKind() const { return WindowKind::NewsWindow; }

// Reads the file anew on each call, so it shows whatever the last successful update wrote. Without
// a readable page only the status line changes, and the unread count is left alone.
void TNewsWindow::ShowPage()
{
    QFile page(m_news ? m_news->URL() : QString());
    if (!m_news || !page.open(QIODevice::ReadOnly)) {
        m_status->setText(ZentGetResourceString(News_NewsNotAvailable));
        m_status->show();
        return;
    }
    m_browser->setHtml(QString::fromUtf8(page.readAll()));
    m_browser->show();
    m_status->hide();
    // Called only after the page was really loaded, since it resets the unread count.
    m_news->OnShowNews();
}

void TNewsWindow::Refresh()
{
    if (!m_news)
        return;
    // The whole waiting state is set before UpdateNews: with an unusable server address
    // updateFinished arrives inside that call, and a wait panel shown afterwards would never be
    // hidden. If an update is already running, its signal ends the wait.
    showError(false);
    m_status->setText(ZentGetResourceString(News_UpdatingNews));
    m_status->show();
    m_browser->hide();
    m_wait->show();
    m_news->UpdateNews();
}

void TNewsWindow::updateFinished(bool ok)
{
    m_wait->hide();
    if (ok) {
        ShowPage();
        return;
    }
    // The browser stays hidden behind the error until DismissError loads the page again. m_news
    // needs no check here, because the signal comes from it.
    m_status->hide();
    m_errorText->setText(m_news->UpdateErrorText());
    showError(true);
}

void TNewsWindow::showError(bool shown) { m_error->setVisible(shown); }

void TNewsWindow::DismissError()
{
    showError(false);
    ShowPage();
}

QString TNewsWindow::StatusText() const
{
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false while
    // the whole window is not on screen.
    if (!m_error->isHidden())
        return m_errorText->text();
    return m_status->isHidden() ? QString() : m_status->text();
}

bool TNewsWindow::WaitShown() const { return !m_wait->isHidden(); }
bool TNewsWindow::ErrorShown() const { return !m_error->isHidden(); }
