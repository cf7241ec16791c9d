// The trace windows take the font and line colours of the trace element of the fonts and colours.
#include "veltrix/trace/Tracer.h"

#include <gtest/gtest.h>

#include "veltrix/trace/app/TraceWindowStyle.h"
#include "veltrix/trace/ui/TraceWindow.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

TEST(TraceWindowStyle, TheTraceElementGivesFontAndLineColours)
{
    TFontsAndColors::Initialize();
    StandardElements::Register();
    TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kTrace));
    ASSERT_TRUE(element);
    element->SetFontSize(14);
    element->FindDisplayItem(QStringLiteral("event"))->SetForeColor(FontsColors::FromQColor(QColor(1, 2, 3)));
    TTracer t;
    TTraceWindow w(&t);
    TraceWindowStyle::Apply(w);
    EXPECT_EQ(w.View()->font().family(), element->Font().family());
    EXPECT_EQ(w.View()->font().pointSize(), 14);
    EXPECT_EQ(w.Model()->Colours(lcEvent).text, QColor(1, 2, 3));
    TFontsAndColors::Cleanup();
}
