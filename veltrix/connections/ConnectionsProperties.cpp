/*
 * Lists the settings shared by all connections for a properties window and passes edits on to the
 * collection. ConnectionsPropertySet creates the object behind the entries, wraps it in a property
 * set and has Enum add one entry per setting. Reads and writes go through all(), which asks the
 * counted automation object for the collection on each call; when that gives null, getters fall
 * back to 0 or false and setters do nothing. The setters of the advanced group also store their
 * value in the registry right after changing it.
 */
#include "veltrix/connections/ConnectionsProperties.h"

#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

ZENT_RESOURCESTRING(Property_ConnectionsType, "Connections");
ZENT_RESOURCESTRING(Property_ConnectionsName, "Connections");
ZENT_RESOURCESTRING(Property_Count_Connections_Help, "The number of connections of the project.");
ZENT_RESOURCESTRING(Property_CategoryAdvanced, "Advanced");
ZENT_RESOURCESTRING(Property_AutoReset_Display, "Automatic reset");
ZENT_RESOURCESTRING(Property_AutoReset_Help, "Whether a controller that went bus-off is reset by itself.");
ZENT_RESOURCESTRING(Property_IgnoreRTRLength_Display, "Ignore RTR length");
ZENT_RESOURCESTRING(Property_IgnoreRTRLength_Help,
                    "Whether remote frames of one identifier count as one message whatever their length.");
ZENT_RESOURCESTRING(Property_ProcessRTR_Display, "Process RTR");
ZENT_RESOURCESTRING(Property_ProcessRTR_Help, "Whether received remote frames trigger the transmit list's answers.");
ZENT_RESOURCESTRING(Property_MaxMsgRead_Display, "Messages per pass");
// The limits in this text and in its German counterpart are typed out, so a change of kMinRead or
// kMaxRead has to be repeated in both.
ZENT_RESOURCESTRING(Property_MaxMsgRead_Help, "The most messages read in one receive pass (100 to 30000).");
ZENT_RESOURCESTRING(Property_WaitRcvEventTimeout_Display, "Receive wait");
ZENT_RESOURCESTRING(Property_WaitRcvEventTimeout_Help,
                    "The longest wait for new messages in milliseconds (10 to 10000).");
ZENT_RESOURCESTRING(Property_SuppressBuslight_Display, "Suppress bus light");
ZENT_RESOURCESTRING(Property_SuppressBuslight_Help, "Whether the bus-light messages of the drivers are ignored.");
ZENT_RESOURCESTRING(Property_UseRcvEvent_Display, "Receive thread");
ZENT_RESOURCESTRING(Property_UseRcvEvent_Help,
                    "Whether a receive thread waits for new messages (else a timer polls for them).");

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// Pairs the address of each string record declared above with its German text. A new string needs
// a line here as well, because the same table is the list of records that
// addConnectionsPropertiesStrings registers.
const TGermanText kGermanConnectionsProperties[] = {
    {&Property_ConnectionsType, "Verbindungen"},
    {&Property_ConnectionsName, "Verbindungen"},
    {&Property_Count_Connections_Help, "Die Anzahl der Verbindungen des Projekts."},
    {&Property_CategoryAdvanced, "Erweitert"},
    {&Property_AutoReset_Display, "Automatisch zurücksetzen"},
    {&Property_AutoReset_Help, "Ob ein Controller im Zustand Bus-off von selbst zurückgesetzt wird."},
    {&Property_IgnoreRTRLength_Display, "RTR-Länge ignorieren"},
    {&Property_IgnoreRTRLength_Help,
     "Ob Remote-Frames eines Identifiers unabhängig von ihrer Länge als eine Nachricht zählen."},
    {&Property_ProcessRTR_Display, "RTR verarbeiten"},
    {&Property_ProcessRTR_Help, "Ob empfangene Remote-Frames die Antworten der Sendeliste auslösen."},
    {&Property_MaxMsgRead_Display, "Nachrichten je Durchlauf"},
    {&Property_MaxMsgRead_Help, "Die meisten Nachrichten, die ein Empfangsdurchlauf liest (100 bis 30000)."},
    {&Property_WaitRcvEventTimeout_Display, "Empfangswartezeit"},
    {&Property_WaitRcvEventTimeout_Help, "Die längste Wartezeit auf neue Nachrichten in Millisekunden (10 bis 10000)."},
    {&Property_SuppressBuslight_Display, "Buslicht unterdrücken"},
    {&Property_SuppressBuslight_Help, "Ob die Buslicht-Meldungen der Treiber ignoriert werden."},
    {&Property_UseRcvEvent_Display, "Empfangsthread"},
    {&Property_UseRcvEvent_Help, "Ob ein Empfangsthread auf neue Nachrichten wartet (sonst fragt ein Zeitgeber ab)."},
};

