/*
 * Presents published Qt properties as an ordered set of typed rows that automation clients can
 * read and write. TProperties::Add binds a row to an object, checks the name against the
 * meta-object and settles the row's kind; the other adding methods all go through it. Item fills
 * an empty set through OnEnumProperties before it looks up a row. Reads fetch the value from the
 * bound object, and writes end in TProperty::writeValue, which calls back into the set before and
 * after the change. An object that has gone leaves its rows in place, reading as empty and
 * ignoring writes.
 */
#include "common/automation/Properties.h"

#include "common/DateTimeFormat.h"
#include "common/FloatFormat.h"
#include "common/FormatSettings.h"
#include "common/MicroTime.h"
#include "common/ZentResourceStrings.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"

#include <QDateTime>

#include <algorithm>

ZENT_RESOURCESTRING(Properties_ObjectPropertyNotFound, "Object property %s not found in %s");
ZENT_RESOURCESTRING(Properties_NoPublishedProperty, "No published property %s defined in %s");
ZENT_RESOURCESTRING(Properties_NoGetProc, "Property %s.%s has no GetProc");
ZENT_RESOURCESTRING(Properties_UnsupportedType, "Property %s.%s of unsupported type.");
ZENT_RESOURCESTRING(Properties_NotBoolean, "Property is not of type Boolean.");
ZENT_RESOURCESTRING(Properties_NoInteger, "Property has no Integer type.");
ZENT_RESOURCESTRING(Properties_NoInt64, "Property has no Int64 type.");
ZENT_RESOURCESTRING(Properties_NoDateTime, "Property has no DateTime type.");
ZENT_RESOURCESTRING(Properties_NotString, "Property is not of type String.");
ZENT_RESOURCESTRING(Properties_NoFontObject, "Font property %s needs a font object");
ZENT_RESOURCESTRING(Properties_ListIndexError, "List index out of bounds (%d)");
ZENT_RESOURCESTRING(Properties_ShowPropertiesDialogHint, "Properties Dialog Box");

