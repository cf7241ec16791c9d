// A DDE client of the suite's DDE servers: finds a server by service (and
// process id), opens a conversation on a topic and executes, requests,
// pokes and advises. Every call waits at most the given time.
#pragma once

#include "platform/win/DdeWire.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class LocalSocket;
}

class TDdeClient
{
public:
    TDdeClient();
    ~TDdeClient();

    // The server's socket: of process pid, or with pid 0 the most recently
    // started server of the service. Empty with *error when none serves.
    static QString FindServer(const QString &service, qint64 pid, QString *error);

    bool Open(const QString &socketPath, int timeoutMs, QString *error);
    // Each answers the server's reply; false with *error ("error" replies too).
    bool Connect(const QString &topic, QString *error);
    // The server's topics (asked before or after connecting).
    bool Topics(QStringList *topics, QString *error);
    bool Execute(const QString &text, QString *error);
    bool Request(const QString &item, QString *value, QString *error);
    bool Poke(const QString &item, const QString &value, QString *error);
    bool Advise(const QString &item, QString *error);
    bool Unadvise(const QString &item, QString *error);
    // The next pushed item value; false on time-out or a closed server.
    bool WaitData(QString *item, QString *value, int timeoutMs, QString *error);
    void Close();
    // Sends raw bytes (tests of malformed frames).
    bool SendRaw(const QByteArray &bytes);

    int Timeout() const { return m_timeout; }

private:
    bool send(const DdeWire::TMessage &m, QString *error);
    bool receive(DdeWire::TMessage *m, int timeoutMs, QString *error);
    bool expectOk(QString *error);

    std::unique_ptr<platform::LocalSocket> m_socket;
    int m_timeout = 5000;
    QList<DdeWire::TMessage> m_pending;   // data pushed while waiting for a reply
};
