#include "veltrix/connections/MsgListColumns.h"

#include "common/ZentResourceStrings.h"

namespace {

// Letters in the order of TMsgListColumnType; ctNone has none.
const char kLetters[] = " bBXIYLNSDtPiymCTcnlxqVrpgsodeh";
static_assert(sizeof kLetters - 1 == ctColumnTypeCount);

ZENT_RESOURCESTRING(MsgList_ColBus, "Bus");
ZENT_RESOURCESTRING(MsgList_ColConnection, "Connection");
ZENT_RESOURCESTRING(MsgList_ColHexID, "ID (hex)");
ZENT_RESOURCESTRING(MsgList_ColDecID, "ID (dec)");
ZENT_RESOURCESTRING(MsgList_ColType, "Type");
ZENT_RESOURCESTRING(MsgList_ColDLC, "DLC");
ZENT_RESOURCESTRING(MsgList_ColLength, "Length");
ZENT_RESOURCESTRING(MsgList_ColSymbol, "Symbol");
ZENT_RESOURCESTRING(MsgList_ColData, "Data");
ZENT_RESOURCESTRING(MsgList_ColTimingErrors, "Timing errors");
ZENT_RESOURCESTRING(MsgList_ColCycleTime, "Cycle time");
ZENT_RESOURCESTRING(MsgList_ColMinCycleTime, "Min. cycle");
ZENT_RESOURCESTRING(MsgList_ColMaxCycleTime, "Max. cycle");
ZENT_RESOURCESTRING(MsgList_ColMsgRate, "Rate");
ZENT_RESOURCESTRING(MsgList_ColCount, "Count");
ZENT_RESOURCESTRING(MsgList_ColLastEvent, "Last event");
ZENT_RESOURCESTRING(MsgList_ColIndex, "No.");
ZENT_RESOURCESTRING(MsgList_ColPriority, "Priority");
ZENT_RESOURCESTRING(MsgList_ColPGN, "PGN");
ZENT_RESOURCESTRING(MsgList_ColSource, "Source");
ZENT_RESOURCESTRING(MsgList_ColDestination, "Destination");
ZENT_RESOURCESTRING(MsgList_ColNetConnection, "Net connection");

struct TGermanCaption {
    const TResStringRec *record;
    const char *text;
};
const TGermanCaption kGermanCaptions[] = {
    {&MsgList_ColBus, "Bus"},           {&MsgList_ColConnection, "Verbindung"},
    {&MsgList_ColHexID, "ID (hex)"},    {&MsgList_ColDecID, "ID (dez)"},
    {&MsgList_ColType, "Typ"},          {&MsgList_ColDLC, "DLC"},
    {&MsgList_ColLength, "Länge"},      {&MsgList_ColSymbol, "Symbol"},
    {&MsgList_ColData, "Daten"},        {&MsgList_ColTimingErrors, "Zeitfehler"},
    {&MsgList_ColCycleTime, "Zykluszeit"}, {&MsgList_ColMinCycleTime, "Min. Zyklus"},
    {&MsgList_ColMaxCycleTime, "Max. Zyklus"}, {&MsgList_ColMsgRate, "Rate"},
    {&MsgList_ColCount, "Anzahl"},      {&MsgList_ColLastEvent, "Letztes Ereignis"},
    {&MsgList_ColIndex, "Nr."},         {&MsgList_ColPriority, "Priorität"},
    {&MsgList_ColPGN, "PGN"},           {&MsgList_ColSource, "Quelle"},
    {&MsgList_ColDestination, "Ziel"},  {&MsgList_ColNetConnection, "Netzverbindung"},
};

const TResStringRec *captionOf(TMsgListColumnType type)
{
    switch (type) {
    case ctBus: return &MsgList_ColBus;
    case ctConnection: return &MsgList_ColConnection;
    case ctHexID: return &MsgList_ColHexID;
    case ctDecID: return &MsgList_ColDecID;
    case ctType: return &MsgList_ColType;
    case ctDLC: return &MsgList_ColDLC;
    case ctLength: return &MsgList_ColLength;
    case ctSymbol: return &MsgList_ColSymbol;
    case ctData: return &MsgList_ColData;
    case ctTimingErrors: return &MsgList_ColTimingErrors;
    case ctCycleTime: return &MsgList_ColCycleTime;
    case ctMinCycleTime: return &MsgList_ColMinCycleTime;
    case ctMaxCycleTime: return &MsgList_ColMaxCycleTime;
    case ctMsgRate: return &MsgList_ColMsgRate;
    case ctCount: return &MsgList_ColCount;
    case ctLastEvent: return &MsgList_ColLastEvent;
    case ctIndex: return &MsgList_ColIndex;
    case ctPriority: return &MsgList_ColPriority;
    case ctPGN: case ctPGNHex: return &MsgList_ColPGN;
    case ctSource: case ctSourceHex: return &MsgList_ColSource;
    case ctDestination: case ctDestinationHex: return &MsgList_ColDestination;
    case ctNetConnection: return &MsgList_ColNetConnection;
    default: return nullptr;
    }
}

} // namespace

