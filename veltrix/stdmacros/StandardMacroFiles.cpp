/*
 * Owns the standard macros in one process-wide list and links them to the program, the status
 * window and the project. ProjectOpened settles the compiled folder first, then adds the macros,
 * which compile as they are constructed, and finally tidies the folder; ProjectBeforeClosing
 * undoes this. CanRun names the running macro through SetRunningMacro, and MacroFinished clears it
 * and tells the main window. The status window pointer is guarded by a mutex because workers write
 * to it; the file list and m_runningMacro have no lock.
 */
#include "veltrix/stdmacros/StandardMacroFiles.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/stdmacros/MacroStatusTool.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace StdMacro;

namespace {

std::unique_ptr<TStandardMacroFiles> &current()
{
    static std::unique_ptr<TStandardMacroFiles> list;
    return list;
}

IStandardMacroProgram &noProgram()
{
    static IStandardMacroProgram none;
    return none;
}

const char *const kAutoShow = "AutoShowMacroStatus";
const char *const kSaveCompiled = "SaveCompiledMacros";
// The settings are read and written under this spelling; changing it would leave saved values
// unread.
const char *const kShowTimestamps = "ShowTimstamps";
const char *const kCheckMaxArguments = "CheckMaxArguments";
const char *const kCompilerIni = "compiler.ini";

} // namespace

void TStandardMacroFiles::Initialize()
{
    // A second call keeps the existing list with its macros and settings.
    if (!current())
        current().reset(new TStandardMacroFiles());
}

void TStandardMacroFiles::Cleanup()
{
    // The list stays reachable while its files stop their runs.
    if (current())
        current()->Clear();
    // reset makes the pointer null before it runs the destructor, so Instance() gives null from
    // then on. Runs therefore have to be stopped by the Clear above, not by the one in the
    // destructor.
    current().reset();
}

TStandardMacroFiles *TStandardMacroFiles::Instance()
{
    return current().get();
}

TStandardMacroFiles::TStandardMacroFiles()
{
    TRegistry reg;
    if (reg.OpenKeyReadOnly(QString::fromLatin1(kMacrosKey))) {
        // Each value falls back to the member's present value, so a missing entry or key keeps the
        // default from the class.
        m_autoShowMacroStatus = reg.ReadBoolDef(kAutoShow, m_autoShowMacroStatus);
        m_saveCompiledMacros = reg.ReadBoolDef(kSaveCompiled, m_saveCompiledMacros);
        m_showTimestamps = reg.ReadBoolDef(kShowTimestamps, m_showTimestamps);
        m_checkMaxArguments = reg.ReadBoolDef(kCheckMaxArguments, m_checkMaxArguments);
    }
}

TStandardMacroFiles::~TStandardMacroFiles()
{
    Clear();
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(kMacrosKey), true)) {
        reg.WriteBool(kAutoShow, m_autoShowMacroStatus);
        reg.WriteBool(kSaveCompiled, m_saveCompiledMacros);
        reg.WriteBool(kShowTimestamps, m_showTimestamps);
    }
}

void TStandardMacroFiles::SetProgram(IStandardMacroProgram *program)
{
    m_program = program;
}

IStandardMacroProgram &TStandardMacroFiles::Program() const
{
    // Gives a default program object until SetProgram was called, and again after
    // SetProgram(nullptr).
    return m_program ? *m_program : noProgram();
}

void TStandardMacroFiles::SetStatusTool(IMacroStatusTool *tool)
{
    std::lock_guard lock(m_statusLock);
    m_statusTool = tool;
}

void TStandardMacroFiles::WithStatusTool(const std::function<void(IMacroStatusTool &)> &f) const
{
    // The lock is held while f runs, so SetStatusTool(nullptr) returns only when no worker is
    // still using the window. f must not call WithStatusTool or SetStatusTool itself: the mutex is
    // not recursive and the thread would block on itself.
    std::lock_guard lock(m_statusLock);
    if (m_statusTool)
        f(*m_statusTool);
}

