#include "veltrix/macros/MacroRegistration.h"

#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgNewMacro.h"
#include "typelibs/Mivo4.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppTypeLib.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/AppState.h"
#include "veltrix/macros/AutoVBSMacroFiles.h"
#include "veltrix/macros/VBSMacroScriptHost.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroCommandSource.h"
#include "veltrix/macros/VBSMacroDocTemplate.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"
#include "veltrix/macros/VBSMacroLanguage.h"
#include "veltrix/macros/VBSMacroListBinding.h"
#include "veltrix/macros/VBSScriptModule.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/ui/services/CommandLinkDialog.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/UiServices.h"

#include <QAction>

#include <QPushButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

#include <memory>

namespace {

std::unique_ptr<TVBSMacroCommandSource> g_source;

// The program's own editor wrote a VBS macro file: the file takes the new
// code now, so that the next run does not take the save for a change made
// outside. A running macro keeps its code until it ends.
class TVBSMacroSaves final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        if (kind != evOnDocumentSave)
            return;
        auto *object = qobject_cast<TAutoDocument *>(subject);
        const TDocument *doc = object ? object->Document() : nullptr;
        TVBSMacroFiles *files = TVBSMacroFiles::Instance();
        TVBSMacroFile *file = doc && files ? files->FindMacroFile(doc->FullName()) : nullptr;
        if (!file || file->IsRunning() || !file->Update())
            return;
        const TVBSMacroHost &host = TVBSMacroHost::Instance();
        if (host.refreshMacroList)
            host.refreshMacroList();
    }
};
TVBSMacroSaves g_saves;

IMainWindow *MainWindow()
{
    TApplication *app = TApplication::Instance();
    return app ? app->GetMainWnd() : nullptr;
}

int MacroActionDialog()
{
    if (!MessageBoxCanBeAnswered())
        return 0;
    return MakeMacroActionDialog(MainWindow() ? MainWindow()->Widget() : nullptr)->exec();
}

// The language's MsgBox as the program's message box: its buttons speak the
// program's language. The language numbers its answers as the modal results.
int ScriptMessageBox(const QString &prompt, int style, const QString &title)
{
    if (!MessageBoxCanBeAnswered())
        return TVBSMacroScriptHost::UnansweredResult(style);
    static const QMap<int, TMsgDlgBtn> kButtons{{mrOk, mbOK},       {mrCancel, mbCancel}, {mrAbort, mbAbort},
                                                {mrRetry, mbRetry}, {mrIgnore, mbIgnore}, {mrYes, mbYes},
                                                {mrNo, mbNo}};
    static const QMap<int, TMsgDlgType> kTypes{
        {16, mtError}, {32, mtConfirmation}, {48, mtWarning}, {64, mtInformation}};
    TApplication *app = TApplication::Instance();
    TMessageBoxRequest request;
    request.Title = title.isEmpty() && app ? app->Name() : title;
    request.Content = prompt;
    request.Type = kTypes.value(TVBSMacroScriptHost::IconOf(style), mtCustom);
    const QList<int> results = TVBSMacroScriptHost::ButtonsOf(style);
    for (int r : results)
        request.Buttons = TMsgDlgButtons(request.Buttons | (1u << kButtons.value(r)));
    request.DefaultResult = results.value(TVBSMacroScriptHost::DefaultButtonOf(style));
    const int answer = AfxShowMessageBox(request);
    return results.contains(answer) ? answer : TVBSMacroScriptHost::UnansweredResult(style);
}

bool ScriptInputBox(const QString &prompt, const QString &title, const QString &defaultText, QString *text)
{
    if (!MessageBoxCanBeAnswered())
        return false;
    TApplication *app = TApplication::Instance();
    bool ok = false;
    *text = QInputDialog::getText(MainWindow() ? MainWindow()->Widget() : nullptr,
                                  title.isEmpty() && app ? app->Name() : title, prompt, QLineEdit::Normal,
                                  defaultText, &ok);
    return ok;
}

