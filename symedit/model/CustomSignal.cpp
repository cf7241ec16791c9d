/*
 * Holds the shared behaviour of signals: checked setters, the value range, the default value and
 * the error texts. The range starts from the raw limits of data type and bit width, is scaled by
 * factor and offset, and feeds both the minimum and maximum and the check of default values.
 * Whether a change of scaling recalculates the limits is decided by a switch in the root. Setters
 * leave the old value in place when they refuse input and mark the signal dirty when they store
 * something. Errors arrive as a set of reasons and are translated through one table.
 */
#include "symedit/model/CustomSignal.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/ModelDump.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "common/VTCommon.h"

#include <cmath>

namespace symedit {

namespace {

// Each row joins a reason with its message and the label of the property concerned. The rows cover
// the same nine reasons as CountingReasons, so a new reason belongs in both.
const TReasonText kSignalReasons[] = {
    {rtSigDoubleName, &SYMObj_SigDoubleName, &SYMObj_LabelName},
    {rtSigOutOfDataLen, &SYMObj_SigOutOfDataLen, &SYMObj_LabelStartBit},
    {rtSigOvercut, &SYMObj_SigOvercut, &SYMObj_LabelStartBit},
    {rtMuxSigOver, &SYMObj_MuxSigOver, &SYMObj_LabelStartBit},
    {rtSigWrongBitPos, &SYMObj_SigWrongBitPos, &SYMObj_LabelStartBit},
    {rtSigBitStart, &SYMObj_SigBitStart, &SYMObj_LabelStartBit},
    {rtSigBits64Align, &SYMObj_SigBits64Align, &SYMObj_LabelStartBit},
    {rtSigBitLen, &SYMObj_SigBitLen, &SYMObj_LabelLength},
    {rtSigDataType, &SYMObj_SigDataType, &SYMObj_LabelDataType},
};

// Indexed by data type minus one, so the order must follow the type numbers 1 to 9.
const TResStringRec *const kDataTypeTexts[] = {&SYMObj_DataType1, &SYMObj_DataType2, &SYMObj_DataType3,
                                               &SYMObj_DataType4, &SYMObj_DataType5, &SYMObj_DataType6,
                                               &SYMObj_DataType7, &SYMObj_DataType8, &SYMObj_DataType9};

// NaN is how text that is not a number shows up in the checks below.
bool isNumber(double d) { return !std::isnan(d); }

} // namespace

double ReadNumber(const QString &text) { return StringToDouble(text.trimmed()); }

QString DataTypeText(int type)
{
    // Type 1 reads entry 0 and type 9 entry 8; 0 or 10 gives an empty text instead of reading
    // outside the table.
    return type >= 1 && type <= 9 ? ZentGetResourceString(*kDataTypeTexts[type - 1]) : QString();
}

bool TCustomSignal::SetName(const QString &name)
{
    const QString clean = CleanName(name);
    // The test comes after cleaning, so a name with nothing left is refused as well.
    if (clean.isEmpty())
        return false;
    m_strName = clean;
    MarkDirty();
    return true;
}

// A signal without a root counts as switched off.
bool TCustomSignal::AutoCalcMinMax() const
{
    const TAppSymbols *root = Root();
    return root && root->AutoCalcMinMax();
}

// The switch belongs to the root and is shared by the signals under it. Switching on recalculates
// this signal at once; switching off keeps its present limits.
void TCustomSignal::SetAutoCalcMinMax(bool on)
{
    if (TAppSymbols *root = Root())
        root->SetAutoCalcMinMax(on);
    if (on) {
        RecalcMinMax();
        MarkDirty();
    }
}

void TCustomSignal::SetFactor(double v)
{
    // Stored first, because RecalcMinMax reads the member and would otherwise use the old factor.
    m_dFactor = v;
    if (AutoCalcMinMax())
        RecalcMinMax();
    MarkDirty();
}

void TCustomSignal::SetOffset(double v)
{
    m_dOffset = v;
    if (AutoCalcMinMax())
        RecalcMinMax();
    MarkDirty();
}

void TCustomSignal::SetMin(double v)
{
    double lo, hi;
    CheckValueRange(lo, hi);
    // A value outside the range becomes the low end, not the nearest limit. With a range of 0 to
    // 255, SetMin(300) stores 0, and SetMax(-5) stores 255. NaN fails both comparisons and ends
    // the same way.
    m_dMin = v >= lo && v <= hi ? v : lo;
    MarkDirty();
}

void TCustomSignal::SetMax(double v)
{
    double lo, hi;
    CheckValueRange(lo, hi);
    m_dMax = v >= lo && v <= hi ? v : hi;
    MarkDirty();
}

void TCustomSignal::SetSPN(const QString &text)
{
    // Empty text is stored as -1; text that is not an integer changes nothing.
    if (text.isEmpty()) {
        SetSPNasInt(-1);
        return;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        SetSPNasInt(v);
}

QString TCustomSignal::Slot() const
{
    // Attributes are "key=value" texts. The key ignores case, and everything after the first "="
    // is the value, so "Slot=a=b" gives "a=b".
    for (const QString &a : m_slAttributes)
        if (a.section(QLatin1Char('='), 0, 0).compare(QLatin1String("slot"), Qt::CaseInsensitive) == 0)
            return a.section(QLatin1Char('='), 1);
    return {};
}

void TCustomSignal::SetSlot(const QString &text)
{
    // Empty text is valid and means removal; anything else must be an integer.
    bool ok = text.isEmpty();
    if (!ok)
        text.toInt(&ok);
    if (!ok)
        return;
    // The old entry goes before the new one is appended, since Slot returns the first match and
    // would keep finding the old value.
    for (int i = 0; i < m_slAttributes.size(); ++i)
        if (m_slAttributes[i].section(QLatin1Char('='), 0, 0).compare(QLatin1String("slot"), Qt::CaseInsensitive) == 0) {
            m_slAttributes.removeAt(i);
            break;
        }
    if (!text.isEmpty())
        m_slAttributes << QStringLiteral("slot=") + text;
    MarkDirty();
}

QString TCustomSignal::EnumName() const
{
    return m_strEnumName.isEmpty() ? ZentGetResourceString(SYMObj_None) : m_strEnumName;
}

void TCustomSignal::SetEnumName(const QString &name)
{
    // Empty input is ignored. Clearing the enum takes the localized "none" text, which is also
    // what EnumName returns when no enum is set.
    if (name.isEmpty())
        return;
    m_strEnumName = name == ZentGetResourceString(SYMObj_None) ? QString() : name;
    MarkDirty();
}

TEnum *TCustomSignal::Enum() const
{
    const TAppSymbols *root = Root();
    // Looked up by name on each call, so no pointer is kept that could outlive the table.
    return root && !m_strEnumName.isEmpty() ? root->Enums().FindEnum(m_strEnumName) : nullptr;
}

bool TCustomSignal::EnumSigned() const
{
    const TEnum *e = Enum();
    return e && e->Signed();
}

void TCustomSignal::CheckValueRange(double &lo, double &hi) const
{
    // A width outside 1 to 64 leaves the raw range of integer and enum types at 0 to 0, so both
    // limits become the offset.
    const int n = RangeBits();
    double rawLo = 0, rawHi = 0;
    auto signedRange = [&] {
        // Two's complement limits: 8 bits give -128 to 127. Near 64 bits a double cannot hold the
        // "- 1", and the upper limit rounds to the power of two.
        rawLo = -std::ldexp(1.0, n - 1);
        rawHi = std::ldexp(1.0, n - 1) - 1;
    };
    auto unsignedRange = [&] { rawHi = std::ldexp(1.0, n) - 1; };
    switch (m_nDataTyp) {
    case dtBit: rawHi = 1; break;
    case dtChar: rawHi = 255; break;
    case dtSigned: if (n >= 1 && n <= 64) signedRange(); break;
    case dtUnsigned: if (n >= 1 && n <= 64) unsignedRange(); break;
    case dtEnum:
        if (n >= 1 && n <= 64)
            EnumSigned() ? signedRange() : unsignedRange();
        break;
    case dtFloat: rawLo = -3.4e38; rawHi = 3.4e38; break;
    case dtDouble: rawLo = -1.7e308; rawHi = 1.7e308; break;
    default: break;
    }
    // Floating point types keep their raw limits; factor and offset do not enter here.
    if (m_nDataTyp == dtFloat || m_nDataTyp == dtDouble) {
        lo = rawLo;
        hi = rawHi;
    } else {
        // Unsigned 8 bits with factor 0.5 and offset -40 give -40 to 87.5.
        lo = rawLo * m_dFactor + m_dOffset;
        hi = m_dOffset + m_dFactor * rawHi;
    }
    // A negative factor turns the range round: factor -1 on 0 to 255 gives 0 and -255, which are
    // exchanged here.
    if (lo > hi)
        std::swap(lo, hi);
}

void TCustomSignal::RecalcMinMax()
{
    CheckValueRange(m_dMin, m_dMax);
}

void TCustomSignal::ResetForDataType()
{
    // These types carry no scaling. The reset comes before the recalculation below, which would
    // otherwise apply the scaling of the previous type.
    switch (m_nDataTyp) {
    case dtBit: case dtChar: case dtNone: case dtString: case dtRaw:
        m_dFactor = 1;
        m_dOffset = 0;
        break;
    default: break;
    }
    if (m_nDataTyp == dtBit && AutoCalcMinMax()) {
        m_dMin = 0;
        m_dMax = 1;
    }
    if (AutoCalcMinMax())
        RecalcMinMax();
}

// The result is written only on success and may be left out by passing null. The limits must be
// current, because numeric types are compared with them.
bool TCustomSignal::IsValidDefaultValue(const QVariant &v, QVariant *stored) const
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString text = v.toString();
    QVariant out;
    // Empty text is valid and means no default, stored as an invalid QVariant.
    if (text.isEmpty()) {
        if (stored)
            *stored = QVariant();
        return true;
    }
    const double d = ReadNumber(text);
    const TEnum *e = Enum();
    auto inRange = [&](double x) { return x >= m_dMin && x <= m_dMax; };
    // Tries the text as an entry name first, then as a whole number that exists in the enum; 2.5
    // is refused. Either way the ordinal is stored, not the name.
    auto tableOrdinal = [&](QVariant &o) {
        std::int64_t ord;
        if (e && e->FindOrdinal(text, ord)) {
            o = qlonglong(ord);
            return true;
        }
        if (e && isNumber(d) && d == std::round(d) && e->OrdinalExists(std::int64_t(d))) {
            o = qlonglong(d);
            return true;
        }
        return false;
    };
    bool ok = false;
    switch (m_nDataTyp) {
    case dtBit:
        // Rounds before comparing: 0.4 is accepted as 0, 1.5 becomes 2 and is refused.
        ok = isNumber(d) && (std::round(d) == 0 || std::round(d) == 1);
        out = int(std::round(d));
        break;
    case dtChar:
        ok = isNumber(d);
        out = int(std::round(d));
        break;
    case dtString:
        ok = true;
        // Eight bits per character, rounded down: 20 bits keep two characters. Longer text is
        // shortened, not refused.
        out = IsVirtualLike() ? text : text.left(m_nBitLen / 8);
        break;
    case dtSigned: case dtUnsigned:
        // With an enum attached only its entries count, and the minimum and maximum are not
        // consulted.
        if (e) {
            ok = tableOrdinal(out);
        } else {
            ok = isNumber(d) && (m_nDataTyp == dtSigned || d >= 0) && inRange(d);
            out = d;
        }
        break;
    case dtFloat: case dtDouble:
        ok = isNumber(d) && inRange(d);
        out = d;
        break;
    case dtEnum:
        ok = tableOrdinal(out);
        break;
    case dtRaw: {
        QString hex = text;
        if (hex.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
            hex.chop(1);
        bool isHex = !hex.isEmpty();
        for (QChar c : hex)
            isHex = isHex && QStringLiteral("0123456789abcdefABCDEF").contains(c);
        // Four bits per digit: with 8 bits, "1fh" loses its suffix and is stored as "1F", while
        // "123" is refused. A lone "h" leaves nothing and fails.
        ok = isHex && hex.size() <= m_nBitLen / 4;
        out = hex.toUpper();
        break;
    }
    default: break;
    }
    if (ok && stored)
        *stored = out;
    return ok;
}

bool TCustomSignal::SetDefaultValue(const QVariant &v)
{
    QVariant stored;
    if (!IsValidDefaultValue(v, &stored))
        return false;
    // Keeps the converted value, not the text that was typed.
    m_vDefValue = stored;
    MarkDirty();
    return true;
}

QString TCustomSignal::DefaultValueText(const QVariant &stored) const
{
    if (!stored.isValid())
        return {};
    const bool number = stored.typeId() != QMetaType::QString;
    auto numberText = [&] {
        const double d = stored.toDouble();
        // Whole numbers print without decimals. The bound lies just below the largest 64-bit
        // integer, so the cast cannot overflow.
        return d == std::round(d) && std::fabs(d) < 9.2e18 ? QString::number(qlonglong(d)) : ShortestReal(d);
    };
    switch (m_nDataTyp) {
    case dtChar: {
        if (!number)
            return stored.toString();
        const int code = int(stored.toDouble());
        // Printable ASCII appears in quotes, other codes as numbers: 65 gives 'A', 10 gives #10.
        return code < 32 || code > 126 ? QStringLiteral("#%1").arg(code) : QStringLiteral("'%1'").arg(QChar(code));
    }
    case dtString: case dtRaw:
        return stored.toString();
    default:
        return number ? numberText() : stored.toString();
    }
}

// Copies the members directly, so limits and default value arrive as they are, without the checks
// and recalculation of the setters. An empty new name keeps that of the source.
void TCustomSignal::AssignBase(const TCustomSignal &s, const QString &newName)
{
    m_strName = newName.isEmpty() ? s.m_strName : newName;
    m_strLongName = s.m_strLongName;
    m_strComment = s.m_strComment;
    m_strUnit = s.m_strUnit;
    m_nDataTyp = s.m_nDataTyp;
    m_vDefValue = s.m_vDefValue;
    m_dFactor = s.m_dFactor;
    m_dOffset = s.m_dOffset;
    m_nBitLen = s.m_nBitLen;
    m_nDMode = s.m_nDMode;
    m_nOFormat = s.m_nOFormat;
    m_dMin = s.m_dMin;
    m_dMax = s.m_dMax;
    m_strEnumName = s.m_strEnumName;
    m_fMotorola = s.m_fMotorola;
    m_fTraced = s.m_fTraced;
    m_nFloatDecimalPlaces = s.m_nFloatDecimalPlaces;
    m_nSuspectNo = s.m_nSuspectNo;
    m_slAttributes = s.m_slAttributes;
    MarkDirty();
}

QString TCustomSignal::ErrorText() const { return JoinTexts(ErrorReasons(), kSignalReasons); }

QString TCustomSignal::ErrorProperty() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kSignalReasons);
    return t && t->label ? ZentGetResourceString(*t->label) : QString();
}

QString TCustomSignal::ErrorValue() const
{
    // Reasons about bit positions have no single value here and give an empty text.
    switch (ErrorReason()) {
    case rtSigDoubleName: return m_strName;
    case rtSigBitLen: return QString::number(m_nBitLen);
    case rtSigDataType: return DataTypeText(m_nDataTyp);
    default: return {};
    }
}

TReasonType TCustomSignal::ErrorReason() const
{
    const TReasonText *t = FirstOf(ErrorReasons(), kSignalReasons);
    return t ? t->reason : rtNone;
}

TReasonTypes TCustomSignal::CountingReasons()
{
    return reasonBits(rtSigBitStart, rtSigBitLen, rtSigWrongBitPos, rtSigOvercut, rtMuxSigOver, rtSigOutOfDataLen,
                      rtSigDoubleName, rtSigDataType, rtSigBits64Align);
}

} // namespace symedit
