// Signals: naming and look-up, value texts of virtual signals, writing texts,
// statistics, the callbacks (removal, update brackets), writes from other
// threads, and the binding to the variables of an activated symbol file.
#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerTransmit.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "common/automation/ComObjEx.h"
#include "platform/com/DispatchCall.h"
#include "platform/threads/MainThread.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Records what a signal tells its callbacks, and on which thread.
class TRecorder final : public TNotCountedInterfacedObject<IVTSignalCallback>
{
public:
    // Entries are appended in call order as a keyword plus the signal's name, so a test can check
    // both how many notifications came and in what sequence.
    QStringList events;
    // Gets one entry for each value notification only; removals and change steps add nothing here.
    std::vector<bool> onMain;
    // Runs after the removal has been logged, so a hook that unregisters the recorder still leaves
    // its "remove" entry behind.
    std::function<void(IVTSignal *)> onRemove;
    void OnChangeValue(IVTSignal *s) override
    {
        events << "value " + s->Name();
        onMain.push_back(platform::MainThread::isMainThread());
    }
    void OnRemove(IVTSignal *s) override
    {
        events << "remove " + s->Name();
        if (onRemove)
            onRemove(s);
    }
    void OnChange(IVTSignal *s) override { events << "change " + s->Name(); }
};

// Gives each test a fresh process-wide signal list. The tests work on that list directly, while
// look-ups go through the static Find, so the list has to exist from SetUp until Cleanup.
class Signals : public testing::Test
{
protected:
    void SetUp() override
    {
        testfiles::useLibrary();
        TSignals::Initialize();
        signalList = TSignals::Instance();
    }
    void TearDown() override { TSignals::Cleanup(); }
    // The empty name makes the list pick an automatic one, so call this only while one of those
    // names is still free. The signal stays in the list after the test body ends, until Cleanup.
    TSignal *virtualSignal(VtDataType type, double value)
    {
        TSignal *s = signalList->AddSignal(QString());
        s->SetDataType(type);
        s->SetValue(value);
        return s;
    }
    TSignals *signalList = nullptr;
};

} // namespace

TEST_F(Signals, AutomaticNamesRunToSignal100AndNamesAreUniqueWithoutCase)
{
    // Uses up 99 automatic names, so that the next signal gets the last one and the limit can be
    // checked on both sides.
    for (int i = 1; i <= 99; ++i)
        ASSERT_NE(signalList->AddSignal(QString()), nullptr);
    TSignal *hundred = signalList->AddSignal(QString());
    ASSERT_NE(hundred, nullptr);
    EXPECT_EQ(hundred->Name(), "Signal100");
    // With all hundred automatic names taken, an empty name yields null instead of Signal101.
    // Explicit names are still accepted, as the next step shows.
    EXPECT_EQ(signalList->AddSignal(QString()), nullptr);

    ASSERT_NE(signalList->AddSignal("Speed"), nullptr);
    EXPECT_EQ(signalList->AddSignal("speed"), nullptr);
    EXPECT_EQ(TSignals::Find("SPEED")->Name(), "Speed");
    // A rename to a taken name changes nothing.
    EXPECT_FALSE(hundred->SetName("SPEED"));
    EXPECT_EQ(hundred->Name(), "Signal100");
    EXPECT_TRUE(hundred->SetName("Engine.Motor.Rpm"));
    // The dots split the name: the short name is what follows the last dot, and the name without
    // the file drops the first part. Engine.Motor.Rpm thus gives Rpm and Motor.Rpm.
    EXPECT_EQ(hundred->ShortName(), "Rpm");
    EXPECT_EQ(hundred->NameWithoutFile(), "Motor.Rpm");
    // The rename also released the old name, which no longer finds the signal.
    EXPECT_EQ(TSignals::Find("Signal100"), nullptr);
}

