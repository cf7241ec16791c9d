/*
 * Implements signals shared by a whole model, and the placements that put such a signal at a byte
 * and bit of a multiplexer. A placement registers as listener of its signal: a change of type,
 * length or byte order first asks the listeners, then stores the value, then tells them the
 * outcome. Deleting runs from the model downwards, placements before the signal they point to.
 * Library items are read into members directly, and objects in error are left out when writing.
 */
#include "symedit/model/Signal.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/LibraryCalls.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <stdexcept>
#include <vector>

namespace symedit {

// ---- TSignal ----

TSignal::TSignal(TSignals *list) : TCustomSignal(cstSignal), m_pOwner(list) { m_nBitLen = 8; }

// Drops the registrations without telling the listeners. Placements have to be gone or moved
// before this runs, since their own destructor still calls Exclude on the signal; Delete and Clear
// of the list see to that.
TSignal::~TSignal()
{
    m_OnChangingLst.Clear();
    m_OnChangedLst.Clear();
}

TAppSymbols *TSignal::Root() const { return m_pOwner ? m_pOwner->Parent() : nullptr; }

void TSignal::Assign(const TSignal &source, const QString &newName)
{
    AssignBase(source, newName);
    m_nTimeout = source.m_nTimeout;
}

// A variable brings no timeout here, so the signal keeps the one it has.
void TSignal::Assign(const TVariable &source, const QString &newName) { AssignBase(source, newName); }

// Registers the listener twice, tagged 0 for the question before a change and 1 for the notice
// after it. Exclude has to name the same pairs.
void TSignal::Include(ISignalListener *l)
{
    m_OnChangingLst.Add({l, 0});
    m_OnChangedLst.Add({l, 1});
}

void TSignal::Exclude(ISignalListener *l)
{
    m_OnChangingLst.Remove({l, 0});
    m_OnChangedLst.Remove({l, 1});
}

// Common path of the three setters, with kind 0 for byte order, 1 for data type and 2 for bit
// length. The first listener that answers false ends it before apply runs, so the signal keeps its
// value. Otherwise the result of apply is passed on to the listeners as the changed flag.
template <class Apply>
bool TSignal::change(int kind, int newValue, Apply apply)
{
    for (const TSymbolEvent &e : m_OnChangingLst.Snapshot())
        if (!e.Object->SignalChanging(kind, newValue))
            return false;
    const bool changed = apply();
    for (const TSymbolEvent &e : m_OnChangedLst.Snapshot())
        e.Object->SignalChanged(kind, changed);
    MarkDirty();
    return true;
}

// Fits a length to the data type and leaves it alone for types not listed. The caller's variable
// is changed in place, so the setters pass a local copy.
bool TSignal::AdjustBitLengthForType(int type, int &length)
{
    switch (type) {
    case dtBit: length = 1; break;
    case dtChar: length = 8; break;
    // Rounds up to whole bytes: 12 bits become (12 + 7) / 8 * 8 = 16, and 3 bits are first raised
    // to 8. The upper limit is the longest J1939 message.
    case dtString: case dtRaw: length = std::clamp((std::max(length, 8) + 7) / 8 * 8, 8, kJ1939MaxBytes * 8); break;
    // One bit is the sign, so a signed value needs a second one.
    case dtSigned: length = std::max(length, 2); break;
    case dtFloat: length = 32; break;
    case dtEnum: length = std::min(length, 32); break;
    case dtDouble: length = 64; break;
    default: break;
    }
    return true;
}

void TSignal::SetBitLength(int length)
{
    if (length <= 0 || length == m_nBitLen)
        return;
    AdjustBitLengthForType(m_nDataTyp, length);
    change(2, length, [&] {
        // The adjusted length can equal the present one although the requested length did not. A
        // dtChar signal of 8 bits asked for 12 is adjusted back to 8, and the listeners are then
        // told that nothing changed.
        const bool c = m_nBitLen != length;
        m_nBitLen = length;
        ResetForDataType();
        return c;
    });
}

void TSignal::SetIsMotorola(bool motorola)
{
    if (motorola == m_fMotorola)
        return;
    // While the listeners are being asked, the signal still has its old byte order; they must take
    // the new one from the argument.
    change(0, motorola ? 1 : 0, [&] {
        m_fMotorola = motorola;
        return true;
    });
}

void TSignal::SetDataType(int type)
{
    if (type == m_nDataTyp)
        return;
    // Worked out in a local, so that a refused type change leaves the length as it was.
    int length = m_nBitLen;
    AdjustBitLengthForType(type, length);
    change(1, type, [&] {
        // A default value belongs to the old type and is dropped, except when the new type is
        // dtEnum, dtRaw or dtNone.
        if (m_vDefValue.isValid() && type != dtEnum && type != dtRaw && type != dtNone)
            m_vDefValue = QVariant();
        m_nBitLen = length;
        m_nDataTyp = type;
        ResetForDataType();
        return true;
    });
}

// True means the name cannot be used. A signal without a list has nothing to compare with and gets
// false.
bool TSignal::CheckNewName(const QString &name) const { return m_pOwner && m_pOwner->CheckName(name, this); }

bool TSignal::ValidateData(int format)
{
    // The whole list is checked, because whether a name is a duplicate depends on the other
    // signals.
    if (m_pOwner)
        m_pOwner->Validate(format);
    return !Error();
}

// Tells whether the signal may be placed in a multiplexer, or in the first multiplexer of a plain
// symbol. A symbol with several variants is refused, since it does not say which one is meant.
bool TSignal::ValidForObject(TErrorObject *object, bool *alreadyExists) const
{
    if (alreadyExists)
        *alreadyExists = false;
    TMultiplexor *mux = dynamic_cast<TMultiplexor *>(object);
    if (!mux) {
        TSymbol *s = dynamic_cast<TSymbol *>(object);
        if (!s || s->IsMuxSymbol())
            return false;
        mux = s->Multiplexors().GetMultiplexor(0);
        if (!mux)
            return false;
    }
    const bool placed = mux->Signals().Exists(m_strName, false);
    if (alreadyExists)
        *alreadyExists = placed;
    TVariable *v = nullptr;
    // A variable of the same name blocks the signal too, but alreadyExists stays false then; only
    // an existing placement sets it.
    return !placed && !mux->Variables().GetVariableByName(m_strName, v);
}

bool TSignal::UsedByItem() const
{
    QStringList names;
    const TAppSymbols *root = Root();
    return root && root->GetAssignedSignals(this, names);
}

QString TSignal::CorrectNameForDBC()
{
    QString name = CorrectNameChars(m_strName, NameChars());
    // When no usable character is left, numbered placeholder names are tried from 1 upwards until
    // one is free in the list. Without a list the old name stays.
    if (name.isEmpty() && m_pOwner)
        for (int n = 1;; ++n) {
            name = ZentFormat(SYMObj_UnknownFmt, {n});
            if (!m_pOwner->ExistingSignal(name))
                break;
        }
    if (!name.isEmpty()) {
        m_strName = name;
        MarkDirty();
    }
    return m_strName;
}

void TSignal::MarkDirty()
{
    if (TAppSymbols *root = Root())
        root->MarkRootDirty(false);
    // The placements follow their signal: their symbols need a new pass.
    for (const TSymbolEvent &e : m_OnChangedLst.Snapshot())
        if (auto *m = dynamic_cast<TMessageSignal *>(e.Object))
            m->MarkDirty();
}

// Writes the members without the setters, so no listener is asked and no length is adjusted.
// Attributes are appended, which suits a signal that has just been created.
void TSignal::LoadFrom(ISignal *item)
{
    m_strName = item->GetName();
    m_strLongName = item->GetLongName();
    m_strComment = item->GetComment();
    m_strUnit = item->GetUnit();
    m_nDataTyp = item->GetType();
    m_dFactor = item->GetFactor();
    m_dOffset = item->GetOffset();
    m_nBitLen = item->GetLength();
    m_nOFormat = item->GetOutputFormat();
    m_dMin = item->GetMin();
    m_dMax = item->GetMax();
    m_strEnumName = item->GetEnumName();
    m_vDefValue = FromLibVariant(item->GetDefaultValue());
    m_fTraced = item->GetTraced();
    m_fMotorola = item->GetMotorola();
    m_nFloatDecimalPlaces = item->GetFloatDecimalPlaces();
    // The SPN exists only on items that offer the J1939 interface; for others the member keeps its
    // value.
    if (ComPtr<IJ1939Signal> j = queryInterface<IJ1939Signal>(item))
        m_nSuspectNo = j->GetSPN();
    const int n = item->GetAttributeCount();
    for (int i = 1; i <= n; ++i)
        m_slAttributes << item->GetAttribute(i);
}

void TSignal::WriteToLibrary(ISignals *list) const
{
    // A signal in error is left out of the library altogether.
    if (Error() || !list)
        return;
    ComPtr<ISignal> item = list->Add(m_strName);
    if (!item)
        return;
    item->SetName(m_strName);
    item->SetLongName(m_strLongName);
    item->SetUnit(m_strUnit);
    item->SetType(m_nDataTyp);
    item->SetFactor(m_dFactor);
    item->SetOffset(m_dOffset);
    item->SetLength(m_nBitLen);
    item->SetOutputFormat(m_nOFormat);
    item->SetMin(m_dMin);
    item->SetMax(m_dMax);
    item->SetDefaultValue(ToLibVariant(m_vDefValue));
    item->SetEnumName(m_strEnumName);
    item->SetTraced(m_fTraced);
    item->SetMotorola(m_fMotorola);
    item->SetFloatDecimalPlaces(m_nFloatDecimalPlaces);
    if (ComPtr<IJ1939Signal> j = queryInterface<IJ1939Signal>(item.get()))
        j->SetSPN(m_nSuspectNo);
    WriteAttributes(m_slAttributes, [&](const QString &n, const QString &v, int kind) { item->AddAttribute(n, v, kind); });
    // The library gets at most the first 255 characters of the comment; the model keeps the full
    // text.
    item->SetComment(m_strComment.left(255));
}

// ---- TSignals ----

void TSignals::Changed()
{
    if (m_pOwner)
        m_pOwner->MarkRootDirty(false);
}

TSignal *TSignals::Add()
{
    Changed();
    return m_SigLst.Add(std::make_unique<TSignal>(this));
}

TSignal *TSignals::Add(ISignal *item)
{
    if (!item)
        return nullptr;
    // Filled before it joins the list, so an exception during loading leaves the list as it was.
    auto s = std::make_unique<TSignal>(this);
    s->LoadFrom(item);
    Changed();
    return m_SigLst.Add(std::move(s));
}

void TSignals::Assign(const TSignals &source)
{
    // Also takes away the placements of the old signals, so placements must be copied after the
    // signals.
    Clear();
    for (const auto &s : source)
        m_SigLst.Add(std::make_unique<TSignal>(this))->Assign(*s);
}

void TSignals::Clear()
{
    // No placement may keep a signal that is gone.
    if (m_pOwner)
        for (const auto &s : m_SigLst)
            m_pOwner->RemoveMessageSignals(s.get());
    // Frees the signals only after their placements are gone, because a placement being destroyed
    // still unregisters from its signal.
    m_SigLst.Clear();
    Changed();
}

TSignal *TSignals::Clone(const TSignal *source)
{
    if (!source)
        return nullptr;
    // The copy gets a name that ExistingSignal does not find, so it does not clash with its
    // source.
    const QString name = CopyName(source->Name(), [this](const QString &n) { return ExistingSignal(n); });
    TSignal *s = m_SigLst.Add(std::make_unique<TSignal>(this));
    s->Assign(*source, name);
    return s;
}

bool TSignals::Delete(TSignal *s)
{
    // A pointer that is not in this list is turned away before any placement is removed.
    if (m_SigLst.IndexOf(s) < 0)
        return false;
    if (m_pOwner)
        m_pOwner->RemoveMessageSignals(s);
    Changed();
    return m_SigLst.Delete(s);
}

// Finds the exact spelling only, whereas CheckName ignores case. On failure s is null.
bool TSignals::GetSignalByName(const QString &name, TSignal *&s) const
{
    s = nullptr;
    if (name.isEmpty())
        return false;
    for (const auto &p : m_SigLst)
        if (p->Name() == name) {
            s = p.get();
            return true;
        }
    return false;
}

// Returns true when the name is refused, either for its characters or because another signal has
// it in any case. Skipping self lets a signal keep its name or change only the case.
bool TSignals::CheckName(const QString &name, const TSignal *self) const
{
    if (HasInvalidChars(name, TCharCheck::NoneInSet, ForbiddenChars(), NameChars()))
        return true;
    for (const auto &s : m_SigLst)
        if (s.get() != self && s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TSignals::Validate(int)
{
    // Each name lowered once: a converted file has tens of thousands of signals.
    std::vector<QString> names;
    names.reserve(size_t(m_SigLst.Count()));
    QHash<QString, int> lower;
    lower.reserve(m_SigLst.Count());
    for (const auto &s : m_SigLst)
        ++lower[names.emplace_back(s->Name().toLower())];
    // Runs over the signals in the same order as the loop above, so names[i] belongs to the
    // current one. With "Speed", "SPEED" and "Rpm" the count for "speed" is 2, and both of its
    // signals get the reason; "Rpm" has 1 and stays free. The increment sits in the left operand
    // and so happens whichever way the test goes.
    size_t i = 0;
    for (const auto &s : m_SigLst) {
        const bool dup = lower.value(names[i++]) > 1 ||
                         HasInvalidChars(s->Name(), TCharCheck::NoneInSet, ForbiddenChars(), NameChars());
        s->CommitReasons(dup ? reasonBit(rtSigDoubleName) : 0,
                         reasonBits(rtSigBitLen, rtSigOvercut, rtSigDoubleName, rtSigDataType, rtSigBits64Align));
    }
}

// Reports whether the error state of the given signal flipped, in either direction: a duplicate
// that became unique also gives true. The other signals are updated by the same pass.
bool TSignals::CheckUniqueNames(TSignal *changed)
{
    const bool before = changed && changed->Error();
    Validate(0);
    return changed && changed->Error() != before;
}

// Texts are compared without case, numbers exactly, so two factors that differ only in their last
// digit make different signals.
bool TSignals::IsSame(const TSignal &s, const TCustomSignal &o)
{
    auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    return same(s.Name(), o.Name()) && same(s.LongName(), o.LongName()) && same(s.Comment(), o.Comment()) &&
           same(s.Unit_(), o.Unit_()) && s.DataType() == o.DataType() && s.StoredDefault() == o.StoredDefault() &&
           s.Factor() == o.Factor() && s.Offset() == o.Offset() && s.BitLength() == o.BitLength() &&
           s.OutputFormat() == o.OutputFormat() && s.Min() == o.Min() && s.Max() == o.Max() &&
           s.StoredEnumName() == o.StoredEnumName() && s.IsMotorola() == o.IsMotorola() &&
           s.IsTraced() == o.IsTraced() && s.FloatDecimalPlaces() == o.FloatDecimalPlaces() &&
           s.SPNasInt() == o.SPNasInt();
}

TSignal *TSignals::FindSame(const TCustomSignal &o) const
{
    for (const auto &s : m_SigLst)
        if (IsSame(*s, o))
            return s.get();
    return nullptr;
}

void TSignals::LoadFrom(ISymbols *lib)
{
    if (lib)
        LoadFrom(lib->GetSignals().get());
}

void TSignals::LoadFrom(ISignals *items)
{
    if (!items)
        return;
    const int n = items->GetCount();
    // The library counts from 1, so three signals are items 1 to 3. A null item is skipped by Add.
    for (int i = 1; i <= n; ++i)
        Add(items->GetItem(Variant(int32_t(i))).get());
}

void TSignals::WriteToLibrary(ISymbols *lib) const
{
    if (!lib)
        return;
    ComPtr<ISignals> items = lib->GetSignals();
    for (const auto &s : m_SigLst)
        s->WriteToLibrary(items.get());
}

// ---- TMessageSignal ----

TMessageSignal::TMessageSignal(TMessageSignals *list, TSignal *signal) : m_pOwner(list)
{
    // Thrown before attach, because the destructor does not run for an object whose constructor
    // throws, and a registration would be left behind.
    if (!signal)
        throw std::invalid_argument(ZentGetResourceString(SYMObj_MsgSignalNoSignal).toStdString());
    attach(signal);
    if (TMultiplexor *m = ParentMultiplexer()) {
        // The free start is counted from the front of the data, and a Motorola bit is numbered
        // from the other end of its byte. A result of 12 is byte 1, bit 4 for Intel and bit 3 for
        // Motorola, and FileStart gives 8 + 7 - 3 = 12 again.
        const int r = m->GetFreeBitStart(*signal, true);
        m_nBytePos = r / 8;
        m_nBitPos = signal->IsMotorola() ? 7 - r % 8 : r % 8;
        m_nColorIndex = m->NewColorIndex();
    }
    m_nOFormat = signal->OutputFormat();
}

TMessageSignal::TMessageSignal(TMessageSignals *list, const TMessageSignal *source) : m_pOwner(list)
{
    if (!source)
        throw std::invalid_argument(ZentGetResourceString(SYMObj_MsgSignalNoSource).toStdString());
    if (!source->m_pSignal)
        throw std::invalid_argument(ZentGetResourceString(SYMObj_MsgSignalNoSignal).toStdString());
    attach(source->m_pSignal);
    Assign(*source);
    // Assign does not copy the colour index. Every placement frees its own, so a shared one would
    // be released twice.
    if (TMultiplexor *m = ParentMultiplexer())
        m_nColorIndex = m->NewColorIndex();
}

// Gives the colour index back and unregisters, so that the signal holds no pointer to a destroyed
// listener.
TMessageSignal::~TMessageSignal()
{
    if (TMultiplexor *m = ParentMultiplexer(); m && m_nColorIndex >= 0)
        m->FreeColorIndex(m_nColorIndex);
    detach();
}

void TMessageSignal::attach(TSignal *signal)
{
    m_pSignal = signal;
    if (m_pSignal)
        m_pSignal->Include(this);
}

void TMessageSignal::detach()
{
    if (m_pSignal)
        m_pSignal->Exclude(this);
    m_pSignal = nullptr;
}

TMultiplexor *TMessageSignal::ParentMultiplexer() const { return m_pOwner ? m_pOwner->Parent() : nullptr; }

TAppSymbols *TMessageSignal::Root() const
{
    const TMultiplexor *m = ParentMultiplexer();
    return m ? m->Root() : nullptr;
}

QString TMessageSignal::GetName() const { return m_pSignal ? m_pSignal->Name() : QString(); }

// Gives symbol, multiplexer and signal joined by dots, such as "Engine.Idle.Speed", and leaves the
// middle part out when the multiplexer is not visible. Without a symbol only the signal's name
// remains.
QString TMessageSignal::QualifiedName() const
{
    const TMultiplexor *m = ParentMultiplexer();
    const TSymbol *s = m ? m->ParentSymbol() : nullptr;
    if (!s)
        return GetName();
    return m->IsVisible() ? s->Name() + QLatin1Char('.') + m->Name() + QLatin1Char('.') + GetName()
                          : s->Name() + QLatin1Char('.') + GetName();
}

// For Motorola the bit is mirrored within its byte: byte 2, bit 5 gives 16 + 7 - 5 = 18. LoadFrom
// reverses this.
int TMessageSignal::FileStart() const
{
    return m_pSignal && m_pSignal->IsMotorola() ? m_nBytePos * 8 + 7 - m_nBitPos : ForwardStart();
}

int TMessageSignal::BitStart() const
{
    const TAppSymbols *root = Root();
    if (!root || !m_pSignal)
        return -1;
    return ToDisplayStart(ForwardStart(), m_pSignal->BitLength(), m_pSignal->IsMotorola(), root->MotorolaFormat(),
                          root->IntelFormat());
}

// Takes the start as the display counts it, in the numbering the model has set for each byte
// order, and converts it back to byte and bit.
void TMessageSignal::SetBitStart(int display)
{
    const TAppSymbols *root = Root();
    const TMultiplexor *m = ParentMultiplexer();
    if (display < 0 || !root || !m_pSignal || !m)
        return;
    const int f = FromDisplayStart(display, m_pSignal->BitLength(), m_pSignal->IsMotorola(), root->MotorolaFormat(),
                                   root->IntelFormat());
    // IsOutside reads the members, so the new position is stored first and taken back if the
    // signal does not fit or the conversion gave a negative start.
    const int oldByte = m_nBytePos, oldBit = m_nBitPos;
    m_nBytePos = f / 8;
    m_nBitPos = f % 8;
    if (f < 0 || IsOutside(m->GetMaxDataBits())) {
        m_nBytePos = oldByte;
        m_nBitPos = oldBit;
        return;
    }
    MarkDirty();
}

// Stores the position without a range check; a place that does not fit is reported by
// ValidateData.
void TMessageSignal::SetPosition(int byte, int bit)
{
    m_nBytePos = byte;
    m_nBitPos = bit;
    MarkDirty();
}

QString TMessageSignal::DefaultValue() const
{
    return m_pSignal ? m_pSignal->DefaultValueText(m_vDefValue) : QString();
}

bool TMessageSignal::SetDefaultValue(const QVariant &v)
{
    QVariant stored;
    // The check also delivers the value in the form to be stored. A refused value leaves the old
    // default in place.
    if (!m_pSignal || !m_pSignal->IsValidDefaultValue(v, &stored))
        return false;
    m_vDefValue = stored;
    MarkDirty();
    return true;
}

// Here "own" is the signal's format. Without the flag the placement follows the signal, also when
// the signal's format changes later.
int TMessageSignal::OutputFormat() const
{
    const int own = m_pSignal ? m_pSignal->OutputFormat() : m_nOFormat;
    return m_fOwnOFormat && m_nOFormat != own ? m_nOFormat : own;
}

void TMessageSignal::SetOutputFormat(int v)
{
    m_nOFormat = v;
    // Choosing the format the signal has at this moment clears the flag, so the placement follows
    // the signal again.
    m_fOwnOFormat = !m_pSignal || v != m_pSignal->OutputFormat();
    MarkDirty();
}

void TMessageSignal::Assign(const TMessageSignal &source)
{
    // An existing signal is kept. TMessageSignals::Assign needs this, as it has already bound the
    // placement to the signal of its own model.
    if (!m_pSignal)
        attach(source.m_pSignal);
    m_nBytePos = source.m_nBytePos;
    m_nBitPos = source.m_nBitPos;
    m_vDefValue = source.m_vDefValue;
    m_nOFormat = source.m_nOFormat;
    m_fOwnOFormat = source.m_fOwnOFormat;
    m_strComment = source.m_strComment;
    MarkDirty();
}

bool TMessageSignal::AssignSignal(TSignal *signal)
{
    if (!signal)
        return false;
    // The handlers move with the placement, so the old signal never calls a freed one.
    detach();
    attach(signal);
    MarkDirty();
    return true;
}

bool TMessageSignal::IsOutside(int limit) const
{
    // Ending exactly at the limit still fits: start 56 with 8 bits gives 64, which is not above
    // 64. The file start is used, so both byte orders are measured from the front of the data.
    return m_pSignal && FileStart() + m_pSignal->BitLength() > limit;
}

bool TMessageSignal::IsStartAllowedForType() const
{
    if (!m_pSignal || (m_pSignal->DataType() != dtString && m_pSignal->DataType() != dtRaw))
        return true;
    // Strings and raw data must begin on a byte boundary, which is bit 7 for Motorola and bit 0
    // for Intel.
    return m_nBitPos == (m_pSignal->IsMotorola() ? 7 : 0);
}

bool TMessageSignal::CheckOutSide(int format) const
{
    const TMultiplexor *m = ParentMultiplexer();
    if (!m)
        return false;
    // From kFormat50 on the multiplexer sets the limit; older formats use the length of the
    // symbol.
    return IsOutside(format >= kFormat50 ? m->GetMaxDataBits() : m->SymbolBitLength());
}

bool TMessageSignal::ValidateData(int format)
{
    TReasonTypes r = 0;
    if (CheckOutSide(format))
        r |= reasonBit(rtSigOutOfDataLen);
    if (!IsStartAllowedForType())
        r |= reasonBit(rtSigWrongBitPos);
    CommitReasons(r, CountingReasons());
    return !Error();
}

namespace {
// Pairs the reasons set by ValidateData with their text and label. ErrorReason and ErrorProperty
// look a reason up here, so a new one needs a row before they can name it.
const TReasonText kMsgSignalReasons[] = {
    {rtSigOutOfDataLen, &SYMObj_SigOutOfDataLen, &SYMObj_LabelStartBit},
    {rtSigWrongBitPos, &SYMObj_SigWrongBitPos, &SYMObj_LabelStartBit},
};
}

QString TMessageSignal::ErrorText() const { return JoinTexts(ErrorReasons(), kMsgSignalReasons); }

QString TMessageSignal::ErrorProperty() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kMsgSignalReasons);
    return t ? ZentGetResourceString(*t->label) : QString();
}

QString TMessageSignal::ErrorValue() const
{
    return ErrorReason() != rtNone ? QString::number(BitStart()) : QString();
}

TReasonType TMessageSignal::ErrorReason() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kMsgSignalReasons);
    return t ? t->reason : rtNone;
}

