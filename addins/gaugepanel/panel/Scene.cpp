/*
 * Implements a scene as a scroll area around a canvas, whose direct child widgets are the
 * instruments. No separate list of them is kept: finding by name, sizing, mode changes and the
 * frame pass walk the canvas's children. The canvas paints background and grid itself, reading
 * colour and settings from the scene and its panel at each paint. A mode change must go through
 * SetControlsDesigning, which switches the instruments and the panel's run-mode mouse filter
 * together.
 */
#include "addins/gaugepanel/panel/Scene.h"

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/RunModeMouse.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Paints the scene's background, picture and (in design mode) grid.
class TSceneCanvas final : public QWidget
{
public:
    // No automatic fill is needed, as paintEvent covers the whole exposed rectangle in either
    // branch.
    TSceneCanvas(TScene *scene) : QWidget(scene), m_scene(scene) { setAutoFillBackground(false); }

protected:
    // In design mode the instruments let the mouse through; in run mode an
    // instrument's unhandled right click comes up to here.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // childAt gives the innermost widget, which may be a part of an instrument; the climb ends
        // at the canvas's direct child. On an empty spot hit is null and goes to the panel as
        // such.
        QWidget *hit = childAt(event->pos());
        while (hit && hit->parentWidget() != this)
            hit = hit->parentWidget();
        if (TInstrumentsPanel *panel = m_scene->Panel())
            panel->ContextMenu(hit, event->globalPos());
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const QColor back = TAbCanvas::ToQColor(m_scene->Color());
        TInstrumentsPanel *panel = m_scene->Panel();
        if (panel && !panel->Locked() && panel->Settings().GridVisible)
            PaintGrid(p, event->rect(), back, panel->Settings());
        else
            p.fillRect(event->rect(), back);
    }

private:
    // Background and one dot per grid step in one pass, from a tile made
    // once per grid and colours (a dot at a time costs milliseconds on a
    // large scene).
    void PaintGrid(QPainter &p, const QRect &r, const QColor &back, const TPanelSettings &s)
    {
        const QColor dot = TAbCanvas::ToQColor(s.GridColor);
        // The tile is one grid step in size with its dot at the corner, so a 10 by 10 grid has
        // dots at 0, 10, 20 and so on. A change of step or colour makes a new tile.
        if (m_tile.isNull() || m_tile.width() != s.GridX || m_tile.height() != s.GridY || m_tileDot != dot
            || m_tileBack != back) {
            m_tile = QPixmap(s.GridX, s.GridY);
            m_tile.fill(back);
            QPainter tp(&m_tile);
            tp.setPen(dot);
            tp.drawPoint(0, 0);
            m_tileDot = dot;
            m_tileBack = back;
        }
        // A brush pattern starts at the canvas's origin, not at r, so partial repaints line up
        // with what is already drawn.
        p.fillRect(r, QBrush(m_tile));
    }
    TScene *m_scene;
    QPixmap m_tile;
    QColor m_tileDot, m_tileBack;
};

} // namespace

void TScene::SetSceneTrigValue(double v)
{
    // While an old file loads, a stored 250 becomes 2.5; otherwise the value is taken as it is.
    m_rSceneTrigValue = TPanelCustomControl::LoadingOldFormat.load() ? v / 100 : v;
}

TScene::TScene(TInstrumentsPanel *panel, const QString &name) : QScrollArea(panel), TAutoForm(this), m_panel(panel)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    m_canvas = new TSceneCanvas(this);
    // Sized before setWidget, which would give an unsized widget its size hint. The size holds
    // until the first FitCanvas.
    m_canvas->resize(400, 300);
    setWidget(m_canvas);
}

void TScene::SetBackImageDisplayMode(int mode)
{
    // A mode outside 0 to 10 is ignored and the old one stays.
    if (mode >= 0 && mode <= 10)
        m_nBackImageDisplayMode = mode;
}

void TScene::SetBackImagePath(const QString &path)
{
    // The path is kept even when the picture cannot be read; HasBackImage tells whether one was
    // loaded.
    m_strBackImagePath = path;
    m_backImage = path.isEmpty() ? QPixmap() : QPixmap(path);
    m_canvas->update();
}

void TScene::SetColor(TColor c)
{
    m_color = c;
    m_canvas->update();
}

QList<QWidget *> TScene::Instruments() const
{
    // Direct children only, since the widgets inside an instrument are not instruments.
    return m_canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget *TScene::FindInstrument(const QString &name) const
{
    // Case is ignored, so "Gauge1" finds "GAUGE1"; the first in child order wins.
    for (QWidget *w : Instruments())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TScene::FitCanvas()
{
    QRect bounds(0, 0, viewport()->width(), viewport()->height());
    for (QWidget *w : Instruments())
        bounds = bounds.united(w->geometry());
    // QRect's right edge is x + width - 1, hence the + 1. In a 400 by 300 view an instrument at x
    // 380, 50 wide, has its right edge at 429 and makes the canvas 430 wide.
    m_canvas->resize(bounds.right() + 1, bounds.bottom() + 1);
}

// The canvas fills the view and reaches to the farthest instrument.
void TScene::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    FitCanvas();
}

void TScene::SetControlsDesigning(bool designing)
{
    for (QWidget *w : Instruments()) {
        InstrumentAccess::SetDesigning(w, designing);
        // Watched in run mode only. Qt does not install the same filter twice, so repeating a mode
        // does no harm.
        if (m_panel)
            m_panel->RunMouse().Watch(w, !designing);
    }
    if (m_panel)
        m_panel->RunMouse().WatchCanvas(m_canvas, !designing);
    m_canvas->update();
}

void TScene::ResetMinMax()
{
    for (QWidget *w : Instruments())
        if (auto *analog = qobject_cast<TAnalogGControl *>(w))
            analog->ResetMinMax();
}

int TScene::DoFrameRate()
{
    int repainted = 0;
    // Counts the instruments whose pass reported a repaint.
    for (QWidget *w : Instruments())
        repainted += InstrumentAccess::FramePass(w) ? 1 : 0;
    return repainted;
}
