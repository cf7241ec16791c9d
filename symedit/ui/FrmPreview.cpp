/*
 * Shows a print job as one page at a time in a scroll area and lets the user zoom, turn pages,
 * drag the margins and print. Show() takes a copy of the job, and layOut() turns it into a layout,
 * rows and a page count for the current printer; place() then sizes the page widget from the
 * geometry object. Painting, keys, wheel and mouse all work on this shared state, so whatever
 * changes the paper or the margins has to go through layOut() again. Zoom changes need just
 * place(). Page, zoom and shown notices go out through OnStatusChanged, and the two print dialogs
 * are callbacks too.
 */
#include "symedit/ui/FrmPreview.h"

#include "common/ZentLanguage.h"
#include "symedit/ui/texts/DocumentTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace symedit {

namespace {

constexpr int kBorder = 10;   // the page's distance from the scroll box's edges

// Indexed directly by the zoom index up to pz50, so the order must match the presets: index 3
// gives "100%". The entries run from large to small, which is why zooming in lowers the index.
const char *const kPresetTexts[] = {"500%", "200%", "150%", "100%", "75%", "50%"};

} // namespace

// The white page: paints through the preview and hands it the mouse.
class TPreviewForm::TPage : public QWidget
{
public:
    TPage(TPreviewForm &owner, QWidget *parent) : QWidget(parent), m_owner(owner)
    {
        setObjectName(QStringLiteral("PreviewPaintBox"));
        // Without tracking, moves with no button held would not arrive, and the cursor could not
        // change over a margin line.
        setMouseTracking(true);
        // Qt no longer clears the background before a paint, so paintPage() has to fill the whole
        // clip itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_owner.paintPage(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.mousePress(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The flag separates a drag from plain hovering; moves with another button held count as
        // hovering.
        m_owner.mouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.mouseRelease(event->position().toPoint());
    }

private:
    TPreviewForm &m_owner;
};

