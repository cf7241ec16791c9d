#include "veltrix/stdmacros/ui/StandardMacrosRegistration.h"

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
#include <QMessageBox>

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
// nibble, the icon in the next (the common system values).
int messageBox(const QString &text, const QString &caption, uint32_t style)
{
    using B = QMessageBox::StandardButton;
    static const QMessageBox::StandardButtons buttons[] = {
        B::Ok, B::Ok | B::Cancel, B::Abort | B::Retry | B::Ignore, B::Yes | B::No | B::Cancel, B::Yes | B::No,
        B::Retry | B::Cancel};
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                             QMessageBox::Warning, QMessageBox::Information};
    QMessageBox box(icons[qMin<uint32_t>((style >> 4) & 0xF, 4)], caption, text,
                    buttons[qMin<uint32_t>(style & 0xF, 5)], mainWidget());
    switch (box.exec()) {
    case B::Ok: return 1;
    case B::Cancel: return 2;
    case B::Abort: return 3;
    case B::Retry: return 4;
    case B::Ignore: return 5;
    case B::Yes: return 6;
    case B::No: return 7;
    default: return 2;
    }
}

bool ask(const QString &text)
{
    return QMessageBox::warning(mainWidget(), QApplication::applicationName(), text,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
