#pragma once
// The J1939AddIn6 type library: the J1939 node of the main program's J1939
// connections with its events and hidden interface, and the message,
// identifier, NAME and filter objects its members name. Enumerations are in
// J1939AddIn6Constants.h.

#include "platform/com/ConnectionPoint.h"
#include "typelibs/J1939AddIn6Constants.h"
#include "typelibs/TypeLibDecl.h"

#include <QByteArray>

VELTRIX_DECLARE_LIBID(J1939AddIn6, "{CD84FAEC-B83E-4478-9850-43508A4B1DF0}")
VELTRIX_DECLARE_CLSID(MivoJ1939AddrName, "{F2D8605A-EABA-4694-8B0C-D4ECF8F3380F}")
VELTRIX_DECLARE_CLSID(MivoJ1939Node, "{DA852831-C26B-413E-83D2-9F4E58423CCF}")
VELTRIX_DECLARE_CLSID(MivoJ1939MsgID, "{4F413B74-ECDC-474F-97A1-B7F0DC49706A}")
VELTRIX_DECLARE_CLSID(MivoJ1939Msg, "{0B77E0B2-77A6-4C8D-B226-DCCFF34B29A6}")
VELTRIX_DECLARE_CLSID(MivoJ1939Filters, "{E4078CBA-2FDB-42BB-BAAA-1BEE37281A27}")
VELTRIX_DECLARE_CLSID(MivoJ1939RcvMsg, "{D7C887C6-1212-45CF-B855-A6BE2784901A}")
VELTRIX_DECLARE_CLSID(MivoJ1939AddIn, "{261461CD-BDE5-46E9-8BC5-D2E887C67A3E}")
VELTRIX_DECLARE_CLSID(MivoJ1939Filter, "{B551725F-6EBC-4DB2-BD6F-B4009A7E9D83}")

namespace J1939AddIn6 {
inline constexpr const char *LibraryName = "J1939AddIn6";
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
} // namespace J1939AddIn6

// Byte arrays (safe arrays of one-byte elements) travel as QByteArray.

struct IMivoJ1939MsgID : IDispatch
{
    virtual int32_t PGN() = 0;                       // #1
    virtual void setPGN(int32_t pgn) = 0;
    virtual int32_t ID() = 0;                        // #2
    virtual void setID(int32_t id) = 0;
    virtual uint8_t Priority() = 0;                  // #3
    virtual void setPriority(uint8_t p) = 0;
    virtual uint8_t DataPage() = 0;                  // #4
    virtual void setDataPage(uint8_t d) = 0;
    virtual uint8_t SourceAddress() = 0;             // #5
    virtual void setSourceAddress(uint8_t a) = 0;
    virtual uint8_t DestinationAddress() = 0;        // #6
    virtual void setDestinationAddress(uint8_t a) = 0;
    virtual uint8_t PDUFormat() = 0;                 // #7
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939MsgID, IDispatch, "{AD11CF1D-7F7E-4178-A269-03D9603665E1}")

struct IMivoJ1939Msg : IDispatch
{
    virtual QByteArray DataArray() = 0;              // #1
    virtual void setDataArray(const QByteArray &data) = 0;
    virtual int32_t Data(int32_t index) = 0;         // #2
    virtual void setData(int32_t index, int32_t value) = 0;
    virtual int32_t PacksCount() = 0;                // #3
    virtual int32_t Length() = 0;                    // #4
    virtual void setLength(int32_t length) = 0;
    virtual uint8_t Originator() = 0;                // #5
    virtual void setOriginator(uint8_t a) = 0;
    virtual uint8_t Responder() = 0;                 // #6
    virtual void setResponder(uint8_t a) = 0;
    virtual uint8_t Priority() = 0;                  // #7
    virtual void setPriority(uint8_t p) = 0;
    virtual int32_t PGN() = 0;                       // #8
    virtual void setPGN(int32_t pgn) = 0;
    virtual int32_t ID() = 0;                        // #9
    virtual void setID(int32_t id) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939Msg, IDispatch, "{2C6B24F6-CDF8-4A22-B456-236B56FD70E6}")

