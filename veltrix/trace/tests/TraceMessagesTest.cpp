// A tracer's entries as automation clients read them.
#include "TraceTestSupport.h"
#include "TracerFakes.h"

#include "veltrix/trace/TraceEntrySymbol.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceMessageAuto.h"
#include "veltrix/trace/TraceMessages.h"
#include "veltrix/trace/TracerAuto.h"

#include "veltrix/connections/ReceiveSeams.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/EnumVariant.h"

namespace {

struct TraceMessages : ::testing::Test {
    void SetUp() override { TTraceManager::Initialize(false)->SetDefaultBufferType(TCANLogBuffer::btDynamic); }
    void TearDown() override { TTraceManager::Cleanup(); }
    static void Fill(TTracer &t)
    {
        t.SetClock(FixedClock());
        t.ClearBuffer();
        t.LogMsg(1, Frame(0x100, {1}), true, kStart + 1000);     // t1
        t.LogStatus(1, 0x10, kStart + 2000);                     // t2
        TLogEntry comment(ltComment);
        comment.SetText(QStringLiteral("note"));
        t.LogEntry(comment);
        t.LogMsg(2, Frame(0x100, {}, mtRemote), false, kStart + 3000);  // t3
        t.LogEventPnP(1, 1, kStart + 3000);
    }
    static double At(const TTracer &t, uint64_t offset) { return t.TimestampToMicroDateTime(offset); }
};

TEST_F(TraceMessages, ItemsCountAndTypes)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    EXPECT_EQ(messages.Count(), int(t.EntryCount()));
    EXPECT_FALSE(messages.Item(0));
    EXPECT_FALSE(messages.Item(messages.Count() + 1));
    const VtTraceEntryType types[] = {vtTraceEntryTypeData, vtTraceEntryTypeStatus, vtTraceEntryTypeComment,
                                      vtTraceEntryTypeRTR, vtTraceEntryTypeEvent};
    for (int i = 1; i <= 5; ++i) {
        auto m = messages.Item(i);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Type(), types[i - 1]) << i;
    }
    auto first = messages.Item(1);
    EXPECT_EQ(first->LastEvent(), 1000u);
    EXPECT_DOUBLE_EQ(first->TimestampAbs(), At(t, 1000));
    int changes = 0;
    first->m_onChanged = [&] { ++changes; };
    first->SetIsReceived(false);
    first->SetIsReceived(false);
    EXPECT_FALSE(first->IsReceived());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(messages.Item(1)->IsReceived()) << "the tracer's entry is unchanged";
    EXPECT_EQ(messages.Item(3)->Comment(), QStringLiteral("note"));
    EXPECT_TRUE(messages.Item(1)->Comment().isEmpty());
}

TEST_F(TraceMessages, SearchesOnlyWhileTheTracerRests)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    auto found = messages.FindID(0x100);
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(found->Item(1)->Type(), vtTraceEntryTypeData);
    EXPECT_EQ(found->Item(2)->Type(), vtTraceEntryTypeRTR);
    EXPECT_EQ(found->Item(2)->LastEvent(), 3000u);
    EXPECT_EQ(messages.Snapshot().size(), 5u);
    t.TraceStart();
    Fill(t);
    EXPECT_EQ(messages.FindID(0x100)->Count(), 0);
    EXPECT_TRUE(messages.Snapshot().empty());
}

