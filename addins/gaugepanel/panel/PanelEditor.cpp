/*
 * Carries out design-mode editing of a panel: selecting, moving, sizing, inserting, deleting,
 * pasting, undoing and giving signals to instruments. Events of a scene's canvas come in through
 * eventFilter and go on to the mouse, key and drop handlers, which share one TSelection, made for
 * the active scene, and its tracker. Changes to existing instruments are recorded in m_undo before
 * they are made, a creation just after it. Repaint ends most operations and carries the selection
 * to the overlay, the host's properties window and the structure view, so code that needs an
 * instrument's properties cookie must run after it.
 */
#include "addins/gaugepanel/panel/PanelEditor.h"

#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/ui/StructureData.h"
#include "addins/gaugepanel/panel/PanelFile.h"
#include "addins/gaugepanel/panel/PanelSelection.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/SelectionOverlay.h"
#include "common/AfxMessageBox.h"
#include "common/DragFormats.h"
#include "platform/com/Variant.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QDropEvent>
#include <QGuiApplication>

using GaugeTypes::TControlType;

TPanelEditor::TPanelEditor(TInstrumentsPanel &panel) : QObject(&panel), m_panel(panel)
{
    // This reads the grid from the panel's settings, so the panel must have them before it creates
    // its editor.
    ResetAutoPosition();
}

TPanelEditor::~TPanelEditor() = default;

// --- notifications ---

void TPanelEditor::SceneAdded(TScene *scene)
{
    scene->Canvas()->installEventFilter(this);
    // Key presses reach the event filter only while the canvas has the focus, which a click gives
    // it.
    scene->Canvas()->setFocusPolicy(Qt::ClickFocus);
    scene->Canvas()->setAcceptDrops(true);
    scene->Canvas()->setMouseTracking(true); // the handles' cursors
    // No pointer is kept: Repaint looks the overlay up among the scene's children.
    new TSelectionOverlay(*this, scene);
}

void TPanelEditor::SceneRemoved(TScene *scene)
{
    // The selection refers to its scene and must not outlast it; one that belongs to another scene
    // stays.
    if (m_selection && m_selection->Scene() == scene)
        m_selection.reset();
    m_banding = false;
}

// Drops the editor's own pointers to an instrument that leaves the panel, so that no later mouse
// or selection code reaches it.
void TPanelEditor::InstrumentRemoved(QWidget *instrument)
{
    if (m_selection)
        m_selection->Remove(instrument);
    if (m_pressed == instrument)
        m_pressed = nullptr;
}

// Brings the editor back to its starting state once the scenes are gone. The selection, the undo
// steps and the remembered positions all belong to the old content, and the cascade starts again
// from the current grid.
void TPanelEditor::Cleared()
{
    m_selection.reset();
    m_undo.Clear();
    m_insertPos = {};
    m_clickedPos.reset();
    ResetAutoPosition();
}

// --- insert positions ---

void TPanelEditor::ResetAutoPosition()
{
    m_autoPos = {m_panel.Settings().GridX, m_panel.Settings().GridY};
}

// Moves the cascade on by two grid steps for each new control. With a grid of 8 by 8 the places
// run (8,8), (24,24) up to (152,152), ten in all; the next x would be 168, over 160, so the
// cascade returns to (8,8). Only x is tested.
void TPanelEditor::IncreaseNewControlPosition()
{
    const TPanelSettings &s = m_panel.Settings();
    m_insertPos = m_autoPos;
    m_autoPos += QPoint(2 * s.GridX, 2 * s.GridY);
    if (m_autoPos.x() > 160)
        ResetAutoPosition();
}

// Gives the prepared position out once: a second call gets (0,0) until a new position is set.
QPoint TPanelEditor::TakeInsertPosition()
{
    const QPoint p = m_insertPos;
    m_insertPos = {};
    return p;
}

QWidget *TPanelEditor::InsertCommand(TControlType kind)
{
    // The cascade moves on even when the clicked position then takes the place of its result.
    IncreaseNewControlPosition();
    // Where the user clicked, so that a new instrument does not land on one
    // the cascade put there before.
    if (m_clickedPos && m_clickedScene == ActiveScene())
        m_insertPos = *m_clickedPos;
    // A click counts for one insertion; the next command without a new click uses the cascade
    // again.
    m_clickedPos.reset();
    QWidget *w = m_panel.NewControl(kind);
    if (w) {
        Select(w, false);
        // Recorded after the creation, as the step needs the finished widget. The false starts a
        // new step instead of joining the one before.
        m_undo.Record(w, TPanelUndo::undoCreate, false);
    }
    return w;
}

// Inserts at a given point of the scene, as a signal drop does. Unlike InsertCommand it leaves the
// cascade and the remembered click alone.
QWidget *TPanelEditor::InsertAt(TControlType kind, QPoint scenePos)
{
    // NewControl is given no position, so this must be set before the call.
    m_insertPos = scenePos;
    QWidget *w = m_panel.NewControl(kind);
    if (w) {
        Select(w, false);
        m_undo.Record(w, TPanelUndo::undoCreate, false);
    }
    return w;
}

// --- selection ---

TScene *TPanelEditor::ActiveScene() const
{
    return m_panel.ActiveScene();
}

// Makes m_selection fit the active scene. A selection made for another scene is replaced by an
// empty one, so after a change of scene nothing stays selected from the old one.
void TPanelEditor::EnsureSelection()
{
    TScene *scene = ActiveScene();
    if (!m_selection || m_selection->Scene() != scene) {
        m_selection = std::make_unique<TSelection>(scene);
        const TPanelSettings &s = m_panel.Settings();
        m_selection->Tracker().SetGrid({s.GridX, s.GridY}, s.SnapToGrid);
    }
}

// The answer is empty unless the selection belongs to the active scene. Code that has found it
// non-empty may therefore use m_selection without a null test, and many methods here rely on that.
// The list is a copy and stays whole when the selection is changed.
QList<QWidget *> TPanelEditor::SelectedControls() const
{
    return m_selection && m_selection->Scene() == ActiveScene() ? m_selection->Controls() : QList<QWidget *>();
}

