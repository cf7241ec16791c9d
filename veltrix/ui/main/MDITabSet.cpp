#include "veltrix/ui/main/MDITabSet.h"

#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int kStripHeight = 28;
constexpr int kTabHeight = 23;
constexpr int kIconSize = 16;

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

} // namespace

TMDITabSet::TMDITabSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MDITabSet"));
    setMouseTracking(true);
    setFixedHeight(kStripHeight);
    m_menu = new QMenu(this);
    m_activeFiles = new QToolButton(this);
    m_activeFiles->setObjectName(QStringLiteral("ActiveFilesButton"));
    m_activeFiles->setAutoRaise(true);
    m_activeFiles->setArrowType(Qt::DownArrow);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setAutoRaise(true);
    m_close->setText(QStringLiteral("\u2715"));
    connect(m_activeFiles, &QToolButton::clicked, this, &TMDITabSet::showActiveFiles);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_model.TabIndex() >= 0)
            emit CloseTab(m_model.TabIndex());
    });
    m_model.onSelected = [this](int index, bool byUser) { emit TabSelected(index, byUser); };
    updateButtons();
}

QSize TMDITabSet::sizeHint() const
{
    return {400, kStripHeight};
}

void TMDITabSet::SetImages(const QList<QIcon> &images)
{
    m_images = images;
    TabsChanged();
}

int TMDITabSet::AddImage(const QIcon &icon)
{
    m_images << icon;
    return int(m_images.size()) - 1;
}

void TMDITabSet::SetStyle(TMDITabSetStyle style)
{
    if (style == m_model.Style())
        return;
    m_model.SetStyle(style);
    TabsChanged();
}

void TMDITabSet::SetButtonHints(const QString &activeFiles, const QString &close)
{
    m_activeFiles->setToolTip(activeFiles);
    m_close->setToolTip(close);
}

void TMDITabSet::TabsChanged()
{
    relayout();
    updateButtons();
    update();
}

int TMDITabSet::startMargin() const
{
    return m_model.Style() == stVS2010 || m_model.Style() == stVS2012 ? 0 : 7;
}

int TMDITabSet::endMargin() const
{
    return 8 + 2 * 16;
}

QColor TMDITabSet::background() const
{
    switch (m_model.Style()) {
    case stNone: return palette().color(QPalette::Window);
    case stVS2008: return rgb(233, 236, 250);
    default: return rgb(43, 59, 88);
    }
}

QColor TMDITabSet::gradient() const
{
    switch (m_model.Style()) {
    case stNone: return palette().color(QPalette::Window);
    case stVS2008: return rgb(244, 247, 252);
    default: return rgb(43, 59, 88);
    }
}

void TMDITabSet::relayout()
{
    QFont bold = font();
    const bool classic = m_model.Style() == stNone || m_model.Style() == stVS2008;
    bold.setBold(classic);
    const QFontMetrics normal(font()), selected(bold);
    m_model.Layout([&](const QString &text, bool isSelected) {
        return (isSelected ? selected : normal).horizontalAdvance(text);
    }, kIconSize, int(m_images.size()), width(), height(), kTabHeight, startMargin(), endMargin());
}

void TMDITabSet::updateButtons()
{
    const bool any = m_model.Count() > 0;
    m_activeFiles->setEnabled(any);
    m_close->setEnabled(any);
    // The overflow look tells that some tabs are only in the drop-down.
    m_activeFiles->setArrowType(m_model.HasHiddenTabs() ? Qt::RightArrow : Qt::DownArrow);
    m_activeFiles->setGeometry(width() - 36, 6, 16, 18);
    m_close->setGeometry(width() - 20, 6, 16, 18);
}

void TMDITabSet::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    TabsChanged();
}

