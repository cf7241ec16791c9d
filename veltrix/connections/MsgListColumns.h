// The column types of message lists (one letter each) and a column set: the
// shown columns in their order, as the lists' windows keep them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

enum TMsgListColumnType : int {
    ctNone, ctBus, ctConnection, ctHexID, ctDecID, ctType, ctDLC, ctLength, ctSymbol, ctData, ctTimingErrors,
    ctCycleTime, ctMinCycleTime, ctMaxCycleTime, ctMsgRate, ctCount, ctTrigger, ctCreator, ctComment, ctLastEvent,
    ctIndex, ctDirection, ctVariables, ctPriority, ctPGN, ctPGNHex, ctSource, ctSourceHex, ctDestination,
    ctDestinationHex, ctNetConnection,
    ctColumnTypeCount
};

// A set of column types, one bit each.
using TMsgListColumnTypes = uint32_t;
constexpr TMsgListColumnTypes columnBit(TMsgListColumnType t) { return 1u << unsigned(t); }
constexpr TMsgListColumnTypes AllColumnTypes = 0xFFFFFFFEu;

// The letter of a column type ("X" hexadecimal identifier), and back (ctNone for another letter).
QChar ColumnTypeLetter(TMsgListColumnType type);
TMsgListColumnType ColumnTypeOfLetter(QChar letter);
// The localized caption of a column.
QString ColumnTypeCaption(TMsgListColumnType type);

namespace MsgListColumnTexts {
// Registers the captions (once) and applies German (7) or English (9).
void ApplyLanguage(int language);
}

class TMsgListColumns
{
public:
    // Letters outside `allowed` and repeated letters are dropped.
    TMsgListColumns(const QString &allowed, const QString &name, const QString &defColumns, const QString &defOrder);

    const QString &Name() const { return m_strName; }
    QString Order() const { return m_strOrder; }
    void SetOrder(const QString &order);
    QString VisibleColumns() const { return m_strVisible; }
    void SetVisibleColumns(const QString &columns);
    void Reset();
    int Count() const { return int(m_shown.size()); }
    TMsgListColumnType ColumnIndexToColumnType(int index) const;
    int ColumnTypeToColumnIndex(TMsgListColumnType type) const;

private:
    QString filtered(const QString &letters) const;
    void rebuild();

    QString m_strAllowed, m_strName, m_strDefColumns, m_strDefOrder;
    QString m_strOrder, m_strVisible;
    std::vector<TMsgListColumnType> m_shown;
};
