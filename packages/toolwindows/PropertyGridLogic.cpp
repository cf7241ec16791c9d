/*
 * Turns COM property sets into grid rows, gives the text of their values and writes edits back.
 * BuildRows resolves each property name through Targets and keeps the found properties in the row,
 * so that WriteValue can later be given that same list. ValueText and writeOne mirror each other
 * by property type: what one shows, the other must be able to read. A refused edit leaves writeOne
 * as an exception, and WriteValue turns it into the returned text once the open brackets are
 * closed.
 */
#include "packages/toolwindows/PropertyGridLogic.h"

#include "common/ColorNames.h"
#include "common/ZentResourceStrings.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/com/OleException.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace PropertyGridLogic {

namespace {

template <class I, class T>
ComPtr<I> comQuery(T *object)
{
    // The template keyword is needed because as is a member of a type that depends on T.
    return ComPtr<T>(object).template as<I>();
}

bool isName(const QString &name)
{
    return name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
}

ComPtr<IVTProperty> item(IVTProperties *set, const QString &name)
{
    return set ? set->Item(Variant(name)) : ComPtr<IVTProperty>();
}

void fill(IVTProperties *set)
{
    // Only an empty set is enumerated, so a set that already holds properties is not filled twice.
    if (set && set->Count() == 0)
        if (ComPtr<IProperties> p = comQuery<IProperties>(set))
            p->EnumProperties();
}

[[noreturn]] void refuse(const QString &text)
{
    throw Exception(text);
}

// A number of the editor's value, checked against the property's limits.
double number(IVTProperty *p, const QVariant &value, bool integral, qlonglong *whole)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    double d = 0;
    // The exact integer leaves through whole; the returned double serves the limit check and is
    // rounded for values beyond 2^53.
    if (integral) {
        *whole = text.toLongLong(&ok);
        d = double(*whole);
    } else {
        // A comma counts as the decimal point, whatever the user's locale: "1,5" gives 1.5, while
        // "1,234.5" becomes "1.234.5" and is refused.
        d = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    }
    if (!ok)
        refuse(ZentFormat(PropertiesWindow_InvalidNumberFmt, {text, p->DisplayName()}));
    const Variant min = p->Min();
    const Variant max = p->Max();
    // An empty or null limit means no limit on that side. Limits are inclusive: with a maximum of
    // 100, 100 passes and 101 is refused.
    const bool hasMin = !min.isEmpty() && !min.isNull();
    const bool hasMax = !max.isEmpty() && !max.isNull();
    if ((hasMin && d < min.toDouble()) || (hasMax && d > max.toDouble()))
        refuse(ZentFormat(PropertiesWindow_OutOfRangeFmt,
                          {text, p->DisplayName(), hasMin ? min.toString() : QString(),
                           hasMax ? max.toString() : QString()}));
    return d;
}

void writeOne(IVTProperty *p, const QVariant &value, const std::function<QString(const QString &)> &signalName,
              const QList<TEnumItem> *enumItems)
{
    // Number kinds return on this flag and keep their old value; the text kinds go on and write
    // the empty text.
    const bool null = !value.isValid() || value.isNull() || value.toString().isEmpty();
    const QString text = value.isValid() ? value.toString() : QString();
    switch (p->Type()) {
    case vtPropertyTypeInteger: {
        if (null)
            return;
        qlonglong whole = 0;
        number(p, value, true, &whole);
        // The text was parsed as 64 bits, so 2147483648 gets this far and must be refused before
        // the cast would wrap it.
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
            refuse(ZentFormat(PropertiesWindow_InvalidNumberFmt, {text, p->DisplayName()}));
        p->setAsInteger(int32_t(whole));
        return;
    }
    case vtPropertyTypeInt64: {
        if (null)
            return;
        qlonglong whole = 0;
        number(p, value, true, &whole);
        p->setAsInt64(whole);
        return;
    }
    case vtPropertyTypeFloat: {
        if (null)
            return;
        qlonglong unused = 0;
        p->setValue(Variant(number(p, value, false, &unused)));
        return;
    }
    case vtPropertyTypeBool:
        // A value that is not a bool is compared with the localized Yes text; anything else, also
        // empty text, writes false.
        if (value.typeId() == QMetaType::Bool)
            p->setAsBoolean(value.toBool());
        else
            p->setAsBoolean(text == ZentGetResourceString(PropertiesWindow_Yes));
        return;
    case vtPropertyTypeColor:
        // The cast keeps the 32-bit pattern: 0x80000005 is stored as -2147483643, and ValueText
        // casts it back to unsigned.
        p->setValue(Variant(int32_t(value.toLongLong())));
        return;
    case vtPropertyTypeEnum:
        // The text is matched exactly against the list, so callers must pass the items, translated
        // or not, that the editor showed. Without a list or a match nothing is written and no
        // error is reported; of equal texts the first wins.
        if (enumItems)
            for (const TEnumItem &e : *enumItems)
                if (e.text == text) {
                    p->setAsInteger(e.value);
                    return;
                }
        return;
    case vtPropertyTypeSignal: {
        // A name that signalName does not know is written as typed.
        const QString full = signalName && !null ? signalName(text) : QString();
        p->setAsString(full.isEmpty() ? text : full);
        return;
    }
    case vtPropertyTypeProjectItem:
        // Reverses ValueText, which shows the None text for an empty project item.
        p->setAsString(text == ZentGetResourceString(PropertiesWindow_None) ? QString() : text);
        return;
    case vtPropertyTypeString:
    case vtPropertyTypeFileName:
    case vtPropertyTypeFont:
    case vtPropertyTypeFontName:
        p->setAsString(text);
        return;
    default:
        // Date/Time, Timestamp, None and Unknown are not written.
        return;
    }
}

} // namespace

