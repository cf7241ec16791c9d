#include "platform/win/DdeServer.h"

#include "platform/ipc/LocalSocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QDeadlineTimer>

#include <cerrno>
#include <sys/socket.h>
#include <fcntl.h>
#include <algorithm>
#include <utility>
#include <unistd.h>

namespace {

constexpr int kMaxPeers = 64;
// Unread replies beyond this mark a peer that does not read: it is dropped.
constexpr int kMaxPending = 4 * 1024 * 1024;
// Changed items are rendered into one write up to about this many bytes.
constexpr int kRenderChunk = 256 * 1024;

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
    QSocketNotifier *writable = nullptr;   // enabled while output waits
    QByteArray buffer;
    QPointer<TDdeServerConv> conv;
    // The advise loops: item names only (a second advise adds a second
    // loop). An item is looked up when its text is rendered, so a loop can
    // never read an item that has gone; a missing item sends nothing.
    QHash<QString, int> loops;  // item name -> number of loops
    QByteArray out;             // encoded replies not yet written
    // Items whose latest text is still to be pushed, in order of change, and
    // the same names for the look-up of a change that is already waiting.
    QStringList changed;
    QSet<QString> changedNames;
    bool flushQueued = false;   // a push has asked for a flush on the next pass
    bool dead = false;
    qint64 lastHeard = 0;       // ms of the monotonic clock
    qint64 partialSince = -1;   // since when a frame is half received, -1: none
};

namespace {

qint64 nowMs() { return QDeadlineTimer::current().deadline(); }

} // namespace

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
    m_sweep = new QTimer(this);
    connect(m_sweep, &QTimer::timeout, this, [this] { dropLatePeers(); });
    SetDeadlines(m_idleMs, m_frameMs);
    return true;
}

void TDdeMgr::SetDeadlines(int idleMs, int frameMs)
{
    m_idleMs = idleMs;
    m_frameMs = frameMs;
    if (m_sweep)
        m_sweep->start(std::max(10, std::min(idleMs, frameMs) / 4));
}

void TDdeMgr::dropLatePeers()
{
    const qint64 now = nowMs();
    QList<int> late;
    for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
        const TPeer *p = it.value();
        if ((p->partialSince >= 0 && now - p->partialSince > m_frameMs)
            || (!p->conv && now - p->lastHeard > m_idleMs))
            late << it.key();
    }
    for (int id : late)
        dropPeer(id);
}

// Frees a place for a new peer: the one heard from longest ago among those
// that advise nothing and have nothing waiting to be sent; when every peer
// advises, the one heard from longest ago of all. An advise loop keeps a
// client in its place only until the table is full of them, so peers that
// open a conversation and advise one item cannot lock every other client
// out. False only without peers.
bool TDdeMgr::makeRoom()
{
    int oldest = 0, oldestAdvising = 0;
    qint64 heard = 0, heardAdvising = 0;
    for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
        const TPeer *p = it.value();
        if (!p->loops.isEmpty() || !p->out.isEmpty()) {
            if (!oldestAdvising || p->lastHeard < heardAdvising) {
                oldestAdvising = it.key();
                heardAdvising = p->lastHeard;
            }
            continue;
        }
        if (!oldest || p->lastHeard < heard) {
            oldest = it.key();
            heard = p->lastHeard;
        }
    }
    if (!oldest)
        oldest = oldestAdvising;
    if (!oldest)
        return false;
    dropPeer(oldest);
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
        if (!s.peerIsThisUser() || (m_peers.size() >= kMaxPeers && !makeRoom()))
            continue;
        const int id = m_nextPeer++;
        auto *peer = new TPeer;
        peer->socket = std::move(s);
        peer->lastHeard = nowMs();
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
            peer->lastHeard = nowMs();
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
    bool tookFrame = false;
    while (!peer->dead) {
        QByteArray frame;
        const DdeWire::TTake taken = DdeWire::TakeFrame(peer->buffer, &frame);
        if (taken == DdeWire::TTake::TooLarge) {
            peer->dead = true;   // an oversized frame: a broken or hostile peer
            break;
        }
        if (taken == DdeWire::TTake::NeedMore)
            break;
        DdeWire::TMessage m;
        if (!DdeWire::Decode(frame, &m)) {
            peer->dead = true;
            break;
        }
        tookFrame = true;
        handle(id, m);
        peer = m_peers.value(id);
        if (!peer)
            return;
    }
    if (peer->dead) {
        dropPeer(id);
        return;
    }
    if (peer->buffer.isEmpty())
        peer->partialSince = -1;
    else if (tookFrame || peer->partialSince < 0)
        peer->partialSince = peer->lastHeard; // the rest is the start of the next frame
}

