/*
 * Carries out the transmit commands by passing them to the list and, after some of them, focusing
 * or repainting the grid. The grid is asked for anew through a callback at every use, because the
 * window may have replaced it, and a null answer skips that step. Commands for one row go through
 * SingleSelection; the loops over the selection skip an index that yields no row.
 */
#include "veltrix/connections/ui/XmtListCommands.h"

#include "common/AfxMessageBox.h"
#include "veltrix/connections/XmtTexts.h"

#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtSymbolRows.h"
#include "veltrix/connections/ui/MsgGridView.h"

TXmtListCommands::TXmtListCommands(TXmtMessages &list, std::function<TMsgGridView *()> grid, QWidget *dialogParent)
    : m_list(list), m_grid(std::move(grid)), m_dialogParent(dialogParent)
{
}

void TXmtListCommands::focusGrid() const
{
    if (TMsgGridView *g = m_grid())
        g->setFocus();
}

void TXmtListCommands::repaintGrid() const
{
    if (TMsgGridView *g = m_grid())
        g->InvalidateAll();
}

// The cast is unchecked, so it relies on the list holding nothing but TXmtMsg rows. A null from
// the list stays null.
TXmtMsg *TXmtListCommands::SelectedRow(int i) const { return static_cast<TXmtMsg *>(m_list.GetSelectedMsg(i)); }

void TXmtListCommands::ClearAllAsked()
{
    const int count = m_list.RowCount();
    // With 0 rows the test ends before the box is shown. Any answer other than Yes leaves the list
    // as it is.
    if (count > 0
        && AfxMessageBox(ZentFormat(Xmt_ConfirmClearAllFmt, {count}), mtConfirmation, MsgButtons({mbYes, mbNo})) != mrYes)
        return;
    m_list.ClearAll();
}

TXmtMsg *TXmtListCommands::SingleSelection() const
{
    return m_list.SelectedMsgCount() == 1 ? SelectedRow(0) : nullptr;
}

void TXmtListCommands::NewMessage()
{
    if (m_list.NewMessage())
        focusGrid();
}

bool TXmtListCommands::HasSelection() { return m_list.SelectedMsgCount() > 0; }

bool TXmtListCommands::IsSingleRowOfBus()
{
    const TXmtMsg *row = SingleSelection();
    return row && row->Bus() > 0;
}

bool TXmtListCommands::CanSendSelection()
{
    // One row that can be sent is enough, so a mixed selection still enables the command.
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = SelectedRow(i); r && r->CanSendMsg())
            return true;
    return false;
}

void TXmtListCommands::EditSelectedMessage()
{
    if (TXmtMsg *r = SingleSelection())
        m_list.EditMsg(r);
}

bool TXmtListCommands::CanEditSelectedVariables() { return TXmtMessages::CanEditVariables(SingleSelection()); }

// The data of a row with variables is edited in the variables dialog, of
// any other row in the edit-message dialog.
void TXmtListCommands::EditSelectedData()
{
    if (TXmtMsg *r = SingleSelection())
        m_list.EditVariables(r, m_dialogParent);
}

void TXmtListCommands::ResetAllCounters()
{
    for (int i = 0; i < m_list.RowCount(); ++i)
        m_list.Row(i)->ClearCounters();
    repaintGrid();
}

bool TXmtListCommands::HasPeriodicSelection()
{
    if (m_list.RowCount() == 0)
        return false;
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = SelectedRow(i); r && r->IsPeriodic())
            return true;
    return false;
}

void TXmtListCommands::ToggleSelectionPaused() { m_list.ToggleSelectionPaused(); }
void TXmtListCommands::PauseAll() { m_list.PauseAll(); }
void TXmtListCommands::ResumeAll() { m_list.ResumeAll(); }
void TXmtListCommands::SendSelected() { m_list.SendSelected(); }

void TXmtListCommands::ResetSelectedCounters()
{
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = SelectedRow(i))
            r->ClearCounters();
    repaintGrid();
}

void TXmtListCommands::ResetBus(int32_t bus)
{
    for (int i = 0; i < m_list.RowCount(); ++i) {
        TBaseMessage *r = m_list.Row(i);
        // A negative bus matches every row; with bus 2 only the rows whose Bus() is 2 are reset.
        if (bus < 0 || r->Bus() == bus)
            r->OnReset(m_list.ClearCountersOnReset(), m_list.ClearTimeDataOnReset());
    }
    repaintGrid();
}

int32_t TXmtListCommands::GetSelectedMsgCount() { return m_list.SelectedMsgCount(); }

void TXmtListCommands::LoadSendSymbols()
{
    // The focus moves only when more than 0 is reported, so a load that brings nothing leaves it
    // where it was.
    if (IXmtSymbolRows *rows = XmtSymbolRows::Get(); rows && rows->LoadSendSymbols(m_list) > 0)
        focusGrid();
}

bool TXmtListCommands::IsFocused()
{
    TMsgGridView *g = m_grid();
    return g && g->hasFocus();
}
