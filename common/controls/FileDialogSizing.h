#pragma once
// Qt's own file dialog, which the programs get where the desktop offers no
// file dialog of its own, opens at a size that cuts its size, type and date
// columns ("516...tes", "18 Dec...:30"). Installed once per program, this
// gives every such dialog room for its columns when it is shown, and widens
// the columns to their texts when a folder's entries have been read.

class QApplication;
class QFileDialog;
class QSize;

namespace FileDialogSizing {

// Watches the application's dialogs from now on.
void Install(QApplication &app);

// The least size of a file dialog for its font, within the room on its screen.
QSize LeastSize(const QFileDialog &dialog);

} // namespace FileDialogSizing
