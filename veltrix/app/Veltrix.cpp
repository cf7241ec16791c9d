#include "veltrix/app/Veltrix.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/CallbackLibraryManager.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "common/controls/FileDialogSizing.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/TypeLibRegistration.h"
#include "veltrix/app/DDEServer.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/WindowSubsystem.h"
#include "platform/registry/Registry.h"
#include "platform/threads/TerminationSignals.h"
#include "platform/win/TickCount.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "typelibs/Veltrix6Events.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/CmdLine.h"
#include "common/ZentLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

// Message boxes need a desktop; offscreen runs (tests, scripts) and runs with
// VELTRIX_NO_MESSAGEBOX set write the message to standard error only, so that
// nothing waits for a click that cannot come.
bool interactive()
{
    return DesktopAvailable();
}

void showMessage(TMsgKind kind, const QString &caption, const QString &text)
{
    const char *prefix = kind == TMsgKind::Error ? "error" : kind == TMsgKind::Warning ? "warning" : "info";
    QString plain = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "Veltrix: %s: %s\n", prefix, qPrintable(plain));
    if (!interactive())
        return;
    AfxShowMessageBox(StartupMessageRequest(kind, caption, text));
}

// Without a desktop the suite's message boxes are written to standard error
// and answered by nobody (result 0): the caller then keeps what it has, as a
// cancelled box does, and the program never waits for a click.
int writeMessageBox(const TMessageBoxRequest &request)
{
    const TMsgKind kind = request.Type == mtError     ? TMsgKind::Error
                          : request.Type == mtWarning ? TMsgKind::Warning
                                                      : TMsgKind::Information;
    // The line names the kind itself: "error: Error: ..." said it twice.
    showMessage(kind, request.InstructionIsTypeWord ? QString() : request.Instruction, request.Content);
    return mrNone;
}

// The start-up error text holds "caption|text" or the text alone.
void showStartupError(const QString &error)
{
    const qsizetype bar = error.indexOf(u'|');
    if (bar < 0)
        showMessage(TMsgKind::Error, QString(), error);
    else
        showMessage(TMsgKind::Error, error.left(bar), error.mid(bar + 1));
}

// "/regserver" and "/unregserver": the class of the application object in
// the current user's classes, pointing at this program.
int registerServer(bool unregister)
{
    const QString key = QStringLiteral("\\CLSID\\") + QLatin1String(kApplicationCLSID);
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (unregister) {
        reg.DeleteKey(key);
        reg.DeleteKey(QStringLiteral("\\Veltrix.Application"));
        UnregisterTypeLib(Veltrix6TypeLib());
        return veOk;
    }
    if (!reg.OpenKey(key + QStringLiteral("\\LocalServer32"), true))
        return veCannotStart;
    reg.WriteString(QString(), TApplication::GetExeLongName());
    reg.CloseKey();
    // The program carries its type library: add-ins find the program's
    // folder through its registration.
    if (!RegisterTypeLib(Veltrix6TypeLib(), TApplication::GetExeLongName()))
        return veCannotStart;
    if (reg.OpenKey(key + QStringLiteral("\\TypeLib"), true)) {
        reg.WriteString(QString(), LIBID_Veltrix6.toString());
        reg.CloseKey();
    }
    if (reg.OpenKey(QStringLiteral("\\Veltrix.Application\\CLSID"), true)) {
        reg.WriteString(QString(), QLatin1String(kApplicationCLSID));
        reg.CloseKey();
    }
    return veOk;
}

// Every start but "/unregserver" brings the registration up to date, as a
// COM server program does when it runs: the symbol editor finds this
// program's folder, and with it the DBC add-in, through the registered type
// library, and no installer writes it on this system. It is written only
// when it is missing or names another program file (a moved build).
void registerWhenElsewhere()
{
    const QString registered = RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0);
    const QString self = QFileInfo(TApplication::GetExeLongName()).canonicalFilePath();
    if (!registered.isEmpty() && QFileInfo(registered).canonicalFilePath() == self)
        return;
    registerServer(false);
}

// A file that cannot be opened produces no window; the next file is still opened.
void openCommandLineFile(TApplication &app, const QString &file)
{
    QString error;
    if (app.OpenDocumentFile(file, &error) || error.isEmpty())
        return;
    // The user named it: a box says so, and the Messages pane keeps it.
    app.OutputMessageSafe(error, 3);
    TApplication::ShowMessage(TMsgKind::Error, QString(), error);
}

