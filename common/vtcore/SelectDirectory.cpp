#include "common/vtcore/SelectDirectory.h"

#include "platform/win/ShellFolders.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString SelectDirectoryStartFolder(const QString &folder)
{
    if (!folder.isEmpty()) {
        QString candidate = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        // Stop at the root, which always exists for an absolute path; a
        // relative path that runs out of parents falls through to documents.
        while (!candidate.isEmpty() && candidate != QLatin1String(".")) {
            if (QFileInfo(candidate).isDir())
                return QFileInfo(candidate).absoluteFilePath();
            const QString parent = QFileInfo(candidate).path();
            if (parent == candidate)
                break;
            candidate = parent;
        }
    }
    return platform::ShellFolders::path(platform::ShellFolders::Documents);
}

bool SelectDirectory(const QString &caption, QString &folder, QWidget *parent)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption, SelectDirectoryStartFolder(folder),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = QDir::cleanPath(chosen);
    return true;
}
