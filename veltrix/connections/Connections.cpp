/*
 * Keeps the list of bus connections, mirrors it into the active project and carries received
 * frames from the drivers to their consumers. A receive thread that waits on an event, or a 50 ms
 * timer in its place, calls RcvCheck, which merges the connections' queues by time and hands each
 * frame to dispatch. From there a data frame passes symbols, filter, receive list, sinks, tracer,
 * macros and automatic answers. Flags in m_states hold back project writes and repeated thread
 * checks during bulk work. The settings have two homes: the registry for defaults, the project for
 * current values.
 */
#include "veltrix/connections/Connections.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ProjectSinkOff.h"
#include "veltrix/connections/RcvCheckThread.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/J1939.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/threads/MainThread.h"
#include "platform/win/Clock.h"
#include "platform/win/HandleTable.h"
#include "platform/win/NamedEvent.h"
#include "projectsystem/ProjectItemKinds.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Created by Initialize and deleted by Cleanup. Instance returns null before the first and after
// the second, so its callers have to expect null.
TConnections *g_connections = nullptr;

const QString kGeneralKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");
const QString kJ1939Key = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\J1939");

void logDebug(const QString &tag, const QString &text)
{
    // The callers have already built the text when they get here, so a disabled log saves the
    // output but not the formatting.
    if (ConnectionsHost().DebugLogEnabled())
        ConnectionsHost().DebugOut(tag, text);
}

// An integer setting within its range; outside it is ignored and logged.
bool readRanged(TRegistry &reg, const QString &name, int low, int high, int &value)
{
    // A value that is missing or has another type counts as not set: the result is false and the
    // caller's variable keeps its default. Nothing is logged in this case.
    if (!reg.ValueExists(name) || reg.GetDataType(name) != TRegDataType::rdInteger)
        return false;
    const int v = reg.ReadInteger(name);
    // Both limits are allowed values. With 100 to 30000, a stored 100 is taken and a stored 99 is
    // logged and ignored; it is not raised to the limit.
    if (v < low || v > high) {
        logDebug(QStringLiteral("Connections.ReadSettingsFromRegistry"),
                 ZentFormat(Connections_SettingIgnoredFmt, {name, v, low, high}));
        return false;
    }
    value = v;
    return true;
}

// Leaves the variable untouched when the value is missing or is not stored as an integer, so the
// caller must have set the default before.
void readBool(TRegistry &reg, const QString &name, bool &value)
{
    if (reg.ValueExists(name) && reg.GetDataType(name) == TRegDataType::rdInteger)
        value = reg.ReadBool(name);
}

// Puts the first four data bytes together with the highest byte first: 00 00 00 04 gives 4. The
// casts come before the shifts so that a byte of 0x80 or more is not shifted into the sign bit of
// an int.
uint32_t motorola32(const TMsgBuff &m)
{
    return uint32_t(m.GetData8(0)) << 24 | uint32_t(m.GetData8(1)) << 16 | uint32_t(m.GetData8(2)) << 8 | m.GetData8(3);
}

// The reverse byte order of motorola32: 04 03 02 01 gives 0x01020304. It reads four bytes in any
// case, so a caller with a shorter frame has to mask the rest off.
uint32_t intel32(const TMsgBuff &m)
{
    return uint32_t(m.GetData8(3)) << 24 | uint32_t(m.GetData8(2)) << 16 | uint32_t(m.GetData8(1)) << 8 | m.GetData8(0);
}

// Null while no project is active, so each use has to check the result.
TProjectItems *connectionItems()
{
    TProject *project = ConnectionsHost().ActiveProject();
    return project ? project->connections().projectItems() : nullptr;
}

} // namespace

TJ1939Defaults &TConnections::J1939Defaults()
{
    // One set for the whole process, not one per TConnections. Writing through the returned
    // reference changes the defaults for everybody, but not the values a TConnections has already
    // copied.
    static TJ1939Defaults defaults;
    return defaults;
}

TConnections::TConnections() : m_clock(&platform::Clock::system())
{
    m_rcvEvent = std::make_shared<platform::NamedEvent>(QString(), false, false);
    m_hRcvEvent = platform::HandleTable::registerEvent(m_rcvEvent);
    // The set is static and would otherwise still hold what an earlier TConnections had read from
    // the registry.
    J1939Defaults() = TJ1939Defaults();
    // Has to run before ReadSettingsFromRegistry, which overwrites just the values it finds and
    // accepts.
    ResetAdvancedOptions();
    m_RcvMessages = std::make_unique<TRcvMessages>(nullptr);
    m_XmtMessages = std::make_unique<TXmtMessages>(nullptr);
    m_XmtMessages->SetIsConnectionsList(true);
    m_XmtMessages->ReadSettingsFromRegistry();
    ReadSettingsFromRegistry();
    CheckJ1939DefaultValues();
    // Copied after the registry was read and the values were checked. From here on the fields go
    // their own way, until OnNewProject copies the defaults again.
    const TJ1939Defaults &d = J1939Defaults();
    m_fJ1939ProcessRequests = d.processRequests;
    m_nJ1939CTSPacksCount = d.ctsPacksCount;
    m_nJ1939ReCTSCount = d.reCTSCount;
    m_nJ1939RTSPacksCount = d.rtsPacksCount;
    m_nJ1939RetriesCount = d.retriesCount;
    m_nJ1939InterpacketTime = d.interpacketTime;
}

TConnections::~TConnections()
{
    try {
        // Stop also ends the receive thread and the timers, whose callbacks use the lists and
        // connections that are freed below.
        Stop();
    } catch (const std::exception &) {
        // Stopping at the end cannot report further; the connections are freed anyway.
    }
    m_XmtMessages->WriteSettingsToRegistry();
    m_XmtMessages.reset();
    // The receive rows point at their connections: they go first.
    m_RcvMessages->ClearAll();
    Clear();
    m_RcvMessages->WriteSettingsToRegistry();
    m_RcvMessages.reset();
    platform::HandleTable::close(m_hRcvEvent);
    // Other holders may keep references to the automation object beyond this destructor, so it is
    // detached first and then merely released, not deleted.
    if (m_auto) {
        m_auto->detach();
        m_auto->ObjRelease();
    }
}

