#include "NetConfigFixture.h"

#include "netconfig/FileVersion.h"
#include "netconfig/NetGrid.h"
#include "platform/busapi2/BusApi2.h"
#include "platform/driver/DriverConfig.h"
#include "platform/mivorp/MivoRPFiles.h"

#include <QDir>
#include <QFile>
#include <QMimeData>

using namespace NetConfig;

namespace {

TBusApi4::can_param_bitrate_nom_t Nominal250k()
{
    TBusApi4::can_param_bitrate_nom_t r{};
    r.base.size = sizeof r;
    BitrateInfoToNominal(BitrateInfoFromValues(20000000, 5, 12, 3, 1, false), r);
    return r;
}

} // namespace

TEST_F(NetConfigFixture, ReadConfigShowsTheVirtualDeviceWithItsHardwareAndNets)
{
    Make();
    ASSERT_EQ(cfg->Devices().size(), 1u);
    TDeviceItem *d = Device();
    EXPECT_NE(dynamic_cast<TDeviceItemV4 *>(d), nullptr);
    EXPECT_EQ(d->State(), dsStarted);
    EXPECT_EQ(d->Caption(), "Virtual");
    EXPECT_EQ(d->GetInfo(), "v4.2.0.1");
    EXPECT_EQ(cfg->WriteRegistryDevice(), d);
    EXPECT_EQ(d->Hardware().size(), 5u) << "internal hardware and four channels";
    EXPECT_EQ(d->Hardware().front()->Caption(), "Internal") << "sorts first";
    EXPECT_EQ(Hw(2)->Caption(), "Virtual Channel 2");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Hw(i)->GetInfo(), QStringLiteral("Bus 0, Device %1, Channel 1").arg(i)) << "each card its own slot";
    ASSERT_EQ(d->Nets().size(), 8u);
    TNetItem *v1 = d->FindNet("virtual1");
    ASSERT_NE(v1, nullptr);
    EXPECT_FALSE(v1->IsSavedInRegistry()) << "registered by the driver, not saved by us";
    EXPECT_EQ(v1->ImageIndex(), 8);
    EXPECT_EQ(cfg->StatusText(v1), "Net 'Virtual1' was created by another application at runtime");
    EXPECT_EQ(cfg->StatusText(Hw(2)), "Hardware 'Virtual Channel 2' has 2 Nets");
    EXPECT_EQ(cfg->StatusText(d), "Device type 'Virtual' has 4 Hardwares");
    EXPECT_EQ(d->FindUniqueNetName("Virtual"), "Virtual") << "no net has the bare name";
    EXPECT_EQ(d->FindUniqueNetName("Virtual1"), "Virtual11");
    EXPECT_FALSE(cfg->Modified());
}

TEST_F(NetConfigFixture, ANewNetIsRegisteredWrittenAndReadBackAsSaved)
{
    Make();
    TNetItem *net = AddNet(2, [](TNetItem *n) {
        n->SetCaption("Plant2");
        static_cast<TNetItemV4 *>(n)->SetBitrate(Nominal250k());
    });
    lastName = "Plant2";
    net = Device()->FindNet(lastName);
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(cfg->Modified());
    EXPECT_EQ(net->ImageIndex(), 10) << "modified";
    ASSERT_TRUE(cfg->FileSave());
    EXPECT_FALSE(cfg->Modified());
    net = Device()->FindNet("Plant2");
    ASSERT_NE(net, nullptr) << "the driver has the net after reading again";
    EXPECT_EQ(net->Handle(), 5) << "the first free handle";
    EXPECT_TRUE(net->IsSavedInRegistry());
    EXPECT_EQ(net->ImageIndex(), 6);
    EXPECT_EQ(net->GetInfo(), "20 MHz, 250 kBit/s");
    const QString text = StoredNet(5);
    EXPECT_EQ(text, "{name=\"Plant2\",hHw=2},{f_core=20000000,nom_brp=5,nom_tseg1=12,nom_tseg2=3,nom_sjw=1}");
    Driver::TNetConfig parsed;
    ASSERT_TRUE(Driver::parseNetText(text.toStdString(), 5, parsed)) << "the driver reads what we wrote";
    EXPECT_EQ(parsed.name, "Plant2");
    EXPECT_EQ(parsed.hw, 2);
    EXPECT_EQ(parsed.nominalBitrate, 250000u);
    EXPECT_TRUE(StoredNet(1).isEmpty()) << "nets of others are not written unasked";

    // Deleting it removes it from the driver and the registry.
    answer = mrYes;
    ASSERT_TRUE(cfg->EditDelete(net));
    ASSERT_TRUE(cfg->FileSave());
    EXPECT_EQ(Device()->FindNet("Plant2"), nullptr);
    EXPECT_TRUE(StoredNet(5).isEmpty());
}

