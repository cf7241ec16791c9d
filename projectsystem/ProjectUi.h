// The project server's own dialogs, behind one interface: the widget
// implementation lives in the server module, tests answer them directly, and
// a project without one shows nothing and takes every dialog as cancelled.
#pragma once

#include <QString>

class TPackager;

enum class TMsgDlgType { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Buttons of AfxMessageBoxEx, bit 0 to bit 11 in this order; also the result.
enum TMsgDlgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11
};

class IProjectUi
{
public:
    virtual ~IProjectUi() = default;
    // Save dialog; empty when cancelled. `filter` in the "text|pattern|..." form.
    virtual QString askSaveFileName(const QString &startFolder, const QString &fileName,
                                    const QString &filter, const QString &defaultExtension) = 0;
    virtual QString askDirectory(const QString &startFolder) = 0;
    // Shows a message; answers the button pressed (one TMsgDlgButton).
    virtual unsigned messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                                unsigned buttons) = 0;
    // The package wizard on a packager; true for OK.
    virtual bool runPackageWizard(TPackager &packager) = 0;
    virtual void openFolder(const QString &folder) { (void)folder; }
};
