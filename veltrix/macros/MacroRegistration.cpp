#include "veltrix/macros/MacroRegistration.h"

#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgNewMacro.h"
#include "typelibs/Mivo4.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppTypeLib.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/macros/AutoVBSMacroFiles.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroCommandSource.h"
#include "veltrix/macros/VBSMacroDocTemplate.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"
#include "veltrix/macros/VBSMacroLanguage.h"
#include "veltrix/macros/VBSMacroListBinding.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/UiServices.h"
#include "veltrix/ui/services/VirtualKeys.h"

#include <QAction>

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

std::unique_ptr<TVBSMacroCommandSource> g_source;

IMainWindow *MainWindow()
{
    TApplication *app = TApplication::Instance();
    return app ? app->GetMainWnd() : nullptr;
}

// The three places an applied file can go, as command buttons under the question.
int MacroActionDialog()
{
    if (!MessageBoxCanBeAnswered())
        return 0;
    QMessageBox box(QMessageBox::Question, TApplication::Instance() ? TApplication::Instance()->Name() : QString(),
                    ZentGetResourceString(VBSMacro_MacroAction_Title));
    box.setInformativeText(ZentGetResourceString(VBSMacro_MacroAction_Text));
    QPushButton *global = box.addButton(ZentGetResourceString(VBSMacro_MacroAction_AddGlobalMacroButton), QMessageBox::AcceptRole);
    QPushButton *copy = box.addButton(ZentGetResourceString(VBSMacro_MacroAction_CopyFileButton), QMessageBox::AcceptRole);
    QPushButton *add = box.addButton(ZentGetResourceString(VBSMacro_MacroAction_AddFileButton), QMessageBox::AcceptRole);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == global ? 1 : box.clickedButton() == copy ? 6 : box.clickedButton() == add ? 7 : 0;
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
        return std::vector<const TypeLib *>{&Veltrix6TypeLib(), &Mivo4TypeLib(), &VT6ProjectSystemTypeLib()};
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
        TKeyboardMap *map = UiServices::KeyboardMap();
        if (TKeyboardMapItem *item = map ? map->Find(id) : nullptr)
            action->setShortcut(VirtualKeys::ToSequence(item->ShortCut()));
    });
    g_source = std::make_unique<TVBSMacroCommandSource>();
    app->SetVBSMacroList(g_source.get());
    app->SetProjectParticipant(prVBSMacros, g_source.get());
    VBSMacroListBinding::Install();
    if (IMainWindow *main = app->GetMainWnd())
        main->UpdateMacroList();
}

void Cleanup()
{
    if (TApplication *app = TApplication::Instance()) {
        app->SetVBSMacroList(nullptr);
        app->SetProjectParticipant(prVBSMacros, nullptr);
    }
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
