#pragma once

// The library's log "MivoApi2.log" in the process's current folder: one line
// per call or event, each stamped with the local time to the millisecond and
// flushed at once, so that a crash loses nothing. The file is created for the
// user alone and never through a symbolic link, because the current folder
// may be one that others can write to.

#include <cstdarg>
#include <cstdio>
#include <string>

class TMivoLog {
public:
    ~TMivoLog() { close(); }

    // Opens (appending) and writes the opening block; false when the file
    // cannot be opened (logging then stays off).
    bool open(int level, const std::string &version, const std::string &processName, bool dynamic);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    void line(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // A line that concerns the device of that object name.
    void deviceLine(const char *device, const char *format, ...) __attribute__((format(printf, 3, 4)));

private:
    void write(const char *device, const char *format, va_list args);
    FILE *m_file = nullptr;
};
