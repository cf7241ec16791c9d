#pragma once
// The Mivo4 type library: the automation surface of the CAN access server
// (coclass MivoClient, its collections, objects and events). Enumerations
// and constants are in Mivo4Constants.h.

#include "platform/com/ConnectionPoint.h"
#include "typelibs/Mivo4Constants.h"
#include "typelibs/TypeLibDecl.h"

VELTRIX_DECLARE_LIBID(Mivo4, "{1E964162-C78D-4E25-BA38-F571F4B8D04C}")
VELTRIX_DECLARE_CLSID(MivoClient, "{5A2C1474-5AFE-4452-BA6B-9E0BA03CB728}")

struct IMivoClient;
struct IMivoClientConnections;

struct IMivoBitrate : IDispatch
{
    virtual double Clock() = 0;
    virtual int32_t BTR0BTR1() = 0;
    virtual int32_t NominalPrescaler() = 0;
    virtual int32_t NominalTSeg1() = 0;
    virtual int32_t NominalTSeg2() = 0;
    virtual int32_t NominalSyncJumpWidth() = 0;
    virtual int32_t NominalSampling() = 0;
    virtual double NominalBitrate() = 0;
    virtual int32_t DataPrescaler() = 0;
    virtual int32_t DataTSeg1() = 0;
    virtual int32_t DataTSeg2() = 0;
    virtual int32_t DataSyncJumpWidth() = 0;
    virtual double DataBitrate() = 0;
    virtual QString AsString() = 0;
    virtual QString ParameterString() = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoBitrate, IDispatch, "{D42F37C2-5095-4570-B10D-5F3164F0FA0F}")

struct IMivoClientConnection : IDispatch
{
    virtual ComPtr<IMivoClientConnections> Collection() = 0;
    virtual ComPtr<IMivoClient> Parent() = 0;
    virtual QString NetName() = 0;
    virtual void setNetName(const QString &name) = 0;
    virtual bool IsConnected() = 0;
    virtual void setIsConnected(bool v) = 0;
    virtual int32_t NetBaudRate() = 0;
    virtual QString NetBaudRateText() = 0;
    virtual int32_t NetHandle() = 0;
    virtual bool RegisterMsg(int32_t first, int32_t second, bool firstExtended, bool secondExtended) = 0;
    virtual bool SetFilter(bool extended, int32_t code, int32_t mask) = 0;
    virtual bool ConnectDialog() = 0;
    virtual int32_t HardwareHandle() = 0;
    virtual int32_t HardwareBaudRate() = 0;
    virtual void setHardwareBaudRate(int32_t v) = 0;
    virtual QString HardwareBaudRateText() = 0;
    virtual int32_t HardwareInterrupt() = 0;
    virtual QString HardwareName() = 0;
    virtual int32_t HardwarePort() = 0;
    virtual bool PeliCAN() = 0;
    virtual bool ListenOnly() = 0;
    virtual void setListenOnly(bool v) = 0;
    virtual int32_t HardwareStatus() = 0;
    virtual void ResetHardware() = 0;
    virtual ComPtr<IMivoBitrate> NetBitrate() = 0;
    virtual ComPtr<IMivoBitrate> HardwareBitrate() = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoClientConnection, IDispatch, "{8926700A-4E0F-4C13-B3C3-0D5650A17BA2}")

struct IMivoClientConnections : IDispatch
{
    virtual ComPtr<IMivoClientConnection> Item(const Variant &index) = 0;
    virtual ComPtr<IMivoClient> Parent() = 0;
    virtual int32_t Count() = 0;
    virtual ComPtr<IMivoClientConnection> Add(const QString &netName) = 0;
    virtual void Remove(IMivoClientConnection *connection) = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoClientConnections, IDispatch, "{6E46257E-5C11-4CCC-B0C2-04BB02501B1F}")

struct IMivoMessages;

struct IMivoMessage : IDispatch
{
    virtual ComPtr<IMivoMessages> Collection() = 0;
    virtual ComPtr<IMivoClient> Parent() = 0;
    virtual int32_t ID() = 0;
    virtual void setID(int32_t id) = 0;
    virtual int32_t MsgType() = 0;
    virtual void setMsgType(int32_t t) = 0;
    virtual int32_t DLC() = 0;
    virtual void setDLC(int32_t v) = 0;
    virtual int32_t DataLength() = 0;
    virtual void setDataLength(int32_t v) = 0;
    virtual int32_t Data(int32_t index) = 0;
    virtual void SetData(int32_t index, int32_t value) = 0;
    virtual Variant DataArray() = 0;
    virtual void setDataArray(const Variant &array) = 0;
    virtual int32_t Timestamp() = 0;
    virtual int64_t Timestamp64() = 0;
    virtual int32_t RcvNet() = 0;
    virtual int32_t RcvClient() = 0;
    virtual int32_t LastError() = 0;
    virtual QString LastErrorText() = 0;
    virtual bool Read() = 0;
    virtual bool Write(IMivoClientConnection *connection, int32_t timestamp) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoMessage, IDispatch, "{4DA0F2CF-3594-4FE1-AFB6-2B56FAF28649}")

struct IMivoMessages : IDispatch
{
    virtual ComPtr<IMivoMessage> Item(int32_t index) = 0;
    virtual ComPtr<IMivoClient> Parent() = 0;
    virtual int32_t Count() = 0;
    virtual ComPtr<IMivoMessage> Add() = 0;
    virtual ComPtr<IUnknown> NewEnum() = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoMessages, IDispatch, "{1866BFE9-D2EF-4A1E-8A20-0907EEA371EB}")

