#include "busaccess/Client_Impl.h"

#include "busaccess/Connections_Impl.h"
#include "busaccess/Mivo4DataModule.h"
#include "busaccess/Msg_Impl.h"
#include "busaccess/UUDecode.h"
#include "common/ZentResourceStrings.h"
#include "platform/busapi4/BusApi4.h"
#include "platform/win/TickCount.h"
#include "platform/win/VersionInfo.h"

#include <algorithm>
#include <cstring>

using namespace Driver;

namespace {

ZENT_RESOURCESTRING(Client_ErrorOK, "No error");
ZENT_RESOURCESTRING(Client_ErrorXmtFull, "Transmit Buffer of CAN controller is full");
ZENT_RESOURCESTRING(Client_ErrorOverrun, "Receive Buffer overrun in CAN controller");
ZENT_RESOURCESTRING(Client_ErrorBusLight, "Error counter in CAN controller reached the 'Light' limit");
ZENT_RESOURCESTRING(Client_ErrorBusPassive, "Error Passive");
ZENT_RESOURCESTRING(Client_ErrorBusWarning, "Warning");
ZENT_RESOURCESTRING(Client_ErrorBusHeavy, "Error counter in CAN controller reached the 'Heavy' limit");
ZENT_RESOURCESTRING(Client_ErrorBusOff, "CAN controller is in bus-off state");
ZENT_RESOURCESTRING(Client_ErrorQRcvEmpty, "Receive queue is empty");
ZENT_RESOURCESTRING(Client_ErrorQOverrun, "Receive queue overrun");
ZENT_RESOURCESTRING(Client_ErrorQXmtFull, "Transmit queue is full");
ZENT_RESOURCESTRING(Client_ErrorRegTest, "Register test of the CAN controller failed");
ZENT_RESOURCESTRING(Client_ErrorNoDriver, "Mivo driver not loaded");
ZENT_RESOURCESTRING(Client_ErrorHwInUse, "Hardware is already in use");
ZENT_RESOURCESTRING(Client_ErrorNetInUse, "At least one client is already connected to the net");
ZENT_RESOURCESTRING(Client_ErrorIllHw, "Hardware handle is invalid");
ZENT_RESOURCESTRING(Client_ErrorIllNet, "Net handle is invalid");
ZENT_RESOURCESTRING(Client_ErrorIllClient, "Client handle is invalid");
ZENT_RESOURCESTRING(Client_ErrorResource, "Resource (queue/client/timer) cannot be created");
ZENT_RESOURCESTRING(Client_ErrorIllParamType, "Parameter is not permitted/applicable");
ZENT_RESOURCESTRING(Client_ErrorIllParamVal, "Parameter value is invalid");
ZENT_RESOURCESTRING(Client_ErrorUnknown, "Unknown error");
ZENT_RESOURCESTRING(Client_NoDriverInstalled, "No Mivo driver installed");
ZENT_RESOURCESTRING(Client_NotAvailable, "Not available");


QString nameOf(const char *buffer, size_t size) { return QString::fromLatin1(buffer, int(strnlen(buffer, size))); }

// The texts by which a driver of the suite names itself in its version text
// (the emulated driver, and the driver family whose devices the module
// knows), kept as encoded lines like the module's other stored texts and
// decoded once.
const QStringList &identificationTexts()
{
    static const QStringList texts = [] {
        QStringList t;
        for (const char *line : {"25FER=\'5A;\"!#04X@1\')I=F5R", "$36EV;P``"})
            t << QString::fromLatin1(UUDecodeLine(QByteArray(line)));
        return t;
    }();
    return texts;
}

} // namespace

void TMivoClient::AddStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r :
         {&Client_ErrorBusHeavy, &Client_ErrorBusLight, &Client_ErrorBusOff, &Client_ErrorBusPassive,
          &Client_ErrorBusWarning, &Client_ErrorHwInUse, &Client_ErrorIllClient, &Client_ErrorIllHw,
          &Client_ErrorIllNet, &Client_ErrorIllParamType, &Client_ErrorIllParamVal, &Client_ErrorNetInUse,
          &Client_ErrorNoDriver, &Client_ErrorOK, &Client_ErrorOverrun, &Client_ErrorQOverrun,
          &Client_ErrorQRcvEmpty, &Client_ErrorQXmtFull, &Client_ErrorRegTest, &Client_ErrorResource,
          &Client_ErrorUnknown, &Client_ErrorXmtFull, &Client_NoDriverInstalled, &Client_NotAvailable})
        s.Add(*r);
}

TMivoClient::TMivoClient()
    : m_BusApi2(std::make_unique<TBusApi2>()),
      m_busload(std::make_unique<TBusLoad>(*this)),
      m_messages(std::make_unique<TMivoMessages>(*this)),
      m_connections(std::make_unique<TMivoClientConnections>(*this))
{
    UpdateUseBusApi4();
}

TMivoClient::~TMivoClient()
{
    if (m_hClient) {
        m_fEventsActivated = false;
        m_connections->DisconnectAll();
        // The event belongs to the caller; the driver only has to stop setting it.
        if (m_hRcvEvent)
            m_BusApi2->SetClientParam(m_hClient, ParamOnRcvEventHandle, 0);
        m_BusApi2->RemoveClient(m_hClient);
        m_hClient = 0;
    }
    // The connections refer to the client while they go.
    m_connections.reset();
}

// ---- name, device, registration ----

void TMivoClient::SetName(const QString &name)
{
    std::lock_guard lock(m_cs);
    const QString cut = QString::fromLatin1(name.left(MaxNameLen).toLatin1());
    if (cut == m_strName)
        return;
    const bool wasRegistered = IsRegistered();
    m_connections->SaveIsConnected();
    Remove();
    m_strName = cut;
    if (!m_strName.isEmpty() && (wasRegistered || m_fAutoRegister) && Register()) {
        if (m_fAutoConnect)
            m_connections->ConnectAll();
        else
            m_connections->ConnectAllOldIsConnected();
    }
}

