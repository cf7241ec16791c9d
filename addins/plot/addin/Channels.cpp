/*
 * Connects chart channels to the host's signals and offers them to scripts as automation objects.
 * Initialize looks a signal up by name and registers the channel for callbacks; from then on
 * OnChangeValue appends points while logging is on, and CheckUpdate repeats the value when no
 * change has come for a whole interval. The signal's name outlives the signal, so a channel can be
 * bound again when symbols are activated. The collection follows the chart: adding and removing go
 * through the chart, whose notifications create and release the objects.
 */
#include "addins/plot/addin/Channels.h"

#include "addins/plot/addin/Axes.h"
#include "addins/plot/addin/ItemIndex.h"
#include "addins/plot/addin/PlotThreads.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/model/PlotDefaults.h"
#include "common/automation/Enum_Impl.h"
#include "typelibs/Veltrix6/Documents.h"

#include <QFileInfo>

#include <cmath>
#include <vector>

using PlotThreads::ThreadSafeCall;
using PlotThreads::ThreadSafeGet;

namespace {

// The kind of a signal's source that is a variable of a symbol file.
const QLatin1String kVariableSourceKind("{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}");

// Goes by pointer, not by name, since names may repeat. The result counts from 0, and -1 means the
// channel is not in this chart.
int plotIndexOf(TPlotChart &chart, const TPlotChannel *channel)
{
    for (int i = 0; i < chart.ChannelCount(); ++i)
        if (chart.Channel(i) == channel)
            return i;
    return -1;
}

} // namespace