// "--help" and "--version": the usage in the user's language, or the
// version, on standard output. Needs no desktop: nothing but the texts and
// the language setting is touched.
bool printUsage(int argc, char **argv)
{
    QCoreApplication core(argc, argv);
    TCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(QCoreApplication::arguments());
    if (!cmdInfo.m_fHelp && !cmdInfo.m_fVersion)
        return false;
    AppTexts::ApplyLanguage(ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN ? QStringLiteral("deu") : QStringLiteral("enu"));
    const QString text = cmdInfo.m_fHelp ? ZentGetResourceString(App_CommandLineUsage)
                                         : ZentFormat(App_CommandLineVersionFmt, {TApplication::GetExeVersion()});
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return true;
}

bool asksForHelp(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = QByteArray(argv[i]).toLower();
        if (a == "--help" || a == "-help" || a == "-h" || a == "/h" || a == "/?" || a == "-?" || a == "/help"
            || a == "--version")
            return true;
    }
    return false;
}

// How long a program started for automation waits for its client to
// create the application object, and for Quit after its window closed.
constexpr quint64 AutomationWaitMs = 5000;

// Started for automation, the program waits for the client to create the
// application object through this class object (one creation); until then
// the running-object endpoint offers the class without an active object.
class TApplicationCreation
{
public:
    using TCreate = std::function<void()>;
    TApplicationCreation(LocalObjectEndpoint &endpoint, TCreate create) : m_endpoint(endpoint)
    {
        m_server.addClass({CLSID_Application, QStringLiteral("Veltrix.Application"), QStringLiteral("Veltrix Application"),
                           [create](TComServer &) -> IUnknown * {
                               create();
                               ComPtr<IUnknown> active;
                               if (FAILED(GetActiveObject(CLSID_Application, active.put())) || !active)
                                   throw EOleSysError(CO_E_SERVER_EXEC_FAILURE,
                                                      ZentGetResourceString(Veltrix_ErrorStartingApplicationServer));
                               // The table keeps its reference: the raw pointer stays valid.
                               return active.get();
                           }});
        ComPtr<IUnknown> factory;
        if (SUCCEEDED(m_server.getClassObject(CLSID_Application, IID_IUnknown, factory.putVoid()))
            && SUCCEEDED(CoRegisterClassObject(CLSID_Application, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_SINGLEUSE,
                                               &m_cookie))) {
            m_endpoint.published(CLSID_Application);
        }
    }
    ~TApplicationCreation()
    {
        if (!m_cookie)
            return;
        CoRevokeClassObject(m_cookie);
        m_endpoint.revoked(CLSID_Application);
    }

private:
    LocalObjectEndpoint &m_endpoint;
    TComServer m_server;
    uint32_t m_cookie = 0;
};

} // namespace

TMessageBoxRequest StartupMessageRequest(TMsgKind kind, const QString &caption, const QString &text)
{
    const TMsgDlgType type = kind == TMsgKind::Error     ? mtError
                             : kind == TMsgKind::Warning ? mtWarning
                                                         : mtInformation;
    TMessageBoxRequest request = AfxMessageBoxRequest(QString(), text, type, MsgButtons({mbOK}), false);
    request.TaskDialog = false;
    request.Instruction.clear();
    request.Title = caption.isEmpty() ? QStringLiteral("Veltrix") : caption;
    request.Content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return request;
}

