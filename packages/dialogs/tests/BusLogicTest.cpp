// The logic of the connection, filter and selection dialogs without their
// windows: net list, connection text, J1939 address proposal, device
// probing, the filter working items and the selection texts.
#include "FakeHost.h"

#include "packages/dialogs/BusDialogsTexts.h"
#include "packages/dialogs/DataModuleCAN.h"
#include "packages/dialogs/DlgSelectBus.h"
#include "packages/dialogs/FilterWorkItem.h"
#include "packages/dialogs/NetList.h"

#include <gtest/gtest.h>

using namespace DlgMessageFilter;

namespace {

// Takes the nets in their current order, so it shows the result of a sort.
QStringList names(const TNets &nets)
{
    QStringList list;
    for (int i = 0; i < nets.Count(); ++i)
        list << nets.Item(i).m_strName;
    return list;
}

// The three columns sort differently: Alpha, beta, gamma by name; gamma, Alpha, beta by hardware
// (ISA, PCI, USB); Alpha, gamma, beta by bit rate. A sort by the wrong column is therefore
// noticed. The list takes over ownership of the nets.
TNets threeNets()
{
    TNets nets;
    nets.Add(std::make_unique<TNet>(2, QStringLiteral("beta"), QStringLiteral("USB"), -1, 500000, QStringLiteral("500")));
    nets.Add(std::make_unique<TNet>(1, QStringLiteral("Alpha"), QStringLiteral("PCI"), -1, 125000, QStringLiteral("125")));
    nets.Add(std::make_unique<TNet>(33, QStringLiteral("gamma"), QStringLiteral("ISA"), -1, 250000, QStringLiteral("250")));
    return nets;
}

} // namespace

TEST(NetList, SortsByEachColumnBothWays)
{
    struct Case { TNetSortType type; bool descending; QStringList order; };
    const Case cases[] = {
        {stNetName, false, {"Alpha", "beta", "gamma"}},
        {stNetName, true, {"gamma", "beta", "Alpha"}},
        {stHardware, false, {"gamma", "Alpha", "beta"}},
        {stBitrate, false, {"Alpha", "gamma", "beta"}},
        {stBitrate, true, {"beta", "gamma", "Alpha"}},
    };
    for (const Case &c : cases) {
        // A fresh list for each case, so no case profits from the order left by the one before.
        TNets nets = threeNets();
        nets.Sort(c.type, c.descending);
        EXPECT_EQ(names(nets), c.order) << int(c.type) << c.descending;
    }
    // A stored setting outside the known range falls back to sorting by name.
    EXPECT_EQ(NetSortTypeFromSetting(7), stNetName);
    EXPECT_EQ(NetSortTypeFromSetting(-1), stNetName);
}

TEST(NetList, ReadsNetsWithHardwareChannelBitrateAndFDPicture)
{
    // Texts from the resources are compared below, so they have to be registered first.
    BusDialogsTexts::Register();
    TFakeMivoClient client;
    client.acceptedDevices = {"mivo_virtual"};
    // CAN1 and FD1 share hardware 5. Hardware 0 has no entry, and its net gets the text for an
    // internal net.
    client.nets["mivo_virtual"] = {{1, {"CAN1", 5}}, {2, {"CAN2", 6}}, {7, {"Internal", 0}}, {33, {"FD1", 5}}};
    // Two channels, this being channel 1 counted from 0, hence the 2 in the text. "Single" has
    // just one channel, so its name stands alone.
    client.hardware[5] = {"Twin", 2, 1};
    client.hardware[6] = {"Single", 1, 0};
    client.bitrates[1] = 500000;
    // EnumNets reads the nets of the device set here.
    client.setDevice("mivo_virtual");
    TNets nets;
    nets.EnumNets(&client);
    ASSERT_EQ(nets.Count(), 4);
    // The name is found without regard to case. FindNet also takes a net number and gives -1 when
    // nothing matches.
    const TNet &twin = nets.Item(nets.FindNet("can1"));
    EXPECT_EQ(twin.HardwareText(), ZentFormat(DlgAddConnection_HardwareChannelFmt, {QStringLiteral("Twin"), 2}));
    EXPECT_EQ(twin.m_dBitrate, 500000);
    EXPECT_EQ(twin.ImageIndex(), 0);
    EXPECT_EQ(nets.Item(nets.FindNet("CAN2")).HardwareText(), "Single");
    EXPECT_EQ(nets.Item(nets.FindNet("Internal")).HardwareText(), ZentGetResourceString(DlgAddConnection_InternalNet));
    EXPECT_EQ(nets.Item(nets.FindNet(33)).ImageIndex(), 1);
    EXPECT_EQ(nets.FindNet("nothing"), -1);
}