void TPanelEditor::InstrumentEdited(QWidget *instrument)
{
    if (!instrument || !SelectedControls().contains(instrument))
        return;
    // The edit may have changed the instrument's geometry, so the frame is taken from it again
    // before it is drawn.
    m_selection->UpdateTracker();
    Repaint();
    m_panel.UpdateStatusBar();
}

void TPanelEditor::Select(QWidget *w, bool add)
{
    EnsureSelection();
    if (!add)
        m_selection->Clear();
    m_selection->Add(w);
    Repaint();
}

void TPanelEditor::Unselect(QWidget *w)
{
    if (m_selection)
        m_selection->Remove(w);
    Repaint();
}

void TPanelEditor::UnselectAll()
{
    if (m_selection)
        m_selection->Clear();
    Repaint();
}

// Adds to the present selection without clearing it; invisible instruments are not left out, as
// the rubber band does.
void TPanelEditor::SelectAll()
{
    if (!ActiveScene())
        return;
    EnsureSelection();
    for (QWidget *w : ActiveScene()->Instruments())
        m_selection->Add(w);
    Repaint();
}

// Steps through the scene's instruments in their list order and wraps at both ends. With several
// selected, going forwards starts from the last of them and backwards from the first; with none
// selected it begins at the matching end of the list.
void TPanelEditor::SelectNext(bool backwards)
{
    TScene *scene = ActiveScene();
    if (!scene)
        return;
    const QList<QWidget *> all = scene->Instruments();
    if (all.isEmpty())
        return;
    const QList<QWidget *> sel = SelectedControls();
    qsizetype i;
    // Adding the size keeps the remainder from going negative: among three instruments, backwards
    // from index 0 gives (0 - 1 + 3) % 3 = 2, and forwards from index 2 gives 3 % 3 = 0.
    if (sel.isEmpty())
        i = backwards ? all.size() - 1 : 0;
    else if (backwards)
        i = (all.indexOf(sel.first()) - 1 + all.size()) % all.size();
    else
        i = (all.indexOf(sel.last()) + 1) % all.size();
    Select(all[i], false);
}

// --- changes ---

void TPanelEditor::RecordUndoForSelection(TPanelUndo::TUndoAction action)
{
    // The first record opens a step and the others join it, so that one Undo takes back the change
    // for the whole selection. Call this before the change, while the instruments still have the
    // state to return to.
    bool add = false;
    for (QWidget *w : SelectedControls()) {
        m_undo.Record(w, action, add);
        add = true;
    }
}

void TPanelEditor::MoveControls(int cx, int cy)
{
    const QList<QWidget *> sel = SelectedControls();
    if (sel.isEmpty())
        return;
    RecordUndoForSelection(TPanelUndo::undoMoveSize);
    for (QWidget *w : sel) {
        // Never to negative positions: the shift stops at the edge.
        const int dx = w->x() + cx < 0 ? -w->x() : cx;
        // With y at 3 and cy at -10 the sum is -7, so dy becomes -3 and the instrument ends at 0.
        // Each instrument is held at the edge by itself, so the others still move the full way.
        const int dy = w->y() + cy < 0 ? -w->y() : cy;
        if (dx != 0 || dy != 0)
            w->move(w->x() + dx, w->y() + dy);
    }
    ActiveScene()->FitCanvas();
    m_panel.SetModified();
    Repaint();
}

// Changes the size of each selected instrument by the same amounts, but never below one pixel: a
// width of 3 with dx at -8 becomes 1.
void TPanelEditor::SizeControls(int dx, int dy)
{
    const QList<QWidget *> sel = SelectedControls();
    if (sel.isEmpty())
        return;
    RecordUndoForSelection(TPanelUndo::undoMoveSize);
    for (QWidget *w : sel)
        w->resize(std::max(1, w->width() + dx), std::max(1, w->height() + dy));
    ActiveScene()->FitCanvas();
    m_panel.SetModified();
    Repaint();
}

// CanOrder has to rule out an empty selection, since first() is called with no further test. Like
// the other changes of order here, this records no undo step.
void TPanelEditor::BringToFront()
{
    if (!CanOrder())
        return;
    SelectedControls().first()->raise();
    m_panel.SetModified();
    Repaint();
}

void TPanelEditor::SendToBack()
{
    if (!CanOrder())
        return;
    SelectedControls().first()->lower();
    m_panel.SetModified();
    Repaint();
}

// Swaps the selected instrument with its neighbour in the stacking order. The list runs from back
// to front, so "up" means the next index: with A, B, C and B selected, C is put under B, which
// gives A, C, B. Returns false when there is no neighbour on that side.
bool TPanelEditor::MoveOne(bool up)
{
    if (!CanOrder())
        return false;
    QWidget *w = SelectedControls().first();
    const QList<QWidget *> all = ActiveScene()->Instruments();
    const qsizetype i = all.indexOf(w);
    const qsizetype j = up ? i + 1 : i - 1;
    if (j < 0 || j >= all.size())
        return false;
    if (up)
        all[j]->stackUnder(w);
    else
        w->stackUnder(all[j]);
    m_panel.SetModified();
    Repaint();
    return true;
}

bool TPanelEditor::CanDelete() const
{
    return !m_panel.Locked() && !SelectedControls().isEmpty();
}

void TPanelEditor::DeleteSelection()
{
    if (!CanDelete())
        return;
    // The list is kept here because the selection is cleared before the loop needs it.
    const QList<QWidget *> sel = SelectedControls();
    RecordUndoForSelection(TPanelUndo::undoDelete);
    // Cleared first, so that the selection points to no instrument while they are being freed.
    m_selection->Clear();
    // The panel's one way out: unbound, then freed.
    for (QWidget *w : sel)
        m_panel.RemoveInstrument(w);
    Repaint();
}

bool TPanelEditor::CanUndo() const
{
    return m_undo.HasStep() && !m_panel.Locked();
}

void TPanelEditor::Undo()
{
    if (!CanUndo() || !ActiveScene())
        return;
    // The undo names the instruments to show as selected; they replace the old selection rather
    // than join it.
    const QList<QWidget *> select = m_undo.Undo(m_panel, ActiveScene(), SelectedControls());
    EnsureSelection();
    m_selection->Clear();
    for (QWidget *w : select)
        m_selection->Add(w);
    Repaint();
}

