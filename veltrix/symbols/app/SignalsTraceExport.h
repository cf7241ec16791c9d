// The signals' side of a trace's signal export. A trace entry decodes through
// its bus's receive symbols to a multiplexer; the signals export dialog scans
// the tracer through TTraceSignalsSource, and the chosen rows become the
// export's multiplexer list: one TExportMuxData per multiplexer, placed at its
// first occurrence, holding only the chosen signals. The trace document keeps
// the chosen full names for the next export. Statistics from a tracer decode
// the entries the same way.
#pragma once

#include "veltrix/symbols/SymbolsReadLock.h"
#include "veltrix/symbols/ui/SignalsExportModel.h"
#include "veltrix/trace/ExportMuxData.h"

#include "common/FormatSettings.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class TCANLogBuffer;
class TMultiplexer;
class TSignal;
class TTracer;

class TTraceSignalsSource final : public ISignalsExportSource
{
public:
    // The multiplexer an entry decodes to; null: the bus's receive symbols.
    using TDecoder = std::function<TMultiplexer *(const TLogEntry &entry)>;

    TTraceSignalsSource(const TCANLogBuffer &buffer, const TFormatSettings &settings, TDecoder decoder = {});

    int EntryCount() override;
    const void *MuxOf(int entry) override;
    std::vector<TSignalExportRow> RowsOf(int entry) override;

    // The export's multiplexers for rows this source listed, in the order of
    // their first occurrence; none when no row names a known multiplexer.
    std::shared_ptr<TExportMuxDataList> ExportList(const std::vector<TSignalExportRow> &chosen) const;

private:
    bool read(int entry);

    const TCANLogBuffer &m_buffer;
    TFormatSettings m_settings;
    TDecoder m_decoder;
    TLogEntry m_entry;
    int m_entryIndex = -1;
    TMultiplexer *m_mux = nullptr;
    struct TFirstEntry {
        int entry;
        TSymbolsLifetime life;
    };
    std::unordered_map<const TMultiplexer *, TFirstEntry> m_firstEntry;
};

namespace SignalsTraceExport {
// The receive multiplexer of a data frame entry on its bus; null for anything else.
TMultiplexer *MuxOfEntry(const TLogEntry &entry);
// The value text of a multiplexer's variable in a frame, without unit.
QString ValueText(const TMultiplexer &mux, int variable, const TMsgBuff &msg, const TFormatSettings &settings);

// Shows the choice; true on OK with the chosen rows. Null: the signals export dialog.
using TDialog = std::function<bool(ISignalsExportSource &source, const QStringList &preselected,
                                   std::vector<TSignalExportRow> *chosen)>;
void SetDialog(TDialog dialog);

// The signal export's choice for a tracer; none when cancelled or nothing was chosen.
std::shared_ptr<TExportMuxDataList> ChooseSignals(TTracer &tracer);
// The same choice as plain signals in the dialog's order (those the signals
// collection knows by name); none when cancelled.
std::optional<std::vector<TSignal *>> ChooseSignalList(TTracer &tracer);

// Connects the trace export, the tracer statistics and the signal selection dialogs.
void Install();
void Uninstall();
} // namespace SignalsTraceExport