void TMessageSignal::MarkDirty()
{
    if (TMultiplexor *m = ParentMultiplexer())
        m->MarkDirty();
}

// Answers the signal's question before a change and moves the placement to suit the new value.
// False stops the change. A placement without signal or multiplexer has nothing to object to.
bool TMessageSignal::SignalChanging(int kind, int newValue)
{
    const TMultiplexor *m = ParentMultiplexer();
    if (!m_pSignal || !m)
        return true;
    const bool j1939 = m->ParentSymbol() && m->ParentSymbol()->SymbolType() == stJ1939PG;
    if (kind == 0) {
        const bool motorola = newValue != 0;
        const int bit = m_pSignal->DataType() == dtDouble ? (motorola ? 7 : 0)
                                                           : MoveBitForByteOrder(m_nBitPos, m_pSignal->BitLength(), motorola);
        // The end is tested with the new byte order, as the signal still has the old one. A double
        // at byte 1 gives 8 + 64 = 72 bits and is refused where 64 are available; at byte 0 it
        // fits.
        const int file = motorola ? m_nBytePos * 8 + 7 - bit : m_nBytePos * 8 + bit;
        if (file + m_pSignal->BitLength() > m->GetMaxDataBits())
            return false;
        m_nBitPos = bit;
        return true;
    }
    // A float fills 4 bytes, so byte 4 is the last start within 8 bytes and a later one is pulled
    // back to it. A double fills all 8 and goes to the front. J1939 groups can be longer and are
    // left alone.
    if (kind == 1 && !j1939) {
        if (newValue == dtFloat && m_nBytePos > 4)
            m_nBytePos = 4;
        if (newValue == dtDouble) {
            m_nBytePos = 0;
            m_nBitPos = m_pSignal->IsMotorola() ? 7 : 0;
        }
    }
    return true;
}

