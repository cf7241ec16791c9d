/*
 * Shows the messages of a DBC file as a list with boxes and runs the reading or writing of that
 * file on a worker thread. Three flags (m_documentMode, m_dialogMode, m_fileRow) and m_callKind
 * decide which controls show, what the Apply button does and when it is enabled. LoadFile and
 * DialogApply start the worker, a timer polls its percentage, and loadFinished or exportFinished
 * takes over on its end; StopWork ends it early. While a worker runs the file is marked as not
 * opened, and every way out marks it opened again. Changes of ticks, file name or load state all
 * meet in updateFileState.
 */
#include "addins/dbc/ui/CANdbForm.h"

#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "addins/dbc/ui/DbcMessageModel.h"
#include "common/Format.h"
#include "platform/threads/MainThread.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace dbcaddin;

// The order matters: buildUi hands m_model to the table, and RetranslateUi writes into the widgets
// buildUi made.
TCANdbForm::TCANdbForm(QWidget *parent) : QWidget(parent)
{
    RegisterDbcAddInTexts();
    m_model = new TDbcMessageModel(this);
    m_model->SetWarningIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    buildUi();
    RetranslateUi();
    // The label and the Apply state are brought up to date first, so an owner that asks CanApply()
    // in its handler gets the new answer.
    connect(m_model, &TDbcMessageModel::CheckedChanged, this, [this] {
        updateSelectionLabel();
        if (OnSelectionChanged)
            OnSelectionChanged();
    });
}

// The child widgets and the model still exist here, since QWidget deletes its children only after
// this body; StopWork needs them.
TCANdbForm::~TCANdbForm() { StopWork(); }

void TCANdbForm::buildUi()
{
    resize(455, 400);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    m_topPanel = new QWidget(this);
    auto *top = new QHBoxLayout(m_topPanel);
    top->setContentsMargins(0, 0, 0, 0);
    m_lbDatabase = new QLabel(m_topPanel);
    m_eFileName = new QLineEdit(m_topPanel);
    m_btnOpen = new QPushButton(m_topPanel);
    m_btnOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_reload = m_eFileName->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QLineEdit::TrailingPosition);
    m_reload->setVisible(false);
    top->addWidget(m_lbDatabase);
    top->addWidget(m_eFileName, 1);
    top->addWidget(m_btnOpen);
    root->addWidget(m_topPanel);

    auto *titleRow = new QHBoxLayout;
    m_lbTitel = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->hide();
    titleRow->addWidget(m_lbTitel);
    titleRow->addSpacing(5);
    titleRow->addWidget(m_progress, 1);
    titleRow->addStretch();
    root->addLayout(titleRow);

    m_list = new QTableView(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    m_list->setWordWrap(false);
    // Tab leaves the list for the next control instead of walking its cells.
    m_list->setTabKeyNavigation(false);
    // Key presses reach the view itself rather than its viewport, so the filter for Space sits on
    // the view.
    m_list->installEventFilter(this);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 160);
    // Our own click handling: a second click on the sorted column reverses it.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_model->ClickColumn(column);
        showSortIndicator();
    });
    root->addWidget(m_list, 1);

    auto *bottom = new QHBoxLayout;
    m_btnSelectAll = new QPushButton(this);
    m_btnSelectNone = new QPushButton(this);
    m_lbSelElements = new QLabel(this);
    m_btnApply = new QPushButton(this);
    m_btnApply->setDefault(true);
    m_btnCancel = new QPushButton(this);
    bottom->addWidget(m_btnSelectAll);
    bottom->addWidget(m_btnSelectNone);
    bottom->addSpacing(6);
    bottom->addWidget(m_lbSelElements, 1);
    bottom->addWidget(m_btnApply);
    bottom->addWidget(m_btnCancel);
    root->addLayout(bottom);

    // Progress is polled, not reported: every 150 ms progressTick asks the file for its
    // percentage. The timer runs only while a worker does.
    m_progTimer = new QTimer(this);
    m_progTimer->setInterval(150);
    connect(m_progTimer, &QTimer::timeout, this, &TCANdbForm::progressTick);
    connect(m_btnSelectAll, &QPushButton::clicked, this, [this] { m_model->SetAllChecked(true); });
    connect(m_btnSelectNone, &QPushButton::clicked, this, [this] { m_model->SetAllChecked(false); });
    connect(m_btnApply, &QPushButton::clicked, this, [this] {
        if (m_dialogMode)
            DialogApply();
        else if (OnApply)
            OnApply();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        StopWork();
        if (OnDialogDone)
            OnDialogDone(false);
    });
    connect(m_btnOpen, &QPushButton::clicked, this, &TCANdbForm::chooseFile);
    // Enter and the reload button read the typed file only where a file can be loaded. m_callKind
    // is ckImport from the start, so it says nothing without m_dialogMode; in the export dialog
    // Enter loads nothing.
    const auto loadTyped = [this] {
        if ((m_dialogMode && m_callKind == ckImport) || m_fileRow)
            LoadFile(m_eFileName->text(), QStringLiteral("ALL"));
    };
    connect(m_eFileName, &QLineEdit::returnPressed, this, loadTyped);
    connect(m_reload, &QAction::triggered, this, loadTyped);
    connect(m_eFileName, &QLineEdit::textChanged, this, &TCANdbForm::updateFileState);
    // Both stay off until RefreshList finds at least one message.
    m_btnSelectAll->setEnabled(false);
    m_btnSelectNone->setEnabled(false);
    m_lbSelElements->hide();
}

