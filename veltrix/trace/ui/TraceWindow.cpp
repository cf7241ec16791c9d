/*
 * Builds a trace window around one tracer and keeps it up to date by polling. A timer calls
 * pollTracer, which carries state changes to OnSetState, format changes to RebuildColumns, filter
 * changes to OnFilterChanged and new entries to the line model. Commands go the other way, from
 * tool bar, header menu and filter list to the tracer or to the callbacks in m_host, several of
 * which may be unset. Selections reach the hex view through a delay timer, and searches run in
 * steps on a timer of their own. Without a tracer the window opens with an error text, a disabled
 * tool bar and no polling.
 */
#include "veltrix/trace/ui/TraceWindow.h"

#include "common/controls/ZentCaptionStrip.h"
#include "veltrix/connections/ui/RcvXmtTexts.h"

#include "veltrix/trace/ui/HexView.h"
#include "veltrix/trace/ui/MultiProgressForm.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/Tracer.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString t(const TResStringRec &r) { return ZentGetResourceString(r); }

// States without a caption of their own, the stopped one among them, fall to the default. The
// result points to a lasting resource record, so callers can dereference it without a check.
const TResStringRec *stateCaption(VtTraceState s)
{
    switch (s) {
    case vtTracePaused: return &TraceWnd_Paused;
    case vtTraceStarted: return &TraceWnd_Started;
    case vtTraceLoading: return &TraceWnd_Loading;
    case vtTraceSaving: return &TraceWnd_Saving;
    case vtTracePlaying: return &TraceWnd_Playing;
    case vtTracePlaybackPaused: return &TraceWnd_PlaybackPaused;
    case vtTraceFiltering: return &TraceWnd_Filtering;
    case vtTraceSorting: return &TraceWnd_Sorting;
    case vtTraceExporting: return &TraceWnd_Exporting;
    default: return &TraceWnd_Stopped;
    }
}

// A null result means that the state is no long operation; OnSetState then adds no progress row.
const TResStringRec *progressCaption(VtTraceState s)
{
    switch (s) {
    case vtTraceLoading: return &Progress_Loading;
    case vtTraceSaving: return &Progress_Saving;
    case vtTraceFiltering: return &Progress_Filtering;
    case vtTraceSorting: return &Progress_Sorting;
    case vtTraceExporting: return &Progress_Exporting;
    default: return nullptr;
    }
}

// Type 0 and unknown types count as dynamic. OnSetState passes 0 when there is no tracer.
const TResStringRec *bufferTypeCaption(int type)
{
    switch (type) {
    case 1: return &TraceWnd_TraceLinear;
    case 2: return &TraceWnd_TraceRing;
    case 3: return &TraceWnd_TraceFile;
    default: return &TraceWnd_TraceDynamic;
    }
}

// The state item's image, 14 pixels high: a square when stopped, two bars when paused, a
// red dot while recording, a green arrow while playing (two bars on it when paused), and
// a ring of dots while a load, save or other operation works.
QPixmap stateImage(VtTraceState state, qreal ratio)
{
    // The pixmap has the screen's real pixels but is drawn in logical ones: at a ratio of 2 it is
    // 28 pixels wide, while the coordinates below still run from 0 to 14.
    QPixmap pixmap(QSize(14, 14) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor grey(96, 96, 96), red(208, 32, 32), green(24, 150, 48), blue(40, 90, 190);
    auto bars = [&](const QColor &c, int x) {
        p.setBrush(c);
        p.drawRect(QRectF(x, 3, 2.5, 8));
        p.drawRect(QRectF(x + 4, 3, 2.5, 8));
    };
    switch (state) {
    case vtTraceStopped:
        p.setBrush(grey);
        p.drawRect(QRectF(3, 3, 8, 8));
        break;
    case vtTracePaused: bars(grey, 4); break;
    case vtTraceStarted:
        p.setBrush(red);
        p.drawEllipse(QRectF(2.5, 2.5, 9, 9));
        break;
    case vtTracePlaying:
    case vtTracePlaybackPaused:
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(12, 7), QPointF(3, 12)}));
        if (state == vtTracePlaybackPaused)
            bars(grey, 8);
        break;
    default:
        p.setBrush(blue);
        // Six dots, 60 degrees apart, on a circle of radius 4.5 around the centre at 7, 7.
        for (int i = 0; i < 6; ++i) {
            const double a = i * 3.14159265 / 3;
            p.drawEllipse(QPointF(7 + 4.5 * std::cos(a), 7 + 4.5 * std::sin(a)), 1.4, 1.4);
        }
        break;
    }
    return pixmap;
}

// Seconds with four decimals from a count of 100 µs, by the line rules.
QString secondsText(uint64_t hundredMicros)
{
    // Padding to five digits leaves at least one in front of the point: 7 becomes 00007 and then
    // 0.0007, and 123456 becomes 12.3456. The result is cut to nine characters.
    QString d = QString::number(hundredMicros).rightJustified(5, QLatin1Char('0'));
    d.insert(d.size() - 4, QLatin1Char('.'));
    return d.left(9);
}

} // namespace

