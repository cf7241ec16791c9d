// The connections inside the application: the manager slot, the project
// participant and the application objects Connections and ReceiveMessages.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/tests/FakeSymbols.h"
#include "veltrix/connections/TransmitManager.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/app/ProjectSettingsDialog.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QSpinBox>

#include <gtest/gtest.h>

// Walks through one run of the application in order: before start-up, without a project, with a
// project and a connection, and after clean-up. Later steps build on the state the earlier ones
// leave.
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
        // The application's advanced reset reaches the connections' and the scheduler's values.
        TConnections::Instance()->SetMaxMsgRead(5000);
        // 5000 and 900 differ from the values 1000 and 500 expected below, so the checks hold only
        // if the one reset reached both objects.
        TTransmitManager::SetTransmitSetupTimeDelay(900);
        app.Settings().ResetAdvancedOptions();
        EXPECT_EQ(TConnections::Instance()->MaxMsgRead(), 1000);
        EXPECT_EQ(TTransmitManager::TransmitSetupTimeDelay(), 500);

        app.NewProject(QStringLiteral("Bench"), QString());
        ASSERT_TRUE(app.IsProjectOpen());
        ComPtr<IVTConnection> c = connections->Add("Virtual1@mivo_virtual", Variant("CAN"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Bus(), 1);
        // "$(CurDevice)" names the device of the first valid connection.
        TPathVariables *variables = TPathVariables::Instance();
        ASSERT_TRUE(variables);
        const QString curDevice = TPathVariables::Form(TPathVariables::CurDevice);
        TConnection *first = TConnections::Instance()->GetItem(0);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->IsValid());
        EXPECT_FALSE(first->Device().isEmpty());
        // The variable stands for the device name alone and the rest of the text stays: with the
        // connection there it gives the device followed by /x, and after the removal it becomes
        // empty, leaving just /x.
        EXPECT_EQ(variables->ExpandArgumentVariables(curDevice + "/x"), first->Device() + "/x");
        ASSERT_TRUE(app.ActiveProject()->connections().projectItems()->find("CAN")) << "the connection's project item";
        connections->Remove(c.get());
        EXPECT_EQ(connections->Count(), 0);
        EXPECT_EQ(variables->ExpandArgumentVariables(curDevice + "/x"), "/x");
        EXPECT_FALSE(app.ActiveProject()->connections().projectItems()->find("CAN"));
        // Called by hand rather than left to the end of the block, so that the check after it can
        // see the managers' part done.
        app.CleanUp();
        EXPECT_FALSE(TConnections::Instance()) << "cleaned up with the managers";
    }
    // The slot is not tied to an application object and would outlast this test; an empty one
    // keeps the connections out of the next application made in the process.
    TApplication::SetManager(mkConnections, {});
}

// A change of a connection reaches the program's listeners with what
// changed: the trace manager decodes anew only when the bus changed.
TEST(ConnectionsManager, AChangedBusIsNamedInTheConnectionChangedEvent)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bus"), QString());
        ComPtr<IVTConnections> connections = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(connections && connections->Add("Virtual1@mivo_virtual", Variant("CAN")));
        // Notes the parameter of each change event, so the list shows both how many came and what
        // they named.
        struct TListener : IInternalEvents {
            QList<int> changes;
            void OnInternalEvent(TEventKind kind, QObject *, int param) override
            {
                if (kind == evOnConnectionChanged)
                    changes << param;
            }
        } listener;
        // Listens only around SetBus, so events from adding the connection stay out of the list.
        // The listener is a local object and must be taken off before the block ends.
        TAppEvents::RegisterInternalEvents(&listener);
        TConnections::Instance()->GetItem(0)->SetBus(2);
        TAppEvents::UnregisterInternalEvents(&listener);
        EXPECT_EQ(listener.changes, QList<int>{cpBus});
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
}

// The hourglass of an address claim: each "on" holds one until its "off",
// and an "off" without an "on" takes down no cursor that someone else set.
TEST(ConnectionsManager, TheHostsHourglassComesBackToTheCursorBeforeIt)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        // With no override cursor set Qt returns null, which is read here as the plain arrow.
        const auto shape = [] {
            const QCursor *c = QGuiApplication::overrideCursor();
            return c ? c->shape() : Qt::ArrowCursor;
        };
        // Qt keeps override cursors as a stack. The cross lies at the bottom; two calls with true
        // bring the hourglass on top, the first false leaves it, the second uncovers the cross,
        // and the third, which has no partner, must not take the cross away.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        IConnectionsHost &host = ConnectionsHost();
        host.SetBusyCursor(true);
        host.SetBusyCursor(true);
        EXPECT_EQ(shape(), Qt::WaitCursor);
        host.SetBusyCursor(false);
        EXPECT_EQ(shape(), Qt::WaitCursor) << "the first claim still waits";
        host.SetBusyCursor(false);
        EXPECT_EQ(shape(), Qt::CrossCursor);
        host.SetBusyCursor(false);
        EXPECT_EQ(shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
}

