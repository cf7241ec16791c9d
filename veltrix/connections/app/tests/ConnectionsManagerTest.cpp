// The connections inside the application: the manager slot, the project
// participant and the application objects Connections and ReceiveMessages.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"

#include <gtest/gtest.h>

TEST(ConnectionsManager, FollowsTheApplicationAndItsProject)
{
    RegisterConnectionsManager();
    EXPECT_FALSE(TConnections::Instance());
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        ASSERT_TRUE(TConnections::Instance()) << "made with the managers";
        ComPtr<IVTConnections> connections = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(connections);
        EXPECT_TRUE(TAppObjects::As<IVTReceiveMessages>(TAppObjectKind::ReceiveMessages));
        EXPECT_FALSE(connections->Add("Virtual1@mivo_virtual", Variant("CAN"))) << "no project is open";
        // The application's advanced reset reaches the connections' values.
        TConnections::Instance()->SetMaxMsgRead(5000);
        app.Settings().ResetAdvancedOptions();
        EXPECT_EQ(TConnections::Instance()->MaxMsgRead(), 1000);

        app.NewProject(QStringLiteral("Bench"), QString());
        ASSERT_TRUE(app.IsProjectOpen());
        ComPtr<IVTConnection> c = connections->Add("Virtual1@mivo_virtual", Variant("CAN"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Bus(), 1);
        ASSERT_TRUE(app.ActiveProject()->connections().projectItems()->find("CAN")) << "the connection's project item";
        connections->Remove(c.get());
        EXPECT_EQ(connections->Count(), 0);
        EXPECT_FALSE(app.ActiveProject()->connections().projectItems()->find("CAN"));
        app.CleanUp();
        EXPECT_FALSE(TConnections::Instance()) << "cleaned up with the managers";
    }
    TApplication::SetManager(mkConnections, {});
}
