#include "symedit/model/ColumnSets.h"

#include "symedit/model/ColumnTexts.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymHelper.h"

namespace symedit {

namespace {

// The letters of the column kinds 1 to 52.
constexpr char kLetters[] = "NcxCXiymvGLhAuHKUYSlfMtROqzJTWZjDknEabVrpgsodePIBwQF";
static_assert(sizeof(kLetters) == 53);

struct TBuiltIn
{
    TElementListColumnType type;
    int tag;
    TListColumnType edit;
    int width;
    bool visible;
    bool j1939;
};

constexpr TBuiltIn kEnumCols[] = {
    {ctName, 70, lctEdit, 40, true, false}, {ctOrdinalCnt, 71, lctNone, 20, true, false},
    {ctMinOrdinal, 72, lctNone, 20, true, false}, {ctMaxOrdinal, 73, lctNone, 20, true, false}};

constexpr TBuiltIn kSymCols[] = {
    {ctName, 4, lctEdit, 20, true, false}, {ctCANIdHex, 5, lctEdit, 5, true, false},
    {ctCANId, 120, lctEdit, 5, false, false}, {ctCANIdHiHex, 6, lctEdit, 5, true, false},
    {ctCANIdHi, 121, lctEdit, 5, false, false}, {ctDirection, 8, lctCombo, 5, true, false},
    {ctType, 7, lctCombo, 5, false, false}, {ctDataLen, 10, lctEdit, 5, false, false},
    {ctDisplayMode, 9, lctCombo, 5, false, false}, {ctValidForAllDataLen, 101, lctCheck, 5, false, false},
    {ctPause, 11, lctCheck, 5, false, false}, {ctTrace, 12, lctCheck, 5, false, false},
    {ctPeriod, 13, lctEdit, 5, false, false}, {ctTimeout, 14, lctEdit, 5, false, false},
    {ctColor, 141, lctColor, 5, false, false}, {ctMuxCnt, 65, lctNone, 5, true, false},
    {ctVarCnt, 66, lctNone, 5, true, false}, {ctPriority, 102, lctCombo, 5, false, true},
    {ctPGNHex, 103, lctEdit, 5, false, true}, {ctPGN, 122, lctEdit, 5, false, true},
    {ctSourceAddressHex, 106, lctCombo, 5, false, true}, {ctSourceAddress, 125, lctCombo, 5, false, true},
    {ctDestAddressHex, 107, lctCombo, 5, false, true}, {ctDestAddress, 126, lctCombo, 5, false, true},
    {ctMultiPacket, 130, lctCheck, 5, false, true}, {ctIgnoreSource, 131, lctCheck, 5, false, true},
    {ctIgnoreDestination, 132, lctCheck, 5, false, true}, {ctIgnorePriority, 133, lctCheck, 5, false, true},
    {ctBitrateSwitch, 134, lctCheck, 5, false, false}, {ctMinInterval, 142, lctEdit, 5, false, false}};

constexpr TBuiltIn kMuxCols[] = {
    {ctName, 16, lctEdit, 30, true, false}, {ctDataLen, 20, lctEdit, 10, false, false},
    {ctBitStart, 17, lctEdit, 10, true, false}, {ctBitLength, 18, lctEdit, 10, true, false},
    {ctDataFormat, 26, lctCombo, 10, true, false}, {ctDisplayMode, 19, lctCombo, 10, false, false},
    {ctPause, 22, lctCheck, 10, false, false}, {ctTrace, 23, lctCheck, 10, false, false},
    {ctPeriod, 24, lctEdit, 10, false, false}, {ctTimeout, 25, lctEdit, 10, false, false},
    {ctColor, 261, lctColor, 10, false, false}, {ctMuxVal, 21, lctEdit, 10, true, false},
    {ctVarCnt, 67, lctNone, 10, true, false}, {ctLongName, 111, lctEdit, 10, false, false},
    {ctValidForAllDataLen, 201, lctCheck, 5, false, false}, {ctMinInterval, 251, lctEdit, 5, false, false}};

constexpr TBuiltIn kVarCols[] = {
    {ctName, 28, lctEdit, 36, true, false}, {ctUnit, 29, lctEdit, 8, false, false},
    {ctDataType, 30, lctCombo, 8, true, false}, {ctFactor, 32, lctEdit, 8, true, false},
    {ctOffset, 33, lctEdit, 8, true, false}, {ctBitStart, 35, lctEdit, 8, true, false},
    {ctBitLength, 36, lctEdit, 8, true, false}, {ctDataFormat, 37, lctCombo, 8, true, false},
    {ctDisplayMode, 39, lctCombo, 8, false, false}, {ctSPN, 113, lctEdit, 8, false, true},
    {ctLongName, 112, lctEdit, 8, false, false}, {ctOutputFrmt, 38, lctCombo, 8, false, false},
    {ctMin, 40, lctEdit, 8, false, false}, {ctMax, 41, lctEdit, 8, false, false},
    {ctDefValue, 43, lctEdit, 8, false, false}, {ctEnum, 44, lctCombo, 8, false, false},
    {ctTrace, 45, lctCheck, 8, false, false}, {ctStandard, 46, lctCheck, 8, false, false}};

constexpr TBuiltIn kVirtVarCols[] = {
    {ctName, 28, lctEdit, 36, true, false}, {ctUnit, 29, lctEdit, 8, false, false},
    {ctDataType, 30, lctCombo, 8, true, false}, {ctFactor, 32, lctEdit, 8, true, false},
    {ctOffset, 33, lctEdit, 8, true, false}, {ctDisplayMode, 39, lctCombo, 8, false, false},
    {ctSPN, 113, lctEdit, 8, false, true}, {ctLongName, 112, lctEdit, 8, false, false},
    {ctOutputFrmt, 38, lctCombo, 8, false, false}, {ctMin, 40, lctEdit, 8, false, false},
    {ctMax, 41, lctEdit, 8, false, false}, {ctDefValue, 43, lctEdit, 8, false, false},
    {ctEnum, 44, lctCombo, 8, false, false}, {ctTrace, 45, lctCheck, 8, false, false},
    {ctStandard, 46, lctCheck, 8, false, false}};

constexpr TBuiltIn kSigCols[] = {
    {ctName, 300, lctEdit, 36, true, false}, {ctUnit, 301, lctEdit, 8, false, false},
    {ctDataType, 302, lctCombo, 8, true, false}, {ctFactor, 303, lctEdit, 8, true, false},
    {ctOffset, 304, lctEdit, 8, true, false}, {ctBitLength, 305, lctEdit, 8, true, false},
    {ctDataFormat, 306, lctCombo, 8, true, false}, {ctSPN, 115, lctEdit, 8, false, true},
    {ctLongName, 114, lctEdit, 8, false, false}, {ctMin, 309, lctEdit, 8, false, false},
    {ctMax, 310, lctEdit, 8, false, false}, {ctDefValue, 312, lctEdit, 8, false, false},
    {ctEnum, 313, lctCombo, 8, false, false}};

constexpr TBuiltIn kMsgKeyCols[] = {
    {ctFunctionKey, -1, lctCombo, 15, true, false}, {ctCANIdHex, -1, lctEdit, 15, true, false},
    {ctCANId, -1, lctEdit, 15, false, false}, {ctDataLen, -1, lctEdit, 5, true, false},
    {ctData, -1, lctEdit, 30, true, false}, {ctType, -1, lctCombo, 20, true, false}};

constexpr TBuiltIn kMacroKeyCols[] = {
    {ctFunctionKey, -1, lctCombo, 15, true, false}, {ctFileName, -1, lctEdit, 85, true, false}};

struct TSetTable
{
    const TBuiltIn *cols;
    int count;
};

template <size_t N>
constexpr TSetTable table(const TBuiltIn (&a)[N]) { return {a, int(N)}; }

constexpr TSetTable kTables[csCount] = {table(kEnumCols), table(kSymCols), table(kMuxCols), table(kVarCols),
                                        table(kVirtVarCols), table(kSigCols), table(kMsgKeyCols), table(kMacroKeyCols)};

struct TTexts
{
    const TResStringRec *caption;
    const TResStringRec *text;   // nullptr: the caption
};

TTexts textsOf(TElementListColumnType t)
{
    switch (t) {
    case ctName: return {&SYMCol_Name, nullptr};
    case ctCANId: return {&SYMCol_CANId, &SYMCol_CANIdText};
    case ctCANIdHex: return {&SYMCol_CANIdHex, &SYMCol_CANIdHexText};
    case ctCANIdHi: return {&SYMCol_CANIdHi, &SYMCol_CANIdHiText};
    case ctCANIdHiHex: return {&SYMCol_CANIdHiHex, &SYMCol_CANIdHiHexText};
    case ctDirection: return {&SYMCol_Direction, nullptr};
    case ctType: return {&SYMCol_Type, nullptr};
    case ctMuxCnt: return {&SYMCol_MuxCnt, &SYMCol_MuxCntText};
    case ctVarCnt: return {&SYMCol_VarCnt, &SYMCol_VarCntText};
    case ctLongName: return {&SYMCol_LongName, nullptr};
    case ctDataLen: return {&SYMCol_DataLen, nullptr};
    case ctDisplayMode: return {&SYMCol_DisplayMode, &SYMCol_DisplayModeText};
    case ctValidForAllDataLen: return {&SYMCol_ValidForAllDataLen, &SYMCol_ValidForAllDataLenText};
    case ctPause: return {&SYMCol_Pause, nullptr};
    case ctTrace: return {&SYMCol_Trace, nullptr};
    case ctPeriod: return {&SYMCol_Period, nullptr};
    case ctTimeout: return {&SYMCol_Timeout, nullptr};
    case ctColor: return {&SYMCol_Color, nullptr};
    case ctBitStart: return {&SYMCol_BitStart, nullptr};
    case ctBitLength: return {&SYMCol_BitLength, nullptr};
    case ctDataFormat: return {&SYMCol_DataFormat, nullptr};
    case ctMuxVal: return {&SYMCol_MuxVal, &SYMCol_MuxValText};
    case ctDataType: return {&SYMCol_DataType, nullptr};
    case ctFactor: return {&SYMCol_Factor, nullptr};
    case ctOffset: return {&SYMCol_Offset, nullptr};
    case ctUnit: return {&SYMCol_Unit, nullptr};
    case ctOutputFrmt: return {&SYMCol_OutputFrmt, &SYMCol_OutputFrmtText};
    case ctMin: return {&SYMCol_Min, &SYMCol_MinText};
    case ctMax: return {&SYMCol_Max, &SYMCol_MaxText};
    case ctDefValue: return {&SYMCol_DefValue, &SYMCol_DefValueText};
    case ctEnum: return {&SYMCol_Enum, nullptr};
    case ctStandard: return {&SYMCol_Standard, &SYMCol_StandardText};
    case ctData: return {&SYMCol_Data, nullptr};
    case ctFunctionKey: return {&SYMCol_FunctionKey, &SYMCol_FunctionKeyText};
    case ctFileName: return {&SYMCol_FileName, nullptr};
    case ctOrdinalCnt: return {&SYMCol_OrdinalCnt, nullptr};
    case ctMinOrdinal: return {&SYMCol_MinOrdinal, nullptr};
    case ctMaxOrdinal: return {&SYMCol_MaxOrdinal, nullptr};
    case ctMinInterval: return {&SYMCol_MinInterval, nullptr};
    case ctPriority: return {&SYMCol_Priority, &SYMCol_PriorityText};
    case ctPGN: return {&SYMCol_PGN, &SYMCol_PGNText};
    case ctPGNHex: return {&SYMCol_PGNHex, &SYMCol_PGNHexText};
    case ctSourceAddress: return {&SYMCol_SourceAddress, &SYMCol_SourceAddressText};
    case ctSourceAddressHex: return {&SYMCol_SourceAddressHex, &SYMCol_SourceAddressHexText};
    case ctDestAddress: return {&SYMCol_DestAddress, &SYMCol_DestAddressText};
    case ctDestAddressHex: return {&SYMCol_DestAddressHex, &SYMCol_DestAddressHexText};
    case ctSPN: return {&SYMCol_SPN, &SYMCol_SPNText};
    case ctMultiPacket: return {&SYMCol_MultiPacket, &SYMCol_MultiPacketText};
    case ctIgnoreSource: return {&SYMCol_IgnoreSource, &SYMCol_IgnoreSourceText};
    case ctIgnoreDestination: return {&SYMCol_IgnoreDestination, &SYMCol_IgnoreDestinationText};
    case ctIgnorePriority: return {&SYMCol_IgnorePriority, &SYMCol_IgnorePriorityText};
    case ctBitrateSwitch: return {&SYMCol_BitrateSwitch, &SYMCol_BitrateSwitchText};
    case ctNone: break;
    }
    return {nullptr, nullptr};
}

const TResStringRec &elementOf(TColumnSetId set)
{
    static const TResStringRec *const names[csCount] = {&SYMCol_ElemEnum, &SYMCol_ElemSymbol, &SYMCol_ElemMux,
                                                        &SYMCol_ElemVariable, &SYMCol_ElemVirtualVariable,
                                                        &SYMCol_ElemSignal, &SYMCol_ElemMsgKey, &SYMCol_ElemMacroKey};
    return *names[set];
}

QString describe(TColumnSetId set, TElementListColumnType type, const QString &longName)
{
    if (type == ctCANIdHex && set == csSymbols)
        return ZentGetResourceString(SYMCol_DescIdHexSymbol);
    if (type == ctCANIdHex && set == csMsgKeys)
        return ZentGetResourceString(SYMCol_DescIdHexMessage);
    if (type == ctBitStart && set == csVariables)
        return ZentGetResourceString(SYMCol_DescBitStartVariable);
    const QString element = ZentGetResourceString(elementOf(set));
    if (type == ctName)
        return ZentFormat(SYMCol_DescNameFmt, {element});
    return ZentFormat(SYMCol_DescFmt, {longName, element});
}

} // namespace

QChar ColumnLetter(TElementListColumnType type)
{
    return type > ctNone && type <= ctBitrateSwitch ? QChar(QLatin1Char(kLetters[type - 1])) : QChar();
}

TColumnSettings::TColumnSettings()
{
    ColumnTexts::Register();
    SymEditTexts::Register();
    ResetAllColumns();
}

TColumnSetId TColumnSettings::SetForReset(TNodeKind kind, TSymbolType type)
{
    switch (kind) {
    case nkEnums: return csEnums;
    case nkSymbols: return csSymbols;
    case nkSymbol: return type == stOnlyMux ? csMuxes : type == stOnlyVarOrSig ? csVariables : csCount;
    case nkMux: return csVariables;
    case nkVirtualVars: return csVirtualVars;
    case nkMsgKeys: return csMsgKeys;
    case nkMacroKeys: return csMacroKeys;
    case nkSignals: return csSignals;
    default: return csCount;
    }
}

TColumnSetId TColumnSettings::SetForColumns(TNodeKind kind, TSymbolType type) { return SetForReset(kind, type); }

TColumnSetId TColumnSettings::SetForIndex(TNodeKind kind)
{
    switch (kind) {
    case nkEnums: return csEnums;
    case nkSymbols: return csSymbols;
    case nkMux: return csMuxes;
    case nkVariable: return csVariables;
    case nkVirtualVars: return csVirtualVars;
    case nkMsgKeys: return csMsgKeys;
    case nkMacroKeys: return csMacroKeys;
    case nkSignals: return csSignals;
    default: return csCount;
    }
}

TColumnSetId TColumnSettings::SetForTexts(TNodeKind kind) { return SetForIndex(kind); }

TColumnSetId TColumnSettings::SetForTag(TNodeKind kind, TSymbolType type)
{
    if (kind == nkMux)
        return type == stOnlyVarOrSig ? csVariables : csMuxes;
    if (kind == nkVariable)
        return csVariables;
    return SetForColumns(kind, type);
}

void TColumnSettings::refreshTexts(TColumnSetId set, TMyColumn &c) const
{
    const TTexts t = textsOf(c.eType);
    if (!t.caption)
        return;
    c.sCaption = ZentGetResourceString(*t.caption);
    c.sText = t.text ? ZentGetResourceString(*t.text) : c.sCaption;
    c.sDescription = describe(set, c.eType, c.sText);
}

QStringList TColumnSettings::pickList(TColumnSetId set, TElementListColumnType type, const QStringList &current) const
{
    const bool keyOrTable = set == csMsgKeys || set == csMacroKeys || set == csEnums;
    if (keyOrTable)
        return current;   // the window fills these when editing
    switch (type) {
    case ctDirection: return GetDirectionList();
    case ctType: return GetSymbolTypeList(m_fJ1939);
    case ctDisplayMode: return GetStandardOptionList(set == csVariables || set == csVirtualVars);
    case ctDataFormat: return GetByteOrderList();
    case ctDataType: return GetDataTypeList();
    case ctOutputFrmt: return GetOutputFormatList();
    case ctSourceAddressHex: return GetJ1939AddressList(true, false);
    case ctSourceAddress: return GetJ1939AddressList(false, false);
    case ctDestAddressHex: return GetJ1939AddressList(true, true);
    case ctDestAddress: return GetJ1939AddressList(false, true);
    case ctPriority:
        if (!current.isEmpty())
            return current;
        return {"0", "1", "2", "3", "4", "5", "6", "7"};
    default: return current;
    }
}

void TColumnSettings::ResetColumns(TNodeKind kind, TSymbolType type)
{
    const TColumnSetId set = SetForReset(kind, type);
    if (set == csCount)
        return;
    TColSetting &s = m_sets[set];
    s.rcColumns.clear();
    const TSetTable &t = kTables[set];
    for (int i = 0; i < t.count; ++i) {
        const TBuiltIn &b = t.cols[i];
        TMyColumn c;
        c.eType = b.type;
        c.cIndex = ColumnLetter(b.type);
        c.nIndex = i;
        c.nTag = b.tag;
        c.fVisible = b.visible && (!b.j1939 || m_fJ1939);
        c.fSupported = !b.j1939 || m_fJ1939;
        c.nWidth = b.width;
        c.EditType = b.edit;
        refreshTexts(set, c);
        if (b.edit == lctCombo)
            c.Items = pickList(set, b.type, {});
        s.rcColumns << c;
    }
}

void TColumnSettings::ResetAllColumns()
{
    ResetColumns(nkEnums, stNone);
    ResetColumns(nkSymbols, stNone);
    ResetColumns(nkSymbol, stOnlyMux);
    ResetColumns(nkMux, stNone);
    ResetColumns(nkVirtualVars, stNone);
    ResetColumns(nkMsgKeys, stNone);
    ResetColumns(nkMacroKeys, stNone);
    ResetColumns(nkSignals, stNone);
}

void TColumnSettings::RefreshLanguage()
{
    for (int set = 0; set < csCount; ++set)
        for (TMyColumn &c : m_sets[set].rcColumns) {
            refreshTexts(TColumnSetId(set), c);
            if (c.EditType == lctCombo)
                c.Items = pickList(TColumnSetId(set), c.eType, c.Items);
        }
}

QVector<int> TColumnSettings::displayOrder(TColumnSetId set) const
{
    QVector<int> order;
    const TMyColumns &cols = m_sets[set].rcColumns;
    for (int pos = 0; pos < cols.size(); ++pos)
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].nIndex == pos) {
                order << i;
                break;
            }
    return order;
}

