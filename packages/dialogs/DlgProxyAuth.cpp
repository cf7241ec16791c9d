#include "packages/dialogs/DlgProxyAuth.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/StdDialogsTexts.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

TProxyAuthenticationDialog::TProxyAuthenticationDialog(QWidget *parent) : TDialogFrame(parent, 0, false)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("ProxyAuthenticationDialog"));
    setWindowTitle(ZentGetResourceString(DlgProxy_Caption));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    // The white band with the picture and the message.
    auto *band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    band->setPalette(pal);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(24, 24, 19, 16);
    bandRow->setSpacing(24);
    auto *picture = new QLabel(band);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48));
    picture->setAlignment(Qt::AlignTop);
    bandRow->addWidget(picture);
    auto *fields = new QVBoxLayout;
    MessageLabel = new TzentLabel(ZentGetResourceString(DlgProxy_Message), band);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setMinimumWidth(385);
    fields->addWidget(MessageLabel);
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 8, 0, 0);
    UserNameEdit = new TzentEdit(band);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    PasswordEdit = new TzentEdit(band);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(ZentGetResourceString(DlgProxy_UserName), UserNameEdit);
    form->addRow(ZentGetResourceString(DlgProxy_Password), PasswordEdit);
    fields->addLayout(form);
    bandRow->addLayout(fields, 1);
    outer->addWidget(band, 1);
    QHBoxLayout *buttons = CreateButtonRow();
    buttons->setContentsMargins(12, 0, 12, 0);
    outer->addLayout(buttons);
    setTabOrder(UserNameEdit, PasswordEdit);
    setTabOrder(PasswordEdit, OKButton);
    setTabOrder(OKButton, CancelButton);
    resize(500, 211);
    setFixedSize(sizeHint().expandedTo(QSize(500, 211)));
}

bool ProxyAuthDialog(IVTApplication *app, QString &userName, QString &password)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app)
        return false;
    TProxyAuthenticationDialog form(QApplication::activeWindow());
    form.UserNameEdit->setText(userName);
    form.PasswordEdit->setText(password);
    form.CenterOnMainForm();
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    userName = form.UserNameEdit->text();
    password = form.PasswordEdit->text();
    return true;
}
