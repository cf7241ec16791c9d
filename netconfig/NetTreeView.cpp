/*
 * Adjusts a tree view in its palette, key handling and painting. Enter reaches event() as a
 * shortcut query before keyPressEvent() gets the press; both ask togglesOnEnter(), so the key
 * claimed from the shortcuts is also the one that toggles. Everything else goes to QTreeView.
 */
#include "netconfig/NetTreeView.h"

#include "netconfig/NetConfigTexts.h"

#include <QKeyEvent>
#include <QPainter>

namespace NetConfig {

TNetTreeView::TNetTreeView(QWidget *parent) : QTreeView(parent)
{
    // The tint follows the rows as shown, whatever their depth in the tree.
    setAlternatingRowColors(true);
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, RowTint());
    setPalette(p);
}

QColor TNetTreeView::RowTint() { return QColor(0xED, 0xF3, 0xFE); }

bool TNetTreeView::togglesOnEnter(const QKeyEvent *event) const
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter on the numeric keypad carries KeypadModifier, so that one is let through; with Ctrl,
    // Shift or Alt held the key is left to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QModelIndex current = currentIndex();
    // The current cell may be in another column, while the children are looked up under column 0.
    return current.isValid() && model()->hasChildren(current.siblingAtColumn(0));
}

bool TNetTreeView::event(QEvent *event)
{
    // Enter on an entry with children is the grid's own key, not the
    // window's short cut for the properties.
    if (event->type() == QEvent::ShortcutOverride && togglesOnEnter(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary press instead of
        // triggering a shortcut.
        event->accept();
        return true;
    }
    return QTreeView::event(event);
}

void TNetTreeView::keyPressEvent(QKeyEvent *event)
{
    if (!togglesOnEnter(event)) {
        QTreeView::keyPressEvent(event);
        return;
    }
    const QModelIndex entry = currentIndex().siblingAtColumn(0);
    setExpanded(entry, !isExpanded(entry));
    event->accept();
}

void TNetTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (!model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    const int height = fontMetrics().height() + 4;
    const QRect line(3, 0, viewport()->width() - 3, height);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ZentGetResourceString(Main_NoDevices));
}

} // namespace NetConfig