// The finder's two functions read m_model, which the body creates much later. This works because
// they run during a search and not while the members are set up. The widgets are added to the
// layout from top to bottom, so the order of the blocks below is also the order on screen.
TTraceWindow::TTraceWindow(TTracer *tracer, TTraceWindowHost host, QWidget *parent)
    : QWidget(parent), m_tracer(tracer), m_host(std::move(host)),
      m_finder([this](int line) { return m_model->LineText(line); }, [this] { return m_model->rowCount(); })
{
    setObjectName(QStringLiteral("TraceWindow"));
    setMinimumSize(100, 100);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    buildToolBar();
    top->addWidget(m_toolBar);

    m_descriptionPanel = new QWidget(this);
    auto *dl = new QHBoxLayout(m_descriptionPanel);
    dl->setContentsMargins(4, 2, 2, 2);
    m_descriptionLabel = new QLabel(m_descriptionPanel);
    m_descriptionEdit = new QLineEdit(m_descriptionPanel);
    dl->addWidget(m_descriptionLabel);
    dl->addWidget(m_descriptionEdit, 1);
    m_descriptionPanel->hide();  // shown while the tracer has a description
    top->addWidget(m_descriptionPanel);
    connect(m_descriptionEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_tracer)
            m_tracer->SetDescription(m_descriptionEdit->text());
        // Clearing the text takes the whole panel away, in line with OnSetState, which shows it
        // for a description that is not empty.
        m_descriptionPanel->setVisible(!m_descriptionEdit->text().isEmpty());
    });

    m_warningPanel = new QWidget(this);
    m_warningPanel->setAutoFillBackground(true);
    QPalette info = m_warningPanel->palette();
    info.setColor(QPalette::Window, QColor(255, 255, 225));
    m_warningPanel->setPalette(info);
    auto *wl = new QHBoxLayout(m_warningPanel);
    wl->setContentsMargins(4, 2, 2, 2);
    m_warningLabel = new QLabel(m_warningPanel);
    m_warningLabel->setWordWrap(true);
    auto *hide = new QPushButton(m_warningPanel);
    // The object names are needed, as UpdateTexts finds the two buttons by them; no member keeps
    // them.
    hide->setObjectName(QStringLiteral("WarningHide"));
    auto *never = new QPushButton(m_warningPanel);
    never->setObjectName(QStringLiteral("WarningHidePermanently"));
    wl->addWidget(m_warningLabel, 1);
    wl->addWidget(hide);
    wl->addWidget(never);
    top->addWidget(m_warningPanel);
    // The warning is the program's, not the window's: hidden for every trace window, for
    // this session or for good.
    connect(hide, &QPushButton::clicked, this, [this] {
        if (TTraceManager *mgr = TTraceManager::Instance())
            mgr->HideFileOverwriteWarningForSession();
        updateWarning();
    });
    connect(never, &QPushButton::clicked, this, [this] {
        if (TTraceManager *mgr = TTraceManager::Instance())
            mgr->SetShowFileOverwriteWarning(false);
        updateWarning();
    });

    // The window owns the row adapter and the model merely borrows it. Without a tracer the
    // adapter stays null, and the model then has no rows.
    m_model = new TTraceLineModel(this);
    if (m_tracer)
        m_rows = std::make_unique<TBufferRows>(m_tracer);
    m_model->SetRows(m_rows.get());
    // The header reads its captions from the same model as the view. Its last section takes the
    // remaining width, which is why RebuildColumns sizes all sections but that one.
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setModel(m_model);
    m_header->setSectionsClickable(true);
    m_header->setStretchLastSection(true);
    m_header->setFixedHeight(m_header->fontMetrics().height() + 8);
    top->addWidget(m_header);
    connect(m_header, &QHeaderView::sectionPressed, this, &TTraceWindow::headerPressed);

    auto *split = m_split = new QSplitter(Qt::Vertical, this);
    m_view = new TTraceLineView(split);
    m_view->setModel(m_model);
    m_hexPanel = new QWidget(split);
    auto *hl = new QVBoxLayout(m_hexPanel);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    m_hexCaption = new TzentCaptionStrip(m_hexPanel);
    // The cross closes the hex view until the next message is shown in it.
    connect(m_hexCaption, &TzentCaptionStrip::CloseClicked, this, [this] {
        // The height is read before the panel is hidden, since a hidden panel no longer has one in
        // the splitter.
        m_hexViewSize = HexViewSize();
        m_hexPanel->hide();
    });
    m_hex = new THexView(m_hexPanel);
    if (TTraceManager *mgr = TTraceManager::Instance())
        m_hex->SetLayout(mgr->BytesPerRow(), mgr->BytesPerColumn());
    // A layout chosen in this hex view is stored in the manager, where the next trace window picks
    // it up when it is built.
    m_hex->m_layoutChosen = [](int perRow, int perColumn) {
        if (TTraceManager *mgr = TTraceManager::Instance())
            mgr->SetHexLayout(perRow, perColumn);
    };
    m_hex->m_showError = [this](const QString &error) {
        if (m_host.showError)
            m_host.showError(error);
    };
    hl->addWidget(m_hexCaption);
    hl->addWidget(m_hex, 1);
    split->setStretchFactor(0, 1);
    split->setSizes({300, 60});
    m_hexPanel->hide();
    top->addWidget(split, 1);
    buildStatusBar(this);
    // Header and status bar exist in each case and are merely hidden by the manager's options, so
    // the other methods can use them without a check.
    if (const TTraceManager *mgr = TTraceManager::Instance()) {
        m_header->setVisible(mgr->ShowColCaptions());
        m_statusBar->setVisible(mgr->ShowStatusBar());
    }

    // Properties and hex view wait until the selection rests, so that moving through the
    // lines with the keyboard does not rebuild the properties window on every line.
    m_selectTimer.setSingleShot(true);
    // Each new selection restarts the interval: three key presses 200 ms apart lead to one
    // SelectLine call, 500 ms after the last of them.
    m_selectTimer.setInterval(500);
    connect(&m_selectTimer, &QTimer::timeout, this, &TTraceWindow::SelectLine);
    connect(m_view, &TTraceLineView::selLineChanged, this, [this] {
        m_finder.ResetPosition();
        m_selectTimer.start();
    });
    m_hint = new TTraceHint(this);
    m_view->viewport()->setMouseTracking(true);  // the hint goes when the mouse leaves its data
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    m_toolBar->installEventFilter(this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // popup returns at once, so the menu cannot be a local object; the attribute makes it
        // delete itself when it closes.
        QMenu *menu = CreateTracePopup(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->mapToGlobal(at));
    });
    connect(m_view, &TTraceLineView::userScrolled, this, [this] {
        if (m_tracer && (m_tracer->IsStarted() || m_tracer->IsPlaying()))
            m_autoScroll->setChecked(false);
    });
    m_operationTimer.setInterval(110);
    connect(&m_operationTimer, &QTimer::timeout, this, &TTraceWindow::pollTracer);
    // An interval of 0 fires whenever the event loop has nothing else to do, so a search runs on
    // while the window still answers the user.
    m_findTimer.setInterval(0);
    connect(&m_findTimer, &QTimer::timeout, this, &TTraceWindow::stepFind);

    // Texts and columns come first because they need the finished widgets. OnSetState then fills
    // in what depends on the tracer, and after that the polling begins.
    UpdateTexts();
    RebuildColumns();
    if (!m_tracer) {
        m_view->SetErrorText(t(TraceWnd_InvalidData));
        m_toolBar->setEnabled(false);
    } else {
        OnSetState(m_tracer->State());
        m_operationTimer.start();
    }
}

