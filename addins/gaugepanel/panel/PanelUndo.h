#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class TInstrumentsPanel;
class TScene;

// The panel's one undo step. Deleted and changed instruments are kept as
// their component text, moved ones by their bounds; the instruments a step
// refers to are held weakly.
class TPanelUndo
{
public:
    enum TUndoAction { undoNone = 0, undoMoveSize = 1, undoDelete = 2, undoCreate = 3, undoProperties = 4 };

    TUndoAction Action() const { return m_action; }
    // Without fAdd (or with no step) a new step of that action; with fAdd
    // the instrument joins a step of the same action, and a step of another
    // action stays as it is.
    void Record(QWidget *w, TUndoAction action, bool fAdd);
    void Clear();
    bool HasStep() const { return m_action != undoNone; }
    // Whether the step already keeps this instrument (a second record of it
    // would read it back twice).
    bool Holds(const QWidget *w) const
    {
        for (const QPointer<QWidget> &c : m_controls)
            if (c == w)
                return true;
        return false;
    }
    // Takes the step back on the scene; gives the instruments to select.
    // The step is gone afterwards.
    QList<QWidget *> Undo(TInstrumentsPanel &panel, TScene *scene, const QList<QWidget *> &selected);

private:
    QList<QWidget *> ReadBack(TInstrumentsPanel &panel, TScene *scene);

    TUndoAction m_action = undoNone;
    QList<QByteArray> m_stream;
    QList<QRect> m_bounds;
    QList<QPointer<QWidget>> m_controls;
};
