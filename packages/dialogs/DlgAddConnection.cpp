#include "packages/dialogs/DlgAddConnection.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentUpDown.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QTreeWidget>

TAddConnectionDialog::TAddConnectionDialog(QWidget *parent) : TNetSelectDialog(parent, HelpContextId)
{
    setObjectName(QStringLiteral("AddConnectionDialog"));
    QGridLayout *rows = ExtraRows();
    NameLabel = new TzentLabel(this);
    NameEdit = new TzentEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameLabel->setBuddy(NameEdit);
    ProtocolLabel = new TzentLabel(this);
    ProtocolComboBox = new TzentComboBox(this);
    ProtocolComboBox->setObjectName(QStringLiteral("ProtocolComboBox"));
    ProtocolLabel->setBuddy(ProtocolComboBox);
    J1939AddressLabel = new TzentLabel(this);
    J1939AddressEdit = new TzentEdit(this);
    J1939AddressEdit->setObjectName(QStringLiteral("J1939AddressEdit"));
    J1939AddressEdit->SetNumbersOnly(true);
    J1939AddressEdit->setText(QStringLiteral("248"));
    J1939AddressEdit->setFixedWidth(60);
    J1939AddressUpDown = new TzentUpDown(this);
    J1939AddressUpDown->SetRange(0, 253);
    J1939AddressUpDown->SetAssociate(J1939AddressEdit);
    J1939AddressUpDown->SetAsInteger(248);
    rows->addWidget(NameLabel, 0, 0);
    rows->addWidget(NameEdit, 0, 1, 1, 3);
    rows->addWidget(ProtocolLabel, 1, 0);
    rows->addWidget(ProtocolComboBox, 1, 1);
    rows->addWidget(J1939AddressLabel, 1, 2, Qt::AlignRight);
    auto *address = new QHBoxLayout;
    address->setSpacing(0);
    address->addWidget(J1939AddressEdit);
    address->addWidget(J1939AddressUpDown);
    rows->addLayout(address, 1, 3, Qt::AlignLeft);
    rows->setColumnStretch(1, 1);
    rows->setColumnStretch(3, 1);
    for (QWidget *w : {static_cast<QWidget *>(J1939AddressLabel), static_cast<QWidget *>(J1939AddressEdit),
                       static_cast<QWidget *>(J1939AddressUpDown)})
        w->hide();

    // Creation: the settings, then the texts.
    ReadListSettings();
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(DialogSettingsKey(QStringLiteral("Connect")))) {
        EnableCheckBox->setChecked(reg.ReadBoolDef(QStringLiteral("EnableConnection"), true));
        m_strLastDevice = reg.ReadStringDef(QStringLiteral("LastDevice"), QString());
    }
    setWindowTitle(ZentGetResourceString(DlgAddConnection_Caption));
    SetCommonTexts();
    NameLabel->setText(ZentGetResourceString(DlgAddConnection_Name));
    ProtocolLabel->setText(ZentGetResourceString(DlgAddConnection_Protocol));
    ProtocolComboBox->addItem(QStringLiteral("CAN"));
    ProtocolComboBox->setCurrentIndex(0);
    J1939AddressLabel->setText(ZentGetResourceString(DlgAddConnection_J1939PreferredAddress));
    connect(ProtocolComboBox, &QComboBox::currentIndexChanged, this, [this] {
        const bool j1939 = ProtocolComboBox->currentIndex() == 1;
        J1939AddressLabel->setVisible(j1939);
        J1939AddressEdit->setVisible(j1939);
        J1939AddressUpDown->setVisible(j1939);
    });
    resize(560, 410);
}

TAddConnectionDialog::~TAddConnectionDialog()
{
    WriteListSettings();
    try {
        TRegistry reg;
        if (reg.OpenKey(DialogSettingsKey(QStringLiteral("Connect")), true)) {
            reg.WriteBool(QStringLiteral("EnableConnection"), EnableCheckBox->isChecked());
            reg.WriteString(QStringLiteral("LastDevice"), m_strLastDevice);
        }
    } catch (const ERegistryException &) {
    }
}

void TAddConnectionDialog::SetApplication(IVTApplication *app) { m_app = app; }

void TAddConnectionDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] { FormShow(); });
}

void TAddConnectionDialog::FormShow()
{
    auto host = m_app.as<IApplication>();
    if (host)
        m_client = host->CreateCANAccessClient().as<IMivoClient>();
    InitColumns();
    EnumDevices(m_strLastDevice);
    EnumNets(QString());
    if (NetListView->isVisible())
        NetListView->setFocus();
    NameEdit->setText(ZentFormat(DlgAddConnection_ConnectionFmt, {m_app->Connections()->Count() + 1}));
    if (host && host->GetJ1939Enabled()) {
        ProtocolComboBox->addItem(ZentGetResourceString(DlgAddConnection_J1939));
        J1939AddressUpDown->SetAsInteger(FindNextJ1939PreferredAddress());
    }
    CheckNetConfigToolAvailable();
}

int TAddConnectionDialog::FindNextJ1939PreferredAddress()
{
    QList<QPair<bool, int>> list;
    ComPtr<IVTConnections> connections = m_app->Connections();
    for (int i = 1, n = connections->Count(); i <= n; ++i) {
        ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i)));
        if (!c)
            continue;
        const bool j1939 = c->Protocol() == vtProtocolJ1939;
        auto address = c.as<IJ1939Connection>();
        list.append({j1939, j1939 && address ? address->GetPreferredAddress() : 0});
    }
    return ::FindNextJ1939PreferredAddress(list);
}

bool TAddConnectionDialog::J1939Chosen() const
{
    return ProtocolComboBox->count() > 1 &&
           ProtocolComboBox->currentText() == ZentGetResourceString(DlgAddConnection_J1939);
}

void TAddConnectionDialog::accept()
{
    if (!SelectedNet()) {
        QApplication::beep();
        return;
    }
    if (J1939Chosen()) {
        bool ok = false;
        const int address = J1939AddressEdit->text().trimmed().toInt(&ok);
        if (!ok || address < 0 || address > 253) {
            AfxMessageBox(ZentGetResourceString(DlgAddConnection_J1939InvalidAddressTitle),
                          ZentGetResourceString(DlgAddConnection_J1939InvalidAddress), mtError,
                          MsgButtons({mbOK}));
            J1939AddressEdit->setFocus();
            return;
        }
    }
    if (Guard([this] { CreateConnection(); }))
        TDialogFrame::accept();
}

void TAddConnectionDialog::CreateConnection()
{
    m_strLastDevice = TabIndexToDevice();
    const QString text = SelectedNet()->m_strName + QLatin1Char('@') + m_strLastDevice;
    ComPtr<IVTConnection> connection = m_app->Connections()->Add(text, Variant(NameEdit->text()));
    if (!connection)
        return;
    connection->BeginUpdate();
    try {
        if (J1939Chosen()) {
            connection->setProtocol(vtProtocolJ1939);
            if (auto j1939 = connection.as<IJ1939Connection>())
                j1939->SetPreferredAddress(uint8_t(J1939AddressEdit->text().trimmed().toInt()));
        }
        if (EnableCheckBox->isChecked())
            connection->setIsEnabled(true);
    } catch (...) {
        connection->EndUpdate();
        throw;
    }
    connection->EndUpdate();
    m_result = connection;
}

ComPtr<IVTConnection> AddConnectionDialog(IVTApplication *app)
{
    if (!app)
        return {};
    TAddConnectionDialog form(QApplication::activeWindow());
    form.SetApplication(app);
    if (ExecPackageDialog(form) == QDialog::Accepted)
        return form.Result();
    return {};
}
