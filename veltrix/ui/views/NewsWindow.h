// TNewsWindow: the tool window that shows the rendered news page. The page is
// shown in a browser without scripts that loads local resources only; a click
// on a web address opens the desktop's browser, every other link is refused.
// While an update runs the browser gives way to a wait panel; a failed
// update shows the error with its icon and an OK button that brings the
// page back.
#pragma once

#include "common/vtcore/ToolClient.h"

class QLabel;
class QPushButton;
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
    // The status line, or the error text while a failure is shown.
    QString StatusText() const;
    bool WaitShown() const;
    bool ErrorShown() const;
    // OK under an error: the page again.
    void DismissError();
    QTextBrowser *Browser() const { return m_browser; }

private:
    void updateFinished(bool ok);
    void showError(bool shown);

    TNewsManager *m_news;
    QToolButton *m_refresh;
    QTextBrowser *m_browser;
    QLabel *m_status;
    QWidget *m_wait;
    QWidget *m_error;
    QLabel *m_errorText;
};
