/*
 * Answers cell texts and the pause box by the row's real type, so a row that is no TXmtMsg gets
 * false or 0 and its text is left untouched.
 */
#include "veltrix/connections/ui/XmtListCells.h"

#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtTexts.h"

bool XmtCellText(TBaseMessage &row, TMsgListColumnType column, QString &text)
{
    auto *x = dynamic_cast<TXmtMsg *>(&row);
    if (!x)
        return false;
    switch (column) {
    case ctCycleTime:
        // The grid draws the pause box in front of a periodic row's cycle time.
        text = x->IsPeriodic() ? QString::number(x->CycleTimeMillis()) : ZentGetResourceString(MsgList_SendReasonWait);
        return true;
    case ctMsgRate:
        // Dividing 1e6 by a cycle time in microseconds gives messages per second, to four
        // significant digits: 3000 gives 333.3.
        text = x->IsPeriodic() ? QString::number(1e6 / double(x->CycleTime()), 'g', 4) : QString();
        return true;
    case ctTrigger:
        text = x->SendReasonText();
        return true;
    case ctCreator:
        text = x->CreatorText();
        return true;
    case ctComment:
        text = x->Comment();
        return true;
    default:
        return false;
    }
}

int XmtPauseBoxState(TBaseMessage &row, TMsgListColumnType column)
{
    auto *x = column == ctCycleTime ? dynamic_cast<TXmtMsg *>(&row) : nullptr;
    return !x || !x->IsPeriodic() ? 0 : x->IsPaused() ? 1 : 2;
}
