// Stands in for the project server's dialogs where a test only needs to
// know that the package wizard was asked for: every other dialog is
// cancelled.
#pragma once

#include "projectsystem/ProjectUi.h"

struct TPackageWizardRecorder : IProjectUi {
    int wizards = 0;
    QString askSaveFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString askDirectory(const QString &) override { return {}; }
    int messageBox(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons) override { return mrCancel; }
    bool runPackageWizard(TPackager &) override
    {
        ++wizards;
        return false;
    }
};
