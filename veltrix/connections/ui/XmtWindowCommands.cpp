// The transmit window's commands: the host's transmit menu (IXmtList), the
// grid's context menu, editing by double click and Enter, and the export.
#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtWindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

namespace {

TXmtWindow::TExport &exporter()
{
    static TXmtWindow::TExport e;
    return e;
}

TXmtWindow::TLoadSendSymbols &sendSymbolsLoader()
{
    static TXmtWindow::TLoadSendSymbols l;
    return l;
}

// Enter on the grid edits the selected row.
class TEnterFilter final : public QObject
{
public:
    explicit TEnterFilter(TXmtWindow *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_window->EditMessage();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TXmtWindow *m_window;
};

} // namespace

void TXmtWindow::SetExport(TExport e) { exporter() = std::move(e); }
bool TXmtWindow::HasExport() { return bool(exporter()); }
void TXmtWindow::SetLoadSendSymbols(TLoadSendSymbols load) { sendSymbolsLoader() = std::move(load); }

void TXmtWindow::Export()
{
    if (exporter())
        exporter()(m_list, this);
}

void TXmtWindow::connectGrid()
{
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu *menu = BuildContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_grid->viewport()->mapToGlobal(p));
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { cellDoubleClicked(index.row(), index.column()); });
    m_grid->installEventFilter(new TEnterFilter(this));
}

void TXmtWindow::cellDoubleClicked(int row, int column)
{
    auto *r = static_cast<TXmtMsg *>(m_list.Row(row));
    if (!r)
        return;
    switch (m_columns->ColumnIndexToColumnType(column)) {
    case ctBus:
    case ctConnection:
    case ctHexID:
    case ctDecID:
    case ctDLC:
    case ctLength:
    case ctNetConnection:
        if (!r->Send(srManual))
            m_list.ProcessLastError(r);
        m_list.UpdateRows(false);
        break;
    default: m_list.EditMsg(r); break;
    }
}

TXmtMsg *TXmtWindow::selectedRow(int i) const { return static_cast<TXmtMsg *>(m_list.GetSelectedMsg(i)); }

TXmtMsg *TXmtWindow::singleSelection() const
{
    return m_list.SelectedMsgCount() == 1 ? selectedRow(0) : nullptr;
}

HRESULT TXmtWindow::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == iidOf<IXmtList>() || iid == iidOf<IUnknown>())
        *object = static_cast<IXmtList *>(this);
    return *object ? S_OK : E_NOINTERFACE;
}

void TXmtWindow::NewMessage()
{
    if (m_list.NewMessage())
        m_grid->setFocus();
}

bool TXmtWindow::HasSelection() { return m_list.SelectedMsgCount() > 0; }

bool TXmtWindow::CanSend()
{
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = selectedRow(i); r && r->CanSendMsg())
            return true;
    return false;
}

void TXmtWindow::EditMessage()
{
    if (TXmtMsg *r = singleSelection())
        m_list.EditMsg(r);
}

// The variables dialog belongs to the symbols; until it is offered here the
// data of a row is edited in the edit-message dialog.
bool TXmtWindow::HasVariables() { return false; }
void TXmtWindow::EditVariables() { EditMessage(); }

void TXmtWindow::ClearCountersOfAll()
{
    for (int i = 0; i < m_list.RowCount(); ++i)
        m_list.Row(i)->ClearCounters();
    m_grid->InvalidateAll();
}

bool TXmtWindow::CanPause()
{
    if (m_list.RowCount() == 0)
        return false;
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = selectedRow(i); r && r->IsPeriodic())
            return true;
    return false;
}

void TXmtWindow::TogglePause() { m_list.ToggleSelectionPaused(); }
void TXmtWindow::PauseAll() { m_list.PauseAll(); }
void TXmtWindow::ResumeAll() { m_list.ResumeAll(); }
void TXmtWindow::Send() { m_list.SendSelected(); }

void TXmtWindow::ClearCountersOfSelection()
{
    for (int i = 0; i < m_list.SelectedMsgCount(); ++i)
        if (TXmtMsg *r = selectedRow(i))
            r->ClearCounters();
    m_grid->InvalidateAll();
}

void TXmtWindow::ResetForBus(int32_t bus)
{
    for (int i = 0; i < m_list.RowCount(); ++i) {
        TBaseMessage *r = m_list.Row(i);
        if (r->Bus() == bus)
            r->OnReset(m_list.ClearCountersOnReset(), m_list.ClearTimeDataOnReset());
    }
    m_grid->InvalidateAll();
}

int32_t TXmtWindow::SelectionCount() { return m_list.SelectedMsgCount(); }

void TXmtWindow::LoadSendSymbols()
{
    if (sendSymbolsLoader())
        sendSymbolsLoader()(m_list, this);
}

bool TXmtWindow::HasFocus() { return m_grid && m_grid->hasFocus(); }

QMenu *TXmtWindow::BuildContextMenu()
{
    auto *menu = new QMenu(this);
    auto add = [&](const TResStringRec &text, bool enabled, auto slot) {
        QAction *a = menu->addAction(ZentGetResourceString(text));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const bool one = m_list.SelectedMsgCount() == 1 && singleSelection();
    add(XmtWindow_MenuNewMessage, TXmtMessages::HasEditDialog(), [this] { NewMessage(); });
    add(XmtWindow_MenuEditMessage, one && TXmtMessages::HasEditDialog(), [this] { EditMessage(); });
    add(XmtWindow_MenuSend, CanSend(), [this] { Send(); });
    menu->addSeparator();
    add(XmtWindow_MenuTogglePause, CanPause(), [this] { TogglePause(); });
    add(XmtWindow_MenuPauseAll, m_list.RowCount() > 0, [this] { PauseAll(); });
    add(XmtWindow_MenuResumeAll, m_list.RowCount() > 0, [this] { ResumeAll(); });
    add(XmtWindow_MenuClearCounters, HasSelection(), [this] { ClearCountersOfSelection(); });
    menu->addSeparator();
    add(XmtWindow_MenuCopy, HasSelection(), [this] {
        QApplication::clipboard()->setText(m_list.SelectedMsgsText());
    });
    add(XmtWindow_MenuPaste, !QApplication::clipboard()->text().isEmpty(),
        [this] { m_list.PasteText(QApplication::clipboard()->text()); });
    add(XmtWindow_MenuDelete, HasSelection(), [this] { m_list.DeleteSelectedMsgs(); });
    menu->addSeparator();
    add(XmtWindow_MenuLoadSendSymbols, bool(sendSymbolsLoader()), [this] { LoadSendSymbols(); });
    add(XmtWindow_MenuExport, HasExport() && m_list.RowCount() > 0, [this] { Export(); });
    return menu;
}
