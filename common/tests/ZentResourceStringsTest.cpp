#include "common/ZentResourceStrings.h"

#include "common/ConvertError.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

ZENT_RESOURCESTRING(ResTest_Plain, "Plain text");
ZENT_RESOURCESTRING(ResTest_Count, "%d of %s messages");
ZENT_RESOURCESTRING(ResTest_Umlaut, "Gr\u00fc\u00dfe");

void addResTestStrings(TzentResourceStrings &strings)
{
    strings.Add(ResTest_Plain);
    strings.Add(ResTest_Count);
    strings.Add(QStringLiteral("restest_plain"), &ResTest_Count); // same name, other case: first counts
}

class ZentResourceStrings : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZentResetResourceString(ResTest_Plain);
        ZentResetResourceString(ResTest_Count);
    }
};

TEST_F(ZentResourceStrings, BuiltInTextUntilOverridden)
{
    EXPECT_EQ(ZentGetResourceString(ResTest_Plain), QStringLiteral("Plain text"));
    EXPECT_EQ(ZentGetResourceString(ResTest_Umlaut), QString::fromUtf8("Grüße"));
    ZentSetResourceString(ResTest_Plain, QStringLiteral("Klartext"));
    ZentSetResourceString(ResTest_Plain, QStringLiteral("Reiner Text"));
    EXPECT_EQ(ZentGetResourceString(ResTest_Plain), QStringLiteral("Reiner Text"));
    ZentSetResourceString(ResTest_Plain, QString());
    EXPECT_EQ(ZentGetResourceString(ResTest_Plain), QString()); // an empty override is a text too
    ZentResetResourceString(ResTest_Plain);
    EXPECT_EQ(ZentGetResourceString(ResTest_Plain), QStringLiteral("Plain text"));
}

TEST_F(ZentResourceStrings, FormatUsesTheActiveText)
{
    EXPECT_EQ(ZentFormat(ResTest_Count, {3, "12"}), QStringLiteral("3 of 12 messages"));
    ZentSetResourceString(ResTest_Count, QStringLiteral("%d von %s Botschaften"));
    EXPECT_EQ(ZentFormat(ResTest_Count, {3, "12"}), QStringLiteral("3 von 12 Botschaften"));
    // A translation that does not fit the arguments is an error, not a crash.
    ZentSetResourceString(ResTest_Count, QStringLiteral("%d von %d"));
    EXPECT_THROW(ZentFormat(ResTest_Count, {3, "12"}), EConvertError);
}

TEST_F(ZentResourceStrings, RegistrationByNameIgnoringCase)
{
    TzentResourceStringsRepository &repository = ResourceStringsRepository();
    repository.RegisterStrings(addResTestStrings);
    repository.RegisterStrings(addResTestStrings); // a second time adds nothing
    EXPECT_EQ(repository.Strings().Find(QStringLiteral("RESTEST_PLAIN")), &ResTest_Plain);
    EXPECT_EQ(repository.GetOriginalValue(QStringLiteral("ResTest_Count")), QStringLiteral("%d of %s messages"));
    EXPECT_EQ(repository.GetOriginalValue(QStringLiteral("ResTest_Missing")), QString());
}

TEST_F(ZentResourceStrings, ListenersAreNotifiedOnceInOrder)
{
    QStringList calls;
    TzentLocalizerListener first([&] { calls << QStringLiteral("first"); });
    {
        TzentLocalizerListener second([&] { calls << QStringLiteral("second"); });
        ResourceStringsRepository().AddListener(&first); // already there
        ResourceStringsRepository().NotifyListeners();
    }
    ResourceStringsRepository().NotifyListeners(); // the second one has gone
    EXPECT_EQ(calls, QStringList({"first", "second", "first"}));
}

TEST_F(ZentResourceStrings, ListenerMayDestroyALaterOneWhileNotified)
{
    int secondCalls = 0;
    std::unique_ptr<TzentLocalizerListener> second;
    TzentLocalizerListener first([&] { second.reset(); }); // a window closing another one
    second = std::make_unique<TzentLocalizerListener>([&] { ++secondCalls; });
    ResourceStringsRepository().NotifyListeners();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(second, nullptr);
}

} // namespace
