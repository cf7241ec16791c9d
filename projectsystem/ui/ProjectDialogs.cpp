#include "projectsystem/ui/ProjectDialogs.h"

#include "common/controls/OpenSaveFileDialog.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/ui/DlgPackage.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

struct TButtonMap {
    unsigned ours;
    QMessageBox::StandardButton qt;
};

const TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes},         {mbNo, QMessageBox::No},          {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},   {mbAbort, QMessageBox::Abort},    {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},   {mbAll, QMessageBox::YesToAll},   {mbNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll}, {mbHelp, QMessageBox::Help},    {mbClose, QMessageBox::Close},
};

const char *captionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::Warning:
        return "AfxTools_AfxMsgBoxWarning";
    case TMsgDlgType::Error:
        return "AfxTools_AfxMsgBoxError";
    case TMsgDlgType::Information:
        return "AfxTools_AfxMsgBoxInformation";
    case TMsgDlgType::Confirmation:
        return "AfxTools_AfxMsgBoxConfirmation";
    }
    return "AfxTools_AfxMsgBoxError";
}

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::Warning:
        return QMessageBox::Warning;
    case TMsgDlgType::Error:
        return QMessageBox::Critical;
    case TMsgDlgType::Information:
        return QMessageBox::Information;
    case TMsgDlgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QPoint TProjectDialogs::CenterOnHostWindow(const QRect &window, const QSize &form)
{
    return {window.left() + (window.width() - form.width()) / 2, window.top() + (window.height() - form.height()) / 2};
}

QString TProjectDialogs::classicText(const QString &mainInstruction, const QString &text)
{
    if (mainInstruction.isEmpty())
        return text;
    QString first = mainInstruction;
    if (!first.endsWith(QLatin1Char('.')))
        first += QLatin1Char('.');
    return first + QStringLiteral("\r\n\r\n") + text;
}

// Seam: the suite's message box lives in common/ and is being built; until
// it lands this is a Qt message box with the main instruction as its text.
unsigned AfxMessageBoxEx(const QString &mainInstruction, const QString &text, TMsgDlgType type, unsigned buttons,
                         QWidget *owner)
{
    QMessageBox box(owner);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setIcon(iconOf(type));
    box.setText(mainInstruction.isEmpty() ? ProjectTexts::text(captionOf(type)) : mainInstruction);
    box.setInformativeText(text);
    QMessageBox::StandardButtons qtButtons;
    for (const TButtonMap &b : kButtons)
        if (buttons & b.ours)
            qtButtons |= b.qt;
    box.setStandardButtons(qtButtons ? qtButtons : QMessageBox::Ok);
    const int answer = box.exec();
    for (const TButtonMap &b : kButtons)
        if (answer == b.qt && (buttons & b.ours))
            return b.ours;
    return mbCancel;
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

unsigned TProjectDialogs::messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                                     unsigned buttons)
{
    return AfxMessageBoxEx(mainInstruction, text, type, buttons, m_owner);
}

bool TProjectDialogs::runPackageWizard(TPackager &packager)
{
    TPackageDialog dialog(packager, m_owner);
    if (m_owner)
        dialog.move(CenterOnHostWindow(m_owner->frameGeometry(), dialog.size()));
    return dialog.exec() == QDialog::Accepted;
}

void TProjectDialogs::openFolder(const QString &folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
