/*
 * Connects the options pages and the project settings dialog to the live objects that hold the
 * values. For each group of options a function builds an owner from a read and a write callback:
 * read copies the values into a plain record, write puts a record back, limits its numbers and,
 * for some groups, stores it in the registry. A function gives an empty owner when its manager
 * does not exist. RegisterOptionsPages installs the fillers that call these functions, so nothing
 * is read until a filler and then a callback runs.
 */
#include "veltrix/app/ProgramOptionsPages.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/OwnedPropertySet.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/symbols/app/SignalsRegistration.h"
#include "veltrix/trace/app/TracerSettingsSets.h"
#include "veltrix/ui/main/MainServices.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/ui/views/ViewsRegistration.h"
#include "platform/com/OleException.h"
#include "platform/registry/Registry.h"

#include <algorithm>

// The timing-error monitor's settings as the project settings dialog's
// Timing page reads and writes them.
class TTimingSettingsObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool LogFileEnabled READ LogFileEnabled WRITE SetLogFileEnabled)
    Q_PROPERTY(QString LogFilePath READ LogFilePath WRITE SetLogFilePath)
    Q_PROPERTY(bool CheckPermanently READ CheckPermanently WRITE SetCheckPermanently)

public:
    // Each accessor goes through monitor() and keeps no copy, so a change takes effect in the
    // monitor at once. The property names declared above must match the row names in
    // RegisterOptionsPages.
    bool Enabled() const { return monitor().Enabled(); }
    void SetEnabled(bool v) { monitor().SetEnabled(v); }
    bool LogFileEnabled() const { return monitor().LogfileEnabled(); }
    void SetLogFileEnabled(bool v) { monitor().SetLogfileEnabled(v); }
    QString LogFilePath() const { return monitor().LogfilePath(); }
    void SetLogFilePath(const QString &v) { monitor().SetLogfilePath(v); }
    bool CheckPermanently() const { return monitor().CheckPermanently(); }
    void SetCheckPermanently(bool v) { monitor().SetCheckPermanently(v); }

private:
    static TTimingErrors &monitor()
    {
        // Looked up anew for each access, because a property set can outlive the monitor. An
        // access after that ends in an exception rather than a null dereference.
        TTimingErrors *m = TTimingErrors::Instance();
        if (!m)
            throw EOleSysError(E_UNEXPECTED, QStringLiteral("The timing monitor has ended"));
        return *m;
    }
};

