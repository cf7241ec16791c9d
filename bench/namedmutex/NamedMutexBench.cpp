// Cost of the global driver mutex, which every driver operation takes once:
// an uncontended take and release, and a hand-over between two threads.
#include "platform/win/NamedMutex.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using platform::NamedMutex;

namespace {

double nanosecondsPer(std::chrono::steady_clock::duration d, long n)
{
    return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(n);
}

} // namespace

int main()
{
    // Keep the benchmark's objects out of the user's runtime folder.
    QTemporaryDir runtime(QDir::tempPath() + "/veltrix-bench-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    NamedMutex mutex("Global\\BusApiMutex");
    if (!mutex.isValid()) {
        std::fprintf(stderr, "cannot open the mutex: %s\n", qPrintable(mutex.errorString()));
        return 1;
    }

    constexpr long kRounds = 2000000;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kRounds; ++i) {
        mutex.wait();
        mutex.release();
    }
    std::printf("BENCH namedmutex.uncontended %.1f ns\n", nanosecondsPer(std::chrono::steady_clock::now() - start, kRounds));

    constexpr long kShared = 200000;
    std::atomic<long> done {0};
    auto worker = [&] {
        for (long i = 0; i < kShared; ++i) {
            mutex.wait();
            done.fetch_add(1, std::memory_order_relaxed);
            mutex.release();
        }
    };
    start = std::chrono::steady_clock::now();
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    std::printf("BENCH namedmutex.two_threads %.1f ns\n",
                nanosecondsPer(std::chrono::steady_clock::now() - start, 2 * kShared));
    return done.load() == 2 * kShared ? 0 : 1;
}
