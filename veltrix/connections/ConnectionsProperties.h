// What the properties window shows of all connections together: their count
// and the receive settings shared by every bus, plus, when asked for, the
// advanced settings of the receive thread. Writes go through the
// collection's setters on the main thread, where the set lives; a set that
// outlives the collection reads defaults and writes nothing.
#pragma once

#include "platform/com/ComPtr.h"

#include <QObject>

class TAutoConnections;
class TConnections;
class TProperties;
struct IDispatch;

namespace ConnectionsPropertyTexts {
void ApplyLanguage(int language);
}

// A new set (counted, the caller's reference); `advanced` adds the entries
// of the receive thread (the properties window asks for them with Ctrl held).
ComPtr<TProperties> ConnectionsPropertySet(TConnections &connections, IDispatch *application, bool advanced);

class TConnectionsProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(bool AutoReset READ AutoReset WRITE SetAutoReset)
    Q_PROPERTY(bool IgnoreRTRLength READ IgnoreRTRLength WRITE SetIgnoreRTRLength)
    Q_PROPERTY(bool ProcessRTR READ ProcessRTR WRITE SetProcessRTR)
    Q_PROPERTY(int MaxMsgRead READ MaxMsgRead WRITE SetMaxMsgRead)
    Q_PROPERTY(int WaitRcvEventTimeout READ WaitRcvEventTimeout WRITE SetWaitRcvEventTimeout)
    Q_PROPERTY(bool SuppressBuslight READ SuppressBuslight WRITE SetSuppressBuslight)
    Q_PROPERTY(bool UseRcvEvent READ UseRcvEvent WRITE SetUseRcvEvent)

public:
    explicit TConnectionsProperties(TConnections &connections);
    ~TConnectionsProperties() override;
    void Enum(TProperties *props, bool advanced);

    int Count() const;
    bool AutoReset() const;
    void SetAutoReset(bool on);
    bool IgnoreRTRLength() const;
    void SetIgnoreRTRLength(bool on);
    bool ProcessRTR() const;
    void SetProcessRTR(bool on);
    int MaxMsgRead() const;
    void SetMaxMsgRead(int count);
    int WaitRcvEventTimeout() const;
    void SetWaitRcvEventTimeout(int ms);
    bool SuppressBuslight() const;
    void SetSuppressBuslight(bool on);
    bool UseRcvEvent() const;
    void SetUseRcvEvent(bool on);

private:
    TConnections *all() const;
    TAutoConnections *m_auto; // counted reference
};