namespace {

// The existence test is made when the owner is built. The read callback relies on it and must run
// while the editor settings exist; the write callback tests again and does nothing once they are
// gone.
TOptionsOwner<TTextEditorOptions> textEditorOwner()
{
    if (!TTextEditor::Instance())
        return {};
    return {[] {
                const TTextEditor &e = *TTextEditor::Instance();
                return TTextEditorOptions{e.AutoIndent, e.BackUnindent, e.IndentWithTabs, e.FindTextAtCursor, e.TabSize};
            },
            [](const TTextEditorOptions &o) {
                TTextEditor *e = TTextEditor::Instance();
                if (!e)
                    return;
                e->AutoIndent = o.autoIndent;
                e->BackUnindent = o.backspaceUnindent;
                e->IndentWithTabs = o.indentWithTabs;
                e->FindTextAtCursor = o.findTextAtCursor;
                // A width of 0 becomes 1 and 500 becomes 100, so the editor does not receive a
                // zero or negative width from here.
                e->TabSize = std::clamp(o.tabStops, 1, 100);
                // Written and announced after all fields are set, so that listeners do not see
                // half of the new values.
                e->Write();
                e->NotifyChanged(); // open text windows follow at once
            }};
}

// Combines the settings of two objects, the receive and the transmit messages, in one record; both
// are reached through the connections, so one existence test serves for both.
TOptionsOwner<TRcvXmtOptions> rcvXmtOwner()
{
    if (!TConnections::Instance())
        return {};
    return {[] {
                TConnections &c = *TConnections::Instance();
                const TRcvMessages &r = c.RcvMessages();
                const TXmtMessages &x = c.XmtMessages();
                TRcvXmtOptions o;
                o.rcvShowSymbolComments = r.ShowSymbolComments();
                o.autoExpandSymbols = r.AutoExpandSymbols();
                o.rcvShowSymbolsAndHex = r.ShowSymbolsAndHex();
                o.rcvClearListOnReset = r.ClearListOnReset();
                o.rcvClearCountersOnReset = r.ClearCountersOnReset();
                o.rcvClearTimeDataOnReset = r.ClearTimeDataOnReset();
                o.xmtShowSymbolComments = x.ShowSymbolComments();
                o.xmtShowSymbolsAndHex = x.ShowSymbolsAndHex();
                o.xmtClearCountersOnReset = x.ClearCountersOnReset();
                o.xmtClearTimeDataOnReset = x.ClearTimeDataOnReset();
                o.xmtRescheduleMessagesOnReset = x.RescheduleMessagesOnReset();
                return o;
            },
            [](const TRcvXmtOptions &o) {
                TConnections *c = TConnections::Instance();
                if (!c)
                    return;
                // Write mirrors read field by field. A new option needs a line in both, or it
                // would be shown but not kept, or the reverse.
                TRcvMessages &r = c->RcvMessages();
                r.SetShowSymbolComments(o.rcvShowSymbolComments);
                r.SetAutoExpandSymbols(o.autoExpandSymbols);
                r.SetShowSymbolsAndHex(o.rcvShowSymbolsAndHex);
                r.SetClearListOnReset(o.rcvClearListOnReset);
                r.SetClearCountersOnReset(o.rcvClearCountersOnReset);
                r.SetClearTimeDataOnReset(o.rcvClearTimeDataOnReset);
                TXmtMessages &x = c->XmtMessages();
                x.SetShowSymbolComments(o.xmtShowSymbolComments);
                x.SetShowSymbolsAndHex(o.xmtShowSymbolsAndHex);
                x.SetClearCountersOnReset(o.xmtClearCountersOnReset);
                x.SetClearTimeDataOnReset(o.xmtClearTimeDataOnReset);
                x.SetRescheduleMessagesOnReset(o.xmtRescheduleMessagesOnReset);
                // Both objects store their settings after all the setters have run, so the
                // registry gets the complete new state.
                r.WriteSettingsToRegistry();
                x.WriteSettingsToRegistry();
            }};
}

// The owner exists when at least one of the two macro managers does. The read callback sets
// vbsMacros and standardMacros to tell which part of the record was filled; the other part keeps
// its defaults.
TOptionsOwner<TMacroOptions> macroOwner()
{
    if (!TVBSMacroFiles::Instance() && !TStandardMacroFiles::Instance())
        return {};
    return {[] {
                TMacroOptions o;
                if (const TVBSMacroFiles *v = TVBSMacroFiles::Instance()) {
                    o.vbsMacros = true;
                    o.reload = int(v->ReloadMode());
                }
                if (const TStandardMacroFiles *s = TStandardMacroFiles::Instance()) {
                    o.standardMacros = true;
                    o.autoShowMacroStatus = s->AutoShowMacroStatus();
                    o.showTimestamps = s->ShowTimestamps();
                    o.checkMaxArguments = s->CheckMaxArguments();
                }
                return o;
            },
            // Both managers keep their values and write them when they close.
            [](const TMacroOptions &o) {
                if (TVBSMacroFiles *v = TVBSMacroFiles::Instance())
                    v->SetReloadMode(TMacrosReloadMode(std::clamp(o.reload, int(rmAlways), int(rmAsk))));
                if (TStandardMacroFiles *s = TStandardMacroFiles::Instance()) {
                    s->SetAutoShowMacroStatus(o.autoShowMacroStatus);
                    s->SetShowTimestamps(o.showTimestamps);
                    s->SetCheckMaxArguments(o.checkMaxArguments);
                }
            }};
}

// Needs a non-null app. Its permission is asked when the owner is built, not again on reading or
// writing.
TOptionsOwner<TJ1939Options> j1939Owner(TApplication *app)
{
    if (!app->J1939Allowed() || !TConnections::Instance())
        return {};
    return {[] {
                // The defaults are static data of the class, so reading them needs no connections
                // object. The initialiser goes by position and must keep the order of the fields
                // in TJ1939Options.
                const TJ1939Defaults &d = TConnections::J1939Defaults();
                return TJ1939Options{d.processRequests, d.ctsPacksCount, d.reCTSCount, d.rtsPacksCount, d.retriesCount,
                                     d.interpacketTime};
            },
            [](const TJ1939Options &o) {
                TJ1939Defaults &d = TConnections::J1939Defaults();
                d.processRequests = o.processRequests;
                // The packet counts start at 1, the two repeat counts may be 0: an entry of 0
                // stays 0 for reCTSCount but becomes 1 for ctsPacksCount, and 300 becomes 255
                // there.
                d.ctsPacksCount = std::clamp(o.ctsPacksCount, 1, 255);
                d.reCTSCount = std::clamp(o.reCTSCount, 0, 100);
                d.rtsPacksCount = std::clamp(o.rtsPacksCount, 1, 255);
                d.retriesCount = std::clamp(o.retriesCount, 0, 100);
                d.interpacketTime = std::clamp(o.interpacketTime, 0, 255);
                // The defaults change even when the connections are gone; just the storing depends
                // on them.
                if (TConnections *c = TConnections::Instance())
                    c->WriteSettingsToRegistry();
            }};
}

// The advanced values of the connections, the transmit scheduler and the
// standard macros: set and written at once, as the page's Reset does.
void writeAdvanced()
{
    // The connections write themselves if they exist. The scheduler's values are static and go to
    // the opened key whether or not there are connections; if the key does not open, they are not
    // stored.
    if (TConnections *c = TConnections::Instance())
        c->WriteAdvancedSettingsToRegistry();
    TRegistry reg;
    if (reg.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true))
        TTransmitManager::WriteAdvancedSettingsToRegistry(reg);
}

