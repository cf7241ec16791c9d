#pragma once

// The proxy login of the news download: user name and a masked password.
// The dialog stores nothing; the caller keeps the credentials in its
// protected store.

#include "packages/dialogs/DialogFrame.h"

class TzentEdit;
class TzentLabel;
struct IVTApplication;

class TProxyAuthenticationDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TProxyAuthenticationDialog(QWidget *parent = nullptr);

    TzentLabel *MessageLabel = nullptr;
    TzentEdit *UserNameEdit = nullptr;
    TzentEdit *PasswordEdit = nullptr;
};

// True on OK, with both texts handed back; on Cancel (and without an
// application object) both keep their values.
bool ProxyAuthDialog(IVTApplication *app, QString &userName, QString &password);
