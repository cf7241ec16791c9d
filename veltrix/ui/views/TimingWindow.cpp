/*
 * Shows the timing monitor's records as rows of a tree and keeps rows, filter box and status line
 * in step with the monitor. The monitor calls in through ITimingTool to add or update a record or
 * refresh the status, while buttons and menu entries call back into the monitor. Filter candidates
 * come from a replaceable source shared by all windows; the chosen one is kept as a multiplexer
 * identity, which passes() compares with a record's. A record carries its row number, written by
 * setRow() and read by UpdateError(), so rows must not be sorted or moved on their own.
 */
#include "veltrix/ui/views/TimingWindow.h"

#include "platform/threads/MainThread.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Walks sets, symbols and multiplexers in manager order and lists a multiplexer when either limit
// is above zero: timeout 0 with minimum interval 20 is listed, 0 and 0 is not. Null entries at any
// level are skipped, and no manager gives an empty list.
std::vector<TTimingFilterItem> symbolsManagerItems(const void *excluded)
{
    std::vector<TTimingFilterItem> items;
    TSymbolsManager *manager = TSymbolsManager::Instance();
    if (!manager)
        return items;
    for (int s = 0; s < manager->Count(); ++s) {
        TSymbols *set = manager->ItemAt(s);
        // The excluded set is compared by address only and never dereferenced, so a set that is
        // being unloaded can be passed.
        if (!set || set == excluded)
            continue;
        for (int i = 0; i < set->Count(); ++i) {
            TSymbol *symbol = set->Item(i);
            for (int m = 0; symbol && m < symbol->Multiplexers().Count(); ++m) {
                TMultiplexer *mux = symbol->Multiplexers().Item(m);
                if (mux && (mux->Timeout() > 0 || mux->MinInterval() > 0))
                    items.push_back({mux->QualifiedNameNoEmpty(), mux, set});
            }
        }
    }
    return items;
}

void projectSettingsAtTiming()
{
    TProjectSettingsDialog::ShowProjectSettingsDialog(TProjectSettingsSources::FromApplication(), pspTiming,
                                                      QApplication::activeWindow());
}

TTimingWindow::TFilterSource g_source = symbolsManagerItems;
std::function<void()> g_settingsDialog = projectSettingsAtTiming;

} // namespace

void TTimingWindow::SetFilterSource(TFilterSource source)
{
    // An empty function restores the default, so g_source can be called without a test; calling an
    // empty std::function would throw. Windows already open use the new source at their next
    // FillFilterList().
    g_source = source ? std::move(source) : TFilterSource(symbolsManagerItems);
}

void TTimingWindow::SetSettingsDialog(std::function<void()> show)
{
    g_settingsDialog = show ? std::move(show) : std::function<void()>(projectSettingsAtTiming);
}