TOptionsOwner<TAdvancedOptions> advancedOwner()
{
    // The connections decide whether there is an owner at all; the scheduler is reached through
    // static functions and the standard macros are optional.
    if (!TConnections::Instance())
        return {};
    TOptionsOwner<TAdvancedOptions> owner;
    owner.read = [] {
        const TConnections &c = *TConnections::Instance();
        TAdvancedOptions o;
        o.waitRcvEventTimeout = int(c.WaitRcvEventTimeout());
        o.maxMsgRead = c.MaxMsgRead();
        o.suppressBuslight = c.SuppressBuslight();
        o.useRcvEvent = c.UseRcvEvent();
        o.transmitSetupTimeDelay = TTransmitManager::TransmitSetupTimeDelay();
        o.useTransmitMMTimer = TTransmitManager::UseTransmitMMTimer();
        o.sendThreadPriority = TTransmitManager::SendThreadPriority();
        // Without the standard macros the flag standardMacros is not set here, and
        // saveCompiledMacros keeps the record's default.
        if (const TStandardMacroFiles *s = TStandardMacroFiles::Instance()) {
            o.standardMacros = true;
            o.saveCompiledMacros = s->SaveCompiledMacros();
        }
        return o;
    };
    owner.write = [](const TAdvancedOptions &o) {
        TConnections *c = TConnections::Instance();
        if (!c)
            return;
        // Limited before the cast to unsigned: -1 becomes 10, whereas casting first would make it
        // a huge number that ends up at the upper limit.
        c->SetWaitRcvEventTimeout(uint32_t(std::clamp(o.waitRcvEventTimeout, 10, 10000)));
        c->SetMaxMsgRead(std::clamp(o.maxMsgRead, 100, 30000));
        c->SetSuppressBuslight(o.suppressBuslight);
        c->SetUseRcvEvent(o.useRcvEvent);
        TTransmitManager::SetTransmitSetupTimeDelay(std::clamp(o.transmitSetupTimeDelay, 0, 10000));
        TTransmitManager::SetUseTransmitMMTimer(o.useTransmitMMTimer);
        TTransmitManager::SetSendThreadPriority(std::clamp(o.sendThreadPriority, 1, 6));
        if (TStandardMacroFiles *s = TStandardMacroFiles::Instance())
            s->SetSaveCompiledMacros(o.saveCompiledMacros);
        // Comes last, since it stores what the objects hold at that moment, not the record.
        writeAdvanced();
    };
    // The application's reset covers the connections and the scheduler; the
    // standard macros keep their flag themselves.
    owner.reset = [] {
        // Sets the flag in the object alone and does not call writeAdvanced.
        if (TStandardMacroFiles *s = TStandardMacroFiles::Instance())
            s->SetSaveCompiledMacros(false);
    };
    return owner;
}

