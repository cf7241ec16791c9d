/*
 * Carries out clone, delete and name checks for a tree node against the model: the node's kind
 * picks the model call, and for most kinds whatever depended on the object is validated
 * afterwards. The tree itself is not touched, so a caller acts on the returned pointer or flag.
 * The kinds differ by operation: keys and message signals can be deleted but not cloned, and the
 * name check leaves it to the label functions to say which kinds have a name.
 */
#include "symedit/ui/dialogs/ItemCommands.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/LabelRename.h"

namespace symedit {

bool IsDeletableKind(TNodeKind kind)
{
    switch (kind) {
    case nkEnum: case nkSymbol: case nkMux: case nkVariable: case nkVirtualVar: case nkMsgKey: case nkMacroKey:
    case nkSignal: case nkMsgSignal: return true;
    default: return false;
    }
}

// The result is untyped, so the caller has to cast it back to the class that belongs to
// node.Kind(). When the model returns no copy, validation is skipped and the null is passed on.
void *CloneNodeObject(TAppSymbols &model, const TTreeNodeData &node)
{
    const int format = model.FormatVersionAsInt();
    switch (node.Kind()) {
    case nkEnum: {
        TEnum *copy = model.CloneEnum(node._ObjectAsEnum());
        if (copy)
            copy->ValidateData();
        return copy;
    }
    case nkSymbol: {
        TSymbol *copy = model.CloneSymbol(node._ObjectAsSymbol());
        if (copy) {
            copy->ValidateData(format);
            // The source is validated as well as the copy, here through its multiplexers and in
            // the next case as the multiplexer itself.
            node._ObjectAsSymbol()->Multiplexors().Validate(format);
        }
        return copy;
    }
    case nkMux: {
        TMultiplexor *copy = model.CloneMultiplexer(node._ObjectAsMultiplexer());
        if (copy) {
            copy->ValidateData(format);
            node._ObjectAsMultiplexer()->ValidateData(format);
        }
        return copy;
    }
    case nkVariable:
    case nkVirtualVar: {
        TVariable *copy = model.CloneVariable(node._ObjectAsVariable());
        if (copy)
            copy->ValidateData(format);
        return copy;
    }
    case nkSignal: {
        TSignal *copy = model.CloneSignal(node._ObjectAsSignal());
        if (copy)
            copy->ValidateData(format);
        return copy;
    }
    default: return nullptr;
    }
}

bool DeleteNodeObject(TAppSymbols &model, const TTreeNodeData &node, int siblingIndex)
{
    if (!node._Object())
        return false;
    const int format = model.FormatVersionAsInt();
    // With a count of 3, indexes 0 to 2 pass, while 3 and -1 are refused. Only kinds held in a
    // model-wide list use this test; multiplexers, variables and message signals are deleted
    // through their parent and ignore siblingIndex.
    auto within = [&](int count) { return siblingIndex >= 0 && siblingIndex < count; };
    switch (node.Kind()) {
    case nkEnum:
        if (!within(model.Enums().Count()))
            return false;
        model.DeleteEnum(node._ObjectAsEnum());
        return true;
    case nkSymbol:
        if (!within(model.Count()))
            return false;
        model.Delete(node._ObjectAsSymbol());
        model.Validate();
        return true;
    case nkMux: {
        TMultiplexor *m = node._ObjectAsMultiplexer();
        // Read before the delete, because m may be gone by the time its symbol is validated.
        TSymbol *s = m->ParentSymbol();
        if (!s)
            return false;
        s->Multiplexors().Delete(m);
        s->ValidateData(format);
        return true;
    }
    case nkVariable: {
        TVariable *v = node._ObjectAsVariable();
        TMultiplexor *m = v->ParentMultiplexer();
        if (!v->Parent() || !v->Parent()->Delete(v))
            return false;
        if (m)
            m->ValidateData(format);
        return true;
    }
    case nkVirtualVar:
        if (!within(model.VirtualVariables().Count()) || !model.VirtualVariables().Delete(node._ObjectAsVariable()))
            return false;
        model.Validate();
        return true;
    case nkMsgKey:
        return within(model.Keys().MessageCount()) && model.Keys().DeleteMessageKey(node._ObjectAsMsgKey());
    case nkMacroKey:
        return within(model.Keys().MacroCount()) && model.Keys().DeleteMacroKey(node._ObjectAsMacroKey());
    case nkSignal: {
        TSignal *s = node._ObjectAsSignal();
        if (!within(model.Signals().Count()))
            return false;
        // The placements go while the signal still exists, so that none is left referring to a
        // deleted signal.
        model.RemoveMessageSignals(s);
        if (!model.Signals().Delete(s))
            return false;
        model.Validate();
        return true;
    }
    case nkMsgSignal: {
        TMessageSignal *m = node._ObjectAsMessageSignal();
        TMultiplexor *mux = m->ParentMultiplexer();
        if (!m->Parent() || !m->Parent()->Delete(m))
            return false;
        if (mux)
            mux->ValidateData(format);
        return true;
    }
    default: return false;
    }
}

// The guards come first because CheckLabelName uses the object without testing it; they leave name
// as it was typed.
bool RejectNewName(const TTreeNodeData *node, QString &name)
{
    if (!node || !node->_Object() || LabelNameTag(node->Kind()) < 0)
        return true;
    if (CheckLabelName(*node, name).isEmpty())
        return false;
    name = RenamedNodeText(*node);
    // RenamedNodeText gives a symbol's name with its CAN ID part, which does not belong in a name
    // field, so the bare name replaces it.
    if (node->Kind() == nkSymbol)
        name = node->_ObjectAsSymbol()->Name();
    return true;
}

} // namespace symedit