TEST_F(NetConfigFixture, CancelledNewNetAndRefusedDeleteChangeNothing)
{
    Make();
    cfg->OnEditNet = [](TNetItem *) { return false; };
    EXPECT_FALSE(cfg->EditNew(Hw(1)));
    EXPECT_EQ(Hw(1)->ChildCount(), 2);
    answer = mrNo;
    EXPECT_FALSE(cfg->EditDelete(Device()->FindNet("Virtual1")));
    EXPECT_FALSE(cfg->Modified());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Delete Net 'Virtual1'?|");
}

TEST_F(NetConfigFixture, FdNetsTakeHandlesFrom33)
{
    Make();
    answer = mrYes;
    ASSERT_TRUE(cfg->EditDelete(Device()->FindNet("Virtual1")));
    ASSERT_TRUE(cfg->EditDelete(Device()->FindNet("VirtualFD1")));
    ASSERT_TRUE(cfg->FileSave());
    AddNet(1, [](TNetItem *n) {
        auto *v4 = static_cast<TNetItemV4 *>(n);
        TBusApi4::can_param_bitrate_fd_t fd{};
        fd.base.size = sizeof fd;
        fd.f_core = 40000000;
        fd.nom_brp = 5;
        fd.nom_tseg1 = 11;
        fd.nom_tseg2 = 4;
        fd.nom_sjw = 1;
        fd.data_brp = 4;
        fd.data_tseg1 = 3;
        fd.data_tseg2 = 1;
        fd.data_sjw = 1;
        v4->SetFD(true);
        v4->SetBitrateFD(fd);
        n->SetCaption("FdNet");
    });
    ASSERT_TRUE(cfg->FileSave());
    TNetItem *net = Device()->FindNet("FdNet");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Handle(), 33) << "even though handle 1 is free";
    EXPECT_EQ(net->GetInfo().toStdString(), "40 MHz, 500 kBit/s (nominal), 2 MBit/s (data)")
        << "the ISO mode is the hardware's default";
}

TEST_F(NetConfigFixture, AStoppedDriverLosesItsTreeAndAStartedOneGetsItBack)
{
    Make();
    SetDeviceStarted(false);
    cfg->Tick();
    EXPECT_EQ(Device()->State(), dsNotStarted);
    EXPECT_EQ(Device()->ChildCount(), 0);
    EXPECT_EQ(Device()->Caption(), "Virtual - not started");
    EXPECT_EQ(Device()->StateImage(), 14);
    SetDeviceStarted(true);
    cfg->Tick();
    EXPECT_EQ(Device()->State(), dsStarted);
    EXPECT_EQ(Device()->Nets().size(), 8u);
}

