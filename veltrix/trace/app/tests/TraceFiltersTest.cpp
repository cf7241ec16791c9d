// The project's message filters as tracers use them: chosen by name, deciding per frame,
// and let go of by every tracer before the project frees them.
#include "veltrix/trace/app/TraceFilters.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolCAN.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <gtest/gtest.h>

// Drives the bridge between the connections' message filters and the tracers: a tracer names a
// filter, and the bridge gives it an adapter that answers through that filter's items. Both tests
// build the filter list and the trace manager first, install the bridge on top, and take
// everything down in the opposite order. The managers are reached through static calls, so each
// test has to undo whatever it sets before it returns.
TEST(TraceFilters, ChosenByNameDecideAndAreForgottenWhenFreed)
{
    TMessageFilters::Initialize();
    bool earlierListenerTold = false;
    // Set before Install, so that the removal below also shows that installing the bridge keeps a
    // callback already in place.
    TMessageFilters::Host().releasing = [&](TMessageFilter *) { earlierListenerTold = true; };
    TTraceManager::Initialize(false);
    TraceFilters::Install();
    {
        TMessageFilters &filters = *TMessageFilters::Instance();
        TMessageFilter *low = filters.AddFilter(QStringLiteral("Low"));
        TMessageFilterItem *range = low->AddFilterItem();
        range->SetIDfrom(0x100);
        range->SetIDto(0x1FF);
        TTracer a, b;
        // The lower-case name still finds the filter added as "Low", and the adapter reports the
        // filter's own spelling.
        TraceFilters::SetFilterName(a, QStringLiteral("low"));
        TraceFilters::SetFilterName(b, QStringLiteral("Low"));
        ASSERT_TRUE(a.Filter());
        EXPECT_EQ(a.Filter(), b.Filter()) << "one adapter per filter";
        EXPECT_EQ(a.Filter()->Name(), QStringLiteral("Low"));
        TMsgBuff m;
        m.SetDLC(1);
        m.SetID(0x150);
        const bool in = a.Filter()->FilterRxMessage(1, m, nullptr, nullptr);
        m.SetID(0x250);
        // 0x150 lies inside the range 0x100 to 0x1FF and 0x250 outside it. Only a difference
        // between the two answers is required, so the check holds whether the item passes or
        // blocks its range.
        EXPECT_NE(in, a.Filter()->FilterRxMessage(1, m, nullptr, nullptr)) << "the filter's rules decide";
        TraceFilters::SetFilterName(b, QStringLiteral("Unknown"));
        EXPECT_FALSE(b.Filter());

        // Tracer a still holds the adapter here, while b lost its own with the unknown name; low
        // must not be used after this call.
        filters.RemoveFilter(low);
        EXPECT_FALSE(a.Filter()) << "freed filters leave every tracer first";
        EXPECT_TRUE(earlierListenerTold);
    }
    TraceFilters::Remove();
    TTraceManager::Cleanup();
    // The lambda refers to a local of this test, so it must not stay in the host after the return.
    TMessageFilters::Host().releasing = nullptr;
    TMessageFilters::Cleanup();
}


// A filter keeps the J1939 columns when it can pass J1939 messages: it refers to a bus whose
// connection runs J1939 (every bus included); a filter of other buses hides them.
TEST(TraceFilters, J1939ColumnsStayWithAFilterOfAJ1939Bus)
{
    TMessageFilters::Initialize();
    TTraceManager::Initialize(false);
    TraceFilters::Install();
    TConnections &connections = *TConnections::Initialize();
    // A plain CAN protocol object stands in for the J1939 one, since the test needs only the
    // connection's protocol setting. The factory is in place before SetProtocol asks for J1939.
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) -> TConnectionProtocol * { return new TConnectionProtocolCAN(c); };
    TConnection *j1939 = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Truck"));
    ASSERT_TRUE(j1939);
    j1939->SetProtocol(vtProtocolJ1939);
    j1939->ForceStateForTest(true, false);
    ASSERT_EQ(j1939->Protocol(), vtProtocolJ1939);
    {
        TMessageFilters &filters = *TMessageFilters::Instance();
        const struct {
            const char *name;
            int bus;
            // Bus 0 in an item means every bus, which includes the J1939 one. The bus after the
            // only connection's has no connection, so nothing there runs J1939.
            bool j1939;
        } rows[] = {{"Truck", j1939->Bus(), true}, {"All", 0, true}, {"Other", j1939->Bus() + 1, false}};
        TTracer t;
        for (const auto &r : rows) {
            filters.AddFilter(QString::fromLatin1(r.name))->AddFilterItem()->SetBus(r.bus);
            TraceFilters::SetFilterName(t, QString::fromLatin1(r.name));
            ASSERT_TRUE(t.Filter()) << r.name;
            EXPECT_EQ(t.J1939(), r.j1939) << r.name;
        }
        // The tracer lets go of the last row's filter before the bridge is removed.
        t.SetFilter(nullptr);
    }
    TraceFilters::Remove();
    TConnections::Cleanup();
    ReceiveSeams().createJ1939Protocol = nullptr;
    TTraceManager::Cleanup();
    TMessageFilters::Cleanup();
}
