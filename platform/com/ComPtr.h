#pragma once
// Owning interface pointer: AddRef on copy, Release on reset. The one way the
// suite holds interface references, so that no reference leaks on an
// exception path.

#include "platform/com/Unknown.h"

#include <QMetaType>

#include <utility>

template <class T>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference of p (AddRef).
    ComPtr(T *p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr &o) : ComPtr(o.m_p) {}
    ComPtr(ComPtr &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U *, T *>>>
    ComPtr(const ComPtr<U> &o) : ComPtr(static_cast<T *>(o.get()))
    {
    }
    ~ComPtr() { reset(); }

    ComPtr &operator=(const ComPtr &o)
    {
        ComPtr(o).swap(*this);
        return *this;
    }
    ComPtr &operator=(ComPtr &&o) noexcept
    {
        ComPtr(std::move(o)).swap(*this);
        return *this;
    }
    ComPtr &operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Adopts a reference the caller already owns (no AddRef), as an out
    // parameter of QueryInterface or CreateInstance hands it over.
    static ComPtr attach(T *p)
    {
        ComPtr r;
        r.m_p = p;
        return r;
    }
    T *detach() { return std::exchange(m_p, nullptr); }

    void reset()
    {
        if (T *p = std::exchange(m_p, nullptr))
            p->Release();
    }
    void swap(ComPtr &o) noexcept { std::swap(m_p, o.m_p); }

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    T &operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Out-parameter slot: releases the current reference first.
    T **put()
    {
        reset();
        return &m_p;
    }
    void **putVoid() { return reinterpret_cast<void **>(put()); }

    // QueryInterface for U; empty when the object does not implement it.
    template <class U>
    ComPtr<U> as() const
    {
        ComPtr<U> r;
        if (m_p)
            m_p->QueryInterface(iidOf<U>(), r.putVoid());
        return r;
    }

    friend bool operator==(const ComPtr &a, const ComPtr &b) { return a.m_p == b.m_p; }
    friend bool operator==(const ComPtr &a, std::nullptr_t) { return a.m_p == nullptr; }

private:
    T *m_p = nullptr;
};

// QueryInterface with an owned result; empty for a null pointer or when the
// interface is missing.
template <class U, class T>
ComPtr<U> queryInterface(T *p)
{
    ComPtr<U> r;
    if (p)
        p->QueryInterface(iidOf<U>(), r.putVoid());
    return r;
}

// Two interface pointers name the same object when their IUnknowns match.
bool sameObject(IUnknown *a, IUnknown *b);

// Records that the meta types named comPtrName (ComPtr<I>) and pointerName
// (I*) hold interface iid.
void registerInterfaceNames(const char *comPtrName, const char *pointerName, const IID &iid);

// The names only, as Qt spells them: building the meta types themselves
// here, in every unit that includes an interface header, cost some 40 ms
// of compile per interface and unit; the late binding finds a type by its
// name when it first meets it.
template <class I>
int registerInterfaceType()
{
    registerInterfaceNames(QtPrivate::QMetaTypeForType<ComPtr<I>>::getName(),
                           QtPrivate::QMetaTypeForType<I *>::getName(), iidOf<I>());
    return 0;
}
