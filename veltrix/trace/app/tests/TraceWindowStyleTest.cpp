// The trace windows take the font and line colours of the trace element of the fonts and colours.
#include "common/controls/ZentCaptionStrip.h"
#include "veltrix/trace/Tracer.h"

#include <gtest/gtest.h>

#include "veltrix/trace/app/TraceWindowStyle.h"
#include "veltrix/trace/ui/TraceWindow.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <cstdlib>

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

// The data hint takes the hint element: its font, "text" for the values and "title" for
// the strip; a change of the element reaches the hint of a shown window.
TEST(TraceWindowStyle, TheHintElementGivesTheHintsLook)
{
    TFontsAndColors::Initialize();
    StandardElements::Register();
    TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kTraceHint));
    ASSERT_TRUE(element);
    element->SetFontSize(13);
    element->FindDisplayItem(QStringLiteral("text"))->SetForeColor(FontsColors::FromQColor(QColor(10, 20, 30)));
    element->FindDisplayItem(QStringLiteral("title"))->SetBackColor(FontsColors::FromQColor(QColor(200, 100, 50)));
    TTracer t;
    TTraceWindow w(&t);
    TraceWindowStyle::Apply(w);
    TTraceHint &hint = *w.Hint();
    EXPECT_EQ(hint.Text()->font().pointSize(), 13);
    EXPECT_EQ(hint.Text()->font().family(), element->Font().family());
    EXPECT_EQ(hint.Text()->palette().color(QPalette::WindowText), QColor(10, 20, 30));
    EXPECT_EQ(hint.Title()->palette().color(QPalette::Window), QColor(200, 100, 50));
    hint.ShowAt(QPoint(10, 10), QStringLiteral("Engine.Run"), QStringLiteral("rpm = 1200"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.Title()->text(), QStringLiteral("Engine.Run"));
    TFontsAndColors::Cleanup();
}

// The hex view's caption strip takes the dock captions' inactive colours of the style.
TEST(TraceWindowStyle, TheHexCaptionTakesTheDockCaptionColours)
{
    TTracer t;
    TTraceWindow w(&t);
    TraceWindowStyle::Apply(w);
    QLabel *caption = w.HexPanel()->findChild<QLabel *>();
    ASSERT_TRUE(caption);
    caption->resize(200, 20);
    const QImage drawn = caption->grab().toImage();
    const QColor top = FontsColors::ToQColor(StyleColors::GetStyleColor(10, false));
    const QColor text = FontsColors::ToQColor(StyleColors::GetStyleColor(14, false));
    const QColor first = drawn.pixelColor(100, 0);  // the gradient's first row, within rounding
    EXPECT_LE(std::abs(first.red() - top.red()) + std::abs(first.green() - top.green()) + std::abs(first.blue() - top.blue()), 6)
        << first.name().toStdString() << " " << top.name().toStdString();
    EXPECT_EQ(caption->palette().color(QPalette::WindowText).rgb(), text.rgb());
}

// The strip's cross at its right end, in the caption's text colour, closes the hex view.
TEST(TraceWindowStyle, TheHexCaptionsCrossClosesTheHexView)
{
    TTracer t;
    TTraceWindow w(&t);
    TraceWindowStyle::Apply(w);
    w.resize(400, 300);
    w.show();
    w.HexPanel()->show();
    auto *caption = w.HexPanel()->findChild<TzentCaptionStrip *>();
    ASSERT_TRUE(caption);
    QCoreApplication::processEvents();
    const QRect cross = caption->CloseRect();
    EXPECT_EQ(cross.right(), caption->width() - 1);
    const QColor text = FontsColors::ToQColor(StyleColors::GetStyleColor(14, false));
    // The middle of the cross, where its two strokes meet.
    const QPoint middle = cross.topLeft() + QPoint((cross.width() - 9) / 2 + 4, (cross.height() - 8) / 2 + 4);
    EXPECT_EQ(caption->grab().toImage().pixelColor(middle).rgb(), text.rgb());
    auto click = [&](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, caption->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, caption->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(caption, &press);
        QCoreApplication::sendEvent(caption, &release);
    };
    click(QPoint(10, cross.center().y()));
    EXPECT_TRUE(w.HexPanel()->isVisible()) << "the caption's text is no button";
    click(cross.center());
    EXPECT_FALSE(w.HexPanel()->isVisible());
}
