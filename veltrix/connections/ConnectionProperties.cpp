#include "veltrix/connections/ConnectionProperties.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/J1939DefaultSymbols.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QPointer>

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

const char *const kConnectionTypeEnum = "{D3C1BA90-36DA-4C49-8A0E-942DE6BFBEB1}";
const char *const kProtocolEnum = "{F936C776-B205-4C7E-9D23-99040ED1848C}";
const char *const kMessageFilterItemKind = "{BD403835-4B7E-450f-95F5-29DBCEFC83A0}";
const char *const kFileItemKind = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}";

const TGermanText kGermanConnectionProperties[] = {
    {&Property_ConnectionType, "Verbindung"},
    {&Property_Bus_Display, "Bus"},
    {&Property_Bus_Connection_Help, "Die Busnummer der Verbindung (1 bis 16)."},
    {&Property_Name_Connection_Help, "Der Name der Verbindung im Projekt."},
    {&Property_NetConnection_Display, "Netzverbindung"},
    {&Property_NetConnection_Help, "Netz und Gerät der Verbindung, als Netz@Gerät."},
    {&Property_Enabled_Display, "Eingeschaltet"},
    {&Property_Enabled_Connection_Help, "Ob die Verbindung mit ihrem Netz verbunden ist."},
    {&Property_Type_Connection_Help, "Die Art des Treibers der Verbindung."},
    {&Property_Filter_Display, "Filter"},
    {&Property_Filter_Connection_Help, "Der Nachrichtenfilter der Frames, die die Verbindung empfängt."},
    {&Property_SymbolsFileName_Display, "Symboldatei"},
    {&Property_SymbolsFileName_Help, "Die Symboldatei, die die Nachrichten der Verbindung benennt."},
    {&Property_BitRate_Display, "Bitrate"},
    {&Property_BitRate_Help, "Die Bitrate des Netzes der Verbindung."},
    {&Property_Protocol_Display, "Protokoll"},
    {&Property_Protocol_Help, "CAN oder J1939."},
    {&Property_ShowBusLoad_Display, "Buslast anzeigen"},
    {&Property_ShowBusLoad_Help, "Ob die Buslast des Netzes gemessen und angezeigt wird."},
    {&Property_ListenOnly_Display, "Nur hören"},
    {&Property_ListenOnly_Help, "Ob der Controller nur mithört und nie bestätigt oder sendet."},
};

void addConnectionPropertiesStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanConnectionProperties)
        s.Add(*g.record);
}

} // namespace

void ConnectionPropertyTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanConnectionProperties, addConnectionPropertiesStrings, language); }

ComPtr<TProperties> ConnectionPropertySet(TConnection &connection, IDispatch *application, bool j1939Loaded)
{
    auto *object = new TConnectionProperties(connection);
    ComPtr<TProperties> props(new TProperties(object, application, &Veltrix6TypeLib(), nullptr, connection.Name(),
                                              text(Property_ConnectionType)));
    props->setOwnsParent(true);
    props->IgnoreNameProp();
    object->Enum(props.get(), j1939Loaded);
    return props;
}

bool ShowConnectionChangeDialog(TConnection &connection)
{
    const auto &dialog = ReceiveSeams().changeConnectionDialog;
    return dialog && dialog(connection.AutoObject());
}

TConnectionProperties::TConnectionProperties(TConnection &connection) : m_auto(connection.AutoObject())
{
    m_auto->AddRef();
}

TConnectionProperties::~TConnectionProperties() { m_auto->Release(); }

TConnection *TConnectionProperties::connection() const { return m_auto->connection(); }