// Passed to ApplyGermanTexts as a function. It uses the record of each pair and leaves the German
// text aside.
void addConnectionsPropertiesStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanConnectionsProperties)
        s.Add(*g.record);
}

// The receive thread's limits, as the registry reader keeps them.
constexpr int kMinRead = 100, kMaxRead = 30000, kMinWait = 10, kMaxWait = 10000;

} // namespace

void ConnectionsPropertyTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanConnectionsProperties, addConnectionsPropertiesStrings, language); }

// The language is settled when the set is built: names, categories and help texts are fetched from
// the resources during this call.
ComPtr<TProperties> ConnectionsPropertySet(TConnections &connections, IDispatch *application, bool advanced)
{
    // Not deleted in this function: setOwnsParent(true) below gives the set ownership of it, so
    // the caller has only the returned set to look after.
    auto *object = new TConnectionsProperties(connections);
    ComPtr<TProperties> props(new TProperties(object, application, &Veltrix6TypeLib(), nullptr,
                                              text(Property_ConnectionsName), text(Property_ConnectionsType)));
    props->setOwnsParent(true);
    props->IgnoreNameProp();
    object->Enum(props.get(), advanced);
    return props;
}

// Takes a reference on the automation object and keeps none to the collection itself, so that a
// set still open in the window does not depend on the collection's lifetime. The destructor gives
// the reference back.
TConnectionsProperties::TConnectionsProperties(TConnections &connections) : m_auto(connections.AutoObject())
{
    m_auto->AddRef();
}

TConnectionsProperties::~TConnectionsProperties() { m_auto->Release(); }

// Asked for anew on each call rather than cached, because the result can become null while the set
// lives. Each accessor below tests it before use; a new one has to do the same.
TConnections *TConnectionsProperties::all() const { return m_auto->connections(); }

// The names given to the entries are spelled exactly like the Q_PROPERTY names in the header, so a
// renamed property has to be changed in both places.
void TConnectionsProperties::Enum(TProperties *props, bool advanced)
{
    const QString misc = text(Property_CategoryMisc), can = text(Property_CategoryCAN);
    props->Add(this, misc, QStringLiteral("Count"), text(Property_Count_Display), text(Property_Count_Connections_Help),
               vtPropertyTypeInteger)
        ->setWritable(false);
    props->Add(this, can, QStringLiteral("AutoReset"), text(Property_AutoReset_Display), text(Property_AutoReset_Help),
               vtPropertyTypeBool);
    props->Add(this, can, QStringLiteral("IgnoreRTRLength"), text(Property_IgnoreRTRLength_Display),
               text(Property_IgnoreRTRLength_Help), vtPropertyTypeBool);
    props->Add(this, can, QStringLiteral("ProcessRTR"), text(Property_ProcessRTR_Display),
               text(Property_ProcessRTR_Help), vtPropertyTypeBool);
    // Without `advanced` the set ends here with four entries; the other four are the ones whose
    // setters write to the registry.
    if (!advanced)
        return;
    const QString adv = text(Property_CategoryAdvanced);
    TProperty *read = props->Add(this, adv, QStringLiteral("MaxMsgRead"), text(Property_MaxMsgRead_Display),
                                 text(Property_MaxMsgRead_Help), vtPropertyTypeInteger);
    // The entry's bounds come from the same constants as the checks in the setters. The setters
    // test again, since they are public and can be called without going through an entry.
    read->setMin(Variant(int32_t(kMinRead)));
    read->setMax(Variant(int32_t(kMaxRead)));
    TProperty *wait = props->Add(this, adv, QStringLiteral("WaitRcvEventTimeout"),
                                 text(Property_WaitRcvEventTimeout_Display), text(Property_WaitRcvEventTimeout_Help),
                                 vtPropertyTypeInteger);
    wait->setMin(Variant(int32_t(kMinWait)));
    wait->setMax(Variant(int32_t(kMaxWait)));
    props->Add(this, adv, QStringLiteral("SuppressBuslight"), text(Property_SuppressBuslight_Display),
               text(Property_SuppressBuslight_Help), vtPropertyTypeBool);
    props->Add(this, adv, QStringLiteral("UseRcvEvent"), text(Property_UseRcvEvent_Display),
               text(Property_UseRcvEvent_Help), vtPropertyTypeBool);
}

