#pragma once
// Veltrix6 type library: the messages of the receive and transmit lists, the
// callbacks that clients register on the lists, and the two message windows.
// Members are in slot order (compiled clients call them by position), each
// with its dispatch identifier; DISPID_<Interface>_<Member> gives them to
// implementations and late-bound callers.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/VTCallbackEvents/CallbackEvents.h"
#include "typelibs/Veltrix6Constants.h"

#include <QByteArray>

struct IVTApplication;
struct IVTConnection;
struct IVTMessageFilter;
struct IVTMessages;
struct IVTMultiplexer;
struct IVTSymbol;
struct IVTWindow;

struct IVTMessage : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IVTMessages> Collection() = 0; // [2]
    virtual ComPtr<IVTConnection> Connection() = 0; // [3]
    virtual void setConnection(IVTConnection *value) = 0;
    virtual int32_t ID() = 0; // [4]
    virtual void setID(int32_t value) = 0;
    virtual int32_t MsgType() = 0; // [5]
    virtual void setMsgType(int32_t value) = 0;
    virtual int32_t DataLength() = 0; // [6]
    virtual void setDataLength(int32_t value) = 0;
    virtual int32_t DLC() = 0; // [7]
    virtual void setDLC(int32_t value) = 0;
    virtual int32_t Data(int32_t Index) = 0; // [8]
    virtual void setData(int32_t Index, int32_t value) = 0;
    virtual int64_t Data64() = 0; // [9]
    virtual void setData64(int64_t value) = 0;
    virtual QByteArray DataArray() = 0; // [10]
    virtual void setDataArray(const QByteArray &value) = 0;
    virtual Variant DataVariant() = 0; // [11]
    virtual void setDataVariant(const Variant &value) = 0;
    virtual int32_t Timestamp() = 0; // [12]
    virtual int32_t EventCount() = 0; // [13]
    virtual ComPtr<IVTSymbol> Symbol() = 0; // [14]
    virtual ComPtr<IVTMultiplexer> Multiplexer() = 0; // [15]
    virtual int64_t Timestamp64() = 0; // [16]
    virtual double TimestampAbs() = 0; // [17]
    virtual QString TimestampAbsString() = 0; // [18]
    virtual void BeginUpdate() = 0; // [19]
    virtual void EndUpdate() = 0; // [20]
    virtual int32_t PGN() = 0; // [256]
    virtual void setPGN(int32_t value) = 0;
    virtual int32_t Priority() = 0; // [257]
    virtual void setPriority(int32_t value) = 0;
    virtual int32_t SourceAddress() = 0; // [258]
    virtual void setSourceAddress(int32_t value) = 0;
    virtual int32_t DestinationAddress() = 0; // [259]
    virtual void setDestinationAddress(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTMessage, IDispatch, "{CC7F47FC-4968-40B4-8A99-7E058D5F0EFC}")
inline constexpr DISPID DISPID_IVTMessage_Application = 1;
inline constexpr DISPID DISPID_IVTMessage_Collection = 2;
inline constexpr DISPID DISPID_IVTMessage_Connection = 3;
inline constexpr DISPID DISPID_IVTMessage_ID = 4;
inline constexpr DISPID DISPID_IVTMessage_MsgType = 5;
inline constexpr DISPID DISPID_IVTMessage_DataLength = 6;
inline constexpr DISPID DISPID_IVTMessage_DLC = 7;
inline constexpr DISPID DISPID_IVTMessage_Data = 8;
inline constexpr DISPID DISPID_IVTMessage_Data64 = 9;
inline constexpr DISPID DISPID_IVTMessage_DataArray = 10;
inline constexpr DISPID DISPID_IVTMessage_DataVariant = 11;
inline constexpr DISPID DISPID_IVTMessage_Timestamp = 12;
inline constexpr DISPID DISPID_IVTMessage_EventCount = 13;
inline constexpr DISPID DISPID_IVTMessage_Symbol = 14;
inline constexpr DISPID DISPID_IVTMessage_Multiplexer = 15;
inline constexpr DISPID DISPID_IVTMessage_Timestamp64 = 16;
inline constexpr DISPID DISPID_IVTMessage_TimestampAbs = 17;
inline constexpr DISPID DISPID_IVTMessage_TimestampAbsString = 18;
inline constexpr DISPID DISPID_IVTMessage_BeginUpdate = 19;
inline constexpr DISPID DISPID_IVTMessage_EndUpdate = 20;
inline constexpr DISPID DISPID_IVTMessage_PGN = 256;
inline constexpr DISPID DISPID_IVTMessage_Priority = 257;
inline constexpr DISPID DISPID_IVTMessage_SourceAddress = 258;
inline constexpr DISPID DISPID_IVTMessage_DestinationAddress = 259;