// The project settings dialog of the running program reads and writes the
// project's CAN and J1939 values on the connections object.
TEST(ConnectionsManager, ProjectSettingsReachTheConnectionsValues)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bench"), QString());
        TConnections *c = TConnections::Instance();
        ASSERT_TRUE(c);
        // Known starting values: 16 must show up in the dialog, and the empty text must turn into
        // All only through the page's selection.
        c->SetJ1939Transport(TConnections::jtCTSPacksCount, 16);
        c->SetJ1939AutoValues(QString());
        const bool rtr = c->ProcessRTR();
        TProjectSettingsSources sources = TProjectSettingsSources::FromApplication();
        sources.showJ1939 = [] { return true; }; // as with the J1939 add-in and a J1939 connection
        {
            // The inner block ends the dialog before the values are checked, so what is read
            // afterwards is what WritePages stored in the connections.
            TProjectSettingsDialog dialog(sources);
            dialog.ReadPages();
            EXPECT_TRUE(dialog.PageEnabled(pspCAN));
            ASSERT_TRUE(dialog.PageEnabled(pspJ1939));
            EXPECT_EQ(dialog.ProcessRTRCheck()->isChecked(), rtr);
            QSpinBox *cts = dialog.J1939Page()->findChildren<QSpinBox *>().value(0);
            ASSERT_TRUE(cts);
            EXPECT_EQ(cts->value(), 16);
            cts->setValue(32);
            // Set to the opposite of what was read, so the check works whichever value the project
            // starts with.
            dialog.ProcessRTRCheck()->setChecked(!rtr);
            dialog.J1939AutoValuesPage()->Fill();
            dialog.J1939AutoValuesPage()->SelectAll(true);
            dialog.WritePages();
        }
        EXPECT_EQ(c->ProcessRTR(), !rtr);
        EXPECT_EQ(c->J1939Transport(TConnections::jtCTSPacksCount), 32);
        EXPECT_EQ(c->J1939AutoValues(), QStringLiteral("All"));
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
}

// The receive list of the running program follows a connection's symbols
// (removed, its rows become plain rows; assigned, they decode again) and its bus.
TEST(ConnectionsManager, ReceiveRowsFollowTheSymbolsEventsOfTheirConnection)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Bench"), QString());
        TConnections *all = TConnections::Instance();
        ASSERT_TRUE(all);
        TConnection *c = all->AddConnection("Virtual1@mivo_virtual", "CAN");
        ASSERT_TRUE(c);
        TFakeSymbols symbols;
        IConnectionSymbols *busSymbols = nullptr;
        // The function captures busSymbols by reference, so setting the variable later changes its
        // answer without installing it again.
        ReceiveSeams().busSymbols = [&](int) { return busSymbols; };
        TMsgBuff m;
        m.SetID(symbols.symbolId);
        m.SetDLC(8);
        TRcvMessages &list = all->RcvMessages();
        TRcvMsg *row = list.ProcessMessage(c, m, nullptr, nullptr, 1);
        ASSERT_TRUE(row);

        busSymbols = &symbols;
        // The receive list's listener acts only when the connection already has symbols, so they
        // are set before the event is fired.
        c->SetSymbols(&symbols);
        TAppEvents::FireOn(evOnConnectionAssignSymbols, c->AutoObject());
        EXPECT_TRUE(row->Symbol()) << "decodes once its connection has symbols";
        // busSymbols still names the collection here, so the row can give its record back to it;
        // the count of 1 below shows that this happened once.
        c->SetSymbols(nullptr);
        TAppEvents::FireOn(evOnConnectionRemoveSymbols, c->AutoObject());
        EXPECT_FALSE(row->Symbol());
        EXPECT_EQ(symbols.unregistered, 1);

        // SetBus raises the change event itself, so none is fired by hand as was done for the
        // symbols.
        c->SetBus(5);
        EXPECT_EQ(row->Bus(), 5) << "the rows take their connection's new bus";

        // The function refers to locals of this block and the list has worked with the fake
        // symbols, so both are cleared before those locals are destroyed.
        ReceiveSeams().busSymbols = nullptr;
        list.ClearAll();
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
}
