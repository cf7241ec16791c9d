// The entries of the macro box: every VBS macro procedure (alphabetical)
// followed by the standard macros in their files' order, the selection by
// name, and the incremental search of the dropped-down box.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct TMacroEntry {
    enum TKind { mkVBS = 0, mkStandard = 1, mkStandardInvalid = 2 };
    QString name;
    TKind kind = mkVBS;
    void *file = nullptr;   // the macro file the entry belongs to
    // The image: 0 VBS, 1 valid standard macro, 2 one that does not compile.
    int image() const { return int(kind); }
};

class TMacroList
{
public:
    // Where the entries come from; the macro subsystems set them.
    using TSource = std::function<QList<TMacroEntry>()>;
    static void SetVBSSource(TSource source);
    static void SetStandardSource(TSource source);
    // Starts and stops runs; the macro subsystems set it. start answers
    // whether the run began and calls finished on the main thread when it
    // ends (at once for a run that completes inside start).
    struct TRunner {
        std::function<bool(const TMacroEntry &entry, const QString &parameter, std::function<void()> finished)> start;
        std::function<void()> stop;
    };
    static void SetRunner(TRunner runner);
    // The runner of standard macro entries when their subsystem sets one
    // (else the one above runs them too).
    static void SetStandardRunner(TRunner runner);
    // The file commands of each macro kind (VBS, standard), set by its
    // subsystem: edit opens an entry's file at the macro, reload loads a
    // document's macro file again (stopping its run first), add appends a
    // new macro to a macro document.
    struct TFileCommands {
        std::function<bool(const TMacroEntry &entry)> edit;
        std::function<bool(const QString &fullName)> reload;
        std::function<bool(QObject *document)> add;
    };
    static void SetFileCommands(TMacroEntry::TKind kind, TFileCommands commands);
    static const TFileCommands &FileCommands(TMacroEntry::TKind kind);

    // Rebuilds the entries; answers the index of the selected name, -1 none.
    int Rebuild(const QString &selectedName);
    const QList<TMacroEntry> &Entries() const { return m_entries; }
    int IndexOf(const QString &name) const;

    // A key typed into the dropped-down box (lower-cased; backspace clears);
    // answers the entry to select, -1 when none matches (the key then goes on).
    int SearchKey(QChar key);
    void ClearSearch() { m_strSearch.clear(); }
    QString SearchText() const { return m_strSearch; }

    // One macro runs from the main window at a time. Start answers false
    // while one runs, without a runner, or when the runner refuses.
    bool Start(const TMacroEntry &entry, const QString &parameter);
    void Stop();
    bool Running() const { return m_running; }
    bool StandardRunning() const { return m_running && m_runningEntry.kind != TMacroEntry::mkVBS; }
    QString RunningName() const { return m_running ? m_runningEntry.name : QString(); }
    // The kind of the run that ended last.
    TMacroEntry::TKind LastRunKind() const { return m_lastKind; }
    // Told when a run starts (true) and when it ends (false).
    void SetRunningChanged(std::function<void(bool running)> changed) { m_runningChanged = std::move(changed); }

private:
    void finished(int run);
    static const TRunner &runnerFor(TMacroEntry::TKind kind);

    QList<TMacroEntry> m_entries;
    QString m_strSearch;
    bool m_running = false;
    int m_run = 0;   // tells a late finish of an earlier run from the current one
    TMacroEntry m_runningEntry;
    TMacroEntry::TKind m_lastKind = TMacroEntry::mkVBS;
    std::function<void(bool)> m_runningChanged;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
