/*
 * Lays out, paints and operates a row of document tabs in four styles. Setters only mark the
 * layout stale through m_recalc; Recalculate rebuilds rectangles and the visible count when
 * painting or hit testing next needs them. Tabs that do not fit are not drawn, and selecting one
 * moves it to the front. OnChange tells of changes to the tab list or the visible count, OnSelect
 * of a new selection. A left click selects silently on press and reports on release, so that
 * dragging can reorder tabs in between.
 */
#include "common/controls/ZentMDITabSet.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <stdexcept>
#include <utility>

TzentMDITabSet::TzentMDITabSet(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFixedHeight(28);
    Color = palette().color(QPalette::Base);
    ColorGradient = palette().color(QPalette::Button);
}

int TzentMDITabSet::AddTab(const QString &text, void *data)
{
    TzentMDITab t;
    t.Text = text;
    t.Data = data;
    // Ids are handed out in rising order and stay with the tab when it moves, unlike its index.
    t.Id = m_nextId++;
    m_tabs.push_back(t);
    // A new tab counts as visible until the next paint, so it can be selected at once.
    ++m_visibleTabs;
    Changed();
    return Count() - 1;
}

void TzentMDITabSet::RemoveTab(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_tabs.erase(m_tabs.begin() + index);
    Changed();
}

void TzentMDITabSet::MoveTab(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    // Copied before the erase; `to` is the index the tab has afterwards. Moving 0 to 2 turns A B C
    // into B C A.
    const TzentMDITab t = m_tabs[size_t(from)];
    m_tabs.erase(m_tabs.begin() + from);
    m_tabs.insert(m_tabs.begin() + to, t);
    Changed();
}

void TzentMDITabSet::SetTabText(int index, const QString &text)
{
    if (index < 0 || index >= Count())
        return;
    m_tabs[size_t(index)].Text = text;
    m_recalc = true;
    update();
}

void TzentMDITabSet::SetTabImages(int index, int imageIndex, int selectedImageIndex)
{
    if (index < 0 || index >= Count())
        return;
    m_tabs[size_t(index)].ImageIndex = imageIndex;
    m_tabs[size_t(index)].SelectedImageIndex = selectedImageIndex;
    m_recalc = true;
    update();
}

void TzentMDITabSet::SetImages(std::vector<QPixmap> images)
{
    m_images = std::move(images);
    m_recalc = true;
    update();
}

const QPixmap *TzentMDITabSet::Image(int index) const
{
    // An index outside the list, such as -1, simply means no image.
    return index >= 0 && index < int(m_images.size()) ? &m_images[size_t(index)] : nullptr;
}

int TzentMDITabSet::Find(const QString &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[size_t(i)].Text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TzentMDITabSet::FindData(const void *data) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[size_t(i)].Data == data)
            return i;
    return -1;
}

void TzentMDITabSet::Changed()
{
    m_recalc = true;
    // Keeps the selection inside the list: with index 2 of three tabs, removing one gives 1, and
    // removing the last remaining tab gives -1. An index of -1 stays -1, so adding a tab does not
    // select it.
    if (m_tabIndex >= Count())
        m_tabIndex = Count() - 1;
    update();
    if (OnChange)
        OnChange(this);
}

void TzentMDITabSet::Select(int index, bool fireEvent)
{
    // A selected tab that no longer fits does not return here; it goes on to be moved to the
    // front.
    if (index == m_tabIndex && index >= 0 && index < m_visibleTabs)
        return;
    // -1 is allowed and clears the selection.
    if (index < -1 || index >= Count())
        throw std::out_of_range("Tab index out of bounds");
    if (index >= m_visibleTabs) {
        // Beyond the drawn tabs: it moves to the front, where it is seen.
        const TzentMDITab t = m_tabs[size_t(index)];
        // With A B C D E and three visible, selecting index 4 gives E A B C D and index 0.
        m_tabs.erase(m_tabs.begin() + index);
        m_tabs.insert(m_tabs.begin(), t);
        index = 0;
    }
    m_tabIndex = index;
    // The selected tab can have a bold font and changes its neighbour's width, so a new selection
    // needs a new layout.
    m_recalc = true;
    update();
    if (fireEvent && OnSelect)
        OnSelect(this);
}

void TzentMDITabSet::SetTabIndex(int index) { Select(index, true); }
void TzentMDITabSet::SetTabIndexNoEvent(int index) { Select(index, false); }

void TzentMDITabSet::SelectNext()
{
    if (Count() == 0)
        throw std::out_of_range("Tab index out of bounds");
    // Wraps round: from index 2 of three tabs to 0. With nothing selected, -1 + 1 also gives the
    // first tab.
    SetTabIndex(m_tabIndex + 1 >= Count() ? 0 : m_tabIndex + 1);
}

