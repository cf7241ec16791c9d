/*
 * Builds an updater from the settings and ties its output to the widgets of a main window. The
 * updater itself knows no widgets: it reports through the three callbacks set here.
 */
#include "veltrix/app/WindowUpdater.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppTexts.h"

#include <QLabel>
#include <QStatusBar>

std::unique_ptr<TUpdater> MakeWindowUpdater(const TAppSettings &settings, QLabel *updateLabel, QStatusBar *statusBar,
                                            std::shared_ptr<IUpdaterRunner> runner)
{
    TUpdater::TOptions options;
    options.programFolder = TApplication::GetProgramDirNoDelimiter();
    options.interval = settings.m_nUpdateCheckInterval;
    options.updateCheck = settings.m_bUpdateCheck;
    options.debugLog = settings.m_fDebugLog;
    TUpdaterUi ui;
    // The label, like the status bar below, is captured as a bare pointer, so both must outlive
    // the updater's last callback.
    ui.showLabel = [updateLabel](const QString &caption, bool visible) {
        updateLabel->setText(caption);
        updateLabel->setVisible(visible);
    };
    ui.showError = [](const QString &text) { TApplication::ShowMessage(TMsgKind::Error, QString(), text); };
    ui.showProgress = [statusBar](bool checking) {
        if (checking)
            statusBar->showMessage(ZentGetResourceString(Updater_Checking));
        else
            statusBar->clearMessage();
    };
    // A runner passed in is used as it is, which lets a caller replace the child process.
    if (!runner)
        runner = std::make_shared<TUpdaterProcessRunner>();
    return std::make_unique<TUpdater>(options, std::move(runner), std::move(ui), false);
}
