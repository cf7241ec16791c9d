/*
 * Checks how TAppSettings and the registry agree by writing raw values, letting the settings read
 * and save, and looking at the stored values again. The fixture wipes the program's registry tree
 * before each test, so a test sees only what it wrote itself. A value that cannot be used leaves a
 * default in the field and a warning in the list, and a save touches it only after the setting was
 * changed.
 */
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/ProtectedString.h"

#include "common/FormatSettings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kGeneral = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");
const QString kSymbols = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Symbols");

class AppSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deletes from the program's key downwards, above the version key, so nothing a previous
        // test saved is left to be read.
        TRegistry reg;
        reg.DeleteKey(QStringLiteral("\\Software\\Zent\\Veltrix"));
    }
    void writeGeneral(const std::function<void(TRegistry &)> &write)
    {
        TRegistry reg;
        // The key is opened with create on, because SetUp has just removed it.
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        write(reg);
    }
    // Returns the caller's own object or null, so that the result can stand in an ASSERT_TRUE; the
    // caller keeps ownership.
    static TRegistry *openGeneral(TRegistry &reg)
    {
        return reg.OpenKeyReadOnly(kGeneral) ? &reg : nullptr;
    }
};

TEST_F(AppSettings, LanguageIsNormalised)
{
    // A stored language wins over the system locale: "fra" gives English although the locale is
    // "de_DE", and the corrected "enu" is written back.
    writeGeneral([](TRegistry &r) { r.WriteString("Language", "fra"); });
    TAppSettings s;
    s.ChooseLanguage("de_DE");
    EXPECT_EQ(s.m_strLocale, "enu");
    EXPECT_EQ(s.m_bLanguage, 9);
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(openGeneral(reg));
    EXPECT_EQ(reg.ReadString("Language"), "enu");

    // Without a stored value the locale decides, and "de_AT" counts as German just as "de_DE"
    // would.
    writeGeneral([](TRegistry &r) { r.DeleteValue("Language"); });
    TAppSettings german;
    german.ChooseLanguage("de_AT");
    EXPECT_EQ(german.m_strLocale, "deu");
    EXPECT_EQ(german.m_bLanguage, 7);
}

TEST_F(AppSettings, RangeRulesOfReadAndSetters)
{
    // These values show that reading treats them differently: 7 and 3 fall to 0, the interval 5000
    // becomes 100, while StartAction 5 and three decimal places are kept.
    writeGeneral([](TRegistry &r) {
        r.WriteInteger("FloatFormat", 7);
        r.WriteInteger("DecimalSeparator", 3);
        r.WriteInteger("StartAction", 5);
        r.WriteInteger("DecimalPlaces", 3);
        r.WriteInteger("GridUpdateInterval", 5000);
    });
    // Starts at -1 so that a callback that never ran differs from one that delivered 0.
    int symbolsGot = -1;
    TAppSettings s;
    s.OnFloatFormatChanged = [&](int v) { symbolsGot = v; };
    s.m_FloatFormat = 1;  // so that the stored 7 is a change
    s.ReadFromRegistry();
    EXPECT_EQ(s.m_FloatFormat, 0);
    EXPECT_EQ(symbolsGot, 0);
    EXPECT_EQ(s.m_DecSep, 0);
    EXPECT_EQ(s.m_StartAction, 5);
    EXPECT_EQ(s.m_nGridUpdateInterval, 100);
    EXPECT_EQ(s.m_strFloatFmtStr, "%.3f");
    // The setter is stricter than the read: the 5 that ReadFromRegistry kept becomes 0 here.
    s.SetStartAction(5);
    EXPECT_EQ(s.m_StartAction, 0);

    // The setter changes the shared FormatSettings; 0 brings back the separator remembered in
    // m_chOrgDecSep, which also undoes the comma for later tests.
    s.SetDecSep(2);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    s.SetDecSep(0);
    EXPECT_EQ(FormatSettings().DecimalSeparator, s.m_chOrgDecSep);

    // Only the first character counts: "?abc" gives "?", while "7x" starts with a character that
    // is not accepted and gives "*".
    const struct { const char *in; const char *out; } mux[] = {{"7x", "*"}, {"?abc", "?"}, {"M", "M"}, {"!", "*"}};
    for (const auto &m : mux) {
        s.SetDefaultMuxChar(m.in);
        EXPECT_EQ(s.m_strDefaultMuxChar, m.out) << m.in;
    }
    s.SetDefaultMuxChar("");
    EXPECT_EQ(s.m_strDefaultMuxChar, "*");

    // The watch window refreshes only on a change.
    QList<int> refreshed;
    s.OnSignalNameDisplayModeChanged = [&](int v) { refreshed << v; };
    // The first 0 equals the mode already set and the second 2 repeats the one before, so four
    // calls give two refreshes, 2 and 1.
    for (int mode : {0, 2, 2, 1})
        s.SetSignalNameDisplayMode(mode);
    EXPECT_EQ(refreshed, (QList<int>{2, 1}));
}

TEST_F(AppSettings, StoredStartActionFiveIsWrittenBackUnchanged)
{
    // SetStartAction would turn 5 into 0, so reading and saving must carry the raw value past that
    // rule.
    writeGeneral([](TRegistry &r) { r.WriteInteger("StartAction", 5); });
    TAppSettings s;
    s.ReadFromRegistry();
    s.WriteToRegistry();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(openGeneral(reg));
    EXPECT_EQ(reg.ReadInteger("StartAction"), 5);
}

