// The "Receive / Transmit" window: the receive list above the transmit
// list, each a message grid with its caption strip, the split bar between
// them, the receive filter on the toolbar and an optional hex view of the
// selected message below. The split rules live in TRcvXmtLayout.
#pragma once

#include "veltrix/connections/ui/ListAppearance.h"
#include "veltrix/connections/RcvXmtLayout.h"
#include "veltrix/connections/ui/XmtListCommands.h"

#include "common/vtcore/ToolClient.h"
#include "typelibs/VTCommands.h"
#include "common/WindowContentIntf.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QToolBar;
class THexEditor;
class TzentCaptionStrip;
class TMsgGridView;
class TMsgList;
class TMsgListColumns;
class TRcvMessages;
class TXmtMessages;
class TRcvXmtColumnSets;
class TBaseMessage;

namespace RcvXmtTexts {
void ApplyLanguage(int language);
}

class TRcvXmtWindow final : public TToolClient,
                             public TXmtListCommands,
                             public IPersistentWindow,
                             public IFileCommands,
                             public IEditCommands,
                             public IRcvList
{
    Q_OBJECT

public:
    TRcvXmtWindow(TRcvMessages &rcv, TXmtMessages &xmt, TMsgListColumns &rcvColumns, TMsgListColumns &xmtColumns,
                  QWidget *parent = nullptr);
    // With the four column sets: the J1939 sets while J1939 connections exist.
    TRcvXmtWindow(TRcvMessages &rcv, TXmtMessages &xmt, TRcvXmtColumnSets &sets, QWidget *parent = nullptr);
    ~TRcvXmtWindow() override;

    QString GetIdent() const override { return QStringLiteral("RcvXmt"); }
    QString GetObjectKind() const override;

    TRcvMessages &receiveList() const { return m_rcv; }
    TMsgList &transmitList() const { return m_xmt; }
    // Lays the receive and transmit column sets onto the grids again: the
    // J1939 sets when `j1939` and they exist, else the CAN sets.
    void ChooseColumnSets(bool j1939);
    bool UsesJ1939Columns() const;
    // Sorting by a header click; the transmit list asks m_confirmManualSort first.
    void ReceiveHeaderClicked(int section);
    void TransmitHeaderClicked(int section);
    // The grid that last had the focus (the receive grid at first).
    TMsgGridView *activeGrid() const { return m_activeGrid; }
    void SetActiveGrid(TMsgGridView *grid);
    // The hex view of the active list's one selected message.
    void ShowSelectedHexMessage();
    // Exactly one message is selected in the active list.
    bool OneMessageSelected() const;
    void ShowHexMessage(bool received, TBaseMessage *message, bool show);
    QMenu *hexMenu();
    THexEditor *hexEditor() const { return m_hex; }
    bool SaveHexData(const QString &fileName, QString *error) const;
    QAction *editFilterAction() const { return m_editFilter; }
    const QList<QAction *> &transmitButtons() const { return m_transmitActions; }
    // The main window's New Message, Edit Message, Edit Variables and Pause
    // actions, whose buttons lead the toolbar (they run the active list's
    // commands, which are this window's transmit commands while it is
    // active). The buttons are the window's own and follow those actions.
    void SetTransmitActions(const QList<QAction *> &actions);

    QAction *addFilterAction() const { return m_addFilter; }

    // ---- what the main program plugs in (missing: the command is off) ----
    std::function<bool()> m_confirmManualSort;
    std::function<bool(const QString &filterName)> m_editFilterDialog;
    // The name of the new filter, empty when cancelled.
    std::function<QString()> m_addFilterDialog;
    std::function<void()> m_saveTransmitList;
    std::function<void()> m_importTransmitList;
    std::function<QString()> m_askHexFileName;
    // The program's popup menu of the receive or the transmit list, at a
    // screen position (missing: no menu).
    // variable: the qualified name of the variable under the mouse, or empty.
    std::function<void(bool received, const QPoint &global, const QString &variable)> m_listPopup;
    // Selects the one selected message of a list, or (none) the list, for the
    // rest of the program.
    std::function<void(TMsgList &list, TBaseMessage *message)> m_selectItem;
    void SelectionChanged();
    // The header's column commands for a grid's set.
    QMenu *headerMenu(TMsgGridView *grid);

    TRcvXmtLayout &splitLayout() { return m_layout; }
    void SetSplitState(int state);
    int SplitState() const { return m_layout.SplitState(); }
    // Lays the panels out; `adjust` recomputes the receive height from its share.
    void LayoutPanels(bool adjust);
    void MoveSplitBar(int rcvHeight);
    void ShowHexView(bool visible);
    bool HexViewVisible() const;
    void ShowHexData(const QString &label, const QByteArray &bytes);
    void UpdateFilterComboBox();
    // The fonts and colours of the settings, for both lists.
    void UIElementChanged(const TListAppearance &appearance);

    // The layout section of the hosting window.
    void OnLoadLayout(const QVariantMap &values);
    QVariantMap OnSaveLayout() const;

    // ---- IPersistentWindow ----
    void OnLoadLayout(IStorageFile *storage) override;
    void OnSaveLayout(IStorageFile *storage) override;

    // ---- IFileCommands: 2 save the transmit list, 3 import, 4 export ----
    HRESULT QueryInterface(const IID &, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryFileCommandEnabled(int32_t command, bool &enabled) override;
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    HRESULT Save() override;
    HRESULT Import() override;
    HRESULT Export() override;
    // The program's list export (it sits above this module); without one the
    // export command is off. `received` tells which list is handed over.
    using TExport = std::function<void(TMsgList &list, bool received)>;
    static void SetExport(TExport exporter);
    HRESULT Print() override { return E_NOTIMPL; }

    // ---- IEditCommands over the active list ----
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
    HRESULT Home(bool) override { return E_NOTIMPL; }

    // ---- IRcvList: Inspect Variables of the receive list's one decoded selection ----
    bool CanInspectVariables() override;
    void InspectVariables() override;

    TMsgGridView *receiveGrid() const { return m_rcvGrid; }
    TMsgGridView *transmitGrid() const { return m_xmtGrid; }
    QWidget *receivePanel() const { return m_rcvPanel; }
    QWidget *transmitPanel() const { return m_xmtPanel; }
    QComboBox *filterBox() const { return m_filter; }
    int SharedHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makePanel(const QString &caption, TMsgGridView *grid, QLabel *&captionLabel);
    void setUpGrid(TMsgGridView *grid, bool receive);
    void showSortMark(TMsgGridView *grid);
    void columnsMoved(TMsgGridView *grid, int from, int to);
    // The grid takes its changed set again; the window lays out.
    void columnsChanged(TMsgGridView *grid);
    void updateFilterActions();
    TMsgList &activeList() const;
    void runGuarded(const std::function<void()> &work);

    TRcvMessages &m_rcv;
    TMsgList &m_xmt;
    TRcvXmtColumnSets *m_sets = nullptr;
    TMsgGridView *m_activeGrid = nullptr;
    QAction *m_editFilter, *m_addFilter;
    QMenu *m_hexMenu = nullptr;
    TRcvXmtLayout m_layout;
    int m_loadedState = spsNone;
    bool m_initializing = true;
    QToolBar *m_toolbar;
    QAction *m_filterLabelAction = nullptr;
    QList<QAction *> m_transmitActions;
    QAction *m_transmitSeparator = nullptr;
    QLabel *m_filterLabel;
    QComboBox *m_filter;
    TMsgGridView *m_rcvGrid, *m_xmtGrid;
    QWidget *m_rcvPanel, *m_xmtPanel, *m_splitBar, *m_hexPanel;
    QLabel *m_rcvCaption, *m_xmtCaption;
    TzentCaptionStrip *m_hexLabel;
    THexEditor *m_hex;
    int m_hexHeight = 60;
    int m_dragStart = -1, m_dragRcv = 0;
};
