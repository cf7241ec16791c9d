#include "packages/dialogs/DialogFrame.h"

#include "common/controls/ZentButton.h"
#include "packages/dialogs/DataModuleStd.h"
#include "packages/dialogs/StdDialogsTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

TDialogHelp &DialogHelp()
{
    static TDialogHelp *help = new TDialogHelp;
    return *help;
}

QString DialogSettingsKey(const QString &name)
{
    return QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\") + name;
}

QColor ScaleColor(const QColor &color, int percent)
{
    return QColor(color.red() * percent / 100, color.green() * percent / 100, color.blue() * percent / 100);
}

TDialogFrame::TDialogFrame(QWidget *parent, int helpContext, bool sizeable)
    : QDialog(parent), m_nHelpContext(helpContext)
{
    StdDialogsTexts::Register();
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(12);
    setFont(f);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (!sizeable)
        setSizeGripEnabled(false);
}

bool TDialogFrame::Guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        if (!m_pending)
            m_pending = std::current_exception();
        done(Rejected);
        return false;
    }
}

void TDialogFrame::RethrowPending()
{
    if (m_pending)
        std::rethrow_exception(std::exchange(m_pending, nullptr));
}

void TDialogFrame::CenterOnMainForm()
{
    QWidget *main = QApplication::activeWindow();
    if (main == this)
        main = nullptr;
    const QRect area = main ? main->frameGeometry()
                            : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

QHBoxLayout *TDialogFrame::CreateButtonRow(bool withCancel, bool withHelp)
{
    auto *row = new QHBoxLayout;
    if (m_nHelpContext && withHelp) {
        HelpButton = new TzentButton(this);
        HelpButton->setObjectName(QStringLiteral("HelpButton"));
        HelpButton->setText(ZentGetResourceString(Veltrix_HelpButton));
        SetCaptionPicture(HelpButton, DataModuleStd().CommonButtonImage(0));
        HelpButton->setAutoDefault(false);
        HelpButton->setMinimumWidth(75);
        connect(HelpButton, &QPushButton::clicked, this,
                [this] { emit DialogHelp().HelpRequested(m_nHelpContext); });
        row->addWidget(HelpButton);
    }
    row->addStretch(1);
    OKButton = new TzentButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setText(ZentGetResourceString(Veltrix_OKButton));
    OKButton->setDefault(true);
    OKButton->setMinimumWidth(75);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(OKButton);
    if (withCancel) {
        CancelButton = new TzentButton(this);
        CancelButton->setObjectName(QStringLiteral("CancelButton"));
        CancelButton->setText(ZentGetResourceString(Veltrix_CancelButton));
        CancelButton->setAutoDefault(false);
        CancelButton->setMinimumWidth(75);
        connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(CancelButton);
    }
    return row;
}

void TDialogFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_nHelpContext) {
        emit DialogHelp().HelpRequested(m_nHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetCaptionPicture(TzentButton *button, const QPixmap &picture)
{
    button->SetPicture(picture);
    button->SetLayout(blLeft);
    button->SetMargin(6);
    button->setMinimumHeight(25);
    button->setMaximumHeight(27);
}

int ExecPackageDialog(TDialogFrame &form)
{
    // The forms live on their caller's stack with the active window as
    // parent. That window may go while the form is open (the splash screen's
    // time-out, a floating window a script closes), and deleting it would
    // delete its children, the form among them. So the form leaves it and
    // stays above it as its transient window only, which Qt forgets safely.
    if (QWidget *owner = form.parentWidget()) {
        QPointer<QWindow> above = owner->window()->windowHandle();
        form.setParent(nullptr, form.windowFlags());
        form.winId();
        if (above && form.windowHandle())
            form.windowHandle()->setTransientParent(above);
    }
    const int result = form.exec();
    form.RethrowPending();
    return result;
}