QVector<int> TColumnSettings::visibleOrder(TColumnSetId set, bool needSupported) const
{
    QVector<int> out;
    for (int i : displayOrder(set)) {
        const TMyColumn &c = m_sets[set].rcColumns[i];
        if (c.fVisible && (!needSupported || c.fSupported))
            out << i;
    }
    return out;
}

TMyColumns TColumnSettings::GetColumns(TNodeKind kind, TSymbolType type) const
{
    const TColumnSetId set = SetForColumns(kind, type);
    TMyColumns out;
    if (set == csCount)
        return out;
    for (int i : displayOrder(set))
        out << m_sets[set].rcColumns[i];
    return out;
}

void TColumnSettings::SetColumns(TNodeKind kind, TSymbolType type, const TMyColumns &columns)
{
    const TColumnSetId set = SetForColumns(kind, type);
    if (set == csCount)
        return;
    for (const TMyColumn &given : columns)
        for (TMyColumn &stored : m_sets[set].rcColumns)
            if (stored.cIndex == given.cIndex) {
                stored = given;
                break;
            }
}

int TColumnSettings::GetColumnIndex(TNodeKind kind, TElementListColumnType type) const
{
    const TColumnSetId set = SetForIndex(kind);
    if (set == csCount)
        return -1;
    const QVector<int> visible = visibleOrder(set, false);
    for (int v = 0; v < visible.size(); ++v)
        if (m_sets[set].rcColumns[visible[v]].eType == type)
            return v;
    return -1;
}

