#include "common/Debug.h"

#include "common/ConvertError.h"
#include "common/DateTimeFormat.h"
#include "platform/win/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <mutex>

namespace {

struct TDebugLog
{
    std::mutex lock;
    QString file;
    TDebuggerOutput output;

    TDebugLog()
    {
        const QString appData = platform::ShellFolders::path(platform::ShellFolders::AppData);
        if (appData.isEmpty())
            return;
        file = appData + QStringLiteral("/Zent/Veltrix/6.0/Debug.log");
        QDir().mkpath(QFileInfo(file).absolutePath());
    }
};

// Never destroyed: destructors of other static objects may still log.
TDebugLog &debugLog()
{
    static TDebugLog *log = new TDebugLog;
    return *log;
}

void writeDebugger(const TDebugLog &log, const QString &text)
{
    if (log.output) {
        log.output(text);
        return;
    }
    const QByteArray line = (text + u'\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void appendLine(const QString &path, const QString &text)
{
    QString line = FormatDateTime(QStringLiteral("ddd mmm dd hh:nn:ss yyyy"), Now());
    if (!text.isEmpty())
        line += QStringLiteral(" > ") + text;
    line += QStringLiteral("\r\n");
    QFile file(path);
    // Append mode and one write per line: lines of several processes that
    // share the file stay whole instead of overwriting each other.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line.toLocal8Bit());
}

// Diagnostics must not raise: a bad format string logs its own error.
QString formatOrError(const QString &format, const TFormatArgs &args)
{
    try {
        return Format(format, args);
    } catch (const EConvertError &e) {
        return e.message();
    }
}

} // namespace

void DebugOut(const QString &text)
{
    TDebugLog &log = debugLog();
    std::lock_guard<std::mutex> guard(log.lock);
    try {
        writeDebugger(log, text);
    } catch (...) {
        // the log file is still worth a try
    }
    try {
        if (!log.file.isEmpty())
            appendLine(log.file, text);
    } catch (...) {
        // a lost line must not break the caller
    }
}

void DebugOut(const QString &a, const QString &b)
{
    DebugOut(a + QStringLiteral(": ") + b);
}

void DebugOut(const QString &component, const QString &operation, const QString &message)
{
    DebugOut(component + u'.' + operation, message);
}

void DebugOutError(const QString &text, std::uint32_t errorCode)
{
    DebugOut(text, QStringLiteral("error %1").arg(errorCode));
}

void DebugOutFmt(const QString &a, const QString &format, const TFormatArgs &args)
{
    DebugOut(a, formatOrError(format, args));
}

void DebugOutFmt(const QString &a, const QString &b, const QString &format, const TFormatArgs &args)
{
    DebugOut(a, b, formatOrError(format, args));
}

QString DebugLogFile()
{
    TDebugLog &log = debugLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.file;
}

void SetDebugLogFile(const QString &path)
{
    TDebugLog &log = debugLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.file = path;
}

void SetDebuggerOutput(TDebuggerOutput output)
{
    TDebugLog &log = debugLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.output = std::move(output);
}