struct IVTMessages : IDispatch
{
    virtual ComPtr<IVTMessage> Item(int32_t Index) = 0; // [0]
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual int32_t Count() = 0; // [3]
    virtual void Clear() = 0; // [4]
    virtual ComPtr<IVTMessage> Add() = 0; // [5]
    virtual ComPtr<IUnknown> NewEnum() = 0; // [-4]
    virtual ComPtr<IVTMessages> FindID(int32_t CanId) = 0; // [6]
    virtual ComPtr<IVTMessages> FindSymbol(IVTSymbol *pSymbol) = 0; // [7]
    virtual ComPtr<IVTMessages> FindMultiplexer(IVTMultiplexer *pMux) = 0; // [8]
    virtual void Remove(IVTMessage *pMessage) = 0; // [9]
};
VELTRIX_DECLARE_INTERFACE(IVTMessages, IDispatch, "{2850BCEE-4BEC-4CEE-9C7F-C0D5371B4ADE}")
inline constexpr DISPID DISPID_IVTMessages_Item = DISPID_VALUE;
inline constexpr DISPID DISPID_IVTMessages_Application = 1;
inline constexpr DISPID DISPID_IVTMessages_Parent = 2;
inline constexpr DISPID DISPID_IVTMessages_Count = 3;
inline constexpr DISPID DISPID_IVTMessages_Clear = 4;
inline constexpr DISPID DISPID_IVTMessages_Add = 5;
inline constexpr DISPID DISPID_IVTMessages_NewEnum = DISPID_NEWENUM;
inline constexpr DISPID DISPID_IVTMessages_FindID = 6;
inline constexpr DISPID DISPID_IVTMessages_FindSymbol = 7;
inline constexpr DISPID DISPID_IVTMessages_FindMultiplexer = 8;
inline constexpr DISPID DISPID_IVTMessages_Remove = 9;

