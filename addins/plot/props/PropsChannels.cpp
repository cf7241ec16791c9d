/*
 * Builds the tabbed page that edits one selected channel of a chart and keeps its widgets in step
 * with that channel. Plain properties pass through m_binding, while the host signal, the log state
 * and the statistics are handled by hand. build() has to run first, because the other methods work
 * on the widgets it creates; later UpdateDisplay() refills the axis list before the base class
 * reloads the page, and loaded() fills in what the binding does not cover. Signal changes go to
 * the host and are followed by Changed() and a reload. Statistics are computed on request only, so
 * a new selection merely resets their labels.
 */
#include "addins/plot/props/PropsChannels.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/chart/PlotChannelLog.h"
#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsDropList.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/AfxMessageBox.h"
#include "common/controls/ZentOpenPicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <climits>

using namespace plotprops;

namespace {
// Stored in YAxisName for a channel without an axis. It stays the same in every language; the list
// shows a translated resource text in its first entry instead, so the two must not be compared
// with each other.
const QString kNone = QStringLiteral("<None>");
// Data type codes as they arrive in TPropsSignal::DataType. kBit decides the digital display in
// SignalChosen(); kString and kRaw are refused by refuseStringOrRaw().
constexpr int kBit = 1, kString = 3, kRaw = 9;
} // namespace

// The cast is unchecked and holds because objectAt() hands out nothing but channels. The result is
// null while nothing is selected, so callers test it before use.
TPlotChannel *TChannelsFrame::Channel() const { return static_cast<TPlotChannel *>(Selected()); }

