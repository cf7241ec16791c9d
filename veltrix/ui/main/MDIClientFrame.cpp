#include "veltrix/ui/main/MDIClientFrame.h"

#include "veltrix/ui/main/MDITabSet.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The older looks' edge, from the outside inward: outline, white, two of
// fill, outline.
const QRgb kOutline = qRgb(105, 161, 191);
const QRgb kFill = qRgb(210, 230, 250);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGradientLeft = qRgb(233, 236, 250);
const QRgb kGradientRight = qRgb(244, 247, 252);
const QRgb kEdgeOld[5] = {kOutline, kWhite, kFill, kFill, kOutline};

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A corner of the older look: the five lines bend around it; the pixels
// outside the bend take the strip's gradient end.
QImage oldCorner(bool top, bool left, QRgb outside, bool square)
{
    QImage image(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int dx = left ? x : 4 - x;
            const int dy = top ? y : 4 - y;
            const int ring = std::min(dx, dy);
            // The outermost corner pixel is rounded off unless square.
            image.setPixel(x, y, !square && dx == 0 && dy == 0 ? outside : kEdgeOld[ring]);
        }
    return image;
}

QImage oldEdge(bool horizontal, bool outsideFirst)
{
    QImage image(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int depth = horizontal ? (outsideFirst ? y : 4 - y) : (outsideFirst ? x : 4 - x);
            image.setPixel(x, y, kEdgeOld[depth]);
        }
    return image;
}

QImage newerCorner(int w, int h, QRgb colour, QRgb blend, bool top, bool left)
{
    QImage image = solid(w, h, colour);
    image.setPixel(left ? 0 : w - 1, top ? 0 : h - 1, blend);
    return image;
}

} // namespace

QList<QImage> MDIBorder::Pieces(TMDITabSetStyle style)
{
    QList<QImage> pieces(bpPieceCount);
    if (style == stVS2010 || style == stVS2012) {
        const bool v2010 = style == stVS2010;
        const QRgb colour = v2010 ? qRgb(255, 232, 166) : qRgb(255, 240, 208);
        const QRgb blend = v2010 ? qRgb(214, 188, 120) : colour;
        const int w = 4, h = v2010 ? 4 : 3;
        pieces[bpTopLeft] = newerCorner(w, h, colour, blend, true, true);
        pieces[bpTop] = solid(w, h, colour);
        pieces[bpTopRight] = newerCorner(w, h, colour, blend, true, false);
        pieces[bpBottomRight] = newerCorner(w, h, colour, blend, false, false);
        pieces[bpBottom] = solid(w, h, colour);
        pieces[bpBottomLeft] = newerCorner(w, h, colour, blend, false, true);
        pieces[bpTopLeftSquare] = solid(w, h, colour);
        return pieces;   // no side edges and no piece under the tab
    }
    pieces[bpTopLeft] = oldCorner(true, true, kGradientLeft, false);
    pieces[bpTop] = oldEdge(true, true);
    pieces[bpTopRight] = oldCorner(true, false, kGradientRight, false);
    pieces[bpRight] = oldEdge(false, false);
    pieces[bpBottomRight] = oldCorner(false, false, kGradientRight, false);
    pieces[bpBottom] = oldEdge(true, false);
    pieces[bpBottomLeft] = oldCorner(false, true, kGradientLeft, false);
    pieces[bpLeft] = oldEdge(false, true);
    // Under the selected tab: four rows of fill above one of outline, so
    // the tab opens into the frame.
    QImage under = solid(5, 5, kFill);
    for (int x = 0; x < 5; ++x)
        under.setPixel(x, 4, kOutline);
    pieces[bpUnderTab] = under;
    pieces[bpTopLeftSquare] = oldCorner(true, true, kGradientLeft, true);
    return pieces;
}

int MDIBorder::BorderWidth(TMDITabSetStyle style)
{
    switch (style) {
    case stVS2010: return 4;
    case stVS2012: return 3;
    default: return 5;
    }
}

bool MDIBorder::HasSideEdges(TMDITabSetStyle style) { return style == stNone || style == stVS2008; }

TMDIClientFrame::TMDIClientFrame(TMDITabSet *tabs, QWidget *parent) : QWidget(parent), m_tabs(tabs)
{
    setObjectName(QStringLiteral("MDIClientFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    m_pieces = MDIBorder::Pieces(m_style);
    applyMargins();
    // The piece under the selected tab follows the strip.
    if (m_tabs)
        m_tabs->installEventFilter(this);
}

bool TMDIClientFrame::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_tabs && e->type() == QEvent::Paint)
        update(QRect(0, 0, width(), BorderWidth()));
    return QWidget::eventFilter(watched, e);
}

void TMDIClientFrame::SetClient(QWidget *client)
{
    static_cast<QVBoxLayout *>(layout())->addWidget(client, 1);
}

void TMDIClientFrame::SetStyle(TMDITabSetStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    m_pieces = MDIBorder::Pieces(style);
    applyMargins();
    update();
}

void TMDIClientFrame::SetBorderShown(bool shown)
{
    m_shown = shown;
    applyMargins();
    update();
}

void TMDIClientFrame::applyMargins()
{
    const int b = BorderWidth();
    const int side = MDIBorder::HasSideEdges(m_style) ? b : 0;
    layout()->setContentsMargins(side, b, side, b);
}

void TMDIClientFrame::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter p(this);
    const int b = BorderWidth();
    const int w = width(), h = height();
    const bool sides = MDIBorder::HasSideEdges(m_style);
    auto piece = [this](int i) -> const QImage & { return m_pieces[i]; };
    auto draw = [&p](const QRect &target, const QImage &image) {
        if (!image.isNull() && target.isValid())
            p.drawImage(target, image);
    };
    // A first tab at the strip's left edge meets a square corner.
    const bool firstAtEdge = m_tabs && m_tabs->Model().TabIndex() == 0 && m_tabs->Model().TabRect(0).left() <= 0;
    const QImage &topLeft = firstAtEdge && !piece(MDIBorder::bpTopLeftSquare).isNull() ? piece(MDIBorder::bpTopLeftSquare)
                                                                                       : piece(MDIBorder::bpTopLeft);
    const int cw = topLeft.isNull() ? b : topLeft.width();
    // Corners unscaled, edges stretched between them.
    draw(QRect(0, 0, cw, b), topLeft);
    draw(QRect(w - cw, 0, cw, b), piece(MDIBorder::bpTopRight));
    draw(QRect(w - cw, h - b, cw, b), piece(MDIBorder::bpBottomRight));
    draw(QRect(0, h - b, cw, b), piece(MDIBorder::bpBottomLeft));
    draw(QRect(cw, 0, w - 2 * cw, b), piece(MDIBorder::bpTop));
    draw(QRect(cw, h - b, w - 2 * cw, b), piece(MDIBorder::bpBottom));
    if (sides) {
        draw(QRect(0, b, b, h - 2 * b), piece(MDIBorder::bpLeft));
        draw(QRect(w - b, b, b, h - 2 * b), piece(MDIBorder::bpRight));
    }
    // The piece under the selected tab, when that tab is in sight.
    if (m_tabs) {
        const TMDITabsModel &m = m_tabs->Model();
        const int selected = m.TabIndex();
        if (selected >= 0 && selected < m.VisibleCount()) {
            const QRect tab = m.TabRect(selected);
            const int left = mapFrom(window(), m_tabs->mapTo(window(), tab.topLeft())).x();
            draw(QRect(left, 0, tab.width(), b), piece(MDIBorder::bpUnderTab));
        }
    }
}
