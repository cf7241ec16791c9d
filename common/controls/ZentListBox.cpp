/*
 * Draws list rows with an optional colour swatch and reports selection changes together with the
 * previous row. The delegate asks ItemData for each row it paints, so the owner's callback decides
 * swatch, colour and text. Changes of the current row pass through selectionMoved, which compares
 * them with m_oldItemIndex; deletion mutes it and resets that index. Objects are kept as pointers
 * in the item data and are freed by the destructor or DeleteSelectedObject.
 */
#include "common/controls/ZentListBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int ObjectRole = Qt::UserRole + 41;

class TListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit TListBoxDelegate(TzentListBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        bool swatch = true;
        TColor color = ZentColors::clRed;
        QString text;
        m_box->ItemData(index.row(), swatch, color, text);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        p->save();
        p->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        if (swatch) {
            p->setPen(Qt::black);
            p->setBrush(ZentColors::ToQColor(color));
            // A one-pixel pen draws the outline one pixel beyond the rectangle's width and height,
            // hence the -1.
            p->drawRect(TzentListBox::SwatchRect(option.rect).adjusted(0, 0, -1, -1));
        }
        p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        p->drawText(TzentListBox::TextRect(option.rect, swatch), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    text);
        p->restore();
    }

private:
    TzentListBox *m_box;
};

} // namespace

TzentListBox::TzentListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TListBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &TzentListBox::selectionMoved);
    applyLook();
}

TzentListBox::~TzentListBox()
{
    // The items hold bare pointers, so the objects are freed here, while the base class still has
    // its items.
    for (int i = 0; i < count(); ++i)
        delete Object(i);
}

QRect TzentListBox::SwatchRect(const QRect &item)
{
    // Both corner points belong to the rectangle: an item at left 0 gets a swatch over columns 2
    // to 17, and its text starts at 22.
    return QRect(QPoint(item.left() + 2, item.top() + 1), QPoint(item.left() + 17, item.bottom() - 1));
}

QRect TzentListBox::TextRect(const QRect &item, bool swatch) { return item.adjusted(swatch ? 22 : 2, 0, 0, 0); }

void TzentListBox::ItemData(int index, bool &drawColorBox, TColor &color, QString &text) const
{
    drawColorBox = true;
    color = ZentColors::clRed;
    const QListWidgetItem *entry = item(index);
    text = entry ? entry->text() : QString();
    if (m_onGetData)
        m_onGetData(index, drawColorBox, color, text);
}

void TzentListBox::SetBorderColor(TColor color)
{
    m_borderColor = color;
    applyLook();
}

void TzentListBox::SetViewStyle(TzentViewStyle style)
{
    m_viewStyle = style;
    applyLook();
}

// The flat style: a two-pixel frame, outside in the button face, inside in
// the border colour; the ground follows the enabled state.
void TzentListBox::applyLook()
{
    const QColor ground = ZentColors::ToQColor(isEnabled() ? ZentColors::clWindow : ZentColors::clBtnFace);
    QString sheet = QStringLiteral("QListWidget { background: %1;").arg(ground.name());
    if (m_viewStyle == vsNET)
        sheet += QStringLiteral(" border: 1px solid %1; padding: 0px; outline: 1px solid %2;")
                     .arg(ZentColors::ToQColor(m_borderColor).name(), ZentColors::ToQColor(ZentColors::clBtnFace).name());
    setStyleSheet(sheet + QStringLiteral(" }"));
    update();
}

void TzentListBox::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyLook();
}

void TzentListBox::AddObject(const QString &text, QObject *object)
{
    auto *entry = new QListWidgetItem(text, this);
    entry->setData(ObjectRole, QVariant::fromValue(object));
}

QObject *TzentListBox::Object(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(ObjectRole).value<QObject *>() : nullptr;
}

void TzentListBox::selectionMoved(int index)
{
    // Removing a row can move the current row, which must not be reported while DeleteString runs.
    // The second test drops the repeated call from SetItemIndex.
    if (m_deleting || index == m_oldItemIndex)
        return;
    const int old = m_oldItemIndex;
    m_oldItemIndex = index;
    emit OnChange(this, old);
}

void TzentListBox::SetItemIndex(int index)
{
    setCurrentRow(index);
    // Usually the signal has already done this and the call returns early. It counts when the row
    // was current already but DeleteString had reset m_oldItemIndex to -1: no signal comes then,
    // yet OnChange must be emitted.
    selectionMoved(currentRow());
}

void TzentListBox::SelectLast() { SetItemIndex(count() - 1); }

void TzentListBox::DeleteString(int index)
{
    m_deleting = true;
    delete takeItem(index);
    m_deleting = false;
    m_oldItemIndex = -1;
}

void TzentListBox::DeleteSelectedObject()
{
    const int index = currentRow();
    if (count() == 0 || index < 0)
        return;
    // Fetched first, because DeleteString destroys the entry holding the pointer and leaves the
    // object itself alone.
    QObject *object = Object(index);
    DeleteString(index);
    delete object;
    // With three rows, deleting row 2 selects row 1, while deleting row 0 selects the new row 0.
    if (count() > 0)
        SetItemIndex(qMin(index, count() - 1));
}
