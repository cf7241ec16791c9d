#include "addins/plot/addin/PlotterCommands.h"

#include <iterator>

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/DlgAbout.h"
#include "addins/plot/addin/DlgAnnotation.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotCsvExport.h"
#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "common/FormatSettings.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/Windows.h"
#include "common/Format.h"



using namespace plotaddin;

namespace {

bool numericType(VtDataType type)
{
    switch (type) {
    case vtDataTypeBit:
    case vtDataTypeChar:
    case vtDataTypeSigned:
    case vtDataTypeUnsigned:
    case vtDataTypeFloat:
    case vtDataTypeDouble:
        return true;
    default:
        return false;
    }
}

bool isStringOrRaw(VtDataType type) { return type == vtDataTypeString || type == vtDataTypeRaw; }

void warnStringOrRaw()
{
    AfxMessageBox(ZentGetResourceString(Plotter_StringRawSignal), mtWarning, MsgButtons({mbOK}),
                  QStringLiteral("Plotter"));
}

} // namespace

void TPlotterCommands::ClearSelection()
{
    m_channel = -1;
    m_axis = nullptr;
    m_annotation = -1;
}

TChannel *TPlotterCommands::selectedChannelObject() const
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_channel < 0 || m_channel >= chart.ChannelCount())
        return nullptr;
    return m_plotter.ChannelList().FindChannel(chart.Channel(m_channel));
}

TPlotChannel *TPlotterCommands::firstChannelOn(const QString &axisName, int *count) const
{
    TPlotChart &chart = m_plotter.Chart();
    TPlotChannel *first = nullptr;
    int n = 0;
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        TPlotChannel *c = chart.Channel(i);
        const bool on = c->YAxisName.compare(axisName, Qt::CaseInsensitive) == 0
                        || (c->YAxisName.isEmpty() && chart.YAxisCount() && chart.YAxis(0)->Name == axisName);
        if (on) {
            ++n;
            if (!first)
                first = c;
        }
    }
    if (count)
        *count = n;
    return first;
}

// The host's signal dialog; false when nothing usable was picked.
bool TPlotterCommands::pickSignal(const QString &previous, QString &name) const
{
    IVTSignals *signalList = m_plotter.HostSignals();
    if (!signalList)
        return false;
    ComPtr<IVTSignal> picked = signalList->SelectSignal(previous.isEmpty() ? Variant() : Variant(previous));
    if (!picked)
        return false;
    if (isStringOrRaw(picked->DataType())) {
        warnStringOrRaw();
        return false;
    }
    name = picked->Name();
    return true;
}

// --- channels -----------------------------------------------------------------

void TPlotterCommands::AddChannel()
{
    QString name;
    if (!pickSignal(QString(), name))
        return;
    TChannel *channel = m_plotter.ChannelList().AddChannel(QString());
    if (!channel)
        return;
    channel->Initialize(name);
    TPlotChart &chart = m_plotter.Chart();
    for (int i = 0; i < chart.YAxisCount(); ++i)
        if (chart.YAxis(i)->Name.compare(channel->PlotChannel()->YAxisName, Qt::CaseInsensitive) == 0)
            chart.YAxis(i)->TrackingEnabled = m_plotter.Logging();
    m_channel = chart.ChannelCount() - 1;
    if (TPlotChartWidget *widget = m_plotter.ChartWidget())
        widget->SelectObject(channel->PlotChannel());
    m_plotter.SetModified();
}

void TPlotterCommands::SelectSignal()
{
    TChannel *channel = selectedChannelObject();
    QString name;
    if (!channel || !pickSignal(channel->GetSignalName(), name))
        return;
    channel->Initialize(name);
    m_plotter.SetModified();
}

bool TPlotterCommands::CanRemoveChannel() const
{
    return selectedChannelObject() && m_plotter.Chart().ChannelCount() > 1;
}

void TPlotterCommands::RemoveChannel()
{
    TChannel *channel = selectedChannelObject();
    if (!channel || !CanRemoveChannel())
        return;
    m_plotter.ChannelList().RemoveChannel(channel);
    ClearSelection();
    m_plotter.SetModified();
}

bool TPlotterCommands::CanClearData() const
{
    TChannel *channel = selectedChannelObject();
    return channel && channel->PlotChannel()->Points().Count() > 0 && !m_plotter.Logging();
}

