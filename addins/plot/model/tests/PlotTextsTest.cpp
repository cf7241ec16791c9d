/*
 * Checks that each PlotComp_ text has a German entry in the language resource, and that a load
 * error follows the chosen language.
 */
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotTexts.h"
#include "common/ZentLanguage.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(PlotTexts, EveryTextHasItsGermanOne)
{
    QFile file(QStringLiteral(":/ZENTLOCALIZATION/PlotModel"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(file.readAll());
    PlotTexts::ApplyLanguage(ZENT_LANGUAGE_GERMAN);
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        if (name.startsWith(QStringLiteral("PlotComp_"))) {
            ++checked;
            // The leading newline ties the name to the start of a line, so the tail of a longer
            // name cannot match.
            EXPECT_TRUE(german.contains(u'\n' + name + QStringLiteral("=\""))) << name.toStdString();
        }
    });
    EXPECT_GT(checked, 0);
    // A reader's error in the chosen language.
    TPlotChart chart;
    try {
        PlotComp::LoadPlotFromStream(chart, "FileType = Plot 6.0\r\n------ Channel Data ------\r\n");
        FAIL();
    } catch (const EPlotFileError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Inkompatibles Plotter-Dateiformat"));
    }
    // The language outlives this test, so it is set back to English.
    PlotTexts::ApplyLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(ZentGetResourceString(PlotComp_IncompatibleFileFormat), QStringLiteral("Incompatible Plotter File Format"));
}