// The last @ separates net and device, so a net name may contain one itself. Both parts must be
// non-empty.
TEST(NetList, ParseConnectionStringSplitsAtTheLastAt)
{
    struct Case { const char *text; bool ok; const char *net; const char *device; };
    const Case cases[] = {
        {"CAN1@mivo_usb", true, "CAN1", "mivo_usb"},
        {"a@b@mivo_pci", true, "a@b", "mivo_pci"},
        {"CAN1@", false, "", ""},
        {"@mivo_usb", false, "", ""},
        {"", false, "", ""},
        {"no device", false, "", ""},
    };
    for (const Case &c : cases) {
        // Filled beforehand to prove that a failed parse clears both results.
        QString net = "x", device = "y";
        EXPECT_EQ(ParseConnectionString(c.text, net, device), c.ok) << c.text;
        EXPECT_EQ(net, c.net) << c.text;
        EXPECT_EQ(device, c.device) << c.text;
    }
}

// The proposal is one above the highest J1939 address, but at least 248. 250 and 252 give 253; the
// 252 marked false is ignored, and 10 + 1 lies below the minimum, so 248 remains.
TEST(NetList, ProposesTheNextJ1939Address)
{
    EXPECT_EQ(FindNextJ1939PreferredAddress({}), 248);
    EXPECT_EQ(FindNextJ1939PreferredAddress({{true, 250}, {true, 252}}), 253);
    EXPECT_EQ(FindNextJ1939PreferredAddress({{false, 252}, {true, 10}}), 248);
    EXPECT_EQ(FindNextJ1939PreferredAddress({{true, 253}}), 254);
}

TEST(NetList, ProbesDevicesAndOffersTheOwnDevice)
{
    TFakeMivoClient client;
    client.acceptedDevices = {"mivo_usb", "mivo_virtual"};
    auto found = EnumAvailableDevices(&client);
    ASSERT_EQ(found.size(), 2);
    // The client was given USB first, so the order comes from the probing and not from the
    // accepted list.
    EXPECT_EQ(found[0].name, "mivo_virtual");
    EXPECT_EQ(found[0].kind, 1);
    EXPECT_EQ(found[1].kind, 6);
    // The own device is offered although the client does not accept it. It is found without regard
    // to case, takes its usual place in the order and is returned in lower case.
    found = EnumAvailableDevices(&client, "MIVO_PCI");
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[1].name, "mivo_pci");
    EXPECT_TRUE(EnumAvailableDevices(nullptr).isEmpty());
}

TEST(DataModuleCAN, HardwarePictureOfEachDeviceKind)
{
    // The index is the device kind; several kinds share a picture, such as 2 and 4.
    const int expected[10] = {0, 0, 1, 2, 1, 2, 3, 5, 6, 3};
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(GetHardwareImageIndex(kind), expected[kind]) << kind;
    // 86h without its top bit is 6, which has picture 3.
    EXPECT_EQ(GetHardwareImageIndex(0x86), 3); // only the low 7 bits count
    // Initialize and Finalize are counted: after two calls of the first, the module survives one
    // Finalize and goes with the second.
    DataModule_CAN::Initialize();
    DataModule_CAN::Initialize();
    DataModule_CAN::Finalize();
    EXPECT_TRUE(DataModule_CAN::Exists());
    DataModule_CAN::Finalize();
    EXPECT_FALSE(DataModule_CAN::Exists());
    EXPECT_FALSE(DataModuleCAN().HardwareImage(6).isNull()); // made again on use
}

// The start wins over the end. Moving the start to 800h lifts the end from 7FFh to 800h, and an
// end of 100h is lifted back to 800h.
TEST(FilterWorkItem, RangeStaysOrdered)
{
    TMessageFilterItem item;
    EXPECT_EQ(item.IDfrom(), 0u);
    EXPECT_EQ(item.IDto(), 0x7FFu);
    item.SetIDfrom(0x800);
    EXPECT_EQ(item.IDto(), 0x800u);
    item.SetIDto(0x100);
    EXPECT_EQ(item.IDto(), 0x800u);
    item.SetIDto(0x900);
    EXPECT_EQ(item.IDto(), 0x900u);
}

