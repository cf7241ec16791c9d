// TStandardMacroFiles: the one list of standard macro files: the open
// project's macros and those compiled from the editor. It keeps the
// settings of standard macros, knows the program (IStandardMacroProgram) and
// the status window, hands received frames to the running macro and keeps
// the project's compiled-macros folder.
#pragma once

#include "veltrix/stdmacros/StandardMacroFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IMacroStatusTool;

namespace StdMacro {
class IStandardMacroProgram;
struct TMacroMessage;
} // namespace StdMacro

class TStandardMacroFiles
{
public:
    static constexpr const char *kMacrosKey = "Software\\Zent\\Veltrix\\6.0\\Macros";
    // The project's cache of compiled macros, hidden as this platform hides
    // a folder: by a leading dot. Projects of earlier versions have it
    // without the dot; it is taken over (renamed) when the project opens.
    static constexpr const char *kCompiledFolder = ".Compiled Macros";
    static constexpr const char *kOldCompiledFolder = "Compiled Macros";
    // The cache folder of a project folder, with a trailing "/".
    static QString CompiledFolderOf(const QString &projectPath);

    static void Initialize();
    static void Cleanup();
    static TStandardMacroFiles *Instance();

    ~TStandardMacroFiles();

    // ---- settings ----
    bool AutoShowMacroStatus() const { return m_autoShowMacroStatus; }
    void SetAutoShowMacroStatus(bool value) { m_autoShowMacroStatus = value; }
    void SetShowTimestamps(bool value) { m_showTimestamps = value; }
    void SetCheckMaxArguments(bool value) { m_checkMaxArguments = value; }
    bool SaveCompiledMacros() const { return m_saveCompiledMacros; }
    void SetSaveCompiledMacros(bool value) { m_saveCompiledMacros = value; }
    bool ShowTimestamps() const { return m_showTimestamps; }
    bool CheckMaxArguments() const { return m_checkMaxArguments; }
    int DefaultBusSetting() const { return m_defaultBus; }
    void SetDefaultBusSetting(int bus) { m_defaultBus = bus; }

    // ---- the program and the windows ----
    void SetProgram(StdMacro::IStandardMacroProgram *program);
    StdMacro::IStandardMacroProgram &Program() const;
    void SetStatusTool(IMacroStatusTool *tool);
    // Runs f with the status window under the lock (nothing without one).
    void WithStatusTool(const std::function<void(IMacroStatusTool &)> &f) const;
    // Opens the status window (the windowed part installs the opener).
    using TShowStatus = std::function<void(TStandardMacroFile *macro, bool activate)>;
    void SetShowMacroStatus(TShowStatus show) { m_showStatus = std::move(show); }
    void ShowMacroStatus(TStandardMacroFile *macro, bool activate);
    // Questions to the user (Yes = true); without one the answer is No.
    using TAsk = std::function<bool(const QString &text)>;
    void SetAsk(TAsk ask) { m_ask = std::move(ask); }
    bool Ask(const QString &text) const { return m_ask && m_ask(text); }
    // What happens when a macro's source changed on disk before a run
    // (the VBS list's reload mode: 0 always, 1 never, 2 ask).
    void SetReloadMode(std::function<int()> mode) { m_reloadMode = std::move(mode); }
    int ReloadMode() const { return m_reloadMode ? m_reloadMode() : 2; }
    // Opens a source in the editor at its error.
    using TEdit = std::function<void(TStandardMacroFile *macro)>;
    void SetEdit(TEdit edit) { m_edit = std::move(edit); }
    void Edit(TStandardMacroFile *macro) const
    {
        if (m_edit)
            m_edit(macro);
    }
    // Told when a run ends (main window: the macro bar).
    void SetOnMacroFinished(std::function<void(TStandardMacroFile *)> f) { m_onMacroFinished = std::move(f); }
    // Told when the list of names changed (the main window rebuilds its macro box).
    void SetOnListChanged(std::function<void()> f) { m_onListChanged = std::move(f); }
    void ListChanged() const
    {
        if (m_onListChanged)
            m_onListChanged();
    }

    // ---- the files ----
    int Count() const { return int(m_files.size()); }
    bool Empty() const { return m_files.empty(); }
    TStandardMacroFile *Item(int index) const;
    void Add(std::unique_ptr<TStandardMacroFile> file);
    // Creates, compiles and adds a project macro; none when another file of
    // the list has that display name (case ignored).
    TStandardMacroFile *AddProjectMacro(const QString &fullName);
    // A project file left the project: its macro goes (stopped first).
    void RemoveProjectMacro(const QString &fullName);
    TStandardMacroFile *FindMacro(const QString &displayName) const;
    TStandardMacroFile *FindMacroFile(const QString &fullName) const;
    // The display names in list order, with whether each compiled (the
    // macro box and the macro dialog list these).
    struct TEntry {
        QString name;
        bool valid = false;
        TStandardMacroFile *file = nullptr;
    };
    QList<TEntry> Entries() const;
    void Clear();

    // ---- runs ----
    TStandardMacroFile *RunningMacro() const { return m_runningMacro; }
    void SetRunningMacro(TStandardMacroFile *file);
    void MacroFinished(TStandardMacroFile *file);
    void ProcessMessage(uint8_t bus, const StdMacro::TMacroMessage &msg)
    {
        if (m_runningMacro)
            m_runningMacro->ProcessMessage(bus, msg);
    }
    // A symbol file was activated or deactivated: every macro compiles
    // again from its source, so that symbol names resolve anew.
    void SymbolsChanged();

    // ---- project and compiled-macros folder ----
    void ProjectOpened(const QString &projectPath, const QStringList &macroFiles, int defaultBus);
    void ProjectBeforeClosing();
    QString CompiledFolder() const { return m_compiledFolder; }
    void SetCompiledFolder(const QString &folder) { m_compiledFolder = folder; }
    void CheckCompiledDirectory() const;
    void CleanCompiledDirectory(bool bDeleteAll) const;
    // True when every compiled file must go (another program version, no
    // or unreadable compiler.ini); deletes them then.
    bool DetectRecompileRequired(const QString &projectPath);
    void SaveCompilerVersionToIniFile() const;

private:
    TStandardMacroFiles();

    std::vector<std::unique_ptr<TStandardMacroFile>> m_files;
    TStandardMacroFile *m_runningMacro = nullptr;
    bool m_autoShowMacroStatus = true;
    bool m_saveCompiledMacros = false;
    bool m_showTimestamps = true;
    bool m_checkMaxArguments = true;
    int m_defaultBus = 0;
    bool m_fCompileAll = false;
    QString m_compiledFolder;
    StdMacro::IStandardMacroProgram *m_program = nullptr;
    mutable std::mutex m_statusLock;
    IMacroStatusTool *m_statusTool = nullptr;
    TShowStatus m_showStatus;
    TAsk m_ask;
    TEdit m_edit;
    std::function<int()> m_reloadMode;
    std::function<void(TStandardMacroFile *)> m_onMacroFinished;
    std::function<void()> m_onListChanged;
};
