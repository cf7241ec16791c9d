/*
 * Shows the chart with a small span panel floating over it, and passes what the user does to
 * callbacks that the owner sets. Toolbar buttons are put in by two Insert methods; the values
 * these keep let SetRunning, SetImportEnabled and LocalizeTexts reach the buttons later, and stay
 * -1 until then. Whatever changes the panel's width or the form's size ends in placePanel, which
 * keeps the panel clear of the chart's toolbar. Drags are caught by an event filter on the chart,
 * and DropChannelAt turns their position into a channel. Tab is kept inside the form by its own
 * focus handling.
 */
#include "addins/plot/addin/PlotterForm.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotChart.h"
#include "common/DragFormats.h"

#include <QHash>
#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace plotaddin;

namespace {

// The position in this table is the selector's row, so it is also the number OnSpanChosen gets and
// ShowSpanRow takes: row 2 is the 1s text. A reordering changes the meaning of both.
const TResStringRec *const kSpanTexts[] = {&Plotter_XAxisSpan100ms, &Plotter_XAxisSpan500ms, &Plotter_XAxisSpan1s,
                                           &Plotter_XAxisSpan5s,    &Plotter_XAxisSpan10s,   &Plotter_XAxisSpan30s,
                                           &Plotter_XAxisSpan1min,  &Plotter_XAxisSpan5min,  &Plotter_XAxisSpan10min,
                                           &Plotter_XAxisSpan30min, &Plotter_XAxisSpan1h,    &Plotter_XAxisSpan24h};

} // namespace

// Members are initialised in the order the class declares them, so m_panel has to stay declared
// before the label and the selector, which take it as their parent.
TPlotterForm::TPlotterForm(TPlotChart &chart, QWidget *parent)
    : QWidget(parent), m_chart(new TPlotChartWidget(chart, this)), m_panel(new QWidget(this)),
      m_spanLabel(new QLabel(m_panel)), m_span(new QComboBox(m_panel))
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the chart goes into the layout. The panel stays outside it, so it can lie over the
    // chart, and has to be sized and moved by hand.
    layout->addWidget(m_chart);
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(m_spanLabel);
    row->addWidget(m_span);
    // As many as kSpanTexts has rows, so the open list needs no scrolling.
    m_span->setMaxVisibleItems(12);
    m_panel->setAutoFillBackground(true);
    // QComboBox::activated comes from a choice by the user, also when the same row is chosen
    // again, so the owner can get a row that is already in force.
    connect(m_span, &QComboBox::activated, this, [this](int index) {
        if (!m_settingRow && OnSpanChosen)
            OnSpanChosen(index);
    });
    m_chart->setFocusPolicy(Qt::StrongFocus);
    m_chart->setAcceptDrops(true);
    // Drops are accepted by the chart and not by the form, so the form sees them only through this
    // filter.
    m_chart->installEventFilter(this);
    setFocusProxy(m_chart);
    resize(640, 400);
    // Fills the still empty selector. Its current index is -1 here, and is put back as -1, so no
    // row is selected until ShowSpanRow or the user picks one.
    LocalizeTexts();
}

TPlotterForm::~TPlotterForm()
{
    // Called from the destructor's body, since ~QWidget deletes the child widgets afterwards: the
    // chart and the panel still exist during the call.
    if (OnDestroying)
        OnDestroying();
}

QIcon TPlotterForm::CommandImage(int offset)
{
    // The strip is loaded once and cut into tiles of 24 by 24 pixels: offset 2 copies the columns
    // 48 to 71. An offset outside the strip, or a strip that did not load, gives an empty icon.
    static const QImage strip(QStringLiteral(":/addins/Plot/128.png"));
    if (strip.isNull() || offset < 0 || (offset + 1) * 24 > strip.width())
        return QIcon();
    return QIcon(QPixmap::fromImage(strip.copy(offset * 24, 0, 24, 24)));
}

