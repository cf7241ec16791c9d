/*
 * Registers an execute and an update handler by name for two view commands. The handlers keep form
 * and app as bare pointers, so both must outlive the command table. The monitor is looked up again
 * at each call and may be absent.
 */
#include "veltrix/ui/main/ViewsCommands.h"

#include "veltrix/app/App.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/views/TimingErrors.h"

#include <QAction>

namespace ViewsCommands {

void Install(TMainCommands *commands, TMainForm *form, TApplication *app)
{
    // The news window floats centred over the main window when it is made.
    commands->SetExecute(QStringLiteral("NewsWindow"), [form] {
        if (TWindow *w = form->FindOrCreateToolWindow(WindowKind::NewsWindow, dpPanelCount))
            form->ActivateWindow(w);
    });
    commands->SetUpdate(QStringLiteral("NewsWindow"), [](QAction *a) {
        // Enabled when the window can be made or is already there; WindowsExist is tested before
        // the list is searched.
        a->setEnabled(TWindowKinds::FindWindowKindClass(WindowKind::NewsWindow) ||
                      (TWindows::WindowsExist() && TWindows::Find(WindowKind::NewsWindow)));
    });
    commands->SetExecute(QStringLiteral("LogTimingErrors"), [] {
        if (TTimingErrors *monitor = TTimingErrors::Instance())
            monitor->SetLogfileEnabled(!monitor->LogfileEnabled());
    });
    commands->SetUpdate(QStringLiteral("LogTimingErrors"), [app](QAction *a) {
        TTimingErrors *monitor = TTimingErrors::Instance();
        a->setCheckable(true);
        // Needs both a monitor and an open project, while the check mark follows the monitor
        // alone.
        a->setEnabled(monitor && app && app->IsProjectOpen());
        a->setChecked(monitor && monitor->LogfileEnabled());
    });
}

} // namespace ViewsCommands
