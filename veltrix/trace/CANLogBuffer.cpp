/*
 * Keeps a CAN trace either as packed slots in memory or, for the file type, as an index of line
 * offsets into a text file whose lines are parsed when asked for. Storing in memory takes a slot
 * from nextSlot(), packs it and then commits it, which publishes the slot and updates counters and
 * times; recording to a file formats a line and indexes its offset. Loading, saving and the .asc
 * import share one worker thread, while operations such as sorting have another. Both are stopped
 * through an atomic flag, and their end notices run on the main thread. Result texts are shared
 * under m_resultLock.
 */
#include "veltrix/trace/CANLogBuffer.h"

#include "common/DateTimeFormat.h"
#include "common/Format.h"
#include "common/SaveFile.h"
#include "veltrix/trace/AscImport.h"
#include "veltrix/trace/TraceLineReader.h"
#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/TraceFields.h"
#include "veltrix/connections/Connections.h"
#include "platform/threads/MainThread.h"
#include "platform/threads/QueuedCall.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Entry lines can have binary junk in a damaged file: reject control characters.
bool isBinary(std::string_view line)
{
    // Sixteen or eight bytes at a time, until a block has a byte below the blank (most
    // lines have none); from there byte by byte, for tabs.
    size_t i = 0;
#ifdef __SSE2__
    // The unsigned minimum of a byte and 0x1F equals the byte only when it is 0x1F or less, so
    // bytes from 0x80 up are not taken for control characters as a signed compare would take them.
    const __m128i below = _mm_set1_epi8(0x1F);
    for (; i + 16 <= line.size(); i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, below), x)))
            break;
    }
#endif
    // A byte below 0x20 borrows when 0x20 is subtracted, which sets its top bit, and ~x drops
    // bytes that had that bit before. A tab shows it: 0x09 - 0x20 gives 0xE9, a hit, while 'A'
    // gives 0x41 - 0x20 = 0x21, no hit.
    constexpr uint64_t ones = 0x0101010101010101ull;
    for (; i + 8 <= line.size(); i += 8) {
        uint64_t x;
        // The text has no alignment guarantee, so the eight bytes are copied instead of being read
        // through a cast pointer.
        std::memcpy(&x, line.data() + i, 8);
        if ((x - ones * 0x20) & ~x & (ones * 0x80))
            break;
    }
    // Decides for the block that stopped the loops above and for the tail shorter than eight
    // bytes. A hit there may have been just a tab, which is allowed, so the scan goes on to the
    // end of the line.
    for (; i < line.size(); ++i) {
        const auto u = static_cast<unsigned char>(line[i]);
        if (u < 0x20 && u != '\t')
            return true;
    }
    return false;
}

// Progress of `pos` in `size`, 0..100; an empty file is done.
int percent(uint64_t pos, uint64_t size) { return size == 0 ? 100 : int(std::min<uint64_t>(100, pos * 100 / size)); }

}  // namespace

// Pairs the wall clock, which gives the trace its date, with the steady clock, which gives the
// time stamps. The steady clock never runs backwards, so setting the computer's time during a
// trace does not disturb the order of the stamps.
TTraceClock TTraceClock::System()
{
    return {[] { return Now(); },
            [] {
                return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
            }};
}

TCANLogBuffer::TCANLogBuffer() : m_clock(TTraceClock::System()) { ClearBuffer(); }

// Both threads use the members of this object, so they are joined before the writer and the read
// descriptor are closed. A close error has nobody left to hear it and is dropped.
TCANLogBuffer::~TCANLogBuffer()
{
    AbortOperation();
    DoAbortOperation();
    QString ignored;
    m_writer.Close(ignored);
    if (m_readFd >= 0)
        ::close(m_readFd);
}

namespace {
// Closes the descriptor on every way out of the scope, an exception included. It must be the sole
// owner, since a second close could hit a descriptor that has been handed out again.
struct TFdCloser {
    int fd;
    ~TFdCloser() { ::close(fd); }
};
} // namespace

// Returns a reference to the stored query, so a caller can replace it as well as call it. The
// default answers false as long as there is no TConnections instance, and an empty function is
// treated as false by resetHeaderState().
std::function<bool()> &TCANLogBuffer::UsesBusApi4()
{
    static std::function<bool()> query = [] {
        const TConnections *c = TConnections::Instance();
        return c && c->UseBusApi4();
    };
    return query;
}

void TCANLogBuffer::resetHeaderState()
{
    const auto &api4 = UsesBusApi4();
    m_format.m_version = api4 && api4() ? TTraceFileFormat::Version21 : TTraceFileFormat::Version13;
    m_format.m_defaultBus = 0;
    m_format.m_firstDataLine = 0;
    m_format.m_startDateTime = m_clock.now();
    m_format.m_startTime = m_clock.micros();
}

// Hands itself over to the main thread when called from another one. The header state is reset
// too, so a caller that wants to keep a header, as LoadFromFile() does, must put it back
// afterwards.
void TCANLogBuffer::ClearBuffer()
{
    if (!platform::MainThread::isMainThread()) {
        platform::MainThread::run([this] { ClearBuffer(); });
        return;
    }
    resetHeaderState();
    m_first = 0;
    for (auto *c : {&m_rcv, &m_xmt, &m_status, &m_error, &m_fd, &m_event, &m_command})
        c->store(0);
    m_minTime = m_maxTime = m_lastNumber = 0;
    m_sortRequired = false;
    m_full = false;
    m_store.Reset();
    m_arena.Clear();
    m_lines.Reset();
    m_linesWritten = 0;
    // While a recording is running, the read descriptor belongs to the file being written and is
    // still needed to show its lines, so it stays open then.
    if (m_readFd >= 0 && !m_writer.IsOpen()) {
        ::close(m_readFd);
        m_readFd = -1;
    }
    OnBufferCleared();
}

// ---------------------------------------------------------------- storing

bool TCANLogBuffer::LogEntry(const TLogEntry &entry)
{
    if (entry.Type() != ltEvent && entry.Type() != ltComment && entry.Type() != ltCommand)
        return false;
    return StoreEntry(entry);
}

bool TCANLogBuffer::LogMsg(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros)
{
    TLogEntry e;
    e.InitializeMessage(0, micros, bus, msg, received);
    return LogEntry(e);
}

// Wraps a bus status in a message of type mtStatus with the highest identifier. The status goes
// into four data bytes, most significant first: 0x00000108 becomes 00 00 01 08. countMessage()
// looks at mtStatus first, so such a message does not count as received or sent.
bool TCANLogBuffer::LogStatus(uint8_t bus, uint32_t status, uint64_t micros)
{
    TMsgBuff m;
    m.m_MsgType = TMsgType(mtStatus | mtExtended);
    m.m_dwID = 0xFFFFFFFFu;
    m.SetDataLength(4);
    for (int i = 0; i < 4; ++i)
        m.SetData8(i, uint8_t(status >> (24 - 8 * i)));
    return LogMsg(bus, m, true, micros);
}

