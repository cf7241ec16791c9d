/*
 * Turns the top row of a view into a number and back by counting rows depth first. Position and
 * Restore share the same walk, so a number from one fits the other as long as the tree keeps its
 * shape.
 */
#include "packages/toolwindows/TreeTopRow.h"

#include <QTreeView>

#include <functional>

namespace {

// Visits every row of the model in display order until visit answers true;
// returns the row it stopped at.
QModelIndex walk(const QAbstractItemModel *model, const std::function<bool(const QModelIndex &)> &visit)
{
    if (!model)
        return {};
    std::function<QModelIndex(const QModelIndex &)> below = [&](const QModelIndex &parent) -> QModelIndex {
        for (int r = 0, n = model->rowCount(parent); r < n; ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            // The parent is visited before its children, which gives display order.
            if (visit(i))
                return i;
            if (const QModelIndex found = below(i); found.isValid())
                return found;
        }
        return {};
    };
    return below(QModelIndex());
}

} // namespace

namespace TreeTopRow {

int Position(const QTreeView *view)
{
    const QModelIndex top = view->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return -1;
    // The walk visits column 0 only, so a hit in another column would never compare equal.
    const QModelIndex topRow = top.siblingAtColumn(0);
    int position = 0;
    const QModelIndex found = walk(view->model(), [&](const QModelIndex &i) {
        if (i == topRow)
            return true;
        ++position;
        return false;
    });
    return found.isValid() ? position : -1;
}

bool Restore(QTreeView *view, int position)
{
    if (position < 0)
        return false;
    int left = position;
    // Counts down to the wanted row: position 2 passes two rows and stops at the third. If the
    // rows run out first, the result is invalid.
    const QModelIndex target = walk(view->model(), [&](const QModelIndex &) { return left-- == 0; });
    if (!target.isValid())
        return false;
    view->scrollTo(target, QAbstractItemView::PositionAtTop);
    return true;
}

} // namespace TreeTopRow
