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
        // A ballot box shows the pause state in front of the cycle time.
        text = x->IsPeriodic() ? QString(x->IsPaused() ? QChar(0x2610) : QChar(0x2611)) + QLatin1Char(' ') +
                                     QString::number(x->CycleTimeMillis())
                               : ZentGetResourceString(MsgList_SendReasonWait);
        return true;
    case ctMsgRate:
        text = x->IsPeriodic() ? QString::number(1e6 / double(x->CycleTime()), 'g', 4) : QString();
        return true;
    case ctTrigger:
        text = x->SendReasonText();
        return true;
    case ctCreator:
        text = x->Creator();
        return true;
    case ctComment:
        text = x->Comment();
        return true;
    default:
        return false;
    }
}
