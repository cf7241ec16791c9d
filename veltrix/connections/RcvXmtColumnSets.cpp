/*
 * Builds the column sets from strings of column letters and moves their settings to and from the
 * registry. The constructor gives the CAN sets their defaults; stored settings reach them when
 * ReadFromRegistry runs. CreateJ1939Sets reads its own pair at once, so it may come before or
 * after that call.
 */
#include "veltrix/connections/RcvXmtColumnSets.h"

#include "platform/registry/RegistryBatch.h"

namespace {

const QString kRegPath = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt");

// All four parameters have the same type, so a swapped pair still compiles: allowed letters, set
// name, visible letters, column order.
std::unique_ptr<TMsgListColumns> make(const char *allowed, const char *name, const char *visible, const char *order)
{
    return std::make_unique<TMsgListColumns>(QString::fromLatin1(allowed), QString::fromLatin1(name),
                                             QString::fromLatin1(visible), QString::fromLatin1(order));
}

// A transmit list shows no variables column beside its data, so its data
// column gets the room for eight bytes ("88 77 66 55 44 33 22 11").
constexpr int32_t kTransmitDataPermille = 400;

} // namespace

std::unique_ptr<TMsgListColumns> TRcvXmtColumnSets::MakeTransmit(bool j1939)
{
    auto set = j1939 ? make("xbBhXIYLNSDPCTcnlrpgsode", "XmtColumnsJ1939", "bXYNpSDsdPCTc", "xbBhXIYqrpgLNSDsodetPiymCTlcn")
                     : make("xbBhXIYLNSDPCTcnl", "XmtColumnsCAN", "bXYNSDPCTc", "xbBhXIYqLNSDtPiymCTlcn");
    // Set before the set is handed out, so the default is in place when a caller reads stored
    // settings.
    set->SetDefaultColumnPermille(ctData, kTransmitDataPermille);
    return set;
}

const QString &TRcvXmtColumnSets::RegistryPath() { return kRegPath; }

TRcvXmtColumnSets::TRcvXmtColumnSets()
    : m_rcvCAN(make("xbBhXIYLNSDtPiymCl", "RcvColumnsCAN", "bXYNSDtPC", "xbBhXIYqLNSDtPiymCTlcn")),
      m_xmtCAN(MakeTransmit(false))
{
}

void TRcvXmtColumnSets::CreateJ1939Sets()
{
    // Both J1939 sets are made together, so one test covers both. Making them again would destroy
    // sets that callers may still hold by reference from Receive or Transmit.
    if (m_rcvJ1939)
        return;
    m_rcvJ1939 = make("xbBhXIYLNSDtPiymClrpgsode", "RcvColumnsJ1939", "bXYNpSDsdtPC", "xbBhXIYqrpgLNSDsodetPiymCTlcn");
    m_xmtJ1939 = MakeTransmit(true);
    m_rcvJ1939->ReadSettingsFromRegistry(kRegPath);
    m_xmtJ1939->ReadSettingsFromRegistry(kRegPath);
}

TMsgListColumns &TRcvXmtColumnSets::Receive(bool j1939) const { return j1939 && m_rcvJ1939 ? *m_rcvJ1939 : *m_rcvCAN; }

TMsgListColumns &TRcvXmtColumnSets::Transmit(bool j1939) const
{
    return j1939 && m_xmtJ1939 ? *m_xmtJ1939 : *m_xmtCAN;
}

void TRcvXmtColumnSets::ReadFromRegistry()
{
    // The J1939 pointers are null until CreateJ1939Sets has run.
    for (TMsgListColumns *set : {m_rcvCAN.get(), m_xmtCAN.get(), m_rcvJ1939.get(), m_xmtJ1939.get()})
        if (set)
            set->ReadSettingsFromRegistry(kRegPath);
}

void TRcvXmtColumnSets::WriteToRegistry() const
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    for (const TMsgListColumns *set : {m_rcvCAN.get(), m_xmtCAN.get(), m_rcvJ1939.get(), m_xmtJ1939.get()})
        if (set)
            set->WriteSettingsToRegistry(kRegPath);
}
