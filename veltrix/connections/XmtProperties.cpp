#include "veltrix/connections/XmtProperties.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageProperties.h"
#include "veltrix/connections/MessagePropertyTexts.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <algorithm>

ZENT_RESOURCESTRING(Property_TransmitMessageType, "Transmit message");
ZENT_RESOURCESTRING(Property_TransmitMessageName, "Message");
ZENT_RESOURCESTRING(Property_TransmitMessagesType, "Transmit list");
ZENT_RESOURCESTRING(Property_TransmitMessagesName, "Transmit messages");
ZENT_RESOURCESTRING(Property_CategoryTransmit, "Transmit");
ZENT_RESOURCESTRING(Property_Creator_Display, "Creator");
ZENT_RESOURCESTRING(Property_Creator_Help, "Who made the message: the user, a file, a macro or the program.");
ZENT_RESOURCESTRING(Property_CycleTime_XmtMsg_Help, "The cycle time of periodic sending in milliseconds (0: sent by hand).");
ZENT_RESOURCESTRING(Property_IsPaused_XmtMsg_Help, "Whether periodic sending of the message is paused.");

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

const TGermanText kXmtPropertiesGerman[] = {
    {&Property_TransmitMessageType, "Sendenachricht"},
    {&Property_TransmitMessageName, "Nachricht"},
    {&Property_TransmitMessagesType, "Sendeliste"},
    {&Property_TransmitMessagesName, "Sendenachrichten"},
    {&Property_CategoryTransmit, "Senden"},
    {&Property_Creator_Display, "Ersteller"},
    {&Property_Creator_Help, "Wer die Nachricht angelegt hat: der Benutzer, eine Datei, ein Makro oder das Programm."},
    {&Property_CycleTime_XmtMsg_Help, "Die Zykluszeit des periodischen Sendens in Millisekunden (0: von Hand gesendet)."},
    {&Property_IsPaused_XmtMsg_Help, "Ob das periodische Senden der Nachricht angehalten ist."},
};

void addXmtPropertiesStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kXmtPropertiesGerman)
        s.Add(*g.record);
}

bool runsCAN(const TConnection *c) { return c && c->Protocol() != vtProtocolJ1939; }

} // namespace

void XmtPropertyTexts::ApplyLanguage(int language) { ApplyGermanTexts(kXmtPropertiesGerman, addXmtPropertiesStrings, language); }

ComPtr<TProperties> TransmitMessagePropertySet(TXmtMsg &row, IDispatch *application)
{
    auto *object = new TXmtMsgProperties(row);
    ComPtr<TProperties> props =
        NewMessagePropertySet(object, application, Property_TransmitMessageName, Property_TransmitMessageType);
    object->Enum(props.get());
    return props;
}

ComPtr<TProperties> TransmitListPropertySet(TXmtMessages &list, IDispatch *application)
{
    auto *object = new TXmtListProperties(list);
    ComPtr<TProperties> props =
        NewMessagePropertySet(object, application, Property_TransmitMessagesName, Property_TransmitMessagesType);
    object->Enum(props.get());
    return props;
}

// ---- a transmit row ----

TXmtMsgProperties::TXmtMsgProperties(TXmtMsg &row) : m_auto(static_cast<TAutoXmtMessage *>(row.TransmitInterface()))
{
    m_auto->AddRef();
}
TXmtMsgProperties::~TXmtMsgProperties() { m_auto->Release(); }
TXmtMsg *TXmtMsgProperties::row() const { return m_auto->row(); }

int TXmtMsgProperties::MaxCanId(const TXmtMsg &row)
{
    const TConnection *c = row.Connection();
    return !c || c->PeliCAN() ? 0x1FFFFFFF : 2047;
}

int TXmtMsgProperties::MaxDataLength(const TXmtMsg &row)
{
    if (row.MsgBuff().IsFD())
        return 64;
    return row.MsgBuff().IsJ1939() ? 1785 : 8;
}