TTraceWindow::~TTraceWindow()
{
    // The progress form is shared and outlives the window, so a row still open has to be completed
    // here, or it would stay without anyone to update it.
    if (m_progressCookie)
        TMultiProgressForm::CompleteProgress(m_progressCookie);
    withdrawProperties();
}

void TTraceWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The commands call pollTracer themselves, so that the new state shows at once and not at the
    // next tick. They use m_tracer without a check, which relies on the constructor disabling the
    // tool bar when there is no tracer.
    m_start = m_toolBar->addAction(QString(), this, [this] { m_tracer->TraceStart(true); pollTracer(); });
    m_pause = m_toolBar->addAction(QString(), this, [this] { m_tracer->TracePause(); pollTracer(); });
    m_stop = m_toolBar->addAction(QString(), this, [this] { m_tracer->TraceStop(); pollTracer(); });
    m_play = m_toolBar->addAction(QString(), this, [this] { m_tracer->TracePlay(); pollTracer(); });
    m_repeat = m_toolBar->addAction(QString(), this, [this](bool on) { m_tracer->SetPlaybackRepeat(on); });
    m_repeat->setCheckable(true);
    m_sort = m_toolBar->addAction(QString(), this, [this] { m_tracer->SortTrace(); pollTracer(); });
    m_toolBar->addSeparator();
    m_autoScroll = m_toolBar->addAction(QString(), this, [this](bool on) {
        m_view->SetAutoScroll(on);
        m_view->SetFollowEnd(on && m_state == vtTraceStarted);
    });
    m_autoScroll->setCheckable(true);
    // setChecked does not emit triggered, so the function above does not run here. It could not:
    // m_view does not exist yet when the tool bar is built.
    m_autoScroll->setChecked(true);
    m_toolBar->addSeparator();
    m_filterCombo = new QComboBox(m_toolBar);
    m_filterCombo->setMinimumWidth(140);
    m_toolBar->addWidget(m_filterCombo);
    // Index 0 is the entry for no filter and is passed on as an empty name. m_updatingFilters
    // holds back the signals that refillFilters causes while it fills the list; without it each
    // refill would set a filter. OnFilterChanged then reads the choice back from the tracer, so
    // the list shows the filter that is really set.
    connect(m_filterCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_updatingFilters || !m_tracer || !m_host.setFilter)
            return;
        m_host.setFilter(m_tracer, i <= 0 ? QString() : m_filterCombo->itemText(i));
        OnFilterChanged();
        RebuildColumns();
    });
    m_applyFilter = new QToolButton(m_toolBar);
    m_applyFilter->setObjectName(QStringLiteral("ApplyFilter"));
    m_applyFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *applyMenu = new QMenu(m_applyFilter);
    m_applyFilter->setMenu(applyMenu);
    connect(applyMenu, &QMenu::aboutToShow, this, &TTraceWindow::fillApplyFilterMenu);
    // The empty name stands for the filter the tracer already has; the menu entries pass a name
    // instead. A click without a filter does nothing here, as the button then opens its menu.
    connect(m_applyFilter, &QToolButton::clicked, this, [this] {
        if (m_tracer && m_tracer->Filter() && m_host.applyFilter)
            m_host.applyFilter(m_tracer, QString());
    });
    m_toolBar->addWidget(m_applyFilter);
    m_editFilter = m_toolBar->addAction(QString(), this, [this] {
        if (m_tracer && m_tracer->Filter() && m_host.editFilter) {
            m_host.editFilter(m_tracer);
            OnFilterChanged();
            RebuildColumns();
        }
    });
    m_addFilter = m_toolBar->addAction(QString(), this, [this] {
        if (!m_tracer || !m_host.addFilter)
            return;
        // An empty name means that no filter was added. The tracer then keeps its filter, but the
        // list is refilled all the same.
        const QString name = m_host.addFilter();
        if (!name.isEmpty() && m_host.setFilter)
            m_host.setFilter(m_tracer, name);
        OnFilterChanged();
        RebuildColumns();
    });
}

void TTraceWindow::fillApplyFilterMenu()
{
    // The menu is filled anew each time it opens, so it follows the project's filters without
    // being told. It stays empty when there is no tracer, no open project or no function to apply
    // a filter.
    QMenu *menu = m_applyFilter->menu();
    menu->clear();
    if (!m_tracer || !m_host.applyFilter || !m_host.projectOpen)
        return;
    QStringList names = m_host.filterNames ? m_host.filterNames() : QStringList();
    const QString current = m_tracer->Filter() ? m_tracer->Filter()->Name() : QString();
    auto item = [this, menu](const QString &name) {
        // The name is captured by value because the action lives on after this method has
        // returned.
        menu->addAction(name, this, [this, name] {
            if (m_tracer && m_host.applyFilter)
                m_host.applyFilter(m_tracer, name);
        });
    };
    // The tracer's own filter goes to the top and is taken out of the rest, so that it is not
    // listed twice. With filters b, A and c, of which c is set, the menu reads c, a separator, A,
    // b.
    if (!current.isEmpty() && names.contains(current, Qt::CaseInsensitive)) {
        item(current);
        menu->addSeparator();
        names.removeIf([&](const QString &n) { return n.compare(current, Qt::CaseInsensitive) == 0; });
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &name : names)
        item(name);
}