TConnections *TConnections::Initialize()
{
    // Further calls return the existing instance, so the constructor and its registry reads run
    // once until Cleanup.
    if (!g_connections)
        g_connections = new TConnections;
    return g_connections;
}

void TConnections::Cleanup()
{
    // The global pointer is cleared before the destructor runs, so code called during the
    // destruction gets null from Instance instead of a half-destroyed object.
    delete std::exchange(g_connections, nullptr);
}

TConnections *TConnections::Instance() { return g_connections; }

TAutoConnections *TConnections::AutoObject()
{
    // Created on first demand. The reference taken here belongs to TConnections and is released in
    // the destructor; none is added for the caller, who has to take his own to keep the object.
    if (!m_auto) {
        m_auto = new TAutoConnections(this);
        m_auto->setCountedObject(true);
        m_auto->ObjAddRef();
    }
    return m_auto;
}

// ---- the collection ----

TConnection *TConnections::GetItem(int index) const
{
    // An index outside the list gives null, so the -1 of FindIndex can be passed on without a
    // check.
    return index >= 0 && index < Count() ? m_connections[size_t(index)] : nullptr;
}

// Returns null when an application is present without an open project or when the list is full.
// The new connection belongs to the list; an empty name is replaced by the connection string.
TConnection *TConnections::AddConnection(const QString &connection, const QString &name)
{
    IConnectionsHost &host = ConnectionsHost();
    if (host.HasApplication() && !host.IsProjectOpen())
        return nullptr;
    // RcvCheck keeps one bit per list index in a 32-bit mask, so MaxConnections must not be raised
    // above 32 without changing that mask.
    if (Count() >= MaxConnections)
        return nullptr;
    auto *c = new TConnection(this, connection, name.isEmpty() ? connection : name);
    m_connections.push_back(c);
    // Takes the lowest free bus number: with buses 1 and 3 in use the new connection gets 2. A gap
    // left by a removed connection is therefore filled first.
    for (int bus = 1; bus <= MaxConnections; ++bus)
        if (!FindBus(bus)) {
            c->AssignBus(bus);
            break;
        }
    if (host.HasApplication()) {
        if (!host.IsOpeningProject())
            host.Fire(ceConnectionAdd, c);
        TProject *project = host.ActiveProject();
        // The project item is created only for a connection that did not come from the project.
        // While Update loads, or a project event is being handled, the item is there already and
        // would be doubled.
        if (!host.HandlingProjectEvent() && project && !(m_states & csUpdating)) {
            // Only the program's own listener is kept out (it would add the
            // connection again): the project manager hears of the item.
            const TProjectSinkOff off;
            if (TProjectItem *item = project->addItem(c->Name(), TProjectItemKind::Connection)) {
                if (auto *vt = item->objectAs<TVTConnection>())
                    vt->setConnection(connection);
            }
        }
    }
    return c;
}

// Deletes the connection, so the caller's pointer is invalid afterwards. Sinks, transmit messages,
// receive rows and the application's event come before the delete because they still need the
// object or its bus number.
void TConnections::RemoveConnection(TConnection *c)
{
    if (!c)
        return;
    try {
        c->Stop();
        // The connection leaves the list before anyone is told, so a listener that walks the list
        // no longer meets it.
        m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), c), m_connections.end());
        IConnectionsHost &host = ConnectionsHost();
        c->NotifySinksRemove();
        TXmtMessages::ConnectionRemoving(c);
        if (!m_RcvMessages->IsEmpty())
            m_RcvMessages->RemoveMessages(c->Bus());
        if (host.HasApplication()) {
            host.Fire(ceConnectionRemove, c);
            TProject *project = host.ActiveProject();
            TProjectItems *items = connectionItems();
            if (!host.HandlingProjectEvent() && project && items) {
                if (TProjectItem *item = items->find(c->Name())) {
                    // The project manager drops its node of the item.
                    const TProjectSinkOff off;
                    project->removeItem(item);
                }
            }
        }
    } catch (...) {
        delete c;
        CheckRcvThreadOrTimerRequired();
        throw;
    }
    delete c;
    // When this was the last enabled connection, the call ends the receive thread or timer.
    CheckRcvThreadOrTimerRequired();
}

void TConnections::SetSymbolsOnlyEnabledConnections(bool v)
{
    if (v == m_fSymbolsOnlyEnabledConnections)
        return;
    m_fSymbolsOnlyEnabledConnections = v;
    // Enabled connections keep their symbols either way. Only the disabled ones release them when
    // the option is switched on and load them again when it is switched off.
    for (TConnection *c : m_connections) {
        if (c->Enabled())
            continue;
        if (v)
            c->ReleaseSymbols();
        else
            c->LoadSymbolsIfMissing();
    }
}

// An unknown name gives a null pointer, which the other overload ignores.
void TConnections::RemoveConnection(const QString &name) { RemoveConnection(Find(name)); }

void TConnections::RenameConnection(const QString &oldName, const QString &newName)
{
    TConnection *c = Find(oldName);
    if (!c)
        return;
    QString name = newName;
    // FindIndex skips the connection itself, so a change of case from "Motor" to "MOTOR" goes
    // through. If another connection already has the name, a number is added, as in "Motor1".
    if (FindIndex(newName, c) >= 0)
        name = FindUniqueConnectionName(newName);
    c->SetName(name);
}

void TConnections::Clear()
{
    // The list is emptied first, so code that runs during the deletes finds no connection that is
    // already freed. In contrast to RemoveConnection, no event is fired and no project item is
    // removed.
    const std::vector<TConnection *> all = std::exchange(m_connections, {});
    for (TConnection *c : all) {
        TXmtMessages::ConnectionRemoving(c);
        delete c;
    }
    m_strJ1939AutoValues.clear();
}