void TPlotterCommands::ClearData()
{
    TChannel *channel = selectedChannelObject();
    if (!channel || !CanClearData())
        return;
    // A channel without a signal is named by its own name rather than by nothing.
    QString name = channel->GetSignalShortName();
    if (name.isEmpty())
        name = channel->PlotChannel()->Name;
    const QString text = ZentFormat(Plotter_ConfirmClearChannelDataFmt, {name});
    if (AfxMessageBox(text, mtConfirmation, MsgButtons({mbYes, mbNo}), QStringLiteral("Plotter")) == mrYes) {
        channel->PlotChannel()->Points().Clear();
        m_plotter.DataChanged();
    }
}

bool TPlotterCommands::CanClearAllData() const { return m_plotter.CanClearAll(); }

void TPlotterCommands::ClearAllData()
{
    if (CanClearAllData())
        m_plotter.AskClearAll();
}

void TPlotterCommands::SetChannelYAxis(const QString &axisName)
{
    TChannel *channel = selectedChannelObject();
    if (!channel)
        return;
    channel->PlotChannel()->YAxisName = axisName;
    m_plotter.DataChanged();
    m_plotter.SetModified();
}

// --- axes ---------------------------------------------------------------------

bool TPlotterCommands::CanZoomToFit() const
{
    if (!m_axis)
        return false;
    if (m_axis->Kind() == TPlotObjectKind::XAxis)
        return m_plotter.ChannelList().HasData();
    if (m_axis->Kind() == TPlotObjectKind::YAxis) {
        TPlotChannel *first = firstChannelOn(static_cast<TPlotYAxis *>(m_axis)->Name);
        return first && first->Points().Count() > 0;
    }
    return false;
}

void TPlotterCommands::ZoomToFit()
{
    if (TPlotChartWidget *chart = m_plotter.ChartWidget(); chart && m_axis)
        chart->ZoomToFit(m_axis);
    m_plotter.DataChanged();
    ClearSelection();
}

bool TPlotterCommands::CanZoomToFitAll() const { return m_plotter.ChannelList().HasData(); }

void TPlotterCommands::ZoomToFitAll()
{
    if (TPlotChartWidget *chart = m_plotter.ChartWidget())
        chart->ZoomToFit(nullptr);
    m_plotter.DataChanged();
}

bool TPlotterCommands::ZoomToFitSignalVisible() const
{
    if (!m_axis || m_axis->Kind() != TPlotObjectKind::YAxis)
        return false;
    int count = 0;
    firstChannelOn(static_cast<TPlotYAxis *>(m_axis)->Name, &count);
    return count == 1;
}

bool TPlotterCommands::CanZoomToFitSignal() const
{
    if (!ZoomToFitSignalVisible())
        return false;
    TPlotChannel *first = firstChannelOn(static_cast<TPlotYAxis *>(m_axis)->Name);
    TChannel *channel = first ? m_plotter.ChannelList().FindChannel(first) : nullptr;
    return channel && channel->BoundSignal() && numericType(channel->BoundSignal()->DataType());
}

void TPlotterCommands::ZoomToFitSignal()
{
    if (!CanZoomToFitSignal())
        return;
    auto *axis = static_cast<TPlotYAxis *>(m_axis);
    IVTSignal *signal = m_plotter.ChannelList().FindChannel(firstChannelOn(axis->Name))->BoundSignal();
    axis->Min = signal->Min();
    axis->Span = signal->Max() - signal->Min();
    if (TPlotChartWidget *chart = m_plotter.ChartWidget())
        chart->Control().StoreResumeValues();
    m_plotter.DataChanged();
    ClearSelection();
}

// The chart keeps one set of resume values for all axes: storing them for
// one axis stores the present values of every axis.
void TPlotterCommands::SaveAxisSettings()
{
    TPlotChartWidget *chart = m_plotter.ChartWidget();
    if (chart && m_axis)
        chart->Control().StoreResumeValues(m_axis);
    ClearSelection();
}

void TPlotterCommands::SaveAllAxesSettings()
{
    if (TPlotChartWidget *chart = m_plotter.ChartWidget())
        chart->Control().StoreResumeValues();
    ClearSelection();
}

bool TPlotterCommands::AxisTracking() const
{
    if (!m_axis)
        return false;
    if (m_axis->Kind() == TPlotObjectKind::XAxis)
        return static_cast<TPlotXAxis *>(m_axis)->TrackingEnabled;
    return m_axis->Kind() == TPlotObjectKind::YAxis && static_cast<TPlotYAxis *>(m_axis)->TrackingEnabled;
}

