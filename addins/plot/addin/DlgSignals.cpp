/*
 * Shows a list of signals with check boxes and hands back the checked ones in m_signals. That list
 * works both ways: the caller fills it before Initialize to have rows checked in advance, and
 * Apply replaces it when the dialog is accepted. m_rows keeps the signals in the order they were
 * passed in, while the rows on screen are sorted, so each row carries its index into m_rows.
 * m_filling marks changes made by the code itself, which itemChanged must not treat as the user's.
 * The three check boxes are loaded from the registry in the constructor and saved in Apply.
 */
#include "addins/plot/addin/DlgSignals.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/PlotterHelp.h"
#include "common/controls/ZentListView.h"
#include "common/controls/ZentSizeGrip.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace plotaddin;

const QString TSignalsDialog::SettingsKey = QStringLiteral("Software\\Zent\\VT Plotter Add-in\\6.0");

namespace {

// Data role in column 0 that holds a row's index in m_rows; it moves with the item when the rows
// are sorted.
constexpr int SignalRole = Qt::UserRole + 1;
const QString kSeparate = QStringLiteral("SeparateYAxes"), kZoomX = QStringLiteral("ZoomXAxis"),
              kZoomY = QStringLiteral("ZoomYAxes");

// The sort arrow, 8 pixels high, pointing up (ascending) or down.
void drawArrow(QPainter &p, const QRect &rect, int textWidth, bool descending)
{
    const int h = 8, w = 9;
    // The arrow stands 20 pixels after the header text, but at least 11 pixels before the right
    // edge. In a header from 0 to 239, a 40-pixel text puts it at 66; a 230-pixel text would give
    // 256 and is held at 228.
    int left = rect.left() + 6 + textWidth + 20;
    left = qMin(left, rect.right() - w - 2);
    const int top = rect.top() + (rect.height() - h) / 2;
    QPolygon arrow;
    if (descending)
        arrow << QPoint(left, top + 2) << QPoint(left + w - 1, top + 2) << QPoint(left + w / 2, top + h - 2);
    else
        arrow << QPoint(left, top + h - 2) << QPoint(left + w - 1, top + h - 2) << QPoint(left + w / 2, top + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawPolygon(arrow);
}

} // namespace

TSignalsDialog::TSignalsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SignalsDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont segoe(QStringLiteral("Segoe UI"));
    segoe.setPixelSize(12);
    setFont(segoe);
    // Qt delays the resize event of a hidden widget until it is shown, so resizeEvent does not
    // reach sizeColumns before ListView has been created.
    resize(481, 405);
    setWindowTitle(ZentGetResourceString(DlgSignals_Caption));

    SignalsLabel = new QLabel(ZentGetResourceString(DlgSignals_SignalsLabel), this);
    ListView = new TzentListView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setColumnCount(2);
    ListView->setHeaderLabels({ZentGetResourceString(DlgSignals_ColumnName), ZentGetResourceString(DlgSignals_ColumnDescription)});
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->setSectionsClickable(true);
    ListView->header()->setStretchLastSection(true);
    ListView->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SignalsLabel->setBuddy(ListView);
    SeparateYAxesCheckBox = new QCheckBox(ZentGetResourceString(DlgSignals_SeparateYAxes), this);
    ZoomXAxisCheckBox = new QCheckBox(ZentGetResourceString(DlgSignals_ZoomXAxisCheckBox), this);
    ZoomYAxesCheckBox = new QCheckBox(ZentGetResourceString(DlgSignals_ZoomYAxesCheckBox), this);
    // Defaults for a user without stored settings: both zoom options on, separate axes off. The
    // registry values below replace them one by one, and just where a value exists.
    ZoomXAxisCheckBox->setChecked(true);
    ZoomYAxesCheckBox->setChecked(true);
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(ZentGetResourceString(Plotter_CancelButton), this);
    HelpButton = new QPushButton(ZentGetResourceString(Plotter_HelpButton), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {OkButton, CancelButton, HelpButton}) {
        b->setMinimumWidth(76);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SignalsLabel);
    layout->addWidget(ListView, 1);
    layout->addWidget(SeparateYAxesCheckBox);
    layout->addWidget(ZoomXAxisCheckBox);
    layout->addWidget(ZoomYAxesCheckBox);
    layout->addLayout(buttons);
    auto *grip = new TzentSizeGrip(this);
    grip->setObjectName(QStringLiteral("zentSizeGrip1"));
    layout->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    layout->setContentsMargins(10, 10, 2, 2);

    TRegistry reg;
    if (reg.OpenKeyReadOnly(SettingsKey)) {
        if (reg.ValueExists(kSeparate))
            SeparateYAxesCheckBox->setChecked(reg.ReadBool(kSeparate));
        if (reg.ValueExists(kZoomX))
            ZoomXAxisCheckBox->setChecked(reg.ReadBool(kZoomX));
        if (reg.ValueExists(kZoomY))
            ZoomYAxesCheckBox->setChecked(reg.ReadBool(kZoomY));
    }

    // The arrow is painted from m_fSortDescending in the name column; the list is sorted by
    // sortRows and not by the view's own sorting.
    ListView->SetOnDrawHeaderItem([this](TzentListView *, QPainter &p, int item, const QRect &rect, bool) {
        if (item == 0)
            drawArrow(p, rect, p.fontMetrics().horizontalAdvance(ListView->headerItem()->text(0)), m_fSortDescending);
    });
    connect(ListView->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            ToggleSort();
    });
    connect(ListView, &QTreeWidget::itemChanged, this, &TSignalsDialog::itemChanged);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowPlotterHelp(HelpContext); });
    connect(this, &QDialog::accepted, this, &TSignalsDialog::Apply);
}

