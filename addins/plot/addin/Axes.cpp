/*
 * Gives scripts access to a chart's axes and data view through automation objects that hold
 * pointers into the chart model. Calls are passed to the main thread by ThreadSafeGet and
 * ThreadSafeCall, and the setters report to the plotter through DataChanged. A Y axis starts in
 * the chart: the insert reaches OnAddPlotAxis, which makes the wrapping object, and that object
 * enters itself in its collection. At the end an object is first detached, so that references
 * still held by scripts meet a disconnected object, and then the owner's reference is released.
 */
#include "addins/plot/addin/Axes.h"

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/ItemIndex.h"
#include "addins/plot/addin/PlotThreads.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotDefaults.h"
#include "common/automation/Enum_Impl.h"

using PlotThreads::ThreadSafeCall;
using PlotThreads::ThreadSafeGet;

namespace {

// Runs f on the axis as the chart class it is (X and Y axes share the members).
template <class F>
auto onAxis(TPlotObject *axis, F f)
{
    // Whatever is not an X axis is cast to a Y axis, so callers must pass one of these two kinds.
    // Both branches have to return the same type, because the return type is deduced.
    if (axis->Kind() == TPlotObjectKind::XAxis)
        return f(*static_cast<TPlotXAxis *>(axis));
    return f(*static_cast<TPlotYAxis *>(axis));
}

} // namespace

// ---------------------------------------------------------------------------
// TAxis

TAxis::TAxis(TAxes *collection, TPlotObject *axis, TPlotter *plotter)
    : TAutoIntfObjectEx(&Plot6TypeLib(), axis->Kind() == TPlotObjectKind::YAxis ? IID_IYAxis : IID_IAxis),
      m_collection(collection), m_PlotAxis(axis), m_plotter(plotter)
{
    // Counted: the collection holds one reference, a script that took the object holds its own.
    setCountedObject(true);
    // This is the collection's own reference; ReleaseAxis gives it back after Detach.
    ObjAddRef();
    m_collection->AddAxis(this);
}

// After Detach the collection pointer is null, so an object that a script releases late does not
// reach for a collection that may be gone.
TAxis::~TAxis()
{
    if (m_collection)
        m_collection->Remove(this);
}

// Leaves the list before the pointer to the collection is cleared. From then on axis() stops at
// its connection check, so the cleared chart pointer is not used by the property calls.
void TAxis::Detach()
{
    if (m_collection)
        m_collection->Remove(this);
    m_collection = nullptr;
    TAutoIntfObjectExBase::disconnect();
    m_PlotAxis = nullptr;
}

// The property members reach the chart axis through here, which gives them the connection check
// before the pointer is used.
TPlotObject *TAxis::axis() const
{
    checkConnected();
    return m_PlotAxis;
}

// Reads directly, without a thread switch, since the list look-ups call it when they are already
// on the main thread.
QString TAxis::GetName() const
{
    return onAxis(axis(), [](auto &a) { return a.Name; });
}

QString TAxis::Name()
{
    return ThreadSafeGet<QString>([this] { return GetName(); });
}

void TAxis::setName(const QString &value)
{
    ThreadSafeCall([&] {
        // A change of case alone is taken as it is: renaming "speed" to "Speed" would otherwise
        // find this same axis as a clash and give "Speed_1".
        const QString unique = GetName().compare(value, Qt::CaseInsensitive) == 0 ? value
                                                                                   : m_collection->FindUniqueAxisName(value);
        onAxis(axis(), [&](auto &a) { a.Name = unique; });
        m_plotter->DataChanged();
    });
}

ComPtr<IAxes> TAxis::Collection() { return ComPtr<IAxes>(static_cast<IAxes *>(m_collection)); }

double TAxis::Min()
{
    return ThreadSafeGet<double>([this] { return onAxis(axis(), [](auto &a) { return a.Min; }); });
}

// Only a minimum below the maximum: the span then reaches the old maximum.
void TAxis::setMin(double value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) {
            // The maximum is not stored, so it must be worked out before Min changes. With Min 0
            // and Span 100, a new minimum of 20 gives Min 20 and Span 80; a new minimum of 100 or
            // more changes nothing.
            const double max = a.Min + a.Span;
            if (value < max) {
                a.Min = value;
                a.Span = max - value;
            }
        });
        m_plotter->DataChanged();
    });
}

double TAxis::Max()
{
    return ThreadSafeGet<double>([this] { return onAxis(axis(), [](auto &a) { return a.Min + a.Span; }); });
}

void TAxis::setMax(double value)
{
    ThreadSafeCall([&] {
        // Min stays put and the span alone changes: with Min 20, a maximum of 50 gives Span 30. A
        // value at or below Min is ignored, which keeps the span positive.
        onAxis(axis(), [&](auto &a) {
            if (value > a.Min)
                a.Span = value - a.Min;
        });
        m_plotter->DataChanged();
    });
}

int32_t TAxis::LabelsFontColor()
{
    return ThreadSafeGet<int32_t>([this] { return onAxis(axis(), [](auto &a) { return a.LabelsFont.Color; }); });
}