// Stands for the getters below: without a collection numbers read as 0 and switches as false.
int TConnectionsProperties::Count() const { return all() ? all()->Count() : 0; }
bool TConnectionsProperties::AutoReset() const { return all() && all()->AutoReset(); }
void TConnectionsProperties::SetAutoReset(bool on)
{
    // This setter and the next two change the collection only; unlike the advanced ones they start
    // no registry write.
    if (all())
        all()->SetAutoReset(on);
}
bool TConnectionsProperties::IgnoreRTRLength() const { return all() && all()->IgnoreRTRLength(); }
void TConnectionsProperties::SetIgnoreRTRLength(bool on)
{
    if (all())
        all()->SetIgnoreRTRLength(on);
}
bool TConnectionsProperties::ProcessRTR() const { return all() && all()->ProcessRTR(); }
void TConnectionsProperties::SetProcessRTR(bool on)
{
    if (all())
        all()->SetProcessRTR(on);
}

// The advanced settings live in the registry, not in the project: each
// accepted write is stored there at once. Values outside the limits the
// receive thread works with are refused.
int TConnectionsProperties::MaxMsgRead() const { return all() ? all()->MaxMsgRead() : 0; }
// A value out of range is dropped, not clamped: 100 and 30000 are accepted, while 99 or 30001
// leaves both the old setting and the registry untouched.
void TConnectionsProperties::SetMaxMsgRead(int count)
{
    if (!all() || count < kMinRead || count > kMaxRead)
        return;
    // The setting has to change first: the registry call takes no value, so it can only store what
    // the collection already holds.
    all()->SetMaxMsgRead(count);
    all()->WriteAdvancedSettingsToRegistry();
}
// The fallback of 0 lies below kMinWait, so it cannot be mistaken for a wait that the setter
// accepted.
int TConnectionsProperties::WaitRcvEventTimeout() const { return all() ? int(all()->WaitRcvEventTimeout()) : 0; }
void TConnectionsProperties::SetWaitRcvEventTimeout(int ms)
{
    if (!all() || ms < kMinWait || ms > kMaxWait)
        return;
    // The cast is reached only for 10 to 10000, so a negative input can't turn into a huge
    // unsigned wait.
    all()->SetWaitRcvEventTimeout(uint32_t(ms));
    all()->WriteAdvancedSettingsToRegistry();
}
bool TConnectionsProperties::SuppressBuslight() const { return all() && all()->SuppressBuslight(); }
void TConnectionsProperties::SetSuppressBuslight(bool on)
{
    // Returns before both steps, so that without a collection the registry isn't touched either.
    if (!all())
        return;
    all()->SetSuppressBuslight(on);
    all()->WriteAdvancedSettingsToRegistry();
}
bool TConnectionsProperties::UseRcvEvent() const { return all() && all()->UseRcvEvent(); }
void TConnectionsProperties::SetUseRcvEvent(bool on)
{
    if (!all())
        return;
    all()->SetUseRcvEvent(on);
    all()->WriteAdvancedSettingsToRegistry();
}
