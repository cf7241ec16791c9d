/*
 * Shows the properties of a plot chart on a stack of pages next to a list, and changes the chart
 * through the host. A page's frame is built when its row is first selected; after that, chart
 * notifications and UpdateAll reach it. The first show places the window, starts observing the
 * chart and opens the requested or remembered page. Closing goes through done(), which remembers
 * the pages and may save the chart as user defaults, and the destructor stores the position and
 * stops observing. The host must outlive the dialog, since the destructor still asks it for the
 * chart.
 */
#include "addins/plot/props/DlgProps.h"

#include "addins/plot/model/PlotDefaults.h"
#include "addins/plot/props/PropsFrame.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsPages.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using namespace plotprops;

namespace {

const char kKey[] = "Software\\Zent\\VT Plotter Add-in\\6.0";
const QString kTitle = QStringLiteral("Plotter");

// Indexed by page number, so the order must follow the pg constants. The list row, the stack index
// and the slot in m_pages are that same number.
const TResStringRec *const kCaptions[TPropertiesDialog::PageCount] = {
    &DlgProps_ControlFrame, &DlgProps_LayoutFrame, &DlgProps_ChannelsFrame, &DlgProps_CursorsFrame,
    &DlgProps_LimitsFrame, &DlgProps_LabelsFrame, &DlgProps_XAxisFrame, &DlgProps_YAxesFrame,
    &DlgProps_LegendFrame, &DlgProps_DataViewFrame};

// The frame has no parent yet; activate() puts it into a sheet's layout, which makes the sheet its
// owner.
TPropsFrame *makePage(int page)
{
    switch (page) {
    case TPropertiesDialog::pgPlotter: return new TControlFrame;
    case TPropertiesDialog::pgLayout: return new TLayoutFrame;
    case TPropertiesDialog::pgChannels: return new TChannelsFrame;
    case TPropertiesDialog::pgCursors: return new TCursorsFrame;
    case TPropertiesDialog::pgLimits: return new TLimitsFrame;
    case TPropertiesDialog::pgLabels: return new TLabelsFrame;
    case TPropertiesDialog::pgXAxis: return new TXAxisFrame;
    case TPropertiesDialog::pgYAxes: return new TYAxesFrame;
    case TPropertiesDialog::pgLegend: return new TLegendFrame;
    default: return new TDataViewFrame;
    }
}

// The rectangle around all screens. A screen left of or above the primary one gives it a negative
// left or top.
QRect desktopRect()
{
    QRect r;
    for (QScreen *s : QGuiApplication::screens())
        r = r.united(s->geometry());
    return r;
}

} // namespace

namespace {
TPropertiesDialog::TPresenter &presenter()
{
    static TPropertiesDialog::TPresenter p;
    return p;
}
} // namespace

// Returns the presenter that was set before, so it can be restored.
TPropertiesDialog::TPresenter TPropertiesDialog::SetPresenter(TPresenter p)
{
    std::swap(presenter(), p);
    return p;
}

// With a presenter the dialog is really shown, so showEvent has opened a page before the presenter
// looks at it. The presenter may close the dialog itself; done() is called here only if it did
// not, otherwise the defaults could be saved twice.
int TPropertiesDialog::Run()
{
    if (presenter()) {
        show();
        const int result = presenter()(*this);
        if (isVisible())
            done(result);
        return result;
    }
    if (!DesktopAvailable())
        return QDialog::Rejected;
    return exec();
}

// Shared by the dialogs of one process, so a new dialog opens where the last one was left. It is
// not written to the registry.
TPropertiesDialog::TMemory &TPropertiesDialog::Memory()
{
    static TMemory memory;
    return memory;
}

