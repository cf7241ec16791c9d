/*
 * Decides what the property area offers for a navigator node: its page, captions, icon, tabs,
 * commands and editable fields. The functions keep no state and change neither tree nor model;
 * they compute their answer from the node's kind, its place in the tree, the model object behind
 * it and the file format. ListTypeOf tells what a symbol's or multiplexer's list may take, and
 * NodeViewState builds the add commands on it. Callers apply the results to the controls
 * themselves.
 */
#include "symedit/ui/PageRules.h"

#include "common/ZentResourceStrings.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/NavigatorNode.h"

namespace symedit {

// Variables share a page with virtual variables, and signals with assigned signals. Kinds not
// listed get the empty page.
TPropertyPage PageOfKind(TNodeKind kind)
{
    switch (kind) {
    case nkEnums: return ppEnums;
    case nkEnum: return ppEnum;
    case nkSymbols: return ppSymbols;
    case nkSymbol: return ppSymbol;
    case nkMux: return ppMux;
    case nkVariable:
    case nkVirtualVar: return ppVariable;
    case nkVirtualVars: return ppVirtualVars;
    case nkMsgKeys: return ppMsgKeys;
    case nkMsgKey: return ppMsgKey;
    case nkMacroKeys: return ppMacroKeys;
    case nkMacroKey: return ppMacroKey;
    case nkSignals: return ppSignals;
    case nkSignal:
    case nkMsgSignal: return ppSignal;
    default: return ppEmpty;
    }
}

QString PageCaption(TPropertyPage page)
{
    // Indexed by TPropertyPage, so the entries must stay in the order of that enumeration. A page
    // added without an entry would leave a null pointer that is dereferenced below; the range
    // check excludes only the empty page and values outside the table.
    static const TResStringRec *const captions[ppCount] = {
        nullptr, &Doc_PageEnums, &Doc_PageEnum, &Doc_PageSymbols, &Doc_PageSymbol, &Doc_PageMux, &Doc_PageVariable,
        &Doc_PageVirtualVars, &Doc_PageSignals, &Doc_PageSignal, &Doc_PageMsgKeys, &Doc_PageMsgKey,
        &Doc_PageMacroKeys, &Doc_PageMacroKey};
    return page > ppEmpty && page < ppCount ? ZentGetResourceString(*captions[page]) : QString();
}

// Two kinds borrow another kind's page but need a header of their own, so they are handled before
// the page's caption is used.
QString HeaderCaption(TNodeKind kind)
{
    if (kind == nkVirtualVar)
        return ZentGetResourceString(Doc_PageVirtualVars);
    if (kind == nkMsgSignal)
        return ZentGetResourceString(Doc_PageAssignedSignal);
    return PageCaption(PageOfKind(kind));
}

// List nodes share icon 0, and both key kinds share icon 8. -1 means there is no icon for the
// kind.
int HeaderIconOfKind(int kind)
{
    switch (kind) {
    case nkEnums:
    case nkSymbols:
    case nkVirtualVars:
    case nkMsgKeys:
    case nkMacroKeys:
    case nkSignals: return 0;
    case nkEnum: return 1;
    case nkSymbol: return 2;
    case nkMux: return 3;
    case nkVariable: return 4;
    case nkVirtualVar: return 5;
    case nkSignal: return 6;
    case nkMsgSignal: return 7;
    case nkMsgKey:
    case nkMacroKey: return 8;
    default: return -1;
    }
}

// Counts carriage returns, so a bare line feed adds no line. Three lines give 60; an empty text
// still gets the minimum of 40, and four lines or more stop at 80.
int HintPanelHeight(const QString &text)
{
    const int lines = int(text.count(QLatin1Char('\r'))) + 1;
    return 20 * qBound(2, lines, 4);
}

QString HintBorderColor(bool isHint) { return isHint ? QStringLiteral("#87ceeb") : QStringLiteral("#ff0000"); }

QString ItemCountText(TNodeKind kind, int count)
{
    const TResStringRec *rec = nullptr;
    switch (kind) {
    case nkEnums: rec = &Doc_CountEnums; break;
    case nkSymbols: rec = &Doc_CountSymbols; break;
    case nkSymbol: rec = &Doc_CountSymbol; break;
    case nkMux: rec = &Doc_CountMux; break;
    case nkVirtualVars: rec = &Doc_CountVirtualVars; break;
    case nkMsgKeys: rec = &Doc_CountMsgKeys; break;
    case nkMacroKeys: rec = &Doc_CountMacroKeys; break;
    case nkSignals: rec = &Doc_CountSignals; break;
    default: return QString();
    }
    return ZentFormat(*rec, {count});
}

// A symbol without real multiplexers keeps its variables in a single multiplexer named
// EmptyMuxName(). While that one is empty the list can still go either way (stBoth); one variable
// in it makes it stOnlyVarOrSig. Any other multiplexer makes it stOnlyMux. Nodes that are neither
// symbol nor multiplexer give stNone.
TSymbolType ListTypeOf(const QTreeWidgetItem *node, int format)
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || !d->_Object())
        return stNone;
    if (d->Kind() == nkMux)
        return stOnlyVarOrSig;
    if (d->Kind() != nkSymbol)
        return stNone;
    const TSymbol *s = d->_ObjectAsSymbol();
    if (s->Multiplexors().Count() == 0)
        return stNone;
    const TMultiplexor *first = s->Multiplexors().GetMultiplexor(0);
    if (s->Multiplexors().Count() == 1 && first->Name() == EmptyMuxName()) {
        // Signals count only from kFormat60 on; in older formats the variables alone decide.
        const bool empty = first->Variables().Count() == 0 && (format < kFormat60 || first->Signals().Count() == 0);
        return empty ? stBoth : stOnlyVarOrSig;
    }
    return stOnlyMux;
}

