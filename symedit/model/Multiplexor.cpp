/*
 * Holds the multiplexers of a symbol, validates them and exchanges them with the library. The
 * multiplexer field (start, length, byte order) is common to the symbol, so its setters check a
 * new value and hand it to the parent symbol rather than store it. Starts are kept as forward
 * positions and converted for display and for the library. Validation begins at the list, which
 * finds duplicates among siblings and passes them as flags to ValidateWith. Edits report to the
 * symbol through MarkDirty, and WriteToLibrary leaves out what is in error, so validation has to
 * be current before writing.
 */
#include "symedit/model/Multiplexor.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <array>

namespace symedit {

namespace {

const TReasonText kMuxReasons[] = {
    {rtMuxDynamicDataLen, &SYMObj_MuxDynamicDataLen, &SYMObj_LabelAllDataLengths},
    {rtMuxOutOfDataLen, &SYMObj_MuxOutOfDataLen, &SYMObj_LabelStartBit},
    {rtDataLenCount, &SYMObj_DataLenCount, &SYMObj_LabelDataLength},
    {rtMuxDoubleVal, &SYMObj_MuxDoubleVal, &SYMObj_LabelMuxValue},
    {rtMuxValOutOfLen, &SYMObj_MuxValOutOfLen, &SYMObj_LabelMuxValue},
    {rtMuxDoubleDataLen, &SYMObj_MuxDoubleDataLen, &SYMObj_LabelDataLength},
    {rtMuxSigOver, &SYMObj_MuxSigOver, &SYMObj_LabelStartBit},
    {rtSigCount, &SYMObj_SigCount, nullptr},
};
// The order ErrorReason and ErrorProperty look at.
const TReasonText kMuxFirst[] = {
    {rtMuxDynamicDataLen, nullptr, &SYMObj_LabelAllDataLengths},
    {rtMuxOutOfDataLen, nullptr, &SYMObj_LabelStartBit},
    {rtMuxSigOver, nullptr, &SYMObj_LabelStartBit},
    {rtDataLenCount, nullptr, &SYMObj_LabelDataLength},
    {rtMuxDoubleDataLen, nullptr, &SYMObj_LabelDataLength},
    {rtMuxDoubleVal, nullptr, &SYMObj_LabelMuxValue},
    {rtMuxValOutOfLen, nullptr, &SYMObj_LabelMuxValue},
};

// Length and case-folded last letter of a name; names with other keys differ also ignoring
// case. A last character beyond ASCII gives the key that matches every key.
constexpr std::uint32_t kAnyKey = 0xFFFFFFFFu;
// "Speed" and "SPEED" both give 564h: length 5 in the upper part, 64h for the folded d below.
// Beyond ASCII, folding can lead to an ASCII letter (the Kelvin sign folds to k), which is why
// such an ending must not exclude a comparison.
std::uint32_t nameKey(const QString &n)
{
    if (n.isEmpty())
        return 0;
    const char16_t c = n.back().unicode();
    if (c >= 128)
        return kAnyKey;
    return (std::uint32_t(n.size()) << 8) | (c >= 'A' && c <= 'Z' ? c + 32 : c);
}

bool isEmptyName(const QString &n) { return n.compare(EmptyMuxName(), Qt::CaseInsensitive) == 0; }

} // namespace

// Takes over the symbol's field so that siblings agree. The list constructs the object before
// appending it, so Count() is 0 for the first one, which gets the default length from the
// settings; later ones start with 1 byte.
TMultiplexor::TMultiplexor(TMultiplexors *owner) : m_pOwner(owner), m_strName(EmptyMuxName())
{
    if (TSymbol *s = ParentSymbol()) {
        m_nMuxStart = s->ForwardMuxStart();
        m_nMuxLen = s->MuxLength();
        m_fMotorola = s->MuxMotorola();
        const TAppSymbols *root = s->Parent();
        m_nDataLen = owner->Count() == 0 && root ? root->Settings().DefaultNewSymbolLength() : 1;
    }
}

TMultiplexor::~TMultiplexor() = default;

TSymbol *TMultiplexor::ParentSymbol() const { return m_pOwner ? m_pOwner->Parent() : nullptr; }

TAppSymbols *TMultiplexor::Root() const
{
    const TSymbol *s = ParentSymbol();
    return s ? s->Parent() : nullptr;
}

// A name that is empty after cleaning is refused and the old one stays. Duplicates are not refused
// here; CheckNewName answers that question beforehand.
bool TMultiplexor::SetName(const QString &name)
{
    const QString clean = CleanName(name);
    if (clean.isEmpty())
        return false;
    m_strName = clean;
    MarkDirty();
    return true;
}

// A visible multiplexer Mux1 of the symbol Engine reads "Engine.Mux1"; a hidden one goes by
// "Engine" alone.
QString TMultiplexor::QualifiedName() const
{
    const TSymbol *s = ParentSymbol();
    if (IsVisible())
        return s ? s->Name() + QLatin1Char('.') + m_strName : m_strName;
    return s ? s->Name() : QString();
}

int TMultiplexor::MirrorStart() const { return MirrorBit(m_nMuxStart); }

// Converts the stored start to the numbering chosen in the root for this byte order. Without a
// root there is no such choice, and the stored start is returned.
int TMultiplexor::MuxStart() const
{
    const TAppSymbols *root = Root();
    return root ? ToDisplayStart(m_nMuxStart, m_nMuxLen, m_fMotorola, root->MotorolaFormat(), root->IntelFormat())
                : m_nMuxStart;
}

namespace {
// The field (display start) stays inside the 64 bits of the multiplexer field.
bool fieldInRange(const TAppSymbols *root, int display, int length, bool motorola)
{
    if (display < 0 || length < 0)
        return false;
    const int f = root ? FromDisplayStart(display, length, motorola, root->MotorolaFormat(), root->IntelFormat()) : display;
    if (f < 0)
        return false;
    // For Motorola the mirrored start counts in the direction in which the field grows, so its end
    // is found by adding the length, as for Intel.
    return length == 0 || (motorola ? MirrorBit(f) + length <= 64 : f + length <= 64);
}
} // namespace

// A negative, unchanged or out-of-range start is dropped silently. A length of -1, meaning no
// field, is taken as 0 for the range test.
void TMultiplexor::SetMuxStart(int display)
{
    if (display < 0 || display == MuxStart() || !fieldInRange(Root(), display, std::max(m_nMuxLen, 0), m_fMotorola))
        return;
    if (TSymbol *s = ParentSymbol())
        s->SetMuxStart(display);
}

void TMultiplexor::SetMuxLength(int length)
{
    if (length < 0)
        return;
    TSymbol *s = ParentSymbol();
    if (!s)
        return;
    // Removing the field, or creating one where none was, puts the start at 0 first; otherwise the
    // -1 of a missing field would be carried into the new one. This stands before the test for an
    // unchanged length, so setting 0 over 0 still resets the start.
    if (length == 0 || m_nMuxLen <= 0)
        s->SetField(0, m_nMuxLen, m_fMotorola);
    if (length == m_nMuxLen)
        return;
    if (fieldInRange(Root(), std::max(MuxStart(), 0), length, m_fMotorola))
        s->SetMuxLength(length);
}

void TMultiplexor::SetIsMotorola(bool motorola)
{
    if (motorola == m_fMotorola)
        return;
    // The display start shown now is tested under the new byte order, where it can cover other
    // bits; if the field would then leave the 64 bits, the order stays as it was.
    if (TSymbol *s = ParentSymbol(); s && fieldInRange(Root(), std::max(MuxStart(), 0), std::max(m_nMuxLen, 0), motorola))
        s->SetMuxMotorola(motorola);
}

void TMultiplexor::SetMuxPosition(int start, int length)
{
    if (TSymbol *s = ParentSymbol()) {
        // Converting a display start takes the length into account, so the new length is handed on
        // first.
        s->SetMuxLength(length);
        s->SetMuxStart(start);
    }
}

// Stores the values as they are: the start must already be a forward position, and neither the
// range test nor the dirty mark is done here.
void TMultiplexor::CopyField(int start, int length, bool motorola)
{
    m_nMuxStart = start;
    m_nMuxLen = length;
    m_fMotorola = motorola;
}

int TMultiplexor::SymbolBitLength() const
{
    const TAppSymbols *root = Root();
    const int format = root ? root->FormatVersionAsInt() : kFormat50;
    return std::min(m_nDataLen * 8, format >= kFormat50 ? kJ1939Bits : kClassicBits);
}

// The limit of the symbol's type in this format, regardless of the data length set here. J1939 and
// FD symbols in a format too old for them fall back to the classic limit; without symbol or root
// it is 0.
int TMultiplexor::GetMaxDataBits() const
{
    const TAppSymbols *root = Root();
    const TSymbol *s = ParentSymbol();
    if (!root || !s)
        return 0;
    const int v = root->FormatVersionAsInt();
    if (s->SymbolType() == stJ1939PG && v >= 0x302)
        return kJ1939Bits;
    if (s->IsFD() && v > kFormat50)
        return kFDBits;
    return kClassicBits;
}

// Lengths that the symbol's type does not admit are ignored and the old one stays: FD knows
// certain steps only (12 bytes, but not 13), J1939 goes up to kJ1939MaxBytes, other types to 8.
void TMultiplexor::SetDataLength(int length)
{
    const TSymbol *s = ParentSymbol();
    if (length < 0 || !s)
        return;
    if (s->IsFD()) {
        if (!IsFDLength(length))
            return;
        m_nDataLen = length;
    } else {
        const int max = s->SymbolType() == stJ1939PG ? kJ1939MaxBytes : 8;
        if (length > max || length == m_nDataLen)
            return;
        m_nDataLen = length;
        // Only J1939 passes the limit above with 9 bytes or more. A single frame carries 8, so the
        // symbol has to become a multipacket one.
        if (length >= 9)
            ParentSymbol()->SetMultipacket(true);
    }
    MarkDirty();
}

// Hexadecimal with at least two digits: 5 reads "05h" and 4096 reads "1000h". SetMuxValue accepts
// this form again.
QString TMultiplexor::MuxValue() const
{
    return QString::number(m_llMuxVal, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
}

// "1Ah", "0x1A", "$1A" and "26" all store 26. Decimal text is read as signed, so "-1" is stored as
// 64 one bits, and the validation then measures it against the field's length.
void TMultiplexor::SetMuxValue(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    std::uint64_t v = 0;
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        v = text.left(text.size() - 1).toULongLong(&ok, 16);
    else if (text.contains(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toULongLong(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toULongLong(&ok, 16);
    else
        v = std::uint64_t(text.toLongLong(&ok));
    // A text that does not read as a number keeps the value the user had.
    if (!ok)
        return;
    m_llMuxVal = v;
    MarkDirty();
}

// Hidden means that there is nothing to tell: no field, no sibling, the placeholder name and no
// comment. One of these missing makes it visible.
bool TMultiplexor::IsVisible() const
{
    if (m_nMuxLen > 0)
        return true;
    const TSymbol *s = ParentSymbol();
    const bool single = !s || s->Multiplexors().Count() <= 1;
    return !(single && isEmptyName(m_strName) && m_strComment.isEmpty());
}

// The owner stays, but the field comes from src and not from the new parent symbol. An empty
// newName keeps the source's name.
void TMultiplexor::Assign(const TMultiplexor &src, const QString &newName)
{
    TErrorObject::Assign(&src, false);
    m_strName = newName.isEmpty() ? src.m_strName : newName;
    m_strLongName = src.m_strLongName;
    m_strComment = src.m_strComment;
    m_nMuxStart = src.m_nMuxStart;
    m_nMuxLen = src.m_nMuxLen;
    m_nDMode = src.m_nDMode;
    m_nDataLen = src.m_nDataLen;
    m_nPeriod = src.m_nPeriod;
    m_nTimeout = src.m_nTimeout;
    m_nMinInterval = src.m_nMinInterval;
    m_llMuxVal = src.m_llMuxVal;
    m_nColor = src.m_nColor;
    m_fIsAllDataLen = src.m_fIsAllDataLen;
    m_fMotorola = src.m_fMotorola;
    m_fPaused = src.m_fPaused;
    m_fTraced = src.m_fTraced;
    m_nRepetitions = src.m_nRepetitions;
    m_nStartDelay = src.m_nStartDelay;
    m_nDefaultLength = src.m_nDefaultLength;
    m_DefaultData = src.m_DefaultData;
    m_pVars.Assign(src.m_pVars);
    m_pMsgSignals.Assign(src.m_pMsgSignals);
    MarkDirty();
}

// True means that the name cannot be used, as with CheckName. The placeholder name is let through
// while there is no field, even if siblings carry it too.
bool TMultiplexor::CheckNewName(const QString &name) const
{
    if (isEmptyName(name) && !HasField())
        return false;
    return m_pOwner && m_pOwner->CheckName(name, this);
}

// A double value shows only in comparison with the siblings, so the whole list is validated. True
// means a conflict here, while ValidateData below returns true when there is no error.
bool TMultiplexor::CheckMuxValue(int format)
{
    if (m_pOwner)
        m_pOwner->Validate(format);
    return HasReason(rtMuxDoubleVal);
}

bool TMultiplexor::ValidateData(int format)
{
    if (m_pOwner)
        m_pOwner->Validate(format);
    return !Error();
}

// Checks the variables, then the placed signals, then the multiplexer itself; its own reasons come
// last because the overlap with the field is found in the loop over the variables. The two flags
// come from TMultiplexors::Validate, which sees the siblings. Overlaps are tested only before 5.0.
void TMultiplexor::ValidateWith(int V, bool doubleValue, bool doubleLength)
{
    const TSymbol *sym = ParentSymbol();
    const TAppSymbols *root = Root();
    const bool field = HasField();
    const bool old = V < kFormat50;

    // Variables: one occupancy of every variable answers all the pairwise overlap questions.
    TBitOccupancy vars;
    // Names equal ignoring case: pairwise in small lists, by hash in long ones. A key of length
    // and last letter, taken once per variable, spares most comparisons of the names' texts.
    const int count = m_pVars.Count();
    QHash<QString, int> lowerNames;
    // Filled only for up to 16 variables. This size and both comparisons with 16 below have to
    // change together, or doubleName would read keys that were never set.
    std::uint32_t keys[16];
    if (count > 16) {
        for (const auto &v : m_pVars)
            ++lowerNames[v->Name().toLower()];
    } else {
        for (int i = 0; i < count; ++i)
            keys[i] = nameKey(m_pVars.GetVariable(i)->Name());
    }
    auto doubleName = [&](int i) {
        const QString &n = m_pVars.GetVariable(i)->Name();
        if (count > 16)
            return lowerNames.value(n.toLower()) > 1;
        for (int j = 0; j < count; ++j)
            if (j != i && (keys[j] == keys[i] || keys[i] == kAnyKey || keys[j] == kAnyKey) &&
                m_pVars.GetVariable(j)->Name().compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Filled completely before the checking loop starts, so a variable is also compared with those
    // that come after it.
    if (old)
        for (const auto &v : m_pVars)
            vars.Add(v->ForwardStart(), std::min(v->BitLength(), kJ1939Bits), v->IsMotorola());
    bool anyOverMux = false;
    // From 5.0 on a variable may use the largest payload of the symbol's type; before, the
    // multiplexer's own length is the limit, 16 bits for 2 data bytes.
    const int outsideLimit = V >= kFormat50 ? GetMaxDataBits() : SymbolBitLength();
    int index = -1;
    for (const auto &v : m_pVars) {
        ++index;
        TReasonTypes r = 0;
        const int len = v->BitLength();
        const bool text = v->DataType() == dtString || v->DataType() == dtRaw;
        // From 5.0 on only the length of numeric variables is checked here, as text and raw data
        // may exceed 64 bits. Older formats apply the 64-bit limit to those as well.
        if (!old) {
            if (len > 64 && !text)
                r |= reasonBit(rtSigBitLen);
        } else {
            const int walk = std::min(len, kJ1939Bits);
            if (vars.SharedBy(v->ForwardStart(), walk, v->IsMotorola()))
                r |= reasonBit(rtSigOvercut);
            if (field && !BitsDisjoint(v->ForwardStart(), walk, v->IsMotorola(), m_nMuxStart, m_nMuxLen, m_fMotorola)) {
                r |= reasonBit(rtMuxSigOver);
                anyOverMux = true;
            }
            if (v->BytePos() >= 8)
                r |= reasonBit(rtSigBitStart);
            if (len > 64)
                r |= reasonBit(rtSigBitLen);
            if (v->DataType() == dtRaw)
                r |= reasonBit(rtSigDataType);
        }
        if (v->IsOutside(outsideLimit))
            r |= reasonBit(rtSigOutOfDataLen);
        // Text and raw data begin at a byte boundary: bit 7 of a byte for Motorola, bit 0 for
        // Intel.
        if (text && v->BitPos() != (v->IsMotorola() ? 7 : 0))
            r |= reasonBit(rtSigWrongBitPos);
        // One reason stands for three causes: a double name in this multiplexer, a character that
        // names may not have, and a name the root reports as used elsewhere.
        if (doubleName(index) ||
            HasInvalidChars(v->Name(), TCharCheck::NoneInSet, ForbiddenChars(), NameChars()) ||
            (root && root->IsVariableNameUsed(v->Name(), v.get())))
            r |= reasonBit(rtSigDoubleName);
        v->CommitReasons(r, TCustomSignal::CountingReasons());
    }

    // Placed signals count from 6.0 on only.
    for (const auto &m : m_pMsgSignals) {
        // Committing no reasons clears what an earlier validation in 6.0 left behind after the
        // format was changed.
        if (V == kFormat60)
            m->ValidateData(V);
        else
            m->CommitReasons(0, TMessageSignal::CountingReasons());
    }

    TReasonTypes r = 0;
    if (field) {
        // EndBit is the last bit used, hence the strict comparison: with 1 data byte, an Intel
        // field at 0 with length 8 ends at bit 7 and fits, with length 9 it does not. A
        // multiplexer valid for all data lengths is exempt.
        if (!(EndBit(m_nMuxStart, m_nMuxLen, m_fMotorola) < SymbolBitLength() || m_fIsAllDataLen))
            r |= reasonBit(rtMuxOutOfDataLen);
        if (old) {
            if (anyOverMux)
                r |= reasonBit(rtMuxSigOver);
            if (m_nMuxStart > 64)
                r |= reasonBit(rtMuxBitStart);
            if (m_nMuxLen > 64)
                r |= reasonBit(rtMuxBitLen);
        }
        if (doubleValue)
            r |= reasonBit(rtMuxDoubleVal);
        // A field of 4 bits holds up to Fh, so the value 10h raises this reason.
        if (sym && sym->IsMuxSymbol() && m_llMuxVal > LowBits(m_nMuxLen))
            r |= reasonBit(rtMuxValOutOfLen);
    }
    if (doubleLength && !(r & reasonBit(rtMuxDoubleVal)))
        r |= reasonBit(rtMuxDoubleDataLen);
    if (old && m_fIsAllDataLen)
        r |= reasonBit(rtMuxDynamicDataLen);
    // FD lengths must be one of the steps of that frame type, and a negative length is not judged.
    // Other symbols are limited to 8 bytes, except J1939, which can span several packets.
    const int D = DataLength();
    if (sym) {
        if (sym->IsFD()) {
            if (D >= 0 && !IsFDLength(D))
                r |= reasonBit(rtDataLenCount);
        } else if (sym->SymbolType() != stJ1939PG && D >= 9) {
            r |= reasonBit(rtDataLenCount);
        }
        if (sym->IsMuxSymbol() && old && m_pVars.Count() > 64)
            r |= reasonBit(rtSigCount);
    }
    CommitReasons(r, CountingReasons());
}

// The same reasons as in kMuxReasons, so a reason that counts also has a text.
TReasonTypes TMultiplexor::CountingReasons()
{
    return reasonBits(rtMuxDynamicDataLen, rtDataLenCount, rtMuxOutOfDataLen, rtMuxSigOver, rtMuxDoubleVal,
                      rtMuxValOutOfLen, rtMuxDoubleDataLen, rtSigCount);
}

// Returns the first start where bitLength bits are free. With the field on bits 0 to 7 of 2 bytes,
// an 8-bit Intel signal gets 8; a Motorola one gets 15, mirrored if resultAsIntel is set. When
// nothing fits the answer is the default start, which a caller cannot tell from a free one.
int TMultiplexor::GetFreeBitStart(int bitLength, bool motorola, int dataType, bool resultAsIntel) const
{
    TBitOccupancy used;
    if (IsVisible() && HasField())
        used.Add(m_nMuxStart, m_nMuxLen, m_fMotorola);
    for (const auto &v : m_pVars)
        used.Add(v->ForwardStart(), std::min(v->BitLength(), kJ1939Bits), v->IsMotorola());
    for (const auto &m : m_pMsgSignals)
        if (m->Signal())
            used.Add(m->ForwardStart(), std::min(m->Signal()->BitLength(), kJ1939Bits), m->Signal()->IsMotorola());
    const int bytes = DataLength();
    const int dataBits = std::max(bytes, 0) * 8;
    const bool text = dataType == dtString || dataType == dtRaw;
    auto result = [&](int p) { return resultAsIntel && motorola ? MirrorBit(p) : p; };
    for (int byte = 0; byte < bytes; ++byte) {
        for (int k = 0; k < 8; ++k) {
            const int bit = motorola ? 7 - k : k;
            const int p = byte * 8 + bit;
            const int fileStart = motorola ? MirrorBit(p) : p;
            // Candidates only move towards the end of the data, so the first one that runs over it
            // ends the search.
            if (fileStart + bitLength > dataBits) {
                if (!text || resultAsIntel)
                    return 0;
                return motorola ? 7 : 0;
            }
            if (!used.Overlaps(p, bitLength, motorola))
                return result(p);
            if (text)
                break; // whole bytes only
        }
    }
    return 0;
}

int TMultiplexor::GetFreeBitStart(const TSignal &signal, bool resultAsIntel) const
{
    return GetFreeBitStart(signal.BitLength(), signal.IsMotorola(), signal.DataType(), resultAsIntel);
}

// Turns the multiplexer back into a placeholder without taking it out of its list. The field is
// removed through the symbol, so the siblings' common field goes with it.
void TMultiplexor::ResetToEmpty()
{
    m_pVars.Clear();
    m_strName = EmptyMuxName();
    m_strComment.clear();
    if (TSymbol *s = ParentSymbol())
        s->SetField(-1, -1, false);
    m_nDMode = 2;
    m_llMuxVal = 0;
    m_fMotorola = false;
    m_fPaused = m_fTraced = false;
    ResetError();
    MarkDirty();
}

QString TMultiplexor::CorrectNameForDBC()
{
    QString name = CorrectNameChars(m_strName, TCharSet(NameChars()).add("-"));
    // If no character of the name is usable, numbered names are tried from 1 upwards until one is
    // not taken. The list is finite, so the loop ends.
    if (name.isEmpty() && m_pOwner)
        for (int n = 1;; ++n) {
            name = ZentFormat(SYMObj_UnknownFmt, {n});
            if (!m_pOwner->ExistingMultiplexor(name))
                break;
        }
    if (!name.isEmpty()) {
        m_strName = name;
        MarkDirty();
    }
    return m_strName;
}

QString TMultiplexor::ErrorText() const { return JoinTexts(ErrorReasons(), kMuxReasons); }

// Gives the label of the first reason found in kMuxFirst. rtSigCount is not in that table, so it
// alone leaves the property empty.
QString TMultiplexor::ErrorProperty() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kMuxFirst);
    return t ? ZentGetResourceString(*t->label) : QString();
}

// The cases follow the labels in kMuxFirst: the value returned must be that of the property which
// ErrorProperty names for the same reason.
QString TMultiplexor::ErrorValue() const
{
    switch (ErrorReason()) {
    case rtMuxDynamicDataLen: return ZentGetResourceString(m_fIsAllDataLen ? SYMObj_Yes : SYMObj_No);
    case rtMuxOutOfDataLen: case rtMuxSigOver: return QString::number(MuxStart());
    case rtDataLenCount: case rtMuxDoubleDataLen: return QString::number(DataLength());
    case rtMuxDoubleVal: case rtMuxValOutOfLen: return MuxValue();
    default: return {};
    }
}

TReasonType TMultiplexor::ErrorReason() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kMuxFirst);
    return t ? t->reason : rtNone;
}

// Validation works symbol by symbol, so the mark is kept there. Without a parent symbol there is
// nothing to mark.
void TMultiplexor::MarkDirty()
{
    if (TSymbol *s = ParentSymbol())
        s->MarkDirty();
}

void TMultiplexor::LoadFrom(IMultiplexer *item)
{
    m_strName = item->GetName();
    m_strLongName.clear();
    m_strComment = item->GetComment();
    m_fMotorola = item->GetMotorola();
    m_nMuxLen = item->GetMuxLength();
    const int start = item->GetMuxStart();
    // The library counts Motorola starts mirrored. A negative start means no field and must stay
    // as it is, or it would turn into a position.
    m_nMuxStart = m_fMotorola && start >= 0 ? MirrorBit(start) : start;
    m_nDMode = item->GetDisplayMode();
    // A negative length stands for valid with all data lengths; it becomes the flag, and the
    // number is stored as 0.
    const int dlc = item->GetDLC();
    m_fIsAllDataLen = dlc < 0;
    m_nDataLen = dlc < 0 ? 0 : dlc;
    m_nPeriod = item->GetCycleTime();
    m_nTimeout = item->GetTimeout();
    m_nMinInterval = item->GetMinInterval();
    m_nColor = item->GetColor();
    m_fPaused = item->GetPaused();
    m_fTraced = item->GetTraced();
    m_nRepetitions = item->GetRepetitions();
    m_nStartDelay = item->GetStartDelay();
    // An item without the 64-bit interface leaves the value and the default length as they were.
    if (ComPtr<IMultiplexer64> m64 = queryInterface<IMultiplexer64>(item)) {
        m_llMuxVal = std::uint64_t(m64->GetMuxValue());
        m_nDefaultLength = m64->GetDefaultLength();
    }
    // The default bytes: as many as the data or the default length can hold, without trailing
    // zeros (gathered first: most multiplexers have none, and their array stays unallocated).
    const int n = std::min(std::max({m_nDataLen, m_nDefaultLength, 8}), kJ1939MaxBytes);
    std::array<char, kJ1939MaxBytes> bytes;
    int used = 0;
    // The bytes 01 00 02 00 00 leave used at 3: the zero in between is kept, the ones at the end
    // are cut. All zeros give an empty array.
    for (int i = 0; i < n; ++i) {
        bytes[size_t(i)] = char(item->GetDefaultData(i));
        if (bytes[size_t(i)] != 0)
            used = i + 1;
    }
    m_DefaultData = QByteArray(bytes.data(), used);
    m_pVars.LoadFrom(item->GetVariables().get());
    m_pMsgSignals.LoadFrom(item->GetMessageSignals().get());
}

// A multiplexer in error is left out together with its variables and signals.
void TMultiplexor::WriteToLibrary(IMultiplexers *list) const
{
    if (Error() || !list)
        return;
    ComPtr<IMultiplexer> item = list->Add(m_strName);
    if (!item)
        return;
    item->SetName(m_strName);
    item->SetComment(m_strComment.left(255));
    // With all data lengths valid there is no number to write, so the item keeps the length it got
    // from Add.
    if (!m_fIsAllDataLen)
        item->SetDLC(m_nDataLen);
    item->SetDisplayMode(m_nDMode);
    item->SetCycleTime(m_nPeriod);
    item->SetTimeout(m_nTimeout);
    item->SetMinInterval(m_nMinInterval);
    item->SetMotorola(m_fMotorola);
    item->SetMuxLength(m_nMuxLen);
    // Undoes the mirroring of LoadFrom, again leaving a negative start alone.
    item->SetMuxStart(m_fMotorola && m_nMuxStart >= 0 ? MirrorBit(m_nMuxStart) : m_nMuxStart);
    if (ComPtr<IMultiplexer64> m64 = queryInterface<IMultiplexer64>(item.get())) {
        try {
            m64->SetMuxValue(std::int64_t(m_llMuxVal));
            m64->SetDefaultLength(m_nDefaultLength);
        } catch (const std::exception &) {
            // the 64-bit interface is called plainly, its result ignored
        }
    }
    item->SetColor(m_nColor);
    item->SetPaused(m_fPaused);
    item->SetTraced(m_fTraced);
    item->SetRepetitions(m_nRepetitions);
    item->SetStartDelay(m_nStartDelay);
    for (int i = 0; i < m_DefaultData.size(); ++i)
        item->SetDefaultData(i, std::uint8_t(m_DefaultData[i]));
    m_pVars.WriteToLibrary(item->GetVariables().get());
    // Placed signals exist in 6.0 files only; in other formats they stay in the model and are not
    // written.
    const TAppSymbols *root = Root();
    if (root && root->FormatVersionAsInt() == kFormat60)
        m_pMsgSignals.WriteToLibrary(item->GetMessageSignals().get());
}

// ---- TMultiplexors ----

bool TMultiplexors::IsEmpty() const
{
    // Looks at field lengths and names alone, so a list whose only multiplexer is a placeholder
    // counts as empty even if it has variables.
    for (const auto &m : m_MuxList)
        if (m->MuxLength() >= 1 || !isEmptyName(m->Name()))
            return false;
    return true;
}

TMultiplexor *TMultiplexors::Add()
{
    m_MuxList.push_back(std::make_unique<TMultiplexor>(this));
    m_MuxList.back()->MarkDirty();
    return m_MuxList.back().get();
}

// Unlike Add() without an item, loading does not mark the symbol dirty. A null item gives a new
// default multiplexer.
TMultiplexor *TMultiplexors::Add(IMultiplexer *item)
{
    if (!item)
        return Add();
    auto m = std::make_unique<TMultiplexor>(this);
    TMultiplexor *p = m.get();
    m_MuxList.push_back(std::move(m));
    p->LoadFrom(item);
    return p;
}

// The list is cleared first, so source must be a different list.
void TMultiplexors::Assign(const TMultiplexors &source)
{
    Clear();
    for (const auto &m : source.m_MuxList) {
        m_MuxList.push_back(std::make_unique<TMultiplexor>(this));
        m_MuxList.back()->Assign(*m);
    }
}

void TMultiplexors::Clear()
{
    while (!m_MuxList.empty())
        m_MuxList.pop_back();
    if (m_pOwner)
        m_pOwner->MarkDirty();
}

bool TMultiplexors::ExistingMultiplexor(const QString &name) const
{
    for (const auto &m : m_MuxList)
        if (m->Name() == name)
            return true;
    return false;
}

// The copy goes to the end of the list. Growing the vector moves only the owning pointers, so
// source stays valid even when it is a member of this same list.
TMultiplexor *TMultiplexors::Clone(const TMultiplexor *source)
{
    if (!source)
        return nullptr;
    const QString name = CopyName(source->Name(), [this](const QString &n) { return ExistingMultiplexor(n); });
    m_MuxList.push_back(std::make_unique<TMultiplexor>(this));
    m_MuxList.back()->Assign(*source, name);
    return m_MuxList.back().get();
}

// The last multiplexer is emptied instead of removed, so the symbol keeps one. The pointer passed
// in thus stays valid in that case, but not when there were two or more. A multiplexer of another
// list is ignored.
void TMultiplexors::Delete(TMultiplexor *mux)
{
    const int i = IndexOf(mux);
    if (i < 0)
        return;
    if (Count() >= 2) {
        m_MuxList.erase(m_MuxList.begin() + i);
        if (m_pOwner)
            m_pOwner->MarkDirty();
    } else {
        mux->ResetToEmpty();
    }
}

// A single multiplexer cannot have a duplicate, so the hashes are skipped. Otherwise all flags are
// settled before the first ValidateWith.
void TMultiplexors::Validate(int format)
{
    const size_t n = m_MuxList.size();
    if (n == 1) {
        m_MuxList.front()->ValidateWith(format, false, false);
        return;
    }
    std::vector<char> doubleValue(n, 0), doubleLength(n, 0);
    // Duplicates by hash: the value (with the data length from 5.0 on) and the data length.
    QHash<QString, std::vector<size_t>> byValue, byLength;
    for (size_t i = 0; i < n; ++i) {
        const TMultiplexor &m = *m_MuxList[i];
        if (m.HasField()) {
            // From 5.0 on the same value may be used with different data lengths: value 5 with 4
            // and with 8 bytes gives "5/4" and "5/8". Before, both give "5" and are marked as
            // double.
            QString key = QString::number(m.MuxValue_());
            if (format >= kFormat50)
                key += QLatin1Char('/') + QString::number(m.DataLength());
            byValue[key].push_back(i);
        } else if (m.MuxLength() <= 0) {
            // Without a field only the data length tells multiplexers apart, so here equal lengths
            // are the conflict.
            byLength[QString::number(m.DataLength())].push_back(i);
        }
    }
    for (const auto &list : byValue)
        if (list.size() > 1)
            for (size_t i : list)
                doubleValue[i] = 1;
    for (const auto &list : byLength)
        if (list.size() > 1)
            for (size_t i : list)
                doubleLength[i] = 1;
    for (size_t i = 0; i < n; ++i)
        m_MuxList[i]->ValidateWith(format, doubleValue[i], doubleLength[i]);
}

// True means the name is taken or has a forbidden character. self is skipped, so a multiplexer can
// keep its own name or change its case.
bool TMultiplexors::CheckName(const QString &name, const TMultiplexor *self) const
{
    if (HasInvalidChars(name, TCharCheck::NoneInSet, ForbiddenChars(), NameChars()))
        return true;
    for (const auto &m : m_MuxList)
        if (m.get() != self && m->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int TMultiplexors::IndexOf(const TMultiplexor *m) const
{
    for (size_t i = 0; i < m_MuxList.size(); ++i)
        if (m_MuxList[i].get() == m)
            return int(i);
    return -1;
}

void TMultiplexors::LoadFrom(IMultiplexers *items)
{
    const int n = items ? items->GetCount() : 0;
    // The library counts its items from 1.
    for (int i = 1; i <= n; ++i)
        Add(items->GetItem(Variant(int32_t(i))).get());
    // A symbol without multiplexers in the library still gets one here, with no field and valid
    // for all data lengths, to hold its variables.
    if (n == 0) {
        TMultiplexor *m = Add();
        m->CopyField(-1, 0, false);
        m->SetIsValidAllDataLength(true);
        m->SetDataLength(0);
    }
}

void TMultiplexors::WriteToLibrary(IMultiplexers *items) const
{
    for (const auto &m : m_MuxList)
        m->WriteToLibrary(items);
}

} // namespace symedit
