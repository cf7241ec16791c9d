/*
 * Lets the user pick signals from a source that is searched while the dialog is already open. A
 * timer hands the source to the model chunk by chunk, the filter sorts and narrows what the list
 * shows, and finishScan then opens the search box and the selection buttons. OK and Cancel end a
 * running search first. Two flags keep this in order: m_scanning marks the search as running, and
 * m_checkingRows marks check boxes set by the dialog itself, so that its own handler does not
 * answer them.
 */
#include "veltrix/symbols/ui/SignalsExportDialog.h"

#include "common/AfxMessageBox.h"

#include "veltrix/symbols/ui/SignalsExportDelegate.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesTexts.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString res(const TResStringRec &r) { return ZentGetResourceString(r); }

const QString kSizeKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\ExportSignals");
// A stored size beyond this is damage, not a window.
constexpr int kMaxStoredSide = 16384;

} // namespace

// Shows the dialog and waits for it. On Cancel the result is false and the caller's list is not
// touched; chosen may be null if only the answer counts. The source is read during the whole call
// and has to live that long.
bool TSignalsExportDialog::Execute(QWidget *parent, ISignalsExportSource &source, const QStringList &preselected,
                                   std::vector<TSignalExportRow> *chosen)
{
    TSignalsExportDialog dialog(source, preselected, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (chosen)
        *chosen = dialog.Chosen();
    return true;
}

TSignalsExportDialog::TSignalsExportDialog(ISignalsExportSource &source, const QStringList &preselected, QWidget *parent)
    : QDialog(parent),
      m_source(source),
      m_preselected(preselected),
      m_model(new TSignalsExportModel(this)),
      m_filter(new TSignalsExportFilter(this)),
      m_search(new QLineEdit(this)),
      m_caption(new QLabel(res(DlgSignalsExport_CaptionLabel), this)),
      m_count(new QLabel(this)),
      m_list(new QTableView(this)),
      m_status(new QLabel(res(DlgSignalsExport_Searching), this)),
      m_progress(new QProgressBar(this)),
      m_abort(new QToolButton(this)),
      m_selectAll(new QPushButton(res(DlgSignalsExport_SelectAll), this)),
      m_deselectAll(new QPushButton(res(DlgSignalsExport_DeselectAll), this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("SignalsExportDialog"));
    setWindowTitle(res(DlgSignalsExport_Caption));
    // The minimum has to be set before restoreSize, which holds the stored size to it. The size in
    // the next line stays if nothing is stored.
    setMinimumSize(380, 200);
    resize(481, 363);
    restoreSize();
    // Without an application object the model keeps its own display mode.
    if (TApplication *app = TApplication::Instance())
        m_model->SetDisplayMode(app->Settings().m_nSignalNameDisplayMode);
    m_filter->setSourceModel(m_model);
    m_list->setModel(m_filter);
    // The delegate asks for the search text whenever it paints, so it needs no notice of a change.
    m_list->setItemDelegate(new TSignalsExportDelegate([this] { return m_search->text(); }, m_list));
    m_list->setShowGrid(false);
    m_list->verticalHeader()->hide();
    // List rows: as high as a line of text, not as a table's.
    m_list->verticalHeader()->setDefaultSectionSize(std::max(18, m_list->fontMetrics().height() + 4));
    m_list->horizontalHeader()->setStretchLastSection(false);
    // The name fills the width; the SPN column (J1939 traces only) keeps 80 pixels.
    const auto layoutColumns = [this] {
        QHeaderView *h = m_list->horizontalHeader();
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        if (m_model->columnCount() > 1) {
            h->setSectionResizeMode(1, QHeaderView::Fixed);
            h->resizeSection(1, 80);
        }
    };
    // The number of columns can change when the model is reset, so the widths are set again each
    // time. The call below does it for the state at the start.
    connect(m_model, &QAbstractItemModel::modelReset, this, layoutColumns);
    layoutColumns();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_caption->setBuddy(m_list);
    m_search->setPlaceholderText(res(DlgSignalsExport_SearchHint));
    m_search->setClearButtonEnabled(true);
    // Locked until the search for signals ends, like the two selection buttons below; finishScan
    // unlocks all three.
    m_search->setEnabled(false);
    m_abort->setText(QStringLiteral("×"));
    m_abort->setToolTip(res(DlgSignalsExport_AbortSearchHint));
    m_selectAll->setEnabled(false);
    m_deselectAll->setEnabled(false);
    m_progress->setRange(0, 100);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(m_caption);
    captionRow->addWidget(m_count);
    captionRow->addStretch();
    layout->addLayout(captionRow);
    layout->addWidget(m_list, 1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status);
    statusRow->addWidget(m_progress, 1);
    statusRow->addWidget(m_abort);
    layout->addLayout(statusRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(res(Veltrix_OKButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(res(Veltrix_CancelButton));
    buttons->addButton(m_selectAll, QDialogButtonBox::ActionRole);
    buttons->addButton(m_deselectAll, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);

    // Ending the search first stops the timer, so no chunk is read after the dialog closes. The
    // signals found up to then can still be chosen.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Abort();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        Abort();
        reject();
    });
    connect(m_abort, &QToolButton::clicked, this, &TSignalsExportDialog::Abort);
    // While a search text is set, the number beside the caption counts the rows that match it, not
    // all signals.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filter->SetSearchText(t);
        m_count->setText(QString::number(m_filter->rowCount()));
    });
    const auto checkShown = [this](bool checked) {
        // Each row that is set reports a change. Without the flag the handler below would take it
        // for a click and pass it on to all selected rows.
        m_checkingRows = true;
        m_filter->SetShownChecked(checked);
        m_checkingRows = false;
    };
    connect(m_selectAll, &QPushButton::clicked, this, [checkShown] { checkShown(true); });
    connect(m_deselectAll, &QPushButton::clicked, this, [checkShown] { checkShown(false); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateCount(); });
    // A check box clicked on one of several selected rows sets them all alike.
    connect(m_filter, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &, const QList<int> &roles) {
                if (m_checkingRows || !roles.contains(Qt::CheckStateRole) ||
                    !m_list->selectionModel()->isRowSelected(from.row(), {}))
                    return;
                checkSelectedRows(from.data(Qt::CheckStateRole).toInt() == Qt::Checked, false);
            });
    // The dialog sees the keys of the list and the search box before they do, see eventFilter.
    m_list->installEventFilter(this);
    m_search->installEventFilter(this);
    // One chunk per timer round: the dialog answers Cancel and the stop button meanwhile.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!ScanChunk())
            finishScan();
    });
    // An interval of 0 fires as soon as no other events wait, so the search starts only when the
    // event loop runs.
    m_timer->start(0);
}

