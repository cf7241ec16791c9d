/*
 * Two stacked arrow buttons step a bounded integer and mirror it in an associated edit. Setters
 * and clicks store a clamped position and pass it on through showPosition; only Click emits this
 * class's signals.
 */
#include "common/controls/ZentUpDown.h"

#include "common/controls/ZentEdit.h"

#include <QToolButton>
#include <QVBoxLayout>

TzentUpDown::TzentUpDown(QWidget *parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was, usually in the field.
        b->setFocusPolicy(Qt::NoFocus);
        // The arrows share the height of the field beside them, however small.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->setMinimumSize(0, 0);
        layout->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { Click(btNext); });
    connect(m_down, &QToolButton::clicked, this, [this] { Click(btPrev); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TzentUpDown::sizeHint() const
{
    const int h = m_associate ? m_associate->sizeHint().height() : 22;
    return QSize(17, h);
}

void TzentUpDown::SetAsInteger(int position)
{
    m_position = qBound(m_min, position, m_max);
    showPosition();
}

void TzentUpDown::SetRange(int min, int max)
{
    // Reversed bounds are swapped, and the position is then clamped to the new range.
    m_min = qMin(min, max);
    m_max = qMax(min, max);
    SetAsInteger(m_position);
}

void TzentUpDown::SetAssociate(TzentEdit *edit)
{
    m_associate = edit;
    updateGeometry();
    // The edit takes over the position; its own value is not read.
    showPosition();
}

void TzentUpDown::showPosition()
{
    if (m_associate)
        m_associate->SetAsInteger(m_position);
}

void TzentUpDown::Click(TUDBtnType button)
{
    // The sum is formed in long long, so a position near the int limits does not wrap before the
    // clamp: 95 plus 10 with a maximum of 100 gives 100.
    const long long next = (long long)m_position + (button == btNext ? m_increment : -m_increment);
    m_position = int(qBound((long long)m_min, next, (long long)m_max));
    showPosition();
    // The signals follow even when a limit kept the position unchanged.
    emit OnClick(button);
    emit OnChanged();
    if (m_associate)
        emit m_associate->OnUpdate(this);
}