TEST_F(Signals, LookUpRules)
{
    TSignal *rpm = signalList->AddSignal("Engine.Motor.Rpm");
    TSignal *spn = signalList->AddSignal("Truck.EEC1.Speed");
    // Only this signal carries the number 190, so "spn:190" can reach it by number alone; its name
    // contains nothing of the kind.
    spn->SetSPN(190);
    TSignal *longer = signalList->AddSignal("Truck.EEC1.Torque");
    longer->SetLongName("Engine torque");
    TSignal *deep = signalList->AddSignal("A.B.C.D");
    // No signal here has SPN 191, so "SPN:191" in the table below can only match this literal
    // name, again without regard to case.
    TSignal *literal = signalList->AddSignal("spn:191");
    const struct {
        const char *text;
        TSignal *expected;
    } cases[] = {
        {"spn:190", spn},          {"SPN:191", literal},    {"rpm", rpm},
        {"Engine torque", longer}, {"engine.motor.RPM", rpm}, {"Motor.Rpm", rpm},
        {"B.C.D", deep},           {"A.B.C.D", deep},         {"X.A.B.C", nullptr},
        {"Nothing", nullptr},
    };
    // The table covers the full name, the short name, the long name, the name without the file and
    // the SPN form. X.A.B.C has four parts and is no signal's full name, so it gives null.
    for (const auto &c : cases)
        EXPECT_EQ(TSignals::Find(c.text), c.expected) << c.text;
    // Four parts never fall back to the name without the file.
    signalList->AddSignal("F.P.Q.R.S");
    // Dropping F from F.P.Q.R.S leaves exactly this text, so null proves that the fallback is off
    // at four parts. B.C.D above has three parts and does reach A.B.C.D.
    EXPECT_EQ(TSignals::Find("P.Q.R.S"), nullptr);
}

TEST_F(Signals, TextsOfVirtualSignals)
{
    TEnum table(nullptr, "OnOff");
    table.AddValue(2, 2, "On");
    const struct {
        VtDataType type;
        VtOutputFormat format;
        double value;
        bool withTable;
        const char *text;
    } cases[] = {
        {vtDataTypeChar, vtOutputDec, 65, false, "'A'"},  {vtDataTypeChar, vtOutputDec, 127, false, "'\x7f'"},
        {vtDataTypeChar, vtOutputDec, 128, false, "#128"}, {vtDataTypeChar, vtOutputDec, 31, false, "#31"},
        {vtDataTypeUnsigned, vtOutputHex, 255, false, "FFh"}, {vtDataTypeUnsigned, vtOutputBin, 5, false, "101b"},
        {vtDataTypeUnsigned, vtOutputBin, 0, false, "0b"},  {vtDataTypeUnsigned, vtOutputDec, 2, true, "On"},
        {vtDataTypeUnsigned, vtOutputHex, 2, true, "On"},
    };
    // The char cases sit on the edges of the quoted range: 127 is still quoted, while 31 and 128
    // turn into # and the decimal number. Binary zero keeps one digit, giving 0b, and a matching
    // table entry wins over the hex format.
    for (const auto &c : cases) {
        TSignal *s = virtualSignal(c.type, c.value);
        s->SetOutputFormat(c.format);
        if (c.withTable)
            s->LinkValueTable(&table);
        EXPECT_EQ(s->StringValue(), QString::fromLatin1(c.text)) << c.value;
    }
    TSignal *d = virtualSignal(vtDataTypeDouble, 2.5);
    d->SetDecimalPlaces(2);
    d->SetUnit("V");
    // The plain text has the two decimal places but no unit; only ValueTextWithUnit appends it.
    EXPECT_EQ(d->StringValue(), "2.50");
    EXPECT_EQ(d->ValueTextWithUnit(), "2.50 V");
    d->LinkValueTable(&table);
    EXPECT_NE(d->StringValue(), "On");   // 2.5 is not a table entry
}

TEST_F(Signals, WritingTextsTakesNumbersAndTableTextsAndIgnoresTheRest)
{
    TEnum table(nullptr, "OnOff");
    table.AddValue(2, 2, "On");
    TSignal *s = virtualSignal(vtDataTypeUnsigned, 0);
    s->LinkValueTable(&table);
    TRecorder rec;
    s->RegisterCallback(&rec);
    s->SetStringValueEx("12.5", FormatSettings());
    // The unsigned type does not cut the fraction off: a virtual signal keeps 12.5 as it was
    // written.
    EXPECT_EQ(s->Value(), 12.5);
    s->SetStringValueEx("On", FormatSettings());
    // The text is looked up in the linked table, which turns On back into its value 2.
    EXPECT_EQ(s->Value(), 2);
    EXPECT_EQ(rec.events.size(), 2);
    // Three kinds of rejected text: empty, a word the table lacks, and a number followed by other
    // characters. The last must not be taken as 1.
    for (const char *garbage : {"", "Off", "1x2"})
        s->SetStringValueEx(garbage, FormatSettings());
    EXPECT_EQ(s->Value(), 2);
    EXPECT_EQ(rec.events.size(), 2);   // ignored texts notify nobody
    // The recorder is a local and dies before TearDown, while the signal lives on in the list.
    // Without this call the signal would keep a pointer to a dead object.
    s->UnregisterCallback(&rec);
}

