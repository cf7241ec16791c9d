#pragma once

#include <QString>

class QWidget;

// Lets the user choose a folder. The dialog opens at `folder`, or at its
// nearest existing parent, or at the user's documents when none of it exists.
// True with `folder` set to the chosen folder; false, `folder` unchanged, when
// the user cancelled.
bool SelectDirectory(const QString &caption, QString &folder, QWidget *parent = nullptr);

// The folder the dialog opens at for `folder` (see above).
QString SelectDirectoryStartFolder(const QString &folder);