QString TMivoClient::Device() const { return m_BusApi2->DeviceName().toLower(); }

bool TMivoClient::identificationPasses()
{
    // A device of a known name whose driver does not name itself as one of
    // ours is not spoken to: its answers would be read by our layouts.
    const QString version = m_BusApi2->VersionInfo();
    return std::any_of(identificationTexts().begin(), identificationTexts().end(),
                       [&](const QString &t) { return version.contains(t, Qt::CaseInsensitive); });
}

void TMivoClient::SetDevice(const QString &text)
{
    std::lock_guard lock(m_cs);
    QString name = text;
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (name.isEmpty()) {
        m_BusApi2->SetDevice(mivo_unknown);
        return;
    }
    if (name.compare(m_BusApi2->DeviceName(), Qt::CaseInsensitive) == 0) {
        m_LastError = m_BusApi2->SetDeviceName(name);
        UpdateUseBusApi4();
        return;
    }
    if (TBusApi2::FindMivoDevice(name) == mivo_unknown) {
        m_LastError = ErrIllDevice;
        return;
    }
    const QString old = m_BusApi2->DeviceName();
    const bool wasRegistered = IsRegistered();
    m_connections->SaveIsConnected();
    Remove();
    const uint32_t r = m_BusApi2->SetDeviceName(name);
    if (r != 0)
        m_BusApi2->SetDeviceName(old);
    if (r == 0 && !identificationPasses()) {
        m_LastError = ErrIllDevice;
        return;
    }
    UpdateUseBusApi4();
    if (wasRegistered && Register())
        m_connections->ConnectAllOldIsConnected();
    m_LastError = r;
    m_connections->UpdateHardwareInfos();
}

void TMivoClient::SetAutoConnect(bool v)
{
    std::lock_guard lock(m_cs);
    m_fAutoConnect = v;
    if (v && IsRegistered())
        m_connections->ConnectAll();
}

void TMivoClient::SetAutoRegister(bool v)
{
    std::lock_guard lock(m_cs);
    m_fAutoRegister = v;
    if (v && !IsRegistered() && !m_strName.isEmpty())
        Register();
}

bool TMivoClient::Register()
{
    std::lock_guard lock(m_cs);
    if (m_hClient)
        return true;
    if (m_strName.isEmpty())
        return false;
    uint8_t h = 0;
    m_LastError = m_BusApi2->RegisterClient(m_strName, m_hWnd, h);
    if (m_LastError != 0)
        return false;
    m_hClient = h;
    m_BusApi2->SetClientParam(m_hClient, ParamRcvErrFrames, m_fErrorFrames ? 15 : 0);
    Fire(evClientRegister, this);
    return true;
}

bool TMivoClient::Remove()
{
    std::lock_guard lock(m_cs);
    if (!m_hClient) {
        if (m_linkLost.exchange(false))
            m_BusApi2->ReopenAfterLoss(); // nothing is left to bring back
        return true;
    }
    m_connections->DisconnectAll();
    if (m_hRcvEvent) {
        m_BusApi2->SetClientParam(m_hClient, ParamOnRcvEventHandle, 0);
        m_hRcvEvent = 0;
    }
    m_LastError = m_BusApi2->RemoveClient(m_hClient);
    if (m_LastError != 0)
        return false;
    m_fSelfReceive = false;
    m_fErrorFrames = false;
    m_hClient = 0;
    m_api4Pos = m_api4Len = 0;  // no frame of this registration reaches the next one
    m_clientParams.clear();
    Fire(evClientRemove, this);
    return true;
}

void TMivoClient::SetIsRegistered(bool v)
{
    if (v != IsRegistered())
        v ? Register() : Remove();
}

bool TMivoClient::IsConnected()
{
    std::lock_guard lock(m_cs);
    return m_connections->AnyConnected();
}

uint32_t TMivoClient::FilterCode()
{
    std::lock_guard lock(m_cs);
    uint32_t v = 0;
    if (m_hClient)
        m_LastError = m_BusApi2->GetClientParam(m_hClient, ParamAccCode, &v, sizeof v);
    return m_hClient && m_LastError == 0 ? v : 0;
}

uint32_t TMivoClient::FilterMask()
{
    std::lock_guard lock(m_cs);
    uint32_t v = 0;
    if (m_hClient)
        m_LastError = m_BusApi2->GetClientParam(m_hClient, ParamAccMask, &v, sizeof v);
    return m_hClient && m_LastError == 0 ? v : 0;
}

QString TMivoClient::LastErrorText() { return m_LastError ? GetErrorText(m_LastError) : QString(); }

bool TMivoClient::SelfReceive()
{
    std::lock_guard lock(m_cs);
    if (m_hClient) {
        uint32_t v = 0;
        if (m_BusApi2->GetClientParam(m_hClient, ParamSelfReceive, &v, sizeof v) == 0)
            m_fSelfReceive = v != 0;
    }
    return m_fSelfReceive;
}

void TMivoClient::SetSelfReceive(bool v)
{
    std::lock_guard lock(m_cs);
    if (v == m_fSelfReceive || !m_hClient)
        return;
    if (m_BusApi2->SetClientParam(m_hClient, ParamSelfReceive, v ? 1 : 0) == 0)
        m_fSelfReceive = v;
}

void TMivoClient::ResetFilters()
{
    std::lock_guard lock(m_cs);
    if (!m_hClient)
        return;
    m_fEventsActivated = false;
    const bool self = m_fSelfReceive, errors = m_fErrorFrames;
    const uint32_t event = m_hRcvEvent;
    m_connections->SaveIsConnected();
    Remove();
    if (Register()) {
        m_connections->ConnectAllOldIsConnected();
        SetSelfReceive(self);
        SetErrorFrames(errors);
        if (event)
            SetRcvEventHandle(event);
    }
    m_fEventsActivated = true;
    Fire(evFilterChanged, this);
}

