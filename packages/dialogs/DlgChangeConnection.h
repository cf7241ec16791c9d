#pragma once

// The change-connection dialog: move an existing connection to another net
// or device and switch it on or off. The connection's own device always has
// a tab, even when its driver is not loaded.

#include "packages/dialogs/NetSelectDialog.h"

class TChangeConnectionDialog : public TNetSelectDialog
{
    Q_OBJECT

public:
    explicit TChangeConnectionDialog(QWidget *parent = nullptr);
    ~TChangeConnectionDialog() override;

    static constexpr int HelpContextId = 10610;

    void SetConnection(IVTConnection *connection);

    // The close query: refuses without a net; else writes the connection
    // text and the enable state.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void OnDeviceRefused() override;
    void OnNoNets() override;

private:
    void FormShow();

    ComPtr<IVTConnection> m_connection;
    bool m_bShown = false;
};

bool ChangeConnectionDialog(IVTConnection *connection);