// The size is stored however the dialog was closed, also after Cancel.
TSignalsExportDialog::~TSignalsExportDialog()
{
    TRegistry reg;
    if (reg.OpenKey(kSizeKey, true)) {
        reg.WriteInteger(QStringLiteral("Width"), width());
        reg.WriteInteger(QStringLiteral("Height"), height());
    }
}

// The last size, when both values are there; out-of-range values are held
// to the minimum and a sane maximum.
void TSignalsExportDialog::restoreSize()
{
    TRegistry reg;
    // One value alone is not used: the size set by the constructor stays unless both are there.
    if (!reg.OpenKeyReadOnly(kSizeKey) || !reg.ValueExists(QStringLiteral("Width")) ||
        !reg.ValueExists(QStringLiteral("Height")))
        return;
    const int w = reg.ReadIntegerDef(QStringLiteral("Width"), width());
    const int h = reg.ReadIntegerDef(QStringLiteral("Height"), height());
    // A stored width of 50 becomes the minimum 380, and 100000 becomes 16384.
    resize(std::clamp(w, minimumWidth(), kMaxStoredSide), std::clamp(h, minimumHeight(), kMaxStoredSide));
}

// Reads the next entries of the source and tells whether more are left. After the search has ended
// it does nothing and returns false, so a late call is harmless. An empty source counts as
// finished at once, with the bar at 100.
bool TSignalsExportDialog::ScanChunk()
{
    if (!m_scanning)
        return false;
    const int total = m_source.EntryCount();
    const int to = std::min(total, m_next + kChunk);
    m_model->Scan(m_source, m_next, to, m_preselected);
    m_next = to;
    // Multiplied in 64 bits: from about 21.5 million entries on, the product no longer fits into
    // an int.
    m_progress->setValue(total > 0 ? int(qint64(m_next) * 100 / total) : 100);
    m_count->setText(QString::number(m_filter->rowCount()));
    return m_next < total;
}

// Runs the whole search in one go without the event loop and ends it the same way as the timer
// does. Called after the end, it changes nothing.
void TSignalsExportDialog::ScanAll()
{
    while (ScanChunk()) {
    }
    finishScan();
}

// Ends a running search and keeps the signals found so far. It may be called at any time.
void TSignalsExportDialog::Abort()
{
    if (m_scanning)
        finishScan();
}

// The one end of every search, whether it ran through, was read in one go or was stopped. Only the
// first call has an effect beyond stopping the timer.
void TSignalsExportDialog::finishScan()
{
    m_timer->stop();
    if (!m_scanning)
        return;
    // Has to be cleared before updateCount, which leaves the status line alone as long as the
    // search runs.
    m_scanning = false;
    m_progress->hide();
    m_abort->hide();
    m_search->setEnabled(true);
    m_selectAll->setEnabled(true);
    m_deselectAll->setEnabled(true);
    updateCount();
    // A source without entries gives no message; it is meant for entries among which no signal was
    // found.
    if (m_model->rowCount() == 0 && m_source.EntryCount() > 0)
        AfxMessageBox(res(DlgSignalsExport_NoSignalsFound), mtInformation, MsgButtons({mbOK}));
}

