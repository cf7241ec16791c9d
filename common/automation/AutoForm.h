#pragma once
// TAutoForm: a window form that is at the same time an automation object.
// Two QObjects cannot be one object, so the automation object is the form's
// face, a TAutoFormFace kept in the form's slot, and the form answers for it:
//  - uncounted (after every constructor): the form's owner frees it, and a
//    script that still holds the face afterwards gets RPC_E_DISCONNECTED
//    instead of reaching a freed form;
//  - counted: the face's references are the form's (the face hands AddRef
//    and Release to the form) and the last Release frees the form.
// Free may be called on any thread: off the main thread the form is queued
// for deletion on the main thread and the caller returns at once, so it
// never waits for the main thread and cannot deadlock against it.

#include "common/AutomationSlot.h"
#include "common/automation/ComObjEx.h"

#include <QString>

#include <atomic>

class QWidget;

class TAutoForm
{
public:
    // form: this object as a widget (the descendant passes itself).
    explicit TAutoForm(QWidget *form) : m_form(form) {}
    // Disconnects the face.
    virtual ~TAutoForm() { m_face.reset(); }
    TAutoForm(const TAutoForm &) = delete;
    TAutoForm &operator=(const TAutoForm &) = delete;

    QWidget *Form() const { return m_form; }
    // The slot of the face; the descendant makes the face on first demand.
    TAutomationSlot &Face() { return m_face; }
    // The face's IDispatch (no reference taken); nothing before it was made.
    IDispatch *Dispatch() const;

    bool CountedObject() const { return m_fCountedObject.load(); }
    void SetCountedObject(bool counted) { m_fCountedObject.store(counted); }
    // 1 and no change while uncounted; counted: the new count, and the last
    // release frees the form (through Free, so on the main thread).
    uint32_t ObjAddRef();
    uint32_t ObjRelease();
    int32_t RefCount() const { return m_RefCount.load(); }

    // Nothing for nullptr; at once on the main thread, else queued there.
    static void Free(TAutoForm *form);

    // What a class of forms tells about itself; descendants override.
    virtual QString GetIdent() const { return {}; }
    virtual QString GetObjectKind() const { return {}; }
    virtual bool AreMultipleInstancesAllowed() const { return true; }
    QString Kind() const { return GetObjectKind(); }

private:
    QWidget *m_form;
    TAutomationSlot m_face;
    std::atomic<bool> m_fCountedObject {false};
    std::atomic<int32_t> m_RefCount {0};
};

// The automation face of a form for the typed interfaces Intfs. While its
// form is counted, its references are the form's.
template <class... Intfs>
class TAutoFormFace : public TAutoIntfObjectEx<Intfs...>
{
    using Base = TAutoIntfObjectEx<Intfs...>;

public:
    uint32_t AddRef() override { return followsForm() ? m_owner->ObjAddRef() : Base::AddRef(); }
    uint32_t Release() override { return followsForm() ? m_owner->ObjRelease() : Base::Release(); }
    TAutoForm *Owner() const { return this->isDisconnected() ? nullptr : m_owner; }

protected:
    TAutoFormFace(TAutoForm *owner, const TypeLib *typeLib, const IID &dispIntf)
        : Base(typeLib, dispIntf), m_owner(owner)
    {
    }

private:
    // Once disconnected the form is gone (or going): the face counts alone.
    bool followsForm() const { return m_owner && !this->isDisconnected() && m_owner->CountedObject(); }
    TAutoForm *m_owner;
};