TPropertiesDialog::TPropertiesDialog(IPropsHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(ZentGetResourceString(DlgProps_Caption));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("PageListView"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stack = new QStackedWidget;
    for (int i = 0; i < PageCount; ++i) {
        m_list->addItem(ZentGetResourceString(*kCaptions[i]));
        // An empty sheet per page keeps the stack indexes fixed, while the frames are built later
        // by activate().
        m_stack->addWidget(new QWidget);
    }
    // The active row carries the arrow picture: the list is as wide as its
    // widest caption with the picture, so no row is cut or needs a scroll bar.
    const QIcon arrow = style()->standardIcon(QStyle::SP_ArrowRight);
    for (int i = 0; i < PageCount; ++i)
        m_list->item(i)->setIcon(arrow);
    m_list->setFixedWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 4);
    for (int i = 0; i < PageCount; ++i)
        m_list->item(i)->setIcon(QIcon());
    // Only selections count: the list keeps its row when a click lands on
    // its empty area, so there is always an active page.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            selectRow(row);
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_list->selectedItems().isEmpty() && m_list->currentRow() >= 0) {
            // Selecting the row again would raise the same signal once more; the blocker prevents
            // that.
            const QSignalBlocker block(m_list);
            m_list->item(m_list->currentRow())->setSelected(true);
        }
    });

    m_saveDefaults = new QCheckBox(ZentGetResourceString(DlgProps_SaveDefaultsBox));
    m_saveDefaults->setObjectName(QStringLiteral("SaveDefaultsCheckBox"));
    m_reset = new QPushButton(ZentGetResourceString(DlgProps_ResetButton));
    m_reset->setObjectName(QStringLiteral("ResetButton"));
    connect(m_reset, &QPushButton::clicked, this, &TPropertiesDialog::Reset);
    auto *close = new QPushButton(ZentGetResourceString(Plotter_CloseButton));
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *help = new QPushButton(ZentGetResourceString(Plotter_HelpButton));
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(HelpContext()); });

    auto *top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addWidget(m_stack, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_saveDefaults);
    bottom->addSpacing(5);
    bottom->addWidget(m_reset);
    bottom->addStretch(1);
    bottom->addWidget(close);
    bottom->addWidget(help);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(bottom);
    resize(721, 311);
}

TPropertiesDialog::~TPropertiesDialog()
{
    try {
        TRegistry reg;
        // A dialog that was never shown has no position worth keeping and must not overwrite the
        // stored one.
        if (m_shownOnce && reg.OpenKey(QString::fromLatin1(kKey), true)) {
            reg.WriteInteger(QStringLiteral("PropDlgX"), x());
            reg.WriteInteger(QStringLiteral("PropDlgY"), y());
        }
    } catch (...) {
        // The position is a convenience; a registry that refuses it loses nothing else.
    }
    if (m_observing)
        Chart().RemoveObserver(this);
}

TPlotChart &TPropertiesDialog::Chart() const { return m_host.Chart(); }
int TPropertiesDialog::Language() const { return m_host.Language(); }

// Gives null for a page not visited yet and for numbers outside the range, such as the -1 that
// pageOfKind returns for kinds without a page.
TPropsFrame *TPropertiesDialog::GetFrame(int page) const
{
    return page >= 0 && page < PageCount ? m_pages[size_t(page)] : nullptr;
}

TPropsFrame *TPropertiesDialog::activate(int page)
{
    if (TPropsFrame *frame = m_pages[size_t(page)])
        return frame;
    TPropsFrame *frame = makePage(page);
    // The slot is filled before InitializeFrame, so a lookup of this page from there finds the
    // frame instead of building a second one.
    m_pages[size_t(page)] = frame;
    QWidget *sheet = m_stack->widget(page);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    m_frames.push_back(frame);
    frame->InitializeFrame(*this);
    const auto &sub = Memory().SubPages[size_t(page)];
    // Comes after InitializeFrame, so the remembered sub-pages are applied to a frame that has
    // been set up.
    frame->RestorePageIndexes(sub[0], sub[1]);
    return frame;
}

TPropsFrame *TPropertiesDialog::ShowFrame(int page)
{
    if (page < 0 || page >= PageCount)
        return nullptr;
    if (m_list->currentRow() != page) {
        m_list->setCurrentRow(page);  // selectRow through the list
        return m_pages[size_t(page)];
    }
    // The row is already current, so the list would send no signal and the page might never have
    // been built.
    selectRow(page);
    return m_pages[size_t(page)];
}

