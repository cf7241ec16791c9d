// What the properties window shows of a J1939 connection: the protocol's
// settings as published properties (the property set binds by name) and
// the rows that the protocol adds to the connection's set, with the
// claim/release button on the claimed address.
#pragma once

#include <QObject>
#include <QString>

class TConnectionProtocolJ1939;
class TJ1939NameProperties;
class TJ1939NameWrapper;
class TProperties;

class TJ1939ConnectionProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AddressingProtocolEnabled READ AddressingProtocolEnabled WRITE SetAddressingProtocolEnabled)
    Q_PROPERTY(bool ClaimAddressOnStartup READ ClaimAddressOnStartup WRITE SetClaimAddressOnStartup)
    Q_PROPERTY(QString ClaimedAddressString READ ClaimedAddressString)
    Q_PROPERTY(bool Monitoring READ Monitoring WRITE SetMonitoring)
    Q_PROPERTY(bool ReassembleIncomingPackets READ ReassembleIncomingPackets WRITE SetReassembleIncomingPackets)
    Q_PROPERTY(int PreferredAddress READ PreferredAddress WRITE SetPreferredAddress)
    Q_PROPERTY(bool ErrorFrames READ ErrorFrames WRITE SetErrorFrames)
    Q_PROPERTY(QObject *J1939NameWrapper READ NameProperties)

public:
    TJ1939ConnectionProperties(TConnectionProtocolJ1939 &protocol, TJ1939NameWrapper &name);

    // Adds the J1939 rows to the connection's set, in the window's order.
    void Enum(TProperties *props);

    bool AddressingProtocolEnabled() const;
    void SetAddressingProtocolEnabled(bool v);
    bool ClaimAddressOnStartup() const;
    void SetClaimAddressOnStartup(bool v);
    QString ClaimedAddressString() const;
    bool Monitoring() const;
    void SetMonitoring(bool v);
    bool ReassembleIncomingPackets() const;
    void SetReassembleIncomingPackets(bool v);
    int PreferredAddress() const;
    void SetPreferredAddress(int v);
    bool ErrorFrames() const;
    void SetErrorFrames(bool v);
    QObject *NameProperties() const;

    // The button of the claimed address: "Release" while claimed, else
    // "Claim"; empty for a disabled connection.
    QString ClaimButtonCaption() const;
    // Releases a claimed address, else claims; a disabled connection only
    // gets the warning. True when the address changed.
    bool ClaimButtonClick();

private:
    TConnectionProtocolJ1939 &m_protocol;
    TJ1939NameProperties *m_name; // a child
};
