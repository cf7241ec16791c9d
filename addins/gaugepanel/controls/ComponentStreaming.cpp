/*
 * Turns the properties of a QObject into text properties and sets them back from text, guided by
 * the object's meta-object. Writing takes a plan made once per class and passes each property
 * through the stored, exclusion and default checks to ToValue. Reading walks a dotted name to its
 * target in ReadOne and converts the value in FromValue, which accepts the forms ToValue produces.
 * Sub-objects are written by recursion under a longer prefix, while ReadTree recurses over nested
 * objects made by a TClassTable. Setters run after BeginLoading and before Loaded, where the
 * object has these methods.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"

#include "addins/gaugepanel/controls/IdentTables.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

#include <limits>

namespace ComponentStreaming {

namespace {

// Looks up an entry keyed "prefix:property", such as "default:AutoHint". Qt searches from the most
// derived class upwards, so a derived class's entry overrides its base's. A missing entry and an
// empty one both come back empty; HasClassInfo tells them apart.
QString ClassInfo(const QMetaObject *meta, const char *prefix, const char *property)
{
    const int i = meta->indexOfClassInfo((QByteArray(prefix) + ':' + property).constData());
    return i < 0 ? QString() : QString::fromLatin1(meta->classInfo(i).value());
}

bool HasClassInfo(const QMetaObject *meta, const char *prefix, const char *property)
{
    return meta->indexOfClassInfo((QByteArray(prefix) + ':' + property).constData()) >= 0;
}

} // namespace

QString StreamClassName(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    const int i = meta->indexOfClassInfo("StreamClass");
    return i < 0 ? QString::fromLatin1(meta->className()) : QString::fromLatin1(meta->classInfo(i).value());
}

namespace {

bool IsOurs(const QMetaProperty &p)
{
    // Qt's own classes (QObject, QWidget) publish nothing of the file format.
    const char *owner = p.enclosingMetaObject()->className();
    // What counts is the class that declares the property, not the object's own class. A class of
    // ours must therefore not have a name starting with Q, or its properties would be neither
    // written nor read.
    return owner[0] != 'Q';
}

bool IsColour(const QMetaObject *meta, const char *name)
{
    return ClassInfo(meta, "kind", name) == QLatin1String("colour");
}

// A property's stream default, read once from its text: numbers (sets by their number) are
// compared by value before the value is turned into text, identifiers after.
struct TDefaultCheck
{
    enum TKind { dkNone, dkInt, dkFloat, dkText, dkIdent } Kind = dkNone;
    // For numbers, false when the default's text does not parse; such a default equals no value,
    // so the property is written. Texts and identifiers do not use it.
    bool Valid = false;
    qint64 Int = 0;
    double Float = 0;
    QString Text;
};

TDefaultCheck DefaultCheck(const QMetaProperty &p, const QString &def)
{
    TDefaultCheck d;
    d.Text = def;
    const int type = p.typeId();
    // Flags are enumeration types too, so they are tested first and compared as numbers. A plain
    // enumeration goes on to dkIdent even when its type id reads as an integer.
    if (p.isFlagType() || ((type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong) && !p.isEnumType())) {
        d.Kind = TDefaultCheck::dkInt;
        d.Int = p.isFlagType() ? def.toInt(&d.Valid) : def.toLongLong(&d.Valid);
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        d.Kind = TDefaultCheck::dkFloat;
        d.Float = def.toDouble(&d.Valid);
    } else if (type == QMetaType::QString) {
        d.Kind = TDefaultCheck::dkText;
    } else {
        d.Kind = TDefaultCheck::dkIdent;
    }
    return d;
}

// What the writer needs of one published property, found once per class: the class-info
// lookups build their key texts and scan the class's whole list, which per property and
// instrument was most of a panel's save.
struct TPropertyPlan
{
    int Index = -1;
    QMetaProperty Property;
    QString Name;
    QMetaMethod StoredMember;   // the member that says whether it is stored, if any
    bool Colour = false;
    TDefaultCheck Default;
};

std::vector<TPropertyPlan> MakePlan(const QMetaObject *meta)
{
    std::vector<TPropertyPlan> plan;
    // Indexes run from the base classes to the most derived one, while indexOfProperty finds the
    // most derived first: a name published twice keeps just its last index.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // A class that publishes a base's property again decides how it is stored.
        if (!IsOurs(p) || meta->indexOfProperty(p.name()) != i || !p.isStored())
            continue;
        TPropertyPlan entry;
        entry.Index = i;
        entry.Property = p;
        entry.Name = QString::fromLatin1(p.name());
        // The entry holds the bare member name, and the parentheses make it a signature. The
        // member has to be a slot or Q_INVOKABLE to be found; an unknown name gives an invalid
        // method, which IsStored takes as stored.
        const QByteArray stored = ClassInfo(meta, "stored", p.name()).toLatin1();
        if (!stored.isEmpty())
            entry.StoredMember = meta->method(meta->indexOfMethod(stored + "()"));
        entry.Colour = IsColour(meta, p.name());
        // Presence is asked separately, because an empty text is a valid default for a string
        // property.
        if (HasClassInfo(meta, "default", p.name()))
            entry.Default = DefaultCheck(p, ClassInfo(meta, "default", p.name()));
        plan.push_back(std::move(entry));
    }
    return plan;
}

// Per thread, so that no lock is needed; the classes are few and live as long as the program.
const std::vector<TPropertyPlan> &PlanOf(const QMetaObject *meta)
{
    thread_local QHash<const QMetaObject *, std::vector<TPropertyPlan>> plans;
    auto it = plans.find(meta);
    if (it == plans.end())
        it = plans.insert(meta, MakePlan(meta));
    return *it;
}

// Gives the text form of a value, or false when there is none: an enumeration number without a
// key, or a type the switch does not list. The writer then leaves the property out.
bool ToValue(const QVariant &v, const QMetaProperty &p, bool colour, TTextValue &out)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        if (p.isFlagType()) {
            out.Kind = TTextValue::vkSet;
            const int bits = v.toInt();
            // A key of value 0 would match any bits and is passed over. A key covering several
            // bits is listed beside its parts: with keys 1, 2 and 3, bits 3 list all three, and
            // FromValue ORs them back to 3.
            for (int i = 0; i < e.keyCount(); ++i)
                if (e.value(i) && (bits & e.value(i)) == e.value(i))
                    out.Members.push_back(QString::fromLatin1(e.key(i)));
            return true;
        }
        const char *key = e.valueToKey(v.toInt());
        if (!key)
            return false;
        out = TTextValue::MakeIdent(QString::fromLatin1(key));
        return true;
    }
    switch (p.typeId()) {
    case QMetaType::Bool:
        out = TTextValue::MakeIdent(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        QString name;
        // The cast keeps the low 32 bits, so signed and unsigned properties look up the same name:
        // -1 and 4294967295 are both FFFFFFFF. A colour without a name is written as a number.
        if (colour && IdentTables::ColorToIdent(std::uint32_t(v.toLongLong()), name))
            out = TTextValue::MakeIdent(name);
        else
            out = TTextValue::MakeInt(p.typeId() == QMetaType::UInt ? qint64(v.toUInt()) : v.toLongLong());
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        out = TTextValue::MakeFloat(v.toDouble(), p.typeId() == QMetaType::Float ? 's' : 0);
        return true;
    case QMetaType::QString:
        out = TTextValue::MakeString(v.toString());
        return true;
    case QMetaType::QByteArray:
        out = TTextValue::MakeBinary(v.toByteArray());
        return true;
    default:
        return false;
    }
}

// Whether the property's value equals its stream default: numbers by value
// (a colour default is its number, whatever name it is written by),
// enumerations and Booleans by identifier, texts as they are.
bool EqualsDefault(const QVariant &v, const QMetaProperty &p, const TTextValue *written, const TDefaultCheck &d)
{
    switch (d.Kind) {
    case TDefaultCheck::dkNone: return false;
    case TDefaultCheck::dkInt:
        return d.Valid && (p.isFlagType() ? qint64(v.toInt()) : p.typeId() == QMetaType::UInt ? qint64(v.toUInt()) : v.toLongLong()) == d.Int;
    case TDefaultCheck::dkFloat: return d.Valid && v.toDouble() == d.Float;
    case TDefaultCheck::dkText: return v.toString() == d.Text;
    // Needs the text form, so the answer is no while `written` is null.
    case TDefaultCheck::dkIdent:
        return written && written->Kind == TTextValue::vkIdentifier && written->Text.compare(d.Text, Qt::CaseInsensitive) == 0;
    }
    return false;
}

bool IsStored(const QObject *object, const TPropertyPlan &plan)
{
    if (!plan.StoredMember.isValid())
        return true;
    bool stored = true;
    // The direct call runs the member before invoke returns, so `stored` is filled by the next
    // line. The member must not change the object: the cast is there because invoke takes a
    // non-const pointer, while the writer promises a const one.
    plan.StoredMember.invoke(const_cast<QObject *>(object), Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
    return stored;
}

// Converts by the property's type, then writes through its setter. A value that does not fit
// returns false before the write, so the property keeps what it had.
bool FromValue(QObject *target, const QMetaProperty &p, const TTextValue &v)
{
    QVariant out;
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        bool ok = false;
        int value = 0;
        if (p.isFlagType() && v.Kind == TTextValue::vkSet) {
            // An empty set is a value of its own: without members ok stays true and 0 is written.
            // One unknown member rejects the whole set.
            ok = true;
            for (const QString &m : v.Members) {
                const int bit = e.keyToValue(m.toLatin1().constData(), &ok);
                if (!ok)
                    return false;
                value |= bit;
            }
        } else if (v.Kind == TTextValue::vkIdentifier) {
            value = e.keyToValue(v.Text.toLatin1().constData(), &ok);
        }
        if (!ok)
            return false;
        out = value;
    } else {
        switch (p.typeId()) {
        case QMetaType::Bool:
            if (v.Kind != TTextValue::vkIdentifier)
                return false;
            if (v.Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                out = true;
            else if (v.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                out = false;
            else
                return false;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: {
            qint64 value = 0;
            std::uint32_t colour = 0;
            if (v.Kind == TTextValue::vkInteger)
                value = v.Int;
            else if (v.Kind == TTextValue::vkIdentifier && IsColour(target->metaObject(), p.name()) &&
                     IdentTables::IdentToColor(v.Text, colour))
                value = colour;
            else
                return false;
            if (p.typeId() == QMetaType::Int) {
                // Colours are stored signed as well as unsigned.
                if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<quint32>::max())
                    return false;
                // Going through 32 bits makes both spellings one value: 4278190085 and -16777211
                // both end as -16777211.
                out = int(qint32(quint32(value)));
            } else if (p.typeId() == QMetaType::UInt) {
                // Takes the same range as Int, so -1 is accepted and becomes 4294967295.
                if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<quint32>::max())
                    return false;
                out = uint(quint32(value));
            } else {
                out = value;
            }
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            // A number written without fraction, exponent or suffix arrives as an integer, so a
            // plain 5 has to be accepted here as well.
            if (v.Kind == TTextValue::vkFloat)
                out = v.Float;
            else if (v.Kind == TTextValue::vkInteger)
                out = double(v.Int);
            else
                return false;
            break;
        case QMetaType::QString:
            if (v.Kind != TTextValue::vkString)
                return false;
            out = v.Text;
            break;
        case QMetaType::QByteArray:
            if (v.Kind != TTextValue::vkBinary)
                return false;
            out = v.Bytes;
            break;
        default:
            return false;
        }
    }
    return p.write(target, out);
}

// In a name such as "Font.Name", Font is read as an object pointer and becomes the next target;
// the last part is the one converted and written. False at any step makes the caller count one
// skipped property.
bool ReadOne(QObject *object, const TTextProperty &prop)
{
    const QStringList parts = prop.Name.split(QLatin1Char('.'));
    QObject *target = object;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QMetaObject *meta = target->metaObject();
        const int index = meta->indexOfProperty(parts[i].toLatin1().constData());
        if (index < 0)
            return false;
        const QMetaProperty p = meta->property(index);
        // Keeps a file from setting Qt's own properties, such as objectName.
        if (!IsOurs(p))
            return false;
        if (i + 1 < parts.size()) {
            target = p.read(target).value<QObject *>();
            if (!target)
                return false;
            continue;
        }
        return p.isWritable() && FromValue(target, p, prop.Value);
    }
    return false;
}

// The lookup comes first because invokeMethod prints a warning for a method that does not exist.
// The direct connection makes the call finish before the caller goes on, which the order around
// the setters relies on.
void Invoke(QObject *object, const char *signature, const char *name)
{
    if (object->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

} // namespace

void WriteProperties(const QObject *object, std::vector<TTextProperty> &out, const QString &prefix,
                     const TWriteRules &rules)
{
    const auto fullName = [&](const TPropertyPlan &plan) {
        return prefix.isEmpty() ? plan.Name : prefix + QLatin1Char('.') + plan.Name;
    };
    const std::vector<TPropertyPlan> &plans = PlanOf(object->metaObject());
    for (const TPropertyPlan &plan : plans) {
        const QMetaProperty &p = plan.Property;
        if (!IsStored(object, plan))
            continue;
        // The full dotted name is compared, ahead of the sub-object branch: excluding "Font" drops
        // the sub-object with all its properties, while excluding "Name" leaves "Font.Name" in.
        if (!rules.Excluded.isEmpty() && rules.Excluded.contains(fullName(plan), Qt::CaseInsensitive))
            continue;
        // Has to come before the writable test, since a sub-object may be published without a
        // setter, as the clock's Font is. A null pointer writes nothing.
        if (p.metaType().flags() & QMetaType::PointerToQObject) {
            if (const QObject *sub = p.read(object).value<QObject *>())
                WriteProperties(sub, out, fullName(plan), rules);
            continue;
        }
        if (!p.isWritable())
            continue;
        const QVariant value = p.read(object);
        // isEnumType holds for flags too, so EnumDefaults also writes sets that are at their
        // default.
        const bool keepDefault = rules.EnumDefaults && (p.isEnumType() || p.typeId() == QMetaType::Bool);
        const bool checkDefault = !keepDefault && plan.Default.Kind != TDefaultCheck::dkNone;
        // Most values are their defaults: those are left before they become text.
        if (checkDefault && plan.Default.Kind != TDefaultCheck::dkIdent && EqualsDefault(value, p, nullptr, plan.Default))
            continue;
        TTextProperty prop;
        if (!ToValue(value, p, plan.Colour, prop.Value))
            continue;
        if (prop.Value.Kind == TTextValue::vkString && prop.Value.Text.isEmpty())
            continue;
        // Identifiers can be compared only now that ToValue has made the text.
        if (checkDefault && plan.Default.Kind == TDefaultCheck::dkIdent && EqualsDefault(value, p, &prop.Value, plan.Default))
            continue;
        prop.Name = fullName(plan);
        out.push_back(std::move(prop));
    }
}

// Sets the properties in file order and goes on after one that fails. Nested objects in
// text.Children are not touched here; ReadTree handles those.
int ReadProperties(QObject *object, const TTextObject &text)
{
    Invoke(object, "BeginLoading()", "BeginLoading");
    int skipped = 0;
    for (const TTextProperty &prop : text.Properties)
        if (!ReadOne(object, prop))
            ++skipped;
    Invoke(object, "Loaded()", "Loaded");
    return skipped;
}

void TClassTable::Register(const QString &className, TFactory factory)
{
    // Duplicates are not checked: Create takes the first match, so a later entry of the same name
    // is never reached.
    m_classes.emplace_back(className, std::move(factory));
}

QObject *TClassTable::Create(const QString &className, QObject *parent) const
{
    for (const auto &[name, factory] : m_classes)
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return factory(parent);
    return nullptr;
}

int ReadTree(QObject *root, const TTextObject &text, const TClassTable &classes)
{
    // The root's own Loaded runs once its children are read too, so it
    // sees the whole tree.
    Invoke(root, "BeginLoading()", "BeginLoading");
    int skipped = 0;
    for (const TTextProperty &prop : text.Properties)
        if (!ReadOne(root, prop))
            ++skipped;
    int objectsSkipped = 0;
    for (const TTextObject &child : text.Children) {
        QObject *object = classes.Create(child.ClassName, root);
        if (!object) {
            // Counts one for the whole subtree; objects nested in it are not counted.
            ++objectsSkipped;
            continue;
        }
        // Named before its properties are read, so its setters and its Loaded already see the
        // name.
        object->setObjectName(child.Name);
        // The child's own BeginLoading and Loaded run inside this call, so Loaded goes from the
        // innermost object outwards.
        objectsSkipped += ReadTree(object, child, classes);
    }
    Invoke(root, "Loaded()", "Loaded");
    return objectsSkipped;
}

} // namespace ComponentStreaming
