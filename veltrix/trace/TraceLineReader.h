#pragma once
// TTraceLineReader: reads a text file line by line with pread, knowing each line's number
// and byte offset, so that an error can name where it is. Lines end at a line feed (a
// carriage return before it is dropped); a line longer than MaxLine is reported as too long
// and skipped to its end. Several readers may share one descriptor.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

class TTraceLineReader
{
public:
    static constexpr uint32_t MaxLine = 65536;

    explicit TTraceLineReader(int fd, uint64_t start = 0);

    enum TResult { rLine, rTooLong, rEnd, rError };
    // The next line (without its line end) and where it starts.
    TResult Next(std::string_view &line)
    {
        bool plain;
        return Next(line, plain);
    }
    // The same; `plain` tells that the line holds no byte below the blank (no control
    // character, no tab) and no ';' (no comment), which the scan for its end finds on the way.
    TResult Next(std::string_view &line, bool &plain);
    uint64_t LineNumber() const { return m_line; }    // 1-based number of the last line
    uint64_t LineOffset() const { return m_lineStart; }  // byte offset of the last line
    uint64_t Position() const { return m_pos; }        // byte offset after the last line
    bool LastHadLineFeed() const { return m_hadLF; }
    int Errno() const { return m_errno; }

private:
    bool fill();
    // The line end within [b, b + n) and where the first byte below the blank or ';' is
    // (n when none comes before the line end); nullptr when no line feed is there.
    static const char *findLineEnd(const char *b, uint32_t n, uint32_t &firstSpecial);

    int m_fd;
    QByteArray m_buf;
    uint64_t m_bufStart = 0;  // file offset of m_buf[0]
    uint32_t m_begin = 0, m_end = 0;
    uint64_t m_pos = 0, m_lineStart = 0, m_line = 0;
    bool m_eof = false, m_hadLF = false;
    int m_errno = 0;
};

// Opens a file for reading; -1 and errno on failure.
int OpenTraceFile(const QString &fileName);
uint64_t TraceFileSize(int fd);
