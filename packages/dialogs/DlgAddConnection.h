#pragma once

// The add-connection dialog: pick a net of one of the driver's devices, name
// the connection, choose CAN or J1939 (with a preferred address) and whether
// it starts enabled; OK creates it in the host's connections.

#include "packages/dialogs/NetSelectDialog.h"

class TzentComboBox;
class TzentEdit;
class TzentUpDown;

class TAddConnectionDialog : public TNetSelectDialog
{
    Q_OBJECT

public:
    explicit TAddConnectionDialog(QWidget *parent = nullptr);
    ~TAddConnectionDialog() override;

    static constexpr int HelpContextId = 10600;

    void SetApplication(IVTApplication *app);
    ComPtr<IVTConnection> Result() const { return m_result; }

    TzentLabel *NameLabel = nullptr;
    TzentEdit *NameEdit = nullptr;
    TzentLabel *ProtocolLabel = nullptr;
    TzentComboBox *ProtocolComboBox = nullptr;
    TzentLabel *J1939AddressLabel = nullptr;
    TzentEdit *J1939AddressEdit = nullptr;
    TzentUpDown *J1939AddressUpDown = nullptr;

    // The close query and the close: refuses without a net or with a J1939
    // address outside 0 to 253; else creates the connection.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    int FindNextJ1939PreferredAddress();
    bool J1939Chosen() const;
    void CreateConnection();

    ComPtr<IVTConnection> m_result;
    QString m_strLastDevice;
    bool m_bShown = false;
};

ComPtr<IVTConnection> AddConnectionDialog(IVTApplication *app);
