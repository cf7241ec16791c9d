/*
 * Creates Qt controls under a given parent, which owns and deletes them. Captions are looked up
 * once, at creation, and object names let other code find a control. The ids that radios gives out
 * from 0 in list order are those that checkId takes.
 */
#include "veltrix/ui/services/OptionsWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace OptionsWidgets {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const TResStringRec *> items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const TResStringRec *r : items)
        c->addItem(text(*r));
    return c;
}

QLabel *buddyLabel(const TResStringRec &caption, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text(caption), parent);
    l->setBuddy(buddy);
    return l;
}

QCheckBox *check(QWidget *parent, const char *name, const TResStringRec &caption)
{
    auto *c = new QCheckBox(text(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    return s;
}

QButtonGroup *radios(QWidget *parent, QLayout *into, const TResStringRec &title,
                     std::initializer_list<std::pair<const char *, const TResStringRec *>> items)
{
    auto *box = new QGroupBox(text(title), parent);
    auto *row = new QHBoxLayout(box);
    // The group is a child of the box, so it is deleted together with the buttons it manages.
    auto *group = new QButtonGroup(box);
    int id = 0;
    for (const auto &[name, caption] : items) {
        auto *r = new QRadioButton(text(*caption), box);
        r->setObjectName(QLatin1String(name));
        row->addWidget(r);
        group->addButton(r, id++);
    }
    // The stretch takes the spare width, so the buttons stay together at the start of the row.
    row->addStretch();
    into->addWidget(box);
    return group;
}

void checkId(QButtonGroup *group, int id)
{
    // An id without a button leaves the selection as it was, for example 3 in a group of three
    // buttons.
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
}

} // namespace OptionsWidgets
