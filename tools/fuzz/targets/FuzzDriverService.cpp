// libFuzzer entry for the driver service's serve loop: the input is the byte
// stream of one connection (frames of a 32-bit length and that many bytes,
// each a request header and its payload), written into one end of a socket
// pair whose other end the service serves in this thread, as it serves a
// connection of its listener. Opens of the emulated driver, device calls and
// pings in any order and form end in answers or in the end of the
// connection, never a crash; the answers are read and dropped (with any
// descriptors they carry).
#include "platform/driver/service/DriverService.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <unistd.h>

#include <thread>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The emulated driver's settings live in a registry folder of the run's own.
    static QTemporaryDir registry;
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(registry.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Driver::TDriverService service(0);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return 0;
    // Reading with read() discards the descriptors an answer carries: the
    // kernel closes them.
    std::thread reader([peer = fds[1]] {
        char buf[65536];
        while (read(peer, buf, sizeof buf) > 0) {
        }
    });
    for (size_t at = 0; at < size;) {
        const ssize_t n = write(fds[1], data + at, size - at);
        if (n <= 0)
            break;
        at += size_t(n);
    }
    shutdown(fds[1], SHUT_WR);
    service.serveOne(platform::LocalSocket(fds[0]));
    reader.join();
    close(fds[1]);
    return 0;
}