void TStandardMacroFiles::ShowMacroStatus(TStandardMacroFile *macro, bool activate)
{
    // Called outside the lock, so the opener is free to install the window through SetStatusTool;
    // the macro is then set on whatever window is present.
    if (m_showStatus)
        m_showStatus(macro, activate);
    WithStatusTool([&](IMacroStatusTool &t) { t.SetMacro(macro); });
}

TStandardMacroFile *TStandardMacroFiles::Item(int index) const
{
    return index >= 0 && index < Count() ? m_files[size_t(index)].get() : nullptr;
}

void TStandardMacroFiles::Add(std::unique_ptr<TStandardMacroFile> file)
{
    if (file)
        m_files.push_back(std::move(file));
}

TStandardMacroFile *TStandardMacroFiles::AddProjectMacro(const QString &fullName)
{
    auto file = std::make_unique<TStandardMacroFile>(fullName);
    // The display name comes from the file object, so the macro is already compiled when a
    // duplicate is found; it is then destroyed and the first one stays.
    if (FindMacro(file->DisplayName()))
        return nullptr;
    file->SetProjectMacroFile(true);
    m_files.push_back(std::move(file));
    return m_files.back().get();
}

void TStandardMacroFiles::RemoveProjectMacro(const QString &fullName)
{
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        if ((*it)->IsProjectMacroFile() && (*it)->FullName().compare(fullName, Qt::CaseInsensitive) == 0) {
            // Forgotten before Stop, so that MacroFinished returns early and the main window is
            // not handed a macro about to be destroyed.
            if (m_runningMacro == it->get())
                m_runningMacro = nullptr;
            (*it)->Stop();
            // The erase invalidates the iterator, so the loop must be left here.
            m_files.erase(it);
            ListChanged();
            return;
        }
}