void TChannelsFrame::build()
{
    m_prefix = QStringLiteral("Channel");
    QWidget *area = buildListColumn(PropsChannels_ChannelsLabel, PropsChannels_RemoveButton);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    // With auto, a braced list becomes a std::initializer_list whose array lives as long as the
    // variable, so both lists stay valid for the calls further down in build().
    const auto lineStyles = {&DlgProps_LineStyleSolid, &DlgProps_LineStyleDash, &DlgProps_LineStyleDot,
                             &DlgProps_LineStyleDashDot, &DlgProps_LineStyleDashDotDot};
    const auto fillStyles = {&DlgProps_FillStyleSolid,    &DlgProps_FillStyleClear,    &DlgProps_FillStyleHorizontal,
                             &DlgProps_FillStyleVertical, &DlgProps_FillStyleFDiagonal, &DlgProps_FillStyleBDiagonal,
                             &DlgProps_FillStyleCross,    &DlgProps_FillStyleDiagCross};

    QFormLayout *general = addTab(m_tabs, DlgProps_TabGeneral);
    edit(general, DlgProps_Name, "Name", TPropsKind::Text);
    // The signal edit is left out of m_binding because the assignment is kept by the host, not in
    // a channel property. loaded() reads it and SignalTyped() writes it.
    m_signal = new QLineEdit;
    m_signal->setObjectName(QStringLiteral("ChannelSignal"));
    auto *choose = new QPushButton(QStringLiteral("..."));
    choose->setObjectName(QStringLiteral("ChannelSignalButton"));
    choose->setFixedWidth(30);
    auto *signalRow = new QHBoxLayout;
    signalRow->addWidget(m_signal);
    signalRow->addWidget(choose);
    auto *signalLabel = new QLabel(text(PropsChannels_Signal));
    signalLabel->setBuddy(m_signal);
    general->addRow(signalLabel, signalRow);
    // editingFinished also comes when the edit merely loses focus. The isModified() test keeps
    // tabbing through the field from assigning the signal again; loaded() clears the flag after
    // each load.
    connect(m_signal, &QLineEdit::editingFinished, this, [this] {
        if (m_signal->isModified())
            SignalTyped();
    });
    connect(choose, &QPushButton::clicked, this, [this] { SignalChosen(); });
    edit(general, PropsChannels_Title, "TitleText", TPropsKind::Text);
    edit(general, PropsChannels_RingBufferSize, "RingBufferSize", TPropsKind::Integer);
    spin(general, DlgProps_Layer, "Layer", 0, 1000);
    color(general, DlgProps_Color, "Color");
    m_axes = list(general, PropsChannels_YAxis, "", {});
    // Refills the list each time it opens, so axes added or renamed since the last load are
    // offered. The cast is unchecked: list() has to return a TPropsDropList here.
    static_cast<TPropsDropList *>(m_axes)->BeforePopup = [this] { fillAxes(); };
    m_axes->setObjectName(QStringLiteral("ChannelYAxisName"));
    m_binding.AddCustom(
        m_axes,
        [this](const QObject &o) {
            // A name that matches no axis gives -1 from findText(), which leaves the list without
            // a selection. The "<None>" test ignores case and picks entry 0, whatever its
            // translated text is.
            const QString name = static_cast<const TPlotChannel &>(o).YAxisName;
            m_axes->setCurrentIndex(name.compare(kNone, Qt::CaseInsensitive) == 0 ? 0 : m_axes->findText(name));
        },
        [this](QObject &o) {
            // Without a selection (-1) the stored name is kept, so applying the page does not wipe
            // a reference to an axis that is not in the list. Entry 0 writes the fixed kNone,
            // never the translated text.
            const int entry = m_axes->currentIndex();
            if (entry >= 0)
                static_cast<TPlotChannel &>(o).YAxisName = entry == 0 ? kNone : m_axes->currentText();
        });
    check(general, PropsChannels_Visible, "Visible");
    check(general, PropsChannels_UserCanMoveDataPoints, "UserCanMoveDataPoints");
    list(general, PropsChannels_MoveDataPointsStyle, "UserCanMoveDataPointsStyle",
         {&PropsChannels_MoveDataPointsXY, &PropsChannels_MoveDataPointsX, &PropsChannels_MoveDataPointsY});

    QFormLayout *trace = addTab(m_tabs, PropsChannels_TabTrace);
    check(trace, DlgProps_Visible, "TraceVisible");
    list(trace, PropsChannels_TraceLineStyle, "TraceLineStyle", lineStyles);
    spin(trace, PropsChannels_TraceLineWidth, "TraceLineWidth", 0, 100);
    // The polynomial interpolation (2) is not offered; a channel that has it keeps it.
    list(trace, PropsChannels_InterpolationStyle, "InterpolationStyle",
         {&PropsChannels_InterpolationStyleStraight, &PropsChannels_InterpolationStyleCubicSpline,
          &PropsChannels_InterpolationStyleRational, &PropsChannels_InterpolationStyleDifferential,
          &PropsChannels_InterpolationStyleDifferentialTerminated},
         {0, 1, 3, 4, 5}, -1);

    QFormLayout *markers = addTab(m_tabs, PropsChannels_TabMarkers);
    check(markers, PropsChannels_MarkersShow, "MarkersVisible");
    list(markers, DlgProps_Style, "MarkersStyle",
         {&PropsChannels_MarkersStyleCircle, &PropsChannels_MarkersStyleSquare, &PropsChannels_MarkersStyleDiamond,
          &PropsChannels_MarkersStyleCross, &PropsChannels_MarkersStylePlus, &PropsChannels_MarkersStyleTriangleUp,
          &PropsChannels_MarkersStyleTriangleDown, &PropsChannels_MarkersStyleTriangleLeft,
          &PropsChannels_MarkersStyleTriangleRight, &PropsChannels_MarkersStyleVerticalLine,
          &PropsChannels_MarkersStyleHorizontalLine})
        ->setMaxVisibleItems(16);
    spin(markers, PropsChannels_MarkersSize, "MarkersSize", 0, 100);
    spin(markers, PropsChannels_MarkersTurnOffLimit, "MarkersTurnOffLimit", 0, 20000, 100);
    QFormLayout *pen = group(markers, PropsChannels_MarkersPen);
    color(pen, DlgProps_Color, "MarkersPenColor");
    check(pen, PropsChannels_MarkersPenUseChannelColor, "MarkersPenUseChannelColor");
    list(pen, PropsChannels_MarkersPenStyle, "MarkersPenStyle",
         {&DlgProps_LineStyleSolid, &DlgProps_LineStyleDash, &DlgProps_LineStyleDot, &DlgProps_LineStyleDashDot,
          &DlgProps_LineStyleDashDotDot, &PropsChannels_MarkersPenStyleClear, &PropsChannels_MarkersPenStyleInsideFrame});
    spin(pen, PropsChannels_MarkersPenWidth, "MarkersPenWidth", 0, 100);
    QFormLayout *brush = group(markers, PropsChannels_MarkersBrush);
    color(brush, PropsChannels_MarkersBrushColor, "MarkersBrushColor");
    check(brush, PropsChannels_MarkersBrushUseChannelColor, "MarkersBrushUseChannelColor");
    list(brush, PropsChannels_MarkersBrushStyle, "MarkersBrushStyle", fillStyles);

    QFormLayout *fill = addTab(m_tabs, PropsChannels_TabFill);
    check(fill, DlgProps_Enabled, "FillEnabled");
    edit(fill, PropsChannels_FillReference, "FillReference", TPropsKind::Number);
    color(fill, DlgProps_Color, "FillColor");
    check(fill, PropsChannels_FillUseChannelColor, "FillUseChannelColor");
    list(fill, DlgProps_Style, "FillStyle", fillStyles);

    QFormLayout *digital = addTab(m_tabs, PropsChannels_TabDigital);
    check(digital, DlgProps_Enabled, "DigitalEnabled");
    edit(digital, PropsChannels_DigitalReferenceHigh, "DigitalReferenceHigh", TPropsKind::Number);
    edit(digital, PropsChannels_DigitalReferenceLow, "DigitalReferenceLow", TPropsKind::Number);

    QFormLayout *log = addTab(m_tabs, PropsChannels_TabLogFile);
    m_logFile = new QLineEdit;
    m_logFile->setObjectName(QStringLiteral("ChannelLogFileName"));
    // The picker sits beside the edit, but only the edit is bound to LogFileName; a picked file
    // reaches the channel by way of the edit.
    m_picker = new TzentOpenPicker;
    m_picker->setObjectName(QStringLiteral("ChannelLogFilePicker"));
    m_picker->setText(QStringLiteral("..."));
    m_picker->setFixedWidth(30);
    m_picker->Filter = text(PropsChannels_LogFileNameFilter);
    m_picker->DefaultExt = QStringLiteral("log");
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_logFile);
    fileRow->addWidget(m_picker);
    auto *fileLabel = new QLabel(text(PropsChannels_LogFileName));
    fileLabel->setBuddy(m_logFile);
    log->addRow(fileLabel, fileRow);
    m_binding.Add(m_logFile, "LogFileName", TPropsKind::Text);
    // setText() does not emit editingFinished, so the picked name would stay in the edit alone if
    // ApplyPage() were not called here.
    connect(m_picker, &TzentOpenPicker::OnChange, this, [this] {
        m_logFile->setText(m_picker->FileName);
        ApplyPage();
    });
    spin(log, PropsChannels_LogBufferSize, "LogBufferSize", 0, 32767);
    m_activate = new QPushButton(text(PropsChannels_LogActivate));
    m_activate->setObjectName(QStringLiteral("ChannelLogActivate"));
    m_deactivate = new QPushButton(text(PropsChannels_LogDeactivate));
    m_deactivate->setObjectName(QStringLiteral("ChannelLogDeactivate"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_activate);
    buttons->addWidget(m_deactivate);
    buttons->addStretch(1);
    log->addRow(buttons);
    connect(m_activate, &QPushButton::clicked, this, [this] { ActivateLog(); });
    connect(m_deactivate, &QPushButton::clicked, this, [this] { DeactivateLog(); });

    auto *statsPage = new QWidget;
    auto *grid = new QGridLayout(statsPage);
    // The order is shared with RefreshStatistics(), which fills m_stats by fixed index. Moving a
    // caption means moving its value there too.
    const TResStringRec *captions[] = {&PropsChannels_StatsPointCount, &PropsChannels_StatsPointCapacity,
                                       &PropsChannels_StatsMemory,     &PropsChannels_StatsDataPointSize,
                                       &PropsChannels_StatsMaxDataPoints, &PropsChannels_StatsXMin,
                                       &PropsChannels_StatsXMax,       &PropsChannels_StatsYMin,
                                       &PropsChannels_StatsYMax,       &PropsChannels_StatsYMean};
    // Fills two blocks of five rows, each with a caption column and a value column. For i = 7 the
    // caption goes to row 2, column 2 and the value to row 2, column 3. The bound must match both
    // the captions and the size of m_stats.
    for (int i = 0; i < 10; ++i) {
        grid->addWidget(new QLabel(text(*captions[i])), i % 5, (i / 5) * 2);
        m_stats[size_t(i)] = new QLabel(QStringLiteral("?"));
        m_stats[size_t(i)]->setObjectName(QStringLiteral("ChannelStat%1").arg(i));
        grid->addWidget(m_stats[size_t(i)], i % 5, (i / 5) * 2 + 1);
    }
    auto *refresh = new QPushButton(text(PropsChannels_StatsRefreshButton));
    refresh->setObjectName(QStringLiteral("ChannelStatsRefresh"));
    grid->addWidget(refresh, 5, 0);
    // The button is in row 5; the empty row 6 takes the spare height, so the rows above stay
    // together at the top.
    grid->setRowStretch(6, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshStatistics(); });
    m_tabs->addTab(statsPage, text(PropsChannels_TabStatistics));
}