bool TCANLogBuffer::LogEvent(uint8_t bus, const QString &text, uint64_t micros)
{
    TLogEntry e(ltEvent);
    e.SetBus(bus);
    e.SetTime(micros);
    e.SetText(text);
    e.SetIsReceived(true);
    return LogEntry(e);
}

namespace {
// A relaxed load followed by a store is not an atomic increment: two threads storing at once would
// lose counts, so just one thread may change the counters at a time. Others may read them
// meanwhile. The count stops at 0 and does not wrap.
[[gnu::always_inline]] inline void bump(std::atomic<uint64_t> &c, int delta)
{
    const uint64_t v = c.load(std::memory_order_relaxed);
    c.store(delta > 0 ? v + 1 : (v ? v - 1 : 0), std::memory_order_relaxed);
}
}  // namespace

// The receive path's stores pass the message's fields themselves: read back from the slot
// they have just written, each would be loaded again behind the counters' atomic stores.
[[gnu::always_inline]] inline void TCANLogBuffer::countMessage(TMsgType type, bool received, int delta)
{
    // Status and error frames leave the direction counters alone, so the order of these tests
    // matters for a message that has several type bits.
    if (type & mtStatus)
        bump(m_status, delta);
    else if (type & mtErrorFrame)
        bump(m_error, delta);
    else
        bump(received ? m_rcv : m_xmt, delta);
    // Comes on top of the count above: a received CAN FD frame raises both m_rcv and m_fd, so the
    // counters do not add up to the number of entries.
    if (type & mtFD)
        bump(m_fd, delta);
}

// Takes kind, type and direction from the packed slot, so the same slot gives the same counters
// with +1 and -1. Comments have no counter and fall through to the default.
[[gnu::always_inline]] inline void TCANLogBuffer::count(const TTraceSlot &slot, int delta)
{
    switch (slot.Kind()) {
    case ltMessage:
        countMessage(slot.msgType, slot.flags & lfReceived, delta);
        break;
    case ltEvent:
        bump(m_event, delta);
        break;
    case ltCommand:
        bump(m_command, delta);
        break;
    default:
        break;
    }
}

// Finds where the next entry goes, or null when the buffer takes none. `reused` tells the caller
// that the slot held the oldest entry of a full ring; the same value must go to the packing and to
// publish(), or the ring's start and the store's count would go wrong. The dynamic type has no
// size limit here.
[[gnu::always_inline]] inline TTraceSlot *TCANLogBuffer::nextSlot(bool &reused)
{
    reused = false;
    if (m_full || m_type == btFile)
        return nullptr;
    const uint64_t n = m_store.Count();
    if (m_type == btLinear && n >= m_size) {
        m_full = true;
        return nullptr;
    }
    if (m_type == btRing && n >= m_size) {
        TTraceSlot &slot = m_store.At(m_first);
        // The old entry's kind and flags are gone once the slot is packed again, so its share of
        // the counters is taken off now.
        count(slot, -1);
        reused = true;
        return &slot;
    }
    // This slot does not count as stored until publish(); an entry given up before that leaves
    // Count() unchanged.
    return &m_store.Next();
}

// Runs after the slot is fully packed, because it makes the entry visible and reads the slot for
// the counters. Comments and commands do not touch the time range, as they need not have a time of
// their own.
[[gnu::always_inline]] inline void TCANLogBuffer::committed(const TTraceSlot &slot, bool reused)
{
    publish(reused);
    count(slot, +1);
    if (slot.Kind() == ltMessage || slot.Kind() == ltEvent)
        noteTime(slot.time);
    afterCommit();
}

// Does the same as committed() from the values passed in. Type and direction must match what the
// slot holds, since a ring later takes the entry off again by the slot's own fields; otherwise the
// counters would drift.
[[gnu::always_inline]] inline void TCANLogBuffer::committedMessage(TMsgType type, bool received, uint64_t micros,
                                                                  bool reused)
{
    publish(reused);
    countMessage(type, received, +1);
    noteTime(micros);
    afterCommit();
}

// In a full ring the slot just overwritten becomes the newest by moving the start on. With size 4
// and m_first 3, slot 3 is reused and m_first becomes (3 + 1) % 4 = 0, so logical index 3 is now
// slot 3.
[[gnu::always_inline]] inline void TCANLogBuffer::publish(bool reused)
{
    if (reused)
        m_first = (m_first + 1) % m_size;
    else
        m_store.Publish();
}

// In m_minTime 0 means "not set", so it takes the first non-zero time and is not lowered by a
// later, smaller one. An entry whose time is not above the newest so far marks the trace for
// Sort().
[[gnu::always_inline]] inline void TCANLogBuffer::noteTime(uint64_t t)
{
    if (t != 0 && m_minTime == 0)
        m_minTime = t;
    if (t > m_maxTime)
        m_maxTime = t;
    else
        m_sortRequired = true;
}

// m_lastNumber also goes up when a ring overwrites, so it can exceed Count(). A linear buffer is
// marked full with its last slot, not at the next attempt, so a loader sees the end at once.
[[gnu::always_inline]] inline void TCANLogBuffer::afterCommit()
{
    ++m_lastNumber;
    if (m_type == btLinear && m_store.Count() >= m_size)
        m_full = true;
}

// The time check comes before nextSlot(), which may already take the oldest entry of a ring off
// the counters; nothing may be refused after that point. Entries without a time stamp pass the
// check.
bool TCANLogBuffer::StoreEntry(const TLogEntry &entry)
{
    if (entry.HasTimestamp() && entry.Time() < StartTime())
        return false;
    bool reused;
    TTraceSlot *slot = nextSlot(reused);
    if (!slot)
        return false;
    PackSlot(*slot, entry, m_arena, reused);
    committed(*slot, reused);
    return true;
}

bool TCANLogBuffer::StoreMessage(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros, uint32_t index,
                                 uint8_t extraFlags)
{
    if (micros < StartTime())
        return false;
    bool reused;
    TTraceSlot *slot = nextSlot(reused);
    if (!slot)
        return false;
    PackMessage(*slot, bus, msg, received, micros, index, m_arena, reused);
    slot->flags |= extraFlags;
    // The extra flags may carry lfReceived themselves, and the counter must agree with the flags
    // now in the slot.
    committedMessage(msg.m_MsgType, received || (extraFlags & lfReceived), micros, reused);
    return true;
}

bool TCANLogBuffer::LogLoadedFrame(const TTraceFrameLine &frame)
{
    // As the general parser's entry would go: a descendant's LogEntry decides.
    TLogEntry entry;
    TTraceFileFormat::FrameLineToEntry(frame, entry);
    return LogEntry(entry);
}

