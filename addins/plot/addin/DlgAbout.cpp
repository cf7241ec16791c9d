/*
 * Lays out a fixed-size about box in the constructor and leaves the version text to showEvent. The
 * constructor finds the path of the module that holds this code and keeps it in LibraryFile;
 * showEvent reads the file version from that path when the box appears. A different path put into
 * LibraryFile before showing is therefore the one whose version is displayed.
 */
#include "addins/plot/addin/DlgAbout.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "common/AfxTools.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentReflection.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <dlfcn.h>

using namespace plotaddin;

namespace {

// The file this code was loaded from (the module inside a host, the test program otherwise).
QString ownFile()
{
    Dl_info info {};
    // The address of this static lies in the image this code was linked into, so dladdr reports
    // that module even when a host executable loaded it. A failed lookup or a missing file name
    // gives an empty string.
    static const int anchor = 0;
    return dladdr(&anchor, &info) && info.dli_fname ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath()
                                                  : QString();
}

QLabel *whiteLabel(const QString &text, QWidget *parent, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->adjustSize();
    label->move(at);
    return label;
}

} // namespace

TAboutDialog::TAboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont segoe(QStringLiteral("Segoe UI"));
    segoe.setPixelSize(12);
    setFont(segoe);
    setFixedSize(360, 231);
    setWindowTitle(ZentGetResourceString(DlgAbout_Caption));
    LibraryFile = ownFile();

    Panel = new TzentPanel(this);
    Panel->setGeometry(rect());
    Panel->SetBackgroundMode(bmGradient);
    Panel->SetColor(0x583B2B);
    Panel->SetColorGradient(0xC1AA9C);
    Panel->SetBevelOuter(bvNone);

    ZentImage = new QLabel(Panel);
    ZentImage->setPixmap(QIcon(QStringLiteral(":/addins/Plot/ZentImage.svg")).pixmap(120, 50));
    ZentImage->setGeometry(20, 24, 120, 50);
    zentReflection1 = new TzentReflection(Panel);
    zentReflection1->SetAssociate(ZentImage);
    zentReflection1->SetPercent(75);
    zentReflection1->SetStartTransparency(20);
    zentReflection1->SetMargin(2);

    TitleLabel = whiteLabel(QStringLiteral("Veltrix 6 Plotter"), Panel, QPoint(160, 26));
    QFont title = TitleLabel->font();
    title.setPixelSize(17);
    title.setBold(true);
    TitleLabel->setFont(title);
    // whiteLabel sized the label for the 12-pixel dialog font; without a second adjustSize the
    // larger bold title could be cut off.
    TitleLabel->adjustSize();
    VersionLabel1 = whiteLabel(QStringLiteral("Version"), Panel, QPoint(160, 58));
    // Starts empty at the same point as VersionLabel1; showEvent fills it and moves it 4 pixels
    // past the end of that label.
    VersionLabel2 = whiteLabel(QString(), Panel, QPoint(160, 58));
    CopyrightLabel = whiteLabel(ZentGetResourceString(DlgAbout_Copyright), Panel, QPoint(20, 130));
    RightsLabel = whiteLabel(ZentGetResourceString(DlgAbout_AllRightsReserved), Panel, QPoint(20, 150));
    OKButton = new QPushButton(ZentGetResourceString(Plotter_OKButton), Panel);
    OKButton->setDefault(true);
    // Keeps 16 pixels to the right and bottom edges of the 360 by 231 box: x = 264, y = 189.
    OKButton->setGeometry(360 - 16 - 80, 231 - 16 - 26, 80, 26);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutDialog::showEvent(QShowEvent *event)
{
    VersionLabel2->setText(AfxGetFileVersion(LibraryFile, 4));
    VersionLabel2->adjustSize();
    VersionLabel2->move(VersionLabel1->x() + VersionLabel1->width() + 4, VersionLabel1->y());
    QDialog::showEvent(event);
}
