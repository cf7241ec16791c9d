// symedit_dialogs_screenshots <output folder> <en|de>: the format conversion wizard's five
// pages (the conflicts page with conflicts, the finish page with its warning) and the symbol
// file error dialog (normal, read-only) the start page (with and without AUTOSAR) and the options dialog's four pages as PNG files, each followed by the captions that do
// not fit.

#include "common/AfxMessageBox.h"
#include "common/controls/ZentWizard.h"
#include "platform/threads/MainThread.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/ui/DlgConvertFormat.h"
#include "symedit/ui/DlgSymError.h"
#include "symedit/ui/FrmStartup.h"
#include "symedit/ui/DlgOptions.h"
#include "symedit/ui/DlgFileSelect.h"
#include <QListWidget>
#include <QRadioButton>
#include "symedit/views/GlobalMisc.h"
#include <QListWidget>
#include "symedit/ui/ImagesModule.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cstdio>

using namespace symedit;

namespace {

// Running total over all shots of one run. It is only printed at the end and has no influence on
// the exit code.
int g_clipped = 0;

// Returns only whether the picture was saved. Captions that do not fit are printed and counted but
// do not make the shot fail, so true does not mean that everything fits.
bool Shot(QWidget *w, const TScreenshotArgs &args, const QString &name)
{
    const bool ok = SaveScreenshot(w, args.Path(name + QLatin1Char('_') + args.Lang() + QStringLiteral(".png")));
    for (const QString &line : TextFit::Clipped(*w)) {
        std::printf("  clipped: %s\n", qPrintable(line));
        ++g_clipped;
    }
    return ok;
}

// A 6.0 file whose conversion to 3.1 leaves conflicts: two received symbols on one identifier
// and a variable beyond the data.
void FillModel(TAppSymbols &m)
{
    m.SetFormatVersionAsInt(kFormat60);
    // All three symbols receive on 120h, so their identifiers collide, and each gets one
    // multiplexer with one 16-bit variable. No data length is set here.
    for (const char *name : {"EngineSpeed", "EngineTemp", "GearboxState"}) {
        TSymbol *s = m.Add();
        s->SetName(QString::fromLatin1(name));
        s->SetDirection(dirReceive);
        s->SetCANIdAsInt(0x120);
        TMultiplexor *mux = s->Multiplexors().Add();
        TVariable *v = mux->Variables().Add();
        v->SetName(QStringLiteral("Value"));
        v->SetBitLength(16);
    }
    m.Validate();
}

} // namespace