// ---- parameters ----

bool TMivoClient::readParam(uint32_t (TBusApi2::*get)(uint8_t, uint16_t, void *, uint16_t), uint8_t handle,
                            uint16_t param, QVariant &value)
{
    if (isStringParam(param)) {
        char text[MaxStringParamLen + 1] = {};
        m_LastError = (m_BusApi2.get()->*get)(handle, param, text, MaxStringParamLen);
        value = m_LastError == 0 ? QVariant(nameOf(text, sizeof text)) : QVariant();
    } else {
        int32_t v = 0;
        m_LastError = (m_BusApi2.get()->*get)(handle, param, &v, sizeof v);
        value = m_LastError == 0 ? QVariant(v) : QVariant();
    }
    return m_LastError == 0;
}

bool TMivoClient::writeParam(uint32_t (TBusApi2::*set)(uint8_t, uint16_t, uintptr_t), uint8_t handle,
                             uint16_t param, const QVariant &value)
{
    if (isStringParam(param)) {
        const QByteArray text = value.toString().toLatin1().left(MaxStringParamLen);
        m_LastError = (m_BusApi2.get()->*set)(handle, param, reinterpret_cast<uintptr_t>(text.constData()));
    } else {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok) {
            m_LastError = ErrIllParamVal;
            return false;
        }
        m_LastError = (m_BusApi2.get()->*set)(handle, param, uintptr_t(uint32_t(v)));
    }
    return m_LastError == 0;
}

bool TMivoClient::SetParam(uint16_t param, uint32_t value)
{
    std::lock_guard lock(m_cs);
    if (!m_hClient) {
        m_LastError = ErrIllClient;
        return false;
    }
    m_LastError = m_bUseBusApi4 ? SetParam4(ObjClient, m_hClient, param, value)
                                : m_BusApi2->SetClientParam(m_hClient, param, value);
    if (m_LastError == 0) {
        auto it = std::find_if(m_clientParams.begin(), m_clientParams.end(), [&](auto &p) { return p.first == param; });
        if (it != m_clientParams.end())
            m_clientParams.erase(it);
        m_clientParams.emplace_back(param, value);
    }
    return m_LastError == 0;
}

bool TMivoClient::GetParam(uint16_t param, QVariant &value)
{
    std::lock_guard lock(m_cs);
    if (!m_hClient) {
        value = QVariant();
        return false;
    }
    if (!m_bUseBusApi4)
        return readParam(&TBusApi2::GetClientParam, m_hClient, param, value);
    can_any_param_t p;
    m_LastError = GetParam4(ObjClient, m_hClient, param, p);
    if (m_LastError != 0)
        value = QVariant();
    else if (isStringParam(param))
        value = nameOf(reinterpret_cast<const char *>(p.value), sizeof p.value);
    else
        value = load<int32_t>(p.value);
    return m_LastError == 0;
}

uint32_t TMivoClient::GetParam4(ObjClass cls, uint32_t handle, uint16_t param, can_any_param_t &p)
{
    std::memset(&p, 0, sizeof p);
    p.base.size = sizeof p;
    p.base.type = param;
    p.base.objclass = cls;
    p.base.objhandle = handle;
    return BusApi4::CAN_GetParam(m_BusApi4Device, &p);
}

uint32_t TMivoClient::SetParam4(ObjClass cls, uint32_t handle, uint16_t param, uint32_t value)
{
    can_any_param_t p;
    std::memset(&p, 0, sizeof p);
    p.base.size = sizeof p;
    p.base.type = param;
    p.base.objclass = cls;
    p.base.objhandle = handle;
    store<uint32_t>(p.value, value);
    return BusApi4::CAN_SetParam(m_BusApi4Device, &p);
}

bool TMivoClient::ReadParam4(ObjClass cls, uint32_t handle, uint16_t param, uint32_t &value)
{
    can_any_param_t p;
    if (GetParam4(cls, handle, param, p) != 0)
        return false;
    value = load<uint32_t>(p.value);
    return true;
}

void TMivoClient::keepObjectParam(bool net, uint8_t handle, uint16_t param, const QVariant &value)
{
    auto it = std::find_if(m_objectParams.begin(), m_objectParams.end(), [&](const ObjectParam &p) {
        return p.net == net && p.handle == handle && p.param == param;
    });
    if (it != m_objectParams.end())
        m_objectParams.erase(it);
    m_objectParams.push_back({net, handle, param, value});
}

bool TMivoClient::SetNetParam(uint8_t net, uint16_t param, const QVariant &value)
{
    std::lock_guard lock(m_cs);
    if (!writeParam(&TBusApi2::SetNetParam, net, param, value))
        return false;
    keepObjectParam(true, net, param, value);
    return true;
}

bool TMivoClient::GetNetParam(uint8_t net, uint16_t param, QVariant &value)
{
    std::lock_guard lock(m_cs);
    return readParam(&TBusApi2::GetNetParam, net, param, value);
}

bool TMivoClient::SetHardwareParam(uint8_t hw, uint16_t param, const QVariant &value)
{
    std::lock_guard lock(m_cs);
    if (!writeParam(&TBusApi2::SetHwParam, hw, param, value))
        return false;
    keepObjectParam(false, hw, param, value);
    return true;
}

bool TMivoClient::GetHardwareParam(uint8_t hw, uint16_t param, QVariant &value)
{
    std::lock_guard lock(m_cs);
    return readParam(&TBusApi2::GetHwParam, hw, param, value);
}

