#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/ShortCuts.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace NetConfig;

TEST(Texts, EveryTextHasItsGermanOne)
{
    RegisterNetConfigStrings();
    TzentLocalizer localizer(QStringLiteral("NetConfig"));
    localizer.LoadFromResource(QStringLiteral("NetConfig"));
    EXPECT_TRUE(localizer.Problems().isEmpty());
    localizer.SetLocale(1031);
    QFile file(":/ZENTLOCALIZATION/NetConfig");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(file.readAll());
    const QStringList units = {"DevObj_", "DlgAbout_", "DlgBitrates_", "DlgEditNet_", "Hwobj_", "Main_", "NetObj_",
                               "Netobj_", "NetConfig_", "ShortCuts_"};
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        for (const QString &u : units)
            if (name.startsWith(u)) {
                ++checked;
                EXPECT_TRUE(german.contains("\n" + name + "=\"")) << name.toStdString();
            }
    });
    EXPECT_EQ(checked, NetConfigStringCount() - 4) << "every text but the message box words of the common library";
    EXPECT_EQ(ZentGetResourceString(Main_Modified), "Geändert");
    EXPECT_EQ(ZentGetResourceString(NetObj_DeviceIDChangedFmt).count("\r\n"), 1);
    localizer.SetActive(false);
    EXPECT_EQ(ZentGetResourceString(Main_Modified), "Modified");
}

TEST(ShortCuts, DisplayTexts)
{
    RegisterNetConfigStrings();
    LocalizeKeyNames();
    const struct { uint16_t shortCut; const char *text; } cases[] = {
        {0x4053, "Ctrl+S"}, {0x002D, "Ins"}, {0x002E, "Del"}, {0x0074, "F5"}, {0x2041, "Shift+A"},
        {0xE070, "Shift+Ctrl+Alt+F1"}, {0x0060, "0"}, {0x0013, "Pause"}, {0x000D, "Enter"}, {0x0020, "Space"},
        {0x0000, ""}, {0x40FF, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortCutToDisplayText(c.shortCut), QString::fromUtf8(c.text)) << c.shortCut;
    TzentLocalizer localizer(QStringLiteral("NetConfig"));
    localizer.LoadFromResource(QStringLiteral("NetConfig"));
    localizer.SetLocale(1031);
    LocalizeKeyNames();
    EXPECT_EQ(ShortCutToDisplayText(0x4053), "Strg+S");
    localizer.SetActive(false);
    LocalizeKeyNames();
}
