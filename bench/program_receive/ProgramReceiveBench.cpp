// The real program under load: Veltrix starts offscreen (own home, runtime
// and registry folders) on cores of its own, 16 connections are made on the
// emulated driver's 16 nets over automation, and sender processes on other
// cores write frames through the driver API at stepped total rates (the
// driver service runs on a core of its own). After
// each step the program's own counts (the receive list's event counts, read
// over automation) are compared with the frames the driver accepted; an
// automation round trip every 100 ms gives the main thread's latency. The
// busy rounds open and close a document every second meanwhile: a text, a
// small transmit list and one that asks far more of its bus than it takes.
//   bench_program_receive [--program-cores 2-5] [--sender-cores 6-13] [--service-core 14] [--seconds 10]
//   bench_program_receive --send NET_FIRST NET_COUNT RATE_PER_NET SECONDS  (a sender)
#include "mivoapi/MivoApi.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kNets = 16;
constexpr int kSenders = 8;
constexpr int kIdsPerNet = 8;
constexpr uint32_t kVirtualDevice = 7;
// The busy rounds' transmit list: 2,500 rows every 20 ms on bus 1, far more
// than the bus takes, on extended identifiers from here.
constexpr int kListRows = 2500;
constexpr double kFirstListId = 0x10000;

// A sender: writes RATE frames per second on each of its nets for SECONDS,
// paced per millisecond; prints how many the driver accepted.
int send(int firstNet, int nets, int ratePerNet, int seconds)
{
    if (MIVO_OpenDevice(kVirtualDevice) != 0)
        return 3;
    std::vector<uint8_t> clients(static_cast<size_t>(nets)), handles(static_cast<size_t>(nets));
    for (int i = 0; i < nets; ++i) {
        const std::string name = "sender " + std::to_string(firstNet + i);
        const std::string net = "Virtual" + std::to_string(firstNet + i);
        if (MIVO_RegisterClient(kVirtualDevice, name.c_str(), 0, &clients[size_t(i)]) != 0
            || MIVO_ConnectToNet(kVirtualDevice, clients[size_t(i)], net.c_str(), &handles[size_t(i)]) != 0)
            return 4;
    }
    uint64_t accepted = 0, refused = 0, due = 0;
    MIVO_CANMSG m{};
    m.dlc = 8;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    for (auto now = start; now < end; now = Clock::now()) {
        const uint64_t wanted =
            uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now - start).count()) * uint64_t(ratePerNet) / 1000000;
        for (; due < wanted; ++due)
            for (int i = 0; i < nets; ++i) {
                m.id = uint32_t(0x40 * (firstNet + i) + due % kIdsPerNet);  // standard identifiers
                std::memcpy(m.data, &due, sizeof due);
                if (const uint32_t r = MIVO_Write(kVirtualDevice, clients[size_t(i)], handles[size_t(i)], &m, nullptr); r == 0)
                    ++accepted;
                else if (++refused == 1)
                    std::fprintf(stderr, "sender: write refused with %X\n", r);
            }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::printf("%llu %llu\n", static_cast<unsigned long long>(accepted), static_cast<unsigned long long>(refused));
    MIVO_CloseDevice(kVirtualDevice);
    return 0;
}

struct TStep {
    int rate = 0;            // frames per second, all nets together
    uint64_t accepted = 0;   // by the driver
    uint64_t refused = 0;    // by the driver (its queue full)
    double achieved = 0;     // accepted frames per second
    uint64_t counted = 0;    // by the program
    double p99Ms = 0, maxMs = 0, medianMs = 0;
    int documents = 0;                          // opened and closed
    double documentMaxMs = 0, closeMaxMs = 0;   // the longest close and open, and close alone
    bool lossless() const { return accepted > 0 && counted == accepted; }
};