// The layout built here serves as a starting value until Show() replaces it through layOut().
TPreviewForm::TPreviewForm(QPrinter &printer, QWidget *parent)
    : QScrollArea(parent), m_printer(printer), m_layout(QSize(850, 1100), 100, 10)
{
    setObjectName(QStringLiteral("PreviewScrollBox"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // place() sets the canvas size itself; a resizable widget would be stretched to the viewport
    // instead.
    setWidgetResizable(false);
    m_canvas = new QWidget;
    m_canvas->setAutoFillBackground(true);
    QPalette grey = m_canvas->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_canvas->setPalette(grey);
    m_page = new TPage(*this, m_canvas);
    // The scroll area takes ownership of the canvas, which in turn owns the page widget as its
    // child.
    setWidget(m_canvas);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

TPreviewForm::~TPreviewForm() = default;

QWidget *TPreviewForm::PaintBox() const { return m_page; }

void TPreviewForm::Show(const TPrintJob &job)
{
    m_job = job;
    // Keywords, margins and page number are set before layOut(), which builds the rows and places
    // the page from them.
    m_out.SetKeywords(job.Keywords, job.Style);
    m_geometry.SetMargins({job.Margins.Left, job.Margins.Right, job.Margins.Top, job.Margins.Bottom});
    m_geometry.SetCurrentPage(0);
    layOut();
    report(pstPage);
    report(pstZoom);
    report(pstShown);
    setFocus();
}

void TPreviewForm::layOut()
{
    // The layout comes first because the rows are built for it, and the page count is in turn
    // taken from the number of rows.
    m_layout = m_out.LayoutFor(m_printer, m_job.Margins);
    // Drops the states kept for the old page breaks and seeds page 0 with -1, the value from which
    // stateAtPage() continues.
    m_pageStates.assign(1, -1);
    const double screenDpi = screen() ? screen()->logicalDotsPerInchY() : 96;
    m_geometry.SetPage(m_printer.width(), m_printer.height(), m_printer.logicalDpiY(), screenDpi);
    m_rows = m_out.Rows(m_layout, m_job);
    m_geometry.SetPageCount(m_layout.PageCount(int(m_rows.size())));
    place();
}

void TPreviewForm::place()
{
    // The viewport size must be set before the offset and paint size are read. The canvas is at
    // least as wide as the viewport: with a viewport of 800, an offset of 10 and a page of 1200 it
    // becomes 1220, with a page of 600 it stays 800.
    m_geometry.SetViewport(viewport()->width(), viewport()->height());
    const int width = std::max(viewport()->width(), m_geometry.LeftOffset() + m_geometry.PaintWidth() + kBorder);
    m_canvas->resize(width, m_geometry.PaintHeight() + 2 * kBorder);
    m_page->setGeometry(m_geometry.LeftOffset(), kBorder, m_geometry.PaintWidth(), m_geometry.PaintHeight());
    m_page->update();
}

void TPreviewForm::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    place();
}

// ------------------------------------------------------------ status ----

QString TPreviewForm::zoomText() const
{
    const int index = m_geometry.ZoomIndex();
    const QString value = index <= pz50            ? QString::fromLatin1(kPresetTexts[index])
                          : index == pzPageWidth ? ZentGetResourceString(Doc_PreviewPageWidth)
                                                 : ZentGetResourceString(Doc_PreviewWholePage);
    return ZentFormat(Doc_PreviewZoom, {value});
}

void TPreviewForm::report(TPreviewStatusType type)
{
    if (!OnStatusChanged)
        return;
    switch (type) {
    case pstShown: OnStatusChanged(pstShown, QString()); break;
    // Pages count from 0 inside and from 1 for the user, so page 0 of 4 is reported with the
    // values 1 and 4.
    case pstPage: OnStatusChanged(pstPage, ZentFormat(Doc_PrintPageOf, {CurrentPage() + 1, PageCount()})); break;
    case pstZoom: OnStatusChanged(pstZoom, zoomText()); break;
    }
}

// ------------------------------------------------------- pages and zoom ----

void TPreviewForm::SetCurrentPage(int page)
{
    // When the geometry reports no change, neither a notice nor a repaint follows.
    if (!m_geometry.SetCurrentPage(page))
        return;
    report(pstPage);
    m_page->update();
}

bool TPreviewForm::NextPage()
{
    SetCurrentPage(CurrentPage() + 1);
    // The result tells whether a further step is possible, not whether this one moved; callers can
    // use it to set a command's state.
    return NextPageEnabled();
}

bool TPreviewForm::PrevPage()
{
    SetCurrentPage(CurrentPage() - 1);
    return PrevPageEnabled();
}

void TPreviewForm::SetZoomIndex(int index)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_geometry.SetZoomIndex(index);
    report(pstZoom);
    // Twice: the first placing can add or take away the scroll bars, which changes the room.
    place();
    place();
}

bool TPreviewForm::ZoomIn()
{
    // Steps from the nearest preset the geometry names rather than from ZoomIndex(), which may
    // also be page width or whole page and has no neighbour in the table.
    const int k = m_geometry.CurrentPresetIndex();
    if (k > pz500)
        SetZoomIndex(k - 1);
    return CanZoomIn();
}

bool TPreviewForm::ZoomOut()
{
    const int k = m_geometry.CurrentPresetIndex();
    if (k < pz50)
        SetZoomIndex(k + 1);
    return CanZoomOut();
}

void TPreviewForm::SetMargins(bool shown)
{
    m_margins = shown;
    m_page->update();
}

void TPreviewForm::SetNumbers(bool shown)
{
    // Changes the job's own copy, so the choice holds for the printout as well as for the preview.
    m_job.Numbers = shown;
    m_page->update();
}

// ----------------------------------------------------------------- paint ----

int TPreviewForm::stateAtPage(int page)
{
    // Each page's state follows from the one before, so a jump to the end reads the text once.
    while (int(m_pageStates.size()) <= page) {
        // Entry n is the state at the start of page n. With one entry and page 2 wanted, the loop
        // reads page 0 to get the state for page 1, then page 1 to get the state for page 2.
        const int from = m_layout.FirstLineOf(int(m_pageStates.size()) - 1);
        m_pageStates.push_back(m_out.StateAtRow(m_job, m_rows, from, from + m_layout.LinesPerPage(), m_pageStates.back()));
    }
    return m_pageStates[size_t(page)];
}

void TPreviewForm::paintPage(QPainter &painter, const QRect &clip)
{
    painter.fillRect(clip, Qt::white);
    painter.save();
    painter.setClipRect(clip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The page is drawn in printer pixels and scaled to the screen. Without a positive factor it
    // stays white.
    const double factor = m_geometry.Factor();
    if (factor > 0) {
        painter.scale(factor, factor);
        // A local copy is passed on, so drawing cannot alter the kept page state.
        int state = stateAtPage(CurrentPage());
        m_out.DrawPage(painter, m_layout, m_job, m_rows, CurrentPage(), QSize(m_printer.width(), m_printer.height()), state);
    }
    // From here on coordinates are the widget's own pixels again, so the margin and drag lines
    // keep their width at each zoom.
    painter.restore();
    const QSize size = m_page->size();
    if (m_margins) {
        // The first two values are x positions of vertical lines, the last two y positions of
        // horizontal ones.
        const auto lines = m_geometry.MarginLines();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawLine(lines[0], 0, lines[0], size.height());
        painter.drawLine(lines[1], 0, lines[1], size.height());
        painter.drawLine(0, lines[2], size.width(), lines[2]);
        painter.drawLine(0, lines[3], size.width(), lines[3]);
    }
    if (m_mouseState != pmsNormal && m_dragLine >= 0) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        if (m_mouseState == pmsLeft || m_mouseState == pmsRight)
            painter.drawLine(m_dragLine, 0, m_dragLine, size.height());
        else
            painter.drawLine(0, m_dragLine, size.width(), m_dragLine);
    }
}

// ------------------------------------------------------- keys and wheel ----

bool TPreviewForm::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl combinations not listed here fall through to the plain keys below, so Ctrl+Page Down
    // acts like Page Down.
    if (modifiers & Qt::ControlModifier) {
        const auto run = [](const std::function<void()> &command) {
            if (command)
                command();
            // The key counts as handled even when no command is set.
            return true;
        };
        switch (key) {
        case Qt::Key_End: SetCurrentPage(PageCount() - 1); return true;
        case Qt::Key_Home: SetCurrentPage(0); return true;
        case Qt::Key_Plus: return run(OnZoomInKey);
        case Qt::Key_Minus: return run(OnZoomOutKey);
        case Qt::Key_0: return run(OnWholePageKey);
        default: break;
        }
    }
    // With the whole page in view the page keys turn pages instead of scrolling. The comma drops
    // NextPage()'s result, so the key is consumed on the last page too.
    if (ZoomIndex() == pzWholePage) {
        if (key == Qt::Key_PageDown)
            return NextPage(), true;
        if (key == Qt::Key_PageUp)
            return PrevPage(), true;
        return false;
    }
    QScrollBar *v = verticalScrollBar(), *h = horizontalScrollBar();
    switch (key) {
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    default: return false;
    }
}