TStandardMacroFile *TStandardMacroFiles::FindMacro(const QString &displayName) const
{
    for (const auto &f : m_files)
        if (f->DisplayName().compare(displayName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TStandardMacroFile *TStandardMacroFiles::FindMacroFile(const QString &fullName) const
{
    for (const auto &f : m_files)
        if (f->FullName().compare(fullName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

QList<TStandardMacroFiles::TEntry> TStandardMacroFiles::Entries() const
{
    QList<TEntry> entries;
    // The entries carry plain pointers, valid only while the list keeps those files.
    for (const auto &f : m_files)
        entries.append({f->DisplayName(), f->IsValid(), f.get()});
    return entries;
}

void TStandardMacroFiles::Clear()
{
    // Here the runs stop while m_runningMacro is still set, so the running macro's end still
    // reaches the finish callback. All are stopped before the first is destroyed.
    for (const auto &f : m_files)
        f->Stop();
    m_runningMacro = nullptr;
    m_files.clear();
}

void TStandardMacroFiles::SetRunningMacro(TStandardMacroFile *file)
{
    m_runningMacro = file;
}

void TStandardMacroFiles::MacroFinished(TStandardMacroFile *file)
{
    // BreakThread and ThreadFinished can both report one run. The first report clears
    // m_runningMacro and the second ends here, so the callback comes once.
    if (m_runningMacro != file)
        return;
    m_runningMacro = nullptr;
    if (m_onMacroFinished)
        m_onMacroFinished(file);
}

void TStandardMacroFiles::SymbolsChanged()
{
    // A compiled file is not older than its source, but it holds the old
    // symbols' identifiers: compile from the source.
    for (const auto &f : m_files)
        f->UpdateEx(true);
    ListChanged();
}

void TStandardMacroFiles::CheckCompiledDirectory() const
{
    if (!m_compiledFolder.isEmpty() && !QFileInfo::exists(m_compiledFolder))
        QDir().mkpath(m_compiledFolder);
}

void TStandardMacroFiles::CleanCompiledDirectory(bool bDeleteAll) const
{
    if (m_compiledFolder.isEmpty())
        return;
    QDir dir(m_compiledFolder);
    for (const QFileInfo &info : dir.entryInfoList({"*.cm"}, QDir::Files)) {
        bool belongs = false;
        // A compiled file belongs to a macro with the same base name, case ignored: with Gate.mcr
        // in the list, gate.cm stays and Old.cm goes.
        for (const auto &f : m_files)
            belongs = belongs || QFileInfo(f->FullName()).completeBaseName().compare(info.completeBaseName(),
                                                                                    Qt::CaseInsensitive) == 0;
        if (bDeleteAll || !belongs)
            QFile::remove(info.filePath());
    }
    if (bDeleteAll)
        QFile::remove(dir.filePath(kCompilerIni));
}

QString TStandardMacroFiles::CompiledFolderOf(const QString &projectPath)
{
    const QDir project(projectPath);
    const QString hidden = project.filePath(kCompiledFolder);
    const QString old = project.filePath(kOldCompiledFolder);
    // The old folder is renamed only when no hidden one exists; if both exist, the hidden one is
    // used and the old one is left alone. With neither, the hidden path is returned but not
    // created.
    if (!QFileInfo::exists(hidden) && QFileInfo(old).isDir() && !QDir().rename(old, hidden))
        return old + u'/';   // a folder we may not rename is still read where it is
    return hidden + u'/';
}

bool TStandardMacroFiles::DetectRecompileRequired(const QString &projectPath)
{
    // Set even when saving is off, because ProjectOpened needs the path to remove leftovers.
    m_compiledFolder = CompiledFolderOf(projectPath);
    m_fCompileAll = false;
    if (!m_saveCompiledMacros)
        return false;
    // Assumes a full recompilation; only a readable compiler.ini holding exactly the present
    // program version takes that back.
    m_fCompileAll = true;
    CheckCompiledDirectory();
    const QString ini = QDir(m_compiledFolder).filePath(kCompilerIni);
    if (QFileInfo(ini).isReadable()) {
        QSettings settings(ini, QSettings::IniFormat);
        // An unreadable file means a full recompilation.
        if (settings.status() == QSettings::NoError &&
            settings.value(QStringLiteral("General/Version")).toString() == Program().ProgramVersion())
            m_fCompileAll = false;
    }
    if (m_fCompileAll)
        CleanCompiledDirectory(true);
    return m_fCompileAll;
}

void TStandardMacroFiles::SaveCompilerVersionToIniFile() const
{
    if (m_compiledFolder.isEmpty())
        return;
    QSettings settings(QDir(m_compiledFolder).filePath(kCompilerIni), QSettings::IniFormat);
    settings.setValue(QStringLiteral("General/Version"), Program().ProgramVersion());
    settings.sync();
}

void TStandardMacroFiles::ProjectOpened(const QString &projectPath, const QStringList &macroFiles, int defaultBus)
{
    // Zero or a negative bus keeps the setting as it is.
    if (defaultBus > 0)
        m_defaultBus = defaultBus;
    // Must come before the macros are added: their constructors already look for compiled files in
    // this folder, and outdated ones have to be gone by then.
    DetectRecompileRequired(projectPath);
    for (const QString &name : macroFiles) {
        if (!QFileInfo::exists(name)) {
            if (IOutputTool *output = OutputTool::Current())
                output->PrintToMessagesPane(ZentFormat(Main_OutputFileNotFoundFmt, {name}), 3);
            continue;
        }
        AddProjectMacro(name);
    }
    if (m_saveCompiledMacros) {
        CleanCompiledDirectory(false);
        // Written after the macros were compiled. If opening breaks off after a version change,
        // compiler.ini is still absent and the next opening compiles everything again.
        SaveCompilerVersionToIniFile();
    } else if (!m_compiledFolder.isEmpty()) {
        CleanCompiledDirectory(true);
        // rmdir removes only an empty folder, so one that holds other files stays.
        QDir().rmdir(m_compiledFolder);
    }
    ListChanged();
}

void TStandardMacroFiles::ProjectBeforeClosing()
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        if ((*it)->IsProjectMacroFile()) {
            if (m_runningMacro == it->get())
                m_runningMacro = nullptr;
            (*it)->Stop();
            // erase returns the next element, so the iterator advances only in the other branch.
            // Macros that are not the project's stay in the list.
            it = m_files.erase(it);
        } else {
            ++it;
        }
    }
    // With no folder, CompiledFileName is empty, so macros compiled while no project is open
    // neither read nor write compiled files.
    m_compiledFolder.clear();
    ListChanged();
}