struct IMivoJ1939RcvMsg : IDispatch
{
    virtual QByteArray DataArray() = 0;              // #1
    virtual int32_t PacksCount() = 0;                // #2
    virtual int32_t Length() = 0;                    // #3
    virtual uint8_t Originator() = 0;                // #4
    virtual uint8_t Responder() = 0;                 // #5
    virtual int32_t PGN() = 0;                       // #6
    virtual int32_t ID() = 0;                        // #7
    virtual bool IsEcho() = 0;                       // #8
    virtual uint32_t Timestamp() = 0;                // #9
    virtual uint64_t Timestamp64() = 0;              // #10
    virtual uint8_t Priority() = 0;                  // #11
    virtual int32_t Data(int32_t index) = 0;         // #12
    virtual uint8_t MsgType() = 0;                   // #13
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939RcvMsg, IDispatch, "{471A7EAD-C9D8-4856-BB85-B1DFC2D02BAC}")

// Hidden: how the node fills a received-message object.
struct IMivoJ1939MsgUpdate : IUnknown
{
    virtual void SetAll(bool isEcho, uint8_t msgType, uint8_t originator, uint8_t responder, int32_t id,
                        uint32_t millis, uint16_t micros, uint16_t overflow, const QByteArray &data) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939MsgUpdate, IUnknown, "{6EE9FC2A-04DA-4839-BC55-28EDD25CC4EE}")

struct IMivoJ1939AddrName : IDispatch
{
    virtual bool ArbitraryAddressCapable() = 0;      // #1
    virtual void setArbitraryAddressCapable(bool v) = 0;
    virtual uint8_t IndustryGroup() = 0;             // #2
    virtual void setIndustryGroup(uint8_t v) = 0;
    virtual uint8_t VehicleSystemInstance() = 0;     // #3
    virtual void setVehicleSystemInstance(uint8_t v) = 0;
    virtual uint8_t VehicleSystem() = 0;             // #4
    virtual void setVehicleSystem(uint8_t v) = 0;
    virtual uint8_t Function() = 0;                  // #5
    virtual void setFunction(uint8_t v) = 0;
    virtual uint8_t FunctionInstance() = 0;          // #6
    virtual void setFunctionInstance(uint8_t v) = 0;
    virtual uint8_t ECUInstance() = 0;               // #7
    virtual void setECUInstance(uint8_t v) = 0;
    virtual int32_t ManufacturerCode() = 0;          // #8
    virtual void setManufacturerCode(int32_t v) = 0;
    virtual int32_t IdentityNumber() = 0;            // #9
    virtual void setIdentityNumber(int32_t v) = 0;
    virtual uint64_t AsNumber() = 0;                 // #10
    virtual void setAsNumber(uint64_t v) = 0;
    virtual QByteArray AsArray() = 0;                // #11
    virtual void setAsArray(const QByteArray &v) = 0;
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939AddrName, IDispatch, "{62985A49-78FE-48F7-8FBD-99887E2B1E4C}")

struct IMivoJ1939Filters;
struct IMivoJ1939Node;

// One receive filter, read-only; made by its node's filter collection.
struct IMivoJ1939Filter : IDispatch
{
    virtual ComPtr<IMivoJ1939Filters> Collection() = 0;              // #1
    virtual uint8_t DestinationAddress() = 0;                        // #2
    virtual uint8_t SourceAddress() = 0;                             // #3
    virtual uint8_t Priority() = 0;                                  // #4
    virtual int32_t PGN() = 0;                                       // #5
    virtual TFilterMask Flags() = 0;                                 // #6
    virtual TFilterMask GetAllData(uint8_t &da, uint8_t &sa, uint8_t &priority, int32_t &pgn) = 0; // #7
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939Filter, IDispatch, "{6A582964-B6AD-4F46-8350-B3DAFCA45CBF}")