TConnection *TConnections::Find(const QString &name) const
{
    for (TConnection *c : m_connections)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TConnection *TConnections::FindBus(int bus) const
{
    for (TConnection *c : m_connections)
        if (c->Bus() == bus)
            return c;
    return nullptr;
}

// The connection passed as skip is left out of the search, which lets a rename compare a name with
// all the others. Case is ignored, as in Find.
int TConnections::FindIndex(const QString &name, const TConnection *skip) const
{
    for (size_t i = 0; i < m_connections.size(); ++i)
        if (m_connections[i] != skip && m_connections[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TConnections::FindUniqueConnectionName(const QString &name) const
{
    if (!Find(name))
        return name;
    // With "Motor" and "Motor1" taken the result is "Motor2". When all numbers up to 99 are taken,
    // the result is an empty string.
    for (int i = 1; i <= 99; ++i) {
        const QString candidate = QStringLiteral("%1%2").arg(name).arg(i);
        if (!Find(candidate))
            return candidate;
    }
    return {};
}

TConnection *TConnections::FindFirstEnabledConnection() const
{
    for (TConnection *c : m_connections)
        if (c->Enabled())
            return c;
    return nullptr;
}

TConnection *TConnections::FindConnection(IVTConnection *connection) const
{
    if (!connection)
        return nullptr;
    for (TConnection *c : m_connections)
        if (sameObject(static_cast<IVTConnection *>(c->AutoObject()), connection))
            return c;
    return nullptr;
}

TConnection *TConnections::FindFirstSymbolsConnection(const IConnectionSymbols *symbols) const
{
    if (!symbols)
        return nullptr;
    // An enabled connection wins over an earlier disabled one. The first disabled match is
    // remembered and returned only when no enabled connection uses these symbols.
    TConnection *any = nullptr;
    for (TConnection *c : m_connections) {
        if (c->Symbols() != symbols)
            continue;
        if (c->Enabled())
            return c;
        if (!any)
            any = c;
    }
    return any;
}

bool TConnections::AllEnabledConnectionsWithoutSymbols() const
{
    // Stays false when there is no valid enabled connection, so an empty list does not count as
    // "all without symbols".
    bool enabled = false;
    for (const TConnection *c : m_connections) {
        if (!c->IsValid() || !c->Enabled())
            continue;
        if (!c->GetSymbolsFileName().isEmpty())
            return false;
        enabled = true;
    }
    return enabled;
}

bool TConnections::HasSymbolsConnections() const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [](const TConnection *c) { return c->IsValid() && c->Symbols(); });
}

TConnection *TConnections::FindFirstEnabledMivoConnection() const
{
    for (TConnection *c : m_connections)
        if (c->Enabled() && c->Protocol() == vtProtocolCAN)
            return c;
    return nullptr;
}

bool TConnections::IsJ1939Bus(int bus) const
{
    TConnection *c = FindBus(bus);
    return c && c->Protocol() == vtProtocolJ1939;
}

// Active means enabled here, not started: a connection that failed to start still counts.
bool TConnections::HasActiveConnections() const { return FindFirstEnabledConnection() != nullptr; }

bool TConnections::HasJ1939Connections() const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [](TConnection *c) { return c->Protocol() == vtProtocolJ1939; });
}

bool TConnections::ExistsOtherClaimedAddressAndNameOnNet(const TConnection *connection, uint8_t address) const
{
    // The cast gives null for a connection without the J1939 protocol, and the answer is then
    // false. A match needs the same net, the same claimed address and the same J1939 name on
    // another connection.
    auto *mine = connection ? dynamic_cast<TConnectionProtocolJ1939 *>(connection->ConnectionProtocol()) : nullptr;
    if (!mine)
        return false;
    return std::any_of(m_connections.begin(), m_connections.end(), [&](TConnection *c) {
        auto *other = c != connection ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol()) : nullptr;
        return other && c->NetConnection() == connection->NetConnection() && other->ClaimedAddress() == address
               && other->J1939Name() == mine->J1939Name();
    });
}

bool TConnections::UseBusApi4() const
{
    return std::any_of(m_connections.begin(), m_connections.end(), [](TConnection *c) { return c->UseBusApi4(); });
}

// ---- project ----

void TConnections::Update(TProject *project)
{
    // While this flag is set, AddConnection creates no project items, since the connections come
    // from those very items. Both ways out of the method clear it.
    m_states |= csUpdating;
    try {
        Clear();
        // The project's transmit list belongs to the project that goes.
        m_XmtMessages->SetLoading(true);
        m_XmtMessages->ClearAll();
        m_XmtMessages->SetLoading(false);
        // With a null project the method ends here, after the connections and the transmit list
        // were emptied.
        if (project) {
            TVTAttributes *a = project->connections().object() ? &project->connections().object()->attributes() : nullptr;
            bool found = false;
            // An attribute that is missing in the project leaves the present value of its field
            // unchanged; this holds for the J1939 attributes further down as well.
            if (a) {
                bool v = a->getBoolAttribute(QStringLiteral("AutoReset"), &found);
                if (found)
                    m_fAutoReset = v;
                v = a->getBoolAttribute(QStringLiteral("IgnoreRTRLength"), &found);
                if (found)
                    m_fIgnoreRTRLength = v;
                v = a->getBoolAttribute(QStringLiteral("ProcessRTR"), &found);
                if (found)
                    m_fProcessRTR = v;
            }
            if (TProjectItems *items = project->connections().projectItems()) {
                // The project's items are counted from 1, unlike m_connections.
                for (int i = 1; i <= items->count(); ++i) {
                    TProjectItem *item = items->item(i);
                    auto *vt = item ? item->objectAs<TVTConnection>() : nullptr;
                    if (!vt)
                        continue;
                    TConnection *c = AddConnection(vt->connection(), item->name());
                    if (!c)
                        continue;
                    c->BeginUpdate();
                    try {
                        c->LoadFromProjectItem(item);
                    } catch (...) {
                        // The update block is closed on the error path too, so that BeginUpdate
                        // and EndUpdate stay paired on the connection.
                        c->EndUpdate();
                        throw;
                    }
                    c->EndUpdate();
                }
            }
            // Has to follow the loop above, because HasJ1939Connections looks at the connections
            // just loaded. SaveToProject writes these attributes under the same condition.
            if (a && HasJ1939Connections()) {
                bool v = a->getBoolAttribute(QStringLiteral("ProcessJ1939Requests"), &found);
                if (found)
                    m_fJ1939ProcessRequests = v;
                const struct { const char *name; int *field; } ints[] = {
                    {"CTSPacksCount", &m_nJ1939CTSPacksCount}, {"ReCTSCount", &m_nJ1939ReCTSCount},
                    {"RTSPacksCount", &m_nJ1939RTSPacksCount}, {"RetriesCount", &m_nJ1939RetriesCount}};
                for (const auto &e : ints) {
                    const int n = a->getIntAttribute(QLatin1String(e.name), &found);
                    if (found)
                        *e.field = n;
                }
                const int ipt = a->getIntAttribute(QStringLiteral("InterpacketTime"), &found);
                // A value outside the range of a byte is ignored: with 300 in the project the
                // field keeps what it had before.
                if (found && ipt >= 0 && ipt <= 255)
                    m_nJ1939InterpacketTime = ipt;
                m_strJ1939AutoValues = a->value(QStringLiteral("J1939AutoValues"), &found);
            }
            m_RcvMessages->LoadFromProjectItem(project);
            m_XmtMessages->LoadFromProjectItem(project);
        }
    } catch (...) {
        m_states &= ~csUpdating;
        throw;
    }
    m_states &= ~csUpdating;
}

