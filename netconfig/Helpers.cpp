#include "netconfig/Helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace NetConfig {

void LinkBuddies(QWidget *root)
{
    for (QGridLayout *g : root->findChildren<QGridLayout *>()) {
        for (int i = 0; i < g->count(); ++i) {
            int r, c, rs, cs;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            auto *label = qobject_cast<QLabel *>(g->itemAt(i)->widget());
            QLayoutItem *next = g->itemAtPosition(r, c + cs);
            if (label && label->text().contains(QLatin1Char('&')) && next && next->widget())
                label->setBuddy(next->widget());
        }
    }
}

} // namespace NetConfig
