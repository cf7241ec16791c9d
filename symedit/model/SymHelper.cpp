#include "symedit/model/SymHelper.h"

#include "symedit/model/SymEditTexts.h"
#include "symedit/model/Symbol.h"

namespace symedit {

QString GetFreeName(const std::function<bool(const QString &)> &taken, const QString &pattern, const QString &fallback)
{
    if (!taken)
        return fallback;
    for (int n = 1;; ++n) {
        QString name = pattern;
        name.replace(QLatin1String("%d"), QString::number(n));
        if (!taken(name))
            return name;
    }
}

QString GetSymbolIdCaption(const TSymbol &s)
{
    if (s.Direction() == dirReceive && s.CANIdHiAsInt() != s.CANIdAsInt())
        return QStringLiteral("(%1 - %2)").arg(s.CANId(), s.CANIdHi());
    return QStringLiteral("(%1)").arg(s.CANId());
}

QString StripOrAppendSuffix(const QString &text, const QString &suffix, int mode)
{
    if (mode == 0) {
        const int at = suffix.isEmpty() ? -1 : int(text.indexOf(suffix));
        QString s = at < 0 ? text : text.left(at);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    return text.endsWith(suffix) ? text : text + QLatin1Char(' ') + suffix;
}

QStringList GetSymbolTypeList(bool j1939)
{
    QStringList l{TSymbol::SymbolTypeText(stStandard), TSymbol::SymbolTypeText(stExtended)};
    if (j1939)
        l << TSymbol::SymbolTypeText(stJ1939PG);
    l << TSymbol::SymbolTypeText(stFDStandard) << TSymbol::SymbolTypeText(stFDExtended);
    return l;
}

QStringList GetDataLengthList(int symbolType)
{
    QStringList l;
    for (int i = 0; i <= 8; ++i)
        l << QString::number(i);
    if (symbolType == stFDStandard || symbolType == stFDExtended)
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            l << QString::number(n);
    return l;
}

QStringList GetJ1939AddressList(bool hex, bool withGlobal)
{
    QStringList l{ZentGetResourceString(SYMObj_J1939Null)};
    if (withGlobal)
        l << ZentGetResourceString(SYMObj_J1939Global);
    for (int a = 0; a <= 253; ++a)
        l << (hex ? QString::number(a, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h') : QString::number(a));
    return l;
}

} // namespace symedit
