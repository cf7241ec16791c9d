/*
 * Ties one net connection to its protocol object, symbols, filter, bus load meter and project
 * item. The protocol object does the bus work: Start, Stop, Write and the plug events go through
 * to it, and queries answer with a neutral value when there is none. Setters end in Changed, which
 * fires the host's event and writes the project item, unless BeginUpdate holds it back until the
 * matching EndUpdate. A net has to pass CheckNetConnection, which sets m_fIsValid, before Start
 * will use it. Symbols are released in two steps, first from the receive rows of the bus and then
 * the collection itself.
 */
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/J1939Protocol.h"

#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProtocolCAN.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/J1939DefaultSymbols.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "busaccess/Mivo4Private.h"
#include "platform/threads/MainThread.h"
#include "platform/win/TickCount.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Connections.h"

#include <QFileInfo>

#include "veltrix/connections/ConnectionBusLoad.h"

#include <algorithm>
#include <utility>

namespace {

void logConnectionDebug(const QString &tag, const QString &text)
{
    if (ConnectionsHost().DebugLogEnabled())
        ConnectionsHost().DebugOut(tag, text);
}

// Finds the project item by connection name. The result is null without an active project, without
// connection items, or when no item has that name.
TProjectItem *projectItemOf(const QString &name)
{
    TProject *project = ConnectionsHost().ActiveProject();
    if (!project || !project->connections().projectItems())
        return nullptr;
    return project->connections().projectItems()->find(name);
}

} // namespace

TConnection::TConnection(TConnections *collection, const QString &netConnection, const QString &name)
    : m_collection(collection)
{
    m_strName = collection ? collection->FindUniqueConnectionName(name) : name;
    m_strNetConnection = netConnection;
    // Also creates the protocol object: SetProtocol does so even when the requested protocol is
    // already the current one but has no object yet.
    SetProtocol(vtProtocolCAN);
    QString error;
    // A net that does not exist is no error here: CheckNetConnection returns true and leaves
    // m_fIsValid false. Only a check that could not be carried out is reported.
    if (!CheckNetConnection(error) && !error.isEmpty()) {
        logConnectionDebug(QStringLiteral("Connection.Create"), error);
        if (ConnectionsHost().HasApplication())
            ConnectionsHost().ShowError(error);
    }
}

TConnection::~TConnection()
{
    // Stop passes protocol exceptions on, and one leaving a destructor would end the program.
    try {
        Stop();
    } catch (const std::exception &) {
        // Already logged by Stop; a connection being freed cannot report further.
    }
    // Gives back the reference that AddMessageSink took for each entry.
    for (IVTMessageSink *s : m_SinkList)
        s->Release();
    m_SinkList.clear();
    // Needs m_symbols and the bus number still set, because the receive rows are found by bus. The
    // protocol objects and the temporary row, which were built with a pointer to this connection,
    // go before the members are destroyed.
    releaseSymbols();
    m_connectionProtocol.reset();
    m_previousConnectionProtocol.reset();
    m_temporaryRow.reset();
    RemovePropertySet(m_nPropsCookie);
    if (m_auto) {
        // The automation object can be held by others beyond this point, so it loses its
        // connection before the reference is dropped.
        m_auto->detach();
        m_auto->ObjRelease();
    }
}

TAutoConnection *TConnection::AutoObject()
{
    if (!m_auto) {
        m_auto = new TAutoConnection(this);
        m_auto->setCountedObject(true);
        m_auto->ObjAddRef();
    }
    return m_auto;
}

bool TConnection::ParseNetConnectionString(const QString &text, QString &net, QString &device)
{
    // The last "@" separates the two parts, so a net name may contain one itself: "A@B@Dev" gives
    // the net "A@B" and the device "Dev". Without any "@" both results are emptied.
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (at < 0) {
        net.clear();
        device.clear();
        return false;
    }
    net = text.left(at);
    device = text.mid(at + 1);
    return true;
}

// ---- computed properties ----

QString TConnection::ClientName() const { return QStringLiteral("Veltrix-") + ProtocolName(); }
QString TConnection::ProtocolName() const { return m_connectionProtocol ? m_connectionProtocol->Name() : QString(); }
uint32_t TConnection::ControllerErrors() const
{
    return m_connectionProtocol ? m_connectionProtocol->ControllerErrors() : 0;
}
QString TConnection::StatusText() const
{
    return m_connectionProtocol ? m_connectionProtocol->GetStatusText() : QString();
}
QString TConnection::OverrunsText() const
{
    return m_connectionProtocol ? QString::number(m_connectionProtocol->Overruns()) : QString();
}
QString TConnection::QXmtFullsText() const
{
    if (!m_connectionProtocol)
        return {};
    const int n = m_connectionProtocol->QXmtFulls();
    // 9999999 is the largest number written out; from 10000000 on a fixed resource text stands in
    // its place.
    return n < 10000000 ? QString::number(n) : ZentGetResourceString(Connections_QXmtFullsOverflow);
}
QString TConnection::Device() const
{
    // The protocol's answer comes first, and the part after the "@" of the connection text is used
    // when it has none. NetName does the same with the part before it.
    QString d = m_connectionProtocol ? m_connectionProtocol->GetDevice() : QString();
    if (d.isEmpty()) {
        QString net;
        ParseNetConnectionString(m_strNetConnection, net, d);
    }
    return d;
}
QString TConnection::NetName() const
{
    QString n = m_connectionProtocol ? m_connectionProtocol->GetNetName() : QString();
    if (n.isEmpty()) {
        QString device;
        ParseNetConnectionString(m_strNetConnection, n, device);
    }
    return n;
}
uint8_t TConnection::NetHandle() const { return m_connectionProtocol ? m_connectionProtocol->GetNetHandle() : 0; }
bool TConnection::PeliCAN() const { return m_connectionProtocol && m_connectionProtocol->GetPeliCAN(); }
bool TConnection::IsXmtQueueEmpty() const { return !m_connectionProtocol || m_connectionProtocol->GetIsXmtQueueEmpty(); }

