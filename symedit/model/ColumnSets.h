#pragma once
// The Elements list's column sets, one per list kind (value tables, symbols, multiplexers,
// variables, virtual variables, signals, message keys, macro keys): which columns exist, their
// texts, width, display order, visibility, whether the file supports them, their in-place
// editor and pick list, and the property tag through which the window edits them. Each set
// also has a short text form for widths, order and visibility that the editor stores.

#include "symedit/model/SymTypes.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

namespace symedit {

enum TElementListColumnType {
    ctNone, ctName, ctCANId, ctCANIdHex, ctCANIdHi, ctCANIdHiHex, ctDirection, ctType, ctMuxCnt, ctVarCnt,
    ctLongName, ctDataLen, ctDisplayMode, ctValidForAllDataLen, ctPause, ctTrace, ctPeriod, ctTimeout, ctColor,
    ctBitStart, ctBitLength, ctDataFormat, ctMuxVal, ctDataType, ctFactor, ctOffset, ctUnit, ctOutputFrmt, ctMin,
    ctMax, ctDefValue, ctEnum, ctStandard, ctData, ctFunctionKey, ctFileName, ctOrdinalCnt, ctMinOrdinal,
    ctMaxOrdinal, ctMinInterval, ctPriority, ctPGN, ctPGNHex, ctSourceAddress, ctSourceAddressHex, ctDestAddress,
    ctDestAddressHex, ctSPN, ctMultiPacket, ctIgnoreSource, ctIgnoreDestination, ctIgnorePriority, ctBitrateSwitch
};

// The letter that identifies a column kind in the stored texts; '\0' for ctNone.
QChar ColumnLetter(TElementListColumnType type);

struct TMyColumn
{
    TElementListColumnType eType = ctNone;
    QString sCaption;
    QString sText;
    QString sDescription;
    QChar cIndex;
    int nIndex = 0;
    int nTag = -1;
    bool fVisible = false;
    bool fSupported = true;
    int nWidth = 0;
    QStringList Items;       // the pick list (empty: none)
    TListColumnType EditType = lctNone;
};
using TMyColumns = QVector<TMyColumn>;

struct TColSetting
{
    TMyColumns rcColumns;    // in built-in (declaration) order
    int nSortIdx = 0;
    int nSortOrder = 0;
};

// The set a list kind uses.
enum TColumnSetId { csEnums, csSymbols, csMuxes, csVariables, csVirtualVars, csSignals, csMsgKeys, csMacroKeys, csCount };

class TColumnSettings
{
public:
    TColumnSettings();

    // The set of a node kind, as the operations below choose it; csCount when none.
    static TColumnSetId SetForReset(TNodeKind kind, TSymbolType type);
    static TColumnSetId SetForColumns(TNodeKind kind, TSymbolType type);
    static TColumnSetId SetForIndex(TNodeKind kind);
    static TColumnSetId SetForTag(TNodeKind kind, TSymbolType type);
    static TColumnSetId SetForTexts(TNodeKind kind);

    void ResetColumns(TNodeKind kind, TSymbolType type);
    void ResetAllColumns();
    void RefreshLanguage();
    // A copy of the set in display order; empty for kinds without a set.
    TMyColumns GetColumns(TNodeKind kind, TSymbolType type) const;
    // Every given column replaces the stored column of the same letter.
    void SetColumns(TNodeKind kind, TSymbolType type, const TMyColumns &columns);
    // Position among the visible columns in display order; -1 when hidden or absent.
    int GetColumnIndex(TNodeKind kind, TElementListColumnType type) const;
    // The tag of the visible column at that position; -1 when none.
    int GetTagOfProperty(TNodeKind kind, TSymbolType type, int visibleIndex) const;
    void SetColumnWidth(TColumnSetId set, int visibleIndex, int width);
    void SetEnumColumnWidth(int i, int w) { SetColumnWidth(csEnums, i, w); }
    void SetSymColumnWidth(int i, int w) { SetColumnWidth(csSymbols, i, w); }
    void SetMuxColumnWidth(int i, int w) { SetColumnWidth(csMuxes, i, w); }
    void SetVarColumnWidth(int i, int w) { SetColumnWidth(csVariables, i, w); }
    void SetMsgKeyColumnWidth(int i, int w) { SetColumnWidth(csMsgKeys, i, w); }
    void SetMacroKeyColumnWidth(int i, int w) { SetColumnWidth(csMacroKeys, i, w); }

    // The visible and supported columns in display order (texts: visible ones).
    QStringList ColumnCaptions(TColumnSetId set) const;
    QStringList ColumnTexts(TColumnSetId set) const;
    QVector<int> ColumnWidths(TColumnSetId set) const;
    QVector<int> ColumnTags(TColumnSetId set) const;
    QVector<TElementListColumnType> ColumnKinds(TColumnSetId set) const;
    // Empty when no column qualifies.
    QVector<TListColumnType> ColumnTypes(TColumnSetId set) const;
    // Empty when no qualifying column has a pick list.
    QVector<QStringList> ColumnItems(TColumnSetId set) const;

    // Stored texts: widths in built-in order joined by ","; the letters in display order; the
    // letters of the visible columns in built-in order. Empty for kinds without a set.
    QString GetColumnWidthsText(TNodeKind kind) const;
    QString GetColumnOrderText(TNodeKind kind) const;
    QString GetVisibleColumnsText(TNodeKind kind) const;
    void SetColumnWidthsText(TNodeKind kind, const QString &text);
    void SetColumnOrderText(TNodeKind kind, const QString &text);
    void SetVisibleColumnsText(TNodeKind kind, const QString &text);

    TColSetting &ColSetting(TColumnSetId set) { return m_sets[set]; }
    const TColSetting &ColSetting(TColumnSetId set) const { return m_sets[set]; }

    // The J1939 switch of the root: the symbol type pick list, the J1939 columns of the symbol
    // set and the SPN columns.
    void ApplyJ1939Support(bool on);
    bool ColumnsJ1939() const { return m_fJ1939; }

private:
    QVector<int> displayOrder(TColumnSetId set) const;   // column indexes by display position
    QVector<int> visibleOrder(TColumnSetId set, bool needSupported) const;
    void refreshTexts(TColumnSetId set, TMyColumn &c) const;
    QStringList pickList(TColumnSetId set, TElementListColumnType type, const QStringList &current) const;

    TColSetting m_sets[csCount];
    bool m_fJ1939 = false;
};

} // namespace symedit