// The expansion saved when the driver stopped is the one shown when it
// starts again and the one kept when the program ends meanwhile.
TEST_F(NetConfigFixture, TheExpansionSavedAtAStopComesBackAtTheRestartAndIsKeptAtTheEnd)
{
    auto stored = [] {
        TRegistry reg(KEY_READ);
        EXPECT_TRUE(reg.OpenKeyReadOnly(QString::fromLatin1(NetConfig::TNetConfiguration::SettingsKey())));
        return reg.ReadString(QStringLiteral("mivo_virtual_Expanded"));
    };
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(NetConfig::TNetConfiguration::SettingsKey()), true));
        reg.WriteString(QStringLiteral("mivo_virtual_Expanded"), QStringLiteral("255,1"));
    }
    Make();
    ASSERT_TRUE(Hw(1) && Hw(2));
    EXPECT_TRUE(Hw(1)->Expanded());
    Hw(1)->Collapse();
    Hw(2)->Expand();
    SetDeviceStarted(false);
    cfg->Tick();
    EXPECT_EQ(stored(), "255,2");
    SetDeviceStarted(true);
    cfg->Tick();
    ASSERT_TRUE(Hw(1) && Hw(2));
    EXPECT_FALSE(Hw(1)->Expanded());
    EXPECT_TRUE(Hw(2)->Expanded());
    SetDeviceStarted(false);
    cfg->Tick();
    cfg.reset();
    EXPECT_EQ(stored(), "255,2");
    SetDeviceStarted(true);
}

TEST_F(NetConfigFixture, ANetDraggedOntoOtherHardwareMovesThereAndForeignDataIsRefused)
{
    TNetConfiguration &c = Make();
    c.ListRoot()->Expand(true);
    TNetGrid grid(c);
    TNetItem *net = Device()->FindNet("Virtual1");
    ASSERT_NE(net, nullptr);
    THardwareItem *from = net->Hardware();
    THardwareItem *to = nullptr;
    for (THardwareItem *h : Device()->Hardware())
        if (h != from && h->Accepts(net))
            to = h;
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(std::unique_ptr<QMimeData>(grid.MimeDataOf(from)), nullptr) << "only nets are dragged";
    std::unique_ptr<QMimeData> data(grid.MimeDataOf(net));
    ASSERT_TRUE(data);
    ASSERT_TRUE(grid.CanDropAt(data.get(), grid.RowOfItem(to)));
    EXPECT_TRUE(to->DropTarget()) << "the hardware under the mouse is marked";
    EXPECT_FALSE(grid.CanDropAt(data.get(), -1));
    EXPECT_FALSE(to->DropTarget()) << "leaving the hardware clears the mark";
    auto *moved = dynamic_cast<TNetItem *>(grid.DropAt(data.get(), grid.RowOfItem(to)));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Hardware(), to);
    EXPECT_EQ(moved->Caption(), "Virtual1");
    EXPECT_EQ(grid.CurrentEntry(), moved) << "the moved net is selected";
    EXPECT_FALSE(to->DropTarget());
    EXPECT_TRUE(c.Modified());

    // Data that names no net of this tree (another program's, or a freed net) is refused.
    QMimeData forged;
    forged.setData(TNetGrid::MimeType(), QByteArray::number(quintptr(0x1234)));
    EXPECT_FALSE(grid.CanDropAt(&forged, grid.RowOfItem(from)));
    EXPECT_EQ(grid.DropAt(&forged, grid.RowOfItem(from)), nullptr);
}

TEST_F(NetConfigFixture, NetsInUseShowTheirClients)
{
    Make();
    uint8_t client = 0, net = 0;
    ASSERT_EQ(TBusApi4::RegisterClient(TBusApi4::mivo_virtual, "user", 0, client), 0u);
    ASSERT_EQ(TBusApi4::ConnectToNet(TBusApi4::mivo_virtual, client, "Virtual3", net), 0u);
    cfg->Tick();
    TNetItem *v3 = Device()->FindNet("Virtual3");
    EXPECT_TRUE(v3->InUse());
    EXPECT_EQ(v3->StateImage(), 15);
    EXPECT_FALSE(cfg->CanEditDelete(v3));
    EXPECT_EQ(cfg->ButtonHint("DeleteButton", v3), "Net 'Virtual3' is currently active and cannot be edited");
    TBusApi4::RemoveClient(TBusApi4::mivo_virtual, client);
    cfg->Tick();
    EXPECT_FALSE(v3->InUse());
}