void TMessageSignal::SignalChanged(int kind, bool changed)
{
    // A length change marks nothing here, because TSignal::change ends with a MarkDirty that
    // reaches the placements as well.
    if (changed && kind != 2)
        MarkDirty();
}

void TMessageSignal::LoadFrom(IMessageSignal *item)
{
    // A negative start is read as 0. For Motorola, 18 becomes byte 2 and bit 7 - 2 = 5, the
    // reverse of FileStart.
    const int s = std::max(item->GetStartBit(), 0);
    m_nBytePos = s / 8;
    m_nBitPos = m_pSignal && m_pSignal->IsMotorola() ? 7 - s % 8 : s % 8;
    m_vDefValue = FromLibVariant(item->GetDefaultValue());
    m_nOFormat = item->GetOutputFormat();
    m_fOwnOFormat = m_pSignal && m_nOFormat != m_pSignal->OutputFormat();
    m_strComment = item->GetComment();
}

void TMessageSignal::WriteToLibrary(IMessageSignals *list) const
{
    if (Error() || !list || !m_pSignal)
        return;
    ComPtr<IMessageSignal> item = list->Add(m_pSignal->Name());
    if (!item)
        return;
    item->SetStartBit(FileStart());
    item->SetDefaultValue(ToLibVariant(m_vDefValue));
    // Written only when the placement differs from its signal.
    if (m_fOwnOFormat)
        item->SetOutputFormat(m_nOFormat);
    item->SetComment(m_strComment);
}