QString QualifiedNameToName(const QString &name)
{
    // Keeps what follows the last dot: "Net.Engine.Speed" gives "Speed", and a name without a dot
    // comes back whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

// ---------------------------------------------------------------------------
// TChannel

TChannel::TChannel(TChannels *collection, TPlotChannel *plotChannel, TPlotter *plotter)
    : TAutoIntfObjectEx(&Plot6TypeLib(), IID_IChannel), m_collection(collection), m_PlotChannel(plotChannel),
      m_plotter(plotter)
{
}

TChannel::~TChannel()
{
    // Reset writes to the chart channel, so it is skipped once Detach has cleared the pointer.
    if (m_PlotChannel)
        Reset();
}

void TChannel::Detach()
{
    // Has to run while m_PlotChannel is still set, because Reset writes its title and signal name.
    // It also ends the signal's callbacks before the object is disconnected.
    Reset();
    TAutoIntfObjectExBase::disconnect();
    m_PlotChannel = nullptr;
}

QString TChannel::Name()
{
    return ThreadSafeGet<QString>([this] { return m_PlotChannel->Name; });
}

void TChannel::setName(const QString &value)
{
    ThreadSafeCall([&] {
        // A new spelling of the channel's own name is accepted directly; the unique-name search
        // would meet this very channel and add a suffix.
        if (m_PlotChannel->Name.compare(value, Qt::CaseInsensitive) == 0)
            m_PlotChannel->Name = value;
        else
            m_PlotChannel->Name = m_collection->FindUniqueChannelName(value);
        m_plotter->DataChanged();
    });
}

ComPtr<IChannels> TChannel::Collection() { return ComPtr<IChannels>(static_cast<IChannels *>(m_collection)); }

ComPtr<IVTSignal> TChannel::Signal()
{
    return ThreadSafeGet<ComPtr<IVTSignal>>([this] { return m_pSignal; });
}

void TChannel::setSignal(IVTSignal *value)
{
    if (!value)
        return;
    // Passes on just the name. Initialize looks it up in the host's list again, so the bound
    // object is the one the host returns, not necessarily the one passed in.
    ThreadSafeCall([&] { Initialize(value->Name()); });
}

void TChannel::Remove()
{
    ThreadSafeCall([this] {
        // The last channel stays: with one channel left the call does nothing and reports no
        // error.
        if (m_collection->GetCount() >= 2)
            m_collection->RemoveChannel(this);
    });
}

QString TChannel::Title()
{
    return ThreadSafeGet<QString>([this] { return m_PlotChannel->TitleText; });
}

void TChannel::setTitle(const QString &value)
{
    ThreadSafeCall([&] {
        m_PlotChannel->TitleText = value;
        m_plotter->DataChanged();
    });
}

bool TChannel::IsVisible()
{
    return ThreadSafeGet<bool>([this] { return m_PlotChannel->Visible; });
}

void TChannel::setIsVisible(bool value)
{
    ThreadSafeCall([&] {
        m_PlotChannel->Visible = value;
        m_plotter->DataChanged();
    });
}

int32_t TChannel::Color()
{
    return ThreadSafeGet<int32_t>([this] { return m_PlotChannel->Color; });
}

void TChannel::setColor(int32_t value)
{
    ThreadSafeCall([&] {
        // Keeps the lower 24 bits: 0x7F102030 is stored as 0x00102030.
        m_PlotChannel->Color = value & 0x00FFFFFF;
        m_plotter->DataChanged();
    });
}

int32_t TChannel::DataCount()
{
    return ThreadSafeGet<int32_t>([this] { return int32_t(m_PlotChannel->Points().Count()); });
}

double TChannel::DataX(int32_t Index)
{
    return ThreadSafeGet<double>([&] {
        const TPlotPointStore &points = m_PlotChannel->Points();
        // A negative index or one past the end reads as 0.0, which a script cannot tell from a
        // stored zero; DataCount gives the valid range.
        return Index >= 0 && uint64_t(Index) < points.Count() ? points.X(uint64_t(Index)) : 0.0;
    });
}

double TChannel::DataY(int32_t Index)
{
    return ThreadSafeGet<double>([&] {
        const TPlotPointStore &points = m_PlotChannel->Points();
        return Index >= 0 && uint64_t(Index) < points.Count() ? points.Y(uint64_t(Index)) : 0.0;
    });
}

void TChannel::Clear()
{
    ThreadSafeCall([this] {
        m_PlotChannel->Points().Clear();
        m_plotter->DataChanged();
    });
}

ComPtr<IYAxis> TChannel::YAxis()
{
    return ThreadSafeGet<ComPtr<IYAxis>>([this] {
        // The link to an axis is its name, so a channel whose axis name matches no object gives
        // null.
        TAxis *axis = m_plotter->YAxisList().FindAxis(m_PlotChannel->YAxisName);
        return axis ? ComPtr<IYAxis>(static_cast<IYAxis *>(axis)) : ComPtr<IYAxis>();
    });
}

void TChannel::setYAxis(IYAxis *value)
{
    if (!value)
        return;
    const QString name = value->Name();
    ThreadSafeCall([&] {
        TPlotChart &chart = m_plotter->Chart();
        for (int i = 0; i < chart.YAxisCount(); ++i)
            if (chart.YAxis(i)->Name.compare(name, Qt::CaseInsensitive) == 0) {
                // Takes the chart's own spelling of the name. If this chart has no axis of that
                // name, the channel keeps its present one and no change is reported.
                m_PlotChannel->YAxisName = chart.YAxis(i)->Name;
                m_plotter->DataChanged();
                return;
            }
    });
}

void TChannel::AddData(double X, double Y)
{
    ThreadSafeCall([&] {
        // Data from a script is added whether or not logging is on, unlike the values that arrive
        // through OnChangeValue.
        m_PlotChannel->AddXY(X, Y);
        m_plotter->DataChanged();
    });
}

void TChannel::registerSignal()
{
    // The flag keeps the channel from registering twice with the same signal, so Initialize may
    // call this on every rebind.
    if (m_pSignal && !m_fCallbackRegistered) {
        m_pSignal->RegisterCallback(static_cast<IVTSignalCallback *>(this));
        m_fCallbackRegistered = true;
    }
}

// Must run while m_pSignal still holds the signal that was registered; once the pointer is
// replaced, the old signal could no longer be told to stop calling.
void TChannel::unregisterSignal()
{
    if (m_pSignal && m_fCallbackRegistered)
        m_pSignal->UnregisterCallback(static_cast<IVTSignalCallback *>(this));
    m_fCallbackRegistered = false;
}

void TChannel::takeOverNames()
{
    if (!m_pSignal)
        return;
    m_strSignalName = m_pSignal->Name();
    m_PlotChannel->TitleText = m_pSignal->ShortName();
}

void TChannel::Initialize(const QString &signalName)
{
    IVTSignals *signalList = m_plotter->HostSignals();
    ComPtr<IVTSignal> found;
    if (signalList && !signalName.isEmpty()) {
        try {
            found = signalList->Item(Variant(signalName));
        } catch (const std::exception &) {
            found = {};  // unknown to the host: the name is kept for later
        }
    }
    // Binding to the same signal again keeps the registration. For a different one the old
    // callback is removed before m_pSignal is overwritten.
    if (found.get() != m_pSignal.get()) {
        unregisterSignal();
        m_pEnum = {};
    }
    m_pSignal = found;
    if (m_pSignal) {
        // Compared with the previous name, so this has to precede the assignment of
        // m_strSignalName below. Rebinding under the same name keeps a title the user has set.
        if (signalName != m_strSignalName && !m_plotter->IsInitializing())
            takeOverNames();
        registerSignal();
        // The assignment inside the condition is intended: it stores the signal's value texts and
        // goes on only if there are some.
        if ((m_pEnum = m_pSignal->Enum())) {
            ComPtr<IDispatch> source = m_pSignal->Source();
            ComPtr<IVTVariable> variable = source && m_pSignal->SourceKind().compare(kVariableSourceKind, Qt::CaseInsensitive) == 0
                                               ? source.as<IVTVariable>()
                                               : ComPtr<IVTVariable>();
            if (variable) {
                // Kept for TranslateSignalValue, which turns a displayed value back into the raw
                // number that the texts are listed under.
                m_dFactor = variable->Factor();
                m_dOffset = variable->Offset();
            }
        }
    }
    // Stored even when the host did not know the signal, so that OnSymbolsActivate can try the
    // same name later.
    m_strSignalName = signalName;
    if (!signalName.isEmpty() && !m_plotter->IsInitializing()) {
        const QString shortName = QualifiedNameToName(signalName);
        // Rebinding keeps the channel's own name rather than giving it "_1".
        if (m_PlotChannel->Name.compare(shortName, Qt::CaseInsensitive) != 0)
            m_PlotChannel->Name = m_collection->FindUniqueChannelName(shortName);
    } else if (signalName.isEmpty()) {
        // Without a signal the channel is named by its place, counted from 1: the channel at index
        // 2 becomes "Channel 3".
        m_PlotChannel->Name = QStringLiteral("Channel %1").arg(plotIndexOf(m_plotter->Chart(), m_PlotChannel) + 1);
    }
    m_PlotChannel->SignalName = m_strSignalName;
    m_plotter->DataChanged();
}

// Undoes the binding but leaves the recorded points alone. The callback goes first, while the
// signal is still known, and the title falls back to the channel's name.
void TChannel::Reset()
{
    unregisterSignal();
    m_pSignal = {};
    m_pEnum = {};
    m_PlotChannel->TitleText = m_PlotChannel->Name;
    m_strSignalName.clear();
    m_PlotChannel->SignalName.clear();
}

// The receive path's share: a value, a time, one append into the chunked
// store (a new chunk only every 8192 points) and a mark for the next frame.
void TChannel::OnChangeValue(IVTSignal *pSignal)
{
    if (!m_pSignal || !pSignal || !m_plotter->Logging())
        return;
    const double value = pSignal->Value();
    // NaN stands for no usable value and is not recorded.
    if (std::isnan(value))
        return;
    const double time = pSignal->ValueChangeTime();
    m_PlotChannel->AddXY(time, value);
    // Restarts the interval that CheckUpdate measures, so a signal that changes often gets no
    // repeated points in between.
    m_LastValueChange = time;
    m_plotter->DataChanged();
}

// Drops the signal but, unlike Reset, keeps its name here and in the chart channel, which lets
// OnSymbolsActivate find it again.
void TChannel::OnRemove(IVTSignal *)
{
    unregisterSignal();
    m_pSignal = {};
    m_pEnum = {};
}

void TChannel::OnChange(IVTSignal *pSignal)
{
    if (!pSignal || !m_pSignal)
        return;
    // Follows a renamed signal, so that later look-ups by name use the new one. The channel's own
    // Name is left as it is.
    m_strSignalName = m_pSignal->Name();
    m_PlotChannel->SignalName = m_strSignalName;
    m_PlotChannel->TitleText = m_pSignal->ShortName();
    m_plotter->DataChanged();
}

void TChannel::CheckUpdate(double t)
{
    // Both times must be in the same unit as the interval. With the last point at 10.0 and an
    // interval of 0.25, t = 10.125 adds nothing and t = 10.25 repeats the current value, which
    // carries a constant signal's line onward.
    if (!m_pSignal || !m_plotter->Logging() || t - m_LastValueChange < m_plotter->UpdateIntervalDays())
        return;
    const double value = m_pSignal->Value();
    if (std::isnan(value))
        return;
    m_PlotChannel->AddXY(t, value);
    m_LastValueChange = t;
    m_plotter->DataChanged();
}

void TChannel::CutDataLeft(double toX)
{
    const TPlotPointStore &points = m_PlotChannel->Points();
    std::vector<TPlotPoint> kept;
    bool removed = false;
    if (points.Count() > 0 && points.ValueCount() > 0) {
        double minX = points.X(0);
        // Scans the whole store, since scripts can add points in any X order through AddData.
        for (uint64_t i = 1; i < points.Count(); ++i)
            minX = std::min(minX, points.X(i));
        if (minX < toX) {
            // With X values 1, 2, 3, 4 and toX = 2, the points at 3 and 4 stay. Null points are
            // dropped as well, wherever they lie.
            for (uint64_t i = 0; i < points.Count(); ++i)
                if (points.X(i) > toX && !points.IsNull(i))
                    kept.push_back(points.Point(i));
            removed = kept.size() < points.Count();
        }
    }
    if (removed) {
        // The points to keep were copied first, because Clear empties the store that they are read
        // from.
        m_PlotChannel->Points().Clear();
        for (const TPlotPoint &p : kept)
            m_PlotChannel->AddXY(p.X, p.Y);
    }
    afterCut(removed);
}

void TChannel::CutDataRight(double fromX)
{
    const TPlotPointStore &points = m_PlotChannel->Points();
    std::vector<TPlotPoint> kept;
    bool removed = false;
    if (points.Count() > 0) {
        double maxX = points.X(0);
        for (uint64_t i = 1; i < points.Count(); ++i)
            maxX = std::max(maxX, points.X(i));
        if (maxX > fromX) {
            // Keeps the leading run up to and including fromX: with X values 1, 2, 3, 4 and fromX
            // = 3, the first three stay. The loop ends at the first point beyond the limit, so
            // whatever is stored after it goes too.
            for (uint64_t i = 0; i < points.Count() && points.X(i) <= fromX; ++i)
                if (!points.IsNull(i))
                    kept.push_back(points.Point(i));
            removed = kept.size() < points.Count();
        }
    }
    if (removed) {
        m_PlotChannel->Points().Clear();
        for (const TPlotPoint &p : kept)
            m_PlotChannel->AddXY(p.X, p.Y);
    }
    afterCut(removed);
}

// A cut that removed nothing leaves the document's state as it was: marking
// it saved would hide an earlier change.
void TChannel::afterCut(bool removed)
{
    m_plotter->DataChanged();
    if (removed)
        m_plotter->SetModified();
}

// Replaces a displayed number by its text. The argument is written on success alone, so on false
// the caller still has the original string.
bool TChannel::TranslateSignalValue(QString &value)
{
    if (!m_pEnum)
        return false;
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    double raw = number;
    if (m_dFactor != 0.0)
        raw = (number - m_dOffset) / m_dFactor;
    else if (m_pSignal && m_pSignal->SourceKind().compare(kVariableSourceKind, Qt::CaseInsensitive) == 0)
        return false;  // a variable whose factor is 0 gives no value a text
    // Infinity equals its own floor, so it needs the separate finiteness test before the
    // conversion to an integer.
    if (raw != std::floor(raw) || !std::isfinite(raw))
        return false;
    const QString text = m_pEnum->FindString(int32_t(raw));
    if (text.isEmpty())
        return false;
    value = text;
    return true;
}

QString TChannel::GetSignalShortName()
{
    // Without a bound signal the short name is cut from the stored one, so the channel can still
    // be labelled.
    return m_pSignal ? m_pSignal->ShortName() : QualifiedNameToName(m_strSignalName);
}

void TChannel::LoadUserDefaultSettings(int index)
{
    const QString file = PlotDefaults::UserDefaultsFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Whether the file has Channel<index>.Visible: a probe of either value changes.
    TPlotChannel probe(&m_plotter->Chart());
    probe.Visible = false;
    // A missing entry leaves the probe as it was. A stored "true" shows up in this first load,
    // which starts from false, and a stored "false" in the second, which starts from true; if
    // neither load flips the value, the file has no entry for this index.
    PlotDefaults::LoadChannelDefaults(file, index, probe);
    bool own = probe.Visible;
    probe.Visible = true;
    PlotDefaults::LoadChannelDefaults(file, index, probe);
    own = own || !probe.Visible;
    if (own) {
        PlotDefaults::LoadChannelDefaults(file, index, *m_PlotChannel);
        return;
    }
    // Channel 0's look, but the colour the chart chose for this one.
    const int color = m_PlotChannel->Color;
    PlotDefaults::LoadChannelDefaults(file, 0, *m_PlotChannel);
    m_PlotChannel->Color = color;
}

// ---------------------------------------------------------------------------
// TChannels

TChannels::TChannels(TPlotter *plotter) : TAutoIntfObjectEx(&Plot6TypeLib(), IID_IChannels), m_plotter(plotter) {}

TChannels::~TChannels() { Clear(); }

ComPtr<IChannel> TChannels::Item(const Variant &Index)
{
    return ThreadSafeGet<ComPtr<IChannel>>([&] {
        const int i = ItemIndexOf(Index, GetCount(), [this](const QString &name) {
            for (int k = 0; k < GetCount(); ++k)
                if (m_channels[k]->PlotChannel()->Name.compare(name, Qt::CaseInsensitive) == 0)
                    return k;
            return -1;
        });
        return i < 0 ? ComPtr<IChannel>() : ComPtr<IChannel>(static_cast<IChannel *>(m_channels[i]));
    });
}

ComPtr<IPlotter> TChannels::Parent() { return ComPtr<IPlotter>(static_cast<IPlotter *>(m_plotter)); }

int32_t TChannels::Count()
{
    return ThreadSafeGet<int32_t>([this] { return int32_t(GetCount()); });
}

ComPtr<IChannel> TChannels::Add(const Variant &vName)
{
    // Anything but a string means no name, and the channel keeps the one the chart gave it.
    const QString name = vName.valueType() == VT_BSTR ? vName.dereferenced().toString() : QString();
    return ThreadSafeGet<ComPtr<IChannel>>([&] {
        TChannel *channel = AddChannel(name);
        return channel ? ComPtr<IChannel>(static_cast<IChannel *>(channel)) : ComPtr<IChannel>();
    });
}

ComPtr<IUnknown> TChannels::NewEnum()
{
    return ThreadSafeGet<ComPtr<IUnknown>>([this] {
        QList<IChannel *> items;
        for (TChannel *c : m_channels)
            items.append(static_cast<IChannel *>(c));
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IChannels *>(this), items));
    });
}

