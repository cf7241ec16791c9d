// The project's message filters as tracers use them: chosen by name, deciding per frame,
// and let go of by every tracer before the project frees them.
#include "veltrix/trace/app/TraceFilters.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/MessageFilters.h"

#include <gtest/gtest.h>

TEST(TraceFilters, ChosenByNameDecideAndAreForgottenWhenFreed)
{
    TMessageFilters::Initialize();
    bool earlierListenerTold = false;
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
        EXPECT_NE(in, a.Filter()->FilterRxMessage(1, m, nullptr, nullptr)) << "the filter's rules decide";
        TraceFilters::SetFilterName(b, QStringLiteral("Unknown"));
        EXPECT_FALSE(b.Filter());

        filters.RemoveFilter(low);
        EXPECT_FALSE(a.Filter()) << "freed filters leave every tracer first";
        EXPECT_TRUE(earlierListenerTold);
    }
    TraceFilters::Remove();
    TTraceManager::Cleanup();
    TMessageFilters::Host().releasing = nullptr;
    TMessageFilters::Cleanup();
}