void TzentMDITabSet::SelectPrevious()
{
    if (Count() == 0)
        throw std::out_of_range("Tab index out of bounds");
    // Both the first tab and no selection (-1) lead to the last tab.
    SetTabIndex(m_tabIndex <= 0 ? Count() - 1 : m_tabIndex - 1);
}

const TzentMDITab *TzentMDITabSet::SelectedTab() const
{
    return m_tabIndex >= 0 && m_tabIndex < Count() ? &m_tabs[size_t(m_tabIndex)] : nullptr;
}

void TzentMDITabSet::SetStyle(TzentStyle style)
{
    // Setting the current style again returns here, so colours assigned since then are kept.
    if (style == m_style)
        return;
    m_style = style;
    switch (style) {
    case stNone:
        // Without a parent, Color stays and ColorGradient takes the same value, which makes the
        // background plain.
        Color = ColorGradient = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Color;
        m_baseline = 0;
        break;
    case stVS2008:
        Color = QColor(0xE9, 0xEC, 0xFA);
        ColorGradient = QColor(0xF4, 0xF7, 0xFC);
        m_baseline = 0;
        break;
    case stVS2010:
        Color = ColorGradient = QColor(0x2B, 0x3B, 0x58);
        m_baseline = 4;
        break;
    case stVS2012:
        Color = ColorGradient = QColor(0x2B, 0x3B, 0x58);
        m_baseline = 3;
        break;
    }
    m_recalc = true;
    update();
}

void TzentMDITabSet::SetTabHeight(int height)
{
    m_tabHeight = height;
    m_recalc = true;
    update();
}

void TzentMDITabSet::SetStartMargin(int margin)
{
    m_startMargin = margin;
    m_recalc = true;
    update();
}

void TzentMDITabSet::SetEndMargin(int margin)
{
    m_endMargin = margin;
    m_recalc = true;
    update();
}

QFont TzentMDITabSet::TabFont(bool selected) const
{
    QFont f = font();
    if (selected && (m_style == stNone || m_style == stVS2008))
        f.setBold(true);
    return f;
}

QColor TzentMDITabSet::TextColor(bool selected) const
{
    if (selected || m_style == stNone || m_style == stVS2008)
        return Qt::black;
    return Qt::white;
}

void TzentMDITabSet::Recalculate() const
{
    // Called from const methods and cheap when nothing changed; each change that affects the
    // layout must set m_recalc, or old rectangles stay in use.
    if (!m_recalc)
        return;
    m_recalc = false;
    m_rects.assign(m_tabs.size(), QRect());
    const bool classic = m_style == stNone || m_style == stVS2008;
    int x = m_startMargin + (classic ? Inset() : 0);
    // With height 28 and tab height 20 the top is 7; a baseline of 4 puts the bottom of a dark tab
    // at 24.
    const int top = height() - m_tabHeight - 1;
    const int bottom = classic ? height() - 1 : height() - m_baseline;
    m_visibleTabs = 0;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const bool selected = int(i) == m_tabIndex;
        int w = QFontMetrics(TabFont(selected)).horizontalAdvance(m_tabs[i].Text) + 2 * Inset() + 3;
        if (const QPixmap *image = Image(m_tabs[i].ImageIndex))
            w += Inset() + image->width();
        // The tab before the selected one is widened, as the selected tab's slanted left edge
        // reaches into it.
        if (classic && int(i) + 1 == m_tabIndex)
            w += Inset();
        w = std::max(w, 15);
        // Both corners count as inside, so neighbours share a column: with w = 50 the first tab
        // covers 0 to 50 and the next begins at 50. TabAtPos gives a shared column to the left
        // tab.
        m_rects[i] = QRect(QPoint(x, top), QPoint(x + w, bottom));
        x += w;
        // With width 300 and end margin 20, a right edge up to 280 still counts as visible. The
        // first tab beyond ends the loop, and later tabs keep empty rectangles.
        if (m_rects[i].right() <= width() - m_endMargin)
            m_visibleTabs = int(i) + 1;
        else
            break;
    }
}

QRect TzentMDITabSet::TabRect(int index) const
{
    Recalculate();
    return index >= 0 && index < int(m_rects.size()) ? m_rects[size_t(index)] : QRect();
}

int TzentMDITabSet::TabAtPos(const QPoint &pt) const
{
    Recalculate();
    for (int i = 0; i < m_visibleTabs; ++i)
        if (m_rects[size_t(i)].contains(pt))
            return i;
    return -1;
}

void TzentMDITabSet::resizeEvent(QResizeEvent *event)
{
    m_recalc = true;
    QWidget::resizeEvent(event);
}

