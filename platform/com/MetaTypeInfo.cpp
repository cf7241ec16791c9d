/*
 * Makes the public properties and methods of QObject classes callable by name and DISPID, using
 * Qt's meta-object data. A table built once per class maps case-folded names and ids to members,
 * and is shared between threads under a mutex. A call finds its member by id, and invokeMember
 * decides between reading, writing, calling a method and forwarding to the default member of a
 * returned object. Arguments and results live in Slot objects and are converted by variantToMeta
 * and metaToVariant. Exceptions thrown on the way are caught in MetaTypeInfo::invoke and become an
 * HRESULT with EXCEPINFO.
 */
#include "platform/com/MetaTypeInfo.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MetaConvert.h"
#include "platform/com/OleException.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// Everything that answers to one name. A property, the overloads of a method and the setters with
// parameters can share a member and its dispid; invokeMember chooses among them by the flags and
// the number of arguments. A property of -1 means there is none.
struct Member
{
    QString name;
    DISPID dispid = DISPID_UNKNOWN;
    int property = -1;       // absolute property index
    QList<int> methods;      // absolute method indexes, fewest parameters first
    QList<int> putMethods;   // the setter of a property with parameters (obj.Data(3) = v)
};

// The hashes hold positions in members, not pointers, because the list may move its elements while
// it grows. Once built, the table is only read.
struct MemberTable
{
    const void *data = nullptr; // identity check of the meta object (see tableFor)
    QList<Member> members;
    QHash<QString, int> byName; // case-folded name -> member
    QHash<DISPID, int> byId;
};

// Names are matched without regard to case, so every key put into byName or declared, and every
// name looked up there, has to pass through here.
QString fold(const QString &name)
{
    return name.toCaseFolded();
}

// Works in steps that build on each other: class infos give declared ids and setter names,
// properties and methods are then gathered by name, ids are handed out, and last the id index is
// filled.
std::unique_ptr<MemberTable> buildTable(const QMetaObject *mo)
{
    auto table = std::make_unique<MemberTable>();
    table->data = mo->d.data;
    QHash<QString, DISPID> declared;
    // "PutMethod:Data" = "setData": the method that takes obj.Data(i) = v as
    // setData(i, v); it is no member of its own.
    QHash<QByteArray, QString> putMethodOf;
    // The count includes inherited class infos, base classes first, so a derived class can
    // redeclare an id and its entry replaces the inherited one. "DispId:Data" with the value "5"
    // gives the member Data the id 5; 7 and 10 are the lengths of the two prefixes.
    for (int i = 0; i < mo->classInfoCount(); ++i) {
        const QMetaClassInfo ci = mo->classInfo(i);
        const QByteArray key(ci.name());
        if (key.startsWith("DispId:"))
            declared.insert(fold(QString::fromLatin1(key.mid(7))), QByteArray(ci.value()).toInt());
        else if (key.startsWith("PutMethod:"))
            putMethodOf.insert(QByteArray(ci.value()), QString::fromLatin1(key.mid(10)));
    }
    // Finds or creates the member for a name. The spelling met first becomes its public name. The
    // reference holds just until the next new member is appended, so use it at once.
    auto memberFor = [&](const QString &name) -> Member & {
        const QString key = fold(name);
        auto it = table->byName.find(key);
        if (it == table->byName.end()) {
            table->members.append(Member{name, DISPID_UNKNOWN, -1, {}, {}});
            it = table->byName.insert(key, static_cast<int>(table->members.size() - 1));
        }
        return table->members[*it];
    };
    // Starts after QObject's own properties, and the method loop below after QObject's own
    // methods; otherwise a late-bound caller could reach things like deleteLater.
    const int firstProperty = QObject::staticMetaObject.propertyCount();
    for (int i = firstProperty; i < mo->propertyCount(); ++i)
        memberFor(QString::fromLatin1(mo->property(i).name())).property = i;
    const int firstMethod = QObject::staticMetaObject.methodCount();
    for (int i = firstMethod; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.access() != QMetaMethod::Public)
            continue;
        // Leaves out signals and constructors.
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        // moc lists a method with default arguments once for each shorter form. With find(a, b =
        // 0), two entries, of 2 and 1 parameters, end up under the same name.
        if (auto put = putMethodOf.constFind(m.name()); put != putMethodOf.constEnd())
            memberFor(*put).putMethods.append(i);
        else
            memberFor(QString::fromLatin1(m.name())).methods.append(i);
    }
    // Dispids: declared ones first, then 1, 2, ... in declaration order.
    QSet<DISPID> used;
    // Declared ids are all collected before any is assigned, so the numbering below can step
    // around them.
    for (Member &m : table->members) {
        auto it = declared.constFind(fold(m.name));
        if (it != declared.constEnd()) {
            m.dispid = *it;
            used.insert(*it);
        }
    }
    DISPID next = 1;
    for (Member &m : table->members) {
        // callMethod takes the first entry that fits, so the order by parameter count decides
        // which form is called.
        std::sort(m.methods.begin(), m.methods.end(), [mo](int a, int b) {
            return mo->method(a).parameterCount() < mo->method(b).parameterCount();
        });
        if (m.dispid != DISPID_UNKNOWN)
            continue;
        // With members A, B and C where B declares 2, A gets 1, then 2 is skipped and C gets 3.
        // Properties were gathered before methods and so are numbered first.
        while (used.contains(next))
            ++next;
        m.dispid = next++;
    }
    for (qsizetype i = 0; i < table->members.size(); ++i) {
        table->byId.insert(table->members[i].dispid, static_cast<int>(i));
        // Lets callers find the enumerator under its conventional name as well as under its own.
        if (table->members[i].dispid == DISPID_NEWENUM)
            table->byName.insert(fold(QStringLiteral("_NewEnum")), static_cast<int>(i));
    }
    return table;
}

