#include "plotbrowser/DlgAbout.h"

#include "common/AfxTools.h"
#include "common/controls/ZentReflection.h"
#include "plotbrowser/LocalizationResStrings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace PlotBrowser {

TAboutDialog::TAboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    ProgramFile = QCoreApplication::applicationFilePath();
    setFixedSize(360, 231);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(ZentGetResourceString(DlgAbout_Caption));
    Picture = new QLabel(this);
    Picture->setPixmap(QIcon(QStringLiteral(":/PlotBrowser/ABOUT_PICTURE.svg")).pixmap(96, 64));
    Picture->setGeometry(16, 16, 96, 64);
    Reflection = new TzentReflection(this);
    Reflection->SetAssociate(Picture);
    Reflection->SetPercent(40);
    Reflection->SetStartTransparency(20);
    Reflection->SetMargin(2);
    Title = new QLabel(QStringLiteral("Plot Browser"), this);
    QFont title(font());
    title.setPixelSize(16);
    title.setBold(true);
    Title->setFont(title);
    Title->setGeometry(128, 18, 220, 24);
    VersionCaption = new QLabel(QStringLiteral("Version"), this);
    VersionCaption->adjustSize();
    VersionCaption->move(128, 50);
    Version = new QLabel(this);
    Copyright = new QLabel(ZentGetResourceString(DlgAbout_Copyright), this);
    Copyright->setGeometry(16, 112, 328, 20);
    Rights = new QLabel(ZentGetResourceString(DlgAbout_AllRightsReserved), this);
    Rights->setGeometry(16, 134, 328, 20);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(360 - 16 - 88, 231 - 16 - 28, 88, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutDialog::showEvent(QShowEvent *event)
{
    Version->setText(AfxGetFileVersion(ProgramFile, 4));
    Version->adjustSize();
    Version->move(VersionCaption->x() + VersionCaption->width() + 4, VersionCaption->y());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace PlotBrowser
