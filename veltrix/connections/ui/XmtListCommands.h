// TXmtListCommands: the host's transmit commands (IXmtList) over a transmit
// list and the grid that shows it. The transmit window and the
// receive/transmit window derive from it, so both answer the main window's
// transmit menu and toolbar with the same code (the host finds the
// interface on the window itself).
#pragma once

#include "typelibs/VTCommands.h"

#include <functional>

class QWidget;
class TMsgGridView;
class TXmtMessages;
class TXmtMsg;

class TXmtListCommands : public IXmtList
{
public:
    // `grid` answers the grid of the moment (a window may build its grid
    // anew); `dialogParent` owns the dialogs the commands open.
    TXmtListCommands(TXmtMessages &list, std::function<TMsgGridView *()> grid, QWidget *dialogParent);
    virtual ~TXmtListCommands() = default;

    TXmtMessages &List() const { return m_list; }
    TXmtMsg *SelectedRow(int i) const;
    // The one selected row, or none when not exactly one is selected.
    TXmtMsg *SingleSelection() const;
    // Clear All of the transmit list: the user's messages go only after a
    // question (Shift+Esc is one key press away), unless the list is empty.
    void ClearAllAsked();

    // ---- IXmtList (IUnknown is the deriving window's) ----
    void NewMessage() override;
    bool HasSelection() override;
    bool IsSingleRowOfBus() override;
    bool CanSendSelection() override;
    void EditSelectedMessage() override;
    bool CanEditSelectedVariables() override;
    void EditSelectedData() override;
    void ResetAllCounters() override;
    bool HasPeriodicSelection() override;
    void ToggleSelectionPaused() override;
    void PauseAll() override;
    void ResumeAll() override;
    void SendSelected() override;
    void ResetSelectedCounters() override;
    void ResetBus(int32_t bus) override;  // -1: every bus
    int32_t GetSelectedMsgCount() override;
    void LoadSendSymbols() override;
    bool IsFocused() override;

private:
    void focusGrid() const;
    void repaintGrid() const;

    TXmtMessages &m_list;
    std::function<TMsgGridView *()> m_grid;
    QWidget *m_dialogParent;
};
