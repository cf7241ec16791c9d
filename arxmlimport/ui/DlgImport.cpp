/*
 * Runs the import dialog around a background read. OpenFile locks the controls and starts a worker
 * on m_Formats, a timer polls the progress, and the worker's end is queued back as OnThreadEnd,
 * which joins the thread, fills the bus combo and the frame list and then emits ReadFinished. A
 * non-null m_Thread is the one sign that a read is under way, and the button states and the bus
 * lookup depend on it. Closing or destroying the dialog goes through stopReading, which ends the
 * read without filling the lists. The constructor restores the window size and the destructor
 * saves it.
 */
#include "arxmlimport/ui/DlgImport.h"

#include "arxmlimport/formats_impl.h"
#include "arxmlimport/ui/DataModule.h"
#include "arxmlimport/ui/FrameListModel.h"
#include "arxmlimport/ui/ImportTexts.h"
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "platform/threads/QueuedCall.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace arxml {
namespace {

const char *const kSettingsKey = "Software\\Zent\\VT ARXML-Import\\6.0";

// "Description|pattern" as a Qt file dialog filter.
QString qtFilter(const QString &filter)
{
    // The parts are taken in pairs. "AUTOSAR XML files (*.arxml)|*.arxml" keeps its description
    // alone, as that already holds the pattern in brackets, while "XML|*.xml" becomes "XML
    // (*.xml)". A text without a bar gives no pair and is returned unchanged.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << (parts[i].contains(QLatin1Char('(')) ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

} // namespace

std::optional<QPoint> ImportDialogLocation(const QList<QRect> &screens, const QRect &parentFrame,
                                           const QRect &parentNormal, bool parentMaximized, QSize dialog)
{
    if (screens.isEmpty())
        return std::nullopt;
    // The monitor nearest the parent: the one it overlaps most, else the closest.
    const QRect *best = nullptr;
    // Starting at -1 lets even a monitor without overlap count as larger than nothing.
    long long bestArea = -1, bestDistance = 0;
    for (const QRect &s : screens) {
        const QRect overlap = s.intersected(parentFrame);
        const long long area = overlap.isEmpty() ? 0 : (long long)overlap.width() * overlap.height();
        const QPoint c = parentFrame.center();
        // Distance runs from the parent's centre to the nearest edge of the monitor and is 0 on an
        // axis where the centre lies within it. It stays squared, since it is only compared.
        const long long dx = c.x() < s.left() ? s.left() - c.x() : c.x() > s.right() ? c.x() - s.right() : 0;
        const long long dy = c.y() < s.top() ? s.top() - c.y() : c.y() > s.bottom() ? c.y() - s.bottom() : 0;
        const long long distance = dx * dx + dy * dy;
        // Overlap decides first. Distance counts only between monitors that the parent does not
        // touch at all; with equal, non-zero overlaps the earlier monitor in the list stays.
        if (!best || area > bestArea || (area == bestArea && area == 0 && distance < bestDistance)) {
            best = &s;
            bestArea = area;
            bestDistance = distance;
        }
    }
    const QRect area = parentMaximized ? *best : parentNormal;
    // A 450 wide dialog on a maximised parent's 1280 wide monitor starting at -1280 gets -1280 +
    // (640 - 225) = -865.
    const int left = area.left() + (area.width() / 2 - dialog.width() / 2);
    const int top = area.top() + (area.height() / 2 - dialog.height() / 2);
    // Only the left and top edges are held on the monitor, so the title bar's start stays
    // reachable; a large dialog may still reach past the right or bottom edge.
    return QPoint(std::max(left, best->left()), std::max(top, best->top()));
}

TImportDlg::TImportDlg(QWidget *parent) : QDialog(parent), m_Formats(std::make_unique<TcmFormats>())
{
    setObjectName(QStringLiteral("ImportDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::windowIcon());
    m_Formats->SetKeepDebug(false);
    buildControls();
    // The minimum and the default size have to be set before restoreSize, which uses the current
    // size for missing values and the minimum as its lower bound.
    setMinimumSize(450, 350);
    resize(450, 361);
    restoreSize();
    localizeTexts();
}

TImportDlg::~TImportDlg()
{
    // The worker holds a reference to m_Formats, so the read must have ended before the members
    // are destroyed. The child widgets that stopReading touches still exist here, because the base
    // class deletes them later.
    stopReading();
    saveSize();
}

void TImportDlg::buildControls()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopPanel"));
    auto *grid = new QGridLayout(top);
    lbDatabase = new QLabel(top);
    eFileName = new QLineEdit(top);
    eFileName->setReadOnly(true);
    btnOpen = new QToolButton(top);
    btnOpen->setText(QStringLiteral("..."));
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    lbBus = new QLabel(top);
    cbBus = new QComboBox(top);
    // The combo stays disabled until a read has delivered at least one cluster.
    cbBus->setEnabled(false);
    grid->addWidget(lbDatabase, 0, 0);
    grid->addWidget(eFileName, 0, 1);
    grid->addWidget(btnOpen, 0, 2);
    grid->addWidget(lbBus, 1, 0);
    grid->addWidget(cbBus, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientLVPanel"));
    auto *clientLayout = new QVBoxLayout(client);
    auto *titleRow = new QHBoxLayout;
    lbTitel = new QLabel(client);
    ProgressBar = new QProgressBar(client);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMaximumHeight(14);
    ProgressBar->hide();
    titleRow->addWidget(lbTitel);
    titleRow->addWidget(ProgressBar, 1);
    clientLayout->addLayout(titleRow);
    m_model = new TFrameListModel(this);
    lvMessages = new QTableView(client);
    lvMessages->setObjectName(QStringLiteral("lvMessages"));
    lvMessages->setModel(m_model);
    lvMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMessages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMessages->verticalHeader()->hide();
    lvMessages->setShowGrid(false);
    // The row height follows the font, with 6 pixels of spare room.
    lvMessages->verticalHeader()->setDefaultSectionSize(lvMessages->fontMetrics().height() + 6);
    QHeaderView *header = lvMessages->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The name column takes up whatever width the other columns leave; those start at fixed
    // widths.
    header->setSectionResizeMode(TFrameListModel::ColName, QHeaderView::Stretch);
    header->resizeSection(TFrameListModel::ColCanId, 79);
    header->resizeSection(TFrameListModel::ColType, 78);
    header->resizeSection(TFrameListModel::ColComment, 105);
    clientLayout->addWidget(lvMessages, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(10, 4, 10, 8);
    btnSelectAll = new QPushButton(bottom);
    btnSelectNone = new QPushButton(bottom);
    lbSelElements = new QLabel(bottom);
    lbSelElements->hide();
    btnApply = new QPushButton(bottom);
    btnCancel = new QPushButton(bottom);
    btnApply->setDefault(true);
    // These buttons need rows in the list, so they stay off until updateButtons finds some.
    for (QPushButton *b : {btnSelectAll, btnSelectNone, btnApply})
        b->setEnabled(false);
    row->addWidget(btnSelectAll);
    row->addWidget(btnSelectNone);
    row->addWidget(lbSelElements, 1);
    row->addStretch();
    row->addWidget(btnApply);
    row->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(client, 1);
    layout->addWidget(bottom);

    // The timer runs only during a read; OpenFile starts it, and OnThreadEnd or stopReading stops
    // it.
    ProgTimer = new QTimer(this);
    ProgTimer->setInterval(150);
    connect(ProgTimer, &QTimer::timeout, this, &TImportDlg::OnProgTimer);
    connect(btnOpen, &QToolButton::clicked, this, &TImportDlg::OnOpenClick);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { m_model->SetAllChecked(true); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { m_model->SetAllChecked(false); });
    // Accept and reject both end in done(), so either button also stops a running read.
    connect(btnApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The model emits this after a new matrix as well as after a changed check mark, which keeps
    // the buttons in step with the list.
    connect(m_model, &TFrameListModel::CheckedChanged, this, &TImportDlg::updateButtons);
    // Sorting is not switched on in the view itself. Header clicks go through SortByColumn, which
    // remembers column and order so that fillLists can apply them to the next file.
    connect(header, &QHeaderView::sectionClicked, this, &TImportDlg::SortByColumn);
    connect(cbBus, &QComboBox::currentIndexChanged, this, &TImportDlg::OnBusChanged);
}

void TImportDlg::localizeTexts()
{
    setWindowTitle(ZentGetResourceString(DlgImport_Caption));
    lbDatabase->setText(ZentGetResourceString(DlgImport_Label_Database));
    lbTitel->setText(ZentGetResourceString(DlgImport_Label_Symbols));
    btnSelectAll->setText(ZentGetResourceString(DlgImport_Button_SelectAll));
    btnSelectNone->setText(ZentGetResourceString(DlgImport_Button_SelectNone));
    btnApply->setText(ZentGetResourceString(DlgImport_Button_Apply));
    btnCancel->setText(ZentGetResourceString(DlgImport_Button_Cancel));
    m_model->SetHeaders({ZentGetResourceString(DlgImport_Column_Symbol), ZentGetResourceString(DlgImport_Column_CanID),
                         ZentGetResourceString(DlgImport_Column_Type), ZentGetResourceString(DlgImport_Column_Comment)});
    lbBus->setText(ZentGetResourceString(DlgImport_Label_Bus));
    // Hiding the bus row changes nothing in the data: the combo is still filled, and
    // GetSelectedBus takes the cluster's name from it.
    lbBus->setVisible(!m_IgnoreCluster);
    cbBus->setVisible(!m_IgnoreCluster);
}

void TImportDlg::restoreSize()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(kSettingsKey)))
        return;
    // Width and height are looked up separately, so a missing value leaves just that dimension at
    // its default.
    const int w = reg.ValueExists(QStringLiteral("Width")) ? reg.ReadIntegerDef(QStringLiteral("Width"), width()) : width();
    const int h = reg.ValueExists(QStringLiteral("Height")) ? reg.ReadIntegerDef(QStringLiteral("Height"), height()) : height();
    resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
}

void TImportDlg::saveSize() const
{
    // This runs from the destructor, where an escaping exception would terminate the program.
    try {
        TRegistry reg;
        if (reg.OpenKey(QString::fromLatin1(kSettingsKey), true)) {
            reg.WriteInteger(QStringLiteral("Width"), width());
            reg.WriteInteger(QStringLiteral("Height"), height());
        }
    } catch (const std::exception &) {
        // the size is a convenience; a settings store that fails loses nothing else
    }
}

void TImportDlg::RestoreLocation(QWidget *parentWindow)
{
    // The caller may pass any child widget; placement refers to its top-level window.
    QWidget *parent = parentWindow ? parentWindow->window() : nullptr;
    QList<QRect> screens;
    for (QScreen *s : QGuiApplication::screens())
        screens << s->geometry();
    std::optional<QPoint> at;
    // The normal rectangle matters only for a parent that is not maximised, since a maximised one
    // is centred on its monitor.
    if (parent)
        at = ImportDialogLocation(screens, parent->frameGeometry(),
                                  parent->isMaximized() ? parent->normalGeometry() : parent->frameGeometry(),
                                  parent->isMaximized(), frameGeometry().size());
    // Reached without a parent or without monitors. The dialog is then centred on the parent's
    // frame, else on the primary screen's available area, and with no screen at all it lands at
    // about the origin.
    if (!at) {
        const QRect owner = parent ? parent->frameGeometry()
                                   : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                      : QRect(0, 0, width(), height()));
        at = owner.center() - QPoint(width() / 2, height() / 2);
    }
    move(*at);
}

bool TImportDlg::GetSelectedFrames(QStringList *names) const
{
    if (!names)
        return false;
    *names = m_model->CheckedNames();
    // The caller's list is overwritten even when nothing is checked, so a false result for a
    // non-null pointer leaves it empty.
    return !names->isEmpty();
}

bool TImportDlg::GetSelectedBus(canmatrix::TcanMatrix **cluster) const
{
    // During a read the worker is using m_Formats, so no cluster is handed out. A failed lookup,
    // by contrast, does write null to the caller's pointer.
    if (!cluster || Reading())
        return false;
    *cluster = m_Formats->ClusterByName(cbBus->currentText());
    return *cluster != nullptr;
}

// This tells whether a thread object is held, not whether the thread still runs: it stays true
// after the worker has finished, until OnThreadEnd or stopReading has joined it.
bool TImportDlg::Reading() const { return m_Thread != nullptr; }

void TImportDlg::OnOpenClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), eFileName->text(),
                                                      qtFilter(ZentGetResourceString(Localize_OpenFilter)));
    if (!file.isEmpty())
        OpenFile(file);
}

