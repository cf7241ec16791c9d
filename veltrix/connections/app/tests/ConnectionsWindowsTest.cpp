// The two tool windows of the connections inside the application: their
// window kinds, the application events they follow, their layout values
// through the layout storage and the receive/transmit window's automation.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/StorageFile.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class T> T *openTool(const QString &kind, std::unique_ptr<TWindow> &window)
{
    window = std::make_unique<TWindow>(nullptr);
    window->SetObjectKind(kind);
    return qobject_cast<T *>(window->Content());
}

} // namespace

TEST(ConnectionsWindows, KindsEventsLayoutAndAutomation)
{
    RegisterConnectionsManager();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        ASSERT_TRUE(TWindowKinds::FindWindowKindClass(WindowKind::ConnectionsWindow));
        ASSERT_TRUE(TWindowKinds::FindWindowKindClass(WindowKind::RcvXmtForm));
        app.NewProject(QStringLiteral("Bench"), QString());

        std::unique_ptr<TWindow> connectionsHost, rcvXmtHost;
        auto *connections = openTool<TConnectionsWindow>(WindowKind::ConnectionsWindow, connectionsHost);
        ASSERT_TRUE(connections);
        EXPECT_EQ(connections->GetIdent(), "Connections");
        EXPECT_TRUE(TAppObjects::Get(TAppObjectKind::ConnectionsWindow)) << "the application's ConnectionsWindow";
        ComPtr<IVTConnections> all = TAppObjects::As<IVTConnections>(TAppObjectKind::Connections);
        ASSERT_TRUE(all->Add("Virtual1@mivo_virtual", Variant("CAN")));
        ASSERT_TRUE(all->Add("Virtual2@mivo_virtual", Variant("Body")));
        EXPECT_EQ(connections->model().rowCount(), 2) << "rows rebuilt on the add events";
        connections->SelectRow(1);
        bool enabled = false;
        connections->QueryEditCommandEnabled(5, enabled);
        EXPECT_TRUE(enabled) << "delete removes the selected connection";
        QString asked;
        connections->m_confirmRemove = [&](const QString &text) { asked = text; return true; };
        connections->Delete();
        EXPECT_TRUE(asked.contains("Body"));
        EXPECT_EQ(all->Count(), 1);
        EXPECT_EQ(connections->model().rowCount(), 1);

        auto *rcvXmt = openTool<TRcvXmtWindow>(WindowKind::RcvXmtForm, rcvXmtHost);
        ASSERT_TRUE(rcvXmt);
        EXPECT_TRUE(rcvXmt->filterBox()->isEnabled()) << "a project is open";
        QStringList section{QStringLiteral("RcvSize=700"), QStringLiteral("SplitState=3"),
                            QStringLiteral("HexViewVisible=1"), QStringLiteral("HexViewSize=80")};
        ComPtr<IStorageFile> storage(new TStorageFileWrapper(&section));
        rcvXmt->OnLoadLayout(storage.get());
        rcvXmtHost->resize(600, 400);
        rcvXmtHost->show();
        EXPECT_EQ(rcvXmt->SplitState(), 3);
        EXPECT_TRUE(rcvXmt->HexViewVisible());

        ComPtr<IVTReceiveTransmitWindow> automation(
            static_cast<IVTReceiveTransmitWindow *>(rcvXmt->dualObject()));
        ASSERT_TRUE(automation);
        automation->setSplitState(VtSplitState(4));
        EXPECT_EQ(automation->SplitState(), 3) << "4 changes nothing";
        automation->setSplitState(vtSplitStateBothVisible);
        EXPECT_EQ(rcvXmt->SplitState(), 1);
        EXPECT_TRUE(automation->ReceiveMessages());
        QStringList saved;
        ComPtr<IStorageFile> out(new TStorageFileWrapper(&saved));
        rcvXmt->OnSaveLayout(out.get());
        EXPECT_TRUE(saved.contains("SplitState=1")) << saved.join(';').toStdString();
        EXPECT_TRUE(saved.contains("HexViewSize=80")) << saved.join(';').toStdString();
        rcvXmtHost.reset();
        EXPECT_FALSE(automation->ReceiveMessages()) << "the window is gone";
        connectionsHost.reset();
        app.CleanUp();
    }
    TApplication::SetManager(mkConnections, {});
    TApplication::SetManager(mkConnectionsWindow, {});
}