// More than one scene is enough, even if all are empty; a single scene must hold an instrument.
bool TPanelEditor::CanClearAll() const
{
    return !m_panel.Locked()
           && (m_panel.Scenes().size() > 1 || (ActiveScene() && !ActiveScene()->Instruments().isEmpty()));
}

void TPanelEditor::ClearAll()
{
    // The question comes up only when there is something to clear, and any answer but Yes leaves
    // the panel as it is.
    if (!CanClearAll()
        || AfxMessageBox(ZentGetResourceString(PanelTexts_ClearAllAsk), mtConfirmation, MsgButtons({mbYes, mbNo}),
                         ZentGetResourceString(PanelTexts_Caption))
               != mrYes)
        return;
    // Done while the scenes still stand: the repaint in it takes the selected instruments' lists
    // out of the properties window. Cleared then drops the selection object itself.
    UnselectAll();
    m_undo.Clear();
    m_panel.ClearScenes();
    Cleared();
    // The panel is left with at least one scene, so there is a canvas to insert into again.
    if (m_panel.Scenes().isEmpty())
        m_panel.AddScene();
    m_panel.SetModified();
}

// Puts the selected instruments on the clipboard as text, one after the other, in the form that
// Paste reads back. With nothing selected the clipboard keeps what it had. Latin-1 maps each byte
// to one character, and Paste reverses it with toLatin1, so the bytes come through unchanged.
void TPanelEditor::Copy()
{
    QByteArray text;
    for (QWidget *w : SelectedControls())
        text += TPanelFile::WriteInstrument(w);
    if (!text.isEmpty())
        QApplication::clipboard()->setText(QString::fromLatin1(text));
}

void TPanelEditor::Cut()
{
    if (!CanDelete())
        return;
    // The copy must come first: the deletion frees the widgets it is written from.
    Copy();
    DeleteSelection();
}

// Asks only whether the clipboard has text. Whether the text describes instruments is decided in
// Paste, which returns false if not.
bool TPanelEditor::CanPaste() const
{
    return !m_panel.Locked() && !QApplication::clipboard()->text().isEmpty();
}

bool TPanelEditor::Paste()
{
    TScene *scene = ActiveScene();
    const QString text = QApplication::clipboard()->text();
    // Only text that begins with "object", in either letter case, goes to the reader; other
    // clipboard text changes nothing.
    if (!scene || m_panel.Locked() || text.left(6).compare(QLatin1String("object"), Qt::CaseInsensitive) != 0)
        return false;
    QList<QWidget *> created;
    if (!TPanelFile::ReadInstruments(scene, text.toLatin1(), created) || created.isEmpty())
        return false;
    const TPanelSettings &s = m_panel.Settings();
    for (QWidget *w : created) {
        const QString name = w->objectName();
        // An instrument keeps its pasted name unless another one has it already, in whatever
        // letter case. The pasted ones can be in the list themselves, so w is left out of the
        // comparison.
        bool taken = false;
        for (QWidget *other : m_panel.AllInstruments())
            taken |= other != w && other->objectName().compare(name, Qt::CaseInsensitive) == 0;
        if (taken || name.isEmpty())
            w->setObjectName(m_panel.UniqueName(InstrumentAccess::TypeName(w)));
        // One grid step away from the stored place, so that a copy does not exactly cover its
        // original: from (16,24) with a grid of 8 it goes to (24,32).
        w->move(w->x() + s.GridX, w->y() + s.GridY);
        InstrumentAccess::InitializeControl(w);
        InstrumentAccess::SetDesigning(w, true);
        w->show();
    }
    scene->FitCanvas();
    EnsureSelection();
    m_selection->Clear();
    // All pasted instruments form one step, so a single Undo removes them together.
    bool add = false;
    for (QWidget *w : created) {
        m_selection->Add(w);
        m_undo.Record(w, TPanelUndo::undoCreate, add);
        add = true;
    }
    // Done once for all, when each pasted instrument has its final name.
    m_panel.BindAllSignals();
    m_panel.SetModified();
    Repaint();
    return true;
}

// --- signal drops ---

namespace {

const QString kWatchSignalMime = QStringLiteral("application/x-veltrix-signal-name");

// Clocks show the time, not a signal.
bool TakesSignal(const QWidget *w)
{
    const TControlType kind = InstrumentAccess::Kind(w);
    return kind != GaugeTypes::ctUnknown && kind != GaugeTypes::ctClock;
}

} // namespace

// Gets the signal name out of a drag. The shared drag format is asked first and the other one only
// if that gives nothing. An empty result, also from a name of blanks only, means that no signal is
// being dragged, and the drag and drop handlers refuse it.
QString TPanelEditor::DraggedSignalName(const QMimeData *data)
{
    if (!data)
        return {};
    QString name = DragFormat::Text(data, DragFormat::SignalName);
    if (name.isEmpty() && data->hasFormat(kWatchSignalMime))
        name = QString::fromUtf8(data->data(kWatchSignalMime));
    return name.trimmed();
}

// Tells whether a signal may be dropped at p. Over the bare scene a drop creates an instrument,
// and that needs Shift.
bool TPanelEditor::CanDrop(QPoint p, bool shift) const
{
    TScene *scene = ActiveScene();
    if (m_panel.Locked() || !scene)
        return false;
    QWidget *under = FaceAt(scene, p);
    if (!under)
        return shift;
    // A drop on an unselected instrument concerns that one alone. On a selected one it goes to the
    // whole selection, so it is enough that one of them takes a signal.
    if (!SelectedControls().contains(under))
        return TakesSignal(under);
    for (QWidget *w : SelectedControls())
        if (TakesSignal(w))
            return true;
    return false;
}

// Gives one signal to all selected instruments that can take one and passes over the rest. The
// undo step is recorded first, while the old signals are still bound.
void TPanelEditor::SetSelectionSignal(IVTSignal *signal)
{
    RecordUndoForSelection(TPanelUndo::undoProperties);
    for (QWidget *w : SelectedControls())
        if (TakesSignal(w))
            m_panel.SetControlSignal(w, signal);
    m_panel.SetModified();
}

