#include "common/MyHintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kTextInset = 3;

// Takes the tool-tip events of every widget and shows them in one hint window.
class THintFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        if (!m_window)
            m_window = new TMyHintWindow();
        QRect rect = m_window->CalcHintRect(400, widget->toolTip());
        rect.moveTopLeft(help->globalPos() + QPoint(0, 20));
        m_window->ActivateHint(rect, widget->toolTip());
        QTimer::singleShot(5000, m_window, &QWidget::hide);
        return true;
    }

private:
    // Left to the end of the process: a widget must not be deleted while the
    // application object is being torn down, which is when this filter goes.
    static inline QPointer<TMyHintWindow> m_window;
};

} // namespace

TMyHintWindow::TMyHintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
}

QRect TMyHintWindow::PlaceOnMonitor(QRect rect, const QRect &monitor)
{
    rect.setWidth(std::min(rect.width(), monitor.width()));
    rect.setHeight(std::min(rect.height(), monitor.height()));
    if (rect.right() > monitor.right())
        rect.moveRight(monitor.right());
    if (rect.bottom() > monitor.bottom())
        rect.moveBottom(monitor.bottom());
    if (rect.left() < monitor.left())
        rect.moveLeft(monitor.left());
    if (rect.top() < monitor.top())
        rect.moveTop(monitor.top());
    return rect;
}

QRect TMyHintWindow::CalcHintRect(int maxWidth, const QString &hint) const
{
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap, hint);
    return QRect(0, 0, text.width() + 2 * kTextInset + 2, text.height() + 2 * kTextInset);
}

void TMyHintWindow::ActivateHint(QRect rect, const QString &hint)
{
    m_hint = hint;
    rect.setHeight(rect.height() + 4);
    QScreen *screen = QGuiApplication::screenAt(rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        rect = PlaceOnMonitor(rect, screen->geometry());
    setGeometry(rect);
    show();
    raise();
    update();
}

void TMyHintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(rect().adjusted(kTextInset, kTextInset, 0, 0), Qt::TextWordWrap, m_hint);
}

void InstallHintWindow()
{
    static QPointer<THintFilter> filter;
    if (filter || !qApp)
        return;
    filter = new THintFilter(qApp);
    qApp->installEventFilter(filter);
}
