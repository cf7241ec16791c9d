// Text printing in two passes: the lines are prepared (tabs expanded, long
// lines wrapped at blanks, commas, hyphens and full stops), the pages are
// counted without drawing, then printed one by one while a status dialog
// shows the page and lets the user cancel. Pagination is a pure function of
// the page, the font's measures and the lines, so it is tested without a
// printer.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QStringList>

#include <functional>

class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;

struct TPrintInfo {
    bool bPreview = false;
    bool bContinuePrinting = true;
    int nCurrentPage = 1;
    int nEndPage = 0;
    QRect rectDraw;           // tenths of a millimetre, y growing downward here
    QString sPageDesc;
    int nCurrentLine = 0;
    bool fHeader = true;
    bool fWrapLines = false;
    QStringList lines;
    bool fCalcPagination = true;
};

namespace PrintPagination {

// Tabs become blanks up to the next multiple of tabSize; with wrap, a line
// longer than width characters is cut at the last blank, comma, hyphen or
// full stop that keeps a piece within the width (hard cut without one).
// The whole line is wrapped, however long.
QStringList PrepareLines(const QStringList &lines, int tabSize, bool wrap, int width);
// The first line of each page for a page of pageHeight units, lines of
// lineHeight units and the header's room; an empty text is one page.
QList<int> PageStarts(int pageHeight, int lineHeight, bool header, int lineCount);

} // namespace PrintPagination

class TPrintStatus : public QDialog
{
    Q_OBJECT

public:
    TPrintStatus(const QString &title, int pageCount, QWidget *parent = nullptr);
    void StartPage(int page);
    void EndPage(int page);
    bool Aborted() const { return m_aborted; }
    int PageCount() const { return m_pageCount; }
    QString ProgressText() const;
    // Cancels the job (the Cancel button): the user is told, the dialog hides.
    void CancelButtonClick();

private:
    QLabel *m_title;
    QLabel *m_progress;
    QLabel *m_percent;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    int m_pageCount;
    bool m_aborted = false;
};

class TPrintView
{
public:
    explicit TPrintView(const QString &title);
    virtual ~TPrintView() = default;

    QFont &Font() { return m_Font; }
    QStringList &Lines() { return m_lines; }
    int TabSize() const { return m_nTabSize; }
    bool Printing() const { return m_fPrinting; }

    // Runs the job on the printer; false when the preparation declined or
    // the printer could not be opened (PrinterFailed tells which).
    // True when the job ran to its end, cancelled or not.
    bool FilePrint(QPrinter &printer);
    bool PrinterFailed() const { return m_printerFailed; }
    // Runs after each page's status update (tests cancel from here).
    std::function<void(TPrintStatus &, int page)> onPagePrinted;
    // The pause after each page and at the end, in which the dialog is served.
    int pagePauseMs = 200;
    int endPauseMs = 1000;
    int PagesPrinted() const { return m_pagesPrinted; }

protected:
    virtual bool OnPreparePrinting(TPrintInfo &info) { (void)info; return true; }
    virtual void OnBeginPrinting(QPainter &painter, TPrintInfo &info) { (void)painter; (void)info; }
    virtual void OnEndPrinting(QPainter &painter, TPrintInfo &info) { (void)painter; (void)info; }
    virtual void OnPrint(QPainter &painter, TPrintInfo &info);

private:
    QFont m_Font;
    bool m_fPrinting = false;
    int m_nTabSize = 4;
    QStringList m_lines;
    QString m_strTitle;
    int m_pagesPrinted = 0;
    bool m_printerFailed = false;
};
