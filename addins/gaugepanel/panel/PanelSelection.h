#pragma once

#include "addins/gaugepanel/panel/SelectionTracker.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class TScene;

// The selected instruments of one scene in the order they were selected,
// and the tracker framing them: one instrument gets the hatched frame with
// resize handles, several get corner marks. Instruments are held weakly, so
// one freed elsewhere simply drops out.
class TSelection
{
public:
    explicit TSelection(TScene *scene);

    TScene *Scene() const { return m_scene; }
    TRectTracker &Tracker() { return m_tracker; }
    const TRectTracker &Tracker() const { return m_tracker; }

    QList<QWidget *> Controls() const;
    bool IsEmpty() const { return Controls().isEmpty(); }
    bool IsSingleSelection() const { return Controls().size() == 1; }
    QWidget *FirstControl() const;
    QWidget *LastControl() const;
    bool ContainsControl(const QWidget *w) const { return IndexOfControl(w) >= 0; }
    int IndexOfControl(const QWidget *w) const;

    // Adding a selected instrument again changes nothing.
    void Add(QWidget *w);
    void Remove(QWidget *w);
    void Clear();
    // The last selected instrument whose bounds hold the point.
    QWidget *ItemAtPos(QPoint pt) const;
    // The frame around every selected instrument, its style by their number.
    void UpdateTracker();

private:
    void UpdateStyle();

    TScene *m_scene;
    QList<QPointer<QWidget>> m_items;
    TRectTracker m_tracker;
};