TEST_F(NetConfigFixture, UnreadableStoredTextsAreLeftAlone)
{
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("System\\CurrentControlSet\\Services\\mivo_virtual", true));
        reg.WriteString("Net20", "{name=broken");
        reg.WriteString("Net2", "Virtual2,garbage");
    }
    Make();
    EXPECT_FALSE(Device()->FindNet("Virtual2")->IsSavedInRegistry());
    AddNet(3, [](TNetItem *n) { n->SetCaption("Other"); });
    ASSERT_TRUE(cfg->FileSave());
    EXPECT_EQ(StoredNet(20), "{name=broken") << "not a net of ours: kept";
    EXPECT_EQ(StoredNet(2), "Virtual2,garbage") << "not modified: not rewritten";
}

TEST_F(NetConfigFixture, NetTextsOfDriverApi2)
{
    ASSERT_EQ(BusApi2::CAN_SetDeviceName("mivo_virtual"), 0u);
    ASSERT_EQ(BusApi2::CAN_RegisterNet(10, "Test", 1, 0x001C), 0u);
    EXPECT_EQ(TNetItemV2::GetNetParameterString(10), "Test,1,0x001C");
    ASSERT_EQ(BusApi2::CAN_SetNetParam(10, Driver::ParamHwDeviceNo, 26), 0u);
    ASSERT_EQ(BusApi2::CAN_SetNetParam(10, Driver::ParamHwController, 1), 0u);
    EXPECT_EQ(TNetItemV2::GetNetParameterString(10), "Test,0,0x001C,0x1A,1");
    EXPECT_TRUE(TNetItemV2::GetNetParameterString(11).isEmpty());
    Driver::TNetConfig parsed;
    EXPECT_TRUE(Driver::parseNetText("Test,1,0x001C", 10, parsed));
    BusApi2::CAN_RemoveNet(10);
}

TEST_F(NetConfigFixture, BackslashesInDriverApi4NamesAreDoubledAndUndone)
{
    TBusApi4::can_any_bitrate_t rec{};
    rec.bitrate_nom = Nominal250k();
    ASSERT_EQ(TBusApi4::RegisterNet(TBusApi4::mivo_virtual, 12, "A\\B", 1, rec), 0u);
    const QString text = TNetItemV4::GetNetParameterString(TBusApi4::mivo_virtual, 12);
    EXPECT_TRUE(text.startsWith("{name=\"A\\\\B\",hHw=1")) << text.toStdString();
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("System\\CurrentControlSet\\Services\\mivo_virtual", true));
        reg.WriteString("Net12", text);
    }
    Make();
    TNetItem *net = Device()->FindNet("A\\B");
    EXPECT_NE(net, nullptr);
    EXPECT_TRUE(net && net->IsSavedInRegistry());
    // A net registered at run time keeps the service up for the next test.
    EXPECT_EQ(TBusApi4::RemoveNet(TBusApi4::mivo_virtual, 12), 0u);
}

TEST_F(NetConfigFixture, NameRulesAndRenames)
{
    Make();
    TNetItem *v1 = Device()->FindNet("Virtual1");
    const struct { const char *name; TValidateNetNameResult result; } cases[] = {
        {"Fine", vnNoError}, {"mivolight_x", vnIllegalPrefix}, {"MivoLight_", vnIllegalPrefix},
        {"a\"b", vnContainsQuote}, {"a,b", vnContainsComma}, {"VIRTUAL2", vnAlreadyInUse},
        {"virtualfd4", vnAlreadyInUse}, {"Virtual1", vnNoError},
    };
    for (const auto &c : cases)
        EXPECT_EQ(v1->ValidateName(c.name), c.result) << c.name;
    v1->SetCaption("VIRTUAL1");
    EXPECT_EQ(v1->Caption(), "Virtual1") << "its own name in other letters is no rename";
    v1->SetRP1210Channel(3);
    Device()->FindNet("Virtual2")->SetRP1210Channel(3);
    EXPECT_EQ(v1->RP1210Channel(), -1) << "a channel belongs to one net of a device";
}

