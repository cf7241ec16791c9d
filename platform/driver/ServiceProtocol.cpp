#include "platform/driver/ServiceProtocol.h"

#include "platform/ipc/LocalSocket.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Driver {

std::string serviceFolder()
{
    return platform::LocalSocket::privateFolder(QStringLiteral("veltrix-driver")).toStdString();
}

std::string serviceSocketPath() { return serviceFolder() + "/driver.sock"; }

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

void *mapSharedMemory(int fd, size_t size, bool populate)
{
    struct stat st;
    // A peer's object must be as large as we are about to touch.
    if (fstat(fd, &st) != 0 || size_t(st.st_size) < size)
        return nullptr;
    void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | (populate ? MAP_POPULATE : 0), fd, 0);
    return p == MAP_FAILED ? nullptr : p;
}

std::string findServiceProgram()
{
    auto usable = [](const std::string &path) { return !path.empty() && access(path.c_str(), X_OK) == 0; };
    // A path that is set is the one meant: a wrong one is reported rather
    // than replaced by another copy of the program.
    if (const char *env = std::getenv("VELTRIX_DRIVER_SERVICE"); env && *env)
        return usable(env) ? std::string(env) : std::string();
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

std::string missingServiceText()
{
    if (const char *env = std::getenv("VELTRIX_DRIVER_SERVICE"); env && *env)
        return std::string("The driver service program \"") + env
            + "\" named by VELTRIX_DRIVER_SERVICE cannot be started.";
    return std::string("The driver service program \"") + ServiceProgramName
        + "\" was not found beside the program; set VELTRIX_DRIVER_SERVICE to its path.";
}

} // namespace Driver
