/*
 * Decides by node kind whether and how a label is edited: LabelNameTag defines which kinds have a
 * name, and the other functions pick the matching object. Text goes from LabelEditorText through
 * CheckLabelName to RenamedNodeText, and the last two expect the node to hold an object.
 */
#include "symedit/ui/dialogs/LabelRename.h"

#include "symedit/model/Enums.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymHelper.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/DialogTexts.h"

namespace symedit {

bool CanEditLabel(const TTreeNodeData *node, int level)
{
    // Reusing the tag lookup means a kind becomes editable as soon as it gets a tag, so it then
    // needs a case in CheckLabelName and RenamedNodeText too.
    return node && level > 0 && node->_Object() && LabelNameTag(node->Kind()) >= 0;
}

QString LabelEditorText(const TTreeNodeData &node, const QString &nodeText)
{
    if (node.Kind() != nkSymbol || !node._Object())
        return nodeText;
    // The final 0 takes the CAN ID part off; RenamedNodeText passes 1 to put it back.
    return StripOrAppendSuffix(nodeText, GetSymbolIdCaption(*node._ObjectAsSymbol()), 0);
}

int LabelNameTag(TNodeKind kind)
{
    switch (kind) {
    case nkEnum: return 70;
    case nkSymbol: return 4;
    case nkMux: return 16;
    case nkVariable:
    case nkVirtualVar: return 28;
    case nkSignal: return 300;
    default: return -1;
    }
}

QString CheckLabelName(const TTreeNodeData &node, const QString &name)
{
    // Starts as refused, so a kind without a case gets the message. CheckNewName returns true for
    // a name it turns down.
    bool refused = true;
    switch (node.Kind()) {
    case nkEnum: refused = node._ObjectAsEnum()->CheckNewName(name); break;
    case nkSymbol: refused = node._ObjectAsSymbol()->CheckNewName(name); break;
    case nkMux: refused = node._ObjectAsMultiplexer()->CheckNewName(name); break;
    case nkVariable:
    case nkVirtualVar: refused = node._ObjectAsVariable()->CheckNewName(name); break;
    case nkSignal: refused = node._ObjectAsSignal()->CheckNewName(name); break;
    default: break;
    }
    return refused ? ZentGetResourceString(Localize_SElementExists) : QString();
}

QString RenamedNodeText(const TTreeNodeData &node)
{
    switch (node.Kind()) {
    case nkEnum: return node._ObjectAsEnum()->Name();
    case nkSymbol: {
        const TSymbol *s = node._ObjectAsSymbol();
        return StripOrAppendSuffix(s->Name(), GetSymbolIdCaption(*s), 1);
    }
    case nkMux: return node._ObjectAsMultiplexer()->Name();
    case nkVariable:
    case nkVirtualVar: return node._ObjectAsVariable()->Name();
    case nkSignal: return node._ObjectAsSignal()->Name();
    default: return QString();
    }
}

} // namespace symedit
