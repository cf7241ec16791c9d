#pragma once

#include <QWidget>

class TPanelEditor;
class TScene;

// Lies over a scene's canvas (a sibling above it, so it is no instrument)
// and draws the editor's frame: the hatched border with its handles, the
// corner marks of a multiple selection, the frame while dragging and the
// rubber band. The mouse goes through it to the canvas.
class TSelectionOverlay : public QWidget
{
    Q_OBJECT
public:
    TSelectionOverlay(TPanelEditor &editor, TScene *scene);
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the overlay shows now, grown by a handle; a drag repaints only
    // this and the last one, not the canvas beneath the whole overlay.
    QRect Painted() const;

    TPanelEditor &m_editor;
    TScene *m_scene;
    QRect m_lastPainted;
};
