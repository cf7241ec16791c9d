/*
 * Walks a trace buffer from one occurrence of a multiplexer to the next and refreshes the value
 * texts of its signals. FindFirst sets up an object and makes the first step; FindNextMux then
 * continues from the stored index until the buffer ends. Each hit passes through takeOccurrence,
 * which updates times and values together.
 */
#include "veltrix/trace/ExportMuxData.h"

#include "veltrix/trace/CANLogBuffer.h"

TExportSignalData::TExportSignalData(TExportMuxData *parent, const TExportSignal &signal, const QString &value)
    : m_parent(parent), m_signal(signal), m_value(value)
{
}

bool TExportSignalData::MatchesSearchText(const QString &text, bool qualified) const
{
    if (GetDisplayName(qualified).contains(text, Qt::CaseInsensitive))
        return true;
    // Part of the number is enough: "19" finds SPN 190 and SPN 1900.
    return IsJ1939() && QString::number(m_signal.spn).contains(text);
}

TExportMuxData::TExportMuxData(const TCANLogBuffer *buffer, std::shared_ptr<IExportMux> mux,
                               const std::vector<TExportSignal> &signalList, uint32_t index, const TLogEntry &occurrence,
                               const TFormatSettings &settings)
    : m_buffer(buffer), m_mux(std::move(mux)), m_dwIndex(index)
{
    for (const TExportSignal &s : signalList)
        m_signalData.push_back(std::make_unique<TExportSignalData>(this, s, QString()));
    // Must follow the loop, as the values are written into the items created there.
    takeOccurrence(occurrence, settings);
}

TExportMuxData::TExportMuxData(const TExportMuxData &data)
    : m_buffer(data.m_buffer), m_mux(data.m_mux), m_dwIndex(data.m_dwIndex), m_timeOffset(data.m_timeOffset),
      m_timeDiff(data.m_timeDiff), m_bEOF(data.m_bEOF)
{
    // The items are built anew because each points to its parent, which here must be the copy.
    // Values and position carry over, so the copy steps on from the same occurrence.
    for (const auto &s : data.m_signalData)
        if (s->IsSelected()) {
            m_signalData.push_back(std::make_unique<TExportSignalData>(this, s->Signal(), s->Value()));
            m_signalData.back()->SetIsSelected(true);
        }
}

std::unique_ptr<TExportMuxData> TExportMuxData::FindFirst(const TCANLogBuffer *buffer, std::shared_ptr<IExportMux> mux,
                                                          const std::vector<TExportSignal> &signalList,
                                                          const TFormatSettings &settings)
{
    std::unique_ptr<TExportMuxData> d(new TExportMuxData);
    d->m_buffer = buffer;
    d->m_mux = std::move(mux);
    for (const TExportSignal &s : signalList)
        d->m_signalData.push_back(std::make_unique<TExportSignalData>(d.get(), s, QString()));
    d->FindNextMux(settings);
    if (d->m_bEOF)
        return nullptr;
    return d;
}

void TExportMuxData::takeOccurrence(const TLogEntry &entry, const TFormatSettings &settings)
{
    const uint64_t start = m_buffer->StartTime();
    const uint64_t offset = entry.Time() >= start ? entry.Time() - start : 0;
    // With a start of 100, entries at 150, 180 and 170 give offsets 50, 80, 70 and differences 50,
    // 30, 0. The first difference counts from the trace start.
    m_timeDiff = offset >= m_timeOffset ? offset - m_timeOffset : 0;  // unsorted traces step back
    m_timeOffset = offset;
    for (const auto &s : m_signalData)
        if (s->Signal().variable >= 0)
            s->SetValue(m_mux->ValueText(s->Signal().variable, *entry.MsgBuff(), settings));
}

void TExportMuxData::FindNextMux(const TFormatSettings &settings)
{
    if (m_bEOF)
        return;
    TLogEntry e;
    const uint64_t n = m_buffer->Count();
    while (true) {
        if (m_dwIndex >= n || !m_buffer->GetEntry(m_dwIndex, e)) {
            m_bEOF = true;
            return;
        }
        // Advanced before the test, so a hit is not found again by the next call.
        ++m_dwIndex;
        if (e.IsDataFrame() && m_mux->IsOccurrence(e)) {
            takeOccurrence(e, settings);
            return;
        }
    }
}
