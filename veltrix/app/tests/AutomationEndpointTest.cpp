// The built program started for automation, driven by name from this
// process through the running-object endpoint, as an outside client does.
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString program()
{
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/Veltrix");
}

// The running program's application object, once it has registered it.
ComPtr<IDispatch> waitForApplication(QProcess &p)
{
    QElapsedTimer t;
    t.start();
    while (p.state() == QProcess::Running && t.elapsed() < 20000) {
        ComPtr<IUnknown> object;
        if (SUCCEEDED(GetActiveObject(CLSID_Application, object.put())))
            return object.as<IDispatch>();
        QThread::msleep(50);
    }
    return nullptr;
}

} // namespace

TEST(AutomationEndpoint, ARunningProgramIsDrivenByNameFromAnotherProcess)
{
    LocalObjectEndpoint::Installation endpoint;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program(), {QStringLiteral("/automation")});
    ASSERT_TRUE(p.waitForStarted(10000)) << p.errorString().toStdString();
    ComPtr<IDispatch> app = waitForApplication(p);
    ASSERT_TRUE(app) << p.readAllStandardError().toStdString();

    EXPECT_EQ(dispatchGet(app.get(), QStringLiteral("Name")).toString(), QStringLiteral("Veltrix"));
    EXPECT_FALSE(dispatchGet(app.get(), QStringLiteral("Version")).toString().isEmpty());
    try {
        dispatchCall(app.get(), QStringLiteral("ExecuteCommand"), {Variant("NoSuchCommand"), Variant::missing()});
        ADD_FAILURE() << "an unknown command reported success";
    } catch (const EOleException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NoSuchCommand"))) << e.what();
    }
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
