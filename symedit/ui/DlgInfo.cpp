#include "symedit/ui/DlgInfo.h"

#include "common/ZentResourceStrings.h"
#include "common/controls/ZentColors.h"
#include "common/controls/ZentGradient.h"
#include "platform/win/VersionInfo.h"
#include "symedit/ui/texts/DlgInfoTexts.h"
#include "symedit/ui/texts/DlgTexts.h"
#include "symedit/ui/texts/FormMainTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace symedit {

namespace {

// The panel that fills the dialog: a rounded vertical gradient from a light
// grey to the ribbon's text colour.
class TBackgroundPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the panel's whole rectangle on each paint, whatever part was asked for, so the
    // gradient always spans the full height.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FillGradientRect(painter, rect(), ZentColors::FromQColor(QColor(245, 246, 247)), ZentColors::FromQColor(TInfoDlg::RibbonTextColor()),
                         false, gtRound1);
    }
};

// Makes a label in the shared text colour. The palette is a copy, so the change takes effect only
// through setPalette; WindowText is the role a QLabel draws its text with.
QLabel *label(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, TInfoDlg::RibbonTextColor());
    l->setPalette(p);
    return l;
}

} // namespace

QColor TInfoDlg::RibbonTextColor() { return QColor(21, 66, 139); }

TInfoDlg::TInfoDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoDlg"));
    setWindowTitle(ZentGetResourceString(DlgInfo_Caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The size is fixed, so the gradient and the position of the texts on it keep their relation.
    setFixedSize(434, 409);
    auto *outer = new QVBoxLayout(this);
    // Without margins the panel reaches the dialog's edges; the space around the texts comes from
    // the inner layout.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new TBackgroundPanel(this);
    panel->setObjectName(QStringLiteral("BackgroundPanel"));
    outer->addWidget(panel);
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(24, 24, 24, 16);

    auto *logo = new QLabel(panel);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(QIcon(QStringLiteral(":/SymEditImages/cmd10.svg")).pixmap(64, 64));
    col->addWidget(logo, 0, Qt::AlignLeft);
    QLabel *name = label(ZentGetResourceString(FormMain_Caption), panel, "AppNameLabel");
    QFont f = name->font();
    // Sized in pixels and not in points, so the name does not grow with the font resolution inside
    // a dialog of fixed size.
    f.setPixelSize(27);
    f.setBold(true);
    name->setFont(f);
    col->addWidget(name);

    m_sVersion = platform::VersionInfo::moduleVersion(QStringLiteral("SymEdit")).text(4);
    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(4);
    versionRow->addWidget(label(ZentGetResourceString(DlgInfo_Label_Version), panel, "Label2"));
    m_versionLabel = label(m_sVersion, panel, "VersionLabel");
    versionRow->addWidget(m_versionLabel);
    // Takes up the rest of the row and keeps the number next to its caption, 4 pixels apart.
    versionRow->addStretch(1);
    col->addLayout(versionRow);
    col->addSpacing(16);
    // The texts stay in the light upper part: the gradient darkens towards
    // their own colour at the bottom.
    const QString copyright = platform::VersionInfo::copyright();
    col->addWidget(label(copyright.isEmpty() ? ZentGetResourceString(DlgInfo_Label_Copyright) : copyright, panel,
                         "CopyrightLabel"));
    col->addWidget(label(ZentGetResourceString(DlgInfo_Label_Rights), panel, "RightsLabel"));
    // Takes all spare height, which holds the texts at the top and pushes the button to the bottom
    // edge.
    col->addStretch(1);
    auto *ok = new QPushButton(ZentGetResourceString(Dlg_Button_Ok), panel);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    col->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace symedit
