#pragma once

// The property area's decisions that need no window: which page and header
// icon a node kind gets, the hint panel's height and colour, the item count
// text, the list type of a node, the tabs and editing commands a node
// enables, the data-type field rules of the variable and signal pages and
// the value texts of the enum page.

#include "symedit/model/SymTypes.h"

#include <QString>

class QTreeWidgetItem;

namespace symedit {

class TEnum;

enum TPropertyPage {
    ppEmpty, ppEnums, ppEnum, ppSymbols, ppSymbol, ppMux, ppVariable, ppVirtualVars, ppSignals, ppSignal,
    ppMsgKeys, ppMsgKey, ppMacroKeys, ppMacroKey, ppCount
};

TPropertyPage PageOfKind(TNodeKind kind);
QString PageCaption(TPropertyPage page);
// The header caption: the page's, but for virtual variables and assigned signals.
QString HeaderCaption(TNodeKind kind);
// The large icon of a node kind; -1 for none.
int HeaderIconOfKind(int kind);

// 20 pixels a line of the hint (lines split at carriage returns), at least 2
// and at most 4 lines.
int HintPanelHeight(const QString &text);
// Sky blue for a hint, red for a warning or error.
QString HintBorderColor(bool isHint);

// The first status panel's text for a node kind; empty for kinds without one.
QString ItemCountText(TNodeKind kind, int count);

// What a symbol or multiplexer node lists: multiplexers, variables or both.
TSymbolType ListTypeOf(const QTreeWidgetItem *node, int format);

// The tabs shown and editing commands allowed for a navigator node.
struct TNodeViewState
{
    bool ElementsTab = true;
    bool LayoutTab = true;
    bool LinkedTab = false;
    bool AttributesTab = false;
    bool AddMultiplexer = false;
    bool AddVariable = false;
    bool InsertSignal = false;
    bool DeleteAll = false;
    bool AddEnum = true;
    bool AddSymbol = true;
    bool AddMsgKey = false;
    bool AddMacroKey = false;
    bool AddSignal = false;
    bool AddVirtualVariable = false;
    bool Clone = false;
    bool Rename = false;
    bool Delete = false;
};
TNodeViewState NodeViewState(const QTreeWidgetItem *node, int format);

// Which fields of the variable and signal pages a data type enables.
struct TDataTypeRules
{
    bool FactorOffset = false;
    bool MinMax = false;     // also automatic min-max and the output format
    bool Enum = false;
    bool BitLength = false;
    int BitLengthStep = 1;
    bool ByteOrder = false;
    bool DecimalPlaces = false;
    bool DefaultData = false;
    bool DisplayMode = false;
};
TDataTypeRules DataTypeRules(int dataType);

// An enum value as the enum page lists it: decimal, or hexadecimal with at
// least two digits and "h"; in 6.0 a range gets "..." and its upper bound.
QString EnumValueText(std::int32_t low, std::int32_t high, bool hex, int format);

} // namespace symedit
