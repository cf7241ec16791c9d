// The column kinds of message lists (one case-sensitive code letter each) and
// a column set: which kinds a list allows, which are shown, in which order and
// how wide, stored per list in the registry. Widths are permille of the width
// the proportional columns share; a negative width is fixed, in pixels.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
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
using TMsgListColumnWidthsArray = std::array<int32_t, ctColumnTypeCount>;

constexpr int MinColumnPermille = 25;
constexpr bool IsJ1939ColumnType(TMsgListColumnType t) { return t >= ctPriority && t <= ctDestinationHex; }

// The letter of a column type ("X" hexadecimal identifier), and back (ctNone for another letter).
QChar ColumnTypeLetter(TMsgListColumnType type);
TMsgListColumnType ColumnTypeOfLetter(QChar letter);
// The header caption (localized, or the built-in English), the column
// dialog's display name and description; empty for ctNone.
QString ColumnTypeCaption(TMsgListColumnType type, bool localized = true);
QString ColumnTypeDisplayName(TMsgListColumnType type);
QString ColumnTypeDescription(TMsgListColumnType type);
// The first kind whose localized caption equals the text without regard to case.
TMsgListColumnType ColumnCaptionToColumnType(const QString &caption);
int DefaultColumnPermille(TMsgListColumnType type);

namespace MsgListColumnTexts {
// Registers the texts (once) and applies German (7) or English (9).
void ApplyLanguage(int language);
}

class TMsgListColumns
{
public:
    // Letters outside `allowed` and repeated letters are dropped.
    TMsgListColumns(const QString &allowed, const QString &name, const QString &defColumns, const QString &defOrder);
    // A copy without the change event.
    TMsgListColumns(const TMsgListColumns &other);
    TMsgListColumns &operator=(const TMsgListColumns &) = delete;

    const QString &Name() const { return m_strName; }
    const QString &AllowedColumns() const { return m_strAllowedColumns; }
    const QString &Order() const { return m_strOrder; }
    void SetOrder(const QString &order);
    const QString &VisibleColumns() const { return m_strVisibleColumns; }
    void SetVisibleColumns(const QString &columns);
    const QString &DefaultOrder() const { return m_strDefOrder; }
    void Reset();
    int Count() const { return m_nCount; }
    TMsgListColumnType ColumnIndexToColumnType(int index) const;
    int ColumnTypeToColumnIndex(TMsgListColumnType type) const;
    bool IsColumnVisible(TMsgListColumnType type) const;
    int32_t ColumnPermille(TMsgListColumnType type) const { return m_ColumnPermille[size_t(type)]; }
    void SetColumnPermille(TMsgListColumnType type, int32_t v) { m_ColumnPermille[size_t(type)] = v; }
    // A width of this set's own defaults (Reset returns to it), taken at once.
    void SetDefaultColumnPermille(TMsgListColumnType type, int32_t v);
    bool StoreColumnWidths() const { return m_bStoreColumnWidths; }
    void SetStoreColumnWidths(bool v) { m_bStoreColumnWidths = v; }
    std::function<void(TMsgListColumns *)> &OnColumnsChanged() { return m_OnColumnsChanged; }

    QString FilterColumnCodes(const QString &text) const;
    // "1. Bus, 2. ID (hex), ..."
    QString SummaryText() const;
    // Moves the kind at visible index `from` to the place of the one at `to`.
    bool MoveColumn(int from, int to);
    // Makes the proportional widths of the visible columns add up to 1000.
    void CorrectColumnPermille();
    void CheckForNewColumns();
    void CopySettings(const TMsgListColumns &other);

    // Below the current user's key `regPath`, in the subkey of the set's name.
    void ReadSettingsFromRegistry(const QString &regPath);
    void WriteSettingsToRegistry(const QString &regPath) const;
    QString ColumnWidthsText() const;

    // The pixel widths of the visible columns over `width` pixels (the last
    // one takes the rest minus one), as laid onto a header.
    std::vector<int> SectionWidths(int width) const;
    // The same with fixed columns taken off first (window resize). A column
    // narrower than its entry in `minimums` (its caption's width) is widened,
    // and the pixels come from the columns with the most room to spare, so
    // that no caption is clipped while the total still fits where it can.
    std::vector<int> FitWidths(int width, const std::vector<int> &minimums = {}) const;
    // Takes the sections' pixel widths back as permille; nothing when the
    // proportional columns have no room (a narrow window).
    void TakeSectionWidths(const std::vector<int> &widths, int headerWidth);

private:
    int fixedPixels() const;
    static void raiseToMinimums(std::vector<int> &widths, const std::vector<int> &minimums);

    QString m_strName;
    int m_nCount = 0;
    std::array<int, ctColumnTypeCount> m_ColumnTypeToIndex{};
    std::vector<TMsgListColumnType> m_ColumnIndexToType;
    QString m_strDefOrder, m_strDefColumns;
    QString m_strVisibleColumns, m_strAllowedColumns, m_strOrder;
    TMsgListColumnWidthsArray m_ColumnPermille{};
    TMsgListColumnWidthsArray m_defaultPermille{};
    bool m_fColumnOrderChanged = false;
    bool m_bStoreColumnWidths = true;
    std::function<void(TMsgListColumns *)> m_OnColumnsChanged;
};
