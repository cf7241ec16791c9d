// The controls the options dialog's pages are made of: named combo boxes,
// check boxes and spin boxes with their localized captions, a caption that
// moves the focus to its control, and a group of radio buttons whose ids
// are their positions.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <initializer_list>
#include <utility>

class QLayout;

namespace OptionsWidgets {

QString text(const TResStringRec &r);
QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const TResStringRec *> items);
// A caption whose "&" letter moves the focus to its control.
QLabel *buddyLabel(const TResStringRec &caption, QWidget *buddy, QWidget *parent);
QCheckBox *check(QWidget *parent, const char *name, const TResStringRec &caption);
QSpinBox *spin(QWidget *parent, const char *name, int lo, int hi);
// A group box of radio buttons whose ids are their positions.
QButtonGroup *radios(QWidget *parent, QLayout *into, const TResStringRec &title,
                     std::initializer_list<std::pair<const char *, const TResStringRec *>> items);
void checkId(QButtonGroup *group, int id);

} // namespace OptionsWidgets