void TConnectionProperties::Enum(TProperties *props, bool j1939Loaded)
{
    TConnection *c = connection();
    if (!c)
        return;
    const QString misc = text(Property_CategoryMisc), can = text(Property_CategoryCAN);
    TProperty *bus = props->Add(this, misc, QStringLiteral("Bus"), text(Property_Bus_Display),
                                text(Property_Bus_Connection_Help), vtPropertyTypeInteger);
    bus->setMin(Variant(int32_t(1)));
    bus->setMax(Variant(int32_t(16)));
    props->Add(this, misc, QStringLiteral("Name"), text(Property_Name_Display), text(Property_Name_Connection_Help),
               vtPropertyTypeString);
    props->Add(this, misc, QStringLiteral("NetConnection"), text(Property_NetConnection_Display),
               text(Property_NetConnection_Help), vtPropertyTypeString);
    props->Add(this, misc, QStringLiteral("Enabled"), text(Property_Enabled_Display),
               text(Property_Enabled_Connection_Help), vtPropertyTypeBool);
    props->Add(this, misc, QStringLiteral("Type"), text(Property_Type_Display), text(Property_Type_Connection_Help),
               vtPropertyTypeEnum, QString::fromLatin1(kConnectionTypeEnum));
    props->Add(this, misc, QStringLiteral("FilterName"), text(Property_Filter_Display),
               text(Property_Filter_Connection_Help), vtPropertyTypeProjectItem,
               QString::fromLatin1(kMessageFilterItemKind));
    const bool j1939 = c->Protocol() == vtProtocolJ1939;
    QString filter = QStringLiteral(".sym;.csym");
    // An add-in that reads DBC files makes them usable as symbol files.
    if (ConnectionsHost().HasDocumentType(QStringLiteral(".dbc")))
        filter += QStringLiteral(";.dbc");
    if (j1939)
        filter += u'|' + J1939DefaultSymbols::Name();
    TProperty *symbols = props->Add(this, misc, QStringLiteral("SymbolsFileName"),
                                    text(Property_SymbolsFileName_Display), text(Property_SymbolsFileName_Help),
                                    vtPropertyTypeProjectItem, QString::fromLatin1(kFileItemKind), filter);
    props->Add(this, can, QStringLiteral("BitRate"), text(Property_BitRate_Display), text(Property_BitRate_Help),
               vtPropertyTypeString);
    if (j1939Loaded) {
        TProperty *protocol = props->Add(this, can, QStringLiteral("Protocol"), text(Property_Protocol_Display),
                                         text(Property_Protocol_Help), vtPropertyTypeEnum,
                                         QString::fromLatin1(kProtocolEnum));
        // A J1939 connection keeps its symbol file from the J1939 defaults.
        protocol->OnChanged = [this, symbols](TProperty *) {
            TConnection *now = connection();
            symbols->setWritable(now && now->Protocol() != vtProtocolJ1939);
        };
    }
    props->Add(this, can, QStringLiteral("CalcBusLoad"), text(Property_ShowBusLoad_Display),
               text(Property_ShowBusLoad_Help), vtPropertyTypeBool);
    if (TConnectionProtocol *p = c->ConnectionProtocol(); p && !j1939) {
        props->Add(this, can, QStringLiteral("ErrorFrames"), text(Property_ErrorFrames_Display),
                   text(Property_ErrorFrames_Help), vtPropertyTypeBool);
        props->Add(this, can, QStringLiteral("ListenOnly"), text(Property_ListenOnly_Display),
                   text(Property_ListenOnly_Help), vtPropertyTypeBool);
    } else if (p) {
        p->EnumProperties(props);
    }
    props->OnShowPropertiesDialog = [this](TProperties *, bool &result) {
        TConnection *now = connection();
        result = now && ShowConnectionChangeDialog(*now);
    };
}

int TConnectionProperties::Bus() const
{
    TConnection *c = connection();
    return c ? c->Bus() : 0;
}
void TConnectionProperties::SetBus(int bus)
{
    if (TConnection *c = connection())
        c->SetBus(bus);
}
QString TConnectionProperties::Name() const
{
    TConnection *c = connection();
    return c ? c->Name() : QString();
}
void TConnectionProperties::SetName(const QString &name)
{
    if (TConnection *c = connection())
        c->SetName(name);
}
QString TConnectionProperties::NetConnection() const
{
    TConnection *c = connection();
    return c ? c->NetConnection() : QString();
}
void TConnectionProperties::SetNetConnection(const QString &text)
{
    if (TConnection *c = connection())
        c->SetNetConnection(text);
}
bool TConnectionProperties::Enabled() const
{
    TConnection *c = connection();
    return c ? c->Enabled() : false;
}
void TConnectionProperties::SetEnabled(bool enabled)
{
    if (TConnection *c = connection())
        c->SetEnabled(enabled);
}
QString TConnectionProperties::FilterName() const
{
    TConnection *c = connection();
    return c ? c->GetFilterName() : QString();
}
void TConnectionProperties::SetFilterName(const QString &name)
{
    if (TConnection *c = connection())
        c->SetFilterName(name);
}
QString TConnectionProperties::SymbolsFileName() const
{
    TConnection *c = connection();
    return c ? c->GetSymbolsFileName() : QString();
}
void TConnectionProperties::SetSymbolsFileName(const QString &name)
{
    if (TConnection *c = connection())
        c->SetSymbolsFileName(name);
}
QString TConnectionProperties::BitRate() const
{
    TConnection *c = connection();
    return c ? c->BitRate() : QString();
}
int TConnectionProperties::Protocol() const
{
    TConnection *c = connection();
    return c ? int(c->Protocol()) : 0;
}
void TConnectionProperties::SetProtocol(int protocol)
{
    if (TConnection *c = connection())
        c->SetProtocol(protocol);
}
bool TConnectionProperties::CalcBusLoad() const
{
    TConnection *c = connection();
    return c ? c->CalcBusLoad() : false;
}
void TConnectionProperties::SetCalcBusLoad(bool on)
{
    if (TConnection *c = connection())
        c->SetCalcBusLoad(on);
}
bool TConnectionProperties::ErrorFrames() const
{
    TConnection *c = connection();
    return c ? c->ErrorFrames() : false;
}
void TConnectionProperties::SetErrorFrames(bool on)
{
    if (TConnection *c = connection())
        c->SetErrorFrames(on);
}
bool TConnectionProperties::ListenOnly() const
{
    TConnection *c = connection();
    return c ? c->ListenOnly() : false;
}
void TConnectionProperties::SetListenOnly(bool on)
{
    if (TConnection *c = connection())
        c->SetListenOnly(on);
}