namespace {

// The kind is tested before the object is read as a variable, so any other node simply gives
// false.
bool isJ1939Variable(const QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    return d && d->_Object() && (d->Kind() == nkVariable || d->Kind() == nkVirtualVar) &&
           d->_ObjectAsVariable()->IsJ1939();
}

} // namespace

// Starts from the defaults of TNodeViewState, adjusts them by depth in the tree, then by format
// and kind. A null node keeps the defaults.
TNodeViewState NodeViewState(const QTreeWidgetItem *node, int format)
{
    TNodeViewState st;
    if (!node)
        return st;
    const TTreeNodeData *d = NodeDataOf(node);
    const TNodeKind kind = d ? d->Kind() : nkNone;
    st.AttributesTab = kind == nkSignal;
    st.LinkedTab = kind == nkEnum || kind == nkSignal;
    // Level 0 is a root, 1 an element below it, 2 a child of that element, such as a symbol's
    // multiplexer or variable, and 3 or more an entry inside a multiplexer.
    int level = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    if (level == 0) {
        st.LayoutTab = false;
        st.DeleteAll = true;
    } else if (level == 1) {
        const TSymbolType lt = ListTypeOf(node, format);
        st.AddMultiplexer = lt != stNone;
        st.AddVariable = lt == stOnlyVarOrSig || lt == stBoth;
        st.LayoutTab = false;
        switch (kind) {
        case nkEnum: st.ElementsTab = false; break;
        case nkSymbol:
            st.LayoutTab = true;
            st.DeleteAll = true;
            break;
        case nkVirtualVar:
            st.ElementsTab = false;
            st.AttributesTab = isJ1939Variable(node);
            st.AddMultiplexer = st.AddVariable = false;
            break;
        case nkMsgKey:
        case nkMacroKey: st.ElementsTab = false; break;
        case nkSignal:
            st.ElementsTab = false;
            st.AddMultiplexer = st.AddVariable = false;
            break;
        default: break;
        }
    } else if (level == 2) {
        const QTreeWidgetItem *parent = node->parent();
        st.AddMultiplexer = ListTypeOf(parent, format) != stNone;
        st.LayoutTab = false;
        const bool parentIsSymbol = NodeDataOf(parent) && NodeDataOf(parent)->Kind() == nkSymbol;
        if (kind == nkMux) {
            st.LayoutTab = true;
            st.DeleteAll = true;
            st.AddVariable = st.AddMultiplexer;
        } else if (kind == nkVariable || kind == nkMsgSignal) {
            st.ElementsTab = false;
            st.LayoutTab = true;
            if (kind == nkVariable)
                st.AttributesTab = isJ1939Variable(node);
            // AddVariable takes the value before the next line narrows AddMultiplexer to parents
            // that are symbols.
            st.AddVariable = st.AddMultiplexer;
            st.AddMultiplexer = st.AddMultiplexer && parentIsSymbol;
        } else {
            st.AddVariable = false;
        }
    } else {
        st.AddMultiplexer = false;
        if (kind == nkVariable)
            st.AttributesTab = isJ1939Variable(node);
        st.ElementsTab = false;
        st.LayoutTab = true;
        // For an entry in a multiplexer the grandparent is the symbol, and its list type decides
        // whether more can be added.
        const QTreeWidgetItem *symbolNode = node->parent() ? node->parent()->parent() : nullptr;
        st.AddVariable = ListTypeOf(symbolNode, format) != stNone;
    }
    st.AddMsgKey = st.AddMacroKey = format == kFormat31;
    // Reads the final AddVariable, so it must stay below the level branches. The formats are
    // compared for equality: a newer format does not inherit these commands.
    st.InsertSignal = st.AddVariable && format == kFormat60;
    st.AddSignal = format == kFormat60;
    st.AddVirtualVariable = format == kFormat50;
    switch (kind) {
    case nkEnum:
    case nkSymbol:
    case nkMux:
    case nkVariable:
    case nkVirtualVar:
    case nkSignal: st.Clone = st.Rename = st.Delete = true; break;
    case nkMsgKey:
    case nkMacroKey:
    case nkMsgSignal: st.Delete = true; break;
    default: break;
    }
    // An item without node data has no kind to go by, so below the roots it gets all three
    // commands.
    if (!d && level > 0)
        st.Clone = st.Rename = st.Delete = true;
    return st;
}