TEST_F(NetConfigFixture, RegistryRequestLayout)
{
    QByteArray r;
    const QString longKey(1100, 'k'), longValue(300, 'v'), data("abc");
    ASSERT_TRUE(BuildRegistryRequest(longKey, longValue, &data, r));
    ASSERT_EQ(r.size(), 3600);
    auto u16 = [&](int at) { return uint16_t(uint8_t(r[at]) | uint8_t(r[at + 1]) << 8); };
    auto u32 = [&](int at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(4), 1024) << "the length of what was sent";
    EXPECT_EQ(u16(6 + 2 * 1023), 'k');
    EXPECT_EQ(u16(2054), 255);
    EXPECT_EQ(u16(2056 + 2 * 254), 'v');
    EXPECT_EQ(u16(2056 + 2 * 255), 0);
    EXPECT_EQ(u32(2568), 1u);
    EXPECT_EQ(u32(2572), 6u);
    EXPECT_EQ(u16(2576 + 4), 'c');
    ASSERT_TRUE(BuildRegistryRequest("k", "v", nullptr, r));
    EXPECT_EQ(u32(2568), 0u);
    EXPECT_EQ(u32(2572), 0u);
    const QString tooLong(512, 'x'), fits(511, 'x');
    EXPECT_FALSE(BuildRegistryRequest("k", "v", &tooLong, r));
    EXPECT_TRUE(BuildRegistryRequest("k", "v", &fits, r));
}

TEST_F(NetConfigFixture, TheDriverRefusesKeysOutsideItsOwn)
{
    Make();
    EXPECT_FALSE(Device()->CAN_WriteRegistryString("\\Registry\\Machine\\Software\\Other", "Net1", "x"));
    EXPECT_TRUE(Device()->CAN_WriteRegistryString(Device()->KernelKey(), "Probe", "x"));
    EXPECT_TRUE(Device()->CAN_DeleteRegistryValue(Device()->KernelKey(), "Probe"));
}