bool TPanelEditor::DropSignal(const QString &name, QPoint p, bool shift)
{
    if (name.isEmpty() || !m_panel.Signals() || !CanDrop(p, shift))
        return false;
    ComPtr<IVTSignal> signal;
    // A lookup that throws is treated like a name that is not found: the drop is refused and
    // nothing changes.
    try {
        signal = m_panel.Signals()->Item(Variant(name));
    } catch (const std::exception &) {
        signal = {};
    }
    if (!signal)
        return false;
    TScene *scene = ActiveScene();
    QWidget *under = FaceAt(scene, p);
    if (!under) {
        // A string signal gets a label, a signal of another type a value indicator.
        const VtDataType type = signal->DataType();
        const bool text = type == vtDataTypeString || type == vtDataTypeUtf8String;
        const TControlType kind = text ? GaugeTypes::ctLabel : GaugeTypes::ctValInd;
        QWidget *w = InsertAt(kind, p);
        if (!w)
            return false;
        // InsertAt has recorded the creation already, so the signal needs no step of its own:
        // undoing the creation takes both away.
        m_panel.SetControlSignal(w, signal.get());
    } else {
        // An instrument outside the selection is selected alone first, so that SetSelectionSignal
        // does not change the ones selected before.
        if (!SelectedControls().contains(under))
            Select(under, false);
        SetSelectionSignal(signal.get());
    }
    // Keys pressed after the drop then go to the editor, not to the window the drag came from.
    scene->Canvas()->setFocus();
    Repaint();
    // Must follow Repaint, which obtains the cookie that this looks for.
    ShowSingleProperties();
    return true;
}

// --- popups ---

QMenu *TPanelEditor::ControlPopup(QWidget *parent)
{
    // The enabled states are worked out while the menu is built and do not follow later changes,
    // so a menu has to be built anew for each showing.
    auto *menu = new QMenu(parent);
    // The edit entries show the keys of the program's commands that do the same.
    const TPanelActions &host = m_panel.Actions();
    auto add = [&](const TResStringRec &text, bool enabled, const QKeySequence &keys, auto slot) {
        QAction *a = menu->addAction(ZentGetResourceString(text), this, slot);
        a->setEnabled(enabled);
        a->setShortcut(keys);
        a->setShortcutVisibleInContextMenu(true);
    };
    add(PanelTexts_ActUndo, CanUndo(), QKeySequence::Undo, [this] { Undo(); });
    menu->addSeparator();
    add(PanelTexts_ActSelectSignal, CanSelectSignal(), QKeySequence(), [this] { SelectSignal(); });
    add(PanelTexts_ActClearSignal, CanClearSignal(), QKeySequence(), [this] { ClearSignal(); });
    menu->addSeparator();
    add(PanelTexts_ActControlCut, CanDelete(), host.EditKey(TPanelActions::ekCut), [this] { Cut(); });
    add(PanelTexts_ActControlCopy, !SelectedControls().isEmpty(), host.EditKey(TPanelActions::ekCopy), [this] { Copy(); });
    add(PanelTexts_ActControlPaste, CanPaste(), host.EditKey(TPanelActions::ekPaste), [this] { Paste(); });
    add(PanelTexts_ActControlDelete, CanDelete(), host.EditKey(TPanelActions::ekDelete), [this] { DeleteSelection(); });
    menu->addSeparator();
    add(PanelTexts_ActBringToFront, CanOrder(), QKeySequence(), [this] { BringToFront(); });
    add(PanelTexts_ActSendToBack, CanOrder(), QKeySequence(), [this] { SendToBack(); });
    // One copy of the selection: begin and end must come from the same list.
    const QList<QWidget *> selected = SelectedControls();
    // A picture box or bitmap list without an image still gets the entry, but disabled.
    if (CanFitToImage() || std::any_of(selected.cbegin(), selected.cend(), [](QWidget *w) {
            return qobject_cast<TPictureBox *>(w) || qobject_cast<TBitmapList *>(w);
        }))
        add(PanelTexts_ActFitToImage, CanFitToImage(), QKeySequence(), [this] { FitToImage(); });
    if (SingleBitmapList())
        add(PanelTexts_ActEditBitmaps, !isLocked(), QKeySequence(), [this] { EditBitmaps(); });
    // The entry appears for each selection with a bar graph or meter, and is enabled only while a
    // minimum or maximum is visible.
    if (SelectionHasMinMax()) {
        menu->addSeparator();
        add(PanelTexts_ActResetMinMaxLocked, CanResetMinMax(), QKeySequence(), [this] { ResetMinMax(); });
    }
    menu->addSeparator();
    add(PanelTexts_ActProperties, CanControlProperties(), host.EditKey(TPanelActions::ekProperties),
        [this] { ControlProperties(); });
    return menu;
}

void TPanelEditor::AddScenePopupItems(QMenu *menu)
{
    // Null for an empty menu; the insertions below then append at the end.
    QAction *first = menu->actions().value(0);
    QAction *paste = new QAction(ZentGetResourceString(PanelTexts_ActControlPaste), menu);
    paste->setEnabled(CanPaste());
    paste->setShortcut(m_panel.Actions().EditKey(TPanelActions::ekPaste));
    paste->setShortcutVisibleInContextMenu(true);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
    QAction *undo = new QAction(ZentGetResourceString(PanelTexts_ActUndo), menu);
    undo->setEnabled(CanUndo());
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
    // Each insertion goes directly before the old first entry, so the order of these calls is the
    // order in the menu: Undo, Paste, separator.
    menu->insertAction(first, undo);
    menu->insertAction(first, paste);
    menu->insertSeparator(first);
}

// --- mouse ---

QWidget *TPanelEditor::FaceAt(TScene *scene, QPoint p) const
{
    // The list runs from back to front, so it is searched from its end and the topmost instrument
    // wins. The point is made relative to the instrument before its face is asked.
    const QList<QWidget *> all = scene->Instruments();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->isVisible() && InstrumentAccess::ShowsFaceAt(*it, p - (*it)->pos()))
            return *it;
    // Over no face at all, the bare part of an instrument's rectangle is
    // still its own: a lone LED takes a drop beside its lamp.
    return InstrumentAt(scene, p);
}

