#pragma once
// TLinkedListView: a read-only list that shows texts like hyperlinks (the places where a signal
// or a value table is used) and reports a click on an entry with the entry's object.

#include <QListWidget>
#include <QPair>
#include <QVector>

namespace symedit {

class TLinkedListView : public QListWidget
{
    Q_OBJECT
public:
    explicit TLinkedListView(QWidget *parent = nullptr);

    using TEntry = QPair<QString, void *>;
    // Each text with its object (the object of the first entry with that text); sorted by the
    // text without regard to case when asked.
    void Add(const QVector<TEntry> &entries, bool sorted);
    void ClearItems();
    // The hot (underlined) entry; -1 when none.
    int HotIndex() const { return m_hot; }
    void *ObjectAt(int row) const;

    // Colours of the entries (0xBBGGRR): the hot one and the others.
    static constexpr unsigned kHotColor = 0x1881FF;
    static constexpr unsigned kLinkColor = 0xA58261;

signals:
    void OnLinkItemClick(symedit::TLinkedListView *sender, void *object);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TLinkDelegate;
    void setHot(int row);
    // The row whose caption lies under the point; -1 beside every caption.
    int captionAt(const QPoint &p) const;

    int m_hot = -1;
};

} // namespace symedit