struct IMivoJ1939Filters : IDispatch
{
    virtual ComPtr<IUnknown> NewEnum() = 0;                          // #-4
    virtual ComPtr<IMivoJ1939Filter> Item(int32_t index) = 0;        // #0
    virtual int32_t Count() = 0;                                     // #1
    // Null when the core refused the filter or already had it (LastError says which).
    virtual ComPtr<IMivoJ1939Filter> Add(int32_t flag, int32_t pgn, uint8_t priority, uint8_t source,
                                         uint8_t destination) = 0;   // #2
    virtual bool Remove(int32_t index) = 0;                          // #3
    virtual bool Clear() = 0;                                        // #4
    virtual bool OpenThroughout() = 0;                               // #5
    virtual bool IsOpenThroughout() = 0;                             // #6
    virtual bool Get(int32_t index, int32_t &flag, int32_t &pgn, uint8_t &priority, uint8_t &source,
                     uint8_t &destination) = 0;                      // #7
    virtual ComPtr<IMivoJ1939Node> Parent() = 0;                     // #8
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939Filters, IDispatch, "{3495C9B6-F81D-432B-A5F0-F7A5AB7FE417}")

struct IMivoJ1939Node : IDispatch
{
    virtual bool Connect() = 0;                                      // 1
    virtual void Disconnect() = 0;                                   // 2
    virtual ComPtr<IMivoJ1939AddrName> AddressName() = 0;            // 3
    virtual void setAddressName(IMivoJ1939AddrName *name) = 0;
    virtual TClaimedStatus AddressClaimStatus() = 0;                 // 4
    virtual QString NetName() = 0;                                   // 5
    virtual void setNetName(const QString &name) = 0;
    virtual TCANDevices Device() = 0;                                // 6
    virtual void setDevice(TCANDevices device) = 0;
    virtual bool ResetOnBusOff() = 0;                                // 7
    virtual void setResetOnBusOff(bool on) = 0;
    virtual uint8_t PreferredAddress() = 0;                          // 8
    virtual void setPreferredAddress(uint8_t address) = 0;
    virtual uint8_t ClaimedAddress() = 0;                            // 9
    virtual bool UseAddressingProtocol() = 0;                        // 10
    virtual void setUseAddressingProtocol(bool on) = 0;
    virtual bool IncludeEchoes() = 0;                                // 11
    virtual void setIncludeEchoes(bool on) = 0;
    virtual int32_t LastCANError() = 0;                              // 12
    virtual QString ClientName() = 0;                                // 13
    virtual void setClientName(const QString &name) = 0;
    virtual int32_t HardwareStatus() = 0;                            // 14
    virtual bool Reset() = 0;                                        // 15
    virtual bool ClaimAddress() = 0;                                 // 16
    virtual ComPtr<IMivoJ1939Filters> Filters() = 0;                 // 17
    virtual bool Write(IMivoJ1939Msg *msg) = 0;                      // 18
    virtual bool Connected() = 0;                                    // 19
    virtual bool Read(IMivoJ1939RcvMsg *msg) = 0;                    // 20
    virtual TJ1939Error LastError() = 0;                             // 21
    virtual int32_t WindowHandle() = 0;                              // 22
    virtual void setWindowHandle(int32_t handle) = 0;
    virtual bool Monitoring() = 0;                                   // 23
    virtual void setMonitoring(bool on) = 0;
    virtual bool Receiving() = 0;                                    // 24
    virtual void setReceiving(bool on) = 0;
    virtual bool ReleaseAddress() = 0;                               // 25
    virtual uint8_t GetProgress(int32_t sessionId) = 0;              // 26
    virtual bool NotificationOnPropertyChange() = 0;                 // 27
    virtual void setNotificationOnPropertyChange(bool on) = 0;
    virtual bool NotificationOnAddressClaiming() = 0;                // 28
    virtual void setNotificationOnAddressClaiming(bool on) = 0;
    virtual bool NotificationOnAddressLost() = 0;                    // 29
    virtual void setNotificationOnAddressLost(bool on) = 0;
    virtual bool NotificationOnSessionEvents() = 0;                  // 30
    virtual void setNotificationOnSessionEvents(bool on) = 0;
    virtual bool NotificationOnMessageReceived() = 0;                // 31
    virtual void setNotificationOnMessageReceived(bool on) = 0;
    virtual uint8_t PacksCountOnReadSessions() = 0;                  // 32
    virtual void setPacksCountOnReadSessions(uint8_t n) = 0;
    virtual uint8_t PacksCountOnWriteSessions() = 0;                 // 33
    virtual void setPacksCountOnWriteSessions(uint8_t n) = 0;
    virtual uint8_t RetriesCountOnWriteSessions() = 0;               // 34
    virtual void setRetriesCountOnWriteSessions(uint8_t n) = 0;
    virtual uint8_t ReCTSsCountOnReadSessions() = 0;                 // 35
    virtual void setReCTSsCountOnReadSessions(uint8_t n) = 0;
    virtual int32_t GetSystemTime() = 0;                             // 36
    virtual int32_t RcvEventHandle() = 0;                            // 37
    virtual void setRcvEventHandle(int32_t handle) = 0;
    virtual TCANHardware HardwareType() = 0;                         // 38
    virtual uint8_t HardwareHandle() = 0;                            // 39
    virtual bool SoftReset() = 0;                                    // 40
    virtual bool CancelAllSessions() = 0;                            // 41
    virtual bool ReassembleIncomingPackets() = 0;                    // 42
    virtual void setReassembleIncomingPackets(bool on) = 0;
    virtual int32_t Bitrate() = 0;                                   // 43
    virtual uint8_t InterpacketTime() = 0;                           // 44
    virtual void setInterpacketTime(uint8_t ms) = 0;
    virtual uint8_t NetHandle() = 0;                                 // 45
    virtual bool WriteEx(IMivoJ1939Msg *msg, uint64_t timestamp) = 0; // 46
    virtual QString HardwareName() = 0;                              // 47
    virtual int32_t HardwareChannel() = 0;                           // 48
    virtual bool ErrorFrames() = 0;                                  // 49
    virtual void setErrorFrames(bool on) = 0;
    virtual bool XmtQueueEmpty() = 0;                                // 50
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939Node, IDispatch, "{A8E0A47B-D339-4C4D-BC02-71D899C1E4A4}")

