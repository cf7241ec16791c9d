/*
 * Shows a list of captions that behave like links. One row at a time is hot, chosen by the mouse
 * over its text or by the arrow keys, and the delegate draws it underlined in another colour.
 * Releasing the mouse on a caption, or pressing Enter on the hot row, emits OnLinkItemClick with
 * the object stored for that row.
 */
#include "symedit/views/LinkedListView.h"

#include "common/controls/ZentColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace symedit {

class TLinkDelegate : public QStyledItemDelegate
{
public:
    explicit TLinkDelegate(TLinkedListView *view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool hot = index.row() == m_view->m_hot;
        QFont f = option.font;
        f.setUnderline(hot);
        p->save();
        p->setFont(f);
        p->setPen(ZentColors::ToQColor(hot ? TLinkedListView::kHotColor : TLinkedListView::kLinkColor));
        // The indent of 2 pixels is matched by the extra 2 in captionAt; change both together.
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data().toString());
        p->restore();
    }

private:
    TLinkedListView *m_view;
};

TLinkedListView::TLinkedListView(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TLinkDelegate(this));
    setMouseTracking(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
}

void TLinkedListView::Add(const QVector<TEntry> &entries, bool sorted)
{
    QVector<TEntry> pairs;
    for (const TEntry &e : entries) {
        void *object = e.second;
        // Equal captions in one call share the object of the first: from (A, p1), (B, p2), (A, p3)
        // both A rows get p1. This comparison is case-sensitive, unlike the sort below.
        for (const TEntry &first : entries)
            if (first.first == e.first) {
                object = first.second;
                break;
            }
        pairs << TEntry{e.first, object};
    }
    if (sorted)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const TEntry &a, const TEntry &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (const TEntry &e : pairs) {
        auto *item = new QListWidgetItem(e.first, this);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(e.second)));
    }
}

void TLinkedListView::ClearItems()
{
    // Reset before the rows go, so that m_hot does not point at a removed row.
    setHot(-1);
    clear();
}

void *TLinkedListView::ObjectAt(int row) const
{
    const QListWidgetItem *it = item(row);
    return it ? reinterpret_cast<void *>(it->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TLinkedListView::setHot(int row)
{
    if (row == m_hot)
        return;
    m_hot = row;
    // With -1 the current row stays where it was; just the hot mark and the hand cursor go.
    if (row >= 0)
        setCurrentRow(row);
    setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

int TLinkedListView::captionAt(const QPoint &p) const
{
    const QModelIndex index = indexAt(p);
    if (!index.isValid())
        return -1;
    const QRect r = visualRect(index);
    // Just the text counts as the link, not the whole row: a 40-pixel caption starting at x 0 is
    // hit from 0 to 42.
    const int width = fontMetrics().horizontalAdvance(index.data().toString()) + 2;
    return p.x() >= r.left() && p.x() <= r.left() + width ? index.row() : -1;
}

void TLinkedListView::mouseMoveEvent(QMouseEvent *event)
{
    setHot(captionAt(event->position().toPoint()));
}

// The base class is not called, so a press selects nothing by itself; the click is reported on
// release.
void TLinkedListView::mousePressEvent(QMouseEvent *event)
{
    if (captionAt(event->position().toPoint()) < 0)
        setHot(-1);
}

void TLinkedListView::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = captionAt(event->position().toPoint());
    if (row >= 0)
        emit OnLinkItemClick(this, ObjectAt(row));
}

void TLinkedListView::keyPressEvent(QKeyEvent *event)
{
    const int n = count();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_hot >= 0)
            emit OnLinkItemClick(this, ObjectAt(m_hot));
        return;
    case Qt::Key_Escape: setHot(-1); return;
    // Up and Down wrap around: with 3 rows, Up from row 0 or from no hot row goes to row 2, and
    // Down from row 2 goes to row 0.
    case Qt::Key_Up:
        if (n > 0)
            setHot(m_hot <= 0 ? n - 1 : m_hot - 1);
        return;
    case Qt::Key_Down:
        if (n > 0)
            setHot(m_hot < 0 || m_hot >= n - 1 ? 0 : m_hot + 1);
        return;
    default: QListWidget::keyPressEvent(event);
    }
}

void TLinkedListView::leaveEvent(QEvent *event)
{
    QListWidget::leaveEvent(event);
    setHot(-1);
}

void TLinkedListView::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Gives keyboard users a starting row, unless the mouse has already made one hot.
    if (m_hot < 0 && count() > 0)
        setHot(0);
}

void TLinkedListView::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    setHot(-1);
}

void TLinkedListView::resizeEvent(QResizeEvent *event) { QListWidget::resizeEvent(event); }

} // namespace symedit