// One table per class, built on first use. A meta object of a module that
// was unloaded and replaced by another class at the same address is detected
// by its data pointer and rebuilt.
// Out parameters (references) are found by type name, so the layer's own
// types must be known by name before the first call.
void registerAutomationTypes()
{
    // A local static is initialised once, even when several threads arrive together.
    static const bool done = [] {
        qRegisterMetaType<Variant>();
        qRegisterMetaType<ComPtr<IDispatch>>();
        qRegisterMetaType<ComPtr<IUnknown>>();
        qRegisterMetaType<IDispatch *>();
        qRegisterMetaType<IUnknown *>();
        return true;
    }();
    (void)done;
}

// The lock is held while a table is built, so two threads cannot build the same one. The caller
// gets shared ownership: if the entry is replaced later, a call still running keeps its old table.
std::shared_ptr<const MemberTable> tableFor(const QMetaObject *mo)
{
    registerAutomationTypes();
    static QMutex mutex;
    static QHash<const QMetaObject *, std::shared_ptr<MemberTable>> tables;
    QMutexLocker lock(&mutex);
    auto &slot = tables[mo];
    if (!slot || slot->data != mo->d.data)
        slot = std::shared_ptr<MemberTable>(buildTable(mo));
    return slot;
}

// Storage of one argument or result in its C++ type.
class Slot
{
public:
    // Small values are built in place to spare an allocation; larger or more strictly aligned ones
    // go to the heap. m_heap records which, because the destructor must pair destruct with
    // construct and destroy with create.
    explicit Slot(QMetaType type) : m_type(type)
    {
        if (type.sizeOf() <= static_cast<qsizetype>(sizeof m_inline) && type.alignOf() <= 16) {
            m_data = type.construct(m_inline);
        } else {
            m_data = type.create();
            m_heap = true;
        }
    }
    ~Slot()
    {
        if (m_heap)
            m_type.destroy(m_data);
        else
            m_type.destruct(m_data);
    }
    // m_data may point into the object itself, so a copy would refer to the storage of another
    // Slot.
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;

    void *data() const { return m_data; }
    QMetaType type() const { return m_type; }
    // Holds the reference behind a bare interface pointer in this slot; the pointer is good for as
    // long as the Slot lives.
    ComPtr<IUnknown> keepAlive;

private:
    QMetaType m_type;
    void *m_data = nullptr;
    bool m_heap = false;
    alignas(16) unsigned char m_inline[48];
};

