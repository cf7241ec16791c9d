/*
 * Checks how TFormatSettings is filled from a Qt locale: Qt's date and time patterns are rewritten
 * into the letters FormatDateTime reads, and day and month names are taken over as lists.
 */
#include "common/FormatSettings.h"

#include "common/DateTimeFormat.h"
#include "common/tests/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Qt tells months from minutes by case, M against m. Here months are m and minutes n, so both
// letters must change together, or "HH:mm" would end up with a month letter.
TEST(FormatSettings, QtPatternsBecomeTheSuitesLetters)
{
    EXPECT_EQ(QtPatternToFormatPattern(QStringLiteral("dd.MM.yy")), QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(QtPatternToFormatPattern(QStringLiteral("HH:mm:ss")), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(QtPatternToFormatPattern(QStringLiteral("h:mm AP")), QStringLiteral("h:nn AMPM"));
    EXPECT_EQ(QtPatternToFormatPattern(QStringLiteral("dddd, d. MMMM yyyy")), QStringLiteral("dddd, d. mmmm yyyy"));
    EXPECT_EQ(QtPatternToFormatPattern(QStringLiteral("d 'de' MMMM")), QStringLiteral("d \"de\" mmmm"));
}

TEST(FormatSettings, GermanLocaleGivesGermanNamesAndSeparators)
{
    const TFormatSettings german = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, QChar(u','));
    EXPECT_EQ(german.DateSeparator, QStringLiteral("."));
    EXPECT_EQ(german.ShortDayNames.size(), 7);
    // Day lists start with Sunday at index 0 and month lists with January, so index 2 is March.
    EXPECT_EQ(german.LongDayNames.at(0), QStringLiteral("Sonntag"));
    EXPECT_EQ(german.LongMonthNames.at(2), QString::fromUtf8("März"));
    const TDateTime moment = EncodeDateTime(2026, 3, 3, 14, 5, 9);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), moment, german),
              QString::fromUtf8("Dienstag, 3. März 2026"));
    // "ddddd" stands for the locale's short date pattern, so this also runs a converted pattern
    // through the formatter.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), moment, german), QStringLiteral("03.03.26"));
}

TEST(FormatSettings, ProcessSettingsKeepThePointForNumbers)
{
    EXPECT_EQ(FormatSettings().DecimalSeparator, QChar(u'.'));
    EXPECT_EQ(TFormatSettings::invariant().ShortDayNames.at(2), QStringLiteral("Tue"));
}

} // namespace