QStringList SharedNames(const TSetList &sets)
{
    QStringList names;
    if (sets.isEmpty() || !sets.front())
        return names;
    IVTProperties *first = sets.front().get();
    // All sets are filled before the first lookup, because a name would not be found in a set not
    // yet enumerated.
    for (const ComPtr<IVTProperties> &set : sets)
        fill(set.get());
    // A name asked again (a set may hold it more than once) finds the same
    // properties of the other sets: they are looked up once per name.
    QHash<QString, TPropList> othersByName;
    // Item takes either a position, counted from 1, or a name as its Variant.
    for (int32_t i = 1; i <= first->Count(); ++i) {
        ComPtr<IVTProperty> p = first->Item(Variant(i));
        if (!p)
            continue;
        const QString name = p->Name();
        auto found = othersByName.constFind(name);
        if (found == othersByName.cend()) {
            TPropList others;
            for (int k = 1; k < sets.size(); ++k) {
                ComPtr<IVTProperty> other = item(sets[k].get(), name);
                if (!other)
                    break; // missing in one set: not shared, whatever the rest
                others << other;
            }
            found = othersByName.insert(name, others);
        }
        // A list cut short by the break means the name is missing somewhere: three sets need two
        // others. With a single set none are needed, so all its names pass.
        if (found->size() < sets.size() - 1)
            continue;
        const VtPropertyType type = p->Type();
        const QString category = p->Category();
        const bool readOnly = p->IsReadOnly();
        bool shared = true;
        for (const ComPtr<IVTProperty> &other : *found)
            if (other->Type() != type || other->Category().compare(category, Qt::CaseInsensitive) != 0
                || other->IsReadOnly() != readOnly) {
                shared = false;
                break;
            }
        if (shared)
            names << name;
    }
    return names;
}

TPropList Targets(const QString &name, IVTProperties *shown, const TSetList &all)
{
    TPropList targets;
    // A shown set is the only source, even when it lacks the name; the held sets are not tried
    // instead.
    if (shown) {
        if (ComPtr<IVTProperty> p = item(shown, name))
            targets << p;
        return targets;
    }
    // Targets follow the order of the sets. The first one matters most: it gives the row its
    // caption, type and read-only state.
    for (const ComPtr<IVTProperties> &set : all)
        if (ComPtr<IVTProperty> p = item(set.get(), name))
            targets << p;
    return targets;
}

