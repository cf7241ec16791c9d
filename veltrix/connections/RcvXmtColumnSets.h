// The four column sets of the receive/transmit window: receive and transmit,
// each for CAN and for J1939. The CAN sets always exist; the J1939 sets are
// made once J1939 is available. All are kept below the current user's
// "Software\Zent\Veltrix\6.0\RcvXmt", each in the subkey of its name.
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <memory>

class TRcvXmtColumnSets
{
public:
    TRcvXmtColumnSets();

    // A transmit set (CAN or J1939) with its defaults; the transmit window
    // makes its own, kept in the same registry values.
    static std::unique_ptr<TMsgListColumns> MakeTransmit(bool j1939);
    static const QString &RegistryPath();

    // Made once, with their stored settings.
    void CreateJ1939Sets();
    bool HasJ1939Sets() const { return m_rcvJ1939 != nullptr; }
    // The J1939 sets when asked for and made, else the CAN sets.
    TMsgListColumns &Receive(bool j1939) const;
    TMsgListColumns &Transmit(bool j1939) const;

    void ReadFromRegistry();
    // The J1939 sets only when they exist.
    void WriteToRegistry() const;

private:
    std::unique_ptr<TMsgListColumns> m_rcvCAN, m_xmtCAN, m_rcvJ1939, m_xmtJ1939;
};