struct IVTTransmitMessage : IVTMessage
{
    virtual int32_t CycleTime() = 0; // [32]
    virtual void setCycleTime(int32_t value) = 0;
    virtual bool IsPaused() = 0; // [33]
    virtual void setIsPaused(bool value) = 0;
    virtual int32_t LastError() = 0; // [34]
    virtual VtErrorType LastErrorType() = 0; // [35]
    virtual bool Write(int32_t Timestamp) = 0; // [36]
    virtual QString Creator() = 0; // [37]
    virtual void setCreator(const QString &value) = 0;
    virtual int32_t SendPeriod() = 0; // [38]
    virtual void setSendPeriod(int32_t value) = 0;
    virtual QString Comment() = 0; // [39]
    virtual void setComment(const QString &value) = 0;
    virtual double VariableValue(const QString &bstrVarName) = 0; // [40]
    virtual void setVariableValue(const QString &bstrVarName, double value) = 0;
    virtual QString VariableStringValue(const QString &bstrVarName) = 0; // [41]
    virtual void setVariableStringValue(const QString &bstrVarName, const QString &value) = 0;
    virtual int32_t RepetitionCount() = 0; // [42]
    virtual void setRepetitionCount(int32_t value) = 0;
    virtual int32_t StartDelay() = 0; // [43]
    virtual void setStartDelay(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitMessage, IVTMessage, "{ED66C1FD-9678-46CE-90E2-C75055CCDD03}")
inline constexpr DISPID DISPID_IVTTransmitMessage_CycleTime = 32;
inline constexpr DISPID DISPID_IVTTransmitMessage_IsPaused = 33;
inline constexpr DISPID DISPID_IVTTransmitMessage_LastError = 34;
inline constexpr DISPID DISPID_IVTTransmitMessage_LastErrorType = 35;
inline constexpr DISPID DISPID_IVTTransmitMessage_Write = 36;
inline constexpr DISPID DISPID_IVTTransmitMessage_Creator = 37;
inline constexpr DISPID DISPID_IVTTransmitMessage_SendPeriod = 38;
inline constexpr DISPID DISPID_IVTTransmitMessage_Comment = 39;
inline constexpr DISPID DISPID_IVTTransmitMessage_VariableValue = 40;
inline constexpr DISPID DISPID_IVTTransmitMessage_VariableStringValue = 41;
inline constexpr DISPID DISPID_IVTTransmitMessage_RepetitionCount = 42;
inline constexpr DISPID DISPID_IVTTransmitMessage_StartDelay = 43;

struct IVTReceiveMessage : IVTMessage
{
    virtual int32_t RcvNet() = 0; // [32]
    virtual int32_t Timeout() = 0; // [33]
    virtual int32_t TimingErrorCount() = 0; // [34]
    virtual double VariableValue(const QString &bstrVarName) = 0; // [35]
    virtual QString VariableStringValue(const QString &bstrVarName) = 0; // [36]
    virtual int32_t MaxCycleTime() = 0; // [37]
    virtual int32_t MinCycleTime() = 0; // [38]
    virtual int32_t MinInterval() = 0; // [39]
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveMessage, IVTMessage, "{63D7F7C2-966C-49DD-AF85-D93EEA76C1FB}")
inline constexpr DISPID DISPID_IVTReceiveMessage_RcvNet = 32;
inline constexpr DISPID DISPID_IVTReceiveMessage_Timeout = 33;
inline constexpr DISPID DISPID_IVTReceiveMessage_TimingErrorCount = 34;
inline constexpr DISPID DISPID_IVTReceiveMessage_VariableValue = 35;
inline constexpr DISPID DISPID_IVTReceiveMessage_VariableStringValue = 36;
inline constexpr DISPID DISPID_IVTReceiveMessage_MaxCycleTime = 37;
inline constexpr DISPID DISPID_IVTReceiveMessage_MinCycleTime = 38;
inline constexpr DISPID DISPID_IVTReceiveMessage_MinInterval = 39;

struct IVTReceiveCallback : IUnknown
{
    virtual void OnReceive(IVTReceiveMessage *pMessage) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveCallback, IUnknown, "{2F4B8D8E-73A8-4F31-8D07-7765E77C2A5E}")

struct IVTReceiveMessages : IVTMessages
{
    virtual ComPtr<IVTMessageFilter> Filter() = 0; // [32]
    virtual void setFilter(IVTMessageFilter *value) = 0;
    virtual void RegisterCallback(IVTReceiveCallback *pCallback) = 0; // [33]
    virtual void UnregisterCallback(IVTReceiveCallback *pCallback) = 0; // [34]
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveMessages, IVTMessages, "{9C3F48A5-E9BA-4898-91C2-941612E9F343}")
inline constexpr DISPID DISPID_IVTReceiveMessages_Filter = 32;
inline constexpr DISPID DISPID_IVTReceiveMessages_RegisterCallback = 33;
inline constexpr DISPID DISPID_IVTReceiveMessages_UnregisterCallback = 34;

struct IVTTransmitCallback : IUnknown
{
    virtual void OnBeforeTransmit(IVTTransmitEvent *pEvent) = 0;
    virtual void OnAfterTransmit(IVTTransmitEvent *pEvent) = 0;
    virtual void OnResume(IVTTransmitEvent *pEvent) = 0;
    virtual void OnPause(IVTTransmitEvent *pEvent) = 0;
    virtual void OnReset(IVTTransmitEvent *pEvent) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitCallback, IUnknown, "{CAFCC024-B365-4083-BE61-D95597FFF33F}")

struct IVTTransmitMessages : IVTMessages
{
    virtual void PauseAll() = 0; // [32]
    virtual void ResumeAll() = 0; // [33]
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitMessages, IVTMessages, "{F59F8D70-86B1-46F0-8412-CB5964CEB694}")
inline constexpr DISPID DISPID_IVTTransmitMessages_PauseAll = 32;
inline constexpr DISPID DISPID_IVTTransmitMessages_ResumeAll = 33;

struct IVTTransmitMessagesEx : IVTTransmitMessages
{
    virtual void RegisterCallback(IVTTransmitCallback *pCallback, VtTransmitCallbackMask mask) = 0; // [64]
    virtual void UnregisterCallback(IVTTransmitCallback *pCallback) = 0; // [65]
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitMessagesEx, IVTTransmitMessages, "{9938AECE-5968-42AF-92B5-89EF73F90713}")
inline constexpr DISPID DISPID_IVTTransmitMessagesEx_RegisterCallback = 64;
inline constexpr DISPID DISPID_IVTTransmitMessagesEx_UnregisterCallback = 65;

struct IVTReceiveTransmitWindow : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTWindow> Window() = 0; // [3]
    virtual ComPtr<IVTReceiveMessages> ReceiveMessages() = 0; // [4]
    virtual ComPtr<IVTTransmitMessages> TransmitMessages() = 0; // [5]
    virtual VtSplitState SplitState() = 0; // [6]
    virtual void setSplitState(VtSplitState value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveTransmitWindow, IDispatch, "{FE69211A-18A0-4C37-B057-582E611DB39B}")
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_Application = 1;
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_Parent = 2;
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_Window = 3;
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_ReceiveMessages = 4;
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_TransmitMessages = 5;
inline constexpr DISPID DISPID_IVTReceiveTransmitWindow_SplitState = 6;

struct IVTTransmitWindow : IDispatch
{
    virtual ComPtr<IVTApplication> Application() = 0; // [1]
    virtual ComPtr<IDispatch> Parent() = 0; // [2]
    virtual ComPtr<IVTWindow> Window() = 0; // [3]
    virtual ComPtr<IVTTransmitMessages> Messages() = 0; // [4]
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitWindow, IDispatch, "{8A7AB4F4-B5D5-457F-A3C9-932606DE950A}")
inline constexpr DISPID DISPID_IVTTransmitWindow_Application = 1;
inline constexpr DISPID DISPID_IVTTransmitWindow_Parent = 2;
inline constexpr DISPID DISPID_IVTTransmitWindow_Window = 3;
inline constexpr DISPID DISPID_IVTTransmitWindow_Messages = 4;
