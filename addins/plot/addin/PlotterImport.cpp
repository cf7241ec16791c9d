/*
 * Reads recorded values into the plotter's channels. ImportSignals prepares a channel for each
 * signal, runs a reader, then zooms, drops unused axes and reports the change; TracerReader makes
 * such a reader from a trace. The two meet in a callback taking time, index and value: the index
 * is a position in the signal list, so the names given to TracerReader must be in the same order
 * as that list. A negative index reports progress, with the share read as the value. When the
 * callback returns false the reader stops, and the points read so far stay.
 */
#include "addins/plot/addin/PlotterImport.h"

#include "addins/plot/addin/Axes.h"
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/Veltrix6/Tracer.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace plotaddin;

namespace {

// What the user answered for the channels that already have points.
enum class TKeep { Ask, KeepAll, ClearAll };

// Shows the share read once the read takes a while; false when the user
// stopped it (Esc or Cancel).
bool stillWanted(std::unique_ptr<QProgressDialog> &progress, double share)
{
    if (!progress) {
        progress = std::make_unique<QProgressDialog>(QString(), ZentGetResourceString(Plotter_CancelButton), 0, 1000);
        progress->setWindowTitle(QStringLiteral("Plotter"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(500);
        // Otherwise the dialog would reset and hide itself on reaching its maximum of 1000.
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        // Esc rejects the dialog; for the import that is a stop.
        QObject::connect(progress.get(), &QDialog::rejected, progress.get(), &QProgressDialog::cancel);
    }
    // A share of 0.25 shows as 250 of 1000. On a modal dialog setValue also processes events: that
    // is how a click on Cancel gets through, and why other code can run in the middle of a read.
    progress->setValue(std::clamp(int(share * 1000), 0, 1000));
    return !progress->wasCanceled();
}

} // namespace

namespace PlotterImport {

// False is returned only when the user cancels the question about existing points, which is before
// the reader runs. A read stopped midway still returns true.
bool ImportSignals(TPlotter &plotter, const QString &, const QList<TPlotImportSignal> &signalList,
                   const TPlotImportReader &reader, bool separate, bool zoomX, bool zoomY)
{
    TPlotChart &chart = plotter.Chart();
    TChannels &channels = plotter.ChannelList();
    // Empty channels of other signals make room for the imported ones.
    QSet<QString> chosen;
    for (const TPlotImportSignal &s : signalList)
        chosen.insert(s.Name.toCaseFolded());
    // Runs backwards, so that removing a channel does not shift the ones still to be visited.
    for (int i = channels.GetCount() - 1; i >= 0; --i) {
        TChannel *c = channels.At(i);
        if (c->PlotChannel()->Points().Count() == 0 && !chosen.contains(c->GetSignalName().toCaseFolded()))
            channels.RemoveChannel(c);
    }

    // Guarded: while the progress shows, a script may remove a channel.
    std::vector<QPointer<TPlotChannel>> targets(size_t(signalList.size()));
    QList<TPlotYAxis *> madeAxes;
    TKeep keep = TKeep::Ask;
    // Fills targets so that entry i belongs to signal i; the reader's index selects from it
    // directly.
    for (int i = 0; i < signalList.size(); ++i) {
        const TPlotImportSignal &s = signalList[i];
        if (TChannel *existing = channels.FindSignal(s.Name)) {
            TPlotChannel *plot = existing->PlotChannel();
            if (plot->Points().Count() > 0) {
                bool clear = keep == TKeep::ClearAll;
                if (keep == TKeep::Ask) {
                    // Yes keeps the old points and adds the imported ones to them, No clears them
                    // first. The two answers for all are remembered in keep, so that later signals
                    // are not asked about.
                    const int answer = AfxMessageBox(
                        ZentFormat(Plotter_ChannelHasDataPointsFmt, {QualifiedNameToName(s.Name)}), mtConfirmation,
                        MsgButtons({mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}), QStringLiteral("Plotter"));
                    // Closing the question without an answer counts as Cancel.
                    if (answer == mrCancel || answer == mrNone)
                        return false;
                    clear = answer == mrNo || answer == mrNoToAll;
                    if (answer == mrNoToAll)
                        keep = TKeep::ClearAll;
                    else if (answer == mrYesToAll)
                        keep = TKeep::KeepAll;
                }
                if (clear)
                    plot->Points().Clear();
            }
            targets[size_t(i)] = plot;
            continue;
        }
        TChannel *made = channels.AddChannel(QString());
        made->Initialize(s.Name);
        TPlotChannel *plot = made->PlotChannel();
        if (separate) {
            TPlotYAxis *axis = chart.YAxis(chart.AddYAxis());
            axis->Title = plot->Name;
            axis->TitleShow = true;
            axis->TitleFont.Color = plot->Color;
            axis->TrackingEnabled = plotter.Logging();
            // Channels and axes are tied by name only, so the name has to be unique before the
            // channel takes it over; a shared one would put the channel on the first axis that
            // matches.
            axis->Name = plotter.YAxisList().FindUniqueAxisName(s.ShortName.isEmpty() ? plot->Name : s.ShortName);
            plot->YAxisName = axis->Name;
            // Only axes made here are listed: a signal that already had a channel stays on its old
            // axis, and the separate zoom leaves that axis alone.
            madeAxes.append(axis);
        }
        targets[size_t(i)] = plot;
    }

    {
        // Without a QApplication there can be no widgets, so progress is not shown and the read
        // runs to its end.
        const bool gui = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
        TBusyCursor busy;
        std::unique_ptr<QProgressDialog> progress;
        reader([&](double time, int index, double value) {
            if (index < 0)
                return !gui || stillWanted(progress, value);
            // NaN values are left out, and so are points whose channel has been removed since, as
            // its guarded pointer is then null.
            if (index < int(targets.size()) && !std::isnan(value))
                if (TPlotChannel *target = targets[size_t(index)].data())
                    target->AddXY(time, value);
            return true;
        });
        // Takes the dialog down before the chart is zoomed.
        progress.reset();
    }

    if (TPlotChartWidget *widget = plotter.ChartWidget()) {
        // Zooming waits until all points are in, and comes before unused axes are deleted, while
        // the pointers in madeAxes are still needed.
        if (zoomY) {
            if (separate) {
                for (TPlotYAxis *axis : madeAxes)
                    widget->ZoomToFit(axis);
            } else {
                for (const QPointer<TPlotChannel> &plot : targets)
                    for (int k = 0; plot && k < chart.YAxisCount(); ++k)
                        if (chart.YAxis(k)->Name.compare(plot->YAxisName, Qt::CaseInsensitive) == 0)
                            widget->ZoomToFit(chart.YAxis(k));
            }
        }
        if (zoomX)
            widget->ZoomToFit(chart.XAxis());
    }
    if (separate) {
        // Axes that no channel uses any more go, but always one stays.
        for (int k = chart.YAxisCount() - 1; k >= 0 && chart.YAxisCount() > 1; --k) {
            // Going backwards keeps the remaining indexes valid. With three axes and no channels,
            // axes 2 and 1 are deleted and the count of one then ends the loop with axis 0 left.
            bool used = false;
            for (int c = 0; c < chart.ChannelCount() && !used; ++c)
                used = chart.Channel(c)->YAxisName.compare(chart.YAxis(k)->Name, Qt::CaseInsensitive) == 0;
            if (!used)
                chart.DeleteYAxis(k);
        }
    }
    plotter.DataChanged();
    plotter.SetModified();
    return true;
}

TPlotImportReader TracerReader(IVTTracer *tracer, const QStringList &signalNames)
{
    // The returned function holds its own reference, so the tracer lives as long as the reader
    // does. A null tracer gives a reader that delivers nothing.
    ComPtr<IVTTracer> keep(tracer);
    return [keep, signalNames](const std::function<bool(double, int, double)> &point) {
        ComPtr<IVTMessages> entries = keep ? keep->Messages() : ComPtr<IVTMessages>();
        if (!entries)
            return;
        const double start = keep->StartTime();
        // Maps the case-folded name to its position in the list; if a name occurs twice, the later
        // position replaces the earlier one.
        QHash<QString, int> index;
        for (int i = 0; i < signalNames.size(); ++i)
            index.insert(signalNames[i].toCaseFolded(), i);
        // The chosen variables of each multiplexer, looked up on its first
        // entry: the symbols cannot change while the import reads, and most
        // entries of a trace share a few multiplexers.
        struct TChosen
        {
            ComPtr<IVTVariable> Variable;
            int Index;
        };
        struct TPlan
        {
            ComPtr<IVTMultiplexer> Mux;  // keeps the key's object alive
            std::vector<TChosen> Chosen;
        };
        QHash<IVTMultiplexer *, TPlan> plans;
        const auto planOf = [&](const ComPtr<IVTMultiplexer> &mux) -> const TPlan & {
            auto it = plans.find(mux.get());
            if (it != plans.end())
                return *it;
            TPlan plan {mux, {}};
            ComPtr<IVTVariables> variables = mux->Variables();
            const int n = variables ? variables->Count() : 0;
            // These collections count from 1, as does the one of the entries below.
            for (int v = 1; v <= n; ++v) {
                ComPtr<IVTVariable> variable = variables->Item(Variant(int32_t(v)));
                ComPtr<IVTSignal> signal = variable ? variable->Signal() : ComPtr<IVTSignal>();
                const int at = signal ? index.value(signal->Name().toCaseFolded(), -1) : -1;
                if (at >= 0)
                    plan.Chosen.push_back({variable, at});
            }
            // Plans without a chosen variable are stored too, so a multiplexer of no interest is
            // searched only once. The reference may become invalid with the next insert, so it is
            // used for the current entry only.
            return *plans.insert(mux.get(), std::move(plan));
        };
        const int count = entries->Count();
        for (int e = 1; e <= count; ++e) {
            // Progress goes out before the entry is read and also for entries that are skipped, so
            // a trace with few matching signals can still be cancelled.
            if (e % ProgressEvery == 0 && !point(0.0, -1, double(e) / count))
                return;
            ComPtr<IVTMessage> entry = entries->Item(e);
            ComPtr<IVTMultiplexer> mux = entry ? entry->Multiplexer() : ComPtr<IVTMultiplexer>();
            if (!mux)
                continue;
            const TPlan &plan = planOf(mux);
            if (plan.Chosen.empty())
                continue;
            const double time = start + double(entry->Timestamp64()) * DaysPerMicrosecond;
            // One entry yields a point for each chosen variable, all at the same time; a refused
            // point ends the whole read, not just this entry.
            for (const TChosen &c : plan.Chosen)
                if (!point(time, c.Index, c.Variable->MessageToValue(entry.get())))
                    return;
        }
    };
}

} // namespace PlotterImport