int TColumnSettings::GetTagOfProperty(TNodeKind kind, TSymbolType type, int visibleIndex) const
{
    const TColumnSetId set = SetForTag(kind, type);
    if (set == csCount)
        return -1;
    const QVector<int> visible = visibleOrder(set, false);
    return visibleIndex >= 0 && visibleIndex < visible.size() ? m_sets[set].rcColumns[visible[visibleIndex]].nTag : -1;
}

void TColumnSettings::SetColumnWidth(TColumnSetId set, int visibleIndex, int width)
{
    if (set < 0 || set >= csCount)
        return;
    const QVector<int> visible = visibleOrder(set, false);
    if (visibleIndex >= 0 && visibleIndex < visible.size())
        m_sets[set].rcColumns[visible[visibleIndex]].nWidth = width;
}

QStringList TColumnSettings::ColumnCaptions(TColumnSetId set) const
{
    QStringList out;
    for (int i : visibleOrder(set, true))
        out << m_sets[set].rcColumns[i].sCaption;
    return out;
}

QStringList TColumnSettings::ColumnTexts(TColumnSetId set) const
{
    QStringList out;
    for (int i : visibleOrder(set, false))
        out << m_sets[set].rcColumns[i].sText;
    return out;
}

QVector<int> TColumnSettings::ColumnWidths(TColumnSetId set) const
{
    QVector<int> out;
    for (int i : visibleOrder(set, true))
        out << m_sets[set].rcColumns[i].nWidth;
    return out;
}