// Packs a parsed frame line without building a TLogEntry. As in StoreEntry(), the time is checked
// before a slot is taken, since taking one in a full ring gives up its oldest entry.
bool TCANLogBuffer::StoreLoadedFrame(const TTraceFrameLine &frame)
{
    if (frame.time < StartTime())
        return false;
    bool reused;
    TTraceSlot *slot = nextSlot(reused);
    if (!slot)
        return false;
    PackFrame(*slot, frame.bus, frame.type, frame.id, frame.length, frame.dlc, frame.reserved, frame.data,
              frame.received, frame.time, frame.index, m_arena, reused);
    committed(*slot, reused);
    return true;
}

// Inline, so that a recorded frame's constant kind and flags fold the counting away.
[[gnu::always_inline]] inline void TCANLogBuffer::fileLineWritten(uint64_t at, TLogEntryType kind, TMsgType msgType,
                                                                 uint8_t flags, bool timed, uint64_t micros)
{
    // Only lines that reach the file are indexed: an entry without a line would show the
    // next one twice.
    m_lines.Push(at);
    ++m_linesWritten;
    m_writer.Committed();
    // A throwaway slot lets count() do the sorting by kind. The kind sits in the upper three bits
    // of busKind, hence the shift by 5; a bus number is not needed for counting.
    TTraceSlot counted{};
    counted.busKind = uint8_t(kind << 5);
    counted.msgType = msgType;
    counted.flags = flags;
    count(counted, +1);
    if (timed) {
        if (micros != 0 && m_minTime == 0)
            m_minTime = micros;
        m_maxTime = std::max(m_maxTime, micros);
    }
    ++m_lastNumber;
}

// Writes an entry as a line of the open recording file. Messages take the shorter way through
// StoreFileMessage(); the rest go through the general formatter, which may produce nothing for the
// version in use.
bool TCANLogBuffer::StoreFileEntry(const TLogEntry &entry)
{
    if (!m_writer.IsOpen() || (entry.HasTimestamp() && entry.Time() < StartTime()))
        return false;
    if (const TMsgBuff *m = entry.MsgBuff())
        return StoreFileMessage(entry.Bus(), *m, entry.IsReceived(), entry.Time());
    QByteArray &out = m_writer.Current();
    // Must be read before formatting: the index needs the offset of the line's first byte, which
    // GetFileEntry() later reads from.
    const uint64_t at = m_writer.Position();
    const qsizetype before = out.size();
    m_format.WriteEntry(out, m_writeVersion, entry, nextLineNumber());
    if (out.size() == before)
        return false;  // the version has no form for this entry
    fileLineWritten(at, entry.Type(), 0, entry.Flags(), entry.HasTimestamp(), entry.Time());
    return true;
}

// Formats a message straight into the writer's block. Versions from 2.0 up share one line form
// here, and anything lower gets the 1.3 form.
bool TCANLogBuffer::StoreFileMessage(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros)
{
    if (!m_writer.IsOpen() || micros < StartTime())
        return false;
    QByteArray &out = m_writer.Current();
    const uint64_t at = m_writer.Position();
    if (m_writeVersion >= TTraceFileFormat::Version20)
        m_format.WriteMessage21(out, msg, micros, bus, received, nextLineNumber());
    else
        m_format.WriteMessage13(out, msg, micros, bus, received, nextLineNumber());
    fileLineWritten(at, ltMessage, msg.m_MsgType, received ? lfReceived : 0, true, micros);
    return true;
}

// Moves the date-time by the same distance as the microsecond start, so both still name one
// moment. From 1,000,000 to 61,000,000 µs is 60,000,000 / 86,400,000,000, about 0.00069 of a day.
// The two branches are there because an unsigned difference would wrap when the start moves back.
void TCANLogBuffer::SetStartTime(uint64_t micros)
{
    const double delta = micros >= m_format.m_startTime ? double(micros - m_format.m_startTime)
                                                         : -double(m_format.m_startTime - micros);
    m_format.m_startDateTime += delta / 86400000000.0;
    m_format.m_startTime = micros;
}

// Opens a recording file along with a second descriptor to read its lines back during the
// recording. The name is taken over only once the writer is open. The index starts empty, as its
// offsets are valid for one file only.
bool TCANLogBuffer::OpenFileWriterStream(const QString &fileName, QString &error)
{
    if (!m_writer.Open(fileName, error)) {
        DebugOut(QStringLiteral("CANLogBuffer.OpenFileWriterStream"), error);
        return false;
    }
    m_fileName = fileName;
    if (m_readFd >= 0)
        ::close(m_readFd);
    m_readFd = OpenTraceFile(fileName);
    m_lines.Reset();
    m_linesWritten = 0;
    // Version 2.1 carries every kind of entry; a buffer loaded from a 1.3 file keeps 1.3.
    // Always 2.1: a 1.3 file has no form for CAN FD frames and events, which would be lost.
    m_writeVersion = TTraceFileFormat::Version21;
    return true;
}

// Can be called repeatedly; an open descriptor is kept. Without one, GetFileEntry() answers false
// for each line.
bool TCANLogBuffer::OpenFileReader(QString &error)
{
    if (m_readFd >= 0)
        return true;
    m_readFd = OpenTraceFile(m_fileName);
    if (m_readFd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        DebugOut(QStringLiteral("CANLogBuffer.OpenFileReaderStream"), error);
    }
    return m_readFd >= 0;
}

void TCANLogBuffer::WriteFileHeader()
{
    if (!m_writer.IsOpen())
        return;
    m_format.m_fileName = m_fileName;
    QByteArray &out = m_writer.Current();
    const qsizetype from = out.size();
    m_format.WriteHeader(out, m_writeVersion);
    // The lines read back from the file are parsed as a loaded file's would be: take the
    // header's keys as the loader takes them.
    const uint32_t firstData = m_format.m_firstDataLine;
    // The start values are put back after the parse, so the storing methods go on comparing with
    // the running clock's exact start and not with what the header text yields.
    const double startDate = m_format.m_startDateTime;
    const uint64_t startTime = m_format.m_startTime;
    m_format.ResetHeaderDefaults();
    // The copy begins at `from`, because the block may already hold other bytes in front of the
    // header.
    for (const QByteArray &line : out.mid(from).split('\n')) {
        const std::string_view t = TrimBlanks(std::string_view(line.constData(), size_t(line.size())));
        if (t.empty() || t[0] != ';' || TTraceFileFormat::IsHeaderEnd(t))
            continue;
        m_format.ParseHeaderParameter(t.substr(1));
    }
    m_format.m_firstDataLine = firstData;
    m_format.m_startDateTime = startDate;
    m_format.m_startTime = startTime;
    m_writer.Committed();
}

// Closing a writer that is not open counts as success. The number of waits is fetched before
// Close() and turns into a warning only when the file was closed properly; on failure the caller
// gets the error instead.
bool TCANLogBuffer::CloseFileWriterStream(QString &error)
{
    if (!m_writer.IsOpen())
        return true;
    const uint64_t waits = m_writer.QueueFullWaits();
    const bool ok = m_writer.Close(error);
    if (ok && waits) {
        std::lock_guard lock(m_resultLock);
        m_warningText = ZentFormat(Tracer_WriterFellBehindFmt, {m_fileName, waits});
    }
    return ok;
}

