/*
 * Owns the list of macro files through one global object; files are added, found, reloaded and
 * dropped here. Initialize must run before Instance gives anything but null; InitializeFromPath
 * then fills the list, first from the registry and then from the folder. The list holds
 * unique_ptrs, so the pointers handed out stay good while it grows and die when their file is
 * removed or the list is cleared. Searches take the first match in list order and return null or
 * -1 without one.
 */
#include "veltrix/macros/VBSMacroFiles.h"

#include "common/Format.h"
#include "common/SaveFile.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

std::unique_ptr<TVBSMacroFiles> g_list;

// Shares its key with the values named by file paths; it is written as an integer, which keeps it
// out of the file entries.
const QString kReload = QStringLiteral("Reload");

} // namespace

void TVBSMacroFiles::Initialize()
{
    if (!g_list)
        g_list = std::make_unique<TVBSMacroFiles>();
}

void TVBSMacroFiles::Cleanup()
{
    // reset empties g_list before it destroys the list, so Instance() already returns null while
    // the files are being destroyed.
    g_list.reset();
}

TVBSMacroFiles *TVBSMacroFiles::Instance()
{
    return g_list.get();
}

TVBSMacroFiles::~TVBSMacroFiles()
{
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey), true))
        reg.WriteInteger(kReload, int(m_reloadMode));
    Clear();
}

TVBSMacroFile *TVBSMacroFiles::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_files[size_t(index)].get() : nullptr;
}

bool TVBSMacroFiles::IsEnabledValue(const QString &data)
{
    // "1" counts as enabled; "0", "01" and an empty text do not.
    return !data.isEmpty() && !data.startsWith(QLatin1Char('0'));
}

void TVBSMacroFiles::InitializeFromPath(const QString &folder)
{
    m_reloadMode = rmAsk;
    // Collected first and applied after reg is gone, so that files are created and enabled outside
    // the walk over the key's values.
    QList<QPair<QString, bool>> recorded;
    {
        TRegistry reg;
        if (reg.OpenKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey), true)) {
            if (reg.ValueExists(kReload)) {
                const int mode = reg.ReadIntegerDef(kReload, rmAsk);
                // A stored number outside 0 to 2, such as 5, falls back to rmAsk.
                m_reloadMode = mode >= rmAlways && mode <= rmAsk ? TMacrosReloadMode(mode) : rmAsk;
            }
            for (const QString &name : reg.GetValueNames()) {
                if (reg.GetDataType(name) != TRegDataType::rdString)
                    continue;
                if (QFileInfo::exists(name))
                    recorded.append({name, IsEnabledValue(reg.ReadString(name))});
                else
                    reg.DeleteValue(name);
            }
        }
    }
    for (const auto &[path, enabled] : recorded)
        AddMacro(path)->SetEnabled(enabled);
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.vtm")}, QDir::Files, QDir::Name)) {
        // A file already taken from the registry keeps the state recorded there; without this
        // check it would be listed twice and recorded anew as disabled.
        if (FindMacroFile(info.absoluteFilePath()))
            continue;
        AddMacro(info.absoluteFilePath())->SaveEnabledState();
    }
}

TVBSMacroFile *TVBSMacroFiles::AddMacro(const QString &path)
{
    // Duplicates are not tested for: a caller that may hold a listed path must look it up first,
    // as InitializeFromPath does.
    m_files.push_back(std::make_unique<TVBSMacroFile>(path));
    return m_files.back().get();
}

TVBSMacroFile *TVBSMacroFiles::AddProjectMacro(const QString &path)
{
    TVBSMacroFile *file = AddMacro(path);
    // Set before enabling, so that the project flag is in place when the code is loaded;
    // ProjectBeforeClosing later finds the file by it.
    file->SetProjectMacroFile(true);
    file->SetEnabled(true);
    return file;
}

void TVBSMacroFiles::RemoveMacro(TVBSMacroFile *file)
{
    // Erasing destroys the file, so the caller's pointer is dead afterwards. A pointer the list
    // does not hold changes nothing.
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        if (it->get() == file) {
            m_files.erase(it);
            return;
        }
}

void TVBSMacroFiles::ProjectBeforeClosing()
{
    std::erase_if(m_files, [](const auto &f) { return f->IsProjectMacroFile(); });
}

void TVBSMacroFiles::OnProjectRenameFile(const QString &oldPath, const QString &newPath)
{
    for (const auto &f : m_files)
        if (f->FullName() == oldPath)
            f->SetFullName(newPath);
}

void TVBSMacroFiles::OnProjectRemoveFile(const QString &path)
{
    for (const auto &f : m_files)
        if (f->IsProjectMacroFile() && f->FullName().compare(path, Qt::CaseInsensitive) == 0) {
            RemoveMacro(f.get());
            // The erase has invalidated f and the loop's iterators, so the loop must not go on.
            return;
        }
}

