/*
 * Keeps one process-wide host pointer, which starts at a built-in default object, and supplies the
 * answers a host gives when it does not override them. The property-set functions ask the current
 * host for its application object on each call, so replacing the host takes effect at once.
 * Without that object they do nothing, or return 0.
 */
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "platform/com/COMObjectLoader.h"
#include "typelibs/Mivo4.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <memory>

namespace {

IConnectionsHost g_defaultHost;
IConnectionsHost *g_host = &g_defaultHost;
QString g_modulePath;

// The loader is made on first use and kept until the path differs from the one it was built with,
// so a module path set later still takes effect at the next call.
TCOMObjectLoader &loader()
{
    static std::unique_ptr<TCOMObjectLoader> l;
    static QString loadedPath;
    const QString path = g_modulePath.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Mivo4.so"))
                             : g_modulePath;
    if (!l || loadedPath != path) {
        l = std::make_unique<TCOMObjectLoader>(path);
        loadedPath = path;
    }
    return *l;
}

} // namespace

ComPtr<IMivoClient> IConnectionsHost::CreateMivoClient(QString *error)
{
    ComPtr<IMivoClient> client;
    // The error text is written only on failure; on success the caller's string keeps its old
    // content.
    if (!loader().GetObjectInterface(CLSID_MivoClient, client) && error)
        *error = loader().lastError();
    return client;
}

ComPtr<IVTApplication> IConnectionsHost::ApplicationObject() const { return {}; }

QString IConnectionsHost::ProgramDir() const { return QCoreApplication::applicationDirPath() + u'/'; }

double IConnectionsHost::MicrosToOleDate(uint64_t micros) const
{
    // Days since 30 December 1899; the driver's clock counts from the epoch here.
    return micros == 0 ? 0.0 : 25569.0 + double(micros) / 86400e6;
}

QString IConnectionsHost::FormatMicros(uint64_t micros) const
{
    // Whole milliseconds only: 1999 microseconds print as 00:00:00.001.
    return QDateTime::fromMSecsSinceEpoch(qint64(micros / 1000), QTimeZone::utc()).toString(QStringLiteral("hh:mm:ss.zzz"));
}

IConnectionsHost &ConnectionsHost() { return *g_host; }
// The host is not owned, so it must outlive its use here; null restores the default.
void SetConnectionsHost(IConnectionsHost *host) { g_host = host ? host : &g_defaultHost; }
void SetMivo4ModulePath(const QString &path) { g_modulePath = path; }

TReceiveSeams &ReceiveSeams()
{
    static TReceiveSeams seams;
    return seams;
}

namespace {

ComPtr<IApplication> propertiesHost()
{
    ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
    return app ? app.as<IApplication>() : nullptr;
}

} // namespace

int32_t ShowPropertySet(IVTProperties *set)
{
    ComPtr<IApplication> host = propertiesHost();
    return host && set ? host->AddAndShowProperties(set) : 0;
}

void RemovePropertySet(int32_t cookie)
{
    // ShowPropertySet's 0 can be passed back here unchecked.
    if (cookie <= 0)
        return;
    if (ComPtr<IApplication> host = propertiesHost())
        host->RemoveProperties(cookie);
}

void RefreshPropertySets()
{
    if (ComPtr<IApplication> host = propertiesHost())
        host->UpdateProperties();
}
