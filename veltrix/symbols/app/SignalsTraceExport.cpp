/*
 * Lets the user pick signals that occur in a trace and prepares them for export.
 * TTraceSignalsSource decodes entries to multiplexers and offers their signals as rows to the
 * dialog; ExportList then groups the chosen rows by multiplexer into export data. ChooseSignals
 * and ChooseSignalList run this sequence and store the choice on the trace document as the next
 * preselection. Install also gives signal automation its trace values and selection dialogs.
 */
#include "veltrix/symbols/app/SignalsTraceExport.h"

#include "veltrix/symbols/FrameData.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsReadLock.h"
#include "veltrix/symbols/ui/SignalsExportDialog.h"

#include "packages/dialogs/DlgSignalSel.h"
#include "veltrix/app/App.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/app/TraceExportCommand.h"

#include <QApplication>

namespace {

// The dynamic property of a trace document that keeps the last choice.
constexpr char kChosenProperty[] = "veltrixExportSignals";

// Replaces the built-in export dialog while set; showDialog uses TSignalsExportDialog when it is
// empty.
SignalsTraceExport::TDialog g_dialog;

// Whether the multiplexer's collection is still loaded; one without a collection never goes.
TSymbolsLifetime lifetimeOf(const TMultiplexer *mux)
{
    return mux->Symbols() ? mux->Symbols()->Lifetime() : std::make_shared<bool>(true);
}

// One multiplexer of the symbols as the export steps through the trace. A
// large trace is exported on the tracer's worker, and the symbol file may be
// unloaded meanwhile: each step looks up and reads under the symbols' read
// lock, and a multiplexer whose file went has no further occurrences.
class TSymbolsExportMux final : public IExportMux
{
public:
    TSymbolsExportMux(TMultiplexer *mux, TTraceSignalsSource::TDecoder decoder)
        : m_mux(mux), m_life(lifetimeOf(mux)), m_decoder(std::move(decoder))
    {
    }
    bool IsOccurrence(const TLogEntry &entry) const override
    {
        TSymbolsReadLock lock;
        // The lifetime flag is tested first, so the decoder does not run and m_mux is not compared
        // once the file is unloaded.
        return *m_life && m_decoder(entry) == m_mux;
    }
    QString ValueText(int variable, const TMsgBuff &msg, const TFormatSettings &settings) const override
    {
        TSymbolsReadLock lock;
        return *m_life ? SignalsTraceExport::ValueText(*m_mux, variable, msg, settings) : QString();
    }

private:
    // A plain pointer, to be followed only under the read lock and while *m_life is true.
    TMultiplexer *m_mux;
    TSymbolsLifetime m_life;
    TTraceSignalsSource::TDecoder m_decoder;
};

// The program's number format with the decimal separator the signal export writes.
TFormatSettings exportFormat()
{
    TFormatSettings format = FormatSettings();
    if (const TTraceExportSettings *s = TTraceExportSettings::Instance()) {
        const QChar locale = format.DecimalSeparator;
        format.DecimalSeparator = GetExportDecimalSeparator(*s, locale);
        // A comma cannot serve as both decimal and column separator: 1,5 would read as two
        // columns. The decimal separator becomes a point in that case.
        if (format.DecimalSeparator == u',' && GetExportColumnSeparator(*s, locale) == u',')
            format.DecimalSeparator = u'.';
    }
    return format;
}

QObject *documentOf(TTracer &tracer) { return dynamic_cast<QObject *>(tracer.Document()); }

bool showDialog(ISignalsExportSource &source, const QStringList &preselected, std::vector<TSignalExportRow> *chosen)
{
    if (g_dialog)
        return g_dialog(source, preselected, chosen);
    return TSignalsExportDialog::Execute(QApplication::activeWindow(), source, preselected, chosen);
}

// The values of a signal's multiplexer in a tracer's entries, for its statistics.
void traceValues(IVTTracer *tracer, const TSignal &signal, const std::function<void(double, double)> &add)
{
    // Does nothing unless the interface is backed by a TAutoTracer with a tracer and the signal's
    // variable belongs to a multiplexer.
    auto *face = dynamic_cast<TAutoTracer *>(tracer);
    TTracer *t = face ? face->tracer() : nullptr;
    const TVariable *v = signal.Variable();
    if (!t || !v || !v->Parent())
        return;
    const uint64_t start = t->StartTime();
    TLogEntry e;
    // The count is taken once, so entries added during the walk are not visited. The first entry
    // that cannot be read ends it.
    for (uint64_t i = 0, n = t->Count(); i < n && t->GetEntry(i, e); ++i) {
        if (!e.IsDataFrame() || SignalsTraceExport::MuxOfEntry(e) != v->Parent())
            continue;
        const double value = WithFrameData(*e.MsgBuff(), [v](const TDataBuff &d) { return v->GetValueFromData(d); });
        // Times are unsigned, so an entry earlier than the start counts as offset 0; a plain
        // subtraction would wrap to a huge value.
        add(value, t->TimestampToMicroDateTime(e.Time() >= start ? e.Time() - start : 0));
    }
}

IVTApplication *application()
{
    TApplication *app = TApplication::Instance();
    return app ? app->AutomationObject() : nullptr;
}

} // namespace