bool TMivoClient::SetDriverParam(uint16_t param, const QVariant &value)
{
    std::lock_guard lock(m_cs);
    if (isStringParam(param)) {
        const QByteArray text = value.toString().toLatin1().left(MaxStringParamLen);
        m_LastError = m_BusApi2->SetDriverParam(param, reinterpret_cast<uintptr_t>(text.constData()));
    } else {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        m_LastError = ok ? m_BusApi2->SetDriverParam(param, uintptr_t(uint32_t(v))) : ErrIllParamVal;
    }
    return m_LastError == 0;
}

bool TMivoClient::GetDriverParam(uint16_t param, QVariant &value)
{
    std::lock_guard lock(m_cs);
    if (isStringParam(param)) {
        char text[MaxStringParamLen + 1] = {};
        m_LastError = m_BusApi2->GetDriverParam(param, text, MaxStringParamLen);
        value = m_LastError == 0 ? QVariant(nameOf(text, sizeof text)) : QVariant();
    } else {
        int32_t v = 0;
        m_LastError = m_BusApi2->GetDriverParam(param, &v, sizeof v);
        value = m_LastError == 0 ? QVariant(v) : QVariant();
    }
    return m_LastError == 0;
}

// ---- texts and small members ----

QString TMivoClient::GetErrorText(uint32_t error)
{
    std::lock_guard lock(m_cs);
    if (m_bUseBusApi4) {
        char text[MaxStringParamLen + 1] = {};
        m_LastError = BusApi4::CAN_GetErrText(error, text, sizeof text);
        return m_LastError == 0 ? nameOf(text, sizeof text) : QString();
    }
    m_LastError = 0;
    return TBusApi2::GetErrText(error);
}

QString TMivoClient::UnknownErrorText() { return ZentGetResourceString(Client_ErrorUnknown); }

QString TMivoClient::LongErrorText(uint32_t error, bool busApi4)
{
    if (error == 0)
        return ZentGetResourceString(Client_ErrorOK);
    QStringList parts;
    auto add = [&](bool set, const TResStringRec &r) {
        if (set)
            parts << ZentGetResourceString(r);
    };
    add(error & 0x1, Client_ErrorXmtFull);
    add(error & 0x2, Client_ErrorOverrun);
    add(error & 0x4, Client_ErrorBusLight);
    if (busApi4) {
        add(error & 0x40000, Client_ErrorBusPassive);
        add(error & 0x8, Client_ErrorBusWarning);
    } else {
        add(error & 0x8, Client_ErrorBusHeavy);
    }
    add(error & 0x10, Client_ErrorBusOff);
    add(error & 0x20, Client_ErrorQRcvEmpty);
    add(error & 0x40, Client_ErrorQOverrun);
    add(error & 0x80, Client_ErrorQXmtFull);
    add(error & 0x100, Client_ErrorRegTest);
    add(error & 0x200, Client_ErrorNoDriver);
    switch (error & 0x1C00) {
    case 0x400: add(true, Client_ErrorHwInUse); break;
    case 0x800: add(true, Client_ErrorNetInUse); break;
    case 0x1400: add(true, Client_ErrorIllHw); break;
    case 0x1800: add(true, Client_ErrorIllNet); break;
    case 0x1C00: add(true, Client_ErrorIllClient); break;
    default: break;
    }
    add(error & 0x2000, Client_ErrorResource);
    add(error & 0x4000, Client_ErrorIllParamType);
    add(error & 0x8000, Client_ErrorIllParamVal);
    return parts.join(QStringLiteral(", "));
}

uint32_t TMivoClient::GetSystemTime()
{
    std::lock_guard lock(m_cs);
    TCANTimestamp t{};
    m_LastError = m_BusApi2->GetSystemTime(t);
    return t.millis;
}

uint64_t TMivoClient::GetSystemTime64()
{
    std::lock_guard lock(m_cs);
    TCANTimestamp t{};
    m_LastError = m_BusApi2->GetSystemTime(t);
    return timestampToMicros(t);
}

bool TMivoClient::XmtQueueEmpty()
{
    std::lock_guard lock(m_cs);
    uint32_t fill = 1;
    return m_hClient && m_BusApi2->GetClientParam(m_hClient, ParamXmtQueueFill, &fill, sizeof fill) == 0 &&
           fill == 0;
}

void TMivoClient::Reset()
{
    std::lock_guard lock(m_cs);
    if (m_hClient) {
        m_LastError = m_BusApi2->ResetClient(m_hClient);
        // Records fetched ahead belong to the queue that was emptied.
        m_api4Pos = m_api4Len = 0;
    }
}

bool TMivoClient::ErrorFrames()
{
    std::lock_guard lock(m_cs);
    if (m_hClient) {
        uint32_t v = 0;
        if (m_BusApi2->GetClientParam(m_hClient, ParamRcvErrFrames, &v, sizeof v) == 0)
            m_fErrorFrames = v != 0;
    }
    return m_fErrorFrames;
}

void TMivoClient::SetErrorFrames(bool v)
{
    std::lock_guard lock(m_cs);
    m_fErrorFrames = v;
    if (m_hClient)
        m_LastError = m_BusApi2->SetClientParam(m_hClient, ParamRcvErrFrames, v ? 15 : 0);
}

void TMivoClient::SetRcvEventHandle(uint32_t h)
{
    std::lock_guard lock(m_cs);
    if (!m_hClient)
        return;
    m_LastError = m_BusApi2->SetClientParam(m_hClient, ParamOnRcvEventHandle, h);
    if (m_LastError == 0)
        m_hRcvEvent = h;
}

QString TMivoClient::Version() const
{
    return platform::VersionInfo::moduleVersion(QStringLiteral("Mivo4")).text(3);
}

