/*
 * Checks the markup label at three depths: the elements its parser makes, the pieces its layout
 * places, and the pixels it paints. The parser is called without a label, while layout and
 * painting go through a fixture that fixes font and size, because line breaks depend on both.
 * Positions are compared with one another or with font metrics, not with fixed pixel numbers, so
 * the checks do not hang on the exact font the system supplies.
 */
#include "projectsystem/ui/ZentMarkupLabel.h"

#include "common/Format.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Flattens the elements into one comparable string: "|" for a break before the element, then B:,
// I: and U: for its styles, then its text, joined by commas. "a<br>b" becomes "a,|b". An element
// with empty text still shows, as the comma at the end of "B:upper,".
QString texts(const std::vector<TzentHTMLElement> &elements)
{
    QStringList parts;
    for (const TzentHTMLElement &e : elements)
        parts << (QString(e.m_bBreakLine ? "|" : "") + (e.m_bBold ? "B:" : "") + (e.m_bItalic ? "I:" : "")
                  + (e.m_bUnderline ? "U:" : "") + e.m_strText);
    return parts.join(QLatin1Char(','));
}

TEST(ZentMarkupLabel, ParsesTheMarkup)
{
    struct Case {
        const char *source;
        const char *expected;
    };
    // Cases worth knowing: blanks after a tag are kept, two breaks in a row count as one, an
    // unknown tag vanishes without leaving an element, and a closing tag at the very end leaves an
    // empty element behind.
    const Case cases[] = {
        {"<b>Files:</b>  3", "B:Files:,  3"},
        {"a<br>b", "a,|b"},
        {"a<br><br>b", "a,|b"},
        {"<b>x<i>y</i>z</b>w", "B:x,B:I:y,B:z,w"},
        {"<B>upper</B>", "B:upper,"},
        {"<unknown attr=\"1\">t", "t"},
        {"", ""},
        // A "<" that is never closed ends the parse; the rest is plain text.
        {"a < b", "a < b"},
        {"<b>x</b> < y", "B:x, < y"},
        {"x<", "x<"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(TzentMarkupLabel::parse(QString::fromLatin1(c.source))), QString::fromLatin1(c.expected))
            << c.source;
}

TEST(ZentMarkupLabel, FontTagsAndColours)
{
    auto e = TzentMarkupLabel::parse(QStringLiteral("<font color=\"#FF0000\" size=\"14\" face=\"Serif\">x</font>y"));
    // Fatal, since the lines below index into the vector.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[0].m_bHasFontColor);
    EXPECT_EQ(e[0].m_FontColor, QColor(255, 0, 0));
    EXPECT_EQ(e[0].m_nFontSize, 14);
    EXPECT_EQ(e[0].m_strFontName, QStringLiteral("Serif"));
    EXPECT_FALSE(e[1].m_bHasFontColor);
    // Size 0 means that no size is set, as it is again after the closing tag.
    EXPECT_EQ(e[1].m_nFontSize, 0);

    auto named = TzentMarkupLabel::parse(QStringLiteral("<font color=\"red\">x</font>"));
    EXPECT_EQ(named[0].m_FontColor, QColor(255, 0, 0));
    // An unreadable colour and an unquoted value change nothing.
    auto bad = TzentMarkupLabel::parse(QStringLiteral("<font color=\"#zz\" size=14>x"));
    EXPECT_FALSE(bad[0].m_bHasFontColor);
    EXPECT_EQ(bad[0].m_nFontSize, 0);
    // Closing the inner font tag drops face, size and colour of the outer one too.
    auto nested = TzentMarkupLabel::parse(
        QStringLiteral("<font size=\"20\"><font color=\"Navy\">a</font>b</font>"));
    // The elements are "a" with the outer size 20, "b" with nothing left of either tag, and the
    // empty one after the last closing tag.
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0].m_nFontSize, 20);
    EXPECT_EQ(nested[1].m_nFontSize, 0);
    EXPECT_FALSE(nested[1].m_bHasFontColor);
}

class Label : public ::testing::Test
{
protected:
    TzentMarkupLabel label;
    void SetUp() override
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(10);
        label.setFont(f);
        label.resize(300, 200);
    }
    // Lays the caption out with the label's present size and ellipsis setting, so a test changes
    // those before it calls this. The ellipsis position is handed back through the pointer when
    // one is given.
    QList<TzentMarkupLabel::TPiece> layout(const QString &caption, QPoint *ellipsis = nullptr)
    {
        label.setCaption(caption);
        return label.layoutPieces(ellipsis);
    }
};

