/*
 * Fills the callback tables through which trace windows, exports and tracer automation reach the
 * application, its connections, symbols and filters. The callbacks look up the program's
 * singletons when they are called and cope with a missing one, while a few values, such as the
 * export formats and the project state, are copied when a table is built. Callbacks that work on a
 * document hold it by a guarded pointer and do nothing once it is gone. Line texts, exports and
 * data hints find their symbol through the same LookupEntrySymbol.
 */
#include "veltrix/trace/app/TraceAppHosts.h"

#include "veltrix/trace/app/PlotterLookup.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceExportCommand.h"
#include "veltrix/trace/app/TraceFilterCommand.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/TraceEntrySymbol.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerProperties.h"
#include "veltrix/trace/ui/TraceFindDialog.h"

#include "common/FormatSettings.h"
#include "common/MicroTime.h"
#include "packages/dialogs/DlgMessageFilter.h"
#include "packages/dialogs/DlgSelectBus.h"
#include "veltrix/app/App.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/ui/TraceWindow.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QAction>
#include <QGuiApplication>

#include <algorithm>
#include <vector>
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/PropertiesProvider.h"
#include "platform/com/OleException.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/symbols/FrameData.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsReadLock.h"
#include "veltrix/symbols/Variable.h"
#include "veltrix/symbols/Variables.h"

namespace {

// Null stands both for a missing connection list and for a bus without a connection, so callers
// need only one test.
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

// The multiplexer text with its symbol, as the entry's direction finds it.
bool lineSymbol(const TLogEntry &entry, QString &text, int &colour)
{
    // Set before the lookup, so the caller finds -1 here whether or not a symbol is found.
    colour = -1;
    TTraceEntrySymbol found;
    if (!LookupEntrySymbol(entry, found))
        return false;
    text = found.symbols->SymbolText(found.symbol, found.mux);
    return !text.isEmpty();
}

// A frame as the exports write it: the symbol and multiplexer that decode it in its
// direction, and the value texts of the multiplexer's variables.
bool describeMessage(int bus, const TMsgBuff &msg, bool received, bool qualifiedNames, bool markedOnly,
                     TTraceExportSymbol &out)
{
    // Large traces are exported on the tracer's worker while a symbol file may be unloaded.
    TSymbolsReadLock lock;
    out = {};  // the caller reuses one description for every frame
    TTraceEntrySymbol found;
    // Only data frames and remote requests are looked up; for anything else the description stays
    // empty, as it was reset above.
    if (!(msg.IsDataFrame() || msg.IsRTR()) || !LookupEntrySymbol(bus, msg, received, found))
        return false;
    out.symbolName = found.symbol->Name();
    // Qualified names need a multiplexer; without one the symbol's ordinary text is used even when
    // they were asked for.
    out.symbolText = qualifiedNames && found.mux ? found.mux->QualifiedName()
                                                 : found.symbols->SymbolText(found.symbol, found.mux);
    // Variables belong to a multiplexer, so without one the description ends here and counts as
    // found if it has a text.
    if (!found.mux)
        return !out.symbolText.isEmpty();
    out.muxText = found.mux->GetExportMuxText(msg);
    // A remote request carries no data bytes, so it gets its multiplexer text but no variable
    // values.
    if (msg.IsDataFrame()) {
        const TFormatSettings &format = FormatSettings();
        WithFrameData(msg, [&](const TDataBuff &data) {
            const TVariables &vars = found.mux->Variables();
            for (int i = 0; i < vars.Count(); ++i) {
                const TVariable *v = vars.Item(i);
                if (!v || (markedOnly && !v->IsTraced()))
                    continue;
                // Each variable is formatted twice, with only the third argument differing. Both
                // lists are appended together, so an index means the same variable in either;
                // skipped variables leave no gap.
                out.variableTexts << v->GetValueText(data, format, false, qualifiedNames);
                out.variableRows << v->GetValueText(data, format, true, qualifiedNames);
            }
            // The result is not used here; dataHint returns its text length by the same way.
            return 0;
        });
        out.variablesText = out.variableTexts.join(QLatin1Char(' '));
    }
    return !out.symbolText.isEmpty();
}

void showMessage(TMsgKind kind, const QString &text) { TApplication::ShowMessage(kind, QString(), text); }

// The variables of a message as its data hint shows them: the multiplexer's aligned value
// lines, titled with the symbol and the multiplexer (unless that is the unnamed one).
bool dataHint(const TLogEntry &entry, QString &title, QString &text)
{
    TTraceEntrySymbol found;
    if (!entry.IsDataFrame() || !LookupEntrySymbol(entry, found) || !found.mux)
        return false;
    const TMultiplexer &mux = *found.mux;
    // A multiplexer without a real name adds nothing to the title: symbol Engine with multiplexer
    // Fast gives "Engine.Fast", with "<Empty>" just "Engine".
    title = mux.Name().isEmpty() || mux.Name() == QLatin1String("<Empty>")
                ? found.symbol->Name()
                : QStringLiteral("%1.%2").arg(found.symbol->Name(), mux.Name());
    std::vector<char16_t> buffer(16384);
    const int n = WithFrameData(*entry.MsgBuff(), [&](const TDataBuff &data) {
        // One element less than the buffer holds is offered, and the count is clamped to the same
        // 16383 below: an answer of 20000 would read 16383 characters and a negative one none.
        return mux.TraceGetAllAlignedDataText(buffer.data(), int(buffer.size()) - 1, data, 0, mux.VisibleVariablesCount());
    });
    text = QString::fromUtf16(buffer.data(), std::clamp(n, 0, int(buffer.size()) - 1));
    // A text of nothing but blanks is replaced by the no-data text, so the hint still appears
    // under its title.
    if (text.trimmed().isEmpty())
        text = ZentGetResourceString(MsgList_NoData);
    return true;
}

// A message filter's automation face by name; null when the project has none of that name.
ComPtr<IVTMessageFilter> messageFilterObject(const QString &name)
{
    // A filter collection that is not registered answers like an unknown name, so callers have a
    // single null to handle.
    if (!TAppObjects::IsRegistered(TAppObjectKind::MessageFilters))
        return nullptr;
    try {
        ComPtr<IVTMessageFilters> all = TAppObjects::As<IVTMessageFilters>(TAppObjectKind::MessageFilters);
        return all ? all->Item(Variant(name)) : nullptr;
    } catch (const std::exception &) {
        return nullptr;  // a filter the collection does not know
    }
}

// The replacement dialog lives in a function-local static, which is built on first use and so does
// not depend on the order in which source files are initialised.
std::function<int()> &busDialog()
{
    static std::function<int()> dialog;
    return dialog;
}

// Fetched anew for each call, so the window host's callbacks hold no reference to the application
// between calls.
ComPtr<IApplication> propertiesHost()
{
    TApplication *app = TApplication::Instance();
    ComPtr<IVTApplication> face = app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
    return face ? face.as<IApplication>() : nullptr;
}

} // namespace

