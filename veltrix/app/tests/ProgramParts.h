#pragma once
// The whole program in one test process, put together as main() does, for
// the test programs that drive it through its real windows.
#include "veltrix/app/AddIns.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProgramRegistration.h"
#include "veltrix/app/Updater.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/ui/main/MainForm.h"

#include <QApplication>

#include <memory>

namespace programtest {

// No update service on the test machine: the check fails quietly.
struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

inline const QString kGeneral = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");

// Lets queued work (deferred requests, deleted frames) run.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The program's parts as main() puts them together, once per process.
inline void installProgram()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RegisterProgramParts();
    TDocuments::Install();
    TCallbackLibraryManager::Install();
    TAddIns::Install();
    WindowSubsystem::Install();
    TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
}

} // namespace programtest
