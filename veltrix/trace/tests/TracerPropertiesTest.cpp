// The property sets of a tracer and of the trace manager, as the properties window uses them.
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerProperties.h"

#include "TraceTestSupport.h"
#include "TracerFakes.h"

#include "common/automation/Properties.h"

namespace {

// Lists the row names in the order of the set, so that a test compares the rows and their order at
// once. When the set is null or no TProperties the cast gives null, and the loop condition then
// ends before Count is called: the list stays empty.
QStringList namesOf(IVTProperties *set)
{
    QStringList names;
    auto *rows = dynamic_cast<TProperties *>(set);
    for (int i = 0; rows && i < rows->Count(); ++i)
        names << rows->at(i)->Name();
    return names;
}

// Goes to the concrete TProperties for the lookup by name; null when the set is of another class.
// Tests that use the result at once rely on the row being there.
TProperty *row(IVTProperties *set, const char *name)
{
    auto *rows = dynamic_cast<TProperties *>(set);
    return rows ? rows->Find(QString::fromLatin1(name)) : nullptr;
}

TEST(TracerProperties, TracerRowsReadAndWriteTheTracer)
{
    TTracer t;
    t.SetClock(FixedClock());
    // The plain pointer stays beside the ComPtr because TracerSet and detach need the concrete
    // class; it is valid as long as keep holds the object.
    auto *face = new TAutoTracer(&t);
    face->setCountedObject(true);
    ComPtr<IVTTracer> keep(face);
    TBusFilter filter;
    // Writing the FilterName row reaches the tracer through this hook. A name other than the
    // filter's own takes the filter away.
    TTracerAutoHost::Instance().setFilterName = [&](TTracer *tracer, const QString &name) {
        tracer->SetFilter(name == filter.Name() ? &filter : nullptr);
    };

    ComPtr<IVTProperties> set = TracerProperties::TracerSet(*face, nullptr);
    EXPECT_EQ(namesOf(set.get()),
              QStringList({"Description", "FilterName", "FirstEntrySetsStartTime", "TimestampFormat", "BufferSize",
                           "BufferType", "PlaybackRepeat", "PlaybackRepeatCount", "PlaybackRepeatPause"}))
        << "the J1939 rows come only with the J1939 flag";
    row(set.get(), "BufferSize")->setAsInteger(250);
    EXPECT_EQ(t.BufferSize(), 250u);
    row(set.get(), "BufferSize")->setAsInteger(0);
    EXPECT_EQ(t.BufferSize(), 250u) << "out of range is ignored";
    row(set.get(), "BufferType")->setAsInteger(2);
    EXPECT_EQ(t.BufferType(), TCANLogBuffer::btRing);
    row(set.get(), "Description")->setAsString(QStringLiteral("bench run"));
    EXPECT_EQ(t.Description(), QStringLiteral("bench run"));
    row(set.get(), "FilterName")->setAsString(QStringLiteral("blocks"));
    EXPECT_EQ(t.Filter(), &filter);
    EXPECT_EQ(row(set.get(), "FilterName")->AsString(), QStringLiteral("blocks"));
    row(set.get(), "PlaybackRepeatCount")->setAsInteger(3);
    EXPECT_EQ(t.PlaybackRepeatCount(), 3);

    // The flag is set before a second set is built, since the first one was put together without
    // the J1939 rows.
    t.SetJ1939(true);
    ComPtr<IVTProperties> j1939 = TracerProperties::TracerSet(*face, nullptr);
    ASSERT_TRUE(row(j1939.get(), "ShowHexPGNs"));
    row(j1939.get(), "ShowHexPGNs")->setAsBoolean(true);
    EXPECT_TRUE(t.ShowHexPGNs());
    EXPECT_TRUE(row(j1939.get(), "ShowHexAddresses"));

    // From here the automation object has no tracer, while the set built on it lives on. Reading
    // gives an empty text, and the write below only has to be survived.
    face->detach();
    EXPECT_TRUE(row(set.get(), "FilterName")->AsString().isEmpty()) << "a gone tracer reads as empty";
    row(set.get(), "FilterName")->setAsString(QStringLiteral("blocks"));
    // The host outlives the test and its hook refers to the local filter, so it is emptied here.
    // The tracer lets go of the filter as well, because filter is declared after t and is
    // destroyed before it.
    TTracerAutoHost::Instance().setFilterName = {};
    t.SetFilter(nullptr);
}

TEST(TracerProperties, ManagerRowsKeepValuesInRange)
{
    TTraceManager &m = *TTraceManager::Initialize(false);
    ComPtr<IVTProperties> plain = TracerProperties::ManagerSet(m, nullptr, false);
    EXPECT_EQ(namesOf(plain.get()), QStringList({"DefaultBufferType", "DefaultBufferSize", "DefaultTimestampFormat",
                                                 "DefaultDataFormat", "ShowColCaptions", "ShowStatusBar"}));
    ComPtr<IVTProperties> set = TracerProperties::ManagerSet(m, nullptr, true);
    EXPECT_TRUE(row(set.get(), "DefaultShowHexPGNs"));
    // The cases run in order on one manager, so a refused value is expected to leave what the case
    // before it stored: 7 for the buffer type leaves the 2, and 0 for the size leaves the 5000.
    struct Case {
        const char *name;
        int value;
        int expected;
        std::function<int()> read;
    } cases[] = {
        {"DefaultBufferType", 2, 2, [&] { return m.DefaultBufferType(); }},
        {"DefaultBufferType", 7, 2, [&] { return m.DefaultBufferType(); }},
        {"DefaultBufferSize", 5000, 5000, [&] { return int(m.DefaultBufferSize()); }},
        {"DefaultBufferSize", 0, 5000, [&] { return int(m.DefaultBufferSize()); }},
        {"DefaultTimestampFormat", 2, 2, [&] { return m.DefaultTimestampFormat(); }},
        {"DefaultTimestampFormat", 3, 2, [&] { return m.DefaultTimestampFormat(); }},
        {"DefaultDataFormat", 1, 1, [&] { return m.DefaultDataFormat(); }},
        {"DefaultDataFormat", -1, 1, [&] { return m.DefaultDataFormat(); }},
    };
    for (const Case &c : cases) {
        row(set.get(), c.name)->setAsInteger(c.value);
        EXPECT_EQ(c.read(), c.expected) << c.name << " = " << c.value;
    }
    row(set.get(), "ShowStatusBar")->setAsBoolean(false);
    row(set.get(), "DefaultShowHexPGNs")->setAsBoolean(true);
    EXPECT_FALSE(m.ShowStatusBar());
    EXPECT_TRUE(m.DefaultShowHexPGNs());
    EXPECT_EQ(m.DefaultTimestampFormat(), 2) << "one default changes without the others";
    TTraceManager::Cleanup();
}

} // namespace
