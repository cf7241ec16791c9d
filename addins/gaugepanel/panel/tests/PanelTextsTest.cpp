#include "addins/gaugepanel/panel/PanelTexts.h"
#include "common/ZentLocalizer.h"

#include <QFile>

#include <gtest/gtest.h>

// A text without its German line stays English in the German program (the
// toolbar's "Create Shape" did, the one command without a picture).
TEST(PanelTexts, EveryTextHasItsGermanOne)
{
    RegisterPanelTexts();
    QFile file(QStringLiteral(":/ZENTLOCALIZATION/GaugePanelAddIn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(file.readAll());
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        if (!name.startsWith(QLatin1String("PanelTexts_")))
            return;
        ++checked;
        EXPECT_TRUE(german.contains(QLatin1Char('\n') + name + QLatin1String("=\""))) << name.toStdString();
    });
    EXPECT_GT(checked, 50);
}
