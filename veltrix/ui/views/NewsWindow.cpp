#include "veltrix/ui/views/NewsWindow.h"

#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/views/HtmlWindow.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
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
    bar->addStretch(1);
    top->addLayout(bar);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setContentsMargins(8, 8, 8, 8);
    m_status->hide();
    top->addWidget(m_status);
    top->addWidget(m_browser, 1);
    connect(m_refresh, &QToolButton::clicked, this, &TNewsWindow::Refresh);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        // Only web addresses leave the page, in the desktop's browser.
        if (THtmlLinks::Decide(url, QUrl()).action == THtmlLinks::laOpenExternal)
            QDesktopServices::openUrl(url);
    });
    if (m_news)
        connect(m_news, &TNewsManager::updateFinished, this, &TNewsWindow::updateFinished);
    ShowPage();
}

QString TNewsWindow::GetObjectKind() const { return WindowKind::NewsWindow; }

void TNewsWindow::ShowPage()
{
    QFile page(m_news ? m_news->URL() : QString());
    if (!m_news || !page.open(QIODevice::ReadOnly)) {
        m_status->setText(ZentGetResourceString(News_NewsNotAvailable));
        m_status->show();
        return;
    }
    m_browser->setHtml(QString::fromUtf8(page.readAll()));
    m_status->hide();
    m_news->OnShowNews();
}

void TNewsWindow::Refresh()
{
    if (!m_news)
        return;
    m_status->setText(ZentGetResourceString(News_UpdatingNews));
    m_status->show();
    m_news->UpdateNews();
}

void TNewsWindow::updateFinished(bool ok)
{
    if (ok) {
        ShowPage();
        return;
    }
    m_status->setText(m_news->UpdateErrorText());
    m_status->show();
}

QString TNewsWindow::StatusText() const { return m_status->isHidden() ? QString() : m_status->text(); }