void TConnections::SaveToProject(bool saveChildren)
{
    TProject *project = ConnectionsHost().ActiveProject();
    if (!project || !project->connections().object())
        return;
    TProjectItem &container = project->connections();
    container.beginUpdate();
    TVTAttributes &a = container.object()->attributes();
    // Attributes that equal their default are not written below. Without clearing first, an old
    // value would stay in the project after the setting has gone back to its default.
    a.clear();
    a.setBoolAttribute(QStringLiteral("AutoReset"), m_fAutoReset);
    a.setBoolAttribute(QStringLiteral("IgnoreRTRLength"), m_fIgnoreRTRLength);
    a.setBoolAttribute(QStringLiteral("ProcessRTR"), m_fProcessRTR);
    if (HasJ1939Connections()) {
        if (!m_fJ1939ProcessRequests)
            a.setBoolAttribute(QStringLiteral("ProcessJ1939Requests"), false);
        // The last number of each entry is the default that is left out: a CTSPacksCount of 16 is
        // stored, 255 is not. The numbers match those of ResetJ1939DefaultValues and have to
        // change together with them.
        const struct { const char *name; int value, def; } ints[] = {
            {"CTSPacksCount", m_nJ1939CTSPacksCount, 255}, {"ReCTSCount", m_nJ1939ReCTSCount, 3},
            {"RTSPacksCount", m_nJ1939RTSPacksCount, 255}, {"RetriesCount", m_nJ1939RetriesCount, 3},
            {"InterpacketTime", m_nJ1939InterpacketTime, 50}};
        for (const auto &e : ints)
            if (e.value != e.def)
                a.setIntAttribute(QLatin1String(e.name), e.value);
        if (!m_strJ1939AutoValues.isEmpty())
            a.setStringAttribute(QStringLiteral("J1939AutoValues"), m_strJ1939AutoValues);
    }
    container.endUpdate();
    if (!saveChildren)
        return;
    m_XmtMessages->SaveToProjectItem();
    // The items are found by name, so a connection without an item of its name is passed over.
    if (TProjectItems *items = connectionItems())
        for (TConnection *c : m_connections)
            if (TProjectItem *item = items->find(c->Name()))
                c->SaveToProjectItem(item);
}

// Blocks may be nested. Each call needs one EndUpdate, and the last of these writes the project
// once for all changes of the block.
void TConnections::BeginUpdate() { ++m_nUpdateCount; }

void TConnections::EndUpdate()
{
    // The decremented value is kept in a local variable, so that with several threads only the
    // caller that reached 0 goes on to Changed.
    const int n = --m_nUpdateCount;
    // An EndUpdate without its BeginUpdate sets the counter back to 0 and writes nothing. Left at
    // -1, it would make the next block end one level too early.
    if (n < 0) {
        m_nUpdateCount = 0;
        return;
    }
    // EndUpdate may be called from another thread, while the project is written on the main
    // thread.
    if (n == 0)
        platform::MainThread::run([this] { Changed(); });
}

void TConnections::Changed()
{
    // Inside an update block nothing is written; EndUpdate makes up for it. Changes made while a
    // project event is handled stay in memory and are not written back from here.
    if (m_nUpdateCount.load() != 0 || ConnectionsHost().HandlingProjectEvent() || !ConnectionsHost().IsProjectOpen())
        return;
    SaveToProject(false);
}

void TConnections::SetAutoReset(bool v)
{
    // An equal value is ignored, so setting it again does not touch the project. The other setters
    // of this kind work the same way.
    if (v != m_fAutoReset) {
        m_fAutoReset = v;
        Changed();
    }
}

void TConnections::SetProcessRTR(bool v)
{
    if (v != m_fProcessRTR) {
        m_fProcessRTR = v;
        Changed();
    }
}

void TConnections::SetIgnoreRTRLength(bool v)
{
    if (v != m_fIgnoreRTRLength) {
        m_fIgnoreRTRLength = v;
        Changed();
    }
}

int TConnections::J1939Transport(TJ1939Transport which) const
{
    // The order of the pointers has to match the values of TJ1939Transport, because the value is
    // used as the index. SetJ1939Transport holds the same table and needs the same order.
    const int *fields[] = {&m_nJ1939CTSPacksCount, &m_nJ1939ReCTSCount, &m_nJ1939RTSPacksCount,
                           &m_nJ1939RetriesCount, &m_nJ1939InterpacketTime};
    return *fields[which];
}

void TConnections::SetJ1939Transport(TJ1939Transport which, int value)
{
    int *fields[] = {&m_nJ1939CTSPacksCount, &m_nJ1939ReCTSCount, &m_nJ1939RTSPacksCount, &m_nJ1939RetriesCount,
                     &m_nJ1939InterpacketTime};
    // The protocol's setters take a byte, so 256 would arrive there as 0. Values outside 0 to 255
    // are dropped without a message, and so is an unchanged value.
    if (value < 0 || value > 255 || *fields[which] == value)
        return;
    *fields[which] = value;
    // A switch rather than a table of member-function pointers: the
    // sanitizer's bounds check misreads an index into such a table.
    const auto apply = [which, byte = uint8_t(value)](TConnectionProtocolJ1939 &j1939) {
        switch (which) {
        case jtCTSPacksCount: j1939.SetCTSPacksCount(byte); break;
        case jtReCTSCount: j1939.SetReCTSCount(byte); break;
        case jtRTSPacksCount: j1939.SetRTSPacksCount(byte); break;
        case jtRetriesCount: j1939.SetRetriesCount(byte); break;
        case jtInterpacketTime: j1939.SetInterpacketTime(byte); break;
        }
    };
    // Enabled J1939 connections take the new value at once. The others are skipped by the null
    // result of the condition, while the field itself has already changed for the project.
    for (TConnection *c : std::as_const(m_connections))
        if (auto *j1939 = c->Enabled() ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol()) : nullptr)
            apply(*j1939);
    Changed();
}