int TVBSMacroFiles::IndexOf(const QString &name) const
{
    // Both names of one file are compared before the next file, so an earlier display name wins
    // over a later full path.
    for (int i = 0; i < Count(); ++i) {
        const TVBSMacroFile *f = m_files[size_t(i)].get();
        if (f->FullName().compare(name, Qt::CaseInsensitive) == 0
            || f->DisplayName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TVBSMacroFile *TVBSMacroFiles::Item(const QVariant &index) const
{
    switch (index.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
        return GetItem(index.toInt() - 1);
    case QMetaType::QString:
        return GetItem(IndexOf(index.toString()));
    case QMetaType::QVariant: {
        const QString text = index.value<QVariant>().toString();
        bool ok = false;
        const int n = text.toInt(&ok);
        // A nested "2" gives the second file, while "0" and "2nd" are looked up as names. A plain
        // string "2" stays a name.
        return ok && n != 0 ? GetItem(n - 1) : GetItem(IndexOf(text));
    }
    default:
        return nullptr;
    }
}

TVBSMacroFile *TVBSMacroFiles::FindMacro(const QString &displayName) const
{
    for (const auto &f : m_files)
        if (f->DisplayName().compare(displayName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TVBSMacroFile *TVBSMacroFiles::FindMacroFile(const QString &path) const
{
    for (const auto &f : m_files)
        if (f->FullName().compare(path, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TVBSMacroFile *TVBSMacroFiles::FindMacroProc(const QString &subName, int argCount) const
{
    for (const auto &f : m_files)
        if (f->IsEnabled() && f->ContainsProc(subName, argCount))
            return f.get();
    return nullptr;
}

const TVBSMacroCommand *TVBSMacroFiles::FindAction(const QString &name, TVBSMacroFile **file) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto &f : m_files)
        for (const TVBSMacroCommand &c : f->Commands())
            if (c.name == name) {
                if (file)
                    *file = f.get();
                // c is an element of the file's own command list, so the pointer holds only until
                // that list changes or the file goes.
                return &c;
            }
    return nullptr;
}

void TVBSMacroFiles::CheckFileDates()
{
    // any_of stops at the first changed file: one is enough to reload the whole list or to ask a
    // single question.
    const bool changed = std::any_of(m_files.begin(), m_files.end(),
                                     [](const auto &f) { return f->IsEnabled() && f->CheckFileDateModified(); });
    if (!changed || m_reloadMode == rmNever)
        return;
    if (m_reloadMode == rmAsk
        && !TVBSMacroHost::Instance().Ask(ZentGetResourceString(VBSMacro_MacrosModified), TVBSMacroHost::btYesNo)) {
        // After a No the dates of all files are renewed, since the search above did not tell which
        // others had changed.
        for (const auto &f : m_files)
            f->UpdateFileDate();
        return;
    }
    ReloadAll();
}

void TVBSMacroFiles::ReloadAll()
{
    for (const auto &f : m_files)
        f->Update();
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    if (host.refreshMacroList)
        host.refreshMacroList();
}

bool TVBSMacroFiles::ReloadFile(const QString &fullName)
{
    TVBSMacroFile *file = FindMacroFile(fullName);
    if (!file)
        return false;
    // Update replaces the text and the code module, so the run is stopped before that.
    file->Stop();
    file->Update();
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    if (host.refreshMacroList)
        host.refreshMacroList();
    return true;
}

QStringList TVBSMacroFiles::NewFileHeader(const QString &description)
{
    const QString rule = QLatin1Char('\'') + QString(78, QLatin1Char('-'));
    return {rule,
            QStringLiteral("'FILE DESCRIPTION: ")
                + (description.isEmpty() ? ZentGetResourceString(VBSMacro_NoDescription) : description),
            rule};
}

TVBSMacroFile *TVBSMacroFiles::NewMacroFile(const QString &name, const QString &description, const QString &folder,
                                            QString *error)
{
    // The name becomes part of a path: only a plain file name may.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String(".."))) {
        if (error)
            *error = ZentFormat(VBSMacro_InvalidFileNameFmt, {name});
        return nullptr;
    }
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    const QString dir = NewFileFolder(folder);
    const QString path = QDir(dir).absoluteFilePath(name + QStringLiteral(".vtm"));
    // listed may be a file of the same display name in another folder: after a Yes it leaves the
    // list, but its text on disk stays, because only path is written here.
    TVBSMacroFile *listed = FindMacro(name);
    if (!listed)
        listed = FindMacroFile(path);
    // A file on disk is asked for as a listed one is: replacing it loses its text.
    if (listed || QFileInfo::exists(path)) {
        if (!host.Ask(name + QStringLiteral("\r\n\r\n") + ZentGetResourceString(VBSMacro_MacroFileExists),
                      TVBSMacroHost::btYesNo))
            return nullptr;
        if (listed)
            RemoveMacro(listed);
    }
    TSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(NewFileHeader(description).join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8());
        if (out.commit())
            return AddMacro(path);
    }
    // Reached only when opening or committing failed; a declined question returns earlier and
    // leaves error untouched.
    if (error)
        *error = ZentFormat(VBSMacro_NewFileFailedFmt, {QDir::toNativeSeparators(path), out.errorString()});
    return nullptr;
}

QString TVBSMacroFiles::NewFileFolder(const QString &folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    // A project saved before its macro folder was made still gets its macros
    // there; only a folder that cannot be made falls back to the program's.
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        dir = QCoreApplication::applicationDirPath();
    return dir;
}