namespace TraceAppHosts {

TTraceExportHost ExportHost()
{
    TTraceExportHost host;
    host.connections = [] {
        std::vector<TTraceExportConnection> list;
        TConnections *c = TConnections::Instance();
        // The test for a list is part of the loop condition, so without connections the loop ends
        // before its first step and the list stays empty.
        for (int i = 0; c && i < c->Count(); ++i) {
            const TConnection *con = c->GetItem(i);
            // Only buses 1 to 16 are listed, the range ChooseBus uses too; a connection on bus 0
            // or 17 is left out.
            if (con && con->Bus() >= 1 && con->Bus() <= 16)
                list.push_back({con->Bus(), con->Name(), con->NetConnection(), con->ProtocolName(), con->BitRate(),
                                con->Protocol() == vtProtocolJ1939});
        }
        return list;
    };
    host.canErrorText = canErrorText;
    host.describe = describeMessage;
    host.longestSymbolText = [](bool qualifiedNames) {
        // Locked as in describeMessage, because an export on the worker may ask while symbols are
        // being unloaded.
        TSymbolsReadLock lock;
        const TSymbolsManager *m = TSymbolsManager::Instance();
        // The length has to match the kind of name the export writes, qualified or plain; without
        // a symbols manager it is 0.
        return !m ? 0 : qualifiedNames ? m->MaxQualifiedNameLength() : m->MaxMuxTextWithSymbolLength();
    };
    // Without an application, or with an empty setting, the time format the host was built with
    // stays in force.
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
    host.filterNames = TraceFilters::Names;
    host.setFilter = [](TTracer *tracer, const QString &name) { TraceFilters::SetFilterName(*tracer, name); };
    host.symbol = lineSymbol;
    host.longestSymbolText = [] {
        // A symbol without multiplexer shows its name.
        const TSymbolsManager *m = TSymbolsManager::Instance();
        // With a longest multiplexer text of 12 and a longest symbol name of 20 the answer is 20,
        // enough for either kind of line.
        return m ? std::max(m->MaxMuxTextWithSymbolLength(), m->MaxSymbolNameLength()) : 0;
    };
    host.canErrorText = canErrorText;
    host.busRunsJ1939 = busRunsJ1939;
    // The callbacks may outlive the document, so they capture this guarded pointer and not the raw
    // parameter.
    QPointer<TTraceDocument> doc(document);
    host.exportTrace = [doc](TTracer *) {
        if (doc)
            TraceExportCommand::Run(*doc);
    };
    host.findDialog = [](TTraceWindow *window) { TTraceFindDialog::Show(window); };
    host.plotterTargets = PlotterLookup::Targets;
    host.connection = connectionOf;
    host.dataHint = dataHint;
    host.hintsAllowed = [](const TTraceWindow *window) {
        // An inactive window shows hints only when the trace manager allows it; otherwise the
        // window and the whole application both have to be active.
        const TTraceManager *m = TTraceManager::Instance();
        return (m && m->ShowDataHintInactiveWindow()) ||
               (window->isActiveWindow() && QGuiApplication::applicationState() == Qt::ApplicationActive);
    };
    host.showProperties = [](IVTProperties *set) -> int32_t {
        ComPtr<IApplication> h = propertiesHost();
        if (!h)
            return 0;
        // A null set clears the properties instead of adding any. Zero is answered then and also
        // without an application; otherwise the answer is the cookie that AddAndShowProperties
        // gave, the kind of number removeProperties takes.
        if (!set) {
            h->ClearProperties();
            return 0;
        }
        return h->AddAndShowProperties(set);
    };
    host.removeProperties = [](int32_t cookie) {
        if (ComPtr<IApplication> h = propertiesHost())
            h->RemoveProperties(cookie);
    };
    host.showDocumentProperties = [doc] {
        if (doc)
            doc->ShowOwnProperties();
    };
    host.formatTime = [](double dateTime) {
        TApplication *app = TApplication::Instance();
        // The fixed format steps in both without an application and with an empty setting, so the
        // formatter is not handed an empty format.
        const QString format = app && !app->TimeFormat().isEmpty() ? app->TimeFormat() : QStringLiteral("hh:nn:ss.zzz.x");
        return FormatMicroDateTime(format, dateTime, FormatSettings());
    };
    host.applyFilter = [](TTracer *tracer, const QString &name) {
        // An empty name skips the lookup and hands the command a null filter.
        TraceFilterCommand::Run(*tracer, name.isEmpty() ? nullptr : TraceFilters::Find(name));
    };
    host.editFilter = [](TTracer *tracer) {
        TApplication *app = TApplication::Instance();
        // The dialog works on automation objects, so the tracer's filter is first translated by
        // its name. No dialog opens when the tracer has no filter, when the name is unknown or
        // when there is no application.
        if (ComPtr<IVTMessageFilter> filter = tracer->Filter() ? messageFilterObject(tracer->Filter()->Name()) : nullptr;
            app && filter)
            EditMessageFilterDialog(app->AutomationObject(), filter.get());
    };
    host.addFilter = []() -> QString {
        TApplication *app = TApplication::Instance();
        ComPtr<IVTMessageFilter> filter = app ? AddMessageFilterDialog(app->AutomationObject()) : nullptr;
        // An empty name tells the caller that no filter came back from the dialog.
        return filter ? filter->Name() : QString();
    };
    host.fullScreen = [] {
        TApplication *app = TApplication::Instance();
        // Full screen is read from its cancel command: it counts as on while that action is both
        // enabled and visible.
        const QAction *cancel = app ? app->FindCommandAction(QStringLiteral("CancelFullScreen")) : nullptr;
        return cancel && cancel->isEnabled() && cancel->isVisible();
    };
    host.cancelFullScreen = [] {
        if (TApplication *app = TApplication::Instance())
            if (QAction *cancel = app->FindCommandAction(QStringLiteral("CancelFullScreen")))
                cancel->trigger();
    };
    host.saveAs = [doc] {
        if (doc)
            doc->SaveDocumentAs(QString());  // an empty name asks in the save dialog
    };
    host.information = [](const QString &text) { showMessage(TMsgKind::Information, text); };
    host.showError = [](const QString &text) { showMessage(TMsgKind::Error, text); };
    TApplication *app = TApplication::Instance();
    // A value and not a callback: it keeps the state of this moment until a new host is built.
    // Without an application the project counts as open.
    host.projectOpen = !app || app->IsProjectOpen();
    return host;
}

int ChooseBus()
{
    std::vector<int> buses;
    TConnections *c = TConnections::Instance();
    // Connections outside buses 1 to 16 do not count towards the choice: with one on bus 3 and one
    // on bus 20 the answer is 3, without a dialog.
    for (int i = 0; c && i < c->Count(); ++i)
        if (const TConnection *con = c->GetItem(i); con && con->Bus() >= 1 && con->Bus() <= 16)
            buses.push_back(con->Bus());
    if (buses.empty())
        return 1;
    if (buses.size() == 1)
        return buses.front();
    int bus = -1;
    if (busDialog()) {
        bus = busDialog()();
    } else {
        TApplication *app = TApplication::Instance();
        bus = SelectBusDialog(app ? app->AutomationObject() : nullptr, sbTrace);
    }
    // Whatever the dialog or its replacement answers, callers see a valid bus or -1; 0 and 17 both
    // turn into -1.
    return bus >= 1 && bus <= 16 ? bus : -1;
}

void SetBusDialog(std::function<int()> dialog) { busDialog() = std::move(dialog); }

void InstallAutomationHost()
{
    // There is one shared host for all tracers, so installing again simply replaces the callbacks
    // set here.
    TTracerAutoHost &h = TTracerAutoHost::Instance();
    h.application = []() -> ComPtr<IVTApplication> {
        TApplication *app = TApplication::Instance();
        return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
    };
    h.document = [](TTracer *tracer) -> ComPtr<IVTDocument> {
        // The tracer knows its owner only by a more general type; an owner that is not a trace
        // document gives null.
        auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
        return doc ? ComPtr<IVTDocument>(static_cast<IVTDocument *>(doc->AutoObject())) : nullptr;
    };
    h.setFilterName = [](TTracer *tracer, const QString &name) { TraceFilters::SetFilterName(*tracer, name); };
    h.applyFilter = [](TTracer *tracer) { return TraceFilterCommand::Run(*tracer); };
    h.filterName = [](IVTMessageFilter *filter) { return filter ? filter->Name() : QString(); };
    h.filterObject = messageFilterObject;
    h.autoObject = [](TTracer *tracer) -> ComPtr<IVTTracer> {
        auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
        return doc ? doc->TracerAutoObject() : nullptr;
    };
    // The provider gets the tracer's face as owner and a callback that builds the property set
    // when it is asked for, so the set is not built here.
    h.propertiesProvider = [](TAutoTracer *face) -> ComPtr<IUnknown> {
        ComPtr<IVTPropertiesProvider> provider =
            TPropertiesProvider::create(static_cast<IVTTracer *>(face), [](IUnknown *owner) {
                auto *tracer = dynamic_cast<TAutoTracer *>(owner);
                TApplication *app = TApplication::Instance();
                // A client can still hold the face after the document has detached it; asking for
                // properties then raises an error instead of reaching for a tracer that is gone.
                if (!tracer || !tracer->tracer())
                    throw EOleSysError(E_UNEXPECTED, QStringLiteral("The tracer has ended"));
                return TracerProperties::TracerSet(*tracer, app ? app->AutomationObject() : nullptr);
            });
        return ComPtr<IUnknown>(static_cast<IUnknown *>(provider.get()));
    };
}

// Assigning an empty host drops the whole table at once, so no callback set by
// InstallAutomationHost remains.
void RemoveAutomationHost() { TTracerAutoHost::Instance() = {}; }

} // namespace TraceAppHosts