TEST(FilterWorkItem, DetailsTexts)
{
    BusDialogsTexts::Register();
    auto make = [](int type) {
        TMessageFilterItem i;
        i.Type = type;
        return i;
    };
    TMessageFilterItem range = make(0);
    EXPECT_EQ(range.GetDetailsText(false), "000h - 7FFh");
    // Equal ends are shown as one identifier instead of a range.
    range.SetIDto(0);
    EXPECT_EQ(range.GetDetailsText(false), "000h");
    range.RTR = true;
    EXPECT_EQ(range.GetDetailsText(false), "RTR 000h");
    range.Exclude = true;
    EXPECT_EQ(range.GetDetailsText(false), ZentFormat(DlgMessageFilter_IDRangeExcludeFmt, {QStringLiteral("RTR 000h")}));
    TMessageFilterItem ext = make(0);
    // Extended identifiers are written with 8 hex digits, standard ones with 3.
    ext.IDExtended = true;
    ext.SetIDto(0x1FFFFFFF);
    EXPECT_EQ(ext.GetDetailsText(false), "00000000h - 1FFFFFFFh");

    TMessageFilterItem codeMask = make(1);
    // Code and mask are kept in the 29-bit layout, where a standard identifier takes the top 11
    // bits: 29 - 11 = 18. The text shifts them back.
    codeMask.AccCode = 0x123u << 18;
    codeMask.AccMask = 0x7FFu << 18;
    EXPECT_EQ(codeMask.GetDetailsText(false), "Code 123h, Mask 7FFh");

    TMessageFilterItem j1939 = make(4);
    // The flags decide which values appear in the text. The argument chooses the notation: FECAh
    // is 65226 and 21h is 33.
    j1939.J1939FilterFlags = vtJ1939PGN | vtJ1939SourceAddress;
    j1939.PGN = 0xFECA;
    j1939.SourceAddress = 0x21;
    EXPECT_EQ(j1939.GetDetailsText(true), "PGN FECAh, Source 21h");
    EXPECT_EQ(j1939.GetDetailsText(false), "PGN 65226, Source 33");
    j1939.J1939FilterFlags = 0;
    j1939.Exclude = true;
    EXPECT_EQ(j1939.GetDetailsText(false), ""); // nothing to exclude

    TMessageFilterItem options = make(5);
    options.RTR = options.Events = true;
    EXPECT_EQ(options.GetDetailsText(false), "RTR, Events");

    TMessageFilterItem symbols = make(6);
    // The text gives the number of symbols, not their names.
    symbols.SelectedSymbols = {"A", "B"};
    EXPECT_EQ(symbols.GetDetailsText(false), ZentFormat(DlgMessageFilter_SymbolsPassFmt, {2}));
    symbols.Exclude = true;
    EXPECT_EQ(symbols.GetDetailsText(false), ZentFormat(DlgMessageFilter_SymbolsExcludeFmt, {2}));
    // Type 2 has no details, and a type beyond the known ones gives an empty name instead of an
    // error.
    EXPECT_EQ(make(2).GetDetailsText(false), "");
    EXPECT_EQ(make(9).GetTypeText(), "");
}

// Holds one item of each type from 0 to 6, with values that differ from the defaults, so a field
// lost while reading or writing shows up.
TEST(FilterWorkItem, EveryTypeRoundTripsThroughTheHost)
{
    TFakeFilter source;
    auto &range = source.add(0);
    range.f_IsExtended = true;
    range.f_IDfrom = 0x100;
    range.f_IDto = 0x2000;
    range.f_RTREnabled = true;
    range.f_Bus = 2;
    auto &codeMask = source.add(1);
    codeMask.f_AccCode = 0x123 << 18;
    codeMask.f_AccMask = 0x7FF << 18;
    codeMask.f_ExcludeMode = true;
    source.add(2);
    source.add(3).f_IsEnabled = false;
    auto &j1939 = source.add(4);
    // Several flags combined, hence the cast; the number must come back unchanged.
    j1939.f_J1939FilterFlags = VtJ1939FilterFlags(5);
    j1939.f_PGN = 0xFECA;
    j1939.f_SourceAddress = 7;
    j1939.f_DestinationAddress = 255;
    auto &options = source.add(5);
    options.f_ErrorFramesEnabled = options.f_EventsEnabled = true;
    auto &symbols = source.add(6);
    // The host keeps the symbols as one text separated by semicolons, while the working item holds
    // a list.
    symbols.f_SelectedSymbols = "Speed;Rpm";
    symbols.f_ExcludeMode = true;

    // J1939 unavailable: its item is kept but hidden, and written back unchanged.
    TItemList items = ReadFilterItems(&source, false);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(items[4]->Hidden);
    EXPECT_EQ(items[6]->SelectedSymbols, QStringList({"Speed", "Rpm"}));

    TFakeFilter target;
    WriteFilter(&target, true, "F", "D", items);
    ASSERT_EQ(target.items.size(), 7u);
    EXPECT_EQ(target.f_Name, "F");
    EXPECT_EQ(target.updateDepth, 0);
    // Type, enabled state and bus are compared for all items; the checks after the loop cover the
    // fields that belong to single types.
    for (size_t i = 0; i < 7; ++i) {
        const auto &a = *source.items[i], &b = *target.items[i];
        EXPECT_EQ(a.f_Type, b.f_Type) << i;
        EXPECT_EQ(a.f_IsEnabled, b.f_IsEnabled) << i;
        EXPECT_EQ(a.f_Bus, b.f_Bus) << i;
    }
    EXPECT_TRUE(target.items[0]->f_IsExtended);
    EXPECT_EQ(target.items[0]->f_IDto, 0x2000);
    EXPECT_TRUE(target.items[0]->f_RTREnabled);
    EXPECT_EQ(target.items[1]->f_AccCode, 0x123 << 18);
    EXPECT_TRUE(target.items[1]->f_ExcludeMode);
    EXPECT_EQ(target.items[4]->f_PGN, 0xFECA);
    EXPECT_EQ(target.items[4]->f_DestinationAddress, 255);
    EXPECT_EQ(int(target.items[4]->f_J1939FilterFlags), 5);
    EXPECT_TRUE(target.items[5]->f_EventsEnabled);
    EXPECT_EQ(target.items[6]->f_SelectedSymbols, "Speed;Rpm");
    EXPECT_TRUE(target.items[6]->f_ExcludeMode);
}

