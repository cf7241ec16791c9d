// The whole program in one process, as main() puts it together, with the
// user interface in German: projects are created and opened again and again
// while the tool windows (watch, project manager, output, connections) are
// open. Every part re-reads its texts when a language is applied; none may
// touch a window that is gone (the sanitizer build runs this too).
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"
#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProgramOptionsPages.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/export/MsgListExport.h"
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/stdmacros/app/StandardMacrosStartup.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/views/ViewsRegistration.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

const QString kGeneral = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(ProgramInGerman, CreatingAndOpeningProjectsKeepsEveryWindowWhole)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        reg.WriteString("Language", "deu");
    }
    RegisterConnectionsManager();
    MsgListExport::RegisterWithTransmitWindows();
    RegisterSymbolsManager();
    RegisterTraceManager();
    RegisterMainForm();
    RegisterViews();
    RegisterToolWindows();
    RegisterMacros();
    RegisterStandardMacroFiles();
    RegisterOptionsPages();
    TDocuments::Install();
    TCallbackLibraryManager::Install();
    TAddIns::Install();
    WindowSubsystem::Install();
    TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
    // Every question is answered "no": nothing is saved unasked, nothing waits.
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });

    QTemporaryDir dir;
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(true);
        form->LoadLayout();
        form->show();
        settle();
        for (const char *tool : {"ActivateWatchWindow", "ActivateProjectManager", "ActivateOutputWindow",
                                 "ActivateConnectionsWindow", "ActivateMacroStatusWindow"})
            form->Commands()->Execute(QLatin1String(tool));
        settle();

        for (int round = 0; round < 3; ++round) {
            form->Commands()->Execute("ProjectNew");
            settle();
            ASSERT_NE(app.ActiveProject(), nullptr) << round;
            // A new project brings the receive/transmit window, at a size
            // to work in and with its caption, as every tab has one.
            TWindow *rcvXmt = TWindows::Find(WindowKind::RcvXmtForm);
            ASSERT_NE(rcvXmt, nullptr) << round;
            QMdiSubWindow *sub = form->SubWindowOf(rcvXmt);
            ASSERT_NE(sub, nullptr) << round;
            EXPECT_GE(sub->width(), 160) << round;
            EXPECT_GE(sub->height(), 100) << round;
            for (int i = 0; i < form->TabSet()->Model().Count(); ++i)
                EXPECT_FALSE(form->TabSet()->Model().Tab(i).text.isEmpty()) << round << " tab " << i;
            // A filter can be added while the project has none yet.
            auto *lists = qobject_cast<TRcvXmtWindow *>(rcvXmt->Content());
            ASSERT_NE(lists, nullptr) << round;
            EXPECT_TRUE(lists->addFilterAction()->isEnabled()) << round;
            const QString file = dir.filePath(QStringLiteral("Fahrzeug%1.vtproj").arg(round));
            ASSERT_TRUE(app.ActiveProject()->saveAs(file)) << round;
            ASSERT_TRUE(app.OpenProject(file)) << round;
            settle();
            ASSERT_NE(app.ActiveProject(), nullptr) << round;
            EXPECT_EQ(app.ActiveProject()->fullName(), file);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Fahrzeug%1 - Veltrix").arg(round));
        }
        // The texts are the German ones.
        bool german = false;
        for (QAction *a : form->menuBar()->actions())
            german = german || a->text() == ZentGetResourceString(Main_MenuFile);
        EXPECT_TRUE(german);
        EXPECT_NE(ZentGetResourceString(Main_MenuFile), QString::fromUtf8(Main_MenuFile.Text));
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.DeleteValue("Language");
}