// ---- TMessageSignals ----

TMessageSignal *TMessageSignals::Add(TSignal *signal)
{
    // ValidForObject turns away a signal that is already placed here or shares its name with a
    // variable; the caller then gets nullptr.
    if (!signal || !m_pOwner || !signal->ValidForObject(m_pOwner))
        return nullptr;
    m_pOwner->MarkDirty();
    return m_MsgSigLst.Add(std::make_unique<TMessageSignal>(this, signal));
}

TMessageSignal *TMessageSignals::Add(const TMessageSignal *source)
{
    m_pOwner->MarkDirty();
    return m_MsgSigLst.Add(std::make_unique<TMessageSignal>(this, source));
}

// Finds the model's signal by the exact name in the library item. The model's signals must
// therefore be loaded before the placements.
TSignal *TMessageSignals::FindSignal(IMessageSignal *item) const
{
    const TAppSymbols *root = m_pOwner ? m_pOwner->Root() : nullptr;
    if (!item || !root)
        return nullptr;
    ComPtr<ISignal> s = item->GetSignal();
    if (!s)
        return nullptr;
    TSignal *found = nullptr;
    root->Signals().GetSignalByName(s->GetName(), found);
    return found;
}

TMessageSignal *TMessageSignals::Add(IMessageSignal *item)
{
    if (!item)
        throw std::invalid_argument(ZentGetResourceString(SYMObj_MsgSignalNoItem).toStdString());
    TSignal *signal = FindSignal(item);
    if (!signal)
        throw std::invalid_argument(ZentGetResourceString(SYMObj_MsgSignalItemNoSignal).toStdString());
    // The constructor first picks a free position, which LoadFrom then replaces with the one from
    // the file.
    auto m = std::make_unique<TMessageSignal>(this, signal);
    m->LoadFrom(item);
    m_pOwner->MarkDirty();
    return m_MsgSigLst.Add(std::move(m));
}

