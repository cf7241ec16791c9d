#include "platform/win/DdeClient.h"

#include "platform/ipc/LocalSocket.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <signal.h>
#include <unistd.h>

TDdeClient::TDdeClient() = default;
TDdeClient::~TDdeClient() { Close(); }

QString TDdeClient::FindServer(const QString &service, qint64 pid, QString *error)
{
    const QString folder = DdeWire::Folder(error);
    if (folder.isEmpty())
        return QString();
    if (pid > 0) {
        const QString path = folder + u'/' + DdeWire::SocketName(service, pid);
        if (QFileInfo::exists(path))
            return path;
        *error = QStringLiteral("No DDE server \"%1\" in process %2").arg(service).arg(pid);
        return QString();
    }
    // The newest socket of a living process.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({service + QStringLiteral(".*.sock")}, QDir::System | QDir::Files, QDir::Time);
    for (const QFileInfo &e : entries) {
        const qint64 owner = e.fileName().section(u'.', -2, -2).toLongLong();
        if (owner > 0 && ::kill(pid_t(owner), 0) == 0)
            return e.filePath();
    }
    *error = QStringLiteral("No DDE server \"%1\" is running").arg(service);
    return QString();
}

bool TDdeClient::Open(const QString &socketPath, int timeoutMs, QString *error)
{
    m_timeout = timeoutMs;
    int code = 0;
    m_socket = std::make_unique<platform::LocalSocket>(platform::LocalSocket::connectTo(socketPath, timeoutMs, &code));
    if (!m_socket->isOpen()) {
        *error = QStringLiteral("%1: %2").arg(socketPath, QString::fromLocal8Bit(strerror(code)));
        return false;
    }
    // A socket in our private folder should be ours; one of another user is not talked to.
    if (!m_socket->peerIsThisUser()) {
        m_socket->close();
        *error = QStringLiteral("%1: served by another user").arg(socketPath);
        return false;
    }
    return true;
}

void TDdeClient::Close()
{
    if (m_socket && m_socket->isOpen()) {
        m_socket->writeFrame(DdeWire::Encode({QStringLiteral("close"), QString(), QString()}), 200);
        m_socket->close();
    }
}

bool TDdeClient::SendRaw(const QByteArray &bytes)
{
    return m_socket && ::write(m_socket->fd(), bytes.constData(), size_t(bytes.size())) == bytes.size();
}

bool TDdeClient::send(const DdeWire::TMessage &m, QString *error)
{
    if (!m_socket || m_socket->writeFrame(DdeWire::Encode(m), m_timeout) != platform::LocalSocket::Status::Ok) {
        *error = QStringLiteral("The DDE server does not take the message");
        return false;
    }
    return true;
}

bool TDdeClient::receive(DdeWire::TMessage *m, int timeoutMs, QString *error)
{
    QByteArray frame;
    const platform::LocalSocket::Status s = m_socket ? m_socket->readFrame(&frame, timeoutMs) : platform::LocalSocket::Status::Closed;
    if (s == platform::LocalSocket::Status::TimedOut) {
        *error = QStringLiteral("The DDE server did not answer in time");
        return false;
    }
    if (s != platform::LocalSocket::Status::Ok || !DdeWire::Decode(frame, m)) {
        *error = QStringLiteral("The DDE server closed the conversation");
        return false;
    }
    return true;
}

bool TDdeClient::expectOk(QString *error)
{
    for (;;) {
        DdeWire::TMessage m;
        if (!receive(&m, m_timeout, error))
            return false;
        if (m.verb == QLatin1String("data")) {
            m_pending << m;
            continue;
        }
        if (m.verb == QLatin1String("ok"))
            return true;
        *error = m.value.isEmpty() ? m.verb : m.value;
        return false;
    }
}

bool TDdeClient::Connect(const QString &topic, QString *error)
{
    return send({QStringLiteral("connect"), topic, QString()}, error) && expectOk(error);
}

bool TDdeClient::Execute(const QString &text, QString *error)
{
    return send({QStringLiteral("execute"), text, QString()}, error) && expectOk(error);
}

bool TDdeClient::Request(const QString &item, QString *value, QString *error)
{
    if (!send({QStringLiteral("request"), item, QString()}, error))
        return false;
    for (;;) {
        DdeWire::TMessage m;
        if (!receive(&m, m_timeout, error))
            return false;
        if (m.verb == QLatin1String("data") && m.name.compare(item, Qt::CaseInsensitive) == 0) {
            *value = m.value;
            return true;
        }
        if (m.verb == QLatin1String("error")) {
            *error = m.value;
            return false;
        }
        m_pending << m;
    }
}

bool TDdeClient::Topics(QStringList *topics, QString *error)
{
    if (!send({QStringLiteral("topics"), QString(), QString()}, error))
        return false;
    for (;;) {
        DdeWire::TMessage m;
        if (!receive(&m, m_timeout, error))
            return false;
        if (m.verb == QLatin1String("data") && m.name.isEmpty()) {
            *topics = m.value.split(u'\t', Qt::SkipEmptyParts);
            return true;
        }
        if (m.verb == QLatin1String("error")) {
            *error = m.value;
            return false;
        }
        m_pending << m;
    }
}

bool TDdeClient::Poke(const QString &item, const QString &value, QString *error)
{
    return send({QStringLiteral("poke"), item, value}, error) && expectOk(error);
}

bool TDdeClient::Advise(const QString &item, QString *error)
{
    return send({QStringLiteral("advise"), item, QString()}, error) && expectOk(error);
}

bool TDdeClient::Unadvise(const QString &item, QString *error)
{
    return send({QStringLiteral("unadvise"), item, QString()}, error) && expectOk(error);
}

bool TDdeClient::WaitData(QString *item, QString *value, int timeoutMs, QString *error)
{
    DdeWire::TMessage m;
    if (!m_pending.isEmpty()) {
        m = m_pending.takeFirst();
    } else {
        do {
            if (!receive(&m, timeoutMs, error))
                return false;
        } while (m.verb != QLatin1String("data"));
    }
    *item = m.name;
    *value = m.value;
    return true;
}