TEST_F(AppSettings, WrongTypesKeepDefaultsAndAreNotOverwritten)
{
    // Six unusable values, wrong in type or in range, must give exactly the six warnings counted
    // below.
    writeGeneral([](TRegistry &r) {
        r.WriteString("DecimalPlaces", "three");
        r.WriteInteger("TimeFormat", 12);
        r.WriteInteger("WindowBorderSnapDistance", -4);
        r.WriteString("DetectFileChange", "yes");
        r.WriteString("FileReloadOption", "no");
        r.WriteInteger("Style", 5);   // written from the dark-style flag it leaves alone
    });
    TAppSettings s;
    s.ReadFromRegistry();
    EXPECT_EQ(s.m_nDecimalPlaces, 1);
    EXPECT_EQ(s.m_strTimeFormat, "hh:nn:ss.zzz.x");
    EXPECT_EQ(s.m_nWindowBorderSnapDistance, 10);
    ASSERT_EQ(s.Warnings().size(), 6);
    EXPECT_TRUE(s.Warnings()[0].contains("DecimalPlaces"));
    EXPECT_TRUE(s.Warnings()[0].contains("General"));

    s.SetTimeFormat("hh:nn");   // set anew: written
    // Changed through the property list, which assigns the field: written.
    s.m_fDetectFileChange = false;
    s.WriteToRegistry();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(openGeneral(reg));
    EXPECT_EQ(reg.ReadString("DecimalPlaces"), "three");
    EXPECT_EQ(reg.ReadInteger("WindowBorderSnapDistance"), -4);
    EXPECT_EQ(reg.ReadString("TimeFormat"), "hh:nn");
    // The stored string "yes" is replaced by an integer value, so the type of the entry changes
    // together with its content.
    EXPECT_EQ(reg.GetDataType("DetectFileChange"), TRegDataType::rdInteger);
    EXPECT_EQ(reg.ReadInteger("DetectFileChange"), 0);
    EXPECT_EQ(reg.ReadString("FileReloadOption"), "no");
    EXPECT_EQ(reg.ReadInteger("Style"), 5);
}

TEST_F(AppSettings, ProxyPasswordIsNeverStoredInClear)
{
    TAppSettings s;
    s.m_strProxyPassword = "s3cret!";
    s.WriteToRegistry();
    QString stored;
    {
        TRegistry reg(KEY_READ);
        ASSERT_TRUE(openGeneral(reg));
        stored = reg.ReadString("ProxyPassword");
    }
    EXPECT_FALSE(stored.contains("s3cret"));
    // The prefix marks the protected form; a value without it is taken as clear text, as the
    // second half of the test shows.
    EXPECT_TRUE(stored.startsWith("VTP1:"));
    TAppSettings back;
    back.ReadFromRegistry();
    EXPECT_EQ(back.m_strProxyPassword, "s3cret!");

    // An older version's clear value is taken and protected at the next save.
    writeGeneral([](TRegistry &r) { r.WriteString("ProxyPassword", "plainold"); });
    TAppSettings old;
    old.ReadFromRegistry();
    EXPECT_EQ(old.m_strProxyPassword, "plainold");
    old.WriteToRegistry();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(openGeneral(reg));
    EXPECT_TRUE(reg.ReadString("ProxyPassword").startsWith("VTP1:"));
}

TEST_F(AppSettings, TamperedProtectedValueDoesNotOpen)
{
    QString stored = ProtectedString::Protect("abc");
    QString plain;
    ASSERT_TRUE(ProtectedString::Unprotect(stored, &plain));
    EXPECT_EQ(plain, "abc");
    // Drops the five characters of "VTP1:" before the Base64 decoding.
    QByteArray box = QByteArray::fromBase64(stored.mid(5).toLatin1());
    // Flipping one bit of the last byte keeps length and encoding valid, so the refusal must come
    // from a check of the content.
    box[box.size() - 1] = char(box[box.size() - 1] ^ 0x01);
    EXPECT_FALSE(ProtectedString::Unprotect("VTP1:" + QString::fromLatin1(box.toBase64()), &plain));
    // Here the prefix is right but the rest decodes to a single byte, which must be refused rather
    // than read past its end.
    EXPECT_FALSE(ProtectedString::Unprotect("VTP1:xx", &plain));
    QFile key(ProtectedString::KeyFileName());
    // The mask keeps just the read bits of group and others, and neither may be set on the key
    // file.
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // In the settings such a value is no password: empty, reported, and kept
    // stored until the password is given anew.
    const QString damaged = "VTP1:" + QString::fromLatin1(box.toBase64());
    writeGeneral([&](TRegistry &r) { r.WriteString("ProxyPassword", damaged); });
    TAppSettings s;
    s.ReadFromRegistry();
    EXPECT_TRUE(s.m_strProxyPassword.isEmpty());
    ASSERT_EQ(s.Warnings().size(), 1);
    EXPECT_TRUE(s.Warnings()[0].contains("ProxyPassword"));
    s.WriteToRegistry();
    {
        TRegistry reg(KEY_READ);
        ASSERT_TRUE(openGeneral(reg));
        EXPECT_EQ(reg.ReadString("ProxyPassword"), damaged);
    }
    // Giving the password anew lifts the hold on the damaged entry, so this save replaces it.
    s.SetProxyPassword("new");
    s.WriteToRegistry();
    TAppSettings back;
    back.ReadFromRegistry();
    EXPECT_EQ(back.m_strProxyPassword, "new");
}

} // namespace
