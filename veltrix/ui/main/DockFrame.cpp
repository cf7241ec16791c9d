#include "veltrix/ui/main/DockFrame.h"

#include "common/controls/ZentCaptionStrip.h"
#include "veltrix/app/Window.h"
#include "veltrix/ui/main/DockTreeManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TDockCaption::TDockCaption(QDockWidget *frame) : QWidget(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("DockCaption"));
}

bool TDockCaption::Vertical() const
{
    return m_frame->features() & QDockWidget::DockWidgetVerticalTitleBar;
}

namespace {

// The frame's pixel on the band's outer side, when there is a frame.
int frameWidth(const QDockWidget *frame)
{
    const auto *dock = qobject_cast<const TDockFrame *>(frame);
    return dock && dock->Framed() ? 1 : 0;
}

} // namespace

QSize TDockCaption::sizeHint() const
{
    const int g = TzentDockTreeManager::Instance().GrabberSize() + frameWidth(m_frame);
    return Vertical() ? QSize(g, 40) : QSize(40, g);
}

void TDockCaption::SetActive(bool active)
{
    if (active != m_active) {
        m_active = active;
        update();
    }
}

QRect TDockCaption::CloseRect() const
{
    const int g = TzentDockTreeManager::Instance().GrabberSize();
    const QRect band = bandRect();
    return Vertical() ? QRect(band.left(), band.top(), g, g) : QRect(band.right() + 1 - g, band.top(), g, g);
}

QRect TDockCaption::bandRect() const
{
    // Inside the frame: off its outer line and the two lines across the band.
    const int f = frameWidth(m_frame);
    return Vertical() ? rect().adjusted(f, f, 0, -f) : rect().adjusted(f, f, -f, 0);
}

void TDockCaption::DrawCloseButton(QPainter &p, const QRect &rect, bool active)
{
    const TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    TzentCaptionStrip::DrawCloseCross(p, rect, m.Color(active ? dpActiveText : dpInactiveText));
}

void TDockCaption::paintEvent(QPaintEvent *)
{
    const TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    QPainter p(this);
    const bool vertical = Vertical();
    const QRect r = bandRect();
    if (r != rect()) {
        // The frame's share along the band; the frame draws the rest around its window.
        p.setPen(TzentDockTreeManager::ButtonShadow());
        p.drawRect(rect().adjusted(0, 0, vertical ? 0 : -1, vertical ? -1 : 0));
    }
    QLinearGradient band(r.left(), r.top(), vertical ? r.right() + 1 : r.left(), vertical ? r.top() : r.bottom() + 1);
    band.setColorAt(0, m.Color(m_active ? dpActiveTop : dpInactiveTop));
    band.setColorAt(1, m.Color(m_active ? dpActiveBottom : dpInactiveBottom));
    p.fillRect(r, band);
    if (!m.DarkStyle()) {
        p.setPen(m.Color(m_active ? dpActiveSeparator : dpInactiveSeparator));
        if (vertical)
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        else
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    DrawCloseButton(p, CloseRect(), m_active);
    p.translate(r.topLeft());
    p.setFont(m.CaptionFont());
    p.setPen(m.Color(m_active ? dpActiveText : dpInactiveText));
    const QString caption = m_frame->windowTitle();
    if (vertical) {
        // The text reads upward from the lower part of the band.
        const int room = r.height() - (m.DarkStyle() ? 20 : 18);
        p.save();
        p.translate(0, r.height());
        p.rotate(-90);
        const QRect text(4, 0, room, r.width());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(p.font()).elidedText(caption, Qt::ElideRight, room - 4));
        p.restore();
    } else {
        const QRect text = QRect(QPoint(0, 0), r.size()).adjusted(4, 0, -16 - 4, m.DarkStyle() ? 0 : -2);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(p.font()).elidedText(caption, Qt::ElideRight, text.width()));
    }
}

void TDockCaption::mousePressEvent(QMouseEvent *e)
{
    // Presses outside the cross start the frame's own drag.
    QWidget::mousePressEvent(e);
    e->ignore();
}

void TDockCaption::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && CloseRect().contains(e->position().toPoint())) {
        m_frame->close();
        return;
    }
    e->ignore();
}

void TDockCaption::contextMenuEvent(QContextMenuEvent *e)
{
    emit ContextMenuRequested(e->globalPos());
    e->accept();
}

