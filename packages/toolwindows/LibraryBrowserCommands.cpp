/*
 * Carries out the browser's file operations, reaching the user, the project and the application
 * only through the callbacks in m_host. Each callback is tested before use, so an unset one skips
 * its step. Copying ends in AddToProject, which checks the project and the file once more.
 */
#include "packages/toolwindows/LibraryBrowserCommands.h"

#include "packages/toolwindows/ProjectManagerCommands.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "common/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TLibraryBrowserCommands::Delete(const QString &path, bool forGood) const
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const auto &question = forGood ? LibBrws_ConfirmDeleteForGood : LibBrws_ConfirmDelete;
    if (m_host.confirm && !m_host.confirm(ZentGetResourceString(question), path))
        return false;
    // A folder needs removeRecursively because QFile::remove deletes only files; moveToTrash takes
    // both.
    bool done;
    if (!forGood)
        done = QFile::moveToTrash(path);
    else if (info.isDir())
        done = QDir(path).removeRecursively();
    else
        done = QFile::remove(path);
    if (!done && m_host.showError)
        m_host.showError(ZentGetResourceString(LibBrws_ErrorDeleteFile), path);
    return done;
}

bool TLibraryBrowserCommands::AddToProject(const QString &fileName) const
{
    if (!m_host.hasActiveProject || !m_host.hasActiveProject() || !QFileInfo(fileName).isFile())
        return false;
    if (m_host.addToProject)
        m_host.addToProject(fileName);
    // True means a project is active and the file exists; the callback returns nothing, so its
    // outcome is not known here.
    return true;
}

QString TLibraryBrowserCommands::CopyTarget(const QString &projectFolder, const QString &source)
{
    // Only the file name survives: "/lib/sub/Engine.sym" with project folder "/proj" gives
    // "/proj/Engine.sym".
    return QDir(projectFolder).filePath(QFileInfo(source).fileName());
}

bool TLibraryBrowserCommands::CopyAndAddToProject(const QString &source) const
{
    if (!m_host.hasActiveProject || !m_host.hasActiveProject() || !QFileInfo(source).isFile())
        return false;
    // Asked anew on each call, because saveProject below can change the answer from empty to a
    // real folder.
    auto folder = [this] { return m_host.projectFolder ? m_host.projectFolder() : QString(); };
    if (folder().isEmpty()) {
        const QString text = ZentGetResourceString(LibBrws_ProjectHasNoPath1) + QStringLiteral("\n\n") +
                             ZentGetResourceString(LibBrws_ProjectHasNoPath2);
        if (m_host.confirm && m_host.confirm(text, QString()) && m_host.saveProject)
            m_host.saveProject();
        if (folder().isEmpty())
            return false;
    }
    // A target that does not exist has an empty canonical path, which cannot equal that of the
    // existing source, so a first copy goes on to the write below.
    const QString target = CopyTarget(folder(), source);
    // The file lies in the project folder already: copying it onto itself
    // would empty it.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return AddToProject(target);
    if (QFileInfo::exists(target) && m_host.confirm &&
        !m_host.confirm(ZentGetResourceString(LibBrws_FileAlreadyExists), target))
        return false;
    QFile in(source);
    TSaveFile out(target);
    QString error;
    // The tests run in order and stop at the first failure, so commit replaces the target only
    // after the write was accepted.
    if (!in.open(QIODevice::ReadOnly))
        error = in.errorString();
    else if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit())
        error = out.errorString();
    if (!error.isEmpty()) {
        if (m_host.showError)
            m_host.showError(ZentGetResourceString(LibBrws_FileCopyError), error);
        return false;
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return AddToProject(target);
}

QString TLibraryBrowserCommands::StartSymbolEditor(const QString &fileName) const
{
    // Without a programFolder callback the running executable's own folder is used.
    const QString folder = m_host.programFolder ? m_host.programFolder() : QCoreApplication::applicationDirPath();
    const QString error = TProjectManagerCommands::StartSymEditIn(folder, fileName, QString());
    if (!error.isEmpty() && m_host.showError)
        m_host.showError(error, QString());
    return error;
}
