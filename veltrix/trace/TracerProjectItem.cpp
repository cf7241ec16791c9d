/*
 * Moves a tracer's buffer, display and playback settings to and from named attributes. Saving
 * starts from an emptied item and leaves out some settings that are off or zero; loading goes
 * through the tracer's setters and mostly skips names that are missing. Both functions spell the
 * names by hand, so a renamed attribute must change in both, and items saved earlier still carry
 * the old name.
 */
#include "veltrix/trace/TracerProjectItem.h"

#include "veltrix/trace/Tracer.h"

namespace {
QString n(const char *name) { return QLatin1String(name); }

// Needs a value in v, so callers test it first. A buffer type of 7 or -1 becomes 3; a timestamp
// format of 5 becomes 0.
int inRange(std::optional<int> v, int max, int outside) { return *v < 0 || *v > max ? outside : *v; }
} // namespace

void SaveTracerToProjectItem(TTracer &t, ITraceItemAttributes &item)
{
    item.Clear();
    if (t.Filter())
        item.SetString(n("Filter"), t.Filter()->Name());
    item.SetInt(n("BufferType"), t.BufferType());
    // Attributes are signed, so a larger size is stored as 2147483647 rather than as a negative
    // number, which loading would skip.
    item.SetInt(n("BufferSize"), int(std::min<uint32_t>(t.BufferSize(), 0x7FFFFFFF)));
    item.SetInt(n("TimestampFormat"), t.TimestampFormat());
    item.SetInt(n("CanIdFormat"), t.CanIdFormat());
    item.SetBool(n("LengthFormat"), t.ShowDLC());
    item.SetInt(n("DataFormat"), t.DataFormat());
    if (t.FirstEntrySetsStartTime())
        item.SetBool(n("FirstMsgSetsStartTime"), true);
    if (t.PlaybackRepeat()) {
        item.SetBool(n("PlaybackRepeat"), true);
        if (t.PlaybackRepeatCount() > 0)
            item.SetInt(n("PlaybackRepeatCount"), t.PlaybackRepeatCount());
    }
    if (t.PlaybackRepeatPause() != 0)
        item.SetInt(n("PlaybackRepeatPause"), int(std::min<uint32_t>(t.PlaybackRepeatPause(), 0x7FFFFFFF)));
    if (t.J1939()) {
        item.SetBool(n("ShowHexPGNs"), t.ShowHexPGNs());
        item.SetBool(n("ShowHexAddresses"), t.ShowHexAddresses());
    }
}

void LoadTracerFromProjectItem(TTracer &t, const ITraceItemAttributes &item,
                               const std::function<void(const QString &)> &setFilterName)
{
    // The document is reading its settings: no change may write them back meanwhile.
    auto told = std::move(t.m_onSettingsChanged);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    t.m_onSettingsChanged = nullptr;
    if (auto v = item.String(n("Filter")); v && setFilterName)
        setFilterName(*v);
    if (auto v = item.Int(n("BufferType")))
        t.SetBufferType(TCANLogBuffer::TBufferType(inRange(v, 3, 3)));
    if (auto v = item.Int(n("BufferSize")); v && *v > 0)
        t.SetBufferSize(uint32_t(*v));
    // The older flag counts only when TimestampFormat is missing: true gives 1, false 0.
    if (auto v = item.Int(n("TimestampFormat")))
        t.SetTimestampFormat(inRange(v, 2, 0));
    else if (auto old = item.Bool(n("ShowAbsoluteTime")))
        t.SetTimestampFormat(*old ? 1 : 0);
    if (auto v = item.Int(n("CanIdFormat")))
        t.SetCanIdFormat(inRange(v, 1, 0));
    if (auto v = item.Bool(n("LengthFormat")))
        t.SetShowDLC(*v);
    if (auto v = item.Int(n("DataFormat")))
        t.SetDataFormat(inRange(v, 2, 0));
    // Saving omits this flag when it is off, so a missing one is read as false.
    t.SetFirstEntrySetsStartTime(item.Bool(n("FirstMsgSetsStartTime")).value_or(false));
    if (auto v = item.Bool(n("PlaybackRepeat")))
        t.SetPlaybackRepeat(*v);
    if (auto v = item.Int(n("PlaybackRepeatCount")); v && *v > 0)
        t.SetPlaybackRepeatCount(*v);
    if (auto v = item.Int(n("PlaybackRepeatPause")); v && *v > 0)
        t.SetPlaybackRepeatPause(uint32_t(*v));
    if (auto v = item.Bool(n("ShowHexPGNs")))
        t.SetShowHexPGNs(*v);
    if (auto v = item.Bool(n("ShowHexAddresses")))
        t.SetShowHexAddresses(*v);
    t.m_onSettingsChanged = std::move(told);
}
