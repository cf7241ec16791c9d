#include "veltrix/stdmacros/app/StandardMacrosStartup.h"

#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSelectBus.h"
#include "platform/com/ComObject.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/ProjectParticipant.h"
#include "veltrix/app/RegisteredManager.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/stdmacros/MacroDocTemplate.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StdMacroLanguage.h"
#include "veltrix/stdmacros/app/StandardMacroAppProgram.h"
#include "veltrix/stdmacros/ui/StandardMacrosRegistration.h"
#include "veltrix/ui/main/MacroList.h"

#include <QFileInfo>

#include <memory>

namespace {

bool isStandardMacroFile(const QString &fullName)
{
    return QFileInfo(fullName).suffix().compare(QLatin1String("mcr"), Qt::CaseInsensitive) == 0;
}

void updateMacroBox()
{
    TApplication *app = TApplication::Instance();
    if (IMainWindow *main = app ? app->GetMainWnd() : nullptr)
        main->UpdateMacroList();
}

// The project's standard macro files.
class TStandardMacroParticipant final : public IProjectParticipant
{
public:
    void TakeProject(TProject *project) override
    {
        if (TStandardMacroFiles *files = TStandardMacroFiles::Instance(); files && project)
            files->ProjectOpened(project->path(), StandardMacrosStartup::ProjectMacroFiles(project),
                                 StandardMacrosStartup::ProjectDefaultBus(project));
    }
    void ReleaseProject() override
    {
        if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
            files->ProjectBeforeClosing();
    }
    void FileAdded(const QString &fullName) override
    {
        TStandardMacroFiles *files = TStandardMacroFiles::Instance();
        if (!files || !isStandardMacroFile(fullName) || files->FindMacroFile(fullName) || !QFileInfo::exists(fullName))
            return;
        files->AddProjectMacro(fullName);
        files->ListChanged();
    }
    void FileRemoved(const QString &fullName) override
    {
        if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
            files->RemoveProjectMacro(fullName);
    }
    void FileRenamed(const QString &oldName, const QString &newName) override
    {
        if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
            if (TStandardMacroFile *file = files->FindMacroFile(oldName))
                file->SetFullName(newName);
    }
};

// Symbol files coming and going change what symbol names mean.
class TStandardMacroEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        if (kind == evOnDocumentSave) {
            documentSaved(subject);
            return;
        }
        if (kind != evOnSymbolsActivate && kind != evOnSymbolsDeactivate)
            return;
        if (TStandardMacroFiles *files = TStandardMacroFiles::Instance()) {
            files->SymbolsChanged();
            files->ListChanged();
        }
    }

private:
    // The program's own editor wrote a macro file: the macro takes the new
    // text now, so that the next run does not take the save for a change
    // made outside. A running macro keeps its text until it ends.
    static void documentSaved(QObject *subject)
    {
        auto *object = qobject_cast<TAutoDocument *>(subject);
        TDocument *doc = object ? object->Document() : nullptr;
        TStandardMacroFiles *files = TStandardMacroFiles::Instance();
        TStandardMacroFile *file = doc && files ? files->FindMacroFile(doc->FullName()) : nullptr;
        if (!file || files->RunningMacro() == file)
            return;
        file->Update();
        files->ListChanged();
    }
};

std::unique_ptr<TStandardMacroAppProgram> g_program;
std::unique_ptr<TStandardMacroParticipant> g_participant;
TStandardMacroEvents g_events;
// What the macro box is told when the run it started ends: also after a
// stop, which the list itself does not report.
std::function<void()> g_finished;

// ---- the macro box ----

QList<TMacroEntry> entries()
{
    QList<TMacroEntry> list;
    if (TStandardMacroFiles *files = TStandardMacroFiles::Instance())
        for (const TStandardMacroFiles::TEntry &e : files->Entries())
            list.append({e.name, e.valid ? TMacroEntry::mkStandard : TMacroEntry::mkStandardInvalid, e.file});
    return list;
}

bool start(const TMacroEntry &entry, const QString &, std::function<void()> finished)
{
    g_finished = std::move(finished);
    if (StartStandardMacro(entry.name, [] {
            if (auto f = std::exchange(g_finished, {}))
                f();
        }))
        return true;
    g_finished = {};
    return false;
}

void stop()
{
    StopStandardMacro();
    if (auto f = std::exchange(g_finished, {}))
        f();
}