void TMDITabSet::paintEvent(QPaintEvent *)
{
    relayout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (background() == gradient()) {
        p.fillRect(rect(), background());
    } else {
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, background());
        g.setColorAt(1, gradient());
        p.fillRect(rect(), g);
    }
    // Unselected tabs first, so that the selected one lies on top.
    for (int i = 0; i < m_model.VisibleCount(); ++i)
        if (i != m_model.TabIndex())
            paintTab(p, i);
    if (m_model.TabIndex() >= 0 && m_model.TabIndex() < m_model.VisibleCount())
        paintTab(p, m_model.TabIndex());
    updateButtons();
}

void TMDITabSet::paintTab(QPainter &p, int index)
{
    const TMDITab &tab = m_model.Tab(index);
    const bool selected = index == m_model.TabIndex();
    const bool hot = index == m_hotTab && !selected;
    const TMDITabSetStyle style = m_model.Style();
    const bool classic = style == stNone || style == stVS2008;
    QRect r = m_model.TabRect(index);
    const int padding = m_model.Padding();

    if (classic) {
        if (!selected)
            r.adjust(0, 2, 0, 0);
        QPainterPath shape;
        const bool slanted = selected || index == 0;
        shape.moveTo(r.left() - (slanted ? (selected ? 8 : 7) : 0), r.bottom());
        shape.lineTo(r.left() + (slanted ? 0 : 0), r.top() + 6);
        shape.lineTo(r.left() + 3, r.top() + 2);
        shape.lineTo(r.left() + 9, r.top());
        shape.lineTo(r.right() - 3, r.top());
        shape.lineTo(r.right() - 1, r.top() + 2);
        shape.lineTo(r.right(), r.bottom());
        shape.closeSubpath();
        QLinearGradient fill(0, r.top(), 0, r.bottom());
        if (selected) {
            fill.setColorAt(0, rgb(252, 253, 254));
            fill.setColorAt(1, rgb(210, 230, 250));
        } else if (hot) {
            fill.setColorAt(0, rgb(247, 252, 254));
            fill.setColorAt(1, rgb(129, 208, 241));
        } else {
            fill.setColorAt(0, rgb(236, 245, 252));
            fill.setColorAt(1, rgb(152, 180, 210));
        }
        p.fillPath(shape, fill);
        p.setPen(selected || hot ? rgb(105, 161, 191) : palette().color(QPalette::Dark));
        p.drawPath(shape);
        p.setPen(selected ? rgb(210, 230, 250) : rgb(105, 161, 191));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    } else if (selected) {
        if (style == stVS2010) {
            const int mid = r.top() + r.height() / 2 + 1;
            QLinearGradient upper(0, r.top(), 0, mid);
            upper.setColorAt(0, rgb(255, 252, 242));
            upper.setColorAt(1, rgb(255, 243, 207));
            p.fillRect(QRect(r.left(), r.top(), r.width(), mid - r.top()), upper);
            p.fillRect(QRect(r.left(), mid, r.width(), r.bottom() - mid + 1), rgb(255, 232, 166));
            p.setPen(rgb(86, 98, 119));
            p.drawPoint(r.topLeft());
            p.drawPoint(r.topRight());
        } else {
            p.fillRect(r, rgb(255, 240, 208));
        }
    } else if (hot) {
        if (style == stVS2010) {
            QLinearGradient inner(0, r.top(), 0, r.bottom());
            inner.setColorAt(0, rgb(111, 119, 118));
            inner.setColorAt(1, rgb(79, 95, 116));
            p.fillRect(r, inner);
            p.setPen(rgb(155, 167, 183));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else {
            p.fillRect(r, rgb(75, 92, 116));
        }
    } else {
        const bool nextMarked = index + 1 == m_model.TabIndex() || index + 1 == m_hotTab;
        if (!nextMarked) {
            p.setPen(rgb(76, 106, 156));
            p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
        }
    }

    QRect content = r.adjusted(padding + 2, classic ? 3 : 0, 0, 0);
    if (tab.imageIndex >= 0 && tab.imageIndex < m_images.size()) {
        const QRect icon(content.left(), content.top() + (content.height() - kIconSize) / 2, kIconSize, kIconSize);
        if (content.contains(icon)) {
            m_images[tab.imageIndex].paint(&p, icon);
            content.setLeft(icon.right() + 1 + padding);
        }
    } else if (!classic) {
        content.setLeft(content.left() + 1);
    }
    QFont f = font();
    f.setBold(selected && classic);
    p.setFont(f);
    p.setPen(selected || classic ? Qt::black : Qt::white);
    const QString text = QFontMetrics(f).elidedText(tab.text, Qt::ElideRight, content.width());
    p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

void TMDITabSet::mousePressEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    const int index = m_model.TabAtPos(pt);
    if (e->button() == Qt::LeftButton) {
        m_pressedTab = index;
        m_pressX = pt.x();
        m_oldTabID = m_model.SelectedTab() ? m_model.SelectedTab()->identity : 0;
        if (index >= 0) {
            if (index == m_model.TabIndex())
                emit SelectedTabClicked(0);
            m_hotTab = -1;
            m_model.SetTabIndexNoEvent(index);
            update();
        }
    } else if (e->button() == Qt::RightButton && index >= 0) {
        if (index == m_model.TabIndex())
            emit SelectedTabClicked(1);
        m_model.SetTabIndex(index);
        update();
        emit ContextPopup(index, e->globalPosition().toPoint());
    } else if (e->button() == Qt::MiddleButton && index >= 0) {
        if (index == m_model.TabIndex())
            emit SelectedTabClicked(2);
        if (m_middleCloses)
            emit CloseTab(index);
    }
}

void TMDITabSet::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    if (m_pressedTab < 0) {
        const int index = m_model.TabAtPos(pt);
        const int hot = index == m_model.TabIndex() ? -1 : index;
        if (hot != m_hotTab) {
            m_hotTab = hot;
            update();
        }
        if (index != m_mouseOverTab) {
            m_mouseOverTab = index;
            emit MouseOverTab(index);
        }
        return;
    }
    if (std::abs(pt.x() - m_pressX) > 19) {
        setCursor(Qt::DragMoveCursor);
        const int target = m_model.TabAtPos(pt, 10);
        if (target >= 0 && target != m_pressedTab) {
            m_model.Move(m_pressedTab, target);
            m_model.SetTabIndexNoEvent(target);
            m_pressedTab = target;
            update();
        }
    }
}