// updateGeometry makes the surrounding layout ask minimumSizeHint again, so the new size counts at
// once.
void TCANdbForm::SetLeastSize(const QSize &size)
{
    m_leastSize = size;
    updateGeometry();
}

// The larger value wins for width and height separately: rows that need 520 x 180 with a least
// size of 450 x 200 give 520 x 200.
QSize TCANdbForm::minimumSizeHint() const { return QWidget::minimumSizeHint().expandedTo(m_leastSize); }

void TCANdbForm::SetDocumentMode()
{
    m_documentMode = true;
    m_topPanel->hide();
    m_btnCancel->hide();
    RetranslateUi();
}

// Comes after SetDocumentMode, which hides the same panel. ckImport makes chooseFile open an
// existing file and FileTextValid ask for one.
void TCANdbForm::ShowFileRow()
{
    m_fileRow = true;
    m_callKind = ckImport;
    m_topPanel->show();
    updateFileState();
}

void TCANdbForm::showSortIndicator()
{
    m_list->horizontalHeader()->setSortIndicator(m_model->SortColumn(), m_model->SortOrder() == psoDown
                                                                           ? Qt::DescendingOrder
                                                                           : Qt::AscendingOrder);
}

// The first column with an order wins and the rest are ignored: psoUp at index 2 and psoDown at
// index 5 sort by column 2. With no order stored the model keeps its present sorting, and the
// header arrow is set from the model either way.
void TCANdbForm::RestoreSort(const std::array<int, 8> &columns)
{
    for (int c = 0; c < int(columns.size()); ++c)
        if (columns[size_t(c)] == psoDown || columns[size_t(c)] == psoUp) {
            m_model->SortBy(c, TzentSortOrder(columns[size_t(c)]));
            break;
        }
    showSortIndicator();
}

// The model's sort column is the index here, so it must stay within 0 to 7; a table with more
// columns needs a larger array here and in the settings.
std::array<int, 8> TCANdbForm::SortState() const
{
    std::array<int, 8> columns {};
    columns[size_t(m_model->SortColumn())] = m_model->SortOrder();
    return columns;
}

// The flags are set before RetranslateUi, which picks the window title and the Apply text by them.
void TCANdbForm::SetDialogMode(TCallKind kind)
{
    m_dialogMode = true;
    m_callKind = kind;
    m_topPanel->show();
    m_btnCancel->show();
    RetranslateUi();
    updateFileState();
}

