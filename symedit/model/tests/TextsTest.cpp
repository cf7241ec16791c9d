#include "symedit/model/SymEditTexts.h"

#include "common/ZentLocalizer.h"

#include <QFile>

#include <gtest/gtest.h>

// Every text of the model has its German one in the module's resource, and the escapes of
// line breaks come through.
TEST(Texts, EveryTextHasItsGermanOne)
{
    symedit::SymEditTexts::Register();
    TzentLocalizer localizer(QStringLiteral("SymEditModel"));
    localizer.LoadFromResource(QStringLiteral("SymEditModel"));
    EXPECT_TRUE(localizer.Problems().isEmpty());
    QFile file(QStringLiteral(":/ZENTLOCALIZATION/SymEditModel"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(file.readAll());
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        if (name.startsWith(QLatin1String("SYMObj_"))) {
            ++checked;
            EXPECT_TRUE(german.contains("\n" + name + "=\"")) << name.toStdString();
        }
    });
    EXPECT_GT(checked, 70);
    localizer.SetLocale(1031);
    EXPECT_EQ(ZentGetResourceString(SYMObj_Yes), QStringLiteral("Ja"));
    EXPECT_EQ(ZentGetResourceString(SYMObj_AskSaveWithWarnings).count(QStringLiteral("\r\n")), 2);
    localizer.SetActive(false);
    EXPECT_EQ(ZentGetResourceString(SYMObj_Yes), QStringLiteral("Yes"));
}
