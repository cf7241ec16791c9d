/*
 * Offers the Subs of the listed macro files as actions, runs them by name and keeps the list in
 * step with the project's files. Triggering an action ends in RunProcedure, the same path a call
 * by name takes. The actions are cached by command name and owned here, while the files and their
 * code belong to the TVBSMacroFiles singleton. That list may be absent, so the methods check for
 * it before use.
 */
#include "veltrix/macros/VBSMacroCommandSource.h"

#include "veltrix/app/CommandShortCuts.h"

#include "common/Format.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFiles.h"

#include <QAction>
#include <QFileInfo>

namespace {
// Shared by all instances and empty until SetActionCreated is called. Actions made before that are
// not reported later.
std::function<void(QAction *)> g_actionCreated;
} // namespace

void TVBSMacroCommandSource::SetActionCreated(std::function<void(QAction *action)> created)
{
    g_actionCreated = std::move(created);
}

TVBSMacroCommandSource::TVBSMacroCommandSource() = default;

TVBSMacroCommandSource::~TVBSMacroCommandSource()
{
    qDeleteAll(m_actions);
}

QList<QAction *> TVBSMacroCommandSource::CommandActions() const
{
    QList<QAction *> actions;
    QHash<QString, QAction *> kept;
    const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    for (int i = 0; list && i < list->Count(); ++i)
        for (const TVBSMacroCommand &c : list->GetItem(i)->Commands()) {
            // When two files offer the same command name, the file that comes first in the list
            // provides the action.
            if (kept.contains(c.name))
                continue;
            // Taking the action out of the cache leaves behind just the commands that no longer
            // exist. With Start and Stop cached and Stop and Reset now listed, Stop is reused,
            // Reset is made, and Start remains to be deleted below. A caller must therefore not
            // keep returned pointers past the next call.
            QAction *a = m_actions.take(c.name);
            if (!a) {
                a = new QAction(c.name);
                a->setObjectName(c.name);
                a->setData(c.tag);
                QObject::connect(a, &QAction::triggered, a, [this, name = c.name] {
                    const_cast<TVBSMacroCommandSource *>(this)->RunProcedure(name, QString());
                });
                // The callback comes before the default shortcut is remembered, so a key it sets
                // is already on the action by then.
                if (g_actionCreated)
                    g_actionCreated(a);
                ICommandSource::RememberDefaultShortcut(a);
            }
            // The hint starts with a bar, which is cut off: "|Starts the motor" becomes "Starts
            // the motor". Reused actions are set again too, because the description may have
            // changed.
            a->setStatusTip(c.hint.mid(1));
            kept.insert(c.name, a);
            actions.append(a);
        }
    qDeleteAll(m_actions);   // commands that are gone
    m_actions = std::move(kept);
    return actions;
}

bool TVBSMacroCommandSource::IsShortCut(const QKeySequence &key) const
{
    return CommandShortCuts::Trigger(CommandActions(), key);
}

bool TVBSMacroCommandSource::RunProcedure(const QString &procedureName, const QString &parameter)
{
    const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    if (!list)
        return false;
    const bool withParameter = !parameter.isEmpty();
    // The parameter selects the Sub by its argument count: with "5" a Sub taking one argument is
    // sought, with an empty text one taking none.
    TVBSMacroFile *file = list->FindMacroProc(procedureName, withParameter ? 1 : 0);
    if (!file || !VBSMacroEditing::SaveBeforeRun(file))
        return false;
    // The text just saved may no longer hold the Sub.
    file = list->FindMacroProc(procedureName, withParameter ? 1 : 0);
    // The last argument asks for a worker run when there is no parameter. A true result then does
    // not mean that the macro has finished.
    return file && file->Run(procedureName, parameter, !withParameter);
}

namespace {

bool IsMacroFileName(const QString &fullName)
{
    // Only the part after the last dot counts, in either case: "Motor.test.VTM" is a macro file.
    return QFileInfo(fullName).suffix().compare(QLatin1String("vtm"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TVBSMacroCommandSource::TakeProject(TProject *project)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    if (!list || !project)
        return;
    project->items().forEach([list](TProjectItem *item) {
        const TVTFile *file = item->objectAs<TVTFile>();
        // A file the list already holds is skipped, so it is not listed a second time as a project
        // macro.
        if (!file || !IsMacroFileName(file->fullName()) || list->FindMacroFile(file->fullName()))
            return;
        if (QFileInfo::exists(file->fullName()))
            list->AddProjectMacro(file->fullName());
        else if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(ZentFormat(Main_OutputFileNotFoundFmt, {file->fullName()}), 3);
    });
}

void TVBSMacroCommandSource::FileAdded(const QString &fullName)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    if (list && IsMacroFileName(fullName) && QFileInfo::exists(fullName) && !list->FindMacroFile(fullName))
        list->AddProjectMacro(fullName);
}

void TVBSMacroCommandSource::FileRemoved(const QString &fullName)
{
    // Names are passed on without an extension check, so the list is also told of files that are
    // no macros.
    if (TVBSMacroFiles *list = TVBSMacroFiles::Instance())
        list->OnProjectRemoveFile(fullName);
}

void TVBSMacroCommandSource::FileRenamed(const QString &oldName, const QString &newName)
{
    if (TVBSMacroFiles *list = TVBSMacroFiles::Instance())
        list->OnProjectRenameFile(oldName, newName);
}

void TVBSMacroCommandSource::ReleaseProject()
{
    if (TVBSMacroFiles *list = TVBSMacroFiles::Instance())
        list->ProjectBeforeClosing();
}
