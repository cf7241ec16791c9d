// The nets configuration program, driven through its actions offscreen, sets
// up a net that CAN access clients then use, with the driver service running
// all along; the net survives a restart of the service and a deleted net is
// no longer there. The main program's connections are the ones that use it.

#include "NetConfigFixture.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "busaccess/MsgBuff.h"
#include "netconfig/DlgNetProperties.h"
#include "netconfig/FrmMain.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

using namespace NetConfig;

namespace {

// Fills the net editor as a user would once it is shown, then presses OK.
void WhenTheNetEditorShows(const QString &name, const QString &clock, const QString &bitrate)
{
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [=](int left) {
        auto *form = qobject_cast<TNetForm *>(QApplication::activeModalWidget());
        if (!form) {
            if (left > 0)
                QTimer::singleShot(10, [=] { (*attempt)(left - 1); });
            return;
        }
        form->NameV4Edit->setText(name);
        form->BitrateClockComboBox->setCurrentIndex(form->BitrateClockComboBox->findText(clock));
        form->NominalBitrateComboBox->setCurrentIndex(form->NominalBitrateComboBox->findText(bitrate));
        form->OKButton->click();
        *attempt = nullptr; // breaks the cycle of the shared function
    };
    QTimer::singleShot(0, [=] { (*attempt)(1000); });
}

// The main program's connections take the net by name, a second access
// client sends a frame on it, and the frame arrives as a received row.
bool ExchangeHere(const QString &net)
{
    SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
    TConnections program;
    program.SetUseRcvEvent(false); // the loop below runs the dispatch
    TConnection *c = program.AddConnection(net + QStringLiteral("@mivo_virtual"), QStringLiteral("Main"));
    if (!c->IsValid())
        return false;
    c->SetEnabled(true);
    if (!c->Enabled())
        return false;
    TMivoClient writer;
    writer.SetName(QStringLiteral("writer"));
    auto *w = writer.Connections().AddConnection();
    w->SetNetName(net);
    if (!w->IsConnected())
        return false;
    TMsgBuff data;
    data.SetID(0x123);
    data.SetDLC(2);
    data.SetData8(0, 0x55);
    if (w->Write(data, 0) != 0)
        return false;
    for (int i = 0; i < 5000; ++i) {
        program.RcvCheck();
        if (TRcvMsg *row = program.RcvMessages().GetHashedHexMsg(c->Bus(), 0x123, 0))
            return row->MsgBuff().GetData8(0) == 0x55;
        usleep(1000);
    }
    return false;
}

// The clients run in a child process, as the main program would in its own:
// the access client keeps its driver devices for the life of its process,
// and the service lingers out only once every process let go of it.
bool Exchange(const QString &net)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(ExchangeHere(net) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(NetConfigFixture, ANetSetUpInTheProgramCarriesFramesAndOutlivesTheService)
{
    {
        TMainForm form(9);
        form.show();
        QApplication::processEvents();
        TNetConfiguration &c = form.Config();
        ASSERT_EQ(c.Devices().size(), 1u);
        THardwareItem *hw2 = nullptr;
        for (THardwareItem *h : c.Devices()[0]->Hardware())
            if (h->Handle() == 2)
                hw2 = h;
        ASSERT_NE(hw2, nullptr);
        form.SelectItem(hw2);
        ASSERT_TRUE(form.EditNew->isEnabled());
        WhenTheNetEditorShows("Plant2", "20 MHz", "250 kBit/s");
        form.EditNew->trigger();
        ASSERT_TRUE(c.Modified());
        ASSERT_TRUE(form.FileSave->isEnabled());
        form.FileSave->trigger();
        EXPECT_FALSE(c.Modified());
        TNetItem *net = c.Devices()[0]->FindNet("Plant2");
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->GetInfo(), "20 MHz, 250 kBit/s");
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        form.close();
    }
    EXPECT_TRUE(Exchange("Plant2")) << "without restarting anything";

    // Every connection gone, the service lingers out; the next client starts it anew.
    TBusApi4::SetLibraryFolder(qEnvironmentVariable("VELTRIX_TEST_BIN"));
    ASSERT_TRUE(WaitForServiceEnd(20000));
    EXPECT_TRUE(Exchange("Plant2")) << "read from the store after the restart";

    {
        TMainForm form(9);
        form.show();
        QApplication::processEvents();
        TNetItem *net = form.Config().Devices()[0]->FindNet("Plant2");
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->IsSavedInRegistry());
        form.SelectItem(net);
        // A refresh builds the tree anew and finds the selected net again.
        form.ViewRefresh->trigger();
        net = form.Config().Devices()[0]->FindNet("Plant2");
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(form.SelectedItem(), net);
        answer = mrYes;
        form.EditDelete->trigger();
        form.FileSave->trigger();
        EXPECT_FALSE(form.Config().Modified());
        form.close();
    }
    EXPECT_FALSE(Exchange("Plant2")) << "a deleted net is no longer connectable";
}
