/*
 * Turns the occurrences of the chosen multiplexers into CSV rows in one of two layouts, picked by
 * the settings' time column. With individual time columns the trace itself is not read here; each
 * row takes the current occurrence of every multiplexer and then steps them all. With a common one
 * the buffer is walked and the multiplexer that an entry belongs to supplies the row. Both read
 * values before the first FindNextMux, so on entry each multiplexer must already stand on its
 * first occurrence.
 */
#include "veltrix/trace/SignalExport.h"

#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/ExportFile.h"

namespace {

struct TSignalParams {
    TExportTimeFormat timeFormat;
    QChar decimal;
    QChar separator;
    TFormatSettings format;
    double startDateTime;
    QString timeFormatText;
    bool differential;
};

QString timeHeading(TExportTimeFormat f)
{
    switch (f) {
    case etfRelativeMilliseconds: return QStringLiteral("(Time Offset[ms])");
    case etfRelativeSeconds: return QStringLiteral("(Time Offset[s])");
    case etfDifferentialMilliseconds: return QStringLiteral("(Time Difference[ms])");
    case etfDifferentialSeconds: return QStringLiteral("(Time Difference[s])");
    default: return QStringLiteral("(Time)");
    }
}

QString timeText(const TSignalParams &p, uint64_t value)
{
    return FormatExportTime(p.timeFormat, value, p.decimal, p.startDateTime, p.timeFormatText);
}

// Takes off empty fields at the end of a row when asked to: "1,2,,," becomes "1,2".
void writeRow(TExportFile &f, QString row, QChar separator, bool trimTrailing)
{
    if (trimTrailing)
        while (row.endsWith(separator))
            row.chop(1);
    AppendUtf8(f.Buffer(), row);
    f.EndLine();
}

} // namespace

