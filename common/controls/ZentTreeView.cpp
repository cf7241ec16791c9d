/*
 * Extends a tree widget with controlled row heights, a signal when the top row changes, and label
 * editing that can be refused. The delegate serves the editor: createEditor registers it with the
 * tree, setEditorData fills in a preset text, and setModelData asks commitLabel before it writes.
 * On a refusal commitLabel schedules EditLabel with the rejected text, which travels through
 * m_presetText into the next editor. Top-row changes are found by comparing the item at the
 * viewport's corner after scrolling, expanding, wheel events and changes of the current item.
 */
#include "common/controls/ZentTreeView.h"

#include "common/controls/CachedTextDelegate.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

class ZentTreeViewDelegate : public TCachedTextDelegate
{
public:
    explicit ZentTreeViewDelegate(TzentTreeView *tree) : TCachedTextDelegate(tree), m_tree(tree) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_tree->m_keepTextLayouts)
            TCachedTextDelegate::paint(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            m_tree->editorOpened(edit);
        return w;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (edit && !m_tree->m_presetText.isNull()) {
            // The preset is used up here, so a later edit started without EditLabel loads the
            // model's text.
            edit->setText(std::exchange(m_tree->m_presetText, QString()));
            edit->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        QTreeWidgetItem *node = m_tree->itemFromIndex(index);
        if (!edit || !node) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        if (edit->text() == node->text(index.column()))
            return; // no new text: nothing to decide
        // On a refusal the model keeps the old text; commitLabel has already arranged for the
        // editor to reopen.
        if (!m_tree->commitLabel(node, edit->text()))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
        // Emitted after the write, so a handler reads the new label from the node.
        emit m_tree->OnAfterEdited(m_tree, node);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // EffectiveItemHeight gives -1 for the default, and then the height from the base delegate
        // stands.
        if (m_tree->EffectiveItemHeight() > 0)
            s.setHeight(m_tree->EffectiveItemHeight());
        return s;
    }

private:
    TzentTreeView *m_tree;
};

TzentTreeView::TzentTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new ZentTreeViewDelegate(this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TzentTreeView::checkTopItem);
    connect(this, &QTreeWidget::currentItemChanged, this, &TzentTreeView::checkTopItem);
    connect(this, &QTreeWidget::itemExpanded, this, &TzentTreeView::checkTopItem);
}

QTreeWidgetItem *TzentTreeView::TopItem() const { return itemAt(QPoint(1, 1)); }

void TzentTreeView::checkTopItem()
{
    QTreeWidgetItem *top = TopItem();
    // The remembered pointer is only compared, never dereferenced.
    if (top != m_lastTop) {
        m_lastTop = top;
        emit OnChangeTopItem();
    }
}

bool TzentTreeView::event(QEvent *event)
{
    const bool result = QTreeWidget::event(event);
    if (event->type() == QEvent::Wheel)
        checkTopItem();
    if (event->type() == QEvent::Paint && m_viewStyle == vsNET) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Button));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    return result;
}

void TzentTreeView::SetItemHeight(int height)
{
    m_itemHeight = height;
    // With one fixed height the view need not measure each row; with the default height rows may
    // differ.
    setUniformRowHeights(height > 0);
    scheduleDelayedItemsLayout();
}

void TzentTreeView::SetNonEvenItemHeight(bool on)
{
    m_nonEvenItemHeight = on;
    scheduleDelayedItemsLayout();
}

int TzentTreeView::EffectiveItemHeight() const
{
    if (m_itemHeight <= 0)
        return -1;
    // Clearing the lowest bit rounds an odd height down, 21 to 20. Heights below 2 are left alone,
    // because 1 would become 0.
    return m_nonEvenItemHeight || m_itemHeight < 2 ? m_itemHeight : m_itemHeight & ~1;
}

void TzentTreeView::SetScrollBars(TScrollBars bars)
{
    m_scrollBars = bars;
    setVerticalScrollBarPolicy(bars == sbNone ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(bars == sbBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TzentTreeView::SetViewStyle(TzentViewStyle style)
{
    m_viewStyle = style;
    if (style == vsNET) {
        setFrameShape(QFrame::NoFrame);
        // The margins leave room for the two one-pixel rectangles that event() draws around the
        // viewport.
        setViewportMargins(2, 2, 2, 2);
    } else {
        setFrameShape(QFrame::StyledPanel);
        setViewportMargins(0, 0, 0, 0);
    }
    update();
}

void TzentTreeView::editorOpened(QLineEdit *editor)
{
    // Held in a QPointer, which turns null when the editor is deleted, so LabelEditor then reports
    // none.
    m_editor = editor;
    if (m_maxEditLength > 0)
        editor->setMaxLength(m_maxEditLength);
}

bool TzentTreeView::commitLabel(QTreeWidgetItem *node, const QString &text)
{
    // Taken before the owner is asked: while it tells a refusal (its message
    // box runs the event loop) the tree may be rebuilt and the node go.
    const QPersistentModelIndex row(indexFromItem(node));
    // The handler writes its answer into this local through the pointer, so it must decide while
    // the signal runs. With no handler the text is accepted.
    EditDecision decision;
    emit OnBeforeEdited(this, node, text, &decision);
    if (!decision.Accept) {
        // Reopen once the current editor has closed, if the node is still there.
        QTimer::singleShot(0, this, [this, row, text] {
            if (QTreeWidgetItem *still = itemFromIndex(row))
                EditLabel(still, text);
        });
        return false;
    }
    return true;
}

void TzentTreeView::EditLabel(QTreeWidgetItem *node, const QString &text)
{
    if (!node)
        return;
    // setEditorData takes a null preset for no preset, so a null text is replaced by a non-null
    // one. This must happen before editItem, which creates and fills the editor.
    m_presetText = text.isNull() ? QString(QLatin1String("")) : text;
    setCurrentItem(node);
    // editItem opens no editor on an item without the editable flag.
    if (!(node->flags() & Qt::ItemIsEditable))
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    editItem(node, 0);
}
