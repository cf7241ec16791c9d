#include "veltrix/trace/TraceLineReader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uint32_t BlockBytes = 1 << 18;
}

int OpenTraceFile(const QString &fileName)
{
    return ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
}

uint64_t TraceFileSize(int fd)
{
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 ? uint64_t(st.st_size) : 0;
}

TTraceLineReader::TTraceLineReader(int fd, uint64_t start) : m_fd(fd), m_bufStart(start), m_pos(start)
{
    m_buf.resize(BlockBytes + MaxLine + 2);
}

bool TTraceLineReader::fill()
{
    // Keep the unread rest at the front, then read behind it.
    const uint32_t rest = m_end - m_begin;
    if (m_begin > 0 && rest > 0)
        std::memmove(m_buf.data(), m_buf.data() + m_begin, rest);
    m_bufStart += m_begin;
    m_begin = 0;
    m_end = rest;
    if (m_eof)
        return false;
    const uint32_t room = uint32_t(m_buf.size()) - m_end;
    ssize_t n;
    do {
        n = ::pread(m_fd, m_buf.data() + m_end, room, off_t(m_bufStart + m_end));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        m_errno = errno;
        m_eof = true;
        return false;
    }
    if (n == 0)
        m_eof = true;
    m_end += uint32_t(n);
    return n > 0;
}

TTraceLineReader::TResult TTraceLineReader::Next(std::string_view &line)
{
    bool tooLong = false;
    for (;;) {
        const char *b = m_buf.constData() + m_begin;
        const uint32_t avail = m_end - m_begin;
        const char *lf = static_cast<const char *>(std::memchr(b, '\n', std::min(avail, MaxLine + 1)));
        if (lf || (avail > MaxLine) || (m_eof && avail > 0)) {
            if (!lf && avail > MaxLine) {
                // Too long: drop what we have and go on until the line ends.
                if (!tooLong) {
                    m_lineStart = m_bufStart + m_begin;
                    ++m_line;
                }
                tooLong = true;
                m_begin += MaxLine + 1;  // scanned, no line feed in it
                m_pos = m_bufStart + m_begin;
                if (!fill() && m_end == m_begin) {
                    m_hadLF = false;
                    return rTooLong;
                }
                continue;
            }
            const uint32_t len = lf ? uint32_t(lf - b) : avail;
            if (!tooLong) {
                m_lineStart = m_bufStart + m_begin;
                ++m_line;
            }
            m_hadLF = lf != nullptr;
            m_begin += len + (lf ? 1 : 0);
            m_pos = m_bufStart + m_begin;
            if (tooLong)
                return rTooLong;
            uint32_t l = len;
            if (l > 0 && b[l - 1] == '\r')
                --l;
            line = std::string_view(b, l);
            return rLine;
        }
        if (!fill() && m_end == m_begin) {
            if (tooLong)
                return rTooLong;
            return m_errno ? rError : rEnd;
        }
    }
}