// ---------------------------------------------------------------- reading

uint64_t TCANLogBuffer::Count() const { return m_type == btFile ? m_lines.Count() : m_store.Count(); }

// Sets and clears both marks in one go and keeps the other flag bits, so passing false removes a
// mark set earlier. Lines of a file-type buffer have no slot to hold the marks.
bool TCANLogBuffer::SetTimingMarks(uint64_t index, bool timeout, bool minInterval)
{
    if (m_type == btFile || index >= m_store.Count())
        return false;
    TTraceSlot &slot = m_store.At(physical(index));
    slot.flags = uint8_t((slot.flags & ~(lfTimeout | lfMinIntervalError)) | (timeout ? lfTimeout : 0) |
                         (minInterval ? lfMinIntervalError : 0));
    return true;
}

// Maps an index counted from the oldest entry to a slot. In a ring of 4 with m_first 1, index 0 is
// slot 1 and index 3 is slot (3 + 1) % 4 = 0. Until the ring first overwrites, m_first is 0 and
// both are the same.
uint64_t TCANLogBuffer::physical(uint64_t logical) const
{
    const uint64_t n = m_store.Count();
    return m_type == btRing && n ? (logical + m_first) % n : logical;
}

// The index counts from the oldest entry. Entries are unpacked into the caller's object, so one
// object can serve a whole loop.
bool TCANLogBuffer::GetEntry(uint64_t index, TLogEntry &entry) const
{
    if (m_type == btFile)
        return GetFileEntry(index, entry);
    if (index >= m_store.Count())
        return false;
    UnpackSlot(m_store.At(physical(index)), entry, m_arena);
    return true;
}

bool TCANLogBuffer::GetFileEntry(uint64_t index, TLogEntry &entry) const
{
    if (m_readFd < 0 || index >= m_lines.Count())
        return false;
    if (m_writer.IsOpen() && m_lines.At(index) >= m_writer.Flushed())
        return false;  // still in the writer's block: readable after the next flush
    // One buffer per thread, because the indexing worker and the main thread both come through
    // here. pread() takes its own offset, so sharing the descriptor does not disturb a file
    // position either.
    thread_local QByteArray buf;
    buf.resize(TTraceLineReader::MaxLine + 2);
    ssize_t n;
    do {
        n = ::pread(m_readFd, buf.data(), size_t(buf.size()), off_t(m_lines.At(index)));
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    std::string_view line(buf.constData(), size_t(n));
    // The read usually runs on into the following lines. At the end of the file there may be no
    // line feed, and then find() gives npos and the whole rest is the line.
    line = line.substr(0, line.find('\n'));
    line = TrimBlanks(line);
    // A damaged line still answers true, with a parse error entry, so the index keeps its place in
    // the view; RunSave() leaves such entries out.
    if (isBinary(line)) {
        entry.SetType(ltParseError);
        entry.SetText(ZentFormat(CanLog_ParseErrorFmt, {index + m_format.m_firstDataLine,
                                                        ZentGetResourceString(CanLog_BinaryData)}));
        return true;
    }
    return m_format.ParseLine(uint32_t(std::min<uint64_t>(index, 0xFFFFFFFFu)), line, entry);
}

// Gives the time from the first entry to this one, and 0 when either cannot be read or the entry
// lies before the first, where the unsigned difference would wrap.
uint64_t TCANLogBuffer::GetDuration(uint64_t index) const
{
    TLogEntry a, b;
    if (!GetEntry(0, a) || !GetEntry(index, b))
        return 0;
    return b.Time() > a.Time() ? b.Time() - a.Time() : 0;
}

// Searches backwards from the entry before `index`, so index 0 finds nothing. Each step reads and
// parses a line from the file, and a long run of comments costs accordingly. `time` is left alone
// when nothing is found.
bool TCANLogBuffer::FindPreviousTimestamp(uint64_t index, uint64_t &time) const
{
    if (m_type != btFile)
        return false;
    TLogEntry e;
    while (index-- > 0)
        if (GetFileEntry(index, e) && e.HasTimestamp()) {
            time = e.Time();
            return true;
        }
    return false;
}

void TCANLogBuffer::SetBufferType(TBufferType t)
{
    if (t == m_type || (!IsEmpty() && !CanChangeBufferType(t)))
        return;
    // The type must be set before the reload, since LoadFromFile() chooses between indexing and
    // loading by it.
    m_type = t;
    m_arena.SetRoomyBlocks(t == btRing);
    if (!m_fileName.isEmpty())
        LoadFromFile(m_fileName);
    OnBufferSettingsChanged();
}

void TCANLogBuffer::SetBufferSize(uint32_t size)
{
    // A size of 0 would make publish() divide by zero in a ring.
    size = std::max<uint32_t>(size, 1);
    if (size == m_size || (!IsEmpty() && !CanChangeBufferSize(size)))
        return;
    // The slots and m_first were laid out for the old size, so the buffer is emptied before the
    // new one applies. Entries come back only when there is a file to load again.
    ClearBuffer();
    m_size = size;
    if (!m_fileName.isEmpty())
        LoadFromFile(m_fileName);
    OnBufferSettingsChanged();
}

// Sorts the slots by time. Entries other than messages and events borrow the time of the last
// timed entry before them, and the stable sort keeps equal keys in order, so a comment stays
// behind its frame: 5, comment, 3 get the keys 5, 5, 3 and end as 3, 5, comment. Those in front of
// the first timed entry get 0.
void TCANLogBuffer::Sort()
{
    const uint64_t n = m_store.Count();
    if (m_type == btFile || n == 0)
        return;
    struct Key {
        uint64_t time;
        uint64_t phys;
    };
    std::vector<Key> keys;
    keys.reserve(n);
    uint64_t last = 0;
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t p = physical(i);
        const TTraceSlot &s = m_store.At(p);
        if (s.Kind() == ltMessage || s.Kind() == ltEvent)
            last = s.time;
        keys.push_back({last, p});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) { return a.time < b.time; });
    // The slots are gathered in a second array first, since writing them in place would overwrite
    // slots still to be moved. This needs room for all n slots beside the store.
    std::vector<TTraceSlot> sorted;
    sorted.reserve(n);
    for (const Key &k : keys)
        sorted.push_back(m_store.At(k.phys));
    for (uint64_t i = 0; i < n; ++i)
        m_store.At(i) = sorted[i];
    // The sorted entries were written from slot 0 on, so the oldest is there again, and a full
    // ring overwrites it next.
    m_first = 0;
    m_sortRequired = false;
}

// ---------------------------------------------------------------- files

