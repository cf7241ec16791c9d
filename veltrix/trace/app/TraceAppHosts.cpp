#include "veltrix/trace/app/TraceAppHosts.h"

#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceExportCommand.h"
#include "veltrix/trace/app/TraceFilterCommand.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/ui/TraceFindDialog.h"

#include "common/FormatSettings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/ReceiveSeams.h"

namespace {

TConnection *connectionOf(int bus)
{
    TConnections *c = TConnections::Instance();
    return c ? c->FindBus(bus) : nullptr;
}

QString canErrorText(int bus, uint32_t status)
{
    const TConnection *c = connectionOf(bus);
    return c ? c->GetCANErrorTextLong(status, false, false) : QString();
}

bool busRunsJ1939(int bus)
{
    const TConnection *c = connectionOf(bus);
    return c && c->Protocol() == vtProtocolJ1939;
}

// The receive symbol of a frame on its bus, with the bus's symbol access.
TSymbol *symbolOf(int bus, const TMsgBuff &msg, IConnectionSymbols *&symbols)
{
    symbols = ReceiveSeams().busSymbols ? ReceiveSeams().busSymbols(bus) : nullptr;
    if (!symbols || !(msg.IsDataFrame() || msg.IsRTR()))
        return nullptr;
    return symbols->GetRcvSymbolById(msg.ID(), msg.IsExtended(), msg.IsJ1939(), msg.IsFD());
}

bool lineSymbol(const TLogEntry &entry, QString &text, int &colour)
{
    colour = -1;
    const TMsgBuff *msg = entry.MsgBuff();
    IConnectionSymbols *symbols = nullptr;
    TSymbol *symbol = msg ? symbolOf(entry.Bus(), *msg, symbols) : nullptr;
    if (!symbol)
        return false;
    text = symbols->SymbolText(symbol, nullptr);
    return !text.isEmpty();
}

void showMessage(TMsgKind kind, const QString &text) { TApplication::ShowMessage(kind, QString(), text); }

} // namespace

namespace TraceAppHosts {

TTraceExportHost ExportHost()
{
    TTraceExportHost host;
    host.connections = [] {
        std::vector<TTraceExportConnection> list;
        TConnections *c = TConnections::Instance();
        for (int i = 0; c && i < c->Count(); ++i) {
            const TConnection *con = c->GetItem(i);
            if (con && con->Bus() >= 1 && con->Bus() <= 16)
                list.push_back({con->Bus(), con->Name(), con->NetConnection(), con->ProtocolName(), con->BitRate(),
                                con->Protocol() == vtProtocolJ1939});
        }
        return list;
    };
    host.canErrorText = canErrorText;
    host.describe = [](int bus, const TMsgBuff &msg, bool, bool, bool, TTraceExportSymbol &out) {
        IConnectionSymbols *symbols = nullptr;
        TSymbol *symbol = symbolOf(bus, msg, symbols);
        if (!symbol)
            return false;
        out.symbolText = symbols->SymbolText(symbol, nullptr);
        return !out.symbolText.isEmpty();
    };
    if (TApplication *app = TApplication::Instance())
        if (!app->TimeFormat().isEmpty())
            host.timeFormat = app->TimeFormat();
    host.shortDateFormat = FormatSettings().ShortDateFormat;
    host.localeDecimalSeparator = FormatSettings().DecimalSeparator;
    return host;
}

TTraceWindowHost WindowHost(TTraceDocument *document)
{
    TTraceWindowHost host;
    host.filterNames = [] {
        QStringList names;
        TMessageFilters *f = TMessageFilters::Instance();
        for (int i = 0; f && i < f->Count(); ++i)
            names << f->Item(i)->Name();
        return names;
    };
    host.setFilter = [](TTracer *tracer, const QString &name) { TraceFilters::SetFilterName(*tracer, name); };
    host.symbol = lineSymbol;
    host.canErrorText = canErrorText;
    host.busRunsJ1939 = busRunsJ1939;
    QPointer<TTraceDocument> doc(document);
    host.exportTrace = [doc](TTracer *) {
        if (doc)
            TraceExportCommand::Run(*doc);
    };
    host.findDialog = [](TTraceWindow *window) { TTraceFindDialog::Show(window); };
    host.information = [](const QString &text) { showMessage(TMsgKind::Information, text); };
    host.showError = [](const QString &text) { showMessage(TMsgKind::Error, text); };
    TApplication *app = TApplication::Instance();
    host.projectOpen = !app || app->IsProjectOpen();
    return host;
}

void InstallAutomationHost()
{
    TTracerAutoHost &h = TTracerAutoHost::Instance();
    h.application = []() -> ComPtr<IVTApplication> {
        TApplication *app = TApplication::Instance();
        return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
    };
    h.document = [](TTracer *tracer) -> ComPtr<IVTDocument> {
        auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
        return doc ? ComPtr<IVTDocument>(static_cast<IVTDocument *>(doc->AutoObject())) : nullptr;
    };
    h.setFilterName = [](TTracer *tracer, const QString &name) { TraceFilters::SetFilterName(*tracer, name); };
    h.applyFilter = [](TTracer *tracer) { return TraceFilterCommand::Run(*tracer); };
    h.filterName = [](IVTMessageFilter *filter) { return filter ? filter->Name() : QString(); };
    h.filterObject = [](const QString &name) -> ComPtr<IVTMessageFilter> {
        if (!TAppObjects::IsRegistered(TAppObjectKind::MessageFilters))
            return nullptr;
        try {
            ComPtr<IVTMessageFilters> all = TAppObjects::As<IVTMessageFilters>(TAppObjectKind::MessageFilters);
            return all ? all->Item(Variant(name)) : nullptr;
        } catch (const std::exception &) {
            return nullptr;  // a filter the collection does not know
        }
    };
    h.autoObject = [](TTracer *tracer) -> ComPtr<IVTTracer> {
        auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
        return doc ? doc->TracerAutoObject() : nullptr;
    };
}

void RemoveAutomationHost() { TTracerAutoHost::Instance() = {}; }

} // namespace TraceAppHosts