void TMessageSignals::Assign(const TMessageSignals &source)
{
    Clear();
    const TAppSymbols *root = m_pOwner ? m_pOwner->Root() : nullptr;
    for (const auto &p : source) {
        TSignal *s = nullptr;
        // Looks the signal up by name in this model, so a copy from another model does not point
        // into that one. A placement whose signal is missing here is skipped.
        if (!root || !root->Signals().GetSignalByName(p->GetName(), s))
            continue;
        auto m = std::make_unique<TMessageSignal>(this, s);
        m->Assign(*p);
        m_MsgSigLst.Add(std::move(m));
    }
}

void TMessageSignals::Clear()
{
    m_MsgSigLst.Clear();
    if (m_pOwner)
        m_pOwner->MarkDirty();
}

bool TMessageSignals::Delete(TMessageSignal *m)
{
    if (m_pOwner)
        m_pOwner->MarkDirty();
    return m_MsgSigLst.Delete(m);
}

void TMessageSignals::RemoveMessageSignals(const TSignal *signal)
{
    // Collected first, because Delete changes the list and would disturb the loop running over it.
    std::vector<TMessageSignal *> doomed;
    for (const auto &p : m_MsgSigLst)
        if (p->Signal() == signal)
            doomed.push_back(p.get());
    for (TMessageSignal *p : doomed)
        Delete(p);
}

bool TMessageSignals::GetAssignedSignals(const TSignal *signal, QStringList &names,
                                         std::vector<TMessageSignal *> *objects) const
{
    // The names start afresh with each call, while objects is only added to.
    names.clear();
    for (const auto &p : m_MsgSigLst)
        if (p->Signal() == signal) {
            names << p->GetName();
            if (objects)
                objects->push_back(p.get());
        }
    return !names.isEmpty();
}

void TMessageSignals::Validate(int format)
{
    for (const auto &p : m_MsgSigLst)
        p->ValidateData(format);
}

void TMessageSignals::LoadFrom(IMessageSignals *items)
{
    if (!items)
        return;
    const int n = items->GetCount();
    // Add throws for a null item or one whose signal the model does not have, and that ends the
    // loading.
    for (int i = 1; i <= n; ++i)
        Add(items->GetItem(Variant(int32_t(i))).get());
}

void TMessageSignals::WriteToLibrary(IMessageSignals *items) const
{
    for (const auto &p : m_MsgSigLst)
        p->WriteToLibrary(items);
}

} // namespace symedit