void TPlotterCommands::SetAxisTracking(bool on)
{
    if (m_axis && m_axis->Kind() == TPlotObjectKind::XAxis)
        static_cast<TPlotXAxis *>(m_axis)->TrackingEnabled = on;
    else if (m_axis && m_axis->Kind() == TPlotObjectKind::YAxis)
        static_cast<TPlotYAxis *>(m_axis)->TrackingEnabled = on;
    m_plotter.DataChanged();
}

bool TPlotterCommands::CanSetMasterAxis() const
{
    const int count = m_plotter.Chart().YAxisCount();
    return count > 1 && m_axis && m_axis->Kind() == TPlotObjectKind::YAxis
           && static_cast<TPlotYAxis *>(m_axis)->ZOrder < count - 1;
}

void TPlotterCommands::SetMasterAxis()
{
    if (!CanSetMasterAxis())
        return;
    TPlotChart &chart = m_plotter.Chart();
    const int count = chart.YAxisCount();
    int z = count - 2;
    for (int i = 0; i < count; ++i)
        chart.YAxis(i)->ZOrder = chart.YAxis(i) == m_axis ? count - 1 : z--;
    chart.DataView()->GridYAxisName = static_cast<TPlotYAxis *>(m_axis)->Name;
    m_plotter.DataChanged();
    m_plotter.SetModified();
}

// --- annotations --------------------------------------------------------------

bool TPlotterCommands::HasAnnotations() const { return m_plotter.Chart().AnnotationCount() > 0; }

bool TPlotterCommands::stepAnnotation(bool next)
{
    TPlotChart &chart = m_plotter.Chart();
    const TPlotXAxis &x = *chart.XAxis();
    const double middle = x.Min + x.Span / 2;
    const double bound = next ? middle + x.Span / 10 : middle - x.Span / 10;
    int found = -1;
    for (int i = 0; i < chart.AnnotationCount(); ++i) {
        const TPlotAnnotation &a = *chart.Annotation(i);
        if (a.Reference != PlotEnums::refChannel)
            continue;
        const bool beyond = next ? a.X > bound : a.X < bound;
        if (!beyond)
            continue;
        if (found < 0 || (next ? a.X < chart.Annotation(found)->X : a.X > chart.Annotation(found)->X))
            found = i;
    }
    if (found < 0)
        return false;
    scrollToAnnotation(found);
    return true;
}

bool TPlotterCommands::NextAnnotation() { return stepAnnotation(true); }
bool TPlotterCommands::PreviousAnnotation() { return stepAnnotation(false); }

// Y of a channel-referred annotation is in its channel's Y-axis units.
void TPlotterCommands::scrollToAnnotation(int index)
{
    TPlotChart &chart = m_plotter.Chart();
    const TPlotAnnotation &a = *chart.Annotation(index);
    chart.XAxis()->Min = a.X - chart.XAxis()->Span / 2;
    for (int i = 0; i < chart.ChannelCount(); ++i) {
        if (chart.Channel(i)->Name.compare(a.ChannelName, Qt::CaseInsensitive) != 0)
            continue;
        for (int k = 0; k < chart.YAxisCount(); ++k) {
            TPlotYAxis &y = *chart.YAxis(k);
            if (y.Name.compare(chart.Channel(i)->YAxisName, Qt::CaseInsensitive) != 0)
                continue;
            const double margin = y.Span / 10;
            if (a.Y > y.Min + y.Span - margin)
                y.Min = a.Y - y.Span + margin;
            else if (a.Y < y.Min + margin)
                y.Min = a.Y - margin;
            break;
        }
        break;
    }
    m_plotter.DataChanged();
}

void TPlotterCommands::RemoveAnnotation()
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_annotation < 0 || m_annotation >= chart.AnnotationCount())
        return;
    chart.DeleteAnnotation(m_annotation);
    m_annotation = -1;
    m_plotter.DataChanged();
    m_plotter.SetModified();
}

// --- data cursor ----------------------------------------------------------------

