// The open and save file dialogs of the document layer, behind one seam so
// that tests (and a host without a user) answer them. The default shows a
// QFileDialog with the main window as parent.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct TFileDialogRequest {
    bool save = false;
    QString filter;          // "name|pattern|name|pattern..."
    QString initialDir;
    QString defaultExt;      // ".sym"
    QString fileName;        // proposed name; the chosen one afterwards
    int filterIndex = 1;     // counted from 1, the chosen entry afterwards
    bool readOnly = false;   // open: the read-only box was ticked
    QString title;           // empty: the desktop's own
};

namespace FileDialogs {

using TPresenter = std::function<bool(TFileDialogRequest &request)>;
// Installs a presenter and returns the previous one; empty restores the default.
TPresenter SetPresenter(TPresenter presenter);
// False when the user cancelled.
bool Execute(TFileDialogRequest &request);
// False when nobody could answer a dialog (no presenter, no desktop).
bool CanBeAnswered();

// "name|pattern|..." to the dialog's "name (pattern);;..." list.
QString ToQtFilter(const QString &filter);

} // namespace FileDialogs
