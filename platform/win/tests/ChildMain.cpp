// Started by the process tests.
//   child args <file> <exit code> [arguments...]: writes each argument, NUL
//       terminated, to <file> and ends with <exit code>
//   child cwd <file>: writes the working folder to <file>
//   child sleep <ms>: sleeps, then ends with 0
//   child crash: ends by SIGABRT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 100;
    const char *mode = argv[1];
    if (std::strcmp(mode, "args") == 0 && argc >= 4) {
        FILE *f = std::fopen(argv[2], "wb");
        if (!f)
            return 101;
        for (int i = 4; i < argc; ++i)
            std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
        std::fclose(f);
        return std::atoi(argv[3]);
    }
    if (std::strcmp(mode, "cwd") == 0 && argc >= 3) {
        char buf[4096];
        FILE *f = std::fopen(argv[2], "wb");
        if (!f || !getcwd(buf, sizeof buf))
            return 101;
        std::fputs(buf, f);
        std::fclose(f);
        return 0;
    }
    if (std::strcmp(mode, "sleep") == 0 && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    if (std::strcmp(mode, "crash") == 0)
        std::abort();
    return 100;
}
