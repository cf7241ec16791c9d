// The project server's own dialogs, behind one interface: the widget
// implementation lives in the server module, tests answer them directly, and
// a project without one shows nothing and takes every dialog as cancelled.
#pragma once

#include "common/AfxMessageBox.h"

#include <QString>

class TPackager;

class IProjectUi
{
public:
    virtual ~IProjectUi() = default;
    // Save dialog; empty when cancelled. `filter` in the "text|pattern|..." form.
    virtual QString askSaveFileName(const QString &startFolder, const QString &fileName,
                                    const QString &filter, const QString &defaultExtension) = 0;
    virtual QString askDirectory(const QString &startFolder) = 0;
    // Shows a message; answers the modal result of the button pressed.
    virtual int messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                           TMsgDlgButtons buttons) = 0;
    // The package wizard on a packager; true for OK.
    virtual bool runPackageWizard(TPackager &packager) = 0;
    virtual void openFolder(const QString &folder) { (void)folder; }
};
