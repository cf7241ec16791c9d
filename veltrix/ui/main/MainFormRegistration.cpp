/*
 * Installs the callbacks through which the application reaches the main form: the window factory,
 * the MainWindow object, the source of the add-in menus and the notice that add-ins changed. The
 * form itself is built when the factory is called, not at registration. The later callbacks look
 * it up through TMainForm::Instance and do without it when that is null.
 */
#include "veltrix/ui/main/MainFormRegistration.h"

#include "veltrix/app/AddIn.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/SaveChangesQuestion.h"
#include "veltrix/ui/services/UiServices.h"

namespace {

// The connected add-ins with their commands, in list order, for the Tools
// menu and the add-in toolbars.
QList<TAddInMenuEntry> connectedAddIns()
{
    QList<TAddInMenuEntry> entries;
    TAddIns *list = TAddIns::Instance();
    if (!list)
        return entries;
    const QList<TAddInAction *> all = TAddInCommands::Actions();
    for (int i = 0; i < list->Count(); ++i) {
        TAddIn *addIn = list->GetItem(i);
        if (!addIn || !addIn->IsConnected())
            continue;
        TAddInMenuEntry entry;
        entry.displayName = addIn->DisplayName();
        entry.shortName = addIn->ShortName();
        // The cookie ties an action to its add-in. Both lists grow together, so beginsGroup at
        // index i belongs to the action at index i.
        for (TAddInAction *action : all)
            if (action->cookie() == addIn->Cookie()) {
                entry.actions << action;
                entry.beginsGroup << action->beginsGroup();
            }
        for (TAddInAction *action : TAddInCommands::ToolbarActions(addIn->Cookie())) {
            entry.toolbarActions << action;
            entry.toolbarBeginsGroup << action->beginsGroup();
        }
        // An add-in without any command gets no entry; toolbar actions alone are enough for one.
        if (!entry.actions.isEmpty() || !entry.toolbarActions.isEmpty())
            entries << entry;
    }
    return entries;
}

} // namespace

void RegisterMainForm()
{
    UiServices::Register();
    TApplication::SetMainWindowFactory([](TApplication *app) -> IMainWindow * {
        auto *form = new TMainForm(app);
        // The question before a project closes or the program quits lists
        // what is unsaved; without anybody to answer nothing is written or lost.
        app->SetSaveModifiedDialog([app] { return SaveChangesQuestion::Ask(app->AutomationObject()); });
        // This has to follow the construction, since the size is taken from the form's own icon
        // height.
        TAddInCommands::SetCommandImageSize(form->iconSize().height());
        return form;
    });
    TAppObjects::Register(TAppObjectKind::MainWindow, []() -> ComPtr<IUnknown> {
        TMainForm *form = TMainForm::Instance();
        if (!form)
            return nullptr;
        // The cast settles which of the object's interfaces the IUnknown is taken from.
        return ComPtr<IUnknown>(static_cast<IVTWindow *>(form->GetAutoObject()));
    });
    AddInMenus::SetSource(connectedAddIns);
    TAddIns::SetAddInsChanged([] {
        if (TMainForm *form = TMainForm::Instance())
            form->UpdateAddInToolMenu();
    });
}