// Goes by the rectangles alone and returns the topmost visible instrument, or null over the bare
// scene. Mouse presses use this, signal drops use FaceAt.
QWidget *TPanelEditor::InstrumentAt(TScene *scene, QPoint p) const
{
    const QList<QWidget *> all = scene->Instruments();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(p))
            return *it;
    return nullptr;
}

// The tracker that is to be drawn: the rubber band while one is pulled, else the frame of the
// active scene's selection. The pointer holds only as long as that selection does.
const TRectTracker *TPanelEditor::ActiveTracker() const
{
    if (m_banding)
        return &m_band;
    return m_selection && m_selection->Scene() == ActiveScene() ? &m_selection->Tracker() : nullptr;
}

// Decides what a press begins: a change of selection, a drag of the selected instruments or a
// rubber band. True means the press is used up; false lets the canvas have it as well.
bool TPanelEditor::MousePress(TScene *scene, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (m_panel.Locked() || scene != ActiveScene())
        return false;
    m_insertPos = {};
    const bool ctrl = mods & Qt::ControlModifier;
    QWidget *under = InstrumentAt(scene, p);
    m_pressed = under;
    m_clickedPos.reset();
    if (button == Qt::RightButton) {
        CancelTracking();
        if (!under) {
            UnselectAll();
            m_panel.SelectScene(false);
        } else if (!SelectedControls().contains(under))
            Select(under, false);
        return false; // the context menu follows
    }
    if (button != Qt::LeftButton)
        return false;
    EnsureSelection();
    int hit = SelectedControls().isEmpty() ? -1 : m_selection->Tracker().HitTest(p);
    // The frame around several instruments also covers gaps and instruments that are not selected,
    // so a hit of 8 is looked at more closely. If another instrument lies at p, or no selected one
    // does, the hit is dropped and the press is handled as one outside the frame. With Ctrl held,
    // a selected instrument under the mouse leaves the selection instead.
    if (hit == 8) {
        QWidget *item = m_selection->ItemAtPos(p);
        if (item && under && under != item) {
            if (ctrl && SelectedControls().contains(under)) {
                Unselect(under);
                return true;
            }
            hit = -1;
        } else if (item && ctrl) {
            Unselect(item);
            return true;
        } else if (!item) {
            hit = -1;
        }
    }
    if (hit < 0) {
        if (!under) {
            if (!ctrl)
                UnselectAll();
            // Kept for InsertCommand, which puts the next new instrument here if the scene is
            // still the active one.
            m_clickedPos = p;
            m_clickedScene = scene;
            m_band = TRectTracker();
            // The band may be pulled up or to the left, past its starting point; FinishRubberBand
            // normalizes the rectangle.
            m_band.SetAllowInvert(true);
            m_band.SetRect(QRect(p, QSize(0, 0)));
            m_band.Begin(2, p);
            m_banding = true;
            // Ctrl counts as it was at the press: it decides at the end whether the band adds to
            // the selection or replaces it.
            m_bandCtrl = ctrl;
            Repaint();
            return true;
        }
        Select(under, ctrl);
        // The selection has changed and the frame with it, so the point is tested again. This lets
        // one press both select an instrument and start dragging it.
        hit = m_selection->Tracker().HitTest(p);
        if (ctrl)
            return true; // Ctrl+click builds the selection; it does not drag
    }
    if (hit >= 0) {
        // Recorded before the tracker starts, since TrackerChanged applies the new geometry
        // without recording anything.
        RecordUndoForSelection(TPanelUndo::undoMoveSize);
        m_selection->Tracker().Begin(hit, p);
        MakeDragImage();
    }
    return true;
}

// While a band or a drag runs, the move is used up here; the instruments stay where they are and
// only the frame follows. Otherwise just the cursor is set and the event goes on to the canvas.
bool TPanelEditor::MouseMove(QPoint p, Qt::KeyboardModifiers mods)
{
    if (m_banding) {
        m_band.Move(p, false);
        Repaint();
        return true;
    }
    if (m_selection && m_selection->Tracker().Tracking()) {
        if (m_selection->Tracker().Move(p, mods & Qt::ControlModifier))
            Repaint();
        return true;
    }
    UpdateCursor(p);
    return false;
}

void TPanelEditor::UpdateCursor(QPoint p)
{
    TScene *scene = ActiveScene();
    if (!scene)
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    // The order of the tests matters: m_selection may be null, and only a non-empty list of
    // selected controls rules that out.
    if (m_panel.Locked() || SelectedControls().isEmpty() || !m_selection->Tracker().CursorAt(p, shape))
        shape = Qt::ArrowCursor;
    if (scene->Canvas()->cursor().shape() != shape)
        scene->Canvas()->setCursor(shape);
}

// Ends the band or the drag. Only now do the instruments take the new geometry, and only if the
// tracker reports a change; if not, the frame is put back around them.
bool TPanelEditor::MouseRelease(QPoint p, Qt::KeyboardModifiers mods)
{
    if (m_banding) {
        m_band.Finish(p, false);
        FinishRubberBand();
        return true;
    }
    if (m_selection && m_selection->Tracker().Tracking()) {
        if (m_selection->Tracker().Finish(p, mods & Qt::ControlModifier))
            TrackerChanged();
        else
            m_selection->UpdateTracker();
        Repaint();
        return true;
    }
    return false;
}

// Gives up a band or a drag. The instruments have not been moved during it, so their geometry
// needs no restoring. The state is reset before each Repaint, which would otherwise take the drag
// for still running and skip the properties.
void TPanelEditor::CancelTracking()
{
    if (m_banding) {
        m_banding = false;
        Repaint();
    }
    if (m_selection && m_selection->Tracker().Tracking()) {
        m_selection->Tracker().Cancel();
        Repaint();
    }
}

