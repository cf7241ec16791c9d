/*
 * Builds the property sets of a received message and of the receive list, and offers two helpers
 * for sets of the same kind. A builder creates the QObject with the accessors, wraps it with
 * NewMessagePropertySet and lets its Enum register the entries. The message's entries are
 * read-only, while the list's are switches that write through to the list. Both objects hold a
 * counted automation object and ask it for the row or list at each access, falling back to 0,
 * false or an empty text when there is none.
 */
#include "veltrix/connections/MessageProperties.h"

#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include "veltrix/connections/MessagePropertyTexts.h"

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The records are defined in the included headers; this table only pairs them with their German
// texts.
const TGermanText kGermanMessageProperties[] = {
    {&MsgList_ReceiveMessageType, "Empfangene Nachricht"},
    {&MsgList_ReceiveMessageName, "Nachricht"},
    {&Property_Bus_Help, "Der Bus der Nachricht."},
    {&Property_CanID_Help, "Der CAN-Identifier der Nachricht."},
    {&Property_DLC_Display, "DLC"},
    {&Property_DLC_Help, "Der Datenlängencode des Frames."},
    {&Property_IsExtended_Display, "Erweitert"},
    {&Property_IsExtended_Help, "Ob der Identifier 29 Bit hat."},
    {&Property_IsRTR_Display, "Remote-Frame"},
    {&Property_IsRTR_Help, "Ob der Frame ein Remote-Frame ist."},
    {&Property_ReceiveMessagesType, "Empfangsliste"},
    {&Property_ReceiveMessagesName, "Empfangene Nachrichten"},
    {&Property_CategoryReceive, "Empfang"},
    {&Property_ShowSymbolComments_Display, "Symbolkommentare anzeigen"},
    {&Property_ShowSymbolComments_Help, "Ob die Kommentare der Symbole in der Liste angezeigt werden."},
    {&Property_ShowSymbolsAndHex_Display, "Symbole und Hex anzeigen"},
    {&Property_ShowSymbolsAndHex_Help, "Ob eine Nachricht mit Symbol auch ihre Datenbytes zeigt."},
    {&Property_AutoExpandSymbols_Display, "Symbole aufklappen"},
    {&Property_AutoExpandSymbols_Help, "Ob neue Nachrichten mit Symbol ihre Variablen sofort zeigen."},
};

// Registers exactly the records that have a row above, so the table is the one place to extend.
void addMessagePropertiesStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanMessageProperties)
        s.Add(*g.record);
}


} // namespace

// Takes over the object, so the caller must not delete it. The set comes back without entries:
// only the caller knows the concrete type and can call its Enum. Name and type are looked up in
// the language in force at the time of the call.
ComPtr<TProperties> NewMessagePropertySet(QObject *object, IDispatch *application, const TResStringRec &name,
                                          const TResStringRec &type)
{
    ComPtr<TProperties> props(
        new TProperties(object, application, &Veltrix6TypeLib(), nullptr, text(name), text(type)));
    // Makes the set responsible for the object, which the builders below create with a plain new
    // and then no longer track.
    props->setOwnsParent(true);
    props->IgnoreNameProp();
    return props;
}

// The object must offer ShowSymbolComments and ShowSymbolsAndHex under exactly these names. The
// category is a parameter, so that each caller can place the two switches in a group of its own.
void AddSymbolDisplayProperties(TProperties *props, QObject *object, const QString &category)
{
    props->Add(object, category, QStringLiteral("ShowSymbolComments"), text(Property_ShowSymbolComments_Display),
               text(Property_ShowSymbolComments_Help), vtPropertyTypeBool);
    props->Add(object, category, QStringLiteral("ShowSymbolsAndHex"), text(Property_ShowSymbolsAndHex_Display),
               text(Property_ShowSymbolsAndHex_Help), vtPropertyTypeBool);
}

void MessagePropertyTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanMessageProperties, addMessagePropertiesStrings, language); }

ComPtr<TProperties> ReceiveMessagePropertySet(TBaseMessage &row, IDispatch *application)
{
    auto *object = new TRcvMsgProperties(row);
    ComPtr<TProperties> props = NewMessagePropertySet(object, application, MsgList_ReceiveMessageName, MsgList_ReceiveMessageType);
    // The entries refer to the object, and the set keeps it alive, so returning the set alone is
    // enough.
    object->Enum(props.get());
    return props;
}

ComPtr<TProperties> ReceiveListPropertySet(TRcvMessages &list, IDispatch *application)
{
    // The object keeps the list's automation object and not the reference passed in, so the set
    // does not depend on the list staying alive.
    auto *object = new TRcvListProperties(list);
    ComPtr<TProperties> props = NewMessagePropertySet(object, application, Property_ReceiveMessagesName, Property_ReceiveMessagesType);
    object->Enum(props.get());
    return props;
}

// ---- a received message ----

TRcvMsgProperties::TRcvMsgProperties(TBaseMessage &row) : m_auto(row.AutoObject()) { m_auto->AddRef(); }
// Gives back the reference taken in the constructor. m_auto is used without a null test
// throughout, so AutoObject() has to deliver an object.
TRcvMsgProperties::~TRcvMsgProperties() { m_auto->Release(); }
// Can be null although m_auto is not, so the accessors below test it before they read.
TBaseMessage *TRcvMsgProperties::row() const { return m_auto->row(); }

