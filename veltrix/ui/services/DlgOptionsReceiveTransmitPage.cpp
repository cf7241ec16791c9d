// The Receive/Transmit page: the message lists' options.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace OptionsWidgets;

// Builds one group box per list. Several captions appear in both groups, so the object names carry
// Rcv or Xmt to keep the boxes apart.
void TOptionsDialog::buildReceiveTransmit()
{
    QWidget *body = page(pgReceiveTransmit, DlgOptions_PageReceiveTransmit);
    auto *column = new QVBoxLayout(body);
    auto *rcv = new QGroupBox(text(DlgOptions_ReceiveList), body);
    auto *rcvColumn = new QVBoxLayout(rcv);
    m_rcvComments = check(rcv, "RcvShowSymbolCommentsCheckBox", DlgOptions_ShowSymbolComments);
    m_autoExpand = check(rcv, "AutoExpandSymbolsCheckBox", DlgOptions_AutoExpandSymbols);
    m_rcvSymbolsHex = check(rcv, "RcvShowSymbolsAndHexCheckBox", DlgOptions_ShowSymbolsAndHex);
    m_rcvClearList = check(rcv, "RcvClearListOnResetCheckBox", DlgOptions_ClearListOnReset);
    m_rcvClearCounters = check(rcv, "RcvClearCountersOnResetCheckBox", DlgOptions_ClearCountersOnReset);
    m_rcvClearTime = check(rcv, "RcvClearTimeDataOnResetCheckBox", DlgOptions_ClearTimeDataOnReset);
    // A box created above but left out of this list would have a parent and no place in the
    // layout.
    for (QCheckBox *c : {m_rcvComments, m_autoExpand, m_rcvSymbolsHex, m_rcvClearList, m_rcvClearCounters, m_rcvClearTime})
        rcvColumn->addWidget(c);
    auto *xmt = new QGroupBox(text(DlgOptions_TransmitList), body);
    auto *xmtColumn = new QVBoxLayout(xmt);
    m_xmtComments = check(xmt, "XmtShowSymbolCommentsCheckBox", DlgOptions_ShowSymbolComments);
    m_xmtSymbolsHex = check(xmt, "XmtShowSymbolsAndHexCheckBox", DlgOptions_ShowSymbolsAndHex);
    m_xmtClearCounters = check(xmt, "XmtClearCountersOnResetCheckBox", DlgOptions_ClearCountersOnReset);
    m_xmtClearTime = check(xmt, "XmtClearTimeDataOnResetCheckBox", DlgOptions_ClearTimeDataOnReset);
    m_xmtReschedule = check(xmt, "XmtRescheduleMessagesOnResetCheckBox", DlgOptions_RescheduleMessagesOnReset);
    for (QCheckBox *c : {m_xmtComments, m_xmtSymbolsHex, m_xmtClearCounters, m_xmtClearTime, m_xmtReschedule})
        xmtColumn->addWidget(c);
    column->addWidget(rcv);
    column->addWidget(xmt);
    column->addStretch();
    // toggled comes for changes made by code as well as by the user, so ticking the box while
    // loading settings also locks the two dependent boxes. Setting it to the state it already has
    // sends nothing.
    connect(m_rcvClearList, &QCheckBox::toggled, this, &TOptionsDialog::clearListToggled);
    requireOwner(pgReceiveTransmit, bool(m_owners.rcvXmt));
}

// A cleared list has no counters or time data left: both go with it.
void TOptionsDialog::clearListToggled(bool on)
{
    // Unticking does not bring back the earlier choices. With counters off and time data on,
    // ticking the list box turns both on and locks them; unticking it leaves both on and only
    // unlocks them.
    if (on) {
        m_rcvClearCounters->setChecked(true);
        m_rcvClearTime->setChecked(true);
    }
    // Disabling keeps the user from unticking the boxes; a setChecked from code still goes
    // through.
    m_rcvClearCounters->setEnabled(!on);
    m_rcvClearTime->setEnabled(!on);
}
