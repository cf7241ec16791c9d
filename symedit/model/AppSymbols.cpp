/*
 * Implements the root of the symbol file model, which owns the symbols, virtual variables,
 * signals, enums and keys, and the defaults for new objects. Changes raise a revision number and
 * leave marks on the root or in the list of dirty symbols. An index beside the lists answers
 * questions about conflicting symbols and used variable names; it counts names only when first
 * asked, and what is deleted has to leave it and the dirty list before its memory goes. Clear and
 * Assign replace the whole content in an order that respects the links between the lists. The free
 * routines lead from an object to its root and look for free bits.
 */
#include "symedit/model/AppSymbols.h"
#include "symedit/model/BackgroundFree.h"

#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelUi.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace symedit {

// ---- TSettings ----

QString TSettings::DefaultFormat() const { return FormatVersionToText(m_nDefFormat); }

void TSettings::SetDefaultFormat(const QString &text) { TextToFormatVersion(text, m_nDefFormat); }

// The allowed range depends on the default symbol type, and a length outside it is ignored without
// a message. With stStandard a 12 changes nothing, while an FD type takes it. To change both, set
// the type first.
void TSettings::SetDefaultNewSymbolLength(int v)
{
    if (v == m_nDefNewSymLen)
        return;
    bool ok = false;
    switch (m_nDefNewSymType) {
    case stStandard: case stExtended: ok = v >= 1 && v <= 8; break;
    case stJ1939PG: ok = v >= 1 && v <= kJ1939MaxBytes; break;
    default: ok = IsFDLength(v); break;
    }
    if (ok)
        m_nDefNewSymLen = v;
}

// Keeps the length valid for the new type: a default of 64 from an FD type becomes 8 with
// stStandard.
void TSettings::SetDefaultNewSymbolType(int v)
{
    m_nDefNewSymType = v;
    if ((v == stStandard || v == stExtended) && m_nDefNewSymLen > 8)
        m_nDefNewSymLen = 8;
    else if (v == stJ1939PG && m_nDefNewSymLen > kJ1939MaxBytes)
        m_nDefNewSymLen = kJ1939MaxBytes;
    else if (v == stFDStandard || v == stFDExtended)
        NormalizeFDLength(m_nDefNewSymLen);
}

void TSettings::SetDefaultNewVariableType(int v)
{
    // Choosing the same type again leaves the length alone, even one that was changed since.
    if (v == m_nDefNewVarType)
        return;
    int &len = m_nDefNewVarLen;
    switch (v) {
    case dtBit: len = 1; break;
    case dtChar: len = 8; break;
    // Integer division rounds down to whole bytes: 20 bits become 16.
    case dtString: case dtRaw: len = len / 8 * 8; break;
    case dtFloat: len = 32; break;
    case dtDouble: len = 64; break;
    default: break;
    }
    if (len <= 0)
        len = 1;
    m_nDefNewVarType = v;
}

// Copies the fields directly. The setters would test or adjust a length against the type in force
// at that moment, so the result would depend on the order of the calls.
void TSettings::AssignDefaults(const TSettings &s)
{
    m_nDefFormat = s.m_nDefFormat;
    m_nDefNewSymLen = s.m_nDefNewSymLen;
    m_nDefNewSymType = s.m_nDefNewSymType;
    m_nDefNewMuxLen = s.m_nDefNewMuxLen;
    m_nDefNewVarLen = s.m_nDefNewVarLen;
    m_nDefNewVarType = s.m_nDefNewVarType;
    m_nDefNewSigLen = s.m_nDefNewSigLen;
    m_nDefNewSigType = s.m_nDefNewSigType;
}

// ---- TAppSymbols ----

TAppSymbols::TAppSymbols()
{
    SymEditTexts::Register();
    // The index calls this at its first name question. The lambda holds the address of this model,
    // so the model must not move while the index lives.
    m_index.SetNameCounter([this] { countNames(); });
}

TAppSymbols::~TAppSymbols()
{
    // The lists leave the name index while it still exists.
    Clear();
}

