/*
 * Carries out member access, assignment and For Each on whatever object a script holds, and makes
 * the script's own objects callable from outside through IDispatch. Each access tries three kinds
 * of target in turn: an instance of a script class, a native engine object, and last any other
 * object, reached through hostInvoke(). The first two are recognised by a private interface id and
 * called directly, without DISPIDs or variants. An empty member name stands for the default member
 * throughout. Failures travel as ScriptError inside the engine and are turned from and into
 * HRESULT and EXCEPINFO at the IDispatch border.
 */
#include "platform/script/ScriptObjects.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/EnumVariant.h"
#include "platform/script/ScriptConvert.h"

namespace vbs {

namespace {

constexpr GUID kInstanceIID = "{6B1E3C52-9A47-4E1D-8F3B-2C5D7A9E0B11}"_guid;
constexpr GUID kNativeIID = "{6B1E3C52-9A47-4E1D-8F3B-2C5D7A9E0B12}"_guid;

const void *classKey(IDispatch *d)
{
    return *reinterpret_cast<void *const *>(d); // the object's vtable: one per class
}

// Turns a failed call into a ScriptError and does not return. The object's own description comes
// first, then the engine's text for the number, then the system text for the HRESULT.
[[noreturn]] void raiseHostFailure(HRESULT hr, const EXCEPINFO &info, const QString &name)
{
    if (hr == DISP_E_EXCEPTION) {
        // An object may report an exception without a failing scode; E_FAIL then keeps the error
        // from looking like success.
        const HRESULT code = FAILED(info.scode) ? info.scode : E_FAIL;
        ScriptError e(errorNumberOfHResult(code), info.bstrDescription, info.bstrSource);
        if (e.description.isEmpty())
            e.description = errorText(e.number).isEmpty() ? hresultText(code) : errorText(e.number);
        e.helpFile = info.bstrHelpFile;
        e.helpContext = int32_t(info.dwHelpContext);
        throw e;
    }
    const int32_t n = errorNumberOfHResult(hr);
    // These errors concern the member itself, so the message carries its name.
    if (n == ErrNoMember || n == ErrWrongArgs || n == ErrTypeMismatch || n == ErrArgNotOptional)
        raiseNamed(n, name);
    ScriptError e(n, errorText(n).isEmpty() ? hresultText(hr) : QString());
    throw e;
}

// Copies the values out of the argument list, so a native member that assigns to an element
// changes this vector and not the script's variable.
std::vector<Value> plainArgs(ArgList &args)
{
    std::vector<Value> out;
    out.reserve(size_t(args.count));
    for (int i = 0; i < args.count; ++i)
        out.push_back(args.at(i));
    return out;
}

Value nativeCall(Frame &f, NativeObject *n, const QString &lname, ArgList &args, const Value *put)
{
    // Arguments given to a member that takes none belong to its result. If keys is such a member,
    // d.Keys(1) first fetches the array and then takes element 1 from it.
    if (args.count && !put && !n->takesArguments(lname)) {
        std::vector<Value> none;
        const Value v = n->call(lname, none, nullptr);
        return defaultGet(f, v, args);
    }
    std::vector<Value> plain = plainArgs(args);
    return n->call(lname, plain, put);
}

// The engine's own objects answer a private interface that hands out the
// object itself (no reference taken), and IUnknown and IDispatch.
HRESULT queryEngineObject(void *self, IDispatch *dispatch, const IID &privateIid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    // self goes out as a bare void pointer, so it must have exactly the type that the matching
    // from() casts back to. As no reference is added, the caller must not release it and may use
    // it only while the object is held elsewhere.
    if (iid == privateIid) {
        *object = self;
        return S_OK;
    }
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = dispatch;
        dispatch->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The engine object behind object, or null.
void *engineObjectOf(IUnknown *object, const IID &privateIid)
{
    void *p = nullptr;
    return object && SUCCEEDED(object->QueryInterface(privateIid, &p)) ? p : nullptr;
}

} // namespace

void raiseNamed(int32_t number, const QString &name)
{
    throw ScriptError::named(number, name);
}

// Returns a reference into the array, so it can be read or assigned. It is valid only while the
// array lives and keeps its size.
Value &arrayElement(ScriptArray *a, ArgList &args)
{
    // Up to eight dimensions are indexed from the stack; only larger counts need the vector.
    int32_t fixed[8];
    std::vector<int32_t> more;
    int32_t *idx = fixed;
    if (args.count > 8) {
        more.resize(size_t(args.count));
        idx = more.data();
    }
    for (int i = 0; i < args.count; ++i) {
        const Value &v = args.at(i);
        // Null gets its own error before the conversion to a number is tried.
        if (v.isNull())
            raise(ErrInvalidNull);
        idx[i] = toLong(v);
    }
    return a->at(idx, args.count);
}

// The call site remembers one lookup, the last class seen and its DISPID, so a loop over objects
// of one class asks for the name once. A site that alternates between two classes looks it up each
// time.
DISPID hostDispid(IDispatch *d, const MemberSite &site)
{
    const void *key = classKey(d);
    if (site.typeKey == key && site.dispid != DISPID_UNKNOWN)
        return site.dispid;
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = d->GetIDsOfNames(GUID_NULL, &site.name, 1, 0, &id);
    if (FAILED(hr) || id == DISPID_UNKNOWN)
        raiseNamed(ErrNoMember, site.name);
    // Reached only after success, so a failed lookup is not remembered and is tried again next
    // time.
    site.typeKey = key;
    site.dispid = id;
    return id;
}

// Calls a foreign object. Arguments that are script variables go by reference through a holder
// variant, the others by value, and the value of an assignment comes last.
Value hostInvoke(IDispatch *d, DISPID id, uint16_t flags, ArgList &args, const QString &name, const Value *putValue)
{
    const int n = args.count;
    // Sized once and never grown, because vargs keeps pointers to its elements until the call is
    // over.
    std::vector<Variant> holders(static_cast<size_t>(n));
    QList<Variant> vargs;
    vargs.reserve(n + (putValue ? 1 : 0));
    for (int i = 0; i < n; ++i) {
        if (Value *r = args.ref(i)) {
            holders[size_t(i)] = r->toVariant();
            vargs.append(Variant::byRef(&holders[size_t(i)]));
        } else {
            vargs.append(args.value(i).toVariant());
        }
    }
    if (putValue)
        vargs.append(putValue->toVariant());
    Variant result;
    EXCEPINFO info;
    uint32_t argErr = 0;
    const HRESULT hr = tryDispatchInvoke(d, id, flags, vargs, &result, &info, &argErr);
    // Out arguments travel back into the script's variables.
    for (int i = 0; i < n; ++i) {
        if (Value *r = args.ref(i)) {
            if (!(holders[size_t(i)] == r->toVariant()))
                *r = Value::fromVariant(holders[size_t(i)]);
        }
    }
    if (FAILED(hr))
        raiseHostFailure(hr, info, name);
    return Value::fromVariant(result);
}

// The kinds are tried from the engine's own to the foreign. Foreign members are invoked as method
// and property read at once, since obj.Name(1) in a script does not tell which one is meant.
Value objectGet(Frame &f, const Value &obj, const MemberSite &site, ArgList &args)
{
    IDispatch *d = obj.rawObject();
    if (!d)
        raiseNamed(ErrObjectRequired, site.name);
    if (ClassInstance *inst = ClassInstance::from(d))
        return inst->get(f, site.lname, args);
    if (NativeObject *n = NativeObject::from(d))
        return nativeCall(f, n, site.lname, args, nullptr);
    const DISPID id = hostDispid(d, site);
    try {
        return hostInvoke(d, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, site.name);
    } catch (const ScriptError &e) {
        // obj.Prop(i) on a property without parameters indexes the property's value
        if (e.number != ErrWrongArgs || args.count == 0)
            throw;
    }
    ArgList none;
    const Value v = hostInvoke(d, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, site.name);
    // A plain value cannot be indexed, so the original complaint about the arguments is raised
    // after all.
    if (!v.isObject() && !v.isArray())
        raiseNamed(ErrWrongArgs, site.name);
    return defaultGet(f, v, args);
}

void objectPut(Frame &f, const Value &obj, const MemberSite &site, ArgList &args, const Value &v, bool set)
{
    IDispatch *d = obj.rawObject();
    if (!d)
        raiseNamed(ErrObjectRequired, site.name);
    // The value goes on unresolved together with the set flag, because put() still has to choose
    // between the Let and Set procedures.
    if (ClassInstance *inst = ClassInstance::from(d))
        return inst->put(f, site.lname, args, v, set);
    // Without Set, an object on the right side stands for the value of its default member.
    const Value value = set ? v : (v.isObject() ? defaultValue(v) : v);
    if (NativeObject *n = NativeObject::from(d)) {
        nativeCall(f, n, site.lname, args, &value);
        return;
    }
    hostInvoke(d, hostDispid(d, site), set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, args, site.name, &value);
}

Value defaultGet(Frame &f, const Value &obj, ArgList &args)
{
    if (obj.isArray())
        return arrayElement(obj.rawArray(), args);
    IDispatch *d = obj.rawObject();
    // Nothing is an object that is not set, while a number or string in this place is a type
    // mismatch.
    if (!d)
        raise(obj.isObject() ? ErrObjectNotSet : ErrTypeMismatch);
    if (ClassInstance *inst = ClassInstance::from(d))
        return inst->get(f, QString(), args);
    if (NativeObject *n = NativeObject::from(d))
        return nativeCall(f, n, QString(), args, nullptr);
    return hostInvoke(d, DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, QStringLiteral("(default)"));
}

void defaultPut(Frame &f, const Value &obj, ArgList &args, const Value &v, bool set)
{
    IDispatch *d = obj.rawObject();
    if (!d)
        raise(obj.isObject() ? ErrObjectNotSet : ErrTypeMismatch);
    if (ClassInstance *inst = ClassInstance::from(d))
        return inst->put(f, QString(), args, v, set);
    const Value value = set ? v : (v.isObject() ? defaultValue(v) : v);
    if (NativeObject *n = NativeObject::from(d)) {
        nativeCall(f, n, QString(), args, &value);
        return;
    }
    hostInvoke(d, DISPID_VALUE, set ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, args,
               QStringLiteral("(default)"), &value);
}

// Calls body for each item until it returns false. An array, a native object and a foreign
// collection each have their own walk; script class instances cannot be walked.
void forEachItems(Frame &, const Value &coll, const std::function<bool(Value &)> &body)
{
    if (coll.isArray()) {
        const Value hold = coll; // later writes to the variable copy the array, this walk keeps its own
        ScriptArray *a = hold.rawArray();
        // The lock marks the array as being walked. It must be undone on every way out, so the
        // catch block repeats the decrement before passing the error on.
        ++a->locks;
        try {
            for (int64_t i = 0; i < a->count(); ++i) {
                // A copy, so assigning to the loop variable does not change the array.
                Value item = a->flat(i);
                if (!body(item))
                    break;
            }
        } catch (...) {
            --a->locks;
            throw;
        }
        --a->locks;
        return;
    }
    IDispatch *d = coll.rawObject();
    if (!d)
        raise(coll.isObject() ? ErrObjectRequired : ErrNotCollection);
    if (NativeObject *n = NativeObject::from(d)) {
        // The items are collected before the first call of body, so a loop that removes keys from
        // the dictionary it walks still sees all the keys present at the start.
        std::vector<Value> items;
        if (!n->items(items))
            raise(ErrNotCollection);
        for (Value &item : items)
            if (!body(item))
                break;
        return;
    }
    if (ClassInstance::from(d))
        raise(ErrNotCollection);
    ArgList none;
    Value e;
    try {
        e = hostInvoke(d, DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, QStringLiteral("_NewEnum"));
    } catch (const ScriptError &err) {
        // These errors only say that the object offers no enumerator, so the script is told that
        // it is not a collection. Other failures are passed on as they are.
        if (err.number == ErrNoMember || err.number == ErrWrongArgs || err.number == ErrInvalidCall)
            raise(ErrNotCollection);
        throw;
    }
    IUnknown *u = e.rawUnknown();
    IEnumVARIANT *en = nullptr;
    if (!e.isObject() || !u || FAILED(u->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void **>(&en))) || !en)
        raise(ErrNotCollection);
    ComPtr<IEnumVARIANT> hold(en);
    en->Release(); // the ComPtr took its own reference
    while (true) {
        Variant v;
        uint32_t fetched = 0;
        const HRESULT hr = en->Next(1, &v, &fetched);
        if (FAILED(hr))
            raiseHostFailure(hr, EXCEPINFO(), QStringLiteral("_NewEnum"));
        // The end is told by the fetched count and not by the return code, as S_FALSE is not a
        // failure.
        if (fetched == 0)
            break;
        Value item = Value::fromVariant(v);
        if (!body(item))
            break;
    }
}

// ---- script class instances

ClassInstance::ClassInstance(std::shared_ptr<ClassDef> c) : cls(std::move(c))
{
    fields.resize(cls->fieldNames.size());
    // Fields with bounds were declared as arrays and get a fixed-size array now; the rest stay
    // Empty. The list of bounds may be shorter than the list of fields.
    for (size_t i = 0; i < cls->fieldBounds.size() && i < fields.size(); ++i) {
        if (!cls->fieldBounds[i].empty()) {
            auto *a = new ScriptArray(cls->fieldBounds[i]);
            a->fixedSize = true;
            fields[i] = Value::array(a);
        }
    }
}

ClassInstance *ClassInstance::from(IUnknown *object)
{
    return static_cast<ClassInstance *>(engineObjectOf(object, kInstanceIID)); // no reference taken
}

HRESULT ClassInstance::QueryInterface(const IID &iid, void **object)
{
    return queryEngineObject(this, static_cast<IDispatch *>(this), kInstanceIID, iid, object);
}

uint32_t ClassInstance::Release()
{
    // Terminate may take and drop references to its own object. Once m_dying is set, a count that
    // reaches zero again returns here and does not start a second destruction.
    if (--m_refs > 0 || m_dying)
        return m_refs;
    m_dying = true;
    Runtime *rt = cls->runtime;
    if (rt && cls->terminate && !rt->terminating) {
        // The procedure runs on a live object, so it gets one reference for that time.
        m_refs = 1;
        std::vector<Value> none;
        try {
            rt->callFromHost(*cls->terminate, none, this);
        } catch (const ScriptError &) {
            // an error in Terminate is not the releasing code's error
        }
        m_refs = 0;
    }
    delete this;
    return 0;
}

HRESULT ClassInstance::GetTypeInfoCount(uint32_t *count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT ClassInstance::GetTypeInfo(uint32_t, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT ClassInstance::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids)
{
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < count; ++i) {
        const QString l = names[i].toLower();
        const auto it = cls->members.find(l);
        const qsizetype pos = cls->memberOrder.empty() ? -1 : qsizetype(std::find(cls->memberOrder.begin(), cls->memberOrder.end(), l) - cls->memberOrder.begin());
        // Only the first name can be a member; the names after it would be named arguments, which
        // are not supported. Private members are reported as unknown.
        if (i == 0 && it != cls->members.end() && it->isPublic && pos >= 0 && pos < qsizetype(cls->memberOrder.size())) {
            // The DISPID is the place in memberOrder plus 1, since 0 is DISPID_VALUE and marks the
            // default member. The second member gets 2, and Invoke subtracts the 1 again.
            ids[i] = l == cls->defaultMember ? DISPID_VALUE : DISPID(pos + 1);
        } else {
            ids[i] = DISPID_UNKNOWN;
            hr = DISP_E_UNKNOWNNAME;
        }
    }
    return hr;
}

HRESULT ClassInstance::Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                              EXCEPINFO *excepInfo, uint32_t *)
{
    Runtime *rt = cls->runtime;
    if (!rt)
        return E_UNEXPECTED;
    QString lname;
    if (dispid == DISPID_VALUE)
        lname = cls->defaultMember;
    else if (dispid >= 1 && size_t(dispid) <= cls->memberOrder.size())
        lname = cls->memberOrder[size_t(dispid - 1)];
    else
        return DISP_E_MEMBERNOTFOUND;
    if (lname.isEmpty())
        return DISP_E_MEMBERNOTFOUND;
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const uint32_t cArgs = params ? params->cArgs : 0;
    const uint32_t positional = cArgs - (isPut ? 1 : 0);
    std::vector<Value> values;
    // COM passes arguments last to first, with the assigned value in front. For obj.P(1, 2) = 9,
    // rgvarg holds 9, 2, 1, and values becomes 1, 2.
    for (uint32_t i = 0; i < positional; ++i)
        values.push_back(Value::fromVariant(params->rgvarg[cArgs - 1 - i]));
    try {
        Frame top;
        top.rt = rt;
        top.me = this;
        ArgList a;
        a.resize(int(values.size()));
        // The list refers to the elements of values, so what the procedure writes to its
        // parameters lands there and can be copied back below. values must not grow from here on.
        for (int i = 0; i < a.count; ++i)
            a.ref(i) = &values[size_t(i)];
        if (isPut) {
            put(top, lname, a, Value::fromVariant(params->rgvarg[0]), flags & DISPATCH_PROPERTYPUTREF);
        } else {
            const Value r = get(top, lname, a);
            if (result)
                *result = r.toVariant();
        }
        // by-reference arguments of the caller see what the procedure wrote
        for (uint32_t i = 0; i < positional; ++i) {
            Variant &arg = params->rgvarg[cArgs - 1 - i];
            if (arg.isByRef())
                arg.assignRef(values[i].toVariant());
        }
        return S_OK;
    } catch (const ScriptError &e) {
        if (excepInfo) {
            excepInfo->scode = errorHResult(e.number);
            excepInfo->bstrDescription = e.description;
            excepInfo->bstrSource = e.source;
        }
        return DISP_E_EXCEPTION;
    }
}

