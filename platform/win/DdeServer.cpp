#include "platform/win/DdeServer.h"

#include "platform/ipc/LocalSocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

namespace {

constexpr int kMaxPeers = 64;

QByteArray lengthPrefix(quint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

struct TDdeMgr::TPeer {
    platform::LocalSocket socket;
    QSocketNotifier *notifier = nullptr;
    QByteArray buffer;
    QPointer<TDdeServerConv> conv;
    QSet<TDdeServerItem *> advised;
    bool dead = false;
};

TDdeMgr::TDdeMgr(const QString &service, QObject *parent) : QObject(parent), m_service(service) {}

TDdeMgr::~TDdeMgr()
{
    for (int id : m_peers.keys())
        dropPeer(id);
    for (TDdeServerConv *c : m_topics)
        c->m_mgr.clear();
    if (m_listener && m_listener->isOpen())
        QFile::remove(m_path);
}

bool TDdeMgr::Listen(QString *error)
{
    const QString folder = DdeWire::Folder(error);
    if (folder.isEmpty())
        return false;
    m_path = folder + u'/' + DdeWire::SocketName(m_service, QCoreApplication::applicationPid());
    m_listener = std::make_unique<platform::LocalSocket>(platform::LocalSocket::listenAt(m_path, error));
    if (!m_listener->isOpen())
        return false;
    // Accepting runs until no peer waits, so the listener must not block.
    ::fcntl(m_listener->fd(), F_SETFL, ::fcntl(m_listener->fd(), F_GETFL) | O_NONBLOCK);
    m_acceptNotifier = new QSocketNotifier(m_listener->fd(), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, [this] { acceptPeers(); });
    return true;
}

TDdeServerConv *TDdeMgr::FindTopic(const QString &topic) const
{
    for (TDdeServerConv *c : m_topics)
        if (c->Topic().compare(topic, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TDdeMgr::acceptPeers()
{
    for (;;) {
        platform::LocalSocket s = m_listener->accept();
        if (!s.isOpen())
            return;
        // Only this user's own processes may talk to the program.
        if (!s.peerIsThisUser() || m_peers.size() >= kMaxPeers)
            continue;
        const int id = m_nextPeer++;
        auto *peer = new TPeer;
        peer->socket = std::move(s);
        peer->notifier = new QSocketNotifier(peer->socket.fd(), QSocketNotifier::Read, this);
        connect(peer->notifier, &QSocketNotifier::activated, this, [this, id] { readPeer(id); });
        m_peers.insert(id, peer);
    }
}

void TDdeMgr::readPeer(int id)
{
    TPeer *peer = m_peers.value(id);
    if (!peer)
        return;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(peer->socket.fd(), chunk, sizeof chunk);
        if (n > 0) {
            peer->buffer.append(chunk, int(n));
            if (n < ssize_t(sizeof chunk))
                break;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == EINTR)
            continue;
        peer->dead = true;   // the peer closed its end (or the read failed)
        break;
    }
    while (!peer->dead && peer->buffer.size() >= 4) {
        quint32 length = 0;
        for (int i = 0; i < 4; ++i)
            length |= quint32(uchar(peer->buffer[i])) << (8 * i);
        if (length > DdeWire::MaxFrame) {
            peer->dead = true;   // an oversized frame: a broken or hostile peer
            break;
        }
        if (quint32(peer->buffer.size()) < 4 + length)
            break;
        const QByteArray frame = peer->buffer.mid(4, int(length));
        peer->buffer.remove(0, int(4 + length));
        DdeWire::TMessage m;
        if (!DdeWire::Decode(frame, &m)) {
            peer->dead = true;
            break;
        }
        handle(id, m);
        peer = m_peers.value(id);
        if (!peer)
            return;
    }
    if (peer->dead)
        dropPeer(id);
}

void TDdeMgr::reply(int id, const DdeWire::TMessage &m)
{
    TPeer *peer = m_peers.value(id);
    if (!peer || peer->dead)
        return;
    if (peer->socket.writeFrame(DdeWire::Encode(m), 500) != platform::LocalSocket::Status::Ok)
        peer->dead = true;
}

void TDdeMgr::handle(int id, const DdeWire::TMessage &m)
{
    TPeer *peer = m_peers.value(id);
    auto error = [&](const QString &why) { reply(id, {QStringLiteral("error"), m.name, why}); };
    const QString verb = m.verb.toLower();
    // Topic and item names are short; command text (execute) has no such limit.
    if (verb != QLatin1String("execute") && m.name.size() > DdeWire::MaxName) {
        error(QStringLiteral("name too long"));
        return;
    }
    if (verb == QLatin1String("close")) {
        peer->dead = true;
        return;
    }
    if (verb == QLatin1String("connect")) {
        TDdeServerConv *conv = FindTopic(m.name);
        if (!conv) {
            error(QStringLiteral("unknown topic"));
            return;
        }
        if (peer->conv && peer->conv != conv)
            emit peer->conv->closed(id);
        peer->conv = conv;
        peer->advised.clear();
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        emit conv->opened(id);
        return;
    }
    TDdeServerConv *conv = peer->conv;
    if (!conv) {
        error(QStringLiteral("not connected to a topic"));
        return;
    }
    if (verb == QLatin1String("execute")) {
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        // The command text is the name line and the value lines together.
        QString text = m.name;
        if (!m.value.isEmpty())
            text += u'\n' + m.value;
        QStringList lines = text.split(u'\n');
        for (QString &l : lines)
            if (l.endsWith(u'\r'))
                l.chop(1);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        emit conv->executeMacro(lines);
        return;
    }
    TDdeServerItem *item = conv->FindItem(m.name);
    if (verb == QLatin1String("poke")) {
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        if (item)
            emit item->poked(m.value);
        else
            emit conv->poked(m.name, m.value);
        return;
    }
    if (verb != QLatin1String("request") && verb != QLatin1String("advise") && verb != QLatin1String("unadvise")) {
        error(QStringLiteral("unknown command"));
        return;
    }
    if (verb == QLatin1String("unadvise")) {
        peer->advised.remove(item);
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        return;
    }
    if (!item) {
        error(QStringLiteral("unknown item"));
        return;
    }
    if (verb == QLatin1String("advise")) {
        peer->advised.insert(item);
        reply(id, {QStringLiteral("ok"), QString(), QString()});
    }
    reply(id, {QStringLiteral("data"), item->Name(), item->Value()});
}

void TDdeMgr::pushItem(TDdeServerItem *item)
{
    QList<int> dead;
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if (!it.value()->advised.contains(item))
            continue;
        reply(it.key(), {QStringLiteral("data"), item->Name(), item->Value()});
        if (it.value()->dead)
            dead << it.key();
    }
    for (int id : dead)
        dropPeer(id);
}

void TDdeMgr::dropPeer(int id)
{
    TPeer *peer = m_peers.take(id);
    if (!peer)
        return;
    delete peer->notifier;
    TDdeServerConv *conv = peer->conv;
    delete peer;
    if (conv)
        emit conv->closed(id);
}

void TDdeMgr::forgetTopic(TDdeServerConv *conv)
{
    m_topics.removeAll(conv);
    for (TPeer *p : std::as_const(m_peers))
        if (p->conv == conv)
            p->conv = nullptr;
}

void TDdeMgr::forgetItem(TDdeServerItem *item)
{
    for (TPeer *p : std::as_const(m_peers))
        p->advised.remove(item);
}

TDdeServerConv::TDdeServerConv(TDdeMgr *mgr, const QString &topic) : m_mgr(mgr), m_topic(topic)
{
    if (mgr)
        mgr->m_topics.append(this);
}

TDdeServerConv::~TDdeServerConv()
{
    qDeleteAll(std::exchange(m_items, {}));
    if (m_mgr)
        m_mgr->forgetTopic(this);
}

TDdeServerItem *TDdeServerConv::FindItem(const QString &name) const
{
    for (TDdeServerItem *i : m_items)
        if (i->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return nullptr;
}

TDdeServerItem::TDdeServerItem(TDdeServerConv *conv, const QString &name) : m_conv(conv), m_name(name)
{
    conv->m_items.append(this);
}

TDdeServerItem::~TDdeServerItem()
{
    if (m_conv) {
        m_conv->m_items.removeAll(this);
        if (m_conv->m_mgr)
            m_conv->m_mgr->forgetItem(this);
    }
}

void TDdeServerItem::SetValue(const QString &value)
{
    m_value = value;
    if (m_conv && m_conv->m_mgr)
        m_conv->m_mgr->pushItem(this);
}