QString TCANLogBuffer::fileError(uint64_t line, uint64_t offset, const QString &what) const
{
    return ZentFormat(CanLog_FileErrorFmt, {m_fileName, line, offset, what});
}

// The worker writes the result while the main thread may ask for it, so flag and texts are read
// under the lock and handed out as copies.
bool TCANLogBuffer::LoadSaveSuccess() const
{
    std::lock_guard lock(m_resultLock);
    return m_success;
}

QString TCANLogBuffer::LoadSaveErrorText() const
{
    std::lock_guard lock(m_resultLock);
    return m_errorText;
}

QString TCANLogBuffer::LoadWarningText() const
{
    std::lock_guard lock(m_resultLock);
    return m_warningText;
}

// Flag and text change under one lock, so nobody sees a failure with the text of an earlier one.
// The lock is not recursive: callers must not hold it.
void TCANLogBuffer::SetLoadSaveError(const QString &text)
{
    std::lock_guard lock(m_resultLock);
    m_success = false;
    m_errorText = text;
}

void TCANLogBuffer::SetLoadSaveError(const QString &debugName, const QString &text)
{
    SetLoadSaveError(text);
    DebugOut(debugName, text);
}

// Reads the leading comment lines and sets m_firstDataLine to the line where the entries start.
// Returns false with an empty error when the user cancels the choice of a bus, which the caller
// must tell apart from a real failure.
bool TCANLogBuffer::loadHeader(int fd, QString &error)
{
    TTraceLineReader reader(fd);
    std::string_view line;
    bool sawComment = false;
    for (;;) {
        const auto r = reader.Next(line);
        if (r == TTraceLineReader::rEnd)
            break;
        if (r == TTraceLineReader::rError) {
            error = fileError(reader.LineNumber(), reader.Position(), QString::fromLocal8Bit(std::strerror(reader.Errno())));
            return false;
        }
        // An overlong line is no header comment: the entries start there and the load
        // reports it as skipped.
        const std::string_view t = r == TTraceLineReader::rTooLong ? std::string_view("x") : TrimBlanks(line);
        if (t.empty())
            continue;
        if (t[0] != ';') {
            m_format.m_firstDataLine = uint32_t(std::min<uint64_t>(reader.LineNumber(), 0xFFFFFFFFu));
            break;
        }
        // Defaults are restored at the first comment only; doing it for each would wipe the keys
        // already read. A file without any comment keeps the values from resetHeaderState().
        if (!sawComment)
            m_format.ResetHeaderDefaults();
        sawComment = true;
        // Our own header ends with its legend's ruler: comments behind it are entries.
        if (TTraceFileFormat::IsHeaderEnd(t)) {
            m_format.m_firstDataLine = uint32_t(std::min<uint64_t>(reader.LineNumber() + 1, 0xFFFFFFFFu));
            break;
        }
        m_format.ParseHeaderParameter(t.substr(1));
        // Moved on with each header line, so a file of nothing but comments ends with its first
        // data line behind the last of them.
        m_format.m_firstDataLine = uint32_t(std::min<uint64_t>(reader.LineNumber() + 1, 0xFFFFFFFFu));
    }
    // Nothing but blank lines, or nothing at all: the value is still the 0 from
    // resetHeaderState(), and line numbers start at 1.
    if (!sawComment && m_format.m_firstDataLine == 0)
        m_format.m_firstDataLine = 1;
    bool needsBus = false;
    error = m_format.ProcessHeaderParameters(needsBus);
    if (!error.isEmpty()) {
        error = fileError(1, 0, error);
        return false;
    }
    // The version gives no bus number in its lines, so one is asked for. Without a chooser, bus 1
    // is taken.
    if (needsBus) {
        uint8_t bus = 1;
        if (m_chooseBus && !m_chooseBus(bus))
            return false;  // cancelled: no error text
        m_format.m_defaultBus = bus;
    }
    return true;
}

// Reads the header on the calling thread and leaves the entries to a worker; true means the load
// has started, not that it succeeded. The outcome comes with OnLoadSaveDone(). While another load
// or save is running, the call is refused.
bool TCANLogBuffer::LoadFromFile(const QString &fileName)
{
    if (m_worker)
        return false;
    {
        std::lock_guard lock(m_resultLock);
        m_success = true;
        m_errorText.clear();
        m_warningText.clear();
    }
    // A file that cannot be opened or whose header is refused leaves the buffer as it was
    // (a reload that fails keeps the trace).
    const TTraceFileFormat kept = m_format;
    const QString keptName = m_fileName;
    // Set before the file is opened, because fileError() puts m_fileName into its text. Each
    // failure below puts the old name back.
    m_fileName = fileName;
    const int fd = OpenTraceFile(fileName);
    if (fd < 0) {
        SetLoadSaveError(QStringLiteral("CANLogBuffer.OpenFileReaderStream"),
                         fileError(0, 0, QString::fromLocal8Bit(std::strerror(errno))));
        m_fileName = keptName;
        return false;
    }
    QString error;
    resetHeaderState();
    if (!loadHeader(fd, error)) {
        ::close(fd);
        if (!error.isEmpty())
            SetLoadSaveError(error);
        m_format = kept;
        m_fileName = keptName;
        return false;
    }
    const TTraceFileFormat header = m_format;
    ClearBuffer();
    m_format = header;  // the file's header, not the cleared buffer's
    m_skipped = 0;
    const uint64_t size = TraceFileSize(fd);
    // Everything in m_format has to be ready before startWorker(), as the worker parses with it
    // from its first line on.
    m_format.m_keepParseErrors = m_type == btFile;
    m_progress = 0;
    if (m_type == btFile) {
        // The descriptor now belongs to the buffer and stays open after indexing, since
        // GetFileEntry() reads the lines from it. In the other branch the worker closes it when
        // done.
        m_readFd = fd;
        startWorker([this, fd, size] { RunIndex(fd, size); }, true);
    } else {
        startWorker([this, fd, size] {
            const TFdCloser closer{fd};  // also when memory runs out
            RunLoad(fd, size);
        }, true);
    }
    return true;
}

