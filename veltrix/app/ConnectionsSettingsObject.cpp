/*
 * Presents the running connections object as two property sets. The object holds no settings
 * itself: each getter and setter fetches the current TConnections through connections() and
 * forwards to it, so a set shows live values and a change takes effect there at once. The two
 * static functions choose which properties a page gets.
 */
#include "veltrix/app/ConnectionsSettingsObject.h"

#include "veltrix/app/OwnedPropertySet.h"
#include "platform/com/OleException.h"
#include "veltrix/connections/Connections.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Builds a set around a fresh settings object, so the CAN and J1939 pages do not share one. The
// rows give the property names and their types.
ComPtr<IVTProperties> setOf(std::initializer_list<TOwnedPropertyRow> rows)
{
    // Checked before the object is created, so nothing is allocated when there is nothing to show.
    if (!TConnections::Instance())
        return nullptr;
    return OwnedPropertySet(new TConnectionsSettingsObject, QStringLiteral("Connections"), rows);
}

// The transport values are bytes on the bus.
int byte(int v) { return std::clamp(v, 0, 255); }

} // namespace

// The row names are spelled exactly as the Q_PROPERTY declarations of the class; a renamed
// property has to change in both places.
ComPtr<IVTProperties> TConnectionsSettingsObject::CanProperties()
{
    return setOf({{"ProcessRTR", vtPropertyTypeBool}, {"IgnoreRTRLength", vtPropertyTypeBool},
                  {"AutoReset", vtPropertyTypeBool}});
}

ComPtr<IVTProperties> TConnectionsSettingsObject::J1939Properties()
{
    return setOf({{"ProcessJ1939Requests", vtPropertyTypeBool}, {"CTSPacksCount", vtPropertyTypeInteger},
                  {"ReCTSCount", vtPropertyTypeInteger}, {"RTSPacksCount", vtPropertyTypeInteger},
                  {"RetriesCount", vtPropertyTypeInteger}, {"InterpacketTime", vtPropertyTypeInteger},
                  {"AutoValues", vtPropertyTypeString}});
}

// Looked up anew on every access, because a property set can outlive the connections object and a
// stored reference would then dangle.
TConnections &TConnectionsSettingsObject::connections()
{
    TConnections *c = TConnections::Instance();
    // Throws instead of returning a default, so a caller cannot take an invented value for a real
    // setting.
    if (!c)
        throw EOleSysError(E_UNEXPECTED, QStringLiteral("The connections have ended"));
    return *c;
}

bool TConnectionsSettingsObject::ProcessRTR() const { return connections().ProcessRTR(); }
void TConnectionsSettingsObject::SetProcessRTR(bool v) { connections().SetProcessRTR(v); }
bool TConnectionsSettingsObject::IgnoreRTRLength() const { return connections().IgnoreRTRLength(); }
void TConnectionsSettingsObject::SetIgnoreRTRLength(bool v) { connections().SetIgnoreRTRLength(v); }
bool TConnectionsSettingsObject::AutoReset() const { return connections().AutoReset(); }
void TConnectionsSettingsObject::SetAutoReset(bool v) { connections().SetAutoReset(v); }
bool TConnectionsSettingsObject::ProcessJ1939Requests() const { return connections().J1939ProcessRequests(); }
void TConnectionsSettingsObject::SetProcessJ1939Requests(bool v) { connections().SetJ1939ProcessRequests(v); }
int TConnectionsSettingsObject::CTSPacksCount() const { return connections().J1939Transport(TConnections::jtCTSPacksCount); }
// Like the other transport setters, this clamps and does not wrap: 300 is stored as 255 and -5 as
// 0. The getters return the stored value unchanged.
void TConnectionsSettingsObject::SetCTSPacksCount(int v) { connections().SetJ1939Transport(TConnections::jtCTSPacksCount, byte(v)); }
int TConnectionsSettingsObject::ReCTSCount() const { return connections().J1939Transport(TConnections::jtReCTSCount); }
void TConnectionsSettingsObject::SetReCTSCount(int v) { connections().SetJ1939Transport(TConnections::jtReCTSCount, byte(v)); }
int TConnectionsSettingsObject::RTSPacksCount() const { return connections().J1939Transport(TConnections::jtRTSPacksCount); }
void TConnectionsSettingsObject::SetRTSPacksCount(int v) { connections().SetJ1939Transport(TConnections::jtRTSPacksCount, byte(v)); }
int TConnectionsSettingsObject::RetriesCount() const { return connections().J1939Transport(TConnections::jtRetriesCount); }
void TConnectionsSettingsObject::SetRetriesCount(int v) { connections().SetJ1939Transport(TConnections::jtRetriesCount, byte(v)); }
int TConnectionsSettingsObject::InterpacketTime() const { return connections().J1939Transport(TConnections::jtInterpacketTime); }
void TConnectionsSettingsObject::SetInterpacketTime(int v) { connections().SetJ1939Transport(TConnections::jtInterpacketTime, byte(v)); }
QString TConnectionsSettingsObject::AutoValues() const { return connections().J1939AutoValues(); }
// The text is passed on as it is; no check is made at this level.
void TConnectionsSettingsObject::SetAutoValues(const QString &v) { connections().SetJ1939AutoValues(v); }
