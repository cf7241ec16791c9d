/*
 * Climbs the parent chain by dynamic_cast, starting above the widget, so a host never finds
 * itself.
 */
#include "addins/gaugepanel/controls/PanelHost.h"

#include <QWidget>

TPanelHost *TPanelHost::Find(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *host = dynamic_cast<TPanelHost *>(w))
            return host;
    return nullptr;
}
