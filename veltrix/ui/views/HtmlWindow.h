// THtmlWindow: the document window of HTML files, shown in a text browser
// that runs no scripts and follows no link by itself. Every click is checked
// (THtmlLinks): a local page is shown in the window, a web address opens in
// the desktop's browser, an "execute:" link runs a command of the program
// after the user agreed, and anything else is refused with a status text.
#pragma once

#include "common/WindowContentIntf.h"
#include "veltrix/ui/views/HtmlLinks.h"

#include <QTextBrowser>

#include <functional>

class QLabel;

class THtmlWindow : public QWidget, public IToolWindow
{
    Q_OBJECT

public:
    explicit THtmlWindow(QWidget *parent = nullptr);

    // Reads the page (UTF-8, else Latin-1); false when it cannot be read,
    // the page shown stays.
    bool OpenFile(const QString &fileName);
    // The window of an HTML document: shows its file, takes the shell's
    // icon of that file and, when set, the document's fixed caption.
    // Reloading shows the document's file again, whatever link was
    // followed since.
    bool ShowDocument(const QString &fileName, const QString &fixedCaption);
    QString GetCaption() override { return m_caption; }
    void Reload() override;
    QString FileName() const { return m_fileName; }
    QTextBrowser *Browser() const { return m_browser; }
    QString StatusText() const;

    // What the window asks and does; the defaults ask with a message box, run
    // the command through the application and open the desktop's browser.
    using TAsk = std::function<bool(const QString &file, const QString &command)>;
    static void SetAsk(TAsk ask);
    static void SetExecute(std::function<void(const QString &command)> execute);
    static void SetOpenExternal(std::function<void(const QUrl &url)> open);

    void FollowLink(const QUrl &link);

    // Enters the window of HTML documents and the about window in the kind
    // table: both show their document here, the about window being the
    // single one of the about page.
    static void RegisterKinds();

private:
    QTextBrowser *m_browser;
    QLabel *m_status;
    QString m_fileName;
    QString m_documentFile;
    QString m_caption;
};
