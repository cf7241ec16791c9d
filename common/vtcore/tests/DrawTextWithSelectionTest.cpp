// Captions with the places that match a search text marked.
#include "common/vtcore/DrawTextWithSelection.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(DrawTextWithSelection, MatchesAreFoundWithoutRegardToCaseAndWithoutOverlap)
{
    using R = std::vector<std::pair<int, int>>;
    const struct {
        const char *caption, *search;
        R ranges;
    } cases[] = {
        {"EngineSpeed", "", {}},
        {"EngineSpeed", "speed", {{6, 5}}},
        {"EngineSpeed", "e", {{0, 1}, {5, 1}, {8, 1}, {9, 1}}},
        {"aaaa", "aa", {{0, 2}, {2, 2}}},
        {"Brake", "x", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(TextMatchRanges(QString::fromLatin1(c.caption), QString::fromLatin1(c.search)), c.ranges);
    }
}

namespace {

// The first and last column holding the mark colour, (-1, -1) for none.
std::pair<int, int> markedSpan(const QImage &image, const QColor &mark)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)) == mark) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

QImage drawn(const QString &text, const QString &search, int width, const QColor &mark)
{
    QImage image(width, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    DrawTextWithSelection(&p, QRect(0, 0, width, 20), text, search, mark, QColor(Qt::white));
    return image;
}

} // namespace

// The mark lies under the matching letters only, and a cut text marks
// nothing behind its ellipsis.
TEST(DrawTextWithSelection, TheMarkCoversTheMatchAndStopsAtTheEllipsis)
{
    const QColor mark(0, 120, 215);
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    const QFontMetrics fm = measure.fontMetrics();
    measure.end();

    const auto [first, last] = markedSpan(drawn("EngineSpeed", "speed", 300, mark), mark);
    EXPECT_NEAR(first, fm.horizontalAdvance("Engine"), 1);
    EXPECT_NEAR(last + 1, fm.horizontalAdvance("EngineSpeed"), 1);
    EXPECT_EQ(markedSpan(drawn("EngineSpeed", "", 300, mark), mark).first, -1);

    const QString longText = QStringLiteral("Engine ") + QString(40, u'x') + QStringLiteral("Speed");
    const int narrow = fm.horizontalAdvance("Engine xxxx");
    EXPECT_EQ(markedSpan(drawn(longText, "speed", narrow, mark), mark).first, -1);
    EXPECT_NEAR(markedSpan(drawn(longText, "ngi", narrow, mark), mark).first, fm.horizontalAdvance("E"), 1);
}