QIcon TPlotterForm::MenuImage(int index)
{
    // Start, stop and import share the host's command tiles.
    switch (index) {
    case 0: return CommandImage(1);
    case 1: return CommandImage(2);
    case 11: return CommandImage(3);
    default: break;
    }
    static const QHash<int, QString> files = {
        {12, QStringLiteral("ExportCSV")},        {13, QStringLiteral("Properties")},
        {14, QStringLiteral("Clear")},            {15, QStringLiteral("CancelFullScreen")},
        {16, QStringLiteral("SelectSignal")},     {17, QStringLiteral("About")},
        {18, QStringLiteral("AddChannel")},       {19, QStringLiteral("RemoveChannel")},
        {20, QStringLiteral("EditLayout")},       {22, QStringLiteral("AnnotationAdd")},
        {23, QStringLiteral("AnnotationRemove")}, {24, QStringLiteral("AnnotationPrevious")},
        {25, QStringLiteral("AnnotationNext")},   {26, QStringLiteral("FindTimestamp")},
    };
    const auto it = files.find(index);
    // Index 12 gives ":/addins/Plot/ExportCSV.svg"; an index in neither the switch nor the table,
    // such as 21, gives an empty icon.
    return it == files.end() ? QIcon() : QIcon(QStringLiteral(":/addins/Plot/%1.svg").arg(*it));
}

void TPlotterForm::InsertButtons(const std::function<void()> &start, const std::function<void()> &stop)
{
    TPlotToolBarButtons &buttons = m_chart->ToolBarButtons();
    TPlotToolButton b;
    b.Hint = ZentGetResourceString(Plotter_PlotterStartHint);
    b.Icon = CommandImage(1);
    b.OnClick = start;
    // Kept because SetRunning and LocalizeTexts find the button again through this value.
    m_startButton = buttons.Insert(0, b);
    b.Hint = ZentGetResourceString(Plotter_PlotterStopHint);
    b.Icon = CommandImage(2);
    b.OnClick = stop;
    m_stopButton = buttons.Insert(1, b);
    TPlotToolButton separator;
    separator.Kind = TPlotToolButtonKind::Separator;
    buttons.Insert(2, separator);
}

void TPlotterForm::InsertCommandButtons(const std::function<void()> &import, const std::function<void()> &exportCsv,
                                        const std::function<void()> &properties, const std::function<void()> &about)
{
    TPlotToolBarButtons &buttons = m_chart->ToolBarButtons();
    // The window's own commands take the place of the chart's edit, copy,
    // save and print buttons; the host's menus copy, save and print.
    using K = TPlotToolButtonKind;
    // Hidden by kind, so this does not depend on where the chart has placed them.
    for (K kind : {K::Edit, K::Copy, K::Save, K::Print})
        buttons.SetVisible(kind, false);
    // One button object is reused for all the inserts, so each of them must set hint, icon and
    // action anew, or it would take over those of the button before.
    TPlotToolButton b;
    b.Hint = ZentGetResourceString(Plotter_PlotterImportHint);
    b.Icon = CommandImage(3);
    b.OnClick = import;
    // The only one of these buttons whose place is kept, as SetImportEnabled changes it later.
    m_importButton = buttons.Insert(16, b);
    b.Hint = ZentGetResourceString(Plotter_PlotterExportCSVHint);
    b.Icon = QIcon(QStringLiteral(":/addins/Plot/ExportCSV.svg"));
    b.OnClick = exportCsv;
    buttons.Insert(17, b);
    b.Hint = ZentGetResourceString(Plotter_PlotterPropertiesHint);
    b.Icon = MenuImage(13);
    b.OnClick = properties;
    buttons.Insert(18, b);
    TPlotToolButton separator;
    separator.Kind = TPlotToolButtonKind::Separator;
    buttons.Insert(19, separator);
    b.Hint = ZentGetResourceString(Plotter_PlotterAboutHint);
    b.Icon = QIcon(QStringLiteral(":/addins/Plot/About.svg"));
    b.OnClick = about;
    buttons.Insert(20, b);
}