void TImportDlg::OpenFile(const QString &fileName)
{
    // A second request during a read is dropped, and the file name shown stays that of the running
    // read.
    if (Reading())
        return;
    eFileName->setText(fileName);
    ProgressBar->setValue(0);
    ProgressBar->show();
    ProgTimer->start();
    cbBus->setEnabled(false);
    for (QPushButton *b : {btnSelectAll, btnSelectNone, btnApply})
        b->setEnabled(false);
    btnOpen->setEnabled(false);
    // stopReading leaves this flag set; without the reset the next read would be told to stop from
    // the start.
    m_Formats->SetUserTerminate(false);
    // The end callback does not touch the widgets. It queues OnThreadEnd on the dialog, so the
    // join and the filling of the lists happen from the event loop.
    m_Thread = std::make_unique<TcmWorkThread>(*m_Formats, cttImportARXML, fileName,
                                               m_IgnoreCluster ? TcmOptions(coIgnoreCluster) : 0u,
                                               [this] { platform::queueCall(this, [this] { OnThreadEnd(); }); });
    m_Thread->Start();
}

QString TImportDlg::FileName() const { return eFileName->text(); }

void TImportDlg::OnProgTimer()
{
    // The percentage is clamped to the bar's range, and the bar is updated only when the value has
    // changed.
    const int p = std::clamp(m_Formats->Percent(), ProgressBar->minimum(), ProgressBar->maximum());
    if (p != ProgressBar->value())
        ProgressBar->setValue(p);
}

