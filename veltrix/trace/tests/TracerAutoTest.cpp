#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerExport.h"
#include "veltrix/trace/TracerProjectItem.h"

#include "TraceTestSupport.h"
#include "tests/support/WaitFor.h"

#include "platform/com/DispatchCall.h"

#include <QTemporaryDir>

#include <map>

namespace {

struct MapAttributes final : ITraceItemAttributes {
    std::map<QString, QString> values;
    std::vector<QString> order;
    void Clear() override
    {
        values.clear();
        order.clear();
    }
    std::optional<QString> String(const QString &n) const override
    {
        auto i = values.find(n);
        return i == values.end() ? std::nullopt : std::optional<QString>(i->second);
    }
    std::optional<int> Int(const QString &n) const override
    {
        auto s = String(n);
        return s ? std::optional<int>(s->toInt()) : std::nullopt;
    }
    std::optional<bool> Bool(const QString &n) const override
    {
        auto s = String(n);
        return s ? std::optional<bool>(*s == QLatin1String("True")) : std::nullopt;
    }
    void SetString(const QString &n, const QString &v) override
    {
        order.push_back(n);
        values[n] = v;
    }
    void SetInt(const QString &n, int v) override { SetString(n, QString::number(v)); }
    void SetBool(const QString &n, bool v) override { SetString(n, v ? QStringLiteral("True") : QStringLiteral("False")); }
};

} // namespace

TEST(TracerAuto, MembersByNameThroughTheDispatch)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    auto *face = new TAutoTracer(&t);
    face->setCountedObject(true);
    ComPtr<IVTTracer> typed(face);
    ComPtr<IDispatch> disp = typed.as<IDispatch>();

    EXPECT_EQ(dispatchGet(disp.get(), "TraceState"), Variant(int32_t(vtTraceStopped)));
    dispatchPut(disp.get(), "BufferSize", Variant(int32_t(500)));
    EXPECT_EQ(t.BufferSize(), 500u);
    dispatchPut(disp.get(), "BufferSize", Variant(int32_t(0)));  // ignored
    EXPECT_EQ(t.BufferSize(), 500u);
    dispatchPut(disp.get(), "BufferType", Variant(int32_t(2)));
    EXPECT_EQ(t.BufferType(), TCANLogBuffer::btRing);
    dispatchPut(disp.get(), "BufferType", Variant(int32_t(4)));  // ignored
    EXPECT_EQ(t.BufferType(), TCANLogBuffer::btRing);

    // ShowAbsoluteTime: true gives 1; false on absolute gives 0; false on differential stays 2.
    t.SetTimestampFormat(2);
    dispatchPut(disp.get(), "ShowAbsoluteTime", Variant(true));
    EXPECT_EQ(t.TimestampFormat(), 1);
    dispatchPut(disp.get(), "ShowAbsoluteTime", Variant(false));
    EXPECT_EQ(t.TimestampFormat(), 0);
    t.SetTimestampFormat(2);
    dispatchPut(disp.get(), "ShowAbsoluteTime", Variant(false));
    EXPECT_EQ(t.TimestampFormat(), 2);
    EXPECT_EQ(dispatchGet(disp.get(), "ShowAbsoluteTime"), Variant(false));

    dispatchPut(disp.get(), "Description", Variant("bench run"));
    EXPECT_EQ(t.Description(), QStringLiteral("bench run"));
    dispatchCall(disp.get(), "Start");
    EXPECT_EQ(t.State(), vtTraceStarted);
    t.LogMsg(1, Frame(0x10, {1}), true, kStart + 1);
    dispatchCall(disp.get(), "Stop");
    EXPECT_EQ(t.State(), vtTraceStopped);
    EXPECT_EQ(dispatchGet(disp.get(), "EntryCount"), Variant(int32_t(1)));
    EXPECT_EQ(dispatchGet(disp.get(), "FillingLevel"), Variant(int32_t(0)));  // 1 of 500 in a ring

    // Settings changed inside BeginUpdate/EndUpdate are saved once, when
    // the outermost EndUpdate closes; the counter never goes below 0.
    int saved = 0;
    t.m_onSettingsChanged = [&] { ++saved; };
    dispatchCall(disp.get(), "BeginUpdate");
    dispatchCall(disp.get(), "BeginUpdate");
    dispatchPut(disp.get(), "BufferSize", Variant(int32_t(700)));
    dispatchPut(disp.get(), "ShowDLC", Variant(!t.ShowDLC()));
    dispatchCall(disp.get(), "EndUpdate");
    EXPECT_EQ(t.UpdateCount(), 1);
    EXPECT_EQ(saved, 0);
    dispatchCall(disp.get(), "EndUpdate");
    EXPECT_EQ(saved, 1);
    dispatchCall(disp.get(), "EndUpdate");  // below 0: stays 0
    EXPECT_EQ(t.UpdateCount(), 0);
    dispatchPut(disp.get(), "ShowDLC", Variant(!t.ShowDLC()));
    EXPECT_EQ(saved, 3) << "outside an update every change saves";
    t.m_onSettingsChanged = nullptr;

    face->detach();  // the tracer goes: the face answers as for an empty stopped tracer
    EXPECT_EQ(dispatchGet(disp.get(), "EntryCount"), Variant(int32_t(0)));
    dispatchCall(disp.get(), "Start");
}