// Runs on the worker thread and passes over the header lines again by number. Lines it cannot use
// are counted and the first one's place and reason are kept for the warning; they do not end the
// load. A read error does, and what was stored up to then remains.
void TCANLogBuffer::RunLoad(int fd, uint64_t size)
{
    TTraceLineReader reader(fd);
    TLogEntry entry;
    TTraceFrameLine frame;
    std::string_view line;
    QString reason;
    uint64_t skipped = 0;
    QString firstSkip;
    const uint64_t firstData = m_format.m_firstDataLine;
    while (!m_stop.load(std::memory_order_relaxed)) {
        bool plain;
        const auto r = reader.Next(line, plain);
        if (r == TTraceLineReader::rEnd)
            break;
        if (r == TTraceLineReader::rError) {
            SetLoadSaveError(fileError(reader.LineNumber() + 1, reader.Position(),
                                       QString::fromLocal8Bit(std::strerror(reader.Errno()))));
            break;
        }
        // Progress is updated once in 1024 lines, which keeps the division out of the loop for the
        // rest.
        if ((reader.LineNumber() & 1023) == 0)
            m_progress.store(percent(reader.Position(), size), std::memory_order_relaxed);
        if (reader.LineNumber() < firstData)
            continue;
        auto skip = [&](const QString &why) {
            if (++skipped == 1)
                firstSkip = fileError(reader.LineNumber(), reader.LineOffset(), why);
        };
        if (r == TTraceLineReader::rTooLong) {
            skip(ZentGetResourceString(CanLog_LineTooLong));
            continue;
        }
        // Most lines are frames as our writer gives them: with no control character and no
        // comment in the line (the reader saw to that), they go straight into a slot.
        if (plain && m_format.ParseFrameLine(line, frame)) {
            // An entry that is refused, for instance because it is too early, does not end the
            // load; a full buffer does, as nothing more would fit.
            if (!LogLoadedFrame(frame) && m_full)
                break;
            continue;
        }
        std::string_view t = TrimBlanks(line);
        if (t.empty())
            continue;
        if (isBinary(t)) {
            skip(ZentGetResourceString(CanLog_BinaryData));
            continue;
        }
        // Cuts a trailing comment off a data line. A line that begins with ';' is an entry of its
        // own and goes to the parser whole.
        if (t[0] != ';') {
            const size_t semi = t.find(';');
            if (semi != std::string_view::npos) {
                t = TrimBlanks(t.substr(0, semi));
                if (t.empty())
                    continue;
            }
        }
        if (!m_format.ParseLine(uint32_t(std::min<uint64_t>(reader.LineNumber(), 0xFFFFFFFFu)), t, entry, &reason)) {
            skip(reason);
            continue;
        }
        if (!LogEntry(entry) && m_full)
            break;
    }
    m_skipped = skipped;
    if (skipped) {
        std::lock_guard lock(m_resultLock);
        m_warningText = (skipped == 1 ? ZentFormat(CanLog_SkippedOneLineFmt, {m_fileName})
                                      : ZentFormat(CanLog_SkippedLinesFmt, {skipped, m_fileName})) +
                        u'\n' + firstSkip;
    }
}

// Counts the indexed lines of a file-type trace by kind, as storing them would.
class TCANLogBuffer::TTraceLineCounter
{
public:
    explicit TTraceLineCounter(TCANLogBuffer &buffer) : m_buffer(buffer) {}
    // The start of a line whose end lies in a later block (long lines are not counted).
    void Carry(std::string &carried, const char *from, const char *to)
    {
        if (carried.size() <= TTraceLineReader::MaxLine)
            carried.append(from, to);
    }
    void Count(uint64_t line, std::string &carried, const char *from, const char *to)
    {
        std::string_view text(from, size_t(to - from));
        // Joins the end of the line to the pieces from earlier blocks. The view then points into
        // `carried`, so RunIndex() must not clear it before this returns.
        if (!carried.empty()) {
            Carry(carried, from, to);
            if (carried.size() > TTraceLineReader::MaxLine)
                return;
            text = carried;
        }
        text = TrimBlanks(text);
        // Comments are indexed and shown, but have no counter.
        if (text.empty() || text[0] == ';')
            return;
        if (m_buffer.m_format.ParseFrameLine(text, m_frame)) {
            m_buffer.countMessage(m_frame.type, m_frame.received, +1);
            return;
        }
        if (const size_t semi = text.find(';'); semi != std::string_view::npos)
            text = TrimBlanks(text.substr(0, semi));
        // A line that cannot be parsed keeps its place in the index and is just not counted.
        if (!m_buffer.m_format.ParseLine(uint32_t(std::min<uint64_t>(line, 0xFFFFFFFFu)), text, m_entry))
            return;
        if (m_entry.IsMessage())
            m_buffer.countMessage(m_entry.MsgBuff()->MsgType(), m_entry.IsReceived(), +1);
        else if (m_entry.IsEvent())
            bump(m_buffer.m_event, +1);
        else if (m_entry.IsCommand())
            bump(m_buffer.m_command, +1);
    }

private:
    TCANLogBuffer &m_buffer;
    TTraceFrameLine m_frame;
    TLogEntry m_entry;
};

// Scans the file in blocks of 1 MiB and records where the lines with visible content start, from
// the first data line on. `visible`, `lineStart` and `carried` outlive a block, so a line may run
// across any number of them. Line numbers count blank lines as well, to match the reader that
// found the first data line.
void TCANLogBuffer::RunIndex(int fd, uint64_t size)
{
    std::vector<char> block(1 << 20);
    uint64_t pos = 0, lineStart = 0, lineNumber = 1;
    bool visible = false;
    const uint64_t firstData = m_format.m_firstDataLine;
    // The status line counts the entries as a loaded trace does, so each indexed line is
    // parsed once; a line that runs across blocks is gathered in `carried`.
    TTraceLineCounter counter(*this);
    std::string carried;
    while (!m_stop.load(std::memory_order_relaxed)) {
        ssize_t n;
        do {
            n = ::pread(fd, block.data(), block.size(), off_t(pos));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            SetLoadSaveError(fileError(lineNumber, pos, QString::fromLocal8Bit(std::strerror(errno))));
            break;
        }
        if (n == 0)
            break;
        // A line counts when it holds anything above a blank; that is nearly always its
        // first byte, so the scan is mostly the search for the line feed.
        const char *const base = block.data(), *const end = base + n;
        const char *p = base;
        while (p < end) {
            if (!visible) {
                // Carriage returns are below the blank too, so a line of just "\r\n" counts as
                // blank. If the block ends here, the search goes on in the next one with `visible`
                // still false.
                while (p < end && static_cast<unsigned char>(*p) <= ' ' && *p != '\n')
                    ++p;
                if (p == end)
                    break;
                visible = *p != '\n';
            }
            const auto *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            if (!lf) {
                if (lineNumber >= firstData)
                    counter.Carry(carried, p, end);
                p = end;
                break;
            }
            if (visible && lineNumber >= firstData) {
                m_lines.Push(lineStart);
                counter.Count(lineNumber, carried, p, lf);
            }
            carried.clear();
            visible = false;
            ++lineNumber;
            // Offsets are those of the file, not the block: in the block at 1,048,576 a line feed
            // at position 9 makes the next line start at 1,048,586.
            lineStart = pos + uint64_t(lf - base) + 1;
            p = lf + 1;
        }
        pos += uint64_t(n);
        m_progress.store(percent(pos, size), std::memory_order_relaxed);
    }
    m_lastNumber = m_lines.Count();
    // The time range of the file: its first and last lines with a time stamp (a few
    // lines are looked at from each end; comments seldom run longer).
    const uint64_t count = m_lines.Count();
    TLogEntry e;
    // GetFileEntry() works here already, because LoadFromFile() set m_readFd before it started the
    // worker.
    for (uint64_t i = 0; i < std::min<uint64_t>(count, 1000); ++i)
        if (GetFileEntry(i, e) && e.HasTimestamp()) {
            m_minTime = e.Time();
            break;
        }
    for (uint64_t i = count, k = 0; i-- > 0 && k < 1000; ++k)
        if (GetFileEntry(i, e) && e.HasTimestamp()) {
            m_maxTime = e.Time();
            break;
        }
}