void TMDITabSet::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    unsetCursor();
    const bool pressed = m_pressedTab >= 0;
    m_pressedTab = -1;
    const TMDITab *now = m_model.SelectedTab();
    if (pressed && now && now->identity != m_oldTabID)
        emit TabSelected(m_model.TabIndex(), true);
}

void TMDITabSet::leaveEvent(QEvent *)
{
    if (m_hotTab >= 0) {
        m_hotTab = -1;
        update();
    }
    if (m_mouseOverTab != -1) {
        m_mouseOverTab = -1;
        emit MouseOverTab(-1);
    }
}

void TMDITabSet::showActiveFiles()
{
    m_model.BringSelectedIntoView();
    update();
    if (m_model.Count() == 0)
        return;
    m_menu->clear();
    for (int index : m_model.ActiveFilesOrder()) {
        const TMDITab &tab = m_model.Tab(index);
        QAction *item = m_menu->addAction(tab.text);
        if (tab.imageIndex >= 0 && tab.imageIndex < m_images.size())
            item->setIcon(m_images[tab.imageIndex]);
        item->setCheckable(true);
        item->setChecked(index == m_model.TabIndex());
        const quint64 identity = tab.identity;
        connect(item, &QAction::triggered, this, [this, identity] {
            for (int i = 0; i < m_model.Count(); ++i)
                if (m_model.Tab(i).identity == identity) {
                    m_model.SetTabIndexFromUser(i);
                    update();
                }
        });
    }
    m_menu->popup(mapToGlobal(QPoint(m_activeFiles->x(), height())));
}