QVector<int> TColumnSettings::ColumnTags(TColumnSetId set) const
{
    QVector<int> out;
    for (int i : visibleOrder(set, true))
        out << m_sets[set].rcColumns[i].nTag;
    return out;
}

QVector<TElementListColumnType> TColumnSettings::ColumnKinds(TColumnSetId set) const
{
    QVector<TElementListColumnType> out;
    for (int i : visibleOrder(set, true))
        out << m_sets[set].rcColumns[i].eType;
    return out;
}

QVector<TListColumnType> TColumnSettings::ColumnTypes(TColumnSetId set) const
{
    QVector<TListColumnType> out;
    for (int i : visibleOrder(set, true))
        out << m_sets[set].rcColumns[i].EditType;
    return out;
}

QVector<QStringList> TColumnSettings::ColumnItems(TColumnSetId set) const
{
    QVector<QStringList> out;
    bool any = false;
    for (int i : visibleOrder(set, true)) {
        out << m_sets[set].rcColumns[i].Items;
        any = any || !out.back().isEmpty();
    }
    return any ? out : QVector<QStringList>();
}

QString TColumnSettings::GetColumnWidthsText(TNodeKind kind) const
{
    const TColumnSetId set = SetForTexts(kind);
    if (set == csCount)
        return QString();
    QStringList parts;
    for (const TMyColumn &c : m_sets[set].rcColumns)
        parts << QString::number(c.nWidth);
    return parts.join(u',');
}

