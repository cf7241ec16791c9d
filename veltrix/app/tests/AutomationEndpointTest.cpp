// The built program started for automation, driven by name from this
// process through the running-object endpoint, as an outside client does.
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/com/OleException.h"
#include "tests/support/TestEnvironment.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString automationProgram()
{
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/Veltrix");
}

// Every program registers the application under the same class id, and
// other tests, or the user's own program, may run meanwhile: this test's
// programs meet in a runtime folder of their own.
void privateRuntimeFolder()
{
    const QString folder = TestEnvironment::root() + QStringLiteral("/automation-runtime");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

// The running program's application object, once it has registered it.
// A program started for automation offers the class before any object
// exists: the client creates the application, as COM's own start does.
ComPtr<IDispatch> waitForApplication(QProcess &p)
{
    const QString entry = LocalObjectEndpoint::folder() + QLatin1Char('/') + CLSID_Application.toString();
    QElapsedTimer t;
    t.start();
    while (p.state() == QProcess::Running && t.elapsed() < 20000) {
        if (QFileInfo::exists(entry)) {
            ComPtr<IDispatch> app;
            if (CoCreateInstance(CLSID_Application, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, app.putVoid()) == S_OK)
                return app;
        }
        QThread::msleep(50);
    }
    return nullptr;
}

} // namespace

TEST(AutomationEndpoint, ARunningProgramIsDrivenByNameFromAnotherProcess)
{
    privateRuntimeFolder();
    LocalObjectEndpoint::Installation endpoint;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(automationProgram(), {QStringLiteral("/automation")});
    ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    ComPtr<IDispatch> app = waitForApplication(p);
    ASSERT_TRUE(app) << p.readAllStandardError().toStdString();

    EXPECT_EQ(dispatchGet(app.get(), QStringLiteral("Name")).toString(), QStringLiteral("Veltrix"));
    EXPECT_FALSE(dispatchGet(app.get(), QStringLiteral("Version")).toString().isEmpty());
    EXPECT_NO_THROW(
        dispatchCall(app.get(), QStringLiteral("ExecuteCommand"), {Variant("NoSuchCommand"), Variant::missing()}))
        << "a name that matches nothing is no failure";
    // The class object of the running program hands out the same application.
    ComPtr<IDispatch> created;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, created.putVoid()), S_OK);
    EXPECT_EQ(dispatchGet(created.get(), QStringLiteral("FullName")).toString(),
              dispatchGet(app.get(), QStringLiteral("FullName")).toString());

    dispatchCall(app.get(), QStringLiteral("Quit"));
    EXPECT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ComPtr<IUnknown> gone;
    EXPECT_EQ(GetActiveObject(CLSID_Application, gone.put()), MK_E_UNAVAILABLE);
}

TEST(AutomationEndpoint, AProgramStartedForAClientThatNeverCreatesTheObjectEndsWithAnError)
{
    privateRuntimeFolder();
    LocalObjectEndpoint::Installation endpoint;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(automationProgram(), {QStringLiteral("/automation")});
    ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_GE(t.elapsed(), 5000) << "it waits for the client 5 s";
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("automation server could not be started")));
    ComPtr<IUnknown> none;
    EXPECT_EQ(GetActiveObject(CLSID_Application, none.put()), MK_E_UNAVAILABLE);
}

TEST(AutomationEndpoint, ACreationWithNoProgramRunningStartsOne)
{
    privateRuntimeFolder();
    LocalObjectEndpoint::Installation endpoint;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(QProcess::execute(automationProgram(), {QStringLiteral("/regserver")}), 0);

    ComPtr<IDispatch> app;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, app.putVoid()), S_OK);
    EXPECT_EQ(dispatchGet(app.get(), QStringLiteral("Name")).toString(), QStringLiteral("Veltrix"));
    dispatchCall(app.get(), QStringLiteral("Quit"));
    // The started program ends with its client's Quit and takes its entry along.
    QElapsedTimer t;
    t.start();
    ComPtr<IUnknown> running;
    while (SUCCEEDED(GetActiveObject(CLSID_Application, running.put())) && t.elapsed() < 15000) {
        running = nullptr;
        QThread::msleep(50);
    }
    EXPECT_FALSE(running);
}

// SIGTERM and SIGINT end the program as its normal end does: the endpoint's
// socket and links go with it, and a client finds the class unavailable,
// not a dead socket.
TEST(AutomationEndpoint, ATerminationSignalEndsTheProgramWithoutLeavingItsEntries)
{
    privateRuntimeFolder();
    LocalObjectEndpoint::Installation endpoint;
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(automationProgram(), {QStringLiteral("/automation")});
        ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
        ComPtr<IDispatch> app = waitForApplication(p);
        ASSERT_TRUE(app) << p.readAllStandardError().toStdString();
        const QString pid = QString::number(p.processId());
        auto entriesOfProgram = [&] {
            QStringList found;
            for (const QString &name : QDir(LocalObjectEndpoint::folder()).entryList(QDir::System | QDir::Files))
                if (name == pid + QStringLiteral(".sock") || name.endsWith(u'@' + pid))
                    found.append(name);
            return found;
        };
        ASSERT_EQ(entriesOfProgram().size(), 2) << qPrintable(entriesOfProgram().join(u' '));
        QElapsedTimer t;
        t.start();
        ::kill(static_cast<pid_t>(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(15000));
        EXPECT_LT(t.elapsed(), 4000) << "no wait for a Quit that will not come";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by its own hand, not by the signal";
        EXPECT_EQ(p.exitCode(), 128 + signal);
        EXPECT_TRUE(entriesOfProgram().isEmpty()) << qPrintable(entriesOfProgram().join(u' '));
        ComPtr<IUnknown> gone;
        EXPECT_EQ(GetActiveObject(CLSID_Application, gone.put()), MK_E_UNAVAILABLE);
    }
}