TVBSMacroHost ApplicationHost()
{
    TVBSMacroHost host;
    host.application = []() -> IDispatch * {
        TApplication *app = TApplication::Instance();
        return app ? static_cast<IDispatch *>(app->AutomationObject()) : nullptr;
    };
    host.ask = [](const QString &text, TVBSMacroHost::TButtons buttons) {
        if (buttons == TVBSMacroHost::btOk)
            return AfxMessageBox(text, mtWarning, MsgButtons({mbOK})) == mrOk;
        return AfxMessageBox(text, mtWarning, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    host.projectOpening = [] { return AppStateHas(asProjectLoading); };
    host.msgBox = ScriptMessageBox;
    host.inputBox = ScriptInputBox;
    host.mainWindowReady = [] {
        IMainWindow *main = MainWindow();
        return main && main->Widget() && main->Widget()->isVisible();
    };
    host.editAt = [](const QString &fullName, int line, int column) {
        return VBSMacroEditing::OpenAt(fullName, line, column) != nullptr;
    };
    host.refreshMacroList = [] {
        if (IMainWindow *main = MainWindow())
            main->UpdateMacroList();
    };
    host.typeLibs = [] {
        std::vector<const TypeLib *> libs{&Veltrix6TypeLib(), &Mivo4TypeLib(), &VT6ProjectSystemTypeLib()};
        if (const TAddIns *addIns = TAddIns::Instance())
            for (const TypeLib *lib : addIns->ScriptTypeLibraries())
                libs.push_back(lib);
        return libs;
    };
    host.constantsText = [] { return TypeLibConstantsText(); };
    host.chooseMacroAction = MacroActionDialog;
    host.askNewMacro = [](int mode, QString *name, QString *description) {
        TApplication *app = TApplication::Instance();
        return app && name && description && NewMacroDialog(app->AutomationObject(), mode, *name, *description);
    };
    host.reloadMacroFile = VBSMacroListBinding::ReloadFile;
    return host;
}

void Initialize()
{
    TApplication *app = TApplication::Instance();
    if (!app)
        return;
    MacroTexts::ApplyLanguage(app->Settings().m_strLocale);
    // A run that finds no script module says so when it starts.
    TVBSScriptModule::EnsureRegistered(TFirstStart::InstalledFile(TApplication::GetProgramDir(),
                                                                  QStringLiteral("ScriptModule.dll")));
    TVBSMacroHost::Set(ApplicationHost());
    TVBSMacroFiles::Initialize();
    TVBSMacroFiles::Instance()->InitializeFromPath(TVBSMacroDocTemplate::MacroFolder());
    TAppObjects::Register(TAppObjectKind::VBSMacroFiles, []() -> ComPtr<IUnknown> {
        TAutoVBSMacroFiles *files = TAutoVBSMacroFiles::Of(TVBSMacroFiles::Instance());
        return files ? ComPtr<IUnknown>(static_cast<IVTVBSMacroFiles *>(files)) : nullptr;
    });
    // A macro command keeps its id and the user's key by name, across
    // reloads of its file and restarts of the program.
    TVBSMacroCommandSource::SetActionCreated([](QAction *action) {
        const QString name = action->objectName();
        int id = TKeyboardMap::GetCommandID(name);
        if (id == 0)
            id = TKeyboardMap::AllocateCommandID(name);
        action->setData(id);
        // The map links the action, so that the keyboard dialog and a reset
        // reach it; the user's key wins over the file's own.
        if (TKeyboardMap *map = UiServices::KeyboardMap())
            map->AddActions({action});
    });
    g_source = std::make_unique<TVBSMacroCommandSource>();
    app->SetVBSMacroList(g_source.get());
    app->SetProjectParticipant(prVBSMacros, g_source.get());
    VBSMacroListBinding::Install();
    TAppEvents::RegisterInternalEvents(&g_saves);
    if (IMainWindow *main = app->GetMainWnd())
        main->UpdateMacroList();
}

void Cleanup()
{
    if (TApplication *app = TApplication::Instance()) {
        app->SetVBSMacroList(nullptr);
        app->SetProjectParticipant(prVBSMacros, nullptr);
    }
    TAppEvents::UnregisterInternalEvents(&g_saves);
    VBSMacroListBinding::Uninstall();
    TVBSMacroCommandSource::SetActionCreated({});
    TAppObjects::Unregister(TAppObjectKind::VBSMacroFiles);
    TVBSMacroFiles::Cleanup();
    g_source.reset();
    TVBSMacroHost::Set({});
}

} // namespace

void RegisterMacros()
{
    TVBSMacro::Register();
    TDocuments::SetVBSMacroDocTemplateFactory(
        [](const QString &docString) -> TDocTemplate * { return new TVBSMacroDocTemplate(docString); });
    TManagerSlot slot;
    slot.initialize = Initialize;
    slot.cleanup = Cleanup;
    TApplication::SetManager(mkMacros, std::move(slot));
}

std::unique_ptr<TCommandLinkDialog> MakeMacroActionDialog(QWidget *parent)
{
    return std::make_unique<TCommandLinkDialog>(
        ZentGetResourceString(VBSMacro_MacroAction_Title), ZentGetResourceString(VBSMacro_MacroAction_Text),
        QList<TCommandLink>{{ZentGetResourceString(VBSMacro_MacroAction_AddGlobalMacroButton), 1, QStringLiteral("global")},
                            {ZentGetResourceString(VBSMacro_MacroAction_CopyFileButton), 6, QStringLiteral("copy")},
                            {ZentGetResourceString(VBSMacro_MacroAction_AddFileButton), 7, QStringLiteral("add")}},
        ZentGetResourceString(VBSMacro_MacroAction_Cancel), parent);
}
