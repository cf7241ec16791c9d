/*
 * Opens macro files in the text editor, places the caret and appends new Subs. The functions that
 * take a path go through Open and then work on the document's editor, which may be null, in which
 * case the caret is left alone. Appending works with or without an editor. SaveBeforeRun is the
 * step between the editor and a run: it settles unsaved changes before the Sub starts.
 */
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroLayout.h"

#include "common/ZentResourceStrings.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroFile.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"
#include "veltrix/macros/VBSMacroLanguage.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QScrollBar>

namespace VBSMacroEditing {

namespace {

void FocusEditor(TTextDocument *doc)
{
    if (TPlusMemo *memo = doc->Editor())
        memo->setFocus();
}

// Line index (0-based) of the first line of the appended block.
int AppendLines(TTextDocument *doc, const QStringList &lines)
{
    if (TPlusMemo *memo = doc->Editor()) {
        // The line count before appending is also the 0-based index of the first new line; callers
        // count their caret position from it.
        const int first = memo->LineCount();
        for (const QString &line : lines)
            memo->appendPlainText(line);
        return first;
    }
    QStringList all = doc->Lines();
    const int first = int(all.size());
    all << lines;
    doc->SetText(all.join(QLatin1Char('\n')));
    // Without an editor the whole text is replaced, and the document is marked as changed
    // explicitly.
    doc->SetIsSaved(false);
    return first;
}

} // namespace

TTextDocument *Open(const QString &fullName)
{
    TDocuments *docs = TDocuments::Instance();
    auto *doc = qobject_cast<TTextDocument *>(docs ? docs->DoFileOpen(fullName, true) : nullptr);
    if (doc && doc->HasWindow() && !doc->ActiveWindow())
        doc->CreateNewWindow();
    return doc;
}

TTextDocument *OpenAt(const QString &fullName, int line, int column)
{
    TTextDocument *doc = Open(fullName);
    TPlusMemo *memo = doc ? doc->Editor() : nullptr;
    if (!memo || line < 1)
        return doc;
    // The line above the caret stays in view, so that the reader sees
    // where the statement begins.
    memo->MoveCaret(qMax(0, line - 2), 0, false);
    memo->MoveCaret(line - 1, column >= 1 ? column - 1 : 0, false);
    FocusEditor(doc);
    return doc;
}

TTextDocument *EditMacro(const QString &fullName, const QString &subName)
{
    TTextDocument *doc = Open(fullName);
    if (!doc)
        return nullptr;
    const int line = TVBSMacroFile::GetProcLine(doc->Lines(), subName);
    // GetProcLine counts from 0, so 0 is a valid hit on the first line; a negative result leaves
    // the caret where it is.
    if (line >= 0 && doc->Editor()) {
        doc->Editor()->MoveCaret(line, 0, false);
        FocusEditor(doc);
    }
    return doc;
}

TTextDocument *EditSubBody(const QString &fullName, const QString &subName)
{
    TTextDocument *doc = Open(fullName);
    if (!doc)
        return nullptr;
    const VBSMacroLayout::TTextPosition at = VBSMacroLayout::SubBodyPosition(doc->Lines(), subName);
    if (at.line >= 0 && doc->Editor()) {
        doc->Editor()->MoveCaret(at.line, at.column, false);
        FocusEditor(doc);
    }
    return doc;
}

QStringList NewSubLines(const QString &name, const QString &description, bool indentToDo)
{
    QString sub = name;
    // "Start Motor" becomes Start_Motor. BindProcedures splits names at the underscore, so a name
    // made of an event source such as Application and a known event is bound to that event and not
    // listed as a command.
    sub.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString toDo = ZentGetResourceString(VBSMacro_ToDo);
    // The order of these lines is fixed for the callers, which reach the to-do line by its offset
    // of 4 from the first.
    return {QString(),
            QStringLiteral("Sub %1()").arg(sub),
            QStringLiteral("'DESCRIPTION: %1")
                .arg(description.isEmpty() ? ZentGetResourceString(VBSMacro_NoDescription) : description),
            QString(),
            indentToDo ? QLatin1Char('\t') + toDo : toDo,
            QStringLiteral("End Sub")};
}

bool AddNewMacro(TVBSMacroFile *file, const QString &name, const QString &description)
{
    TTextDocument *doc = file ? Open(file->FullName()) : nullptr;
    if (!doc)
        return false;
    try {
        // Earlier changes are saved before anything is appended, so a failure here leaves the text
        // without the new Sub.
        if (!doc->IsSaved() && !doc->SaveDocument())
            return false;
        const int first = AppendLines(doc, NewSubLines(name, description, false));
        // Must succeed before the Update below, which reads the file from disk and not from the
        // editor.
        if (!doc->SaveDocument())
            return false;
        // Puts the caret on the to-do line. In a text of 20 lines the block starts at index 20,
        // the Sub statement is at 21 and the to-do at 24.
        if (TPlusMemo *memo = doc->Editor())
            memo->MoveCaret(first + 4, 0, false);
    } catch (const std::exception &) {
        return false;
    }
    file->Update();
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    // Comes after Update, so that the macro box is filled from commands that already include the
    // new Sub.
    if (host.refreshMacroList)
        host.refreshMacroList();
    return true;
}

bool AddMacro(TTextDocument *doc)
{
    // Keeps VBS lines out of text documents of another language.
    if (!doc || doc->GetLanguage().compare(QLatin1String(TVBSMacro::kName), Qt::CaseInsensitive) != 0)
        return false;
    QString name, description;
    // A name of nothing but blanks is treated like a cancelled question.
    if (!TVBSMacroHost::Instance().AskNewMacro(0, &name, &description) || name.trimmed().isEmpty())
        return false;
    const int first = AppendLines(doc, NewSubLines(name, description, true));
    if (TPlusMemo *memo = doc->Editor()) {
        memo->MoveCaret(first + 3, 0, false);
        memo->MoveCaret(first + 3, memo->Line(first + 3).size(), true);
    }
    return true;
}

bool SaveBeforeRun(TVBSMacroFile *file)
{
    TDocuments *docs = TDocuments::Instance();
    TDocument *doc = docs && file && !file->FullName().isEmpty() ? docs->Find(file->FullName()) : nullptr;
    // A null file, an empty path or a file that is not open gives no document, so there is nothing
    // to save and the run may go on.
    if (!doc || doc->IsSaved())
        return true;
    // No also returns true: the changes stay in the editor and the file on disk is left as it is.
    if (!TVBSMacroHost::Instance().Ask(ZentFormat(VBSMacro_SaveBeforeRunFmt, {doc->Name()}), TVBSMacroHost::btYesNo))
        return true;
    if (!doc->SaveDocument())
        return false;
    // The run takes the procedures of the saved text.
    if (TVBSMacroFiles *list = TVBSMacroFiles::Instance())
        list->ReloadFile(file->FullName());
    // The reload may have changed which Subs exist, which is why RunProcedure looks its Sub up
    // again after this call.
    return true;
}

} // namespace VBSMacroEditing