void TCANdbForm::chooseFile()
{
    // The text holds a name and a pattern parted by a bar, while Qt wants only the first part:
    // "CANdb Network (*.dbc)|*.dbc" gives "CANdb Network (*.dbc)".
    const QString filter = ZentGetResourceString(Localize_SFilter).section(QLatin1Char('|'), 0, 0);
    const QString start = m_eFileName->text().isEmpty() ? m_folder : m_eFileName->text();
    const QString name = m_callKind == ckImport ? QFileDialog::getOpenFileName(this, QString(), start, filter)
                                                : QFileDialog::getSaveFileName(this, QString(), start, filter);
    if (name.isEmpty())
        return;
    // Kept even if the load then fails; the dialog's caller reads it through Folder() and stores
    // it with the settings.
    m_folder = QFileInfo(name).absolutePath();
    // An import loads at once, an export only fills in the name and waits for Apply. A name
    // without an extension gets one, as FileTextValid demands it: "net" becomes "net.dbc",
    // "net.txt" stays.
    if (m_callKind == ckImport)
        LoadFile(name, QStringLiteral("ALL"));
    else
        m_eFileName->setText(name.endsWith(QLatin1String(".dbc"), Qt::CaseInsensitive) || QFileInfo(name).suffix().size()
                                 ? name
                                 : name + QStringLiteral(".dbc"));
}

// False means that nothing was started and the dialog stays open: no file, a failed copy or an
// empty name. For an export true means only that the worker is running.
bool TCANdbForm::DialogApply()
{
    dbc::TDBCFile *file = File();
    if (!file)
        return false;
    if (m_callKind == ckImport) {
        if (!file->CopyImportSymbols())
            return false;
        if (OnDialogDone)
            OnDialogDone(true);
        return true;
    }
    const QString name = m_eFileName->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(TMsgKind::Error, ZentGetResourceString(Localize_SInvalidDBC));
        return false;
    }
    file->SetOpened(false);
    // A change of the text would run updateFileState, which could enable Apply again during the
    // export. Cancel stays enabled, as it is the way to stop the worker.
    m_eFileName->setEnabled(false);
    m_btnOpen->setEnabled(false);
    // The worker reads the ticks: nothing changes them until it ends.
    m_list->setEnabled(false);
    m_btnSelectAll->setEnabled(false);
    m_btnSelectNone->setEnabled(false);
    m_btnApply->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    m_progTimer->start();
    m_thread = std::make_unique<dbc::TWorkThread>(*file, dbc::ttExport, name);
    // The callback keeps its own copy of the number. Work started as 1 and then stopped leaves
    // m_workSerial at 2 and the next start makes it 3, so a late end of 1 no longer matches.
    const unsigned serial = ++m_workSerial;
    m_thread->Start(this, [this, serial] {
        if (serial == m_workSerial)
            exportFinished();
    });
    return true;
}

// The thread is released before OnDialogDone closes the dialog, so the StopWork that follows the
// dialog's exec finds nothing to do.
void TCANdbForm::exportFinished()
{
    m_progTimer->stop();
    m_progress->hide();
    m_thread.reset();
    if (dbc::TDBCFile *file = File())
        file->SetOpened(true);
    if (OnDialogDone)
        OnDialogDone(true);
}

// The form keeps no pointer of its own: File() asks the model each time, and callers here allow
// for null.
void TCANdbForm::SetFile(dbc::TDBCFile *file) { m_model->SetFile(file); }

dbc::TDBCFile *TCANdbForm::File() const { return m_model->File(); }

