#pragma once
// The running-object endpoint of this user's processes: what one process
// registers in its running-object table (the main program's application
// object) is reachable from the user's other processes, through
// GetActiveObject and, for a class whose object the serving process also
// registered with CoRegisterClassObject, through
// CoCreateInstance(CLSCTX_LOCAL_SERVER).
//
// Layout, in the private folder LocalObjectEndpoint::folder():
//   "<pid>.sock"  the serving process's socket (mode 0600)
//   "{CLSID}"     a link to the socket of the process that registered the
//                 class last; a process that ends without revoking leaves a
//                 link to nothing, which the next lookup removes.
//   "{CLSID}@<pid>" a link of each process that registered the class, so
//                 that an older process is found again when the newest one
//                 ends (and takes "{CLSID}" with it).
// Calls reach the objects on the serving process's main thread.

#include "platform/com/RemoteObjectServer.h"
#include "platform/com/RunningObjectTable.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class LocalObjectEndpoint : public RunningObjectEndpoint
{
public:
    explicit LocalObjectEndpoint(RemoteObjectServer::PeerCheck check = {});
    ~LocalObjectEndpoint() override;

    void published(const CLSID &clsid) override;
    void revoked(const CLSID &clsid) override;
    ComPtr<IUnknown> lookup(const CLSID &clsid) override;
    HRESULT classObject(const CLSID &clsid, const IID &iid, void **object) override;

    // Stops serving and removes this process's entries; on the main thread.
    void shutdown();
    // Why publishing failed, for the log (empty while all is well).
    QString lastError() const;
    // The folder of the endpoints of this user: "veltrix-com" below the
    // user's runtime folder (0700, owned by the user); empty (with *error)
    // when no such private folder can be had.
    static QString folder(QString *error = nullptr);

    // Installs an endpoint in this process's running-object table for as
    // long as the object lives; the program's main() holds one.
    class Installation
    {
    public:
        explicit Installation(RemoteObjectServer::PeerCheck check = {});
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;
        LocalObjectEndpoint &endpoint() const { return *m_endpoint; }

    private:
        std::shared_ptr<LocalObjectEndpoint> m_endpoint;
    };

private:
    QString entryPath(const CLSID &clsid) const;
    QString ownEntryPath(const CLSID &clsid) const;
    struct Target {
        QString entry, socket;
    };
    // The entries of clsid that name another process's socket: the last
    // registration first, then every process's own entry, newest first.
    QList<Target> targets(const CLSID &clsid) const;
    // This process's entries of clsid; under m_mutex.
    void removeEntries(const CLSID &clsid);
    bool ensureServing();

    mutable QMutex m_mutex;
    QString m_folder;
    QString m_socketName;
    RemoteObjectServer m_server;
    QHash<CLSID, int> m_published; // registrations per class
    QString m_lastError;
};