namespace {

struct TCursorStyleItem {
    PlotEnums::TCursorStyle Style;
    bool Scope;
};
constexpr TCursorStyleItem kCursorStyleItems[] = {
    {PlotEnums::cursValueXY, false}, {PlotEnums::cursValueX, false}, {PlotEnums::cursValueY, false},
    {PlotEnums::cursValueY, true},   {PlotEnums::cursDeltaX, false}, {PlotEnums::cursDeltaY, false},
    {PlotEnums::cursInverseDeltaX, false}};

} // namespace

QString TPlotterCommands::CursorChannel() const
{
    const TPlotChart &chart = m_plotter.Chart();
    return m_cursor >= 0 && m_cursor < chart.DataCursorCount() ? chart.DataCursor(m_cursor)->ChannelName : QString();
}

void TPlotterCommands::SetCursorChannel(const QString &name)
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return;
    chart.DataCursor(m_cursor)->ChannelName = name;
    TPlotChartWidget *widget = m_plotter.ChartWidget();
    TPlotChannel *selected = nullptr;
    for (int i = 0; i < chart.ChannelCount(); ++i)
        if (chart.Channel(i)->Name == name)
            selected = chart.Channel(i);
    if (widget) {
        widget->SelectObject(selected);
        if (selected)
            widget->SnapCursorToChannel(*chart.DataCursor(m_cursor), *selected);
    }
    m_plotter.DataChanged();
}

int TPlotterCommands::CursorStyleItem() const
{
    const TPlotChart &chart = m_plotter.Chart();
    if (m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return -1;
    const TPlotDataCursor &c = *chart.DataCursor(m_cursor);
    for (int i = 0; i < int(std::size(kCursorStyleItems)); ++i)
        if (kCursorStyleItems[i].Style == c.Style && (c.Style != PlotEnums::cursValueY || kCursorStyleItems[i].Scope == c.ScopeStyle))
            return i;
    return -1;
}

void TPlotterCommands::SetCursorStyleItem(int item)
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_cursor < 0 || m_cursor >= chart.DataCursorCount() || item < 0 || item >= int(std::size(kCursorStyleItems)))
        return;
    TPlotDataCursor &c = *chart.DataCursor(m_cursor);
    c.Style = kCursorStyleItems[item].Style;
    c.ScopeStyle = kCursorStyleItems[item].Scope;
    m_plotter.DataChanged();
}

bool TPlotterCommands::CursorSnaps() const
{
    const TPlotChart &chart = m_plotter.Chart();
    return m_cursor >= 0 && m_cursor < chart.DataCursorCount() && chart.DataCursor(m_cursor)->SnapToDataPoint;
}

void TPlotterCommands::SetCursorSnaps(bool on)
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return;
    chart.DataCursor(m_cursor)->SnapToDataPoint = on;
    m_plotter.DataChanged();
}

bool TPlotterCommands::CanFlipCursorAlignment() const
{
    const TPlotChart &chart = m_plotter.Chart();
    if (m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return false;
    const TPlotDataCursor &c = *chart.DataCursor(m_cursor);
    return int(c.Style) <= 2 && c.ChannelName.compare(QLatin1String("<All>"), Qt::CaseInsensitive) != 0;
}

void TPlotterCommands::FlipCursorAlignment()
{
    if (!CanFlipCursorAlignment())
        return;
    TPlotDataCursor &c = *m_plotter.Chart().DataCursor(m_cursor);
    c.HintOrientationSide = c.HintOrientationSide == PlotEnums::hsBottomRight ? PlotEnums::hsTopLeft : PlotEnums::hsBottomRight;
    m_plotter.DataChanged();
}

QList<TPlotterCommands::TTraceTarget> TPlotterCommands::TimestampTargets() const
{
    QList<TTraceTarget> targets;
    IVTApplication *app = m_plotter.HostApplication();
    ComPtr<IVTWindows> windows = app ? app->Windows() : ComPtr<IVTWindows>();
    const int count = windows ? windows->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTWindow> window = windows->Item(Variant(int32_t(i)));
        if (!window || window->ObjectKind().compare(QLatin1String("{ABF79C99-1166-4A10-90D3-5058EB7E94C5}"),
                                                    Qt::CaseInsensitive) != 0)
            continue;
        ComPtr<IDispatch> object = window->Object();
        ComPtr<IVTTraceWindow> trace = object ? object.as<IVTTraceWindow>() : ComPtr<IVTTraceWindow>();
        ComPtr<IVTTracer> tracer = trace ? trace->Tracer() : ComPtr<IVTTracer>();
        if (!tracer || tracer->BufferType() == vtTraceBufferTypeFile)
            continue;
        const int state = int(tracer->TraceState());
        if (state != 1 && state != 2)
            continue;
        ComPtr<IVTDocument> document = window->Document();
        targets.append({document ? document->Name() : window->Caption(), trace});
    }
    return targets;
}

