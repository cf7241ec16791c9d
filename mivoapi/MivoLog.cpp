#include "mivoapi/MivoLog.h"

#include <ctime>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace {
constexpr const char *kRule = "------------------------------------";
constexpr size_t kMaxLine = 1023;
} // namespace

bool TMivoLog::open(int level, const std::string &version, const std::string &processName, bool dynamic)
{
    if (m_file)
        return true;
    const int fd = ::open("MivoApi2.log", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    m_file = fdopen(fd, "a");
    if (!m_file) {
        ::close(fd);
        return false;
    }
    line("%s", kRule);
    line("MivoApi2 %s Logfile open", version.c_str());
    if (!processName.empty())
        line("Process id=%d (%s)", int(getpid()), processName.c_str());
    if (level >= 1 && level <= 3)
        line("LogLevel=%d", level);
    line("%s", dynamic ? "DLL loaded dynamically" : "DLL loaded statically");
    line("%s", kRule);
    return true;
}

void TMivoLog::close()
{
    if (!m_file)
        return;
    line("%s", kRule);
    line("MivoApi2 Logfile close");
    line("%s\n", kRule);
    std::fclose(m_file);
    m_file = nullptr;
}

void TMivoLog::line(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    write(nullptr, format, args);
    va_end(args);
}

void TMivoLog::deviceLine(const char *device, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    write(device, format, args);
    va_end(args);
}

void TMivoLog::write(const char *device, const char *format, va_list args)
{
    if (!m_file)
        return;
    timeval tv {};
    gettimeofday(&tv, nullptr);
    const time_t secs = tv.tv_sec;
    tm local {};
    localtime_r(&secs, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S", &local); // the C time text without the year
    char text[kMaxLine + 1];
    int n = device ? std::snprintf(text, sizeof text, "%.19s.%.3hu  %s - ", stamp, (unsigned short)(tv.tv_usec / 1000), device)
                   : std::snprintf(text, sizeof text, "%.19s.%.3hu - ", stamp, (unsigned short)(tv.tv_usec / 1000));
    if (n < 0)
        return;
    if (size_t(n) < kMaxLine)
        std::vsnprintf(text + n, sizeof text - size_t(n), format, args); // longer lines are cut
    std::fputs(text, m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}