// May run again at any time after buildUi, for a new language or a new mode. The count text is
// rebuilt last because its words and its width change too.
void TCANdbForm::RetranslateUi()
{
    m_lbDatabase->setText(ZentGetResourceString(DlgCANdbForm_LabelDatabase));
    m_eFileName->setToolTip(ZentGetResourceString(Localize_SReloadFile));
    m_reload->setToolTip(ZentGetResourceString(Localize_SReloadFile));
    m_lbTitel->setText(ZentGetResourceString(DlgCANdbForm_LabelTitleMsg));
    m_btnSelectAll->setText(ZentGetResourceString(DlgCANdbForm_ButtonSelectAll));
    m_btnSelectNone->setText(ZentGetResourceString(DlgCANdbForm_ButtonSelectNone));
    m_btnApply->setText(ZentGetResourceString(!m_dialogMode            ? DlgCANdbForm_ButtonApply
                                              : m_callKind == ckImport ? DlgCANdbForm_ButtonImport
                                                                       : DlgCANdbForm_ButtonExport));
    if (m_dialogMode)
        setWindowTitle(ZentGetResourceString(m_callKind == ckImport ? DlgCANdbForm_CaptionImport
                                                                   : DlgCANdbForm_CaptionExport));
    m_btnCancel->setText(ZentGetResourceString(DlgCANdbForm_ButtonCancel));
    m_model->RetranslateHeader();
    updateSelectionLabel();
}

void TCANdbForm::RefreshList(const QString &selection)
{
    dbc::TDBCFile *file = File();
    if (file)
        file->SetSelectedSymbols(selection);
    m_model->Reset();
    const bool any = m_model->MessageCount() > 0;
    m_btnSelectAll->setEnabled(any);
    m_btnSelectNone->setEnabled(any);
    m_lbSelElements->setVisible(any);
    // A starting value only: outside the dialog mode updateFileState replaces it at once. In
    // dialog mode just the button is updated there, so CanApply() stays true from here on.
    m_fCanApply = true;
    m_btnApply->setEnabled(true);
    // What may be applied follows the ticks (and in the dialog the file it names).
    updateSelectionLabel();
}

// With 3 of 12 messages ticked the English text reads "3 of 12 messages selected". The Apply state
// depends on the same count, so it is renewed along with it.
void TCANdbForm::updateSelectionLabel()
{
    m_lbSelElements->setText(
        ZentFormat(Localize_SSelMessagesFmt, {m_model->CheckedCount(), m_model->MessageCount()}));
    // The count is never cut: the form keeps room for the whole text.
    m_lbSelElements->setMinimumWidth(m_lbSelElements->sizeHint().width());
    updateFileState();
}

// An export target need not exist yet: "data/net.dbc" passes once the folder "data" exists,
// "data/net" fails for want of an extension. Relative names count from the current directory.
bool TCANdbForm::FileTextValid() const
{
    const QString text = m_eFileName->text().trimmed();
    if (text.isEmpty())
        return false;
    const QFileInfo info(text);
    if (!info.absoluteDir().exists())
        return false;
    return m_callKind == ckImport ? info.isFile() : !info.suffix().isEmpty() && !info.isDir();
}

// The file row is tested first, because a document with that row is not in dialog mode and would
// otherwise fall into the second case, which hides the reload button.
void TCANdbForm::updateFileState()
{
    if (m_fileRow) {
        // Nothing to apply before a file is loaded.
        const QString text = m_eFileName->text().trimmed();
        m_reload->setVisible(!text.isEmpty() && text != m_strLastFileName);
        m_reload->setEnabled(FileTextValid());
        // LoadFile records the name before the worker has read anything, so the name alone is not
        // enough and a running load must be ruled out. Ticks do not count here.
        m_fCanApply = !m_strLastFileName.isEmpty() && !IsLoading();
        m_btnApply->setEnabled(m_fCanApply);
        return;
    }
    if (!m_dialogMode) {
        // With nothing ticked there is nothing to apply: the host's command
        // follows; a document's button stays, to apply the empty choice.
        m_reload->setVisible(false);
        m_fCanApply = m_model->CheckedCount() > 0;
        m_btnApply->setEnabled(m_fCanApply || m_documentMode);
        return;
    }
    const QString text = m_eFileName->text().trimmed();
    const bool valid = FileTextValid();
    const bool import = m_callKind == ckImport;
    m_reload->setVisible(import && !text.isEmpty() && text != m_strLastFileName);
    m_reload->setEnabled(valid);
    // An import must match the list shown: after loading a.dbc, typing b.dbc turns Apply off until
    // b.dbc has been read.
    m_btnApply->setEnabled(m_model->CheckedCount() > 0 && valid && (!import || text == m_strLastFileName));
}