// Rebuilds the axis list and selects the same text again. If that axis was renamed or deleted,
// findText() gives -1 and nothing is selected, which the writer in build() treats as "leave
// unchanged".
void TChannelsFrame::fillAxes()
{
    // clear() and addItem() change the current index. Unblocked, those signals could be taken for
    // a choice by the user.
    const QSignalBlocker block(m_axes);
    const QString current = m_axes->currentText();
    m_axes->clear();
    m_axes->addItem(ZentGetResourceString(plotaddin::PropsChannels_YAxisNone));
    for (int i = 0; i < chart().YAxisCount(); ++i)
        m_axes->addItem(chart().YAxis(i)->Name);
    m_axes->setCurrentIndex(m_axes->findText(current));
}

void TChannelsFrame::UpdateDisplay()
{
    // The entries must exist before the base class loads the page, because the axis reader selects
    // by name. m_axes is still null if this runs before build().
    if (m_axes)
        fillAxes();
    TPropsObjectFrame::UpdateDisplay();
}

// Loads what m_binding does not cover: the signal name with its colour, and the log controls that
// depend on whether logging is running.
void TChannelsFrame::loaded()
{
    TPlotChannel *channel = Channel();
    if (!channel)
        return;
    const QSignalBlocker block(m_signal);
    bool available = true;
    m_signal->setText(host().ChannelSignal(channel, &available));
    m_signal->setModified(false);
    // Starts from the palette of the log file edit, which is not recoloured here, rather than from
    // that of the signal edit, which may still be red from the channel shown before.
    QPalette palette = m_logFile->palette();
    // Red marks a signal name that the host reports as not available. An empty name is not an
    // error and keeps the normal colour.
    palette.setColor(QPalette::Text, !available && !m_signal->text().isEmpty() ? Qt::red : palette.color(QPalette::WindowText));
    m_signal->setPalette(palette);
    const bool logging = channel->Logging();
    // The file name can be changed only while no log is running, since ActivateLog() passes it on
    // at the start. The two buttons are enabled in opposition, so one of them is usable at a time.
    m_logFile->setEnabled(!logging);
    m_picker->setEnabled(!logging);
    m_picker->FileName = channel->LogFileName;
    m_activate->setEnabled(!logging);
    m_deactivate->setEnabled(logging);
}