TEST(FileVersion, Gates)
{
    const struct { const char *text; int a, b, c, d; bool atLeast; } cases[] = {
        {"3.9", 3, 9, 0, 0, true},          {"3.8.99", 3, 9, 0, 0, false},   {"3.10.0", 3, 10, 1, 0, false},
        {"3.10.1", 3, 10, 1, 0, true},      {"4.1.3.9", 4, 1, 4, 0, false},  {"4.1.4", 4, 1, 4, 0, true},
        {"4.2.0.16361", 4, 2, 0, 16362, false}, {"4.2.0.16362", 4, 2, 0, 16362, true}, {"5", 3, 9, 0, 0, false},
        {"x.1", 0, 0, 0, 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFileVersion::FromText(c.text).AtLeast(c.a, c.b, c.c, c.d), c.atLeast) << c.text;
    EXPECT_EQ(TFileVersion::FromText("4.2.0.1").Text(), "4.2.0.1");
}

class RP1210 : public NetConfigFixture
{
protected:
    void SetUp() override
    {
        NetConfigFixture::SetUp();
        QDir().mkpath(MivoRP::ConfigFolder());
        WriteIni("[VendorInformation]\r\nDevices=5,517,773\r\n[DeviceInformation5]\r\nDeviceName=mivo_virtual\r\n"
                 "DeviceID=5\r\n[DeviceInformation517]\r\nDeviceName=MIVO_VIRTUAL\r\nDeviceParams=virtual2\r\n"
                 "[DeviceInformation773]\r\nDeviceName=mivo_virtual\r\nDeviceParams=Virtual3\r\n");
    }
    static void WriteIni(const QByteArray &data)
    {
        QFile f(MivoRP::Ini32Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static QByteArray Ini()
    {
        QFile f(MivoRP::Ini32Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(RP1210, ChannelsAreReadAndWrittenBack)
{
    Make();
    ASSERT_TRUE(cfg->RP1210Available());
    EXPECT_EQ(Device()->FindNet("Virtual2")->RP1210Channel(), 2);
    EXPECT_EQ(Device()->FindNet("Virtual3")->RP1210Channel(), 3);
    EXPECT_TRUE(Device()->FindNet("Virtual2")->GetInfo().endsWith(", RP1210 Channel 2"));
    Device()->FindNet("Virtual4")->SetRP1210Channel(2);
    Device()->FindNet("Virtual1")->SetRP1210Channel(0);
    cfg->SetModified(true);
    ASSERT_TRUE(cfg->WriteConfig());
    const QString ini = QString::fromLatin1(Ini());
    EXPECT_TRUE(ini.contains("Devices=5,773,517")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("DeviceParams=Virtual4"));
    EXPECT_TRUE(ini.contains("DeviceParams=Virtual3"));
    EXPECT_FALSE(ini.contains("virtual2"));
    EXPECT_EQ(Device()->RP1210Net(), "Virtual1") << "channel 0 is the registry value";
}

TEST_F(RP1210, AFailedWriteKeepsTheChangesAndSaysSo)
{
    Make();
    Device()->FindNet("Virtual4")->SetRP1210Channel(4);
    cfg->SetModified(true);
    const QByteArray damaged("[VendorInformation]\r\nDevices=5\0\0", 32);
    WriteIni(damaged);
    EXPECT_FALSE(cfg->FileSave());
    EXPECT_TRUE(cfg->Modified());
    EXPECT_EQ(Device()->FindNet("Virtual4")->RP1210Channel(), 4) << "not read again: the choice stays";
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().contains("The RP1210 configuration could not be saved!"));
    EXPECT_EQ(Ini(), damaged) << "the damaged file is left as it was";
    EXPECT_FALSE(cfg->Problems().isEmpty());
    answer = mrYes;
    EXPECT_FALSE(cfg->SaveChanges()) << "the caller may not go on: changes are unsaved";
}

TEST_F(RP1210, ARefusedRegistrationPutsTheOldChannelsBack)
{
    Make();
    Device()->FindNet("Virtual4")->SetRP1210Channel(4);
    Device()->FindNet("Virtual1")->SetRP1210Channel(300); // the adapter takes channels up to 255 only
    cfg->SetModified(true);
    EXPECT_FALSE(cfg->WriteConfig());
    EXPECT_TRUE(cfg->Modified());
    const QString ini = QString::fromLatin1(Ini());
    EXPECT_TRUE(ini.contains("DeviceParams=virtual2")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("DeviceParams=Virtual3"));
    EXPECT_FALSE(ini.contains("DeviceParams=Virtual4")) << "the new set did not go in";
    EXPECT_TRUE(boxes.last().contains("RP1210"));
}

TEST_F(RP1210, AMissingAdapterIsReportedWhenWriting)
{
    Make();
    SetRP1210LibraryFolder(QDir::tempPath() + "/no-adapter-here");
    cfg->SetModified(true);
    EXPECT_FALSE(cfg->WriteConfig());
    EXPECT_TRUE(cfg->Modified());
    EXPECT_TRUE(boxes.last().contains("RP1210"));
}

namespace {
// Hardware with the numbers a test chooses, without a driver behind it.
struct TTestHardware : THardwareItemV2
{
    TTestHardware(TDeviceItem *d, uint8_t h, uint32_t type, uint32_t deviceNo, int controller)
        : THardwareItemV2(d, h, type, QString(), 0, 0, false)
    {
        m_dwDeviceNo = deviceNo;
        m_nController = controller;
    }
};
} // namespace

TEST(HardwareOrder, UsbHardwareSortsByDeviceNumberThenController)
{
    TListEntr root(nullptr, "pc", QString());
    TDeviceItemV2 device(&root, "USB", QString(), "Mivo_usb.sys", "mivo_usb", "x", nullptr, nullptr);
    auto *a = new TTestHardware(&device, 1, 600, 5, 1);
    auto *b = new TTestHardware(&device, 2, 600, 3, 0);
    auto *c = new TTestHardware(&device, 3, 600, 5, 0);
    auto *d = new TTestHardware(&device, 4, 600, 3, 1);
    // A strict weak order: never both lesser, and lesser is transitive.
    for (THardwareItem *x : {a, b, c, d})
        for (THardwareItem *y : {a, b, c, d})
            EXPECT_FALSE(x->IsLesser(y) && y->IsLesser(x));
    device.SortChildren();
    ASSERT_EQ(device.ChildCount(), 4);
    EXPECT_EQ(device.Children()[0], b);
    EXPECT_EQ(device.Children()[1], d);
    EXPECT_EQ(device.Children()[2], c);
    EXPECT_EQ(device.Children()[3], a);
}
