// The columns of the connections window: one code letter per kind, the
// visible codes in display order and a width per kind (permille of the width
// the proportional columns share, negative = fixed pixels), kept in the
// settings as "ebncBsoqOl,-24,-40,215,...".
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TConnectionsWindowColumnType : int {
    cwctNone, cwctEnabled, cwctBus, cwctName, cwctNetConnection, cwctNetName, cwctDevice, cwctHardware,
    cwctBitrate, cwctStatus, cwctOverruns, cwctQXmtFulls, cwctOptions, cwctBusLoad, cwctBusLoadPeak, cwctProtocol,
    cwctType, cwctSymbols, cwctFilter, cwctJ1939Address,
    cwctCount
};

constexpr int MinConnectionsColumnPermille = 50;

QChar ConnectionsColumnCode(TConnectionsWindowColumnType type);
TConnectionsWindowColumnType ConnectionsColumnOfCode(QChar code);
// The localized header caption; empty for the enabled column and none.
QString ConnectionsColumnCaption(TConnectionsWindowColumnType type);
// The column menu's entry text.
QString ConnectionsColumnMenuText(TConnectionsWindowColumnType type);
TConnectionsWindowColumnType ConnectionsColumnOfCaption(const QString &caption);

// The status cell of a connection from its controller error flags: "OK"
// when nothing is set, else the first state of the driver API's order; a
// driver API 4 connection adds the warning text for bit 0x8.
struct TConnectionStatusCell {
    QString text;
    QString warning;
    bool ok() const { return text == QLatin1String("OK"); }
    // As one line: the text and the warning joined by two blanks.
    QString joined() const { return warning.isEmpty() ? text : text + QStringLiteral("  ") + warning; }
};
TConnectionStatusCell ConnectionStatusCell(uint32_t flags, bool api4);

namespace ConnectionsWindowTexts {
void ApplyLanguage(int language);
}

class TConnectionsWindowColumns
{
public:
    TConnectionsWindowColumns();

    const QString &Columns() const { return m_strColumns; }
    void SetColumns(const QString &codes);
    int Count() const { return int(m_strColumns.size()); }
    TConnectionsWindowColumnType TypeAt(int index) const;
    int IndexOf(TConnectionsWindowColumnType type) const;
    bool IsVisible(TConnectionsWindowColumnType type) const { return IndexOf(type) >= 0; }
    int Permille(TConnectionsWindowColumnType type) const { return m_permille[size_t(type)]; }
    void SetPermille(TConnectionsWindowColumnType type, int v) { m_permille[size_t(type)] = v; }

    // The default string ("ebnacBsoqOl" while J1939 connections exist) and widths.
    void Reset(bool j1939);
    // Shows or hides a kind from the column menu.
    void Toggle(TConnectionsWindowColumnType type, bool visible);
    // Moves a code as a message list moves its columns.
    bool Move(int from, int to);
    void CorrectWidths();
    QString SettingsText();
    void LoadSettingsText(const QString &text);

    // Section widths over a header `width` pixels wide (the last takes the
    // rest). No section gets less than its entry in `minimums` (by position;
    // the caption's width), so a narrow window scrolls rather than cutting
    // every caption.
    std::vector<int> LayoutWidths(int width, const std::vector<int> &minimums = {}) const;
    // Takes the sections' widths back; nothing when the proportional columns have no room.
    void TakeSectionWidths(const std::vector<int> &widths, int headerWidth);

private:
    int fixedPixels() const;
    QString m_strColumns;
    std::array<int, cwctCount> m_permille{};
};
