/*
 * Holds a variable's place in the message data, converts between raw bits and text, and moves
 * variables to and from the automation library. The position is kept as byte and bit; the masks
 * derived from it, the length and the byte order must be rebuilt by RecalcMasks after a change to
 * any of these. Setters that can push the field out of the data try the new value first and
 * restore the old one if it does not fit. A TVariables list belongs either to a multiplexer or
 * directly to the file, and changes and validation go to whichever of the two it has. Virtual
 * variables have no place in the data, so position code skips them.
 */
#include "symedit/model/Variable.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/LibraryCalls.h"
#include "symedit/model/ModelDump.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "common/DataBuff.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>

namespace symedit {

// With place false the variable gets neither a free position nor a colour index; the list's
// loading and copying methods use this and supply both themselves.
TVariable::TVariable(TVariables *list, bool place)
    : TCustomSignal(list && list->Type_() == vtVirtual ? cstVirtualVariable : cstVariable), m_pOwner(list),
      m_eType(list ? list->Type_() : vtNone)
{
    if (IsVirtual()) {
        m_nBitLen = 32;
        m_dMax = 4294967295.0;
    } else if (place) {
        placeAtFreeStart();
        if (TMultiplexor *m = ParentMultiplexer())
            m_nColorIndex = m->NewColorIndex();
    }
    RecalcMasks();
}

// Gives back the colour index and the counted name. Both are reached through the owning list, so
// the list and its multiplexer must still exist at this point.
TVariable::~TVariable()
{
    if (TMultiplexor *m = ParentMultiplexer(); m && m_nColorIndex >= 0)
        m->FreeColorIndex(m_nColorIndex);
    if (TAppSymbols *root = Root(); root && !m_indexedName.isEmpty())
        root->IndexRef().RemoveName(m_indexedName);
}

void TVariable::placeAtFreeStart()
{
    if (const TMultiplexor *m = ParentMultiplexer()) {
        const int f = m->GetFreeBitStart(m_nBitLen, m_fMotorola, m_nDataTyp, false);
        // A forward start of 19 becomes byte 2, bit 3.
        m_nBytePos = f / 8;
        m_nBitPos = f % 8;
    }
}

void TVariable::reindexName()
{
    TAppSymbols *root = Root();
    // Until the index is asked for, it counts no names: its first question counts the file.
    if (!root || !root->Index().NamesCounted() || m_indexedName == m_strName)
        return;
    // m_indexedName is the name the index has counted for this variable, which can differ from
    // m_strName after a rename. Removing that one and not the current name keeps the counts
    // balanced.
    if (!m_indexedName.isEmpty())
        root->IndexRef().RemoveName(m_indexedName);
    root->IndexRef().AddName(m_strName);
    m_indexedName = m_strName;
}

TMultiplexor *TVariable::ParentMultiplexer() const { return m_pOwner ? m_pOwner->Parent() : nullptr; }

TAppSymbols *TVariable::Root() const { return m_pOwner ? m_pOwner->Symbols() : nullptr; }

QString TVariable::QualifiedName() const
{
    const TMultiplexor *m = ParentMultiplexer();
    const TSymbol *s = m ? m->ParentSymbol() : nullptr;
    if (!s)
        return m_strName;
    // The multiplexer's name appears only if it is visible: Symbol.Mux.Variable, otherwise
    // Symbol.Variable.
    return m->IsVisible() ? s->Name() + QLatin1Char('.') + m->Name() + QLatin1Char('.') + m_strName
                          : s->Name() + QLatin1Char('.') + m_strName;
}

int TVariable::Index() const { return m_pOwner ? m_pOwner->IndexOf(this) : -1; }

bool TVariable::SetName(const QString &name)
{
    if (!TCustomSignal::SetName(name))
        return false;
    reindexName();
    return true;
}

int TVariable::BitStart() const
{
    // -1 stands for no position; SetBitStart ignores negative numbers, so passing it on does no
    // harm.
    if (IsVirtual())
        return -1;
    const TAppSymbols *root = Root();
    return root ? ToDisplayStart(ForwardStart(), m_nBitLen, m_fMotorola, root->MotorolaFormat(), root->IntelFormat())
                : ForwardStart();
}

// Takes the start as displayed, which depends on the file's Motorola and Intel numbering settings.
// A start that is negative or does not fit is dropped silently and the old position stays.
void TVariable::SetBitStart(int display)
{
    if (IsVirtual() || display < 0)
        return;
    const TAppSymbols *root = Root();
    const int f = root ? FromDisplayStart(display, m_nBitLen, m_fMotorola, root->MotorolaFormat(), root->IntelFormat())
                       : display;
    if (f < 0)
        return;
    const int oldByte = m_nBytePos, oldBit = m_nBitPos;
    m_nBytePos = f / 8;
    m_nBitPos = f % 8;
    // IsOutside reads the members, so the new position has to be stored before it can be tested.
    if (IsOutside(MaxBitLength())) {
        m_nBytePos = oldByte;
        m_nBitPos = oldBit;
        return;
    }
    RecalcMasks();
    MarkDirty();
}

// Stores the position without a range check; the caller answers for the values.
void TVariable::SetPosition(int byte, int bit)
{
    m_nBytePos = byte;
    m_nBitPos = bit;
    RecalcMasks();
    MarkDirty();
}

int TVariable::MaxBitLength() const
{
    const TMultiplexor *m = ParentMultiplexer();
    return IsVirtual() || !m ? 0 : m->GetMaxDataBits();
}

void TVariable::SetIsStandard(bool on)
{
    // Clears the flag on the whole list, this variable included, so its own flag must be set after
    // the loop.
    if (on && m_pOwner)
        for (const auto &v : *m_pOwner)
            v->m_fStandard = false;
    m_fStandard = on;
    MarkDirty();
}

bool TVariable::IsJ1939() const
{
    const TMultiplexor *m = ParentMultiplexer();
    return !IsVirtual() && m && m->ParentSymbol() && m->ParentSymbol()->SymbolType() == stJ1939PG;
}

// Fits length to the type and, if move is set, may also shift the start of a float or double.
// False means the type is not possible here, and the callers then change nothing. Types without a
// case keep their length.
bool TVariable::AdjustBitLengthForType(int type, int &length, bool move)
{
    if (IsVirtual())
        return true;
    const bool j1939 = IsJ1939();
    switch (type) {
    case dtBit: length = 1; break;
    case dtChar: length = 8; break;
    case dtString: case dtRaw:
        // Rounds up to whole bytes, at least one: 3 bits become 8, 12 bits become 16. The upper
        // end is the J1939 maximum.
        length = std::clamp((std::max(length, 8) + 7) / 8 * 8, 8, kJ1939MaxBytes * 8);
        break;
    case dtSigned: length = std::max(length, 2); break;
    case dtFloat:
        // 32 bits starting at byte 4 end exactly with the eighth byte, so a later start is pulled
        // back. J1939 messages can be longer and keep their start.
        length = 32;
        if (move && !j1939 && m_nBytePos > 4)
            m_nBytePos = 4;
        break;
    case dtEnum: length = std::min(length, 32); break;
    case dtDouble:
        // Before kFormat50 a double is accepted only while the list holds no more than one
        // variable.
        if (m_pOwner && m_pOwner->Format() < kFormat50 && m_pOwner->Count() > 1)
            return false;
        length = 64;
        // A double fills all 8 bytes, so it starts at byte 0: at bit 7 for Motorola and bit 0 for
        // Intel.
        if (move && !j1939) {
            m_nBytePos = 0;
            m_nBitPos = m_fMotorola ? 7 : 0;
        }
        break;
    default: break;
    }
    return true;
}

void TVariable::SetDataType(int type)
{
    int length = m_nBitLen;
    if (!AdjustBitLengthForType(type, length, true))
        return;
    // A default value survives only a change to one of these three types; for the others it is
    // dropped before the type changes.
    if (type != dtNone && type != dtEnum && type != dtRaw)
        m_vDefValue = QVariant();
    m_nDataTyp = type;
    m_nBitLen = std::max(length, 1);
    ResetForDataType();
    RecalcMasks();
    MarkDirty();
}

void TVariable::SetBitLength(int length)
{
    // A virtual variable has no field in the data: its length stays.
    if (length <= 0 || !m_pOwner || length == m_nBitLen || IsVirtual())
        return;
    int adjusted = length;
    const int oldByte = m_nBytePos, oldBit = m_nBitPos;
    // The length is adjusted to the current type without moving the start, so asking for 12 bits
    // on a string gives 16. For a type of fixed length the request has no effect on the size.
    if (!AdjustBitLengthForType(m_nDataTyp, adjusted, false))
        return;
    const int old = m_nBitLen;
    m_nBitLen = adjusted;
    if (!IsVirtual() && IsOutside(MaxBitLength())) {
        m_nBitLen = old;
        m_nBytePos = oldByte;
        m_nBitPos = oldBit;
        return;
    }
    ResetForDataType();
    // Tested only now, with the new length in place: a default that no longer passes is removed.
    if (m_vDefValue.isValid() && !IsValidDefaultValue(QVariant(DefaultValue()), nullptr))
        m_vDefValue = QVariant();
    RecalcMasks();
    MarkDirty();
}

void TVariable::SetIsMotorola(bool motorola)
{
    if (IsVirtual()) {
        m_fMotorola = motorola;
        MarkDirty();
        return;
    }
    if (motorola == m_fMotorola)
        return;
    const bool old = m_fMotorola;
    m_fMotorola = motorola;
    // The start bit is counted differently in the two byte orders and has to move along. A double
    // always covers whole bytes, so its bit is simply 7 or 0.
    m_nBitPos = m_nDataTyp == dtDouble ? (motorola ? 7 : 0) : MoveBitForByteOrder(m_nBitPos, m_nBitLen, motorola);
    if (IsOutside(MaxBitLength()))
        m_fMotorola = old; // the bit keeps its new value
    RecalcMasks();
    MarkDirty();
}

void TVariable::Assign(const TVariable &source, const QString &newName, bool checkBitStart)
{
    AssignBase(source, newName);
    m_strMarkChar = source.m_strMarkChar;
    // SetBitStart converts the displayed start for this file and refuses one that does not fit,
    // leaving the position as it was. The plain copy takes byte and bit unchecked.
    if (checkBitStart && !IsVirtual())
        SetBitStart(source.BitStart());
    else {
        m_nBytePos = source.m_nBytePos;
        m_nBitPos = source.m_nBitPos;
    }
    m_fStandard = source.m_fStandard;
    reindexName();
    RecalcMasks();
}

// Takes the properties from the signal but the position from the message signal, which holds it
// for this message. Without a signal nothing changes.
void TVariable::Assign(const TMessageSignal &source)
{
    if (!source.Signal())
        return;
    AssignBase(*source.Signal(), QString());
    m_nBytePos = source.BytePos();
    m_nBitPos = source.BitPos();
    m_fStandard = false;
    reindexName();
    RecalcMasks();
}

// For 12 bits the sign check mask is 0x800 and the extend mask sets every bit above 0xFFF, so a
// raw 0xFFE reads as -2. At 64 bits there is nothing to extend and that mask is 0.
void TVariable::RecalcMasks()
{
    m_llMask = GetBitMask(FileStart(), m_nBitLen, m_fMotorola);
    m_llSignExtendMask = m_nBitLen >= 1 && m_nBitLen < 64 ? ~LowBits(m_nBitLen) : 0;
    m_llSignCheckMask = m_nBitLen >= 1 && m_nBitLen <= 64 ? std::uint64_t(1) << (m_nBitLen - 1) : 0;
}

namespace {

QString scaledText(double value, int outputFormat, std::uint64_t raw, bool unscaled, int length)
{
    switch (outputFormat) {
    case 1: {
        // Unscaled values show their raw bits, so -1 in an 8-bit field gives FFh; scaled ones show
        // the rounded result. Short numbers are padded to two digits, as in 0Ah.
        const std::uint64_t v = unscaled ? raw & LowBits(length) : std::uint64_t(std::llround(value));
        return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
    }
    case 2:
        // Only the low 32 bits are shown in binary.
        return IntToBinText(std::uint32_t(unscaled ? raw : std::uint64_t(std::llround(value)))) + QLatin1Char('b');
    default:
        return ShortestReal(value);
    }
}

} // namespace

void TVariable::GetValueText(QString &text, const TCANMessage &msg) const
{
    text.clear();
    if (!m_llMask && m_nDataTyp != dtString)
        return; // the field does not lie inside the 8 data bytes
    const std::uint64_t data = MakeInt64(msg.DataLo, msg.DataHi);
    std::uint64_t raw = ExtractField(data, FileStart(), m_nBitLen, m_fMotorola);
    const TEnum *table = Enum();
    const bool isSigned = m_nDataTyp == dtSigned || (m_nDataTyp == dtEnum && table && table->Signed());
    std::int64_t value = std::int64_t(raw);
    // Copies the sign bit into all higher bits, so that the 64-bit value is negative too.
    if (isSigned && m_nBitLen < 64 && (raw & m_llSignCheckMask))
        value = std::int64_t(raw | m_llSignExtendMask);
    // An enum table takes precedence over scaling and output format for all types but char and
    // string. A value without an entry is shown as a plain number.
    if (table && m_nDataTyp != dtChar && m_nDataTyp != dtString) {
        if (!table->FindValue(value, text))
            text = QString::number(value);
        return;
    }
    const bool unscaled = m_dFactor == 1 && m_dOffset == 0;
    switch (m_nDataTyp) {
    case dtBit: text = raw ? QStringLiteral("1") : QStringLiteral("0"); break;
    case dtChar:
        // Printable characters appear in quotes, others by code: 65 gives 'A', 10 gives #10.
        text = raw < 32 || raw > 126 ? QStringLiteral("#%1").arg(raw) : QStringLiteral("'%1'").arg(QChar(char16_t(raw)));
        break;
    case dtString: {
        TDataBuff64 buff;
        buff.SetData64(data);
        // Reads at most 8 bytes, the size of the message buffer, even if the field is declared
        // longer.
        text = QString::fromLatin1(buff.GetString(std::uint16_t(m_nBytePos), std::uint16_t(std::min(m_nBitLen / 8, 8)),
                                                  m_fMotorola, '.'));
        break;
    }
    case dtSigned: case dtUnsigned: case dtEnum: {
        const double v = (isSigned ? double(value) : double(raw)) * m_dFactor + m_dOffset;
        text = scaledText(v, m_nOFormat, raw, unscaled, m_nBitLen);
        break;
    }
    case dtFloat: {
        // The raw bits are the float's own bit pattern, so they are reinterpreted, not converted.
        const float f = std::bit_cast<float>(std::uint32_t(raw));
        text = ShortestReal(double(f) * m_dFactor + m_dOffset);
        break;
    }
    case dtDouble: text = ShortestReal(std::bit_cast<double>(raw) * m_dFactor + m_dOffset); break;
    default: break;
    }
}

QString TVariable::GetRangeText() const
{
    switch (m_nDataTyp) {
    case dtBit: return QStringLiteral("0..1");
    case dtChar:
        if (m_nOFormat == 1)
            return QStringLiteral("%1h..%2h").arg(qlonglong(std::llround(m_dMin)), 0, 16).arg(qlonglong(std::llround(m_dMax)), 0, 16).toUpper();
        return QStringLiteral("#%1..#%2").arg(qlonglong(std::llround(m_dMin))).arg(qlonglong(std::llround(m_dMax)));
    case dtSigned: case dtUnsigned:
        // Whole numbers are printed only for unscaled fields of up to 32 bits; the rest fall
        // through to six significant digits.
        if (m_dFactor == 1 && m_dOffset == 0 && m_nBitLen <= 32) {
            if (m_nOFormat == 1) {
                const int digits = std::max(1, m_nBitLen / 4);
                auto hex = [&](double d) {
                    // Masking to the field length keeps negative limits short: a signed 8-bit
                    // range of -128 to 127 reads 80h..7Fh.
                    return QString::number(std::uint64_t(std::llround(d)) & LowBits(m_nBitLen), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
                };
                return hex(m_dMin) + QStringLiteral("h..") + hex(m_dMax) + QLatin1Char('h');
            }
            return QStringLiteral("%1..%2").arg(qlonglong(std::llround(m_dMin))).arg(qlonglong(std::llround(m_dMax)));
        }
        [[fallthrough]];
    case dtFloat: case dtDouble:
        return QStringLiteral("%1..%2").arg(m_dMin, 0, 'g', 6).arg(m_dMax, 0, 'g', 6);
    case dtEnum: return QStringLiteral("%1..%2").arg(qlonglong(std::llround(m_dMin))).arg(qlonglong(std::llround(m_dMax)));
    default: return {};
    }
}

// Writes the text into the message. False means the input was refused, and msg is then untouched,
// because it is written only in the last step of each path.
bool TVariable::SetValueText(TCANMessage &msg, const QString &input) const
{
    QString text = input;
    if (text.isEmpty())
        return false;
    std::uint64_t data = MakeInt64(msg.DataLo, msg.DataHi);
    if (m_nDataTyp == dtString) {
        if (text.startsWith(QLatin1Char('"'))) {
            // An opening quote needs a closing one and at least one character between them, so an
            // empty pair of quotes is refused.
            if (text.size() < 3 || !text.endsWith(QLatin1Char('"')))
                return false;
            text = text.mid(1, text.size() - 2);
        }
        const int count = std::min(m_nBitLen / 8, 8);
        if (m_nBytePos + count > 8)
            return false;
        // Longer text is cut and shorter text filled with zero bytes, so no old characters remain:
        // AB in a 4-byte field is stored as 41 42 00 00.
        QByteArray bytes = text.left(count).toLatin1();
        bytes.append(QByteArray(count - bytes.size(), '\0'));
        TDataBuff64 buff;
        buff.SetData64(data);
        buff.CopyBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::uint16_t(m_nBytePos),
                       std::uint16_t(count), !m_fMotorola);
        SplitInt64(buff.GetData64(), msg.DataLo, msg.DataHi);
        return true;
    }
    // A mask of 0 means the field has no place in the 8 data bytes. Strings are handled above,
    // with their own check in bytes.
    if (!m_llMask)
        return false;
    std::uint64_t raw = 0;
    std::int64_t ordinal;
    const TEnum *table = Enum();
    // A name from the enum table is taken as the raw value directly, without the range check or
    // scaling applied to numbers.
    if (table && table->FindOrdinal(text, ordinal)) {
        raw = std::uint64_t(ordinal);
    } else {
        const double value = ReadNumber(text);
        // The limits are in scaled units, so they are compared before the scaling is undone.
        if (std::isnan(value) || value < m_dMin || value > m_dMax)
            return false;
        // A factor of 0 maps every raw value onto the offset: no raw value can be told.
        if (m_dFactor == 0)
            return false;
        // Undoes the scaling of GetValueText: with factor 0.5 and offset -40, an input of 10 gives
        // (10 + 40) / 0.5 = 100.
        const double scaled = m_dFactor != 1 || m_dOffset != 0 ? (value - m_dOffset) / m_dFactor : value;
        if (m_nDataTyp == dtFloat)
            raw = std::bit_cast<std::uint32_t>(float(scaled));
        else if (m_nDataTyp == dtDouble)
            raw = std::bit_cast<std::uint64_t>(scaled);
        else
            raw = std::uint64_t(std::llround(scaled));
    }
    data = PlaceField(data, raw, FileStart(), m_nBitLen, m_fMotorola);
    SplitInt64(data, msg.DataLo, msg.DataHi);
    return true;
}

// A field may end exactly at the limit: start 56 with 8 bits fits into 64.
bool TVariable::IsOutside(int limit) const { return FileStart() + m_nBitLen > limit; }

bool TVariable::CheckOutSide(int format) const
{
    const TMultiplexor *m = ParentMultiplexer();
    if (IsVirtual() || !m)
        return false;
    // From kFormat50 on the multiplexer's maximum counts; older formats are held to the length of
    // the symbol.
    return IsOutside(format >= kFormat50 ? m->GetMaxDataBits() : m->SymbolBitLength());
}

// True means the name cannot be used, as in TVariables::CheckName. Without a list there is nothing
// to compare with and the answer is false.
bool TVariable::CheckNewName(const QString &name) const { return m_pOwner && m_pOwner->CheckName(name, this); }

bool TVariable::ValidateData(int format)
{
    // Validates all variables around this one, since a fault such as a double name depends on the
    // neighbours, then reports only its own state.
    if (TMultiplexor *m = ParentMultiplexer())
        m->ValidateData(format);
    else if (m_pOwner)
        m_pOwner->Validate(format);
    return !Error();
}

QString TVariable::ErrorValue() const
{
    switch (ErrorReason()) {
    case rtSigOutOfDataLen: case rtSigOvercut: case rtMuxSigOver: case rtSigWrongBitPos: case rtSigBitStart:
    case rtSigBits64Align:
        // For errors about the position, the value shown is the start bit in display numbering.
        return QString::number(BitStart());
    default: return TCustomSignal::ErrorValue();
    }
}

QString TVariable::CorrectNameForDBC()
{
    QString name = CorrectNameChars(m_strName, NameChars());
    if (name.isEmpty() && m_pOwner) {
        // A name with nothing left after correction is replaced by a numbered one, counting up
        // from 1 until the list does not know it.
        for (int n = 1;; ++n) {
            name = ZentFormat(SYMObj_UnknownFmt, {n});
            if (!m_pOwner->Exists(name, false))
                break;
        }
    }
    if (!name.isEmpty()) {
        m_strName = name;
        // The name was set directly and not through SetName, so the index has to be told here.
        reindexName();
        MarkDirty();
    }
    return m_strName;
}

void TVariable::MarkDirty()
{
    if (TMultiplexor *m = ParentMultiplexer())
        m->MarkDirty();
    else if (TAppSymbols *root = Root())
        root->MarkRootDirty(false);
}

namespace {
// An invalid value, meaning no default, becomes an empty Variant. Strings stay strings and
// everything else is passed as a double.
Variant toLibVariant(const QVariant &v)
{
    if (!v.isValid())
        return Variant();
    if (v.typeId() == QMetaType::QString)
        return Variant(v.toString());
    return Variant(v.toDouble());
}
} // namespace

QVariant FromLibVariant(const Variant &v)
{
    // The value may arrive by reference, so it is resolved before its type is examined. Both empty
    // and null mean no default.
    const Variant x = v.dereferenced();
    if (x.isEmpty() || x.vt() == VT_NULL)
        return QVariant();
    if (x.vt() == VT_BSTR)
        return QVariant(x.toString());
    return QVariant(x.toDouble());
}

Variant ToLibVariant(const QVariant &v) { return toLibVariant(v); }

// Fills the members directly, without the setters' checks and without marking anything dirty.
// Attributes are appended, so it expects a newly created variable.
void TVariable::LoadFrom(IVariable *item)
{
    m_strName = item->GetName();
    m_strLongName = item->GetLongName();
    m_strComment = item->GetComment();
    m_strUnit = item->GetUnit();
    m_nDataTyp = item->GetType();
    m_strMarkChar = item->GetMarkChar();
    m_dFactor = item->GetFactor();
    m_dOffset = item->GetOffset();
    m_fMotorola = item->GetMotorola();
    if (!IsVirtual()) {
        const int s = std::max(item->GetStartBit(), 0);
        m_nBytePos = s / 8;
        // The library counts Motorola bits from the top of the byte: start 10 is byte 1, bit 5 for
        // Motorola but bit 2 for Intel. The byte order must therefore be read before this step.
        m_nBitPos = m_fMotorola ? 7 - s % 8 : s % 8;
    }
    m_nBitLen = item->GetLength();
    m_nDMode = item->GetDisplayMode();
    m_nOFormat = item->GetOutputFormat();
    m_dMin = item->GetMin();
    m_dMax = item->GetMax();
    m_strEnumName = item->GetEnumName();
    m_vDefValue = FromLibVariant(item->GetDefaultValue());
    m_fTraced = item->GetTraced();
    m_fStandard = item->GetStandard();
    m_nFloatDecimalPlaces = item->GetFloatDecimalPlaces();
    // The SPN sits on a separate interface that an item need not offer; without it the member
    // keeps its default.
    if (ComPtr<IJ1939Variable> j = queryInterface<IJ1939Variable>(item))
        m_nSuspectNo = j->GetSPN();
    const int n = item->GetAttributeCount();
    for (int i = 1; i <= n; ++i)
        m_slAttributes << item->GetAttribute(i);
    RecalcMasks();
    reindexName();
}

void WriteAttributes(const QStringList &attributes, const std::function<void(const QString &, const QString &, int)> &add)
{
    for (const QString &a : attributes) {
        const QString name = a.section(QLatin1Char('='), 0, 0);
        // Splits at the first equals sign only, so a=b=c gives the name a and the value b=c.
        // Entries without a value are skipped.
        const QString value = a.section(QLatin1Char('='), 1);
        if (!value.isEmpty())
            add(name, value, name.compare(QLatin1String("slot"), Qt::CaseInsensitive) == 0 ? 1 : 3);
    }
}

void TVariable::WriteToLibrary(IVariables *list) const
{
    // A variable with an error is left out of the library entirely.
    if (Error() || !list)
        return;
    ComPtr<IVariable> item = list->Add(m_strName);
    if (!item)
        return;
    item->SetName(m_strName);
    item->SetLongName(m_strLongName);
    item->SetUnit(m_strUnit);
    item->SetType(m_nDataTyp);
    item->SetMarkChar(m_strMarkChar);
    item->SetFactor(m_dFactor);
    item->SetOffset(m_dOffset);
    if (!IsVirtual()) {
        // Uses the same start numbering that LoadFrom takes apart.
        item->SetStartBit(FileStart());
        item->SetLength(m_nBitLen);
        item->SetDisplayMode(m_nDMode);
    }
    item->SetOutputFormat(m_nOFormat);
    item->SetMin(m_dMin);
    item->SetMax(m_dMax);
    item->SetEnumName(m_strEnumName);
    item->SetDefaultValue(toLibVariant(m_vDefValue));
    item->SetTraced(m_fTraced);
    item->SetStandard(m_fStandard);
    item->SetMotorola(m_fMotorola);
    item->SetFloatDecimalPlaces(m_nFloatDecimalPlaces);
    if (ComPtr<IJ1939Variable> j = queryInterface<IJ1939Variable>(item.get()))
        j->SetSPN(m_nSuspectNo);
    WriteAttributes(m_slAttributes, [&](const QString &n, const QString &v, int kind) { item->AddAttribute(n, v, kind); });
    // The comment is cut to 255 characters for the library; the model keeps the full text.
    item->SetComment(m_strComment.left(255));
}

// ---- TVariables ----

TAppSymbols *TVariables::Symbols() const { return m_pRoot ? m_pRoot : m_pMux ? m_pMux->Root() : nullptr; }

int TVariables::SymbolType_() const
{
    return m_pMux && m_pMux->ParentSymbol() ? m_pMux->ParentSymbol()->SymbolType() : 0;
}

int TVariables::Format() const
{
    const TAppSymbols *root = Symbols();
    // A list not attached to a file is treated as having the format kFormat31, along with the
    // limits of that format.
    return root ? root->FormatVersionAsInt() : kFormat31;
}

void TVariables::Changed()
{
    if (m_pMux)
        m_pMux->MarkDirty();
    else if (m_pRoot)
        m_pRoot->MarkRootDirty(false);
}

TVariable *TVariables::Add()
{
    // Formats before kFormat50 allow 64 variables per list; beyond that the caller gets a null
    // pointer.
    if (Format() < kFormat50 && Count() >= 64)
        return nullptr;
    TVariable *v = m_VarLst.Add(std::make_unique<TVariable>(this));
    Changed();
    return v;
}

TVariable *TVariables::Add(IVariable *item)
{
    if (!item)
        return nullptr;
    auto v = std::make_unique<TVariable>(this, false);
    v->LoadFrom(item);
    // Each variable takes a colour index of its own, because its destructor gives one back.
    if (m_pMux)
        v->m_nColorIndex = m_pMux->NewColorIndex();
    Changed();
    return m_VarLst.Add(std::move(v));
}

TVariable *TVariables::AddCopy(const TVariable &source, const QString &newName, bool checkBitStart)
{
    auto v = std::make_unique<TVariable>(this, false);
    if (m_pMux)
        v->m_nColorIndex = m_pMux->NewColorIndex();
    TVariable *p = m_VarLst.Add(std::move(v));
    // The copy has an owner by now, which Assign needs to reach the file's numbering and the data
    // length when it checks the start bit.
    p->Assign(source, newName, checkBitStart);
    Changed();
    return p;
}

void TVariables::Assign(const TVariables &source)
{
    // The list is emptied before the source is read, so source must be a different list.
    Clear();
    for (const auto &v : source)
        AddCopy(*v, v->Name(), false);
}

void TVariables::Clear()
{
    m_VarLst.Clear();
    Changed();
}

bool TVariables::ExistingVariable(const QString &name) const
{
    // This comparison respects case, unlike the one in CheckName.
    for (const auto &v : m_VarLst)
        if (v->Name() == name)
            return true;
    const TAppSymbols *root = Symbols();
    return root && root->IsVariableNameUsed(name, nullptr);
}

TVariable *TVariables::Clone(const TVariable *source)
{
    if (!source)
        return nullptr;
    // ExistingVariable tells CopyName which names are taken, in this list or elsewhere in the
    // file.
    const QString name = CopyName(source->Name(), [this](const QString &n) { return ExistingVariable(n); });
    return AddCopy(*source, name, true);
}

bool TVariables::Delete(TVariable *v)
{
    const bool ok = m_VarLst.Delete(v);
    if (ok)
        Changed();
    return ok;
}

bool TVariables::GetVariableByName(const QString &name, TVariable *&v) const
{
    // Cleared first, so after a failed search the caller holds null and no stale pointer.
    v = nullptr;
    if (name.isEmpty())
        return false;
    for (const auto &p : m_VarLst)
        if (p->Name() == name) {
            v = p.get();
            return true;
        }
    return false;
}

// True means the name is refused: invalid characters, or another variable with the same name in
// any case. Passing self leaves that variable out, so it can be renamed from speed to Speed.
bool TVariables::CheckName(const QString &name, const TVariable *self) const
{
    if (HasInvalidChars(name, TCharCheck::NoneInSet, ForbiddenChars(), NameChars()))
        return true;
    for (const auto &v : m_VarLst)
        if (v.get() != self && v->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    const TAppSymbols *root = Symbols();
    return root && root->IsVariableNameUsed(name, self);
}

bool TVariables::CheckUniqueNames(TVariable *changed)
{
    const bool before = changed && changed->Error();
    Validate(Format());
    // Reports whether the error state of changed flipped, not whether it has an error. With null
    // the list is still validated, but the answer is false.
    return changed && changed->Error() != before;
}

void TVariables::Validate(int format)
{
    if (m_pMux) {
        m_pMux->ValidateData(format);
        return;
    }
    // Virtual variables: names only.
    QHash<QString, int> lower;
    // Counting first makes one lookup per variable enough. Speed and speed share a count of 2, so
    // both are marked and not just the later one.
    for (const auto &v : m_VarLst)
        ++lower[v->Name().toLower()];
    const TAppSymbols *root = Symbols();
    for (const auto &v : m_VarLst) {
        const bool dup = lower.value(v->Name().toLower()) > 1 ||
                         HasInvalidChars(v->Name(), TCharCheck::NoneInSet, ForbiddenChars(), NameChars()) ||
                         (root && root->IsVariableNameUsed(v->Name(), v.get()));
        // All name faults, including invalid characters, are reported as a double name.
        v->CommitReasons(dup ? reasonBit(rtSigDoubleName) : 0, TCustomSignal::CountingReasons());
    }
}

void TVariables::LoadFrom(IVariables *items)
{
    if (!items)
        return;
    const int n = items->GetCount();
    m_VarLst.Reserve(Count() + n);
    // Library items are counted from 1. Add skips a null item, so a gap does not stop the load.
    for (int i = 1; i <= n; ++i)
        Add(items->GetItem(Variant(int32_t(i))).get());
}

void TVariables::WriteToLibrary(IVariables *items) const
{
    for (const auto &v : m_VarLst)
        v->WriteToLibrary(items);
}

void TVariables::WriteVirtualToLibrary(ISymbols *lib) const
{
    if (!lib)
        return;
    ComPtr<IVariables> items = lib->GetVirtualVariables();
    WriteToLibrary(items.get());
}

} // namespace symedit