TEST(TracerProjectItem, RoundTripAndClamps)
{
    TTracer t;
    t.SetTimestampFormat(2);
    t.SetCanIdFormat(1);
    t.SetShowDLC(true);
    t.SetDataFormat(2);
    t.SetPlaybackRepeat(true);
    t.SetPlaybackRepeatCount(3);
    t.SetBufferSize(777);
    MapAttributes item;
    SaveTracerToProjectItem(t, item);
    EXPECT_EQ(item.order, (std::vector<QString>{"BufferType", "BufferSize", "TimestampFormat", "CanIdFormat",
                                                "LengthFormat", "DataFormat", "PlaybackRepeat", "PlaybackRepeatCount"}));
    TTracer back;
    int told = 0;
    back.m_onSettingsChanged = [&] { ++told; };
    LoadTracerFromProjectItem(back, item);
    EXPECT_EQ(back.TimestampFormat(), 2);
    EXPECT_EQ(back.CanIdFormat(), 1);
    EXPECT_TRUE(back.ShowDLC());
    EXPECT_EQ(back.DataFormat(), 2);
    EXPECT_EQ(back.BufferSize(), 777u);
    EXPECT_TRUE(back.PlaybackRepeat());
    EXPECT_EQ(back.PlaybackRepeatCount(), 3);
    EXPECT_EQ(told, 0);  // reading settings writes none back

    MapAttributes odd;
    odd.SetInt(QStringLiteral("BufferType"), 7);
    odd.SetInt(QStringLiteral("BufferSize"), 0);
    odd.SetInt(QStringLiteral("DataFormat"), 5);
    odd.SetBool(QStringLiteral("ShowAbsoluteTime"), true);
    QString filter;
    TTracer clamped;
    LoadTracerFromProjectItem(clamped, odd, [&](const QString &n) { filter = n; });
    EXPECT_EQ(clamped.BufferType(), TCANLogBuffer::btFile);
    EXPECT_EQ(clamped.BufferSize(), TCANLogBuffer::DefaultBufferSize);
    EXPECT_EQ(clamped.DataFormat(), 0);
    EXPECT_EQ(clamped.TimestampFormat(), 1);
    EXPECT_TRUE(filter.isEmpty());
}

TEST(TracerExport, SmallTracesExportAtOnceLargeOnesOnTheWorker)
{
    QTemporaryDir dir;
    TTraceExportSettings s;
    for (int n : {10000, 10001}) {
        TTracer t;
        t.SetClock(FixedClock());
        t.ClearBuffer();
        t.TraceStart();
        for (int i = 0; i < n; ++i)
            t.LogMsg(1, Frame(0x10, {uint8_t(i)}), true, kStart + uint64_t(i));
        t.TraceStop();
        TTracerExportRequest r;
        r.settings = &s;
        r.fileName = dir.filePath(QStringLiteral("e%1.log").arg(n));
        std::optional<TTraceExportResult> result;
        r.done = [&](const TTraceExportResult &x) { result = x; };
        ASSERT_TRUE(StartTracerExport(t, std::move(r)));
        if (n > 10000) {
            EXPECT_EQ(t.State(), vtTraceExporting);
            ASSERT_TRUE(TestWait::until([&] { return result.has_value(); }));
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->ok && result->written);
        EXPECT_EQ(result->lines, uint64_t(n));
        EXPECT_EQ(t.State(), vtTraceStopped);
    }
}

TEST(TracerExport, FilteredNamesAndProposedFiles)
{
    EXPECT_EQ(GetFilteredTraceName(QStringLiteral("Run1.trc"), QStringLiteral("Engine"), false), QStringLiteral("Run1_filtered"));
    EXPECT_EQ(GetFilteredTraceName(QStringLiteral("Run1.trc"), QStringLiteral("Engine"), true),
              QStringLiteral("Run1_filtered_Engine"));
    EXPECT_EQ(GetFilteredTraceName(QStringLiteral("Run1.trc"), QStringLiteral("a/b"), true), QStringLiteral("Run1_filtered"));
    EXPECT_EQ(GetExportFileName(QStringLiteral("/x/last.log"), QString(), "Run1.trc", "/p/Run1.trc", "/p"),
              QStringLiteral("/x/last.log"));
    EXPECT_EQ(GetExportFileName(QString(), QStringLiteral("/e/run1.csv"), "Run1.trc", "/p/Run1.trc", "/p"),
              QStringLiteral("/e/run1.csv"));
    EXPECT_EQ(GetExportFileName(QString(), QStringLiteral("/e/other.csv"), "Run1.trc", "/p/Run1.trc", "/p"),
              QStringLiteral("/p/Run1.trc"));
    EXPECT_EQ(GetExportFileName(QString(), QString(), "Trace1", QString(), "/p"), QStringLiteral("/p/Trace1"));
}
