// The transmit window's commands: the host's transmit menu (IXmtList), its
// Edit and File commands, the grid's context menu, editing by double click
// and Enter, and the export.
#include "veltrix/connections/ui/XmtWindow.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtSymbolRows.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtWindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Holds the one exporter shared by all transmit windows; it is empty until SetExport is called,
// which HasExport reports.
TXmtWindow::TExport &exporter()
{
    static TXmtWindow::TExport e;
    return e;
}

// Enter on the grid edits the selected row; Ctrl+Up and Ctrl+Down move the
// selected rows (before the grid would move its current cell).
class TGridKeysFilter final : public QObject
{
public:
    // The window is the parent as well as the target, so it owns the filter and the pointer stays
    // valid while the filter is in use.
    explicit TGridKeysFilter(TXmtWindow *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Enter edits the row's data, Shift+Enter the whole row.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Only the Shift bit is tested, so Ctrl+Enter edits the data just as Enter alone
                // does.
                if (key->modifiers() & Qt::ShiftModifier)
                    m_window->EditSelectedMessage();
                else
                    m_window->EditSelectedData();
                // The key is used up even when no single row is selected and the edit did nothing,
                // so the grid never acts on Enter itself.
                return true;
            }
            // The test is for the Ctrl bit, so Ctrl+Shift+Up moves the rows too. Without Ctrl the
            // arrow keys go on to the grid.
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
                (key->modifiers() & Qt::ControlModifier)) {
                m_window->MoveSelection(key->key() == Qt::Key_Up);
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

QString TXmtWindow::GetExportFileName() const
{
    // Each of the three callbacks may be unset, which counts the same as an empty answer.
    QString document = m_documentFileName ? m_documentFileName() : QString();
    if (document.isEmpty()) {
        const QString name = m_documentName ? m_documentName() : QString();
        if (name.isEmpty())
            return {};
        const QString folder = m_newDocumentFolder ? m_newDocumentFolder() : QString();
        // Without a folder the result is a bare file name, which is relative to the current
        // folder.
        if (folder.isEmpty())
            return QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
        document = QDir(folder).filePath(name);
    }
    // Only the last extension is replaced: D:/jobs/Motor.v2.abc becomes D:/jobs/Motor.v2.txt. A
    // document named Motor in the folder D:/jobs gives D:/jobs/Motor.txt.
    const QFileInfo info(document);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".txt"));
}

// A failed export has told the user already; it is only logged.
HRESULT TXmtWindow::Export()
{
    if (!exporter())
        return S_OK;
    try {
        exporter()(m_list, GetExportFileName(), this);
    } catch (const std::exception &e) {
        if (ConnectionsHost().DebugLogEnabled())
            ConnectionsHost().DebugOut(QStringLiteral("XmtWindow.Export"), QString::fromUtf8(e.what()));
    }
    return S_OK;
}

HRESULT TXmtWindow::QueryFileCommandEnabled(int32_t command, bool &enabled)
{
    // The context menu's Export entry uses the same two conditions, so a change here belongs there
    // as well.
    enabled = command == 4 && HasExport() && m_list.RowCount() > 0;
    return S_OK;
}

HRESULT TXmtWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    // An unknown command is answered as disabled with S_OK, not as an error. The commands that act
    // on the whole list need a row, those on the selection a selected one, and Paste a clipboard
    // with text, whether or not that text can be read as messages.
    switch (command) {
    case 1:
    case 12: enabled = m_list.RowCount() > 0; break;
    case 2:
    case 3:
    case 5: enabled = m_list.SelectedMsgCount() > 0; break;
    case 4: enabled = !QApplication::clipboard()->text().isEmpty(); break;
    default: enabled = false; break;
    }
    return S_OK;
}

// Exceptions derived from std::exception end here as a message, so they do not cross the interface
// to the host. The result is S_OK either way, so a caller cannot tell from it that the work
// failed.
HRESULT TXmtWindow::runShowingErrors(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        if (m_showError)
            m_showError(QString::fromUtf8(e.what()));
    }
    return S_OK;
}

HRESULT TXmtWindow::ClearAll()
{
    ClearAllAsked();
    return S_OK;
}

HRESULT TXmtWindow::Copy()
{
    return runShowingErrors([this] {
        const QString text = m_list.SelectedMsgsText();
        // An empty text would wipe what the clipboard holds, so it is not copied.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
}

HRESULT TXmtWindow::Cut()
{
    return runShowingErrors([this] {
        const QString text = m_list.SelectedMsgsText();
        if (text.isEmpty())
            return;
        // The text reaches the clipboard before the rows are deleted, so an error while making it
        // leaves the list whole. If the selection gives no text, nothing is deleted.
        QApplication::clipboard()->setText(text);
        m_list.DeleteSelectedMsgs();
    });
}

HRESULT TXmtWindow::Paste()
{
    m_list.PasteText(QApplication::clipboard()->text());
    return S_OK;
}

HRESULT TXmtWindow::Delete()
{
    return runShowingErrors([this] { m_list.DeleteSelectedMsgs(); });
}

HRESULT TXmtWindow::SelectAll()
{
    return runShowingErrors([this] {
        // The last index is RowCount() - 1, which would be -1 for an empty list.
        if (m_list.RowCount() > 0)
            m_grid->SelectRows(0, m_list.RowCount() - 1);
    });
}

HRESULT TXmtWindow::Home(bool extend)
{
    // Extending the selection to the top is not offered; the plain command selects row 0 alone.
    if (extend)
        return E_NOTIMPL;
    return runShowingErrors([this] {
        if (m_list.RowCount() > 0)
            m_grid->SelectRows(0, 0);
    });
}

// Runs once for each grid that rebuildGrid makes, since these connections end with the grid they
// belong to. The grid must already have its model, because the selection model is connected here.
void TXmtWindow::connectGrid()
{
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu *menu = BuildContextMenu(m_grid->VariableAt(p));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // For a scroll area Qt gives the menu position in viewport coordinates, so the viewport
        // maps it to the screen; the grid itself would be off by its headers and frame.
        menu->popup(m_grid->viewport()->mapToGlobal(p));
    });
    m_grid->installEventFilter(new TGridKeysFilter(this));
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TXmtWindow::SelectionChanged);
}

