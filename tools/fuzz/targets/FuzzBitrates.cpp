// libFuzzer entry for the bit-rate definitions ("BitrateDefinitions.xml"):
// any bytes load without a crash, each fault named in LoadError; what was
// read saves over the file and loads back to the same definitions.
#include "netconfig/Bitrate.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace NetConfig;

namespace {

auto keysOf(const TBitrateManager &m)
{
    std::vector<std::tuple<int, QString, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, bool, int>> keys;
    // The file keeps the definitions by group, so the order counts within a group.
    for (int type = btSJA1000; type <= btData; ++type)
        for (const TBitrate *b : m.Filter(TBitrateType(type)))
            keys.emplace_back(int(b->Type), b->Caption(), b->Clock, b->Brp, b->Tseg1, b->Tseg2, b->SyncJumpWidth,
                              b->SampleCount3, int(b->Kind));
    return keys;
}

void put(const QString &path, const uint8_t *data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString first = QDir::tempPath() + QStringLiteral("/fuzz_bitrates_%1.xml").arg(getpid());
    put(first, data, size);
    TBitrateManager read(first);
    if (!read.SaveToFile())
        std::abort();
    TBitrateManager again(first);
    if (!again.LoadError().isEmpty() || keysOf(again) != keysOf(read)) {
        std::fprintf(stderr, "read back: %s; %d definitions, written %d\n", qPrintable(again.LoadError()),
                     again.Count(), read.Count());
        std::abort();
    }
    return 0;
}