void TTraceWindow::OnFilterChanged()
{
    refillFilters();
    updateFilterButtons();
}

void TTraceWindow::updateFilterButtons()
{
    // Applying a filter needs entries at rest, so a running or busy tracer disables the button, as
    // does an empty one.
    const bool resting = m_state == vtTraceStopped || m_state == vtTracePaused;
    const bool filtered = m_tracer && m_tracer->Filter();
    // A split button while the tracer has a filter: its click applies that one.
    m_applyFilter->setPopupMode(filtered ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    // Visibility follows what the host can do, and enabling follows the present situation: a
    // function the host does not offer has no button at all.
    m_applyFilter->setVisible(bool(m_host.applyFilter));
    m_applyFilter->setEnabled(m_host.projectOpen && resting && m_tracer && !m_tracer->IsEmpty() &&
                              (filtered || !m_filterNames.isEmpty()));
    m_editFilter->setVisible(bool(m_host.editFilter));
    m_editFilter->setEnabled(m_host.projectOpen && filtered);
    m_addFilter->setVisible(bool(m_host.addFilter));
    m_addFilter->setEnabled(m_host.projectOpen && m_tracer);
}

namespace {

// A status bar item is never narrower than its text (nor than 60 pixels when
// empty): the window's minimum width holds every item whole, so a new window
// opens wide enough for the German texts too, where the bar used to squeeze
// them ("Aufzeichr", "Status: (").
class TStatusItem final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        QSize size = QLabel::minimumSizeHint();
        size.setWidth(std::max(size.width(), 60));
        return size;
    }
};

} // namespace

// The widths the status items keep in the current language: the state item
// that of its longest caption and its picture, the buffer type that of the
// dynamic buffer's caption, the filling that of a billion entries.
void TTraceWindow::fixStatusWidths()
{
    // The label's margins count as part of its width. With margins of 2 and 8 and the spare 10
    // pixels, a text of 80 pixels gives a minimum of 100.
    auto widthOf = [](const QLabel *label, const QString &text) {
        const QMargins m = label->contentsMargins();
        return label->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 10;
    };
    m_stateLabel->setMinimumWidth(widthOf(m_stateLabel, t(TraceWnd_PlaybackPaused)));
    m_bufferTypeLabel->setMinimumWidth(widthOf(m_bufferTypeLabel, t(TraceWnd_TraceDynamic)));
    m_fillingLabel->setMinimumWidth(widthOf(m_fillingLabel, ZentFormat(TraceWnd_Total, {1000000000u})));
}

// Has to run after the window's layout has been created, and last among the parts, because the bar
// is appended at the bottom of that layout.
void TTraceWindow::buildStatusBar(QWidget *parent)
{
    auto *bar = m_statusBar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    bar->installEventFilter(this);
    m_stateImage = new QLabel(bar);
    m_stateImage->setObjectName(QStringLiteral("StateImage"));
    m_stateImage->setContentsMargins(4, 0, 0, 0);
    m_stateImage->installEventFilter(this);
    bar->addWidget(m_stateImage);
    // The list holds the addresses of the members, so the loop creates the labels and stores them
    // in one go. Its order is the order of the items from left to right.
    for (QLabel **l : {&m_stateLabel, &m_bufferTypeLabel, &m_timeLabel, &m_fillingLabel, &m_rxLabel, &m_txLabel,
                       &m_statusLabel, &m_errorLabel}) {
        *l = new TStatusItem(bar);
        (*l)->setContentsMargins(2, 0, 8, 0);  // the items stay apart in every language
        bar->addWidget(*l);
    }
    m_stateLabel->installEventFilter(this);  // a double click pauses or starts
    layout()->addWidget(bar);
}

void TTraceWindow::UpdateTexts()
{
    // The widths depend on the language's captions, so they are measured again whenever the texts
    // change.
    fixStatusWidths();
    m_start->setText(t(TraceWnd_Start));
    m_pause->setText(t(TraceWnd_Pause));
    m_stop->setText(t(TraceWnd_Stop));
    m_play->setText(t(TraceWnd_Play));
    m_repeat->setText(t(TraceWnd_Repeat));
    m_sort->setText(t(TraceWnd_Sort));
    m_autoScroll->setText(t(TraceWnd_AutoScroll));
    m_applyFilter->setText(t(TraceWnd_ApplyFilter));
    m_applyFilter->setToolTip(t(TraceWnd_ApplyFilterHint));
    m_editFilter->setText(t(TraceWnd_EditFilter));
    m_addFilter->setText(t(TraceWnd_AddFilter));
    m_descriptionLabel->setText(t(TraceWnd_DescriptionLabel));
    m_warningLabel->setText(t(TraceWnd_WarningText));
    findChild<QPushButton *>(QStringLiteral("WarningHide"))->setText(t(TraceWnd_WarningHide));
    findChild<QPushButton *>(QStringLiteral("WarningHidePermanently"))->setText(t(TraceWnd_WarningHidePermanently));
    m_hexCaption->setText(t(TraceWnd_HexView));
    m_bufferTypeLabel->setToolTip(t(TraceWnd_BufferTypeHint));
    // The filter list is refilled as well because its first entry, the one for no filter, is a
    // translated text.
    OnFilterChanged();
}

void TTraceWindow::ApplyStyle(const QFont &font,
                              const std::vector<std::pair<TTraceLineColour, TTraceColourPair>> &colours)
{
    // The font must be set before RebuildColumns, which multiplies the column sizes by the view's
    // character width.
    m_view->setFont(font);
    for (const auto &[kind, pair] : colours)
        m_model->SetColours(kind, pair);
    RebuildColumns();
}

void TTraceWindow::ApplyHintStyle(const TTraceHintLook &look) { m_hint->SetLook(look); }

void TTraceWindow::ApplyHexCaptionStyle(const QColor &top, const QColor &bottom, const QColor &text,
                                        const QColor &line)
{
    m_hexCaption->SetColors(top, bottom, text, line);
}

