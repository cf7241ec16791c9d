#pragma once
// SIGTERM and SIGINT end the program the normal way: the handler only
// writes the signal's number into a pipe, and the main thread, woken by it,
// leaves every event loop, so that main() returns and every destructor runs
// (the automation endpoint takes its socket and links with it). A second
// signal while the first is still being handled ends the process at once,
// as the default action would.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
public:
    // Installs the handlers for as long as the object lives; on the main
    // thread, after the application object exists. The event loops return
    // 128 plus the signal's number, as a shell reports a signalled end.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The signal that asked the program to end, or 0.
    static int received();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
