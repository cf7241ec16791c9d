/*
 * Records one editing step and takes it back. Record collects bounds, component text or weak
 * pointers, depending on the action; Undo sets the bounds again, removes created instruments,
 * reads deleted ones back, or replaces changed ones by their earlier text. Record therefore has to
 * run before a move, a deletion or a property change, while the old state is still there.
 */
#include "addins/gaugepanel/panel/PanelUndo.h"

#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelFile.h"
#include "addins/gaugepanel/panel/Scene.h"

void TPanelUndo::Record(QWidget *w, TUndoAction action, bool fAdd)
{
    if (!fAdd || m_action == undoNone) {
        Clear();
        m_action = action;
    } else if (m_action != action) {
        return;
    }
    // The step has been started by now: Record(nullptr, undoMoveSize, false) drops the former step
    // and leaves an empty one.
    if (!w || action == undoNone)
        return;
    switch (action) {
    case undoCreate:
        m_controls.append(w);
        break;
    case undoMoveSize:
        // m_bounds and m_controls grow together, because Undo pairs them by index.
        m_bounds.append(w->geometry());
        m_controls.append(w);
        break;
    case undoDelete:
        m_stream.append(TPanelFile::WriteInstrument(w));
        break;
    case undoProperties:
        m_stream.append(TPanelFile::WriteInstrument(w));
        m_controls.append(w);
        break;
    case undoNone:
        break;
    }
}

void TPanelUndo::Clear()
{
    m_action = undoNone;
    m_stream.clear();
    m_bounds.clear();
    m_controls.clear();
}

QList<QWidget *> TPanelUndo::ReadBack(TInstrumentsPanel &panel, TScene *scene)
{
    QList<QWidget *> created;
    for (const QByteArray &text : m_stream)
        TPanelFile::ReadInstruments(scene, text, created);
    for (QWidget *w : created) {
        InstrumentAccess::InitializeControl(w);
        InstrumentAccess::SetDesigning(w, !panel.Locked());
        w->show();
    }
    scene->FitCanvas();
    // Done once for the whole step, after the loop has set up the instruments read back.
    panel.BindAllSignals();
    return created;
}

QList<QWidget *> TPanelUndo::Undo(TInstrumentsPanel &panel, TScene *scene, const QList<QWidget *> &selected)
{
    QList<QWidget *> select = selected;
    // The step's lists are taken first: removing an instrument reaches back
    // into the editor.
    const QList<QPointer<QWidget>> controls = m_controls;
    const TUndoAction action = m_action;
    switch (action) {
    case undoMoveSize:
        for (int i = 0; i < controls.size() && i < m_bounds.size(); ++i)
            if (controls[i])
                controls[i]->setGeometry(m_bounds[i]);
        break;
    case undoDelete:
        select = scene ? ReadBack(panel, scene) : QList<QWidget *>();
        break;
    case undoCreate:
        for (const QPointer<QWidget> &w : controls)
            panel.RemoveInstrument(w.data());
        select.clear();
        break;
    case undoProperties: {
        // Noted before the removal, which can null the weak pointers. If only the second of two
        // instruments was selected, this holds false, true, and created[1] gets selected. The
        // pairing needs the texts to come back in the order they were recorded.
        QList<bool> wasSelected;
        for (const QPointer<QWidget> &w : controls) {
            wasSelected.append(w && selected.contains(w.data()));
            panel.RemoveInstrument(w.data());
        }
        const QList<QWidget *> created = scene ? ReadBack(panel, scene) : QList<QWidget *>();
        select.clear();
        for (int i = 0; i < created.size() && i < wasSelected.size(); ++i)
            if (wasSelected[i])
                select.append(created[i]);
        break;
    }
    case undoNone:
        // Leaves before Clear and SetModified, since without a step nothing has changed.
        return selected;
    }
    Clear();
    panel.SetModified();
    return select;
}