// The instruments are painted once; while the mouse moves only the overlay
// shows them at the frame.
void TPanelEditor::MakeDragImage()
{
    m_dragImage = QPixmap();
    const TRectTracker &t = m_selection->Tracker();
    // A drag by one of the handles below 8 gets no image, and the overlay is left with an empty
    // one.
    if (t.TrackedHandle() < 8)
        return;
    const QRect save = t.RectSave().Normalized();
    if (save.isEmpty())
        return;
    m_dragImage = QPixmap(save.size());
    m_dragImage.fill(Qt::transparent);
    // The scene's list is used rather than the selection's, so that overlapping instruments are
    // painted in their stacking order. With the saved frame at (40,30), an instrument at (50,45)
    // is drawn at (10,15) of the image.
    for (QWidget *w : ActiveScene()->Instruments())
        if (m_selection->ContainsControl(w))
            w->render(&m_dragImage, w->pos() - save.topLeft(), QRegion(), QWidget::DrawChildren);
}

void TPanelEditor::FinishRubberBand()
{
    m_banding = false;
    const QRect r = m_band.Rect().Normalized();
    // A click without a pull leaves an empty band, and the selection stays as the press left it:
    // empty, or unchanged if Ctrl was held. For a real band it is enough to touch an instrument;
    // it need not enclose it.
    if (!r.isEmpty()) {
        EnsureSelection();
        if (!m_bandCtrl)
            m_selection->Clear();
        for (QWidget *w : ActiveScene()->Instruments())
            if (w->isVisible() && r.intersects(w->geometry()))
                m_selection->Add(w);
    }
    // A click on an empty spot, or a band that caught nothing, shows the
    // scene in the properties window rather than an empty one.
    if (SelectedControls().isEmpty())
        m_panel.SelectScene(false);
    Repaint();
}

// Applies the finished frame to the instruments. The tracker is a live reference, so all that is
// needed from it must be read before UpdateTracker sets it anew.
void TPanelEditor::TrackerChanged()
{
    const QList<QWidget *> sel = SelectedControls();
    const TRectTracker &t = m_selection->Tracker();
    const QRect r = t.Rect().Normalized();
    // A single instrument takes over the frame as it is, moved or sized. Several keep their sizes
    // and share the shift of the frame's corner: a left edge gone from 10 to 26 moves each by 16.
    if (sel.size() == 1) {
        sel.first()->setGeometry(r);
    } else {
        const QPoint shift(t.Rect().Left - t.RectSave().Left, t.Rect().Top - t.RectSave().Top);
        for (QWidget *w : sel)
            w->move(w->pos() + shift);
    }
    ActiveScene()->FitCanvas();
    m_selection->UpdateTracker();
    m_panel.SetModified();
}

// --- keys ---

bool TPanelEditor::KeyPress(QKeyEvent *event)
{
    // A locked panel leaves all keys to others. Below, true means that the key is used up, even
    // where the command found nothing to do.
    if (m_panel.Locked())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    const int key = event->key();
    if (m_banding || (m_selection && m_selection->Tracker().Tracking())) {
        if (key == Qt::Key_Escape)
            CancelTracking();
        return true; // other keys wait for the drag to end
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        SelectNext(key == Qt::Key_Backtab || shift);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only Alt+Enter opens the properties; Enter alone is passed on.
        if (!alt)
            return false;
        m_panel.Actions().RunProperties();
        return true;
    case Qt::Key_Escape:
        // With nothing selected Escape is passed on, so that it can still serve elsewhere.
        if (SelectedControls().isEmpty())
            return false;
        UnselectAll();
        return true;
    case Qt::Key_Delete:
        DeleteSelection();
        return true;
    case Qt::Key_Menu: {
        // The control popup at the first selected instrument, else the
        // scene popup near the scene's corner.
        const QList<QWidget *> sel = SelectedControls();
        if (TScene *scene = ActiveScene()) {
            const QPoint at = sel.isEmpty() ? QPoint(5, 5) : sel.first()->geometry().center();
            m_panel.ContextMenu(sel.isEmpty() ? nullptr : sel.first(), scene->Canvas()->mapToGlobal(at));
        }
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Not while one windowed instrument (it may page itself) is selected.
        const QList<QWidget *> sel = SelectedControls();
        if (m_panel.Scenes().size() < 2 || (sel.size() == 1 && sel.first()->focusPolicy() != Qt::NoFocus))
            return false;
        // Unselected while the old scene is still active, so that its overlay is redrawn and its
        // instruments leave the properties window; afterwards Repaint would address the new scene.
        UnselectAll();
        if (key == Qt::Key_PageUp)
            m_panel.PreviousScene(false);
        else
            m_panel.NextScene(false);
        m_panel.SelectScene(false);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (SelectedControls().isEmpty() || (!ctrl && !shift))
            return false;
        const TPanelSettings &s = m_panel.Settings();
        // Ctrl moves and Shift sizes, Ctrl winning if both are held; Alt changes the step from one
        // pixel to the grid. With GridX at 8, Ctrl+Alt+Right calls MoveControls(8, 0), and
        // Shift+Up calls SizeControls(0, -1).
        const int stepX = alt ? s.GridX : 1, stepY = alt ? s.GridY : 1;
        const int dx = key == Qt::Key_Left ? -stepX : key == Qt::Key_Right ? stepX : 0;
        const int dy = key == Qt::Key_Up ? -stepY : key == Qt::Key_Down ? stepY : 0;
        if (ctrl)
            MoveControls(dx, dy);
        else
            SizeControls(dx, dy);
        return true;
    }
    default:
        break;
    }
    // Ctrl must be held alone: combinations with Shift or Alt are left to others.
    if (ctrl && !shift && !alt) {
        switch (key) {
        case Qt::Key_Z:
            Undo();
            return true;
        case Qt::Key_C:
            Copy();
            return true;
        case Qt::Key_X:
            Cut();
            return true;
        case Qt::Key_V:
            Paste();
            return true;
        default:
            break;
        }
    }
    return false;
}