TEST_F(Signals, StatisticsCountTheChangesAfterEnablingAndSurviveAllNegativeSeries)
{
    TSignal *s = virtualSignal(vtDataTypeDouble, 4);
    s->SetStatisticsEnabled(true);
    // The 4 was set before statistics were enabled and must not count. Until the first change, all
    // three figures read 0.
    EXPECT_EQ(s->RunningMin(), 0);
    EXPECT_EQ(s->RunningMax(), 0);
    EXPECT_EQ(s->RunningMean(), 0);
    for (double v : {5.0, 3.0, 7.0})
        s->SetValue(v);
    EXPECT_EQ(s->RunningMin(), 3);
    EXPECT_EQ(s->RunningMax(), 7);
    // (5 + 3 + 7) / 3 = 5. Had the earlier 4 been counted, the mean would be 19 / 4 = 4.75 and the
    // count 4.
    EXPECT_EQ(s->RunningMean(), 5);
    EXPECT_EQ(s->RunningCount(), 3);

    // A series read back from a trace, every value below zero: the maximum
    // is the largest of them, not the reset sentinel.
    s->SetStatisticsEnabled(false);
    s->ResetStatistics();
    // AddStatistics takes values even while statistics are switched off. Without the reset before
    // it, the 7 from the first series would remain the maximum.
    for (double v : {-8.0, -2.5, -4.0})
        s->AddStatistics(v, 45000.5);
    EXPECT_EQ(s->RunningMax(), -2.5);
    EXPECT_EQ(s->RunningMin(), -8);

    TSignal *text = virtualSignal(vtDataTypeString, 0);
    text->SetStatisticsEnabled(true);
    // A string signal has nothing to average, so the request to enable is ignored without an
    // error.
    EXPECT_FALSE(text->StatisticsEnabled());
}

TEST_F(Signals, RemovalLetsACallbackUnregisterItselfAndBracketsNotifyOnce)
{
    TSignal *s = signalList->AddSignal("Sig");
    TRecorder first, second;
    // Changes the callback list while the signal is going through it. The second recorder,
    // registered later, must still be told of the removal.
    first.onRemove = [&first](IVTSignal *sig) { sig->UnregisterCallback(&first); };
    s->RegisterCallback(&first);
    s->RegisterCallback(&second);

    s->BeginUpdate();
    s->BeginUpdate();
    s->SetUnit("km/h");
    s->EndUpdate();
    // Brackets nest: the first EndUpdate only brings the depth from 2 to 1, so the unit change is
    // still held back. The outer one then sends a single change step.
    EXPECT_TRUE(second.events.isEmpty());
    s->EndUpdate();
    EXPECT_EQ(second.events, QStringList{"change Sig"});
    s->EndUpdate();   // unmatched: no change step
    EXPECT_EQ(second.events.size(), 1);

    signalList->RemoveSignal(s);
    // Filtered because the first recorder also logged the change step from the brackets above.
    EXPECT_EQ(first.events.filter("remove").size(), 1);
    EXPECT_EQ(second.events.last(), "remove Sig");
    EXPECT_EQ(signalList->Count(), 0);
}

TEST_F(Signals, AWorkersWriteRunsOnTheMainThread)
{
    TSignal *s = virtualSignal(vtDataTypeDouble, 0);
    TRecorder rec;
    s->RegisterCallback(&rec);
    ComPtr<IVTSignal> face(AutoObjectOf(s));
    // Written by the worker and polled by the main thread, hence atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        face->SetValue(42, 3, 4);
        face->SetStringValue("43", -1, -1);
        done = true;
    });
    // The worker's writes are carried out on the main thread, so this thread has to keep serving
    // calls while it waits. Going straight to join would block the thread those writes depend on.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 30000));
    worker.join();
    EXPECT_EQ(s->Value(), 43);
    ASSERT_EQ(rec.onMain.size(), 2u);
    EXPECT_TRUE(rec.onMain[0] && rec.onMain[1]);
    // The second write passed -1, which replaces the source address 3 left by the first.
    EXPECT_EQ(s->SourceAddress(), -1);
    s->UnregisterCallback(&rec);
}