const ClassDef::Member &ClassInstance::member(Frame &f, const QString &lname) const
{
    const QString &key = lname.isEmpty() ? cls->defaultMember : lname;
    const auto it = cls->members.find(key);
    if (key.isEmpty() || it == cls->members.end())
        raise(lname.isEmpty() ? ErrNoMember : ErrNoMember);
    // Private is meant per class, not per instance: code running in one instance may use the
    // private members of another instance of the same class.
    if (!it->isPublic && !(f.me && f.me->cls == cls))
        raiseNamed(ErrNoMember, lname);
    return *it;
}

Value ClassInstance::get(Frame &f, const QString &lname, ArgList &args)
{
    const ClassDef::Member &m = member(f, lname);
    Runtime &rt = *cls->runtime;
    ClassInstance *self = this;
    if (m.field >= 0) {
        // Works on a copy, so the value stays valid if the indexed access runs script code that
        // assigns to this field.
        const Value v = fields[size_t(m.field)];
        if (args.count == 0)
            return v;
        return defaultGet(f, v, args);
    }
    const Procedure *p = m.method ? m.method : m.get;
    if (!p)
        raiseNamed(ErrNoMember, lname);
    // the object stays alive while its procedure runs
    Value keep = Value::object(self);
    return rt.call(f, *p, args, self);
}