TChannel *TChannels::AddChannel(const QString &name)
{
    TPlotChart &chart = m_plotter->Chart();
    const bool wasInitializing = m_plotter->IsInitializing();
    m_plotter->SetInitializing(true);
    // Restores the flag on every way out, exceptions included. It goes back to the former value
    // rather than to false, so an outer initialization stays in force.
    struct TRestore {
        TPlotter *p;
        bool v;
        ~TRestore() { p->SetInitializing(v); }
    } restore {m_plotter, wasInitializing};
    const int index = chart.AddChannel();
    TPlotChannel *plotChannel = chart.Channel(index);
    if (!name.isEmpty())
        plotChannel->Name = name;
    plotChannel->MarkersTurnOffLimit = 1000;
    // Named axes, so that the axis objects find the channel as the chart draws it.
    if (plotChannel->YAxisName.isEmpty() && chart.YAxisCount())
        plotChannel->YAxisName = chart.YAxis(0)->Name;
    if (plotChannel->XAxisName.isEmpty())
        plotChannel->XAxisName = chart.XAxis()->Name;
    // Fetches the object made for the new chart channel by OnAddPlotChannel; null if the insert
    // produced none.
    TChannel *channel = FindChannel(plotChannel);
    if (channel)
        channel->LoadUserDefaultSettings(index);
    m_plotter->DataChanged();
    return channel;
}