void TzentMDITabSet::paintEvent(QPaintEvent *)
{
    Recalculate();
    QPainter p(this);
    if (Color == ColorGradient) {
        p.fillRect(rect(), Color);
    } else {
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, Color);
        g.setColorAt(1, ColorGradient);
        p.fillRect(rect(), g);
    }
    PaintBaseline(p);
    // Painted left to right over the baseline, so the selected tab's slanted edge lies on top of
    // the tab before it.
    for (int i = 0; i < m_visibleTabs; ++i)
        PaintTab(p, i);
    if (m_visibleTabs != m_lastVisible) {
        // Told later, not from inside painting.
        m_lastVisible = m_visibleTabs;
        // m_lastVisible is updated first, so another paint with the same count queues no second
        // call. With this widget as context, the call is dropped if the widget is destroyed
        // before.
        QTimer::singleShot(0, this, [this] {
            if (OnChange)
                OnChange(this);
        });
    }
}

void TzentMDITabSet::PaintBaseline(QPainter &p) const
{
    if (m_style == stNone || m_style == stVS2008) {
        p.setPen(m_style == stVS2008 ? QColor(0x69, 0xA1, 0xBF) : palette().color(QPalette::Mid));
        p.drawLine(0, height() - 1, width(), height() - 1);
        return;
    }
    const int top = height() - m_baseline;
    p.fillRect(QRect(0, top, width(), m_baseline),
               m_style == stVS2010 ? QColor(0xFF, 0xE8, 0xA6) : QColor(0xFF, 0xF0, 0xD0));
    if (m_style != stVS2010)
        return;
    // Rounded top corners; on the left only where no selected tab joins the band.
    p.setPen(Color);
    if (m_tabIndex > 0 || m_startMargin > 1)
        p.drawPoint(0, top);
    p.drawPoint(width() - 1, top);
}

// A flat tab of the dark looks with its top corners rounded off.
static void FillRoundedTop(QPainter &p, const QRect &r, const QBrush &brush, const QColor &background)
{
    p.fillRect(r, brush);
    p.setPen(background);
    p.drawPoint(r.topLeft());
    p.drawPoint(r.topRight());
}

void TzentMDITabSet::PaintTab(QPainter &p, int i) const
{
    const QRect r = m_rects[size_t(i)];
    const bool selected = i == m_tabIndex, hot = i == m_hot;
    const bool classic = m_style == stNone || m_style == stVS2008;
    QRect shape = r;
    // Unselected classic tabs start two pixels lower, which makes the selected one stand out.
    if (classic && !selected)
        shape.setTop(r.top() + 2);
    if (classic) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Only the selected tab's outline starts 8 pixels further left, inside the tab before it.
        path.moveTo(shape.left() - (selected ? 8 : 0), shape.bottom());
        path.lineTo(shape.left(), shape.top() + 6);
        path.quadTo(shape.left() + 1, shape.top(), shape.left() + 9, shape.top());
        path.lineTo(shape.right() - 3, shape.top());
        path.quadTo(shape.right() - 1, shape.top(), shape.right() - 1, shape.top() + 2);
        path.lineTo(shape.right() - 1, shape.bottom());
        path.closeSubpath();
        QLinearGradient g(0, shape.top(), 0, shape.bottom());
        g.setColorAt(0, selected ? QColor(0xFC, 0xFD, 0xFE) : hot ? QColor(0xF7, 0xFC, 0xFE) : QColor(0xEC, 0xF5, 0xFC));
        g.setColorAt(1, selected ? QColor(0xD2, 0xE6, 0xFA) : hot ? QColor(0x81, 0xD0, 0xF1) : QColor(0x98, 0xB4, 0xD2));
        p.fillPath(path, g);
        p.setPen(selected || hot ? QColor(0x69, 0xA1, 0xBF) : palette().color(QPalette::Mid));
        p.drawPath(path);
        p.restore();
    } else if (selected && m_style == stVS2010) {
        // The upper half (and one row) a light gradient, the rest the band's colour.
        const QRect upper(shape.left(), shape.top(), shape.width(), shape.height() / 2 + 1);
        QLinearGradient g(0, upper.top(), 0, upper.bottom());
        g.setColorAt(0, QColor(0xFF, 0xFC, 0xF2));
        g.setColorAt(1, QColor(0xFF, 0xF3, 0xCF));
        // The whole tab gets the band's colour first, then the gradient covers the upper part: 11
        // rows of a tab 20 high.
        p.fillRect(shape, QColor(0xFF, 0xE8, 0xA6));
        FillRoundedTop(p, upper, g, Color);
    } else if (hot && m_style == stVS2010) {
        QLinearGradient g(0, shape.top(), 0, shape.bottom());
        g.setColorAt(0, QColor(0x6F, 0x77, 0x76));
        g.setColorAt(1, QColor(0x4F, 0x5F, 0x74));
        FillRoundedTop(p, shape, QColor(0x9B, 0xA7, 0xB7), Color);
        p.fillRect(shape.adjusted(1, 1, -1, 0), g);
    } else if (selected) {
        p.fillRect(shape, QColor(0xFF, 0xF0, 0xD0));
    } else if (hot) {
        p.fillRect(shape, QColor(0x4B, 0x5C, 0x74));
    } else if (i + 1 != m_tabIndex && i + 1 != m_hot) {
        p.setPen(QColor(0x4C, 0x6A, 0x9C));
        p.drawLine(shape.right(), shape.top() + 1, shape.right(), shape.bottom() - 1);
    }
    QRect content = shape.adjusted(Inset() + (classic ? 2 : 0), classic ? 3 : 0, -Inset(), 0);
    const TzentMDITab &tab = m_tabs[size_t(i)];
    const QPixmap *image = Image(tab.ImageIndex);
    // The selected image replaces the normal one only if both exist. The layout reserves room by
    // the normal image's width.
    if (image && selected && Image(tab.SelectedImageIndex))
        image = Image(tab.SelectedImageIndex);
    // An image too large for the content area is left out, and the text then keeps the full area.
    if (image && image->width() <= content.width() && image->height() <= content.height()) {
        p.drawPixmap(content.left(), content.top() + (content.height() - image->height()) / 2, *image);
        content.setLeft(content.left() + image->width() + Inset());
    } else if (!image && !classic) {
        content.setLeft(content.left() + 1);
    }
    p.setFont(TabFont(selected));
    p.setPen(TextColor(selected));
    p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QFontMetrics(p.font()).elidedText(tab.Text, Qt::ElideRight, content.width()));
}

