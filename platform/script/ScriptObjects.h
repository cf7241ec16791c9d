#pragma once
// Objects as scripts use them: member calls on host objects through
// IDispatch (dispids cached per call site), instances of script classes
// (reached directly, and offered to hosts through IDispatch), and the
// engine's own objects (Err, RegExp and its matches).

#include "platform/script/ScriptAst.h"

#include <QStringList>

namespace vbs {

// Calls member site of object obj; args are by reference where they are variables.
Value objectGet(Frame &f, const Value &obj, const MemberSite &site, ArgList &args);
void objectPut(Frame &f, const Value &obj, const MemberSite &site, ArgList &args, const Value &v, bool set);
// obj(args): the default member (or an array element).
Value defaultGet(Frame &f, const Value &obj, ArgList &args);
void defaultPut(Frame &f, const Value &obj, ArgList &args, const Value &v, bool set);
// A host call; errors are raised as ScriptError with the host's text.
Value hostInvoke(IDispatch *d, DISPID id, uint16_t flags, ArgList &args, const QString &name,
                 const Value *putValue = nullptr);
DISPID hostDispid(IDispatch *d, const MemberSite &site);
// The elements For Each walks over.
void forEachItems(Frame &f, const Value &collection, const std::function<bool(Value &)> &body);
// Element of an array by the indices in args.
Value &arrayElement(ScriptArray *a, ArgList &args);

class ClassInstance final : public IDispatch
{
public:
    explicit ClassInstance(std::shared_ptr<ClassDef> cls);
    static ClassInstance *from(IUnknown *object); // null for other objects

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;
    HRESULT GetTypeInfoCount(uint32_t *count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid, DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;

    Value get(Frame &f, const QString &lname, ArgList &args);
    void put(Frame &f, const QString &lname, ArgList &args, const Value &v, bool set);

    std::shared_ptr<ClassDef> cls;
    std::vector<Value> fields;

private:
    const ClassDef::Member &member(Frame &f, const QString &lname) const;
    uint32_t m_refs = 0;
    bool m_dying = false;
};

// An object of the engine itself: members by name, called with values.
class NativeObject : public IDispatch
{
public:
    static NativeObject *from(IUnknown *object);

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;
    HRESULT GetTypeInfoCount(uint32_t *count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid, DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;

    // Member lname (empty: the default member); putValue for assignments.
    virtual Value call(const QString &lname, std::vector<Value> &args, const Value *putValue) = 0;
    virtual QStringList memberNames() const = 0;
    virtual QString typeName() const = 0;
    // False for a member without parameters: obj.Member(args) then applies
    // args to the member's value (its default member or its elements).
    virtual bool takesArguments(const QString &lname) const
    {
        Q_UNUSED(lname);
        return true;
    }
    // For Each: the elements; false when the object is no collection.
    virtual bool items(std::vector<Value> &) const { return false; }

protected:
    NativeObject() = default;
    virtual ~NativeObject() = default;

private:
    uint32_t m_refs = 0;
};

// The Err object of one runtime.
IDispatch *createErrObject(Runtime *rt);
// New RegExp.
IDispatch *createRegExp();
// CreateObject("Scripting.Dictionary").
IDispatch *createDictionary();

[[noreturn]] void raiseNamed(int32_t number, const QString &name);

} // namespace vbs
