// symedit_screenshots <output folder> <en|de>: the symbol editor's main
// window on each ribbon tab, its application menu, quick access menu and key
// tips, the hint dialog and the about box as PNG files, each followed by the
// captions that do not fit.

#include "common/AfxMessageBox.h"
#include "platform/ribbon/RibbonBar.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/DlgHint.h"
#include "symedit/ui/DlgInfo.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/ImagesModule.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/views/GlobalMisc.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QMenu>

#include <cstdio>

using namespace symedit;

namespace {

// Summed over all shots and printed last; clipped captions do not change the exit code.
int g_clipped = 0;

// The result tells only whether the file was written. Clipped captions are listed on the console
// below the shot they belong to.
bool Shot(QWidget *w, const TScreenshotArgs &args, const QString &name)
{
    const bool ok = SaveScreenshot(w, args.Path(name + QLatin1Char('_') + args.Lang() + QStringLiteral(".png")));
    for (const QString &line : TextFit::Clipped(*w)) {
        std::printf("  clipped: %s\n", qPrintable(line));
        ++g_clipped;
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the first widget, and before ScreenshotArgs, because it removes Qt's own
    // options from argc and argv.
    QApplication app(argc, argv);
    const auto args = ScreenshotArgs(argc, argv, "symedit_screenshots");
    if (!args)
        return 2;
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    TAppSymbols model;
    TGLMisc misc(&model);
    misc.m_nLanguage = args->LanguageCode();
    TImagesModule images;
    TMainForm form({nullptr, &model, nullptr, &misc, &images});
    // The language is set before the form is built and again afterwards, so ApplyLanguage works
    // with the requested one even if building the form changed it.
    misc.m_nLanguage = args->LanguageCode();
    form.ApplyLanguage(true);
    form.resize(1280, 800);
    form.show();
    form.AfterShow();
    // The ampersand in this name is deliberate test data: Qt menus and buttons read a single & as
    // a shortcut mark, so the pictures show whether it survives as text.
    form.UpdateRecentFiles(QStringLiteral("/home/user/Symbols/R&D engine.sym"));
    form.UpdateRecentFiles(QStringLiteral("/home/user/Symbols/Powertrain.dbc"));
    bool ok = true;
    TRibbonBar *ribbon = form.Ribbon();
    // Pairs each ribbon tab's command id with the name of its picture.
    const struct { int id; const char *name; } tabs[] = {
        {CmdTabStart, "main_start"}, {CmdTabEdit, "main_edit"}, {CmdTabView, "main_view"}};
    for (const auto &t : tabs) {
        ribbon->SetCurrentTab(t.id);
        ok = Shot(&form, *args, QLatin1String(t.name)) && ok;
    }
    // A narrow window shows how the ribbon copes with too little width. The full size is restored
    // before the next shot.
    form.resize(760, 600);
    ribbon->SetCurrentTab(CmdTabStart);
    ok = Shot(&form, *args, QStringLiteral("main_narrow")) && ok;
    form.resize(1280, 800);
    form.SetPreviewShown(true);
    ok = Shot(&form, *args, QStringLiteral("main_print")) && ok;
    // The preview is closed again so that it does not show up in the key tips picture, which takes
    // the same form.
    form.SetPreviewShown(false);

    ribbon->ShowApplicationMenu();
    ok = Shot(ribbon->ApplicationMenu(), *args, QStringLiteral("application_menu")) && ok;
    ribbon->ApplicationMenu()->hide();
    QMenu *qat = ribbon->QuickAccessMenu();
    // The menu is never popped up here, so the signal is sent by hand to run whatever is connected
    // to it. adjustSize comes after that, to fit the size to the resulting entries.
    emit qat->aboutToShow();
    qat->adjustSize();
    ok = Shot(qat, *args, QStringLiteral("quick_access_menu")) && ok;
    // Puts the ribbon on a known tab first, as the key tips are taken together with it.
    ribbon->SetCurrentTab(CmdTabStart);
    ribbon->ShowKeyTips();
    ok = Shot(&form, *args, QStringLiteral("key_tips")) && ok;

    // The form is the parent of both dialogs. They are declared after it and so are destroyed
    // before it.
    THintDialog hint(2, &form);
    hint.setWindowTitle(QApplication::applicationDisplayName());
    hint.SetText(args->german ? QStringLiteral("Die DBC-Datei wird schreibgeschützt geöffnet. Änderungen können nur "
                                              "unter einem neuen Namen als Symboldatei gespeichert werden.")
                             : QStringLiteral("The DBC file is opened read-only. Changes can only be saved as a "
                                              "symbol file under a new name."));
    hint.show();
    ok = Shot(&hint, *args, QStringLiteral("hint_dialog")) && ok;
    TInfoDlg about(&form);
    about.show();
    ok = Shot(&about, *args, QStringLiteral("about_box")) && ok;
    std::printf("%d clipped captions\n", g_clipped);
    // 0 if all pictures were saved, 1 if at least one failed; unusable arguments have already
    // ended the run with 2.
    return ok ? 0 : 1;
}