TTimingWindow::TTimingWindow(QWidget *parent) : TToolClient(parent), m_errors(TTimingErrors::Instance())
{
    setObjectName(QStringLiteral("TimingWindow"));
    resize(592, 183);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    m_filterLabel = new QLabel(this);
    m_filterBox = new QComboBox(this);
    m_filterBox->setObjectName(QStringLiteral("FilterComboBox"));
    m_filterBox->setMinimumWidth(246);
    m_filterBox->setMaxVisibleItems(12);
    m_filterBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_clearButton = new QToolButton(this);
    m_clearButton->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_clearButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_copyButton = new QToolButton(this);
    m_copyButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_copyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(m_filterLabel);
    bar->addWidget(m_filterBox);
    bar->addWidget(m_clearButton);
    bar->addWidget(m_copyButton);
    bar->addStretch(1);
    top->addLayout(bar);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setColumnCount(7);
    m_list->header()->setSectionsClickable(false);
    // Zero marks the column the loop passes over: column 3 gets its 150 just below and then
    // stretches with the window.
    const int widths[] = {100, 40, 70, 0, 90, 60, 60};
    for (int c = 0; c < 7; ++c)
        if (widths[c])
            m_list->setColumnWidth(c, widths[c]);
    m_list->setColumnWidth(3, 150);
    m_list->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_list->header()->setStretchLastSection(false);
    top->addWidget(m_list, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setMinimumHeight(21);
    m_status->setContentsMargins(4, 0, 4, 0);
    top->addWidget(m_status);

    m_popup = new QMenu(this);
    m_popupClear = m_popup->addAction(QString(), this, &TTimingWindow::ClearClicked);
    // A click toggles the action's own check mark too, but the monitor holds the real state;
    // PreparePopup() copies it back before the menu is next shown.
    m_popupEnable = m_popup->addAction(QString(), this, [this] {
        if (m_errors)
            m_errors->SetEnabled(!m_errors->Enabled());
    });
    m_popupEnable->setCheckable(true);
    m_popupPermanent = m_popup->addAction(QString(), this, [this] {
        if (m_errors)
            m_errors->SetCheckPermanently(!m_errors->CheckPermanently());
    });
    m_popupPermanent->setCheckable(true);
    m_popupSettings = m_popup->addAction(QString(), this, [] {
        if (g_settingsDialog)
            g_settingsDialog();
    });
    m_popup->addSeparator();
    m_popupHide = m_popup->addAction(QString(), this, [this] {
        if (ComPtr<IVTWindow> window = hostWindow())
            window->Close(Variant());
        else
            hide();
    });
    connect(m_popup, &QMenu::aboutToShow, this, &TTimingWindow::PreparePopup);
    connect(m_clearButton, &QToolButton::clicked, this, &TTimingWindow::ClearClicked);
    connect(m_copyButton, &QToolButton::clicked, this, &TTimingWindow::CopyClicked);
    // The activated signal comes only from the user's choice, so setCurrentIndex() in
    // FillFilterList() and SetFilter() does not lead back into ChooseFilter().
    connect(m_filterBox, &QComboBox::activated, this, &TTimingWindow::ChooseFilter);

    applyTexts();
    FillFilterList();
    FillList();
    UpdateStatusText();
    // Attached last: from here on the monitor can call AddError() or UpdateStatusText(), which
    // need the widgets to exist.
    if (m_errors)
        m_errors->SetTimingTool(this);
}

TTimingWindow::~TTimingWindow()
{
    // The monitor can be gone before the window, so the stored pointer is compared with the
    // current instance before it is dereferenced; the order of the tests matters. The last one
    // keeps this window from detaching another that has attached since.
    if (m_errors && m_errors == TTimingErrors::Instance() && m_errors->TimingTool() == this)
        m_errors->SetTimingTool(nullptr);
}

QString TTimingWindow::GetObjectKind() const { return WindowKind::TimingWindow; }

void TTimingWindow::applyTexts()
{
    setWindowTitle(ZentGetResourceString(TimingWnd_Caption));
    m_filterLabel->setText(ZentGetResourceString(TimingWnd_FilterLabel));
    m_filterBox->setToolTip(QStringLiteral("Filter"));
    m_list->setHeaderLabels({ZentGetResourceString(TimingWnd_ColumnTime), ZentGetResourceString(TimingWnd_ColumnBus),
                             ZentGetResourceString(TimingWnd_ColumnID), ZentGetResourceString(TimingWnd_ColumnSymbol),
                             ZentGetResourceString(TimingWnd_ColumnMinInterval),
                             ZentGetResourceString(TimingWnd_ColumnTimeout),
                             ZentGetResourceString(TimingWnd_ColumnPeriod)});
    m_list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    m_clearButton->setText(ZentGetResourceString(TimingWnd_ClearButton));
    m_clearButton->setToolTip(ZentGetResourceString(TimingWnd_ClearButtonHint));
    m_copyButton->setText(ZentGetResourceString(TimingWnd_CopyButton));
    m_copyButton->setToolTip(ZentGetResourceString(TimingWnd_CopyButtonHint));
    m_popupClear->setText(ZentGetResourceString(TimingWnd_PopupClear));
    m_popupEnable->setText(ZentGetResourceString(TimingWnd_PopupEnable));
    m_popupPermanent->setText(ZentGetResourceString(TimingWnd_PopupCheckPermanently));
    m_popupSettings->setText(ZentGetResourceString(TimingWnd_PopupSettings));
    m_popupHide->setText(ZentGetResourceString(TimingWnd_PopupHide));
}

// ------------------------------------------------------------------------------------
// filter

void TTimingWindow::FillFilterList(const void *excluded)
{
    // clear() and addItem() move the current index, so the box stays silent until the function
    // returns.
    const QSignalBlocker block(m_filterBox);
    m_filterBox->clear();
    m_filterBox->addItem(ZentGetResourceString(TimingWnd_FilterNone));
    m_items = g_source(excluded);
    int selected = 0;
    const QString filter = m_errors ? m_errors->Filter() : QString();
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_filterBox->addItem(m_items[i].name);
        // Box rows are one ahead of m_items because of the entry for no filter: a match at item 2
        // selects row 3. With equal names the first wins.
        if (selected == 0 && !filter.isEmpty() && m_items[i].name == filter)
            selected = int(i) + 1;
    }
    m_filterBox->setCurrentIndex(selected);
    // A filter whose multiplexer is no longer offered (its set went) is dropped.
    if (m_hasFilter) {
        bool found = false;
        for (const TTimingFilterItem &item : m_items)
            found = found || TTimingMux::Of(item.mux).Is(m_filterMux);
        if (!found) {
            m_hasFilter = false;
            m_filterMux = TTimingMux();
            m_filterBox->setCurrentIndex(0);
            FillList();
        }
    }
}

void TTimingWindow::ChooseFilter(int index)
{
    if (!m_errors)
        return;
    if (index < 0) {
        m_errors->SetFilter(QString());
        return;
    }
    if (index == 0) {
        m_hasFilter = false;
        m_filterMux = TTimingMux();
        m_errors->SetFilter(QString());
    } else {
        m_hasFilter = true;
        // The identity is stored and not the index, because FillFilterList() rebuilds m_items and
        // positions change with the loaded sets.
        m_filterMux = TTimingMux::Of(m_items[size_t(index - 1)].mux);
        m_errors->SetFilter(m_filterMux.name);
    }
    m_filterBox->setCurrentIndex(index);
    FillList();
}

