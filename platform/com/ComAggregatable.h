#pragma once
// Opt-in aggregation for a counted object: ComAggregatable<Base> wraps any
// class whose QueryInterface, AddRef and Release are the object's own
// (ComObject<...>, TAutoObjectEx<...>) so that another object, the outer
// one, can take it in as a part of itself.
//
// The rules are COM's:
//  - aggregateInto(outer) hands out the non-delegating unknown. It keeps the
//    object's own reference count and answers the object's interfaces; the
//    outer holds it (and only it) and releases it when the outer goes.
//  - From then on the IUnknown methods of every other interface of the object
//    go to the outer: QueryInterface answers what the outer answers (asking
//    for IID_IUnknown gives the outer's identity), AddRef and Release move
//    the outer's count. An interface the non-delegating unknown hands out is
//    therefore a reference on the outer, and the object lives as long as the
//    outer holds its non-delegating unknown.
//  - The outer is not counted by the object (the outer owns the object; a
//    reference back would be a cycle).
// Without aggregateInto the object behaves exactly as Base does.
//
// A class factory makes such an object for an outer only when asked for
// IID_IUnknown (ClassFactory.h, TComServer::ClassEntry::createAggregated).

#include "platform/com/Unknown.h"

#include <cassert>

template <class Base>
class ComAggregatable : public Base
{
public:
    using Base::Base;

    // Makes the object a part of outer (not null) and returns its
    // non-delegating unknown, with no reference taken. Call once, right after
    // construction and before any reference to the object is handed out.
    IUnknown *aggregateInto(IUnknown *outer)
    {
        assert(outer && !m_outer);
        m_outer = outer;
        return &m_inner;
    }
    // The controlling unknown when aggregated, else null.
    IUnknown *outerUnknown() const { return m_outer; }

    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        return m_outer ? m_outer->QueryInterface(iid, object) : Base::QueryInterface(iid, object);
    }
    uint32_t AddRef() override { return m_outer ? m_outer->AddRef() : Base::AddRef(); }
    uint32_t Release() override { return m_outer ? m_outer->Release() : Base::Release(); }

private:
    // The outer's handle on the object: IID_IUnknown is itself, every other
    // interface comes from Base and is counted through the delegating AddRef.
    class NonDelegatingUnknown final : public IUnknown
    {
    public:
        explicit NonDelegatingUnknown(ComAggregatable &owner) : m_owner(owner) {}

        HRESULT QueryInterface(const IID &iid, void **object) override
        {
            if (!object)
                return E_POINTER;
            *object = nullptr;
            if (iid == IID_IUnknown) {
                *object = static_cast<IUnknown *>(this);
                AddRef();
                return S_OK;
            }
            return m_owner.Base::QueryInterface(iid, object);
        }
        uint32_t AddRef() override { return m_owner.Base::AddRef(); }
        // The last release frees the object, this member with it.
        uint32_t Release() override { return m_owner.Base::Release(); }

    private:
        ComAggregatable &m_owner;
    };

    NonDelegatingUnknown m_inner{*this};
    IUnknown *m_outer = nullptr;
};
