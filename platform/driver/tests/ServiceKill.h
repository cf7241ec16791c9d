#pragma once
// For tests that take the driver service away under its clients: the
// service's process is found through its socket and ended the hard way.

#include "platform/driver/ServiceProtocol.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace Driver::servicekill {

// The process listening on this user's driver socket; 0 when none listens.
inline pid_t servicePid()
{
    const std::string path = serviceSocketPath();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return 0;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    ucred cred{};
    socklen_t len = sizeof cred;
    pid_t pid = 0;
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0)
        pid = cred.pid;
    close(fd);
    return pid;
}

// Gone: reaped, or a zombie whose threads have all ended. The leader of a
// killed process turns zombie as soon as it has ended, while its other
// threads may still be tearing the address space down (long under a
// sanitizer's shadow memory); the open files, the service's end of every
// device socket among them, close only with the last thread. A thread that
// has ended leaves the process's task folder.
inline bool processGone(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return true;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream stat(proc + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z')
        return false;
    std::error_code error;
    int threads = 0;
    for (auto it = std::filesystem::directory_iterator(proc + "/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++threads;
    return threads <= 1;
}

// Kills the service with SIGKILL and waits until it has wholly gone (it is
// not our child: it put itself in the background). False when none ran or
// it did not go within a limit that only guards against a hang.
inline bool killService()
{
    const pid_t pid = servicePid();
    if (pid <= 0 || kill(pid, SIGKILL) != 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!processGone(pid)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Driver::servicekill