// CanId and CanIdHex show the same identifier, once as a number and once as text, and therefore
// share one help text.
void TRcvMsgProperties::Enum(TProperties *props)
{
    const QString misc = text(Property_CategoryMisc), can = text(Property_CategoryCAN);
    // The rows refer to the category strings and do not copy them, so misc and can are declared
    // first and outlive the table.
    const struct {
        const QString &category;
        const char *name;
        const TResStringRec &display, &help;
        VtPropertyType type;
    } entries[] = {
        {misc, "Bus", Property_Bus_Display, Property_Bus_Help, vtPropertyTypeInteger},
        {can, "CanId", Property_CanID_Display, Property_CanID_Help, vtPropertyTypeInteger},
        {can, "CanIdHex", Property_CanIDHex_Display, Property_CanID_Help, vtPropertyTypeString},
        {can, "DataLength", Property_DataLength_Display, Property_DataLength_Help, vtPropertyTypeInteger},
        {can, "DLC", Property_DLC_Display, Property_DLC_Help, vtPropertyTypeInteger},
        {can, "IsExtended", Property_IsExtended_Display, Property_IsExtended_Help, vtPropertyTypeBool},
        {can, "IsRTR", Property_IsRTR_Display, Property_IsRTR_Help, vtPropertyTypeBool},
    };
    // The setWritable(false) call covers every row, as a received message is only shown. An
    // editable entry would have to leave this loop.
    for (const auto &e : entries)
        props->Add(this, e.category, QString::fromLatin1(e.name), text(e.display), text(e.help), e.type)
            ->setWritable(false);
}

// 0 also stands for a missing row, so the value alone does not tell that a message is there.
int TRcvMsgProperties::Bus() const { return row() ? row()->Bus() : 0; }
// The cast keeps the value: the largest 29-bit identifier, 0x1FFFFFFF, fits into a 32-bit int.
int TRcvMsgProperties::CanId() const { return row() ? int(row()->CanId()) : 0; }
QString TRcvMsgProperties::CanIdHex() const
{
    const TBaseMessage *r = row();
    if (!r)
        return {};
    // An 11-bit identifier goes up to 7FF and needs three digits, a 29-bit one up to 1FFFFFFF and
    // needs eight. The width follows the frame type and not the value, so the two kinds can be
    // told apart.
    const int digits = r->MsgBuff().IsExtended() ? 8 : 3;
    // Identifier 0x1A reads "01Ah" in a standard frame and "0000001Ah" in an extended one. The
    // suffix is added after toUpper(), which keeps it in lower case; padding never cuts digits
    // off.
    return QString::number(r->CanId(), 16).toUpper().rightJustified(digits, QLatin1Char('0')) + QLatin1Char('h');
}
int TRcvMsgProperties::DataLength() const { return row() ? row()->MsgBuff().DataLength() : 0; }
// The code and the byte count are separate values: up to 8 they agree, but in CAN FD a DLC of 9
// stands for 12 data bytes.
int TRcvMsgProperties::DLC() const { return row() ? row()->MsgBuff().DLC() : 0; }
// The row is tested first, so a missing one reads as a standard frame.
bool TRcvMsgProperties::IsExtended() const { return row() && row()->MsgBuff().IsExtended(); }
bool TRcvMsgProperties::IsRTR() const { return row() && row()->MsgBuff().IsRTR(); }

// ---- the receive list ----

TRcvListProperties::TRcvListProperties(TRcvMessages &list) : m_auto(list.AutoObject()) { m_auto->AddRef(); }
// Pairs with the AddRef in the constructor, which here too expects an automation object to exist.
TRcvListProperties::~TRcvListProperties() { m_auto->Release(); }
// The automation object hands out a more general list type. The cast gives null for another kind
// of list as well as for none, and the accessors treat both alike.
TRcvMessages *TRcvListProperties::list() const { return dynamic_cast<TRcvMessages *>(m_auto->list()); }

// These entries stay writable, unlike those of a message, as each has a setter below.
void TRcvListProperties::Enum(TProperties *props)
{
    const QString receive = text(Property_CategoryReceive);
    // The two shared switches come first and land in the same category as the one added after
    // them.
    AddSymbolDisplayProperties(props, this, receive);
    props->Add(this, receive, QStringLiteral("AutoExpandSymbols"), text(Property_AutoExpandSymbols_Display),
               text(Property_AutoExpandSymbols_Help), vtPropertyTypeBool);
}

// Reads false once the list is gone, the same as a switch that is off.
bool TRcvListProperties::ShowSymbolComments() const { return list() && list()->ShowSymbolComments(); }
// The list is fetched once and tested; without one the new value is dropped silently.
void TRcvListProperties::SetShowSymbolComments(bool on)
{
    if (TRcvMessages *l = list())
        l->SetShowSymbolComments(on);
}
bool TRcvListProperties::ShowSymbolsAndHex() const { return list() && list()->ShowSymbolsAndHex(); }
void TRcvListProperties::SetShowSymbolsAndHex(bool on)
{
    if (TRcvMessages *l = list())
        l->SetShowSymbolsAndHex(on);
}
bool TRcvListProperties::AutoExpandSymbols() const { return list() && list()->AutoExpandSymbols(); }
// Only passes the value on. The object stores no copy, so the getter shows what the list really
// holds.
void TRcvListProperties::SetAutoExpandSymbols(bool on)
{
    if (TRcvMessages *l = list())
        l->SetAutoExpandSymbols(on);
}
