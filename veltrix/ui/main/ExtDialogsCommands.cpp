/*
 * Binds the dialog commands to lambdas that run each dialog through one shared exception guard,
 * and gives the user tools list a callback that asks for a tool's arguments. The automation object
 * is fetched when a command or prompt runs, not when it is installed.
 */
#include "veltrix/ui/main/ExtDialogsCommands.h"

#include "packages/dialogs/ExtDialogs.h"
#include "veltrix/app/App.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/services/UserToolsObjects.h"

#include <QPointer>

#include <exception>

namespace {

// A dialog ended by a failing host call: the user reads why.
void runDialog(TApplication *app, const std::function<void(IVTApplication *)> &dialog)
{
    // Without an application the dialog still runs and is handed a null automation object.
    IVTApplication *automation = app ? app->AutomationObject() : nullptr;
    try {
        dialog(automation);
    } catch (const std::exception &e) {
        // The exception ends here as a message box and does not reach whoever ran the command.
        TApplication::ShowMessage(TMsgKind::Error, QString(), QString::fromUtf8(e.what()));
    }
}

} // namespace

namespace ExtDialogsCommands {

void Install(TMainCommands *commands, TApplication *app)
{
    // The tools list tells the menus itself when OK stored it.
    commands->SetExecute(QStringLiteral("ExternalTools"),
                         [app] { runDialog(app, [](IVTApplication *a) { ExternalToolsDialog(a); }); });
    commands->SetExecute(QStringLiteral("HelpKeyboard"),
                         [app] { runDialog(app, [](IVTApplication *a) { KeyboardMapDialog(a); }); });
    commands->SetExecute(QStringLiteral("AddInManager"),
                         [app] { runDialog(app, [](IVTApplication *a) { AddInManagerDialog(a); }); });
    commands->SetExecute(QStringLiteral("Macro"), [app] { runDialog(app, [](IVTApplication *a) { MacroDialog(a); }); });
    // The manager's Close button asks for the macro box to follow its changes.
    commands->SetExecute(QStringLiteral("VBSMacroManager"), [app] {
        runDialog(app, [app](IVTApplication *a) {
            // Only the result -1 refreshes the macro list; an exception from the dialog skips this
            // step, as it leaves straight for the handler in runDialog.
            if (VBSMacroManagerDialog(a) == -1)
                if (IMainWindow *main = app->GetMainWnd())
                    main->UpdateMacroList();
        });
    });
    if (app && app->UserTools())
        InstallToolPrompt(app->UserTools(), [app] { return app->AutomationObject(); });
}

void InstallToolPrompt(TUserTools *tools, std::function<IVTApplication *()> automation)
{
    // The callback is stored in the list itself, so it keeps a QPointer, which turns null once the
    // list is destroyed, and no raw pointer.
    QPointer<TUserTools> list(tools);
    tools->SetAskArguments([list, automation](QString *arguments, const TUserTool &tool) {
        // The dialog gets an object built from the tool; this local holds it until the dialog has
        // returned.
        auto prompted = makeComObject<TUserToolCopy>(tool, list.data(), nullptr);
        try {
            return ArgumentsDialog(automation(), prompted.get(), *arguments);
        } catch (const std::exception &e) {
            TApplication::ShowMessage(TMsgKind::Error, QString(), QString::fromUtf8(e.what()));
            // A failed prompt answers like Cancel, so the tool does not start with arguments
            // nobody confirmed.
            return false;
        }
    });
}

} // namespace ExtDialogsCommands