// A chart keeps at least one channel: with two, either can be removed, but the one left cannot.
bool TChannelsFrame::canRemove() const { return Selected() && chart().ChannelCount() > 1; }

// Returns true if the type was refused, after the user has been told, so callers need only stop
// without a message of their own.
bool TChannelsFrame::refuseStringOrRaw(int dataType) const
{
    if (dataType != kString && dataType != kRaw)
        return false;
    AfxMessageBox(ZentGetResourceString(plotaddin::Plotter_StringRawSignal), mtWarning, MsgButtons({mbOK}),
                  QStringLiteral("Plotter"));
    return true;
}

// Assigns the typed signal. A name the host finds is checked for its type and assigned in the
// host's spelling; a name it does not find is assigned as typed, and loaded() may then show it in
// red.
void TChannelsFrame::SignalTyped()
{
    TPlotChannel *channel = Channel();
    if (!channel || Initializing())
        return;
    const QString typed = m_signal->text();
    bool available = false;
    const QString current = host().ChannelSignal(channel, &available);
    TPropsSignal found;
    // The second part skips the type check when the typed text leads back to the signal already
    // assigned and available.
    if (host().FindSignal(typed, found) && !(available && found.Name == current)) {
        if (refuseStringOrRaw(found.DataType)) {
            // Reloading puts the name of the signal still assigned back into the edit in place of
            // the refused one.
            UpdateDisplay();
            return;
        }
        host().AssignSignal(channel, found.Name);
    } else {
        host().AssignSignal(channel, typed);
    }
    host().Changed();
    dialog().UpdateAll();
}

// Unlike SignalTyped(), this also sets DigitalEnabled from the type of the signal: on for kBit,
// off for the others. A cancelled selection or a refused type changes nothing.
void TChannelsFrame::SignalChosen()
{
    TPlotChannel *channel = Channel();
    if (!channel)
        return;
    bool available = false;
    const QString current = host().ChannelSignal(channel, &available);
    TPropsSignal chosen;
    // A current signal that is not available is passed as an empty string, so the selection does
    // not start from a name the host cannot offer. The order of the tests matters: chosen is
    // looked at only after SelectSignal() succeeded.
    if (!host().SelectSignal(available ? current : QString(), chosen) || refuseStringOrRaw(chosen.DataType))
        return;
    host().AssignSignal(channel, chosen.Name);
    channel->DigitalEnabled = chosen.DataType == kBit;
    host().Changed();
    UpdateDisplay();
}

