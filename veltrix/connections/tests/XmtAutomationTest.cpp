// The transmit list's automation faces: Add finds the empty row again, the
// row's transmit members, Remove from another thread while the main thread
// waits for it, and the variables read and written on the main thread.
#include "XmtFakes.h"

#include "veltrix/connections/XmtMsgAuto.h"
#include "platform/threads/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Symbols whose one variable "V" is data byte 0; remembers where it was asked.
class TByteSymbols final : public IConnectionSymbols
{
public:
    TSymbol *GetRcvSymbolById(uint32_t, bool, bool, bool) override { return nullptr; }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *, int, const TMsgBuff &) override { return nullptr; }
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *) override {}
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *) override { return nullptr; }
    bool SetRcvData(TReceivedMultiplexer *, const TMsgBuff &, uint64_t) override { return false; }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *) override { return nullptr; }
    void LinkRow(TReceivedMultiplexer *, TRcvMsg *) override {}
    bool IsJ1939Symbol(TSymbol *) override { return false; }
    uint32_t SymbolPGN(TSymbol *) override { return 0; }
    QString SymbolText(TSymbol *, TMultiplexer *) override { return {}; }
    int VisibleVariableCount(TMultiplexer *) override { return 1; }
    int DataLength(TMultiplexer *) override { return 8; }
    uint32_t TimeoutMs(TMultiplexer *) override { return 0; }
    uint32_t MinIntervalMs(TMultiplexer *) override { return 0; }
    // The value is filled in even for a name other than V, so only the result tells a caller
    // whether it counts. The test asks for W while byte 0 holds 0x42 and still expects 0.0.
    bool VariableValue(TMultiplexer *, const QString &name, const TMsgBuff &msg, double &value) override
    {
        // Once false it stays false, so a single check at the end of a test covers the earlier
        // calls.
        onMain = onMain && platform::MainThread::isMainThread();
        value = msg.GetData8(0);
        return name == QLatin1String("V");
    }
    bool VariableText(TMultiplexer *, const QString &name, const TMsgBuff &msg, QString &text) override
    {
        text = QString::number(msg.GetData8(0));
        return name == QLatin1String("V");
    }
    // The name is checked before the write, so an unknown variable leaves the message as it was.
    bool SetVariableValue(TMultiplexer *, const QString &name, TMsgBuff &msg, double value) override
    {
        onMain = onMain && platform::MainThread::isMainThread();
        if (name != QLatin1String("V"))
            return false;
        msg.SetData8(0, uint8_t(value));
        return true;
    }
    std::atomic<bool> onMain{true};
};

// Member order matters. Members go in reverse order of declaration, so the face and the list are
// destroyed while the connections and the scheduler still exist.
struct XmtAutomationTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    // Must stay above p1: the initializer of p1 stores the connection here, and an initializer
    // running later would set it back to null.
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    ComPtr<IVTTransmitMessagesEx> face{list.TransmitAutoObject()};
    // Drops the rows before any member is destroyed, while the connection they were made for is
    // still there.
    ~XmtAutomationTest() override { list.ClearAll(); }

    // Runs work on a thread of its own while the main thread serves it.
    void onOtherThread(const std::function<void()> &work)
    {
        // Atomic because the worker sets it while the main thread polls it.
        std::atomic<bool> done{false};
        std::thread t([&] {
            work();
            done = true;
        });
        // The main thread has to serve calls here; going straight to join would block both threads
        // as soon as the work waits for the main thread. EXPECT rather than ASSERT lets a timeout
        // still reach the join, since destroying a joinable std::thread ends the program.
        EXPECT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 20000));
        t.join();
    }
};

} // namespace

TEST_F(XmtAutomationTest, AddReturnsTheEmptyRowOfNoBusAgainAndItemsAreOneBased)
{
    ComPtr<IVTMessage> first = face->Add();
    ComPtr<IVTMessage> second = face->Add();
    ASSERT_TRUE(first);
    // The first row is still empty and without a bus, so the second Add hands it out again and the
    // count stays 1.
    EXPECT_TRUE(sameObject(first.get(), second.get()));
    EXPECT_EQ(face->Count(), 1);
    EXPECT_TRUE(sameObject(face->Item(1).get(), first.get()));
    EXPECT_FALSE(face->Item(0));
    EXPECT_FALSE(face->Item(2));
    ComPtr<IVTTransmitMessage> typed = first.as<IVTTransmitMessage>();
    ASSERT_TRUE(typed);
    EXPECT_TRUE(sameObject(typed->Collection().get(), face.get()));

    list.UpdateMsg(c1, xmtFrame(0x321));
    EXPECT_EQ(face->FindID(0x321)->Count(), 1);
    // An identifier without rows gives an empty collection, not null: the result is used without a
    // check.
    EXPECT_EQ(face->FindID(0x999)->Count(), 0);
}