void TTraceWindow::OptionsChanged()
{
    RebuildColumns();
    updateWarning();
}

void TTraceWindow::refillFilters()
{
    // Clearing and filling the list changes its current index, and the flag keeps that from being
    // taken for the user's choice. It must be reset on every way out of this method.
    m_updatingFilters = true;
    m_filterCombo->clear();
    m_filterCombo->addItem(t(TraceWnd_FilterNone));
    const QStringList names = m_host.filterNames ? m_host.filterNames() : QStringList();
    m_filterCombo->addItems(names);
    const QString current = m_tracer && m_tracer->Filter() ? m_tracer->Filter()->Name() : QString();
    // pollTracer compares these two copies with the live values to notice a change made elsewhere.
    m_filterNames = names;
    m_filterShown = current;
    const int i = names.indexOf(current);
    // The entry for no filter shifts the names by one: the second name has index 1 and sits at 2
    // in the list. A name that is not found shows the first entry.
    m_filterCombo->setCurrentIndex(i < 0 ? 0 : i + 1);
    m_filterCombo->setEnabled(m_host.projectOpen && m_tracer);
    m_updatingFilters = false;
}

void TTraceWindow::RebuildColumns()
{
    // Collects the tracer's display settings and the host's functions into one format, gives it to
    // the model and then fits the header to the resulting columns. Without a tracer the format
    // keeps its defaults, so there is a header even then.
    TTraceLineFormat f;
    if (m_tracer) {
        f.timestampFormat = m_tracer->TimestampFormat();
        f.canIdFormat = m_tracer->CanIdFormat();
        f.dataFormat = m_tracer->DataFormat();
        f.showDLC = m_tracer->ShowDLC();
        f.j1939 = m_tracer->J1939();
        f.hexPGNs = m_tracer->ShowHexPGNs();
        f.hexAddresses = m_tracer->ShowHexAddresses();
        f.traceStart = m_tracer->StartTime();
        // A file version of 0 is replaced by 0x0201. followFormats makes the same replacement; if
        // the two differed, each poll would see a change and rebuild the columns.
        f.fileVersion = m_tracer->FileFormat().m_version ? m_tracer->FileFormat().m_version : 0x0201;
    }
    f.symbols = bool(m_host.symbol);
    if (m_host.longestSymbolText)
        m_longestSymbolText = m_host.longestSymbolText();
    f.longestSymbolText = m_longestSymbolText;  // kept while no symbols manager answers
    if (m_host.formatTime && m_tracer) {
        // The function is stored in the model's formatter, so it takes its own copy of the host's
        // function and the plain tracer pointer, which must stay valid as long as lines are
        // formed. It turns microseconds into days: an entry 43200000000 after the start adds 0.5.
        // Converting both times to double before subtracting lets an entry before the start come
        // out negative.
        const TTracer *tracer = m_tracer;
        const auto format = m_host.formatTime;
        f.timestampToString = [tracer, format](uint64_t time) {
            return format(tracer->StartDateTime() + (double(time) - double(tracer->StartTime())) / 86400000000.0);
        };
        // The widest time of day the format gives.
        f.absoluteTimeChars = int(format(0.99998842592322).size());
    }
    m_model->Formatter().SetSources({m_host.symbol, m_host.canErrorText, m_host.busRunsJ1939});
    m_model->SetFormat(f);
    // followFormats compares this array element by element, so both lists need the same values in
    // the same order. A new display setting has to be added to both.
    m_formatShown = {f.timestampFormat, f.canIdFormat, f.dataFormat, f.showDLC, f.j1939, f.hexPGNs, f.hexAddresses,
                     int64_t(f.traceStart), f.fileVersion};
    const int cw = m_view->CharWidth();
    const auto &cols = m_model->Formatter().Columns();
    // The first section is wider because the view's lines begin behind the gutter and the text
    // margin: 10 characters of 8 pixels give 80 + 26 + 2 + 4 = 112. The last section is left out,
    // as it stretches.
    for (size_t i = 0; i + 1 < cols.size(); ++i) {
        int w = cols[i].chars * cw;
        if (i == 0)
            w += TTraceLineView::GutterWidth + TTraceLineView::TextMargin + 4;
        m_header->resizeSection(int(i), w);
    }
    m_view->viewport()->update();
}

void TTraceWindow::headerPressed(int section)
{
    if (!m_tracer)
        return;
    // Offers the formats that fit the pressed column. Each choice writes to the tracer and then
    // rebuilds the columns; the menu holds no state of its own, and its check marks are read from
    // the tracer each time.
    const TTraceLineFormatter &f = m_model->Formatter();
    QMenu menu(this);
    // apply is copied into the action, which calls it after this helper has returned. menu can be
    // captured by reference because exec below blocks until the choice is made.
    auto choice = [&](const QString &text, bool checked, std::function<void()> apply) {
        QAction *a = menu.addAction(text, this, [apply, this] {
            apply();
            RebuildColumns();
        });
        a->setCheckable(true);
        a->setChecked(checked);
    };
    if (section == 0) {
        for (int v = 0; v < 3; ++v)
            choice(t(v == 0 ? TraceWnd_CaptionTimeRel : v == 1 ? TraceWnd_CaptionTimeAbs : TraceWnd_CaptionTimeDiff),
                   m_tracer->TimestampFormat() == v, [this, v] { m_tracer->SetTimestampFormat(v); });
    } else if (section == 2) {
        choice(t(TraceWnd_CaptionIDHex), m_tracer->CanIdFormat() == 0, [this] { m_tracer->SetCanIdFormat(0); });
        choice(t(TraceWnd_CaptionIDDec), m_tracer->CanIdFormat() == 1, [this] { m_tracer->SetCanIdFormat(1); });
    } else if (section == f.DataColumnIndex() - 1) {
        // The length column stands directly before the data column, so it is found from there and
        // not by a fixed number.
        choice(t(TraceWnd_CaptionLength), !m_tracer->ShowDLC(), [this] { m_tracer->SetShowDLC(false); });
        choice(t(TraceWnd_CaptionDLC), m_tracer->ShowDLC(), [this] { m_tracer->SetShowDLC(true); });
    } else if (section == f.DataColumnIndex()) {
        for (int v = 0; v < 3; ++v)
            choice(t(v == 0 ? TraceWnd_CaptionDataHex : v == 1 ? TraceWnd_CaptionDataDec : TraceWnd_CaptionDataASCII),
                   m_tracer->DataFormat() == v, [this, v] { m_tracer->SetDataFormat(v); });
    } else if (section == f.PGNColumnIndex()) {
        choice(QStringLiteral("Hex"), m_tracer->ShowHexPGNs(), [this] { m_tracer->SetShowHexPGNs(true); });
        choice(QStringLiteral("Dec"), !m_tracer->ShowHexPGNs(), [this] { m_tracer->SetShowHexPGNs(false); });
    } else if (section == f.SAColumnIndex() || section == f.DAColumnIndex()) {
        choice(QStringLiteral("Hex"), m_tracer->ShowHexAddresses(), [this] { m_tracer->SetShowHexAddresses(true); });
        choice(QStringLiteral("Dec"), !m_tracer->ShowHexAddresses(), [this] { m_tracer->SetShowHexAddresses(false); });
    } else {
        return;
    }
    // Opens the menu at the lower left corner of the pressed section.
    menu.exec(m_header->mapToGlobal(QPoint(m_header->sectionViewportPosition(section), m_header->height())));
}

