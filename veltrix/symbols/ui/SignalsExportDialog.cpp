#include "veltrix/symbols/ui/SignalsExportDialog.h"

#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesTexts.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "platform/registry/Registry.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
    setMinimumSize(380, 200);
    resize(481, 363);
    restoreSize();
    if (TApplication *app = TApplication::Instance())
        m_model->SetDisplayMode(app->Settings().m_nSignalNameDisplayMode);
    m_filter->setSourceModel(m_model);
    m_list->setModel(m_filter);
    m_list->verticalHeader()->hide();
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

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Abort();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        Abort();
        reject();
    });
    connect(m_abort, &QToolButton::clicked, this, &TSignalsExportDialog::Abort);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filter->SetSearchText(t);
        m_count->setText(QString::number(m_filter->rowCount()));
    });
    connect(m_selectAll, &QPushButton::clicked, this, [this] { m_filter->SetShownChecked(true); });
    connect(m_deselectAll, &QPushButton::clicked, this, [this] { m_filter->SetShownChecked(false); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateCount(); });
    // One chunk per timer round: the dialog answers Cancel and the stop button meanwhile.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!ScanChunk())
            finishScan();
    });
    m_timer->start(0);
}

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
    if (!reg.OpenKeyReadOnly(kSizeKey) || !reg.ValueExists(QStringLiteral("Width")) ||
        !reg.ValueExists(QStringLiteral("Height")))
        return;
    const int w = reg.ReadIntegerDef(QStringLiteral("Width"), width());
    const int h = reg.ReadIntegerDef(QStringLiteral("Height"), height());
    resize(std::clamp(w, minimumWidth(), kMaxStoredSide), std::clamp(h, minimumHeight(), kMaxStoredSide));
}

bool TSignalsExportDialog::ScanChunk()
{
    if (!m_scanning)
        return false;
    const int total = m_source.EntryCount();
    const int to = std::min(total, m_next + kChunk);
    m_model->Scan(m_source, m_next, to, m_preselected);
    m_next = to;
    m_progress->setValue(total > 0 ? int(qint64(m_next) * 100 / total) : 100);
    m_count->setText(QString::number(m_filter->rowCount()));
    return m_next < total;
}

void TSignalsExportDialog::ScanAll()
{
    while (ScanChunk()) {
    }
    finishScan();
}

void TSignalsExportDialog::Abort()
{
    if (m_scanning)
        finishScan();
}

void TSignalsExportDialog::finishScan()
{
    m_timer->stop();
    if (!m_scanning)
        return;
    m_scanning = false;
    m_progress->hide();
    m_abort->hide();
    m_search->setEnabled(true);
    m_selectAll->setEnabled(true);
    m_deselectAll->setEnabled(true);
    updateCount();
    if (m_model->rowCount() == 0 && m_source.EntryCount() > 0)
        m_status->setText(res(DlgSignalsExport_NoSignalsFound));
}

void TSignalsExportDialog::updateCount()
{
    if (m_scanning)
        return;
    m_status->setText(ZentFormat(DlgSignalsExport_SelectedSignalsFmt,
                                 {m_model->SelectedCount(), int(m_model->Rows().size())}));
}

std::vector<TSignalExportRow> TSignalsExportDialog::Chosen() const
{
    std::vector<TSignalExportRow> out;
    for (int i = 0; i < m_filter->rowCount(); ++i) {
        const QModelIndex source = m_filter->mapToSource(m_filter->index(i, 0));
        const TSignalExportRow &r = m_model->Rows()[size_t(source.row())];
        if (r.selected)
            out.push_back(r);
    }
    return out;
}