// Sees the canvas's events before the canvas does. Returning true keeps an event from it, while a
// break passes it on.
bool TPanelEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The scene is the canvas's grandparent. For an object placed otherwise this is null, and
    // presses and double clicks are passed on.
    auto *scene = qobject_cast<TScene *>(watched->parent() ? watched->parent()->parent() : nullptr);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // A press on the scene closes a floating structure pane.
        m_panel.Structure().ShowOrHide(false, false);
        if (scene && MousePress(scene, me->position().toPoint(), me->button(), me->modifiers()))
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click starts no drag; on the one
        // selected instrument it opens its properties.
        auto *me = static_cast<QMouseEvent *>(event);
        if (!scene || me->button() != Qt::LeftButton)
            break;
        if (isLocked()) {
            // Only design mode edits on a double click: say why nothing happens.
            if (!InstrumentAt(scene, me->position().toPoint()))
                break;
            AfxMessageBox(ZentGetResourceString(PanelTexts_PanelLocked), mtWarning, MsgButtons({mbOK}),
                          ZentGetResourceString(PanelTexts_Caption));
            return true;
        }
        CancelTracking();
        // Needs exactly one selected instrument, and the mouse over it; a double click elsewhere
        // is used up without effect.
        if (SelectedControls().size() == 1 && InstrumentAt(scene, me->position().toPoint()) == SelectedControls().first()) {
            ControlProperties();
            EditBitmaps(); // a bitmap list opens its pictures as well
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        return MouseMove(me->position().toPoint(), me->modifiers());
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        return MouseRelease(me->position().toPoint(), me->modifiers());
    }
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
        // Without the focus the end of the drag might not arrive here, so it is given up; the
        // event itself still goes on.
        CancelTracking();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *de = static_cast<QDragMoveEvent *>(event);
        // Read from the keyboard at each move, so that pressing or releasing Shift during the drag
        // changes the answer at once.
        const bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
        if (!DraggedSignalName(de->mimeData()).isEmpty() && CanDrop(de->position().toPoint(), shift)) {
            de->setDropAction(Qt::CopyAction);
            de->accept();
        } else {
            de->ignore();
        }
        // Used up even when refused: the canvas is not to judge the drag a second time.
        return true;
    }
    case QEvent::Drop: {
        auto *de = static_cast<QDropEvent *>(event);
        const bool shift = de->modifiers() & Qt::ShiftModifier;
        if (DropSignal(DraggedSignalName(de->mimeData()), de->position().toPoint(), shift))
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TPanelEditor::Repaint()
{
    if (TScene *scene = ActiveScene())
        if (auto *overlay = scene->findChild<TSelectionOverlay *>())
            overlay->Refresh();
    // While a drag runs only its frame moves: the status bar tells where to.
    if (m_banding || (m_selection && m_selection->Tracker().Tracking())) {
        m_panel.UpdateStatusBar();
        return;
    }
    // After a drag has ended, or with none running, the other views follow the selection.
    SyncProperties();
    m_panel.RefreshStructure();
}

bool TPanelEditor::isLocked() const { return m_panel.Locked(); }

int TPanelEditor::DragWindowAlpha() const { return m_panel.Settings().DragWindowAlpha; }

// Brings the host's properties window in line with the selection. m_cookies holds the host's
// cookie for each instrument whose list is shown: lists of instruments no longer selected are
// removed, missing ones added, the others left alone. Returns true if anything changed, and then
// the window has already been told what to show.
bool TPanelEditor::SyncProperties()
{
    ComPtr<IApplication> app = m_panel.HostApplication();
    if (!app)
        return false;
    const QList<QWidget *> sel = SelectedControls();
    if (sel.isEmpty()) {
        // Cleared only if lists of instruments were put there; otherwise the call would wipe out
        // the scene's list.
        if (!m_cookies.isEmpty()) {
            m_cookies.clear();
            app->ClearProperties();
        }
        return false;
    }
    // Instruments selected: the scene's list goes, else the window would
    // keep showing the scene (or only what the scene and they share).
    bool changed = m_panel.RemoveSceneProperties();
    for (auto it = m_cookies.begin(); it != m_cookies.end();) {
        // The key may belong to an instrument already deleted. It is only compared here, never
        // dereferenced.
        if (!sel.contains(const_cast<QWidget *>(it.key()))) {
            app->RemoveProperties(it.value());
            it = m_cookies.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (QWidget *w : sel) {
        // Its list is there already; adding it again would show it twice.
        if (m_cookies.contains(w))
            continue;
        m_panel.SetPropertiesRequest(TInstrumentsPanel::prControl);
        ComPtr<IControl> face = TPanelControl::Create(ActiveScene(), w);
        ComPtr<IVTPropertiesProvider> provider = face ? face.as<IVTPropertiesProvider>() : ComPtr<IVTPropertiesProvider>();
        ComPtr<IVTProperties> list = provider ? provider->Properties() : ComPtr<IVTProperties>();
        // Without a properties window the host gives no cookie: the list is
        // offered again at the next sync, so a window opened later gets it.
        if (list)
            if (const int32_t cookie = app->AddProperties(list.get())) {
                m_cookies.insert(w, cookie);
                changed = true;
            }
    }
    // A new selection is shown: one instrument by itself, several together
    // (an unknown cookie shows all of them).
    if (changed)
        app->ShowProperties(sel.size() == 1 ? PropertiesCookie(sel.first()) : 0);
    return changed;
}

// --- signal commands ---

bool TPanelEditor::CanSelectSignal() const
{
    const QList<QWidget *> sel = SelectedControls();
    if (sel.isEmpty() || !m_panel.Signals() || isLocked())
        return false;
    // Here all selected instruments must take a signal, whereas a drop is content with one.
    for (QWidget *w : sel)
        if (!TakesSignal(w))
            return false;
    return true;
}

void TPanelEditor::SelectSignal()
{
    if (!CanSelectSignal())
        return;
    const QList<QWidget *> sel = SelectedControls();
    Variant previous;
    // Only a single instrument has one definite signal to pass as the previous choice; with
    // several selected, previous stays empty.
    if (sel.size() == 1)
        if (TControlData *cd = m_panel.FindControlData(sel.first()); cd && cd->Signal())
            previous = Variant(cd->Signal()->Name());
    ComPtr<IVTSignal> chosen;
    try {
        chosen = m_panel.Signals()->SelectSignal(previous);
    } catch (const std::exception &) {
        chosen = {};
    }
    // No choice, or a call that threw, leaves signals and undo as they were.
    if (!chosen)
        return;
    SetSelectionSignal(chosen.get());
    // Repaint does not add a list that is already shown, so the host is told to refresh the values
    // in it.
    if (ComPtr<IApplication> app = m_panel.HostApplication())
        app->UpdateProperties();
    Repaint();
    ShowSingleProperties();
}

// Fills the properties window afresh, with the scene when nothing is selected and otherwise with
// the selected instruments.
void TPanelEditor::ShowProperties()
{
    ComPtr<IApplication> app = m_panel.HostApplication();
    if (!app)
        return;
    // Another window's lists may be there: the window starts empty.
    m_cookies.clear();
    app->ClearProperties();
    if (SelectedControls().isEmpty())
        m_panel.SelectScene(m_panel.Locked());
    else
        SyncProperties();
}

// Brings the one selected instrument to the front of the properties window. It needs a cookie
// above 0, as 0 would show all lists.
void TPanelEditor::ShowSingleProperties()
{
    const QList<QWidget *> sel = SelectedControls();
    if (sel.size() == 1 && PropertiesCookie(sel.first()) > 0)
        if (ComPtr<IApplication> app = m_panel.HostApplication())
            app->ShowProperties(PropertiesCookie(sel.first()));
}

// One selected instrument with control data is enough; ClearSignal passes over those without.
bool TPanelEditor::CanClearSignal() const
{
    if (isLocked())
        return false;
    for (QWidget *w : SelectedControls())
        if (m_panel.FindControlData(w))
            return true;
    return false;
}

void TPanelEditor::ClearSignal()
{
    if (!CanClearSignal())
        return;
    // RecordUndoForSelection is not used, because instruments without control data are left out.
    // The flag turns true at the first one recorded, so the step is opened properly even if the
    // first ones selected are passed over.
    bool add = false;
    for (QWidget *w : SelectedControls())
        if (m_panel.FindControlData(w)) {
            m_undo.Record(w, TPanelUndo::undoProperties, add);
            add = true;
            m_panel.SetControlSignal(w, nullptr);
            // Asked first, because setProperty with an undeclared name would add a dynamic
            // property to the widget.
            if (w->metaObject()->indexOfProperty("SignalName") >= 0)
                w->setProperty("SignalName", QString());
        }
    m_panel.SetModified();
    if (ComPtr<IApplication> app = m_panel.HostApplication())
        app->UpdateProperties();
    Repaint();
}

TBitmapList *TPanelEditor::SingleBitmapList() const
{
    const QList<QWidget *> sel = SelectedControls();
    return sel.size() == 1 ? qobject_cast<TBitmapList *>(sel.first()) : nullptr;
}

// Does nothing unless a bitmap list is the only one selected, so the double click may call it for
// an instrument of whatever type.
void TPanelEditor::EditBitmaps()
{
    TBitmapList *list = SingleBitmapList();
    if (!list || isLocked())
        return;
    // Recorded before the call, since the list itself is handed over for editing.
    m_undo.Record(list, TPanelUndo::undoProperties, false);
    if (!m_panel.EditBitmaps(*list))
        return;
    m_selection->UpdateTracker();
    m_panel.SetModified();
    Repaint();
}

namespace {
// Bar graphs and the meters keep a minimum and maximum.
bool KeepsMinMax(const QWidget *w)
{
    // A range test that relies on the order of the enumeration: a type placed between these two
    // counts as keeping a minimum and maximum.
    const TControlType kind = InstrumentAccess::Kind(w);
    return kind >= GaugeTypes::ctVBar && kind <= GaugeTypes::ct360Meter;
}
} // namespace

bool TPanelEditor::SelectionHasMinMax() const
{
    const QList<QWidget *> sel = SelectedControls();
    return std::any_of(sel.cbegin(), sel.cend(), KeepsMinMax);
}

// Being locked plays no part here, unlike in most of the other tests: the values can also be reset
// outside design mode.
bool TPanelEditor::CanResetMinMax() const
{
    const QList<QWidget *> sel = SelectedControls();
    return std::any_of(sel.cbegin(), sel.cend(), [](QWidget *w) {
        auto *analog = qobject_cast<TAnalogGControl *>(w);
        return analog && KeepsMinMax(w) && (analog->MinMax.MinVisible() || analog->MinMax.MaxVisible());
    });
}

// Resets each selected bar graph and meter, also those whose marks are not visible. No undo step
// is recorded here.
void TPanelEditor::ResetMinMax()
{
    for (QWidget *w : SelectedControls())
        if (auto *analog = qobject_cast<TAnalogGControl *>(w); analog && KeepsMinMax(w))
            analog->ResetMinMax();
}

// --- properties requests ---

void TPanelEditor::ControlProperties()
{
    if (!CanControlProperties())
        return;
    m_panel.SetPropertiesRequest(TInstrumentsPanel::prControl);
    // The window is opened first: the selection's lists go to it then (one
    // not yet open takes none), and the one selected instrument is shown.
    if (IVTApplication *app = m_panel.Application())
        app->ExecuteCommand(QStringLiteral("ShowProperties"), Variant());
    // If the sync changed the lists it has shown them already. If not, they were there before, and
    // the single instrument still has to be brought up.
    if (!SyncProperties())
        ShowSingleProperties();
}

bool TPanelEditor::CanFitToImage() const
{
    for (QWidget *w : SelectedControls()) {
        if (auto *box = qobject_cast<TPictureBox *>(w); box && box->HasPicture())
            return true;
        if (auto *list = qobject_cast<TBitmapList *>(w); list && list->HasImages())
            return true;
    }
    return false;
}

void TPanelEditor::FitToImage()
{
    if (!CanFitToImage() || isLocked())
        return;
    // Fitting changes only the geometry, so a step for move and size is enough to take it back.
    RecordUndoForSelection(TPanelUndo::undoMoveSize);
    for (QWidget *w : SelectedControls()) {
        if (auto *box = qobject_cast<TPictureBox *>(w))
            box->FitToImage();
        else if (auto *list = qobject_cast<TBitmapList *>(w))
            list->FitToImage();
    }
    // The frame has to follow the new sizes before Repaint draws it.
    m_selection->UpdateTracker();
    ActiveScene()->FitCanvas();
    m_panel.SetModified();
    Repaint();
}