TEST_F(XmtAutomationTest, TransmitMembersKeepTheirValuesAndIgnoreNegativeOnes)
{
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x100));
    ComPtr<IVTTransmitMessage> m(row->TransmitInterface());
    onOtherThread([&] {
        m->setCycleTime(20);
        m->setIsPaused(true);
        m->setComment(QStringLiteral("from a script"));
        m->setCreator(QStringLiteral("Script"));
    });
    // The face counts in units 1000 times those of the row: 20 set from the script is 20000 here,
    // and a start delay of 15 becomes 15000.
    EXPECT_EQ(row->CycleTime(), 20000u);
    EXPECT_EQ(m->SendPeriod(), 20);
    EXPECT_TRUE(m->IsPaused());
    EXPECT_EQ(row->Comment(), QStringLiteral("from a script"));
    EXPECT_EQ(m->Creator(), QStringLiteral("Script"));
    m->setRepetitionCount(3);
    // A negative value is dropped rather than clamped to 0: the count stays 3, and the start delay
    // below stays at 15.
    m->setRepetitionCount(-1);
    m->setStartDelay(15);
    m->setStartDelay(-5);
    EXPECT_EQ(m->RepetitionCount(), 3);
    EXPECT_EQ(row->StartDelay(), 15000u);
}

TEST_F(XmtAutomationTest, RemoveFromAnotherThreadDeletesOnTheMainThreadWithoutDeadlock)
{
    // Sixteen rows, 0x200 to 0x20F, so 15 are left after one removal.
    for (uint32_t id = 0x200; id < 0x210; ++id)
        list.UpdateMsg(c1, xmtFrame(id));
    // Taken before the removal, because the row cannot be asked for its face afterwards.
    ComPtr<IVTMessage> victim(list.XmtRow(3)->TransmitInterface());
    onOtherThread([&] { face->Remove(victim.get()); });
    EXPECT_EQ(list.Count(), 15);
    EXPECT_EQ(list.RowCount(), 15);
    // The face outlives its row and answers as for an empty one.
    ComPtr<IVTTransmitMessage> orphan = victim.as<IVTTransmitMessage>();
    EXPECT_EQ(orphan->CycleTime(), 0);
    EXPECT_FALSE(orphan->Collection());
    // Removing it again, or a message of no list, changes nothing.
    onOtherThread([&] { face->Remove(victim.get()); });
    EXPECT_EQ(list.Count(), 15);
}

TEST_F(XmtAutomationTest, VariablesAreReadAndWrittenOnTheMainThread)
{
    TByteSymbols symbols;
    c1->SetSymbols(&symbols);
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x100));
    // Only its address is used, as a multiplexer that is not null. TByteSymbols ignores that
    // pointer, so nothing reads an int as a TMultiplexer.
    int muxToken = 0;
    row->SetMultiplexer(reinterpret_cast<TMultiplexer *>(&muxToken));
    row->MsgBuffRef().SetData8(0, 7);
    ComPtr<IVTTransmitMessage> m(row->TransmitInterface());
    // No expected result is -1, so a call that stored nothing would show.
    double before = -1, after = -1, missing = -1;
    QString text;
    onOtherThread([&] {
        before = m->VariableValue(QStringLiteral("V"));
        // 0x42 is 66, which is why the value reads back as 66.0 and the text as decimal 66.
        m->setVariableValue(QStringLiteral("V"), 0x42);
        after = m->VariableValue(QStringLiteral("V"));
        missing = m->VariableValue(QStringLiteral("W"));
        text = m->VariableStringValue(QStringLiteral("V"));
    });
    EXPECT_EQ(before, 7.0);
    EXPECT_EQ(after, 66.0);
    EXPECT_EQ(missing, 0.0);
    EXPECT_EQ(text, QStringLiteral("66"));
    EXPECT_EQ(row->MsgBuff().GetData8(0), 0x42);
    EXPECT_TRUE(symbols.onMain.load());
    // The token and the symbols are locals and end before the fixture clears the list, so the row
    // and the connection must let go of them here.
    row->SetMultiplexer(nullptr);
    c1->SetSymbols(nullptr);
}

// The transmit list's face offers the list's set to automation clients on
// another thread; its updates are the list's.
TEST_F(XmtAutomationTest, TheListsFaceProvidesItsSetToOtherThreads)
{
    ComPtr<IVTPropertiesProvider> provider = face.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    ComPtr<IVTProperties> set;
    int updating = 0;
    onOtherThread([&] {
        set = provider->Properties();
        provider->BeginUpdateProperties();
        // Reads the count between Begin and End, on the main thread where the list lives; it is 1
        // there and 0 again once End has run.
        platform::MainThread::run([&] { updating = list.UpdateCount(); });
        provider->EndUpdateProperties();
    });
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Count(), 2);
    EXPECT_TRUE(set->Item(Variant(QStringLiteral("ShowSymbolsAndHex"))));
    EXPECT_EQ(updating, 1);
    EXPECT_EQ(list.UpdateCount(), 0);
}
