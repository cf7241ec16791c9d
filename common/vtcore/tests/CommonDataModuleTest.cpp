#include "common/vtcore/CommonDataModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

// Lists draw these pictures as check boxes and hit-test them by their size:
// the three must differ and match the style's indicator.
TEST(CommonDataModule, CheckBoxPicturesOfTheStyle)
{
    TCommonDataModule &module = ComnDataModule();
    EXPECT_EQ(&module, &ComnDataModule());
    const QSize indicator(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                          QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
    EXPECT_EQ(module.imageSize(), indicator);

    const QImage checked = module.image(g_nCheckBoxCheck).toImage();
    const QImage unchecked = module.image(g_nCheckBoxNoCheck).toImage();
    const QImage disabled = module.image(g_nCheckBoxNoCheckDisabled).toImage();
    for (const QImage *image : {&checked, &unchecked, &disabled})
        EXPECT_EQ(image->size(), indicator);
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(unchecked, disabled);
    EXPECT_TRUE(module.image(-1).isNull());
    EXPECT_TRUE(module.image(g_nCheckBoxNoCheckDisabled + 1).isNull());
}

TEST(CommonDataModule, StyleChangeRedrawsThePictures)
{
    TCommonDataModule &module = ComnDataModule();
    int changed = 0;
    const auto connection = QObject::connect(&module, &TCommonDataModule::imagesChanged, [&] { ++changed; });
    const QImage before = module.image(g_nCheckBoxCheck).toImage();
    QApplication::setStyle(QStringLiteral("Windows"));
    module.StyleChanged();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(module.imageSize().width(), QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth));
    EXPECT_NE(module.image(g_nCheckBoxCheck).toImage(), before) << "the new style draws its own box";
    QObject::disconnect(connection);
    QApplication::setStyle(QStringLiteral("Fusion"));
    module.StyleChanged();
}