QString TColumnSettings::GetColumnOrderText(TNodeKind kind) const
{
    const TColumnSetId set = SetForTexts(kind);
    QString out;
    if (set != csCount)
        for (int i : displayOrder(set))
            out += m_sets[set].rcColumns[i].cIndex;
    return out;
}

QString TColumnSettings::GetVisibleColumnsText(TNodeKind kind) const
{
    const TColumnSetId set = SetForTexts(kind);
    QString out;
    if (set != csCount)
        for (const TMyColumn &c : m_sets[set].rcColumns)
            if (c.fVisible)
                out += c.cIndex;
    return out;
}

void TColumnSettings::SetColumnWidthsText(TNodeKind kind, const QString &text)
{
    const TColumnSetId set = SetForTexts(kind);
    if (set == csCount)
        return;
    TMyColumns &cols = m_sets[set].rcColumns;
    const QStringList parts = text.split(u',');
    for (int i = 0; i < parts.size() && i < cols.size(); ++i) {
        bool ok = false;
        const int w = parts[i].trimmed().toInt(&ok);
        if (ok)
            cols[i].nWidth = w;
    }
}

void TColumnSettings::SetColumnOrderText(TNodeKind kind, const QString &text)
{
    const TColumnSetId set = SetForTexts(kind);
    if (set == csCount)
        return;
    TMyColumns &cols = m_sets[set].rcColumns;
    for (int pos = 0; pos < text.size(); ++pos)
        for (TMyColumn &c : cols)
            if (c.cIndex == text[pos]) {
                c.nIndex = pos;
                break;
            }
}

void TColumnSettings::SetVisibleColumnsText(TNodeKind kind, const QString &text)
{
    const TColumnSetId set = SetForTexts(kind);
    if (set == csCount)
        return;
    for (TMyColumn &c : m_sets[set].rcColumns)
        c.fVisible = text.contains(c.cIndex);
}

void TColumnSettings::ApplyJ1939Support(bool on)
{
    m_fJ1939 = on;
    for (TMyColumn &c : m_sets[csSymbols].rcColumns) {
        if (c.eType == ctType)
            c.Items = GetSymbolTypeList(on);
        if (c.eType >= ctPriority && c.eType <= ctIgnorePriority) {
            c.fSupported = on;
            if (!on)
                c.fVisible = false;
        }
        if (c.eType == ctBitrateSwitch || c.eType == ctMinInterval)
            c.fVisible = true;
    }
    for (TColumnSetId set : {csVariables, csVirtualVars, csSignals})
        for (TMyColumn &c : m_sets[set].rcColumns)
            if (c.eType == ctSPN) {
                c.fSupported = on;
                if (!on)
                    c.fVisible = false;
            }
}

} // namespace symedit
