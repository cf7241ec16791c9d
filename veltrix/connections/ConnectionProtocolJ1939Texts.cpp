/*
 * Supplies the German wording for the J1939 connection texts and feeds both wordings into the
 * resource string machinery. One table pairs the address of each English record with its German
 * text, and the same table serves two uses: the callback walks it to register the records, and the
 * language switch walks it to replace or restore their wording. A text that is declared but has no
 * row here would therefore be neither registered by this code nor translated. Nothing is kept
 * between calls except the table, which is constant.
 */
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"

#include "veltrix/connections/GermanTexts.h"

namespace {

// A row is matched to its text by the address of the record, so the order of the rows has no
// effect on the result. What must agree with the English text is the placeholders, in kind and
// order, because the caller passes the same arguments in both languages: the text for identical
// names takes %d, %s, %d (bus, net, address) here as in the header. Rows whose wording is the same
// in both languages, such as "CAN" and "Null (254)", are still needed, since the table is also the
// list for registration.
const TGermanText kGermanConnectionProtocolJ1939Texts[] = {
    {&ProtocolJ1939_J1939NotLoadedFmt, "Verbindung %s: J1939 ist nicht verfügbar, das J1939-Add-In ist nicht geladen."},
    {&Property_CategoryCAN, "CAN"},
    {&Property_J1939AddressingProtocolEnabled_Display, "Adressierungsprotokoll"},
    {&Property_J1939AddressingProtocolEnabled_Help,
     "Ob die Verbindung eine J1939-Adresse beansprucht, bevor sie sendet (Adressvergabe)."},
    {&Property_J1939ClaimAddressOnStartup_Display, "Adresse beim Start beanspruchen"},
    {&Property_J1939ClaimAddressOnStartup_Help,
     "Ob die Verbindung ihre bevorzugte Adresse gleich beim Start beansprucht."},
    {&Property_J1939ClaimedAddress_Display, "Beanspruchte Adresse"},
    {&Property_J1939ClaimedAddress_Help,
     "Die J1939-Adresse, die die Verbindung jetzt hält; der Knopf beansprucht sie oder gibt sie frei."},
    {&Property_J1939Monitoring_Display, "Mithören"},
    {&Property_J1939Monitoring_Help,
     "Ob die Verbindung jede Botschaft des Netzes empfängt, nicht nur die an ihre Adresse."},
    {&Property_J1939ReassembleIncomingPackets_Display, "Pakete zusammensetzen"},
    {&Property_J1939ReassembleIncomingPackets_Help,
     "Ob die Pakete einer Transportsitzung zu einer langen Botschaft zusammengesetzt werden."},
    {&Property_J1939PreferredAddress_Display, "Bevorzugte Adresse"},
    {&Property_J1939PreferredAddress_Help, "Die J1939-Adresse, die die Verbindung beansprucht (0 bis 253)."},
    {&Property_ErrorFrames_Display, "Fehlerrahmen"},
    {&Property_ErrorFrames_Help, "Ob die Verbindung die Fehlerrahmen des Busses empfängt."},
    {&Property_J1939NameName, "J1939-NAME"},
    {&Property_J1939Name_Display, "J1939-NAME"},
    {&Property_J1939Name_Help, "Der 64-Bit-J1939-NAME des Knotens der Verbindung, nach seinen Feldern."},
    {&Property_J1939ArbitraryAddressCapable_Display, "Beliebige Adresse möglich"},
    {&Property_J1939ArbitraryAddressCapable_Help, "Ob der Knoten eine andere Adresse nehmen darf, wenn er seine verliert."},
    {&Property_J1939ECUInstance_Display, "Steuergeräte-Instanz"},
    {&Property_J1939ECUInstance_Help, "Die Instanz des Steuergeräts (0 bis 7)."},
    {&Property_J1939Function_Display, "Funktion"},
    {&Property_J1939Function_Help, "Die Funktion des Knotens (0 bis 255)."},
    {&Property_J1939FunctionInstance_Display, "Funktionsinstanz"},
    {&Property_J1939FunctionInstance_Help, "Die Instanz der Funktion (0 bis 31)."},
    {&Property_J1939IdentityNumber_Display, "Identitätsnummer"},
    {&Property_J1939IdentityNumber_Help, "Die Identitätsnummer des Knotens (0 bis 1FFFFF hexadezimal)."},
    {&Property_J1939IndustryGroup_Display, "Industriegruppe"},
    {&Property_J1939IndustryGroup_Help, "Die Industriegruppe des Knotens (0 bis 7)."},
    {&Property_J1939ManufacturerCode_Display, "Herstellercode"},
    {&Property_J1939ManufacturerCode_Help, "Der Herstellercode des Knotens (0 bis 2047)."},
    {&Property_J1939VehicleSystem_Display, "Fahrzeugsystem"},
    {&Property_J1939VehicleSystem_Help, "Das Fahrzeugsystem des Knotens (0 bis 127)."},
    {&Property_J1939VehicleSystemInstance_Display, "Fahrzeugsystem-Instanz"},
    {&Property_J1939VehicleSystemInstance_Help, "Die Instanz des Fahrzeugsystems (0 bis 15)."},
    {&Connections_EditButtonClaim, "Beanspruchen"},
    {&Connections_EditButtonRelease, "Freigeben"},
    {&Connections_ConnectionNotEnabled, "Die Verbindung ist nicht aktiviert."},
    {&Connections_J1939NotFoundFmt, "%s kann den J1939-Knoten des J1939-Add-Ins nicht erzeugen."},
    {&Connections_ConnectionJ1939ErrorFmt, "Verbindung %s konnte nicht verbinden: J1939-Fehler %d"},
    {&Connections_J1939AddressingProtocolDisabledFmt, "Bus %d: das J1939-Adressierungsprotokoll ist aus"},
    {&Connections_J1939ClaimingAddressFmt, "Bus %d: J1939-Adresse %d wird beansprucht"},
    {&Connections_J1939IdenticalNamesFmt,
     "Bus %d: eine andere Verbindung im Netz %s hat die Adresse %d mit demselben NAME beansprucht"},
    {&Connections_J1939AddressClaimedFmt, "Bus %d: J1939-Adresse %d beansprucht"},
    {&Connections_J1939CannotClaimAddressFmt, "Bus %d: J1939-Adresse %d kann nicht beansprucht werden"},
    {&Connections_J1939AddressReleasedFmt, "Bus %d: J1939-Adresse %d freigegeben"},
    {&Connections_J1939AddressLostFmt, "Bus %d: die J1939-Adresse ging verloren"},
    {&ProtocolJ1939_HardwareNameFmt, "%s (Kanal %d)"},
    {&ProtocolJ1939_BadAttributeFmt, "Verbindung %s: der Projektwert %s \"%s\" ist ungültig und wird ignoriert."},
    {&J1939_AddressNull, "Null (254)"},
    {&J1939_AddressAll, "Global (255)"},
    {&J1939_NullAddress, "Nulladresse (254)"},
    {&J1939_GlobalAddress, "Globale Adresse (255)"},
};

// Callback that ApplyGermanTexts receives together with the table. It takes no table argument of
// its own, so it is tied to this one table and another set of texts needs its own function.
void addConnectionProtocolJ1939TextsStrings(TzentResourceStrings &s)
{
    // Only the record is handed over, not the German text; that is applied separately. The pointer
    // is dereferenced without a check, so a row must name a real record.
    for (const TGermanText &g : kGermanConnectionProtocolJ1939Texts)
        s.Add(*g.record);
}

} // namespace

// Passes the language number on unchanged, so the choice between German and English is made in the
// shared helper. The table and the callback belong together: a callback over another table would
// register records other than those being translated.
void ConnectionProtocolJ1939Texts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanConnectionProtocolJ1939Texts, addConnectionProtocolJ1939TextsStrings, language); }