struct IMivoClient : IDispatch
{
    virtual QString Name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString Device() = 0;
    virtual void setDevice(const QString &device) = 0;
    virtual bool AutoConnect() = 0;
    virtual void setAutoConnect(bool v) = 0;
    virtual bool AutoRegister() = 0;
    virtual void setAutoRegister(bool v) = 0;
    virtual int32_t Handle() = 0;
    virtual bool Register() = 0;
    virtual bool Remove() = 0;
    virtual bool IsRegistered() = 0;
    virtual void setIsRegistered(bool v) = 0;
    virtual bool IsConnected() = 0;
    virtual int32_t FilterCode() = 0;
    virtual int32_t FilterMask() = 0;
    virtual int32_t LastError() = 0;
    virtual QString LastErrorText() = 0;
    virtual bool SelfReceive() = 0;
    virtual void setSelfReceive(bool v) = 0;
    virtual ComPtr<IMivoClientConnections> Connections() = 0;
    virtual void ResetFilters() = 0;
    virtual bool SetParam(int32_t param, const Variant &value) = 0;
    virtual bool GetParam(int32_t param, Variant &value) = 0;
    virtual bool SetNetParam(int32_t net, int32_t param, const Variant &value) = 0;
    virtual bool GetNetParam(int32_t net, int32_t param, Variant &value) = 0;
    virtual bool SetHardwareParam(int32_t hw, int32_t param, const Variant &value) = 0;
    virtual bool GetHardwareParam(int32_t hw, int32_t param, Variant &value) = 0;
    virtual bool SetDriverParam(int32_t param, const Variant &value) = 0;
    virtual bool GetDriverParam(int32_t param, Variant &value) = 0;
    virtual QString GetErrorText(int32_t error) = 0;
    virtual int32_t GetSystemTime() = 0;
    virtual ComPtr<IMivoMessages> Messages() = 0;
    virtual bool XmtQueueEmpty() = 0;
    virtual void Reset() = 0;
    virtual bool ErrorFrames() = 0;
    virtual void setErrorFrames(bool v) = 0;
    virtual int32_t WindowHandle() = 0;
    virtual void setWindowHandle(int32_t h) = 0;
    virtual int32_t RcvEventHandle() = 0;
    virtual void setRcvEventHandle(int32_t h) = 0;
    virtual QString Version() = 0;
    virtual QString DriverVersion() = 0;
    virtual int32_t Language() = 0;
    virtual void setLanguage(int32_t language) = 0;
    virtual QString GetLongErrorText(int32_t error) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoClient, IDispatch, "{134E5DE2-BB99-4664-A4FE-DBBC31D94DF1}")

struct IMivoClientEvents : IDispatch
{
    virtual void OnClientRegister(IMivoClient *client) = 0;
    virtual void OnClientRemove(IMivoClient *client) = 0;
    virtual void OnClientConnect(IMivoClientConnection *connection) = 0;
    virtual void OnClientDisconnect(IMivoClientConnection *connection) = 0;
    virtual void OnHardwareReset(IMivoClientConnection *connection) = 0;
    virtual void OnFilterChanged(IMivoClient *client) = 0;
    virtual void OnMessageReceived(IMivoClientConnection *connection) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoClientEvents, IDispatch, "{DBC3721D-20A9-400E-8431-F14AF1738052}")

inline const EventInterfaceInfo &MivoClientEventsInfo()
{
    static const EventInterfaceInfo info{IID_IMivoClientEvents,
                                         "IMivoClientEvents",
                                         {{1, "OnClientRegister"},
                                          {2, "OnClientRemove"},
                                          {3, "OnClientConnect"},
                                          {4, "OnClientDisconnect"},
                                          {5, "OnHardwareReset"},
                                          {6, "OnFilterChanged"},
                                          {7, "OnMessageReceived"}}};
    return info;
}

namespace Mivo4 {

// The enumerations of the library with their alias GUIDs, then the module
// "Constants", which has none: scripts learn the names of all of them.
inline QList<TypeLibEnum> typeLibEnums()
{
    static const struct {
        const char *name;
        GUID guid;
    } groups[] = {{"MivoError", GUID::parse(GUID_MivoError)},
                  {"MivoMsgType", GUID::parse(GUID_MivoMsgType)},
                  {"MivoHardwareType", GUID::parse(GUID_MivoHardwareType)},
                  {"MivoParameter", GUID::parse(GUID_MivoParameter)},
                  {"Constants", GUID_NULL}};
    QList<TypeLibEnum> enums;
    for (const auto &g : groups) {
        TypeLibEnum e{g.guid, QString::fromLatin1(g.name), {}, QString()};
        for (const TMivo4Constant &c : Mivo4NamedValues)
            if (qstrcmp(c.group, g.name) == 0)
                e.members.append({QString::fromLatin1(c.name), c.value, QString()});
        enums.append(std::move(e));
    }
    return enums;
}

} // namespace Mivo4

inline const TypeLib &Mivo4TypeLib()
{
    static const TypeLib lib(LIBID_Mivo4, Mivo4::LibraryName, Mivo4::LibraryMajor, Mivo4::LibraryMinor,
                             {{IID_IMivoClient, "IMivoClient"},
                              {IID_IMivoClientConnections, "IMivoClientConnections"},
                              {IID_IMivoClientConnection, "IMivoClientConnection"},
                              {IID_IMivoBitrate, "IMivoBitrate"},
                              {IID_IMivoMessages, "IMivoMessages"},
                              {IID_IMivoMessage, "IMivoMessage"},
                              {IID_IMivoClientEvents, "IMivoClientEvents"}},
                             Mivo4::typeLibEnums());
    return lib;
}
