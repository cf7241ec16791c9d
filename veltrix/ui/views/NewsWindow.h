// TNewsWindow: the tool window that shows the rendered news page. The page is
// shown in a browser without scripts that loads local resources only; a click
// on a web address opens the desktop's browser, every other link is refused.
#pragma once

#include "common/vtcore/ToolClient.h"

class QLabel;
class QTextBrowser;
class QToolButton;
class TNewsManager;

class TNewsWindow : public TToolClient
{
    Q_OBJECT

public:
    explicit TNewsWindow(TNewsManager *news, QWidget *parent = nullptr);

    QString GetIdent() const override { return QStringLiteral("News"); }
    QString GetObjectKind() const override;

    void ShowPage();
    void Refresh();
    QString StatusText() const;
    QTextBrowser *Browser() const { return m_browser; }

private:
    void updateFinished(bool ok);

    TNewsManager *m_news;
    QToolButton *m_refresh;
    QTextBrowser *m_browser;
    QLabel *m_status;
};