void TConnections::SetJ1939ProcessRequests(bool v)
{
    if (v != m_fJ1939ProcessRequests) {
        m_fJ1939ProcessRequests = v;
        Changed();
    }
}

void TConnections::SetJ1939AutoValues(const QString &v)
{
    if (v != m_strJ1939AutoValues) {
        m_strJ1939AutoValues = v;
        Changed();
    }
}

void TConnections::SetUseRcvEvent(bool v)
{
    if (v == m_fUseRcvEvent)
        return;
    // The check below replaces the thread by the timer or the reverse at once. The registry is not
    // written here; that is left to WriteAdvancedSettingsToRegistry.
    m_fUseRcvEvent = v;
    CheckRcvThreadOrTimerRequired();
}

void TConnections::OnNewProject()
{
    // Only the J1939 settings go back to their defaults. AutoReset, ProcessRTR and IgnoreRTRLength
    // keep the values they have.
    const TJ1939Defaults &d = J1939Defaults();
    m_fJ1939ProcessRequests = d.processRequests;
    m_nJ1939CTSPacksCount = d.ctsPacksCount;
    m_nJ1939ReCTSCount = d.reCTSCount;
    m_nJ1939RTSPacksCount = d.rtsPacksCount;
    m_nJ1939RetriesCount = d.retriesCount;
    m_nJ1939InterpacketTime = d.interpacketTime;
    m_strJ1939AutoValues = ConnectionsHost().DefaultJ1939AutoValues();
}

void TConnections::OnProjectRemoveFile(const QString &fileName)
{
    for (TConnection *c : m_connections)
        if (c->SymbolsFullName().compare(fileName, Qt::CaseInsensitive) == 0)
            c->SetSymbolsFileName(QString());
}

// ---- running ----

bool TConnections::StartEnabled()
{
    // Keeps OnStartConnection from checking thread and timers for each connection; both checks run
    // once after the loop.
    m_states |= csStarting;
    bool ok = true;
    try {
        // A connection that returns false does not keep the following ones from starting. The
        // result is false as soon as one of them failed.
        for (TConnection *c : m_connections)
            if (c->Enabled() && !c->Start())
                ok = false;
    } catch (...) {
        m_states &= ~csStarting;
        throw;
    }
    m_states &= ~csStarting;
    CheckRcvThreadOrTimerRequired();
    CheckBusLoadTimer();
    return ok;
}

void TConnections::Stop()
{
    m_states |= csStopping;
    try {
        for (TConnection *c : m_connections)
            c->Stop();
    } catch (...) {
        m_states &= ~csStopping;
        throw;
    }
    m_states &= ~csStopping;
    // Thread and timers are ended directly. CheckRcvThreadOrTimerRequired goes by Enabled, which
    // can still be set for a stopped connection, and would keep them running.
    stopRcvThread();
    stopRcvTimer();
    stopBusLoadTimer();
}

void TConnections::OnStartConnection(TConnection *)
{
    if (!(m_states & csStarting)) {
        CheckRcvThreadOrTimerRequired();
        CheckBusLoadTimer();
    }
}

void TConnections::OnStopConnection(TConnection *)
{
    // During Stop the checks are left out, because Stop itself ends the thread and the timers
    // after the last connection.
    if (!(m_states & csStopping)) {
        CheckRcvThreadOrTimerRequired();
        CheckBusLoadTimer();
    }
}

// Brings the receive source in line with the present state and may be called at any time. With an
// enabled connection there is either the thread or the timer, otherwise neither; one that already
// runs is kept.
void TConnections::CheckRcvThreadOrTimerRequired()
{
    if (!HasActiveConnections()) {
        stopRcvThread();
        stopRcvTimer();
        return;
    }
    if (m_fUseRcvEvent) {
        // The other source is ended before the new one is created, so that RcvCheck is not driven
        // from two places at once.
        stopRcvTimer();
        if (!m_thread)
            m_thread = std::make_unique<TRcvCheckThread>(
                *m_rcvEvent, [this] { return m_dwWaitRcvEventTimeout; }, [this] { return RcvDrain(); },
                [](const QString &text) { logDebug(QStringLiteral("RcvCheckThread.Execute"), text); });
    } else {
        stopRcvThread();
        if (!m_rcvTimer) {
            m_rcvTimer = std::make_unique<QTimer>();
            // A tick makes one RcvCheck call and does not drain. With the default of 1000 frames
            // per call and 20 ticks a second, at most 20000 frames a second get through.
            m_rcvTimer->setInterval(50);
            QObject::connect(m_rcvTimer.get(), &QTimer::timeout, [this] {
                // Exceptions must not leave a slot and run through Qt's event loop, so they end
                // here in the debug log.
                try {
                    RcvCheck();
                } catch (const std::exception &e) {
                    logDebug(QStringLiteral("RcvTimerProc"), QString::fromUtf8(e.what()));
                }
            });
            m_rcvTimer->start();
        }
    }
}

void TConnections::CheckBusLoadTimer()
{
    // The timer exists only while at least one connection calculates its bus load.
    const bool any = std::any_of(m_connections.begin(), m_connections.end(), [](TConnection *c) { return c->CalcBusLoad(); });
    if (!any) {
        stopBusLoadTimer();
        return;
    }
    if (!m_busLoadTimer) {
        // The meters' 50 ms samples; the window reads them on the idle pass.
        m_busLoadTimer = std::make_unique<QTimer>();
        m_busLoadTimer->setInterval(50);
        QObject::connect(m_busLoadTimer.get(), &QTimer::timeout, [this] {
            for (TConnection *c : m_connections)
                c->OnBusLoadTimer();
        });
        m_busLoadTimer->start();
    }
}

