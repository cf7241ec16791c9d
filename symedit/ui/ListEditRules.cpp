/*
 * Answers from the TListCell alone whether its cell opens for editing: ListCellEditable picks a
 * rule by the cell's list, and symbolsCell or contentCell then weighs tag, text and data type.
 * Lists without a rule are refused.
 */
#include "symedit/ui/ListEditRules.h"

#include "symedit/model/SymTypes.h"
#include "symedit/ui/ElementList.h"

#include <QSet>

namespace symedit {

namespace {

const QString kDash = QStringLiteral("-");

bool symbolsCell(const TListCell &c)
{
    static const QSet<int> editable = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102, 103, 106, 107, 120, 121, 122,
                                       125, 126, 130, 131, 132, 133, 134, 141, 142};
    // Narrows the set above: tag 8 is refused on a dash, while tag 7, absent here, stays editable
    // with one.
    static const QSet<int> notOnDash = {6, 8, 10, 13, 14, 101, 102, 103, 106, 107, 122, 125, 126,
                                        130, 131, 132, 133, 134, 141, 142};
    if (!editable.contains(c.Tag) || (notOnDash.contains(c.Tag) && c.Text == kDash))
        return false;
    if (c.Tag == 6 && !c.Receive)
        return false;
    if (c.Tag == 134 && !c.Fd)
        return false;
    // In J1939 a PDU format of 240 or more addresses no single destination, so 239 still opens
    // these two tags and 240 closes them.
    return !((c.Tag == 107 || c.Tag == 126) && c.PduFormat >= 240);
}

bool contentCell(const TListCell &c)
{
    // Message signal rows end here, so the data type rule below never opens tag 32 for them.
    if (c.RowKind == nkMsgSignal)
        return (c.Tag == 35 || c.Tag == 38 || c.Tag == 43) && c.Text != kDash;
    static const QSet<int> unlessDash = {17, 20, 24, 25, 201, 251, 37, 38, 39, 40, 41, 43, 44, 113};
    if (unlessDash.contains(c.Tag))
        return c.Text != kDash;
    if (c.Tag == 32 || c.Tag == 33 || c.Tag == 303 || c.Tag == 304)
        return c.DataType == dtSigned || c.DataType == dtUnsigned || c.DataType == dtFloat || c.DataType == dtDouble;
    if (c.Tag == 45 || c.Tag == 46 || c.Tag == 314)
        return !c.Text.isEmpty();
    // The rest follow their column's editor: a cell that applies is edited.
    return c.Text != kDash;
}

} // namespace

bool ListCellEditable(const TListCell &cell)
{
    switch (cell.List) {
    case lkSymbols: return symbolsCell(cell);
    case lkSymbol:
    case lkMux:
    case 4:
    case lkVirtualVars:
    case lkSignals: return contentCell(cell);
    case lkEnums: return cell.Tag == 70;
    case lkMsgKeys:
    case lkMacroKeys: return cell.Text != kDash;
    default: return false;
    }
}

} // namespace symedit