void TSignalsExportDialog::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+F works even where the platform uses another shortcut for Find. The key is used up also
    // while the search box is still locked.
    if (event->matches(QKeySequence::Find) ||
        (event->key() == Qt::Key_F && event->modifiers() == Qt::ControlModifier)) {
        if (m_search->isEnabled())
            m_search->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape stops a running scan, then clears the search, and only then cancels.
        if (m_scanning)
            Abort();
        else if (!m_search->text().isEmpty())
            clearSearchKeepingTheCurrentRow();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSignalsExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the widget; all other keys reach it as usual.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_list && listKey(key))
            return true;
        if (watched == m_search && searchKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TSignalsExportDialog::listKey(QKeyEvent *key)
{
    // Shift is not counted as a modifier here, so capital letters can be typed into the search box
    // too.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (key->key() == Qt::Key_Space && plain) {
        // Space turns every selected row round by itself: a checked and an unchecked row swap
        // their states.
        checkSelectedRows(false, true);
        return true;
    }
    // The row is 0 on the first line and -1 if there is no current row, so Up leaves the list in
    // both cases.
    if (key->key() == Qt::Key_Up && plain && m_list->currentIndex().row() <= 0 && m_search->isEnabled()) {
        m_search->setFocus();
        return true;
    }
    // Typing in the list types into the search box.
    const QString text = key->text();
    // Codes up to 32 are control characters and the space, which has its own meaning above.
    if (plain && !text.isEmpty() && text.at(0).unicode() > 32 && text.at(0).isPrint() && m_search->isEnabled()) {
        m_search->setFocus();
        // The character goes in at the cursor and replaces a selected text.
        m_search->insert(text);
        return true;
    }
    return false;
}

// Up and Down lead from the search box into the list. With no shown rows the key stays with the
// box.
bool TSignalsExportDialog::searchKey(QKeyEvent *key)
{
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || m_filter->rowCount() == 0)
        return false;
    m_list->setFocus();
    // With no current row the first one is taken. Otherwise the key is passed on, so the list
    // moves one row from where it was. It runs through eventFilter again, so Up on the first row
    // brings the focus straight back to the search box.
    if (!m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_filter->index(0, 0));
    else
        QCoreApplication::sendEvent(m_list, key);
    return true;
}

// Sets all selected rows to checked, or turns each one round if invert is set; checked is then
// ignored. The flag stops every single change from starting this method again through the handler
// of the constructor.
void TSignalsExportDialog::checkSelectedRows(bool checked, bool invert)
{
    m_checkingRows = true;
    for (const QModelIndex &row : m_list->selectionModel()->selectedRows(0)) {
        const bool now = invert ? row.data(Qt::CheckStateRole).toInt() != Qt::Checked : checked;
        m_filter->setData(row, now ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    m_checkingRows = false;
}

void TSignalsExportDialog::clearSearchKeepingTheCurrentRow()
{
    // Clearing the text changes the rows of the filter, so the place is kept as an index of the
    // model, which the filter does not change. If row 2 of the matches is row 40 of the full list,
    // the current row is then 40.
    const QModelIndex current = m_filter->mapToSource(m_list->currentIndex());
    m_search->clear();
    // The list gets the focus even if there is no current row to return to.
    m_list->setFocus();
    if (!current.isValid())
        return;
    const QModelIndex again = m_filter->mapFromSource(current);
    m_list->setCurrentIndex(again);
    m_list->scrollTo(again);
}

void TSignalsExportDialog::updateCount()
{
    // During the search the line keeps its text about searching, although every chunk may report
    // changes.
    if (m_scanning)
        return;
    m_status->setText(ZentFormat(DlgSignalsExport_SelectedSignalsFmt,
                                 {m_model->SelectedCount(), int(m_model->Rows().size())}));
}

// Goes through the rows of the filter and not those of the model, so the result has the order and
// the rows that the list shows at that moment.
std::vector<TSignalExportRow> TSignalsExportDialog::Chosen() const
{
    std::vector<TSignalExportRow> out;
    for (int i = 0; i < m_filter->rowCount(); ++i) {
        // Row i of the sorted list is some other row of the model, so it has to be mapped before
        // it can serve as an index into Rows.
        const QModelIndex source = m_filter->mapToSource(m_filter->index(i, 0));
        const TSignalExportRow &r = m_model->Rows()[size_t(source.row())];
        if (r.selected)
            out.push_back(r);
    }
    return out;
}
