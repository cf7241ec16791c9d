/*
 * Shows a row per running operation in a single window that callers reach through static functions
 * and a cookie. AddProgress creates the window if needed, enters the operation in m_rows and
 * builds its widgets; updates and completion look up the index by cookie and then change both.
 * m_rows and m_widgets run in parallel, index i being the same operation in each, so a row must be
 * added to or removed from both. Completing the last row deletes the window, and the next
 * AddProgress builds a new one.
 */
#include "veltrix/trace/ui/MultiProgressForm.h"

#include "veltrix/trace/TraceWndTexts.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

namespace {
TMultiProgressForm *g_form = nullptr;
// Becomes null by itself when the widget is destroyed, so centre() then leaves the window where it
// is.
QPointer<QWidget> g_centreOn;
} // namespace

// The pointers own nothing. The panel is the Qt parent of the other widgets, so deleting it
// deletes the whole row.
struct TMultiProgressForm::TRowWidgets {
    QFrame *panel = nullptr;
    QLabel *file = nullptr, *operation = nullptr, *percent = nullptr;
    QProgressBar *bar = nullptr;
    QToolButton *abort = nullptr;
    QFrame *bevel = nullptr;
};

TMultiProgressForm::TMultiProgressForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MultiProgressForm"));
    QFont f(QStringLiteral("Segoe UI"));
    // A pixel size, to suit the fixed pixel geometry of the rows.
    f.setPixelSize(12);
    setFont(f);
    setWindowTitle(ZentGetResourceString(Progress_Caption));
    setFixedWidth(FormWidth);
}

TMultiProgressForm::~TMultiProgressForm()
{
    if (g_form == this)
        g_form = nullptr;
}

TMultiProgressForm *TMultiProgressForm::Instance() { return g_form; }
void TMultiProgressForm::SetCentreOn(QWidget *w) { g_centreOn = w; }

uint32_t TMultiProgressForm::AddProgress(const QString &fileName, const QString &operation,
                                         std::function<void()> abortHandler, bool hidden)
{
    if (!g_form)
        g_form = new TMultiProgressForm;
    const uint32_t cookie = g_form->m_rows.Add(fileName, operation, std::move(abortHandler));
    // Add appends, so back() is the new row, and addRow appends its widgets at the same index.
    g_form->addRow(g_form->m_rows.Rows().back());
    g_form->layoutRows();
    g_form->centre();
    if (!hidden) {
        g_form->show();
        g_form->raise();
    }
    return cookie;
}

void TMultiProgressForm::UpdateProgress(uint32_t cookie, int progress)
{
    if (!g_form)
        return;
    const int i = g_form->m_rows.IndexOf(cookie);
    // A true result also proves the cookie known, so i is a valid index inside this block.
    if (g_form->m_rows.Update(cookie, progress)) {
        TRowWidgets &w = *g_form->m_widgets[size_t(i)];
        w.bar->setValue(progress);
        w.percent->setText(TMultiProgressRows::PercentText(progress));
    }
    // Stands outside the test above, so a window that was added hidden appears on the first update
    // even if the value is not accepted.
    if (!g_form->isVisible()) {
        g_form->show();
        g_form->raise();
    }
}

void TMultiProgressForm::CompleteProgress(uint32_t cookie)
{
    if (!g_form)
        return;
    // The index must be taken before Complete, which erases the row it is found by.
    const int i = g_form->m_rows.IndexOf(cookie);
    if (!g_form->m_rows.Complete(cookie))
        return;
    delete g_form->m_widgets[size_t(i)]->panel;
    g_form->m_widgets.erase(g_form->m_widgets.begin() + i);
    if (g_form->m_rows.Rows().empty()) {
        delete g_form;  // the destructor empties the global reference
        return;
    }
    g_form->layoutRows();
    g_form->centre();
}

