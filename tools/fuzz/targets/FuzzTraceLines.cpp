// libFuzzer entry for the trace files' line reader: whatever the file holds,
// lines come back in order within the line limit, their offsets add up to
// the file, and the reader ends.
#include "veltrix/trace/TraceLineReader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = memfd_create("trace", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (size && write(fd, data, size) != ssize_t(size)) {
        close(fd);
        return 0;
    }
    lseek(fd, 0, SEEK_SET);
    TTraceLineReader reader(fd);
    std::string_view line;
    uint64_t lines = 0, last = 0;
    for (;;) {
        const TTraceLineReader::TResult r = reader.Next(line);
        if (r == TTraceLineReader::rEnd || r == TTraceLineReader::rError)
            break;
        if (reader.LineOffset() < last || reader.Position() > size || ++lines > size + 1)
            std::abort();
        if (r == TTraceLineReader::rLine && line.size() > TTraceLineReader::MaxLine)
            std::abort();
        last = reader.LineOffset();
    }
    close(fd);
    return 0;
}