void TDdeMgr::reply(int id, const DdeWire::TMessage &m)
{
    TPeer *peer = m_peers.value(id);
    if (!peer || peer->dead)
        return;
    const QByteArray frame = DdeWire::Encode(m);
    peer->out += lengthPrefix(quint32(frame.size()));
    peer->out += frame;
    flush(id);
}

// Writes what the socket takes now, never waiting: a slow reader costs the
// main thread nothing. Changed items are rendered last, with their current
// text, so however often an item changes a waiting reader gets its latest
// text once per loop. A reader whose unread replies pile up is dropped.
void TDdeMgr::flush(int id)
{
    TPeer *peer = m_peers.value(id);
    if (!peer || peer->dead)
        return;
    while (true) {
        if (peer->out.isEmpty() && !peer->changed.isEmpty()) {
            // Every waiting change goes out in one write (up to a chunk), so
            // a burst of changes costs one system call, not one each.
            while (!peer->changed.isEmpty() && peer->out.size() < kRenderChunk) {
                const QString name = peer->changed.takeFirst();
                peer->changedNames.remove(name);
                TDdeServerItem *item = peer->conv ? peer->conv->FindItem(name) : nullptr;
                if (!item)
                    continue;
                const QByteArray frame = DdeWire::Encode({QStringLiteral("data"), name, item->Value()});
                for (int n = peer->loops.value(name); n > 0; --n) {
                    peer->out += lengthPrefix(quint32(frame.size()));
                    peer->out += frame;
                }
            }
            continue;
        }
        if (peer->out.isEmpty())
            break;
        const ssize_t n = ::send(peer->socket.fd(), peer->out.constData(), size_t(peer->out.size()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            peer->out.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        peer->dead = true;
        return;
    }
    if (peer->out.size() > kMaxPending)
        peer->dead = true;
    const bool waiting = !peer->out.isEmpty() || !peer->changed.isEmpty();
    if (waiting && !peer->writable) {
        peer->writable = new QSocketNotifier(peer->socket.fd(), QSocketNotifier::Write, this);
        connect(peer->writable, &QSocketNotifier::activated, this, [this, id] {
            flush(id);
            if (TPeer *p = m_peers.value(id); p && p->dead)
                dropPeer(id);
        });
    }
    if (peer->writable)
        peer->writable->setEnabled(waiting);
}

void TDdeMgr::handle(int id, const DdeWire::TMessage &m)
{
    TPeer *peer = m_peers.value(id);
    auto error = [&](const QString &why) { reply(id, {QStringLiteral("error"), m.name, why}); };
    const QString verb = m.verb.toLower();
    // Topic and item names are cut as the names of the system's DDE were;
    // command text (execute) has no such limit.
    DdeWire::TMessage cut = m;
    if (verb != QLatin1String("execute"))
        cut.name.truncate(DdeWire::MaxName);
    const QString &name = cut.name;
    if (verb == QLatin1String("topics")) {
        QStringList names;
        for (TDdeServerConv *c : std::as_const(m_topics))
            names << c->Topic();
        reply(id, {QStringLiteral("data"), QString(), names.join(u'\t')});
        return;
    }
    if (verb == QLatin1String("close")) {
        peer->dead = true;
        return;
    }
    if (verb == QLatin1String("connect")) {
        TDdeServerConv *conv = FindTopic(name);
        if (!conv) {
            error(QStringLiteral("unknown topic"));
            return;
        }
        if (peer->conv && peer->conv != conv)
            emit peer->conv->closed(id);
        peer->conv = conv;
        peer->loops.clear();
        peer->changed.clear();
        peer->changedNames.clear();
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
        m_currentPeer = id;
        emit conv->executeMacro(lines);
        m_currentPeer = 0;
        return;
    }
    TDdeServerItem *item = conv->FindItem(name);
    if (verb == QLatin1String("poke")) {
        // Only an existing item takes text; its advising clients get it
        // like any other change.
        if (!item) {
            error(QStringLiteral("unknown item"));
            return;
        }
        item->SetValue(m.value);
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        emit item->poked(m.value);
        return;
    }
    if (verb != QLatin1String("request") && verb != QLatin1String("advise") && verb != QLatin1String("unadvise")) {
        error(QStringLiteral("unknown command"));
        return;
    }
    if (verb == QLatin1String("unadvise")) {
        if (auto it = peer->loops.find(name); it != peer->loops.end() && --it.value() <= 0)
            peer->loops.erase(it);
        reply(id, {QStringLiteral("ok"), QString(), QString()});
        return;
    }
    if (!item) {
        error(QStringLiteral("unknown item"));
        return;
    }
    if (verb == QLatin1String("advise")) {
        ++peer->loops[name];
        reply(id, {QStringLiteral("ok"), QString(), QString()});
    }
    reply(id, {QStringLiteral("data"), item->Name(), item->Value()});
}

// A change only marks the item for each peer that advises it; the peer's
// flush runs once the current work has returned, so a burst of changes on
// the main thread is rendered and written together.
void TDdeMgr::pushItem(TDdeServerItem *item)
{
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        TPeer *peer = it.value();
        if (peer->dead || peer->conv.data() != item->m_conv.data() || !peer->loops.contains(item->Name()) ||
            peer->changedNames.contains(item->Name()))
            continue;
        peer->changed << item->Name();
        peer->changedNames.insert(item->Name());
        if (peer->flushQueued)
            continue;
        peer->flushQueued = true;
        const int id = it.key();
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                TPeer *p = m_peers.value(id);
                if (!p)
                    return;
                p->flushQueued = false;
                flush(id);
                if (p->dead)
                    dropPeer(id);
            },
            Qt::QueuedConnection);
    }
}

void TDdeMgr::dropPeer(int id)
{
    TPeer *peer = m_peers.take(id);
    if (!peer)
        return;
    delete peer->notifier;
    delete peer->writable;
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

TDdeServerItem *TDdeServerConv::FindItem(const QString &name) const { return m_index.value(name); }

TDdeServerItem::TDdeServerItem(TDdeServerConv *conv, const QString &name) : m_conv(conv), m_name(name)
{
    conv->m_items.append(this);
    // The first item of a name answers for it, as the list's order had it.
    if (!conv->m_index.contains(name))
        conv->m_index.insert(name, this);
}

TDdeServerItem::~TDdeServerItem()
{
    if (!m_conv)
        return;
    m_conv->m_items.removeAll(this);
    if (m_conv->m_index.value(m_name) != this)
        return;
    m_conv->m_index.remove(m_name);
    for (TDdeServerItem *i : std::as_const(m_conv->m_items))
        if (i->m_name == m_name) {
            m_conv->m_index.insert(m_name, i);
            break;
        }
}

void TDdeServerItem::SetValue(const QString &value)
{
    m_value = value;
    if (m_conv && m_conv->m_mgr)
        m_conv->m_mgr->pushItem(this);
}
