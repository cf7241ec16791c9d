#include "common/vtcore/CommonDataModule.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QPixmap drawCheckBox(const QSize &size, QStyle::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    option.palette = QApplication::palette();
    if (!(state & QStyle::State_Enabled))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    return pixmap;
}

} // namespace

TCommonDataModule::TCommonDataModule()
{
    setObjectName(QStringLiteral("ComnDataModule"));
    StyleChanged();
}

QPixmap TCommonDataModule::image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images[index] : QPixmap();
}

void TCommonDataModule::StyleChanged()
{
    QStyle *style = QApplication::style();
    m_imageSize = QSize(style->pixelMetric(QStyle::PM_IndicatorWidth),
                        style->pixelMetric(QStyle::PM_IndicatorHeight));
    // In index order: g_nCheckBoxCheck, g_nCheckBoxNoCheck, g_nCheckBoxNoCheckDisabled.
    m_images = {
        drawCheckBox(m_imageSize, QStyle::State_Enabled | QStyle::State_On),
        drawCheckBox(m_imageSize, QStyle::State_Enabled | QStyle::State_Off),
        drawCheckBox(m_imageSize, QStyle::State_Off),
    };
    emit imagesChanged();
}

TzentLocalizer &TCommonDataModule::Localizer()
{
    // Never destroyed, as every module's localizer: its store may be gone
    // by the time static destruction would reach it.
    static TzentLocalizer *localizer = new TzentLocalizer(QStringLiteral("VTCore"));
    return *localizer;
}

void TCommonDataModule::LanguageChanged(int language)
{
    ZentApplyLanguage(Localizer(), language);
}

TCommonDataModule &ComnDataModule()
{
    static TCommonDataModule *module = new TCommonDataModule;
    return *module;
}
