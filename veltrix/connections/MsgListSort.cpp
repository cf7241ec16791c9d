/*
 * Changes the list only after each refusal has had its chance to return, so ListChanged announces
 * real changes alone.
 */
#include "veltrix/connections/MsgListSort.h"

#include "veltrix/connections/MsgList.h"

bool SortByHeaderClick(TMsgList &list, TMsgListColumnType type, bool manualOrder,
                       const std::function<bool()> &confirmManual)
{
    const bool manual = manualOrder && list.SortColumn() == ctNone;
    if (manual && !(confirmManual && confirmManual()))
        return false;
    // Without the ctNone test, a click of type ctNone would match a list in manual order.
    if (type != ctNone && type == list.SortColumn()) {
        list.SetSortDescending(!list.SortDescending());
    } else {
        if (type == ctNone || !(list.GetAllowedSortColumns() & columnBit(type)))
            return false;
        if (manual)
            list.SetSortDescending(false);
        list.SetSortColumn(type);
    }
    list.ListChanged();
    return true;
}