// The value is a single bool, so the owner carries it directly instead of a record.
TOptionsOwner<bool> symbolsOnlyEnabledOwner()
{
    if (!TConnections::Instance())
        return {};
    return {[] { return TConnections::Instance()->SymbolsOnlyEnabledConnections(); },
            [](const bool &on) {
                if (TConnections *c = TConnections::Instance()) {
                    c->SetSymbolsOnlyEnabledConnections(on);
                    // This stores the general settings of the connections, not the advanced ones
                    // that writeAdvanced covers.
                    c->WriteSettingsToRegistry();
                }
            }};
}

// NewsManager() is asked again in each callback. Read needs the manager to exist, while write
// passes over a missing one.
TOptionsOwner<TNewsOptions> newsOwner()
{
    if (!NewsManager())
        return {};
    return {[] {
                const TNewsManager &n = *NewsManager();
                return TNewsOptions{n.AutoUpdate, n.UpdateInterval};
            },
            [](const TNewsOptions &o) {
                if (TNewsManager *n = NewsManager()) {
                    // Sets the manager's fields and stores nothing itself. An interval of 0 or
                    // less becomes 1, so the manager is not given a zero interval from here.
                    n->AutoUpdate = o.autoUpdate;
                    n->UpdateInterval = std::clamp(o.updateInterval, 1, 1000);
                }
            }};
}

} // namespace

// Installs callbacks and creates no owner or property set itself. Managers may therefore be
// created after this call, as long as they exist when the fillers run.
void RegisterOptionsPages()
{
    // The project settings dialog's Help button opens the program's help too.
    TProjectSettingsDialog::SetHelpHandler([](int context) { AppHelp::ShowContext(context); });
    // The assignment replaces a filler set earlier; it does not add to it.
    TProjectSettingsSources::ApplicationSourcesFiller() = [](TProjectSettingsSources &sources) {
        sources.timing = []() -> ComPtr<IVTProperties> {
            // Tested when the source is called, not when it is installed, so a null result means
            // there is no monitor at that moment.
            if (!TTimingErrors::Instance())
                return nullptr;
            // Each call makes a new adapter object, which the set owns, so nobody else may delete
            // it. The row types must fit the declared properties: three bools and one string.
            return OwnedPropertySet(new TTimingSettingsObject, QStringLiteral("Timing"),
                                    {{"Enabled", vtPropertyTypeBool}, {"LogFileEnabled", vtPropertyTypeBool},
                                     {"LogFilePath", vtPropertyTypeString}, {"CheckPermanently", vtPropertyTypeBool}});
        };
        TracerSettingsSets::FillSources(sources);
        sources.j1939Signal = SignalNamesOfSPN;
    };
    MainServices::SetOptionsOwnersFiller([](TApplication *app, TOptionsOwners &owners) {
        // Each line builds its owner afresh from the managers that exist now, and a missing
        // manager leaves its entry empty. Only the J1939 owner needs the application, for its
        // permission.
        owners.textEditor = textEditorOwner();
        owners.rcvXmt = rcvXmtOwner();
        owners.macros = macroOwner();
        owners.j1939 = j1939Owner(app);
        owners.advanced = advancedOwner();
        owners.news = newsOwner();
        owners.symbolsOnlyEnabledConnections = symbolsOnlyEnabledOwner();
    });
}

#include "ProgramOptionsPages.moc"
