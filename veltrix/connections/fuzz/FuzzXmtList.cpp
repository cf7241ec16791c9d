// libFuzzer entry for the transmit list file reader: any bytes must load or
// be refused with a reason, never crash; every row that was read must write
// as a 6.0 file that reads back to the same rows.
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtMessages.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

struct TRowKey {
    uint32_t id;
    uint16_t type, length;
    QByteArray data;
    uint64_t cycle;
    bool paused;
    bool operator==(const TRowKey &) const = default;
};

std::vector<TRowKey> rowsOf(const TXmtMessages &list)
{
    std::vector<TRowKey> keys;
    list.ForEachStored([&](TBaseMessage *r) {
        auto *x = static_cast<TXmtMsg *>(r);
        const TMsgBuff &m = x->MsgBuff();
        keys.push_back({m.ID(), m.MsgType(), m.DataLength(),
                        QByteArray(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength()), x->CycleTime(),
                        // Pausing means something only for a periodic row, and
                        // only there does the file keep it.
                        x->IsPeriodic() && x->IsPaused()});
    });
    return keys;
}

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_xmtlist_%1.xmt").arg(getpid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QStringList lines;
    QString error;
    if (!TXmtListFile::ReadLines(path, lines, &error)) {
        if (error.isEmpty())
            fail("refused without a reason", path);
        return 0;
    }
    // Every line as a row of every version: a row or a refusal.
    for (const QString &line : lines)
        for (uint16_t v : {TXmtListFile::Version40, TXmtListFile::Version51, TXmtListFile::Version60}) {
            TMsgBuff msg;
            TXmtListFile::TRow row;
            // A J1939 row may carry a long message (sent by the transport
            // protocol); every other row fits a CAN FD frame.
            if (TXmtListFile::MsgListTextToMsg(line, v, 1, msg, row) &&
                msg.DataLength() > (msg.IsJ1939() ? MaxJ1939Length : 64))
                fail("a row longer than its type allows", line);
        }
    TXmtMessages list;
    list.LoadFromText(lines, QStringLiteral("fuzz"), path);
    const std::vector<TRowKey> read = rowsOf(list);
    if (read.empty())
        return 0;
    const QString text = TXmtListFile::Text(list, TXmtListFile::Version60, path);
    QStringList again = text.split(QStringLiteral("\r\n"));
    TXmtMessages back;
    back.LoadFromText(again, QStringLiteral("fuzz"), path);
    if (rowsOf(back) != read)
        fail("the written rows do not read back", text);
    return 0;
}