TEST_F(TraceMessages, FindTimestamp)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    const double eps = 1.0 / 86400000000.0 / 2;
    struct Row {
        double at;
        int index;
    } rows[] = {
        {At(t, 1000), 0}, {At(t, 1500), 0}, {At(t, 2000), 0}, {At(t, 2500), 2},  // the line before t3 is the comment
        {At(t, 3000), 2},        {At(t, 1000) - eps * 1000, -1},     {At(t, 3000) + eps * 1000, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(messages.FindTimestamp(r.at), r.index) << r.at;
    TTraceMessages detached(kStart, kStartDate);
    EXPECT_EQ(detached.FindTimestamp(At(t, 1000)), -1);
}

// The faces as a macro reaches them: by name through the tracer's Messages.
TEST_F(TraceMessages, AutomationFacesByName)
{
    TTracer t;
    Fill(t);
    auto *tracerFace = new TAutoTracer(&t);
    tracerFace->setCountedObject(true);
    ComPtr<IVTTracer> tracer(tracerFace);
    ComPtr<IDispatch> messages = dispatchGet(tracer.as<IDispatch>().get(), "Messages").toDispatch();
    ASSERT_TRUE(messages);
    EXPECT_EQ(dispatchGet(messages.get(), "Count"), Variant(int32_t(t.EntryCount())));
    EXPECT_FALSE(dispatchCall(messages.get(), "Item", {Variant(int32_t(0))}).toDispatch());

    ComPtr<IDispatch> first = dispatchCall(messages.get(), "Item", {Variant(int32_t(1))}).toDispatch();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first.as<IVTTraceMessage>());
    EXPECT_EQ(dispatchGet(first.get(), "ID"), Variant(int32_t(0x100)));
    EXPECT_EQ(dispatchGet(first.get(), "Type"), Variant(int32_t(vtTraceEntryTypeData)));
    EXPECT_EQ(dispatchGet(first.get(), "Timestamp64"), Variant(int64_t(1000)));
    // Writes change the message's copy, never the tracer's entry.
    dispatchPut(first.get(), "IsReceived", Variant(false));
    dispatchPut(first.get(), "ID", Variant(int32_t(0x123)));
    EXPECT_EQ(dispatchGet(first.get(), "IsReceived"), Variant(false));
    EXPECT_EQ(static_cast<TAutoTraceMessage *>(first.as<IVTTraceMessage>().get())->message()->Entry().MsgBuff()->ID(),
              0x123u);
    ComPtr<IDispatch> again = dispatchCall(messages.get(), "Item", {Variant(int32_t(1))}).toDispatch();
    EXPECT_EQ(dispatchGet(again.get(), "IsReceived"), Variant(true));
    EXPECT_EQ(dispatchGet(again.get(), "ID"), Variant(int32_t(0x100)));
    EXPECT_EQ(dispatchGet(dispatchCall(messages.get(), "Item", {Variant(int32_t(3))}).toDispatch().get(), "Comment"),
              Variant(QStringLiteral("note")));

    // A search is a detached collection holding its messages; Remove removes nothing.
    ComPtr<IDispatch> found = dispatchCall(messages.get(), "FindID", {Variant(int32_t(0x100))}).toDispatch();
    ASSERT_TRUE(found);
    EXPECT_EQ(dispatchGet(found.get(), "Count"), Variant(int32_t(2)));
    ComPtr<IDispatch> remote = dispatchCall(found.get(), "Item", {Variant(int32_t(2))}).toDispatch();
    EXPECT_EQ(dispatchGet(remote.get(), "Type"), Variant(int32_t(vtTraceEntryTypeRTR)));
    EXPECT_TRUE(sameObject(found.get(), remote.as<IVTMessage>()->Collection().get()));
    dispatchCall(found.get(), "Remove", {Variant(remote.get())});
    EXPECT_EQ(dispatchGet(found.get(), "Count"), Variant(int32_t(2)));
    found = nullptr;
    EXPECT_FALSE(remote.as<IVTMessage>()->Collection()) << "the message outlives its collection";

    // The enumeration walks the buffer while the tracer rests, and nothing while it records.
    auto enumerated = [&] {
        ComPtr<IEnumVARIANT> e = dispatchGet(messages.get(), "_NewEnum").toUnknown().as<IEnumVARIANT>();
        int n = 0;
        Variant v;
        uint32_t fetched = 0;
        while (e && e->Next(1, &v, &fetched) == S_OK && fetched == 1)
            ++n;
        return n;
    };
    EXPECT_EQ(enumerated(), 5);
    ComPtr<ITraceMessages> look = messages.as<ITraceMessages>();
    ASSERT_TRUE(look);
    int32_t index = 7;
    EXPECT_EQ(look->FindTimestamp(At(t, 2500), &index), S_OK);
    EXPECT_EQ(index, 2);
    t.TraceStart();
    EXPECT_EQ(enumerated(), 0);
    EXPECT_EQ(dispatchGet(dispatchCall(messages.get(), "FindID", {Variant(int32_t(0x100))}).toDispatch().get(), "Count"),
              Variant(int32_t(0)));
    t.TraceStop();

    // After the tracer is gone its collection answers as an empty one.
    tracerFace->detach();
    EXPECT_EQ(dispatchGet(messages.get(), "Count"), Variant(int32_t(0)));
    EXPECT_FALSE(dispatchCall(messages.get(), "Item", {Variant(int32_t(1))}).toDispatch());
}

