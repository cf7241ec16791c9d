/*
 * Paints the editor's selection marks over a scene's canvas. Refresh works out which area is stale
 * and schedules a repaint; paintEvent then reads the state afresh from the editor and its active
 * tracker and chooses between the look of a drag and that of a selection at rest. The overlay
 * keeps no copy of the selection, just the area it last covered, so whoever changes the editor's
 * state has to call Refresh.
 */
#include "addins/gaugepanel/panel/SelectionOverlay.h"

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelSelection.h"
#include "addins/gaugepanel/panel/Scene.h"

#include <QEvent>
#include <QPainter>

namespace {

// A dark scene gets white corner marks.
bool IsDark(const TScene *scene)
{
    // The plain mean of the three channels decides, so a light grey of 210, 210, 210 still counts
    // as dark, while 230, 230, 230 does not.
    const QColor c = TAbCanvas::ToQColor(scene->Color());
    return (c.red() + c.green() + c.blue()) / 3 < 220;
}

void PaintHandles(QPainter &p, const TRectTracker &t)
{
    const unsigned mask = t.HandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const QRect h = t.HandleRect(i);
        p.fillRect(h, Qt::white);
        p.fillRect(h.adjusted(1, 1, -1, -1), QColor(0, 0, 192));
        p.setPen(QColor(0, 0, 255));
        // The four lines stop one pixel short of the corners, where the white of the first fill
        // stays visible.
        p.drawLine(h.left() + 1, h.top(), h.right() - 1, h.top());
        p.drawLine(h.right(), h.top() + 1, h.right(), h.bottom() - 1);
        p.setPen(Qt::black);
        p.drawLine(h.left(), h.top() + 1, h.left(), h.bottom() - 1);
        p.drawLine(h.left() + 1, h.bottom(), h.right() - 1, h.bottom());
    }
}

void PaintHatchedBorder(QPainter &p, const TRectTracker &t)
{
    const QRect inner = t.Rect().Normalized();
    const QRect outer = t.TrueRect().adjusted(1, 1, -1, -1);
    const QBrush hatch(Qt::black, Qt::BDiagPattern);
    // The strips must not overlap: top and bottom run the full outer width and take the corners,
    // the sides span just the inner height. QRect's right() and bottom() are the last pixels
    // inside, hence the + 1 where a strip starts beyond them.
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()), hatch);
    p.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()), hatch);
    p.fillRect(QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()), hatch);
    p.fillRect(QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()), hatch);
}

void PaintCornerMarks(QPainter &p, const QList<QWidget *> &controls, bool dark)
{
    const int s = TRectTracker::HandleSize;
    for (QWidget *w : controls) {
        // The marks lie wholly outside the control. With s at 4, a control covering x 10 to 29
        // gives r from 6 to 33, and marks at 6 to 9 and 30 to 33.
        const QRect r = w->geometry().adjusted(-s, -s, s, s);
        const QPoint corners[] = {r.topLeft(), {r.right() - s + 1, r.top()}, {r.right() - s + 1, r.bottom() - s + 1},
                                  {r.left(), r.bottom() - s + 1}};
        for (const QPoint &c : corners) {
            const QRect mark(c, QSize(s, s));
            p.fillRect(mark, dark ? Qt::white : Qt::black);
            if (dark)
                p.fillRect(mark.adjusted(1, 1, -1, -1), Qt::black);
        }
    }
}

} // namespace

// The viewport becomes the parent and so deletes the overlay; editor and scene are merely referred
// to and must live as long as it paints.
TSelectionOverlay::TSelectionOverlay(TPanelEditor &editor, TScene *scene)
    : QWidget(scene->viewport()), m_editor(editor), m_scene(scene)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Lets eventFilter see the canvas move or resize, which no layout would pass on to this
    // sibling.
    scene->Canvas()->installEventFilter(this);
    setGeometry(scene->Canvas()->geometry());
    raise();
    // A child made after its parent became visible stays hidden until it is shown explicitly.
    show();
}

QRect TSelectionOverlay::Painted() const
{
    const TRectTracker *t = m_editor.ActiveTracker();
    if (!t)
        return {};
    const int grow = TRectTracker::HandleSize + 2;
    return t->TrueRect().adjusted(-grow, -grow, grow, grow);
}

void TSelectionOverlay::Refresh()
{
    const TRectTracker *t = m_editor.ActiveTracker();
    if (t && t->Tracking() && geometry() == m_scene->Canvas()->geometry()) {
        const QRect now = Painted();
        // The previous area has to be included, or the old frame would stay on screen beside the
        // new one.
        update(QRegion(now) + m_lastPainted);
        m_lastPainted = now;
        return;
    }
    setGeometry(m_scene->Canvas()->geometry());
    raise();
    update();
    // Remembered here too, so that the first step of a drag also erases the frame drawn at rest.
    m_lastPainted = Painted();
}

bool TSelectionOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends both events after the widget's geometry has changed, so the new one can be read
    // here.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(watched)->geometry());
    return QWidget::eventFilter(watched, event);
}

void TSelectionOverlay::paintEvent(QPaintEvent *)
{
    const TRectTracker *t = m_editor.ActiveTracker();
    // A selection in another scene draws nothing here, except that a rubber band is drawn
    // whichever scene the selection belongs to.
    if (!t || !m_editor.Selection() || (m_editor.Selection()->Scene() != m_scene && !m_editor.RubberBanding()))
        return;
    QPainter p(this);
    if (t->Tracking() && !m_editor.RubberBanding()) {
        // The translucent drag image (a move) or area (a resize) at the frame.
        const QRect r = t->Rect().Normalized();
        p.setOpacity(m_editor.DragWindowAlpha() / 255.0);
        if (!m_editor.DragImage().isNull())
            p.drawPixmap(r.topLeft(), m_editor.DragImage());
        else
            p.fillRect(r, palette().color(QPalette::Active, QPalette::Highlight));
        // Back to opaque, or the dotted frame below would be as faint as the drag image.
        p.setOpacity(1);
    }
    if (m_editor.RubberBanding() || t->Tracking()) {
        // While the mouse drags only the frame moves.
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(t->Rect().Normalized());
        return;
    }
    const QList<QWidget *> controls = m_editor.SelectedControls();
    if (controls.isEmpty())
        return;
    // The style bits are tested independently, so several decorations can combine; handles come
    // after the hatching because they lie on top of it.
    if (t->Style() & TRectTracker::tsHatchedBorder)
        PaintHatchedBorder(p, *t);
    if (t->Style() & TRectTracker::tsResizeOutside)
        PaintHandles(p, *t);
    if (t->Style() & TRectTracker::tsHandlesOutside)
        PaintCornerMarks(p, controls, IsDark(m_scene));
}