TEST(FilterWorkItem, AFailingHostCallClosesTheUpdate)
{
    TFakeFilter target;
    // The fake raises when the first item is added, while the update of the filter is open.
    target.raiseOnAddItem = true;
    TItemList items;
    items.push_back(std::make_unique<TMessageFilterItem>());
    // The error reaches the caller, but the update has to be ended first, and only once.
    EXPECT_THROW(WriteFilter(&target, true, "F", "", items), EOleSysError);
    EXPECT_EQ(target.updateDepth, 0);
    EXPECT_EQ(target.endUpdates, 1);
}

TEST(FilterWorkItem, AddressComboAndTypedValues)
{
    // The two special addresses come first, so a plain address sits at its value plus 2: address 0
    // at index 2 and address 253 at index 255.
    EXPECT_EQ(AddressToComboIndex(254), 0);
    EXPECT_EQ(AddressToComboIndex(255), 1);
    EXPECT_EQ(AddressToComboIndex(0), 2);
    EXPECT_EQ(ComboIndexToAddress(0), 254u);
    EXPECT_EQ(ComboIndexToAddress(1), 255u);
    EXPECT_EQ(ComboIndexToAddress(2), 0u);
    EXPECT_EQ(ComboIndexToAddress(255), 253u);
    struct Case { const char *text; bool ok; uint32_t value; };
    // Decimal, or hexadecimal with $ or 0x in front. 256 no longer fits into an address byte, and
    // an empty text is not taken as 0.
    const Case cases[] = {{"17", true, 17}, {"$1F", true, 31}, {"0x20", true, 32}, {"256", false, 0}, {"abc", false, 0}, {"", false, 0}};
    for (const Case &c : cases) {
        uint32_t v = 0;
        EXPECT_EQ(ParseAddressText(c.text, v), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
    }
    uint32_t v = 0;
    EXPECT_TRUE(ParseHexField("7ff", v));
    EXPECT_EQ(v, 0x7FFu);
    // A failed parse leaves the variable alone, so the 7FFh read before must still be there.
    EXPECT_FALSE(ParseHexField("xyz", v));
    EXPECT_EQ(v, 0x7FFu);
}

TEST(SelectConnections, SelectionTextAndSendSymbolCount)
{
    EXPECT_EQ(JoinSelection({{true, "1"}, {false, "2"}, {true, "3"}}), "1,3");
    EXPECT_EQ(JoinSelection({{false, "1"}}), "");
    TFakeSymbol send, receive, both;
    send.f_XferDirection = vtXferSend;
    receive.f_XferDirection = vtXferReceive;
    both.f_XferDirection = vtXferBidirectional;
    // A symbols collection of three: only send and both count.
    class TThree final : public TAutoIntfObjectEx<IVTSymbols>
    {
    public:
        TThree(IVTSymbol *a, IVTSymbol *b, IVTSymbol *c) : TAutoIntfObjectEx(nullptr, IID_IVTSymbols), m{a, b, c} {}
        IVTSymbol *m[3];
        // The collection counts from 1, the array from 0.
        ComPtr<IVTSymbol> Item(const Variant &i) override { return m[i.toInt() - 1]; }
        int32_t Count() override { return 3; }
        // From here on the members return nothing; the count is expected to get by with Item and
        // Count.
        ComPtr<IVTApplication> Application() override { return {}; }
        ComPtr<IDispatch> Parent() override { return {}; }
        ComPtr<IVTDocument> Document() override { return {}; }
        ComPtr<IUnknown> NewEnum() override { return {}; }
        QString Title() override { return {}; }
        ComPtr<IVTVariables> VirtualVariables() override { return {}; }
        QString Comment() override { return {}; }
        ComPtr<IVTEnums> Enums() override { return {}; }
    } three(&send, &receive, &both);
    EXPECT_EQ(CountSendSymbols(&three), 2);
}