// With no filter this is the caption of the first entry, not an empty string; SetFilter() finds
// that caption at row 0 and turns filtering off.
QString TTimingWindow::GetFilter() const { return m_filterBox->currentText(); }

void TTimingWindow::SetFilter(const QString &name)
{
    // The work goes through the main thread, and the guarded pointer turns null if the window is
    // destroyed before it runs.
    QPointer<TTimingWindow> self(this);
    platform::MainThread::run([self, name] {
        if (!self)
            return;
        for (int i = 0; i < self->m_filterBox->count(); ++i) {
            // Case is ignored and the first match is taken; a name the box does not hold leaves
            // filter and rows as they are.
            if (self->m_filterBox->itemText(i).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            self->m_filterBox->setCurrentIndex(i);
            const TTimingMux mux = i == 0 ? TTimingMux() : TTimingMux::Of(self->m_items[size_t(i - 1)].mux);
            if (mux.Is(self->m_filterMux) && self->m_hasFilter == (i != 0))
                return;
            self->m_filterMux = mux;
            self->m_hasFilter = i != 0;
            self->FillList();
            return;
        }
    });
}

bool TTimingWindow::passes(const TTimingError &record) const
{
    return !m_hasFilter || record.Multiplexer().Is(m_filterMux);
}

// ------------------------------------------------------------------------------------
// list

void TTimingWindow::setRow(QTreeWidgetItem *item, TTimingError *record)
{
    item->setText(0, m_errors ? m_errors->TimeText(record->Time()) : QString());
    const QStringList texts = record->RowTexts();
    for (int i = 0; i < texts.size(); ++i)
        item->setText(i + 1, texts[i]);
    item->setTextAlignment(1, Qt::AlignCenter);
    // The item must already be in the tree, as its constructor with m_list as parent ensures;
    // otherwise the index would be -1 and UpdateError() would pass the record over.
    record->SetListIndex(m_list->indexOfTopLevelItem(item));
}

void TTimingWindow::FillList()
{
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    if (m_errors)
        for (const auto &record : m_errors->Records()) {
            if (!passes(*record)) {
                // -1 marks a record without a row, which UpdateError() tests; a number left from
                // an earlier fill would point at another record's row.
                record->SetListIndex(-1);
                continue;
            }
            setRow(new QTreeWidgetItem(m_list), record.get());
        }
    m_list->setUpdatesEnabled(true);
}

void TTimingWindow::AddError(TTimingError *record)
{
    if (!passes(*record))
        return;
    auto *item = new QTreeWidgetItem(m_list);
    setRow(item, record);
    m_list->scrollToItem(item);
}

void TTimingWindow::UpdateError(TTimingError *record)
{
    if (record->ListIndex() < 0)
        return;
    // Only the period cell is rewritten, divided by 1000 and cut to a whole number: 12500 shows as
    // 12.
    if (QTreeWidgetItem *item = m_list->topLevelItem(record->ListIndex()))
        item->setText(6, QString::number(qint64(record->Period() / 1000)));
}

void TTimingWindow::UpdateStatusText()
{
    // Disabled is assumed first, so it also stands when there is no monitor, and permanent
    // checking shows only while logging is enabled.
    const TResStringRec *text = &TimingWnd_LoggingDisabled;
    if (m_errors && m_errors->Enabled())
        text = m_errors->CheckPermanently() ? &TimingWnd_LoggingEnabledPermanently : &TimingWnd_LoggingEnabled;
    m_status->setText(ZentGetResourceString(*text));
}

QString TTimingWindow::StatusText() const { return m_status->text(); }

// An activated set is picked up by reading the source again; a deactivated one is passed as
// excluded, so it leaves the box even if the manager still lists it.
void TTimingWindow::OnApplicationEvent(TEventKind kind, QObject *subject)
{
    if (kind == evOnSymbolsActivate)
        FillFilterList();
    else if (kind == evOnSymbolsDeactivated)
        FillFilterList(subject);
}

void TTimingWindow::ClearClicked()
{
    if (m_errors)
        m_errors->ClearFromWindow();
    m_list->clear();
}

void TTimingWindow::CopyClicked()
{
    if (m_errors)
        m_errors->CopyToClipboard();
}

void TTimingWindow::PreparePopup()
{
    const bool monitor = m_errors != nullptr;
    m_popupEnable->setEnabled(monitor);
    // Without a monitor the && keeps the null pointer from being read, and the entry appears
    // unchecked and disabled.
    m_popupEnable->setChecked(monitor && m_errors->Enabled());
    m_popupPermanent->setEnabled(monitor);
    m_popupPermanent->setChecked(monitor && m_errors->CheckPermanently());
    m_popupSettings->setEnabled(monitor);
}

// popup() returns at once, and aboutToShow brings the entries up to date through PreparePopup()
// before they appear.
void TTimingWindow::contextMenuEvent(QContextMenuEvent *event) { m_popup->popup(event->globalPos()); }