struct TraceMessageSymbols : TraceMessages {
    void SetUp() override
    {
        TraceMessages::SetUp();
        symbols.Install();
    }
    void TearDown() override
    {
        TFakeSymbols::Uninstall();
        TraceMessages::TearDown();
    }
    TFakeSymbols symbols;
};

// Entries decode through the symbols of their bus, as received or as sent frames.
TEST_F(TraceMessageSymbols, VariablesDecodeAndEncodeTheMessagesCopy)
{
    TTracer t;
    Fill(t);
    t.LogMsg(3, Frame(0x100, {7}), true, kStart + 4000);  // a bus without symbols
    TTraceMessages messages(&t);
    auto rx = messages.Item(1);
    EXPECT_EQ(rx->Symbol(), symbols.engine);
    EXPECT_EQ(rx->Multiplexer(), symbols.run);
    EXPECT_EQ(messages.Item(4)->Symbol(), symbols.command) << "a sent frame takes the send symbol";
    EXPECT_FALSE(messages.Item(4)->Multiplexer());
    EXPECT_FALSE(messages.Item(2)->Symbol()) << "status entries have no symbol";
    EXPECT_FALSE(messages.Item(6)->Symbol());

    EXPECT_DOUBLE_EQ(rx->VariableValue(QStringLiteral("rpm")), 10.0);
    EXPECT_EQ(rx->VariableText(QStringLiteral("rpm")), QStringLiteral("10 rpm"));
    EXPECT_DOUBLE_EQ(rx->VariableValue(QStringLiteral("speed")), 0.0);
    EXPECT_TRUE(rx->VariableText(QStringLiteral("speed")).isEmpty());
    EXPECT_DOUBLE_EQ(messages.Item(4)->VariableValue(QStringLiteral("rpm")), 0.0) << "no multiplexer";
    EXPECT_DOUBLE_EQ(messages.Item(6)->VariableValue(QStringLiteral("rpm")), 0.0) << "no symbols";

    int changes = 0;
    rx->m_onChanged = [&] { ++changes; };
    EXPECT_TRUE(rx->SetVariableValue(QStringLiteral("rpm"), 50));
    EXPECT_FALSE(rx->SetVariableValue(QStringLiteral("rpm"), 99999)) << "refused: data unchanged";
    EXPECT_FALSE(rx->SetVariableText(QStringLiteral("speed"), QStringLiteral("3")));
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(rx->VariableValue(QStringLiteral("rpm")), 50.0);
    EXPECT_EQ(rx->Entry().MsgBuff()->GetDataPointer()[0], 5) << "the entry copy follows the message";
    EXPECT_TRUE(rx->SetVariableText(QStringLiteral("rpm"), QStringLiteral("120")));
    EXPECT_EQ(rx->VariableText(QStringLiteral("rpm")), QStringLiteral("120 rpm"));
    EXPECT_DOUBLE_EQ(messages.Item(1)->VariableValue(QStringLiteral("rpm")), 10.0) << "the tracer's entry is unchanged";
}

TEST_F(TraceMessageSymbols, FindSymbolAndMultiplexer)
{
    TTracer t;
    Fill(t);
    t.LogMsg(1, Frame(0x200, {1}), true, kStart + 4000);
    t.LogMsg(1, Frame(0x100, {2}), true, kStart + 5000);
    TTraceMessages messages(&t);
    struct Row {
        const char *symbol;
        const char *mux;
        std::vector<uint64_t> times;
    } rows[] = {
        {"Engine", "", {1000, 5000}},
        {"EngineCmd", "", {3000}},
        {"Engine", "Run", {1000, 5000}},
        {"Engine", "Stop", {}},
        {"EngineCmd", "Run", {}},
        {"Gearbox", "", {}},
        {"", "", {}},
    };
    for (const Row &r : rows) {
        auto found = messages.FindSymbol(QString::fromLatin1(r.symbol), QString::fromLatin1(r.mux));
        ASSERT_EQ(found->Count(), int(r.times.size())) << r.symbol << "/" << r.mux;
        for (size_t i = 0; i < r.times.size(); ++i)
            EXPECT_EQ(found->Item(int(i) + 1)->LastEvent(), r.times[i]) << r.symbol << "/" << r.mux;
    }
    t.TraceStart();
    EXPECT_EQ(messages.FindSymbol(QStringLiteral("Engine"))->Count(), 0) << "nothing while recording";
    t.TraceStop();
}

}  // namespace
