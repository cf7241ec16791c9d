#include "symedit/model/SymHelper.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/ColumnTexts.h"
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
    // A J1939 parameter group's upper identifier is no range of its own.
    if (s.Direction() == dirReceive && s.SymbolType() != stJ1939PG && s.CANIdHiAsInt() != s.CANIdAsInt())
        return QStringLiteral("(%1 - %2)").arg(s.CANId(), s.CANIdHi());
    return QStringLiteral("(%1)").arg(s.CANId());
}

QString StripOrAppendSuffix(const QString &text, const QString &suffix, int mode)
{
    if (text.isEmpty() || suffix.isEmpty())
        return text;
    if (mode == 0) {
        const qsizetype at = text.indexOf(suffix);
        return at < 0 ? text : TrimTrailingBlanks(text.left(at));
    }
    // A caption anywhere in the text counts: a node text is not given it twice.
    return text.contains(suffix) ? text : text + QLatin1Char(' ') + suffix;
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
    l << (hex ? GetHexList(0, 253) : GetDecimalList(0, 253));
    return l;
}

QStringList GetDecimalList(int from, int to)
{
    QStringList l;
    for (int n = from; n <= to; ++n)
        l << QString::number(n);
    return l;
}

QStringList GetHexList(int from, int to)
{
    QStringList l;
    for (int n = from; n <= to; ++n)
        l << QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h');
    return l;
}

namespace {
QStringList texts(std::initializer_list<const TResStringRec *> records)
{
    QStringList l;
    for (const TResStringRec *r : records)
        l << ZentGetResourceString(*r);
    return l;
}
} // namespace

QStringList GetDataTypeList()
{
    QStringList l;
    for (int type = 1; type <= 9; ++type)
        l << DataTypeText(type);
    return l;
}

QStringList GetByteOrderList() { return texts({&SYMCol_Intel, &SYMCol_Motorola}); }
QStringList GetDirectionList() { return texts({&SYMObj_Send, &SYMObj_Receive, &SYMObj_BiDirectional}); }

QStringList GetStandardOptionList(bool forVariable)
{
    return forVariable ? texts({&SYMCol_Off, &SYMCol_OnlyValue, &SYMCol_AllStandard}) : texts({&SYMCol_Off, &SYMCol_OnStandard});
}

QStringList GetOutputFormatList() { return texts({&SYMCol_Decimal, &SYMCol_Hexadecimal, &SYMCol_Binary}); }

QString TrimTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

namespace {

struct TActionEntry
{
    const char *name;
    int image;
    const TResStringRec *path1, *path2;
};

const TActionEntry kActions[] = {
    {"File_New", 60073, &SYMObj_MenuFile, nullptr},
    {"File_Open", 60082, &SYMObj_MenuFile, nullptr},
    {"File_Close", 60114, &SYMObj_MenuFile, nullptr},
    {"File_Save", 60091, &SYMObj_MenuFile, nullptr},
    {"File_SaveAs", 60100, &SYMObj_MenuFile, nullptr},
    {"File_ImportDBC", 60123, &SYMObj_MenuFile, &SYMObj_MenuExternal},
    {"File_ImportARXML", 60132, &SYMObj_MenuFile, &SYMObj_MenuExternal},
    {"File_ExportDBC", 60151, &SYMObj_MenuFile, &SYMObj_MenuExternal},
    {"File_Obfuscate", 60160, &SYMObj_MenuTools, nullptr},
    {"File_Convert", 60583, nullptr, nullptr},
    {"File_Print", 60214, &SYMObj_MenuPrint, nullptr},
    {"File_PrintPreview", 60205, &SYMObj_MenuPrint, nullptr},
    {"Print_Setup", 60223, &SYMObj_MenuPrint, nullptr},
    {"Print_Quick", 60481, &SYMObj_MenuPrint, nullptr},
    {"Edit_AddEnum", 60253, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_EnumAddValue", 60262, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_EnumDelValue", 60280, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_EnumEditValue", 60271, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_EnumSortByValuesAsc", 60526, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_EnumSortByValuesDesc", 60535, &SYMObj_MenuEdit, &SYMObj_MenuEnums},
    {"Edit_AddSymbol", 60289, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddMultiplexer", 60298, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddVariable", 60307, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddVirtualVariable", 60316, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddSignal", 60334, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddAssignedSignal", 60343, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddMsgKey", 60352, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_AddMacroKey", 60361, &SYMObj_MenuEdit, &SYMObj_MenuSymbols},
    {"Edit_CloneItem", 60490, nullptr, nullptr},
    {"Edit_RenameItem", 60499, &SYMObj_MenuEdit, &SYMObj_MenuItemNavigator},
    {"Edit_DeleteItem", 60508, &SYMObj_MenuEdit, &SYMObj_MenuItemNavigator},
    {"View_RefreshItemNavigator", 60517, &SYMObj_MenuEdit, &SYMObj_MenuItemNavigator},
    {"Elements_ConfigureColumns", 60545, &SYMObj_MenuView, &SYMObj_MenuColumns},
    {"Elements_ResetColumns", 60554, &SYMObj_MenuView, &SYMObj_MenuColumns},
    {"Layout_BringToFront", 60563, &SYMObj_MenuView, &SYMObj_MenuLayout},
    {"Layout_SendToBack", 60572, &SYMObj_MenuView, &SYMObj_MenuLayout},
    {"Tools_Options", 60235, &SYMObj_MenuTools, nullptr},
};

const TActionEntry *actionEntry(const QString &name)
{
    for (const TActionEntry &e : kActions)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace

QString GetActionListCaption(const QString &actionName, const QString &caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&')).remove(QLatin1String("..."));
    const TActionEntry *e = actionEntry(actionName);
    if (!e || !e->path1)
        return text;
    QStringList parts{ZentGetResourceString(*e->path1)};
    if (e->path2)
        parts << ZentGetResourceString(*e->path2);
    parts << text;
    return parts.join(QLatin1String(" | "));
}

int GetActionImageResId(const QString &actionName)
{
    const TActionEntry *e = actionEntry(actionName);
    return e ? e->image : 0;
}

namespace {
// The container's own name test decides; no container gives the default.
template <class C>
QString freeNameIn(const C *container, bool (C::*exists)(const QString &) const, const QString &pattern, const QString &fallback)
{
    if (!container)
        return fallback;
    return GetFreeName([container, exists](const QString &n) { return (container->*exists)(n); }, pattern, fallback);
}
} // namespace

QString GetFreeSymbolName(const TAppSymbols *symbols, const QString &pattern, const QString &fallback)
{
    return freeNameIn(symbols, &TAppSymbols::ExistingSymbol, pattern, fallback);
}

QString GetFreeMultiplexerName(const TMultiplexors *muxes, const QString &pattern, const QString &fallback)
{
    return freeNameIn(muxes, &TMultiplexors::ExistingMultiplexor, pattern, fallback);
}

QString GetFreeVariableName(const TVariables *vars, const QString &pattern, const QString &fallback)
{
    return freeNameIn(vars, &TVariables::ExistingVariable, pattern, fallback);
}

QString GetFreeSignalName(const TSignals *sigs, const QString &pattern, const QString &fallback)
{
    return freeNameIn(sigs, &TSignals::ExistingSignal, pattern, fallback);
}

} // namespace symedit
