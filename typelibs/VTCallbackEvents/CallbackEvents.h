#pragma once
// The callback events library VTCallbackEvents: the plain interfaces that the
// host hands to user callback libraries and to transmit callbacks. A message
// event reads and changes the message row that owns it while a callback runs.
// Callback libraries are compiled against these interfaces and call them by
// slot, so the member order is fixed; the member names are our own.

#include "typelibs/TypeLibDecl.h"

#include <QByteArray>

struct IVTApplication;

VELTRIX_DECLARE_LIBID(VTCallbackEvents, "{74E4AD8F-C07D-4906-8CA7-F2914540D9F4}")

// The library's own event (enable and disable).
struct IVTCallbackLibraryEvent : IUnknown
{
    virtual QString LibraryName() = 0;     // the file name without folder
    virtual QString LibraryFileName() = 0; // the full path
    virtual ComPtr<IVTApplication> Application() = 0;
    virtual bool IsEnabled() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTCallbackLibraryEvent, IUnknown, "{2F9B6A72-2A97-4EC1-A884-590A21A35D12}")

struct IVTMessageEvent : IUnknown
{
    virtual int32_t Bus() = 0;
    virtual int32_t ID() = 0;
    virtual int32_t MsgType() = 0;
    virtual int32_t DataLength() = 0;
    virtual int32_t DLC() = 0;
    virtual int32_t Data(int32_t index) = 0;
    virtual void setData(int32_t index, int32_t value) = 0;
    virtual int64_t Data64() = 0;
    virtual void setData64(int64_t value) = 0;
    virtual QByteArray DataArray() = 0;
    virtual void setDataArray(const QByteArray &value) = 0;
    virtual Variant DataVariant() = 0;
    virtual void setDataVariant(const Variant &value) = 0;
    virtual int32_t EventCount() = 0;
    virtual QString SymbolText() = 0;
    virtual int32_t Timestamp() = 0;   // milliseconds
    virtual int64_t Timestamp64() = 0; // microseconds
    virtual double TimestampAbs() = 0; // DATE
    virtual QString TimestampAbsString() = 0;
    virtual int32_t PGN() = 0;
    virtual int32_t Priority() = 0;
    virtual int32_t SourceAddress() = 0;
    virtual int32_t DestinationAddress() = 0;
    virtual void PrintToOutputWindow(const QString &text) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTMessageEvent, IUnknown, "{97B3F26A-6675-444E-A1F7-33AA6844E27F}")

// The event of a transmit row (before and after transmit, pause, resume, reset).
struct IVTTransmitEvent : IVTMessageEvent
{
    virtual int32_t CycleTime() = 0; // milliseconds
    virtual void setCycleTime(int32_t value) = 0;
    virtual bool IsPaused() = 0;
    virtual void setIsPaused(bool value) = 0;
    virtual QString Creator() = 0;
    virtual QString Comment() = 0;
    virtual void setComment(const QString &value) = 0;
    virtual int32_t LastError() = 0;
    virtual int32_t LastErrorType() = 0; // a VtErrorType value
    virtual double VariableValue(const QString &name) = 0;
    virtual void setVariableValue(const QString &name, double value) = 0;
    virtual QString VariableStringValue(const QString &name) = 0;
    virtual void setVariableStringValue(const QString &name, const QString &value) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitEvent, IVTMessageEvent, "{226B0C97-D642-43D3-A5CA-E24A89055879}")

// The event of a received row (receive, timing error); read only.
struct IVTReceiveEvent : IVTMessageEvent
{
    virtual int32_t RcvNet() = 0;
    virtual int32_t Timeout() = 0;
    virtual int32_t TimingErrorCount() = 0;
    virtual double VariableValue(const QString &name) = 0;
    virtual QString VariableStringValue(const QString &name) = 0;
    virtual int32_t MaxCycleTime() = 0;
    virtual int32_t MinCycleTime() = 0;
    virtual int32_t MinInterval() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveEvent, IVTMessageEvent, "{0CB3A137-E323-4C8F-B4A1-7EBBD075DCF3}")