bool TConnection::ErrorFrames() const
{
    // Only the CAN protocol has this option. With another protocol, or none, the cast gives null:
    // reading yields false and setting does nothing. ListenOnly works the same way.
    auto *can = dynamic_cast<TConnectionProtocolCAN *>(m_connectionProtocol.get());
    return can && can->ErrorFrames();
}
void TConnection::SetErrorFrames(bool v)
{
    if (auto *can = dynamic_cast<TConnectionProtocolCAN *>(m_connectionProtocol.get()))
        can->SetErrorFrames(v);
}
bool TConnection::ListenOnly() const
{
    auto *can = dynamic_cast<TConnectionProtocolCAN *>(m_connectionProtocol.get());
    return can && can->ListenOnly();
}
void TConnection::SetListenOnly(bool v)
{
    if (auto *can = dynamic_cast<TConnectionProtocolCAN *>(m_connectionProtocol.get()))
        can->SetListenOnly(v);
}

QString TConnection::GetFilterName() const { return m_filter ? m_filter->Name() : QString(); }

// ---- the receive merge ----


TRcvMsg &TConnection::TemporaryRow()
{
    // Created once and then reused, so its contents hold only until the next use. It is made
    // without a collection and therefore appears in no list.
    if (!m_temporaryRow) {
        m_temporaryRow = std::make_unique<TRcvMsg>(nullptr, TMsgBuff(), this);
        m_temporaryRow->SetIsTemporary(true);
    }
    return *m_temporaryRow;
}

// ---- net connection ----

bool TConnection::CheckNetConnection(QString &error)
{
    error.clear();
    m_bUseBusApi4 = false;
    IConnectionsHost &host = ConnectionsHost();
    try {
        QString loadError;
        // A temporary client that lives only for this check. The return value tells whether the
        // check could be carried out; whether the net exists is in m_fIsValid.
        ComPtr<IMivoClient> client = host.CreateMivoClient(&loadError);
        if (!client) {
            error = QStringLiteral("Cannot instantiate Mivo4 COM object");
            logConnectionDebug(QStringLiteral("CheckNetConnection"), QStringLiteral("Error: ") + error);
            return false;
        }
        if (host.Language() == 7)
            client->setLanguage(7);
        ComPtr<_IMivoClient> hidden = client.as<_IMivoClient>();
        bool exists = false;
        if (hidden && hidden->SetConnectionString(m_strNetConnection, exists)) {
            m_fIsValid = exists;
            if (m_fIsValid) {
                m_bUseBusApi4 = hidden->GetUseBusApi4();
                // Both are switched off before the net is added below, so that the client does not
                // register or connect by itself during the check.
                client->setAutoRegister(false);
                client->setAutoConnect(false);
                QString net, device;
                if (ParseNetConnectionString(m_strNetConnection, net, device)) {
                    client->setDevice(device);
                    // The net is added only to read its bit rate and hardware type, and is removed
                    // again afterwards.
                    ComPtr<IMivoClientConnection> conn = client->Connections()->Add(net);
                    UpdateBitRateInfo(conn.get());
                    // The temporary pointer from as() lives until the end of this call, so
                    // UpdateHardwareType may use the raw pointer but must not keep it.
                    UpdateHardwareType(conn ? conn.as<_IMivoClientConnection>().get() : nullptr);
                    if (conn)
                        client->Connections()->Remove(conn.get());
                }
            } else {
                UpdateHardwareType(nullptr);
            }
        } else {
            // A text without "@" names no net: never valid.
            m_fIsValid = false;
            UpdateHardwareType(nullptr);
        }
        // Depends on m_fIsValid, so it follows both branches.
        UpdateConnectionImageIndex();
        return true;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        logConnectionDebug(QStringLiteral("CheckNetConnection"), error);
        return false;
    }
}

void TConnection::UpdateBitRateInfo(IMivoClientConnection *conn)
{
    // Cleared first, so an invalid net or a missing connection leaves no old bit rate behind.
    m_strBitRate.clear();
    m_nSJA1000BitRate = 0;
    if (!m_fIsValid || !conn)
        return;
    // The rate of the hardware counts only while the net is connected to a handle from 1 to 64.
    // Otherwise the rate configured for the net is shown.
    const int hw = conn->HardwareHandle();
    ComPtr<IMivoBitrate> rate = conn->IsConnected() && hw >= 1 && hw <= 64 ? conn->HardwareBitrate() : conn->NetBitrate();
    if (rate) {
        m_strBitRate = rate->AsString();
        m_nSJA1000BitRate = rate->BTR0BTR1();
    }
}