namespace {

void addPropertiesStrings(TzentResourceStrings &s)
{
    // Declaring a string above does not register it; a new one must also be entered in this list.
    for (const TResStringRec *r : {&Properties_ObjectPropertyNotFound, &Properties_NoPublishedProperty,
                                   &Properties_NoGetProc, &Properties_UnsupportedType, &Properties_NotBoolean,
                                   &Properties_NoInteger, &Properties_NoInt64, &Properties_NoDateTime, &Properties_NotString,
                                   &Properties_NoFontObject, &Properties_ListIndexError,
                                   &Properties_ShowPropertiesDialogHint})
        s.Add(*r);
}
const TzentResourceStringsRegistration propertiesRegistration(addPropertiesStrings);

std::function<void(const QString &)> &typeErrorReporter()
{
    // A function-local static is constructed on first use, so a reporter can be set from another
    // file's static initialiser whatever the order in which files are initialised.
    static std::function<void(const QString &)> reporter = [](const QString &text) { qWarning("%s", qPrintable(text)); };
    return reporter;
}

[[noreturn]] void fail(const TResStringRec &text, const TFormatArgs &args = {})
{
    // Text without arguments skips the formatting step, so a string with %s or %d placeholders
    // must come with its arguments.
    throw EOleSysError(E_FAIL, args.empty() ? ZentGetResourceString(text) : ZentFormat(text, args));
}

// Returns the index in the meta-object, or -1. The exact spelling is tried first, so a class with
// both "Value" and "value" gives the one asked for. Otherwise the lowest matching index wins, and
// inherited properties come before a class's own.
int findPublished(const QMetaObject *mo, const QString &name)
{
    const int exact = mo->indexOfProperty(name.toLatin1().constData());
    if (exact >= 0)
        return exact;
    // Published names are matched without regard to case, as the owners'
    // code names them.
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (QString::fromLatin1(mo->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Drops the first letter whatever it is, so "TChart" becomes "Chart".
QString stripFirstLetter(const char *className)
{
    const QString name = QString::fromLatin1(className);
    return name.isEmpty() ? name : name.mid(1);
}

// The kind that a published property's C++ type gives; None when the type
// is not one a property set can show.
VtPropertyType kindOf(const QMetaProperty &p)
{
    const int id = p.metaType().id();
    if (id == QMetaType::Bool)
        return vtPropertyTypeBool;
    // An enumeration can carry its own meta-type id, which the switch below would send to None, so
    // it is tested first. It is shown as an Integer; a caller who wants an Enum row has to ask for
    // that kind.
    if (p.isEnumType() || p.isFlagType())
        return vtPropertyTypeInteger;
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::QChar:
        return vtPropertyTypeInteger;
    // long counts as 64 bits even where the platform gives it 32, so a row's kind does not depend
    // on the platform.
    case QMetaType::Long: case QMetaType::LongLong: case QMetaType::ULong: case QMetaType::ULongLong:
        return vtPropertyTypeInt64;
    case QMetaType::Double: case QMetaType::Float:
        return vtPropertyTypeFloat;
    case QMetaType::QString: case QMetaType::QByteArray:
        return vtPropertyTypeString;
    default:
        return vtPropertyTypeNone;
    }
}

// These are the kinds that setAsString accepts.
bool isTextKind(VtPropertyType t)
{
    return t == vtPropertyTypeString || t == vtPropertyTypeFileName || t == vtPropertyTypeSignal ||
           t == vtPropertyTypeFont || t == vtPropertyTypeFontName || t == vtPropertyTypeProjectItem;
}

// Text read as a number the way the user's settings write it; 0 when it is
// no number.
double readFloat(const QString &text, bool *ok = nullptr)
{
    QString t = text.trimmed();
    t.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

// Takes a plain decimal integer: " 42 " gives 42, while "4.2", an empty text or a number beyond 64
// bits gives 0. The ok flag lets a caller tell such a 0 from a real one.
int64_t readInteger(const QString &text, bool *ok = nullptr)
{
    bool good = false;
    const qlonglong v = text.trimmed().toLongLong(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

} // namespace

// The reporter must be callable, because AsBoolean calls it without a test and an empty
// std::function throws std::bad_function_call.
void TProperty::setTypeErrorReporter(std::function<void(const QString &)> reporter)
{
    typeErrorReporter() = std::move(reporter);
}

TProperty::TProperty(TProperties *collection, QObject *object, VtPropertyType type, const QString &fullName)
    : TAutoIntfObjectEx(&VTPropertiesTypeLib(), IID_IVTProperty), m_collection(collection),
      m_object(object), m_strFullName(fullName), m_type(type)
{
    // Only the first dot splits: "Font.Size" is looked up as "Size", while m_strFullName keeps the
    // whole text. Add resolves the part in front of the dot and rebinds the row to that
    // sub-object.
    const int dot = fullName.indexOf(QLatin1Char('.'));
    m_strName = dot >= 0 ? fullName.mid(dot + 1) : fullName;
}

QString TProperty::className() const
{
    return m_object ? QString::fromLatin1(m_object->metaObject()->className()) : QString();
}

// Looks the property up by name on each access. An invalid result stands for a missing object, a
// disconnected one or an unknown name; readValue turns it into an invalid QVariant and writeValue
// returns without running a callback.
QMetaProperty TProperty::metaProperty() const
{
    if (!m_object)
        return QMetaProperty();
    // A row bound to an automation object whose model went (a font's
    // wrapper after its instrument) reads and writes nothing, as a row
    // whose object was freed does.
    if (auto *automation = dynamic_cast<const TAutoIntfObjectExBase *>(m_object.data()))
        if (automation->isDisconnected())
            return QMetaProperty();
    const int i = findPublished(m_object->metaObject(), m_strName);
    return i >= 0 ? m_object->metaObject()->property(i) : QMetaProperty();
}

QVariant TProperty::readValue() const
{
    const QMetaProperty p = metaProperty();
    return p.isValid() ? p.read(m_object) : QVariant();
}

void TProperty::writeValue(const QVariant &value)
{
    if (!m_object)
        return;
    const QMetaProperty p = metaProperty();
    if (!p.isValid())
        return;
    // The comparison is made in the property's own type: "5" written to an int property that holds
    // 5 converts to 5 and counts as equal, so neither the callbacks nor the object's setter run.
    const QVariant current = p.read(m_object);
    QVariant converted = value;
    if (converted.convert(p.metaType()) && converted == current)
        return; // the value already present: nothing runs
    // The order is part of the contract: PropertyChange runs while the object still has its old
    // value, for a listener that must save it, and OnChanged and PropertyChanged run after the
    // write, when a listener can read the new one.
    m_collection->PropertyChange(this);
    p.write(m_object, value);
    if (OnChanged)
        OnChanged(this);
    m_collection->PropertyChanged(this);
}

// A bool gives 1 or 0. A value that does not convert gives 0, and so does the invalid QVariant of
// a row without an object.
int64_t TProperty::ordinal() const
{
    const QVariant v = readValue();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v.toLongLong();
}

void TProperty::writeOrdinal(int64_t value)
{
    const QMetaProperty p = metaProperty();
    if (!p.isValid())
        return;
    // Chosen from the property's real type and not from the row's kind, since a Bool or Enum row
    // may be bound to an int, a double or a 64-bit property. The default branch narrows the value
    // to 32 bits.
    switch (p.metaType().id()) {
    case QMetaType::Bool: writeValue(QVariant(value != 0)); break;
    case QMetaType::Double: case QMetaType::Float: writeValue(QVariant(static_cast<double>(value))); break;
    case QMetaType::Long: case QMetaType::LongLong: case QMetaType::ULong: case QMetaType::ULongLong:
        writeValue(QVariant::fromValue(static_cast<qlonglong>(value)));
        break;
    default: writeValue(QVariant(static_cast<int>(value))); break; // integers, characters, enumerations
    }
}

double TProperty::floatValue() const
{
    const QVariant v = readValue();
    // QVariant has no conversion from QDateTime to double and would give 0, so the date is first
    // turned into an automation date number.
    if (v.metaType().id() == QMetaType::QDateTime)
        return Variant::dateFromDateTime(v.toDateTime());
    return v.toDouble();
}

double TProperty::dateTimeValue() const
{
    // Only the two date kinds pass; a Float row is refused here even though floatValue can read
    // it.
    if (m_type != vtPropertyTypeDateTime && m_type != vtPropertyTypeTimestamp)
        fail(Properties_NoDateTime);
    return floatValue();
}

ComPtr<IDispatch> TProperty::Application()
{
    return ComPtr<IDispatch>(m_collection->applicationDispatch());
}

ComPtr<IVTProperties> TProperty::Collection()
{
    return ComPtr<IVTProperties>(m_collection);
}

bool TProperty::AsBoolean()
{
    // A wrong kind is reported and read as false here, whereas the setter and the Integer, Int64
    // and date getters throw.
    if (m_type != vtPropertyTypeBool) {
        typeErrorReporter()(ZentGetResourceString(Properties_NotBoolean));
        return false;
    }
    return m_object && ordinal() != 0;
}

void TProperty::setAsBoolean(bool value)
{
    if (m_type != vtPropertyTypeBool)
        fail(Properties_NotBoolean);
    writeOrdinal(value ? 1 : 0);
}

int32_t TProperty::AsInteger()
{
    if (m_type != vtPropertyTypeInteger && m_type != vtPropertyTypeEnum)
        fail(Properties_NoInteger);
    // The cast keeps the low 32 bits, so an unsigned property that holds 4294967295 reads as -1.
    return m_object ? static_cast<int32_t>(ordinal()) : 0;
}

void TProperty::setAsInteger(int32_t value)
{
    if (m_type != vtPropertyTypeInteger && m_type != vtPropertyTypeEnum)
        fail(Properties_NoInteger);
    writeOrdinal(value);
}

int64_t TProperty::AsInt64()
{
    if (m_type != vtPropertyTypeInteger && m_type != vtPropertyTypeEnum && m_type != vtPropertyTypeInt64)
        fail(Properties_NoInt64);
    if (!m_object)
        return 0;
    // Integer and Enum rows go through the same 32-bit cast as in AsInteger, so the two getters
    // agree on them: an unsigned 4294967295 is -1 in both. An Int64 row keeps its full width.
    return m_type == vtPropertyTypeInt64 ? readValue().toLongLong() : static_cast<int32_t>(ordinal());
}

void TProperty::setAsInt64(int64_t value)
{
    // Stricter than the getter, which also reads Integer and Enum rows.
    if (m_type != vtPropertyTypeInt64)
        fail(Properties_NoInt64);
    writeValue(QVariant::fromValue(static_cast<qlonglong>(value)));
}

// Gives "value=description", for example "2=Slow", or "2=" and the member's name when it has no
// description. The number in front is what setValue reads back. An unknown library, enumeration or
// value gives an empty text.
QString TProperty::memberText(int64_t value) const
{
    const TypeLib *lib = enumTypeLib();
    const TypeLibEnum *e = lib ? lib->findEnum(m_guidEnum) : nullptr;
    if (!e)
        return QString();
    for (const TypeLibEnumMember &m : e->members)
        if (m.value == value)
            return QStringLiteral("%1=%2").arg(m.value).arg(m.description.isEmpty() ? m.name : m.description);
    return QString();
}

QString TProperty::AsString()
{
    if (!m_object)
        return QString();
    switch (m_type) {
    case vtPropertyTypeNone:
        return QString();
    case vtPropertyTypeEnum: {
        const int64_t v = ordinal();
        // A row with an enumeration GUID is answered from the type library alone: a value that is
        // not a member gives an empty text. Without a GUID the Qt enumeration's key is used, and
        // for a property that is no enumeration the bare number.
        if (!m_guidEnum.isNull())
            return memberText(v);
        const QMetaProperty p = metaProperty();
        if (p.isEnumType())
            return QString::fromLatin1(p.enumerator().valueToKey(static_cast<int>(v)));
        return QString::number(v);
    }
    case vtPropertyTypeDateTime:
        return FormatDateTime(QStringLiteral("c"), dateTimeValue());
    case vtPropertyTypeTimestamp: {
        // The host's absolute time format, asked each time: the user may
        // have changed it since.
        QString format = QStringLiteral("c");
        // Without a host, or when the question fails, the format stays "c". The exception is
        // swallowed because a row must still give its text when the host cannot answer.
        if (IDispatch *app = m_collection->applicationDispatch()) {
            try {
                format = dispatchGet(app, QStringLiteral("TimeFormat")).toString();
            } catch (const Exception &) {
            }
        }
        return FormatMicroDateTime(format, dateTimeValue());
    }
    case vtPropertyTypeBool:
        return ordinal() ? QStringLiteral("True") : QStringLiteral("False");
    case vtPropertyTypeFloat:
        return FloatToStr(floatValue());
    // Read at full width, so an unsigned 4294967295 appears as that number here, although
    // AsInteger gives -1 for it.
    case vtPropertyTypeInteger: case vtPropertyTypeColor: case vtPropertyTypeInt64:
        return QString::number(readValue().toLongLong());
    default:
        return readValue().toString();
    }
}

void TProperty::setAsString(const QString &value)
{
    // Tested before the kind, so assigning the text that a row already shows is accepted for each
    // kind: "True" on a Bool row that is true does nothing, while "False" on the same row throws.
    if (value == AsString())
        return;
    if (!isTextKind(m_type))
        fail(Properties_NotString);
    writeValue(QVariant(value));
}

void TProperty::setValue(const Variant &value)
{
    if (!m_fPut || !m_object)
        return; // read-only properties ignore writes silently
    // The branch is chosen from the type as passed, before the reference is followed. A VT_BYREF |
    // VT_VARIANT argument therefore counts as text whatever it refers to: a referenced integer 5
    // becomes "5" and is parsed again for a numeric row.
    const VARTYPE vt = value.vt();
    const bool isInt = vt == VT_I2 || vt == VT_I4;
    const bool isReal = vt == VT_R4 || vt == VT_R8;
    const bool isText = vt == VT_BSTR || vt == (VT_BYREF | VT_VARIANT);
    const bool isBool = vt == VT_BOOL;
    const Variant v = value.dereferenced();
    // Converts on demand, so only the branches that need text pay for it. A value that cannot
    // become text gives an empty string, which the numeric kinds read as 0.
    auto text = [&] {
        Variant t;
        return SUCCEEDED(v.changeType(t, VT_BSTR)) ? t.toString() : QString();
    };
    // A combination of row kind and variant type without a branch is ignored without an error.
    // Date, timestamp and font rows fall to the default and take no value here.
    switch (m_type) {
    // Reals are cut towards zero: 2.9 gives 2 and -2.9 gives -2. A Boolean true is passed on as
    // -1, the automation form of true; a bool property turns it into true, but an int property
    // stores -1, where setAsBoolean would pass 1.
    case vtPropertyTypeBool: case vtPropertyTypeInteger: case vtPropertyTypeColor:
        if (isInt)
            writeOrdinal(v.toInt());
        else if (isReal)
            writeOrdinal(static_cast<int64_t>(std::trunc(v.toDouble())));
        else if (isText)
            writeOrdinal(readInteger(text()));
        else if (isBool)
            writeOrdinal(v.toBool() ? -1 : 0);
        break;
    case vtPropertyTypeFloat:
        if (isInt) {
            // An integer is compared with the whole part of the current value: writing the integer
            // 2 over 2.7 changes nothing, while the real 2.0 is written.
            if (std::trunc(floatValue()) != v.toInt())
                writeValue(QVariant(static_cast<double>(v.toInt())));
        } else if (isReal) {
            writeValue(QVariant(v.toDouble()));
        } else if (isText) {
            writeValue(QVariant(readFloat(text())));
        } else if (isBool) {
            writeValue(QVariant(v.toBool() ? -1.0 : 0.0));
        }
        break;
    case vtPropertyTypeString: {
        const QString current = readValue().toString();
        if (isInt) {
            bool ok = false;
            // The left operand runs first and sets ok. Text that is no number also reads as 0, so
            // ok is needed to let a 0 replace "abc". Text that already means the same number is
            // kept as it stands: 7 does not replace "007".
            if (readInteger(current, &ok) != v.toInt() || !ok)
                writeValue(QVariant(QString::number(v.toInt())));
        } else if (isReal) {
            bool ok = false;
            const int64_t truncated = static_cast<int64_t>(std::trunc(v.toDouble()));
            if (readInteger(current, &ok) != truncated || !ok)
                writeValue(QVariant(FloatToStr(v.toDouble())));
        } else if (isText) {
            writeValue(QVariant(text()));
        } else if (isBool) {
            writeValue(QVariant(QString::number(v.toBool() ? -1 : 0)));
        }
        break;
    }
    case vtPropertyTypeFileName: case vtPropertyTypeFontName:
        if (isText)
            writeValue(QVariant(text()));
        else if (isBool)
            writeValue(QVariant(QString::number(v.toBool() ? -1 : 0)));
        break;
    // Unlike file and font names, these two kinds do not accept a Boolean.
    case vtPropertyTypeSignal: case vtPropertyTypeProjectItem:
        if (isText)
            writeValue(QVariant(text()));
        break;
    case vtPropertyTypeEnum:
        // Takes the form that AsString and Enum produce: "2=Slow" is cut at the first equals sign
        // to "2" and written as 2. A bare "2" works too, since section returns the whole text when
        // there is no separator. Text with no number in front of the sign reads as 0.
        if (isText)
            writeOrdinal(readInteger(text().section(QLatin1Char('='), 0, 0)));
        break;
    case vtPropertyTypeInt64:
        // Only a 64-bit variant is taken; a VT_I4 leaves the property unchanged.
        if (vt == VT_I8)
            writeValue(QVariant::fromValue(static_cast<qlonglong>(v.toInt64())));
        break;
    default:
        break;
    }
}

QString TProperty::Enum(int32_t index)
{
    // The index is 1-based, so Enum(1) is the first member. An index out of range, or a row of
    // another kind, gives an empty text and no error. A valid member gives at least its number and
    // the equals sign, so the two cases can be told apart.
    if (m_type != vtPropertyTypeEnum || index < 1 || index > m_nEnumCount)
        return QString();
    const TypeLib *lib = enumTypeLib();
    const TypeLibEnum *e = lib ? lib->findEnum(m_guidEnum) : nullptr;
    if (!e || index > e->members.size())
        return QString();
    const TypeLibEnumMember &m = e->members.at(index - 1);
    return QStringLiteral("%1=%2").arg(m.value).arg(m.description);
}

ComPtr<IDispatch> TProperty::Object()
{
    // The row knows its object as a QObject, so a cross cast finds out whether it is an automation
    // object too. A plain QObject, or one that has gone, gives null.
    auto *automation = dynamic_cast<TAutoIntfObjectExBase *>(m_object.data());
    if (!automation)
        return nullptr;
    return ComPtr<IDispatch>(static_cast<IDispatch *>(automation->dispatch()));
}

QString TProperty::ProjectItem(int32_t index)
{
    // The index is 1-based. When the filter supplied a fixed first choice, that choice is item 1
    // and the project's own items start at 2.
    if (m_type != vtPropertyTypeProjectItem || index < 1 || index > m_ProjectItems.size())
        return QString();
    return m_ProjectItems.at(index - 1);
}

QString TProperty::EditButtonCaption()
{
    if (OnGetButtonCaption)
        OnGetButtonCaption(this, m_strEditButtonCaption);
    return m_strEditButtonCaption;
}

bool TProperty::OnEditButtonClick()
{
    // Stays false without a handler, so an unhandled click reports no change.
    bool changed = false;
    if (OnButtonClick)
        OnButtonClick(this, changed);
    return changed;
}

void TProperty::setEnumGUID(const QString &guid)
{
    // An empty text keeps the enumeration the row already has.
    if (guid.isEmpty())
        return;
    applyEnumGuid(GUID::fromString(guid));
}

// A library stored with the row goes before the set's own, because a row copied from another set
// may use an enumeration that only that set's library describes.
const TypeLib *TProperty::enumTypeLib() const { return m_pEnumLib ? m_pEnumLib : m_collection->typeLib(); }

void TProperty::applyEnumGuid(const GUID &guid, const TypeLib *lib)
{
    if (m_type != vtPropertyTypeEnum)
        return;
    m_guidEnum = guid;
    // The library has to be stored before enumTypeLib is asked, or the GUID would be looked up in
    // the previous one. Without a new library the row keeps the one it has.
    if (lib)
        m_pEnumLib = lib;
    lib = enumTypeLib();
    if (const TypeLibEnum *e = lib ? lib->findEnum(guid) : nullptr)
        m_nEnumCount = static_cast<int32_t>(e->members.size());
}

namespace {

// Walks a collection of project items depth first in collection order
// (1..Count, each item followed by its own items), adding the names that fit.
void walkItems(IDispatch *collection, const std::function<void(IDispatch *item)> &visit)
{
    // Null is accepted because the callers pass on whatever object the host returned for the
    // collection.
    if (!collection)
        return;
    const int32_t count = dispatchGet(collection, QStringLiteral("Count")).toInt();
    for (int32_t i = 1; i <= count; ++i) {
        const ComPtr<IDispatch> item = dispatchGet(collection, QStringLiteral("Item"), {Variant(i)}).toDispatch();
        if (!item)
            continue;
        visit(item.get());
        // The item is asked whether it knows the name Items before the property is read, since a
        // leaf need not have it. A leaf ends the recursion there, and the walk goes on with its
        // next sibling.
        DISPID id = DISPID_UNKNOWN;
        const QString items = QStringLiteral("Items");
        if (SUCCEEDED(item->GetIDsOfNames(GUID_NULL, &items, 1, 0, &id)))
            walkItems(dispatchGet(item.get(), items).toDispatch().get(), visit);
    }
}

} // namespace

void TProperty::SetProjectItemKind(const QString &kind, const QString &filter)
{
    if (m_type != vtPropertyTypeProjectItem)
        return;
    m_ProjectItems.clear();
    m_strProjectItemKind = kind;
    // The filter may carry a fixed choice after a bar: ".txt;.csv|(none)" gives the extensions
    // ".txt;.csv" and a list that starts with "(none)". Fields after the second are ignored.
    const QStringList fields = filter.split(QLatin1Char('|'));
    m_strFileFilter = fields.value(0).toLower();
    if (fields.size() > 1)
        m_ProjectItems << fields.at(1); // a fixed first choice
    // Without a host the list holds the fixed choice at most.
    IDispatch *app = m_collection->applicationDispatch();
    if (!app)
        return;
    try {
        const ComPtr<IDispatch> project = dispatchGet(app, QStringLiteral("ActiveProject")).toDispatch();
        if (!project)
            return;
        // Kinds are compared as text without regard to case, since GUID strings may differ in the
        // case of their hex digits.
        const bool isFileKind = kind.compare(GUID_ProjectItemKindFile.toString(), Qt::CaseInsensitive) == 0;
        // Remembers how long the list was before the search, so that a fixed choice is not
        // mistaken for a found item. Connections is walked only if Items gave no match, and
        // MessageFilters only if neither did.
        const qsizetype fixed = m_ProjectItems.size();
        auto visit = [&](IDispatch *item) {
            if (dispatchGet(item, QStringLiteral("Kind")).toString().compare(kind, Qt::CaseInsensitive) != 0)
                return;
            const QString name = dispatchGet(item, QStringLiteral("Name")).toString();
            // The extension keeps its dot and is lower-cased like the filter: "a.b.TXT" gives
            // ".txt", which is then searched for in the filter text. A file name without a dot
            // passes only when the filter is empty, and items of other kinds are not filtered by
            // extension.
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot >= 0 ? name.mid(dot).toLower() : QString();
            if (!isFileKind || m_strFileFilter.isEmpty() || (!extension.isEmpty() && m_strFileFilter.contains(extension)))
                m_ProjectItems << name;
        };
        walkItems(dispatchGet(project.get(), QStringLiteral("Items")).toDispatch().get(), visit);
        if (m_ProjectItems.size() == fixed)
            walkItems(dispatchGet(project.get(), QStringLiteral("Connections")).toDispatch().get(), visit);
        if (m_ProjectItems.size() == fixed)
            walkItems(dispatchGet(project.get(), QStringLiteral("MessageFilters")).toDispatch().get(), visit);
    } catch (const Exception &) {
        // A host or project that cannot answer leaves the list as it is.
    }
}

// ---- TProperties ---------------------------------------------------------

TProperties::TProperties(QObject *parent, IDispatch *app, const TypeLib *appTypeLib,
                         const TypeLib *objectTypeLib, const QString &objectName,
                         const QString &objectType, SetEvent enumProperties)
    : TAutoIntfObjectEx(appTypeLib, IID_IVTProperties), OnEnumProperties(std::move(enumProperties)),
      m_parent(parent), m_pApp(app), m_pTypeLib(objectTypeLib ? objectTypeLib : appTypeLib),
      m_strObjectName(objectName), m_strObjectType(objectType)
{
    setCountedObject(true);
    m_ShowPropertiesDialogHint = ZentGetResourceString(Properties_ShowPropertiesDialogHint);
    // Without a given name, the parent's own "name" property supplies it, provided it is a string.
    // Only its index is kept, and ObjectName reads the text on each call, so a renamed object
    // shows its new name.
    if (objectName.isEmpty() && parent) {
        const int i = findPublished(parent->metaObject(), QStringLiteral("name"));
        if (i >= 0 && parent->metaObject()->property(i).metaType().id() == QMetaType::QString)
            m_nameProperty = i;
    }
    if (objectType.isEmpty() && parent)
        m_strObjectType = stripFirstLetter(parent->metaObject()->className());
}

TProperties::~TProperties()
{
    // The rows go before the parent, because they may be bound to it.
    Clear();
    if (m_fOwnsParent)
        delete m_parent;
}

// The published name goes first; m_strObjectName serves sets that were given a name or whose
// parent has no suitable property.
QString TProperties::ObjectName()
{
    if (m_parent && m_nameProperty >= 0)
        return m_parent->metaObject()->property(m_nameProperty).read(m_parent).toString();
    return m_strObjectName;
}

ComPtr<IVTProperty> TProperties::Item(const Variant &index)
{
    // The rows are created on first access, so building a set costs little until a client asks for
    // an item.
    if (m_items.isEmpty())
        EnumProperties();
    const VARTYPE vt = index.vt();
    int position = 0;
    QString name;
    if (vt == VT_I2 || vt == VT_I4) {
        position = index.toInt();
    } else if (vt == VT_BSTR) {
        name = index.toString();
    } else if (vt == (VT_BYREF | VT_VARIANT)) {
        Variant text;
        if (FAILED(index.changeType(text, VT_BSTR)))
            return nullptr;
        // Referenced text is a position when it reads as a nonzero integer: "3" means the third
        // row, while "Size" and "0" are looked up as names. A plain VT_BSTR skips this test, so
        // there "3" is a name.
        bool ok = false;
        const int n = text.toString().trimmed().toInt(&ok);
        if (ok && n != 0)
            position = n;
        else
            name = text.toString();
    } else {
        return nullptr;
    }
    // A null name marks a lookup by position, which throws when it is out of range. The message
    // carries the zero-based index: Item(5) in a set of 4 rows reports 4. An unknown name gives
    // null instead of an exception.
    if (name.isNull()) {
        if (position < 1 || position > m_items.size())
            throw Exception(ZentFormat(Properties_ListIndexError, {position - 1}));
        return ComPtr<IVTProperty>(m_items.at(position - 1));
    }
    return ComPtr<IVTProperty>(Find(name));
}

ComPtr<IUnknown> TProperties::NewEnum()
{
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTProperties *>(this), m_items).get());
}

HRESULT TProperties::QueryInterface(const IID &iid, void **object)
{
    // This interface is implemented by the member m_second and not by a base class, so it is
    // answered here. The reference is counted on the set itself, since m_second lives inside it
    // and must not outlive it.
    if (object && iid == IID_IVTProperties2) {
        *object = static_cast<IVTProperties2 *>(&m_second);
        AddRef();
        return S_OK;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

bool TProperties::ShowPropertiesDialog()
{
    bool res = false;
    if (OnShowPropertiesDialog)
        OnShowPropertiesDialog(this, res);
    return res;
}

void TProperties::EnumProperties()
{
    // The handler fills the set by calling Add. The test for an empty set keeps it from adding the
    // rows twice, and a handler that adds none is asked again on the next access.
    if (m_items.isEmpty() && OnEnumProperties)
        OnEnumProperties(this);
}

TProperty *TProperties::Add(QObject *object, const QString &category, const QString &fullName,
                            const QString &displayName, const QString &help, VtPropertyType type,
                            const QString &data1, const QString &filter)
{
    // Without an object the row is bound to the set's parent. If that is null as well, only a row
    // of kind None can be added, because the other kinds need a published property.
    QObject *bound = object ? object : m_parent;
    auto *prop = new TProperty(this, bound, type, fullName);
    // Owns the row until it is complete. Each fail() below throws, and the guard then frees the
    // row and leaves m_items as it was.
    std::unique_ptr<TProperty> guard(prop);
    prop->m_strCategory = category;
    prop->m_strDisplayName = displayName;
    prop->m_strHelp = help;
    // A None row skips the checks, so it can serve as a heading that has no property behind it.
    if (type != vtPropertyTypeNone) {
        const QString cls = bound ? QString::fromLatin1(bound->metaObject()->className()) : QString();
        const int dot = fullName.indexOf(QLatin1Char('.'));
        // For "Font.Size" the object must publish a property "Font" that holds a QObject; the row
        // is then bound to that object and its short name "Size" is looked up there. The
        // sub-object is read once, so the row stays with it even if the owner later returns
        // another.
        if (dot >= 0 && bound) {
            const QString part = fullName.left(dot);
            const int i = findPublished(bound->metaObject(), part);
            QObject *sub = i >= 0 ? bound->metaObject()->property(i).read(bound).value<QObject *>() : nullptr;
            if (!sub)
                fail(Properties_ObjectPropertyNotFound, {part, cls});
            bound = sub;
            prop->m_object = sub;
        }
        const QString propName = prop->m_strName;
        const QString boundClass = bound ? QString::fromLatin1(bound->metaObject()->className()) : QString();
        const int i = bound ? findPublished(bound->metaObject(), propName) : -1;
        if (i < 0)
            fail(Properties_NoPublishedProperty, {propName, boundClass});
        const QMetaProperty meta = bound->metaObject()->property(i);
        if (!meta.isReadable())
            fail(Properties_NoGetProc, {boundClass, propName});
        // Detection gives only Bool, Integer, Int64, Float or String. Kinds that carry more
        // meaning, such as Enum, Color or FileName, have to be named by the caller.
        if (type == vtPropertyTypeUnknown) {
            const VtPropertyType detected = kindOf(meta);
            if (detected == vtPropertyTypeNone)
                fail(Properties_UnsupportedType, {boundClass, propName});
            prop->m_type = detected;
        }
        prop->m_fPut = meta.isWritable();
        // AsString switches on m_type, so the detected kind must be in place before this call.
        prop->m_strValue = prop->AsString();
        // The meaning of data1 depends on the kind: the GUID of an enumeration for an Enum row,
        // the kind of project item for a ProjectItem row. Other kinds ignore it.
        if (!data1.isEmpty()) {
            if (prop->m_type == vtPropertyTypeEnum)
                prop->applyEnumGuid(GUID::fromString(data1));
            else if (prop->m_type == vtPropertyTypeProjectItem)
                prop->SetProjectItemKind(data1, filter);
        }
    }
    if (type == vtPropertyTypeFont) {
        // Tests the object passed in and not the parent used in its place, so a font row needs an
        // explicit automation object.
        auto *automation = dynamic_cast<TAutoIntfObjectExBase *>(object);
        if (!automation)
            fail(Properties_NoFontObject, {fullName});
        IUnknown *font = nullptr;
        // QueryInterface has already counted a reference for the caller, and attach takes it over
        // without counting a second one. An object without the font interface leaves m_pFont empty
        // and raises no error.
        if (SUCCEEDED(automation->dispatch()->QueryInterface(IID_IVTFont, reinterpret_cast<void **>(&font))))
            prop->m_pFont = ComPtr<IUnknown>::attach(font);
    } else if (type == vtPropertyTypeFileName) {
        prop->m_strFileFilter = filter;
    }
    m_items.append(guard.release());
    return prop;
}

TProperty *TProperties::Add(TProperty *copyOf)
{
    // The short name is enough because the source row is already bound to the sub-object:
    // "Font.Size" is added as "Size" on the font. Limits, edit button settings and callbacks are
    // not carried over.
    return Add(copyOf->object(), copyOf->Category(), copyOf->shortName(), copyOf->DisplayName(),
               copyOf->Help(), copyOf->Type(), copyOf->EnumGUID());
}

TProperty *TProperties::AddObject(QObject *object, TProperties *objectProps, const QString &category,
                                  const QString &name, const QString &displayName, const QString &help,
                                  VtPropertyType type)
{
    // Held for the call: a fresh counted set is freed when this returns.
    ComPtr<IVTProperties> hold(objectProps);
    // The first row heads the group and the members hang below it through m_parent. A member is
    // added as "Font.Size" on the same object, so Add resolves "Font" again; the object must
    // therefore publish a property with the given name that holds the sub-object.
    TProperty *first = Add(object, category, name, displayName, help, type);
    for (int i = 0; i < objectProps->Count(); ++i) {
        TProperty *member = objectProps->at(i);
        TProperty *sub = Add(object, member->Category(), name + QLatin1Char('.') + member->shortName(),
                             member->DisplayName(), member->Help(), member->Type());
        sub->m_parent = first;
        // Add knows nothing of limits or edit buttons, so they are copied by hand; a new field of
        // this sort needs a line here.
        sub->m_vMin = member->m_vMin;
        sub->m_vMax = member->m_vMax;
        sub->m_fHasEditButton = member->m_fHasEditButton;
        sub->m_strEditButtonCaption = member->m_strEditButtonCaption;
        sub->m_strEditButtonHint = member->m_strEditButtonHint;
        sub->OnButtonClick = member->OnButtonClick;
        // The member's set may know enumerations this one does not.
        if (member->Type() == vtPropertyTypeEnum && !member->enumGuid().isNull())
            sub->applyEnumGuid(member->enumGuid(), member->enumTypeLib());
    }
    return first;
}

ComPtr<IProperty> TProperties::AddProperty(QObject *object, const QString &category, const QString &fullName,
                                           const QString &displayName, const QString &help, VtPropertyType type)
{
    return ComPtr<IProperty>(Add(object, category, fullName, displayName, help, type));
}

ComPtr<IProperty> TProperties::AddObjectProperties(QObject *object, IVTProperties *props, const QString &category,
                                                   const QString &fullName, const QString &displayName,
                                                   const QString &help, VtPropertyType type)
{
    ComPtr<IVTProperties> hold(props);
    TProperty *first = Add(object, category, fullName, displayName, help, type);
    // A null set is allowed and gives the heading row alone.
    const int32_t count = props ? props->Count() : 0;
    for (int32_t i = 1; i <= count; ++i) {
        // The members are reached through their interface, so Item counts from 1 here, while at()
        // in AddObject counts from 0. Edit button settings are not copied on this path.
        ComPtr<IVTProperty> member = props->Item(Variant(i));
        if (!member)
            continue;
        TProperty *sub = Add(object, member->Category(), fullName + QLatin1Char('.') + member->Name(),
                             member->DisplayName(), member->Help(), member->Type());
        sub->m_parent = first;
        sub->m_vMin = member->Min();
        sub->m_vMax = member->Max();
        // Only the GUID is taken over, not a library as in AddObject, so the enumeration must be
        // described in this set's own type library for the row to list its members.
        if (member->Type() == vtPropertyTypeEnum)
            if (ComPtr<IProperty> p = member.as<IProperty>())
                sub->setEnumGUID(p->EnumGUID());
    }
    return ComPtr<IProperty>(first);
}

void TProperties::AddSubProperties(QObject *object, IVTProperty *prop, IVTProperties *props)
{
    if (!prop || !props)
        return;
    ComPtr<IVTProperties> hold(props);
    // The owner is found by name, since prop arrives as an interface and the new rows need the
    // TProperty behind it. The comparison respects case, and among rows of the same name the last
    // one wins. Without an owner nothing is added.
    TProperty *owner = nullptr;
    for (TProperty *p : std::as_const(m_items))
        if (p->Name() == prop->Name())
            owner = p;
    if (!owner)
        return;
    const int32_t count = props->Count();
    for (int32_t i = 1; i <= count; ++i) {
        ComPtr<IVTProperty> member = props->Item(Variant(i));
        if (!member)
            continue;
        // The prefix is the other set's object name, and Add resolves it on the given object,
        // which must publish a property of that name.
        TProperty *sub = Add(object, member->Category(), props->ObjectName() + QLatin1Char('.') + member->Name(),
                             member->DisplayName(), member->Help(), member->Type());
        sub->m_parent = owner;
        sub->m_vMin = member->Min();
        sub->m_vMax = member->Max();
    }
}

void TProperties::AddBoundSubProperties(TProperty *parent, TProperties &props)
{
    // The set passed in must not be this one: Add appends to m_items, which would disturb the loop
    // that walks the other set's rows.
    ComPtr<IVTProperties> hold(&props);
    const QString prefix = props.ObjectName() + QLatin1Char('.');
    for (TProperty *member : std::as_const(props.m_items)) {
        // The member's object is already the one that has the property, so the row is added by its
        // short name; with the prefix, Add would look for a sub-object on it. The full name is put
        // on afterwards and does not change the lookup, which uses m_strName.
        TProperty *sub = Add(member->object(), member->Category(), member->shortName(), member->DisplayName(),
                             member->Help(), member->Type());
        sub->m_strFullName = prefix + member->shortName();
        sub->m_parent = parent;
        sub->m_vMin = member->m_vMin;
        sub->m_vMax = member->m_vMax;
    }
}

TProperty *TProperties::Find(const QString &fullName) const
{
    const int i = FindIndex(fullName);
    return i >= 0 ? m_items.at(i) : nullptr;
}

int TProperties::FindIndex(const QString &fullName) const
{
    // Add does not refuse duplicate names, so the first match in the current order wins, and Sort
    // can change which one that is.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->Name().compare(fullName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void TProperties::Clear()
{
    qDeleteAll(m_items);
    // An empty set is enumerated again by the next Item call, so Clear also serves to have the
    // rows rebuilt.
    m_items.clear();
}

void TProperties::Sort()
{
    // The stable sort keeps rows with equal display names in the order they were added. Positions
    // change, so a number used with Item before the sort may mean another row afterwards.
    std::stable_sort(m_items.begin(), m_items.end(), [](TProperty *a, TProperty *b) {
        return a->DisplayName().compare(b->DisplayName(), Qt::CaseInsensitive) < 0;
    });
}

void TProperties::NotifyAllChanged()
{
    // Runs the callbacks that follow a write without writing, and without PropertyChange. The loop
    // walks m_items itself, so a callback must not add or remove rows.
    for (TProperty *p : std::as_const(m_items)) {
        if (p->OnChanged)
            p->OnChanged(p);
        PropertyChanged(p);
    }
}

void TProperties::SetAllReadOnly()
{
    // Affects the rows present now; a row added later takes its state from the property again.
    for (TProperty *p : std::as_const(m_items))
        p->setWritable(false);
}

namespace {
// One counter serves all sets, so a change begun on one makes ChangeOpen true for the others as
// well.
int s_openChanges = 0; // main thread only, as the window's edits are
} // namespace

bool TProperties::ChangeOpen() { return s_openChanges > 0; }

void TProperties::BeginChangeProperties()
{
    // Counted before the handler runs, and in EndChangeProperties after it, so both handlers see
    // ChangeOpen return true. Nested changes add up: two begins and one end leave it open.
    ++s_openChanges;
    if (OnBeginChangeProperties)
        OnBeginChangeProperties(this);
}

void TProperties::EndChangeProperties()
{
    if (OnEndChangeProperties)
        OnEndChangeProperties(this);
    // An end without a begin stays at 0; at -1 the next begin would only reach 0 and ChangeOpen
    // would miss that change.
    s_openChanges = std::max(0, s_openChanges - 1);
}

void TProperties::PropertyChange(TProperty *property)
{
    if (OnPropertyChange)
        OnPropertyChange(property);
}

void TProperties::PropertyChanged(TProperty *property)
{
    if (OnPropertyChanged)
        OnPropertyChanged(property);
}
