// The net connect dialog against an in-process driver with nets of its own,
// and its answer to every connect result.

#include "busaccess/DlgNetConn.h"

#include "common/AfxMessageBox.h"
#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

using namespace Driver;

namespace {

struct DlgNetConn : ::testing::Test {
    QStringList shown;
    void SetUp() override
    {
        TDriverConfig c = TDriverConfig::virtualDefault("mivo_virtual");
        c.nets.clear();
        c.nets.push_back(TNetConfig{1, "Alpha", c.hardware.at(0).handle, 0x001C});
        c.nets.push_back(TNetConfig{2, "Internal", 0, 0x0014});
        c.nets.push_back(TNetConfig{40, "Beyond", c.hardware.at(1).handle, 0x001C, true});
        registerLocalDevice(c);
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            shown << r.Content;
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageBoxPresenter({});
        unregisterLocalDevices();
    }
};

// A device whose connect answers one result.
struct ConnectResultDevice : IDriverDevice {
    uint32_t result;
    explicit ConnectResultDevice(uint32_t r) : result(r) {}
    bool ioControl(uint32_t code, const void *, uint32_t, void *out, uint32_t outLen, uint32_t &bytes) override
    {
        std::memset(out, 0, outLen);
        if (code >= RecordCodeBase)
            store<uint32_t>(out, code == recordCode(OpConnectToNet) ? result : 0);
        bytes = outLen;
        return true;
    }
};

} // namespace

TEST_F(DlgNetConn, ListsNetsUpTo32WithHardwareAndBitRate)
{
    TBusApi2 api;
    uint8_t client = 0;
    ASSERT_EQ(api.RegisterClient("dialog", 0, client), 0u);
    TNetConnectDlg dlg;
    dlg.m_BusApi = &api;
    dlg.m_hClient = client;
    dlg.m_hNet = 2;
    dlg.FormShow();
    ASSERT_EQ(dlg.NetGrid->rowCount(), 2) << "net 40 is not listed";
    EXPECT_EQ(dlg.NetGrid->item(0, 0)->text(), QStringLiteral("Alpha"));
    EXPECT_FALSE(dlg.NetGrid->item(0, 1)->text().isEmpty());
    EXPECT_EQ(dlg.NetGrid->item(0, 2)->text(), QStringLiteral("500 kBit/s"));
    EXPECT_EQ(dlg.NetGrid->item(1, 1)->text(), QStringLiteral("Internal Net"));
    EXPECT_EQ(dlg.NetGrid->item(1, 2)->text(), QStringLiteral("1 MBit/s"));
    EXPECT_EQ(dlg.NetGrid->currentRow(), 1) << "the preset net is selected";

    dlg.done(QDialog::Accepted);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strNetName, QStringLiteral("Internal"));
    EXPECT_EQ(dlg.m_hNet, 2);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DlgNetConn, EveryFailedConnectIsShownAndKeepsTheDialogOpen)
{
    const struct {
        uint32_t result;
        const char *text;
    } cases[] = {
        {0x1800, "Net 'Alpha' not available!"},
        {0x400, "Hardware of 'Alpha' already in use by another net!"},
        {0x2000, "Resource (queue/client/timer) cannot be created"},
        {0x10000, "Unknown error"},
        {0x800, "At least one client is already connected to the net"},
    };
    for (const auto &c : cases) {
        shown.clear();
        setDeviceFactory([&](const std::string &) { return std::make_unique<ConnectResultDevice>(c.result); });
        TBusApi2 api;
        uint8_t net = 0;
        EXPECT_FALSE(TNetConnectDlg::ConnectToNet(api, 1, QStringLiteral("Alpha"), net)) << c.result;
        ASSERT_EQ(shown.size(), 1) << c.result;
        EXPECT_EQ(shown[0], QString::fromLatin1(c.text));
    }
    setDeviceFactory({});
}

// Shown modally as a connection shows it: the grid is filled on show, Enter
// connects the preset net and Escape leaves without a net.
TEST_F(DlgNetConn, KeysChooseOrCancelTheShownDialog)
{
    TBusApi2 api;
    uint8_t client = 0;
    ASSERT_EQ(api.RegisterClient("dialog", 0, client), 0u);
    const struct {
        int key;
        bool chosen;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
    for (const auto &c : cases) {
        int rows = -1;
        bool closedByKey = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<TNetConnectDlg *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            rows = dlg->NetGrid->rowCount();
            EXPECT_EQ(dlg->focusWidget(), dlg->NetGrid) << "the key goes to the grid first";
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(dlg->NetGrid, &press);
            closedByKey = !dlg->isVisible();
            if (!closedByKey)
                dlg->reject();
        });
        uint8_t net = 2;
        QString name = QStringLiteral("Internal");
        EXPECT_EQ(TNetConnectDlg::Execute(api, client, QStringLiteral("client"), net, name), c.chosen) << c.key;
        EXPECT_TRUE(closedByKey) << c.key;
        EXPECT_EQ(rows, 2) << c.key;
        EXPECT_EQ(net, 2) << c.key;
        EXPECT_EQ(name, QStringLiteral("Internal")) << c.key;
        if (c.chosen)
            api.DisconnectFromNet(client, net);
    }
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DlgNetConn, WithoutNetsOkConnectsNothingAndStays)
{
    unregisterLocalDevices();
    TDriverConfig c = TDriverConfig::virtualDefault("mivo_virtual");
    c.nets.clear();
    registerLocalDevice(c);
    TBusApi2 api;
    uint8_t client = 0;
    ASSERT_EQ(api.RegisterClient("dialog", 0, client), 0u);
    TNetConnectDlg dlg;
    dlg.m_BusApi = &api;
    dlg.m_hClient = client;
    dlg.show();
    ASSERT_EQ(dlg.NetGrid->rowCount(), 1);
    EXPECT_EQ(dlg.NetGrid->item(0, 0)->text(), QStringLiteral("<None>"));
    dlg.done(QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_hNet, 0);
    EXPECT_TRUE(shown.isEmpty());
}
