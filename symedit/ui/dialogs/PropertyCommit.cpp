/*
 * Writes one typed value from the property area into the model object behind a navigator node. A
 * commit finds the object, looks up the table row for node kind and tag, compares the request with
 * the current value, calls the setter and reads the value back, because only the value read back
 * tells whether the setter took it. For text properties the row's cascade then validates the
 * object and tells the refresh port which parts of the window depend on it. The file's modified
 * flag follows the difference between the value before and after, not the acceptance. While
 * automatic is set, commits return at once.
 */
#include "symedit/ui/dialogs/PropertyCommit.h"

#include "common/FloatFormat.h"
#include "common/VTCommon.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/views/GlobalMisc.h"

#include <cmath>
#include <exception>

namespace symedit {

namespace {

// amCaseless: compared and accepted without regard to case (J1939 texts); amCaselessAccept:
// written when it differs at all, accepted without regard to case (long names).
enum TAcceptance { amExact, amCaseless, amCaselessAccept, amStoredTextChanged, amNumber };
// Names what depends on a text property once it is stored; TPropertyCommit::cascade turns each
// value into validation and refresh calls.
enum TCascade {
    cNone, cSymbol, cSymbolDataLength, cJ1939, cMask, cFormat, cEnumName, cMuxName, cMuxData, cVarName,
    cVirtualVarName, cSignalName, cMsgKeyId
};

using TGet = QString (*)(void *);
using TSet = void (*)(void *, const QString &);

// The file's properties are edited on the Symbols root.
constexpr int kFile = nkSymbols;

// A cast from void* checks nothing, so the T in a table row must be the type that editableObject
// returns for the row's node kind. A row with the wrong type would call the setter on a foreign
// object.
template <class T> T *as(void *o) { return static_cast<T *>(o); }

// An integer typed as text; an unreadable text leaves the value untouched (the setter is not
// called at all, so no sentinel such as a length of -1 is written back).
bool readInt(const QString &text, int &value)
{
    bool ok = false;
    // toInt reads base 10 and fails for empty text, for "0x10" and for values beyond the int range
    // such as 3000000000.
    value = text.trimmed().toInt(&ok);
    return ok;
}

// A number typed with the user's number format; NaN when unreadable or not finite ("1e309").
double number(const QString &text)
{
    const double v = StringToDouble(text.trimmed());
    return std::isfinite(v) ? v : std::nan("");
}

// The lambdas capture nothing and so convert to the plain function pointers TGet and TSet. The
// statement given to SET sees the object as x and the typed text as v; a comma outside parentheses
// in it would split the macro argument.
#define GET(T, expr) [](void *o) -> QString { T *x = as<T>(o); return expr; }
#define SET(T, stmt) [](void *o, const QString &v) { T *x = as<T>(o); stmt; }

} // namespace

// One editable text property. The getter serves three times: for the value before, for the change
// test and for the value read back, so it has to give the same form the user types. Acceptance
// selects how request and held text are compared, cascade what is refreshed afterwards.
struct TPropertyCommit::TTextRow
{
    int kind;
    int tag;
    TGet get;
    TSet set;
    TAcceptance acceptance;
    TCascade cascade;
};

namespace {

// Name, unit, enum, comment, long name, SPN and slot of a variable or signal.
#define SIGNAL_TEXTS(pKind, T, pName, pUnit, pEnum, pComment, pLong, pSpn, pSlot, pNameCascade)                                   \
    {pKind, pName, GET(T, x->Name()), SET(T, x->SetName(v)), amExact, pNameCascade},                                       \
    {pKind, pUnit, GET(T, x->Unit_()), SET(T, x->SetUnit(v)), amExact, cNone},                                           \
    {pKind, pEnum, GET(T, x->EnumName()), SET(T, x->SetEnumName(v)), amExact, cNone},                                    \
    {pKind, pComment, GET(T, x->Comment()), SET(T, x->SetComment(v)), amExact, cNone},                                   \
    {pKind, pLong, GET(T, x->LongName()), SET(T, x->SetLongName(v)), amCaselessAccept, cNone},                                 \
    {pKind, pSpn, GET(T, x->SPN()), SET(T, x->SetSPN(v)), amExact, cNone},                                               \
    {pKind, pSlot, GET(T, x->Slot()), SET(T, x->SetSlot(v)), amExact, cNone}

// Unreadable text leaves the setter uncalled, so the old factor or offset stays; CommitText then
// finds the request to be NaN and refuses it.
#define SCALING_TEXTS(pKind, T, pFactor, pOffset)                                                                        \
    {pKind, pFactor, GET(T, FloatToStr(x->Factor())), SET(T, if (!std::isnan(number(v))) x->SetFactor(number(v))), amNumber, cNone}, \
    {pKind, pOffset, GET(T, FloatToStr(x->Offset())), SET(T, if (!std::isnan(number(v))) x->SetOffset(number(v))), amNumber, cNone}

// Each pair of kind and tag may occur once, since the lookup stops at the first match. Some tags,
// such as 10 and 20, also have a row in the integer table, so the same property can be committed
// as text or as a number. KEY_BYTE gives the eight data bytes the tags 53 to 60: byte 0 is tag 53,
// byte 7 is tag 60.
const TPropertyCommit::TTextRow kTextRows[] = {
    {kFile, 1, GET(TAppSymbols, x->MuxChar()), SET(TAppSymbols, x->SetMuxChar(v)), amExact, cNone},
    {kFile, 2, GET(TAppSymbols, x->DecimalSeparator()), SET(TAppSymbols, x->SetDecimalSeparator(v)), amExact, cNone},
    {kFile, 80, GET(TAppSymbols, x->CANIdMask()), SET(TAppSymbols, x->SetCANIdMask(v)), amExact, cMask},
    {kFile, 81, GET(TAppSymbols, x->Comment()), SET(TAppSymbols, x->SetComment(v)), amExact, cNone},
    {kFile, 100, GET(TAppSymbols, x->FormatVersion()), SET(TAppSymbols, x->SetFormatVersion(v)), amExact, cFormat},
    {kFile, 200, GET(TAppSymbols, x->Title()), SET(TAppSymbols, x->SetTitle(v)), amExact, cNone},

    {nkEnum, 70, GET(TEnum, x->Name()), SET(TEnum, x->SetName(v)), amExact, cEnumName},
    {nkEnum, 74, GET(TEnum, x->Comment()), SET(TEnum, x->SetComment(v)), amExact, cNone},

    {nkSymbol, 4, GET(TSymbol, x->Name()), SET(TSymbol, x->SetName(v)), amExact, cNone},
    {nkSymbol, 5, GET(TSymbol, x->CANId()), SET(TSymbol, x->SetCANId(v)), amExact, cSymbol},
    {nkSymbol, 6, GET(TSymbol, x->CANIdHi()), SET(TSymbol, x->SetCANIdHi(v)), amExact, cSymbol},
    {nkSymbol, 10, GET(TSymbol, QString::number(x->DataLength())),
     SET(TSymbol, int n; if (readInt(v, n)) x->SetDataLength(n)), amExact, cSymbolDataLength},
    {nkSymbol, 15, GET(TSymbol, x->Comment()), SET(TSymbol, x->SetComment(v)), amExact, cNone},
    {nkSymbol, 103, GET(TSymbol, SymbolPGNToText(*x, true)), SET(TSymbol, TextToSymbolPGN(*x, v, true)), amCaseless, cJ1939},
    {nkSymbol, 106, GET(TSymbol, SymbolSourceAddressToText(*x, true)), SET(TSymbol, TextToSymbolSourceAddress(*x, v, true)),
     amCaseless, cJ1939},
    {nkSymbol, 107, GET(TSymbol, SymbolDestinationAddressToText(*x, true)),
     SET(TSymbol, TextToSymbolDestinationAddress(*x, v, true)), amCaseless, cJ1939},
    {nkSymbol, 122, GET(TSymbol, SymbolPGNToText(*x, false)), SET(TSymbol, TextToSymbolPGN(*x, v, false)), amCaseless, cJ1939},
    {nkSymbol, 125, GET(TSymbol, SymbolSourceAddressToText(*x, false)),
     SET(TSymbol, TextToSymbolSourceAddress(*x, v, false)), amCaseless, cJ1939},
    {nkSymbol, 126, GET(TSymbol, SymbolDestinationAddressToText(*x, false)),
     SET(TSymbol, TextToSymbolDestinationAddress(*x, v, false)), amCaseless, cJ1939},
    {nkSymbol, 120, GET(TSymbol, QString::number(x->CANIdAsInt())),
     SET(TSymbol, int n; if (readInt(v, n)) x->SetCANIdAsInt(n)), amExact, cSymbol},
    {nkSymbol, 121, GET(TSymbol, QString::number(x->CANIdHiAsInt())),
     SET(TSymbol, int n; if (readInt(v, n)) x->SetCANIdHiAsInt(n)), amExact, cSymbol},

    {nkMux, 16, GET(TMultiplexor, x->Name()), SET(TMultiplexor, x->SetName(v)), amExact, cMuxName},
    {nkMux, 20, GET(TMultiplexor, QString::number(x->DataLength())),
     SET(TMultiplexor, int n; if (readInt(v, n)) x->SetDataLength(n)), amExact, cMuxData},
    {nkMux, 21, GET(TMultiplexor, x->MuxValue()), SET(TMultiplexor, x->SetMuxValue(v)), amStoredTextChanged, cMuxData},
    {nkMux, 27, GET(TMultiplexor, x->Comment()), SET(TMultiplexor, x->SetComment(v)), amExact, cNone},
    {nkMux, 111, GET(TMultiplexor, x->LongName()), SET(TMultiplexor, x->SetLongName(v)), amCaselessAccept, cNone},

    SIGNAL_TEXTS(nkVariable, TVariable, 28, 29, 44, 49, 112, 113, 116, cVarName),
    SCALING_TEXTS(nkVariable, TVariable, 32, 33),
    SIGNAL_TEXTS(nkVirtualVar, TVariable, 28, 29, 44, 49, 112, 113, 116, cVirtualVarName),
    SCALING_TEXTS(nkVirtualVar, TVariable, 32, 33),
    SIGNAL_TEXTS(nkSignal, TSignal, 300, 301, 313, 317, 114, 115, 117, cSignalName),
    SCALING_TEXTS(nkSignal, TSignal, 303, 304),

    {nkMsgSignal, 322, GET(TMessageSignal, x->Comment()), SET(TMessageSignal, x->SetComment(v)), amExact, cNone},

    {nkMsgKey, 50, GET(TMessageKey, x->Key_()), SET(TMessageKey, x->SetKey_(v)), amExact, cNone},
    {nkMsgKey, 51, GET(TMessageKey, x->CANId_()), SET(TMessageKey, x->SetCANId_(v)), amExact, cMsgKeyId},
#define KEY_BYTE(i) {nkMsgKey, 53 + i, GET(TMessageKey, x->DataText(i)), SET(TMessageKey, x->SetDataText(i, v)), amExact, cNone}
    KEY_BYTE(0), KEY_BYTE(1), KEY_BYTE(2), KEY_BYTE(3), KEY_BYTE(4), KEY_BYTE(5), KEY_BYTE(6), KEY_BYTE(7),
#undef KEY_BYTE
    {nkMacroKey, 63, GET(TMacroKey, x->Key_()), SET(TMacroKey, x->SetKey_(v)), amExact, cNone},
    {nkMacroKey, 64, GET(TMacroKey, x->Macro()), SET(TMacroKey, x->SetMacro(v)), amExact, cNone},
};

// A pair without a row gives nullptr, which makes the commit end with an empty result and the text
// untouched.
const TPropertyCommit::TTextRow *findTextRow(int kind, int tag)
{
    for (const auto &row : kTextRows)
        if (row.kind == kind && row.tag == tag)
            return &row;
    return nullptr;
}

using TGetFloat = double (*)(void *);
using TSetFloat = void (*)(void *, double);
// A property edited as a double. It has no cascade, so CommitFloat makes no refresh calls and
// leaves them to its caller.
struct TFloatRow
{
    int kind;
    int tag;
    TGetFloat get;
    TSetFloat set;
};
#define FLOATS(KIND, T, FACTOR, OFFSET, MIN, MAX)                                                                   \
    {KIND, FACTOR, [](void *o) { return as<T>(o)->Factor(); }, [](void *o, double v) { as<T>(o)->SetFactor(v); }}, \
    {KIND, OFFSET, [](void *o) { return as<T>(o)->Offset(); }, [](void *o, double v) { as<T>(o)->SetOffset(v); }}, \
    {KIND, MIN, [](void *o) { return as<T>(o)->Min(); }, [](void *o, double v) { as<T>(o)->SetMin(v); }},          \
    {KIND, MAX, [](void *o) { return as<T>(o)->Max(); }, [](void *o, double v) { as<T>(o)->SetMax(v); }}
// Virtual variables are TVariable objects too but have a node kind of their own, so they need
// their own rows.
const TFloatRow kFloatRows[] = {
    FLOATS(nkVariable, TVariable, 32, 33, 40, 41),
    FLOATS(nkVirtualVar, TVariable, 32, 33, 40, 41),
    FLOATS(nkSignal, TSignal, 303, 304, 309, 310),
};

// Serves both the test whether the request is a change and the test whether it was stored;
// CommitText passes a different mode for each where the two must differ.
bool textMatches(TAcceptance acceptance, const QString &held, const QString &request)
{
    const bool caseless = acceptance == amCaseless || acceptance == amCaselessAccept;
    return caseless ? held.compare(request, Qt::CaseInsensitive) == 0 : held == request;
}

} // namespace

int TPropertyCommit::format() const { return m_model.FormatVersionAsInt(); }

// Gives the object a commit may write to, or nullptr for none. Variables, signals and message
// signals count only while they still have their parents, since validation and refreshes reach the
// symbol through them. The root stands for the whole file and gives the model itself. Virtual
// variables take the default branch, so no parent multiplexer is demanded of them.
void *TPropertyCommit::editableObject(const TTreeNodeData *node) const
{
    if (!node)
        return nullptr;
    switch (node->Kind()) {
    case nkSymbols: return &m_model;
    case nkVariable: {
        // Only while it sits in a multiplexer of a symbol.
        TVariable *v = node->_ObjectAsVariable();
        return v && v->ParentMultiplexer() && v->ParentMultiplexer()->ParentSymbol() ? v : nullptr;
    }
    case nkSignal: {
        TSignal *s = node->_ObjectAsSignal();
        return s && s->Parent() ? s : nullptr;
    }
    case nkMsgSignal: {
        TMessageSignal *m = node->_ObjectAsMessageSignal();
        return m && m->Parent() ? m : nullptr;
    }
    default: return node->_Object();
    }
}

void TPropertyCommit::markModified(bool modified)
{
    // The flag is only ever raised here: a commit that changes nothing must not clear the mark
    // left by an earlier one.
    if (modified && m_misc)
        m_misc->SetFileModified(true);
}

void TPropertyCommit::hintOrListIcons(const TTreeNodeData *node, void *object, int kind)
{
    if (m_refresh.IsShownNode(node))
        m_refresh.Refresh(rsErrorHint, object, kind);
    else
        m_refresh.Refresh(rsListIcons, nullptr);
}

// The step comes as an int because TCascade is local to this source file and the class declaration
// cannot name it. object must have the type that belongs to the step, and oldName is the text held
// before the setter ran.
void TPropertyCommit::cascade(int step, const TTreeNodeData *node, void *object, const QString &oldName)
{
    switch (TCascade(step)) {
    case cNone: break;
    case cSymbol:
    case cSymbolDataLength:
    case cJ1939: {
        auto *s = as<TSymbol>(object);
        // The list row shows the J1939 fields, so it is refreshed in addition to what any
        // identifier change needs.
        if (step == cJ1939)
            m_refresh.Refresh(rsSymbolListRow, s);
        // Validation runs before the icon and hint refreshes so that they meet the new state and
        // not the one before the change.
        s->ValidateData(format());
        m_refresh.Refresh(rsSymbolIcons, s);
        hintOrListIcons(node, s, nkSymbol);
        if (step == cSymbolDataLength)
            m_refresh.Refresh(rsSymbolNode, s);
        break;
    }
    case cMask:
        m_model.Validate();
        m_refresh.Refresh(rsErrorHint, &m_model, nkSymbols);
        break;
    case cFormat:
        m_refresh.Refresh(rsNavigatorRebuild, nullptr);
        m_refresh.Refresh(rsErrorHint, &m_model, nkSymbols);
        break;
    case cEnumName: m_refresh.Refresh(rsEnumLists, object); break;
    // The model already has the new name, so the grid can find its entry only by the old one.
    case cMuxName: m_refresh.Refresh(rsMuxInGrid, object, 0, oldName); break;
    case cMuxData: {
        auto *m = as<TMultiplexor>(object);
        m->ValidateData(format());
        m_refresh.Refresh(rsMuxNodes, m->ParentSymbol());
        hintOrListIcons(node, m, nkMux);
        break;
    }
    case cVarName: {
        auto *v = as<TVariable>(object);
        m_refresh.Refresh(rsVarInGrid, v, 0, oldName);
        // A name conflict also concerns other variables, so the page and the icons of the whole
        // list are refreshed when the check returns true.
        if (v->Parent() && v->Parent()->CheckUniqueNames(v)) {
            m_refresh.Refresh(rsShowPageAgain, v);
            m_refresh.Refresh(rsVariableIcons, v);
        }
        break;
    }
    case cVirtualVarName: break;
    case cSignalName:
        m_refresh.Refresh(rsShowPageAgain, object);
        m_refresh.Refresh(rsAssignmentNames, object);
        break;
    case cMsgKeyId:
        // The new identifier may be another symbol's, or none's.
        as<TMessageKey>(object)->CheckUsingSymbol();
        m_refresh.Refresh(rsMsgKeyNode, object);
        break;
    }
}

TCommitResult TPropertyCommit::CommitText(const TTreeNodeData *node, QString &text, int tag)
{
    TCommitResult r;
    if (automatic)
        return r;
    void *object = editableObject(node);
    // Kind() is only called when an object was found, which also rules out a null node.
    const TTextRow *row = object ? findTextRow(node->Kind(), tag) : nullptr;
    if (!row)
        return r;
    const QString before = row->get(object);
    const double requested = row->acceptance == amNumber ? number(text) : 0;
    // Long names are tested for change exactly but accepted without regard to case. Typing "Speed"
    // over "speed" is therefore written, while a J1939 text that differs only in case counts as
    // unchanged.
    const TAcceptance changeTest = row->acceptance == amCaselessAccept ? amExact : row->acceptance;
    // Numbers are compared by value, so "1.50" over a stored 1.5 is no change. NaN equals nothing,
    // so unreadable text counts as a change, gets refused below and is replaced by the held text.
    r.changed = row->acceptance == amNumber ? !(requested == number(before)) : !textMatches(changeTest, before, text);
    if (!r.changed)
        return r;
    try {
        row->set(object, text);
    } catch (const std::exception &e) {
        // Leaving a Qt event handler with an exception would end the program.
        r.error = QString::fromLocal8Bit(e.what());
    }
    // Read again even after an exception, since a setter may have stored something before it
    // raised.
    const QString held = row->get(object);
    // A stored-text property is accepted when its text moved at all, because the setter may write
    // the request in another form. A number is accepted when the held text equals the request
    // formatted the same way, so differences below the printed digits do not count.
    switch (row->acceptance) {
    case amStoredTextChanged: r.accepted = held != before; break;
    case amNumber: r.accepted = !std::isnan(requested) && held == FloatToStr(requested); break;
    default: r.accepted = textMatches(row->acceptance, held, text); break;
    }
    r.accepted = r.accepted && r.error.isEmpty();
    // The edit keeps what the user typed when it was accepted; after a refusal, and for
    // stored-text properties in either case, it shows the held text.
    if (!r.accepted || row->acceptance == amStoredTextChanged)
        text = held;
    if (r.accepted)
        cascade(row->cascade, node, object, before);
    // A refused J1939 field or key identifier still shows what is held in its row and node.
    else if (row->cascade == cJ1939)
        m_refresh.Refresh(rsSymbolListRow, object);
    else if (row->cascade == cMsgKeyId)
        cascade(cMsgKeyId, node, object, before);
    // A setter that normalised the value (a name without its dots) still changed the file.
    markModified(held != before);
    return r;
}

TCommitResult TPropertyCommit::CommitFloat(const TTreeNodeData *node, double &value, int tag)
{
    TCommitResult r;
    if (automatic)
        return r;
    void *object = editableObject(node);
    if (!object)
        return r;
    for (const TFloatRow &row : kFloatRows) {
        if (row.kind != node->Kind() || row.tag != tag)
            continue;
        const double before = row.get(object);
        // Written as a negated equality so that NaN on either side counts as a change.
        r.changed = !(before == value);
        if (!r.changed)
            return r;
        // An infinite or undefined value never reaches the object.
        if (!std::isfinite(value)) {
            // The caller gets the old value back, with changed set and accepted not set, and
            // neither the setter nor the modified flag is touched.
            value = before;
            return r;
        }
        try {
            row.set(object, value);
        } catch (const std::exception &e) {
            r.error = QString::fromLocal8Bit(e.what());
        }
        const double held = row.get(object);
        // The comparison is exact. If a setter stored 100 for a request of 120, the commit is not
        // accepted, value becomes 100 and the file still counts as modified if 100 differs from
        // the value before.
        r.accepted = held == value && r.error.isEmpty();
        value = held;
        markModified(!(held == before));
        return r;
    }
    return r;
}

TCommitResult TPropertyCommit::CommitDefault(const TTreeNodeData *node, QVariant &value, int tag)
{
    TCommitResult r;
    if (automatic)
        return r;
    void *object = editableObject(node);
    if (!object)
        return r;
    const int kind = node->Kind();
    // A generic lambda, because the three classes are used here only through DefaultValue and
    // SetDefaultValue, which each of them has. Texts are compared, as the default is held as text
    // while the request may be any variant.
    auto run = [&](auto *x) {
        const QString before = x->DefaultValue();
        r.changed = before != value.toString();
        try {
            x->SetDefaultValue(value);
        } catch (const std::exception &) {
            // A conversion error only means the value was not taken.
        }
        // value receives the held default in every case. Acceptance means that the held text
        // moved, so after a conversion error that left the old default in place the caller sees
        // the old text and accepted false.
        value = x->DefaultValue();
        r.accepted = value.toString() != before;
        markModified(r.accepted);
    };
    // The kind must be tested together with the tag, since the cast in the chosen branch relies on
    // it. Other pairs return the empty result with value untouched.
    if ((kind == nkVariable || kind == nkVirtualVar) && tag == 43)
        run(as<TVariable>(object));
    else if (kind == nkSignal && tag == 312)
        run(as<TSignal>(object));
    else if (kind == nkMsgSignal && tag == 321)
        run(as<TMessageSignal>(object));
    return r;
}

} // namespace symedit