void TTraceWindow::OnSetState(VtTraceState state)
{
    // The earlier state is kept because the progress row and the description depend on the change,
    // while the rest is set from the new state alone. m_state must be stored before
    // updateFilterButtons, updateWarning and UpdateCounterIndicators run, as they read it.
    const VtTraceState before = m_state;
    m_state = state;
    m_stateLabel->setText(t(*stateCaption(state)));
    m_stateImage->setPixmap(stateImage(state, devicePixelRatioF()));
    m_bufferTypeLabel->setText(t(*bufferTypeCaption(m_tracer ? m_tracer->BufferType() : 0)));
    const bool stoppedOrPaused = state == vtTraceStopped || state == vtTracePaused;
    const bool hasEntries = m_tracer && !m_tracer->IsEmpty();
    m_start->setEnabled(m_host.projectOpen && stoppedOrPaused);
    m_pause->setEnabled(state == vtTracePaused || state == vtTraceStarted || state == vtTracePlaying ||
                        state == vtTracePlaybackPaused);
    // Whatever can be paused or resumed can also be stopped, so the two share one condition.
    m_stop->setEnabled(m_pause->isEnabled());
    // A paused recording cannot be played; it has to be stopped first.
    m_play->setEnabled(m_host.projectOpen && (state == vtTraceStopped || state == vtTracePlaybackPaused) && hasEntries);
    m_sort->setVisible(m_tracer && m_tracer->SortRequired());
    m_repeat->setChecked(m_tracer && m_tracer->PlaybackRepeat());
    m_filterCombo->setEnabled(m_host.projectOpen && state != vtTracePlaying);
    updateFilterButtons();
    m_view->SetShowIndicators(hasEntries && (state == vtTraceStopped || state == vtTracePlaying ||
                                             state == vtTracePlaybackPaused));
    m_view->SetFollowEnd(state == vtTraceStarted && m_autoScroll->isChecked());

    // A progress row per long operation; an existing one is completed first.
    if (before != state && m_progressCookie) {
        TMultiProgressForm::CompleteProgress(m_progressCookie);
        m_progressCookie = 0;
    }
    // Loading a file of up to 1000000 bytes gets no row. The abort function captures the tracer
    // and not the window. The cookie stays 0 when no row was added, and the other methods test for
    // that.
    if (before != state && m_tracer)
        if (const TResStringRec *op = progressCaption(state)) {
            const bool small = state == vtTraceLoading && QFileInfo(m_tracer->FileName()).size() <= 1000000;
            if (!small)
                m_progressCookie = TMultiProgressForm::AddProgress(QFileInfo(m_tracer->FileName()).fileName(), t(*op),
                                                                   [tr = m_tracer] { tr->OnProgressAbort(); }, false);
        }
    // While entries run through, the panel and the hint give their place to the lines. The panel's
    // height is noted first, so that ShowHexMessage can restore it.
    if (state == vtTraceStarted || state == vtTracePlaying) {
        m_hint->hide();
        m_hexViewSize = HexViewSize();
        m_hexPanel->hide();
    }
    // The description is read again when the tracer stops; most other changes leave the field
    // alone, so they do not overwrite a text being typed.
    if (m_tracer && (state == vtTraceStopped || before == VtTraceState(0))) {
        m_descriptionEdit->setText(m_tracer->Description());
        m_descriptionPanel->setVisible(!m_tracer->Description().isEmpty());
    } else if (!m_tracer) {
        m_descriptionPanel->hide();
    }
    // Playback is polled about twice as often so that the position marker moves more evenly.
    m_operationTimer.setInterval(state == vtTracePlaying ? 50 : 110);
    updateWarning();
    UpdateCounterIndicators();
}

void TTraceWindow::updateWarning()
{
    // Concerns a file buffer that already holds entries and is not being recorded to at the
    // moment. Both buttons of the panel change the manager's answer and come back here to hide it.
    TTraceManager *mgr = TTraceManager::Instance();
    const bool show = mgr && mgr->SessionShowFileOverwriteWarning() && m_tracer &&
                      m_tracer->BufferType() == TCANLogBuffer::btFile && !m_tracer->IsEmpty() &&
                      m_state != vtTraceStarted;
    m_warningPanel->setVisible(show);
}