void TImportDlg::OnThreadEnd()
{
    // With m_Thread null, stopReading has already joined the worker. With m_stopping set,
    // stopReading is waiting further up the call stack and will do the join itself; resetting
    // m_Thread here would take the object away from its loop.
    if (!m_Thread || m_stopping)
        return;
    // The thread is joined and released before the lists are filled, because updateButtons keeps
    // all three buttons off for as long as Reading() is true.
    m_Thread->Join();
    m_Thread.reset();
    ProgTimer->stop();
    ProgressBar->hide();
    btnOpen->setEnabled(true);
    fillLists();
    emit ReadFinished();
}

void TImportDlg::fillLists()
{
    {
        // Clearing and filling the combo changes its index. Unblocked, each change would call
        // OnBusChanged and rebuild the frame list, which is set once below.
        const QSignalBlocker block(cbBus);
        cbBus->clear();
        for (int i = 0; i < m_Formats->Count(); ++i)
            cbBus->addItem(m_Formats->ClusterName(i));
        if (cbBus->count())
            cbBus->setCurrentIndex(0);
    }
    m_model->SetMatrix(m_Formats->Cluster(0));
    // SetMatrix lists the frames in the matrix's own order, so the chosen sorting is applied
    // again. The column starts at 0, which sorts a first file by name.
    if (m_nSortColumn >= 0)
        m_model->sort(m_nSortColumn, m_SortOrder);
    cbBus->setEnabled(m_Formats->Count() > 0);
    updateButtons();
    // The warning comes last, when lists and buttons already show the result.
    if (!m_Formats->LastErrors().empty())
        AfxMessageBox(ZentFormat(Localize_ErrorOpenFrmt, {JoinErrors(m_Formats->LastErrors())}), mtWarning,
                      MsgButtons({mbOK}));
}

