// Applying a symbol-file document: it joins the open project (added when
// it lies in the project folder, else copied there or linked where it is,
// as the user chooses) and the symbols manager applies it to the
// connections. The questions go through a presenter so that tests and
// programs without a user answer them.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QPushButton;
class TProject;
class TTextDocument;

namespace SymbolsApply {

// The copy-or-link question: mrYes (copy), mrNo (link) or mrCancel.
using TAddToProjectPresenter = std::function<int()>;
void SetAddToProjectPresenter(TAddToProjectPresenter presenter);
int AddToProjectDialog();
// The question's box with its copy and link buttons (and Cancel).
std::unique_ptr<QMessageBox> MakeAddToProjectBox(QPushButton **copy, QPushButton **link);

// What applying needs of the program; the default is the application's.
struct THost {
    std::function<TProject *()> project;
    // The document is one of the open documents and they are not being
    // compared with the files on disk (questions may be asked).
    std::function<bool(TTextDocument *)> mayAsk;
    std::function<void(const QString &fullName, const QString &documentName)> updateSymbols;
    std::function<QString()> programDir;  // with a trailing '/'
};
THost ApplicationHost();

// True when the file was already in the project or lay in its folder.
bool Apply(TTextDocument *doc, const THost &host);

} // namespace SymbolsApply