std::vector<TPropertyRow> BuildRows(IVTProperties *set, const QStringList *filter, bool categoryView,
                                    const QStringList &collapsedCategories, const QStringList &expandedProperties,
                                    IVTProperties *shown, const TSetList &all, ComPtr<IVTProperty> *nameProp)
{
    std::vector<TPropertyRow> rows;
    // Cleared before any return, so the caller never keeps the property of an earlier set.
    if (nameProp)
        *nameProp = nullptr;
    if (!set)
        return rows;
    fill(set);
    // Sorts the collection itself, so this must come before the properties are read by position.
    if (ComPtr<IProperties> p = comQuery<IProperties>(set))
        p->Sort();
    TPropList props;
    for (int32_t i = 1; i <= set->Count(); ++i)
        if (ComPtr<IVTProperty> p = set->Item(Variant(i)))
            props << p;
    if (categoryView) {
        QStringList categories;
        for (const ComPtr<IVTProperty> &p : props) {
            const QString c = p->Category();
            // Spellings that differ only in case give one category row, with the spelling met
            // first.
            if (!c.isEmpty() && !categories.contains(c, Qt::CaseInsensitive))
                categories << c;
        }
        std::sort(categories.begin(), categories.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString &c : categories) {
            TPropertyRow row;
            row.isCategory = true;
            row.caption = c;
            row.expanded = !collapsedCategories.contains(c, Qt::CaseInsensitive);
            // Category rows are added before any property row, so each property can find its
            // category by index below.
            rows.push_back(row);
        }
    }
    TPropList ordered;
    // Properties without a parent go first, so their rows already exist when their children look
    // for them.
    for (const ComPtr<IVTProperty> &p : props)
        if (!p->Parent())
            ordered << p;
    for (const ComPtr<IVTProperty> &p : props)
        if (p->Parent())
            ordered << p;
    // Properties of one name share their targets: looked up once per name.
    QHash<QString, TPropList> targetsByName;
    for (const ComPtr<IVTProperty> &p : ordered) {
        const QString name = p->Name();
        if (filter && !filter->contains(name, Qt::CaseInsensitive))
            continue;
        auto known = targetsByName.constFind(name);
        if (known == targetsByName.cend())
            known = targetsByName.insert(name, Targets(name, shown, all));
        const TPropList targets = *known;
        // An edit goes to every target, so a row for the name would give all the objects the same
        // one.
        if (!shown && all.size() > 1 && isName(name))
            continue;
        if (targets.isEmpty() || targets.front()->Type() == vtPropertyTypeUnknown)
            continue;
        IVTProperty *first = targets.front().get();
        // The filter was applied above, so a filter without "Name" also leaves nameProp null.
        if (shown && isName(first->Name()) && nameProp)
            *nameProp = targets.front();
        TPropertyRow row;
        row.caption = first->DisplayName();
        row.prop = targets.front();
        row.targets = targets;
        if (ComPtr<IVTProperty> parent = first->Parent()) {
            const QString parentCaption = parent->DisplayName();
            // The parent is found by its caption, and the first match wins. If its row was left
            // out, parent stays -1 and the child stands at the top level.
            for (size_t r = 0; r < rows.size(); ++r)
                if (!rows[r].isCategory && rows[r].caption == parentCaption) {
                    row.parent = int(r);
                    rows[r].objectStyle = true;
                    break;
                }
        } else if (categoryView && !first->Category().isEmpty()) {
            for (size_t r = 0; r < rows.size(); ++r)
                if (rows[r].isCategory && rows[r].caption == first->Category()) {
                    row.parent = int(r);
                    break;
                }
        }
        row.expanded = expandedProperties.contains(row.caption, Qt::CaseInsensitive);
        // Read-only strings still get an editor; other read-only properties get one only for their
        // edit button, and only with a single target.
        row.hasEditor = !first->IsReadOnly() || first->Type() == vtPropertyTypeString
                        || (first->HasEditButton() && targets.size() == 1);
        // Comes after the rule above because it overrides it: a None property never has an editor.
        if (first->Type() == vtPropertyTypeNone) {
            row.objectStyle = true;
            row.hasEditor = false;
        }
        rows.push_back(row);
    }
    if (!categoryView) {
        // Alphabetical view: the top-level rows by display name.
        std::vector<size_t> order(rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Top-level rows come first by caption. Two child rows compare as equal, and the stable
        // sort then keeps them in their former order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const bool ta = rows[a].parent < 0;
            const bool tb = rows[b].parent < 0;
            if (ta != tb)
                return ta;
            return ta && rows[a].caption.compare(rows[b].caption, Qt::CaseInsensitive) < 0;
        });
        // The inverse of order, from old index to new, needed to repair the parent links. Rows B,
        // A and a child of B (parent 0) give order 1, 0, 2 and newIndex 1, 0, 2, so the child's
        // parent becomes 1.
        std::vector<int> newIndex(rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            newIndex[order[i]] = int(i);
        std::vector<TPropertyRow> sorted;
        for (size_t i : order) {
            TPropertyRow r = rows[i];
            if (r.parent >= 0)
                r.parent = newIndex[size_t(r.parent)];
            sorted.push_back(r);
        }
        rows = std::move(sorted);
    }
    return rows;
}