// Reference parameters have no meta type of their own; they are found by
// name, with the fixed-width integer names the interfaces use mapped to
// Qt's names for the same types.
QMetaType outParameterType(const QByteArray &name)
{
    static const QHash<QByteArray, QMetaType> fixedWidth = {
        {"int8_t", QMetaType::fromType<qint8>()},     {"uint8_t", QMetaType::fromType<quint8>()},
        {"int16_t", QMetaType::fromType<qint16>()},   {"uint16_t", QMetaType::fromType<quint16>()},
        {"int32_t", QMetaType::fromType<qint32>()},   {"uint32_t", QMetaType::fromType<quint32>()},
        {"int64_t", QMetaType::fromType<qint64>()},   {"uint64_t", QMetaType::fromType<quint64>()},
        {"VARIANT_BOOL", QMetaType::fromType<qint16>()}};
    auto it = fixedWidth.constFind(name);
    return it != fixedWidth.constEnd() ? *it : QMetaType::fromName(name);
}

// Call it from within a catch block, while the exception is still current. An object that
// implements SafeCallHandler translates the exception itself; for others the general handler does
// so with errorIID.
HRESULT failWithException(QObject *object, const IID &errorIID, EXCEPINFO *excepInfo)
{
    HRESULT hr;
    if (auto *handler = dynamic_cast<SafeCallHandler *>(object))
        hr = handler->SafeCallException();
    else
        hr = handleSafeCallException(errorIID);
    // Without an EXCEPINFO the translated code is returned directly. With one, the code goes into
    // scode and the caller sees DISP_E_EXCEPTION.
    if (!excepInfo)
        return hr;
    // The error information stays set for callers that ask for it instead.
    *excepInfo = EXCEPINFO();
    excepInfo->scode = hr;
    ComPtr<IErrorInfo> info;
    // GetErrorInfo also succeeds with S_FALSE when there is nothing to fetch, hence the test for
    // S_OK. Fetching clears the thread's error object, which is why it is set again below.
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        info->GetSource(&excepInfo->bstrSource);
        info->GetDescription(&excepInfo->bstrDescription);
        info->GetHelpFile(&excepInfo->bstrHelpFile);
        info->GetHelpContext(&excepInfo->dwHelpContext);
        SetErrorInfo(0, info.get());
    }
    // Fills in a general text for the code where no description came along; a silent abort keeps
    // its empty one.
    if (excepInfo->bstrDescription.isEmpty() && hr != E_SILENT_ABORT)
        excepInfo->bstrDescription = hresultText(hr);
    return DISP_E_EXCEPTION;
}

// Runs the getter even when result is null, and leaves result alone when the type cannot be
// converted. The index is absolute, counted with the base classes.
HRESULT readProperty(QObject *object, int index, Variant *result)
{
    const QMetaProperty prop = object->metaObject()->property(index);
    Slot value(prop.metaType());
    int status = -1;
    // The argument layout Qt uses for reading a property: the getter's value is written to the
    // first entry, here directly into the Slot.
    void *argv[] = {value.data(), nullptr, &status};
    QMetaObject::metacall(object, QMetaObject::ReadProperty, index, argv);
    Variant v;
    if (!metaToVariant(value.type(), value.data(), v))
        return DISP_E_BADVARTYPE;
    if (result)
        *result = std::move(v);
    return S_OK;
}

// Converts before calling the setter, so a value that does not fit leaves the property as it was.
// A borrowed interface pointer is held by the Slot until the return; a setter that keeps it needs
// its own reference.
HRESULT writeProperty(QObject *object, int index, const Variant &value, uint32_t *argErr)
{
    const QMetaProperty prop = object->metaObject()->property(index);
    if (!prop.isWritable())
        return DISP_E_MEMBERNOTFOUND;
    Slot slot(prop.metaType());
    HRESULT hr = variantToMeta(value, slot.type(), slot.data(), &slot.keepAlive);
    if (FAILED(hr)) {
        // The new value is rgvarg[0], hence argument 0.
        if (argErr)
            *argErr = 0;
        return hr == DISP_E_BADVARTYPE ? DISP_E_TYPEMISMATCH : hr;
    }
    int status = -1;
    int writeFlags = 0;
    void *argv[] = {slot.data(), nullptr, &status, &writeFlags};
    QMetaObject::metacall(object, QMetaObject::WriteProperty, index, argv);
    return S_OK;
}