void TXmtWindow::SelectionChanged()
{
    // The receiver gets a null row when none or several are selected.
    if (m_selectItem)
        m_selectItem(m_list, SingleSelection());
}

HRESULT TXmtWindow::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The static casts matter: each interface is a different base at its own address, and a bare
    // this turned into void* would point to the wrong one. IUnknown is reached through IXmtList,
    // so asking for it gives the same pointer each time. No reference is counted, as AddRef and
    // Release do nothing; the window's life is not governed by them.
    if (iid == iidOf<IXmtList>() || iid == iidOf<IUnknown>())
        *object = static_cast<IXmtList *>(this);
    else if (iid == iidOf<IEditCommands>())
        *object = static_cast<IEditCommands *>(this);
    else if (iid == iidOf<IFileCommands>())
        *object = static_cast<IFileCommands *>(this);
    return *object ? S_OK : E_NOINTERFACE;
}

void TXmtWindow::MoveSelection(bool up)
{
    // A move puts the list in the user's own order, so the header's sort mark has to be brought up
    // to date.
    if (m_list.MoveSelectedRows(up))
        showSortMarks();
}

namespace {

TXmtWindow::TAddToWatch &addToWatch()
{
    static TXmtWindow::TAddToWatch add;
    return add;
}

} // namespace

void TXmtWindow::SetAddToWatch(TAddToWatch add) { addToWatch() = std::move(add); }

// The entries are enabled by the state at the time of the call and do not follow later changes, so
// the menu is to be built afresh each time it is shown.
QMenu *TXmtWindow::BuildContextMenu(const QString &variable)
{
    auto *menu = new QMenu(this);
    auto add = [&](const TResStringRec &text, bool enabled, auto slot) {
        QAction *a = menu->addAction(ZentGetResourceString(text));
        a->setEnabled(enabled);
        // The window is the context object, so the slot is dropped with the window. The slots must
        // not capture the locals of this method, which are gone when an entry is chosen.
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    if (!variable.isEmpty() && addToWatch()) {
        QAction *a = menu->addAction(ZentFormat(XmtWindow_MenuAddVariableToWatchFmt, {variable}));
        a->setObjectName(QStringLiteral("AddVariableToWatchWindow"));
        connect(a, &QAction::triggered, this, [variable] {
            // The hook is tested again because it can be taken away between building the menu and
            // choosing the entry. The variable's name is captured by value for the same delay.
            if (addToWatch())
                addToWatch()(variable);
        });
        menu->addSeparator();
    }
    // This names the window itself, so the slots that capture it by reference remain valid after
    // the method has returned.
    TXmtListCommands &c = *this;
    const bool one = m_list.SelectedMsgCount() == 1 && c.SingleSelection();
    add(XmtWindow_MenuNewMessage, TXmtMessages::HasEditDialog(), [&c] { c.NewMessage(); });
    add(XmtWindow_MenuEditMessage, one && TXmtMessages::HasEditDialog(), [&c] { c.EditSelectedMessage(); });
    add(XmtWindow_MenuEditVariables, c.CanEditSelectedVariables(), [&c] { c.EditSelectedData(); });
    add(XmtWindow_MenuSend, c.CanSendSelection(), [&c] { c.SendSelected(); });
    menu->addSeparator();
    add(XmtWindow_MenuTogglePause, c.HasPeriodicSelection(), [&c] { c.ToggleSelectionPaused(); });
    add(XmtWindow_MenuPauseAll, m_list.RowCount() > 0, [&c] { c.PauseAll(); });
    add(XmtWindow_MenuResumeAll, m_list.RowCount() > 0, [&c] { c.ResumeAll(); });
    add(XmtWindow_MenuClearCounters, c.HasSelection(), [&c] { c.ResetSelectedCounters(); });
    menu->addSeparator();
    add(XmtWindow_MenuCopy, c.HasSelection(), [this] { Copy(); });
    add(XmtWindow_MenuPaste, !QApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
    add(XmtWindow_MenuDelete, c.HasSelection(), [this] { Delete(); });
    menu->addSeparator();
    // Depends only on the symbol rows being available, not on the selection or on the list having
    // rows.
    add(XmtWindow_MenuLoadSendSymbols, XmtSymbolRows::Get() != nullptr, [&c] { c.LoadSendSymbols(); });
    add(XmtWindow_MenuExport, HasExport() && m_list.RowCount() > 0, [this] { Export(); });
    return menu;
}