void TAxis::setLabelsFontColor(int32_t value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.LabelsFont.Color = value; });
        m_plotter->DataChanged();
    });
}

int32_t TAxis::ScaleLinesColor()
{
    return ThreadSafeGet<int32_t>([this] { return onAxis(axis(), [](auto &a) { return a.ScaleLinesColor; }); });
}

void TAxis::setScaleLinesColor(int32_t value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.ScaleLinesColor = value; });
        m_plotter->DataChanged();
    });
}

int32_t TAxis::TitleFontColor()
{
    return ThreadSafeGet<int32_t>([this] { return onAxis(axis(), [](auto &a) { return a.TitleFont.Color; }); });
}

void TAxis::setTitleFontColor(int32_t value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.TitleFont.Color = value; });
        m_plotter->DataChanged();
    });
}

bool TAxis::IsTitleVisible()
{
    return ThreadSafeGet<bool>([this] { return onAxis(axis(), [](auto &a) { return a.TitleShow; }); });
}

void TAxis::setIsTitleVisible(bool value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.TitleShow = value; });
        m_plotter->DataChanged();
    });
}

QString TAxis::Title()
{
    return ThreadSafeGet<QString>([this] { return onAxis(axis(), [](auto &a) { return a.Title; }); });
}

void TAxis::setTitle(const QString &value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.Title = value; });
        m_plotter->DataChanged();
    });
}

bool TAxis::IsVisible()
{
    return ThreadSafeGet<bool>([this] { return onAxis(axis(), [](auto &a) { return a.Visible; }); });
}

void TAxis::setIsVisible(bool value)
{
    ThreadSafeCall([&] {
        onAxis(axis(), [&](auto &a) { a.Visible = value; });
        m_plotter->DataChanged();
    });
}

ComPtr<IChannel> TAxis::Channel()
{
    return ThreadSafeGet<ComPtr<IChannel>>([this] {
        if (axis()->Kind() != TPlotObjectKind::YAxis)
            return ComPtr<IChannel>();
        TPlotChart &chart = m_plotter->Chart();
        const QString name = GetName();
        // Channels refer to their axis by name, compared without regard to case. The search runs
        // in chart order and passes over a chart channel that has no object yet; an X axis or an
        // unused Y axis gives a null result.
        for (int i = 0; i < chart.ChannelCount(); ++i)
            if (chart.Channel(i)->YAxisName.compare(name, Qt::CaseInsensitive) == 0)
                if (TChannel *channel = m_plotter->ChannelList().FindChannel(chart.Channel(i)))
                    return ComPtr<IChannel>(static_cast<IChannel *>(channel));
        return ComPtr<IChannel>();
    });
}

// ---------------------------------------------------------------------------
// TAxes

TAxes::TAxes(TPlotter *plotter, bool yAxes)
    : TAutoIntfObjectEx(&Plot6TypeLib(), IID_IAxes), m_plotter(plotter), m_yAxes(yAxes)
{
}

TAxes::~TAxes() { FreeAll(); }

void TAxes::FreeAll()
{
    // The loop ends because Detach, called in ReleaseAxis, takes the axis out of m_axes; without
    // that removal it would release the same object again.
    while (!m_axes.isEmpty())
        ReleaseAxis(m_axes.last());
}

void TAxes::ReleaseAxis(TAxis *axis)
{
    if (!axis)
        return;
    // Must come before the release, which may delete the object when no script holds it.
    axis->Detach();  // takes itself out of the list
    axis->ObjRelease();
}

ComPtr<IAxis> TAxes::Item(const Variant &Index)
{
    return ThreadSafeGet<ComPtr<IAxis>>([&] {
        // The callback serves look-ups by name and returns the first match, ignoring case, or -1.
        // A negative index becomes a null object here rather than an access outside the list.
        const int i = ItemIndexOf(Index, GetCount(), [this](const QString &name) {
            for (int k = 0; k < GetCount(); ++k)
                if (m_axes[k]->GetName().compare(name, Qt::CaseInsensitive) == 0)
                    return k;
            return -1;
        });
        return i < 0 ? ComPtr<IAxis>() : ComPtr<IAxis>(static_cast<IAxis *>(m_axes[i]));
    });
}

ComPtr<IPlotter> TAxes::Parent() { return ComPtr<IPlotter>(static_cast<IPlotter *>(m_plotter)); }

int32_t TAxes::Count()
{
    return ThreadSafeGet<int32_t>([this] { return int32_t(GetCount()); });
}

ComPtr<IAxis> TAxes::Add(const Variant &vName)
{
    // A value that is not a string counts as no name, and the axis then keeps the name it got from
    // the chart or the defaults.
    const QString name = vName.valueType() == VT_BSTR ? vName.dereferenced().toString() : QString();
    return ThreadSafeGet<ComPtr<IAxis>>([&] {
        TAxis *axis = AddAxis(name);
        return axis ? ComPtr<IAxis>(static_cast<IAxis *>(axis)) : ComPtr<IAxis>();
    });
}

