#include "addins/gaugepanel/controls/ComponentStreaming.h"

#include "addins/gaugepanel/controls/IdentTables.h"

#include <QMetaProperty>

#include <limits>

namespace ComponentStreaming {

namespace {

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
    return owner[0] != 'Q';
}

bool IsColour(const QMetaObject *meta, const char *name)
{
    return ClassInfo(meta, "kind", name) == QLatin1String("colour");
}

bool ToValue(const QObject *object, const QMetaProperty &p, TTextValue &out)
{
    const QMetaObject *meta = object->metaObject();
    const QVariant v = p.read(object);
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        if (p.isFlagType()) {
            out.Kind = TTextValue::vkSet;
            const int bits = v.toInt();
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
        if (IsColour(meta, p.name()) && IdentTables::ColorToIdent(std::uint32_t(v.toLongLong()), name))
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
bool EqualsDefault(const QObject *object, const QMetaProperty &p, const TTextValue &written, const QString &def)
{
    const QVariant v = p.read(object);
    if (p.isFlagType()) { // a set's default is its number
        bool ok = false;
        const int d = def.toInt(&ok);
        return ok && v.toInt() == d;
    }
    switch (p.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        if (p.isEnumType())
            break;
        bool ok = false;
        const qint64 d = def.toLongLong(&ok);
        return ok && (p.typeId() == QMetaType::UInt ? qint64(v.toUInt()) : v.toLongLong()) == d;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        const double d = def.toDouble(&ok);
        return ok && v.toDouble() == d;
    }
    case QMetaType::QString:
        return v.toString() == def;
    default:
        break;
    }
    return written.Kind == TTextValue::vkIdentifier && written.Text.compare(def, Qt::CaseInsensitive) == 0;
}

bool IsStored(const QObject *object, const QMetaProperty &p)
{
    if (!p.isStored())
        return false;
    const QString member = ClassInfo(object->metaObject(), "stored", p.name());
    if (member.isEmpty())
        return true;
    bool stored = true;
    QMetaObject::invokeMethod(const_cast<QObject *>(object), member.toLatin1().constData(), Qt::DirectConnection,
                              Q_RETURN_ARG(bool, stored));
    return stored;
}

bool FromValue(QObject *target, const QMetaProperty &p, const TTextValue &v)
{
    QVariant out;
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        bool ok = false;
        int value = 0;
        if (p.isFlagType() && v.Kind == TTextValue::vkSet) {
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
                out = int(qint32(quint32(value)));
            } else if (p.typeId() == QMetaType::UInt) {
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

void Invoke(QObject *object, const char *signature, const char *name)
{
    if (object->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

} // namespace

void WriteProperties(const QObject *object, std::vector<TTextProperty> &out, const QString &prefix,
                     const TWriteRules &rules)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // A class that publishes a base's property again decides how it is stored.
        if (!IsOurs(p) || meta->indexOfProperty(p.name()) != i || !IsStored(object, p))
            continue;
        const QString name = prefix.isEmpty() ? QString::fromLatin1(p.name())
                                              : prefix + QLatin1Char('.') + QLatin1String(p.name());
        if (rules.Excluded.contains(name, Qt::CaseInsensitive))
            continue;
        if (p.metaType().flags() & QMetaType::PointerToQObject) {
            if (const QObject *sub = p.read(object).value<QObject *>())
                WriteProperties(sub, out, name, rules);
            continue;
        }
        if (!p.isWritable())
            continue;
        TTextProperty prop;
        prop.Name = name;
        if (!ToValue(object, p, prop.Value))
            continue;
        if (prop.Value.Kind == TTextValue::vkString && prop.Value.Text.isEmpty())
            continue;
        const bool keepDefault = rules.EnumDefaults && (p.isEnumType() || p.typeId() == QMetaType::Bool);
        if (!keepDefault && HasClassInfo(meta, "default", p.name()) &&
            EqualsDefault(object, p, prop.Value, ClassInfo(meta, "default", p.name())))
            continue;
        out.push_back(std::move(prop));
    }
}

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
            ++objectsSkipped;
            continue;
        }
        object->setObjectName(child.Name);
        objectsSkipped += ReadTree(object, child, classes);
    }
    Invoke(root, "Loaded()", "Loaded");
    return objectsSkipped;
}

} // namespace ComponentStreaming
