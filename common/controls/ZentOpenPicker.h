#pragma once

#include <QPushButton>
#include <QStringList>

// A push button that chooses a file to open: a click runs the open dialog
// (TOpenSaveFileDialog, so tests answer it through its presenter) on
// FileName ("Untitled" in the folder when FileName names a folder), and a
// choice sets FileName and Files and raises OnChange.
class TzentOpenPicker : public QPushButton
{
    Q_OBJECT
public:
    explicit TzentOpenPicker(QWidget *parent = nullptr);

    QString FileName;
    QString Filter;      // "Log (*.log)|*.log|All Files (*.*)|*.*"
    QString DefaultExt;
    bool FileMustExist = false;
    bool AllowMultiSelect = false;
    // Every file of the last choice.
    const QStringList &Files() const { return m_files; }
    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }
    // What a click does; true when a file was chosen.
    bool Pick();

signals:
    void OnChange();

private:
    QStringList m_files;
};