TTraceExportResult ExportDataSignalsCSV(const TTraceExportJob &job, TExportMuxDataList &muxes)
{
    TTraceExportResult r;
    if (!job.buffer || !job.settings || job.buffer->IsEmpty() || muxes.empty())
        return r;
    static const TTraceExportHost kNoHost;
    const TTraceExportHost &host = job.host ? *job.host : kNoHost;
    const IExportSettings &s = *job.settings;
    TSignalParams p;
    p.timeFormat = s.TimeFormat();
    p.decimal = GetExportDecimalSeparator(s, host.localeDecimalSeparator);
    p.separator = GetExportColumnSeparator(s, host.localeDecimalSeparator);
    // With a comma for both, 1,5 would read as two columns; the decimal separator gives way.
    if (p.decimal == u',' && p.separator == u',')
        p.decimal = u'.';
    p.format = FormatSettings();
    // FindNextMux gets this format; the time texts use p.decimal directly.
    p.format.DecimalSeparator = p.decimal;
    p.startDateTime = job.buffer->StartDateTime();
    p.timeFormatText = host.timeFormat;
    p.differential = p.timeFormat == etfDifferentialMilliseconds || p.timeFormat == etfDifferentialSeconds;
    const bool qualified = s.QualifiedSignalNames();

    TExportFile f;
    if (!f.Open(job.fileName, r.error)) {
        r.ok = false;
        return r;
    }
    const uint64_t count = job.buffer->Count();
    auto stopped = [&] { return job.stop && job.stop->load(std::memory_order_relaxed); };
    auto name = [&](const TExportSignalData &d) { return d.GetDisplayName(qualified); };

    if (s.TimeColumn() == tcIndividual) {
        if (s.ColumnHeadings()) {
            QStringList h;
            for (const auto &m : muxes)
                for (const auto &d : m->SignalData()) {
                    h << name(*d) + timeHeading(p.timeFormat);
                    h << (d->Signal().unit.isEmpty() ? name(*d) + QStringLiteral("(Y)")
                                                     : QStringLiteral("%1[%2]").arg(name(*d), d->Signal().unit));
                }
            writeRow(f, h.join(p.separator), p.separator, false);
        }
        // Rows go on until the longest-running multiplexer has ended.
        auto anyLeft = [&] {
            for (const auto &m : muxes)
                if (!m->IsEOF())
                    return true;
            return false;
        };
        while (anyLeft() && !f.Failed()) {
            if (stopped()) {
                r.stopped = true;
                break;
            }
            QString row;
            bool first = true;
            auto add = [&](const QString &field) {
                if (!first)
                    row += p.separator;
                first = false;
                row += field;
            };
            for (const auto &m : muxes)
                for (const auto &d : m->SignalData()) {
                    // An ended multiplexer still fills its two fields per signal, time and value,
                    // so that those behind it stay in their columns.
                    if (m->IsEOF()) {
                        add({});
                        add({});
                    } else {
                        add(timeText(p, p.differential ? m->TimeDiff() : m->TimeOffset()));
                        add(d->Value());
                    }
                }
            writeRow(f, row, p.separator, true);
            ++r.lines;
            // An ended multiplexer counts as the whole trace: of two over 1000 entries, one ended
            // and one at 500 give 1500 * 100 / 2000 = 75 percent.
            uint64_t positions = 0;
            for (const auto &m : muxes) {
                m->FindNextMux(p.format);
                positions += m->IsEOF() ? count : m->Index();
            }
            if (job.progress)
                job.progress->store(int(positions * 100 / (count * muxes.size())), std::memory_order_relaxed);
        }
    } else {
        if (s.ColumnHeadings()) {
            QStringList h{TTraceExportSettings::GetCSVTimeRowCaption(p.timeFormat)};
            for (const auto &m : muxes)
                for (const auto &d : m->SignalData())
                    h << (d->Signal().unit.isEmpty() ? name(*d)
                                                     : QStringLiteral("%1 [%2]").arg(name(*d), d->Signal().unit));
            writeRow(f, h.join(p.separator), p.separator, false);
        }
        TLogEntry e;
        uint64_t lastOffset = 0;
        const uint64_t start = job.buffer->StartTime();
        for (uint64_t i = 0; i < count && !f.Failed(); ++i) {
            if (stopped()) {
                r.stopped = true;
                break;
            }
            if (!job.buffer->GetEntry(i, e))
                break;  // an unreadable entry ends the export
            if (!e.IsDataFrame())
                continue;
            QStringList fields;
            for (const auto &m : muxes) {
                // Only the first multiplexer that matches makes a row. Those before it leave one
                // empty field per signal and those behind it none: with A of two signals and B of
                // one, B's row is "time,,,b" and A's is "time,a1,a2".
                if (m->IsEOF() || !m->Multiplexer()->IsOccurrence(e)) {
                    for (size_t k = 0; k < m->SignalData().size(); ++k)
                        fields << QString();
                    continue;
                }
                const uint64_t offset = e.Time() >= start ? e.Time() - start : 0;
                // lastOffset starts at 0, so the first difference is the offset from the trace
                // start: occurrences at 1000 and 1500 microseconds show 1000 and 500.
                const uint64_t shown = p.differential ? (offset >= lastOffset ? offset - lastOffset : 0) : offset;
                lastOffset = offset;
                // Prepended, because empty fields of earlier multiplexers may already be in the
                // list.
                fields.prepend(timeText(p, shown));
                for (const auto &d : m->SignalData())
                    fields << d->Value();
                // Steps on only after the values were read, as Value() belongs to the position the
                // multiplexer stands on.
                m->FindNextMux(p.format);
                // A row that would hold nothing but the time is left out.
                if (fields.size() > 1) {
                    writeRow(f, fields.join(p.separator), p.separator, false);
                    ++r.lines;
                }
                break;
            }
            if (job.progress)
                job.progress->store(int((i + 1) * 100 / count), std::memory_order_relaxed);
        }
    }
    if (!f.Commit(r.error)) {
        r.ok = false;
        return r;
    }
    r.written = true;
    return r;
}