void TImportDlg::OnBusChanged(int index)
{
    if (Reading())
        return;
    // The combo's index equals the cluster's number, because fillLists adds the names in that
    // order.
    m_model->SetMatrix(m_Formats->Cluster(index));
}

void TImportDlg::updateButtons()
{
    const bool any = m_model->rowCount() > 0 && !Reading();
    btnSelectAll->setEnabled(any);
    btnSelectNone->setEnabled(any);
    btnApply->setEnabled(any && m_model->CheckedCount() > 0);
}

void TImportDlg::SortByColumn(int column)
{
    // Only a repeated click on the ascending column turns to descending; any other click gives
    // ascending. As name ascending is the initial state, a first click on the name header sorts
    // descending.
    m_SortOrder = column == m_nSortColumn && m_SortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_nSortColumn = column;
    lvMessages->horizontalHeader()->setSortIndicator(column, m_SortOrder);
    m_model->sort(column, m_SortOrder);
}

// Unlike OnThreadEnd, this leaves the lists alone, shows no warning and does not emit
// ReadFinished.
void TImportDlg::stopReading()
{
    if (!m_Thread)
        return;
    // The read stops at its next check; the events it posts are served meanwhile.
    m_stopping = true;
    m_Formats->SetUserTerminate(true);
    // Serving events here can run a queued OnThreadEnd inside the loop; m_stopping makes it return
    // at once. The short sleep keeps the wait from taking up a whole processor core.
    while (!m_Thread->IsFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // No events are served between here and the reset, so OnThreadEnd cannot slip in although the
    // flag is already down.
    m_stopping = false;
    m_Thread->Join();
    m_Thread.reset();
    ProgTimer->stop();
    ProgressBar->hide();
    btnOpen->setEnabled(true);
}

void TImportDlg::done(int result)
{
    // The read ends before the result is set, so a caller returning from the dialog finds no
    // worker running.
    stopReading();
    QDialog::done(result);
}

} // namespace arxml
