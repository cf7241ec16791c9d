/*
 * Answers the project code's requests for user input with Qt dialogs parented to one owner window,
 * and hands the results back as plain values; a cancelled file or folder prompt yields an empty
 * string.
 */
#include "projectsystem/ui/ProjectDialogs.h"

#include "common/controls/OpenSaveFileDialog.h"
#include "projectsystem/ui/DlgPackage.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

// A window at left 100 and 800 wide puts a form 520 wide at 100 + 280 / 2 = 240. A form wider than
// the window starts left of it.
QPoint TProjectDialogs::CenterOnHostWindow(const QRect &window, const QSize &form)
{
    return {window.left() + (window.width() - form.width()) / 2, window.top() + (window.height() - form.height()) / 2};
}

QString TProjectDialogs::askSaveFileName(const QString &startFolder, const QString &fileName, const QString &filter,
                                         const QString &defaultExtension)
{
    TOpenSaveFileDialog dialog(m_owner);
    dialog.Options = osOverwritePrompt | osHideReadOnly;
    dialog.InitialDir = startFolder;
    dialog.FileName = fileName;
    dialog.Filter = filter;
    dialog.DefaultExt = defaultExtension;
    return dialog.DoFileSave() ? dialog.FileName : QString();
}

QString TProjectDialogs::askDirectory(const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(m_owner, QString(), startFolder, QFileDialog::ShowDirsOnly);
}

int TProjectDialogs::messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                                TMsgDlgButtons buttons)
{
    return AfxMessageBox(mainInstruction, text, type, buttons);
}

bool TProjectDialogs::runPackageWizard(TPackager &packager)
{
    TPackageDialog dialog(packager, m_owner);
    // The wizard fixes its size in its constructor, so it can be centred before exec(). Without an
    // owner the position is left to Qt.
    if (m_owner)
        dialog.move(CenterOnHostWindow(m_owner->frameGeometry(), dialog.size()));
    return dialog.exec() == QDialog::Accepted;
}

void TProjectDialogs::openFolder(const QString &folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
