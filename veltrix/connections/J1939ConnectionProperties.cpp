/*
 * Builds the property rows of a J1939 connection and carries their reads and writes to the
 * protocol. Enum adds each row under the name of a published property, and the accessors then
 * serve that name, holding no copy of a setting. The claimed address has no setter; its row acts
 * through a button, whose callbacks ask the protocol for its state whenever they run. The NAME's
 * fields come from a child object that fills a nested set.
 */
#include "veltrix/connections/J1939ConnectionProperties.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/J1939NameProperties.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {
QString text(const TResStringRec &r) { return ZentGetResourceString(r); }
} // namespace

// The protocol and the NAME wrapper are held by reference, here and in the child, so both must
// outlive this object. The child gets this object as its QObject parent and is deleted with it.
TJ1939ConnectionProperties::TJ1939ConnectionProperties(TConnectionProtocolJ1939 &protocol, TJ1939NameWrapper &name)
    : m_protocol(protocol), m_name(new TJ1939NameProperties(name, this))
{
}

QObject *TJ1939ConnectionProperties::NameProperties() const { return m_name; }

// The strings given as names must match the Q_PROPERTY names in the header, so renaming one means
// renaming the other. A null set adds nothing.
void TJ1939ConnectionProperties::Enum(TProperties *props)
{
    if (!props)
        return;
    const QString j1939 = text(Property_CategoryJ1939);
    props->Add(this, j1939, QStringLiteral("AddressingProtocolEnabled"),
               text(Property_J1939AddressingProtocolEnabled_Display), text(Property_J1939AddressingProtocolEnabled_Help),
               vtPropertyTypeBool);
    props->Add(this, j1939, QStringLiteral("ClaimAddressOnStartup"), text(Property_J1939ClaimAddressOnStartup_Display),
               text(Property_J1939ClaimAddressOnStartup_Help), vtPropertyTypeBool);
    TProperty *claimed = props->Add(this, j1939, QStringLiteral("ClaimedAddressString"),
                                    text(Property_J1939ClaimedAddress_Display), text(Property_J1939ClaimedAddress_Help),
                                    vtPropertyTypeString);
    // Without a J1939 node the row stays plain text. The node is looked at only here, so the row
    // gets or loses its button only when the rows are built anew.
    if (m_protocol.J1939Node()) {
        claimed->setHasEditButton(true);
        claimed->setEditButtonCaption(ClaimButtonCaption());
        // Claiming changes the state after the rows were built, so the caption is worked out again
        // on request. Both callbacks capture this object and must not run after it is gone.
        claimed->OnGetButtonCaption = [this](TProperty *, QString &caption) { caption = ClaimButtonCaption(); };
        claimed->OnButtonClick = [this](TProperty *, bool &changed) { changed = ClaimButtonClick(); };
    }
    // The NAME's rows take the industry groups from the program's library.
    ComPtr<TProperties> name(new TProperties(m_name, props->applicationDispatch(), props->typeLib(), &Veltrix6TypeLib(),
                                             text(Property_J1939NameName), QStringLiteral("J1939Name")));
    name->IgnoreNameProp();
    // The NAME's rows go into a set of their own, which is filled first and then hung into the
    // outer set as one row.
    m_name->Enum(name.get());
    props->AddObject(this, name.get(), j1939, QStringLiteral("J1939NameWrapper"), text(Property_J1939Name_Display),
                     text(Property_J1939Name_Help), vtPropertyTypeNone);
    props->Add(this, j1939, QStringLiteral("Monitoring"), text(Property_J1939Monitoring_Display),
               text(Property_J1939Monitoring_Help), vtPropertyTypeBool);
    props->Add(this, j1939, QStringLiteral("ReassembleIncomingPackets"),
               text(Property_J1939ReassembleIncomingPackets_Display), text(Property_J1939ReassembleIncomingPackets_Help),
               vtPropertyTypeBool);
    TProperty *preferred = props->Add(this, j1939, QStringLiteral("PreferredAddress"),
                                      text(Property_J1939PreferredAddress_Display),
                                      text(Property_J1939PreferredAddress_Help), vtPropertyTypeInteger);
    // 254 and 255 are the null and the global address and can't be preferred ones.
    // SetPreferredAddress repeats the limits, so change both together.
    preferred->setMin(Variant(int32_t(0)));
    preferred->setMax(Variant(int32_t(253)));
    props->Add(this, text(Property_CategoryCAN), QStringLiteral("ErrorFrames"), text(Property_ErrorFrames_Display),
               text(Property_ErrorFrames_Help), vtPropertyTypeBool);
}

bool TJ1939ConnectionProperties::AddressingProtocolEnabled() const { return m_protocol.AddressingProtocolEnabled(); }
void TJ1939ConnectionProperties::SetAddressingProtocolEnabled(bool v) { m_protocol.SetAddressingProtocolEnabled(v); }
bool TJ1939ConnectionProperties::ClaimAddressOnStartup() const { return m_protocol.ClaimAddressOnStartup(); }
void TJ1939ConnectionProperties::SetClaimAddressOnStartup(bool v) { m_protocol.SetClaimAddressOnStartup(v); }
QString TJ1939ConnectionProperties::ClaimedAddressString() const { return m_protocol.ClaimedAddressString(); }
bool TJ1939ConnectionProperties::Monitoring() const { return m_protocol.Monitoring(); }
void TJ1939ConnectionProperties::SetMonitoring(bool v) { m_protocol.SetMonitoring(v); }
bool TJ1939ConnectionProperties::ReassembleIncomingPackets() const { return m_protocol.ReassembleIncomingPackets(); }
void TJ1939ConnectionProperties::SetReassembleIncomingPackets(bool v) { m_protocol.SetReassembleIncomingPackets(v); }
int TJ1939ConnectionProperties::PreferredAddress() const { return m_protocol.GetPreferredAddress(); }
bool TJ1939ConnectionProperties::ErrorFrames() const { return m_protocol.ErrorFrames(); }
void TJ1939ConnectionProperties::SetErrorFrames(bool v) { m_protocol.SetErrorFrames(v); }

// The test runs on the int, before the cast: 256 cast first would become 0 and pass as a valid
// address.
void TJ1939ConnectionProperties::SetPreferredAddress(int v)
{
    // The window keeps to 0 to 253; a value from elsewhere outside it is refused.
    if (v >= 0 && v <= 253)
        m_protocol.SetPreferredAddress(uint8_t(v));
}

// A protocol without a connection counts as disabled. The claimed test is the same as in
// ClaimButtonClick, which keeps caption and action in step; any status other than tcsClaimed
// offers a claim.
QString TJ1939ConnectionProperties::ClaimButtonCaption() const
{
    const TConnection *c = m_protocol.Connection();
    if (!c || !c->Enabled())
        return QString();
    return text(m_protocol.AddressClaimStatus() == tcsClaimed ? Connections_EditButtonRelease
                                                               : Connections_EditButtonClaim);
}

// The enabled test is needed here too, because an empty caption does not take the button away and
// the connection may have been disabled since the caption was fetched. The result goes to the row
// as its changed flag.
bool TJ1939ConnectionProperties::ClaimButtonClick()
{
    const TConnection *c = m_protocol.Connection();
    if (!c || !c->Enabled()) {
        ConnectionsHost().ShowWarning(text(Connections_ConnectionNotEnabled));
        return false;
    }
    if (m_protocol.AddressClaimStatus() == tcsClaimed)
        return m_protocol.ReleaseAddress();
    return m_protocol.ClaimAddress();
}