TChannel *TChannels::AddPlotChannel(TPlotChannel *plotChannel)
{
    auto *channel = new TChannel(this, plotChannel, m_plotter);
    // Counted: the list holds one reference, a script that took the object holds its own.
    channel->setCountedObject(true);
    channel->ObjAddRef();
    m_channels.append(channel);
    return channel;
}

void TChannels::OnAddPlotChannel(TPlotChannel *plotChannel)
{
    TChannel *channel = AddPlotChannel(plotChannel);
    // A channel that comes with a loading document keeps the settings it brings.
    if (!m_plotter->IsLoading())
        channel->LoadUserDefaultSettings(plotIndexOf(m_plotter->Chart(), plotChannel));
}

void TChannels::RemoveChannel(TChannel *channel)
{
    TPlotChart &chart = m_plotter->Chart();
    // The object is not taken off the list here; that is left to the chart's notification, so
    // removals started in the chart end the same way.
    const int index = plotIndexOf(chart, channel->PlotChannel());
    if (index >= 0)
        chart.DeleteChannel(index);  // the chart's removal reaches OnRemovePlotChannel
    m_plotter->DataChanged();
}

void TChannels::OnRemovePlotChannel(TChannel *channel)
{
    // Off the list first, so that look-ups no longer find it; the release comes last, since it may
    // delete the object.
    m_channels.removeOne(channel);
    channel->Detach();
    channel->ObjRelease();
}