// The node's dispids: callers rely on them.
enum TMivoJ1939NodeDispid : DISPID {
    DISPID_IMivoJ1939Node_Connect = 1, DISPID_IMivoJ1939Node_Disconnect, DISPID_IMivoJ1939Node_AddressName,
    DISPID_IMivoJ1939Node_AddressClaimStatus, DISPID_IMivoJ1939Node_NetName, DISPID_IMivoJ1939Node_Device,
    DISPID_IMivoJ1939Node_ResetOnBusOff, DISPID_IMivoJ1939Node_PreferredAddress,
    DISPID_IMivoJ1939Node_ClaimedAddress, DISPID_IMivoJ1939Node_UseAddressingProtocol,
    DISPID_IMivoJ1939Node_IncludeEchoes, DISPID_IMivoJ1939Node_LastCANError, DISPID_IMivoJ1939Node_ClientName,
    DISPID_IMivoJ1939Node_HardwareStatus, DISPID_IMivoJ1939Node_Reset, DISPID_IMivoJ1939Node_ClaimAddress,
    DISPID_IMivoJ1939Node_Filters, DISPID_IMivoJ1939Node_Write, DISPID_IMivoJ1939Node_Connected,
    DISPID_IMivoJ1939Node_Read, DISPID_IMivoJ1939Node_LastError, DISPID_IMivoJ1939Node_WindowHandle,
    DISPID_IMivoJ1939Node_Monitoring, DISPID_IMivoJ1939Node_Receiving, DISPID_IMivoJ1939Node_ReleaseAddress,
    DISPID_IMivoJ1939Node_GetProgress, DISPID_IMivoJ1939Node_NotificationOnPropertyChange,
    DISPID_IMivoJ1939Node_NotificationOnAddressClaiming, DISPID_IMivoJ1939Node_NotificationOnAddressLost,
    DISPID_IMivoJ1939Node_NotificationOnSessionEvents, DISPID_IMivoJ1939Node_NotificationOnMessageReceived,
    DISPID_IMivoJ1939Node_PacksCountOnReadSessions, DISPID_IMivoJ1939Node_PacksCountOnWriteSessions,
    DISPID_IMivoJ1939Node_RetriesCountOnWriteSessions, DISPID_IMivoJ1939Node_ReCTSsCountOnReadSessions,
    DISPID_IMivoJ1939Node_GetSystemTime, DISPID_IMivoJ1939Node_RcvEventHandle, DISPID_IMivoJ1939Node_HardwareType,
    DISPID_IMivoJ1939Node_HardwareHandle, DISPID_IMivoJ1939Node_SoftReset, DISPID_IMivoJ1939Node_CancelAllSessions,
    DISPID_IMivoJ1939Node_ReassembleIncomingPackets, DISPID_IMivoJ1939Node_Bitrate,
    DISPID_IMivoJ1939Node_InterpacketTime, DISPID_IMivoJ1939Node_NetHandle, DISPID_IMivoJ1939Node_WriteEx,
    DISPID_IMivoJ1939Node_HardwareName, DISPID_IMivoJ1939Node_HardwareChannel, DISPID_IMivoJ1939Node_ErrorFrames,
    DISPID_IMivoJ1939Node_XmtQueueEmpty, // 50
};
static_assert(DISPID_IMivoJ1939Node_XmtQueueEmpty == 50);