// Creates the log object on first use and keeps it for later runs. Activate() reports failure by a
// text and success by an empty one; the page is reloaded in both cases, so the buttons follow
// Logging().
void TChannelsFrame::ActivateLog()
{
    TPlotChannel *channel = Channel();
    if (!channel)
        return;
    if (!channel->Log())
        channel->SetLog(std::make_unique<TPlotChannelLog>());
    const QString error = channel->Log()->Activate(channel->LogFileName, channel->LogBufferSize);
    if (!error.isEmpty())
        AfxMessageBox(error, mtError, MsgButtons({mbOK}), QStringLiteral("Plotter"));
    UpdateDisplay();
}

// Stops the log but leaves the object with the channel, so that ActivateLog() can use it again.
void TChannelsFrame::DeactivateLog()
{
    if (TPlotChannel *channel = Channel(); channel && channel->Log())
        channel->Log()->Deactivate();
    UpdateDisplay();
}

void TChannelsFrame::setStatistics(const QString &value)
{
    for (QLabel *label : m_stats)
        label->setText(value);
}

// Figures of the previous channel must not stay visible for the new one. The labels show a hint to
// refresh, or nothing if no channel is selected.
void TChannelsFrame::selectionMoved() { setStatistics(Channel() ? text(PropsChannels_StatsClickRefresh) : QString()); }

void TChannelsFrame::RefreshStatistics()
{
    TPlotChannel *channel = Channel();
    if (!channel)
        return;
    const TPlotPointStore &store = channel->Points();
    const uint64_t count = store.Count();
    // Rounds up to whole chunks. If a chunk held 1000 points, an End() of 2001 would give (2001 +
    // 999) / 1000 = 3 chunks, shown as a capacity of 3000.
    const uint64_t chunks = (store.End() + TPlotPointStore::ChunkPoints - 1) / TPlotPointStore::ChunkPoints;
    const QString bytes = QStringLiteral(" Bytes");
    m_stats[0]->setText(QString::number(count));
    m_stats[1]->setText(QString::number(chunks * TPlotPointStore::ChunkPoints));
    m_stats[2]->setText(QString::number(store.AllocatedBytes()) + bytes);
    m_stats[3]->setText(QString::number(16) + bytes);
    // A ring buffer size of 0 or less means no limit of its own, shown as INT_MAX, that is
    // 2147483647.
    m_stats[4]->setText(QString::number(channel->RingBufferSize > 0 ? channel->RingBufferSize : INT_MAX));
    const TPlotObject *xAxis = chart().XAxis();
    // Stays null if the channel has no matching axis. Names are compared without regard to case,
    // and the loop runs to the end, so the last of several equal names is taken.
    const TPlotObject *yAxis = nullptr;
    for (int i = 0; i < chart().YAxisCount(); ++i)
        if (chart().YAxis(i)->Name.compare(channel->YAxisName, Qt::CaseInsensitive) == 0)
            yAxis = chart().YAxis(i);
    // Writes a value the way the labels of its axis do, so the figures match the chart. Without an
    // axis it falls back to plain number text.
    auto format = [](const TPlotObject *axis, double v) {
        return axis ? PlotChartStyle::AxisValueText(*axis, v, PlotChartStyle::TValuePlace::Labels) : QString::number(v);
    };
    double xMin = 0, xMax = 0;
    const bool hasX = store.XRange(xMin, xMax);
    // X and Y are tested separately, by XRange() and ValueCount(). Without data the labels are
    // emptied, as 0 would look like a measured value.
    m_stats[5]->setText(hasX ? format(xAxis, xMin) : QString());
    m_stats[6]->setText(hasX ? format(xAxis, xMax) : QString());
    m_stats[7]->setText(store.ValueCount() ? format(yAxis, store.MinY()) : QString());
    m_stats[8]->setText(store.ValueCount() ? format(yAxis, store.MaxY()) : QString());
    m_stats[9]->setText(store.ValueCount() ? format(yAxis, store.MeanY()) : QString());
}

// These overrides give the base class its view of the channels. objectCount(), objectAt() and
// deleteObject() must use the same chart index.
int TChannelsFrame::objectCount() const { return chart().ChannelCount(); }
TPlotObject *TChannelsFrame::objectAt(int index) const { return chart().Channel(index); }
void TChannelsFrame::addObject() { chart().AddChannel(); }
void TChannelsFrame::deleteObject(int index) { chart().DeleteChannel(index); }
int TChannelsFrame::swatchColor(const TPlotObject *o) const { return static_cast<const TPlotChannel *>(o)->Color; }