TDockFrame::TDockFrame(TWindow *window, QWidget *mainWindow) : QDockWidget(mainWindow), m_window(window)
{
    setObjectName(QStringLiteral("DockFrame_") + window->objectName());
    setWindowTitle(window->Caption());
    m_caption = new TDockCaption(this);
    setTitleBarWidget(m_caption);
    ApplyFace();
    setWidget(window);
    window->show();
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString &t) {
        setWindowTitle(t);
        m_caption->update();
    });
    connect(m_caption, &TDockCaption::ContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_window)
            m_window->UserActivate();
        if (m_windowMenu)
            m_windowMenu->popup(pos);
    });
    // The caption of the frame that holds the focus is the active one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        m_caption->SetActive(now && (now == this || isAncestorOf(now)));
    });
    connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        // Top and bottom panels stand their captions upright at the left.
        const bool vertical = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
        setFeatures(vertical ? features() | DockWidgetVerticalTitleBar : features() & ~DockWidgetVerticalTitleBar);
        applyFrame();
    });
    connect(this, &QDockWidget::topLevelChanged, this, [this] { applyFrame(); });
}

bool TDockFrame::Framed() const
{
    return !TzentDockTreeManager::Instance().DarkStyle() && !isFloating() && m_window && widget() == m_window;
}

void TDockFrame::applyFrame()
{
    const bool framed = Framed();
    if (m_window) {
        const int f = framed && widget() == m_window ? 1 : 0;
        const bool vertical = m_caption->Vertical();
        m_window->setContentsMargins(vertical ? 0 : f, vertical ? f : 0, f, f);
    }
    m_caption->updateGeometry();
    m_caption->update();
    update();
}

void TDockFrame::paintEvent(QPaintEvent *e)
{
    QDockWidget::paintEvent(e);
    if (!Framed())
        return;
    // Around the window; the caption band draws its own share on top.
    QPainter p(this);
    p.setPen(TzentDockTreeManager::ButtonShadow());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDockFrame::ApplyStyle(int style)
{
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    if (style == wsFloating) {
        // A floating window never docks.
        setAllowedAreas(Qt::NoDockWidgetArea);
        setFloating(true);
    } else {
        setAllowedAreas(Qt::AllDockWidgetAreas);
    }
}

QSize TDockFrame::FloatSizeHint() const
{
    // The content is hidden while its window changes style: its own hint
    // counts, not the window's, which leaves out what it does not show.
    const QWidget *content = m_window ? m_window->Content() : nullptr;
    const QSize need = content ? content->sizeHint().expandedTo(content->minimumSizeHint()) : QSize(0, 0);
    // A floating frame draws its border around caption and window.
    const int border = 2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    return QSize(need.width() + border, need.height() + m_caption->sizeHint().height() + border);
}

TWindow *TDockFrame::TakeWindow()
{
    TWindow *window = m_window;
    if (window) {
        window->setContentsMargins(0, 0, 0, 0);
        disconnect(window, nullptr, this, nullptr);
        setWidget(nullptr);
        window->setParent(nullptr);
    }
    m_window.clear();
    return window;
}

void TDockFrame::LendWindow()
{
    if (m_window && widget() == m_window) {
        m_window->setContentsMargins(0, 0, 0, 0);
        setWidget(nullptr);
    }
}

void TDockFrame::ReturnWindow()
{
    if (!WindowLent())
        return;
    setWidget(m_window);
    m_window->show();
    applyFrame();
}

void TDockFrame::closeEvent(QCloseEvent *e)
{
    // A tool window without document is only hidden; one with a document
    // closes it (the question was asked before).
    if (m_window && m_window->Document()) {
        if (m_window->CloseWindow(3) != 1) {
            e->ignore();
            return;
        }
    }
    QDockWidget::closeEvent(e);
}

void TDockFrame::ApplyFace()
{
    // The main window's palette carries the panel background (the navy
    // between the panels in the dark style). The window's own surfaces -
    // tool bars, labels, description areas - stand on the program's face
    // instead, where their texts are drawn to be read.
    setPalette(QApplication::palette());
    setAutoFillBackground(true);
    applyFrame();
}

void TDockFrame::moveEvent(QMoveEvent *e)
{
    QDockWidget::moveEvent(e);
    if (isFloating() && isVisible() && m_window && !WindowLent())
        m_window->SetFloatPosition(pos());
}

bool TDockFrame::event(QEvent *e)
{
    return QDockWidget::event(e);
}