uint64_t countedFrames(IDispatch *app)
{
    const ComPtr<IDispatch> list = dispatchGet(app, QStringLiteral("ReceiveMessages")).toDispatch();
    const int n = int(dispatchGet(list.get(), QStringLiteral("Count")).toDouble());
    uint64_t sum = 0;
    for (int i = 1; i <= n; ++i) {
        const ComPtr<IDispatch> row = dispatchGet(list.get(), QStringLiteral("Item"), {Variant(i)}).toDispatch();
        // The senders' identifiers only: the program's own transmit list
        // may come back as received frames.
        if (dispatchGet(row.get(), QStringLiteral("ID")).toDouble() < kFirstListId)
            sum += uint64_t(dispatchGet(row.get(), QStringLiteral("EventCount")).toDouble());
    }
    return sum;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

class TBench
{
public:
    TBench(QString self, QString senderCores, int seconds) : m_self(std::move(self)), m_senderCores(std::move(senderCores)), m_seconds(seconds) {}

    TStep step(IDispatch *app, int rate, const QStringList &documents)
    {
        TStep s;
        s.rate = rate;
        const uint64_t before = countedFrames(app);
        std::vector<std::unique_ptr<QProcess>> senders;
        const int perSender = kNets / kSenders;
        const QStringList cores = m_senderCores.split(u'-');
        const int firstCore = cores.value(0).toInt();
        for (int k = 0; k < kSenders; ++k) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(firstCore + k), m_self, QStringLiteral("--send"),
                                               QString::number(1 + k * perSender), QString::number(perSender),
                                               QString::number(rate / kNets), QString::number(m_seconds)});
            senders.push_back(std::move(p));
        }
        std::vector<double> latencies;
        const auto end = Clock::now() + std::chrono::seconds(m_seconds);
        auto nextDocument = Clock::now();
        int document = 0;
        ComPtr<IDispatch> openDocument;
        while (Clock::now() < end) {
            const auto t0 = Clock::now();
            dispatchGet(app, QStringLiteral("Name"));
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (!documents.isEmpty() && Clock::now() >= nextDocument) {
                // Each document stays open for its second (a transmit list
                // sends meanwhile), is closed, and the next one opens.
                nextDocument += std::chrono::seconds(1);
                const auto c0 = Clock::now();
                if (openDocument) {
                    dispatchCall(openDocument.get(), QStringLiteral("Close"), {Variant(false)});
                    openDocument = nullptr;
                    s.closeMaxMs = std::max(s.closeMaxMs, std::chrono::duration<double, std::milli>(Clock::now() - c0).count());
                    ++s.documents;
                }
                const ComPtr<IDispatch> docs = dispatchGet(app, QStringLiteral("Documents")).toDispatch();
                const QString file = documents[document++ % documents.size()];
                openDocument = dispatchCall(docs.get(), QStringLiteral("Open"), {Variant(file), Variant::missing(), Variant::missing()})
                                   .toDispatch();
                s.documentMaxMs = std::max(s.documentMaxMs, std::chrono::duration<double, std::milli>(Clock::now() - c0).count());
            }
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(100));
        }
        if (openDocument)
            dispatchCall(openDocument.get(), QStringLiteral("Close"), {Variant(false)});
        for (auto &p : senders) {
            p->waitForFinished(60000);
            const QList<QByteArray> parts = p->readAllStandardOutput().trimmed().split(' ');
            s.accepted += parts.value(0).toULongLong();
            s.refused += parts.value(1).toULongLong();
        }
        s.achieved = double(s.accepted) / m_seconds;
        // The program catches up with what the driver still holds.
        uint64_t counted = countedFrames(app) - before, last = ~0ull;
        for (int i = 0; i < 60 && counted != last && counted < s.accepted; ++i) {
            last = counted;
            QThread::msleep(500);
            counted = countedFrames(app) - before;
        }
        s.counted = counted;
        s.medianMs = percentile(latencies, 0.5);
        s.p99Ms = percentile(latencies, 0.99);
        s.maxMs = percentile(latencies, 1.0);
        std::fprintf(stderr,
                     "%s %d frames/s asked, %.0f accepted (%llu refused): counted %llu of %llu (%.3f %% lost), "
                     "latency median %.1f p99 %.1f max %.1f ms\n",
                     documents.isEmpty() ? "idle" : "busy", rate, s.achieved, static_cast<unsigned long long>(s.refused),
                     static_cast<unsigned long long>(s.counted), static_cast<unsigned long long>(s.accepted),
                     s.accepted ? 100.0 * (double(s.accepted) - double(s.counted)) / double(s.accepted) : 0.0, s.medianMs,
                     s.p99Ms, s.maxMs);
        if (s.documents)
            std::fprintf(stderr, "  %d documents closed and the next opened, the longest in %.1f ms (close %.1f ms)\n", s.documents,
                         s.documentMaxMs, s.closeMaxMs);
        return s;
    }

private:
    QString m_self, m_senderCores;
    int m_seconds;
};