QString TMivoClient::DriverVersion()
{
    std::lock_guard lock(m_cs);
    char text[261] = {};
    m_LastError = m_BusApi2->VersionInfo(text);
    if (m_LastError == 0)
        return nameOf(text, sizeof text);
    return ZentGetResourceString(m_LastError == 512 ? Client_NoDriverInstalled : Client_NotAvailable);
}

void TMivoClient::SetLanguage(int language)
{
    if (language != 7 && language != 9)
        return;
    m_bLanguage = language;
    // The texts are the module's, shared by every client: another client
    // may have switched them since this one last did, so the language asked
    // for is applied even when this client already holds that number.
    Mivo4DataModule::LanguageChanged(language);
}

// ---- reading ----

uint32_t TMivoClient::WriteBusApi4(const TMsgBuff &message, uint8_t net, uint64_t sendTime)
{
    std::lock_guard lock(m_cs);
    auto send = [&](auto &record) {
        record.h.client = m_hClient;
        record.h.net = net;
        record.h.timestamp = sendTime;
        uint32_t written = 0;
        return BusApi4::CAN_Write(m_BusApi4Device, &record, sizeof record, &written);
    };
    if (message.IsRTR()) {
        can_msg_rtr_t r;
        message.SetTo_msg_rtr(r);
        return send(r);
    }
    if (!message.IsDataFrame())
        return ErrIllParamVal;
    if (message.IsFD()) {
        can_msg_fd_t r;
        message.SetTo_msg_fd(r);
        return send(r);
    }
    can_msg_t r;
    message.SetTo_msg(r);
    return send(r);
}

uint32_t TMivoClient::fetchRecords(uint32_t bytes)
{
    // Grows once to the largest read asked for; no allocation per frame.
    if (m_api4Records.size() < bytes)
        m_api4Records.resize(bytes);
    uint32_t got = 0;
    const uint32_t r = BusApi4::CAN_Read(m_BusApi4Device, m_hClient, m_api4Records.data(), bytes, &got);
    m_api4Pos = 0;
    m_api4Len = std::min<uint32_t>(got, bytes);
    return r;
}

bool TMivoClient::takeRecord(TMsgBuff &message, TRcvInfo &info, uint32_t &result)
{
    if (!recordsPending())
        return false;
    const uint8_t *p = m_api4Records.data() + m_api4Pos;
    const uint32_t left = m_api4Len - m_api4Pos;
    const uint16_t size = left >= 2 ? load<uint16_t>(p) : 0;
    if (size < sizeof(RecordHeader) || size > left) {
        m_api4Pos = m_api4Len = 0;  // a broken stream: drop what is left of it
        result = ErrUnknown;
        return true;
    }
    m_api4Pos += size;
    const RecordHeader h = load<RecordHeader>(p);
    if (!message.SetFromRecord(p, size)) {
        result = ErrUnknown;
        return true;
    }
    info = TRcvInfo{h.client, h.net, h.timestamp};
    result = 0;
    return true;
}

void TMivoClient::ReadMessage(TMsgBuff &message, uint8_t &client, uint8_t &net, uint64_t &time, uint32_t &result)
{
    std::lock_guard lock(m_cs);
    if ((driverMovedOn() || m_linkLost.load(std::memory_order_relaxed)) && CheckDriverLink() != 0) {
        result = TBusApi2::ResultNoDriver;
        return;
    }
    if (m_bUseBusApi4 && !recordsPending()) {
        // Room for three of the largest records: the ones after the first
        // wait for the next call.
        result = fetchRecords(3 * 291);
        if (!recordsPending()) {
            if (result == 0)
                result = QRcvEmpty;
            return;
        }
    }
    TRcvInfo info;
    if (takeRecord(message, info, result)) {
        if (result == 0) {
            client = info.client;
            net = info.net;
            time = info.time;
        }
        return;
    }
    TCANMsg msg;
    TCANTimestamp t;
    result = m_BusApi2->Read(m_hClient, msg, net, t);
    // Only a result that carries a message converts it: a failed call (no
    // device, bad client) leaves the caller's message as it was.
    if ((result & QRcvEmpty) || (result & ~0x1DFu))
        return;
    message.SetFromCANmsg(msg);
    if (net == 0)
        message.SetIsSelfReceive(true);
    time = timestampToMicros(t);
    client = 0;
}

void TMivoClient::ReadMessages(TMsgBuff *messages, TRcvInfo *infos, int max, int &count, uint32_t &result)
{
    std::lock_guard lock(m_cs);
    count = 0;
    result = 0;
    if ((driverMovedOn() || m_linkLost.load(std::memory_order_relaxed)) && CheckDriverLink() != 0) {
        result = TBusApi2::ResultNoDriver;
        return;
    }
    max = std::clamp(max, 0, MaxReadMulti);
    // Records fetched earlier are older than anything still in the driver.
    auto drain = [&] {
        uint32_t r = 0;
        while (count < max && takeRecord(messages[count], infos[count], r))
            if (r == 0)
                ++count;  // an unknown record is skipped
    };
    drain();
    if (count == max)
        return;
    if (m_bUseBusApi4) {
        // Enough bytes for the largest frame records; what does not fit into
        // this call's messages stays pending for the next read.
        result = fetchRecords(uint32_t(max - count) * sizeof(can_msg_fd_t));
        drain();
        if (count > 0)
            result &= ~uint32_t(QRcvEmpty);
        return;
    }
    const int room = max - count;
    if (m_multiRead.size() < size_t(room) * sizeof(TMultiReadEntry))
        m_multiRead.resize(size_t(room) * sizeof(TMultiReadEntry));
    int32_t n = 0;
    result = m_BusApi2->ReadMulti(m_hClient, m_multiRead.data(), room, n);
    if (result & ~QRcvEmpty)
        return;
    n = std::clamp(n, 0, room);
    for (int i = 0; i < n; ++i, ++count) {
        TMultiReadEntry e;
        std::memcpy(&e, m_multiRead.data() + size_t(i) * sizeof e, sizeof e);
        messages[count].SetFromCANmsg(e.msg);
        if (e.hNet == 0)
            messages[count].SetIsSelfReceive(true);
        infos[count] = TRcvInfo{0, e.hNet, timestampToMicros(e.time)};
    }
}

