// Shared helpers of the project system tests: an event recorder, a scripted
// dialog layer and small file helpers.
#pragma once

#include "projectsystem/ProjectHost.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/ProjectUi.h"
#include "projectsystem/Project_Impl.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <stdexcept>

#include <csignal>
#include <sys/resource.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Turns each event into one text with its arguments in brackets, such as "ItemRenamed(Bus
// A,CAN1)". Tests compare these texts literally, so changing a format breaks them. Only text is
// kept, never the item pointer, so the list can still be read after an item is removed.
class TRecordingSink : public IVTProjectEventSink
{
public:
    QStringList events;
    // Handed back as the answer to QueryCloseProject; true refuses the close.
    bool cancelClose = false;
    std::function<void()> onBeforeSaving;

    void Opened() override { events << QStringLiteral("Opened"); }
    void BeforeSaving() override
    {
        events << QStringLiteral("BeforeSaving");
        // The event is recorded before the hook runs, so it stays in the list even if the hook
        // throws. Calling an empty std::function would itself throw, hence the test.
        if (onBeforeSaving)
            onBeforeSaving();
    }
    void AfterSaving() override { events << QStringLiteral("AfterSaving"); }
    void BeforeClosing() override { events << QStringLiteral("BeforeClosing"); }
    void AfterClosing() override { events << QStringLiteral("AfterClosing"); }
    bool QueryCloseProject() override
    {
        events << QStringLiteral("QueryCloseProject");
        return cancelClose;
    }
    void Renamed(const QString &oldName) override { events << QStringLiteral("Renamed(%1)").arg(oldName); }
    void ItemAdded(TProjectItem *item) override { events << QStringLiteral("ItemAdded(%1)").arg(item->name()); }
    void ItemRemoved(TProjectItem *item) override { events << QStringLiteral("ItemRemoved(%1)").arg(item->name()); }
    void ItemRenamed(TProjectItem *item, const QString &oldName) override
    {
        // Both texts go into one arg() call, so a "%2" inside the item's name is not taken for a
        // placeholder.
        events << QStringLiteral("ItemRenamed(%1,%2)").arg(item->name(), oldName);
    }
    void ItemChanged(TProjectItem *item) override { events << QStringLiteral("ItemChanged(%1)").arg(item->name()); }
    void PropertyChanged() override { events << QStringLiteral("PropertyChanged"); }
};

// Answers the dialogs from a script; records the messages shown.
class TScriptedUi : public IProjectUi
{
public:
    QString saveFileName;            // empty: cancel
    // Returned for each message box, whichever buttons it offers.
    int answer = mrYes;
    QStringList messages;
    // Hold the latest request only; tests clear askedFile to see whether another one follows.
    QString askedFolder, askedFile;

    QString askSaveFileName(const QString &folder, const QString &file, const QString &, const QString &) override
    {
        askedFolder = folder;
        askedFile = file;
        return saveFileName;
    }
    QString askDirectory(const QString &) override { return {}; }
    int messageBox(const QString &main, const QString &text, TMsgDlgType, TMsgDlgButtons) override
    {
        messages << (main.isEmpty() ? text : main + QStringLiteral(": ") + text);
        return answer;
    }
    bool runPackageWizard(TPackager &) override { return false; }
};

class TFakeHost : public IProjectHost
{
public:
    QString folder;
    QList<TPackConnection> conns;
    int filters = 0;
    QString name() const override { return QStringLiteral("Veltrix"); }
    QString version() const override { return QStringLiteral("6.0.0"); }
    QString currentDirectory() const override { return folder; }
    QList<TPackConnection> connections() const override { return conns; }
    int messageFilterCount() const override { return filters; }
};

// Replaces existing content. Throws instead of returning a status, so a broken setup ends the test
// at once.
inline void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        throw std::runtime_error("cannot write test file");
}

// A file that cannot be opened reads as empty, so compare against content that is not empty.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Limits the size of files this process writes, for as long as it lives:
// writes beyond it fail as they do on a full disk (root ignores folder
// permissions, so a read-only folder proves nothing in CI).
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit small = m_old;
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again in the destructor.
        small.rlim_cur = bytes;
        // Going over the limit sends SIGXFSZ, which ends the process by default. Ignoring it first
        // makes the write return an error instead.
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit()
    {
        // Undone in reverse, so the default signal action is never back while the small limit
        // still holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_previous);
    }

private:
    struct rlimit m_old {};
    void (*m_previous)(int) = nullptr;
};