bool TPlotterCommands::FindTimestampInTracer(IVTTraceWindow *window)
{
    TPlotChart &chart = m_plotter.Chart();
    if (!window || m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return false;
    const TPlotXAxis &x = *chart.XAxis();
    const double at = x.Min + x.Span * chart.DataCursor(m_cursor)->Pointer1Position / 100.0;
    ComPtr<IVTTracer> tracer = window->Tracer();
    ComPtr<IVTMessages> entries = tracer ? tracer->Messages() : ComPtr<IVTMessages>();
    ComPtr<ITraceMessages> lookUp = entries ? entries.as<ITraceMessages>() : ComPtr<ITraceMessages>();
    ComPtr<ITraceWindowSelect> select = ComPtr<IVTTraceWindow>(window).as<ITraceWindowSelect>();
    int32_t index = -1;
    if (!lookUp || !select || FAILED(lookUp->FindTimestamp(at, &index)) || index < 0)
        return false;
    return SUCCEEDED(select->SelectEntry(index));
}

bool TPlotterCommands::CanCutData() const
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_plotter.Logging() || m_cursor < 0 || m_cursor >= chart.DataCursorCount())
        return false;
    const int style = int(chart.DataCursor(m_cursor)->Style);
    return style >= 0 && style <= 2;
}