// ---- nets ----

uint8_t TMivoClient::FindNet(const QString &name)
{
    if (name.isEmpty())
        return 0;
    for (int h = 1; h <= MaxNet; ++h) {
        char text[NameField] = {};
        if (m_BusApi2->GetNetParam(uint8_t(h), ParamName, text, sizeof text) == 0 &&
            nameOf(text, sizeof text).compare(name, Qt::CaseInsensitive) == 0)
            return uint8_t(h);
    }
    return 0;
}

bool TMivoClient::NetExists(const QString &name)
{
    std::lock_guard lock(m_cs);
    return FindNet(name) != 0;
}

bool TMivoClient::SetConnectionString(const QString &text)
{
    std::lock_guard lock(m_cs);
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString net = text.left(at);
    SetDevice(text.mid(at + 1));
    m_bUseBusApi4 = netUsesBusApi4(net);
    return m_LastError == 0 && NetExists(net);
}

bool TMivoClient::netUsesBusApi4(const QString &name)
{
    if (!DeviceSupportsBusApi4())
        return false;
    for (int h = 1; h <= MaxNet; ++h) {
        can_any_param_t p;
        if (GetParam4(ObjNet, uint32_t(h), ParamName, p) != 0 ||
            nameOf(reinterpret_cast<const char *>(p.value), NameField).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The first net of that name decides; what cannot be read of its
        // hardware leaves driver API 4 in use.
        uint32_t hw = 0, driverNo = 0;
        if (!ReadParam4(ObjNet, uint32_t(h), ParamNetHw, hw) || hw == 0 ||
            !ReadParam4(ObjHardware, hw, ParamHwDriverNo, driverNo))
            return true;
        THwType model = htNone;
        int32_t kind = 0;
        TMivoClientConnection::GetHardwareType(*m_BusApi2, uint8_t(hw), model, kind, m_BusApi4Device);
        return !TMivoClientConnection::IsBusApi2Model(model);
    }
    return true;
}

TMivoBitrate &TMivoClient::GetNetBitrate(uint8_t net)
{
    std::lock_guard lock(m_cs);
    if (!m_NetBitrate)
        m_NetBitrate = std::make_unique<TMivoBitrate>();
    m_NetBitrate->Reset();
    uint32_t w = 0;
    if (m_bUseBusApi4)
        m_NetBitrate->Initialize(m_BusApi4Device, net);
    else if (m_BusApi2->GetNetParam(net, ParamBitrate, &w, sizeof w) == 0)
        m_NetBitrate->Initialize(uint16_t(w));
    return *m_NetBitrate;
}

int TMivoClient::GetClientCount()
{
    std::lock_guard lock(m_cs);
    int n = 0;
    for (int h = 1; h <= MaxClient; ++h) {
        char text[NameField] = {};
        if (m_BusApi2->GetClientParam(uint8_t(h), ParamName, text, sizeof text) == 0)
            ++n;
    }
    return n;
}

void TMivoClient::UpdateUseBusApi4()
{
    // A kind without a driver API 4 device (the dongle) stays on driver API 2
    // whatever its driver's version.
    m_BusApi4Device = TBusApi2::BusApi4Device(m_BusApi2->Device());
    bool any = false, use = false;
    for (int i = 0; i < m_connections->Count(); ++i) {
        TMivoClientConnection *c = (*m_connections)[i];
        if (c->IsConnected()) {
            any = true;
            use = use || c->UseBusApi4();
        }
    }
    m_bUseBusApi4 = any ? use : DeviceSupportsBusApi4();
    if (m_bUseBusApi4 && m_hClient) {
        // The driver keeps these options per road: driver API 2 must hear the
        // self-receive option again, and the records of driver API 4 follow
        // the meter.
        m_BusApi2->SetClientParam(m_hClient, ParamSelfReceive, m_fSelfReceive ? 1 : 0);
        SetApi4ClientOption(m_busload->GetEnabled() ? 0 : 1);
    }
}

void TMivoClient::SetApi4ClientOption(uint32_t value)
{
    std::lock_guard lock(m_cs);
    if (m_bUseBusApi4 && m_hClient)
        SetParam4(ObjClient, m_hClient, ParamApi4ClientOption, value);
}

void TMivoClient::PrepareBusLoad(bool on, bool hardware)
{
    std::lock_guard lock(m_cs);
    if (!m_hClient || m_connections->Count() != 1)
        return;
    TMivoClientConnection &c = *(*m_connections)[0];
    if (hardware) {
        m_LastError = SetParam4(ObjHardware, c.HardwareHandle(), ParamBusloadSampling, 1);
        if (m_LastError == 0)
            m_LastError = SetParam4(ObjClient, m_hClient, ParamBusloadRecords, 1);
    } else {
        // Registered identifiers are the only ones that pass: the meter must
        // see the extended frames as well, or a bus that carries them
        // (J1939) would read far too low.
        if (on)
            c.OpenFilter(0, true);
        SetErrorFrames(on);
    }
    if (m_bUseBusApi4) {
        SetApi4ClientOption(on ? 0 : 1);
        if (!on)
            SetParam4(ObjClient, m_hClient, ParamBusloadRecords, 0);
    }
}

// ---- the driver going away ----

int TMivoClient::CheckDriverLink()
{
    if (!driverMovedOn() && !m_linkLost.load(std::memory_order_acquire))
        return 0;
    std::lock_guard lock(m_cs);
    noteDriverLoss();
    if (!m_linkLost)
        return 0;
    const int64_t now = int64_t(platform::getTickCount64());
    if (now < m_nextRetryMs)
        return 1;
    m_nextRetryMs = now + DriverRetryMs;
    return restoreRegistration() ? 0 : 1;
}

void TMivoClient::noteDriverLoss()
{
    const uint32_t losses = Driver::driverLosses();
    if (losses == m_seenLosses.load())
        return;
    m_seenLosses = losses;
    // Only a driver this client talks to matters; another device's loss
    // leaves ours answering.
    if (!m_BusApi2->DriverLost() || m_linkLost)
        return;
    if (!m_hClient) {
        m_BusApi2->ReopenAfterLoss(); // nothing registered, nothing to restore
        return;
    }
    m_linkLost = true;
    ++m_lossCount;
    m_nextRetryMs = 0;
    m_restoreSelfReceive = m_fSelfReceive;
    m_restoreBusLoad = m_busload->GetEnabled();
    m_connections->ForgetNets();
    m_hClient = 0;
    m_api4Pos = m_api4Len = 0;
}

bool TMivoClient::restoreRegistration()
{
    m_BusApi2->ReopenAfterLoss();
    if (!Register()) {
        // The service did not come back (yet): the next try opens afresh.
        m_BusApi2->DriverLost();
        return false;
    }
    m_seenLosses = Driver::driverLosses();
    m_linkLost = false;
    const auto params = m_clientParams;
    for (const auto &[param, value] : params)
        SetParam(param, value);
    m_fSelfReceive = false;
    SetSelfReceive(m_restoreSelfReceive);
    if (const uint32_t event = m_hRcvEvent) {
        m_hRcvEvent = 0;
        SetRcvEventHandle(event);
    }
    // Nets and hardware come from the driver's configuration with their
    // handles; what this client changed on them is given again before the
    // nets are connected.
    for (const ObjectParam &p : m_objectParams)
        writeParam(p.net ? &TBusApi2::SetNetParam : &TBusApi2::SetHwParam, p.handle, p.param, p.value);
    m_connections->RestoreAfterLoss();
    UpdateUseBusApi4();
    if (m_restoreBusLoad) {
        m_busload->SetEnabled(false);
        m_busload->SetEnabled(true);
    }
    return true;
}

void TMivoClient::OnPlugIn()
{
    std::lock_guard lock(m_cs);
    m_connections->UpdateHardwareInfos();
    if (m_busload->GetEnabled()) {
        m_busload->SetEnabled(false);
        m_busload->SetEnabled(true);
    }
}

// ===========================================================================

namespace {
// One read empties the queue: 32768 driver API 2 entries, or 128000h bytes of
// driver API 4 records, into the same buffer.
constexpr uint32_t ReadRecordBytes = 0x128000;
constexpr size_t ReadBufferBytes = 1212516;
static_assert(ReadBufferBytes >= size_t(MaxReadMulti) * sizeof(TMultiReadEntry) && ReadBufferBytes >= ReadRecordBytes);

// The models that measure their bus load themselves.
bool measuresBusLoad(THwType t)
{
    switch (t) {
    case htAdapterU1FD: case htAdapterU2: case htAdapterU2FD: case htCardP2FD: case htMiniCardFD:
    case htChipCardFD: case htSlotCard: case htStackExpressFD: case htChipAdapter: case htAdapterSix:
    case htOrbiCan2: case htOrbiCanLin1:
        return true;
    default:
        return false;
    }
}
} // namespace

TBusLoad::TBusLoad(TMivoClient &client) : m_client(client)
{
    tick = [] { return uint32_t(platform::getTickCount64()); };
    m_bitrate.base.size = sizeof m_bitrate;
}

void TBusLoad::Init(const TMivoBitrate &bitrate)
{
    m_ReadBuffer.resize(ReadBufferBytes);
    m_bitrate = bitrate.ToRecord();
    m_bitrate.base.size = sizeof m_bitrate;
    try {
        m_frameEncoder.Init(m_bitrate);
    } catch (const EFrameEncoderError &) {
        // A net without a usable data phase keeps the previous periods.
    }
}

void TBusLoad::SetEnabled(bool v)
{
    if (v == m_bEnabled)
        return;
    TMivoClientConnections &cons = m_client.Connections();
    if (v && cons.Count() != 1)
        return;
    m_bEnabled = v;
    m_bUseHwBusload = v && m_client.GetUseBusApi4() && measuresBusLoad(cons[0]->HwType());
    if (cons.Count() == 1)
        m_bFDISOMode = cons[0]->IsFDISOMode();
    m_client.PrepareBusLoad(v, m_bUseHwBusload);
}

void TBusLoad::Sample()
{
    if (!m_bEnabled)
        return;
    if (m_ReadBuffer.empty())
        m_ReadBuffer.resize(ReadBufferBytes);
    if (m_bUseHwBusload)
        sampleHardware();
    else if (m_client.GetUseBusApi4())
        sampleBusApi4();
    else
        sampleBusApi2();
}

uint32_t TBusLoad::readRecords()
{
    uint32_t got = 0;
    const uint32_t r =
        BusApi4::CAN_Read(m_client.BusApi4Device(), m_client.Handle(), m_ReadBuffer.data(), ReadRecordBytes, &got);
    return (r & QRcvEmpty) ? 0 : std::min(got, ReadRecordBytes);
}

void TBusLoad::sampleBusApi4()
{
    const uint32_t now = tick();
    double sum = 0;
    uint64_t frameTime = 0;
    const uint32_t len = readRecords();
    // Walked by the size fields, never past what was read.
    for (uint32_t pos = 0; pos + sizeof(RecordHeader) <= len;) {
        const uint8_t *p = m_ReadBuffer.data() + pos;
        const uint16_t size = load<uint16_t>(p);
        if (size == 0 || size > len - pos)
            break;
        pos += size;
        const RecordHeader h = load<RecordHeader>(p);
        switch (h.type) {
        case RecMsg:
        case RecMsgRtr: {
            if (size < sizeof(can_msg_rtr_t))
                continue;
            can_msg_t m{};
            std::memcpy(&m, p, std::min<size_t>(size, sizeof m));
            m_frameEncoder.calcMessageFrameNonFD(m, h.type == RecMsgRtr);
            break;
        }
        case RecMsgFD: {
            if (size < sizeof(can_msg_rtr_t))
                continue;
            can_msg_fd_t m{};
            std::memcpy(&m, p, std::min<size_t>(size, sizeof m));
            m_frameEncoder.calcMessageFrameFD(m, m_bFDISOMode);
            break;
        }
        case RecErrorFrame: {
            if (size < sizeof(can_errorframe_t))
                continue;
            m_frameEncoder.calcErrorFrame(load<can_errorframe_t>(p));
            break;
        }
        default:
            continue;
        }
        sum += m_frameEncoder.Duration();
        frameTime = h.timestamp;
    }
    evaluate(now, sum, frameTime, true);
}

void TBusLoad::sampleHardware()
{
    const uint32_t now = tick();
    const uint32_t len = readRecords();
    double total = 0;
    int n = 0;
    uint64_t frameTime = 0;
    for (uint32_t pos = 0; pos + sizeof(RecordHeader) <= len;) {
        const uint8_t *p = m_ReadBuffer.data() + pos;
        const uint16_t size = load<uint16_t>(p);
        if (size == 0 || size > len - pos)
            break;
        pos += size;
        const RecordHeader h = load<RecordHeader>(p);
        if (h.type != RecBusload || size < sizeof(can_busload_t))
            continue;
        total += load<can_busload_t>(p).busload;
        ++n;
        frameTime = h.timestamp;
    }
    // Without a record the hardware said nothing new: the load stays.
    if (n > 0) {
        m_dCurrent = std::min(100.0, total / n);
        if (m_dCurrent > m_dPeak && frameTime != 0) {
            m_dPeak = m_dCurrent;
            m_llPeakTime = frameTime;
        }
    }
    m_dMean += m_dCurrent;
    ++m_nMeanCount;
    m_dwLastSampleTime = now;
}

void TBusLoad::sampleBusApi2()
{
    const uint32_t now = tick();
    double sum = 0;
    int32_t count = 0;
    uint64_t frameTime = 0;
    const uint32_t r = m_client.BusApi().ReadMulti(m_client.Handle(), m_ReadBuffer.data(), MaxReadMulti, count);
    // Only a successful read has entries; a failed one (no driver, bad client)
    // leaves whatever the buffer held from before.
    if (r == 0) {
        count = std::clamp(count, 0, int32_t(MaxReadMulti));
        for (int i = 0; i < count; ++i) {
            TMultiReadEntry e;
            std::memcpy(&e, m_ReadBuffer.data() + size_t(i) * sizeof e, sizeof e);
            const uint8_t t = e.msg.bMsgType;
            if (t == 0 || t == 8 || (t & (Type2Remote | Type2Extended))) {
                can_msg_t m{};
                m.h.size = sizeof m;
                m.h.type = (t & Type2Remote) ? RecMsgRtr : RecMsg;
                if (!(t & Type2Remote))
                    std::memcpy(m.data, e.msg.data, 8);
                m.id = e.msg.dwID;
                m.dlc = e.msg.bDLC;
                m.msgtype = (t & Type2Extended) ? Type4Extended : 0;
                m_frameEncoder.calcMessageFrameNonFD(m, t & Type2Remote);
                sum += m_frameEncoder.Duration();
            } else if (t & Type2ErrorFrame) {
                can_errorframe_t f{};
                f.h.size = sizeof f;
                f.h.type = RecErrorFrame;
                f.errortype = uint8_t(e.msg.dwID);
                f.direction = e.msg.data[0];
                f.ecc = e.msg.data[1];
                f.rxErrCount = e.msg.data[2];
                f.txErrCount = e.msg.data[3];
                m_frameEncoder.calcErrorFrame(f);
                sum += m_frameEncoder.Duration();
            }
            frameTime = timestampToMicros(e.time);
        }
    }
    evaluate(now, sum, frameTime, false);
}

void TBusLoad::evaluate(uint32_t now, double sumMicros, uint64_t frameTime, bool needFrameTime)
{
    if (sumMicros > 0) {
        const uint32_t elapsed = now - m_dwLastSampleTime;
        if (m_dwLastSampleTime != 0 && elapsed > 0) {
            m_dCurrent = std::min(100.0, sumMicros / (elapsed * 1000.0) * 100);
            if (m_dCurrent > m_dPeak && (!needFrameTime || frameTime != 0)) {
                m_dPeak = m_dCurrent;
                m_llPeakTime = frameTime;
            }
        }
    } else {
        m_dCurrent = 0;
    }
    m_dMean += m_dCurrent;
    ++m_nMeanCount;
    m_dwLastSampleTime = now;
}

double TBusLoad::GetValue()
{
    if (m_nMeanCount > 0) {
        m_dOldValue = m_dMean / m_nMeanCount;
        m_dMean = 0;
        m_nMeanCount = 0;
        m_dwValueTime = tick();
    }
    return m_dOldValue;
}

void TBusLoad::Reset()
{
    m_client.Reset();
    m_dOldValue = 0;
    m_dMean = 0;
    m_nMeanCount = 0;
    m_dwValueTime = 0;
    m_dwLastSampleTime = 0;
    m_dCurrent = 0;
    ResetPeakValue();
}

void TBusLoad::ResetPeakValue()
{
    m_dPeak = 0;
    m_llPeakTime = 0;
}
