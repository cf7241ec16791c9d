// Sending multiplexers through the transmit seam (a fake list here): the
// frame, Send and SendEx on one and all buses, periodic rows, the single
// send after a value with automatic transmission, and receive-only symbols.
#include "veltrix/symbols/MultiplexerSend.h"
#include "veltrix/symbols/MultiplexerTransmit.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "busaccess/MsgBuff.h"
#include "platform/com/DispatchCall.h"

namespace {

// Records what the multiplexers ask of the transmit list.
class TFakeTransmit final : public IMultiplexerTransmit
{
public:
    // What the fake remembers of one transmit row. Its address serves as the row handle, and a
    // cycle of 0 means that the row is sent on demand.
    struct TRowRec {
        TConnection *connection;
        TMsgBuff frame;
        uint32_t match;
        uint64_t cycle = 0;
        int sends = 0;
    };
    // Handles are plain addresses of these records, so each record is allocated on its own and
    // stays put while the vector grows. Clearing the vector ends the handles.
    std::vector<std::unique_ptr<TRowRec>> rows;
    // The row that the search for a periodic row returns, whatever connection or multiplexer it is
    // asked for. Null means there is none.
    TRowRec *periodic = nullptr;
    TConnection *lastAutoObjectOf = nullptr;

    TRow UpdateMsg(TConnection *c, const TMsgBuff &frame, TMultiplexer *, uint32_t match, uint32_t, int, int) override
    {
        // Adds a new row on each call and never reuses one, so the number of rows equals the
        // number of requests. Cycle and sends start at 0.
        rows.push_back(std::make_unique<TRowRec>(TRowRec{c, frame, match}));
        return rows.back().get();
    }
    void SetPeriodic(TRow row, uint64_t cycleMicros) override { rec(row)->cycle = cycleMicros; }
    // The count is raised before the comparison, so sending reports success from the first call
    // on.
    bool Send(TRow row) override { return ++rec(row)->sends > 0; }
    void ProcessLastError(TRow) override {}
    TRow FindFirstPeriodicMultiplexer(TConnection *, TMultiplexer *, int, int) override { return periodic; }
    uint16_t RowMsgType(TRow row) override { return rec(row)->frame.MsgType(); }
    void UpdateRow(TRow row, const TMsgBuff &frame) override { rec(row)->frame = frame; }
    bool IsSentOnDemand(TRow row) override { return rec(row)->cycle == 0; }
    ComPtr<IVTTransmitMessage> AutoObject(TRow row) override
    {
        // Returns no object. The connection noted here is how a test sees whose row was meant to
        // be the result.
        lastAutoObjectOf = rec(row)->connection;
        return nullptr;
    }
    bool IsJ1939Connection(TConnection *) override { return false; }
    int ClaimedAddress(TConnection *) override { return 254; }
    int PreferredAddress(TConnection *) override { return 0x21; }
    bool J1939AutoValueEnabled(int) override { return true; }

private:
    static TRowRec *rec(TRow row) { return static_cast<TRowRec *>(row); }
};

// The tests fetch symbols by their place in this text: Lamp is 0, Wide 1, TSC1 2 and Sensor 3. A
// symbol put in between shifts those indexes.
const char kFile[] = "FormatVersion=6.0\n"
                     "{SENDRECEIVE}\n"
                     "[Lamp]\nID=123h\nMux=On 0,8 05h\nLen=4\nPeriod=100\nVar=Level unsigned 8,8\n"
                     "[Wide]\nID=124h\nType=FDStandard\nLen=Any\nVar=Far unsigned 64,12\n"
                     "[TSC1]\nID=0C000003h\nType=J1939\nLen=8\n"
                     "Var=Counter unsigned 0,4 /spn:4206\nVar=Checksum unsigned 4,4 /spn:4207\n"
                     "{RECEIVE}\n"
                     "[Sensor]\nID=200h\nLen=2\nVar=Value unsigned 0,16\n";

// Two connections share one symbol file, and the fake takes the place of the transmit list for the
// length of a test.
class Send : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        SetMultiplexerTransmit(&transmit);
        file = write("Send.sym", kFile);
        a = add("A");
        b = add("B");
        a->SetSymbolsFileName(file);
        b->SetSymbolsFileName(file);
        // Both connections must share one collection, otherwise lamp would belong to only one of
        // them and a send on bus 0 wouldn't reach both.
        ASSERT_EQ(manager->Count(), 1);
        lamp = manager->ItemAt(0)->Item(0)->Multiplexers().Item(0);
    }
    void TearDown() override
    {
        // The fake is a member of this fixture, so the global pointer to it is cleared before
        // anything else is taken down.
        SetMultiplexerTransmit(nullptr);
        ManagerFixture::TearDown();
    }
    // Goes through the automation object by method name, as a script would. Leaving out the cycle
    // passes a missing argument, which is not the same as 0.
    Variant send(int bus, const Variant &option, const Variant &cycle = Variant::missing())
    {
        return dispatchCall(AutoObjectOf(lamp), QStringLiteral("Send"), {Variant(int32_t(bus)), option, cycle});
    }

    TFakeTransmit transmit;
    QString file;
    TConnection *a = nullptr, *b = nullptr;
    TMultiplexer *lamp = nullptr;
};

} // namespace