void TzentMDITabSet::mousePressEvent(QMouseEvent *e)
{
    const int tab = TabAtPos(e->position().toPoint());
    // The right button selects and reports at once, with no drag to wait for.
    if (e->button() == Qt::RightButton) {
        if (tab >= 0)
            SetTabIndex(tab);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = tab;
    // Remembers the selection from before the press by id, since dragging changes indexes.
    // mouseReleaseEvent compares it to decide whether OnSelect is due.
    m_pressedId = SelectedTab() ? SelectedTab()->Id : -1;
    if (tab >= 0) {
        m_hot = -1;
        SetTabIndexNoEvent(tab);
    }
}

void TzentMDITabSet::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    const int tab = TabAtPos(pt);
    if (m_pressed >= 0 && (e->buttons() & Qt::LeftButton) && AllowTabDragging) {
        // A drop place needs the mouse less than 10 pixels from a tab's centre: 9 counts, 10 does
        // not. Between centres nothing moves.
        int nearest = -1, best = 10;
        for (int i = 0; i < m_visibleTabs; ++i) {
            const int d = std::abs(m_rects[size_t(i)].center().x() - pt.x());
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        if (tab >= 0 && nearest >= 0 && nearest != m_pressed) {
            const TzentMDITab t = m_tabs[size_t(m_pressed)];
            m_tabs.erase(m_tabs.begin() + m_pressed);
            m_tabs.insert(m_tabs.begin() + nearest, t);
            m_pressed = nearest;
            // The press selected the dragged tab, so the selection follows it. Changed marks the
            // rectangles stale, and the next mouse move measures against the new order.
            m_tabIndex = nearest;
            Changed();
        }
        // During a drag neither the hot tab nor OnMouseOverTab is updated.
        return;
    }
    // The selected tab does not count as hot; -1 stands for no hot tab.
    const int hot = tab == m_tabIndex ? -1 : tab;
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
    if (tab != m_mouseOver) {
        m_mouseOver = tab;
        // The pointer leads into m_tabs, so it must not be kept once tabs are added, moved or
        // removed.
        if (OnMouseOverTab)
            OnMouseOverTab(this, tab >= 0 ? &m_tabs[size_t(tab)] : nullptr);
    }
}

void TzentMDITabSet::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || m_pressed < 0)
        return;
    m_pressed = -1;
    const TzentMDITab *sel = SelectedTab();
    // Pressing or dragging the tab that was already selected leaves the id equal, so no OnSelect
    // follows.
    if (sel && sel->Id != m_pressedId && OnSelect)
        OnSelect(this);
}

void TzentMDITabSet::leaveEvent(QEvent *)
{
    if (m_hot >= 0) {
        m_hot = -1;
        update();
    }
    // A null tab is reported once, and only if the mouse was over a tab before.
    if (m_mouseOver >= 0) {
        m_mouseOver = -1;
        if (OnMouseOverTab)
            OnMouseOverTab(this, nullptr);
    }
}
