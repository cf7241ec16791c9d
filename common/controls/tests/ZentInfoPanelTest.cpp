#include "common/controls/ZentInfoPanel.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 wide, a dot 5: widths are easy to reason about.
int Width10(const QString &t) { return int(t.size()) * 10 - int(t.count(QLatin1Char('.'))) * 5; }

} // namespace

TEST(ZentInfoPanel, AbbreviateText)
{
    struct TCase { QString text; int width; QString expected; };
    const QString pair = QString::fromUtf8("ab\xF0\x9F\x98\x80xy"); // a, b, a surrogate pair, x, y
    const TCase cases[] = {
        {"Hello", 50, "Hello"}, // fits
        {"Hello World", 80, "Hello..."},
        {"Hello World", 60, "He..."},
        {"Ab", 15, "..."},      // two characters keep one, then none
        {"Ab", 40, "Ab"},
        {"Abc", 25, "..."},     // three characters keep none
        {"A", 5, ""},
        {"Abcd", 30, "A..."},
        {"", 0, ""},
        {pair, 50, "ab..."},    // the cut would split the pair: its first half goes too
        {"Hello", 10, ""},      // nothing fits
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TzentInfoPanel::AbbreviateText(c.text, c.width, Width10), c.expected) << c.text.toStdString() << " " << c.width;
}

TEST(ZentInfoPanel, SplitLine)
{
    QString rest = QStringLiteral("  one two three");
    EXPECT_EQ(TzentInfoPanel::SplitLine(rest, 0, 80, Width10), QStringLiteral("one two"));
    EXPECT_EQ(rest, QStringLiteral(" three"));
    EXPECT_EQ(TzentInfoPanel::SplitLine(rest, 0, 80, Width10), QStringLiteral("three"));
    EXPECT_TRUE(rest.isEmpty());
    // No blank: characters move one by one; no room at all gives an empty line and stops.
    rest = QStringLiteral("abcdef");
    EXPECT_EQ(TzentInfoPanel::SplitLine(rest, 0, 30, Width10), QStringLiteral("abc"));
    EXPECT_EQ(rest, QStringLiteral("def"));
    rest = QStringLiteral("abc");
    EXPECT_EQ(TzentInfoPanel::SplitLine(rest, 100, 90, Width10), QString());
    EXPECT_EQ(rest, QStringLiteral("abc"));
}

TEST(ZentInfoPanel, SettersRepaintOnlyOnChange)
{
    TzentInfoPanel panel;
    TzentInfoString *a = panel.Strings().Add();
    TzentInfoString *b = panel.Strings().Add();
    TzentInfoString *c = panel.Strings().Add();
    EXPECT_EQ(a->Name(), QStringLiteral("zentInfoString1"));
    EXPECT_EQ(b->Caption(), QStringLiteral("Caption2:"));
    EXPECT_EQ(a->Top(), 10);
    EXPECT_EQ(b->Top(), 32);
    EXPECT_EQ(c->Top(), 54);
    const int before = panel.RepaintRequests();
    panel.Strings().SetText(QStringLiteral("unknown"), QStringLiteral("x"));
    panel.Strings().SetText(QStringLiteral("ZENTINFOSTRING2"), b->Text());
    EXPECT_EQ(panel.RepaintRequests(), before);
    panel.Strings().SetTextAndColor(QStringLiteral("zentinfostring2"), QStringLiteral("new"), ZentColors::clRed);
    EXPECT_GT(panel.RepaintRequests(), before);
    EXPECT_EQ(b->Text(), QStringLiteral("new"));
    EXPECT_EQ(b->TextFont().color, ZentColors::clRed);
}

TEST(ZentInfoPanel, ShortenedCaptionAndWrappedSubCaption)
{
    TzentInfoPanel panel;
    panel.resize(200, 60);
    panel.Caption().SetText(QStringLiteral("A caption that is much wider than the little panel can show"));
    panel.SubCaption().SetWordWrap(true);
    const QFontMetrics fm(panel.SubCaption().Font().font);
    // Two lines' room below the sub-caption's top, three lines' worth of text.
    panel.resize(200, 32 + 2 * fm.height() + 1);
    panel.SubCaption().SetText(QStringLiteral("word ").repeated(40).trimmed());
    (void)panel.grab();
    EXPECT_TRUE(panel.Caption().PaintInfo.abbreviated);
    EXPECT_EQ(panel.Caption().PaintInfo.rc.right(), panel.rect().right() - 5);
    EXPECT_TRUE(panel.SubCaption().PaintInfo.abbreviated);
    EXPECT_EQ(panel.SubCaption().PaintInfo.rc.height(), 2 * fm.height());
    panel.SetShowAdvancedHint(true);
    EXPECT_EQ(panel.HintTextAt(panel.Caption().PaintInfo.rc.center()), panel.Caption().Text());
    EXPECT_EQ(panel.HintTextAt(QPoint(1, 1)), QString());
}

TEST(ZentInfoPanel, StringsColumn)
{
    TzentInfoPanel panel;
    panel.resize(600, 80);
    panel.Caption().SetText(QStringLiteral("Short"));
    TzentInfoString *only = panel.Strings().Add();
    only->SetOptions(isoShowText);
    TzentInfoString *none = panel.Strings().Add();
    none->SetOptions(0);
    (void)panel.grab();
    // Without any caption shown the text stands right-aligned at the column start.
    EXPECT_EQ(only->TextPaintInfo.rc.right() + 1, 200);
    EXPECT_TRUE(none->TextPaintInfo.rc.isNull());
    EXPECT_EQ(panel.HintTextAt(QPoint(550, none->Top() + 2)), QString());
    // A long caption pushes the column to its natural right end.
    panel.Caption().SetText(QStringLiteral("A much longer caption of this panel"));
    only->SetOptions(isoShowCaption | isoShowText);
    (void)panel.grab();
    const QFontMetrics fm(panel.Caption().Font().font);
    EXPECT_GE(only->CaptionPaintInfo.rc.left(), 23 + fm.horizontalAdvance(panel.Caption().Text()) + 15);
}