void TPropertiesDialog::selectRow(int row)
{
    m_stack->setCurrentIndex(row);
    activate(row);
    for (int i = 0; i < PageCount; ++i)
        m_list->item(i)->setIcon(i == row ? style()->standardIcon(QStyle::SP_ArrowRight) : QIcon());
}

int TPropertiesDialog::ActivePage() const { return m_stack->currentIndex(); }

// Help topics lie ten apart in page order: page 0 gives 10010, page 3 gives 10040.
int TPropertiesDialog::HelpContext() const { return 10010 + 10 * ActivePage(); }

// Covers the frames built so far; a page opened later is set up by its own InitializeFrame.
void TPropertiesDialog::UpdateAll()
{
    for (TPropsFrame *frame : m_frames)
        frame->UpdateDisplay();
}

// A coordinate of -1 means that no position is stored, and the window is centred on the host: with
// left 100, width 1000 and a dialog 721 wide, x is 100 + 279 / 2 = 239. Otherwise the position is
// moved just far enough to lie on the desktop.
QPoint TPropertiesDialog::Placement(int x, int y, QSize size, const QRect &desktop, const QRect &host)
{
    if (x == -1 || y == -1) {
        // Integer halves, toward zero, as the host window's own numbers give them.
        return {host.left() + (host.width() - size.width()) / 2, host.top() + (host.height() - size.height()) / 2};
    }
    if (x < desktop.left())
        x = desktop.left();
    else if (x + size.width() > desktop.left() + desktop.width())
        x = desktop.left() + desktop.width() - size.width();
    if (y < desktop.top())
        y = desktop.top();
    else if (y + size.height() > desktop.top() + desktop.height())
        y = desktop.top() + desktop.height() - size.height();
    return {x, y};
}

void TPropertiesDialog::place()
{
    int x = -1, y = -1;
    try {
        TRegistry reg;
        if (reg.OpenKeyReadOnly(QString::fromLatin1(kKey))) {
            x = reg.ReadIntegerDef(QStringLiteral("PropDlgX"), -1);
            y = reg.ReadIntegerDef(QStringLiteral("PropDlgY"), -1);
        }
    } catch (...) {
        // Both are reset, since the first may have been read before the second failed.
        x = y = -1;  // a value of another type: centred
    }
    // Without a host window the dialog is centred on the desktop instead.
    QRect hostRect = m_host.MainWindowRect();
    if (hostRect.isEmpty())
        hostRect = desktopRect();
    move(Placement(x, y, frameGeometry().size(), desktopRect(), hostRect));
}

void TPropertiesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again keeps its position and page, and is not registered as
    // observer twice.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    place();
    if (!m_observing) {
        Chart().AddObserver(this);
        m_observing = true;
    }
    if (m_sp != spNone && m_sp <= spDataView) {
        // The inverse of ShowPropertiesOf, whose values are the page number plus one. ShowFrame
        // has to run first, because it builds the frame that SelectIndex is called on.
        const int page = int(m_sp) - 1;
        ShowFrame(page);
        m_pages[size_t(page)]->SelectIndex(m_nObjectIndex);
        UpdateAll();
    } else {
        const int page = Memory().Page >= 0 && Memory().Page < PageCount ? Memory().Page : 0;
        ShowFrame(page);
    }
}

void TPropertiesDialog::remember()
{
    Memory().Page = ActivePage();
    for (int i = 0; i < PageCount; ++i) {
        // Pages not visited this time keep what an earlier dialog remembered. A negative index is
        // stored as 0.
        if (TPropsFrame *frame = m_pages[size_t(i)]) {
            Memory().SubPages[size_t(i)][0] = std::max(0, frame->GetPageIndex(0));
            Memory().SubPages[size_t(i)][1] = std::max(0, frame->GetPageIndex(1));
        }
    }
}