void ClassInstance::put(Frame &f, const QString &lname, ArgList &args, const Value &v, bool set)
{
    const ClassDef::Member &m = member(f, lname);
    Runtime &rt = *cls->runtime;
    if (m.field >= 0) {
        Value &slot = fields[size_t(m.field)];
        if (args.count == 0) {
            // Set needs an object on the right side; a plain assignment takes any value.
            if (set && !v.isObject())
                raise(ErrObjectRequired);
            slot = set ? v : (v.isObject() ? defaultValue(v) : v);
            return;
        }
        if (slot.isArray()) {
            // Writes the element in place, through mutableArray() and not rawArray(), because a
            // running For Each may share the array.
            Value &el = arrayElement(slot.mutableArray(), args);
            el = set ? v : (v.isObject() ? defaultValue(v) : v);
            return;
        }
        defaultPut(f, slot, args, v, set);
        return;
    }
    // Set looks only for a Property Set procedure and does not fall back to Property Let.
    const Procedure *p = set ? (m.set ? m.set : nullptr) : (m.let ? m.let : nullptr);
    if (!p && !set && m.set && v.isObject())
        p = m.set;
    if (!p)
        raiseNamed(ErrIllegalAssign, lname);
    // A property procedure takes the assigned value as its last parameter, so obj.P(1, 2) = 9
    // calls it with 1, 2, 9. References are passed on as references, so the procedure can still
    // write to the caller's index variables.
    ArgList all;
    all.resize(args.count + 1);
    for (int i = 0; i < args.count; ++i) {
        if (args.ref(i))
            all.ref(i) = args.ref(i);
        else
            all.value(i) = args.value(i);
    }
    all.value(args.count) = set ? v : (v.isObject() ? defaultValue(v) : v);
    Value keep = Value::object(this);
    rt.call(f, *p, all, this);
}

