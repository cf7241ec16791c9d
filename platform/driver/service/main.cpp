// The driver service program: started on demand by the first process that
// opens a driver device; ends a few seconds after its last connection.
//   veltrix-driver-service [--background]
// VELTRIX_DRIVER_LINGER_MS sets how long it waits for new connections.

#include "platform/driver/service/DriverService.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    const bool background = argc > 1 && std::strcmp(argv[1], "--background") == 0;
    int linger = 5000;
    if (const char *env = std::getenv("VELTRIX_DRIVER_LINGER_MS"))
        linger = std::max(0, std::atoi(env));
    signal(SIGPIPE, SIG_IGN);

    int ready[2] = {-1, -1};
    if (background) {
        if (pipe(ready) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid < 0)
            return 1;
        if (pid > 0) {
            // The starter waits for this process only: report when the
            // service listens (or found another one running).
            close(ready[1]);
            char c = 1;
            const ssize_t n = read(ready[0], &c, 1);
            return n == 1 ? c : 1;
        }
        close(ready[0]);
        setsid();
    }
    Driver::TDriverService service(linger);
    std::string error;
    const bool ok = service.listen(error);
    if (!ok)
        std::fprintf(stderr, "veltrix-driver-service: %s\n", error.c_str());
    if (background) {
        const char c = ok || error == "another driver service runs" ? 0 : 1;
        if (write(ready[1], &c, 1) != 1) {
        }
        close(ready[1]);
        // The starter's standard streams are not ours to keep open.
        if (FILE *f = std::freopen("/dev/null", "r", stdin))
            (void)f;
        if (FILE *f = std::freopen("/dev/null", "w", stdout))
            (void)f;
        if (FILE *f = std::freopen("/dev/null", "w", stderr))
            (void)f;
        if (chdir("/") != 0) {
        }
    }
    if (!ok)
        return error == "another driver service runs" ? 0 : 1;
    service.run();
    return 0;
}
