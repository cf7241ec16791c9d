#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Options of the open and save dialogs.
enum TOpenSaveFileOption {
    osMustExist = 1, osOverwritePrompt = 2, osNoChangeDir = 4, osReadOnly = 8, osHideReadOnly = 16,
    osNoReadOnlyReturn = 32, osAllowMultiSelect = 64
};
using TOpenSaveFileOptions = int;

// A thin object over the desktop's open and save dialogs. Filter is pairs of
// description and pattern separated by "|" ("Symbol files|*.sym|All files (*.*)|*.*");
// FilterIndex counts from 1.
class TOpenSaveFileDialog
{
public:
    explicit TOpenSaveFileDialog(QWidget *parent) : m_parent(parent) {}

    bool DoFileOpen();
    bool DoFileSave();

    TOpenSaveFileOptions Options = osHideReadOnly;
    QString FileName;
    QString DefaultExt;
    QString InitialDir;
    QString Filter;
    QString Title;
    // Every file chosen (osAllowMultiSelect); FileName is the first of them.
    QStringList Files;
    // The open dialog's read-only box (shown unless osHideReadOnly): preset
    // from osReadOnly; ticked when the dialog closes, it adds osReadOnly.
    bool ReadOnlyTicked = false;
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }

    // The "|" filter as Qt name filters ("Symbol files (*.sym)").
    static QStringList NameFilters(const QString &filter);

    // Answers the dialogs in place of the desktop's (tests, hosts without a
    // user): true for OK, with FileName set. Returns the previous one; an
    // empty presenter brings the desktop's dialogs back. Main thread only.
    using TPresenter = std::function<bool(TOpenSaveFileDialog &dialog, bool save)>;
    static TPresenter SetPresenter(TPresenter presenter);
    // False without a presenter and without a desktop: nobody could choose.
    static bool CanBeAnswered();

    // A file that may not be returned under osNoReadOnlyReturn: it exists
    // and is read-only, or its folder cannot be written.
    static bool IsReadOnlyReturn(const QString &fileName);

private:
    bool run(bool save);
    bool choose(bool save);

    QWidget *m_parent;
    int m_filterIndex = 1;
};