bool edit(const TMacroEntry &entry)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    TStandardMacroFile *file = files ? files->FindMacro(entry.name) : nullptr;
    TDocuments *docs = TDocuments::Instance();
    return file && docs && docs->DoFileOpen(file->FullName(), true) != nullptr;
}

bool reload(const QString &fullName)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    TStandardMacroFile *file = files ? files->FindMacroFile(fullName) : nullptr;
    if (!file)
        return false;
    if (files->RunningMacro() == file)
        stop();
    file->UpdateEx(true);
    files->ListChanged();
    return true;
}

// What IApplication.GetStandardMacroFiles hands out: the list has no
// members of its own for clients, so the object only stands for it, one
// identity for as long as the list exists.
class TStandardMacroFilesObject final : public ComObject<IUnknown>
{
};

ComPtr<IUnknown> g_listObject;

// The compile command's questions: which bus a single-bus macro is for,
// and why it cannot be compiled yet.
int selectBus()
{
    TApplication *app = TApplication::Instance();
    return SelectBusDialog(app ? app->AutomationObject() : nullptr, sbStandardMacro);
}

void warn(const QString &title, const QString &text)
{
    AfxMessageBox(title, text, mtWarning, MsgButtons({mbOK}));
}

} // namespace

namespace StandardMacrosStartup {

int ProjectDefaultBus(TProject *project)
{
    bool found = false;
    const TProjectItemObject *macros = project ? project->macros().object() : nullptr;
    const qint32 bus = macros ? macros->attributes().getIntAttribute(QStringLiteral("DefaultBus"), &found) : 0;
    return found && bus >= 1 && bus <= 16 ? bus : 0;
}

QStringList ProjectMacroFiles(TProject *project)
{
    QStringList names;
    if (!project)
        return names;
    project->items().forEach([&names](TProjectItem *item) {
        const TVTFile *file = item->objectAs<TVTFile>();
        if (file && isStandardMacroFile(file->fullName()) && !names.contains(file->fullName(), Qt::CaseInsensitive))
            names << file->fullName();
    });
    return names;
}

void Initialize()
{
    g_program = std::make_unique<TStandardMacroAppProgram>();
    RegisterStandardMacros(g_program.get());
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    files->SetReloadMode([] {
        const TVBSMacroFiles *vbs = TVBSMacroFiles::Instance();
        return vbs ? int(vbs->ReloadMode()) : int(rmAsk);
    });
    files->SetOnListChanged(updateMacroBox);
    files->SetEdit([](TStandardMacroFile *file) {
        if (TDocuments *docs = TDocuments::Instance())
            docs->DoFileOpen(file->FullName(), true);
    });
    TAppEvents::RegisterInternalEvents(&g_events);
    g_participant = std::make_unique<TStandardMacroParticipant>();
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prStandardMacros, g_participant.get());
    TMacroList::SetStandardSource(entries);
    TMacroList::SetStandardRunner({start, stop});
    TMacroList::SetFileCommands(TMacroEntry::mkStandard, {edit, reload, {}});
    TMacro::SetSelectBus(selectBus);
    TMacro::SetWarn(warn);
    g_listObject = makeComObject<TStandardMacroFilesObject>();
    TAppObjects::Register(TAppObjectKind::StandardMacroFiles,
                          [] { return TStandardMacroFiles::Instance() ? g_listObject : ComPtr<IUnknown>(); });
    updateMacroBox();
}

void Cleanup()
{
    TAppObjects::Unregister(TAppObjectKind::StandardMacroFiles);
    g_listObject = nullptr;
    TMacro::SetWarn({});
    TMacro::SetSelectBus({});
    TMacroList::SetFileCommands(TMacroEntry::mkStandard, {});
    TMacroList::SetStandardRunner({});
    TMacroList::SetStandardSource({});
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prStandardMacros, nullptr);
    TAppEvents::UnregisterInternalEvents(&g_events);
    g_finished = {};
    UnregisterStandardMacros();
    g_participant.reset();
    g_program.reset();
}

} // namespace StandardMacrosStartup

void RegisterStandardMacroFiles()
{
    TMacroDocTemplate::Register();
    // The macro step belongs to both macro kinds: the VBS files first, then
    // these; at shutdown these go first.
    TManagerSlot slot = RegisteredManager(mkMacros);
    slot.initialize = [before = slot.initialize] {
        if (before)
            before();
        StandardMacrosStartup::Initialize();
    };
    slot.cleanup = [after = slot.cleanup] {
        StandardMacrosStartup::Cleanup();
        if (after)
            after();
    };
    TApplication::SetManager(mkMacros, std::move(slot));
}