// Hidden: the driver time in microseconds.
struct _IMivoJ1939Node : IUnknown
{
    virtual uint64_t GetTimestamp64() = 0;
};
VELTRIX_DECLARE_INTERFACE(_IMivoJ1939Node, IUnknown, "{6392FF8A-AFC4-4926-9127-473059AAFA9F}")

struct _IMivoJ1939NodeEvents : IDispatch
{
    virtual void OnMessageReceived(IMivoJ1939Node *node, int32_t msgCount) = 0;
    virtual void OnPropertyValueChanged(IMivoJ1939Node *node, TJ1939Property propChanged) = 0;
    virtual void OnAddressClaiming(IMivoJ1939Node *node, TClaimedStatus addrStatus) = 0;
    virtual void OnAddressLost(IMivoJ1939Node *node, uint8_t addr) = 0;
    virtual void OnReadSessionBegin(IMivoJ1939Node *node, int32_t sessionID, uint64_t sessionTimestamp) = 0;
    virtual void OnWriteSessionEnd(IMivoJ1939Node *node, int32_t sessionID, uint64_t sessionTimestamp) = 0;
    virtual void OnSessionAbort(IMivoJ1939Node *node, int32_t sessionID, uint64_t sessionTimestamp) = 0;
};
VELTRIX_DECLARE_INTERFACE(_IMivoJ1939NodeEvents, IDispatch, "{4FDD4711-A12D-49C9-B141-B49F8EE28DAA}")

inline const EventInterfaceInfo &MivoJ1939NodeEventsInfo()
{
    static const EventInterfaceInfo info{IID__IMivoJ1939NodeEvents,
                                         "_IMivoJ1939NodeEvents",
                                         {{1, "OnMessageReceived"},
                                          {2, "OnPropertyValueChanged"},
                                          {3, "OnAddressClaiming"},
                                          {4, "OnAddressLost"},
                                          {5, "OnReadSessionBegin"},
                                          {6, "OnWriteSessionEnd"},
                                          {7, "OnSessionAbort"}}};
    return info;
}

struct IMivoJ1939AddIn : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IMivoJ1939AddIn, IDispatch, "{8E4E8CB7-2C7D-43E4-AF41-3A9678F5C2A0}")

