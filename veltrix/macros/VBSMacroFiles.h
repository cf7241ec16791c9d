// TVBSMacroFiles: the one list of the VBS macro files the main program
// knows: the global ones (recorded in the registry with their enabled
// state, or lying in the macro folder) and those of the open project. It
// answers the searches for a file, a procedure or a macro command, reloads
// files changed on disk by the reload mode, and creates new macro files.
#pragma once

#include "common/AutomationSlot.h"
#include "veltrix/macros/VBSMacroFile.h"

#include <QVariant>

#include <memory>
#include <vector>

enum TMacrosReloadMode { rmAlways = 0, rmNever = 1, rmAsk = 2 };

class TVBSMacroFiles
{
public:
    static void Initialize();
    static void Cleanup();
    static TVBSMacroFiles *Instance();

    TVBSMacroFiles() = default;
    ~TVBSMacroFiles();

    TMacrosReloadMode ReloadMode() const { return m_reloadMode; }
    void SetReloadMode(TMacrosReloadMode mode) { m_reloadMode = mode; }
    int Count() const { return int(m_files.size()); }
    TVBSMacroFile *GetItem(int index) const;   // 0-based; null out of range
    void Clear() { m_files.clear(); }

    // A registry value's data as enabled state: not empty and not beginning with "0".
    static bool IsEnabledValue(const QString &data);
    // Registry entries (their files' states; those of missing files are
    // deleted), then the folder's *.vtm files not yet listed, added disabled
    // and recorded with "0".
    void InitializeFromPath(const QString &folder);

    TVBSMacroFile *AddMacro(const QString &path);          // disabled
    TVBSMacroFile *AddProjectMacro(const QString &path);   // project flag, enabled
    void RemoveMacro(TVBSMacroFile *file);
    void ProjectBeforeClosing();
    void OnProjectRenameFile(const QString &oldPath, const QString &newPath);
    void OnProjectRemoveFile(const QString &path);

    // The full path, then the display name, case ignored; -1 when none.
    int IndexOf(const QString &name) const;
    // An integer is 1-based; a text is a name (IndexOf); a nested variant is
    // a number when its text converts to a non-zero integer, else a name.
    // Null when nothing matches.
    TVBSMacroFile *Item(const QVariant &index) const;
    TVBSMacroFile *FindMacro(const QString &displayName) const;
    TVBSMacroFile *FindMacroFile(const QString &path) const;
    TVBSMacroFile *FindMacroProc(const QString &subName, int argCount = 0) const;
    const TVBSMacroCommand *FindAction(const QString &name, TVBSMacroFile **file = nullptr) const;

    // Reloads changed enabled files by the reload mode.
    void CheckFileDates();
    void ReloadAll();
    // Stops a run of the listed file, loads it again and refreshes the
    // macro box; false when the list does not hold it.
    bool ReloadFile(const QString &fullName);

    // A new file name.vtm in folder with the description header; null when
    // the name is not a plain file name (empty, "/", "\" or ".."), when the
    // user declines to replace a listed or existing file, or when writing
    // fails (error tells why). The old file stays intact on failure.
    TVBSMacroFile *NewMacroFile(const QString &name, const QString &description, const QString &folder,
                                QString *error = nullptr);
    static QStringList NewFileHeader(const QString &description);
    // Where a new file goes: folder, made when missing; without one the
    // user's documents folder; the program's folder when neither can be made.
    static QString NewFileFolder(const QString &folder);

    // The list's IVTVBSMacroFiles (AutoVBSMacroFiles.h), disconnected when the list goes.
    TAutomationSlot &automation() { return m_auto; }

private:
    std::vector<std::unique_ptr<TVBSMacroFile>> m_files;
    TMacrosReloadMode m_reloadMode = rmAsk;
    TAutomationSlot m_auto;
};
