#include "packages/dialogs/DlgChangeConnection.h"

#include "busaccess/BusApi2.h"
#include "common/controls/ZentCheckBox.h"
#include "packages/dialogs/BusDialogsTexts.h"

#include <QApplication>
#include <QShowEvent>
#include <QTreeWidget>

TChangeConnectionDialog::TChangeConnectionDialog(QWidget *parent) : TNetSelectDialog(parent, HelpContextId)
{
    setObjectName(QStringLiteral("ChangeConnectionDialog"));
    ReadListSettings();
    resize(560, 410);
}

TChangeConnectionDialog::~TChangeConnectionDialog() { WriteListSettings(); }

void TChangeConnectionDialog::SetConnection(IVTConnection *connection)
{
    m_connection = connection;
    m_app = connection->Application();
}

void TChangeConnectionDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] { FormShow(); });
}

void TChangeConnectionDialog::FormShow()
{
    setWindowTitle(ZentFormat(DlgChangeConnection_CaptionFmt, {m_connection->Name()}));
    SetCommonTexts();
    if (auto host = m_app ? m_app.as<IApplication>() : ComPtr<IApplication>())
        m_client = host->CreateCANAccessClient().as<IMivoClient>();
    InitColumns();
    QString net, device;
    ParseConnectionString(m_connection->Connection(), net, device);
    m_strAlwaysOffer = m_connection->Device();
    EnumDevices(device.isEmpty() ? m_strAlwaysOffer : device, m_strAlwaysOffer);
    EnumNets(net);
    if (NetListView->isVisible())
        NetListView->setFocus();
    EnableCheckBox->setChecked(m_connection->IsEnabled());
    CheckNetConfigToolAvailable();
}

void TChangeConnectionDialog::OnDeviceRefused()
{
    const TMivoDevice kind = TBusApi2::FindMivoDevice(m_strDevice);
    if (kind != mivo_unknown)
        SetErrorMessage(ZentFormat(DlgChangeConnection_DriverNotLoadedFmt, {TBusApi2::DeviceShortName(kind)}), true);
}

void TChangeConnectionDialog::OnNoNets()
{
    SetErrorMessage(ZentGetResourceString(DlgAddConnection_NoNetsAvailable), false);
}

void TChangeConnectionDialog::accept()
{
    const TNet *net = SelectedNet();
    if (!net) {
        QApplication::beep();
        return;
    }
    const QString text = net->m_strName + QLatin1Char('@') + TabIndexToDevice();
    const bool ok = Guard([&] {
        m_connection->setConnection(text);
        m_connection->setIsEnabled(EnableCheckBox->isChecked());
    });
    if (ok)
        TDialogFrame::accept();
}

bool ChangeConnectionDialog(IVTConnection *connection)
{
    if (!connection)
        return false;
    TChangeConnectionDialog form(QApplication::activeWindow());
    form.SetConnection(connection);
    return ExecPackageDialog(form) == QDialog::Accepted;
}
