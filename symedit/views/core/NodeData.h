#pragma once
// What an Item Navigator node, an Elements row or a Symbols Insight row shows: its kind and
// the model object (not owned). The typed views reinterpret the same pointer without a kind
// check; callers ask the kind first (TSymbolHelper does).

#include "symedit/model/SymTypes.h"

namespace symedit {

class TEnum;
class TSymbol;
class TMultiplexor;
class TVariable;
class TSignal;
class TCustomSignal;
class TMessageSignal;
class TMessageKey;
class TMacroKey;

class TObjectData
{
public:
    TObjectData(int kind, void *object) : m_nKind(kind), m_pObject(object) {}
    virtual ~TObjectData() = default;

    int KindAsInt() const { return m_nKind; }
    void *_Object() const { return m_pObject; }
    TEnum *_ObjectAsEnum() const { return static_cast<TEnum *>(m_pObject); }
    TSymbol *_ObjectAsSymbol() const { return static_cast<TSymbol *>(m_pObject); }
    TMultiplexor *_ObjectAsMultiplexer() const { return static_cast<TMultiplexor *>(m_pObject); }
    TVariable *_ObjectAsVariable() const { return static_cast<TVariable *>(m_pObject); }
    TSignal *_ObjectAsSignal() const { return static_cast<TSignal *>(m_pObject); }
    TCustomSignal *_ObjectAsCustomSignal() const { return static_cast<TCustomSignal *>(m_pObject); }
    TMessageSignal *_ObjectAsMessageSignal() const { return static_cast<TMessageSignal *>(m_pObject); }
    TMessageKey *_ObjectAsMsgKey() const { return static_cast<TMessageKey *>(m_pObject); }
    TMacroKey *_ObjectAsMacroKey() const { return static_cast<TMacroKey *>(m_pObject); }
    // Elements of the model, not the category roots.
    bool IsSortableObject() const;

private:
    int m_nKind;
    void *m_pObject;
};

class TTreeNodeData : public TObjectData
{
public:
    TTreeNodeData(int kind, void *object) : TObjectData(kind, object) {}
    TTreeNodeData(TNodeKind kind, void *object) : TObjectData(int(kind), object) {}
    // The stored kind when it lies in 0..16, else nkNone.
    TNodeKind Kind() const { return KindAsInt() >= 0 && KindAsInt() <= 16 ? TNodeKind(KindAsInt()) : nkNone; }
};

} // namespace symedit
