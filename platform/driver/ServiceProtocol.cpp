#include "platform/driver/ServiceProtocol.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Driver {

std::string serviceFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/veltrix-driver";
    return "/tmp/veltrix-driver-" + std::to_string(getuid());
}

std::string serviceSocketPath() { return serviceFolder() + "/driver.sock"; }

bool sendAll(int fd, const void *data, size_t len, const int *fds, int nfds)
{
    const char *p = static_cast<const char *>(data);
    bool first = true;
    while (len > 0) {
        iovec iov{const_cast<char *>(p), len};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
        if (first && nfds > 0 && nfds <= 4) {
            msg.msg_control = control;
            msg.msg_controllen = CMSG_SPACE(sizeof(int) * nfds);
            cmsghdr *c = CMSG_FIRSTHDR(&msg);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof(int) * nfds);
            std::memcpy(CMSG_DATA(c), fds, sizeof(int) * nfds);
        }
        const ssize_t n = sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        first = false;
        p += n;
        len -= size_t(n);
    }
    return true;
}

bool recvAll(int fd, void *data, size_t len, std::vector<int> *fds)
{
    char *p = static_cast<char *>(data);
    while (len > 0) {
        iovec iov{p, len};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(fd, &msg, MSG_CMSG_CLOEXEC);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int received;
                std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
                if (fds)
                    fds->push_back(received);
                else
                    close(received); // nobody asked for it
            }
        }
        p += n;
        len -= size_t(n);
    }
    return true;
}

int createSharedMemory(const char *name, size_t size, void **mapped)
{
    *mapped = nullptr;
    const int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (ftruncate(fd, off_t(size)) != 0
        || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        close(fd);
        return -1;
    }
    *mapped = mapSharedMemory(fd, size);
    if (!*mapped) {
        close(fd);
        return -1;
    }
    return fd;
}

void *mapSharedMemory(int fd, size_t size)
{
    struct stat st;
    // A peer's object must be as large as we are about to touch.
    if (fstat(fd, &st) != 0 || size_t(st.st_size) < size)
        return nullptr;
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

std::string findServiceProgram()
{
    auto usable = [](const std::string &path) { return !path.empty() && access(path.c_str(), X_OK) == 0; };
    if (const char *env = std::getenv("VELTRIX_DRIVER_SERVICE"); env && usable(env))
        return env;
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir;
    if (n > 0) {
        self[n] = 0;
        dir = self;
        dir = dir.substr(0, dir.rfind('/'));
        if (usable(dir + "/" + ServiceProgramName))
            return dir + "/" + ServiceProgramName;
    }
    if (const char *bin = std::getenv("VELTRIX_TEST_BIN"); bin && usable(std::string(bin) + "/" + ServiceProgramName))
        return std::string(bin) + "/" + ServiceProgramName;
    if (!dir.empty() && usable(dir + "/../bin/" + ServiceProgramName))
        return dir + "/../bin/" + ServiceProgramName;
    return std::string();
}

} // namespace Driver