TEST_F(Send, TheFrameCarriesTheMultiplexerValueAndTheSendLength)
{
    const TMsgBuff frame = MultiplexerSend::BuildFrame(*lamp);
    EXPECT_EQ(frame.ID(), 0x123u);
    EXPECT_EQ(frame.DataLength(), 4);
    // The value 05h of the 8-bit field at bit 0 is already in the frame, without any variable
    // having been written.
    EXPECT_EQ(frame.GetData8(0), 5);
    EXPECT_FALSE(frame.IsExtended());
    // Valid for all lengths, FD, last bit in byte 9: 12 bytes.
    TMultiplexer *wide = manager->ItemAt(0)->Item(1)->Multiplexers().Item(0);
    const TMsgBuff fd = MultiplexerSend::BuildFrame(*wide);
    EXPECT_TRUE(fd.IsFD());
    // Far takes bits 64 to 75, so 10 bytes are needed. CAN FD has no length between 8 and 12,
    // which makes it 12.
    EXPECT_EQ(fd.DataLength(), 12);
}

TEST_F(Send, OnEveryBusOrOneAndPeriodic)
{
    // Bus 0 sends once on both connections; the result is the second's row.
    send(0, Variant(int32_t(MultiplexerSend::soOnce)));
    ASSERT_EQ(transmit.rows.size(), 2u);
    // The rows follow the order in which the connections were added.
    EXPECT_EQ(transmit.rows[0]->connection, a);
    EXPECT_EQ(transmit.rows[1]->connection, b);
    EXPECT_EQ(transmit.rows[0]->sends, 1);
    EXPECT_EQ(transmit.rows[1]->sends, 1);
    EXPECT_EQ(transmit.lastAutoObjectOf, b);

    // Cycles go in as milliseconds and reach the row as microseconds, so 250 is expected as
    // 250000. The 100000 comes from Period=100 in the file.
    struct Case {
        Variant option, cycle;
        uint64_t cycleMicros;
        bool periodicMatch;
    };
    const Case cases[] = {
        {Variant(int32_t(1)), Variant::missing(), 100000, true},   // the multiplexer's own cycle time
        {Variant(int32_t(1)), Variant(int32_t(250)), 250000, true},
        {Variant(int32_t(1)), Variant(int32_t(0)), 0, false},      // only added
        {Variant(int32_t(2)), Variant(int32_t(250)), 0, false},    // wait: only added
        {Variant(QStringLiteral("1")), Variant::missing(), 0, false}, // not an integer: once
    };
    for (const Case &c : cases) {
        // Emptied for each case, so the size check below counts this call's rows alone.
        transmit.rows.clear();
        send(b->Bus(), c.option, c.cycle);
        ASSERT_EQ(transmit.rows.size(), 1u);
        EXPECT_EQ(transmit.rows[0]->connection, b);
        EXPECT_EQ(transmit.rows[0]->cycle, c.cycleMicros);
        // The search for an existing periodic row is asked for only when the cycle isn't 0.
        EXPECT_EQ(bool(transmit.rows[0]->match & IMultiplexerTransmit::matchPeriodic), c.periodicMatch);
        // The string option is the single case that sends at once. The integer options here set up
        // a row without sending it.
        EXPECT_EQ(transmit.rows[0]->sends, c.option.valueType() == VT_BSTR ? 1 : 0);
    }
    transmit.rows.clear();
    send(9, Variant(int32_t(0))); // no connection on that bus
    // Only the buses of A and B exist, and an unknown bus creates no row instead of falling back
    // to all of them.
    EXPECT_TRUE(transmit.rows.empty());
}