void TPreviewForm::keyPressEvent(QKeyEvent *event)
{
    if (!HandleKey(event->key(), event->modifiers()))
        QScrollArea::keyPressEvent(event);
}

void TPreviewForm::wheelEvent(QWheelEvent *event)
{
    // Falls back to the horizontal angle when the vertical one is zero.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0)
        return;
    if (ZoomIndex() == pzWholePage) {
        delta < 0 ? NextPage() : PrevPage();
        return;
    }
    QScrollBar *bar = (event->modifiers() & Qt::ShiftModifier) ? horizontalScrollBar() : verticalScrollBar();
    // A full wheel notch is 120: with 3 lines per notch and a single step of 16, turning towards
    // the user (-120) moves the bar forward by 48.
    const int lines = QApplication::wheelScrollLines() * delta / 120;
    bar->setValue(bar->value() - lines * bar->singleStep());
}

// ---------------------------------------------------------------- margins ----

void TPreviewForm::mousePress(QPoint pos)
{
    if (!m_margins)
        return;
    // Remembers which margin was hit; that state marks the drag until the release. A vertical line
    // is followed by x, a horizontal one by y.
    m_mouseState = m_geometry.HitMargin(pos.x(), pos.y());
    if (m_mouseState == pmsNormal)
        return;
    const bool vertical = m_mouseState == pmsLeft || m_mouseState == pmsRight;
    m_dragLine = m_geometry.DragPosition(m_mouseState, vertical ? pos.x() : pos.y());
    m_page->update();
}