// ---- native objects

NativeObject *NativeObject::from(IUnknown *object)
{
    return static_cast<NativeObject *>(engineObjectOf(object, kNativeIID)); // no reference taken
}

HRESULT NativeObject::QueryInterface(const IID &iid, void **object)
{
    return queryEngineObject(this, static_cast<IDispatch *>(this), kNativeIID, iid, object);
}

uint32_t NativeObject::Release()
{
    // Kept in a local variable, since m_refs is gone after the delete.
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT NativeObject::GetTypeInfoCount(uint32_t *count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT NativeObject::GetTypeInfo(uint32_t, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT NativeObject::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids)
{
    const QStringList members = memberNames();
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < count; ++i) {
        // The name is lowered before the search, so memberNames() has to list lower-case names.
        // Their order defines the DISPIDs: in the dictionary, "add" is 1 and "count" is 8.
        const qsizetype pos = members.indexOf(names[i].toLower());
        ids[i] = pos < 0 ? DISPID_UNKNOWN : DISPID(pos + 1);
        if (pos < 0)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT NativeObject::Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                             EXCEPINFO *excepInfo, uint32_t *)
{
    const QStringList members = memberNames();
    QString lname;
    if (dispid == DISPID_NEWENUM)
        return DISP_E_MEMBERNOTFOUND;
    // For DISPID_VALUE the name stays empty, which call() takes as the default member.
    if (dispid != DISPID_VALUE) {
        if (dispid < 1 || dispid > members.size())
            return DISP_E_MEMBERNOTFOUND;
        lname = members[dispid - 1];
    }
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    const uint32_t cArgs = params ? params->cArgs : 0;
    const uint32_t positional = cArgs - (isPut ? 1 : 0);
    // These are converted copies, and nothing is copied back afterwards, so a caller's
    // by-reference arguments keep their values here, unlike in ClassInstance::Invoke.
    std::vector<Value> values;
    for (uint32_t i = 0; i < positional; ++i)
        values.push_back(Value::fromVariant(params->rgvarg[cArgs - 1 - i]));
    try {
        Value put;
        if (isPut)
            put = Value::fromVariant(params->rgvarg[0]);
        const Value r = call(lname, values, isPut ? &put : nullptr);
        // The value call() returns for an assignment is dropped.
        if (result && !isPut)
            *result = r.toVariant();
        return S_OK;
    } catch (const ScriptError &e) {
        if (excepInfo) {
            excepInfo->scode = errorHResult(e.number);
            excepInfo->bstrDescription = e.description;
            excepInfo->bstrSource = e.source;
        }
        return DISP_E_EXCEPTION;
    }
}

} // namespace vbs
