#include "veltrix/stdmacros/ui/StandardMacrosRegistration.h"

#include "common/AfxMessageBox.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/StandardMacroReceiveHook.h"
#include "veltrix/stdmacros/StdMacroApply.h"
#include "veltrix/stdmacros/StdMacroLanguage.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/stdmacros/ui/MacroActionDialog.h"
#include "veltrix/stdmacros/ui/MacroStatusWindow.h"
#include "veltrix/ui/services/FontsColors.h"

#include <QApplication>

namespace {

std::function<void()> &pendingFinished()
{
    static std::function<void()> f;
    return f;
}

QWidget *mainWidget()
{
    TApplication *app = TApplication::Instance();
    IMainWindow *main = app ? app->GetMainWnd() : nullptr;
    return main ? main->Widget() : nullptr;
}

TMacroStatusWindow *statusWindow()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *s = qobject_cast<TMacroStatusWindow *>(w))
            return s;
    return nullptr;
}

void showStatus(TStandardMacroFile *, bool activate)
{
    if (!statusWindow()) {
        auto *window = new TWindow(mainWidget());
        window->SetWindowStyle(wsDockable);
        window->SetObjectKind(QString::fromLatin1(TMacroStatusWindow::kObjectKind));
        if (window->ObjectKind().isEmpty()) {
            delete window;
            return;
        }
        if (IMainWindow *main = TApplication::Instance() ? TApplication::Instance()->GetMainWnd() : nullptr)
            main->SetWindowStyle(window->WindowStyle(), qintptr(window));
        window->show();
    }
    if (TMacroStatusWindow *s = statusWindow()) {
        s->setVisible(true);
        if (activate)
            s->activateWindow();
    }
}

// The message box styles of the macro language: the buttons in the low
// nibble, the icon in the next (the common system values). The box is the
// program's own, so its buttons speak the user's language; its results are
// the language's (1 OK to 7 No), which the modal results share.
TMessageBoxRequest macroMessageBoxRequest(const QString &text, const QString &caption, uint32_t style)
{
    static const TMsgDlgButtons buttons[] = {
        MsgButtons({mbOK}), MsgButtons({mbOK, mbCancel}), MsgButtons({mbAbort, mbRetry, mbIgnore}),
        MsgButtons({mbYes, mbNo, mbCancel}), MsgButtons({mbYes, mbNo}), MsgButtons({mbRetry, mbCancel})};
    static const TMsgDlgType types[] = {mtCustom, mtError, mtConfirmation, mtWarning, mtInformation};
    TMessageBoxRequest request = AfxMessageBoxRequest(QString(), text, types[qMin<uint32_t>((style >> 4) & 0xF, 4)],
                                                      buttons[qMin<uint32_t>(style & 0xF, 5)], false);
    // One text under the macro's own title.
    request.TaskDialog = false;
    request.Instruction.clear();
    request.Content = text;
    if (!caption.isEmpty())
        request.Title = caption;
    return request;
}

int messageBox(const QString &text, const QString &caption, uint32_t style)
{
    const int result = AfxShowMessageBox(macroMessageBoxRequest(text, caption, style));
    return result >= mrOk && result <= mrNo ? result : int(mrCancel);
}

bool ask(const QString &text)
{
    return AfxMessageBox(text, mtWarning, MsgButtons({mbYes, mbNo})) == mrYes;
}

} // namespace

void RegisterStandardMacros(StdMacro::IStandardMacroProgram *program)
{
    if (TApplication *app = TApplication::Instance())
        StdMacroTexts::ApplyLanguage(app->Settings().m_strLocale);
    TStandardMacroFiles::Initialize();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (program)
        files->SetProgram(program);
    files->SetShowMacroStatus(showStatus);
    files->SetAsk(ask);
    files->SetOnMacroFinished([](TStandardMacroFile *) {
        if (auto f = std::exchange(pendingFinished(), {}))
            f();
    });
    StdMacro::IStandardMacroProgram::SetMessageBoxHook(messageBox);
    StdMacroApply::SetChooseAction([] { return TMacroActionDialog(mainWidget()).exec(); });
    TMacro::Register();
    TWindowKinds::Register({QString::fromLatin1(TMacroStatusWindow::kObjectKind), QStringLiteral("TMacroStatusWindow"),
                            [](TWindow *owner) -> QWidget * { return new TMacroStatusWindow(owner); },
                            QStringLiteral("MacroStatus"), false});
    ReceiveSeams().macros = &TStandardMacroReceiveHook::Instance();
    // A change in the fonts and colours options reaches the status window.
    if (TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(TMacroStatusWindow::kObjectKind)))
        element->SetOnChanged([](TUIElement *) {
            if (TStandardMacroFiles *list = TStandardMacroFiles::Instance())
                list->WithStatusTool([](IMacroStatusTool &tool) { tool.UIElementChanged(); });
        });
}

void UnregisterStandardMacros()
{
    if (TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(TMacroStatusWindow::kObjectKind)))
        element->SetOnChanged({});
    if (ReceiveSeams().macros == &TStandardMacroReceiveHook::Instance())
        ReceiveSeams().macros = nullptr;
    TWindowKinds::Unregister(QString::fromLatin1(TMacroStatusWindow::kObjectKind));
    StdMacro::IStandardMacroProgram::SetMessageBoxHook({});
    StdMacroApply::SetChooseAction({});
    TStandardMacroFiles::Cleanup();
}

bool StartStandardMacro(const QString &displayName, std::function<void()> finished)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    TStandardMacroFile *file = files ? files->FindMacro(displayName) : nullptr;
    if (!file || files->RunningMacro())
        return false;
    pendingFinished() = std::move(finished);
    if (file->Run())
        return true;
    pendingFinished() = {};
    return false;
}

void StopStandardMacro()
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (files && files->RunningMacro()) {
        pendingFinished() = {};
        files->RunningMacro()->Stop();
    }
}