void TCANLogBuffer::RunSave(const QString &fileName)
{
    // The save file gives the temporary name beside the target, the sync and the rename;
    // the lines reach its descriptor through a writer thread, which also overlaps the disk's
    // writeback with the formatting (nothing goes through the save file's own buffer).
    TSaveFile file(fileName);
    TTraceFileWriter writer;
    // The writer works on the save file's descriptor, so it is given up before the save file is
    // cancelled.
    auto fail = [&](const QString &why) {
        writer.Abandon();
        SetLoadSaveError(ZentFormat(CanLog_SaveErrorFmt, {fileName, why}));
        file.cancelWriting();
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    writer.Attach(file.handle(), fileName);
    const uint64_t n = Count();
    // Commands have no 1.3 form either, so they too need 2.1; a file-type buffer counts
    // nothing and keeps the version of its file.
    // A buffer recorded or loaded as 2.x stays 2.x.
    const bool v2 = m_fd.load() || m_event.load() || m_command.load() || m_format.m_version >= TTraceFileFormat::Version20;
    const uint16_t version = v2 ? TTraceFileFormat::Version21 : TTraceFileFormat::Version13;
    TTraceFileFormat format = m_format;  // the header of this file, not of the one loaded
    format.WriteHeader(writer.Current(), version);
    writer.Committed();
    TLogEntry entry;
    uint32_t number = 1;
    for (uint64_t i = 0; i < n; ++i) {
        if (m_stop.load(std::memory_order_relaxed)) {
            writer.Abandon();
            file.cancelWriting();
            SetLoadSaveError(ZentFormat(CanLog_SaveAbortedFmt, {fileName}));
            return;
        }
        // Frames are formatted from their packed entries in place; the rest (and a file-type
        // buffer's lines) go through an entry.
        const TTraceSlot *slot = m_type != btFile && i < m_store.Count() ? &m_store.At(physical(i)) : nullptr;
        if (TTraceFrame frame; slot && SlotFrame(*slot, m_arena, frame)) {
            format.WriteFrame(writer.Current(), version, frame, slot->time, slot->Bus(), slot->flags & lfReceived,
                              number);
            // Numbers go to frames and other timed entries, so a comment in between leaves no gap:
            // frame, comment, frame are numbered 1 and 2. The number stops at its largest value
            // and does not wrap to 0.
            if (number < 0xFFFFFFFFu)
                ++number;
        } else {
            if (!GetEntry(i, entry) || entry.IsParseError())
                continue;
            format.WriteEntry(writer.Current(), version, entry, number);
            if (entry.HasTimestamp() && number < 0xFFFFFFFFu)
                ++number;
        }
        writer.Committed();
        // Looks for a failed write once in 4096 entries, so that a full disk ends the save early
        // and not after the whole trace has been formatted.
        if ((i & 4095) == 0) {
            if (writer.Failed())
                return fail(writer.FailReason());
            m_progress.store(percent(i + 1, n), std::memory_order_relaxed);
        }
    }
    QString error;
    // The lines must all have reached the descriptor before commit() puts the file in the target's
    // place. A failure up to here leaves an existing target as it was.
    if (!writer.Close(error))
        return fail(writer.FailReason());
    if (!file.commit())
        return fail(file.errorString());
    m_progress.store(100, std::memory_order_relaxed);
}

// With `async`, true only means that the save has started and the result comes with
// OnLoadSaveDone(). Otherwise the save runs on the calling thread, and the return value is its
// result.
bool TCANLogBuffer::SaveToFile(const QString &fileName, bool async)
{
    if (m_worker)
        return false;
    {
        std::lock_guard lock(m_resultLock);
        m_success = true;
        m_errorText.clear();
    }
    if (async) {
        m_progress = 0;
        startWorker([this, fileName] { RunSave(fileName); }, false);
    } else {
        RunSave(fileName);
        m_progress = -1;
        OnLoadSaveDone(false);
        return LoadSaveSuccess();  // the caller must not take a failed write for a saved file
    }
    return true;
}

// Runs `work` on a new thread and reports its end on the main thread, where the join takes place,
// since a thread cannot join itself. Running out of memory is caught here; any other exception
// leaving `work` would end the process.
void TCANLogBuffer::startWorker(std::function<void()> work, bool load)
{
    m_stop = false;
    const uint64_t generation = ++m_generation;
    m_workerRunning.store(true, std::memory_order_release);
    m_worker = std::make_unique<std::thread>([this, work = std::move(work), load, generation] {
        try {
            work();
        } catch (const std::bad_alloc &) {
            // What was stored stays; the buffer is full and the reason is the result.
            SetFull();
            SetLoadSaveError(ZentFormat(CanLog_OutOfMemoryFmt, {QFileInfo(m_fileName).fileName()}));
        }
        // The notice runs on the main thread; it is dropped with the buffer.
        platform::queueCall(&m_mainThread, [this, load, generation] {
            // An aborted worker may have its notice queued already. If run 5 was aborted and run 6
            // has started, the notice of 5 finds 6 in m_generation and must not join the new
            // thread.
            if (generation != m_generation || !m_worker)
                return;  // aborted and already joined
            finishWorker();
            OnLoadSaveDone(load);
        });
    });
}

// Blocks until the work has returned. A progress of -1 means that nothing is running.
void TCANLogBuffer::finishWorker()
{
    if (m_worker) {
        m_worker->join();
        m_worker.reset();
        m_workerRunning.store(false, std::memory_order_release);
    }
    m_progress = -1;
}

// Returns only after the worker has left its loop. OnLoadSaveDone() is not called for an aborted
// run, because the queued notice no longer finds its worker; the caller has to follow up itself.
void TCANLogBuffer::DoAbortOperation()
{
    if (!m_worker)
        return;
    m_stop = true;
    finishWorker();
}

bool TCANLogBuffer::StartASCImport(const QString &fileName)
{
    if (m_worker)
        return false;
    ClearBuffer();
    // Set directly and without SetBufferType(), which would load m_fileName again. The buffer has
    // just been emptied, so no stored entry is left in the other layout.
    m_type = btDynamic;
    m_arena.SetRoomyBlocks(false);
    {
        std::lock_guard lock(m_resultLock);
        m_success = true;
        m_errorText.clear();
        m_warningText.clear();
    }
    m_skipped = 0;
    // Unlike a failed LoadFromFile(), a file that cannot be opened does not bring back the earlier
    // trace: it was cleared above and the new name stays.
    m_fileName = fileName;
    if (!fileName.endsWith(QLatin1String(".asc"), Qt::CaseInsensitive))
        return true;  // nothing to import, as the worker would find
    const int fd = OpenTraceFile(fileName);
    if (fd < 0) {
        SetLoadSaveError(fileError(0, 0, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    const uint64_t size = TraceFileSize(fd);
    m_progress = 0;
    startWorker([this, fd, size] {
        const TFdCloser closer{fd};  // also when memory runs out
        RunAscImport(fd, size);
    }, true);
    return true;
}

void TCANLogBuffer::RunAscImport(int fd, uint64_t size)
{
    TAscImport asc;
    asc.m_lookup = m_symbolLookup;
    // Offsets in the file count from its own start. Adding the buffer's start puts them on its
    // time base: with start 5,000,000, an offset of 1,500 becomes 5,001,500.
    const uint64_t start = StartTime();
    // As LogMsg, with one entry for the whole file: InitializeMessage sets every field a frame
    // has, and the entry's message resizes only when a frame's length differs.
    TLogEntry entry;
    asc.m_sink = [this, start, &entry](uint8_t bus, const TMsgBuff &msg, bool received, uint64_t offset) {
        entry.InitializeMessage(0, start + offset, bus, msg, received);
        return LogEntry(entry);
    };
    TTraceLineReader reader(fd);
    std::string_view line;
    uint64_t firstSkipLine = 0, firstSkipOffset = 0;
    bool dateApplied = false;
    while (!m_stop.load(std::memory_order_relaxed)) {
        const auto r = reader.Next(line);
        if (r == TTraceLineReader::rEnd)
            break;
        if (r == TTraceLineReader::rError) {
            SetLoadSaveError(fileError(reader.LineNumber() + 1, reader.Position(),
                                       QString::fromLocal8Bit(std::strerror(reader.Errno()))));
            break;
        }
        // The importer keeps the first unreadable line's reason but not its place. The step of the
        // counter from 0 to 1 shows that it was this line, and its number and offset are noted for
        // the warning.
        const uint64_t before = asc.Skipped(TAscImport::skUnreadable);
        const auto res = r == TTraceLineReader::rTooLong ? TAscImport::lrNone : asc.ParseLine(line);
        if (asc.Skipped(TAscImport::skUnreadable) == 1 && before == 0) {
            firstSkipLine = reader.LineNumber();
            firstSkipOffset = reader.LineOffset();
        }
        // Only the date-time is replaced. m_startTime stays, so the start already added to the
        // offsets now stands for the date in the file.
        if (asc.DateTaken() && !dateApplied) {
            m_format.m_startDateTime = asc.StartDateTime();
            m_format.m_description = asc.Description();
            dateApplied = true;
        }
        if (res == TAscImport::lrStop)
            break;
        m_progress.store(percent(reader.Position(), size), std::memory_order_relaxed);
    }
    m_skipped = asc.Skipped();
    if (asc.Skipped()) {
        // What is missing, by kind: a file of remote or CAN FD frames only would else open
        // as an empty trace without a word.
        // German needs the singular for one line.
        QString text = asc.Skipped() == 1 ? ZentFormat(CanLog_AscSkippedOneFmt, {m_fileName})
                                          : ZentFormat(CanLog_AscSkippedFmt, {asc.Skipped(), m_fileName});
        auto kind = [&](TAscImport::TSkipKind k, const TResStringRec &fmt, const QString &more = {}) {
            // Kinds that did not occur get no line in the warning.
            if (const uint64_t n = asc.Skipped(k))
                text += u'\n' + (more.isNull() ? ZentFormat(fmt, {n}) : ZentFormat(fmt, {n, more}));
        };
        kind(TAscImport::skRemote, CanLog_AscSkippedRemoteFmt);
        kind(TAscImport::skFD, CanLog_AscSkippedFDFmt);
        kind(TAscImport::skErrorFrame, CanLog_AscSkippedErrorFramesFmt);
        kind(TAscImport::skUnreadable, CanLog_AscSkippedUnreadableFmt,
             fileError(firstSkipLine, firstSkipOffset, asc.FirstSkipReason()));
        // The text is put together first, so the lock is held just for the assignment.
        std::lock_guard lock(m_resultLock);
        m_warningText = text;
    }
}

// ---------------------------------------------------------------- operations

bool TCANLogBuffer::StartOperation(TOperation op, std::function<void(const std::atomic<bool> &stop)> work)
{
    if (m_opWorker || op == opNone)
        return false;
    m_op = op;
    m_opAborted = false;
    m_opStop = false;
    m_opProgress = 0;
    const uint64_t generation = ++m_opGeneration;
    m_opWorker = std::make_unique<std::thread>([this, work = std::move(work), generation] {
        try {
            work(m_opStop);
        } catch (const std::bad_alloc &) {
            m_opAborted = true;  // the target tracer has stopped and reported it
        }
        platform::queueCall(&m_mainThread, [this, generation] {
            if (generation != m_opGeneration || !m_opWorker)
                return;  // aborted and already joined
            m_opWorker->join();
            m_opWorker.reset();
            // The state is back to idle before the callback, so OnOperationDone() can start the
            // next operation.
            const TOperation done = m_op;
            m_op = opNone;
            m_opProgress = -1;
            OnOperationDone(done);
        });
    });
    return true;
}

// Goes through the same states as StartOperation(), but on the calling thread and with
// OnOperationDone() called before it returns. There is no m_opWorker meanwhile, so
// AbortOperation() has no effect on it.
bool TCANLogBuffer::RunOperationNow(TOperation op, const std::function<void(const std::atomic<bool> &stop)> &work)
{
    if (m_opWorker || op == opNone)
        return false;
    m_op = op;
    m_opAborted = false;
    m_opStop = false;
    m_opProgress = 0;
    work(m_opStop);
    m_op = opNone;
    m_opProgress = -1;
    OnOperationDone(op);
    return true;
}

// Waits for the work to end and then calls OnOperationDone() itself, as the queued notice finds no
// worker any more and returns. m_opAborted is set before that call, so the receiver can tell an
// abort from a normal end.
void TCANLogBuffer::AbortOperation()
{
    if (!m_opWorker)
        return;
    m_opStop = true;
    m_opWorker->join();
    m_opWorker.reset();
    m_opAborted = true;
    const TOperation done = m_op;
    m_op = opNone;
    m_opProgress = -1;
    OnOperationDone(done);
}

// Refused during a load or save, whose worker uses the same slots. The sort does not look at the
// stop flag: an abort waits until it is complete, and the slots are never left half moved.
bool TCANLogBuffer::SortAsync()
{
    if (m_type == btFile || IsLoadSaveRunning())
        return false;
    return StartOperation(opSort, [this](const std::atomic<bool> &) { Sort(); });
}