// Without a decoder of its own, the source finds multiplexers through MuxOfEntry and the symbols
// of the entry's bus.
TTraceSignalsSource::TTraceSignalsSource(const TCANLogBuffer &buffer, const TFormatSettings &settings, TDecoder decoder)
    : m_buffer(buffer), m_settings(settings),
      m_decoder(decoder ? std::move(decoder) : TDecoder(SignalsTraceExport::MuxOfEntry))
{
}

int TTraceSignalsSource::EntryCount() { return int(m_buffer.EntryCount()); }

// Keeps the last entry read with its multiplexer, so MuxOf followed by RowsOf on the same entry
// decodes it once. A failed result is kept as well: a null m_mux answers the repeated call.
bool TTraceSignalsSource::read(int entry)
{
    if (entry == m_entryIndex)
        return m_mux != nullptr;
    m_entryIndex = entry;
    m_mux = m_buffer.GetEntry(uint64_t(entry), m_entry) && m_entry.IsDataFrame() ? m_decoder(m_entry) : nullptr;
    return m_mux != nullptr;
}

const void *TTraceSignalsSource::MuxOf(int entry) { return read(entry) ? m_mux : nullptr; }

std::vector<TSignalExportRow> TTraceSignalsSource::RowsOf(int entry)
{
    std::vector<TSignalExportRow> rows;
    if (!read(entry))
        return rows;
    // try_emplace keeps the entry at which RowsOf first met this multiplexer; later calls do not
    // move it. ExportList sorts by this number and starts the export there, and knows only
    // multiplexers recorded here.
    m_firstEntry.try_emplace(m_mux, TFirstEntry{entry, lifetimeOf(m_mux)});
    const TVariables &vars = m_mux->Variables();
    for (int i = 0; i < vars.Count(); ++i) {
        // Variables without a signal give no row, so a row's position can differ from its
        // variable's index; r.variable keeps the index.
        const TSignal *s = vars.Item(i)->Signal();
        if (!s)
            continue;
        TSignalExportRow r;
        r.fullName = s->Name();
        r.shortName = s->ShortName();
        r.longName = s->LongName();
        r.value = SignalsTraceExport::ValueText(*m_mux, i, *m_entry.MsgBuff(), m_settings);
        r.spn = s->SPN();
        r.variable = i;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::shared_ptr<TExportMuxDataList> TTraceSignalsSource::ExportList(const std::vector<TSignalExportRow> &chosen) const
{
    // Multiplexers in the order of their first occurrence, each with its chosen
    // signals; those whose symbol file was unloaded since the scan are left out.
    std::vector<std::pair<int, TMultiplexer *>> order;
    for (const auto &[mux, first] : m_firstEntry)
        if (*first.life)
            order.emplace_back(first.entry, const_cast<TMultiplexer *>(mux));
    // Pairs compare by entry number first, which gives the order of the trace.
    std::sort(order.begin(), order.end());
    auto list = std::make_shared<TExportMuxDataList>();
    TLogEntry occurrence;
    for (const auto &[entry, mux] : order) {
        std::vector<TExportSignal> signalList;
        for (const TSignalExportRow &r : chosen) {
            // A row is used only for the multiplexer that its mux field names, and Item returns
            // null for an index out of range.
            const TVariable *v = r.mux == mux ? mux->Variables().Item(r.variable) : nullptr;
            // A negative SPN becomes 0 before the cast, which would otherwise turn it into a huge
            // unsigned number.
            if (v)
                signalList.push_back({r.shortName, r.fullName, v->Unit(), uint32_t(std::max(r.spn, 0)), r.variable});
        }
        if (signalList.empty() || !m_buffer.GetEntry(uint64_t(entry), occurrence))
            continue;
        // The export numbers entries from 1, so buffer entry 0 is passed as 1.
        auto data = std::make_unique<TExportMuxData>(&m_buffer, std::make_shared<TSymbolsExportMux>(mux, m_decoder),
                                                     signalList, uint32_t(entry) + 1, occurrence, m_settings);
        for (const auto &s : data->SignalData())
            s->SetIsSelected(true);
        list->push_back(std::move(data));
    }
    // An empty result is returned as null, so callers need only one test for nothing to export.
    return list->empty() ? nullptr : list;
}

namespace SignalsTraceExport {

// Goes from the entry's bus to that bus's symbols, then to the receive symbol with the same
// identifier and frame kind, and lets the symbol pick the multiplexer that fits the data. Null
// comes back if a step finds nothing or no busSymbols function is set.
TMultiplexer *MuxOfEntry(const TLogEntry &entry)
{
    const TMsgBuff *msg = entry.MsgBuff();
    if (!msg || !entry.IsDataFrame() || !ReceiveSeams().busSymbols)
        return nullptr;
    IConnectionSymbols *symbols = ReceiveSeams().busSymbols(entry.Bus());
    TSymbol *symbol = symbols ? symbols->GetRcvSymbolById(msg->ID(), msg->IsExtended(), msg->IsJ1939(), msg->IsFD())
                              : nullptr;
    return symbol ? symbol->GetRightMultiplexer(*msg) : nullptr;
}

// Gives the value without its unit, or an empty string if the multiplexer has no variable at that
// index.
QString ValueText(const TMultiplexer &mux, int variable, const TMsgBuff &msg, const TFormatSettings &settings)
{
    const TVariable *v = mux.Variables().Item(variable);
    if (!v)
        return QString();
    return WithFrameData(msg, [&](const TDataBuff &d) { return v->GetStringValueFromData(d, settings, false); });
}

void SetDialog(TDialog dialog) { g_dialog = std::move(dialog); }

namespace {

// The dialog over the tracer, preselecting the document's last choice.
bool chooseRows(TTracer &tracer, TTraceSignalsSource &source, std::vector<TSignalExportRow> &chosen)
{
    QObject *document = documentOf(tracer);
    // The choice is stored as full names joined by |, as rememberChoice writes it. A tracer whose
    // document is no QObject starts with nothing preselected and stores nothing.
    const QStringList preselected = document ? document->property(kChosenProperty).toString().split(u'|', Qt::SkipEmptyParts)
                                             : QStringList();
    return showDialog(source, preselected, &chosen);
}

void rememberChoice(TTracer &tracer, const QStringList &names)
{
    if (QObject *document = documentOf(tracer))
        document->setProperty(kChosenProperty, names.join(u'|'));
}

} // namespace

// No value means that the dialog was not accepted; an empty list means that it was, but none of
// the chosen names belongs to a signal now.
std::optional<std::vector<TSignal *>> ChooseSignalList(TTracer &tracer)
{
    TTraceSignalsSource source(tracer, exportFormat());
    std::vector<TSignalExportRow> chosen;
    if (!chooseRows(tracer, source, chosen))
        return std::nullopt;
    std::vector<TSignal *> signalList;
    QStringList names;
    // Names are looked up again after the dialog, and only those found are returned and
    // remembered.
    for (const TSignalExportRow &row : chosen)
        if (TSignal *s = TSignals::Find(row.fullName)) {
            signalList.push_back(s);
            names << row.fullName;
        }
    rememberChoice(tracer, names);
    return signalList;
}

// Null stands both for a dialog that was not accepted and for a choice that leaves nothing to
// export.
std::shared_ptr<TExportMuxDataList> ChooseSignals(TTracer &tracer)
{
    QObject *document = documentOf(tracer);
    TTraceSignalsSource source(tracer, exportFormat());
    std::vector<TSignalExportRow> chosen;
    if (!chooseRows(tracer, source, chosen))
        return nullptr;
    std::shared_ptr<TExportMuxDataList> list = source.ExportList(chosen);
    // The names come from the finished list, not from the chosen rows, so signals that were left
    // out are not remembered. Without a list the earlier choice stays.
    if (list && document) {
        QStringList names;
        for (const auto &m : *list)
            for (const auto &s : m->SignalData())
                names << s->Signal().fullName;
        rememberChoice(tracer, names);
    }
    return list;
}

void Install()
{
    TraceExportCommand::SetChooseSignals(ChooseSignals);
    TAutoSignal::SetTraceValues(traceValues);
    TAutoSignals::SetSelectDialogs(
        [](IVTSignal *previous) {
            ComPtr<IVTSignal> result;
            SignalSelectDialog(application(), previous, result);
            return result;
        },
        [] {
            QList<ComPtr<IVTSignal>> chosen;
            // Anything collected before the dialog was refused is dropped, so the caller gets an
            // empty list.
            if (!SignalsSelectDialog(application(), chosen))
                chosen.clear();
            return chosen;
        });
}

// Empty functions take the place of the ones set by Install, in reverse order.
void Uninstall()
{
    TAutoSignals::SetSelectDialogs({}, {});
    TAutoSignal::SetTraceValues({});
    TraceExportCommand::SetChooseSignals({});
}

} // namespace SignalsTraceExport