void TCANdbForm::LoadFile(const QString &fileName, const QString &selection)
{
    dbc::TDBCFile *file = File();
    m_eFileName->setText(fileName);
    // Leaves before StopWork, so a wrong name disturbs neither the present list nor a load still
    // running; the name itself stays in the edit.
    if (!QFileInfo(fileName).isFile()) {
        ShowMessage(TMsgKind::Error, ZentFormat(Localize_SFileNotFound, {fileName}));
        return;
    }
    if (!file)
        return;
    // Two workers must not fill the same file object, so the old one has ended before anything
    // below is touched.
    StopWork();
    // Set at the start, so a file with parsing errors counts as the last one too: its reload
    // button stays hidden, but Enter reads it again.
    m_strLastFileName = fileName.trimmed();
    m_strSelected = selection;
    file->SetOpened(false);
    m_progress->setValue(0);
    m_progress->show();
    m_progTimer->start();
    // The list shows no rows while the worker replaces the model under it.
    m_model->Detach();
    m_thread = std::make_unique<dbc::TWorkThread>(*file, dbc::ttImport, fileName);
    const unsigned serial = ++m_workSerial;
    m_thread->Start(this, [this, serial] {
        // The end of a load that was stopped meanwhile is no end of the current one.
        if (serial == m_workSerial)
            loadFinished();
    });
    // Repeated because the call made by setText still saw the old name and no new thread.
    updateFileState();
}

void TCANdbForm::loadFinished()
{
    m_progTimer->stop();
    m_progress->hide();
    // Before RefreshList, since IsLoading() would otherwise still keep Apply off in a document
    // with the file row.
    m_thread.reset();
    dbc::TDBCFile *file = File();
    if (!file)
        return;
    file->SetOpened(true);
    RefreshList(m_strSelected);
    // The owner hears of the file even when parsing reported an error, and before the error box
    // appears.
    if (m_fileRow && OnFileLoaded)
        OnFileLoaded(m_strLastFileName);
    if (!file->LastError().isEmpty())
        ShowMessage(TMsgKind::Error, ZentFormat(Localize_SParsingErrorFmt,
                                                {ZentGetResourceString(DlgCANdbForm_CaptionImport), file->LastError()}));
}

// A value outside 0 to 100 is skipped and the bar keeps its last position.
void TCANdbForm::progressTick()
{
    if (dbc::TDBCFile *file = File()) {
        const int p = file->Percent();
        if (p >= m_progress->minimum() && p <= m_progress->maximum())
            m_progress->setValue(p);
    }
}

// True for an export as well, and until the end has been handled on the main thread, not just
// until the worker stops.
bool TCANdbForm::IsLoading() const { return m_thread != nullptr; }

// Does not refill the list: after a stopped load that is left to the next load or RefreshList.
void TCANdbForm::StopWork()
{
    if (!m_thread)
        return;
    // Has to precede the wait: the queue served there may hold the worker's end, and loadFinished
    // would reset m_thread while the wait still reads it.
    ++m_workSerial;  // its queued end, if any, is dropped
    if (dbc::TDBCFile *file = File())
        file->SetUserTerminate(!m_thread->IsFinished());
    // Serves the main thread's queue meanwhile, so that nothing the worker
    // waits for is left undone; the thread has ended when this returns.
    platform::MainThread::waitServing([this] { return m_thread->IsFinished(); });
    m_thread.reset();
    m_progTimer->stop();
    m_progress->hide();
    if (dbc::TDBCFile *file = File()) {
        // Taken back once the worker is gone, so the request does not carry over to the next one.
        file->SetUserTerminate(false);
        file->SetOpened(true);
    }
}

// selectedRows gives one index per selected row, so a row toggles once however many columns it
// has. Returning true keeps the table from handling Space itself.
bool TCANdbForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        QList<int> rows;
        for (const QModelIndex &i : m_list->selectionModel()->selectedRows())
            rows << i.row();
        m_model->ToggleChecked(rows);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