QString argument(const QStringList &args, const QString &name, const QString &fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--send") == 0)
        return send(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    QCoreApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    const QString programCores = argument(args, QStringLiteral("--program-cores"), QStringLiteral("2-5"));
    const QString senderCores = argument(args, QStringLiteral("--sender-cores"), QStringLiteral("6-13"));
    const QString serviceCore = argument(args, QStringLiteral("--service-core"), QStringLiteral("14"));
    const int seconds = argument(args, QStringLiteral("--seconds"), QStringLiteral("10")).toInt();

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/veltrix-bench-XXXXXX"));
    for (const char *sub : {"runtime", "registry", "machine", "config", "data", "cache"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath("runtime")));
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(home.filePath("registry")));
    qputenv("VELTRIX_MACHINE_REGISTRY_DIR", QFile::encodeName(home.filePath("machine")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        // Sixteen virtual channels, one net each.
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKey(QStringLiteral("System\\CurrentControlSet\\Services\\mivo_virtual\\Parameters"), true)) {
            std::fprintf(stderr, "the driver's settings cannot be written\n");
            return 1;
        }
        reg.WriteInteger(QStringLiteral("Channels"), kNets);
    }
    // The documents of the busy rounds.
    QStringList documents;
    {
        const QString text = home.filePath("notes.txt");
        QFile f(text);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("A note\n").repeated(2000));
        documents << text;
        const QString list = home.filePath("rows.xmt");
        QFile::copy(QStringLiteral(VELTRIX_XMT_SAMPLE), list);
        documents << list;
        const QString asking = home.filePath("overasking.xmt");
        QFile o(asking);
        if (o.open(QIODevice::WriteOnly)) {
            o.write(";$FORMATVERSION=6.0\r\n");
            for (int i = 0; i < kListRows; ++i)
                o.write(QStringLiteral(" 1  %1h 00 20    8    D  01h 02h 03h 04h 05h 06h 07h 08h\r\n")
                            .arg(uint(kFirstListId) + uint(i), 8, 16, QLatin1Char('0'))
                            .toUpper()
                            .toLatin1());
        }
        documents << asking;
    }

    // The driver service on a core of its own: started by the program, it
    // would share the program's cores.
    QProcess service;
    service.start(QStringLiteral("taskset"), {QStringLiteral("-c"), serviceCore, QStringLiteral(VELTRIX_DRIVER_SERVICE_PROGRAM),
                                            QStringLiteral("--background")});
    if (!service.waitForFinished(20000) || service.exitCode() != 0) {
        std::fprintf(stderr, "the driver service did not start\n");
        return 1;
    }

    LocalObjectEndpoint::Installation endpoint;
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList programArgs{QStringLiteral("-c"), programCores};
    // VELTRIX_BENCH_WRAP runs the program under a tool ("gdb -batch -ex run -ex bt --args").
    const QString wrap = qEnvironmentVariable("VELTRIX_BENCH_WRAP");
    if (!wrap.isEmpty())
        programArgs += wrap.split(u' ', Qt::SkipEmptyParts);
    programArgs << QStringLiteral(VELTRIX_PROGRAM) << QStringLiteral("/automation");
    program.start(QStringLiteral("taskset"), programArgs);
    ComPtr<IDispatch> app;
    // Started for automation, the program offers the class and waits for
    // its client to create the application object.
    const QString entry = LocalObjectEndpoint::folder() + QLatin1Char('/') + CLSID_Application.toString();
    for (QElapsedTimer t; !app && (t.isValid() || (t.start(), true)) && t.elapsed() < 30000; QThread::msleep(50))
        if (QFileInfo::exists(entry))
            CoCreateInstance(CLSID_Application, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, app.putVoid());
    if (!app) {
        std::fprintf(stderr, "the program did not come up\n");
        return 1;
    }
    int result = 0;
    try {
        dispatchCall(app.get(), QStringLiteral("NewProject"), {Variant(QStringLiteral("Bench")), Variant(home.filePath("project"))});
        const ComPtr<IDispatch> connections = dispatchGet(app.get(), QStringLiteral("Connections")).toDispatch();
        for (int n = 1; n <= kNets; ++n) {
            const ComPtr<IDispatch> c =
                dispatchCall(connections.get(), QStringLiteral("Add"),
                             {Variant(QStringLiteral("Virtual%1@mivo_virtual").arg(n)), Variant(QStringLiteral("N%1").arg(n))})
                    .toDispatch();
            if (!c || !dispatchGet(c.get(), QStringLiteral("IsValid")).toBool()) {
                std::fprintf(stderr, "connection %d was not made (%s)\n", n,
                             c ? qPrintable(dispatchGet(c.get(), QStringLiteral("Device")).toString()) : "none");
                return 1;
            }
            dispatchPut(c.get(), QStringLiteral("IsEnabled"), Variant(true));
        }
        TBench bench(QCoreApplication::applicationFilePath(), senderCores, seconds);
        auto ladder = [&](const QStringList &docs, TStep &best) {
            for (int rate : {100000, 200000, 300000, 400000, 480000}) {
                const TStep s = bench.step(app.get(), rate, docs);
                if (!s.lossless())
                    break;
                best = s;
            }
        };
        TStep idle, busy;
        ladder({}, idle);
        ladder(documents, busy);
        // The rate the driver took in the highest step the program counted
        // whole: the senders may fall short of the rate asked.
        std::printf("BENCH program_receive.lossless_frames_per_s %.0f frames/s\n", idle.achieved);
        std::printf("BENCH program_receive.main_latency_p99_ms %.1f ms\n", idle.p99Ms);
        std::printf("BENCH program_receive.busy_lossless_frames_per_s %.0f frames/s\n", busy.achieved);
        std::printf("BENCH program_receive.busy_latency_p99_ms %.1f ms\n", busy.p99Ms);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "automation failed: %s\n", e.what());
        result = 1;
    }
    app = nullptr;
    // The project has changes nobody is asked about: the program is ended.
    program.kill();
    program.waitForFinished(20000);
    return result;
}