void TConnections::stopRcvThread()
{
    // Returns before the busy cursor is set, so the frequent calls without a thread do not make it
    // flicker.
    if (!m_thread)
        return;
    // Joining the thread can take up to one wait period.
    ConnectionsHost().SetBusyCursor(true);
    m_thread->Stop();
    m_thread.reset();
    ConnectionsHost().SetBusyCursor(false);
}

void TConnections::stopRcvTimer() { m_rcvTimer.reset(); }
void TConnections::stopBusLoadTimer() { m_busLoadTimer.reset(); }

void TConnections::reportDroppedFrame(TConnection *connection, const QString &reason)
{
    logDebug(QStringLiteral("Connections.RcvCheck"), ZentFormat(Connections_DispatchErrorFmt, {connection->Bus(), reason}));
}

void TConnections::RcvCheck()
{
    const auto start = std::chrono::steady_clock::now();
    // Merges the queues of all enabled connections by time. Each connection holds one frame read
    // ahead, and a LastRcvTime of 0 means none. With time 100 on bus 1 and 90 on bus 2, bus 2 goes
    // first and reads its next frame; if that one has time 120, bus 1 follows. The budget limits
    // the frames handled per call.
    int budget = m_nMaxMsgRead;
    // Pointer and count are taken once for the whole call, so the list must not grow or shrink
    // while the frames are handled.
    TConnection *const *items = m_connections.data();
    const size_t count = m_connections.size();
    // A connection whose queue was found empty is not asked again in this
    // call: every ask is a driver call, and a frame that arrives meanwhile
    // waits for the next call, which comes at once after a wake-up.
    uint32_t drained = 0;
    while (budget > 0) {
        TConnection *best = nullptr;
        size_t bestIndex = 0;
        // The whole unsigned range: a time with its top bit set still comes
        // in its turn instead of blocking its connection for good.
        uint64_t bound = UINT64_MAX;
        for (size_t i = 0; i < count; ++i) {
            TConnection *c = items[i];
            if (!c->Enabled())
                continue;
            if (c->LastRcvTime() == 0) {
                if (drained & (1u << i))
                    continue;
                c->ReadNextMessage();
                if (c->LastRcvTime() == 0) {
                    drained |= 1u << i;
                    continue;
                }
            }
            const uint64_t t = c->LastRcvTime();
            // With equal times the connection earlier in the list wins, because a later one has to
            // be strictly older to replace it.
            if (t < bound) {
                best = c;
                bestIndex = i;
                bound = t;
            }
        }
        if (!best)
            break;
        // Counted before the handling, so a frame that is dropped by an exception uses up budget
        // as well.
        --budget;
        // A frame whose handling raises is dropped, not offered again: one
        // broken frame must not stall every bus.
        try {
            dispatch(best);
        } catch (const std::exception &e) {
            reportDroppedFrame(best, QString::fromUtf8(e.what()));
        }
        // Replaces the frame just handled by the next one of this connection. Without it the same
        // frame would be the oldest again and be dispatched twice.
        best->ReadNextMessage();
        if (best->LastRcvTime() == 0)
            drained |= 1u << bestIndex;
    }
    // The budget was spent and a connection still holds a frame read ahead
    // or has not been found empty.
    m_rcvBacklog = budget <= 0 && m_nMaxMsgRead > 0 && hasPending(items, count, drained);
    // Time-outs and rows are brought up to date once per call, not per frame, and also when no
    // frame was read.
    m_RcvMessages->CheckTimeouts();
    m_RcvMessages->UpdateRows(false);
    const uint64_t nanos =
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    // Keeps the longest duration of a whole call, the row update included.
    m_maxDispatchNanos = std::max(m_maxDispatchNanos, nanos);
}

bool TConnections::hasPending(TConnection *const *items, size_t count, uint32_t drained)
{
    // A connection counts as pending if it holds a frame read ahead or if its queue was not yet
    // found empty. With a mask of binary 01 and two enabled connections, the second one still
    // counts.
    for (size_t i = 0; i < count; ++i)
        if (items[i]->Enabled() && (items[i]->LastRcvTime() != 0 || !(drained & (1u << i))))
            return true;
    return false;
}

bool TConnections::RcvDrain()
{
    // The driver keeps tens of thousands of frames per client; read one
    // MaxMsgRead per wake-up, a backlog after an overload reached the lists
    // at a thousand frames per time-out, minutes late.
    const int64_t end = m_clock->nowUs() + int64_t(RcvDrainBudgetMs) * 1000;
    // At least one RcvCheck runs, however short the time limit is. The limit is tested between
    // calls, so the last call can run beyond it.
    do
        RcvCheck();
    while (m_rcvBacklog && m_clock->nowUs() < end);
    // True means that the time ran out before the queues were empty, which tells the caller to
    // come back without waiting for a new event.
    return m_rcvBacklog;
}

// The clock is not owned and has to outlive its use here. Null brings the system clock back.
void TConnections::SetClock(platform::Clock *clock) { m_clock = clock ? clock : &platform::Clock::system(); }

void TConnections::dispatch(TConnection *best)
{
    TMsgBuff &msg = best->LastRcvMsg();
    const uint64_t time = best->LastRcvTime();
    const int bus = best->Bus();
    const TReceiveSeams &seams = ReceiveSeams();
    // A frame marked as transmitted goes to the tracer alone; filter, receive list and macros do
    // not see it.
    if (best->LastRcvMsgTx()) {
        if (seams.tracer)
            seams.tracer->ProcessTxMessage(best, msg, time);
        return;
    }
    if (msg.IsStatus()) {
        // A status message carries its error flags in the first four data bytes, highest byte
        // first.
        uint32_t s = motorola32(msg);
        if (m_fSuppressBuslight)
            s &= ~0x4u;
        // Without a hardware handle the bits of 0xC2 are masked out: a status of 0x46 becomes
        // 0x04. If the bus light warning is suppressed as well, 0 remains.
        if (best->HardwareHandle() == 0)
            s &= ~0xC2u;
        best->RegisterErrorWarnings(s, true);
        // The warnings are registered for each status message, but the tracer hears of them only
        // when they differ from the remembered ones.
        if (s != best->OldTracerWarnings()) {
            if (best->HardwareHandle() == 0)
                s &= ~0xC2u;
            if (seams.tracer)
                seams.tracer->ProcessErrorWarning(bus, s, time);
            // The bits of 0xC2 are not remembered, so a status that carries one of them is traced
            // each time: 0x42 is stored as 0, and the next 0x42 differs again.
            best->SetOldTracerWarnings(s & ~0xC2u);
        }
        return;
    }
    if (msg.IsEvent()) {
        best->ProcessEventMessage(msg);
        return;
    }
    dispatchFrame(best, msg, time, bus);
}

