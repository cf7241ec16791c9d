/*
 * A click and a direct call to Pick() take the same path: the dialog is loaded from the public
 * fields, and only an accepted, non-empty choice is written back.
 */
#include "common/controls/ZentOpenPicker.h"

#include "common/controls/OpenSaveFileDialog.h"

TzentOpenPicker::TzentOpenPicker(QWidget *parent) : QPushButton(QStringLiteral("Open"), parent)
{
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Pick(); });
}

bool TzentOpenPicker::Pick()
{
    TOpenSaveFileDialog dialog(this);
    dialog.FileName = FileName;
    // Only the dialog's copy gets the name, so cancelling leaves a folder in FileName as it was.
    if (FileName.endsWith(QLatin1Char('\\')) || FileName.endsWith(QLatin1Char('/')))
        dialog.FileName += QStringLiteral("Untitled");
    dialog.Filter = Filter;
    dialog.DefaultExt = DefaultExt;
    dialog.Options = osHideReadOnly | (FileMustExist ? osMustExist : 0) | (AllowMultiSelect ? osAllowMultiSelect : 0);
    if (!dialog.DoFileOpen() || dialog.FileName.isEmpty())
        return false;
    FileName = dialog.FileName;
    // Set before OnChange, so a slot already reads the new choice; without a list from the dialog,
    // Files holds the one name.
    m_files = dialog.Files.isEmpty() ? QStringList {dialog.FileName} : dialog.Files;
    update();
    emit OnChange();
    return true;
}
