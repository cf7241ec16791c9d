/*
 * Paints and runs the start-up window. The constructor builds the labels, registers the instance
 * and starts a poll timer that compares the clock with a deadline. Closing on time-out needs two
 * things, a passed deadline and no references left, and whichever of CheckTimeout and
 * ReleaseReference sees both closes the window. A mouse click closes it regardless of either.
 */
#include "veltrix/app/SplashScreen.h"

#include "platform/registry/Registry.h"
#include "platform/win/Clock.h"
#include "platform/win/VersionInfo.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

TSplashScreen *g_splash = nullptr;

QPixmap splashPicture()
{
    QPixmap picture(610, 310);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 610, 310);
    g.setColorAt(0, QColor(0x12, 0x2a, 0x44));
    g.setColorAt(1, QColor(0x1f, 0x5a, 0x7a));
    p.fillRect(picture.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Parallel diagonals rising to the right, 40 pixels apart. Starting at -310 covers the upper
    // left corner, since each line moves 310 pixels to the right on its way up.
    for (int x = -310; x < 610; x += 40)
        p.drawLine(x, 310, x + 310, 0);
    return picture;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &where, int pointSize, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->setGeometry(where);
    // Clicks pass through the label to the window, whose mousePressEvent closes it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

TSplashScreen::TSplashScreen(platform::Clock *clock)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_clock(clock ? clock : &platform::Clock::system())
{
    setObjectName(QStringLiteral("SplashForm"));
    // Closing also deletes the object, so it must be created with new, and a pointer to it must
    // not be relied on after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(610, 310);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image321"));
    picture->setPixmap(splashPicture());
    picture->setGeometry(rect());
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    label(this, ZentGetResourceString(Main_Caption), QRect(40, 40, 540, 60), 30, true);
    label(this, ZentGetResourceString(Splash_SubTitle), QRect(42, 104, 540, 24), 11)->setObjectName(QStringLiteral("SubtitleLabel"));
    label(this, ZentFormat(Splash_VersionFmt, {TApplication::GetExeVersion()}), QRect(42, 130, 540, 22), 9)
        ->setObjectName(QStringLiteral("VersionLabel"));
    m_messageLabel = label(this, QString(), QRect(42, 180, 308, 48), 9);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The caption "Copyright" before the program's copyright text, unless that text starts with it.
    const QString copyright = platform::VersionInfo::copyright();
    label(this, copyright.startsWith(QLatin1String("Copyright")) ? copyright : QStringLiteral("Copyright ") + copyright,
          QRect(42, 256, 540, 20), 9)
        ->setObjectName(QStringLiteral("CopyrightLabel"));
    label(this, ZentGetResourceString(Splash_Rights), QRect(42, 276, 540, 20), 9)->setObjectName(QStringLiteral("RightsLabel"));
    g_splash = this;
    // Set before the timer starts, as CheckTimeout would take the initial 0 for a deadline long
    // past.
    m_deadlineMs = m_clock->nowMs() + kDefaultTimeoutMs;
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &TSplashScreen::CheckTimeout);
    m_poll.start();
}

TSplashScreen::~TSplashScreen()
{
    // A later splash screen may have taken the slot; its entry must survive the end of this one.
    if (g_splash == this)
        g_splash = nullptr;
}

TSplashScreen *TSplashScreen::Instance() { return g_splash; }

QRect TSplashScreen::StoredMainWindowBounds()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\%1\\General").arg(QLatin1String(kRegistryRoot))))
        return QRect();
    // The type is tested before reading, so a missing value or one of another type yields false
    // rather than a number.
    auto value = [&](const char *name, int *v) {
        if (reg.GetDataType(QLatin1String(name)) != TRegDataType::rdInteger)
            return false;
        *v = reg.ReadInteger(QLatin1String(name));
        return true;
    };
    int left = 0, top = 0, width = 0, height = 0;
    if (!value("Left", &left) || !value("Top", &top) || !value("Width", &width) || !value("Height", &height))
        return QRect();
    return QRect(left, top, width, height);
}

void TSplashScreen::ShowCentred()
{
    const QRect bounds = StoredMainWindowBounds();
    // An empty rectangle stands for no stored position. screenAt also gives null when the centre
    // lies on no present monitor, for instance after one was unplugged, and the primary screen
    // then steps in.
    QScreen *screen = bounds.isEmpty() ? nullptr : QGuiApplication::screenAt(bounds.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // On a 1920 x 1080 screen at the origin the centre is (959, 539), so the window goes to (654,
    // 384).
    if (screen)
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    // Paints at once, because start-up may run on for a while before the event loop gets to
    // deliver a paint event.
    repaint();
}

void TSplashScreen::ShowMessage(const QString &text, int priority)
{
    // With priority 5 showing, 7 is ignored while 5 or 3 replaces the text. After a negative
    // priority nothing gets through, unless the text shown is empty: then any message is accepted.
    if (!m_text.isEmpty() && (m_nCurrentPriority < 0 || m_nCurrentPriority < priority))
        return;
    m_nCurrentPriority = priority;
    m_text = text;
    m_messageLabel->setText(text);
    m_messageLabel->repaint();
}

void TSplashScreen::ReleaseReference()
{
    // The count never drops below zero here, so a surplus release cannot cancel out a later
    // AddReference.
    if (m_nRefCount > 0)
        --m_nRefCount;
    // Before the time-out, dropping the last reference leaves the window open; afterwards it is
    // what closes it.
    if (m_timedOut && m_nRefCount == 0)
        close();
}

void TSplashScreen::SetTimeout(int milliseconds)
{
    m_deadlineMs = m_clock->nowMs() + milliseconds;
    // A time-out that already ran has stopped the timer and set the flag; both are undone so that
    // the new deadline is watched.
    m_timedOut = false;
    m_poll.start();
}

void TSplashScreen::CheckTimeout()
{
    if (m_timedOut || m_clock->nowMs() < m_deadlineMs)
        return;
    // The flag stays set while references hold the window open, and so tells ReleaseReference that
    // the close is still due.
    m_timedOut = true;
    m_poll.stop();
    if (m_nRefCount == 0)
        close();
}

void TSplashScreen::mousePressEvent(QMouseEvent *)
{
    close();
}
