/*
 * Writes a whole model as plain text, one line per item, each starting with a word for its kind.
 * DumpModel walks the model in stored order and nests by sequence alone: a SYM line is followed by
 * its MUX lines, and each of these by its VAR and REF lines. Errors met on the way are collected
 * apart and end up after the items. The format version decides which sections appear.
 */
#include "symedit/model/ModelDump.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymRules.h"

#include <charconv>

namespace symedit {

// std::to_chars gives the fewest digits that read back as the same double, whatever the locale:
// 0.1 stays "0.1". It writes no terminating zero, so the length is passed on.
QString ShortestReal(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// Escapes quotes, backslashes and line feeds, so a name with a line feed still takes one line of
// the dump: a"b becomes "a\"b" with its outer quotes.
QString QuoteDump(const QString &text)
{
    QString s;
    s.reserve(text.size() + 2);
    s += QLatin1Char('"');
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            s += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\\'))
            s += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            s += QStringLiteral("\\n");
        else
            s += c;
    }
    s += QLatin1Char('"');
    return s;
}

namespace {

// Callers cast 32-bit ids to unsigned first; otherwise -1 would widen to sixteen F digits instead
// of eight.
QString hex(std::uint64_t v) { return QString::number(v, 16).toUpper(); }
QString b(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// A text default is kept as it is and any other valid value is written as a real; an unset one
// gives empty text.
QString defaultText(const QVariant &v)
{
    if (!v.isValid())
        return {};
    return v.typeId() == QMetaType::QString ? v.toString() : ShortestReal(v.toDouble());
}

QString signalPart(const TCustomSignal &s)
{
    // The name is joined on outside the arg calls, so a "%1" inside it isn't taken for a
    // placeholder.
    return QuoteDump(s.Name()) + QStringLiteral(" type=%1 len=%2 order=%3").arg(s.DataType()).arg(s.BitLength()).arg(s.IsMotorola() ? 'M' : 'I') +
           QStringLiteral(" factor=") + ShortestReal(s.Factor()) + QStringLiteral(" offset=") + ShortestReal(s.Offset()) +
           QStringLiteral(" min=") + ShortestReal(s.Min()) + QStringLiteral(" max=") + ShortestReal(s.Max()) +
           QStringLiteral(" enum=") + QuoteDump(s.StoredEnumName()) + QStringLiteral(" def=") +
           QuoteDump(defaultText(s.StoredDefault())) + QStringLiteral(" spn=") + QString::number(s.SPNasInt());
}

// Indexed by the TReasonType value, so the order must follow that enum and each value below
// kReasonCount needs an entry. Index 6, for example, prints "rtDoubleId".
const char *const kReasonNames[] = {
    "rtNone", "rtFormat31Items", "rtFormat50Items1", "rtFormat50Items2", "rtFormat60Items1", "rtFormat60Items2",
    "rtDoubleId", "rtWrongSymType", "rtDataLenCount", "rtShortDataLen", "rtMuxDynamicDataLen", "rtMuxOutOfDataLen",
    "rtMuxDoubleVal", "rtMuxValOutOfLen", "rtMuxDoubleDataLen", "rtMuxSigOver", "rtSigOutOfDataLen", "rtSigOvercut",
    "rtSigDoubleName", "rtSigWrongBitPos", "rtIncompatible", "rtDataLenToLong", "rtMuxBitStart", "rtMuxBitLen",
    "rtSigBitStart", "rtSigBitLen", "rtSigDataType", "rtSigBits64Align", "rtSigCount"};

QString reasons(const TErrorObject &o)
{
    // Starts at 1 to leave out rtNone; two reasons give a list such as "rtDoubleId,rtSigCount".
    QStringList l;
    for (int r = 1; r < kReasonCount; ++r)
        if (o.HasReason(TReasonType(r)))
            l << QLatin1String(kReasonNames[r]);
    return l.join(QLatin1Char(','));
}

} // namespace

QString DumpModel(const TAppSymbols &m)
{
    QStringList out;
    QStringList errors;
    auto err = [&errors](const TErrorObject &o, const QString &name) {
        if (o.Error())
            errors << QStringLiteral("ERR ") + QuoteDump(name) + QLatin1Char(' ') + reasons(o);
    };
    const int V = m.FormatVersionAsInt();
    out << QStringLiteral("FILE v=") + m.FormatVersion() + QStringLiteral(" title=") + QuoteDump(m.Title()) +
               QStringLiteral(" mark=") + QuoteDump(m.MuxChar()) + QStringLiteral(" sep=") + QuoteDump(m.DecimalSeparator()) +
               QStringLiteral(" unique=") + b(m.UniqueVariables()) + QStringLiteral(" mask=") + hex(std::uint32_t(m.CANIdMaskAsInt())) +
               QStringLiteral(" brs=") + b(m.DefaultBRS());
    for (int i = 0; i < m.Enums().Count(); ++i) {
        const TEnum *e = m.Enums().GetEnum(i);
        out << QStringLiteral("ENUM ") + QuoteDump(e->Name());
        for (const TEnumValue &v : e->Values())
            out << QStringLiteral("E %1 %2 ").arg(v.OrdinalMin).arg(v.OrdinalMax) + QuoteDump(v.Value);
        // Enums get the fixed word "name" here in place of a list of reasons.
        if (e->Error())
            errors << QStringLiteral("ERR ") + QuoteDump(e->Name()) + QStringLiteral(" name");
    }
    // Shared signals are written for format 6.0 only and virtual variables for 5.0 only.
    if (V == kFormat60)
        for (const auto &s : m.Signals()) {
            out << QStringLiteral("SIG ") + signalPart(*s);
            err(*s, s->Name());
        }
    if (V == kFormat50)
        for (const auto &v : m.VirtualVariables()) {
            out << QStringLiteral("VVAR ") + signalPart(*v);
            err(*v, v->Name());
        }
    for (const auto &s : m) {
        // The brs value is 1 only for an FD symbol, whatever BRS says for the others.
        out << QStringLiteral("SYM ") + QuoteDump(s->Name()) + QStringLiteral(" id=") + hex(std::uint32_t(s->CANIdAsInt())) +
                   QStringLiteral(" idhi=") + hex(std::uint32_t(s->CANIdHiAsInt())) +
                   QStringLiteral(" dir=%1 type=%2 brs=").arg(s->Direction()).arg(s->SymbolType()) + b(s->IsFD() && s->BRS());
        err(*s, s->Name());
        for (const auto &x : s->Multiplexors()) {
            // Without a field the position, length and byte order are written as 0,0,I, so stored
            // values that don't apply can't make two dumps differ.
            const bool field = x->HasField();
            out << QStringLiteral("MUX ") + QuoteDump(x->Name()) + QStringLiteral(" value=") + hex(x->MuxValue_()) +
                       QStringLiteral(" field=%1,%2,%3").arg(field ? x->FileStart() : 0).arg(field ? x->MuxLength() : 0).arg(field && x->IsMotorola() ? 'M' : 'I') +
                       QStringLiteral(" dlc=") + (x->IsValidAllDataLength() ? QStringLiteral("any") : QString::number(x->StoredDataLength()));
            err(*x, x->QualifiedName());
            for (const auto &v : x->Variables()) {
                out << QStringLiteral("VAR ") + signalPart(*v) + QStringLiteral(" start=") + QString::number(v->FileStart());
                err(*v, v->QualifiedName());
            }
            // A reference carries only the signal's name and its start; in format 6.0 the full
            // definition is in the SIG lines.
            for (const auto &p : x->Signals()) {
                out << QStringLiteral("REF ") + QuoteDump(p->GetName()) + QStringLiteral(" start=") + QString::number(p->FileStart());
                if (V == kFormat60)
                    err(*p, p->QualifiedName());
            }
        }
    }
    if (V < kFormat50) {
        for (int i = 0; i < m.Keys().MessageCount(); ++i) {
            const TMessageKey *k = m.Keys().GetMessageKey(i);
            QString data;
            // All eight bytes are written whatever the DLC, through DataByte, because DataText
            // would show "00" beyond the DLC.
            for (int j = 0; j < 8; ++j)
                data += QString::number(k->DataByte(j), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            out << QStringLiteral("MSGKEY F%1 id=").arg(k->KeyIndex_()) + hex(std::uint32_t(k->CANMsg().CanId)) +
                       QStringLiteral(" dlc=%1 data=").arg(k->DLC_()) + data;
        }
        for (int i = 0; i < m.Keys().MacroCount(); ++i) {
            const TMacroKey *k = m.Keys().GetMacroKey(i);
            out << QStringLiteral("MACRO F%1 ").arg(k->KeyIndex_()) + QuoteDump(k->Macro());
        }
    }
    out << errors;
    QString text = out.join(QLatin1Char('\n'));
    // join sets line feeds only between lines; this one ends the last.
    text += QLatin1Char('\n');
    return text;
}

} // namespace symedit
