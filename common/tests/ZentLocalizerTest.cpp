/*
 * Checks how a localizer switches the texts of registered resource strings. The fixture registers
 * three strings with the shared repository; a localizer then loads languages from a module's
 * resource, from bytes or from a file, and choosing one by locale, name or index changes what
 * ZentGetResourceString returns. Loading alone translates nothing, and a string without a
 * translation keeps its built-in English text. Further tests cover two localizers at once, change
 * notification, failed loads and saves, and the language setting read from the registry.
 */
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

// The texts of the test module; its resource ":/ZENTLOCALIZATION/LocTest"
// (tests/data/LocTest, Windows-1252) has German for the first two.
ZENT_RESOURCESTRING(LocTest_Hello, "Hello cube");
ZENT_RESOURCESTRING(LocTest_Confirm, "Confirm");
ZENT_RESOURCESTRING(LocTest_Only, "Only English");

namespace {

// Another module's copy of a name, as modules linked into one program carry
// their own records of the shared message-box words.
const TResStringRec kOtherModuleHello{"LocTest_Hello", "Hello cube"};

void addOtherModuleStrings(TzentResourceStrings &strings) { strings.Add(kOtherModuleHello); }

void addLocTestStrings(TzentResourceStrings &strings)
{
    strings.Add(LocTest_Hello);
    strings.Add(LocTest_Confirm);
    strings.Add(LocTest_Only);
}

QByteArray twoLanguages()
{
    // Index 0 is German, index 1 French. LocTest_Only is translated in French alone and
    // LocTest_Confirm in neither, which lets the tests see the fallback to English.
    return QByteArray("[1031]\r\nLocTest_Hello=\"Hallo\"\r\n\r\n"
                      "[1036]\r\nLocTest_Hello=\"Bonjour\"\r\nLocTest_Only=\"Seulement\"\r\n\r\n"
                      "[Resource Strings]\r\nLocTest_Hello=\"Hello cube\"\r\n\r\n");
}

class ZentLocalizer : public ::testing::Test
{
protected:
    // Runs before each test with the same function, so the repository has to cope with being given
    // it again.
    void SetUp() override { ResourceStringsRepository().RegisterStrings(addLocTestStrings); }

    // Reads the strings in the order of the english list below, so the two lists can be compared
    // whole.
    static QStringList texts()
    {
        return {ZentGetResourceString(LocTest_Hello), ZentGetResourceString(LocTest_Confirm),
                ZentGetResourceString(LocTest_Only)};
    }

    const QStringList english{"Hello cube", "Confirm", "Only English"};
};

TEST_F(ZentLocalizer, GermanFromTheModuleResourceFallsBackToEnglish)
{
    // Naming the module loads nothing yet; SetActive does that, and SetLocale then picks the
    // language.
    TzentLocalizer localizer(QStringLiteral("LocTest"));
    EXPECT_EQ(texts(), english);
    localizer.SetActive(true);
    EXPECT_TRUE(localizer.Problems().isEmpty());
    EXPECT_EQ(localizer.LanguageIndex(), -1); // loaded, none chosen yet
    EXPECT_EQ(texts(), english);
    localizer.SetLocale(1031);
    EXPECT_EQ(localizer.Language(), QStringLiteral("German (Germany)"));
    EXPECT_EQ(texts(), QStringList({QString::fromUtf8("Hallo Würfel"), QString::fromUtf8("Bestätigen"), "Only English"}));
}

TEST_F(ZentLocalizer, EveryRecordOfANameIsTranslated)
{
    ResourceStringsRepository().RegisterStrings(addOtherModuleStrings);
    TzentLocalizer localizer(QStringLiteral("LocTest"));
    localizer.SetActive(true);
    localizer.SetLocale(1031);
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QString::fromUtf8("Hallo Würfel"));
    // Translation goes by name, so a second record with the same name follows the first, both into
    // German and back.
    EXPECT_EQ(ZentGetResourceString(kOtherModuleHello), QString::fromUtf8("Hallo Würfel"));
    localizer.SetActive(false);
    EXPECT_EQ(ZentGetResourceString(kOtherModuleHello), QStringLiteral("Hello cube"));
}

