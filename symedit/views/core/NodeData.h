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

#include <QString>

#include <functional>

namespace symedit {

// A row of the Symbols Insight list: the navigator kinds, and 16 assigned signals, 20
// multiplexers and 21 variables (categories), 30 commands (category), 31 a command (object:
// the window's action), 32 recent files (category), 33 a recent file (object: its path as a
// QString).
class TListItemData : public TObjectData
{
public:
    TListItemData(int kind, void *object);

    // The stored kind when it is 0..16, 20, 21 or 30..33, else 0.
    int GetKind() const;
    bool IsCategory() const { return m_fIsCategory; }
    bool IsExpanded() const { return m_fIsExpanded; }
    // Ignored unless the row is a category.
    void SetIsExpanded(bool on)
    {
        if (m_fIsCategory)
            m_fIsExpanded = on;
    }
    bool IsHidden() const { return m_fIsHidden; }
    void SetIsHidden(bool on) { m_fIsHidden = on; }
    bool Showing() const { return m_fShowing; }
    void SetShowing(bool on) { m_fShowing = on; }
    void *_ObjectAsAction() const { return _Object(); }
    QString _ObjectAsString() const;

    QString Caption() const;
    QString Description() const;
    // "%s (%s)" of caption and description, or the caption alone.
    QString DisplayCaption() const;

    // The window's commands: (action, description wanted) -> the caption or description text.
    using TActionText = std::function<QString(void *action, bool description)>;
    static void SetActionText(TActionText text);

private:
    bool m_fIsExpanded = false;
    bool m_fIsHidden = false;
    bool m_fIsCategory = false;
    bool m_fShowing = false;
};

} // namespace symedit