void TPreviewForm::mouseMove(QPoint pos, bool buttonDown)
{
    if (!m_margins)
        return;
    if (m_mouseState != pmsNormal && buttonDown) {
        const bool vertical = m_mouseState == pmsLeft || m_mouseState == pmsRight;
        m_dragLine = m_geometry.DragPosition(m_mouseState, vertical ? pos.x() : pos.y());
        m_page->update();
        return;
    }
    // No drag is running, so just the cursor shape follows the margin under the mouse.
    const TPreviewMouseState near = m_geometry.HitMargin(pos.x(), pos.y());
    if (near == pmsLeft || near == pmsRight)
        m_page->setCursor(Qt::SplitHCursor);
    else if (near == pmsTop || near == pmsBottom)
        m_page->setCursor(Qt::SplitVCursor);
    else
        m_page->unsetCursor();
}

void TPreviewForm::mouseRelease(QPoint pos)
{
    // The state is cleared before anything else, so the next paint shows no drag line; the copy
    // still tells which margin to drop.
    const TPreviewMouseState which = m_mouseState;
    m_mouseState = pmsNormal;
    m_dragLine = -1;
    if (which == pmsNormal)
        return;
    const bool vertical = which == pmsLeft || which == pmsRight;
    if (m_geometry.DropMargin(which, vertical ? pos.x() : pos.y())) {
        // The geometry and the job each hold the margins. layOut() reads the job's, so they must
        // be copied over first.
        const TPreviewMargins &m = m_geometry.Margins();
        m_job.Margins.Left = m.Left;
        m_job.Margins.Right = m.Right;
        m_job.Margins.Top = m.Top;
        m_job.Margins.Bottom = m.Bottom;
        // Other margins can change the page count: the current page stays within it.
        layOut();
        report(pstPage);
    }
    m_page->update();
}

// ---------------------------------------------------------------- printing ----

void TPreviewForm::relayoutIfPrinterChanged(QSizeF before, int dpiBefore)
{
    // Turning the paper swaps width and height, for example 595 x 842 points to 842 x 595, and so
    // counts as a change.
    if (m_printer.pageLayout().fullRectPoints().size() == before && m_printer.resolution() == dpiBefore)
        return;
    layOut();
    // Setting the same zoom again scrolls back to the corner, places the new page size and reports
    // the zoom.
    SetZoomIndex(ZoomIndex());
    report(pstPage);
}

void TPreviewForm::DoPrint()
{
    const QSizeF before = m_printer.pageLayout().fullRectPoints().size();
    const int dpi = m_printer.resolution();
    // A first page of 0 means that no range is set yet, so the dialog starts with the full range;
    // one set earlier is kept.
    if (m_printer.fromPage() == 0)
        m_printer.setFromTo(1, PageCount());
    const bool ok = PrintDialog && PrintDialog(m_printer, PageCount());
    // Runs before the result is looked at, because the printer may have changed even if the dialog
    // was not confirmed. With no dialog set, nothing is printed.
    relayoutIfPrinterChanged(before, dpi);
    if (!ok)
        return;
    // The page range goes into a copy, so the previewed job keeps its own.
    TPrintJob job = m_job;
    if (m_printer.printRange() == QPrinter::PageRange) {
        job.FromPage = m_printer.fromPage();
        job.ToPage = m_printer.toPage();
    }
    m_out.Print(m_printer, job);
}

void TPreviewForm::DoPrintSetup()
{
    // Size and resolution are taken before the dialog can change the printer, as the comparison
    // afterwards needs the old values.
    const QSizeF before = m_printer.pageLayout().fullRectPoints().size();
    const int dpi = m_printer.resolution();
    if (SetupDialog)
        SetupDialog(m_printer);
    relayoutIfPrinterChanged(before, dpi);
}

} // namespace symedit