int main(int argc, char *argv[])
{
    // QApplication must exist before the first widget. It also takes the options Qt knows out of
    // argc and argv, so ScreenshotArgs reads only what is left.
    QApplication app(argc, argv);
    const auto args = ScreenshotArgs(argc, argv, "symedit_dialogs_screenshots");
    if (!args)
        return 2;
    // Nobody is there to close a message box, so a request that reaches the presenter is answered
    // with OK and the run goes on.
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    TImagesModule images;
    images.ChangeLanguage(args->LanguageCode());
    TAppSymbols model;
    FillModel(model);
    TConvertFormatDlg::SetStepPause(0);
    TConvertFormatDlg dialog(nullptr, model);
    dialog.Initialize(kFormat60, QStringLiteral("/home/user/Symbols/Engine.sym"), false);
    dialog.show();
    TzentWizard &wizard = *dialog.Wizard();
    // Shot stands to the left of && below, so a failed picture turns ok false for good while the
    // later ones are still taken. With the operands swapped, the first failure would skip the
    // rest.
    bool ok = true;
    // Looked up by value, so the choice does not depend on the caption or on the order of the
    // list.
    dialog.TargetList()->setCurrentIndex(dialog.TargetList()->findData(kFormat31));
    ok = Shot(&dialog, *args, QStringLiteral("convert_start")) && ok;
    wizard.Click(bkNext);
    // click() acts like the user's click, handlers included, and does nothing on a disabled
    // button. The order of these three clicks can therefore matter.
    dialog.MainBox(0)->click();
    dialog.MainBox(2)->click();
    dialog.SubBox(2)->click();
    ok = Shot(&dialog, *args, QStringLiteral("convert_settings")) && ok;
    // The last step's pause keeps the progress page up while it is taken.
    TConvertFormatDlg::SetStepPause(400);
    // Both pauses have to be in place before Next is clicked, or the conversion could be over
    // before the progress page is taken.
    dialog.Converter()->SetSleepTime(400);
    wizard.Click(bkNext);
    // Waits for a partly filled page: an empty line in the memo and at least eight text blocks.
    // How the wait ended is not checked, so the picture is taken in either case.
    platform::MainThread::waitServing([&] { return dialog.Memo()->toPlainText().contains(QLatin1String("\n\n")) &&
                                                 dialog.Memo()->blockCount() >= 8; }, 20000);
    ok = Shot(&dialog, *args, QStringLiteral("convert_progress")) && ok;
    platform::MainThread::waitServing([&] { return dialog.Converter()->Finished(); }, 20000);
    ok = Shot(&dialog, *args, QStringLiteral("convert_conflicts")) && ok;
    dialog.IgnoreBox()->click();
    wizard.Click(bkNext);
    dialog.SaveChoice()->click();
    ok = Shot(&dialog, *args, QStringLiteral("convert_finish")) && ok;
    dialog.hide();

    // The folder and the file in it are deleted when main returns, so they outlast both error
    // dialogs, which get only the path.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Engine.sym"));
    QFile text(file);
    if (text.open(QIODevice::WriteOnly))
        text.write("FormatVersion=6.0 // the engine's messages\r\nTitle=\"Engine\"\r\n{SENDRECEIVE}\r\n[EngineSpeed]\r\n"
                   "ID=120h\r\nLen=8\r\nVar=Speed unsigned 0,16 /u:\"rpm\" /f:0.25\r\nVarr=Torque signed 16,16\r\n");
    // Closing writes out the buffered text, so the file is complete before a dialog gets its path.
    text.close();
    TParseErrorInfo error;
    // Lines count from 1: the misspelt Varr stands on the eighth line of the text above.
    error.nLine = 8;
    // The index is the length of the seven lines before the error, with one character per line end
    // although the file has \r\n. That gives 141, the position of the V in Varr; counting both
    // characters would give 148. A change to the file's text must be repeated here.
    error.nIndex = int(QByteArray("FormatVersion=6.0 // the engine's messages\nTitle=\"Engine\"\n{SENDRECEIVE}\n[EngineSpeed]\n"
                                  "ID=120h\nLen=8\nVar=Speed unsigned 0,16 /u:\"rpm\" /f:0.25\n").size());
    // Covers the four characters of Varr.
    error.nLength = 4;
    error.sDescription = args->german ? QStringLiteral("Unbekanntes Schlüsselwort") : QStringLiteral("Unknown keyword");
    for (TFileType type : {ftNormal, ftReadOnly}) {
        TSymErrorDlg errors(nullptr, file, type, QStringLiteral("Courier New"));
        errors.Prepare(error);
        errors.show();
        ok = Shot(&errors, *args, type == ftNormal ? QStringLiteral("symbol_error") : QStringLiteral("symbol_error_readonly")) && ok;
    }
    QVector<TRecentFileList::TEntry> recent;
    // The third field is 1 for Powertrain.dbc and 0 for the two .sym files.
    for (const char *name : {"Engine.sym", "Powertrain.dbc", "Gateway.sym"})
        recent.push_back({QString::fromLatin1(name), QStringLiteral("/home/user/Symbols/") + QString::fromLatin1(name),
                          QString::fromLatin1(name).endsWith(QLatin1String(".dbc")) ? 1 : 0});
    for (bool arxml : {true, false}) {
        TStartupForm start;
        start.resize(900, 620);
        start.Initialize(recent, arxml, args->german);
        start.show();
        ok = Shot(&start, *args, arxml ? QStringLiteral("start_page") : QStringLiteral("start_page_no_arxml")) && ok;
    }
    {
        TGLMisc misc(&model);
        misc.m_nLanguage = args->LanguageCode();
        TOptionsDlg options(nullptr, misc, model, OptionsRules::CANdbOptionsFor(true, 6, 0, 0));
        options.show();
        options.PageList()->clearSelection();
        options.PageListDoubleClicked(true);
        const char *names[] = {"options_general", "options_layout", "options_items", "options_advanced"};
        // Row i of the page list is saved under names[i], so a new or moved page needs the same
        // change in names and in the count of 4.
        for (int i = 0; i < 4; ++i) {
            options.PageList()->setCurrentRow(i);
            ok = Shot(&options, *args, QString::fromLatin1(names[i])) && ok;
        }
    }
    {
        const QStringList files{QStringLiteral("/home/user/Symbols/Engine.sym"), QStringLiteral("/home/user/Symbols/Powertrain.dbc")};
        TFileSelectDlg startUp(nullptr, kFormat60, true, files);
        startUp.show();
        ok = Shot(&startUp, *args, QStringLiteral("file_select_startup_new")) && ok;
        // The same dialog is taken a second time, now with the open choice set and the first of
        // the two files selected.
        startUp.OpenFileChoice()->setChecked(true);
        startUp.FileList()->setCurrentRow(0);
        ok = Shot(&startUp, *args, QStringLiteral("file_select_startup_open")) && ok;
        TFileSelectDlg newFile(nullptr, kFormat31, false, {});
        newFile.show();
        ok = Shot(&newFile, *args, QStringLiteral("file_select_new")) && ok;
    }
    std::printf("%d clipped captions\n", g_clipped);
    return ok ? 0 : 1;
}
