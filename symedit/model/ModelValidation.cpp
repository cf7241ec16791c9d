// The model-wide validation of TAppSymbols: the full and the incremental pass, the any-errors
// test, the warning list and the check of names and identifiers for DBC files.
#include "symedit/model/AppSymbols.h"

#include "symedit/model/ModelUi.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include <unordered_set>

namespace symedit {

namespace {

// Pairs the root's reasons with their texts for ErrorText; the label stays null, as such a reason
// concerns the model as a whole and not one property.
const TReasonText kRootReasons[] = {
    {rtFormat31Items, &SYMObj_Format31Items, nullptr},   {rtFormat50Items1, &SYMObj_Format50Items1, nullptr},
    {rtFormat50Items2, &SYMObj_Format50Items2, nullptr}, {rtFormat60Items1, &SYMObj_Format60Items1, nullptr},
    {rtFormat60Items2, &SYMObj_Format60Items2, nullptr},
};
// The same five reasons as in kRootReasons. A new root reason needs an entry in both, and a
// severity in Type_, which otherwise answers errNone for it.
constexpr TReasonTypes kRootCounting =
    reasonBits(rtFormat31Items, rtFormat50Items1, rtFormat50Items2, rtFormat60Items1, rtFormat60Items2);

// Hands over the symbol, then a multiplexer followed by its variables and placed signals, before
// the next multiplexer, so the list of changed objects keeps model order within a symbol.
template <class F>
void forEachSymbolObject(const TSymbol &s, F f)
{
    f(static_cast<const TErrorObject &>(s));
    for (const auto &m : s.Multiplexors()) {
        f(static_cast<const TErrorObject &>(*m));
        for (const auto &v : m->Variables())
            f(static_cast<const TErrorObject &>(*v));
        for (const auto &p : m->Signals())
            f(static_cast<const TErrorObject &>(*p));
    }
}

} // namespace

// Compares what the model holds with what its format can store, then lets the root's own lists
// validate themselves.
void TAppSymbols::validateRoot()
{
    const int V = m_nFormat;
    // The index holds every symbol under its current type (both passes update it first).
    const bool j1939 = m_index.TypeCount(stJ1939PG) > 0;
    const bool fd = m_index.TypeCount(stFDStandard) + m_index.TypeCount(stFDExtended) > 0;
    TReasonTypes r = 0;
    // Root variables belong to 5.0 alone, so 3.1 and 6.0 both object to them.
    if (V != kFormat50 && m_pVars.Count() > 0)
        r |= reasonBit(rtFormat50Items1);
    // With one J1939 symbol and one macro in the model, 3.1 sets rtFormat50Items2 for the symbol,
    // while 5.0 and 6.0 set rtFormat31Items for the macro.
    if (V == kFormat31) {
        if (j1939)
            r |= reasonBit(rtFormat50Items2);
    } else if (m_pKeys.MessageCount() + m_pKeys.MacroCount() > 0) {
        r |= reasonBit(rtFormat31Items);
    }
    if (V < kFormat60) {
        if (fd)
            r |= reasonBit(rtFormat60Items1);
        if (m_pSigs.Count() > 0)
            r |= reasonBit(rtFormat60Items2);
    }
    CommitReasons(r, kRootCounting);
    m_pEnums.Validate();
    m_pVars.Validate(V);
    m_pSigs.Validate(V);
    m_fRootDirty = false;
}

// The full pass rebuilds the index from nothing and so does not depend on what was marked dirty.
// Conflicts are gathered once for the whole model before the first symbol is validated, and
// validateRoot has to follow the index fill because it reads the type counts.
void TAppSymbols::Validate()
{
    m_index.Clear();
    for (const auto &s : m_SymLst)
        m_index.Insert(s.get());
    std::unordered_set<const TSymbol *> conflicting;
    m_index.AllConflicting(conflicting);
    for (const auto &s : m_SymLst)
        s->ValidateWith(m_nFormat, conflicting.count(s.get()) > 0);
    // The loop above has covered the whole list, so the marks are used up; left in place they
    // would make ValidateChanged repeat the work.
    m_dirtySymbols.clear();
    validateRoot();
    m_fAllDirty = false;
}

// The incremental pass validates the dirty symbols and those they conflict with, then returns the
// objects whose ErrorChanged() is set.
std::vector<TErrorObject *> TAppSymbols::ValidateChanged()
{
    std::vector<TErrorObject *> changed;
    auto collect = [&changed](const TErrorObject &o) {
        if (o.ErrorChanged())
            changed.push_back(const_cast<TErrorObject *>(&o));
    };
    // A format change, a copy or the unique-name rule reaches every object.
    if (m_fAllDirty || (m_fUniqueVars && !m_dirtySymbols.empty())) {
        Validate();
        for (const auto &s : m_SymLst)
            forEachSymbolObject(*s, collect);
    } else {
        std::vector<TSymbol *> todo;
        std::unordered_set<TSymbol *> seen;
        auto take = [&](TSymbol *s) {
            if (seen.insert(s).second)
                todo.push_back(s);
        };
        std::vector<TSymbol *> related;
        // Partners are asked for before and after the update. If A leaves an identifier shared
        // with B for one shared with C, the first call finds B, which must lose its conflict, and
        // the second finds C, which gains one.
        for (TSymbol *s : m_dirtySymbols) {
            related.clear();
            m_index.Conflicts(s, related); // under the key it was indexed with
            m_index.Update(s);
            m_index.Conflicts(s, related);
            take(s);
            for (TSymbol *t : related)
                take(t);
        }
        m_dirtySymbols.clear();
        // Starts after the last index update, since HasConflict on a half-updated index could
        // still see a partner at the place it is about to leave.
        for (TSymbol *s : todo) {
            s->ValidateWith(m_nFormat, m_index.HasConflict(s));
            forEachSymbolObject(*s, collect);
        }
        // Runs even without a dirty symbol, so changes in the root's lists are picked up too.
        validateRoot();
    }
    collect(*this);
    for (const auto &v : m_pVars)
        collect(*v);
    for (const auto &s : m_pSigs)
        collect(*s);
    return changed;
}

// Reads the states left by the last validation and does not validate by itself. The root's own
// reasons are not consulted.
bool TAppSymbols::AnyErrors() const
{
    for (int i = 0; i < m_pEnums.Count(); ++i)
        if (m_pEnums.GetEnum(i)->Error())
            return true;
    for (const auto &s : m_SymLst) {
        if (s->Error())
            return true;
        for (const auto &m : s->Multiplexors()) {
            if (m->Error())
                return true;
            for (const auto &v : m->Variables())
                if (v->Error())
                    return true;
            if (m_nFormat >= kFormat60)
                for (const auto &p : m->Signals())
                    if (p->Error())
                        return true;
        }
    }
    // Root variables are looked at in 5.0 and root signals in 6.0; in the formats before or beside
    // these, validateRoot reports their presence as a reason of the root.
    if (m_nFormat == kFormat50)
        for (const auto &v : m_pVars)
            if (v->Error())
                return true;
    if (m_nFormat == kFormat60)
        for (const auto &s : m_pSigs)
            if (s->Error())
                return true;
    return false;
}

// Lists enums first, then root signals, then symbol by symbol with its multiplexers. A null list
// gives false whatever the model's state is.
bool TAppSymbols::BuildWarningList(QList<TWarningEntry> *list) const
{
    if (!list)
        return false;
    bool any = false;
    for (int i = 0; i < m_pEnums.Count(); ++i)
        if (TEnum *e = m_pEnums.GetEnum(i); e->Error()) {
            list->append({e->Name(), nullptr});
            any = true;
        }
    const bool v6 = m_nFormat >= kFormat60;
    if (v6)
        for (const auto &s : m_pSigs)
            if (s->Error()) {
                list->append({ZentFormat(SYMObj_WarnSignal, {s->Name(), s->ErrorText()}), s.get()});
                any = true;
            }
    for (const auto &s : m_SymLst) {
        if (s->Error()) {
            list->append({ZentFormat(SYMObj_WarnSymbol, {s->Name(), s->ErrorText()}), s.get()});
            any = true;
        }
        for (const auto &m : s->Multiplexors()) {
            if (m->Error()) {
                any = true;
                // A hidden multiplexer adds no line but still counts, so the result can be true
                // with an empty list.
                if (m->IsVisible())
                    list->append({ZentFormat(SYMObj_WarnMux, {m->Name(), s->Name(), m->ErrorText()}), m.get()});
            }
            for (const auto &v : m->Variables())
                if (v->Error()) {
                    list->append({ZentFormat(SYMObj_WarnVariable, {v->Name(), s->Name(), v->ErrorText()}), v.get()});
                    any = true;
                }
            if (v6)
                for (const auto &p : m->Signals())
                    if (p->Error()) {
                        list->append({ZentFormat(SYMObj_WarnMsgSignal, {p->GetName(), s->Name(), p->ErrorText()}), p.get()});
                        any = true;
                    }
        }
    }
    return any;
}

// Without errors it hides the list and returns false. Before saving, true means the user answered
// No; with the other types, true says that there are warnings. TSilentModelUi with its preset Yes
// therefore gives false before saving.
bool TAppSymbols::ShowErrorsOfFile(TErrorShowType type)
{
    QList<TWarningEntry> list;
    if (!BuildWarningList(&list)) {
        Ui()->ShowErrorList({}, false);
        return false;
    }
    Ui()->ShowErrorList(list, type == estRefreshText);
    switch (type) {
    case estBeforeSaving:
        return Ui()->AskYesNo(ZentGetResourceString(SYMObj_AskSaveWithWarnings)) == IModelUi::anNo;
    case estAfterConverting:
        Ui()->ShowMessage(IModelUi::mbWarning, ZentGetResourceString(SYMObj_WarningsAfterConverting));
        return true;
    default:
        return true;
    }
}

bool TAppSymbols::IsDBCName(const QString &name, const TCharSet &set)
{
    return !HasInvalidChars(name, TCharCheck::AllInSet, set, LetterChars());
}

bool TAppSymbols::IsUniqueDBCId(const TSymbol *s) const
{
    for (const auto &o : m_SymLst)
        if (o.get() != s && !IsDistinctId(*o, *s))
            return false;
    return true;
}

// The first number of a conflict tells its kind: 1 symbol name, 2 multiplexer name, 3 variable
// name, 4 multiplexer without length, 5 shared identifier, 6 signal name. AutoCorrectDBC switches
// on the same numbers.
bool TAppSymbols::CheckDBCSyntax(std::vector<TSyntaxConflict> &conflicts) const
{
    conflicts.clear();
    if (m_nFormat == kFormat60)
        for (const auto &s : m_pSigs)
            if (s->UsedByItem() && !IsDBCName(s->Name(), NameChars()))
                conflicts.push_back({6, s->Name(), s.get()});
    // Identifiers by frame format in a hash instead of comparing every pair.
    QHash<qint64, int> ids;
    // The frame format sits above bit 31 and the identifier below, so standard 100h and extended
    // 100h get different keys. The unsigned cast keeps a negative identifier from spreading its
    // sign into the upper half.
    for (const auto &s : m_SymLst)
        ++ids[(qint64(s->IsExtended()) << 32) | std::uint32_t(s->CANIdAsInt())];
    for (const auto &s : m_SymLst) {
        if (!IsDBCName(s->Name(), NameChars()))
            conflicts.push_back({1, s->Name(), s.get()});
        if (ids.value((qint64(s->IsExtended()) << 32) | std::uint32_t(s->CANIdAsInt())) > 1)
            conflicts.push_back({5, s->Name(), s.get()});
        if (s->IsMuxSymbol())
            for (const auto &m : s->Multiplexors()) {
                if (m->MuxLength() <= 0)
                    conflicts.push_back({4, m->Name(), m.get()});
                if (!IsDBCName(m->Name(), MuxNameChars()))
                    conflicts.push_back({2, m->Name(), m.get()});
            }
        for (const auto &m : s->Multiplexors())
            for (const auto &v : m->Variables())
                if (!IsDBCName(v->Name(), NameChars()))
                    conflicts.push_back({3, v->Name(), v.get()});
    }
    return conflicts.empty();
}

// Each cast relies on coType matching the object stored by CheckDBCSyntax, so the objects must
// still exist. Kinds 4 and 5 are no naming matter and are passed over. A null report returns
// before a name is touched.
void TAppSymbols::AutoCorrectDBC(const std::vector<TSyntaxConflict> &conflicts, QStringList *report)
{
    if (!report || conflicts.empty())
        return;
    for (const TSyntaxConflict &c : conflicts) {
        if (!c.Data)
            continue;
        QString now;
        const TResStringRec *text = nullptr;
        switch (c.coType) {
        case 1: now = static_cast<TSymbol *>(c.Data)->CorrectNameForDBC(); text = &SYMObj_CorrectedSymbol; break;
        case 2: now = static_cast<TMultiplexor *>(c.Data)->CorrectNameForDBC(); text = &SYMObj_CorrectedMux; break;
        case 3: now = static_cast<TVariable *>(c.Data)->CorrectNameForDBC(); text = &SYMObj_CorrectedVariable; break;
        case 6: now = static_cast<TSignal *>(c.Data)->CorrectNameForDBC(); text = &SYMObj_CorrectedSignal; break;
        default: continue;
        }
        *report << ZentFormat(*text, {c.Name, now});
    }
}

QString TAppSymbols::ErrorText() const { return JoinTexts(ErrorReasons(), kRootReasons); }

// A warning outranks a hint: in 3.1, a J1939 symbol together with root signals gives errWarning.
TErrorType TAppSymbols::Type_() const
{
    if (HasReason(rtFormat60Items1) || HasReason(rtFormat50Items2))
        return errWarning;
    if (HasReason(rtFormat60Items2) || HasReason(rtFormat50Items1) || HasReason(rtFormat31Items))
        return errHint;
    return errNone;
}

} // namespace symedit
