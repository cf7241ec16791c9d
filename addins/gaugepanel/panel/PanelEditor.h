#pragma once

#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/panel/PanelUndo.h"
#include "addins/gaugepanel/panel/SelectionTracker.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class QKeyEvent;
class QMimeData;
struct IVTSignal;
class QMenu;
class QMouseEvent;
class QWidget;
class TInstrumentsPanel;
class TScene;
class TSelection;

// Design-mode editing of the panel: insert positions, the selection of the
// active scene with its tracker (mouse moves and resizes, the rubber band),
// the keys, delete, the undo step and the clipboard. Fed by the scene
// canvases' mouse and key events; the panel tells it of scenes and of
// instruments that leave.
class TPanelEditor : public QObject
{
    Q_OBJECT
public:
    explicit TPanelEditor(TInstrumentsPanel &panel);
    ~TPanelEditor() override;

    // --- the panel's notifications ---
    void SceneAdded(TScene *scene);
    void SceneRemoved(TScene *scene);
    void InstrumentRemoved(QWidget *instrument);
    void Cleared();

    // --- insert positions ---
    // The given position takes the automatic one, which moves on by two
    // grid steps and starts again at one grid step after x passes 160.
    void IncreaseNewControlPosition();
    void SetInsertPosition(QPoint p) { m_insertPos = p; }
    QPoint InsertPosition() const { return m_insertPos; }
    // The given position for a new instrument, then back to (0, 0).
    QPoint TakeInsertPosition();
    void ResetAutoPosition();
    // An insert command: the point last clicked on the free scene, else the
    // next automatic position; the instrument selected alone and its
    // creation undoable.
    QWidget *InsertCommand(GaugeTypes::TControlType kind);
    // An insert from the scene popup at its point.
    QWidget *InsertAt(GaugeTypes::TControlType kind, QPoint scenePos);

    // --- selection ---
    TSelection *Selection() const { return m_selection.get(); }
    QList<QWidget *> SelectedControls() const;
    void Select(QWidget *w, bool add);
    void Unselect(QWidget *w);
    void UnselectAll();
    // Every instrument of the active scene.
    void SelectAll();
    // Tab order of the design mode: after the last (Shift: before the first)
    // selected instrument, wrapping around.
    void SelectNext(bool backwards);
    // A property of the instrument was written from outside (the properties
    // window, a script): when it is selected, its frame and the status bar
    // follow.
    void InstrumentEdited(QWidget *instrument);

    // --- changes ---
    void MoveControls(int cx, int cy);
    void SizeControls(int dx, int dy);
    // Order of exactly one selected instrument among the scene's children
    // (the paint and Tab order).
    bool CanOrder() const { return SelectedControls().size() == 1; }
    void BringToFront();
    void SendToBack();
    // One place up (towards the front) or down; false at the end.
    bool MoveOne(bool up);
    bool CanDelete() const;
    void DeleteSelection();
    bool CanUndo() const;
    void Undo();
    TPanelUndo &UndoStep() { return m_undo; }
    void RecordUndoForSelection(TPanelUndo::TUndoAction action);
    // More than one scene, or an instrument on the active one.
    bool CanClearAll() const;
    // After the question: every instrument unbound and gone, one empty scene.
    void ClearAll();
    void Copy();
    void Cut();
    // Instruments from the clipboard's text, renamed where needed, one grid
    // step right and down; false when it held none.
    bool Paste();
    // Text on the clipboard and the panel in design mode.
    bool CanPaste() const;

    // The popup for a right click on a selection (built anew each time;
    // the caller frees it).
    QMenu *ControlPopup(QWidget *parent);
    // The popup for an empty spot's paste and undo, added to the scene popup.
    void AddScenePopupItems(QMenu *menu);