int TXmtMsgProperties::MaxDLC(const TXmtMsg &row)
{
    if (row.MsgBuff().IsFD())
        return 15;
    return row.MsgBuff().IsJ1939() ? 1785 : 8;
}

void TXmtMsgProperties::Enum(TProperties *props)
{
    TXmtMsg *r = row();
    if (!r)
        return;
    const QString misc = text(Property_CategoryMisc), can = text(Property_CategoryCAN);
    const struct {
        const QString &category;
        const char *name;
        const TResStringRec &display, &help;
        VtPropertyType type;
        int min, max; // max < min: no limits
    } entries[] = {
        {misc, "Bus", Property_Bus_Display, Property_Bus_Help, vtPropertyTypeInteger, 0, -1},
        {misc, "Comment", Property_Comment_Display, Property_Comment_Help, vtPropertyTypeString, 0, -1},
        {misc, "Creator", Property_Creator_Display, Property_Creator_Help, vtPropertyTypeString, 0, -1},
        {misc, "CycleTimeMillis", Property_CycleTime_Display, Property_CycleTime_XmtMsg_Help, vtPropertyTypeInteger, 0,
         0x7FFFFFFF},
        {misc, "IsPaused", Property_IsPaused_Display, Property_IsPaused_XmtMsg_Help, vtPropertyTypeBool, 0, -1},
        {can, "CanId", Property_CanID_Display, Property_CanID_Help, vtPropertyTypeInteger, 0, MaxCanId(*r)},
        {can, "CanIdHex", Property_CanIDHex_Display, Property_CanID_Help, vtPropertyTypeString, 0, -1},
        {can, "DataLength", Property_DataLength_Display, Property_DataLength_Help, vtPropertyTypeInteger, 0,
         MaxDataLength(*r)},
        {can, "DLC", Property_DLC_Display, Property_DLC_Help, vtPropertyTypeInteger, 0, MaxDLC(*r)},
        {can, "IsExtended", Property_IsExtended_Display, Property_IsExtended_Help, vtPropertyTypeBool, 0, -1},
    };
    for (const auto &e : entries) {
        TProperty *p = props->Add(this, e.category, QString::fromLatin1(e.name), text(e.display), text(e.help), e.type);
        if (e.max >= e.min) {
            p->setMin(Variant(int32_t(e.min)));
            p->setMax(Variant(int32_t(e.max)));
        }
    }
    if (TProperty *extended = props->Find(QStringLiteral("IsExtended")))
        extended->setWritable(false);
    // Remote frames exist only on a connection that runs plain CAN.
    if (runsCAN(r->Connection()))
        props->Add(this, can, QStringLiteral("IsRTR"), text(Property_IsRTR_Display), text(Property_IsRTR_Help),
                   vtPropertyTypeBool);
    props->OnShowPropertiesDialog = [this](TProperties *, bool &result) {
        TXmtMsg *now = row();
        TXmtMessages *list = now ? now->CurrentList() : nullptr;
        result = list && list->EditMsg(now);
    };
}

void TXmtMsgProperties::changed(TXmtMsg &r) const
{
    r.AllColumnsChanged();
    r.Changed();
    if (TXmtMessages *list = r.CurrentList())
        list->UpdateRows(false);
}