// The coclasses of the library: class id, version-independent ProgID.
struct J1939AddIn6CoClass {
    CLSID clsid;
    const char *name;
    const char *progId;
};
inline const J1939AddIn6CoClass J1939AddIn6CoClasses[] = {
    {CLSID_MivoJ1939AddrName, "MivoJ1939AddrName", "J1939AddIn6.MivoJ1939AddrName"},
    {CLSID_MivoJ1939Node, "MivoJ1939Node", "J1939AddIn6.MivoJ1939Node"},
    {CLSID_MivoJ1939MsgID, "MivoJ1939MsgID", "J1939AddIn6.MivoJ1939MsgID"},
    {CLSID_MivoJ1939Msg, "MivoJ1939Msg", "J1939AddIn6.MivoJ1939Msg"},
    {CLSID_MivoJ1939Filters, "MivoJ1939Filters", "J1939AddIn6.MivoJ1939Filters"},
    {CLSID_MivoJ1939RcvMsg, "MivoJ1939RcvMsg", "J1939AddIn6.MivoJ1939RcvMsg"},
    {CLSID_MivoJ1939AddIn, "MivoJ1939AddIn", "J1939AddIn6.VTAddIn"},
    {CLSID_MivoJ1939Filter, "MivoJ1939Filter", "J1939AddIn6.MivoJ1939Filter"},
};