// args is in declaration order, the reverse of rgvarg; cArgs is needed to translate positions back
// for argErr. All arguments are converted before the method runs, so a bad one means it is not
// called at all.
HRESULT callMethod(QObject *object, const Member &member, QList<Variant> &args,
                   uint32_t cArgs, Variant *result, uint32_t *argErr)
{
    const QMetaObject *mo = object->metaObject();
    // Trailing missing arguments are left to the method's default values.
    qsizetype given = args.size();
    while (given > 0 && args[given - 1].isMissing())
        --given;
    int chosen = -1;
    // A form fits when it takes all given arguments and no more than were passed. For f(1,
    // missing) that is 1 to 2 parameters: a one-parameter form wins, and otherwise a two-parameter
    // form sees the missing argument. Forms with equal counts are not told apart by type; the
    // first one is taken.
    for (int index : member.methods) {
        const int n = mo->method(index).parameterCount();
        if (n >= given && n <= args.size()) {
            chosen = index;
            break;
        }
    }
    if (chosen < 0)
        return DISP_E_BADPARAMCOUNT;
    const QMetaMethod method = mo->method(chosen);
    const int n = method.parameterCount();
    // A deque, because growing it at the end does not move its elements: argv holds pointers into
    // them, and a Slot can be neither copied nor moved.
    std::deque<Slot> values;
    // Qt expects the return value at index 0 and the parameters from 1 on. Index 0 stays null for
    // a void method.
    std::vector<void *> argv(static_cast<size_t>(n) + 1, nullptr);
    const QMetaType returnType = method.returnMetaType();
    if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        values.emplace_back(returnType);
        argv[0] = values.back().data();
    }
    const int variantId = qMetaTypeId<Variant>();
    for (int i = 0; i < n; ++i) {
        QMetaType type = method.parameterMetaType(i);
        if (!type.isValid() && method.parameterTypeName(i).endsWith('&'))
            type = outParameterType(method.parameterTypeName(i).chopped(1));
        if (!type.isValid())
            return DISP_E_BADVARTYPE;
        values.emplace_back(type);
        Slot &slot = values.back();
        const Variant &arg = args[i];
        // A missing argument can be passed on only as a Variant, which is able to express it;
        // other types have no such value.
        if (arg.isMissing() && type.id() != variantId)
            return DISP_E_PARAMNOTOPTIONAL;
        const HRESULT hr = variantToMeta(arg, type, slot.data(), &slot.keepAlive);
        if (FAILED(hr)) {
            // Turns the position back into an index of rgvarg, which is stored last argument
            // first: with 3 arguments, the first one (i = 0) is reported as 2.
            if (argErr)
                *argErr = cArgs - 1 - static_cast<uint32_t>(i);
            return hr == DISP_E_BADVARTYPE ? DISP_E_TYPEMISMATCH : hr;
        }
        argv[static_cast<size_t>(i) + 1] = slot.data();
    }
    // Runs the method directly on the calling thread. An exception leaves through here to
    // MetaTypeInfo::invoke, and the slots release their values on the way.
    QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, chosen, argv.data());
    // Out parameters travel back to by-reference arguments.
    size_t slotIndex = argv[0] ? 1 : 0;
    // values starts with the return slot if there is one, so slotIndex runs one ahead of i in that
    // case.
    for (int i = 0; i < n; ++i, ++slotIndex) {
        // moc drops the '&' of const references, so a name that still ends with it belongs to a
        // parameter the method may change. An argument passed by value has nowhere to receive the
        // result.
        if (!method.parameterTypeName(i).endsWith('&') || !args[i].isByRef())
            continue;
        Variant out;
        if (metaToVariant(values[slotIndex].type(), values[slotIndex].data(), out))
            args[i].assignRef(out);
    }
    if (result) {
        *result = Variant();
        if (argv[0] && !metaToVariant(returnType, argv[0], *result))
            return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// A put is dealt with first, since its named argument would be refused for other calls. The
// remaining order matters too: a property without arguments comes before methods of the same name,
// and methods before the default member of a property's object.
HRESULT invokeMember(QObject *object, const Member &member, uint16_t flags, DISPPARAMS *params,
                     Variant *result, uint32_t *argErr)
{
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const uint32_t cArgs = params ? params->cArgs : 0;
    const uint32_t cNamed = params ? params->cNamedArgs : 0;
    if (cArgs && !params->rgvarg)
        return E_INVALIDARG;
    if (isPut) {
        if (cArgs == 0)
            return DISP_E_BADPARAMCOUNT;
        // The value of a put may be marked with the one name DISPID_PROPERTYPUT; a put without
        // named arguments is accepted as well.
        if (cNamed > 1 || (cNamed == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
            return DISP_E_NONAMEDARGS;
        if (cArgs > 1 && !member.putMethods.isEmpty()) {
            // The parameters in order, the value (rgvarg[0]) last.
            QList<Variant> args;
            // For obj.Data(3) = v, rgvarg is {v, 3} and args becomes {3, v}, matching setData(3,
            // v). The loop stops at 1 because index 0 is the value.
            for (uint32_t i = cArgs - 1; i >= 1; --i)
                args.append(params->rgvarg[i]);
            args.append(params->rgvarg[0]);
            // A copy whose methods are the setters lets callMethod pick and call one without a
            // path of its own.
            Member setter = member;
            setter.methods = member.putMethods;
            return callMethod(object, setter, args, cArgs, nullptr, argErr);
        }
        if (member.property < 0 || cArgs != 1)
            return DISP_E_MEMBERNOTFOUND;
        return writeProperty(object, member.property, params->rgvarg[0], argErr);
    }
    if (cNamed)
        return DISP_E_NONAMEDARGS;
    QList<Variant> args;
    args.reserve(cArgs);
    // rgvarg holds the last argument first: f(1, 2) arrives as {2, 1} and is turned round here.
    for (uint32_t i = 0; i < cArgs; ++i)
        args.append(params->rgvarg[cArgs - 1 - i]);
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;
    if (member.property >= 0 && args.isEmpty())
        return readProperty(object, member.property, result);
    if (!member.methods.isEmpty())
        return callMethod(object, member, args, cArgs, result, argErr);
    if (member.property >= 0) {
        // obj.Items(1) on a property without parameters: the arguments go to
        // the default member of the object the property returns.
        Variant value;
        HRESULT hr = readProperty(object, member.property, &value);
        if (FAILED(hr))
            return hr;
        if (value.valueType() != VT_DISPATCH)
            return DISP_E_BADPARAMCOUNT;
        ComPtr<IDispatch> inner = value.toDispatch();
        if (!inner)
            return DISP_E_BADPARAMCOUNT;
        EXCEPINFO info;
        // The same params go on unchanged, so an argErr set by the inner object still counts in
        // the caller's own arguments.
        hr = inner->Invoke(DISPID_VALUE, GUID_NULL, 0, flags, params, result, &info, argErr);
        // The inner error is thrown again as an exception, so that it reaches the caller by the
        // same route as one raised by this object, through failWithException.
        if (hr == DISP_E_EXCEPTION)
            throw EOleException(info.scode, info.bstrDescription, info.bstrSource,
                                info.bstrHelpFile, static_cast<int>(info.dwHelpContext));
        return hr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

// A type description without state of its own beyond the class and its IID; lookups and calls go
// to the functions of MetaTypeInfo. It keeps a plain pointer, so the meta object has to outlive
// it.
class MetaTypeInfoObject final : public ComObject<ITypeInfo>
{
public:
    MetaTypeInfoObject(const QMetaObject *mo, const IID &iid) : m_mo(mo), m_iid(iid) {}

    HRESULT GetTypeName(QString *name) override
    {
        if (!name)
            return E_POINTER;
        // The class info "Interface" supplies the published name; a class without it goes by its
        // C++ name.
        const int i = m_mo->indexOfClassInfo("Interface");
        *name = i >= 0 ? QString::fromLatin1(m_mo->classInfo(i).value())
                       : QString::fromLatin1(m_mo->className());
        return S_OK;
    }
    HRESULT GetGuid(IID *iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = m_iid;
        return S_OK;
    }
    HRESULT GetMembers(QStringList *names, QList<DISPID> *dispids) override
    {
        const auto table = tableFor(m_mo);
        const MemberTable &t = *table;
        // Either list may be null when it is not wanted. Entries are appended, so what a list
        // already holds stays, and both lists get the same order.
        for (const Member &m : t.members) {
            if (names)
                names->append(m.dispid == DISPID_NEWENUM ? QStringLiteral("_NewEnum") : m.name);
            if (dispids)
                dispids->append(m.dispid);
        }
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString *names, uint32_t count, DISPID *ids) override
    {
        return MetaTypeInfo::idsOfNames(m_mo, names, count, ids);
    }
    HRESULT Invoke(void *instance, DISPID dispid, uint16_t flags, DISPPARAMS *params,
                   Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        // The cast from void* adjusts nothing, so instance must have been passed as a QObject*,
        // not as a pointer to another base of the object.
        return MetaTypeInfo::invoke(static_cast<QObject *>(instance), m_iid, dispid, flags,
                                    params, result, excepInfo, argErr);
    }

private:
    const QMetaObject *m_mo;
    IID m_iid;
};

} // namespace

ComPtr<ITypeInfo> MetaTypeInfo::create(const QMetaObject *mo, const IID &iid)
{
    return makeComObject<MetaTypeInfoObject>(mo, iid);
}

// With names {"Data", "index"} the first id is filled in, the second becomes DISPID_UNKNOWN and
// the result is DISP_E_UNKNOWNNAME, so ids stays usable for the member even then. A count of 0
// succeeds.
HRESULT MetaTypeInfo::idsOfNames(const QMetaObject *mo, const QString *names, uint32_t count,
                                 DISPID *ids)
{
    if (count && (!names || !ids))
        return E_INVALIDARG;
    const auto table = tableFor(mo);
    const MemberTable &t = *table;
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < count; ++i) {
        // Only the first name is a member; the others would name parameters,
        // which late binding here does not support.
        auto it = i == 0 ? t.byName.constFind(fold(names[0])) : t.byName.constEnd();
        if (it == t.byName.constEnd()) {
            ids[i] = DISPID_UNKNOWN;
            hr = DISP_E_UNKNOWNNAME;
        } else {
            ids[i] = t.members[*it].dispid;
        }
    }
    return hr;
}

HRESULT MetaTypeInfo::invoke(QObject *object, const IID &errorIID, DISPID dispid, uint16_t flags,
                             DISPPARAMS *params, Variant *result, EXCEPINFO *excepInfo,
                             uint32_t *argErr)
{
    if (!object)
        return E_POINTER;
    // The table is that of the object's actual class, so the dispid must have been obtained for
    // that same class; automatic numbers can differ between a class and one derived from it.
    const auto table = tableFor(object->metaObject());
    const MemberTable &t = *table;
    auto it = t.byId.constFind(dispid);
    if (it == t.byId.constEnd())
        return DISP_E_MEMBERNOTFOUND;
    // No C++ exception may pass to a caller that expects an HRESULT, so whatever the member throws
    // ends here.
    try {
        return invokeMember(object, t.members[*it], flags, params, result, argErr);
    } catch (...) {
        return failWithException(object, errorIID, excepInfo);
    }
}

// Gives the member's own spelling, even for the enumerator that GetMembers lists as _NewEnum, and
// an empty string for an id the class does not have.
QString MetaTypeInfo::memberName(const QMetaObject *mo, DISPID dispid)
{
    const auto table = tableFor(mo);
    const MemberTable &t = *table;
    auto it = t.byId.constFind(dispid);
    return it == t.byId.constEnd() ? QString() : t.members[*it].name;
}