namespace MsgListColumnTexts {
void ApplyLanguage(int language)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings([](TzentResourceStrings &s) {
            for (const TGermanCaption &g : kGermanCaptions)
                s.Add(*g.record);
        });
        return true;
    }();
    (void)registered;
    for (const TGermanCaption &g : kGermanCaptions) {
        if (language == 7)
            ZentSetResourceString(*g.record, QString::fromUtf8(g.text));
        else
            ZentResetResourceString(*g.record);
    }
}
} // namespace MsgListColumnTexts

QChar ColumnTypeLetter(TMsgListColumnType type)
{
    return type > ctNone && type < ctColumnTypeCount ? QChar::fromLatin1(kLetters[type]) : QChar();
}

TMsgListColumnType ColumnTypeOfLetter(QChar letter)
{
    for (int t = 1; t < ctColumnTypeCount; ++t)
        if (QChar::fromLatin1(kLetters[t]) == letter)
            return TMsgListColumnType(t);
    return ctNone;
}

QString ColumnTypeCaption(TMsgListColumnType type)
{
    const TResStringRec *r = captionOf(type);
    return r ? ZentGetResourceString(*r) : QString();
}

TMsgListColumns::TMsgListColumns(const QString &allowed, const QString &name, const QString &defColumns,
                                 const QString &defOrder)
    : m_strAllowed(allowed), m_strName(name)
{
    m_strDefColumns = filtered(defColumns);
    m_strDefOrder = filtered(defOrder);
    Reset();
}

QString TMsgListColumns::filtered(const QString &letters) const
{
    QString out;
    for (QChar c : letters)
        if (m_strAllowed.contains(c) && !out.contains(c))
            out += c;
    return out;
}

void TMsgListColumns::Reset()
{
    m_strOrder = m_strDefOrder;
    m_strVisible = m_strDefColumns;
    rebuild();
}

void TMsgListColumns::SetOrder(const QString &order)
{
    m_strOrder = filtered(order);
    for (QChar c : m_strDefOrder)
        if (!m_strOrder.contains(c))
            m_strOrder += c;
    rebuild();
}

void TMsgListColumns::SetVisibleColumns(const QString &columns)
{
    m_strVisible = filtered(columns);
    rebuild();
}

void TMsgListColumns::rebuild()
{
    m_shown.clear();
    for (QChar c : m_strOrder)
        if (m_strVisible.contains(c))
            m_shown.push_back(ColumnTypeOfLetter(c));
}

TMsgListColumnType TMsgListColumns::ColumnIndexToColumnType(int index) const
{
    return index >= 0 && index < Count() ? m_shown[size_t(index)] : ctNone;
}

int TMsgListColumns::ColumnTypeToColumnIndex(TMsgListColumnType type) const
{
    for (size_t i = 0; i < m_shown.size(); ++i)
        if (m_shown[i] == type)
            return int(i);
    return -1;
}
