// Renders the panel's editing states to PNG files in English or German
// (scripts/screenshots/panel_edit.sh): one instrument selected with the
// hatched frame and handles, several with corner marks, a rubber band and a
// move with its translucent drag image, the control popup, the structure
// pane docked and floating, and the window in the program's dark style.
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"

#include "common/ZentLanguage.h"
#include "veltrix/app/StyleColors.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenu>

#include <cstdio>

using namespace GaugeTypes;

namespace {

bool save(QWidget *window, const QString &out, const char *name, bool german)
{
    return SaveScreenshot(window, QDir(out).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), german ? "de" : "en")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "panel_edit_screenshots");
    if (!args)
        return 2;
    const QString out = args->out;
    const bool german = args->german;
    ApplyPanelLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    TInstrumentsPanel panel;
    panel.resize(640, 400);
    panel.show();
    TPanelEditor &editor = panel.Editor();
    const TControlType kinds[] = {ct180Meter, ctVBar, ctLED};
    const QPoint places[] = {{24, 24}, {280, 24}, {400, 40}};
    QList<QWidget *> made;
    for (int i = 0; i < 3; ++i) {
        QWidget *w = editor.InsertCommand(kinds[i]);
        if (!w)
            return 1;
        w->move(places[i]);
        made << w;
    }
    TScene *scene = panel.ActiveScene();
    editor.Select(made[0], false);
    if (!save(&panel, out, "edit-single", german))
        return 1;
    editor.Select(made[1], true);
    editor.Select(made[2], true);
    if (!save(&panel, out, "edit-multiple", german))
        return 1;
    editor.MousePress(scene, {600, 330}, Qt::LeftButton, Qt::NoModifier);
    editor.MouseMove({260, 12}, Qt::NoModifier);
    if (!save(&panel, out, "edit-rubberband", german))
        return 1;
    editor.MouseRelease({260, 12}, Qt::NoModifier);
    const QPoint grip = made[1]->geometry().center();
    editor.MousePress(scene, grip, Qt::LeftButton, Qt::NoModifier);
    editor.MouseMove(grip + QPoint(60, 90), Qt::NoModifier);
    if (!save(&panel, out, "edit-drag", german))
        return 1;
    editor.MouseRelease(grip + QPoint(60, 90), Qt::NoModifier);
    QMenu *menu = editor.ControlPopup(nullptr);
    panel.Actions().AddControlPopupItems(menu);
    menu->popup(QPoint(0, 0));
    const bool ok = save(menu, out, "edit-popup", german);
    delete menu;
    if (!ok)
        return 1;

    // The structure pane over two scenes, docked, then floating and slid in.
    TScene *second = panel.AddScene();
    panel.ActivateScene(second, false);
    editor.InsertCommand(ctTrend);
    editor.InsertCommand(ctLabel);
    panel.ActivateScene(scene, false);
    editor.Select(made[1], false);
    TStructureData &structure = panel.Structure();
    structure.SetIsDocked(true);
    panel.ShowStructure();
    QApplication::processEvents();
    if (!save(&panel, out, "structure-docked", german))
        return 1;
    panel.ShowStructure();
    structure.SetIsDocked(false);
    panel.ShowStructure();
    while (structure.Effect() != TStructureData::effectNone)
        structure.Tick();
    QApplication::processEvents();
    if (!save(&panel, out, "structure-floating", german))
        return 1;

    // The program's dark style: its palette for every window, the theme's
    // colours to the panel; the pane docked beside a selection.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(StyleColors::DarkPalette());
    TInstrumentsPanel::TLook dark;
    dark.Dark = true;
    dark.Background = StyleColors::GetStyleColor(6, true);
    dark.HeaderColor = StyleColors::GetStyleColor(10, true);
    dark.HeaderGradient = StyleColors::GetStyleColor(11, true);
    dark.HeaderText = StyleColors::GetStyleColor(14, true);
    panel.ApplyLook(dark);
    panel.ShowStructure();
    while (structure.Effect() != TStructureData::effectNone)
        structure.Tick();
    structure.SetIsDocked(true);
    panel.ShowStructure();
    editor.Select(made[0], false);
    QApplication::processEvents();
    return save(&panel, out, "structure-dark", german) ? 0 : 1;
}
