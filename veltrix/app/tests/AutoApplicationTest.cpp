#include "veltrix/app/App.h"
#include "veltrix/app/AutoApplication.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The automation object as a client that attached through the running
// object table sees it.
ComPtr<IVTApplication> activeApplication()
{
    ComPtr<IUnknown> active;
    if (FAILED(GetActiveObject(CLSID_Application, active.put())))
        return nullptr;
    return active.as<IVTApplication>();
}

std::unique_ptr<TApplication> startApplication(TStartMode mode)
{
    auto app = std::make_unique<TApplication>(mode);
    EXPECT_TRUE(app->Initialize());
    return app;
}

} // namespace

TEST(AutoApplication, TypedAndByNameCallsReachTheSameApplication)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    ASSERT_TRUE(byName);

    EXPECT_EQ(typed->Name(), "Veltrix");
    EXPECT_EQ(dispatchGet(byName.get(), "Name").toString(), "Veltrix");
    EXPECT_EQ(dispatchGet(byName.get(), "RegistryRoot").toString(), typed->RegistryRoot());
    EXPECT_EQ(dispatchId(byName.get(), "Name"), DISPID_IVTApplication_Name);
    EXPECT_EQ(dispatchId(byName.get(), "ExecuteCommand"), DISPID_IVTApplication_ExecuteCommand);

    // A write through one face is read through the other.
    typed->setTimeFormat("hh:nn");
    EXPECT_EQ(dispatchGet(byName.get(), "TimeFormat").toString(), "hh:nn");
    dispatchPut(byName.get(), "TimeFormat", Variant(QStringLiteral("hh:nn:ss")));
    EXPECT_EQ(typed->TimeFormat(), "hh:nn:ss");
    EXPECT_EQ(app->TimeFormat(), "hh:nn:ss");

    EXPECT_EQ(typed->TimeToString(0.5, Variant()), "12:00:00");
    EXPECT_EQ(dispatchCall(byName.get(), "TimeToString", {Variant(0.5)}).toString(), "12:00:00");
    EXPECT_EQ(dispatchCall(byName.get(), "TimeToString", {Variant(0.5), Variant(QStringLiteral("hh"))}).toString(), "12");
    EXPECT_EQ(dispatchCall(byName.get(), "GetCommandShortcut", {Variant(QStringLiteral("NoSuch"))}).toInt(), 0);
    EXPECT_EQ(typed->Application().get(), typed.get());
}

TEST(AutoApplication, FailuresReachTheClientWithTheirText)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    try {
        typed->ExecuteCommand("NoSuchCommand", Variant());
        ADD_FAILURE() << "an unknown command was accepted";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), E_FAIL);
    }
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    // Reached by name with the parameter left out: the application's own
    // text comes back, naming the command.
    try {
        dispatchCall(byName.get(), "ExecuteCommand", {Variant(QStringLiteral("NoSuchCommand"))});
        ADD_FAILURE() << "an unknown command was accepted by name";
    } catch (const EOleException &e) {
        EXPECT_TRUE(e.message().contains("NoSuchCommand")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("mismatch")) << e.message().toStdString();
    }
    EXPECT_THROW(dispatchCall(byName.get(), "AddKeybinding",
                              {Variant(QStringLiteral("Ctrl+K")), Variant(QStringLiteral("NoSuchCommand"))}),
                 EOleException);
    EXPECT_THROW(dispatchGet(byName.get(), "NoSuchMember"), EOleException);
}

TEST(AutoApplication, RegisteredWhileRunningAndGoneAfterShutdown)
{
    ComPtr<IVTApplication> held;
    {
        auto app = startApplication(TStartMode::Standalone);
        held = activeApplication();
        ASSERT_TRUE(held);
        EXPECT_EQ(held.get(), app->AutomationObject());
        // Creating the class in this process attaches to the running object.
        ComPtr<IVTApplication> created = createInstance<IVTApplication>(CLSID_Application);
        EXPECT_EQ(created.get(), held.get());
        EXPECT_EQ(createInstance<IVTApplication>(CLSID_Application).get(), held.get());
    }
    ComPtr<IUnknown> active;
    EXPECT_EQ(GetActiveObject(CLSID_Application, active.put()), MK_E_UNAVAILABLE);
    ComPtr<IClassFactory> factory;
    EXPECT_TRUE(FAILED(CoGetClassObject(CLSID_Application, CLSCTX_INPROC_SERVER, IID_IClassFactory, factory.putVoid())));
    // A reference kept past the end answers, but reaches no freed application.
    EXPECT_THROW(held->Name(), EOleSysError);
    EXPECT_THROW(dispatchGet(held.as<IDispatch>().get(), "Name"), EOleException);
}

TEST(AutoApplication, StartedForAutomationServesOneClientRequest)
{
    auto app = startApplication(TStartMode::Automation);
    ComPtr<IVTApplication> first = createInstance<IVTApplication>(CLSID_Application);
    EXPECT_EQ(first.get(), app->AutomationObject());
    ComPtr<IVTApplication> second;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IVTApplication,
                                        second.putVoid())));
    // The running object table still leads clients to it.
    EXPECT_EQ(activeApplication().get(), app->AutomationObject());
}
