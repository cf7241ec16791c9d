// Renders the host's properties window showing an instrument's rows (a
// round meter, an LED, a vertical slider and a value edit with its five
// fonts; groups and font rows expanded) in English or German
// (scripts/screenshots/panel_rows.sh), so clipped names show.
#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/ToolWindowsTexts.h"

#include "common/ZentLanguage.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTreeView>

using namespace GaugeTypes;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "panel_rows_screenshots");
    if (!args)
        return 2;
    const bool german = args->german;
    ApplyPanelLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    ToolWindowsTexts::ApplyLanguage(german ? QStringLiteral("deu") : QStringLiteral("enu"));
    TInstrumentsPanel panel;
    panel.resize(640, 400);
    panel.show();
    const struct
    {
        TControlType kind;
        const char *name;
        int height;
    } shots[] = {{ct180Meter, "rows-meter180", 1220}, {ctLED, "rows-led", 520}, {ctVSlider, "rows-vslider", 1200},
                  {ctValueEdit, "rows-valueedit", 1300}};
    for (const auto &s : shots) {
        QWidget *w = panel.AddInstrument(s.kind);
        ComPtr<IControl> control = TPanelControl::Create(panel.ActiveScene(), w);
        ComPtr<IVTProperties> rows = control.as<IVTPropertiesProvider>()->Properties();
        TPropertiesWindow window;
        window.resize(480, s.height);
        window.show();
        window.ShowProperties(window.AddProperties(rows.get()));
        window.Grid()->expandAll();
        const QString file = QDir(args->out).filePath(
            QStringLiteral("%1-%2.png").arg(QLatin1String(s.name), german ? "de" : "en"));
        if (!SaveScreenshot(&window, file))
            return 1;
        window.Clear();
    }
    return 0;
}
