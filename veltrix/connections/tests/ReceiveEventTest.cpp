// The receive event through its C function table, as a receive export
// written in C sees it: the receive members in the row's units, data written
// from a receive callback reaching the row and its callback-data flag, the
// identities it answers, the one object per row.
#include "Fakes.h"

#include "veltrix/connections/ReceiveEvent.h"
#include "veltrix/connections/TransmitEvent.h"

#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

extern "C" {
int32_t c_receive_read_and_bump(VTReceiveEventC *e, int32_t out[6]);
int32_t c_receive_query(VTReceiveEventC *e, const uint8_t iid[16]);
}

namespace {

// Runs the test's receive export for every row the receive list reports.
class TExport final : public ICallbackLibraries
{
public:
    std::function<void(VTReceiveEventC *)> onReceive, onTimingError;
    void OnReceive(TRcvMsg *row) override
    {
        if (onReceive)
            onReceive(row->Event()->CInterface());
    }
    void OnTimingError(TRcvMsg *row) override
    {
        if (onTimingError)
            onTimingError(row->Event()->CInterface());
    }
};

struct ReceiveEventTest : ::testing::Test {
    TSeamsScope seams;
    TExport libraries;
    TConnections all;
    TQueueProtocol *a = addQueueConnection(all, "A");
    ReceiveEventTest() { ReceiveSeams().callbackLibraries = &libraries; }
};

std::array<uint8_t, 16> bytesOf(const GUID &g)
{
    std::array<uint8_t, 16> b;
    std::memcpy(b.data(), &g, 16);
    return b;
}

} // namespace

TEST_F(ReceiveEventTest, AReceiveExportReadsTheRowAndItsDataChangeReachesTheSteps)
{
    int32_t seen[6] = {};
    int32_t hr = -1;
    libraries.onReceive = [&](VTReceiveEventC *e) { hr = c_receive_read_and_bump(e, seen); };
    a->push(0x123, 1000, false, 0x41);
    all.RcvCheck();
    ASSERT_EQ(hr, VT_S_OK);
    EXPECT_EQ(seen[0], 0x123);
    EXPECT_EQ(seen[1], 0x41);
    EXPECT_EQ(seen[2], 0) << "no timing errors";
    EXPECT_EQ(seen[3], 0) << "no time-out without symbols";
    EXPECT_EQ(seen[5], 0) << "no cycle measured yet";
    EXPECT_EQ(seams.recorder.take(), (QStringList{"rx 1 123 1000 42", "macro 1 123 42"}))
        << "the tracer and the macros see the byte the export wrote";
    TRcvMsg *row = all.RcvMessages().GetHashedHexMsg(1, 0x123, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->MsgBuff().GetData8(0), 0x42);

    VTReceiveEventC *first = row->Event()->CInterface();
    a->push(0x123, 26000, false, 0x10);
    all.RcvCheck();
    EXPECT_EQ(seen[5], 25) << "the cycle in milliseconds";
    EXPECT_EQ(row->Event()->CInterface(), first) << "one object for every callback of the row";
}

TEST_F(ReceiveEventTest, WritingTheSameByteLeavesTheReceivedFrameAsItCame)
{
    libraries.onReceive = [](VTReceiveEventC *e) {
        int32_t v = 0;
        e->lpVtbl->get_Data(e, 1, &v);
        e->lpVtbl->put_Data(e, 1, v);
        e->lpVtbl->put_Data(e, 0, 256);  // out of range: ignored
    };
    a->push(0x200, 5, false, 0x77);
    all.RcvCheck();
    TRcvMsg *row = all.RcvMessages().GetHashedHexMsg(1, 0x200, 0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->CallbackDataChanged());
    EXPECT_EQ(seams.recorder.take(), (QStringList{"rx 1 200 5 77", "macro 1 200 77"}));
}

TEST_F(ReceiveEventTest, TheEventAnswersForItsOwnIdentitiesAndRefusesBadArguments)
{
    TRcvMsg row(nullptr, TMsgBuff(), all.GetItem(0));
    VTReceiveEventC *e = row.Event()->CInterface();
    const VTReceiveEventVtbl &t = *e->lpVtbl;
    const struct {
        GUID iid;
        int32_t result;
    } identities[] = {{IID_IUnknown, VT_S_OK},
                      {IID_IVTMessageEvent, VT_S_OK},
                      {IID_IVTReceiveEvent, VT_S_OK},
                      {IID_IVTTransmitEvent, VT_E_NOINTERFACE},
                      {IID_IVTCallbackLibraryEvent, VT_E_NOINTERFACE}};
    for (const auto &i : identities)
        EXPECT_EQ(c_receive_query(e, bytesOf(i.iid).data()), i.result);
    EXPECT_EQ(t.AddRef(e), 1u);
    EXPECT_EQ(t.Release(e), 1u);

    int32_t n = 0;
    double value = 1.0;
    uint16_t *text = nullptr;
    const uint16_t name[] = {'x'};
    EXPECT_EQ(t.get_VariableValue(e, name, 1, &value), VT_S_OK);
    EXPECT_EQ(value, 0.0) << "no multiplexer";
    EXPECT_EQ(t.get_VariableStringValue(e, name, 1, &text, &n), VT_S_OK);
    EXPECT_EQ(n, 0);
    t.FreeString(text);
    EXPECT_EQ(t.get_VariableValue(e, nullptr, 2, &value), VT_E_INVALIDARG);
    EXPECT_EQ(t.get_VariableStringValue(e, name, -1, &text, &n), VT_E_INVALIDARG);
    EXPECT_EQ(t.get_TimingErrorCount(e, nullptr), VT_E_POINTER);
    EXPECT_EQ(t.get_MaxCycleTime(nullptr, &n), VT_E_POINTER);
}