// Callers need no null test: models without an interface of their own share one silent object.
IModelUi *TAppSymbols::Ui() const
{
    static TSilentModelUi silent;
    return m_pUi ? m_pUi : &silent;
}

TIInterfaceHelper &TAppSymbols::InterfaceHelper() const
{
    static TIInterfaceHelper helper(true);
    return m_pHelper ? *m_pHelper : helper;
}

bool TAppSymbols::GetISymbolsObject(ComPtr<ISymbols> &lib, QString &errorText) const
{
    if (m_libraryFactory)
        return m_libraryFactory(lib, errorText);
    static TIInterfaceHelper helper(true);
    return helper.GetISymbolsObject(lib, errorText);
}

void TAppSymbols::SetJ1939Support(bool on)
{
    if (on == m_fJ1939Support)
        return;
    m_Settings.ApplyJ1939Support(on);
    m_fJ1939Support = on;
}

TSymbol *TAppSymbols::Add()
{
    // The list holds pointers, so a symbol keeps its address when the vector grows; the returned
    // pointer stays good until the symbol is deleted.
    m_SymLst.push_back(std::make_unique<TSymbol>(this));
    TSymbol *s = m_SymLst.back().get();
    s->MarkDirty();
    return s;
}

TSymbol *TAppSymbols::Add(ISymbol *item)
{
    // Null gives an empty symbol, just as Add() does.
    if (!item)
        return Add();
    m_SymLst.push_back(std::make_unique<TSymbol>(this));
    TSymbol *s = m_SymLst.back().get();
    s->LoadFrom(item);
    s->MarkDirty();
    return s;
}

int TAppSymbols::IndexOf(const TSymbol *s) const
{
    for (size_t i = 0; i < m_SymLst.size(); ++i)
        if (m_SymLst[i].get() == s)
            return int(i);
    return -1;
}

// Frees the symbol, so the caller's pointer is dead afterwards. A symbol that is not in this model
// is left alone.
void TAppSymbols::Delete(TSymbol *s)
{
    const int i = IndexOf(s);
    if (i < 0)
        return;
    // Symbols that conflicted with this one need a new look.
    std::vector<TSymbol *> others;
    // Asked while the symbol is still in the index; afterwards its partners could no longer be
    // found.
    m_index.Conflicts(s, others);
    for (TSymbol *o : others)
        NoteSymbolDirty(o);
    // The dirty list holds plain pointers and would otherwise keep one to freed memory.
    std::erase(m_dirtySymbols, s);
    m_SymLst.erase(m_SymLst.begin() + i);
    MarkRootDirty(false);
}