void TMultiProgressForm::addRow(const TMultiProgressInfo &info)
{
    auto w = std::make_unique<TRowWidgets>();
    w->panel = new QFrame(this);
    w->file = new QLabel(w->panel);
    w->file->setGeometry(16, 7, 251, 19);
    QPalette navy = w->file->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    w->file->setPalette(navy);
    // The label is 251 pixels wide; a longer name ends in an ellipsis and stays readable in full
    // in the tooltip.
    w->file->setText(w->file->fontMetrics().elidedText(info.fileName, Qt::ElideRight, 251));
    w->file->setToolTip(info.fileName);
    w->operation = new QLabel(info.operation, w->panel);
    w->operation->setGeometry(16, 29, 251, 19);
    w->bar = new QProgressBar(w->panel);
    w->bar->setGeometry(16, 48, 225, 17);
    w->bar->setRange(0, 100);
    w->bar->setValue(0);
    w->bar->setTextVisible(false);
    w->percent = new QLabel(TMultiProgressRows::PercentText(0), w->panel);
    w->percent->setGeometry(247, 49, 50, 17);
    w->abort = new QToolButton(w->panel);
    w->abort->setGeometry(273, 8, 16, 16);
    w->abort->setAutoRaise(true);
    w->abort->setCursor(Qt::PointingHandCursor);
    w->abort->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    w->abort->setToolTip(ZentGetResourceString(Progress_Abort));
    // The button keeps the cookie, not the index, because the index shifts when an earlier row
    // completes.
    const uint32_t cookie = info.cookie;
    connect(w->abort, &QToolButton::clicked, this, [this, cookie] {
        const int i = m_rows.IndexOf(cookie);
        if (i >= 0 && m_rows.Rows()[size_t(i)].abort)
            m_rows.Rows()[size_t(i)].abort();
    });
    w->bevel = new QFrame(w->panel);
    w->bevel->setFrameShape(QFrame::HLine);
    w->bevel->setFrameShadow(QFrame::Sunken);
    w->bevel->setGeometry(3, RowHeight - 1, FormWidth - 6, 1);
    w->bevel->hide();
    // Qt does not show a child added to an already visible parent by itself, which is the case
    // from the second row on.
    w->panel->show();
    m_widgets.push_back(std::move(w));
}

void TMultiProgressForm::layoutRows()
{
    const int n = int(m_widgets.size());
    // Three rows give a height of 240, with the third panel at y = 160.
    setFixedHeight(RowHeight * n);
    for (int i = 0; i < n; ++i) {
        m_widgets[size_t(i)]->panel->setGeometry(0, i * RowHeight, FormWidth, RowHeight);
        m_widgets[size_t(i)]->bevel->setVisible(m_rows.SeparatorVisible(i));
    }
}

void TMultiProgressForm::centre()
{
    if (!g_centreOn)
        return;
    const QRect r = g_centreOn->frameGeometry();
    // Uses the window's own size, so layoutRows has to run first. A frame at left 100 and 1000
    // wide puts the 300 wide window at 100 + 350 = 450.
    move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
}

// This accessor and the three below use at(), which throws std::out_of_range for a row that does
// not exist.
QProgressBar *TMultiProgressForm::ProgressBar(int row) const { return m_widgets.at(size_t(row))->bar; }
QLabel *TMultiProgressForm::PercentLabel(int row) const { return m_widgets.at(size_t(row))->percent; }
QFrame *TMultiProgressForm::Separator(int row) const { return m_widgets.at(size_t(row))->bevel; }
QToolButton *TMultiProgressForm::AbortButton(int row) const { return m_widgets.at(size_t(row))->abort; }

// Renews only the texts that come from resources; file and operation keep the wording passed to
// AddProgress.
void TMultiProgressForm::UpdateTexts()
{
    setWindowTitle(ZentGetResourceString(Progress_Caption));
    for (auto &w : m_widgets)
        w->abort->setToolTip(ZentGetResourceString(Progress_Abort));
}