    // --- signals dragged from the host ---
    // The signal's full name in a drag (the project manager's signal format
    // or the watch window's); empty for anything else.
    static QString DraggedSignalName(const QMimeData *data);
    // Whether a drop at p would do something: on an instrument that takes a
    // signal, or with Shift on an empty spot.
    bool CanDrop(QPoint p, bool shift) const;
    // On a selected instrument: the whole selection bound, one undo step;
    // on another: that one alone; on an empty spot (Shift): a new label for
    // a text signal, a value indicator otherwise, bound. False when nothing
    // happened (unknown name, run mode, refused spot).
    bool DropSignal(const QString &name, QPoint p, bool shift);
    // Binds the selection (clocks and unknown kinds skipped) in one step.
    void SetSelectionSignal(IVTSignal *signal);

    // --- signal commands ---
    // Something selected, the host's signals known, no clock and no
    // instrument of unknown kind in the selection.
    bool CanSelectSignal() const;
    // The host's signal dialog (with the one selected instrument's signal as
    // the previous one); the chosen signal to the whole selection.
    void SelectSignal();
    // A selected instrument has a binding.
    bool CanClearSignal() const;
    // Every bound selected instrument unbound, one undo step.
    void ClearSignal();

    // --- properties requests ---
    // Design mode with a selection.
    bool CanControlProperties() const { return !SelectedControls().isEmpty() && !isLocked(); }
    // The selected instruments' lists in the host's properties window, shown.
    void ControlProperties();
    // The instruments' lists are out of the host's window (it was cleared).
    void ForgetProperties() { m_cookies.clear(); }
    int PropertiesCookie(const QWidget *w) const { return m_cookies.value(w, 0); }
    // A selected picture box with a picture or bitmap list with an image.
    bool CanFitToImage() const;
    void FitToImage();
    // Exactly one bitmap list selected: its items dialog.
    class TBitmapList *SingleBitmapList() const;
    void EditBitmaps();
    // The selected analog displays (bar graphs and meters) with a min/max;
    // resetting is enabled while one of them shows a mark.
    bool SelectionHasMinMax() const;
    bool CanResetMinMax() const;
    void ResetMinMax();

    // --- events (design mode) ---
    bool MousePress(TScene *scene, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    bool MouseMove(QPoint p, Qt::KeyboardModifiers mods);
    bool MouseRelease(QPoint p, Qt::KeyboardModifiers mods);
    void CancelTracking();
    bool KeyPress(QKeyEvent *event);
    // The tracker that runs: the selection's or the rubber band's.
    const TRectTracker *ActiveTracker() const;
    bool RubberBanding() const { return m_banding; }
    // What a move drags: the selected instruments as they looked when it
    // began (null for a resize or no drag).
    const QPixmap &DragImage() const { return m_dragImage; }
    // The opacity of the drag image, from the panel's settings.
    int DragWindowAlpha() const;
    // The properties window shows this panel's: the selected instruments'
    // lists anew, or the active scene's when nothing is selected.
    void ShowProperties();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isLocked() const;
    // Adds the lists of newly selected instruments to the host's window and
    // takes those of unselected ones (and the scene's) away; a changed
    // selection is shown there. True when it was.
    bool SyncProperties();
    // A signal given to one instrument shows its list in the host's window.
    void ShowSingleProperties();
    TScene *ActiveScene() const;
    void EnsureSelection();
    QWidget *InstrumentAt(TScene *scene, QPoint p) const;
    // The topmost instrument that shows its face at p (a drop's target):
    // one that paints nothing there lets the drop through to the one below;
    // where none shows a face, the topmost whose rectangle holds p.
    QWidget *FaceAt(TScene *scene, QPoint p) const;
    void TrackerChanged();
    void FinishRubberBand();
    void Repaint();
    void MakeDragImage();
    void UpdateCursor(QPoint p);

    TInstrumentsPanel &m_panel;
    std::unique_ptr<TSelection> m_selection;
    TPanelUndo m_undo;
    QPoint m_insertPos;
    QPoint m_autoPos;
    // A left click on the free part of a scene names the place of the next
    // insert command; spent by it, and void on any other scene.
    std::optional<QPoint> m_clickedPos;
    QPointer<TScene> m_clickedScene;
    TRectTracker m_band;
    bool m_banding = false;
    bool m_bandCtrl = false;
    QPointer<QWidget> m_pressed;
    QPixmap m_dragImage;
    QHash<const QWidget *, int> m_cookies;
};