int VeltrixMain(int argc, char **argv)
{
    if (asksForHelp(argc, argv) && printUsage(argc, argv))
        return veOk;
    QApplication qapp(argc, argv);
    FileDialogSizing::Install(qapp);
    QApplication::setApplicationName(QStringLiteral("Veltrix"));
    QApplication::setOrganizationName(QStringLiteral("Zent"));
    TApplication::SetShowMessage(showMessage);
    if (!interactive())
        SetMessageBoxPresenter(writeMessageBox);

    TCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(QApplication::arguments());
    if (cmdInfo.m_startMode == TStartMode::RegServer || cmdInfo.m_startMode == TStartMode::UnregServer)
        return registerServer(cmdInfo.m_startMode == TStartMode::UnregServer);
    registerWhenElsewhere();
    // Ended by SIGTERM or SIGINT, the program winds down as after its last
    // window closed, so that nothing it published stays behind.
    const TerminationSignals terminationSignals;
    // Automation clients of the user's other processes reach what the
    // application registers (its object, its class object) through this.
    const LocalObjectEndpoint::Installation automationEndpoint;
    // The document list is the program's document-types step.
    TDocuments::Install();
    TCallbackLibraryManager::Install();
    TAddIns::Install();
    TDDEServer::Install();
    WindowSubsystem::Install();

    std::unique_ptr<TApplication> app;
    auto create = [&] {
        auto made = std::make_unique<TApplication>(cmdInfo.m_startMode);
        made->Initialize(cmdInfo.m_fDebugLog);
        app = std::move(made);
    };
    if (cmdInfo.m_startMode != TStartMode::Automation) {
        try {
            create();
        } catch (const std::exception &e) {
            showMessage(TMsgKind::Error, QString(),
                        ZentGetResourceString(Veltrix_ErrorCreatingApplicationObject) + QStringLiteral("\r\n\r\n")
                            + QString::fromUtf8(e.what()));
            return veCannotStart;
        }
    } else {
        // The client creates the object; the messages that carry its request
        // are handled here for at most 5 s.
        const TApplicationCreation creation(automationEndpoint.endpoint(), create);
        const quint64 start = platform::getTickCount64();
        QEventLoop waiting;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &waiting, [&] {
            if (app || platform::getTickCount64() - start > AutomationWaitMs)
                waiting.quit();
        });
        look.start(20);
        waiting.exec();
        if (!app) {
            if (!TerminationSignals::received())
                showMessage(TMsgKind::Error, QString(), ZentGetResourceString(Veltrix_ErrorStartingApplicationServer));
            return veCannotStart;
        }
    }
    if (!TApplication::StartupErrorText().isEmpty()) {
        showStartupError(TApplication::StartupErrorText());
        return veCannotStart;
    }
    if (!app->CanStart())
        return veCannotStart;

    int exitCode = veOk;
    for (const QString &w : cmdInfo.m_warnings)
        app->OutputMessageSafe(ZentFormat(App_CommandLineErrorFmt, {w}), 2);
    const bool ignoreStartAction = !cmdInfo.m_files.isEmpty() || !cmdInfo.m_strCommand.isEmpty();
    if (ignoreStartAction && app->GetMainWnd())
        app->GetMainWnd()->LoadLayout();
    bool commandFailed = false;
    if (!cmdInfo.m_strCommand.isEmpty()) {
        if (app->GetMainWnd() && app->StartMode() == TStartMode::Standalone)
            app->GetMainWnd()->Widget()->show();
        try {
            app->ExecuteCommand(cmdInfo.m_strCommand);
        } catch (const EAppError &e) {
            // A script that starts the program with "-ex" learns of the
            // failure from the exit code; the program does not stay open.
            showMessage(TMsgKind::Error, QString(), e.Text());
            commandFailed = true;
        }
    }
    if (!commandFailed) {
        for (const QString &file : cmdInfo.m_files)
            openCommandLineFile(*app, file);
        app->Loaded(ignoreStartAction);

        QTimer idle;
        QObject::connect(&idle, &QTimer::timeout, app.get(), [&app] { app->AppIdle(); });
        idle.start(100);
        // A signal that came while the program started has ended the loops of
        // then: this one ends at once too, and the end runs as always.
        if (TerminationSignals::received())
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(128 + TerminationSignals::received()); });
        exitCode = QApplication::exec();
        app->BeforeUnload();
        if (app->StartMode() == TStartMode::Automation && !app->QuitCalled() && !TerminationSignals::received()) {
            // An automation client has 5 s to call Quit after the window closed.
            if (app->DebugLogEnabled())
                DebugOut(QStringLiteral("StartMode = smAutomation, waiting for Application.Quit"));
            if (app->GetMainWnd())
                app->GetMainWnd()->Widget()->hide();
            const quint64 start = platform::getTickCount64();
            while (!app->QuitCalled() && platform::getTickCount64() - start <= AutomationWaitMs)
                QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }
    } else {
        exitCode = veCommandFailed;
    }
    app->CleanUp();
    app->WriteAllSettings();
    if (app->DebugLogEnabled())
        DebugOut(QStringLiteral("Veltrix terminated"));
    app.reset();
    return exitCode;
}
