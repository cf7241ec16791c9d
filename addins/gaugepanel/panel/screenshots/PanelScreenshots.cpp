// Renders the panel window with a few instruments in design mode (grid and
// status bar), its popups and its properties dialog, and in run mode to PNG files in English or German
// (scripts/screenshots/panel.sh).
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/panel/DlgProp.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"

#include "common/ZentLanguage.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>

using namespace GaugeTypes;

namespace {

// The language suffix keeps both runs apart in one folder: "panel-run" becomes panel-run-de.png in
// German and panel-run-en.png in English.
bool save(QWidget *window, const QString &out, const char *name, bool german)
{
    return SaveScreenshot(window, QDir(out).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), german ? "de" : "en")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "panel_screenshots");
    // Exit code 2 stands for unusable arguments, 1 for a picture that could not be saved.
    if (!args)
        return 2;
    const QString out = args->out;
    const bool german = args->german;
    ApplyPanelLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    TInstrumentsPanel panel;
    panel.resize(760, 460);
    const TControlType kinds[] = {ct180Meter, ctVBar, ctValInd, ctLabel, ctClock};
    const QPoint places[] = {{16, 16}, {280, 16}, {392, 16}, {392, 120}, {520, 16}};
    // The index pairs kinds with places, so both arrays and the bound of 5 have to grow together.
    for (int i = 0; i < 5; ++i) {
        QWidget *w = panel.AddInstrument(kinds[i]);
        w->move(places[i]);
        // The casts pick out the instruments that have a value or a caption; the others keep their
        // defaults. The value follows the position in the list, so the meter at index 0 would get
        // 20 and an analog control at index 2 would get 70.
        if (auto *analog = qobject_cast<TAnalogGControl *>(w))
            analog->SetValue(20.0 + 25 * i);
        if (auto *label = qobject_cast<TPanelLabel *>(w))
            label->SetCaption(german ? QStringLiteral("Gang 3") : QStringLiteral("Gear 3"));
    }
    panel.AddScene();
    panel.ActiveScene()->FitCanvas();
    panel.show();
    if (!save(&panel, out, "panel-design", german))
        return 1;
    // QMenu::popup returns at once, where exec would wait for the user, so the open menu can be
    // saved. With own set the menu is deleted here and the caller must not touch it again; the
    // result is therefore taken before the delete.
    auto popup = [&](QMenu *menu, const char *name, bool own = true) {
        menu->popup(QPoint(0, 0));
        const bool ok = save(menu, out, name, german);
        menu->close();
        if (own)
            delete menu;
        return ok;
    };
    QMenu *scene = panel.Actions().ScenePopup();
    // The submenu is recognised by the text it shares with the InsertObject action, which works in
    // either language. It is passed with own false because the scene menu still refers to it and
    // is itself shown next.
    for (QAction *a : scene->actions())
        if (a->menu() && a->text() == panel.Actions().InsertObject->text() && !popup(a->menu(), "popup-insert", false))
            return 1;
    if (!popup(scene, "popup-scene-design"))
        return 1;
    {
        // The trigger value is set before the dialog is built on the panel. The block ends the
        // dialog's life before the panel changes to run mode.
        panel.ActiveScene()->SetSceneTrigValue(2);
        TPropertiesDialog dialog(panel, &panel);
        dialog.SetSignalText(QStringLiteral("Engine.Gear"), false);
        dialog.show();
        const char *pages[] = {"properties-general", "properties-scenes", "properties-about"};
        for (int i = 0; i < 3; ++i) {
            dialog.Pages->setCurrentIndex(i);
            if (!save(&dialog, out, pages[i], german))
                return 1;
        }
    }
    panel.RunModeAction();
    if (!save(&panel, out, "panel-run", german))
        return 1;
    // The first scene menu is already deleted, so a new one is requested, now in run mode.
    if (!popup(panel.Actions().ScenePopup(), "popup-scene-run"))
        return 1;
    // first() needs a non-empty list, which the five instruments added above provide.
    return popup(panel.Actions().LockedControlPopup(panel.AllInstruments().first()), "popup-instrument-run") ? 0 : 1;
}