TEST_F(Label, FormattedCountStaysOnOneLine)
{
    const auto pieces = layout(Format(QStringLiteral("<b>Files:</b>  %d"), {3}));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces[0].font.bold());
    EXPECT_EQ(pieces[1].text, QStringLiteral("  3"));
    EXPECT_FALSE(pieces[1].font.bold());
    EXPECT_EQ(pieces[0].line, pieces[1].line);
    EXPECT_GT(pieces[1].x, pieces[0].x);
}

TEST_F(Label, BreaksLinesAndTreatsCrLfAsBlank)
{
    // Both captions step down by exactly one line, since the parser merges the two breaks.
    for (const char *c : {"a<br>b", "a<br><br>b"}) {
        const auto pieces = layout(QString::fromLatin1(c));
        ASSERT_EQ(pieces.size(), 2) << c;
        EXPECT_EQ(pieces[1].line, pieces[0].line + 1) << c;
    }
    // The line end between the letters turns into one blank, and the one at the end leaves nothing
    // behind.
    const auto crlf = layout(QStringLiteral("a\r\nb\r\n"));
    ASSERT_EQ(crlf.size(), 1);
    EXPECT_EQ(crlf[0].text, QStringLiteral("a b"));
}

TEST_F(Label, WrapsAtBlanksKeepingTheBlankOnTheLine)
{
    // Narrow enough to force wrapping, and high enough that no line is lost at the bottom.
    label.resize(120, 400);
    const auto pieces = layout(QStringLiteral("the quick brown fox jumps over the lazy dog again"));
    ASSERT_GT(pieces.size(), 1);
    EXPECT_TRUE(pieces[0].text.endsWith(QLatin1Char(' ')));
    QString joined;
    for (const auto &p : pieces)
        joined += p.text;
    // Joined again, the pieces give the caption back, so no blank is lost or doubled where a line
    // wraps.
    EXPECT_EQ(joined, QStringLiteral("the quick brown fox jumps over the lazy dog again"));
}

TEST_F(Label, CommonBaselineForDifferentSizes)
{
    const auto pieces = layout(QStringLiteral("<font size=\"20\">Big</font>small"));
    ASSERT_EQ(pieces.size(), 2);
    // Top plus ascent is the baseline. The bigger font has the larger ascent, so on a shared
    // baseline its piece must start higher up.
    const int base0 = pieces[0].top + QFontMetrics(pieces[0].font).ascent();
    const int base1 = pieces[1].top + QFontMetrics(pieces[1].font).ascent();
    EXPECT_EQ(base0, base1);
    EXPECT_LT(pieces[0].top, pieces[1].top);
}

TEST_F(Label, EllipsisWhenTheTextDoesNotFit)
{
    const int line = QFontMetrics(label.font()).height();
    // Room for two and a half lines: with a line height of 16 that is 40 pixels, so the third line
    // no longer fits.
    label.resize(300, 2 * line + line / 2);
    label.setEndEllipsis(true);
    QString caption;
    for (int i = 0; i < 10; ++i)
        caption += QStringLiteral("line %1<br>").arg(i);
    QPoint ellipsis;
    const auto pieces = layout(caption, &ellipsis);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[1].line, 1);
    // The ellipsis stands behind the last placed piece and on the same line.
    EXPECT_GT(ellipsis.x(), pieces[1].x);
    EXPECT_EQ(ellipsis.y(), pieces[1].top);

    label.setEndEllipsis(false);
    layout(caption, &ellipsis);
    // A negative x says that there is no ellipsis. The point still held the earlier position, so
    // this also shows that the layout writes to it when nothing is cut.
    EXPECT_LT(ellipsis.x(), 0);
}

TEST_F(Label, AWordWiderThanTheLabelPlacesNothingAndEnds)
{
    // The word has no blank to wrap at, so it is not split but left out, and the layout has to
    // come to an end.
    label.resize(20, 60);
    const auto pieces = layout(QStringLiteral("Supercalifragilistic"));
    EXPECT_TRUE(pieces.isEmpty());
}

TEST_F(Label, PaintsRedTextInRed)
{
    // An opaque background fills the whole image, which starts out uninitialised; the pixel count
    // relies on that.
    label.setTransparent(false);
    label.setColor(Qt::white);
    label.setCaption(QStringLiteral("<font color=\"#FF0000\"><b>XXXX</b></font>"));
    QImage image(label.size(), QImage::Format_ARGB32);
    label.render(&image);
    int red = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed edges are blends of red and white, such as (255, 128, 128), and keep a high
            // red channel. The limit of 200 leaves them out, while black or blue text would be
            // counted as other.
            if (c == QColor(255, 0, 0))
                ++red;
            else if (c != QColor(Qt::white) && c.red() < 200)
                ++other;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
}

} // namespace
