#include "veltrix/app/SplashScreen.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"

#include <QPainter>

namespace {

QPixmap splashPicture()
{
    QPixmap picture(480, 240);
    picture.fill(QColor(0x20, 0x2a, 0x36));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, 480, 80), Qt::AlignCenter, ZentGetResourceString(Main_Caption));
    QFont small = p.font();
    small.setPointSize(10);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(0, 120, 480, 30), Qt::AlignCenter, TApplication::GetExeVersion());
    return picture;
}

} // namespace

TSplashScreen::TSplashScreen() : QSplashScreen(splashPicture())
{
    setObjectName(QStringLiteral("SplashForm"));
}

void TSplashScreen::ShowMessage(const QString &text, int priority)
{
    if (m_priority != 0 && priority > m_priority)
        return;
    m_text = text;
    m_priority = priority;
    showMessage(text, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
}

void TSplashScreen::ClearMessage()
{
    m_text.clear();
    m_priority = 0;
    clearMessage();
}
