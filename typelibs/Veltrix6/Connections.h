#pragma once
// Veltrix6 type library: connections and the sinks that clients register on
// a connection. Members are in slot order, each with its dispatch identifier
// (DISPID_<Interface>_<Member>). IVTConnection keeps the write accessor of
// Connection in a slot of its own after RemoveMessageSink: clients that call
// by position find it there. The headers of what a connection hands out
// (messages, filters, symbols) come along, so that a user of the connections
// has the whole group.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/Filters.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/Veltrix6Constants.h"

struct IVTApplication;
struct IVTConnections;

struct IVTMessageSink : IUnknown
{
    virtual void ProcessMessage(IVTReceiveMessage *pMessage) = 0;
    virtual void OnConnectionRemove(IVTConnection *pConnection) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTMessageSink, IUnknown, "{DABB533A-7361-4E05-B706-376D81FC530D}")

struct IVTConnection : IDispatch
{
    virtual QString Name() = 0; // [0]
    virtual void setName(const QString &value) = 0;
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTConnections> Collection() = 0; // [2]
    virtual QString Connection() = 0; // [3]
    virtual QString Device() = 0; // [4]
    virtual ComPtr<IDispatch> CommunicationObject() = 0; // [5]
    virtual bool IsValid() = 0; // [6]
    virtual int32_t Bus() = 0; // [7]
    virtual void setBus(int32_t value) = 0;
    virtual bool IsEnabled() = 0; // [8]
    virtual void setIsEnabled(bool value) = 0;
    virtual VtProtocol Protocol() = 0; // [9]
    virtual void setProtocol(VtProtocol value) = 0;
    virtual QString SymbolsFileName() = 0; // [10]
    virtual void setSymbolsFileName(const QString &value) = 0;
    virtual ComPtr<IVTSymbols> Symbols() = 0; // [11]
    virtual bool CalculateBusLoad() = 0; // [12]
    virtual void setCalculateBusLoad(bool value) = 0;
    virtual VtConnectionType Type() = 0; // [13]
    virtual void setType(VtConnectionType value) = 0;
    virtual void BeginUpdate() = 0; // [14]
    virtual void EndUpdate() = 0; // [15]
    virtual void AddMessageSink(IVTMessageSink *pSink) = 0; // [16]
    virtual void RemoveMessageSink(IVTMessageSink *pSink) = 0; // [17]
    virtual void setConnection(const QString &value) = 0; // [3]
    virtual ComPtr<IVTMessageFilter> Filter() = 0; // [18]
    virtual void setFilter(IVTMessageFilter *value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTConnection, IDispatch, "{EE41C91A-25F7-4A55-9956-99D07CDAF7FD}")
inline constexpr DISPID DISPID_IVTConnection_Name = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTConnection_Application = 1;
inline constexpr DISPID DISPID_IVTConnection_Collection = 2;
inline constexpr DISPID DISPID_IVTConnection_Connection = 3;
inline constexpr DISPID DISPID_IVTConnection_Device = 4;
inline constexpr DISPID DISPID_IVTConnection_CommunicationObject = 5;
inline constexpr DISPID DISPID_IVTConnection_IsValid = 6;
inline constexpr DISPID DISPID_IVTConnection_Bus = 7;
inline constexpr DISPID DISPID_IVTConnection_IsEnabled = 8;
inline constexpr DISPID DISPID_IVTConnection_Protocol = 9;
inline constexpr DISPID DISPID_IVTConnection_SymbolsFileName = 10;
inline constexpr DISPID DISPID_IVTConnection_Symbols = 11;
inline constexpr DISPID DISPID_IVTConnection_CalculateBusLoad = 12;
inline constexpr DISPID DISPID_IVTConnection_Type = 13;
inline constexpr DISPID DISPID_IVTConnection_BeginUpdate = 14;
inline constexpr DISPID DISPID_IVTConnection_EndUpdate = 15;
inline constexpr DISPID DISPID_IVTConnection_AddMessageSink = 16;
inline constexpr DISPID DISPID_IVTConnection_RemoveMessageSink = 17;
inline constexpr DISPID DISPID_IVTConnection_Filter = 18;

struct IVTConnections : IDispatch
{
    virtual ComPtr<IVTConnection> Item(const Variant &Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual ComPtr<IVTConnection> Add(const QString &bstrConnection, const Variant &vtName) = 0; // [4]
    virtual void Remove(IVTConnection *pConnection) = 0; // [5]
    virtual ComPtr<IVTReceiveMessages> ReceiveMessages() = 0; // [6]
    virtual ComPtr<IVTTransmitMessages> TransmitMessages() = 0; // [7]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
};
VELTRIX_DECLARE_INTERFACE(IVTConnections, IDispatch, "{3CD268E7-9A47-4B96-864C-F26BA502FF15}")
inline constexpr DISPID DISPID_IVTConnections_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTConnections_Application = 1;
inline constexpr DISPID DISPID_IVTConnections_Parent = 2;
inline constexpr DISPID DISPID_IVTConnections_Count = 3;
inline constexpr DISPID DISPID_IVTConnections_Add = 4;
inline constexpr DISPID DISPID_IVTConnections_Remove = 5;
inline constexpr DISPID DISPID_IVTConnections_ReceiveMessages = 6;
inline constexpr DISPID DISPID_IVTConnections_TransmitMessages = 7;
inline constexpr DISPID DISPID_IVTConnections_NewEnum = DISPID_NEWENUM;

// The private interface of every connection, beside the library: what the
// project server's packager and the program's dialogs ask of a connection
// beyond IVTConnection. Called by slot only.
struct IConnection : IUnknown
{
    // The net part of the connection text (net name "@" device); empty when
    // the text has no "@".
    virtual QString GetNetName() = 0;
    virtual QString GetBitRate() = 0;
    virtual QString GetSymbolsFullName() = 0;
    // The change-connection dialog; true after OK.
    virtual bool ShowChangeDialog() = 0;
};
VELTRIX_DECLARE_INTERFACE(IConnection, IUnknown, "{9BD9DC61-8055-4D2B-B977-2E9FC7C4EDA1}")