void TPlotterCommands::cut(bool left)
{
    if (!CanCutData())
        return;
    TPlotChart &chart = m_plotter.Chart();
    const TPlotDataCursor &cursor = *chart.DataCursor(m_cursor);
    const TPlotXAxis &x = *chart.XAxis();
    const double at = x.Min + x.Span * cursor.Pointer1Position / 100.0;
    TChannels &channels = m_plotter.ChannelList();
    const bool all = cursor.ChannelName.compare(QLatin1String("<All>"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < channels.GetCount(); ++i) {
        TChannel *c = channels.At(i);
        if (!all && c->PlotChannel()->Name.compare(cursor.ChannelName, Qt::CaseInsensitive) != 0)
            continue;
        left ? c->CutDataLeft(at) : c->CutDataRight(at);
    }
}

void TPlotterCommands::CutDataLeft() { cut(true); }
void TPlotterCommands::CutDataRight() { cut(false); }

int TPlotterCommands::DoAddAnnotation(QPoint pos, const QString &text, const QString &channelName)
{
    TPlotChart &chart = m_plotter.Chart();
    const int index = chart.AddAnnotation();
    TPlotAnnotation &a = *chart.Annotation(index);
    a.Style = PlotEnums::asText;
    a.Text = text;
    a.UserCanMove = true;
    a.UserCanSize = true;
    TPlotChartWidget *widget = m_plotter.ChartWidget();
    const QRect view = widget ? widget->CurrentLayout().DataView : QRect();
    TPlotChannel *channel = nullptr;
    for (int i = 0; i < chart.ChannelCount() && !channelName.isEmpty(); ++i)
        if (chart.Channel(i)->Name == channelName)
            channel = chart.Channel(i);
    if (channel && widget && view.isValid()) {
        a.Reference = PlotEnums::refChannel;
        a.ChannelName = channelName;
        TPlotChartPainter &painter = widget->Painter();
        const bool xVertical = painter.XVertical();
        a.X = painter.XFromPixel(view, xVertical ? pos.y() : pos.x());
        if (const TPlotYAxis *axis = painter.AxisOf(*channel)) {
            double x = 0;
            painter.FromPixel(view, *axis, QPointF(pos), x, a.Y);
        } else {
            a.Y = TPlotChartPainter::PixelToPercent(view, xVertical ? pos.x() : pos.y(), false, xVertical);
        }
    } else if (widget && view.isValid()) {
        const bool xVertical = widget->Painter().XVertical();
        a.Reference = PlotEnums::refDataView;
        a.X = TPlotChartPainter::PixelToPercent(view, xVertical ? pos.y() : pos.x(), true, xVertical);
        a.Y = TPlotChartPainter::PixelToPercent(view, xVertical ? pos.x() : pos.y(), false, xVertical);
    } else {
        a.Reference = PlotEnums::refDataView;
        a.X = a.Y = 50;
    }
    m_plotter.DataChanged();
    return index;
}

bool TPlotterCommands::AddAnnotation()
{
    TAnnotationDialog dialog(m_plotter, m_plotter.DialogParent());
    dialog.m_ptMousePos = m_menuPos;
    if (m_plotter.RunModal(dialog) != QDialog::Accepted)
        return false;
    if (TPlotChartWidget *widget = m_plotter.ChartWidget(); widget && m_annotation >= 0)
        widget->SelectObject(m_plotter.Chart().Annotation(m_annotation));
    m_plotter.SetModified();
    return true;
}

bool TPlotterCommands::EditAnnotationProperties()
{
    TPlotChart &chart = m_plotter.Chart();
    if (m_annotation < 0 || m_annotation >= chart.AnnotationCount())
        return false;
    TAnnotationDialog dialog(m_plotter, m_plotter.DialogParent());
    dialog.m_annotation = chart.Annotation(m_annotation);
    if (m_plotter.RunModal(dialog) != QDialog::Accepted)
        return false;
    m_plotter.SetModified();
    return true;
}

void TPlotterCommands::HelpAbout()
{
    TAboutDialog dialog(m_plotter.DialogParent());
    m_plotter.RunModal(dialog);
}

void TPlotterCommands::Export()
{
    TOpenSaveFileDialog dialog(m_plotter.DialogParent());
    dialog.Options = osOverwritePrompt | osHideReadOnly;
    dialog.Filter = ZentGetResourceString(Plotter_SaveFilter);
    IVTDocument *document = m_plotter.HostDocument();
    const QString title = document ? AfxExtractFileTitle(document->Name()) : QString();
    dialog.FileName = title.isEmpty() ? ZentGetResourceString(Plotter_Untitled) : title;
    if (!dialog.DoFileSave())
        return;
    const QString error = WriteExport(dialog.FileName);
    if (!error.isEmpty())
        AfxMessageBox(error, mtError, MsgButtons({mbOK}), QStringLiteral("Plotter"));
}

QString TPlotterCommands::WriteExport(const QString &fileName)
{
    using PlotChartExport::TImageType;
    const QString ending = fileName.right(3).toLower();
    if (ending == QLatin1String("csv")) {
        QString error;
        PlotCsvExport::ExportCSV(m_plotter.Chart(), fileName, FormatSettings(), &error);
        return error;
    }
    // ".jpeg" is a JPEG as in the chart's own save dialog.
    const TImageType type = ending == QLatin1String("bmp")   ? TImageType::Bmp
                            : ending == QLatin1String("svg") ? TImageType::Svg
                            : ending == QLatin1String("jpg") ? TImageType::Jpeg
                            : ending == QLatin1String("png") ? TImageType::Png
                            : fileName.right(5).toLower() == QLatin1String(".jpeg") ? TImageType::Jpeg
                                                             : TImageType::Unknown;
    TPlotChartWidget *chart = m_plotter.ChartWidget();
    if (!chart)
        return QString();
    // Any other ending gets the chart's word on what it writes, not silence.
    // The image shows the chart, not the user's selection.
    chart->SelectObject(nullptr);
    return chart->SaveImage(fileName, type);
}

void TPlotterCommands::CancelFullScreen()
{
    if (IVTApplication *app = m_plotter.HostApplication())
        app->ExecuteCommand(QStringLiteral("CancelFullScreen"), Variant());
}

void TPlotterCommands::ExportCSV()
{
    TOpenSaveFileDialog dialog(m_plotter.DialogParent());
    dialog.Options = osOverwritePrompt | osHideReadOnly;
    dialog.Filter = ZentGetResourceString(Plotter_CSVFilter);
    dialog.DefaultExt = QStringLiteral("csv");
    IVTDocument *document = m_plotter.HostDocument();
    dialog.FileName = document ? AfxExtractFileTitle(document->Name()) : ZentGetResourceString(Plotter_Untitled);
    if (!dialog.DoFileSave())
        return;
    QString error;
    if (!PlotCsvExport::ExportCSV(m_plotter.Chart(), dialog.FileName, FormatSettings(), &error))
        AfxMessageBox(error, mtError, MsgButtons({mbOK}), QStringLiteral("Plotter"));
}
