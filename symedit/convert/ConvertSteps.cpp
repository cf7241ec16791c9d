/*
 * Rewrites a working copy of a symbol model, step by step, into the shape another file format
 * needs. StepsOf gives the candidate steps for a pair of versions in the order they must run, and
 * Run calls the function for one of them; all work on the model in the shared TConvertContext.
 * Signals become variables before lengths and positions are corrected, because those two steps
 * look at variables and not at signals. A cancelled step undoes nothing. The options csAssignSigs
 * and csConvertUnusedSigs are read inside a step and are no steps themselves.
 */
#include "symedit/convert/ConvertSteps.h"

#include "symedit/convert/ConvertTexts.h"
#include "symedit/model/AppSymbols.h"

#include <QHash>
#include <QSet>

#include <unordered_set>
#include <vector>

namespace symedit::ConvertSteps {

namespace {

// The bytes a field ending at `endBit` needs.
int BytesFor(int endBit) { return endBit / 8 + 1; }

// A length of -1 (valid for all lengths) counts as smaller than any other.
void RaiseDataLength(TMultiplexor &m, int needed)
{
    // The length only grows here. A field ending at bit 64 needs 64 / 8 + 1 = 9 bytes, so 8
    // becomes 9 while 12 stays; -1 turns into a definite length.
    if (m.DataLength() < needed)
        m.SetDataLength(needed);
}

// Only lengths above 8 change; shorter ones and -1 stay.
void LimitTo8(TMultiplexor &m)
{
    if (m.DataLength() > 8)
        m.SetDataLength(8);
}

// The length for a signal made from a virtual variable that has none. Types not named here get 8
// bits.
int BitLengthForType(int type)
{
    switch (type) {
    case dtBit: return 1;
    case dtFloat: return 32;
    case dtDouble: return 64;
    default: return 8;
    }
}

// The copy's signals by name (any case) in list order, so that looking a name up does not walk
// the whole list for every variable of a large file. Names are nearly always unique: the first
// signal of a name sits in one table, the rare further ones in a second.
class TSignalNames
{
public:
    // Holds plain pointers into the list, so no signal may be deleted while the table is in use.
    explicit TSignalNames(const TSignals &signalList)
    {
        m_first.reserve(signalList.Count());
        for (const auto &s : signalList)
            Add(s.get());
    }
    // True also when the definition differs; FindSame then tells the two cases apart.
    bool Exists(const QString &name) const { return m_first.contains(name.toCaseFolded()); }
    void Add(TSignal *s)
    {
        // Later signals of a name are appended in the order they come, which lets FindSame return
        // the earliest match in the list.
        const QString key = s->Name().toCaseFolded();
        const auto it = m_first.constFind(key);
        if (it == m_first.cend())
            m_first.insert(key, s);
        else
            m_more[key].push_back(s);
    }
    // The first signal of that name with the same definition (TSignals::FindSame).
    TSignal *FindSame(const TCustomSignal &o) const
    {
        const QString key = o.Name().toCaseFolded();
        const auto it = m_first.constFind(key);
        if (it == m_first.cend())
            return nullptr;
        if (TSignals::IsSame(**it, o))
            return *it;
        const auto more = m_more.constFind(key);
        if (more != m_more.cend())
            for (TSignal *s : *more)
                if (TSignals::IsSame(*s, o))
                    return s;
        return nullptr;
    }

private:
    QHash<QString, TSignal *> m_first;
    QHash<QString, std::vector<TSignal *>> m_more;
};

// Visits the multiplexors of all symbols and returns false if cancelled on the way. The test comes
// before each visit, so a multiplexor is either finished or untouched. The visitor must not add or
// remove symbols or multiplexors, as both lists are being walked.
template <class Visit>
bool ForEachMux(TConvertContext &c, Visit visit)
{
    for (const auto &s : c.symbols)
        for (const auto &m : s->Multiplexors()) {
            if (c.canceled())
                return false;
            visit(*s, *m);
        }
    return true;
}

} // namespace

void DeleteKeys(TConvertContext &c) { c.symbols.Keys().Clear(); }

void DeleteVirtualVars(TConvertContext &c) { c.symbols.VirtualVariables().Clear(); }

void ConvertSymTypes(TConvertContext &c)
{
    for (const auto &s : c.symbols) {
        if (c.canceled())
            return;
        switch (s->SymbolType()) {
        case stFDStandard: s->SetSymbolType(stStandard); break;
        case stFDExtended: s->SetSymbolType(stExtended); break;
        case stJ1939PG:
            // The J1939 type is replaced only for kFormat31; with other targets it stays.
            if (c.targetVersion == kFormat31)
                s->SetSymbolType(stExtended);
            break;
        default: break;
        }
    }
}

void ModifyDataLen(TConvertContext &c)
{
    ForEachMux(c, [&](TSymbol &, TMultiplexor &m) {
        // Limited first and raised afterwards, so the length can exceed 8 again: a variable ending
        // at bit 70 gives 70 / 8 + 1 = 9. AlignVars, which follows in StepsOf, moves such
        // variables and applies the limit once more.
        if (c.targetVersion == kFormat31) {
            m.SetIsValidAllDataLength(false);
            LimitTo8(m);
        }
        // The multiplexer's own field needs room too, but only where it is visible and present.
        if (m.IsVisible() && m.HasField())
            RaiseDataLength(m, BytesFor(GetMultiplexerEndBit(&m)));
        for (const auto &v : m.Variables())
            RaiseDataLength(m, BytesFor(GetVariableEndBit(v.get())));
    });
}

void AlignVars(TConvertContext &c)
{
    ForEachMux(c, [&](TSymbol &, TMultiplexor &m) {
        for (const auto &v : m.Variables()) {
            int start = -1;
            // Bits 0 to 63 are the first 8 bytes, so only a variable ending beyond them is moved.
            // If no free place is found, it keeps its start.
            if (GetVariableEndBit(v.get()) >= 64 && FindFreeBitStart(&m, v.get(), start))
                v->SetBitStart(start);
        }
        if (c.targetVersion == kFormat31)
            LimitTo8(m);
    });
}

void ConvertVars(TConvertContext &c)
{
    TSignals &sigList = c.symbols.Signals();
    // Built once and then kept up by hand: each new signal is added below, so a later variable of
    // the same name finds it instead of creating a second one.
    TSignalNames names(sigList);
    const bool assign = HasSetting(c.settings, csAssignSigs);
    struct TPlacement { TVariable *var; TSignal *sig; };
    ForEachMux(c, [&](TSymbol &, TMultiplexor &m) {
        // The variables to move are only noted during the loop, since deleting them there would
        // change the list being walked.
        std::vector<TPlacement> moves;
        for (const auto &v : m.Variables()) {
            // The same name with another definition leaves the variable as it is.
            const bool known = names.Exists(v->Name());
            // An unused name gets a new signal, and a known name with an equal definition shares
            // the existing one. With a 16-bit signal of some name present, an equal variable
            // reuses it, while an 8-bit one gets null and is skipped.
            TSignal *sig = known ? names.FindSame(*v) : sigList.Add();
            if (!sig)
                continue;
            // Has to come before names.Add, which takes its key from the signal's name.
            sig->Assign(*v);
            if (!known)
                names.Add(sig);
            // A signal already placed here under this name cannot take the variable's place;
            // the variable then stays rather than vanish.
            if (assign && !m.Signals().Exists(sig->Name(), false))
                moves.push_back({v.get(), sig});
        }
        for (const TPlacement &p : moves) {
            // Read before the variable is deleted. The position belongs to the placement in this
            // multiplexor, not to the signal, which several may share.
            const int start = p.var->BitStart();
            m.Variables().Delete(p.var);
            if (TMessageSignal *placed = m.Signals().Add(p.sig))
                placed->SetBitStart(start);
        }
    });
}

void ConvertVirtualVars(TConvertContext &c)
{
    TSignals &sigList = c.symbols.Signals();
    TVariables &virtuals = c.symbols.VirtualVariables();
    // Only the names the virtual variables carry matter: one walk over the signals finds which of
    // them are taken, instead of a table of every signal's name (a converted file has tens of
    // thousands of signals and a few hundred virtual variables).
    QSet<QString> wanted;
    wanted.reserve(virtuals.Count());
    for (const auto &v : virtuals)
        wanted.insert(v->Name().toCaseFolded());
    QSet<QString> taken;
    for (const auto &s : sigList) {
        if (c.canceled())
            return;
        if (QString key = s->Name().toCaseFolded(); wanted.contains(key))
            taken.insert(std::move(key));
    }
    for (const auto &v : virtuals) {
        if (c.canceled())
            return;
        if (taken.contains(v->Name().toCaseFolded())) {
            c.report(ZentFormat(DlgConvert_Progress_VirtualVarDropped, {v->Name()}));
            continue;
        }
        TSignal *sig = sigList.Add();
        sig->Assign(*v);
        // Counts the new signal's name as taken, so a second virtual variable with that name in
        // any case is dropped and reported too.
        taken.insert(sig->Name().toCaseFolded());
        if (sig->BitLength() == 0)
            sig->SetBitLength(BitLengthForType(sig->DataType()));
    }
    // Removes the dropped ones as well; a cancelled run returns earlier and keeps the whole list.
    virtuals.Clear();
}

void ConvertSigs(TConvertContext &c)
{
    TSignals &sigList = c.symbols.Signals();
    TVariables &virtuals = c.symbols.VirtualVariables();
    // Must run before the placements are cleared below, or every signal would look unused. A
    // signal placed nowhere becomes a virtual variable unless one already has its name.
    if (HasSetting(c.settings, csConvertUnusedSigs)) {
        // One walk over the placements instead of one per signal.
        std::unordered_set<const TSignal *> used;
        for (const auto &s : c.symbols)
            for (const auto &m : s->Multiplexors())
                for (const auto &ms : m->Signals())
                    used.insert(ms->Signal());
        QSet<QString> virtualNames;
        for (const auto &v : virtuals)
            virtualNames.insert(v->Name().toCaseFolded());
        for (const auto &s : sigList) {
            if (c.canceled())
                return;
            if (used.count(s.get()) || virtualNames.contains(s->Name().toCaseFolded()))
                continue;
            if (TVariable *v = virtuals.Add()) {
                v->AssignBase(*s, QString());
                virtualNames.insert(v->Name().toCaseFolded());
            }
        }
    }
    const bool done = ForEachMux(c, [&](TSymbol &, TMultiplexor &m) {
        for (const auto &ms : m.Signals()) {
            TVariable *v = m.Variables().Add();
            if (!v)
                continue;
            v->Assign(*ms);
            int start = -1;
            // A start that differs after Assign means the position was not taken over; only then
            // is a free one looked for.
            if (v->BitStart() != ms->BitStart() && FindFreeBitStart(&m, v, start))
                v->SetBitStart(start);
        }
        m.Signals().Clear();
    });
    // After a cancel, the multiplexors not yet visited still have placements that refer to these
    // signals, so the list must stay.
    if (done)
        sigList.Clear();
}

// These are candidates: the caller still leaves out steps whose setting is off.
std::vector<TConvertSetting> StepsOf(int current, int target)
{
    switch (current) {
    case kFormat31:
        if (target == kFormat60)
            return {csDeleteKeys, csConvertVars};
        return {csDeleteKeys};
    case kFormat50:
        if (target == kFormat31)
            return {csDeleteVirtualVars, csConvertSymTypes, csModifyDataLen, csAlignVars};
        if (target == kFormat60)
            return {csDeleteVirtualVars, csConvertVars, csConvertVirtualVars};
        return {csDeleteVirtualVars};
    case kFormat60:
        return {csConvertSymTypes, csConvertSigs, csModifyDataLen, csAlignVars};
    default:
        return {};
    }
}

void Run(TConvertSetting step, TConvertContext &c)
{
    switch (step) {
    case csDeleteKeys: DeleteKeys(c); break;
    case csDeleteVirtualVars: DeleteVirtualVars(c); break;
    case csConvertSymTypes: ConvertSymTypes(c); break;
    case csConvertVirtualVars: ConvertVirtualVars(c); break;
    case csConvertVars: ConvertVars(c); break;
    case csConvertSigs: ConvertSigs(c); break;
    case csModifyDataLen: ModifyDataLen(c); break;
    case csAlignVars: AlignVars(c); break;
    // csNone and the two options end here and do nothing. A new step needs a case here, one in
    // ProgressText and a place in StepsOf.
    default: break;
    }
}

QString ProgressText(TConvertSetting step)
{
    switch (step) {
    case csDeleteKeys: return ZentGetResourceString(DlgConvert_Progress_DeleteKeys);
    case csDeleteVirtualVars: return ZentGetResourceString(DlgConvert_Progress_DeleteVirtualVars);
    case csConvertSymTypes: return ZentGetResourceString(DlgConvert_Progress_ConvertSymTypes);
    case csConvertVirtualVars: return ZentGetResourceString(DlgConvert_Progress_ConvertVirtualVars);
    case csConvertVars: return ZentGetResourceString(DlgConvert_Progress_ConvertVars);
    case csConvertSigs: return ZentGetResourceString(DlgConvert_Progress_ConvertSigs);
    case csModifyDataLen: return ZentGetResourceString(DlgConvert_Progress_ModifyDataLen);
    case csAlignVars: return ZentGetResourceString(DlgConvert_Progress_AlignVars);
    default: return {};
    }
}

} // namespace symedit::ConvertSteps
