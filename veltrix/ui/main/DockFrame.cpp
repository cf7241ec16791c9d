#include "veltrix/ui/main/DockFrame.h"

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

QSize TDockCaption::sizeHint() const
{
    const int g = TzentDockTreeManager::Instance().GrabberSize();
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
    return Vertical() ? QRect(0, 0, g, g) : QRect(width() - g, 0, g, g);
}

void TDockCaption::DrawCloseButton(QPainter &p, const QRect &rect, bool active)
{
    const TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    p.setPen(QPen(m.Color(active ? dpActiveText : dpInactiveText), 1));
    const int x = rect.left() + (rect.width() - 9) / 2;
    const int y = rect.top() + (rect.height() - 8) / 2;
    p.drawLine(x, y, x + 8, y + 8);
    p.drawLine(x + 1, y, x + 9, y + 8);
    p.drawLine(x + 7, y, x - 1, y + 8);
    p.drawLine(x + 8, y, x, y + 8);
}

void TDockCaption::paintEvent(QPaintEvent *)
{
    const TzentDockTreeManager &m = TzentDockTreeManager::Instance();
    QPainter p(this);
    const bool vertical = Vertical();
    QLinearGradient band(0, 0, vertical ? width() : 0, vertical ? 0 : height());
    band.setColorAt(0, m.Color(m_active ? dpActiveTop : dpInactiveTop));
    band.setColorAt(1, m.Color(m_active ? dpActiveBottom : dpInactiveBottom));
    p.fillRect(rect(), band);
    if (!m.DarkStyle()) {
        p.setPen(m.Color(m_active ? dpActiveSeparator : dpInactiveSeparator));
        if (vertical)
            p.drawLine(width() - 1, 0, width() - 1, height());
        else
            p.drawLine(0, height() - 1, width(), height() - 1);
    }
    DrawCloseButton(p, CloseRect(), m_active);
    p.setFont(m.CaptionFont());
    p.setPen(m.Color(m_active ? dpActiveText : dpInactiveText));
    const QString caption = m_frame->windowTitle();
    if (vertical) {
        // The text reads upward from the lower part of the band.
        const int room = height() - (m.DarkStyle() ? 20 : 18);
        p.save();
        p.translate(0, height());
        p.rotate(-90);
        const QRect text(4, 0, room, width());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(p.font()).elidedText(caption, Qt::ElideRight, room - 4));
        p.restore();
    } else {
        const QRect text = rect().adjusted(4, 0, -16 - 4, m.DarkStyle() ? 0 : -2);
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
    });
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
        disconnect(window, nullptr, this, nullptr);
        setWidget(nullptr);
        window->setParent(nullptr);
    }
    m_window.clear();
    return window;
}

void TDockFrame::LendWindow()
{
    if (m_window && widget() == m_window)
        setWidget(nullptr);
}

void TDockFrame::ReturnWindow()
{
    if (!WindowLent())
        return;
    setWidget(m_window);
    m_window->show();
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