void TConnections::dispatchFrame(TConnection *best, TMsgBuff &msg, uint64_t time, int bus)
{
    const TReceiveSeams &seams = ReceiveSeams();
    TSymbol *symbol = nullptr;
    TReceivedMultiplexer *rcvMux = nullptr;
    TMultiplexer *mux = nullptr;
    const bool data = msg.IsDataFrame();
    if (IConnectionSymbols *symbols = best->Symbols(); symbols && (data || msg.IsRTR())) {
        symbol = symbols->GetRcvSymbolById(msg.ID(), msg.IsExtended(), best->Protocol() == vtProtocolJ1939, msg.IsFD());
        if (symbol) {
            rcvMux = symbols->RegisterReceivedMultiplexer(symbol, bus, msg);
            // A symbol is kept only together with its received multiplexer. If none could be
            // registered, the frame goes on as one without a symbol.
            if (rcvMux)
                mux = symbols->MultiplexerOf(rcvMux);
            else
                symbol = nullptr;
        }
    }
    // The filter needs the multiplexer and the symbol, so it can only run after the lookup. A
    // rejected frame ends here and reaches neither the list nor the sinks, tracer, macros or
    // answers.
    if (IMessageFilter *filter = best->Filter(); filter && !filter->FilterRxMessage(bus, msg, mux, symbol))
        return;
    TRcvMsg *rcv = m_RcvMessages->ProcessMessage(best, msg, rcvMux, symbol, time);
    if (data) {
        // The receive list may return no row. A data frame then borrows the connection's temporary
        // row, so that the steps below have one to work with.
        if (!rcv) {
            rcv = &best->TemporaryRow();
            rcv->TakeTemporary(msg);
            rcv->OnReceive(msg.ID(), time);
        }
        // A callback can change the data of the row. The change is copied back into the frame, so
        // that tracer and macros see the new content.
        if (rcv->CallbackDataChanged()) {
            const TMsgBuff &changed = rcv->MsgBuff();
            if (msg.DataLength() != changed.DataLength())
                msg.SetDataLength(changed.DataLength());
            // The smaller of the two lengths keeps the copy within both buffers. When a frame of 8
            // bytes was changed to 3, the length is set to 3 first and then 3 bytes are copied.
            std::memcpy(msg.GetDataPointer(), changed.GetDataPointer(), std::min(msg.DataLength(), changed.DataLength()));
        }
    }
    // Sinks get no temporary row, because the connection uses that row again for a later frame.
    if (rcv && !rcv->IsTemporary() && best->HasMessageSinks())
        best->NotifySinks(rcv);
    if (seams.tracer)
        seams.tracer->ProcessRxMessage(bus, msg, mux, symbol, time);
    if (seams.macros)
        seams.macros->ProcessMessage(uint8_t(bus), msg);
    // A remote frame without a row in the receive list is not answered, since the temporary row
    // above is made for data frames only.
    if (!rcv || !seams.answers)
        return;
    if (msg.IsRTR()) {
        if (m_fProcessRTR)
            seams.answers->AnswerRTR(rcv->Bus(), msg.ID(), msg.DLC(), msg.IsExtended());
    } else if (m_fJ1939ProcessRequests && best->Protocol() == vtProtocolJ1939 && J1939::IDtoPGN(msg.ID()) == 0xEA00 &&
               msg.DLC() == 3) {
        // The three data bytes name the requested PGN with the lowest byte first: 00 EE 00 asks
        // for 0x00EE00. The mask removes the fourth byte, which a frame of three does not have.
        // For the identifier 0x18EA0510 the requester is 0x10 and the destination 0x05.
        seams.answers->AnswerJ1939Request(rcv->Bus(), intel32(msg) & 0xFFFFFF, uint8_t(msg.ID() & 0xFF),
                                          uint8_t(J1939::IDtoDestinationAddress(msg.ID())));
    }
}

void TConnections::OnIdle()
{
    for (TConnection *c : m_connections)
        c->OnIdle();
}

void TConnections::Reset(bool hardwareReset)
{
    // Collects each hardware handle once, so that several connections on the same hardware do not
    // reset it repeatedly. A handle of 0 stands for no hardware and is left out.
    std::vector<uint8_t> hardware;
    if (hardwareReset)
        for (TConnection *c : m_connections)
            if (c->Enabled() && c->IncludeInReset() && c->HardwareHandle() &&
                std::find(hardware.begin(), hardware.end(), c->HardwareHandle()) == hardware.end())
                hardware.push_back(c->HardwareHandle());
    for (TConnection *c : m_connections) {
        if (!c->Enabled() || !c->IncludeInReset())
            continue;
        auto it = std::find(hardware.begin(), hardware.end(), c->HardwareHandle());
        const bool resetHardware = hardwareReset && c->HardwareHandle() && it != hardware.end();
        // The first connection on a handle resets the hardware and takes the handle off the list.
        // With two connections on handle 5, the first gets true and the second false.
        if (resetHardware)
            hardware.erase(it);
        c->Reset(resetHardware);
    }
    m_RcvMessages->OnReset(-1);
}

void TConnections::UpdateControllerOptions()
{
    for (TConnection *c : m_connections)
        c->UpdateControllerOptions();
}

void TConnections::CheckSelfReceiveRequired()
{
    for (TConnection *c : m_connections)
        c->CheckSelfReceiveRequired();
}

// ---- registry ----

void TConnections::ResetAdvancedOptions()
{
    // Sets the values in memory only; the registry keeps the old ones until
    // WriteAdvancedSettingsToRegistry runs. The two numbers lie within the ranges that
    // ReadSettingsFromRegistry accepts.
    m_dwWaitRcvEventTimeout = 500;
    m_nMaxMsgRead = 1000;
    m_fSuppressBuslight = false;
    m_fUseRcvEvent = true;
}