void TPlotterForm::SetRunning(bool running)
{
    // Start is pressed while logging runs; each is enabled only where it has
    // something to do.
    TPlotToolBarButtons &buttons = m_chart->ToolBarButtons();
    // Before InsertButtons has run both members are -1, and the call then only repaints the chart.
    if (m_startButton >= 0) {
        buttons.Button(m_startButton).Checked = running;
        buttons.Button(m_startButton).Enabled = !running;
    }
    if (m_stopButton >= 0) {
        buttons.Button(m_stopButton).Checked = false;
        buttons.Button(m_stopButton).Enabled = running;
    }
    m_chart->update();
}

void TPlotterForm::SetImportEnabled(bool enabled)
{
    // The test for -1 comes first, so Button() is not asked for a button that was never inserted.
    // An unchanged state returns early and saves a repaint when the status is reported again and
    // again.
    if (m_importButton < 0 || m_chart->ToolBarButtons().Button(m_importButton).Enabled == enabled)
        return;
    m_chart->ToolBarButtons().Button(m_importButton).Enabled = enabled;
    m_chart->update();
}

void TPlotterForm::LocalizeTexts()
{
    m_spanLabel->setText(ZentGetResourceString(Plotter_XAxisSpan));
    // Clearing the list loses the current row, so it is remembered here and selected again once
    // the texts are in. The row numbers stay valid because the table's order does not depend on
    // the language.
    const int row = m_span->currentIndex();
    m_settingRow = true;
    m_span->clear();
    for (const TResStringRec *r : kSpanTexts)
        m_span->addItem(ZentGetResourceString(*r));
    m_span->setCurrentIndex(row);
    m_settingRow = false;
    if (m_startButton >= 0)
        m_chart->ToolBarButtons().Button(m_startButton).Hint = ZentGetResourceString(Plotter_PlotterStartHint);
    if (m_stopButton >= 0)
        m_chart->ToolBarButtons().Button(m_stopButton).Hint = ZentGetResourceString(Plotter_PlotterStopHint);
    // The new texts may change the panel's width, and no layout sizes it. It must be adjusted
    // before placePanel, which uses that width to align it to the right edge.
    m_panel->adjustSize();
    placePanel();
}

void TPlotterForm::ShowSpanRow(int row)
{
    m_settingRow = true;
    m_span->setCurrentIndex(row);
    m_settingRow = false;
}

void TPlotterForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

void TPlotterForm::ApplyLook(const TLook &look)
{
    m_look = look;
    TPlotToolBarTheme theme;
    theme.Flat = look.Dark;
    theme.GradientStart = look.Colors[0];
    theme.GradientStop = look.Colors[1];
    theme.Hot = look.Colors[2];
    theme.HotBorder = look.Colors[3];
    theme.Checked = look.Colors[4];
    theme.CheckedBorder = look.Colors[5];
    // Dark glyphs would vanish on the dark style's bar.
    if (look.Dark)
        theme.Ink = QColor(230, 230, 235);
    m_chart->ToolBarButtons().SetTheme(theme);
    m_chart->update();
    QLinearGradient gradient(0, 0, 0, 1);
    // Makes the coordinates run from 0 to 1 over the painted area, so the gradient spans the
    // panel's full height. In plain coordinates it would be one pixel long.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, look.Colors[0]);
    gradient.setColorAt(1, look.Colors[1]);
    QPalette palette = m_panel->palette();
    palette.setBrush(QPalette::Window, gradient);
    m_panel->setPalette(palette);
    // The span's caption is read on the bar's colours: light on the dark
    // style's bar, as the glyphs, whatever the program's own palette. A
    // style sheet, as the host's main window has one, which would let a
    // palette's text colour go.
    m_spanLabel->setStyleSheet(look.Dark ? QStringLiteral("QLabel { color: %1; }").arg(theme.Ink.name()) : QString());
}

