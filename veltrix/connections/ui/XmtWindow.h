// TXmtWindow: the window of a transmit-list document. It shows the
// document's transmit list in a message grid with one of two column sets
// (CAN, or J1939 once the list holds J1939 messages), sorts by a header
// click (asking first when the list is in the user's own order) and keeps
// the column order and visible columns in the window layout. Messages and
// transmit list files dropped on the grid join the list. It answers the
// host's transmit commands (IXmtList) and offers them in its context menu;
// a double click or Enter edits a row, on the bus and identifier cells a
// double click sends it.
#pragma once

#include "typelibs/VTCommands.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class TMsgGridView;
class TMsgListColumns;
class TXmtMessages;

class QMenu;
class TXmtMsg;

class TXmtWindow final : public QWidget, public IXmtList
{
    Q_OBJECT

public:
    explicit TXmtWindow(TXmtMessages &list, QWidget *parent = nullptr);
    ~TXmtWindow() override;

    TXmtMessages &Messages() const { return m_list; }
    TMsgListColumns &Columns() const { return *m_columns; }
    bool UsesJ1939Columns() const;
    TMsgGridView *Grid() const { return m_grid; }

    // Sorting by the column of a header section; see the class comment.
    void HeaderSectionClicked(int section);
    // Asked before a manual order is given up; the default shows a message box.
    std::function<bool()> m_confirmCancelManualSort;

    // Applies pending layout strings and the J1939 choice, then rebuilds the grid.
    void ApplyColumns();
    void ResetColumns();
    void OnLoadLayout(const QVariantMap &values);
    QVariantMap OnSaveLayout() const;

    // ---- IXmtList: the host's transmit commands (the window lives as long as its widget) ----
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void NewMessage() override;
    bool HasSelection() override;
    bool CanSend() override;
    void EditMessage() override;
    bool HasVariables() override;
    void EditVariables() override;
    void ClearCountersOfAll() override;
    bool CanPause() override;
    void TogglePause() override;
    void PauseAll() override;
    void ResumeAll() override;
    void Send() override;
    void ClearCountersOfSelection() override;
    void ResetForBus(int32_t bus) override;
    int32_t SelectionCount() override;
    void LoadSendSymbols() override;
    bool HasFocus() override;

    // The grid's context menu for the current selection (the caller owns it).
    QMenu *BuildContextMenu();
    // The list export with its dialog; the export module registers it.
    using TExport = std::function<void(TXmtMessages &list, QWidget *parent)>;
    static void SetExport(TExport exporter);
    static bool HasExport();
    void Export();
    // Fills the list from the symbols; the symbols module registers it.
    using TLoadSendSymbols = std::function<void(TXmtMessages &list, QWidget *parent)>;
    static void SetLoadSendSymbols(TLoadSendSymbols load);

protected:
    void showEvent(QShowEvent *event) override;
    // Drops on the grid: message texts and transmit list files.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildGrid();
    void connectGrid();
    void cellDoubleClicked(int row, int column);
    TXmtMsg *selectedRow(int i) const;
    TXmtMsg *singleSelection() const;
    void showSortMarks();

    TXmtMessages &m_list;
    std::unique_ptr<TMsgListColumns> m_columnsCAN, m_columnsJ1939;
    TMsgListColumns *m_columns = nullptr;
    QString m_layoutOrder, m_layoutColumns;
    TMsgGridView *m_grid = nullptr;
};