TDataTypeRules DataTypeRules(int t)
{
    TDataTypeRules r;
    // A range test that depends on the order of the data type values: a type inserted between
    // dtSigned and dtDouble would get factor and offset too.
    r.FactorOffset = t >= dtSigned && t <= dtDouble;
    r.MinMax = t != dtBit && t != dtString && t != dtRaw;
    r.Enum = t != dtString && t != dtRaw;
    r.BitLength = t != dtBit && t != dtFloat && t != dtDouble;
    // Strings and raw data grow in whole bytes (8, 16, 24 bits), other types bit by bit.
    r.BitLengthStep = t == dtString || t == dtRaw ? 8 : 1;
    r.ByteOrder = t != dtBit && t != dtRaw;
    r.DecimalPlaces = t != dtBit && t != dtChar && t != dtString && t != dtRaw;
    r.DefaultData = t == dtRaw;
    r.DisplayMode = t != dtRaw;
    return r;
}

// Only kFormat60 shows a range: 1 to 3 gives "1...3" there and "1" in other formats. Equal bounds
// give a single value.
QString EnumValueText(std::int32_t low, std::int32_t high, bool hex, int format)
{
    auto one = [hex](std::int32_t v) {
        // The unsigned cast shows negative values as 32-bit patterns: -1 becomes "FFFFFFFFh".
        // Short values are padded to two digits, so 10 becomes "0Ah", and the "h" is added after
        // toUpper to stay lower case.
        return hex ? QString::number(std::uint32_t(v), 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h')
                   : QString::number(v);
    };
    QString text = one(low);
    if (format == kFormat60 && high != low)
        text += QStringLiteral("...") + one(high);
    return text;
}

} // namespace symedit