// Compares exactly, unlike CheckSymbolName, which ignores case.
TSymbol *TAppSymbols::FindSymbol(const QString &name) const
{
    for (const auto &s : m_SymLst)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

// Returns the first symbol that fits the message. mux is written only on a match, so the caller
// has to initialise it.
TSymbol *TAppSymbols::FindSymbol(const TCANMessage &msg, TMultiplexor *&mux) const
{
    for (const auto &s : m_SymLst) {
        // Relies on the order of the type constants: types above stExtended take no part.
        if (s->SymbolType() > stExtended || s->CANIdAsInt() != msg.CanId)
            continue;
        // A symbol without multiplexing must have exactly the length of the message; for one with
        // multiplexing the length goes to FindMux instead.
        if (!s->IsMuxSymbol() && s->DataLength() != msg.DLC)
            continue;
        mux = s->FindMux(msg.CanId, msg.MsgType, msg.DLC, MakeInt64(msg.DataLo, msg.DataHi));
        return s.get();
    }
    return nullptr;
}

void TAppSymbols::GetSortedSymbolNames(QStringList &list, bool noReceive) const
{
    QStringList names;
    for (const auto &s : m_SymLst)
        if (s->SymbolType() != stJ1939PG && !s->IsValidAllDataLength() && !(noReceive && s->Direction() == dirReceive))
            names << s->Name();
    // Only the new names are sorted; they are appended behind what the caller's list already
    // holds.
    std::sort(names.begin(), names.end());
    list << names;
}

void TAppSymbols::releaseSymbols()
{
    // Symbols cut off the file reach nothing outside themselves, so they are freed on a worker
    // thread: freeing the 5,000 symbols of a large file took a quarter of reopening it. Message
    // signals leave their signals' lists as they go, which belong to this thread: such symbols
    // are freed here.
    auto loose = std::make_shared<std::vector<std::unique_ptr<TSymbol>>>();
    loose->reserve(m_SymLst.size());
    while (!m_SymLst.empty()) {
        std::unique_ptr<TSymbol> s = std::move(m_SymLst.back());
        m_SymLst.pop_back();
        // The local pointer owns the symbol by now, so moving on to the next round frees it on
        // this thread.
        if (s->HasMessageSignals())
            continue; // freed here
        s->Orphan();
        loose->push_back(std::move(s));
    }
    // The lambda shares ownership of the list, which therefore outlives this function until the
    // worker has emptied it.
    if (!loose->empty())
        FreeInBackground([loose] { loose->clear(); });
}

// Empties the content but keeps the format version, the title and the settings; ResetToDefault
// deals with the format and the title.
void TAppSymbols::Clear()
{
    ResetError();
    m_FileBuffer.clear();
    m_fileLibrary = nullptr;
    // Holds plain pointers to the symbols about to be freed.
    m_dirtySymbols.clear();
    // Everything goes: the objects need not take themselves out of the indexes one by one.
    m_index.Clear();
    m_index.ClearNames();
    // Symbols go before the signals: a message signal leaves its signal's list when it is freed,
    // so that signal must still exist.
    releaseSymbols();
    m_pVars.Clear();
    m_pSigs.Clear();
    m_pEnums.Clear();
    m_pKeys.Clear();
    m_index.Clear();
    m_sOpenFileName.clear();
    m_tmFileDate = 0;
    MarkRootDirty(true);
}

// Makes this model a copy of the source; null only clears it. The source must be a different
// model, because Clear runs before anything is read.
void TAppSymbols::Assign(const TAppSymbols *source)
{
    Clear();
    if (!source)
        return;
    m_nFormat = source->m_nFormat;
    m_strTitel = source->m_strTitel;
    m_strMuxChar = source->m_strMuxChar;
    m_strDecSeparator = source->m_strDecSeparator;
    m_strComment = source->m_strComment;
    m_fUniqueVars = source->m_fUniqueVars;
    m_nFloatDecimalPlaces = source->m_nFloatDecimalPlaces;
    m_fDefaultBRS = source->m_fDefaultBRS;
    m_tmFileDate = source->m_tmFileDate;
    m_sOpenFileName = source->m_sOpenFileName;
    m_fAutoCalcMinMax = source->m_fAutoCalcMinMax;
    m_FileState = source->m_FileState;
    m_MotorolaFrmt = source->m_MotorolaFrmt;
    m_IntelFrmt = source->m_IntelFrmt;
    m_NumberFrmt = source->m_NumberFrmt;
    m_nCANIDMask = source->m_nCANIDMask;
    // Comes before the defaults are copied, because switching J1939 support also works on the
    // settings; this way the source's defaults have the last word.
    SetJ1939Support(source->m_fJ1939Support);
    m_Settings.AssignDefaults(source->m_Settings);
    m_pEnums.Assign(source->m_pEnums);
    m_pVars.Assign(source->m_pVars);
    // Signals are copied before the symbols, whose placements refer to them.
    m_pSigs.Assign(source->m_pSigs);
    for (const auto &s : source->m_SymLst) {
        m_SymLst.push_back(std::make_unique<TSymbol>(this));
        m_SymLst.back()->Assign(*s);
    }
    m_pKeys.Assign(source->m_pKeys);
    MarkRootDirty(true);
}

void TAppSymbols::ResetToDefault()
{
    m_nFormat = m_Settings.DefaultFormatAsInt();
    m_strTitel.clear();
    m_strMuxChar = QStringLiteral("*");
    m_strDecSeparator = QStringLiteral(".");
    m_fUniqueVars = false;
    // -1 means that no fixed number of decimal places is used.
    m_nFloatDecimalPlaces = -1;
    // All 29 bits of an extended CAN id.
    m_nCANIDMask = 0x1FFFFFFF;
    m_sOpenFileName.clear();
    m_tmFileDate = 0;
    m_FileState = fsNone;
    MarkRootDirty(true);
}

// Null gives null. CopyName gets a test for taken names and runs before the new symbol joins the
// list, so the still unnamed copy plays no part in the choice.
TSymbol *TAppSymbols::CloneSymbol(const TSymbol *source)
{
    if (!source)
        return nullptr;
    const QString name = CopyName(source->Name(), [this](const QString &n) { return ExistingSymbol(n); });
    m_SymLst.push_back(std::make_unique<TSymbol>(this));
    TSymbol *s = m_SymLst.back().get();
    s->Assign(*source, name);
    return s;
}

// The owning symbol makes the copy, so a multiplexor without a parent gives null.
TMultiplexor *TAppSymbols::CloneMultiplexer(const TMultiplexor *m)
{
    return m && m->Parent() ? m->Parent()->Clone(m) : nullptr;
}

TVariable *TAppSymbols::CloneVariable(const TVariable *v) { return v && v->Parent() ? v->Parent()->Clone(v) : nullptr; }

namespace {
// Visits the signals, the variables in the multiplexors and the virtual variables, but not the
// placements. f may change an object although the root is const, but must not add or remove any,
// as the loops run over the live lists.
template <class F>
void forEachCustomSignal(const TAppSymbols &root, F f)
{
    for (const auto &s : root.Signals())
        f(*s);
    for (const auto &sym : root)
        for (const auto &m : sym->Multiplexors())
            for (const auto &v : m->Variables())
                f(*v);
    for (const auto &v : root.VirtualVariables())
        f(*v);
}
} // namespace

void TAppSymbols::DeleteEnum(TEnum *e)
{
    if (!e)
        return;
    // Copied first, because the enum may be gone after Delete while its name is still needed
    // below.
    const QString name = e->Name();
    if (!m_pEnums.Delete(e))
        return;
    // Objects refer to an enum by its stored name, so those naming the deleted one, in any case,
    // are set back to the text for none.
    forEachCustomSignal(*this, [&](TCustomSignal &s) {
        if (s.StoredEnumName().compare(name, Qt::CaseInsensitive) == 0)
            s.SetEnumName(ZentGetResourceString(SYMObj_None));
    });
}

// Takes out the placements only; the signal itself stays in the model's list.
void TAppSymbols::RemoveMessageSignals(const TSignal *s)
{
    for (const auto &sym : m_SymLst)
        for (const auto &m : sym->Multiplexors())
            m->Signals().RemoveMessageSignals(s);
}

bool TAppSymbols::GetUsedVariables(const TEnum *e, QStringList &names, std::vector<const void *> *objects) const
{
    names.clear();
    if (objects)
        objects->clear();
    // Without this test a null enum would match all objects that have no enum.
    if (!e)
        return false;
    forEachCustomSignal(*this, [&](TCustomSignal &s) {
        if (s.Enum() == e) {
            names << s.QualifiedName();
            // The cast gives the address of the complete object, whichever base class it was
            // reached through, so the caller can compare it with other addresses obtained in this
            // way.
            if (objects)
                objects->push_back(dynamic_cast<const void *>(&s));
        }
    });
    return !names.isEmpty();
}

// Lists where a signal is placed. names and objects, if given, are emptied first and then grow in
// step, so the same index belongs to the same placement text.
bool TAppSymbols::GetAssignedSignals(const TSignal *s, QStringList &names, std::vector<const void *> *objects) const
{
    names.clear();
    if (objects)
        objects->clear();
    for (const auto &sym : m_SymLst)
        for (const auto &m : sym->Multiplexors()) {
            QStringList work;
            std::vector<TMessageSignal *> placements;
            if (!m->Signals().GetAssignedSignals(s, work, &placements))
                continue;
            for (const QString &w : work) {
                // The multiplexor's name appears only when it is visible: Sym.Mux.Sig, otherwise
                // Sym.Sig.
                names << (m->IsVisible() ? sym->Name() + QLatin1Char('.') + m->Name() + QLatin1Char('.') + w
                                         : sym->Name() + QLatin1Char('.') + w);
                // The object of the first placement reported under this text.
                if (objects)
                    objects->push_back(placements[size_t(work.indexOf(w))]);
            }
        }
    return !names.isEmpty();
}

QString TAppSymbols::FormatVersion() const { return FormatVersionToText(m_nFormat); }

// A text that is no known version changes nothing and starts no validation.
void TAppSymbols::SetFormatVersion(const QString &text)
{
    if (ChangeFormatVersion(text))
        Validate();
}

// Does not validate, so a caller that needs current errors has to do it afterwards;
// SetFormatVersion does both.
bool TAppSymbols::ChangeFormatVersion(const QString &text)
{
    if (!TextToFormatVersion(text, m_nFormat))
        return false;
    // Below 5.0 the title comes from the file name without its last four characters: Engine.sym
    // gives Engine. The minimum keeps the cut within a shorter name, so abc gives an empty title.
    if (m_nFormat < kFormat50) {
        if (m_FileState == fsNew)
            m_strTitel = ZentGetResourceString(SYMObj_Untitled);
        else
            m_strTitel = QFileInfo(m_sOpenFileName).fileName().chopped(std::min<qsizetype>(4, QFileInfo(m_sOpenFileName).fileName().size()));
    }
    MarkRootDirty(true);
    return true;
}

QString TAppSymbols::CANIdMask() const
{
    // Eight digits and an h: 0x7FF becomes 000007FFh. The unsigned cast keeps a mask with the top
    // bit set from getting a minus sign.
    if (m_NumberFrmt == nfHexadecimal)
        return QString::number(std::uint32_t(m_nCANIDMask), 16).toUpper().rightJustified(8, QLatin1Char('0')) + QLatin1Char('h');
    return QString::number(m_nCANIDMask);
}

void TAppSymbols::SetCANIdMask(const QString &input)
{
    if (input.isEmpty())
        return;
    QString text = input;
    // Brings hexadecimal input to the form with a leading $: 7FFh and 7FF both become $7FF, and
    // $7FF stays as it is. An h anywhere makes the last character go.
    if (m_NumberFrmt == nfHexadecimal) {
        if (text.contains(QLatin1Char('h')))
            text = QLatin1Char('$') + text.left(text.size() - 1);
        else if (!text.contains(QLatin1Char('$')))
            text = QLatin1Char('$') + text;
    }
    std::int32_t v;
    // Text that is no number and a value equal to the present mask both leave things as they are.
    if (ReadInt32(text, v) && v != m_nCANIDMask)
        SetCANIdMaskAsInt(v);
}

void TAppSymbols::SetUniqueVariables(bool on)
{
    m_fUniqueVars = on;
    Ui()->BeginBusy();
    // The rule concerns the variables of the whole model, so everything is marked before the
    // validation.
    MarkRootDirty(true);
    Validate();
    Ui()->EndBusy();
}

void TAppSymbols::SetUseFloatDecimalPlaces(bool on)
{
    // 0 switches the fixed places on and -1 off. Switching on what is already on keeps the number
    // of places.
    if (on != UseFloatDecimalPlaces())
        SetFloatDecimalPlaces(on ? 0 : -1);
}

// True means that the name cannot be used: it has a forbidden character or start, or another
// symbol has it in any case. s itself is left out, so a symbol may keep its own name.
bool TAppSymbols::CheckSymbolName(const TSymbol *s, const QString &name) const
{
    static const TCharSet first = TCharSet().add('A', 'Z').add('a', 'z').add('0', '9').add("_");
    if (HasInvalidChars(name, TCharCheck::NoneInSet, ForbiddenChars(), first))
        return true;
    for (const auto &o : m_SymLst)
        if (o.get() != s && o->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Two sent symbols differ by name alone, and a sent one never clashes with one that is not sent.
// Otherwise the id ranges decide, unless one id is extended and the other is not.
bool TAppSymbols::IsDistinctSymbol(const TSymbol &a, const TSymbol &b)
{
    const bool sa = a.Direction() == dirSend, sb = b.Direction() == dirSend;
    if (sa && sb)
        return a.Name() != b.Name();
    if (sa != sb)
        return true;
    // Ranges are distinct when one lies wholly above or below the other: 0x100 to 0x10F and 0x110
    // to 0x11F are, 0x100 to 0x10F and 0x108 to 0x11F are not. A shared lower or upper end already
    // means overlap.
    bool distinct;
    if (a.CANIdAsInt() == b.CANIdAsInt() || a.CANIdHiAsInt() == b.CANIdHiAsInt())
        distinct = false;
    else
        distinct = (a.CANIdAsInt() > b.CANIdAsInt() && a.CANIdAsInt() > b.CANIdHiAsInt()) ||
                   (a.CANIdHiAsInt() < b.CANIdAsInt() && a.CANIdHiAsInt() < b.CANIdHiAsInt());
    return distinct || a.IsExtended() != b.IsExtended();
}

// Compares the lower id and the id kind only; direction and range play no part.
bool TAppSymbols::IsDistinctId(const TSymbol &a, const TSymbol &b)
{
    return a.CANIdAsInt() != b.CANIdAsInt() || a.IsExtended() != b.IsExtended();
}

// True means that there is no conflict. The index entry is renewed first, so the answer fits the
// symbol's present values.
bool TAppSymbols::CheckDoubleId(TSymbol *s)
{
    m_index.Update(s);
    return !m_index.HasConflict(s);
}

bool TAppSymbols::IsVariableNameUsed(const QString &name, const TVariable *v) const
{
    if (!m_fUniqueVars)
        return false;
    // Counted first: the first question counts the file, the asking variable's name with it.
    const int count = m_index.NameCount(name);
    // Takes off the asking variable's own entry, if it is counted under this name. Held by v
    // alone, a name gives 1 - 1 = 0 and is free; with a second holder it gives 2 - 1 = 1 and is
    // used.
    const int own = v && v->m_indexedName == name ? 1 : 0;
    return count - own > 0;
}

// Counts every variable's name once, at the index's first question; from then on each variable
// keeps its own count current. A variable not reached here (none is outside the lists while a
// question runs) counts itself at its next rename.
void TAppSymbols::countNames()
{
    TSymbolIndex &index = m_index;
    index.MarkNamesCounted();
    auto count = [&index](TVariable *v) {
        // Remembers the name under which the variable was counted, which may differ from its
        // present name during a rename.
        v->m_indexedName = v->Name();
        index.AddName(v->m_indexedName);
    };
    auto countAll = [&count](const TVariables &vars) {
        for (int i = 0; i < vars.Count(); ++i)
            count(vars.GetVariable(i));
    };
    // Added up beforehand only to reserve room for the names in one go.
    qsizetype total = m_pVars.Count();
    for (const auto &s : m_SymLst)
        for (const auto &mux : s->Multiplexors())
            total += mux->Variables().Count();
    index.ReserveNames(total);
    for (const auto &s : m_SymLst)
        for (const auto &mux : s->Multiplexors())
            countAll(mux->Variables());
    countAll(m_pVars);
}

void TAppSymbols::NoteSymbolDirty(TSymbol *s)
{
    ++m_nRevision;
    // A symbol that is already dirty is taken to be in the list, so it does not enter twice. The
    // call must therefore come before the symbol's own flag is set. The revision rises in both
    // cases.
    if (!s->Dirty()) {
        m_dirtySymbols.push_back(s);
    }
}

// Marks the root alone, or with all set the whole model. The all mark is only ever set here, so a
// later call with false does not take it back.
void TAppSymbols::MarkRootDirty(bool all)
{
    ++m_nRevision;
    m_fRootDirty = true;
    if (all)
        m_fAllDirty = true;
}

// Milliseconds since the epoch; 0 stands for a missing file or one without a valid date.
double TAppSymbols::fileTimeOf(const QString &fileName) const
{
    const QFileInfo fi(fileName);
    if (!fi.exists())
        return 0;
    const QDateTime t = fi.lastModified();
    return t.isValid() ? double(t.toMSecsSinceEpoch()) : 0;
}

// Only a newer date counts as a change. Without a remembered date, or when the file is gone, the
// answer is false.
bool TAppSymbols::CheckFileDateModified() const
{
    if (m_tmFileDate == 0 || !QFileInfo::exists(m_sOpenFileName))
        return false;
    const double t = fileTimeOf(m_sOpenFileName);
    return t != 0 && t > m_tmFileDate;
}

void TAppSymbols::UpdateFileDate()
{
    // A missing file keeps the date remembered so far.
    if (QFileInfo::exists(m_sOpenFileName))
        m_tmFileDate = fileTimeOf(m_sOpenFileName);
}

// ---- free routines ----

TAppSymbols *FindAppSymbols(const TErrorObject *o)
{
    if (!o)
        return nullptr;
    // The root itself is an error object too and is its own answer; other kinds are asked for
    // their parent or root, and an unknown kind gives null.
    if (auto *r = dynamic_cast<const TAppSymbols *>(o))
        return const_cast<TAppSymbols *>(r);
    if (auto *s = dynamic_cast<const TSymbol *>(o))
        return s->Parent();
    if (auto *m = dynamic_cast<const TMultiplexor *>(o))
        return m->Root();
    if (auto *c = dynamic_cast<const TCustomSignal *>(o))
        return c->Root();
    if (auto *ms = dynamic_cast<const TMessageSignal *>(o))
        return ms->Root();
    return nullptr;
}

TAppSymbols *FindAppSymbols(const TEnum *table) { return table && table->Parent() ? table->Parent()->Parent() : nullptr; }

// Finds the lowest place among the first 64 bits where var overlaps nothing else in the
// multiplexor. On failure start is -1 and the result false.
bool FindFreeBitStart(const TMultiplexor *mux, const TVariable *var, int &start)
{
    start = -1;
    if (!mux || !var)
        return false;
    TBitOccupancy used;
    // The multiplexor's own field takes up bits only when it is visible and has one.
    if (mux->IsVisible() && mux->HasField())
        used.Add(mux->ForwardStart(), mux->MuxLength(), mux->IsMotorola());
    // var itself does not count, so its present place may be chosen again. With another variable
    // on bits 0 to 7, one of 8 bits gets bit 8.
    for (const auto &v : mux->Variables())
        if (v.get() != var)
            used.Add(v->ForwardStart(), std::min(v->BitLength(), kJ1939Bits), v->IsMotorola());
    // A placement with var's name, in any case, does not count as taken either.
    for (const auto &m : mux->Signals())
        if (m->Signal() && m->GetName().compare(var->Name(), Qt::CaseInsensitive) != 0)
            used.Add(m->ForwardStart(), std::min(m->Signal()->BitLength(), kJ1939Bits), m->Signal()->IsMotorola());
    for (int p = 0; p < 64; ++p)
        if (!used.Overlaps(p, var->BitLength(), var->IsMotorola())) {
            const TAppSymbols *root = mux->Root();
            // The caller gets the start in the display form of the model's bit formats; without a
            // root it is the plain bit position.
            start = root ? ToDisplayStart(p, var->BitLength(), var->IsMotorola(), root->MotorolaFormat(), root->IntelFormat()) : p;
            return true;
        }
    return false;
}

// The last bit taken: start 60 with 8 bits gives 67. Null gives 64, the first bit past 8 data
// bytes, so it reads as not fitting.
int GetVariableEndBit(const TVariable *v) { return v ? EndBit(v->BitStart(), v->BitLength(), v->IsMotorola()) : 64; }

int GetMultiplexerEndBit(const TMultiplexor *m) { return m ? EndBit(m->MuxStart(), m->MuxLength(), m->IsMotorola()) : 64; }

} // namespace symedit
