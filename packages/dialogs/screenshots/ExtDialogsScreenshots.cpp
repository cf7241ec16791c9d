// extdialogs_screenshots <output folder> <en|de>: shows each extended dialog
// over fake host objects and grabs it as a PNG file (the external tools
// dialog also with each variables menu open, drawn where it opens).
#include "packages/dialogs/tests/ExtFakes.h"

#include "common/ZentLanguage.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"
#include "packages/dialogs/ExtDialogs.h"
#include "packages/dialogs/StdDialogs.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Set once in main before the first picture is taken. g_suffix ends the file names and also
// decides the language, so it holds either "en" or "de".
QString g_folder, g_suffix;

// The name "proxyauth" with suffix "de" becomes proxyauth-de.png in the output folder. A picture
// that can't be written is reported on stderr and the run goes on with the next one.
void write(const QPixmap &picture, const QString &name)
{
    const QString path = QDir(g_folder).filePath(name + QLatin1Char('-') + g_suffix + QLatin1String(".png"));
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// No event loop runs in this program, so the events posted by show (layout, painting) have to be
// delivered by hand before the grab. Several rounds are made because handling one event can post
// another.
void save(QWidget &w, const QString &name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    write(w.grab(), name);
}

// The form with an open menu (and its first submenu, when open) painted over it.
void saveWithMenu(QWidget &form, QWidget *button, QMenu *menu, const QString &name)
{
    // The upper right corner of the button, once in form coordinates for painting and once in
    // screen coordinates for the popup, so the menu is drawn where it really opens.
    const QPoint at = button->mapTo(&form, QPoint(button->width(), 0));
    menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
    QMenu *sub = nullptr;
    // The loop runs to its end, so the last action that has a submenu decides. The submenu is then
    // lined up with the lower edge of the menu.
    for (QAction *a : menu->actions())
        if (a->menu())
            sub = a->menu();
    QApplication::processEvents();
    const QPixmap menuPicture = menu->grab();
    QPixmap subPicture;
    if (sub) {
        // Overlaps the menu by 4 pixels and ends level with its lower edge: a menu of 200 x 120
        // and a submenu 50 high give the point (196, 70). The size hint stands in for the height,
        // as the submenu has not been shown yet.
        sub->popup(menu->mapToGlobal(QPoint(menu->width() - 4, menu->height() - sub->sizeHint().height())));
        QApplication::processEvents();
        subPicture = sub->grab();
    }
    const QPixmap base = form.grab();
    // The menus may reach past the form, so the picture grows with them. A form 400 wide with the
    // button corner at 380, a menu of 150 and a submenu of 100 needs 630. Without a submenu the
    // null pixmap adds a width of 0.
    const int width = qMax(base.width(), at.x() + menuPicture.width() + subPicture.width());
    const int height = qMax(base.height(), at.y() + menuPicture.height());
    QPixmap all(width, height);
    // A new QPixmap has undefined content; the fill gives the area beside the form a defined
    // colour.
    all.fill(Qt::darkGray);
    QPainter p(&all);
    p.drawPixmap(0, 0, base);
    p.drawPixmap(at, menuPicture);
    // Repeats the placing of the real popup, with the same overlap of 4 and the common lower edge,
    // and comes last so that the submenu lies on top.
    if (!subPicture.isNull())
        p.drawPixmap(at.x() + menuPicture.width() - 4, at.y() + menuPicture.height() - subPicture.height(), subPicture);
    // The painter must let go of the pixmap before it is saved.
    p.end();
    write(all, name);
    // Closed from the inside out, so that the next call starts without an open popup.
    if (sub)
        sub->hide();
    menu->hide();
}

// The fake host is declared before the dialogs and therefore outlives them. The inner block
// destroys the tools dialog before the arguments dialog is shown.
void shootTools()
{
    TFakeApp app;
    app.hasTools = true;
    app.tools.add("&Symbol Editor", "/opt/veltrix/bin/SymEdit").f_GetArgs = "/f:\"$(FilePath)\"";
    // back() is the tool added just above, so only the first of the three tools has a directory
    // and the ask flag.
    app.tools.tools.back()->f_GetDirectory = "$(PrjDir)";
    app.tools.tools.back()->f_GetAskArgument = true;
    app.tools.add("Nets Configuration", "/opt/veltrix/bin/NetConfig");
    app.tools.add("Driver Status", "/opt/veltrix/bin/MivoStat");
    {
        TToolsDialog form;
        form.SetApplication(&app);
        form.show();
        // Comes before the menu pictures, because its event rounds also give the buttons their
        // final places, from which saveWithMenu works out the menu position.
        save(form, "externaltools");
        saveWithMenu(form, form.ArgsButton, form.ArgsPopup, "externaltools-argsmenu");
        saveWithMenu(form, form.DirButton, form.DirPopup, "externaltools-dirmenu");
    }
    TAskArgsDialog args;
    args.SetArguments("/f:\"$(FilePath)\" -v", app.tools.tools[0].get());
    args.show();
    save(args, "toolarguments");
}

void shootKeyboardMap()
{
    TFakeCommands commands;
    commands.add("FileOpen", "&Open...", "File", "Ctrl+O", "Opens an existing file or project in a new window");
    commands.add("FileSave", "&Save", "File", "Ctrl+S", "Saves the active document");
    commands.add("ToolsOptions", "&Options...", "Tools", "Alt+F7",
                 "Shows the options of the program: fonts and colours, keyboard, folders and the start action");
    commands.add("MacroRun", "&Run Macro", "Macro", "Ctrl+M", "Runs the macro chosen in the macro box");
    // The long alias here, the long description above and the empty key below show how the columns
    // cope with extreme rows.
    commands.add("TraceStartRecordingWithVeryLongAliasName", "Start &Recording", "Trace", "F9",
                 "Starts recording into the trace buffer");
    commands.add("HelpKeyboard", "&Keyboard Map...", "Help", "", "Lists the commands with their keys");
    TFakeApp app;
    // The cast names the interface whose IUnknown is handed over.
    app.f_GetCommands = ComPtr<IUnknown>(static_cast<ICommands *>(&commands));
    TKeyboardMapDialog form;
    form.SetApplication(&app);
    form.show();
    save(form, "keyboardmap");
}

void shootAddIns()
{
    TFakeAddIns addIns;
    addIns.add("Instruments Panel", "/opt/veltrix/AddIns/GaugePanel.so", true).f_Description =
        "Panels of instruments bound to signals.";
    addIns.add("Plotter", "/opt/veltrix/AddIns/Plot.so", true);
    addIns.add("J1939", "/opt/veltrix/AddIns/J1939AddIn.so", false);
    addIns.add("Legacy Assembly", "/opt/veltrix/AddIns/Legacy.dll", false).assembly = true;
    TFakeApp app;
    app.f_AddIns = ComPtr<IVTAddIns>(static_cast<IVTAddIns *>(&addIns));
    TAddInManagerDialog form;
    form.SetApplication(&app);
    form.show();
    save(form, "addinmanager");
    // Rows count from 0, so 3 is the fourth one, matching the four add-ins added above. The same
    // form is grabbed again with this row current.
    form.AddInsListView->setCurrentItem(form.AddInsListView->topLevelItem(3));
    save(form, "addinmanager-assembly");
}

// Needs no fake host; the fields are filled directly before the form is shown.
void shootProxy()
{
    TProxyAuthenticationDialog form;
    form.UserNameEdit->setText("alice");
    form.PasswordEdit->setText("secret");
    form.show();
    save(form, "proxyauth");
}

void shootNewMacro()
{
    TNewMacroDialog form;
    form.SetMode(0);
    form.NameEdit->setText("BlinkIndicators");
    form.DescriptionMemo->setPlainText("Sends the indicator message every 500 ms until stopped.");
    form.show();
    save(form, "newmacro");
}

void shootMacros()
{
    TFakeVBSMacroFiles files;
    files.add("/home/user/Veltrix/Macros/Indicators.vtm", true, {"BlinkIndicators", "HazardLights", "AllOff"})
        .f_Description = "Indicator and hazard light sequences for the body controller bench.";
    files.add("/home/user/Veltrix/Macros/Logging.vtm", false, {"StartLogging"});
    files.add("/srv/shared/test-benches/engine-control/EngineTests.vtm", true, {"IdleRun"});
    files.add("/home/user/Projects/Bench/Project.vtm", true, {"Prepare"}).project = true;
    TFakeApp app;
    app.f_VBSMacroFiles = ComPtr<IVTVBSMacroFiles>(&files);
    // The same pairing as in main, so the host reports the language in which the texts were
    // loaded.
    app.f_GetLanguage = g_suffix == "de" ? 7 : 9;
    {
        TMacroDialog form;
        form.SetApplication(&app);
        // A static call, so what it clears outlasts a single dialog. Done before show, it keeps an
        // earlier choice out of the picture.
        TMacroDialog::ClearLastSelectedFile();
        form.show();
        form.MacroComboBox->setCurrentRow(0);
        save(form, "macro");
    }
    TVBSMacrosDialog form;
    form.SetApplication(&app);
    form.show();
    // Lets the events posted by show run before row 0 is chosen.
    QApplication::processEvents();
    form.MacrosListBox->setCurrentRow(0);
    save(form, "vbsmacromanager");
}

} // namespace

// Returns 2 for wrong arguments, otherwise 0. The language is set before the first form is
// created.
int main(int argc, char **argv)
{
    // QApplication picks its platform plugin when it is constructed, so this has to come first. A
    // value already set by the caller wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The size is tested first, as args[2] exists only from three entries on.
    if (args.size() < 3 || (args[2] != "en" && args[2] != "de")) {
        std::fprintf(stderr, "usage: extdialogs_screenshots <output folder> <en|de>\n");
        return 2;
    }
    g_folder = args[1];
    g_suffix = args[2];
    // Also creates missing parent folders, and does nothing when the folder exists.
    QDir().mkpath(g_folder);
    const int language = g_suffix == "de" ? 7 : 9;
    ZentApplyCommonLanguage(language);
    StdDialogs::LanguageChanged(language);
    ExtDialogs::LanguageChanged(language);
    shootProxy();
    shootKeyboardMap();
    shootTools();
    shootAddIns();
    shootNewMacro();
    shootMacros();
    return 0;
}
