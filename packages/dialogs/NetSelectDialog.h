#pragma once

// The part the add-connection and change-connection dialogs share: one tab
// per available device of the CAN access client, the sortable net list of
// the selected device, the update and "Edit Nets..." buttons, the enable
// check box and the error line when no device is available.

#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/NetList.h"
#include "typelibs/Mivo4.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/HostPrivate.h"

class QGridLayout;
class QLabel;
class QTabBar;
class QTreeWidget;
class QVBoxLayout;
class TzentCheckBox;
class TzentLabel;
class TzentPanel;

class TNetSelectDialog : public TDialogFrame
{
    Q_OBJECT

public:
    TNetSelectDialog(QWidget *parent, int helpContext);

    QTabBar *DeviceTabControl = nullptr;
    TzentLabel *AvailableNetsLabel = nullptr;
    TzentPanel *NetListPanel = nullptr;
    QTreeWidget *NetListView = nullptr;
    TzentCheckBox *EnableCheckBox = nullptr;
    QLabel *ErrorImage = nullptr;
    TzentLabel *ErrorLabel = nullptr;
    QLabel *WarningImage = nullptr;
    TzentButton *EditNetsButton = nullptr;
    TzentButton *UpdateNetsButton = nullptr;

    // The net of the selected row, or null.
    const TNet *SelectedNet() const;
    // The device name of the selected tab.
    QString TabIndexToDevice() const;
    const QList<TDeviceEntry> &Devices() const { return m_devices; }
    TNetSortType SortType() const { return m_SortType; }
    bool SortDescending() const { return m_bSortDescending; }
    void HeaderClicked(int section);

protected:
    // The texts both dialogs share.
    void SetCommonTexts();
    // Where the subclass puts its own rows (between net list and enable box).
    QGridLayout *ExtraRows() const { return m_extraRows; }

    void ReadListSettings();
    void WriteListSettings() const;
    void InitColumns();
    void EnumDevices(const QString &select, const QString &alwaysOffer = QString());
    void EnumNets(QString select);
    // What the change dialog shows when its device's driver is missing.
    virtual void OnDeviceRefused() {}
    virtual void OnNoNets() {}
    void SetErrorMessage(const QString &text, bool showWarning);
    void CheckNetConfigToolAvailable();
    void RunNetConfigTool();

    ComPtr<IVTApplication> m_app;
    ComPtr<IMivoClient> m_client;
    QString m_strDevice;
    QString m_strAlwaysOffer;

private:
    QPixmap DialogImagesWarning();
    void FillNetList(const QString &select);
    void WidenForBitrates();
    ComPtr<IUserTool> FindNetConfigTool();

    QList<TDeviceEntry> m_devices;
    TNets m_nets;
    TNetSortType m_SortType = stNetName;
    bool m_bSortDescending = false;
    int m_ColWidths[2] = {0, 0};
    ComPtr<IUserTool> m_netConfigTool;
    QGridLayout *m_extraRows = nullptr;
    QWidget *m_page = nullptr;
};
