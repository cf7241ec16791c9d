// The parts that the add-in manager and the VBS macro manager share below
// their file lists: the right-aligned Add and Remove buttons, the read-only
// description and the group that shows a file's location.
#pragma once

#include <QString>

class QBoxLayout;
class QGroupBox;
class QPlainTextEdit;
class QWidget;
class TzentButton;
class TzentLabel;

namespace FileListParts {

// Adds a row with Add and Remove (Remove starts disabled) to layout.
void AddAddRemoveRow(QBoxLayout *layout, QWidget *parent, const QString &addText, const QString &removeText,
                     TzentButton *&add, TzentButton *&remove);

// A read-only description in the dialog's face colour, out of the tab order.
QPlainTextEdit *CreateDescription(QWidget *parent, const QString &objectName, int height);

// Adds the location group to layout; the label shows the path.
void AddLocationGroup(QBoxLayout *layout, QWidget *parent, const QString &title, QGroupBox *&group,
                      TzentLabel *&label);

} // namespace FileListParts
