/*
 * Takes a symbol document through a chain of cases, from no open project to a file outside the
 * project folder, and stops at the first that fits. Apply reaches the project, the symbols manager
 * and the program folder through the callbacks of a THost, which ApplicationHost fills from the
 * running application. The copy-or-link question goes to a replaceable presenter or else to a
 * message box, and its answer picks the last steps. A file joins the project before its symbols
 * are updated.
 */
#include "veltrix/symbols/app/SymbolsApply.h"

#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/connections/J1939DefaultSymbols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace SymbolsApply {

namespace {

TAddToProjectPresenter g_presenter;

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// Compares the cleaned texts without regard to case: "D:/Car/sub/../a.sym" equals "d:/car/a.sym".
// The disk is not consulted, so links are not resolved and a relative path never equals its
// absolute form.
bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// Reads the document's name itself, so after a save under a new name the update gets the new one.
// When the project refuses the item, no symbols are updated.
bool addFile(TProject *project, const QString &fullName, const THost &host, TTextDocument *doc)
{
    TProjectItem *item = project->addItem(fullName, TProjectItemKind::File);
    if (!item)
        return false;
    ProjectManagerHost::ShowFile(item);
    host.updateSymbols(fullName, doc->Name());
    return true;
}

} // namespace

void SetAddToProjectPresenter(TAddToProjectPresenter presenter) { g_presenter = std::move(presenter); }

// The box owns its buttons: the pointers written to copy and link are valid only as long as the
// returned box lives.
std::unique_ptr<QMessageBox> MakeAddToProjectBox(QPushButton **copy, QPushButton **link)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, TApplication::Instance() ? TApplication::Instance()->Name() : QString(),
        text(Symbols_AddToProject_Title));
    box->setInformativeText(text(Symbols_AddToProject_Text1) + QStringLiteral("\r\n") +
                            text(Symbols_AddToProject_Text2));
    *copy = box->addButton(text(Symbols_AddToProject_CopyFileButton), QMessageBox::YesRole);
    *link = box->addButton(text(Symbols_AddToProject_AddFileButton), QMessageBox::NoRole);
    box->setEscapeButton(box->addButton(text(Symbols_AddToProject_CancelButton), QMessageBox::RejectRole));
    return box;
}

int AddToProjectDialog()
{
    // The presenter comes before the desktop check, so it can answer where no box could be shown.
    if (g_presenter)
        return g_presenter();
    if (!DesktopAvailable())
        return mrCancel;
    QPushButton *copy = nullptr, *link = nullptr;
    std::unique_ptr<QMessageBox> box = MakeAddToProjectBox(&copy, &link);
    box->exec();
    // Whatever is neither copy nor link, such as Escape, counts as cancel.
    return box->clickedButton() == copy ? mrYes : box->clickedButton() == link ? mrNo : mrCancel;
}

THost ApplicationHost()
{
    THost h;
    // The application and its project are looked up at each call, so a host may be built before a
    // project opens.
    h.project = []() -> TProject * {
        TApplication *app = TApplication::Instance();
        return app && app->IsProjectOpen() ? app->ActiveProject() : nullptr;
    };
    h.mayAsk = [](TTextDocument *doc) {
        TDocuments *docs = TDocuments::Instance();
        if (!docs)
            return false;
        for (int i = 0; i < docs->GetCount(); ++i)
            if (docs->GetDocument(i) == doc)
                return true;
        return false;
    };
    h.updateSymbols = [](const QString &fullName, const QString &documentName) {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->InternalUpdateSymbols(fullName, documentName);
    };
    h.programDir = [] { return TApplication::GetProgramDir(); };
    return h;
}

bool Apply(TTextDocument *doc, const THost &host)
{
    if (!doc)
        return false;
    TProject *project = host.project ? host.project() : nullptr;
    const bool mayAsk = host.mayAsk && host.mayAsk(doc);
    if (!project) {
        if (mayAsk)
            AfxMessageBox(text(Symbols_NoProject), text(Symbols_CreateProjectAndConnectionBeforeApplyingFile),
                          mtWarning, MsgButtons({mbOK}));
        return false;
    }
    // The cases below compare paths, so a document without one must be saved first; if that fails,
    // nothing is applied.
    if (doc->FullName().isEmpty() && !doc->SaveDocument())
        return false;
    const QString fullName = doc->FullName();
    if (project->containsFile(fullName)) {
        host.updateSymbols(fullName, doc->Name());
        return true;
    }
    const QFileInfo info(fullName);
    // Only the folder itself counts: with the project in "D:/Car", "D:/Car/eng.sym" is added
    // without a question, while "D:/Car/sub/eng.sym" goes on to the cases below.
    if (samePath(info.absolutePath(), project->path()))
        return addFile(project, fullName, host, doc);
    // The program's own J1939 defaults are applied without becoming a project item, hence the
    // false although the update ran.
    if (samePath(fullName, J1939DefaultSymbols::PathIn(host.programDir()))) {
        host.updateSymbols(fullName, doc->Name());
        return false;
    }
    if (!mayAsk)
        return false;
    switch (AddToProjectDialog()) {
    case mrYes: {
        // A copy needs a target folder, so a project without one is offered for saving. The path
        // is tested again afterwards because the user may decline or the save may not yield one.
        if (project->path().isEmpty() &&
            AfxMessageBox(text(Symbols_ProjectHasNoPath), mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes) {
            const QString none;
            const bool prompt = false;
            project->save(&none, &prompt);
        }
        if (project->path().isEmpty())
            return false;
        const QString target = QDir(project->path()).filePath(info.fileName());
        if (QFileInfo::exists(target) &&
            AfxMessageBox(text(Symbols_FileAlreadyExists), target, mtWarning, MsgButtons({mbYes, mbNo})) != mrYes)
            return false;
        if (doc->SaveDocumentAs(target))
            addFile(project, doc->FullName(), host, doc);
        // False even after a successful copy: true is kept for files that were in the project or
        // its folder beforehand.
        return false;
    }
    case mrNo:
        DebugOut(QStringLiteral("SymbolsLanguage.Apply"), QStringLiteral("ActiveProject.ProjectItems.AddItem..."));
        if (TProjectItem *item = project->items().addFile(fullName)) {
            DebugOut(QStringLiteral("SymbolsLanguage.Apply"), QStringLiteral("ActiveProject.ProjectItems.AddItem OK"));
            ProjectManagerHost::ShowFile(item);
            host.updateSymbols(fullName, doc->Name());
        }
        return false;
    default:
        return false;
    }
}

} // namespace SymbolsApply
