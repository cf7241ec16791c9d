#include "common/ColorNames.h"

#include "common/ZentLanguage.h"
#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorNames, NamesOfTheStandardList)
{
    QString name;
    struct { std::uint32_t color; const char *english; const char *german; } cases[] = {
        {0x000000, "Black", "Schwarz"}, {0xC0DCC0, "Money Green", "Dollargrün"}, {0x1FFFFFFF, "None", "Ohne"},
        {0x20000000, "Automatic", "Vorgabe"}, {0xFF000007, "Menu Text", "Menütext"},
        {0xFF000009, "Caption Text", "Titeltext"}, {0xFF00001E, "Menu Bar", "Menüleiste"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ColorToPrettyName(c.color, name));
        EXPECT_EQ(name, QString::fromUtf8(c.english));
    }
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    for (const auto &c : cases) {
        ASSERT_TRUE(ColorToPrettyName(c.color, name));
        EXPECT_EQ(name, QString::fromUtf8(c.german));
    }
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
    name = QStringLiteral("kept");
    EXPECT_FALSE(ColorToPrettyName(0x00123456, name));
    EXPECT_FALSE(ColorToPrettyName(0xFF000019, name)); // no system colour 25 in the list
    EXPECT_EQ(name, QStringLiteral("kept"));
}

} // namespace
