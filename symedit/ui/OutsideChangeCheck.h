#pragma once
// What the main window does when it becomes active again: whether the open file was changed
// or made read-only by another program. The window supplies the question, the save question
// and the reload; the rules stay here, testable without the window.
//
// A reload must not lose unsaved edits: when the document is modified, Yes first runs the
// save question with Save As (a plain Save would write over the outside change); Cancel there
// keeps the document and records the new time, so the question is not repeated.

#include "symedit/model/SymTypes.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace symedit {

class TOutsideChangeCheck
{
public:
    enum TSaveAnswer { saSaved, saDiscard, saCancel };
    // The confirmation ("...modified outside...reload it?"): true for Yes.
    std::function<bool(const QString &fileName)> AskReload;
    // The save question, saving under a new name on Yes.
    std::function<TSaveAnswer()> SaveAsQuestion;
    // Closes the document without the save question and opens the file again.
    std::function<void()> Reload;

    // Records the file's time now (after loading or saving).
    void Record(const QString &fileName);
    const QDateTime &RecordedTime() const { return m_recorded; }

    // On activation; a check already running (its question shown) is not entered again.
    // Returns the file type the document has afterwards.
    TFileType OnActivation(const QString &fileName, TFileType type, bool modified);

    // Whether the file's time differs from the recorded one (a deleted file: no).
    bool ChangedOutside(const QString &fileName) const;
    // A normal file made read-only outside becomes read-only; a read-only one made writable
    // becomes normal; the other types stay.
    static TFileType CheckFileReadOnly(const QString &fileName, TFileType type);

private:
    void checkChanged(const QString &fileName, bool modified);

    QDateTime m_recorded;
    bool m_fInsideFileCheck = false;
};

} // namespace symedit