ComPtr<IUnknown> TAxes::NewEnum()
{
    return ThreadSafeGet<ComPtr<IUnknown>>([this] {
        QList<IAxis *> items;
        for (TAxis *a : m_axes)
            items.append(static_cast<IAxis *>(a));
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IAxes *>(this), items));
    });
}

TAxis *TAxes::AddAxis(const QString &name)
{
    // The X axis collection cannot grow, so Add on it hands a null object to the script.
    if (!m_yAxes)
        return nullptr;
    TPlotChart &chart = m_plotter->Chart();
    TPlotYAxis *axis = chart.YAxis(chart.AddYAxis());  // the insert reaches OnAddPlotAxis
    // Set after the insert, during which OnAddPlotAxis may load the user's defaults, so the
    // requested name has the last word.
    if (!name.isEmpty())
        axis->Name = FindUniqueAxisName(name);
    axis->TrackingEnabled = m_plotter->Logging();
    m_plotter->DataChanged();
    // The object was made during the insert; this look-up by pointer just fetches it for the
    // caller.
    return FindAxis(axis);
}

TAxis *TAxes::FindAxis(const TPlotObject *plotAxis) const
{
    for (TAxis *a : m_axes)
        if (a->PlotAxis() == plotAxis)
            return a;
    return nullptr;
}

TAxis *TAxes::FindAxis(const QString &name) const
{
    for (TAxis *a : m_axes)
        if (a->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QString TAxes::FindUniqueAxisName(const QString &baseName) const
{
    // With "Speed" and "Speed_1" taken, the answer is "Speed_2". After "_99" the search gives up
    // and returns the base name although it is in use, so callers cannot count on uniqueness.
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(n);
        if (!FindAxis(candidate))
            return candidate;
    }
    return baseName;
}

// A new axis gets the user's defaults of its position, keeping its z-order;
// one that a loading document brings keeps what the file says.
void TAxes::OnAddPlotAxis(TPlotYAxis *plotAxis)
{
    // The pointer is not lost: the constructor takes a reference for the collection and appends
    // the object to its list.
    new TAxis(this, plotAxis, m_plotter);
    if (m_plotter->IsLoading())
        return;
    TPlotChart &chart = m_plotter->Chart();
    // The defaults are stored by position, so the axis has to be found in the chart first to learn
    // its index.
    for (int i = 0; i < chart.YAxisCount(); ++i)
        if (chart.YAxis(i) == plotAxis) {
            const int zOrder = plotAxis->ZOrder;
            PlotDefaults::LoadYAxisDefaults(*plotAxis, QStringLiteral("YAxis"), i);
            plotAxis->ZOrder = zOrder;
            return;
        }
}

// ---------------------------------------------------------------------------
// TDataView

TDataView::TDataView(TPlotter *plotter) : TAutoIntfObjectEx(&Plot6TypeLib(), IID_IDataView), m_plotter(plotter)
{
    setCountedObject(true);
    // The plotter's reference, given back in Detach.
    ObjAddRef();
}

void TDataView::Detach()
{
    TAutoIntfObjectExBase::disconnect();
    // Comes last because the object may be deleted here if no script still holds a reference.
    ObjRelease();
}

// The way to the plotter for the members of this class; on a detached object the check stops the
// call before m_plotter is used.
TPlotter &TDataView::plotter() const
{
    checkConnected();
    return *m_plotter;
}

ComPtr<IPlotter> TDataView::Parent() { return ComPtr<IPlotter>(static_cast<IPlotter *>(&plotter())); }

int32_t TDataView::BackgroundColor()
{
    return ThreadSafeGet<int32_t>([this] { return plotter().Chart().DataView()->BackgroundColor; });
}

void TDataView::setBackgroundColor(int32_t value)
{
    ThreadSafeCall([&] {
        plotter().Chart().DataView()->BackgroundColor = value;
        plotter().DataChanged();
    });
}

bool TDataView::IsBackgroundTransparent()
{
    return ThreadSafeGet<bool>([this] { return plotter().Chart().DataView()->BackgroundTransparent; });
}

void TDataView::setIsBackgroundTransparent(bool value)
{
    ThreadSafeCall([&] {
        plotter().Chart().DataView()->BackgroundTransparent = value;
        plotter().DataChanged();
    });
}

int32_t TDataView::GridLinesColor()
{
    return ThreadSafeGet<int32_t>([this] { return plotter().Chart().DataView()->GridLineColor; });
}

void TDataView::setGridLinesColor(int32_t value)
{
    ThreadSafeCall([&] {
        plotter().Chart().DataView()->GridLineColor = value;
        plotter().DataChanged();
    });
}

bool TDataView::GridLinesVisible()
{
    return ThreadSafeGet<bool>([this] { return plotter().Chart().DataView()->GridShow; });
}

void TDataView::setGridLinesVisible(bool value)
{
    // plotter() is called inside the lambda, so the connection check runs on the main thread,
    // right before the chart is written.
    ThreadSafeCall([&] {
        plotter().Chart().DataView()->GridShow = value;
        plotter().DataChanged();
    });
}
