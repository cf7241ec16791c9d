#include "platform/com/LocalObjectEndpoint.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/com/RemoteObjectClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace {

QString readLink(const QString &path)
{
    char buffer[512];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer - 1);
    return n > 0 ? QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(n))) : QString();
}

// The class object of a class served by another process: each CreateInstance
// is one request to that process's class object.
class RemoteClassFactory final : public ComObject<IClassFactory>
{
public:
    RemoteClassFactory(std::shared_ptr<RemoteObjectClient> client, quint64 handle)
        : m_client(std::move(client)), m_handle(handle)
    {
    }

    HRESULT CreateInstance(IUnknown *outer, const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        ComPtr<IDispatch> created;
        const HRESULT hr = m_client->create(m_handle, created.put());
        return FAILED(hr) ? hr : created->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    std::shared_ptr<RemoteObjectClient> m_client;
    const quint64 m_handle;
};

} // namespace

LocalObjectEndpoint::LocalObjectEndpoint(RemoteObjectServer::PeerCheck check)
    : m_socketName(QString::number(::getpid()) + QStringLiteral(".sock")), m_server(std::move(check))
{
}

LocalObjectEndpoint::~LocalObjectEndpoint()
{
    shutdown();
}

QString LocalObjectEndpoint::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

QString LocalObjectEndpoint::entryPath(const CLSID &clsid) const
{
    return m_folder + QLatin1Char('/') + clsid.toString();
}

QString LocalObjectEndpoint::folder(QString *error)
{
    return platform::LocalSocket::privateFolder(QStringLiteral("veltrix-com"), error);
}

namespace {

// The process an entry belongs to: "<pid>.sock", "{CLSID}@<pid>" and the
// temporary "{CLSID}.<pid>"; 0 for others.
qint64 ownerOf(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.sock$|[@.](\\d+)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return 0;
    return (m.capturedView(1).isEmpty() ? m.capturedView(2) : m.capturedView(1)).toLongLong();
}

bool processIsGone(qint64 pid)
{
    return pid > 0 && pid <= INT32_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Entries of processes that ended without removing them (killed, or gone
// in a crash): their sockets, their own links, and a class's link that still
// names one of their sockets, so that no client is sent to a dead process.
void removeEntriesOfEndedProcesses(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString link = readLink(entry.absoluteFilePath());
        const qint64 owner = ownerOf(entry.fileName());
        if (processIsGone(owner) || (!link.isEmpty() && !link.contains(QLatin1Char('/')) && processIsGone(ownerOf(link))))
            ::unlink(QFile::encodeName(entry.absoluteFilePath()).constData());
    }
}

} // namespace

bool LocalObjectEndpoint::ensureServing()
{
    if (m_server.isListening())
        return true;
    QString error;
    m_folder = folder(&error);
    if (!m_folder.isEmpty())
        removeEntriesOfEndedProcesses(m_folder);
    // The socket of an earlier process with our id is stale: that process has ended.
    if (!m_folder.isEmpty() && m_server.listen(m_folder + QLatin1Char('/') + m_socketName, &error))
        return true;
    m_lastError = error;
    return false;
}

void LocalObjectEndpoint::published(const CLSID &clsid)
{
    QMutexLocker lock(&m_mutex);
    if (!ensureServing())
        return;
    ++m_published[clsid];
    // Made under a private name and renamed over the old entry, so a client
    // never finds the class missing while another process takes it over.
    const QByteArray entry = QFile::encodeName(entryPath(clsid));
    const QByteArray temp = entry + '.' + QByteArray::number(::getpid());
    ::unlink(temp.constData());
    if (::symlink(QFile::encodeName(m_socketName).constData(), temp.constData()) != 0
        || ::rename(temp.constData(), entry.constData()) != 0) {
        m_lastError = QStringLiteral("%1: %2").arg(entryPath(clsid), QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temp.constData());
    }
    const QByteArray own = QFile::encodeName(ownEntryPath(clsid));
    ::unlink(own.constData());
    if (::symlink(QFile::encodeName(m_socketName).constData(), own.constData()) != 0)
        m_lastError = QStringLiteral("%1: %2").arg(ownEntryPath(clsid), QString::fromLocal8Bit(std::strerror(errno)));
}

void LocalObjectEndpoint::revoked(const CLSID &clsid)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_published.find(clsid);
    if (it == m_published.end() || --*it > 0)
        return;
    m_published.erase(it);
    removeEntries(clsid);
}

