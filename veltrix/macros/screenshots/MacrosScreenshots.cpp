// macros_screenshots OUT LANG: renders the VBS macro apply question offscreen.
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/ui/services/CommandLinkDialog.h"

#include "tests/support/Screenshots.h"

#include <QApplication>

// The language is applied before the dialog is made, so that the dialog is built with it. The exit
// code is 2 for unusable arguments, 1 when the picture cannot be saved and 0 otherwise.
int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    const auto args = ScreenshotArgs(argc, argv, "macros_screenshots");
    if (!args)
        return 2;
    MacroTexts::ApplyLanguage(args->german ? QStringLiteral("deu") : QStringLiteral("eng"));
    auto dialog = MakeMacroActionDialog(nullptr);
    dialog->show();
    return SaveScreenshot(dialog.get(), args->Path("vbs_macro_action_" + args->Lang() + ".png")) ? 0 : 1;
}
