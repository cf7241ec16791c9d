#pragma once
// The serving side of cross-process object calls: a local socket that
// answers lookups of this process's active objects and class objects, and
// the late-bound calls (GetTypeInfoCount, GetIDsOfNames, Invoke) on the
// objects it handed out.
//
// Every request runs on the main thread (platform::MainThread), so an object
// sees the thread rules of an in-process caller. Each connection keeps its own
// table of handed-out objects with their counts; the table is emptied when the
// client releases them or its connection ends (also when its process dies).
// Only processes of this user may connect: the peer's credentials are checked
// on every connection, and a refused peer gets a refusal and is dropped.
// A peer that sends no request within its first ten seconds is dropped, and
// when every place is taken the peer idle longest that holds no object makes
// room for a new one; a client holding objects, or waiting for a call, keeps
// its place, so only a table full of those answers "busy".

#include <QString>

#include <functional>
#include <memory>

#include <sys/types.h>

class RemoteObjectServer
{
public:
    // Whether a peer of this user id may connect. The default admits the
    // server's own effective user only.
    using PeerCheck = std::function<bool(uid_t uid)>;

    explicit RemoteObjectServer(PeerCheck check = {});
    ~RemoteObjectServer();
    RemoteObjectServer(const RemoteObjectServer &) = delete;
    RemoteObjectServer &operator=(const RemoteObjectServer &) = delete;

    // Starts serving at path (mode 0600). False with *error naming the path.
    bool listen(const QString &path, QString *error);
    // Ends every connection and releases their objects; call on the main
    // thread (it serves main-thread work while the connections wind down).
    void stop();
    bool isListening() const;

    // How many objects this process's clients hold (through every server of
    // the process): a program asked to close while clients still use it
    // stays running for them.
    static int HeldObjects();
    // Runs on the main thread when the last held object is given back (or
    // its client's connection ends).
    static void SetAllReleasedHandler(std::function<void()> handler);
    // How long a new peer may wait before its first request (tests).
    static void SetFirstRequestTimeoutMs(int ms);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
