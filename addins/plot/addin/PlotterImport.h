#pragma once
// Importing signal values of a trace into a plotter: the channels of the
// chosen signals (asking whether a channel keeps the points it has), a Y
// axis of its own per new channel when wanted, the points read from the
// trace once, entry by entry, and the zooms. The trace is read through a
// reader, so that the host's tracer (ImportFromTracer) and tests feed the
// same algorithm.

#include <QString>
#include <QStringList>

#include <functional>

struct IEnumVARIANT;
struct IVTTracer;
class TPlotter;

struct TPlotImportSignal
{
    QString Name;       // the host signal's qualified name
    QString ShortName;
};

// Hands every (time as a date-time, signal index, value) of the trace to
// `point`; the import skips NaN values. Stops early when `point` answers false.
// Now and then an index of -1 reports progress in place of a point: value is
// the share of the trace read so far (0..1); false to it stops as well.
using TPlotImportReader = std::function<void(const std::function<bool(double, int, double)> &point)>;

namespace PlotterImport {

// Entries between two progress reports of the tracer's reader.
inline constexpr int ProgressEvery = 4096;

// Days per microsecond of a trace entry's time stamp.
inline constexpr double DaysPerMicrosecond = 1.157407407407e-11;

// The algorithm; false when the user cancelled at a channel's question. A
// long read shows its progress; Esc or Cancel there stops it, keeping the
// points read so far.
bool ImportSignals(TPlotter &plotter, const QString &traceDocName, const QList<TPlotImportSignal> &signalList,
                   const TPlotImportReader &reader, bool separate, bool zoomX, bool zoomY);

// The host's tracer as a reader over the chosen signals (their variables'
// values in every entry that has a multiplexer).
TPlotImportReader TracerReader(IVTTracer *tracer, const QStringList &signalNames);

} // namespace PlotterImport
