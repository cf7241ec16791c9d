// The DBC window over a 20,000-message file, offscreen: from the end of the
// read to the first painted list, a sort by every column, ticking all
// messages, and the process's resident memory afterwards.
#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "addins/dbc/ui/DbcMessageModel.h"
#include "bench/dbc/DbcGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>

namespace {

// Reads the VmRSS line, which the kernel gives in kB: 204800 kB becomes 200. Returns 0 if the file
// or the line is not there.
double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

struct TPaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only counts the paints. Returning false lets the event go on to the viewport, which
        // still draws itself.
        count += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Qt picks the platform when the application object is created, so the variable must be set
    // before that. A value from outside is kept, for example to watch the window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int messages = argc > 1 ? std::atoi(argv[1]) : 20000;
    dbc::TDBCFile file;
    if (!file.LoadFromStream(dbcbench::GenerateDbc(messages))) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(file.LastError()));
        return 1;
    }
    file.SetOpened(true);

    TCANdbForm form;
    form.SetDocumentMode();
    form.resize(700, 500);
    form.show();
    // Handles the events of showing the empty window, so that they are not counted in the first
    // figure.
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    form.SetFile(&file);
    form.RefreshList(QStringLiteral("ALL"));
    // Renders the list at once, instead of waiting for a paint event, so the time includes drawing
    // the rows.
    form.List()->viewport()->grab();
    std::printf("BENCH dbc_window.list_ready_ms %.2f ms\n", msSince(t));

    const char *names[] = {"message", "can_id", "pgn", "priority", "source", "destination", "type", "comment"};
    // The column numbers index names as well, so the two must keep the same order and length.
    for (int c = 0; c < 8; ++c) {
        t.restart();
        form.Model()->ClickColumn(c);
        std::printf("BENCH dbc_window.sort_ms.%s %.2f ms\n", names[c], msSince(t));
    }
    // Clears the ticks first, untimed, so that the timed call has every message to change.
    form.Model()->SetAllChecked(false);
    t.restart();
    form.Model()->SetAllChecked(true);
    std::printf("BENCH dbc_window.select_all_ms %.2f ms\n", msSince(t));
    std::printf("BENCH dbc_window.rss_mb %.1f MB\n", rssMb());
    // Taken now because the second load below replaces the list; it decides the exit status
    // together with the row count after that load.
    const bool allTicked = form.Model()->CheckedCount() == messages;

    // The same file again, on the worker as the window loads it: how often
    // the shown list repaints while the load runs.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.dbc"));
    {
        // The inner block closes the file, which flushes it, before the window reads it.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(dbcbench::GenerateDbc(messages));
    }
    TPaintCounter paints;
    form.List()->viewport()->installEventFilter(&paints);
    t.restart();
    form.LoadFile(path, QStringLiteral("ALL"));
    // The loop must keep handling events, as the list could not repaint otherwise.
    while (form.IsLoading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // At least one millisecond, so that the repaint rate never divides by zero.
    const double seconds = std::max(msSince(t) / 1000.0, 0.001);
    std::printf("BENCH dbc_window.load_ms %.1f ms\n", seconds * 1000.0);
    std::printf("BENCH dbc_window.load_repaints_per_s %.1f 1/s\n", double(paints.count) / seconds);
    return allTicked && form.Model()->rowCount() == messages ? 0 : 1;
}
