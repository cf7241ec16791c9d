// The receive dispatch of the callback libraries per frame: with no library
// exporting an OnReceive function (only the flag test runs) and with one
// library whose OnReceive export does nothing. Each figure is printed with
// its ratio to a direct call of the same export in the same run, and the
// heap allocations per frame of the dispatch.
#include "bench/support/AllocationCounter.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/tests/FakeReceiveEvent.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <dlfcn.h>

namespace {

constexpr long kFrames = 20'000'000;

template <class F>
double nsPerFrame(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kFrames; ++i)
        f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / double(kFrames);
}

void print(const char *name, double ns, double direct, long allocations)
{
    std::printf("BENCH %s %.3f ns/frame\n", name, ns);
    std::printf("BENCH %s_ratio_to_direct_call %.3f ratio\n", name, direct > 0 ? ns / direct : 0.0);
    std::printf("BENCH %s_allocations %.3f allocations/frame\n", name, double(allocations) / double(kFrames));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.so"));
    if (!QFile::copy(QStringLiteral(CALLBACK_GOOD), path)) {
        std::fprintf(stderr, "cannot copy the callback library\n");
        return 1;
    }
    TFakeReceiveEvent message;
    IVTReceiveEvent *event = &message;

    void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    auto direct = reinterpret_cast<TCallbackFunction>(dlsym(module, "CbReceive"));
    // The baseline: the export called straight through its address.
    TCallbackFunction volatile directCall = direct;
    const double directNs = nsPerFrame([&] { directCall(event); });
    std::printf("BENCH direct_call %.3f ns/frame\n", directNs);

    // No library with an OnReceive export.
    TProject project;
    TProjectItem *item = project.addItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    item->object()->attributes().setStringAttribute(QStringLiteral("OnEnable"), QStringLiteral("CbEnable"));
    TCallbackLibraryManager manager;
    manager.SetReporter([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    manager.TakeProject(&project);
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countAllThreads(true);
    const double flagNs = nsPerFrame([&] { manager.OnReceive(event); });
    bench::AllocationCounter::countAllThreads(false);
    print("no_receive_export", flagNs, directNs, bench::AllocationCounter::count());

    // One library whose OnReceive export does nothing.
    manager.Find(path)->SetFunctionName(ceOnReceive, QStringLiteral("CbReceive"));
    bench::AllocationCounter::reset();
    bench::AllocationCounter::countAllThreads(true);
    const double oneNs = nsPerFrame([&] { manager.OnReceive(event); });
    bench::AllocationCounter::countAllThreads(false);
    print("one_library", oneNs, directNs, bench::AllocationCounter::count());
    manager.ReleaseProject();
    dlclose(module);
    return 0;
}