inline const TypeLib &J1939AddIn6TypeLib()
{
    static const TypeLib lib(
        LIBID_J1939AddIn6, J1939AddIn6::LibraryName, J1939AddIn6::LibraryMajor, J1939AddIn6::LibraryMinor,
        {{IID_IMivoJ1939Node, "IMivoJ1939Node"},
         {IID__IMivoJ1939NodeEvents, "_IMivoJ1939NodeEvents", "Mivo J1939-AddressName Interface"},
         {IID_IMivoJ1939MsgID, "IMivoJ1939MsgID", "Mivo J1939 Message ID Interface"},
         {IID_IMivoJ1939Msg, "IMivoJ1939Msg", "Mivo J1939 Message Interface"},
         {IID_IMivoJ1939RcvMsg, "IMivoJ1939RcvMsg", "Mivo J1939 Receive Message Interface"},
         {IID_IMivoJ1939AddrName, "IMivoJ1939AddrName", "Mivo J1939 address Name Interface"},
         {IID_IMivoJ1939Filters, "IMivoJ1939Filters", "Mivo J1939 Filter Collection Interface"},
         {IID_IMivoJ1939Filter, "IMivoJ1939Filter", "Mivo J1939 Filter Interface"},
         {IID_IMivoJ1939AddIn, "IMivoJ1939AddIn"}},
        {TypeLibEnum {GUID {}, "TClaimedStatus",
                      {{"tcsNone", tcsNone, "No claim made"},
                       {"tcsNotClaim", tcsNotClaim, "Addressing protocol switched off"},
                       {"tcsClaiming", tcsClaiming, "Claim running"},
                       {"tcsClaimed", tcsClaimed, "Address claimed"},
                       {"tcsCannotClaim", tcsCannotClaim, "Address cannot be claimed"},
                       {"tcsReleased", tcsReleased, "Address released"}},
                      "Address claim status"},
         TypeLibEnum {GUID {}, "TJ1939Error",
                      {{"errOK", errOK, "No error"},
                       {"errNotConnected", errNotConnected, "Node not connected"},
                       {"errAlreadyConnected", errAlreadyConnected, "Node already connected"},
                       {"errAlreadySending", errAlreadySending, "A transfer is already running"},
                       {"errWrongParamValue", errWrongParamValue, "Wrong parameter value"},
                       {"errAddressBeingClaimed", errAddressBeingClaimed, "Address is being claimed"},
                       {"errAddressLost", errAddressLost, "Address lost"},
                       {"errAddrNotClaimed", errAddrNotClaimed, "Address not claimed"},
                       {"errAddrClaimFailed", errAddrClaimFailed, "Address claim failed"},
                       {"errQueueEmpty", errQueueEmpty, "Receive queue empty"},
                       {"errCANObject", errCANObject, "Driver error, see LastCANError"},
                       {"errResource", errResource, "Out of resources"},
                       {"errAborted", errAborted, "Aborted"},
                       {"errTimeout", errTimeout, "Time-out"},
                       {"errUnknownError", errUnknownError, "Unknown error"}},
                      "J1939 error codes"},
         TypeLibEnum {GUID {}, "TCANDevices",
                      {{"tcdUnknown", tcdUnknown, "Unknown device"},
                       {"tcdZentcan", tcdZentcan, "zentcan"},
                       {"tcdISA", tcdISA, "ISA card"},
                       {"tcdDNG", tcdDNG, "Dongle"},
                       {"tcdPCI", tcdPCI, "PCI card"},
                       {"tcdUSB", tcdUSB, "USB interface"},
                       {"tcdPCCard", tcdPCCard, "PC card"},
                       {"tcdVirtual", tcdVirtual, "Virtual device"},
                       {"tcdLAN", tcdLAN, "LAN interface"},
                       {"tcdOrbi", tcdOrbi, "Orbi interface"}},
                      "CAN devices of the driver"},
         TypeLibEnum {GUID {}, "TCANHardware",
                      {{"tchNone", tchNone, "No hardware"},
                       {"tchDongle", tchDongle, "Dongle"},
                       {"tchPlugInCard", tchPlugInCard, "Plug-in card"},
                       {"tchUSB", tchUSB, "USB interface"},
                       {"tchPCCard", tchPCCard, "PC card"}},
                      "CAN hardware kinds"},
         TypeLibEnum {GUID {}, "TJ1939Property",
                      {{"propClaimStatus", propClaimStatus, "Claim status"},
                       {"propClientName", propClientName, "Client name"},
                       {"propWindowHandle", propWindowHandle, "Window handle"},
                       {"propDevice", propDevice, "Device"},
                       {"propNetName", propNetName, "Net name"},
                       {"propResetOnBusOff", propResetOnBusOff, "Reset on bus off"},
                       {"propIncludeEchoes", propIncludeEchoes, "Include echoes"},
                       {"propReceiving", propReceiving, "Receiving"},
                       {"propAddressName", propAddressName, "NAME"},
                       {"propPreferredAddress", propPreferredAddress, "Preferred address"},
                       {"propUseAddressingProtocol", propUseAddressingProtocol, "Addressing protocol"},
                       {"propMonitoring", propMonitoring, "Monitoring"},
                       {"propConnected", propConnected, "Connected"},
                       {"propClaimedAddress", propClaimedAddress, "Claimed address"},
                       {"propFilter", propFilter, "Receive filter"},
                       {"propNotifyPropertyChanges", propNotifyPropertyChanges, "Property change notification"},
                       {"propNotifyAddressClaiming", propNotifyAddressClaiming, "Address claiming notification"},
                       {"propNotifyAddressLost", propNotifyAddressLost, "Address lost notification"},
                       {"propNotifySessionEvents", propNotifySessionEvents, "Session notification"},
                       {"propNotifyMessageReceived", propNotifyMessageReceived, "Message received notification"},
                       {"propPacksCountOnReadSessions", propPacksCountOnReadSessions, "Packets per CTS"},
                       {"propPacksCountOnWriteSessions", propPacksCountOnWriteSessions, "Packets per RTS"},
                       {"propRetriesCountOnWriteSessions", propRetriesCountOnWriteSessions, "Retries of sending sessions"},
                       {"propReCTSCountOnReadSessions", propReCTSCountOnReadSessions, "Repeated CTS of receiving sessions"},
                       {"propRcvEventHandle", propRcvEventHandle, "Receive event"},
                       {"propReassembleIncomingPackets", propReassembleIncomingPackets, "Reassemble incoming packets"},
                       {"propInterpacketTime", propInterpacketTime, "Time between BAM packets"}},
                      "Node properties reported by OnPropertyValueChanged"},
         TypeLibEnum {GUID {}, "TFilterMask",
                      {{"tfmNone", tfmNone, "No field"},
                       {"tfmPGN", tfmPGN, "Parameter group number"},
                       {"tfmPriority", tfmPriority, "Priority"},
                       {"tfmSource", tfmSource, "Source address"},
                       {"tfmDestination", tfmDestination, "Destination address"}},
                      "Fields a receive filter compares"}},
        "Veltrix 6 J1939 Add-in");
    return lib;
}
