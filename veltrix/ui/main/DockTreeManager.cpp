#include "veltrix/ui/main/DockTreeManager.h"

#include "veltrix/app/StyleColors.h"

#include <QApplication>
#include <QPalette>

TzentDockTreeManager &TzentDockTreeManager::Instance()
{
    static TzentDockTreeManager manager;
    return manager;
}

TzentDockTreeManager::TzentDockTreeManager()
{
    m_fontCaption = QFont(QStringLiteral("Segoe UI"));
    m_fontCaption.setPixelSize(12);
}

bool TzentDockTreeManager::SetDarkStyle(bool dark)
{
    if (dark == m_bDarkStyle)
        return false;
    m_bDarkStyle = dark;
    return true;
}

QColor TzentDockTreeManager::ButtonShadow() { return QApplication::palette().color(QPalette::Dark); }

QColor TzentDockTreeManager::Color(TDockPaletteSlot slot) const
{
    // The separators of the light look are the system's button shadow; the
    // application's style colours hold them as the system colour value.
    const TColor value = StyleColors::GetStyleColor(int(slot), m_bDarkStyle);
    if (value & 0xFF000000u)
        return ButtonShadow();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
