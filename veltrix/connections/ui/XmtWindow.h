// TXmtWindow: the window of a transmit-list document. It shows the
// document's transmit list in a message grid with one of two column sets
// (CAN, or J1939 once the list holds J1939 messages), sorts by a header
// click (asking first when the list is in the user's own order) and keeps
// the column order and visible columns in the window layout. Messages and
// transmit list files dropped on the grid join the list. It answers the
// host's transmit commands (IXmtList) and offers them in its context menu;
// a double click or Enter edits a row, on the bus and identifier cells a
// double click sends it; Ctrl+Up and Ctrl+Down move the selected rows.
// The host's Edit and File commands (IEditCommands, IFileCommands) act on
// the list; the column set follows the connections (the J1939 set while a
// J1939 connection exists).
#pragma once

#include "veltrix/connections/ui/ListAppearance.h"
#include "veltrix/connections/ui/XmtListCommands.h"

#include "typelibs/VTCommands.h"
#include "common/WindowContentIntf.h"

#include <optional>

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class TMsgGridView;
class TMsgListColumns;
class TXmtMessages;

class QMenu;
class TXmtMsg;
class TMsgList;
class TBaseMessage;

class TXmtWindow final : public QWidget,
                         public TXmtListCommands,
                         public IEditCommands,
                         public IFileCommands,
                         public IPersistentWindow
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
    // Told of the one selected row (none when not exactly one is selected):
    // the properties window shows it, or the list.
    std::function<void(TMsgList &list, TBaseMessage *row)> m_selectItem;
    void SelectionChanged();

    // Asked before a manual order is given up; the default shows a message box.
    std::function<bool()> m_confirmCancelManualSort;

    // Applies pending layout strings and the J1939 choice, then rebuilds the
    // grid; run again on every connection change.
    void ApplyColumns();
    // A connection came, went or changed: the set is chosen again (the grid
    // is rebuilt only when the choice changes).
    void OnConnectionChanged();
    // Whether J1939 connections exist; the default asks the program's connections.
    std::function<bool()> m_hasJ1939Connections;
    // A new set starts from the receive/transmit window's set of its kind
    // while that window is open (none: from the stored settings).
    using TColumnsSource = std::function<const TMsgListColumns *(bool j1939)>;
    static void SetColumnsSource(TColumnsSource source);
    // The header's column commands: the columns dialog and the defaults.
    QMenu *BuildHeaderMenu();
    // The fonts and colours of the receive/transmit element.
    void UIElementChanged(const TListAppearance &appearance);
    // The time format changed: the rows' time texts are made anew.
    void OnTimeFormatChanged();
    // Shows the error of an Edit command; the default is the error message box.
    std::function<void(const QString &text)> m_showError;
    void ResetColumns();
    void OnLoadLayout(const QVariantMap &values);
    QVariantMap OnSaveLayout() const;
    // ---- IPersistentWindow: "ColumnOrder" and "Columns" of the layout section ----
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;

    // ---- IUnknown of the host's commands (IXmtList comes from TXmtListCommands) ----
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    // Ctrl+Up / Ctrl+Down: the selected rows one place up or down, in the
    // user's own order from then on.
    void MoveSelection(bool up);

    // ---- IEditCommands: 1 Clear All, 2 Cut, 3 Copy, 4 Paste, 5 Delete, 12 Select All, Home ----
    HRESULT QueryEditCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT ClearAll() override;
    HRESULT Cut() override;
    HRESULT Copy() override;
    HRESULT Paste() override;
    HRESULT Delete() override;
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override;
    HRESULT Properties() override { return E_NOTIMPL; }
    HRESULT Home(bool extend) override;

    // ---- IFileCommands: only 4 Export (saving is the document's) ----
    HRESULT QueryFileCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override { return E_NOTIMPL; }
    HRESULT Export() override;
    HRESULT Print() override { return E_NOTIMPL; }

    // The grid's context menu for the current selection (the caller owns
    // it); over a variable it first offers to add it to the watch window.
    QMenu *BuildContextMenu(const QString &variable = QString());
    // What adds a variable (by its qualified name) to the watch window; the
    // program installs it.
    using TAddToWatch = std::function<void(const QString &variable)>;
    static void SetAddToWatch(TAddToWatch add);
    // The list export with its dialog and the proposed file name; the export
    // module registers it.
    using TExport = std::function<void(TXmtMessages &list, const QString &proposedName, QWidget *parent)>;
    static void SetExport(TExport exporter);
    static bool HasExport();
    // The export proposes the document's file with the extension ".txt" (never
    // the transmit list file itself). An unsaved document proposes its name
    // in the folder for new documents (the project's folder, else the
    // document kind's); an empty folder means the current one. Empty without
    // a document.
    std::function<QString()> m_documentFileName;
    std::function<QString()> m_documentName;
    std::function<QString()> m_newDocumentFolder;
    QString GetExportFileName() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Drops on the grid: message texts and transmit list files.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildGrid();
    void connectGrid();
    void showSortMarks();
    std::unique_ptr<TMsgListColumns> makeColumnSet(bool j1939) const;
    bool hasJ1939Connections() const;
    // Runs an Edit command; an error is shown, the command still succeeds.
    HRESULT runShowingErrors(const std::function<void()> &work);

    TXmtMessages &m_list;
    std::unique_ptr<TMsgListColumns> m_columnsCAN, m_columnsJ1939;
    TMsgListColumns *m_columns = nullptr;
    QString m_layoutOrder, m_layoutColumns;
    TMsgGridView *m_grid = nullptr;
    std::optional<TListAppearance> m_appearance;
};
