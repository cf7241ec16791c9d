/*
 * Lets an owner paint over the header sections of a tree widget used as a flat list. The replaced
 * header draws each section in the standard way, then passes painter, rectangle and pressed state
 * through DrawHeaderItem to the handler, if one is set.
 */
#include "common/controls/ZentListView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>

namespace {

class TListViewHeader : public QHeaderView
{
public:
    explicit TListViewHeader(TzentListView *list) : QHeaderView(Qt::Horizontal, list), m_list(list) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        // Undoes what the standard drawing changed on the painter, so the handler starts from a
        // known state.
        painter->restore();
        if (!m_list->HasDrawHeaderItem())
            return;
        painter->save();
        painter->setFont(m_list->font());
        // Keeps the handler's drawing out of the neighbouring sections.
        painter->setClipRect(rect);
        // Worked out from the live mouse state at paint time, and false when sections are not
        // clickable.
        const bool pressed = sectionsClickable() && (QGuiApplication::mouseButtons() & Qt::LeftButton)
                             && rect.contains(mapFromGlobal(QCursor::pos()));
        m_list->DrawHeaderItem(*painter, logicalIndex, rect, pressed);
        painter->restore();
    }

private:
    TzentListView *m_list;
};

} // namespace

TzentListView::TzentListView(QWidget *parent) : QTreeWidget(parent)
{
    setHeader(new TListViewHeader(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
}

void TzentListView::SetOnDrawHeaderItem(DrawHeaderItemHandler handler)
{
    m_onDrawHeaderItem = std::move(handler);
    // The sections are painted on the header's viewport, so that is what must be repainted.
    header()->viewport()->update();
}

void TzentListView::DrawHeaderItem(QPainter &painter, int item, const QRect &rect, bool pressed)
{
    if (m_onDrawHeaderItem)
        m_onDrawHeaderItem(this, painter, item, rect, pressed);
}

// The flat style draws a one-pixel frame in the button shadow colour.
void TzentListView::SetViewStyle2(TzentViewStyle style)
{
    m_viewStyle = style;
    // An empty sheet takes the flat frame away again.
    setStyleSheet(style == vsNET ? QStringLiteral("QTreeWidget { border: 1px solid %1; }")
                                       .arg(ZentColors::ToQColor(ZentColors::clBtnShadow).name())
                                 : QString());
}
