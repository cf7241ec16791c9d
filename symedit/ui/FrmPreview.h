#pragma once
// TPreviewForm: the print preview that takes the editor area's place. A grey scroll box
// holds the white page, drawn by the same code that prints it, scaled by the zoom; the
// arithmetic (zoom presets, page width, whole page, margin lines and dragging) is
// TPreviewGeometry's. The window drives it through its preview commands and hears back
// through OnStatusChanged: the page ("Page %d of %d"), the zoom ("Zoom: %s") and once shown.

#include "symedit/ui/PreviewGeometry.h"
#include "symedit/ui/SymbolPrinter.h"

#include <QScrollArea>

#include <functional>
#include <vector>

class QPrinter;

namespace symedit {

enum TPreviewStatusType { pstShown, pstPage, pstZoom };

class TPreviewForm : public QScrollArea
{
    Q_OBJECT
public:
    // The printer is the window's: its page, resolution and set-up are what the preview shows.
    explicit TPreviewForm(QPrinter &printer, QWidget *parent = nullptr);
    ~TPreviewForm() override;

    // Lays the job's text out on the printer's pages and shows the first one.
    void Show(const TPrintJob &job);
    std::function<void(TPreviewStatusType type, const QString &value)> OnStatusChanged;
    // The print dialog (the page count to offer) and the printer set-up dialog: false cancels.
    std::function<bool(QPrinter &printer, int pageCount)> PrintDialog;
    std::function<bool(QPrinter &printer)> SetupDialog;
    // Ctrl with "+", "-" and "0" run the window's zoom commands, so that their states follow.
    std::function<void()> OnZoomInKey, OnZoomOutKey, OnWholePageKey;

    int PageCount() const { return m_geometry.PageCount(); }
    int CurrentPage() const { return m_geometry.CurrentPage(); }
    void SetCurrentPage(int page);
    bool NextPageEnabled() const { return m_geometry.NextPageEnabled(); }
    bool PrevPageEnabled() const { return m_geometry.PrevPageEnabled(); }
    // Each returns whether the same step is possible afterwards.
    bool NextPage();
    bool PrevPage();

    int ZoomIndex() const { return m_geometry.ZoomIndex(); }
    void SetZoomIndex(int index);
    bool CanZoomIn() const { return m_geometry.CanZoomIn(); }
    bool CanZoomOut() const { return m_geometry.CanZoomOut(); }
    bool ZoomIn();
    bool ZoomOut();

    bool Margins() const { return m_margins; }
    void SetMargins(bool shown);
    bool Numbers() const { return m_job.Numbers; }
    void SetNumbers(bool shown);
    // The margins the job prints with (inches); dragging a margin line changes them.
    const TPrintMargins &PrintMargins() const { return m_job.Margins; }

    // A key handed over by the window or pressed in the preview; true when it was used.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // Prints from the preview through its print dialog (the chosen pages).
    void DoPrint();
    void DoPrintSetup();

    const TPreviewGeometry &Geometry() const { return m_geometry; }
    QWidget *PaintBox() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    class TPage;
    friend class TPage;

    void layOut();
    void place();
    void report(TPreviewStatusType type);
    QString zoomText() const;
    void paintPage(QPainter &painter, const QRect &clip);
    int stateAtPage(int page);
    // Re-lays the pages out when the printer's page or resolution changed under a dialog.
    void relayoutIfPrinterChanged(QSizeF before, int dpiBefore);
    void mousePress(QPoint pos);
    void mouseMove(QPoint pos, bool buttonDown);
    void mouseRelease(QPoint pos);

    QPrinter &m_printer;
    TSymbolPrinter m_out;
    TPrintJob m_job;
    TPreviewGeometry m_geometry;
    TSymbolPrintLayout m_layout;
    // The highlighting state at each page's first line, filled as pages are shown.
    TPrintRows m_rows;
    std::vector<int> m_pageStates;
    QWidget *m_canvas = nullptr;
    TPage *m_page = nullptr;
    bool m_margins = false;
    TPreviewMouseState m_mouseState = pmsNormal;
    int m_dragLine = -1;
};

} // namespace symedit
