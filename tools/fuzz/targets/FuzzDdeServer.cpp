// libFuzzer entry for the DDE server's verbs: the input is the byte stream
// of one peer (frames of a 32-bit length and "verb\nname\nvalue"), sent over
// a real connection to a manager with a system topic and a signal topic, and
// served by the event loop as the program serves it. Connects, executes,
// pokes, requests and advise loops in any order end in replies or in the
// peer being dropped, never a crash, and the peer is always let go.
#include "platform/ipc/LocalSocket.h"
#include "platform/win/DdeServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TDdeMgr *g_mgr = nullptr;

void publish()
{
    g_mgr = new TDdeMgr(QStringLiteral("FuzzDde"));
    g_mgr->SetDeadlines(200, 200);
    QString error;
    if (!g_mgr->Listen(&error)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
        std::abort();
    }
    auto *system = new TDdeServerConv(g_mgr, QStringLiteral("System"));
    auto *status = new TDdeServerItem(system, QStringLiteral("Status"));
    status->SetValue(QStringLiteral("Ready"));
    auto *signalTopic = new TDdeServerConv(g_mgr, QStringLiteral("Signals"));
    auto *rpm = new TDdeServerItem(signalTopic, QStringLiteral("Engine.Motor.Rpm"));
    // A command sets the value, so that advise loops get pushed changes.
    QObject::connect(signalTopic, &TDdeServerConv::executeMacro, rpm, [rpm](const QStringList &lines) {
        rpm->SetValue(lines.value(0).left(256));
    });
    // A poke replaces the item's value itself; one into an item that does
    // not exist is refused by the server.
    QObject::connect(rpm, &TDdeServerItem::poked, rpm, [rpm](const QString &value) { rpm->SetValue(value.left(256)); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    static QCoreApplication app(*argc, *argv);
    publish();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int error = 0;
    platform::LocalSocket peer = platform::LocalSocket::connectTo(g_mgr->SocketPath(), 2000, &error);
    if (!peer.isOpen())
        std::abort();
    fcntl(peer.fd(), F_SETFL, fcntl(peer.fd(), F_GETFL) | O_NONBLOCK);
    size_t at = 0;
    bool shut = false;
    char buf[65536];
    QElapsedTimer clock;
    clock.start();
    // Until the server has let the peer go: write what is left, read and
    // drop the replies, and serve the events.
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (at < size) {
            const ssize_t n = send(peer.fd(), data + at, size - at, MSG_NOSIGNAL);
            if (n > 0)
                at += size_t(n);
            else if (n < 0 && errno != EAGAIN)
                at = size; // dropped by the server
        } else if (!shut) {
            ::shutdown(peer.fd(), SHUT_WR);
            shut = true;
        }
        while (read(peer.fd(), buf, sizeof buf) > 0) {
        }
        if (shut && g_mgr->PeerCount() == 0)
            break;
        if (clock.elapsed() > 5000) {
            std::fprintf(stderr, "the server still holds the peer after 5 s\n");
            std::abort();
        }
    }
    return 0;
}
