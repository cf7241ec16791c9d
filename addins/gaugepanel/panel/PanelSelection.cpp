/*
 * Keeps a scene's selected widgets in the order they were added and the tracker frame in step with
 * them. Add, Remove and Clear change the list and then call UpdateTracker, which drops dead
 * entries, picks the style and sets the frame. The lookups go through Controls, which skips
 * widgets already gone, so indexes count live widgets only.
 */
#include "addins/gaugepanel/panel/PanelSelection.h"

TSelection::TSelection(TScene *scene) : m_scene(scene)
{
    UpdateStyle();
}

QList<QWidget *> TSelection::Controls() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &p : m_items)
        if (p)
            out.append(p.data());
    return out;
}

QWidget *TSelection::FirstControl() const
{
    const QList<QWidget *> c = Controls();
    return c.isEmpty() ? nullptr : c.first();
}

QWidget *TSelection::LastControl() const
{
    const QList<QWidget *> c = Controls();
    return c.isEmpty() ? nullptr : c.last();
}

int TSelection::IndexOfControl(const QWidget *w) const
{
    return w ? int(Controls().indexOf(const_cast<QWidget *>(w))) : -1;
}

void TSelection::Add(QWidget *w)
{
    if (!w || ContainsControl(w))
        return;
    m_items.append(w);
    UpdateTracker();
}

void TSelection::Remove(QWidget *w)
{
    m_items.removeIf([w](const QPointer<QWidget> &p) { return !p || p.data() == w; });
    UpdateTracker();
}

void TSelection::Clear()
{
    m_items.clear();
    UpdateTracker();
}

QWidget *TSelection::ItemAtPos(QPoint pt) const
{
    // geometry() is relative to the parent widget, so pt has to be in the parent's coordinates.
    const QList<QWidget *> c = Controls();
    for (auto it = c.crbegin(); it != c.crend(); ++it)
        if ((*it)->geometry().contains(pt))
            return *it;
    return nullptr;
}

void TSelection::UpdateTracker()
{
    // Dead entries go first, since UpdateStyle counts m_items: one live and one dead entry would
    // otherwise get the style for several.
    m_items.removeIf([](const QPointer<QWidget> &p) { return !p; });
    QRect bounds;
    for (QWidget *w : Controls())
        bounds = bounds.isNull() ? w->geometry() : bounds.united(w->geometry());
    UpdateStyle();
    m_tracker.SetRect(bounds);
}

void TSelection::UpdateStyle()
{
    m_tracker.SetStyle(m_items.size() >= 2 ? unsigned(TRectTracker::tsHandlesOutside)
                                           : unsigned(TRectTracker::tsHatchedBorder | TRectTracker::tsResizeOutside));
}