void TTraceWindow::followFormats()
{
    // Requires a tracer; pollTracer has checked that. It catches settings changed outside this
    // window, which would otherwise leave the header and the lines in the old format.
    const TTracer &tr = *m_tracer;
    const std::array<int64_t, 9> now = {tr.TimestampFormat(), tr.CanIdFormat(), tr.DataFormat(), tr.ShowDLC(),
                                        tr.J1939(), tr.ShowHexPGNs(), tr.ShowHexAddresses(), int64_t(tr.StartTime()),
                                        tr.FileFormat().m_version ? tr.FileFormat().m_version : 0x0201};
    if (now != m_formatShown)
        RebuildColumns();
}

void TTraceWindow::pollTracer()
{
    if (!m_tracer)
        return;
    // The state goes first because the steps below choose their values by m_state, and because
    // OnSetState adds or completes the progress row that is updated here.
    if (m_tracer->State() != m_state)
        OnSetState(m_tracer->State());
    followFormats();
    // The project's filters change without telling each window.
    const QString filter = m_tracer->Filter() ? m_tracer->Filter()->Name() : QString();
    if (filter != m_filterShown || (m_host.filterNames && m_host.filterNames() != m_filterNames))
        OnFilterChanged();
    // Loading and saving report through Progress, while filtering, sorting and exporting report
    // through OperationProgress.
    if (m_progressCookie) {
        const int p = m_state == vtTraceLoading || m_state == vtTraceSaving ? m_tracer->Progress()
                                                                             : m_tracer->OperationProgress();
        TMultiProgressForm::UpdateProgress(m_progressCookie, p);
    }
    if (m_state == vtTracePlaying) {
        // With auto scroll the position is kept in the middle: at entry 100 with 30 visible lines
        // the top line becomes 85. Near the start the top stays at 0.
        const int pos = int(m_tracer->PlaybackPosition());
        m_view->SetCurrentIndex(pos);
        if (m_autoScroll->isChecked())
            m_view->SetTopIndex(std::max(0, pos - m_view->VisibleLines() / 2));
        UpdateCounterIndicators();  // the played time and cycle move without new entries
    }
    UpdateTrace();
}

void TTraceWindow::UpdateTrace()
{
    // Refresh answers false when nothing has moved, which spares the counters on an idle trace.
    if (m_model->Refresh())
        UpdateCounterIndicators();
}

void TTraceWindow::UpdateCounterIndicators()
{
    if (!m_tracer) {
        for (QLabel *l : {m_timeLabel, m_fillingLabel, m_rxLabel, m_txLabel, m_statusLabel, m_errorLabel})
            l->clear();
        return;
    }
    const TTracer &tr = *m_tracer;
    // Dynamic and file buffers are shown with their number of entries, because a percentage needs
    // the fixed size of a linear or ring buffer.
    const bool ringOrLinear = tr.BufferType() == TCANLogBuffer::btLinear || tr.BufferType() == TCANLogBuffer::btRing;
    // Playback uses the same labels for other values: the received item shows the percentage
    // played and the transmitted item the cycle. The early return keeps the counters below from
    // overwriting them.
    if (m_state == vtTracePlaying || m_state == vtTracePlaybackPaused) {
        TTracePlayback &playback = m_tracer->Playback();
        // secondsText counts in steps of 100 microseconds, hence the division.
        m_timeLabel->setText(secondsText(playback.Offset() / 100) + QStringLiteral(" s"));
        m_fillingLabel->setText(QStringLiteral("Index: %1").arg(tr.PlaybackPosition()));
        m_rxLabel->setText(QStringLiteral("%1 %").arg(tr.EntryCount() ? double(tr.PlaybackPosition()) * 100.0 / tr.EntryCount() : 0.0, 0, 'f', 2));
        if (playback.Repeat() && playback.RepeatCount() > 0)
            m_txLabel->setText(ZentFormat(TraceWnd_PlaybackRepeatCycle, {playback.CurrentCycle(), playback.RepeatCount()}));
        else
            m_txLabel->clear();
        m_statusLabel->clear();
        m_errorLabel->clear();
        return;
    }
    // A time of 0 at either end is taken as not known, and the item is left empty.
    if (tr.MinEntryTime() && tr.MaxEntryTime())
        m_timeLabel->setText(secondsText((tr.MaxEntryTime() - tr.MinEntryTime()) / 100) + QStringLiteral(" s"));
    else
        m_timeLabel->clear();
    // 250 entries in a buffer of 1000 show as 25.00 %. Testing the size first avoids a division by
    // zero.
    if (ringOrLinear && tr.BufferSize())
        m_fillingLabel->setText(QStringLiteral("%1 %").arg(double(tr.EntryCount()) * 100.0 / tr.BufferSize(), 0, 'f', 2));
    else
        m_fillingLabel->setText(ZentFormat(TraceWnd_Total, {tr.EntryCount()}));
    m_rxLabel->setText(QStringLiteral("Rx: %1").arg(tr.RcvCount()));
    m_txLabel->setText(QStringLiteral("Tx: %1").arg(tr.XmtCount()));
    m_statusLabel->setText(QStringLiteral("Status: %1").arg(tr.StatusCount()));
    m_errorLabel->setText(ZentFormat(TraceWnd_ErrorsFmt, {tr.ErrorCount()}));
}