void LocalObjectEndpoint::removeEntries(const CLSID &clsid)
{
    ::unlink(QFile::encodeName(ownEntryPath(clsid)).constData());
    // Another process may have taken the class over since: leave its entry.
    if (readLink(entryPath(clsid)) == m_socketName)
        ::unlink(QFile::encodeName(entryPath(clsid)).constData());
}

QString LocalObjectEndpoint::ownEntryPath(const CLSID &clsid) const
{
    return entryPath(clsid) + QLatin1Char('@') + QString::number(::getpid());
}

QList<LocalObjectEndpoint::Target> LocalObjectEndpoint::targets(const CLSID &clsid) const
{
    QString folder;
    QString socketName;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_folder;
        socketName = m_socketName;
    }
    if (folder.isEmpty())
        folder = LocalObjectEndpoint::folder();
    if (folder.isEmpty())
        return {};
    QList<Target> result;
    auto add = [&](const QString &entry) {
        const QString link = readLink(entry);
        // Entries name a socket in the same folder, nothing else; our own
        // registrations the table of this process has answered already.
        if (link.isEmpty() || link.contains(QLatin1Char('/')) || link == socketName)
            return;
        if (processIsGone(ownerOf(link))) {
            // Its process ended without revoking: no client is sent there.
            ::unlink(QFile::encodeName(entry).constData());
            return;
        }
        const QString socket = folder + QLatin1Char('/') + link;
        if (std::none_of(result.cbegin(), result.cend(), [&](const Target &t) { return t.socket == socket; }))
            result.append({entry, socket});
    };
    const QString main = clsid.toString();
    add(folder + QLatin1Char('/') + main);
    QFileInfoList own = QDir(folder).entryInfoList({main + QStringLiteral("@*")}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    std::sort(own.begin(), own.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo &entry : own)
        add(entry.absoluteFilePath());
    return result;
}

namespace {

// A connection to the process that serves clsid, or null (*hr says why).
std::shared_ptr<RemoteObjectClient> connectEntry(const QString &entry, const QString &socket, HRESULT *hr)
{
    int err = 0;
    auto client = RemoteObjectClient::connect(socket, hr, &err);
    if (!client && (err == ECONNREFUSED || err == ENOENT) && readLink(entry) == socket.section(QLatin1Char('/'), -1)) {
        // Its process ended without revoking: the entry goes.
        ::unlink(QFile::encodeName(entry).constData());
    }
    return client;
}

} // namespace

ComPtr<IUnknown> LocalObjectEndpoint::lookup(const CLSID &clsid)
{
    for (const Target &t : targets(clsid)) {
        HRESULT hr = S_OK;
        auto client = connectEntry(t.entry, t.socket, &hr);
        ComPtr<IDispatch> object;
        if (client && SUCCEEDED(client->lookup(clsid, object.put())))
            return ComPtr<IUnknown>(object.get());
    }
    return nullptr;
}

HRESULT LocalObjectEndpoint::classObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    HRESULT hr = REGDB_E_CLASSNOTREG;
    for (const Target &t : targets(clsid)) {
        auto client = connectEntry(t.entry, t.socket, &hr);
        if (!client) {
            hr = hr == MK_E_UNAVAILABLE ? REGDB_E_CLASSNOTREG : hr;
            continue;
        }
        quint64 handle = 0;
        hr = client->classObject(clsid, &handle);
        if (FAILED(hr))
            return hr;
        ComPtr<IClassFactory> factory = makeComObject<RemoteClassFactory>(client, handle);
        return factory->QueryInterface(iid, object);
    }
    return hr;
}

void LocalObjectEndpoint::shutdown()
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_published.cbegin(); it != m_published.cend(); ++it)
        removeEntries(it.key());
    m_published.clear();
    if (m_server.isListening()) {
        lock.unlock();
        // Connections may wait for the main thread: not under our lock.
        m_server.stop();
        ::unlink(QFile::encodeName(m_folder + QLatin1Char('/') + m_socketName).constData());
    }
}

LocalObjectEndpoint::Installation::Installation(RemoteObjectServer::PeerCheck check)
    : m_endpoint(std::make_shared<LocalObjectEndpoint>(std::move(check)))
{
    setRunningObjectEndpoint(m_endpoint);
}

LocalObjectEndpoint::Installation::~Installation()
{
    setRunningObjectEndpoint(nullptr);
    m_endpoint->shutdown();
}
