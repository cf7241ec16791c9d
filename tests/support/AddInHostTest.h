#pragma once
// The main program in the test process with one add-in module, as the
// add-ins' in-program tests need it: the program of TInProgramTest
// (InProgramTest.h) with its documents and windows (stand-in main window
// unless a test chooses the real one), a fresh add-ins folder holding only
// the module, the add-in list in the registry emptied so the module
// registers anew, and the program's message boxes recorded in `boxes`.
//
// Header only: it expands the including test's ADDIN_REGISTRAR and the
// symbols library's test definitions (veltrix/symbols/tests/TestFiles.h); a
// test that calls useMainForm() links veltrix_ui_main.

#include "tests/support/InProgramTest.h"

#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/Updater.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"

#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"

#include <QDir>

#include <memory>

namespace addinhost {

// Motor's speed: 16 bits, factor 1, in the first two bytes of frame 100h.
inline const QByteArray kMotorSymbols = "FormatVersion=6.0\n{RECEIVE}\n[Motor]\nID=100h\nLen=8\nVar=Rpm unsigned 0,16\n";

inline TMsgBuff motorFrame(uint16_t rpm)
{
    TMsgBuff m;
    m.SetID(0x100);
    m.SetDLC(8);
    m.SetData8(0, uint8_t(rpm & 0xFF));
    m.SetData8(1, uint8_t(rpm >> 8));
    return m;
}

// The update check finds no service program.
struct TNoUpdates : IUpdaterRunner
{
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = QStringLiteral("not installed");
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

} // namespace addinhost

class TAddInHostTest : public TInProgramTest
{
protected:
    // The module as built, its file name in the add-ins folder and the name
    // of the projects newProject() makes.
    TAddInHostTest(QString modulePath, QString moduleFile, QString projectName)
        : TInProgramTest(std::move(projectName)), m_modulePath(std::move(modulePath)), m_moduleFile(std::move(moduleFile))
    {
    }

    QStringList boxes;

    void SetUp() override
    {
        chooseMainWindow();
        TInProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        app->Loaded(true);
        app->GetMainWnd()->Widget()->show();
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { boxes << text; });
        m_previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrOk);
        });
        TAddIns::SetRegistrarPath(QStringLiteral(ADDIN_REGISTRAR));
        const QString folder = dir.filePath(QStringLiteral("AddIns/"));
        QDir().mkpath(folder);
        TAddIns::SetAddInsFolder(folder);
        TAddIns::SetProgressPause(0);
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        reg.DeleteKey(TAddIns::kListKey);
        ASSERT_TRUE(QFile::link(m_modulePath, folder + m_moduleFile));
        TAddIns::Initialize();
    }
    void TearDown() override
    {
        if (TConnections::Instance())
            TConnections::Instance()->Stop();
        if (app && app->ActiveProject())
            app->CloseProject(2 /* vtSaveChangesNo */);
        if (TDocuments::Instance())
            TDocuments::Instance()->CloseAll(2);
        TAddIns::Cleanup();
        TAddIns::SetAddInsFolder(QString());
        TApplication::SetShowMessage(nullptr);
        SetMessageBoxPresenter(m_previous);
        TInProgramTest::TearDown();
    }
    // The program's parts a test needs, with the documents and windows the
    // add-in opens.
    void registerManagers() override
    {
        TInProgramTest::registerManagers();
        TDocuments::Install();
        WindowSubsystem::Install();
    }
    // The stand-in main window; useMainForm() where the program's own
    // matters (its commands, or the host it gives add-in windows).
    virtual void chooseMainWindow() { TApplication::SetMainWindowFactory({}); }
    static void useMainForm()
    {
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<addinhost::TNoUpdates>(); });
    }

    // The content widget of the newest document's window, once it has one;
    // the program is told that the focus moved into it.
    QWidget *newestContent(TDocument **doc = nullptr)
    {
        if (!TDocuments::Instance() || TDocuments::Instance()->Documents().isEmpty())
            return nullptr;
        TDocument *last = TDocuments::Instance()->Documents().last();
        for (int i = 0; i < 50 && !last->ActiveWindow(); ++i)
            serve(10);
        if (doc)
            *doc = last;
        auto *window = qobject_cast<TWindow *>(last->ActiveWindow());
        QWidget *content = window ? window->Content() : nullptr;
        if (content && TAppWindows::Instance())
            TAppWindows::Instance()->ActiveControlChanged(content);
        return content;
    }
    static VtCommandStatus status(TAddInAction *action)
    {
        TAddInCommands::UpdateStatus();
        return VtCommandStatus(action->isEnabled() ? 1 : 0);
    }

private:
    QString m_modulePath;
    QString m_moduleFile;
    TMessageBoxPresenter m_previous;
};