// Text of the name column: mode 1 gives Name, mode 2 the long name or, if that is empty, the short
// one, and other values the short name. Rows are sorted by this text, so the mode also affects
// their order.
QString TSignalsDialog::Caption(IVTSignal *signal, int mode)
{
    switch (mode) {
    case 1:
        return signal->Name();
    case 2: {
        const QString longName = signal->LongName();
        return longName.isEmpty() ? signal->ShortName() : longName;
    }
    default:
        return signal->ShortName();
    }
}

// Fills the list from scratch. The entries of list must not be null, as they are used unchecked;
// app may be null, and short names are shown then.
void TSignalsDialog::Initialize(IVTApplication *app, const QList<ComPtr<IVTSignal>> &list)
{
    m_SignalNameDisplayMode = 0;
    if (app) {
        TRegistry reg;
        if (reg.OpenKeyReadOnly(app->RegistryRoot() + QStringLiteral("\\General")))
            m_SignalNameDisplayMode = reg.ReadIntegerDef(QStringLiteral("SignalNameDisplayMode"), 0);
    }
    // Creating rows and setting their check states makes the tree report item changes; the flag
    // keeps itemChanged from acting on them.
    m_filling = true;
    ListView->clear();
    m_rows = list;
    for (int i = 0; i < list.size(); ++i) {
        IVTSignal *signal = list[i].get();
        auto *row = new QTreeWidgetItem(ListView, {Caption(signal, m_SignalNameDisplayMode), signal->Comment()});
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setData(0, SignalRole, i);
        const QString name = signal->Name();
        // A signal counts as chosen if it is the same object or has the same full name, since the
        // caller may hold another object for the same signal. Null entries in m_signals match
        // nothing.
        const bool preset = std::any_of(m_signals.begin(), m_signals.end(), [&](const ComPtr<IVTSignal> &s) {
            return s.get() == signal || (s && s->Name() == name);
        });
        row->setCheckState(0, preset ? Qt::Checked : Qt::Unchecked);
    }
    sortRows();
    m_filling = false;
    sizeColumns();
}

// Takes a position on screen, not an index into m_rows, and translates it through the stored
// index. The pointer is borrowed from m_rows and holds until that list is replaced; a position
// outside the list gives nullptr.
IVTSignal *TSignalsDialog::RowSignal(int row) const
{
    const QTreeWidgetItem *item = ListView->topLevelItem(row);
    return item ? m_rows.value(item->data(0, SignalRole).toInt()).get() : nullptr;
}

void TSignalsDialog::sortRows()
{
    // The items are taken out of the tree, sorted and put back, so they keep their check states
    // and stored indexes. Case is ignored; names that differ in nothing else, such as "Speed" and
    // "speed", compare as equal and keep their order in both directions.
    QList<QTreeWidgetItem *> rows = ListView->invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int order = a->text(0).compare(b->text(0), Qt::CaseInsensitive);
        return m_fSortDescending ? order > 0 : order < 0;
    });
    ListView->addTopLevelItems(rows);
}

void TSignalsDialog::ToggleSort()
{
    m_fSortDescending = !m_fSortDescending;
    // The earlier value is restored instead of plain false, so a call made during filling would
    // not end the protection early.
    const bool filling = m_filling;
    m_filling = true;
    sortRows();
    m_filling = filling;
    // The direction shows in the hand-drawn arrow, so the header has to be repainted.
    ListView->header()->viewport()->update();
}

// A check on one of several selected rows goes to all of them.
void TSignalsDialog::itemChanged(QTreeWidgetItem *item, int column)
{
    // A check on a row outside the selection stays with that row.
    if (m_filling || column != 0 || !item->isSelected())
        return;
    // Each setCheckState below reports another item change; without the flag, this method would
    // call itself for the other selected rows.
    m_filling = true;
    const Qt::CheckState state = item->checkState(0);
    for (QTreeWidgetItem *other : ListView->selectedItems())
        if (other != item)
            other->setCheckState(0, state);
    m_filling = false;
}

void TSignalsDialog::sizeColumns()
{
    // The name column gets half the width, the description the rest less the width of a scroll
    // bar: 401 pixels and a 17-pixel bar give 200 and 184.
    const int width = ListView->viewport()->width();
    ListView->setColumnWidth(0, width / 2);
    ListView->setColumnWidth(1, width - width / 2 - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TSignalsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    sizeColumns();
}

void TSignalsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    sizeColumns();
}

void TSignalsDialog::Apply()
{
    // Rows are read from top to bottom, so m_signals ends up in the displayed order and follows
    // the sort direction. The selection is complete before the registry is touched, so a failure
    // there does not affect it.
    m_signals.clear();
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        if (ListView->topLevelItem(i)->checkState(0) == Qt::Checked)
            m_signals.append(ComPtr<IVTSignal>(RowSignal(i)));
    try {
        TRegistry reg;
        if (reg.OpenKey(SettingsKey, true)) {
            reg.WriteBool(kSeparate, SeparateYAxesCheckBox->isChecked());
            reg.WriteBool(kZoomX, ZoomXAxisCheckBox->isChecked());
            reg.WriteBool(kZoomY, ZoomYAxesCheckBox->isChecked());
        }
    } catch (...) {
        // Settings that cannot be written are not worth a message.
    }
}