// A signal's time-out value reaches the variables placed from it; a
// placement's own value wins over the signal's.
using PlacedSignals = testfiles::ManagerFixture;

TEST_F(PlacedSignals, TakeTheirTimeoutValues)
{
    // Level brings its own time-out value, Mode has one in both places, and Plain has none, so
    // each variable of Lamp tests a different case.
    const QString file = write("Placed.sym", "FormatVersion=6.0\n"
                                             "{SIGNALS}\n"
                                             "Sig=Level unsigned 8 /tv:255\n"
                                             "Sig=Mode string 16 /tv:\"--\"\n"
                                             "Sig=Plain unsigned 8\n"
                                             "{RECEIVE}\n"
                                             "[Lamp]\nID=123h\nLen=4\n"
                                             "SigRef=Level 0\nSigRef=Mode 8 /tv:\"xx\"\nSigRef=Plain 24\n");
    TConnection *connection = add("A");
    connection->SetSymbolsFileName(file);
    ASSERT_EQ(manager->Count(), 1);
    const TVariables &vars = manager->ItemAt(0)->Item(0)->Multiplexers().Item(0)->Variables();
    ASSERT_EQ(vars.Count(), 3);
    EXPECT_EQ(vars.Item(0)->TimeoutValue().toDouble(), 255.0);
    EXPECT_EQ(vars.Item(1)->TimeoutValue().toString(), QStringLiteral("xx"));
    // With no value on the signal or the placement, the variant stays invalid, which keeps "not
    // given" distinct from 0.
    EXPECT_FALSE(vars.Item(2)->TimeoutValue().isValid());
}

// ---- bound signals ----

namespace {

// Level starts at bit 8 and fills byte 1, Name fills bytes 2 and 3, and Low fills byte 0. Limit
// belongs to no symbol, so it becomes a virtual signal with the default 7.
const char kBound[] = "FormatVersion=5.0\n"
                      "{VIRTUALVARS}\n"
                      "Var=Limit unsigned /d:7\n"
                      "{SENDRECEIVE}\n"
                      "[Lamp]\nID=123h\nLen=4\nVar=Level unsigned 8,8\nVar=Name raw 16,16\nVar=Low unsigned 0,8\n";

// Activates a one-symbol file with the signal list in place, so that its variables are already
// bound to signals when a test starts.
class Bound : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The list has to exist before the file name is set, because activating the file is what
        // adds the signals to it.
        TSignals::Initialize();
        const QString file = write("Lamp.sym", kBound);
        connection = add("A");
        connection->SetSymbolsFileName(file);
        ASSERT_EQ(manager->Count(), 1);
        lamp = manager->ItemAt(0)->Item(0)->Multiplexers().Item(0);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the manager goes first, while the list that holds the signals of
        // its symbol file still exists.
        ManagerFixture::TearDown();
        TSignals::Cleanup();
    }
    TConnection *connection = nullptr;
    // Borrowed from the active file's collection; do not use it after the connection's symbol file
    // has been changed.
    TMultiplexer *lamp = nullptr;
};

} // namespace