void TPlotterForm::placePanel()
{
    // Starts in the top right corner and moves down only if the toolbar's buttons are in the way.
    // With the form 640 wide and the panel 200, the panel starts at x 440; buttons reaching to x
    // 460 in a strip 30 high from the top overlap it, so it goes to y 30.
    QPoint at(width() - m_panel->width(), 0);
    // In a narrow window (or with a long caption) the chart's toolbar reaches
    // under the panel: the panel goes below the toolbar, so that no button
    // is hidden beneath it.
    const TPlotLayoutResult layout = m_chart->CurrentLayout();
    // A vertical toolbar, or none in the layout, leaves the panel in the corner.
    if (const TPlotLayoutBox *bar = layout.Find(m_chart->Chart().ToolBar()); bar && bar->Horizontal) {
        // The buttons take the strip's start; the rest of it is bare.
        const int length = m_chart->ToolBarButtons().Length() + 4;
        // The layout's rectangles are in the chart's coordinates, the panel's position in the
        // form's.
        QRect buttons(m_chart->mapTo(this, bar->Rect.topLeft()), bar->Rect.size());
        buttons.setWidth(std::min(buttons.width(), length));
        // A toolbar in the lower half does not push the panel, which would otherwise end up below
        // it, at the form's bottom edge.
        if (buttons.intersects(QRect(at, m_panel->size())) && buttons.center().y() < height() / 2)
            at.setY(buttons.bottom() + 1);
    }
    m_panel->move(at);
    m_panel->raise();
}

int TPlotterForm::DropChannelAt(QPoint chartPos) const
{
    const TPlotLayoutResult layout = m_chart->CurrentLayout();
    const TPlotChart &chart = m_chart->Chart();
    // The check of the kind is what permits the cast below. With channel 0 on axis "Temp" and
    // channels 1 and 2 on "volt", a point over the axis "Volt" gives 1, as case is ignored. An
    // axis without channels falls through to -1.
    if (const TPlotLayoutBox *box = layout.At(chartPos); box && box->Object
        && box->Object->Kind() == TPlotObjectKind::YAxis) {
        const QString axis = static_cast<const TPlotYAxis *>(box->Object)->Name;
        for (int i = 0; i < chart.ChannelCount(); ++i)
            if (chart.Channel(i)->YAxisName.compare(axis, Qt::CaseInsensitive) == 0)
                return i;
    }
    if (const TPlotLayoutBox *box = layout.At(chartPos); box && box->Object == chart.Legend())
        return m_chart->Painter().ChannelAt(layout, chartPos);
    return -1;
}

QList<QWidget *> TPlotterForm::TabControls() const
{
    QList<QWidget *> controls;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // form. Visibility is judged relative to the form, which lets the list be right even while the
    // form itself is hidden.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            controls << w;
    return controls;
}

bool TPlotterForm::focusNextPrevChild(bool next)
{
    // The result is true even with nothing to focus: false would let Tab go on to the parent's
    // controls.
    const QList<QWidget *> controls = TabControls();
    if (controls.isEmpty())
        return true;
    QWidget *current = QApplication::focusWidget();
    qsizetype at = controls.indexOf(current);
    // With the focus on none of the controls, the start is chosen so that the step below lands on
    // the first one going forward and on the last one going back.
    if (at < 0)
        at = next ? controls.size() - 1 : 0;
    // Going back adds size - 1 instead of subtracting 1, which keeps the remainder from being
    // negative: with 2 controls, back from 0 is (0 + 1) % 2 = 1.
    const qsizetype to = (at + (next ? 1 : controls.size() - 1)) % controls.size();
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Only the suite's signal-name format is taken, and only over a channel.
bool TPlotterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_chart)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool offered = drag->mimeData()->hasFormat(DragFormat::MimeType(DragFormat::SignalName));
        // Entering is accepted anywhere on the chart, because Qt sends no move events to a widget
        // that refused the enter. The moves that follow then accept or refuse by position.
        if (offered && (event->type() == QEvent::DragEnter || DropChannelAt(drag->position().toPoint()) >= 0)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const int channel = DropChannelAt(drop->position().toPoint());
        const QString name = DragFormat::Text(drop->mimeData(), DragFormat::SignalName);
        // The channel is looked up again at the point of the drop, and an empty name or a missing
        // callback leaves the drop unaccepted.
        if (channel >= 0 && !name.isEmpty() && OnSignalDropped) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            OnSignalDropped(channel, name);
        }
        m_chart->setFocus();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
