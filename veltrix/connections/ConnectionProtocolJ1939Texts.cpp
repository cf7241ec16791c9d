#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"

#include "veltrix/connections/GermanTexts.h"

namespace {

const TGermanText kGerman[] = {
    {&ProtocolJ1939_J1939NotLoadedFmt, "Verbindung %s: J1939 ist nicht verfügbar, das J1939-Add-In ist nicht geladen."},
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
};

void addStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGerman)
        s.Add(*g.record);
}

} // namespace

void ConnectionProtocolJ1939Texts::ApplyLanguage(int language) { ApplyGermanTexts(kGerman, addStrings, language); }