TEST_F(Bound, ActivationBindsEveryVariableAndReceivedDataReachesTheSignal)
{
    // The name is built from file, symbol and variable, and file and symbol are both called Lamp
    // here. A virtual variable has no symbol part, hence Lamp.Limit below.
    TSignal *level = TSignals::Find("Lamp.Lamp.Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsBound());
    EXPECT_EQ(level->Variable(), lamp->Variables().Item(0));
    EXPECT_EQ(lamp->Variables().Item(0)->Signal(), level);
    TSignal *limit = TSignals::Find("Lamp.Limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->IsBound());
    EXPECT_EQ(limit->Value(), 7);

    TRecorder rec;
    level->RegisterCallback(&rec);
    const uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    lamp->SetData(bytes, 4, 1234);
    EXPECT_EQ(rec.events, QStringList{"value Lamp.Lamp.Level"});
    // Level covers byte 1 of the frame, which is 0x22; the change time is the third argument of
    // SetData.
    EXPECT_EQ(level->Value(), 0x22);
    EXPECT_EQ(level->ValueChangeTime(), 1234u);

    // Deactivation removes the signals; their callbacks hear of it.
    connection->SetSymbolsFileName(QString());
    EXPECT_EQ(rec.events.last(), "remove Lamp.Lamp.Level");
    EXPECT_EQ(TSignals::Find("Lamp.Lamp.Level"), nullptr);
}

TEST_F(Bound, WritesEncodeOnlyTheVariablesBits)
{
    const uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    lamp->SetData(bytes, 4, 1);
    TSignal *level = TSignals::Find("Lamp.Lamp.Level");
    TSignal *name = TSignals::Find("Lamp.Lamp.Name");
    ASSERT_TRUE(level && name);
    TRecorder rec;
    level->RegisterCallback(&rec);
    level->SetValue(0x7F);
    EXPECT_EQ(lamp->Data().GetData8(1), 0x7F);
    EXPECT_EQ(lamp->Data().GetData8(0), 0x11);
    EXPECT_EQ(rec.events.size(), 1);   // once for the write, not again for its data

    level->SetStringValueEx("9", FormatSettings());
    EXPECT_EQ(lamp->Data().GetData8(1), 9);

    // Raw writes, with and without addresses, touch the variable's two bytes only.
    name->WriteRawText("AABB");
    // The frame was 11 22 33 44. Level's write of 9 changed byte 1 and AABB replaced bytes 2 and
    // 3, leaving 11 09 AA BB.
    EXPECT_EQ(lamp->Data().GetAsRawString(), "1109AABB");
    name->SetRawValueAddr("CCDDEEFF", 1, 2);
    // Four bytes were offered but the variable holds two: CCDD is stored and EEFF is dropped.
    EXPECT_EQ(lamp->Data().GetAsRawString(), "1109CCDD");
    EXPECT_EQ(name->SourceAddress(), 1);
    level->UnregisterCallback(&rec);
}

TEST_F(Bound, PropertySetsOfASignalAndOfTheCollection)
{
    auto setOf = [](IUnknown *o) { return queryInterface<IVTPropertiesProvider>(o)->Properties(); };
    auto names = [](IVTProperties *set) {
        QStringList out;
        // The set's positions count from 1, as is usual for automation collections, so the loop
        // includes Count itself.
        for (int i = 1; i <= set->Count(); ++i)
            out << set->Item(Variant(int32_t(i)))->Name();
        return out;
    };
    // The lists are compared as a whole, so the order of the properties counts as well as their
    // names.
    const QStringList common{"Comment", "DecimalPlaces", "LongName", "Name", "ShortName", "Unit",
                             "ValueChangeDateTime", "DataType", "InitValueString", "Max", "Min", "StringValue",
                             "StatisticsEnabled", "RunningMax", "RunningMaxDateTime", "RunningMin",
                             "RunningMinDateTime", "RunningMean"};
    // A bound signal offers automatic sending and keeps its definition read-only.
    ComPtr<IVTProperties> bound = setOf(AutoObjectOf(TSignals::Find("Lamp.Lamp.Level")));
    EXPECT_EQ(names(bound.get()), QStringList{"AutoTransmit"} + common);
    // Unit and Max are locked only on the bound signal, StringValue and StatisticsEnabled are
    // writable on both, and derived properties such as ShortName and RunningMean are read-only on
    // both.
    const struct {
        const char *name;
        bool boundReadOnly, virtualReadOnly;
    } kWritable[] = {{"Unit", true, false}, {"Max", true, false}, {"StringValue", false, false},
                     {"ShortName", true, true}, {"RunningMean", true, true}, {"StatisticsEnabled", false, false}};
    ComPtr<IVTProperties> virtualSet = setOf(AutoObjectOf(TSignals::Find("Lamp.Limit")));
    EXPECT_EQ(names(virtualSet.get()), common);
    for (const auto &c : kWritable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bound->Item(Variant(QString::fromLatin1(c.name)))->IsReadOnly(), c.boundReadOnly);
        EXPECT_EQ(virtualSet->Item(Variant(QString::fromLatin1(c.name)))->IsReadOnly(), c.virtualReadOnly);
    }
    EXPECT_EQ(virtualSet->Item(Variant(QStringLiteral("StringValue")))->AsString(), "7.0");

    ComPtr<IVTProperties> all = setOf(AutoObjectOf(TSignals::Instance()));
    EXPECT_EQ(names(all.get()), QStringList{"Count"});
    EXPECT_EQ(all->Item(Variant(QStringLiteral("Count")))->AsInteger(), TSignals::Instance()->Count());
}
