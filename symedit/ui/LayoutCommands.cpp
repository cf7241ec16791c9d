/*
 * Connects the window's layout actions with the bit grid: bringing the selected item to the front
 * or back, inverting the bit index and opening the popup menu. Selection signals from the grid
 * lead to SelectionChanged, which sets the actions' states and then the ribbon's. The grid is
 * fetched from the form at each use and checked for null.
 */
#include "symedit/ui/LayoutCommands.h"

#include "symedit/ui/FrmMain.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/GlobalMisc.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMouseEvent>

namespace symedit {

TLayoutCommands::TLayoutCommands(TMainForm &form, QObject *parent) : QObject(parent), m_form(form)
{
    // An action the form does not have is skipped. The actions are connected before the grid is
    // looked up, so they are wired even if there is no grid.
    if (QAction *a = form.Action(QStringLiteral("Layout_BringToFront")))
        connect(a, &QAction::triggered, this, &TLayoutCommands::BringToFront);
    if (QAction *a = form.Action(QStringLiteral("Layout_SendToBack")))
        connect(a, &QAction::triggered, this, &TLayoutCommands::SendToBack);
    if (QAction *a = form.Action(QStringLiteral("Layout_InvertBitIndex")))
        connect(a, &QAction::triggered, this, &TLayoutCommands::InvertBitIndex);
    TzentBitGrid *host = form.LayoutGrid();
    if (!host)
        return;
    TCustomBitGrid *grid = host->Grid();
    connect(grid, &TCustomBitGrid::OnItemSelected, this, &TLayoutCommands::SelectionChanged);
    connect(grid, &TCustomBitGrid::SelectionShown, this, &TLayoutCommands::SelectionChanged);
    // The grid lets the right button pass; the window chooses the band the popup acts on.
    grid->viewport()->installEventFilter(this);
}

void TLayoutCommands::BringToFront()
{
    if (TzentBitGrid *host = m_form.LayoutGrid())
        host->Grid()->BringToFront(host->Grid()->Selected());
}

void TLayoutCommands::SendToBack()
{
    if (TzentBitGrid *host = m_form.LayoutGrid())
        host->Grid()->SendToBack(host->Grid()->Selected());
}

void TLayoutCommands::InvertBitIndex(bool checked)
{
    m_form.Misc().SetLayoutBitIndex(checked ? 1 : 0);
    // The setting lives outside the grid, so a repaint is requested to show the new numbering.
    if (TzentBitGrid *host = m_form.LayoutGrid())
        host->Grid()->viewport()->update();
}

void TLayoutCommands::SelectionChanged()
{
    TzentBitGrid *host = m_form.LayoutGrid();
    const bool selected = host && host->Grid()->Selected();
    for (const char *name : {"Layout_BringToFront", "Layout_SendToBack"})
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(selected);
    // Has to follow the loop, because the ribbon takes its states from the actions.
    m_form.SyncRibbonFromActions();
}

bool TLayoutCommands::eventFilter(QObject *watched, QEvent *event)
{
    TzentBitGrid *host = m_form.LayoutGrid();
    if (!host || watched != host->Grid()->viewport())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The press comes before the context menu event, so the item under the mouse is selected
        // and the actions are up to date when the popup opens. The press itself is passed on.
        host->Grid()->SetSelected(host->Grid()->GetVarItemAt(p.x(), p.y()));
        SelectionChanged();
    } else if (event->type() == QEvent::ContextMenu) {
        m_form.ShowContextPopup(CmdContextPopupLayoutMenu, static_cast<QContextMenuEvent *>(event)->globalPos());
        // The event is used up here, so the grid does not handle it as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace symedit