TEST_F(ZentLocalizer, DeactivatingRestoresEnglishAndNotifiesOnce)
{
    TzentLocalizer localizer(QStringLiteral("LocTest"));
    localizer.SetActive(true);
    localizer.SetLocale(1031);
    int updates = 0;
    // Created after the language is chosen, so the count covers the deactivation alone.
    TzentLocalizerListener listener([&] { ++updates; });
    localizer.SetActive(false);
    EXPECT_EQ(texts(), english);
    EXPECT_EQ(updates, 1);
    // Deactivating drops the loaded languages too, not just the choice.
    EXPECT_EQ(localizer.Languages().Count(), 0);
    EXPECT_EQ(localizer.Language(), QStringLiteral("English (Original translation)"));
    EXPECT_EQ(localizer.Locale(), 0u);
}

TEST_F(ZentLocalizer, LanguageSelectionIsClamped)
{
    TzentLocalizer localizer;
    localizer.LoadFromData(twoLanguages());
    // Too high an index falls to the last language, here 1; below zero it becomes -1, which stands
    // for no language and English texts.
    localizer.SetLanguageIndex(100);
    EXPECT_EQ(localizer.LanguageIndex(), 1);
    EXPECT_EQ(ZentGetResourceString(LocTest_Only), QStringLiteral("Seulement"));
    localizer.SetLanguageIndex(-5);
    EXPECT_EQ(localizer.LanguageIndex(), -1);
    EXPECT_EQ(texts(), english);
    localizer.SetLocale(1036);
    EXPECT_EQ(localizer.LanguageIndex(), 1);
    localizer.SetLocale(1049); // a locale the resource lacks: none, and English again
    EXPECT_EQ(localizer.LanguageIndex(), -1);
    EXPECT_EQ(texts(), english);
    localizer.SetLanguage(QStringLiteral("German (Germany)"));
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QStringLiteral("Hallo"));
    localizer.Languages().Delete(0); // the active language goes: index clamps, texts follow
    // French has moved from index 1 to 0 and is now the active language, without another
    // SetLocale.
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QStringLiteral("Bonjour"));
    localizer.Languages().Clear();
    EXPECT_EQ(localizer.LanguageIndex(), -1);
    EXPECT_EQ(texts(), english);
}

TEST_F(ZentLocalizer, HandledTranslateEventWinsOverTheDictionary)
{
    TzentLocalizer localizer;
    localizer.LoadFromData(twoLanguages());
    // Set before SetLocale so that it is in place when the texts are translated.
    localizer.OnTranslate = [](const QString &name, QString &value, bool &handled) {
        if (name == QStringLiteral("LocTest_Hello")) {
            EXPECT_EQ(value, QStringLiteral("Hello cube")); // preset to the built-in text
            // With handled set, even an empty value is taken as the text and the French entry is
            // not used.
            value.clear();
            handled = true;
        }
    };
    localizer.SetLocale(1036);
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QString());
    EXPECT_EQ(ZentGetResourceString(LocTest_Only), QStringLiteral("Seulement"));
}

TEST_F(ZentLocalizer, LoadingAgainReplacesTheLanguages)
{
    TzentLocalizer localizer;
    localizer.LoadFromData(twoLanguages());
    localizer.SetLocale(1031);
    localizer.LoadFromData(twoLanguages());
    // Two languages and not four: unlike the storage's LoadFromData, the localizer discards the
    // old ones, and the choice with them, so a locale must be set again.
    EXPECT_EQ(localizer.Languages().Count(), 2);
    EXPECT_EQ(localizer.LanguageIndex(), -1);
    EXPECT_EQ(texts(), english);
}

