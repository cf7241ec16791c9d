#pragma once

// An item delegate that keeps the laid-out text of the cells it painted: a list or tree repaints
// its visible rows whenever its content or selection changes, and shaping each cell's text again
// took most of the time of showing a node. Cells that show the same
// text in the same space (units, types, lengths, "-" repeat down a column and from node to
// node) are drawn from the kept layout; the look is the style's own.

#include <QStyledItemDelegate>

#include <memory>

class TCachedTextDelegate : public QStyledItemDelegate
{
public:
    explicit TCachedTextDelegate(QObject *parent = nullptr);
    ~TCachedTextDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Layouts made, and drawn from the kept ones (for tests).
    int LayoutsMade() const { return m_made; }
    int LayoutsReused() const { return m_reused; }

private:
    struct TLaidOut;
    class TLayouts;

    const TLaidOut &laidOut(const QStyleOptionViewItem &option, const QString &text, const QRect &textRect) const;

    std::unique_ptr<TLayouts> m_layouts;
    mutable int m_made = 0;
    mutable int m_reused = 0;
};
