#pragma once

// A client reaches a net through a connection: its name and handle, the
// hardware behind the net and its model, and the bit rates of net and
// hardware. Every frame the main program sends is written here.

#include "busaccess/Bitrate.h"
#include "busaccess/Client_Impl.h"
#include "busaccess/MsgBuff.h"
#include "typelibs/Mivo4Constants.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The net connect dialog as the connections call it: arguments client
// handle, client name, in/out net handle, in/out net name; true for OK.
using TNetConnectDialogFn = std::function<bool(TBusApi2 &, uint8_t, const QString &, uint8_t &, QString &)>;
void SetNetConnectDialog(TNetConnectDialogFn dialog);

class TMivoClientConnection
{
public:
    explicit TMivoClientConnection(TMivoClient &parent);
    ~TMivoClientConnection();

    TMivoClient &Parent() const { return m_parent; }
    bool ConnectToNet(const QString &name);
    bool Connect();
    bool Disconnect();
    void SaveIsConnected() { m_fOldIsConnected = IsConnected(); }
    bool OldIsConnected() const { return m_fOldIsConnected; }
    // Registers every standard identifier (and, with extended, every
    // extended one) on the net, or on the connection's net for 0.
    bool OpenFilter(uint8_t net = 0, bool extended = false);
    bool ConnectDialog();
    void SetNetName(const QString &name);
    QString NetName() const { return m_strNetName; }
    bool IsConnected() const { return m_hNet != 0; }
    void SetIsConnected(bool v);
    uint8_t NetHandle() const { return m_hNet; }
    uint8_t SelectedNet() const { return m_hSelectedNet; }
    uint8_t HardwareHandle() const { return m_hHw; }
    bool ListenOnly();
    void SetListenOnly(bool v);
    uint32_t HardwareStatus();
    TMivoBitrate &NetBitrate();
    TMivoBitrate &HardwareBitrate();
    uint32_t NetBaudRate();
    uint32_t HardwareBaudRate();
    bool RegisterMsg(uint32_t first, uint32_t second, bool firstExtended, bool secondExtended);
    bool SetFilter(bool extended, uint32_t code, uint32_t mask);
    int32_t HardwareInterrupt();
    QString HardwareName();
    int32_t HardwarePort();
    bool PeliCAN();
    void ResetHardware();
    uint32_t Write(const TMsgBuff &message, uint64_t sendTime);
    THwType HwType() const { return m_HwType; }
    int32_t HardwareType() const { return m_HardwareType; }
    bool IsFDHardware() const { return m_bIsFDHardware; }
    bool IsFDISOMode() const { return m_bIsFDISOMode; }
    bool UseBusApi4() const { return m_bUseBusApi4; }
    void SetOpenFilterOnConnection() { m_bOpenFilterOnConnection = true; }
    void UpdateHardwareInfo();
    // The driver went away with the net connection: the handle is dropped
    // without a call, the state and filters kept for RestoreAfterLoss.
    void ForgetNet();
    // Connects again as before the loss and gives the net its filters again.
    bool RestoreAfterLoss();

    // device4: the driver API 4 device when the selected device has driver
    // API 4 (0 otherwise), through which USB adapters show their vendor.
    static void GetHardwareType(TBusApi2 &api, uint8_t hw, THwType &hwType, int32_t &hardwareType,
                                uint8_t device4 = 0);
    // The models that driver API 4 does not serve.
    static bool IsBusApi2Model(THwType t)
    {
        return t == htAdapterU1 || t == htAdapterU2 || t == htAdapterHub || t == htOrbiCan1;
    }
    // The vendor identifier in a device path (its second "\" field, up to the
    // first "&", its second "_" field read as hexadecimal); 0 for none.
    static uint32_t VendorOfDevicePath(const QString &path);

    // Set while the automation object of this connection exists.
    void *AutoObject = nullptr;

private:
    void refreshSelectedNet();
    uint32_t writeBusApi4(const TMsgBuff &message, uint64_t sendTime);

    TMivoClient &m_parent;
    TBusApi2 &m_BusApi2;
    uint8_t m_hSelectedNet = 0;
    uint8_t m_hNet = 0;
    QString m_strNetName;
    uint8_t m_hHw = 0;
    int32_t m_HardwareType = 0;
    THwType m_HwType = htNone;
    bool m_fOldIsConnected = false;
    bool m_bUseBusApi4 = false;
    bool m_bIsFDHardware = false;
    bool m_bIsFDISOMode = true;
    std::unique_ptr<TMivoBitrate> m_NetBitrate;
    std::unique_ptr<TMivoBitrate> m_HardwareBitrate;
    bool m_bListenOnly = false;
    bool m_bOpenFilterOnConnection = false;
    // The identifier ranges and acceptance filters given since connecting.
    struct Filter {
        bool range;      // RegisterMsg, else SetFilter
        uint32_t a, b;   // first and second, or code and mask
        bool aExt, bExt; // a range's kinds, or the filter's extended flag in aExt
    };
    std::vector<Filter> m_filters;
};

class TMivoClientConnections
{
public:
    explicit TMivoClientConnections(TMivoClient &parent) : m_parent(parent) {}

    int Count() const { return int(m_items.size()); }
    TMivoClientConnection *operator[](int i) const { return m_items[size_t(i)].get(); }
    // nullptr while the bus-load meter runs and a connection exists.
    TMivoClientConnection *AddConnection();
    void RemoveConnection(TMivoClientConnection *connection);
    // By 1-based position, or by net name (case ignored); nullptr when none.
    TMivoClientConnection *ItemByIndex(int index) const;
    TMivoClientConnection *ItemByName(const QString &name) const;
    void ConnectAll();
    void ConnectAllOldIsConnected();
    void SaveIsConnected();
    void DisconnectAll();
    void UpdateHardwareInfos();
    bool AnyConnected() const;
    void ForgetNets();
    void RestoreAfterLoss();

private:
    TMivoClient &m_parent;
    std::vector<std::unique_ptr<TMivoClientConnection>> m_items;
};