TEST_F(Send, AValueWithAutomaticTransmissionSendsOnceOrUpdatesThePeriodicRow)
{
    // Automatic transmission is tested on running connections. Where they can't be enabled the
    // test is skipped, not failed.
    a->SetEnabled(true);
    b->SetEnabled(true);
    if (!a->Enabled() || !b->Enabled())
        GTEST_SKIP() << "the virtual net is not there";
    TVariable *level = lamp->Variables().Item(0);
    MultiplexerSend::WriteValue(*level, 7, -1, -1);
    // One row for each of the two connections, as both use the collection that the variable
    // belongs to.
    ASSERT_EQ(transmit.rows.size(), 2u);
    // Level starts at bit 8 with 8 bits, so its value is the whole of byte 1.
    EXPECT_EQ(transmit.rows[0]->frame.GetData8(1), 7);
    EXPECT_EQ(transmit.rows[0]->sends, 1);

    // With a periodic row, that row takes the data and nothing more is sent.
    TFakeTransmit::TRowRec periodic{a, TMsgBuff(), 0, 100000};
    // The record lives on this test's stack, so the pointer is set back to null further down. The
    // fake returns it for both connections, which is why neither gets a new row.
    transmit.periodic = &periodic;
    transmit.rows.clear();
    MultiplexerSend::WriteValue(*level, 9, -1, -1);
    EXPECT_TRUE(transmit.rows.empty());
    EXPECT_EQ(periodic.frame.GetData8(1), 9);
    // The new data waits for the row's next cycle, and no extra frame goes out in between.
    EXPECT_EQ(periodic.sends, 0);

    // A receive-only symbol changes its data but sends nothing.
    transmit.periodic = nullptr;
    TMultiplexer *sensor = manager->ItemAt(0)->Item(3)->Multiplexers().Item(0);
    MultiplexerSend::WriteValue(*sensor->Variables().Item(0), 513, -1, -1);
    // 513 is 0x0201. With the low byte first, byte 0 holds 1 and byte 1 holds 2.
    EXPECT_EQ(sensor->Data().GetData8(1), 2);
    EXPECT_TRUE(transmit.rows.empty());
}

TEST_F(Send, TheJ1939ChecksumIsWrittenOnlyIntoEightByteMessages)
{
    // The checksum covers exactly eight data bytes; a shorter frame gets
    // only its counter.
    TMultiplexer *tsc1 = manager->ItemAt(0)->Item(2)->Multiplexers().Item(0);
    // Without the J1939 type the counter and checksum wouldn't apply, so the cases below would
    // prove nothing.
    ASSERT_TRUE(tsc1->Symbol()->IsJ1939());
    const struct {
        uint16_t length;
        // Counter is the low half of byte 0 and Checksum the high half. 0x21 is counter 1 with
        // checksum 2, while 0x01 is the counter alone.
        uint8_t byte0;
    } cases[] = {{8, 0x21}, {4, 0x01}, {2, 0x01}};
    for (const auto &c : cases) {
        // A new frame for each length, so a checksum written in the 8-byte case can't show up in
        // the shorter ones.
        TMsgBuff frame;
        frame.SetIsExtended(true);
        frame.SetID(0x0C000003);
        frame.SetDataLength(c.length);
        MultiplexerSend::OnBeforeSend(*tsc1, frame);
        EXPECT_EQ(frame.GetData8(0), c.byte0) << "length " << c.length;
    }
}
