#pragma once
// The hidden interfaces of the Mivo4 server that only the main program and
// the dialog packages use: the fast read path of a client, the write path of
// a connection and the client's bus-load meter. They are not in the type
// library and carry the suite's own types.

#include "busaccess/MsgBuff.h"
#include "busaccess/RcvInfo.h"
#include "typelibs/Mivo4.h"

struct _IMivoClient : IUnknown
{
    // One message of the client's receive queue; result 0 when one was taken.
    virtual void ReadMessage(TMsgBuff &message, uint8_t &client, uint8_t &net, uint64_t &time,
                             uint32_t &result) = 0;
    // Splits "net@device" at its last "@", selects the device; exists tells
    // whether the net is known. False when the text has no "@".
    virtual bool SetConnectionString(const QString &text, bool &exists) = 0;
    virtual bool NetExists(const QString &name) = 0;
    virtual uint64_t GetSystemTime64() = 0;
    virtual ComPtr<IMivoBitrate> GetNetBitrate(uint8_t net) = 0;
    virtual int32_t GetClientCount() = 0;
    virtual bool GetUseBusApi4() = 0;
    virtual void SetApi4ClientOption(uint32_t value) = 0;
    virtual void OnPlugIn() = 0;
    virtual void OnPlugOut() = 0;
    // Up to max messages of the receive queue in one driver call (the main
    // program's read-ahead block); count of them taken, result as ReadMessage
    // gives it for the whole call.
    virtual void ReadMessages(TMsgBuff *messages, TRcvInfo *infos, int max, int &count, uint32_t &result) = 0;
    // 0 while the driver holds the client; 1 while the driver (its service)
    // is gone and the client waits to be registered again with its nets,
    // filters and parameters, which each call tries now and then.
    virtual int32_t CheckDriverLink() { return 0; }
    // How many times the client lost its driver: a caller that saw a change
    // shows the loss even when the client was back at once.
    virtual uint32_t DriverLossCount() { return 0; }
};
VELTRIX_DECLARE_INTERFACE(_IMivoClient, IUnknown, "{F85BD930-B9B7-4726-A3DB-BBA8BA2699C3}")

struct _IMivoClientConnection : IUnknown
{
    // The driver's result; a kind the driver road cannot carry gives 8000h.
    virtual uint32_t Write(const TMsgBuff &message, uint64_t sendTime) = 0;
    virtual int32_t GetHardwareType() = 0;
    virtual bool GetIsFDHardware() = 0;
    virtual void SetOpenFilterOnConnection() = 0;
};
VELTRIX_DECLARE_INTERFACE(_IMivoClientConnection, IUnknown, "{DE7CE0CE-930F-4225-AA45-880C0DA50D6D}")

struct _IMivoBusLoad : IUnknown
{
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Sample() = 0;
    virtual double GetValue() = 0;
    virtual uint32_t GetValueTime() = 0;
    virtual double GetPeakValue() = 0;
    virtual uint64_t GetPeakTime() = 0;
    virtual void Reset() = 0;
    virtual void ResetPeakValue() = 0;
};
VELTRIX_DECLARE_INTERFACE(_IMivoBusLoad, IUnknown, "{49EAF5C9-1F93-42DB-A7C6-97AC995D5710}")