int TXmtMsgProperties::Bus() const { return row() ? row()->Bus() : 0; }
void TXmtMsgProperties::SetBus(int bus)
{
    TXmtMsg *r = row();
    if (!r || bus < 0 || bus == r->Bus())
        return;
    r->AssignConnection(TXmtMessages::ConnectionOfBus(bus), bus);
    r->CheckSymbol();
    if (TXmtMessages *list = r->CurrentList())
        list->CheckRegisterSource();
    changed(*r);
}
QString TXmtMsgProperties::Comment() const { return row() ? row()->Comment() : QString(); }
void TXmtMsgProperties::SetComment(const QString &value)
{
    if (TXmtMsg *r = row())
        r->SetComment(value);
}
QString TXmtMsgProperties::Creator() const { return row() ? row()->CreatorText() : QString(); }
void TXmtMsgProperties::SetCreator(const QString &value)
{
    if (TXmtMsg *r = row())
        r->SetCreator(value);
}
int TXmtMsgProperties::CycleTimeMillis() const { return row() ? int(row()->CycleTimeMillis()) : 0; }
void TXmtMsgProperties::SetCycleTimeMillis(int ms)
{
    if (TXmtMsg *r = row(); r && ms >= 0)
        r->SetCycleTimeMillis(uint32_t(ms));
}
bool TXmtMsgProperties::IsPaused() const { return row() && row()->IsPaused(); }
void TXmtMsgProperties::SetIsPaused(bool on)
{
    if (TXmtMsg *r = row())
        r->SetIsPaused(on);
}
int TXmtMsgProperties::CanId() const { return row() ? int(row()->CanId()) : 0; }
void TXmtMsgProperties::SetCanId(int id)
{
    TXmtMsg *r = row();
    if (r && id >= 0 && id <= MaxCanId(*r))
        r->SetCanId(uint32_t(id));
}
QString TXmtMsgProperties::CanIdHex() const { return row() ? row()->CanIdHex() : QString(); }
void TXmtMsgProperties::SetCanIdHex(const QString &value)
{
    TXmtMsg *r = row();
    if (!r)
        return;
    QString digits = value.trimmed();
    if (digits.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        digits.chop(1);
    bool ok = false;
    const uint id = digits.toUInt(&ok, 16);
    if (ok && id <= uint(MaxCanId(*r)))
        r->SetCanId(id);
}
int TXmtMsgProperties::DataLength() const { return row() ? row()->MsgBuff().DataLength() : 0; }
void TXmtMsgProperties::SetDataLength(int n)
{
    TXmtMsg *r = row();
    if (r && n >= 0 && n <= MaxDataLength(*r))
        r->SetDataLength(n);
}
int TXmtMsgProperties::DLC() const { return row() ? row()->MsgBuff().DLC() : 0; }
void TXmtMsgProperties::SetDLC(int code)
{
    TXmtMsg *r = row();
    if (r && code >= 0 && code <= MaxDLC(*r))
        r->SetDLC(code);
}
bool TXmtMsgProperties::IsExtended() const { return row() && row()->MsgBuff().IsExtended(); }
bool TXmtMsgProperties::IsRTR() const { return row() && row()->MsgBuff().IsRTR(); }
void TXmtMsgProperties::SetIsRTR(bool on)
{
    TXmtMsg *r = row();
    if (!r || on == r->MsgBuff().IsRTR() || !runsCAN(r->Connection()) || (on && r->MsgBuff().IsFD()))
        return;
    const uint16_t flags = r->MsgBuff().MsgType();
    r->SetMsgType(on ? uint16_t(flags | mtRemote) : uint16_t(flags & ~mtRemote));
    changed(*r);
}

// ---- the transmit list ----

TXmtListProperties::TXmtListProperties(TXmtMessages &list) : m_auto(list.TransmitAutoObject()) { m_auto->AddRef(); }
TXmtListProperties::~TXmtListProperties() { m_auto->Release(); }
TXmtMessages *TXmtListProperties::list() const { return m_auto->list(); }

void TXmtListProperties::Enum(TProperties *props)
{
    AddSymbolDisplayProperties(props, this, text(Property_CategoryTransmit));
}

bool TXmtListProperties::ShowSymbolComments() const { return list() && list()->ShowSymbolComments(); }
void TXmtListProperties::SetShowSymbolComments(bool on)
{
    if (TXmtMessages *l = list()) {
        l->BeginUpdate();
        l->SetShowSymbolComments(on);
        l->EndUpdate();
    }
}
bool TXmtListProperties::ShowSymbolsAndHex() const { return list() && list()->ShowSymbolsAndHex(); }
void TXmtListProperties::SetShowSymbolsAndHex(bool on)
{
    if (TXmtMessages *l = list()) {
        l->BeginUpdate();
        l->SetShowSymbolsAndHex(on);
        l->EndUpdate();
    }
}