TEST_F(ZentLocalizer, LocalizersOfTwoModulesKeepTheirOwnTexts)
{
    TzentLocalizer moduleA;
    moduleA.LoadFromData("[1031]\r\nLocTest_Hello=\"Hallo\"\r\n");
    TzentLocalizer moduleB;
    moduleB.LoadFromData("[1031]\r\nLocTest_Only=\"Nur Englisch\"\r\n");
    moduleA.SetLocale(1031);
    moduleB.SetLocale(1031);
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QStringLiteral("Hallo"));
    EXPECT_EQ(ZentGetResourceString(LocTest_Only), QStringLiteral("Nur Englisch"));
    // Only the texts moduleB supplied go back; moduleA's translation stays in force.
    moduleB.SetActive(false);
    EXPECT_EQ(ZentGetResourceString(LocTest_Hello), QStringLiteral("Hallo"));
    EXPECT_EQ(ZentGetResourceString(LocTest_Only), QStringLiteral("Only English"));
}

TEST_F(ZentLocalizer, MissingResourceAndFileRaiseAfterDeactivating)
{
    TzentLocalizer localizer(QStringLiteral("NoSuchModule"));
    localizer.LoadFromData(twoLanguages());
    localizer.SetLocale(1031);
    // The localizer is deactivated before the exception leaves it, so a failed load ends in
    // English and not in the German chosen above.
    EXPECT_THROW(localizer.LoadFromResource(QStringLiteral("NoSuchModule")), ELocalizationError);
    EXPECT_FALSE(localizer.Active());
    EXPECT_EQ(texts(), english);
    EXPECT_THROW(localizer.LoadFromFile(QStringLiteral("/nonexistent/loc.ini")), ELocalizationError);
}

TEST_F(ZentLocalizer, SavesToAFileAndLoadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loc.ini"));
    TzentLocalizer localizer;
    localizer.LoadFromData(twoLanguages());
    localizer.SaveToFile(path, false);
    // FileName follows a successful save; the failed one below leaves it as it was.
    EXPECT_EQ(localizer.FileName(), path);
    TzentLocalizer other;
    other.LoadFromFile(path);
    ASSERT_EQ(other.Languages().Count(), 2);
    EXPECT_TRUE(other.Languages().Item(1).Dictionary == localizer.Languages().Item(1).Dictionary);
    // A save that cannot be written leaves the old file alone.
    EXPECT_THROW(localizer.SaveToFile(dir.filePath(QStringLiteral("missing/loc.ini")), true), ELocalizationError);
    EXPECT_EQ(localizer.FileName(), path);
}

TEST_F(ZentLocalizer, HostLanguageComesFromTheMainProgramsSetting)
{
    // Needs a registry without this value, and the test deletes its own entry further down.
    EXPECT_EQ(ZentReadHostLanguage(), ZENT_LANGUAGE_ENGLISH); // nothing stored
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General"), true));
    // DEU selects German; another code such as fra falls back to English.
    registry.WriteString(QStringLiteral("Language"), QStringLiteral("DEU"));
    EXPECT_EQ(ZentReadHostLanguage(), ZENT_LANGUAGE_GERMAN);
    registry.WriteString(QStringLiteral("Language"), QStringLiteral("fra"));
    EXPECT_EQ(ZentReadHostLanguage(), ZENT_LANGUAGE_ENGLISH);
    registry.DeleteValue(QStringLiteral("Language"));

    TzentLocalizer localizer(QStringLiteral("LocTest"));
    // Loads the module's languages and selects one in a single call. A module without a resource
    // is reported by false, not by an exception as in LoadFromResource.
    EXPECT_TRUE(ZentApplyLanguage(localizer, ZENT_LANGUAGE_GERMAN));
    EXPECT_EQ(ZentGetResourceString(LocTest_Confirm), QString::fromUtf8("Bestätigen"));
    EXPECT_TRUE(ZentApplyLanguage(localizer, ZENT_LANGUAGE_ENGLISH));
    EXPECT_EQ(texts(), english);
    TzentLocalizer without(QStringLiteral("NoSuchModule"));
    EXPECT_FALSE(ZentApplyLanguage(without, ZENT_LANGUAGE_GERMAN));
    // The common texts are shared by the process, so the test leaves them in English.
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
}

} // namespace
