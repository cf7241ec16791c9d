// Starts the built program offscreen with private settings folders and
// measures wall time: to the first painted main window (the program writes
// a line when the window paints first, asked for by VELTRIX_STARTUP_MARK),
// and to the end of a start that quits at once. The first start with empty
// settings is measured apart, to the window and to the end; the later
// figures are medians of warm starts.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QProcessEnvironment environment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELTRIX_STARTUP_MARK", "1");
    env.insert("VELTRIX_REGISTRY_DIR", home.filePath("registry"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    // The documents folder lies below the home folder: a first start makes its folders there.
    env.insert("HOME", home.path());
    return env;
}

// Milliseconds until the window painted; the program is then ended. -1 on failure.
double toWindow(const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(VELTRIX_PROGRAM), {});
    QByteArray err;
    double ms = -1;
    while (t.elapsed() < 20000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(20);
        err += p.readAllStandardError();
        if (err.contains("VELTRIX_STARTUP window painted")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return ms;
}

double toExit(const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(VELTRIX_PROGRAM), {QStringLiteral("-ex"), QStringLiteral("ApplicationExit")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir home;
    const QProcessEnvironment env = environment(home);
    std::printf("BENCH startup.first_to_window_ms %.1f ms\n", toWindow(env));
    // A first start that quits at once writes every setting for the first time.
    QTemporaryDir freshHome;
    std::printf("BENCH startup.first_to_exit_ms %.1f ms\n", toExit(environment(freshHome)));
    std::vector<double> window, exit;
    for (int i = 0; i < runs; ++i) {
        window.push_back(toWindow(env));
        exit.push_back(toExit(env));
    }
    std::printf("BENCH startup.to_window_ms %.1f ms\n", median(window));
    std::printf("BENCH startup.to_exit_ms %.1f ms\n", median(exit));
    return 0;
}
