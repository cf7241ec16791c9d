// The window helpers of TVTUtils: they need the screens, so they live in
// veltrix_common_gui.
#include "common/VTUtils.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

// Asks the window system for the keys held right now, not those of the last processed event. With
// several bits in modifier, one held key is enough.
bool TVTUtils::IsModifierKeyPressed(int modifier)
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::KeyboardModifiers(modifier)) != 0;
}

bool TVTUtils::IsRectFullyVisible(const QRect &rect)
{
    // Subtracting screen by screen lets a rectangle that spans two adjoining screens count as
    // visible. An empty rectangle gives true at once.
    QRegion rest(rect);
    for (const QScreen *screen : QGuiApplication::screens())
        rest -= QRegion(screen->geometry());
    return rest.isEmpty();
}

void TVTUtils::SetWindowSizeAndPosition(QWidget *window, QPoint location, QSize size)
{
    QRect rect(location, size);
    if (!IsRectFullyVisible(rect)) {
        // screenAt() is null when the centre lies off the screens, hence the primary screen as
        // fallback; with no screen at all the rectangle stays as requested.
        if (const QScreen *screen = QGuiApplication::screenAt(rect.center()) ? QGuiApplication::screenAt(rect.center())
                                                                              : QGuiApplication::primaryScreen())
            rect = FitRectIntoMonitor(rect, screen->geometry());
    }
    window->setGeometry(rect);
}
