// The list-index, number, check-box and colour halves of TPropertyCommit.
#include "symedit/ui/dialogs/PropertyCommit.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <exception>
#include <iterator>

namespace symedit {

namespace {

// What follows an accepted index or check-box commit. These values are separate from the cascade
// values of the text commits and travel as plain ints too, so they may only be passed to
// choiceCascade, never to cascade.
enum TChoiceCascade {
    kNone, kSymbolType, kDirection, kSymbolDataLength, kPriority, kMuxStart, kMuxLength, kMuxDataLength,
    kVarGrid, kVarLength, kSignalType, kSignalLength, kMsgSignalStart, kUniqueVars, kSymbolAllLengths,
    kMultipacket, kMuxByteOrder, kMuxAllLengths, kVarByteOrder, kKeyExtended, kSignalByteOrder, kAlwaysAccepted
};

template <class T> T *as(void *o) { return static_cast<T *>(o); }
// The symbol page edits these in the symbol's first multiplexer.
TMultiplexor *first(void *o) { return as<TSymbol>(o)->Multiplexors().GetMultiplexor(0); }

using TGetInt = int (*)(void *);
using TSetInt = void (*)(void *, int);
// One property edited as an integer. Getter and setter translate between the number the control
// uses and the one the model stores, so CommitIndex compares control values only. needsFirstMux
// marks rows that work on the symbol's first multiplexer.
struct TIntRow
{
    int kind;
    int tag;
    TGetInt get;
    TSetInt set;
    TChoiceCascade cascade;
    bool needsFirstMux = false;
};

#define IGET(T, expr) [](void *o) -> int { T *x = as<T>(o); return expr; }
#define ISET(T, stmt) [](void *o, int v) { T *x = as<T>(o); stmt; }
// These use the first multiplexer without testing it for null, so every row built with FGET, FSET,
// FBGET or FBSET has to set needsFirstMux; the commit then returns early for a symbol without
// multiplexers.
#define FGET(expr) [](void *o) -> int { TMultiplexor *x = first(o); return expr; }
#define FSET(stmt) [](void *o, int v) { TMultiplexor *x = first(o); stmt; }

// The data type list starts at index 0 while the stored types start at 1, so index 2 is stored as
// type 3 and read back as 2. The two cascades are parameters because variables, virtual variables
// and signals need different refreshes for type and length.
#define SIGNAL_INTS(pKind, T, pType, pLength, pFormat, pPlaces, pSpn, pTypeCascade, pLengthCascade)                 \
    {pKind, pType, IGET(T, x->DataType() - 1), ISET(T, x->SetDataType(v + 1)), pTypeCascade},                     \
    {pKind, pLength, IGET(T, x->BitLength()), ISET(T, x->SetBitLength(v)), pLengthCascade},                       \
    {pKind, pFormat, IGET(T, x->OutputFormat()), ISET(T, x->SetOutputFormat(v)), kNone},                          \
    {pKind, pPlaces, IGET(T, x->FloatDecimalPlaces()), ISET(T, x->SetFloatDecimalPlaces(v)), kNone},              \
    {pKind, pSpn, IGET(T, x->SPNasInt()), ISET(T, x->SetSPNasInt(v)), kAlwaysAccepted}

// The pair of kind and tag has to be unique here as well. For tag 9 of a symbol every mode other
// than 0 reads as 1, and choosing 1 stores 2: a multiplexer already in mode 1 reads as on, so
// choosing on again changes nothing. Virtual variables have no row for a start bit.
const TIntRow kIntRows[] = {
    {nkSymbols, 71, IGET(TAppSymbols, x->FloatDecimalPlaces()), ISET(TAppSymbols, x->SetFloatDecimalPlaces(v)), kNone},
    {nkSymbol, 7, IGET(TSymbol, x->SymbolType()), ISET(TSymbol, x->SetSymbolType(v)), kSymbolType},
    // Send 1, receive 2, both 3.
    {nkSymbol, 8, IGET(TSymbol, x->Direction() - 1), ISET(TSymbol, x->SetDirection(v + 1)), kDirection},
    // On is stored as mode 2.
    {nkSymbol, 9, FGET(x->DisplayMode() == 0 ? 0 : 1), FSET(x->SetDisplayMode(v == 1 ? 2 : v)), kNone, true},
    {nkSymbol, 10, IGET(TSymbol, x->DataLength()), ISET(TSymbol, x->SetDataLength(v)), kSymbolDataLength},
    {nkSymbol, 13, FGET(x->SendPeriod()), FSET(x->SetSendPeriod(v)), kNone, true},
    {nkSymbol, 14, FGET(x->Timeout()), FSET(x->SetTimeout(v)), kNone, true},
    {nkSymbol, 142, FGET(x->MinInterval()), FSET(x->SetMinInterval(v)), kNone, true},
    {nkSymbol, 102, IGET(TSymbol, SymbolToPriority(*x)), ISET(TSymbol, PriorityToSymbol(*x, v)), kPriority},

    {nkMux, 17, IGET(TMultiplexor, x->MuxStart()), ISET(TMultiplexor, x->SetMuxStart(v)), kMuxStart},
    {nkMux, 18, IGET(TMultiplexor, x->MuxLength()), ISET(TMultiplexor, x->SetMuxLength(v)), kMuxLength},
    {nkMux, 19, IGET(TMultiplexor, x->DisplayMode()), ISET(TMultiplexor, x->SetDisplayMode(v)), kNone},
    {nkMux, 20, IGET(TMultiplexor, x->DataLength()), ISET(TMultiplexor, x->SetDataLength(v)), kMuxDataLength},
    {nkMux, 24, IGET(TMultiplexor, x->SendPeriod()), ISET(TMultiplexor, x->SetSendPeriod(v)), kNone},
    {nkMux, 25, IGET(TMultiplexor, x->Timeout()), ISET(TMultiplexor, x->SetTimeout(v)), kNone},
    {nkMux, 251, IGET(TMultiplexor, x->MinInterval()), ISET(TMultiplexor, x->SetMinInterval(v)), kNone},

    SIGNAL_INTS(nkVariable, TVariable, 30, 36, 38, 48, 113, kVarGrid, kVarLength),
    {nkVariable, 35, IGET(TVariable, x->BitStart()), ISET(TVariable, x->SetBitStart(v)), kVarGrid},
    {nkVariable, 39, IGET(TVariable, x->DisplayMode()), ISET(TVariable, x->SetDisplayMode(v)), kNone},
    SIGNAL_INTS(nkVirtualVar, TVariable, 30, 36, 38, 48, 113, kNone, kNone),
    {nkVirtualVar, 39, IGET(TVariable, x->DisplayMode()), ISET(TVariable, x->SetDisplayMode(v)), kNone},
    SIGNAL_INTS(nkSignal, TSignal, 302, 305, 308, 316, 115, kSignalType, kSignalLength),

    {nkMsgKey, 52, IGET(TMessageKey, x->DLC_()), ISET(TMessageKey, x->SetDLC_(v)), kNone},
    {nkMsgSignal, 320, IGET(TMessageSignal, x->BitStart()), ISET(TMessageSignal, x->SetBitStart(v)), kMsgSignalStart},
    {nkMsgSignal, 323, IGET(TMessageSignal, x->OutputFormat()), ISET(TMessageSignal, x->SetOutputFormat(v)), kNone},
};

using TGetBool = bool (*)(void *);
using TSetBool = void (*)(void *, bool);
// The check-box counterpart of TIntRow, with the same meaning of cascade and needsFirstMux.
struct TBoolRow
{
    int kind;
    int tag;
    TGetBool get;
    TSetBool set;
    TChoiceCascade cascade;
    bool needsFirstMux = false;
};
#define BGET(T, expr) [](void *o) -> bool { T *x = as<T>(o); return expr; }
#define BSET(T, stmt) [](void *o, bool v) { T *x = as<T>(o); stmt; }
#define FBGET(expr) [](void *o) -> bool { TMultiplexor *x = first(o); return expr; }
#define FBSET(stmt) [](void *o, bool v) { TMultiplexor *x = first(o); stmt; }

// The three check boxes that variables, virtual variables and signals share; none of them triggers
// validation or a refresh.
#define SIGNAL_CHECKS(pKind, T, pAuto, pTrace, pPlaces)                                                     \
    {pKind, pAuto, BGET(T, x->AutoCalcMinMax()), BSET(T, x->SetAutoCalcMinMax(v)), kNone},                 \
    {pKind, pTrace, BGET(T, x->IsTraced()), BSET(T, x->SetIsTraced(v)), kNone},                            \
    {pKind, pPlaces, BGET(T, x->UseFloatDecimalPlaces()), BSET(T, x->SetUseFloatDecimalPlaces(v)), kNone}

// Byte order has rows for multiplexers, variables and signals, each with its own cascade, but none
// for virtual variables. Symbol tags 11 and 12 write the same properties as the multiplexer tags
// 22 and 23, only through the first multiplexer.
const TBoolRow kBoolRows[] = {
    {nkSymbols, 3, BGET(TAppSymbols, x->UniqueVariables()), BSET(TAppSymbols, x->SetUniqueVariables(v)), kUniqueVars},
    {nkSymbols, 70, BGET(TAppSymbols, x->UseFloatDecimalPlaces()), BSET(TAppSymbols, x->SetUseFloatDecimalPlaces(v)), kNone},
    {nkSymbols, 82, BGET(TAppSymbols, x->DefaultBRS()), BSET(TAppSymbols, x->SetDefaultBRS(v)), kNone},
    {nkSymbol, 11, FBGET(x->IsPaused()), FBSET(x->SetIsPaused(v)), kNone, true},
    {nkSymbol, 12, FBGET(x->IsTraced()), FBSET(x->SetIsTraced(v)), kNone, true},
    {nkSymbol, 101, BGET(TSymbol, x->IsValidAllDataLength()), BSET(TSymbol, x->SetIsValidAllDataLength(v)), kSymbolAllLengths},
    {nkSymbol, 130, BGET(TSymbol, x->Multipacket()), BSET(TSymbol, x->SetMultipacket(v)), kMultipacket},
    {nkSymbol, 131, BGET(TSymbol, x->IsValidAllSourceAddresses()), BSET(TSymbol, x->SetIsValidAllSourceAddresses(v)), kNone},
    {nkSymbol, 132, BGET(TSymbol, x->IsValidAllDestinationAddresses()),
     BSET(TSymbol, x->SetIsValidAllDestinationAddresses(v)), kNone},
    {nkSymbol, 133, BGET(TSymbol, x->IsValidAllPriorities()), BSET(TSymbol, x->SetIsValidAllPriorities(v)), kNone},
    {nkSymbol, 134, BGET(TSymbol, x->BRS()), BSET(TSymbol, x->SetBRS(v)), kNone},
    {nkMux, 22, BGET(TMultiplexor, x->IsPaused()), BSET(TMultiplexor, x->SetIsPaused(v)), kNone},
    {nkMux, 23, BGET(TMultiplexor, x->IsTraced()), BSET(TMultiplexor, x->SetIsTraced(v)), kNone},
    {nkMux, 26, BGET(TMultiplexor, x->IsMotorola()), BSET(TMultiplexor, x->SetIsMotorola(v)), kMuxByteOrder},
    {nkMux, 201, BGET(TMultiplexor, x->IsValidAllDataLength()), BSET(TMultiplexor, x->SetIsValidAllDataLength(v)),
     kMuxAllLengths},
    {nkVariable, 37, BGET(TVariable, x->IsMotorola()), BSET(TVariable, x->SetIsMotorola(v)), kVarByteOrder},
    SIGNAL_CHECKS(nkVariable, TVariable, 42, 45, 47),
    {nkVariable, 46, BGET(TVariable, x->IsStandard()), BSET(TVariable, x->SetIsStandard(v)), kNone},
    SIGNAL_CHECKS(nkVirtualVar, TVariable, 42, 45, 47),
    {nkVirtualVar, 46, BGET(TVariable, x->IsStandard()), BSET(TVariable, x->SetIsStandard(v)), kNone},
    {nkMsgKey, 61, BGET(TMessageKey, x->IsExtended()), BSET(TMessageKey, x->SetIsExtended(v)), kKeyExtended},
    {nkMsgKey, 62, BGET(TMessageKey, x->IsRTR()), BSET(TMessageKey, x->SetIsRTR(v)), kNone},
    {nkSignal, 306, BGET(TSignal, x->IsMotorola()), BSET(TSignal, x->SetIsMotorola(v)), kSignalByteOrder},
    SIGNAL_CHECKS(nkSignal, TSignal, 311, 314, 315),
};

// A template so that the integer and the bool table share the search; a row type only needs the
// members kind and tag.
template <class Row> const Row *findRow(const Row *begin, const Row *end, int kind, int tag)
{
    for (const Row *r = begin; r != end; ++r)
        if (r->kind == kind && r->tag == tag)
            return r;
    return nullptr;
}

// The name the grid knows an element by.
QString gridName(int kind, void *o)
{
    // Only kinds whose cascades update the grid have a name here; for the others the cascade
    // ignores the empty string.
    switch (kind) {
    case nkMux: return as<TMultiplexor>(o)->Name();
    case nkVariable: return as<TVariable>(o)->Name();
    case nkMsgSignal: return as<TMessageSignal>(o)->GetName();
    default: return QString();
    }
}

} // namespace

// The common tail of the symbol cascades. Validation has to come first, so that icons and hint are
// refreshed against the new state.
void TPropertyCommit::symbolRefresh(const TTreeNodeData *node, TSymbol *s)
{
    s->ValidateData(format());
    m_refresh.Refresh(rsSymbolIcons, s);
    hintOrListIcons(node, s, nkSymbol);
}

void TPropertyCommit::muxRefresh(const TTreeNodeData *node, TMultiplexor *m, bool allOfSymbol)
{
    TSymbol *s = m->ParentSymbol();
    // A changed start or length of one multiplexer field can affect the others of the symbol, so
    // all of them are validated then. Otherwise, or without a parent symbol, validating m is
    // enough.
    if (allOfSymbol && s)
        s->Multiplexors().Validate(format());
    else
        m->ValidateData(format());
    m_refresh.Refresh(rsMuxNodes, s);
    hintOrListIcons(node, m, nkMux);
}

// rsVariableIcons covers the whole list v belongs to, although only v itself is validated here.
void TPropertyCommit::variableRefresh(const TTreeNodeData *node, TVariable *v)
{
    v->ValidateData(format());
    m_refresh.Refresh(rsVariableIcons, v);
    hintOrListIcons(node, v, nkVariable);
}

// Runs only after an accepted commit, so o already holds the new value. name is the grid name from
// before the setter ran and matters to the grid refreshes alone; on is the new state of a check
// box and matters to kUniqueVars alone. The type behind o follows from the step, which is what
// makes the casts below valid.
void TPropertyCommit::choiceCascade(int step, const TTreeNodeData *node, void *o, const QString &name, bool on)
{
    switch (TChoiceCascade(step)) {
    case kNone:
    case kAlwaysAccepted: break;
    case kSymbolType:
        // The identifier fields depend on the symbol type, so they are filled again before the
        // symbol is validated and its node refreshed.
        m_refresh.Refresh(rsCanIdFields, o);
        symbolRefresh(node, as<TSymbol>(o));
        m_refresh.Refresh(rsSymbolNode, o);
        break;
    // Hint and list icons are both refreshed here, whereas hintOrListIcons would pick one of them
    // depending on the node shown.
    case kDirection:
        as<TSymbol>(o)->ValidateData(format());
        m_refresh.Refresh(rsSymbolIcons, o);
        m_refresh.Refresh(rsErrorHint, o, nkSymbol);
        m_refresh.Refresh(rsListIcons, nullptr);
        break;
    case kSymbolDataLength:
        m_refresh.Refresh(rsGridDataLength, o);
        symbolRefresh(node, as<TSymbol>(o));
        m_refresh.Refresh(rsSymbolNode, o);
        break;
    case kPriority:
        m_refresh.Refresh(rsSymbolListRow, o);
        symbolRefresh(node, as<TSymbol>(o));
        break;
    case kMuxStart:
    case kMuxLength:
        // A new length can also change the stored start and the state of the data-length controls;
        // a new start needs neither refresh.
        if (step == kMuxLength) {
            m_refresh.Refresh(rsStartShowsStored, o);
            m_refresh.Refresh(rsDataLengthControls, o);
        }
        muxRefresh(node, as<TMultiplexor>(o), true);
        m_refresh.Refresh(rsMuxInGrid, o, 0, name);
        break;
    case kMuxDataLength:
        m_refresh.Refresh(rsGridDataLength, o);
        // A data length is checked for this multiplexer alone, unlike start and length above,
        // which validate all multiplexers of the symbol.
        muxRefresh(node, as<TMultiplexor>(o), false);
        break;
    case kVarGrid:
    case kVarLength:
    case kVarByteOrder:
        // Length and byte order can change the start that is stored, so the start edit is
        // refreshed for them. kVarGrid, used for data type and start bit, leaves that edit alone.
        if (step != kVarGrid)
            m_refresh.Refresh(rsStartShowsStored, o);
        // Automatic minimum and maximum depend on the bit length, so they are shown again when it
        // changes.
        if (step == kVarLength)
            m_refresh.Refresh(rsMinMaxShown, o);
        m_refresh.Refresh(rsVarInGrid, o, 0, name);
        variableRefresh(node, as<TVariable>(o));
        break;
    case kSignalType:
    case kSignalLength:
    case kSignalByteOrder:
        if (step == kSignalLength)
            m_refresh.Refresh(rsMinMaxShown, o);
        // The assignments of the signal are refreshed as well, since they show the signal inside
        // the symbols that use it.
        m_refresh.Refresh(rsAssignmentNames, o);
        hintOrListIcons(node, o, nkSignal);
        break;
    case kMsgSignalStart: {
        auto *m = as<TMessageSignal>(o);
        // The grid entry is looked up by the signal's name, so it is refreshed with the name taken
        // before the commit.
        m_refresh.Refresh(rsVarInGrid, o, 0, name);
        m->ValidateData(format());
        m_refresh.Refresh(rsVariableIcons, o);
        hintOrListIcons(node, o, nkMsgSignal);
        break;
    }
    case kUniqueVars:
        // Only switching the option on refreshes the icons. A null object goes to the port because
        // the option belongs to the file and not to one symbol.
        if (on)
            m_refresh.Refresh(rsSymbolIcons, nullptr);
        break;
    case kSymbolAllLengths:
        // Whether the length can be edited follows from the flag just stored, so its controls come
        // first; the grid takes the data length at the end, after validation.
        m_refresh.Refresh(rsDataLengthControls, o);
        as<TSymbol>(o)->ValidateData(format());
        m_refresh.Refresh(rsErrorHint, o, nkSymbol);
        m_refresh.Refresh(rsSymbolNode, o);
        m_refresh.Refresh(rsSymbolIcons, o);
        m_refresh.Refresh(rsListIcons, nullptr);
        m_refresh.Refresh(rsGridDataLength, o);
        break;
    case kMultipacket:
        as<TSymbol>(o)->ValidateData(format());
        // The symbol is validated before this, and its multiplexer nodes are refreshed in place of
        // the symbol's own icon.
        m_refresh.Refresh(rsMuxNodes, o);
        m_refresh.Refresh(rsListIcons, nullptr);
        break;
    case kMuxByteOrder:
        m_refresh.Refresh(rsStartShowsStored, o);
        m_refresh.Refresh(rsMuxInGrid, o, 0, name);
        muxRefresh(node, as<TMultiplexor>(o), false);
        break;
    case kMuxAllLengths: {
        auto *m = as<TMultiplexor>(o);
        m_refresh.Refresh(rsDataLengthControls, o);
        m->ValidateData(format());
        m_refresh.Refresh(rsErrorHint, o, nkMux);
        m_refresh.Refresh(rsMuxNodes, m->ParentSymbol());
        // One variable is enough to name the list whose icons are refreshed; an empty multiplexer
        // has none to pass.
        if (m->Variables().Count() > 0)
            m_refresh.Refresh(rsVariableIcons, m->Variables().GetVariable(0));
        m_refresh.Refresh(rsListIcons, nullptr);
        m_refresh.Refresh(rsGridDataLength, o);
        break;
    }
    case kKeyExtended:
        m_refresh.Refresh(rsCanIdFields, o);
        // The symbol is matched again before the node refresh, because the node's text names the
        // symbol in use and would otherwise show the previous match.
        as<TMessageKey>(o)->CheckUsingSymbol();
        m_refresh.Refresh(rsMsgKeyNode, o);
        break;
    }
}

TCommitResult TPropertyCommit::CommitIndex(const TTreeNodeData *node, int &value, int tag)
{
    TCommitResult r;
    // With automatic set the object stays null, so the row stays null too and the commit ends
    // below without touching the model.
    void *o = automatic ? nullptr : editableObject(node);
    const TIntRow *row = o ? findRow(std::begin(kIntRows), std::end(kIntRows), node->Kind(), tag) : nullptr;
    // The order of the tests matters: row is null whenever o is, so first(o) only ever sees a real
    // symbol.
    if (!row || (row->needsFirstMux && !first(o)))
        return r;
    const int before = row->get(o);
    r.changed = before != value;
    if (!r.changed)
        return r;
    // Taken before the setter runs, because the grid still knows the element by this name when the
    // cascade reaches it.
    const QString name = gridName(node->Kind(), o);
    try {
        row->set(o, value);
    } catch (const std::exception &e) {
        r.error = QString::fromLocal8Bit(e.what());
    }
    const int held = row->get(o);
    // For rows marked kAlwaysAccepted the value read back is not compared, so only an exception
    // refuses the request and the typed number stays in value.
    r.accepted = r.error.isEmpty() && (held == value || row->cascade == kAlwaysAccepted);
    if (!r.accepted)
        value = held;
    else
        choiceCascade(row->cascade, node, o, name, false);
    // Outside the branch on purpose: if 32 was stored, 70 is requested and the setter keeps 64,
    // the request is refused and value becomes 64, yet the file has changed.
    markModified(held != before);
    return r;
}

TCommitResult TPropertyCommit::CommitCheck(const TTreeNodeData *node, bool value, int tag)
{
    TCommitResult r;
    void *o = automatic ? nullptr : editableObject(node);
    const TBoolRow *row = o ? findRow(std::begin(kBoolRows), std::end(kBoolRows), node->Kind(), tag) : nullptr;
    // The getters of these rows go through the first multiplexer, so the test has to stand before
    // the first read.
    if (!row || (row->needsFirstMux && !first(o)))
        return r;
    const bool before = row->get(o);
    r.changed = before != value;
    if (!r.changed)
        return r;
    const QString name = gridName(node->Kind(), o);
    try {
        row->set(o, value);
    } catch (const std::exception &e) {
        r.error = QString::fromLocal8Bit(e.what());
    }
    const bool held = row->get(o);
    // value is passed by copy, so a refusal reaches the caller only through accepted and error.
    r.accepted = r.error.isEmpty() && held == value;
    if (r.accepted)
        choiceCascade(row->cascade, node, o, name, value);
    markModified(held != before);
    return r;
}

TCommitResult TPropertyCommit::CommitColor(const TTreeNodeData *node, int color, int tag)
{
    TCommitResult r;
    void *o = automatic ? nullptr : editableObject(node);
    if (!o)
        return r;
    // The colour belongs to a multiplexer: tag 141 on a symbol means its first one, tag 261 the
    // multiplexer of the node itself. A symbol without multiplexers gives null just like an
    // unknown pair, so one test covers both.
    TMultiplexor *m = node->Kind() == nkSymbol && tag == 141 ? first(o)
                      : node->Kind() == nkMux && tag == 261  ? as<TMultiplexor>(o)
                                                             : nullptr;
    if (!m)
        return r;
    // Translated before the comparison, so choosing the default colour while -1 is stored counts
    // as no change. Other colours are stored as they come, for example 0x0000FF for red.
    const int stored = color == kDefaultColor ? -1 : color;
    const int before = m->StoredColor();
    r.changed = before != stored;
    if (!r.changed)
        return r;
    m->SetColor(stored);
    r.accepted = m->StoredColor() == stored;
    markModified(m->StoredColor() != before);
    return r;
}

// Unlike the commits this has no single object to report, so the port gets a null object. A new
// symbol or multiplexer also refreshes the list's error icons, a new variable only the symbol
// icons; other kinds refresh nothing.
void TPropertyCommit::RefreshAfterAdd(TNodeKind kind)
{
    switch (kind) {
    case nkEnum: m_refresh.Refresh(rsEnumIcons, nullptr); break;
    case nkSymbol:
    case nkMux:
        m_refresh.Refresh(rsSymbolIcons, nullptr);
        m_refresh.Refresh(rsListIcons, nullptr);
        break;
    case nkVariable: m_refresh.Refresh(rsSymbolIcons, nullptr); break;
    default: break;
    }
}

} // namespace symedit
