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

// Gone, or a zombie nobody has reaped yet.
inline bool processGone(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Kills the service with SIGKILL and waits until it has gone (it is not our
// child: it put itself in the background). False when none ran.
inline bool killService()
{
    const pid_t pid = servicePid();
    if (pid <= 0 || kill(pid, SIGKILL) != 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!processGone(pid) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

} // namespace Driver::servicekill
