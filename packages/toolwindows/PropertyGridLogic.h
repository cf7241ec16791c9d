// What the properties window does with property sets, without widgets:
// which rows a shown set (or all held sets together) gives, which values
// the rows show, and how an edit is written to every target property
// inside the brackets of its collection and object.
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

using TPropList = QList<ComPtr<IVTProperty>>;
using TSetList = QList<ComPtr<IVTProperties>>;

struct TPropertyRow
{
    bool isCategory = false;
    QString caption;
    ComPtr<IVTProperty> prop; // the row property (first target); none for a category
    TPropList targets;        // every target, found once when the rows are built
    int parent = -1;          // index of the parent row, -1 at the top level
    bool expanded = false;
    bool hasEditor = false;
    bool objectStyle = false; // value cell of a None property or of a parent row
};

struct TEnumItem
{
    QString text;
    int value = 0;
    bool operator==(const TEnumItem &o) const { return text == o.text && value == o.value; }
};

namespace PropertyGridLogic {

// The names of the first set's properties that every other set has with
// the same type, category (ignoring case) and read-only flag.
QStringList SharedNames(const TSetList &sets);

// The targets of a row: the shown set's property of that name, or with no
// shown set that of every held set that has it.
TPropList Targets(const QString &name, IVTProperties *shown, const TSetList &all);

// The rows of one set (sorted by display name first), with an optional
// name filter; with all sets shown the "Name" property is left out.
// nameProp receives the shown set's "Name" property.
std::vector<TPropertyRow> BuildRows(IVTProperties *set, const QStringList *filter, bool categoryView,
                                    const QStringList &collapsedCategories, const QStringList &expandedProperties,
                                    IVTProperties *shown, const TSetList &all, ComPtr<IVTProperty> *nameProp);

// At most one target, or every target's AsString equal ignoring case.
bool AllValuesSame(const TPropList &targets);

// Enum items from "number=text[=...]"; entries without "=", with a
// non-number before it, or -255 are left out.
QList<TEnumItem> EnumItems(IVTProperty *prop, const std::function<QString(const QString &)> &translate);
// The text between the first "=" and a second one (or the end); empty without "=".
QString EnumValueText(const QString &value);

// The colour naming of the colour editors: a named colour's name, else "#RRGGBB".
QString ColorText(uint32_t color);

// The text shown for a target's value by its kind; signals through
// signalText (empty: not a known signal).
QString ValueText(IVTProperty *prop, const std::function<QString(const QString &)> &signalText = {});

// Writes one edit to every target in order, inside the brackets (the
// collection's Begin/EndChangeProperties; with several targets also the
// object's Begin/EndUpdateProperties), which are closed also after an
// error. A refused value stops at that target. Returns the error text or
// empty. `value` is the editor's value; a null value of a number kind
// writes nothing, of a text kind the empty text. signalName maps a typed
// signal name to its full name (empty when unknown).
QString WriteValue(const TPropList &targets, const QVariant &value,
                   const std::function<QString(const QString &)> &signalName = {},
                   const QList<TEnumItem> *enumItems = nullptr);

} // namespace PropertyGridLogic