// Accept and reject both end here, so the Close button and Escape alike remember the pages and
// save the defaults if the box is checked. A failed save is reported when there is an error text,
// and the dialog closes all the same.
void TPropertiesDialog::done(int result)
{
    remember();
    if (m_saveDefaults->isChecked()) {
        QString error;
        if (!PlotDefaults::SaveUserDefaults(Chart(), m_host.UserDefaultsFolder(), &error) && !error.isEmpty())
            AfxMessageBox(error, mtError, MsgButtons({mbOK}), kTitle);
    }
    QDialog::done(result);
}

void TPropertiesDialog::Reset()
{
    // The destructor gives the host its display name back on each way out of Reset, also when
    // something raises.
    struct TTitleBack
    {
        IPropsHost &host;
        ~TTitleBack() { QGuiApplication::setApplicationDisplayName(host.HostName()); }
    } titleBack {m_host};
    QGuiApplication::setApplicationDisplayName(kTitle);
    // The two questions are independent: answering No here keeps the chart but still leads to the
    // one about the user's defaults. Without a factory file a Yes leaves the chart as it is.
    if (AfxMessageBox(ZentGetResourceString(DlgProps_ConfirmReset), mtConfirmation, MsgButtons({mbYes, mbNo}))
        == mrYes) {
        const QString factory = m_host.FactoryDefaultsFile();
        if (QFile::exists(factory))
            PlotDefaults::LoadUserDefaults(Chart(), factory);
    }
    const QDir folder(m_host.UserDefaultsFolder());
    const QString user = folder.filePath(QString::fromLatin1(PlotDefaults::FileName));
    // The folder is checked for being empty because QDir would take an empty path as the current
    // directory.
    if (!m_host.UserDefaultsFolder().isEmpty() && QFile::exists(user)
        && AfxMessageBox(ZentGetResourceString(DlgProps_ConfirmDeleteDefaults), mtConfirmation,
                         MsgButtons({mbYes, mbNo}))
               == mrYes) {
        const QString backup = folder.filePath(QStringLiteral("Defaults.~dat"));
        // QFile::rename does not overwrite, so an older backup has to go first.
        QFile::remove(backup);
        QFile::rename(user, backup);
    }
    // Runs whatever was answered, so the frames and the host are told even if nothing changed.
    UpdateAll();
    m_host.ChartReset();
}

// Kinds without a case here, the X axis among them, give -1, and their notifications then reach no
// frame.
int TPropertiesDialog::pageOfKind(TPlotObjectKind kind)
{
    switch (kind) {
    case TPlotObjectKind::Legend: return pgLegend;
    case TPlotObjectKind::YAxis: return pgYAxes;
    case TPlotObjectKind::DataView: return pgDataView;
    case TPlotObjectKind::Channel: return pgChannels;
    case TPlotObjectKind::DataCursor: return pgCursors;
    case TPlotObjectKind::Limit: return pgLimits;
    case TPlotObjectKind::Label: return pgLabels;
    default: return -1;
    }
}

// Maps a kind to the value showEvent later turns back into a page. The X axis needs its own case
// because pageOfKind does not know it; an annotation gives -1, and the chart and tool bar open the
// remembered page.
int TPropertiesDialog::ShowPropertiesOf(TPlotObjectKind kind)
{
    switch (kind) {
    case TPlotObjectKind::Annotation: return -1;
    case TPlotObjectKind::XAxis: return spXAxis;
    case TPlotObjectKind::Chart:
    case TPlotObjectKind::ToolBar: return spNone;
    default: return pageOfKind(kind) + 1;
    }
}

// A page not built yet is skipped.
void TPropertiesDialog::ObjectInserted(TPlotObject *object, int)
{
    // The plotter window heard of it first (it observes from before the dialog).
    const int page = pageOfKind(object->Kind());
    if (TPropsFrame *frame = GetFrame(page))
        frame->ObjectInserted(object);
}

// Passes the removal to the page of the object's kind, if it has been built, so that its frame can
// drop the object.
void TPropertiesDialog::ObjectRemoving(TPlotObject *object, int)
{
    const int page = pageOfKind(object->Kind());
    if (TPropsFrame *frame = GetFrame(page))
        frame->ObjectRemoved(object);
}
