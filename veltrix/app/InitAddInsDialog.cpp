/*
 * Lays out a fixed-size, frameless notice with an icon and two text lines, centred on the primary
 * screen. The constructor leaves it hidden; the first ShowMessage brings it up, and later calls
 * change the text in place.
 */
#include "veltrix/app/InitAddInsDialog.h"

#include "veltrix/app/AddInTexts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int ClientWidth = 418;
constexpr int ClientHeight = 91;
constexpr int PictureSize = 64;
} // namespace

TInitAddInsDialog::TInitAddInsDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("InitAddInsDialog"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    // Has to precede the centring below, which takes half the window's size from rect().
    setFixedSize(ClientWidth, ClientHeight);

    auto *picture = new QLabel;
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(PictureSize, PictureSize));

    m_message = new QLabel(ZentGetResourceString(DlgInitAddIns_MessageLabel));
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    QFont bold(QStringLiteral("Segoe UI"), 9);
    bold.setBold(true);
    m_message->setFont(bold);
    m_message->setWordWrap(true);
    // Starts empty; it is filled from outside through RegisteringLabel.
    m_registering = new QLabel;
    m_registering->setObjectName(QStringLiteral("RegisteringLabel"));

    auto *texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(m_message);
    texts->addWidget(m_registering);
    texts->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);

    // The available area leaves out task bars. With an area of 1920 x 1040 at the origin, the
    // centre (959, 519) minus (208, 45) puts the corner at (751, 474). Without a screen the
    // position is left to the system.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TInitAddInsDialog::ShowMessage(const QString &text)
{
    m_message->setText(text);
    if (!isVisible())
        show();
    repaint();
}

QString TInitAddInsDialog::Message() const { return m_message->text(); }
