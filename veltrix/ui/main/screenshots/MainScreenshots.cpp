// main_screenshots OUT LANG: renders the main window offscreen for a check
// by eye: tools in all four panels with documents overflowing the tab strip
// (light and dark), full screen, and the print status dialog.
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/HardwareResetIntf.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/DockZones.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/PrintView.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QToolBar>

#include <cstdio>

namespace {

// Refuses both ways of starting an updater, so no process is launched while pictures are taken.
// Run writes its reason through error, which must therefore not be null.
struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

// Two connections for the reset menu, the second left out of the reset.
struct TShotConnections final : IHardwareReset {
    QList<THardwareResetItem> ResetItems() const override
    {
        return {{QStringLiteral("CAN1"), true}, {QStringLiteral("J1939 Truck"), false}};
    }
    // Clicks on the reset menu change nothing, so the list stays as given above.
    void SetIncludedInReset(int, bool) override {}
    void ResetHardware(bool) override {}
};

// Handling one event often posts others, such as a repaint after a layout change; ten rounds let
// these follow-ups run too.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Settles first so that the picture shows the finished layout. A failed write is only reported on
// stderr: the remaining pictures are still made and the exit code does not change.
void save(QWidget *w, const QString &file)
{
    settle();
    if (!w->grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// Makes a window, enters it in the window list and gives it a unique object name. panel stays
// empty for windows that are not docked, such as the document tabs.
TWindow *window(TMainForm *form, const QString &kind, const QString &caption, int style, const QString &panel = {})
{
    auto *w = new TWindow(form);
    TWindows::Instance()->Add(w);
    w->setObjectName(TWindows::Instance()->FindUniqueWindowName(QStringLiteral("TShot")));
    w->SetObjectKind(kind);
    w->SetCaption(caption);
    w->SetDockedTo(panel);
    w->SetWindowStyle(style);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // Without arguments the pictures go to the current directory, in English.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString lang = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    QDir().mkpath(out);
    // Only "de" switches the texts; another value still appears in the file names but leaves them
    // English.
    const bool german = lang == QLatin1String("de");

    const QString doc = QStringLiteral("{44444444-0000-4000-8000-000000000001}");
    TWindowKinds::Register({doc, QStringLiteral("TShotView"), [](TWindow *owner) -> QWidget * {
                                auto *e = new QPlainTextEdit(owner);
                                e->setPlainText(QStringLiteral("$ID 100h\n$DLC 8\n' a symbol file\n"));
                                return e;
                            }, QString(), true});
    // Each entry holds the English and the German caption around a bar; section 0 or 1 picks one,
    // so the third gives "Watch" or "Beobachtung".
    const char *const tools[] = {"Project Manager|Projektmanager", "Properties|Eigenschaften",
                                 "Watch|Beobachtung", "Connections|Verbindungen", "Tools|Werkzeuge"};
    QStringList toolKinds;
    for (int i = 0; i < 5; ++i) {
        // The index completes the id, so each tool gets a kind of its own: index 3 gives one
        // ending in 13.
        const QString kind = QStringLiteral("{44444444-0000-4000-8000-00000000001%1}").arg(i);
        const QString text = QString::fromUtf8(tools[i]).section(u'|', german ? 1 : 0, german ? 1 : 0);
        // The caption is captured by value because the factory runs after this turn of the loop
        // has ended.
        TWindowKinds::Register({kind, QStringLiteral("TShotTool%1").arg(i), [text](TWindow *owner) -> QWidget * {
                                    auto *l = new QLabel(text, owner);
                                    l->setAlignment(Qt::AlignCenter);
                                    return l;
                                }, QStringLiteral("ShotTool%1").arg(i), false});
        toolKinds << kind;
    }

    RegisterMainForm();
    // In place before Initialize, so a runner asked for during start-up is already the stub.
    TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
    TApplication app;
    // A failed start ends the program with code 1 before a picture is taken.
    if (!app.Initialize())
        return 1;
    if (german)
        app.SetLanguage(QStringLiteral("deu"));
    // Set outright so that a stored preference cannot decide the look of the first pictures;
    // StyleChanged below applies it.
    app.Settings().m_bDarkStyle = false;
    if (!TWindows::WindowsExist())
        TWindows::Initialize();
    TMainForm *form = TMainForm::Instance();
    form->FinalizeInitialization();
    // A fixed size keeps pictures from different runs comparable.
    form->setGeometry(0, 0, 1280, 800);
    form->Layout().ResetPanelSizes();
    form->StyleChanged();
    form->show();

    // The left panel is named twice, so the first and the fifth tool share it and all four panels
    // are filled.
    const char *const panels[] = {"LeftDockPanel", "RightDockPanel", "TopDockPanel", "BottomDockPanel", "LeftDockPanel"};
    QList<TWindow *> toolWindows;
    for (int i = 0; i < 5; ++i)
        toolWindows << window(form, toolKinds[i], QString::fromUtf8(tools[i]).section(u'|', german ? 1 : 0, german ? 1 : 0), wsDockable,
               QLatin1String(panels[i]));
    TWindow *first = nullptr;
    for (int i = 1; i <= 14; ++i) {
        // All fourteen tabs use the one document kind; the first is kept for the full-screen
        // picture.
        TWindow *w = window(form, doc, QStringLiteral("Symbols%1.sym").arg(i), wsTabbed);
        if (!first)
            first = w;
    }
    form->PrintOutput(german ? QStringLiteral("Projekt geladen.") : QStringLiteral("Project loaded."), 1);
    save(form, out + QStringLiteral("/main_%1.png").arg(lang));

    // Menus with the commands of parts still missing, shown greyed.
    form->Commands()->UpdateAll();
    // Menus are found by object name, and one that is not found is passed over without a message.
    for (const char *name : {"MenuTools", "MenuHelp", "MenuEdit"}) {
        if (auto *menu = form->findChild<QMenu *>(QLatin1String(name))) {
            // popup returns at once, unlike exec, so the open menu can be grabbed from here.
            menu->popup(QPoint(0, 0));
            settle();
            // The name is lowered to form the file name: "MenuTools" gives menutools_en.png.
            save(menu, out + QStringLiteral("/%1_%2.png").arg(QString::fromLatin1(name).toLower(), lang));
            menu->hide();
        }
    }

    // The Connections menu and its reset submenu listing the connections.
    TShotConnections connections;
    // The provider points at a local object, so it is set back to null below before that object
    // goes out of scope.
    HardwareReset::Provider() = &connections;
    // Sent after the provider is set, so the form finds the two connections when it reacts.
    form->OnAppEvent(evOnConnectionAdd, nullptr);
    for (const char *name : {"MenuConnections", "MenuResetHardware"}) {
        if (auto *menu = form->findChild<QMenu *>(QLatin1String(name))) {
            menu->popup(QPoint(0, 0));
            settle();
            save(menu, out + QStringLiteral("/%1_%2.png").arg(QString::fromLatin1(name).toLower(), lang));
            menu->hide();
        }
    }
    HardwareReset::Provider() = nullptr;
    form->OnAppEvent(evOnProjectClose, nullptr);

    // The macro bar while a macro runs: the box locked, only Stop enabled.
    TMacroList::SetVBSSource([] { return QList<TMacroEntry>{{QStringLiteral("SendTestFrames")}}; });
    TMacroList::SetStandardSource([] { return QList<TMacroEntry>{{QStringLiteral("Gateway"), TMacroEntry::mkStandard}}; });
    // The start function reports success and never calls the function it is handed, so nothing
    // signals an end and the bar can be caught in its running state.
    TMacroList::SetRunner({[](const TMacroEntry &, const QString &, std::function<void()>) { return true; }, [] {}});
    form->UpdateMacroList();
    form->MacroBox()->setCurrentIndex(1);
    form->Commands()->Execute(QStringLiteral("MacroRun"));
    if (auto *bar = form->findChild<QToolBar *>(QStringLiteral("MacroBar"))) {
        // On a row of its own the whole bar is in sight.
        form->insertToolBarBreak(bar);
        settle();
        save(bar, out + QStringLiteral("/macrobar_running_%1.png").arg(lang));
        // Takes the extra row away again, so the window pictures that follow show the usual
        // arrangement.
        form->removeToolBarBreak(bar);
    }
    // Replaces the stub runner with an empty one once the bar has been saved.
    TMacroList::SetRunner({});

    // Changing the setting alone does not restyle the window; StyleChanged has to follow, here and
    // when the light style is put back.
    app.Settings().m_bDarkStyle = true;
    form->StyleChanged();
    save(form, out + QStringLiteral("/main_dark_%1.png").arg(lang));
    app.Settings().m_bDarkStyle = false;
    form->StyleChanged();

    form->SetFullScreenWindow(first);
    save(form, out + QStringLiteral("/fullscreen_%1.png").arg(lang));
    // Ends the document's full screen before the tool window takes its turn.
    form->CancelFullScreenWindow();
    // A docked tool window full screen, then back in its panel.
    toolWindows[1]->SetFullScreen(true);
    save(form, out + QStringLiteral("/fullscreen_tool_%1.png").arg(lang));
    toolWindows[1]->SetFullScreen(false);
    // Taken after leaving full screen, to show whether the tool returned to its panel.
    save(form, out + QStringLiteral("/fullscreen_tool_back_%1.png").arg(lang));

    // Stands alone without a print job: ending page 2 of 5 puts the bar at 100 * 2 / 5 = 40
    // percent.
    TPrintStatus status(QStringLiteral("Symbols1.sym"), 5);
    status.StartPage(2);
    status.EndPage(2);
    status.show();
    save(&status, out + QStringLiteral("/printstatus_%1.png").arg(lang));

    // The windows go while the application object, a local of main, still exists.
    TWindows::Instance()->DestroyAllWindows();
    return 0;
}