bool AllValuesSame(const TPropList &targets)
{
    if (targets.size() <= 1)
        return true;
    QString first;
    // A first value that cannot be read as text counts as empty, so the others equal it only if
    // they are empty too.
    try {
        first = targets.front()->AsString();
    } catch (const std::exception &) {
        first.clear();
    }
    for (int i = 1; i < targets.size(); ++i)
        if (targets[i]->AsString().compare(first, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

QList<TEnumItem> EnumItems(IVTProperty *prop, const std::function<QString(const QString &)> &translate)
{
    QList<TEnumItem> items;
    if (!prop)
        return items;
    for (int32_t i = 1; i <= prop->EnumCount(); ++i) {
        const QString entry = prop->Enum(i);
        const int eq = int(entry.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        bool ok = false;
        // Blanks around the number are allowed: " 2 =Thick" gives the value 2 and the text
        // "Thick".
        const int value = entry.left(eq).trimmed().toInt(&ok);
        if (!ok || value == -255)
            continue;
        const QString text = EnumValueText(entry);
        items << TEnumItem{translate ? translate(text) : text, value};
    }
    return items;
}

QString EnumValueText(const QString &value)
{
    const int eq = int(value.indexOf(QLatin1Char('=')));
    if (eq < 0)
        return {};
    const int second = int(value.indexOf(QLatin1Char('='), eq + 1));
    // In "1=Left=x" the signs are at 1 and 6, so 4 characters from position 2 give "Left".
    return second < 0 ? value.mid(eq + 1) : value.mid(eq + 1, second - eq - 1);
}

QString ColorText(uint32_t color)
{
    QString name;
    if (ColorToPrettyName(color, name))
        return name;
    // Only the low 24 bits are printed, padded to six digits: 0x1A2B gives "#001A2B".
    return QStringLiteral("#%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString ValueText(IVTProperty *p, const std::function<QString(const QString &)> &signalText)
{
    if (!p)
        return {};
    switch (p->Type()) {
    case vtPropertyTypeBool:
        return ZentGetResourceString(p->AsBoolean() ? PropertiesWindow_Yes : PropertiesWindow_No);
    case vtPropertyTypeColor:
        return ColorText(uint32_t(p->Value().toInt64()));
    case vtPropertyTypeEnum:
        // The value's own text has the "number=text" form, and only the text part is shown,
        // untranslated.
        return EnumValueText(p->Value().toString());
    case vtPropertyTypeSignal: {
        const QString name = p->AsString();
        // An empty answer, or no signalText at all, falls back to the stored name.
        const QString shown = signalText ? signalText(name) : QString();
        return shown.isEmpty() ? name : shown;
    }
    case vtPropertyTypeProjectItem: {
        const QString text = p->AsString();
        return text.isEmpty() ? ZentGetResourceString(PropertiesWindow_None) : text;
    }
    case vtPropertyTypeString:
    case vtPropertyTypeFileName:
    case vtPropertyTypeFont:
    case vtPropertyTypeFontName:
        return p->AsString();
    default:
        // Numbers land here, as do the date kinds that writeOne does not write.
        return p->Value().toString();
    }
}

QString WriteValue(const TPropList &targets, const QVariant &value,
                   const std::function<QString(const QString &)> &signalName, const QList<TEnumItem> *enumItems)
{
    if (targets.isEmpty())
        return {};
    // The first target alone supplies the collection and the object whose brackets surround the
    // whole write.
    IVTProperty *rowProp = targets.front().get();
    ComPtr<IProperties> collection;
    if (ComPtr<IVTProperties> c = rowProp->Collection())
        collection = comQuery<IProperties>(c.get());
    ComPtr<IVTPropertiesProvider> provider;
    if (targets.size() > 1)
        if (ComPtr<IDispatch> object = rowProp->Object())
            provider = comQuery<IVTPropertiesProvider>(object.get());
    QString error;
    // The collection's bracket is the outer one and the object's the inner one, so they are closed
    // in reverse order below.
    if (collection)
        collection->BeginChangeProperties();
    if (provider)
        provider->BeginUpdateProperties();
    try {
        // The targets written before a refused one keep their new value; nothing is rolled back
        // here.
        for (const ComPtr<IVTProperty> &t : targets)
            writeOne(t.get(), value, signalName, enumItems);
    } catch (const Exception &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // The closing calls stand after the handlers, which swallow the exception, so they run on
    // success and on error alike.
    if (provider)
        provider->EndUpdateProperties();
    if (collection)
        collection->EndChangeProperties();
    return error;
}

} // namespace PropertyGridLogic