void TConnections::ReadSettingsFromRegistry()
{
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(kGeneralKey)) {
        readBool(reg, QStringLiteral("SymbolsOnlyEnabledConnections"), m_fSymbolsOnlyEnabledConnections);
        int v = 0;
        // The value name has to stay letter for letter the one in WriteAdvancedSettingsToRegistry,
        // or stored settings would no longer be found.
        if (readRanged(reg, QStringLiteral("WaitRcvEventTimout"), 10, 10000, v))
            m_dwWaitRcvEventTimeout = uint32_t(v);
        if (readRanged(reg, QStringLiteral("MaxMsgRead"), 100, 30000, v))
            m_nMaxMsgRead = v;
        readBool(reg, QStringLiteral("SuppressBuslight"), m_fSuppressBuslight);
        readBool(reg, QStringLiteral("UseRcvEvent"), m_fUseRcvEvent);
        reg.CloseKey();
    }
    if (reg.OpenKeyReadOnly(kJ1939Key)) {
        // These values go into the shared defaults and not into the fields of this object; the
        // constructor copies them over afterwards.
        TJ1939Defaults &d = J1939Defaults();
        readBool(reg, QStringLiteral("ProcessRequests"), d.processRequests);
        readRanged(reg, QStringLiteral("CTSPacksCount"), INT32_MIN, INT32_MAX, d.ctsPacksCount);
        readRanged(reg, QStringLiteral("ReCTSCount"), INT32_MIN, INT32_MAX, d.reCTSCount);
        readRanged(reg, QStringLiteral("RTSPacksCount"), INT32_MIN, INT32_MAX, d.rtsPacksCount);
        readRanged(reg, QStringLiteral("RetriesCount"), INT32_MIN, INT32_MAX, d.retriesCount);
        readRanged(reg, QStringLiteral("InterpacketTime"), 0, 255, d.interpacketTime);
    }
}

void TConnections::CheckJ1939DefaultValues()
{
    const TJ1939Defaults &d = J1939Defaults();
    // Two stored patterns count as unset: all five numbers 0, or 1, 0, 1, 0, 0. A single other
    // number, such as an interpacket time of 50 in the second pattern, keeps the whole set as it
    // is.
    const bool allZero = !d.ctsPacksCount && !d.reCTSCount && !d.rtsPacksCount && !d.retriesCount && !d.interpacketTime;
    const bool ones = d.ctsPacksCount == 1 && !d.reCTSCount && d.rtsPacksCount == 1 && !d.retriesCount &&
                      !d.interpacketTime;
    if (allZero || ones)
        ResetJ1939DefaultValues();
}

void TConnections::ResetJ1939DefaultValues()
{
    // Sets the five numbers only; processRequests keeps its value.
    TJ1939Defaults &d = J1939Defaults();
    d.ctsPacksCount = 255;
    d.reCTSCount = 3;
    d.rtsPacksCount = 255;
    d.retriesCount = 3;
    d.interpacketTime = 50;
}

void TConnections::WriteSettingsToRegistry()
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    TRegistry reg;
    if (reg.OpenKey(kGeneralKey, true)) {
        reg.WriteBool(QStringLiteral("SymbolsOnlyEnabledConnections"), m_fSymbolsOnlyEnabledConnections);
        reg.CloseKey();
    }
    if (reg.OpenKey(kJ1939Key, true)) {
        // Writes the defaults for new projects, not the J1939 values in use, which SaveToProject
        // stores in the project.
        const TJ1939Defaults &d = J1939Defaults();
        reg.WriteBool(QStringLiteral("ProcessRequests"), d.processRequests);
        reg.WriteInteger(QStringLiteral("CTSPacksCount"), d.ctsPacksCount);
        reg.WriteInteger(QStringLiteral("ReCTSCount"), d.reCTSCount);
        reg.WriteInteger(QStringLiteral("RTSPacksCount"), d.rtsPacksCount);
        reg.WriteInteger(QStringLiteral("RetriesCount"), d.retriesCount);
        reg.WriteInteger(QStringLiteral("InterpacketTime"), d.interpacketTime);
        reg.CloseKey();
    }
    // Called while the batch is still alive, so that the settings of both lists belong to the same
    // write.
    m_RcvMessages->WriteSettingsToRegistry();
    m_XmtMessages->WriteSettingsToRegistry();
}

void TConnections::MacroSendCheck(const TMsgBuff &msg)
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->MacroSendCheck(msg);
}

void TConnections::WriteAdvancedSettingsToRegistry()
{
    TRegistry reg;
    if (!reg.OpenKey(kGeneralKey, true))
        return;
    // Neither value is checked here. One outside the range of ReadSettingsFromRegistry would be
    // ignored at the next start and the default used.
    reg.WriteInteger(QStringLiteral("WaitRcvEventTimout"), int(m_dwWaitRcvEventTimeout));
    reg.WriteInteger(QStringLiteral("MaxMsgRead"), m_nMaxMsgRead);
    reg.WriteBool(QStringLiteral("SuppressBuslight"), m_fSuppressBuslight);
    reg.WriteBool(QStringLiteral("UseRcvEvent"), m_fUseRcvEvent);
}

// ---- texts ----

QString TConnections::GetCANErrorText(const TConnection *connection, uint32_t err, bool localized)
{
    // Code 0 is answered before the connection is looked at, so it gives "OK" even for a null
    // connection.
    if (err == 0)
        return QStringLiteral("OK");
    // The meaning of the flags depends on the driver interface of the connection. Without a
    // connection they cannot be read, and the text stays empty.
    if (!connection)
        return {};
    return connection->UseBusApi4() ? ConnectionTexts::ErrorFlagsTextBusApi4(err, localized)
                                    : ConnectionTexts::ErrorFlagsText(err);
}

QString TConnections::GetCANErrorText(int bus, uint32_t err, bool localized) const
{
    // A bus without a connection passes null on, which gives an empty text for any code but 0.
    return GetCANErrorText(FindBus(bus), err, localized);
}

QString TConnections::GetJ1939ErrorText(uint32_t err) { return ConnectionTexts::J1939ErrorText(err); }