void TTraceWindow::ShowHexMessage(int line)
{
    TLogEntry e;
    // The order of the tests matters: the line must be valid and read before e is asked for its
    // kind. Entries other than data frames, and any line while recording, empty the view and bring
    // back its general caption.
    if (!m_rows || line < 0 || !m_rows->GetEntry(uint64_t(line), e) || !e.IsDataFrame() || (m_tracer && m_tracer->IsStarted())) {
        m_hex->SetData({});
        m_hexCaption->setText(t(TraceWnd_HexView));
        return;
    }
    const TMsgBuff &m = *e.MsgBuff();
    m_hex->SetData(QByteArray(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength()));
    // The receive/transmit window's captions, with the line's symbol text when it has one.
    QString symbol;
    int colour = -1;
    // When the host's function answers false, the text it may have written is discarded, and the
    // caption without a symbol is used.
    if (m_host.symbol && !m_host.symbol(e, symbol, colour))
        symbol.clear();
    const bool rx = e.IsReceived();
    m_hexCaption->setText(symbol.isEmpty()
                              ? ZentFormat(rx ? RcvXmt_NoSymbolRxFmt : RcvXmt_NoSymbolTxFmt,
                                           {m.GetIDString(), int(m.DLC()), int(m.DataLength())})
                              : ZentFormat(rx ? RcvXmt_SymbolRxFmt : RcvXmt_SymbolTxFmt,
                                           {m.GetIDString(), symbol, int(m.DLC()), int(m.DataLength())}));
    TTraceManager *mgr = TTraceManager::Instance();
    // Opens the panel if it is closed and the trace is at rest, unless the manager's option
    // forbids it. This also brings it back after the user has closed it with the cross.
    if ((!mgr || mgr->ShowHexView()) && m_hexPanel->isHidden() && (m_state == vtTraceStopped || m_state == vtTracePaused)) {
        m_hexPanel->show();
        // The lines get what the hex view leaves: a height of 400 with 60 for the hex view gives
        // 340 and 60. The lower limit of 1 covers a splitter smaller than the panel.
        m_split->setSizes({std::max(1, m_split->height() - m_hexViewSize), m_hexViewSize});
    }
}

QString TTraceWindow::CopyText(int line) const
{
    TLogEntry e;
    // Lines that are not messages give an empty text, which DragData takes as nothing to drag.
    if (!m_rows || line < 0 || !m_rows->GetEntry(uint64_t(line), e) || !e.IsMessage())
        return {};
    const QString text = e.MsgBuff()->GetAsString();
    // The bus is put in front when it is above 0, so a message on bus 2 starts with Bus=2 and a
    // comma.
    return e.Bus() > 0 ? QStringLiteral("Bus=%1,%2,").arg(e.Bus()).arg(text) : text;
}

QMimeData *TTraceWindow::DragData(int line) const
{
    const QString text = CopyText(line);
    if (text.isEmpty())
        return nullptr;
    // The caller takes over the object. The message goes in twice, under the program's own type
    // and as plain text for other targets.
    auto *data = new QMimeData;
    data->setData(QLatin1String(MessageMimeType), text.toUtf8());
    data->setText(text);
    return data;
}

void TTraceWindow::Find(const QString &text, bool matchCase)
{
    // A second search, or one while entries are still changing, is ignored without a findFinished
    // signal.
    if (Searching() || !m_tracer || (m_state != vtTraceStopped && m_state != vtTracePaused))
        return;
    // The finder starts from the selected line. It can fail at once, and that is reported just as
    // stepFind does later; otherwise the timer takes over and this method returns before there is
    // a result.
    if (m_finder.Start(text, matchCase, m_view->SelLine()) == TTraceFinder::fsNotFound) {
        m_view->SetSelRange(0, 0);
        if (m_host.information)
            m_host.information(t(TraceWnd_SearchTextNotFound));
        emit findFinished(false);
        return;
    }
    m_findTimer.start();
}

void TTraceWindow::OnLoadLayout(IStorageFile *storage)
{
    int32_t size = 60;
    // A missing storage, a failed read and a negative value all lead to the default of 60.
    if (!storage || storage->ReadInteger(QStringLiteral("HexViewSize"), 60, &size) != S_OK || size < 0)
        size = 60;
    m_hexViewSize = size;
    // The splitter may not have its final height yet. With a height of 30 and a size of 60, total
    // becomes 61, and the lines keep 1 pixel.
    const int total = std::max(m_split->height(), size + 1);
    m_split->setSizes({total - size, size});
}

void TTraceWindow::OnSaveLayout(IStorageFile *storage)
{
    if (storage)
        storage->WriteInteger(QStringLiteral("HexViewSize"), HexViewSize());
}

int TTraceWindow::HexViewSize() const
{
    // The splitter's value counts while the panel is visible. Otherwise the remembered height is
    // returned, so a layout saved with the panel closed does not lose it.
    return m_hexPanel->isVisible() ? m_split->sizes().value(1, m_hexViewSize) : m_hexViewSize;
}

void TTraceWindow::CancelFind()
{
    // The timer is stopped before the finder is cancelled, so no further step runs and no
    // findFinished is sent.
    m_findTimer.stop();
    m_finder.Cancel();
    m_view->SetSelRange(0, 0);
    m_view->setFocus();
}

void TTraceWindow::stepFind()
{
    // The search ends when the tracer leaves the stopped and paused states.
    if (m_state != vtTraceStopped && m_state != vtTracePaused)
        m_finder.Cancel();
    // Each tick handles a limited part of the search and returns while the result is open; the
    // timer then calls again. All other results stop the timer before anything else.
    switch (m_finder.Step(2000)) {
    case TTraceFinder::fsSearching: return;
    case TTraceFinder::fsFound: {
        m_findTimer.stop();
        const int keep = m_finder.MatchPos();
        // With its signal sent, SetSelLine would run the handler that resets the finder's
        // position, and the next search could not go on from this match. The select timer, which
        // that handler would also start, is therefore started by hand below.
        m_view->blockSignals(true);
        m_view->SetSelLine(m_finder.MatchLine());
        m_view->blockSignals(false);
        // Has to follow SetSelLine, which clears the range when the line changes.
        m_view->SetSelRange(keep, m_finder.MatchLength());
        m_view->scrollTo(m_model->index(m_finder.MatchLine(), 0));
        // The hex view shows the match at once, while the rest waits for the selection timer.
        ShowHexMessage(m_finder.MatchLine());
        m_selectTimer.start();
        emit findFinished(true);
        return;
    }
    case TTraceFinder::fsNotFound:
        m_findTimer.stop();
        m_view->SetSelRange(0, 0);
        if (m_host.information)
            m_host.information(t(TraceWnd_SearchTextNotFound));
        emit findFinished(false);
        return;
    // Reached after a cancelled search: the listeners learn that it is over, but the user gets no
    // message that the text was not found.
    default:
        m_findTimer.stop();
        emit findFinished(false);
        return;
    }
}
