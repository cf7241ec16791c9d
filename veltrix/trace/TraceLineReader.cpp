#include "veltrix/trace/TraceLineReader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr uint32_t BlockBytes = 1 << 18;  // half a core's L2 cache: the scan and the parse find the block there
// Bytes behind the buffer's reading room that the line scan may load (and ignore).
constexpr uint32_t ScanSlack = 16;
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
    m_buf.resize(BlockBytes + MaxLine + 2 + ScanSlack);
    m_buf.fill('\0');  // the scan loads bytes beyond what was read: make them defined
}

const char *TTraceLineReader::findLineEnd(const char *b, uint32_t n, uint32_t &firstSpecial)
{
#ifdef __SSE2__
    // Sixteen bytes at a time: line feeds, and bytes below the blank or ';'. The last load
    // may reach past n into the slack; what it finds there is masked off.
    const __m128i below = _mm_set1_epi8(0x1F), lf = _mm_set1_epi8('\n'), semi = _mm_set1_epi8(';');
    auto specials = [&](__m128i x) {
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, below), x), _mm_cmpeq_epi8(x, semi));
    };
    firstSpecial = n;
    uint32_t i = 0;
    // Most of a line has nothing special: 32 bytes a step until something is there.
    for (; i + 32 <= n; i += 32) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i + 16));
        if (_mm_movemask_epi8(_mm_or_si128(specials(x), specials(y))))
            break;
    }
    for (; i < n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        const uint32_t valid = n - i >= 16 ? 0xFFFFu : (1u << (n - i)) - 1;
        const uint32_t special = uint32_t(_mm_movemask_epi8(specials(x))) & valid;
        if (!special)
            continue;
        if (firstSpecial == n)
            firstSpecial = i + uint32_t(__builtin_ctz(special));
        if (const uint32_t ends = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lf))) & valid)
            return b + i + uint32_t(__builtin_ctz(ends));
    }
    return nullptr;
#else
    firstSpecial = 0;  // not looked at: no line counts as plain
    return static_cast<const char *>(std::memchr(b, '\n', n));
#endif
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
    const uint32_t room = uint32_t(m_buf.size()) - ScanSlack - m_end;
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

TTraceLineReader::TResult TTraceLineReader::Next(std::string_view &line, bool &plain)
{
    plain = false;
    bool tooLong = false;
    for (;;) {
        const char *b = m_buf.constData() + m_begin;
        const uint32_t avail = m_end - m_begin;
        uint32_t firstSpecial;
        const char *lf = findLineEnd(b, std::min(avail, MaxLine + 1), firstSpecial);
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
            plain = firstSpecial >= l;  // a carriage return before the line feed is no part of it
            return rLine;
        }
        if (!fill() && m_end == m_begin) {
            if (tooLong)
                return rTooLong;
            return m_errno ? rError : rEnd;
        }
    }
}
