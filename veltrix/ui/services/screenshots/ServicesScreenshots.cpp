// Renders every options page, the four views of the tools window and the
// splash screen, in English or German, for a check by eye.
#include "platform/win/ManualClock.h"
#include "tests/support/Screenshots.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/SplashScreen.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/services/ToolsWnd.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTableWidget>

#include <cstdio>

namespace {

void save(QWidget *w, const QString &file) { SaveScreenshot(w, file); }

} // namespace

// Returns 2 without drawing anything when the arguments yield no result, otherwise 0. The order
// matters: language first, then fonts and elements, then the owners, and only then the windows
// that use them.
int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "services_screenshots");
    if (!args)
        return 2;
    const QString out = args->out;
    const QString lang = args->Lang();
    const QString locale = args->Locale();
    // Both text sets are switched before a window is built, so that the captions are created in
    // the chosen language.
    AppTexts::ApplyLanguage(locale);
    ServicesTexts::ApplyLanguage(locale);

    TAppSettings settings;
    settings.SetDefaults();
    settings.m_strLocale = locale;
    settings.m_bLanguage = locale == QLatin1String("deu") ? 7 : 9;
    settings.m_strLibraryDir = QStringLiteral("$(MyDocsDir)/Veltrix 6");
    // The instance made here is handed to the owners below and lives until Cleanup at the end of
    // main, after the dialog is gone.
    TFontsAndColors::Initialize();
    StandardElements::Register();
    // A plain object is enough as main window, since the dialog reaches its options through
    // properties by name.
    QObject mainWindow;
    mainWindow.setProperty("ShowStatusBar", true);
    QList<QAction *> actions;
    // Each row holds the object name, the shortcut and the category; an empty shortcut gives an
    // action without keys.
    const char *const commands[][3] = {{"FileOpen", "Ctrl+O", "File"}, {"FileSave", "Ctrl+S", "File"},
                                       {"TraceStartNew", "F5", "Trace"}, {"ToolsOptions", "", "Tools"}};
    for (int i = 0; i < 4; ++i) {
        auto *a = new QAction(QString::fromLatin1(commands[i][0]), &qapp);
        a->setObjectName(QString::fromLatin1(commands[i][0]));
        a->setData(100 + i);
        a->setShortcut(QKeySequence(QString::fromLatin1(commands[i][1])));
        a->setProperty("category", QString::fromLatin1(commands[i][2]));
        a->setStatusTip(QStringLiteral("Runs %1").arg(QString::fromLatin1(commands[i][0])));
        actions << a;
    }
    ComPtr<TKeyboardMap> keyboard = TKeyboardMap::Create();
    keyboard->AddActions(actions);
    TOptionsOwners owners;
    owners.settings = &settings;
    owners.mainWindow = &mainWindow;
    owners.fonts = TFontsAndColors::Instance();
    owners.keyboard = keyboard.get();
    // The list is captured by value, so the function has its own copy of the pointers; the actions
    // themselves belong to qapp.
    owners.commands = [actions] { return actions; };
    // The owners above this library, with their defaults, so that every page shows.
    owners.traceManager = TTraceManager::Initialize(false);
    TDocuments documents;
    documents.AddBuiltInTypes();
    owners.documents = &documents;
    // The getter supplies default values and the setter drops what it gets, which is enough to
    // enable a page that is only drawn.
    owners.textEditor = {[] { return TTextEditorOptions(); }, [](const TTextEditorOptions &) {}};
    owners.rcvXmt = {[] { return TRcvXmtOptions(); }, [](const TRcvXmtOptions &) {}};
    owners.macros = {[] {
                         TMacroOptions o;
                         // Without standard macros, controls that depend on them would be drawn
                         // disabled.
                         o.vbsMacros = o.standardMacros = true;
                         return o;
                     },
                     [](const TMacroOptions &) {}};
    owners.j1939 = {[] { return TJ1939Options(); }, [](const TJ1939Options &) {}};
    owners.advanced = {[] {
                           TAdvancedOptions o;
                           o.standardMacros = true;
                           return o;
                       },
                       [](const TAdvancedOptions &) {}};
    owners.symbolsOnlyEnabledConnections = {[] { return false; }, [](const bool &) {}};
    owners.news = {[] { return TNewsOptions(); }, [](const TNewsOptions &) {}};
    owners.layoutFile = [] { return QString(); };
    owners.loadLayout = [] {};
    owners.showHelp = [](int) {};
    settings.m_strAutoValues = QStringLiteral("All");
    {
        TOptionsDialog dialog(owners, 0);
        dialog.resize(760, 520);
        // Until it is revealed, the Advanced page has no node and ShowPage refuses it.
        dialog.RevealAdvancedPage();
        dialog.show();
        for (int p = 0; p < TOptionsDialog::pgCount; ++p) {
            // A page that cannot be shown is left out, which leaves a gap in the file numbers.
            if (!dialog.ShowPage(p))
                continue;
            // The library grid shows its browse button on the selected row.
            if (p == TOptionsDialog::pgLibrary)
                if (auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("DirGrid")); grid && grid->rowCount() > 0)
                    grid->setCurrentCell(0, 1);
            // The page number is padded to two digits, so page 3 gives a name that starts with
            // options-03 and the files sort in page order.
            save(&dialog, QStringLiteral("%1/options-%2-%3.png").arg(out).arg(p, 2, 10, QLatin1Char('0')).arg(lang));
        }
    }

    TUserTools tools;
    tools.Add({QStringLiteral("&Shell"), QStringLiteral("/bin/sh"), QString(), QString(), true, false});
    tools.Add({QStringLiteral("Mivo Symbol Editor"), QStringLiteral("/usr/bin/env"), QString(), QString(), true, false});
    // A command that does not exist, to show how the window draws a tool whose program is missing.
    tools.Add({QStringLiteral("Missing tool"), QStringLiteral("/no/such/program"), QString(), QString(), true, false});
    QAction external(QStringLiteral("External Tools..."), &qapp);
    TToolsWindow window(&tools, &external);
    window.resize(420, 260);
    window.show();
    const char *const views[] = {"large", "small", "list", "details"};
    // The style number is also the index into views, so the names must stay in the order of the
    // styles.
    for (int v = 0; v < 4; ++v) {
        window.SetViewStyle(v);
        save(&window, QStringLiteral("%1/toolswindow-%2-%3.png").arg(out, QLatin1String(views[v]), lang));
    }

    // Nothing here advances this clock, so the splash screen sees no time pass before its picture
    // is taken.
    platform::ManualClock clock;
    TSplashScreen splash(&clock);
    splash.show();
    splash.ShowMessage(ZentGetResourceString(App_LoadingProject) + QStringLiteral(" Demo"), 2);
    save(&splash, QStringLiteral("%1/splash-%2.png").arg(out, lang));
    TFontsAndColors::Cleanup();
    return 0;
}