void TConnection::UpdateHardwareType(_IMivoClientConnection *conn)
{
    m_nHardwareImageIndex = m_fIsValid && conn ? conn->GetHardwareType() : 0;
}

void TConnection::UpdateConnectionImageIndex()
{
    // The first state that applies wins: invalid (1), disabled (2), filtered (3), normal (0). A
    // disabled connection with a filter therefore shows 2.
    m_nConnectionImageIndex = !m_fIsValid ? 1 : !m_fEnabled ? 2 : m_filter ? 3 : 0;
}

void TConnection::UpdateUseBusApi4()
{
    if (m_connectionProtocol)
        m_bUseBusApi4 = m_connectionProtocol->GetUseBusApi4();
}

void TConnection::UpdateControllerOptions()
{
    m_strControllerOptions = m_connectionProtocol ? m_connectionProtocol->GetControllerOptions() : QString();
}

// ---- start and stop ----

bool TConnection::Start()
{
    QString net, device;
    bool result = false;
    if (ParseNetConnectionString(m_strNetConnection, net, device)) {
        // The time base of the device is synchronized before the protocol starts, and also when
        // the net turns out to be invalid.
        ConnectionsHost().SyncTimeBase(device);
        if (m_fIsValid) {
            result = m_connectionProtocol && m_connectionProtocol->Start(device, net);
        } else {
            logConnectionDebug(QStringLiteral("Connection.Start"),
                     QStringLiteral("Error in Connection %1: Device or Net name not valid").arg(m_strName));
            if (ConnectionsHost().HasApplication())
                ConnectionsHost().OutputMessage(ZentFormat(Connections_InvalidConnectionFmt, {m_strName}), 3);
        }
    }
    // Set before CheckSelfReceiveRequired, which does nothing for a connection that is not
    // enabled. A failed start thus also disables the connection.
    m_fEnabled = result;
    if (result) {
        // While the collection is starting its connections, the self-receive check is left out
        // here.
        if (!m_collection || !(m_collection->States() & csStarting))
            CheckSelfReceiveRequired();
        if (m_collection)
            m_collection->OnStartConnection(this);
    } else {
        // Cleans up whatever a failed start has left open in the protocol.
        Stop();
    }
    UpdateConnectionImageIndex();
    return result;
}

void TConnection::Stop()
{
    // Stop does not touch m_fEnabled. SetEnabled clears it itself, and SetProtocol relies on the
    // kept value to know whether to start again.
    if (m_connectionProtocol) {
        try {
            m_connectionProtocol->Stop();
        } catch (const std::exception &e) {
            logConnectionDebug(QStringLiteral("Stop"), QString::fromUtf8(e.what()));
            // The exception goes on to the caller, so the image index below is not updated in that
            // case.
            throw;
        }
    }
    UpdateConnectionImageIndex();
}

void TConnection::SetEnabled(bool enabled)
{
    if (enabled == m_fEnabled)
        return;
    if (enabled) {
        // The net may have been created since the last check, so an invalid connection is checked
        // again before it is refused.
        if (!m_fIsValid) {
            QString dropped;
            CheckNetConnection(dropped);
            if (!m_fIsValid)
                ConnectionsHost().OutputMessage(ZentFormat(Connections_InvalidConnectionFmt, {m_strName}), 3);
        }
        if (m_fIsValid)
            Start();
        // An enabled connection has its symbol file loaded (also when symbols
        // are loaded only for enabled connections). A file that failed when it
        // was assigned has told the user why; trying again right away would
        // only tell it twice.
        if (m_fEnabled && !m_symbols && !m_strSymbolsFileName.isEmpty() && !m_fSymbolsLoadFailed &&
            ReceiveSeams().loadSymbols)
            m_symbols = ReceiveSeams().loadSymbols(this);
    } else {
        if (m_symbols && onlyEnabledLoadSymbols())
            releaseSymbols();
        // Cleared before Stop, so that the image index which Stop updates already shows the
        // disabled state.
        m_fEnabled = false;
        Stop();
    }
    // Sent also when the start failed, since the project item and the listeners then have to see
    // the connection as disabled.
    Changed();
}

bool TConnection::onlyEnabledLoadSymbols() const
{
    return m_collection && m_collection->SymbolsOnlyEnabledConnections();
}

void TConnection::releaseSymbols()
{
    if (!m_symbols)
        return;
    // Has to come while m_symbols is still set, because releaseRowSymbols does nothing without it.
    releaseRowSymbols();
    // The member is emptied before the collection is handed back, so code called during the
    // release finds no symbols here instead of the ones going away.
    IConnectionSymbols *old = std::exchange(m_symbols, nullptr);
    if (ReceiveSeams().releaseSymbols)
        ReceiveSeams().releaseSymbols(this, old);
}

void TConnection::releaseRowSymbols()
{
    // The receive rows of the bus give their records of the received
    // multiplexers back while the collection is still there: a row that
    // kept them would point into the freed collection.
    if (TConnections *all = TConnections::Instance(); all && m_symbols)
        all->RcvMessages().ReleaseBusSymbols(m_nBus);
}

