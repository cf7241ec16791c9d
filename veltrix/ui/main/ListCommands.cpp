#include "veltrix/ui/main/ListCommands.h"

#include "typelibs/VTCommands.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/ui/main/MainCommands.h"

#include <QAction>

namespace {

IXmtList *xmt()
{
    TAppWindows *windows = TAppWindows::Instance();
    return windows ? windows->XmtList() : nullptr;
}

IRcvList *rcv()
{
    TAppWindows *windows = TAppWindows::Instance();
    return windows ? windows->RcvList() : nullptr;
}

// When a command of the transmit list may run.
enum TNeeds {
    nList,          // an active list
    nFocusOne,      // the list has the focus and one message is selected
    nFocusOneVars,  // the same and the message has variables
    nFocusPause,    // the list has the focus and can pause
    nFocusSend,     // the list has the focus and can send
    nSelection,     // a selection exists
    nListSymbols,   // an active list and at least one symbol file loaded
};

bool allowed(IXmtList *list, TNeeds needs)
{
    if (!list)
        return false;
    switch (needs) {
    case nList: return true;
    case nFocusOne: return list->IsFocused() && list->GetSelectedMsgCount() == 1;
    case nFocusOneVars: return list->IsFocused() && list->GetSelectedMsgCount() == 1 && list->CanEditSelectedVariables();
    case nFocusPause: return list->IsFocused() && list->HasPeriodicSelection();
    case nFocusSend: return list->IsFocused() && list->CanSendSelection();
    case nSelection: return list->HasSelection();
    case nListSymbols: return TSymbolsManager::Exists() && TSymbolsManager::Instance()->Count() > 0;
    }
    return false;
}

} // namespace

namespace ListCommands {

void Install(TMainCommands *commands)
{
    struct TRow {
        const char *name;
        TNeeds needs;
        void (IXmtList::*run)();
    };
    static const TRow rows[] = {
        {"NewMessage", nList, &IXmtList::NewMessage},
        {"EditMessage", nFocusOne, &IXmtList::EditSelectedMessage},
        {"EditVariables", nFocusOneVars, &IXmtList::EditSelectedData},
        {"XmtLoadSendSymbols", nListSymbols, &IXmtList::LoadSendSymbols},
        {"ToggleMessagePaused", nFocusPause, &IXmtList::ToggleSelectionPaused},
        {"PauseAllMessages", nList, &IXmtList::PauseAll},
        {"ResumeAllMessages", nList, &IXmtList::ResumeAll},
        {"Send", nFocusSend, &IXmtList::SendSelected},
        {"ResetCounter", nSelection, &IXmtList::ResetSelectedCounters},
        {"ResetAllCounters", nList, &IXmtList::ResetAllCounters},
    };
    for (const TRow &r : rows) {
        const TRow row = r;
        commands->SetExecute(QLatin1String(row.name), [row] {
            if (IXmtList *list = xmt(); allowed(list, row.needs))
                (list->*row.run)();
        });
        commands->SetUpdate(QLatin1String(row.name), [row](QAction *a) { a->setEnabled(allowed(xmt(), row.needs)); });
    }
    commands->SetExecute(QStringLiteral("InspectVariables"), [] {
        if (IRcvList *list = rcv(); list && list->CanInspectVariables())
            list->InspectVariables();
    });
    commands->SetUpdate(QStringLiteral("InspectVariables"), [](QAction *a) {
        IRcvList *list = rcv();
        a->setEnabled(list && list->CanInspectVariables());
    });
}

} // namespace ListCommands