TChannel *TChannels::FindChannel(const TPlotChannel *plotChannel) const
{
    for (TChannel *c : m_channels)
        if (c->PlotChannel() == plotChannel)
            return c;
    return nullptr;
}

TChannel *TChannels::FindChannel(const QString &name) const
{
    for (TChannel *c : m_channels)
        if (c->PlotChannel()->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TPlotChannel *TChannels::FindPlotChannel(IVTSignal *signal) const
{
    for (TChannel *c : m_channels)
        if (c->BoundSignal() == signal)
            return c->PlotChannel();
    return nullptr;
}

TChannel *TChannels::FindSignal(const QString &name) const
{
    for (TChannel *c : m_channels)
        if (c->GetSignalName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QString TChannels::FindUniqueChannelName(const QString &baseName) const
{
    // If "Speed" is taken the next try is "Speed_1", up to "Speed_99". When all are in use the
    // base name is returned, duplicate or not.
    for (int n = 0; n < 100; ++n) {
        const QString candidate = n == 0 ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(n);
        if (!FindChannel(candidate))
            return candidate;
    }
    return baseName;
}

bool TChannels::HasData() const
{
    for (TChannel *c : m_channels)
        if (c->PlotChannel()->Points().Count() > 0)
            return true;
    return false;
}

void TChannels::ResetChannels()
{
    // Unbinds the channels from their signals; the channels themselves and their points remain.
    for (TChannel *c : m_channels)
        c->Reset();
}

void TChannels::Clear()
{
    // The list is emptied before the objects are let go, so a look-up made during Detach cannot
    // meet a half-released channel. The chart's own channels are not deleted.
    const QList<TChannel *> all = std::exchange(m_channels, {});
    for (TChannel *c : all) {
        c->Detach();
        c->ObjRelease();
    }
}

void TChannels::SetLastValueChange(double t)
{
    // Sets a common starting point for the intervals that CheckUpdate measures.
    for (TChannel *c : m_channels)
        c->SetLastValueChange(t);
}

void TChannels::OnSymbolsActivate()
{
    for (TChannel *c : m_channels)
        if (!c->GetSignalName().isEmpty() && c->PlotChannel())
            c->Initialize(c->GetSignalName());
}
