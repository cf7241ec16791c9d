// libFuzzer entry for the trace buffer's load and index: the input is a
// trace file, loaded into a buffer in memory and indexed as a file buffer
// (the one read as it is shown). Any file loads or is refused with a reason,
// never a crash, and every entry the index counts can be read.
#include "veltrix/trace/CANLogBuffer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

void loadAndRead(const QString &file, TCANLogBuffer::TBufferType type)
{
    TCANLogBuffer buffer;
    buffer.SetBufferType(type);
    // The worker's end reaches the buffer as a queued call of the event loop.
    if (buffer.LoadFromFile(file))
        while (buffer.IsLoadSaveRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)buffer.LoadSaveSuccess();
    (void)buffer.LoadSaveErrorText();
    const uint64_t n = std::min<uint64_t>(buffer.Count(), 2000);
    TLogEntry entry;
    for (uint64_t i = 0; i < n; ++i)
        (void)(type == TCANLogBuffer::btFile ? buffer.GetFileEntry(i, entry) : buffer.GetEntry(i, entry));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_tracebuffer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static const QString file = dir.filePath(QStringLiteral("input.trc"));
    TCANLogBuffer::UsesBusApi4() = [] { return false; };
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    loadAndRead(file, TCANLogBuffer::btDynamic);
    loadAndRead(file, TCANLogBuffer::btFile);
    return 0;
}