void TConnection::SetSymbols(IConnectionSymbols *s)
{
    // Assigning the same collection again leaves the rows alone. A replaced collection is not
    // handed to the release seam here; only the rows let go of it.
    if (m_symbols && s != m_symbols)
        releaseRowSymbols();
    m_symbols = s;
}

void TConnection::LoadSymbolsIfMissing()
{
    // Unlike SetEnabled, this loads for a disabled connection too and tries again after an earlier
    // failure.
    if (!m_symbols && !m_strSymbolsFileName.isEmpty() && ReceiveSeams().loadSymbols)
        m_symbols = ReceiveSeams().loadSymbols(this);
}

void TConnection::ReleaseSymbols() { releaseSymbols(); }

void TConnection::SetNetConnection(const QString &text)
{
    // A text that differs only in case counts as unchanged, and one without "@" is refused, since
    // it names no net and device.
    if (text.compare(m_strNetConnection, Qt::CaseInsensitive) == 0 || !text.contains(QLatin1Char('@')))
        return;
    const bool wasEnabled = m_fEnabled;
    // Disabling, switching and enabling would each report a change; the block turns them into one
    // notice from EndUpdate. The catch keeps the counter balanced when one of the steps throws.
    BeginUpdate();
    try {
        // The protocol has to leave the old net before the text changes, and it starts again only
        // if the connection was enabled before.
        SetEnabled(false);
        m_strNetConnection = text;
        QString error;
        if (!CheckNetConnection(error) && !error.isEmpty())
            ConnectionsHost().OutputMessage(ZentFormat(Connections_InvalidConnectionFmt, {m_strName}), 3);
        if (wasEnabled)
            SetEnabled(true);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- protocol ----

void TConnection::SetProtocolObjectForTest(std::unique_ptr<TConnectionProtocol> protocol)
{
    m_connectionProtocol = std::move(protocol);
}

void TConnection::updateProtocolObject()
{
    const bool wantJ1939 = m_protocol == vtProtocolJ1939;
    // Every protocol object that is not the CAN one counts as J1939 here. A further protocol would
    // need a test of its own.
    auto isJ1939 = [](TConnectionProtocol *p) { return p && !dynamic_cast<TConnectionProtocolCAN *>(p); };
    if (m_connectionProtocol && isJ1939(m_connectionProtocol.get()) == wantJ1939)
        return;
    std::unique_ptr<TConnectionProtocol> next;
    // The object used before the last switch is kept, so going from CAN to J1939 and back returns
    // the same CAN object with its settings. It is moved out here before the current object takes
    // its place below.
    if (m_previousConnectionProtocol && isJ1939(m_previousConnectionProtocol.get()) == wantJ1939)
        next = std::move(m_previousConnectionProtocol);
    else if (wantJ1939 && ReceiveSeams().createJ1939Protocol)
        next.reset(ReceiveSeams().createJ1939Protocol(this));
    else if (!wantJ1939)
        next = std::make_unique<TConnectionProtocolCAN>(this);
    m_previousConnectionProtocol = std::move(m_connectionProtocol);
    m_connectionProtocol = std::move(next);
}

uint8_t TConnection::GetPreferredAddress() const
{
    // The address exists only with J1939; for other protocols 0 is returned and the setter does
    // nothing.
    auto *j1939 = m_protocol == vtProtocolJ1939 ? dynamic_cast<IJ1939Protocol *>(m_connectionProtocol.get()) : nullptr;
    return j1939 ? j1939->GetPreferredAddress() : 0;
}

void TConnection::SetPreferredAddress(uint8_t address)
{
    if (auto *j1939 = m_protocol == vtProtocolJ1939 ? dynamic_cast<IJ1939Protocol *>(m_connectionProtocol.get()) : nullptr)
        j1939->SetPreferredAddress(address);
}

void TConnection::SetProtocol(int protocol)
{
    // Only 0 and 1 are accepted; other numbers leave the protocol as it is.
    if (protocol < 0 || protocol >= 2)
        return;
    if (protocol == m_protocol) {
        // The protocol number can be right while its object is still missing, as for a new
        // connection.
        if (!m_connectionProtocol)
            updateProtocolObject();
        return;
    }
    IConnectionsHost &host = ConnectionsHost();
    // Until the J1939 add-in stands behind the seam, a J1939 connection is refused.
    if (protocol == vtProtocolJ1939 &&
        ((host.HasApplication() && !host.J1939AddInLoaded()) || !ReceiveSeams().createJ1939Protocol)) {
        host.OutputMessage(ZentFormat(Connections_J1939ConnectionNotAllowedFmt, {m_strName}), 2);
        return;
    }
    // The old protocol object has to be stopped before updateProtocolObject puts it aside.
    Stop();
    const VtProtocol old = m_protocol;
    // Assigned first, because updateProtocolObject chooses the object by m_protocol.
    m_protocol = VtProtocol(protocol);
    updateProtocolObject();
    UpdateControllerOptions();
    BeginUpdate();
    try {
        // A J1939 connection without a symbol file gets the default one, and loses it again when
        // it leaves J1939. A file chosen by the user stays in both directions.
        if (m_protocol == vtProtocolJ1939 && m_strSymbolsFileName.isEmpty())
            SetSymbolsFileName(J1939DefaultSymbols::Name());
        else if (old == vtProtocolJ1939 && J1939DefaultSymbols::IsName(m_strSymbolsFileName))
            SetSymbolsFileName(QString());
        // While a project is being opened, the connection only keeps its enabled flag and is not
        // started from here.
        if (m_fIsValid && m_fEnabled && !host.IsOpeningProject())
            m_fEnabled = Start();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- other setters ----

void TConnection::SetName(const QString &name)
{
    if (name == m_strName || !ConnectionsHost().IsProjectOpen())
        return;
    QString next = name;
    // The connection itself is left out of the search, so its own name is no conflict. A name
    // taken by another one is made unique instead of refused.
    if (m_collection && m_collection->FindIndex(name, this) >= 0)
        next = m_collection->FindUniqueConnectionName(name);
    if (next == m_strName || next.isEmpty())
        return;
    // The item is still filed under the old name, so it is renamed before m_strName. Afterwards
    // Changed looks it up by the new name.
    if (TProjectItem *item = projectItemOf(m_strName))
        item->object()->setName(next);
    m_strName = next;
    Changed();
}

void TConnection::SetBus(int bus)
{
    // Buses run from 1 to 16 and belong to one connection each; a number that is out of range or
    // taken is ignored.
    if (bus == m_nBus || bus <= 0 || bus > 16 || (m_collection && m_collection->FindBus(bus)))
        return;
    m_nBus = bus;
    m_ChangedProperties |= cpBus;
    // The listeners of the change look up the symbols of the new bus.
    if (ReceiveSeams().updateBusSymbols)
        ReceiveSeams().updateBusSymbols();
    Changed();
    checkFilterWarning();
}

void TConnection::SetCalcBusLoad(bool v)
{
    if (v == m_fCalcBusLoad)
        return;
    m_fCalcBusLoad = v;
    if (!v) {
        // Dropping the meter ends the measurement. A new one joins the net at once only when the
        // connection is enabled; otherwise OnClientConnected does it later.
        m_busLoad.reset();
    } else {
        m_busLoad = std::make_unique<TConnectionBusLoad>(*this);
        if (m_fEnabled && !ConnectionsHost().IsOpeningProject())
            m_busLoad->ConnectToNet();
    }
    Changed();
    if (m_collection)
        m_collection->CheckBusLoadTimer();
}

void TConnection::SetFilterName(const QString &name)
{
    // An empty or unknown name gives no filter, so it removes the current one.
    IMessageFilter *filter = ReceiveSeams().filters && !name.isEmpty() ? ReceiveSeams().filters->Find(name) : nullptr;
    if (filter == m_filter)
        return;
    m_filter = filter;
    UpdateConnectionImageIndex();
    Changed();
    checkFilterWarning();
}

void TConnection::checkFilterWarning()
{
    // Warns about an enabled filter that does not use this connection's bus. Called after a change
    // of the bus as well as of the filter, since either can cause it.
    if (m_filter && m_filter->Enabled() && !m_filter->UsesBus(m_nBus) && ConnectionsHost().HasApplication())
        ConnectionsHost().OutputMessage(ZentFormat(Connections_UselessFilterWarningFmt, {m_strName}), 2);
}

void TConnection::SetSymbolsFileName(const QString &name)
{
    if (name.compare(m_strSymbolsFileName, Qt::CaseInsensitive) == 0)
        return;
    // The old collection goes before the names are cleared. The remove event is fired only if
    // symbols were loaded and no new file follows.
    if (m_symbols) {
        releaseSymbols();
        if (name.isEmpty())
            ConnectionsHost().Fire(ceConnectionRemoveSymbols, this);
    }
    m_strSymbolsFileName.clear();
    m_strSymbolsFullName.clear();
    // A new file gets a fresh attempt; the flag set below keeps SetEnabled from repeating a load
    // that has failed.
    m_fSymbolsLoadFailed = false;
    if (!name.isEmpty()) {
        // The symbols manager loads collections; until it exists the names
        // are kept as the project gives them, so that they are saved back.
        TProject *project = ConnectionsHost().ActiveProject();
        TProjectItem *item = project ? project->findFileItem(name) : nullptr;
        if (item) {
            m_strSymbolsFileName = QFileInfo(name).fileName();
            if (auto *file = item->objectAs<TVTFile>())
                m_strSymbolsFullName = file->fullName();
        } else if (J1939DefaultSymbols::IsName(name)) {
            // The program's folder, not the current one (which the program
            // leaves at start-up).
            m_strSymbolsFileName = name;
            m_strSymbolsFullName = J1939DefaultSymbols::Path();
        } else {
            m_strSymbolsFileName = QFileInfo(name).fileName();
            m_strSymbolsFullName = name;
        }
        // A disabled connection keeps the names but loads nothing while
        // symbols are loaded only for enabled connections.
        if (ReceiveSeams().loadSymbols && (m_fEnabled || !onlyEnabledLoadSymbols())) {
            m_symbols = ReceiveSeams().loadSymbols(this);
            m_fSymbolsLoadFailed = !m_symbols;
        }
        // Fired also when nothing was loaded, so listeners must be ready for a connection that has
        // a file name but no symbols.
        ConnectionsHost().Fire(ceConnectionAssignSymbols, this);
    }
    Changed();
}

// ---- project item ----

void TConnection::LoadFromProjectItem(TProjectItem *item)
{
    if (!item || !item->object())
        return;
    if (auto *c = item->objectAs<TVTConnection>())
        m_strNetConnection = c->connection();
    TVTAttributes &a = item->object()->attributes();
    bool found = false;
    int bus = a.getIntAttribute(QStringLiteral("Bus"), &found);
    if (found)
        m_nBus = bus;
    // Goes straight into the field without starting the connection. It is read before the symbol
    // file, because SetSymbolsFileName looks at it to decide whether to load.
    bool enabled = a.getBoolAttribute(QStringLiteral("Enabled"), &found);
    if (found)
        m_fEnabled = enabled;
    // Read before the protocol: SetProtocol gives a J1939 connection the default symbols if it
    // finds no file name.
    QString text = a.value(QStringLiteral("SymbolsFileName"), &found);
    if (found)
        SetSymbolsFileName(text);
    text = a.value(QStringLiteral("Protocol"), &found);
    if (found) {
        bool ok = false;
        const int p = text.trimmed().toInt(&ok);
        // A text that is not a number falls back to protocol 0. An item without the attribute
        // keeps the current protocol.
        SetProtocol(ok ? p : 0);
    }
    bool busLoad = a.getBoolAttribute(QStringLiteral("CalcBusLoad"), &found);
    if (found)
        SetCalcBusLoad(busLoad);
    text = a.value(QStringLiteral("Filter"), &found);
    if (found)
        SetFilterName(text);
    if (m_connectionProtocol)
        m_connectionProtocol->LoadFromProjectItem(item);
    UpdateConnectionImageIndex();
}

void TConnection::SaveAttributes(TVTAttributes &a)
{
    a.setIntAttribute(QStringLiteral("Bus"), m_nBus);
    a.setBoolAttribute(QStringLiteral("Enabled"), m_fEnabled);
    a.setIntAttribute(QStringLiteral("Protocol"), int(m_protocol));
    // The optional values are written only when they are set, so a missing line stands for the
    // default.
    if (m_fCalcBusLoad)
        a.setBoolAttribute(QStringLiteral("CalcBusLoad"), true);
    if (!m_strSymbolsFileName.isEmpty())
        a.setStringAttribute(QStringLiteral("SymbolsFileName"), m_strSymbolsFileName);
    if (m_nSJA1000BitRate != 0)
        a.setIntAttribute(QStringLiteral("BitRate"), m_nSJA1000BitRate);
    if (m_filter)
        a.setStringAttribute(QStringLiteral("Filter"), m_filter->Name());
    if (m_connectionProtocol)
        m_connectionProtocol->SaveAttributes(a);
}

namespace {

// The connection's own lines of an item, in one order: the project file adds
// the item's name and net connection to the lines it loads and saves.
QList<TVTAttributes::Line> ownLines(const TVTAttributes &a)
{
    // Sorted, so that two items with the same lines in a different order compare as equal.
    QList<TVTAttributes::Line> lines;
    for (const TVTAttributes::Line &line : a.lines())
        if (line.first != QLatin1String("Name") && line.first != QLatin1String("Connection"))
            lines << line;
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

void TConnection::SaveToProjectItem(TProjectItem *item)
{
    if (!item || !item->object())
        return;
    // Change notices come after the project is opened too (a J1939 protocol
    // reports its settings once it runs): an item that already holds what
    // would be written stays as it is, and the project unmodified.
    TVTAttributes wanted(nullptr);
    SaveAttributes(wanted);
    auto *c = item->objectAs<TVTConnection>();
    TVTAttributes &a = item->object()->attributes();
    if ((!c || c->connection() == m_strNetConnection) && ownLines(a) == ownLines(wanted))
        return;
    item->beginUpdate();
    try {
        if (c)
            c->setConnection(m_strNetConnection);
        // Lines that are no longer wanted, such as a removed filter, disappear only because the
        // old ones are cleared first.
        a.clear();
        a.assign(wanted);
    } catch (...) {
        item->endUpdate();
        throw;
    }
    item->endUpdate();
}

// ---- change notification ----

void TConnection::BeginUpdate() { ++m_nUpdateCount; }

void TConnection::EndUpdate()
{
    int n = --m_nUpdateCount;
    // An unmatched EndUpdate is absorbed: the counter returns to 0 and no change is reported.
    if (n < 0) {
        m_nUpdateCount = 0;
        return;
    }
    if (n == 0)
        platform::MainThread::run([this] { Changed(); });
}

void TConnection::Changed()
{
    // Returns before m_ChangedProperties is cleared, so the flags of several changes add up until
    // the block ends and go out with one event.
    if (m_nUpdateCount.load() != 0)
        return;
    IConnectionsHost &host = ConnectionsHost();
    if (host.HasApplication()) {
        // Opening a project fires no event, and nothing is written back while the host is handling
        // a project event, since the item is then the source of the change.
        if (!host.IsOpeningProject())
            host.Fire(ceConnectionChanged, this, int(m_ChangedProperties));
        if (!host.HandlingProjectEvent())
            if (TProjectItem *item = projectItemOf(m_strName))
                SaveToProjectItem(item);
    }
    m_ChangedProperties = 0;
}

void TConnection::ChangedSafe()
{
    platform::MainThread::run([this] { Changed(); });
}

// ---- running ----

void TConnection::Reset(bool hardwareReset)
{
    if (m_connectionProtocol)
        m_connectionProtocol->Reset(hardwareReset);
    m_dwOldTracerWarnings = 0;
    UpdateControllerOptions();
    // Fired directly instead of through Changed, so an open update block does not hold it back and
    // the project item is not written.
    ConnectionsHost().Fire(ceConnectionChanged, this);
}

void TConnection::OnClientConnected(bool connected)
{
    if (!m_busLoad)
        return;
    if (connected)
        m_busLoad->ConnectToNet();
    else
        m_busLoad->DisconnectFromNet();
}

void TConnection::OnBusLoadTimer()
{
    if (m_busLoad)
        m_busLoad->OnBusLoadTimer();
}

void TConnection::OnIdle()
{
    // Counts from 1 to 10 and starts over. The hardware check below therefore runs on every tenth
    // call while the connection is enabled.
    ++m_nOnIdleCount;
    // Lets pending repeat lines come out even if no further transmission fails.
    FlushXmtFailures(platform::getTickCount64());
    // The window reads the meter's mean at most every 500 ms (its read renews the time).
    if (m_fEnabled && m_busLoad && m_busLoad->IsConnected() &&
        uint32_t(platform::getTickCount64()) - m_busLoad->ValueTime() >= 500)
        if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
            tool->UpdateBusLoad(m_nBus);
    if (m_fEnabled && m_nOnIdleCount > 9 && m_connectionProtocol)
        m_connectionProtocol->CheckHasHardwareChanged();
    // Needs plugged-in hardware: OnPlugOut sets the handle to 0, which ends these calls until the
    // next OnPlugIn.
    if (m_fEnabled && m_connectionProtocol && m_bHardwareHandle >= 1 && m_bHardwareHandle <= 64)
        m_connectionProtocol->OnIdle(m_nOnIdleCount);
    if (m_nOnIdleCount > 9)
        m_nOnIdleCount = 0;
}

void TConnection::OnPlugIn(uint8_t hardware, uint64_t timestamp)
{
    // Stored before the protocol and the meter are told, so that they already see the new handle.
    m_bHardwareHandle = hardware;
    if (m_connectionProtocol)
        m_connectionProtocol->OnPlugIn(timestamp);
    if (m_busLoad)
        m_busLoad->OnPlugIn();
    // Read after the protocol has handled the plug-in, because the options come from it.
    UpdateControllerOptions();
    if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
        tool->UpdateErrorCounters(m_nBus);
    ConnectionsHost().PrintToEventsPane(ZentFormat(Connections_HardwarePlugInFmt, {m_nBus}), 1, timestamp);
}

void TConnection::OnPlugOut(uint64_t timestamp)
{
    m_bHardwareHandle = 0;
    if (m_connectionProtocol)
        m_connectionProtocol->OnPlugOut(timestamp);
    if (m_busLoad)
        m_busLoad->OnPlugOut();
    if (IConnectionsTool *tool = ReceiveSeams().connectionsTool)
        tool->UpdateErrorCounters(m_nBus);
    ConnectionsHost().PrintToEventsPane(ZentFormat(Connections_HardwarePlugOutFmt, {m_nBus}), 1, timestamp);
}

void TConnection::RegisterErrorWarnings(uint32_t err, bool immediateDisplay)
{
    // This bit is not passed on: 0x20 alone registers nothing, and 0x28 arrives as 0x08.
    err &= ~0x20u;
    if (err && m_connectionProtocol)
        m_connectionProtocol->RegisterErrorWarnings(err, immediateDisplay);
}

void TConnection::ReportXmtFailure(uint32_t err, uint64_t micros)
{
    // m_xmtFailures decides which lines are due now, so a failure that keeps repeating need not
    // give one line per call.
    writeXmtFailureLines(m_xmtFailures.Note(err, platform::getTickCount64()), micros);
}

void TConnection::FlushXmtFailures(uint64_t nowMs)
{
    // Stamped with the program's time of the write.
    writeXmtFailureLines(m_xmtFailures.Flush(nowMs), 0);
}

void TConnection::writeXmtFailureLines(const TRepeatedEventLine::TLines &lines, uint64_t micros)
{
    IConnectionsHost &host = ConnectionsHost();
    if (!lines.count || !host.HasApplication())
        return;
    for (int i = 0; i < lines.count; ++i) {
        const TRepeatedEventLine::TLine &l = lines.line[i];
        const QString text = GetCANErrorTextLong(l.code, true, false);
        // A line with a repeat count uses the repeat format around the same error text; a count of
        // 0 prints the text alone.
        host.PrintToEventsPane(l.repeats ? ZentFormat(Connections_EventRepeatedFmt, {text, l.repeats}) : text, 3,
                               micros);
    }
}

void TConnection::ProcessEventMessage(const TMsgBuff &msg)
{
    if (m_connectionProtocol)
        m_connectionProtocol->ProcessEventMessage(msg);
}

bool TConnection::Write(const TMsgBuff &msg, uint64_t micros)
{
    // Without a protocol the write fails with a fixed error, so that the caller can read LastError
    // in the same way as after a failed write.
    if (!m_connectionProtocol) {
        m_dwLastError = 512;
        m_LastErrorType = 0;
        return false;
    }
    const bool ok = m_connectionProtocol->Write(msg, micros);
    // Taken over after successful writes too, so the values describe the latest write and not the
    // latest failure.
    m_dwLastError = m_connectionProtocol->LastError();
    m_LastErrorType = m_connectionProtocol->LastErrorType();
    return ok;
}

bool TConnection::GetSystemTime(uint64_t &micros)
{
    // The result is 0 when no time can be had, so the caller does not work with an old value.
    micros = 0;
    return m_connectionProtocol && m_connectionProtocol->GetSystemTime(micros);
}

bool TConnection::IsCompatibleMessage(const TMsgBuff *msg) const
{
    if (!msg)
        return false;
    // On CAN, more than 8 bytes need an FD frame: 12 bytes pass only with the FD flag. J1939 has
    // no such limit here but demands an extended data frame that is neither remote nor FD.
    if (m_protocol == vtProtocolCAN)
        return msg->DataLength() <= 8 || msg->IsFD();
    if (m_protocol == vtProtocolJ1939)
        return msg->IsExtended() && msg->IsDataFrame() && !msg->IsRTR() && !msg->IsFD();
    return false;
}

void TConnection::CheckSelfReceiveRequired()
{
    if (!m_fEnabled || m_protocol != vtProtocolCAN || !ConnectionsHost().HasApplication())
        return;
    ITraceManager *t = ReceiveSeams().tracer;
    // Own frames are received back only while a started tracer uses this bus; otherwise this
    // switches the option off.
    SetSelfReceive(t && t->StartedTracerUsesBus(m_nBus));
}

void TConnection::SetSelfReceive(bool on)
{
    if (m_connectionProtocol)
        m_connectionProtocol->SetSelfReceive(on);
}

QString TConnection::GetCANErrorTextLong(uint32_t err, bool includeBusNumber, bool multiline) const
{
    return ConnectionTexts::LongErrorText(err, m_bUseBusApi4, m_nBus, includeBusNumber, multiline);
}

// ---- message sinks ----

void TConnection::AddMessageSink(IVTMessageSink *sink)
{
    if (!sink)
        return;
    // The list owns one reference for each entry. A sink added twice is called twice and has to be
    // removed twice.
    sink->AddRef();
    m_SinkList.push_back(sink);
    m_sinkCount.store(int(m_SinkList.size()));
}

void TConnection::RemoveMessageSink(IVTMessageSink *sink)
{
    auto it = std::find(m_SinkList.begin(), m_SinkList.end(), sink);
    if (it == m_SinkList.end())
        return;
    (*it)->Release();
    m_SinkList.erase(it);
    m_sinkCount.store(int(m_SinkList.size()));
}

void TConnection::NotifySinks(TRcvMsg *row)
{
    // Leaves before ReceiveInterface, so no automation object is made for a row that nobody
    // listens to.
    if (m_SinkList.empty() || !row)
        return;
    IVTReceiveMessage *message = row->ReceiveInterface();
    // A sink may remove itself while it is told.
    const std::vector<IVTMessageSink *> sinks = m_SinkList;
    for (IVTMessageSink *s : sinks)
        s->ProcessMessage(message);
}

void TConnection::NotifySinksRemove()
{
    // Works on a copy, because a sink may well remove itself when its connection goes away.
    const std::vector<IVTMessageSink *> sinks = m_SinkList;
    for (IVTMessageSink *s : sinks)
        s->OnConnectionRemove(AutoObject());
}

void TConnection::MacroSendCheck(const TMsgBuff &msg)
{
    if (!Enabled() || !Collection())
        return;
    TXmtMessages &list = Collection()->XmtMessages();
    constexpr TSendReasons macroReason = 1u << srMacro;
    TXmtMsg *row = nullptr;
    TSymbol *symbol = nullptr;
    TMultiplexer *mux = nullptr;
    // With symbols the transmit row is looked up by multiplexer, so messages of one identifier but
    // different multiplexers get rows of their own. Without a match the length takes the place of
    // the multiplexer.
    if (m_symbols && m_symbols->GetSendSymbol(msg, Protocol() == vtProtocolJ1939, symbol, mux))
        row = list.UpdateMsg(this, msg, mtType | mtSendReason | mtMultiplexer, macroReason, mux);
    if (!row)
        row = list.UpdateMsg(this, msg, mtType | mtLen | mtSendReason, macroReason);
    if (!row)
        return;
    // Only a new row without a creator is marked as made by a macro; a row that the user made
    // keeps its creator.
    if (row->IsNew() && row->Creator().isEmpty())
        row->SetCreator(ZentGetResourceString(MsgList_SendReasonMacro));
    list.UpdateRows(false);
    uint64_t now = 0;
    // Without the bus time the row stays in the list, but nothing is sent.
    if (!GetSystemTime(now))
        return;
    // The send time is set to now, so the message is due at once when SendTime handles it. An
    // error is processed before the row is refreshed, so the display shows the outcome.
    row->SetNextSendTime(now);
    if (!row->SendTime(srMacro))
        list.ProcessLastError(row);
    list.UpdateXmtMsg(row);
}
