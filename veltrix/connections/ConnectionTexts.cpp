/*
 * Turns numeric CAN and J1939 error codes into readable text and switches the wording of the
 * connection texts between German and English. A CAN error value is a mix of single-bit flags and
 * one three-bit code field, so the formatters test the flags one by one, look the field up as a
 * number and join the parts with a separator. There are two short forms, which differ in how they
 * treat the bus state bits, and a long form in full sentences. Localized parts are looked up when
 * a text is built, so a string built before a language change keeps its old wording.
 */
#include "veltrix/connections/ConnectionTexts.h"

#include <iterator>

namespace {

// Pairs a record with its German text. The record is held by pointer because the language switch
// changes the string of that very record.
struct TGerman {
    const TResStringRec *record;
    const char *text;
};

// The placeholders must match the English records in kind and order, as callers pass the same
// arguments for either language. Precision counts too: %.4Xh writes at least four digits, so the
// code 0x40 appears as 0040h.
const TGerman kGermanConnectionTexts[] = {
    {&Connections_BusErrorBusOff, "Bus-Off"},
    {&Connections_BusErrorPassive, "Error Passive"},
    {&Connections_BusErrorWarning, "Warnung"},
    {&Connections_ParamBitRate, "Bitrate: "},
    {&Connections_ParamErrorFrames, "Error-Frames: "},
    {&Connections_ParamListenOnly, "Nur hören: "},
    {&Connections_ParamOff, "aus"},
    {&Connections_ParamOn, "ein"},
    {&Connections_J1939ErrorOk, "OK"},
    {&Connections_J1939ErrorNotConnected, "Nicht verbunden"},
    {&Connections_J1939ErrorAlreadyConnected, "Bereits verbunden"},
    {&Connections_J1939ErrorAlreadySending, "Es läuft bereits eine Übertragung"},
    {&Connections_J1939ErrorWrongParamValue, "Falscher Parameterwert"},
    {&Connections_J1939ErrorAddressBeingClaimed, "Adresse wird beansprucht"},
    {&Connections_J1939ErrorAddressLost, "Adresse verloren"},
    {&Connections_J1939ErrorAddressNotClaimed, "Adresse nicht beansprucht"},
    {&Connections_J1939ErrorAddressClaimFailed, "Adressbeanspruchung fehlgeschlagen"},
    {&Connections_J1939ErrorQueueEmpty, "Warteschlange leer"},
    {&Connections_J1939ErrorCANObject, "Fehler im CAN-Objekt"},
    {&Connections_J1939ErrorResource, "Keine Ressourcen mehr"},
    {&Connections_J1939ErrorAborted, "Übertragung abgebrochen"},
    {&Connections_J1939ErrorTimeout, "Zeitüberschreitung"},
    {&Connections_J1939ErrorUnknown, "Unbekannter Fehler"},
    {&Connections_QXmtFullsOverflow, "> 9999999"},
    {&Connections_InvalidConnectionFmt, "Verbindung %s: das Netz oder das Gerät gibt es nicht."},
    {&Connections_J1939ConnectionNotAllowedFmt,
     "Verbindung %s: J1939 braucht das J1939-Add-In, das nicht geladen ist."},
    {&Connections_UselessFilterWarningFmt,
     "Verbindung %s: ihr Nachrichtenfilter hat keinen Eintrag für den Bus der Verbindung."},
    {&Connections_HardwarePlugInFmt, "Bus %d: Hardware eingesteckt"},
    {&Connections_HardwarePlugOutFmt, "Bus %d: Hardware entfernt"},
    {&Connections_EventRepeatedFmt, "%s (%u weitere Male)"},
    {&Connections_MivoNotFoundFmt, "%s erreicht den CAN-Zugriffsserver Mivo4 nicht."},
    {&Connections_InvalidDeviceFmt, "Verbindung %s: das Gerät %s ist nicht verfügbar."},
    {&Connections_ConnectionErrorFmt, "Verbindung %s konnte nicht verbinden: %s (Code %.4Xh)"},
    {&Connections_BusErrorOK, "Kein Fehler"},
    {&Connections_BusErrorXmtFullLong, "Sendepuffer des CAN-Controllers ist voll"},
    {&Connections_BusErrorOverrunLong, "Überlauf des Empfangspuffers im CAN-Controller"},
    {&Connections_BusErrorLightLong, "Fehlerzähler im CAN-Controller hat die Grenze 'Light' erreicht"},
    {&Connections_BusErrorPassiveLong, "CAN-Controller ist im Zustand Error Passive"},
    {&Connections_BusErrorWarningLong, "Fehlerzähler im CAN-Controller hat die Warngrenze erreicht"},
    {&Connections_BusErrorWarningNoPassiveLong,
     "Fehlerzähler im CAN-Controller hat die Warngrenze erreicht (nicht Error Passive)"},
    {&Connections_BusErrorHeavyLong, "Fehlerzähler im CAN-Controller hat die Grenze 'Heavy' erreicht"},
    {&Connections_BusErrorBusOffLong, "CAN-Controller ist im Zustand Bus-Off"},
    {&Connections_BusErrorQRcvEmptyLong, "Empfangswarteschlange ist leer"},
    {&Connections_BusErrorQOverrunLong, "Überlauf der Empfangswarteschlange"},
    {&Connections_BusErrorQXmtFullLong, "Sendewarteschlange ist voll"},
    {&Connections_BusErrorRegTestLong, "Registertest des CAN-Controllers fehlgeschlagen"},
    {&Connections_BusErrorNoDriverLong, "CAN-Treiber nicht geladen"},
    {&Connections_BusErrorHwInUseLong, "Hardware wird bereits verwendet"},
    {&Connections_BusErrorNetInUseLong, "Ein anderer Client ist bereits mit dem Netz verbunden"},
    {&Connections_BusErrorIllHwLong, "Hardware-Handle ist ungültig"},
    {&Connections_BusErrorIllNetLong, "Netz-Handle ist ungültig"},
    {&Connections_BusErrorIllClientLong, "Client-Handle ist ungültig"},
    {&Connections_BusErrorResourceLong, "Keine Treiberressourcen mehr"},
    {&Connections_BusErrorIllParamTypeLong, "Parameter ist nicht zulässig"},
    {&Connections_BusErrorIllParamValLong, "Parameterwert ist ungültig"},
    {&Connections_SettingIgnoredFmt, "Einstellung %s: der Wert %d liegt außerhalb %d bis %d und wird ignoriert."},
    {&Connections_DriverLost, "Treiberdienst verloren"},
    {&Connections_DriverLostFmt,
     "Bus %d: die Verbindung zum Treiberdienst ging verloren; sie wird wiederhergestellt, sobald der Dienst zurück ist."},
    {&Connections_DriverBackFmt, "Bus %d: der Treiberdienst ist zurück; die Verbindung empfängt wieder."},
    {&Connections_DispatchErrorFmt, "Bus %d: ein empfangener Frame wurde verworfen: %s"},
    {&ProtocolCAN_HardwareNameFmt, "%s (Controller %d)"},
    {&MsgList_NoData, "(keine Daten)"},
    {&MsgList_SendReasonMacro, "Makro"},
};

// Runs as a callback of the repository, registered by ApplyLanguage. It walks the translation
// table, so a record without a row there is not added by this function.
void addConnectionTextsStrings(TzentResourceStrings &s)
{
    for (const TGerman &g : kGermanConnectionTexts)
        s.Add(*g.record);
}

// Gives the wording currently in force, not the compiled English text.
QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The three-bit code field 0x1C00.
const TResStringRec *codeFieldLong(uint32_t err)
{
    // The field is compared as a whole because its values share bits: 0x1400 contains 0x400, so a
    // plain bit test would report an invalid hardware handle as hardware in use. The values 0,
    // 0xC00 and 0x1000 have no text and give null.
    switch (err & 0x1C00) {
    case 0x400: return &Connections_BusErrorHwInUseLong;
    case 0x800: return &Connections_BusErrorNetInUseLong;
    case 0x1400: return &Connections_BusErrorIllHwLong;
    case 0x1800: return &Connections_BusErrorIllNetLong;
    case 0x1C00: return &Connections_BusErrorIllClientLong;
    default: return nullptr;
    }
}

// Short names for the same field values as codeFieldLong; a new value has to be added to both.
// Null means there is nothing to append.
const char *codeFieldShort(uint32_t err)
{
    switch (err & 0x1C00) {
    case 0x400: return "HWINUSE";
    case 0x800: return "NETINUSE";
    case 0x1400: return "ILLHW";
    case 0x1C00: return "ILLCLIENT";
    case 0x1800: return "ILLNET";
    default: return nullptr;
    }
}

// The separator goes in only when something is already there, so callers can append in any
// combination without a leading or trailing separator.
void add(QString &out, const QString &item, const QString &separator = QStringLiteral(", "))
{
    if (!out.isEmpty())
        out += separator;
    out += item;
}

// Adds the flags that ErrorFlagsTextBusApi4 has not written itself. The bits 0x4, 0x8 and 0x10 are
// left out on purpose of that split; adding them here would name them twice.
void addTail(QString &out, uint32_t err)
{
    static const struct { uint32_t bit; const char *name; } kTail[] = {
        {0x1, "XMTFULL"},   {0x2, "OVERRUN"},  {0x20, "QRCVEMPTY"}, {0x40, "QOVERRUN"},
        {0x80, "QXMTFULL"}, {0x100, "REGTEST"}, {0x200, "NODRIVER"}};
    for (const auto &t : kTail)
        if (err & t.bit)
            add(out, QLatin1String(t.name));
}

// Shared end of both short forms. The code field comes before the flags above it, which keeps the
// parts in rising bit order.
void addCodeAndRest(QString &out, uint32_t err)
{
    if (const char *c = codeFieldShort(err))
        add(out, QLatin1String(c));
    static const struct { uint32_t bit; const char *name; } kRest[] = {
        {0x2000, "RESOURCE"}, {0x4000, "ILLPARAMTYPE"}, {0x8000, "ILLPARAMVAL"}, {0x10000, "Unknown"}};
    for (const auto &t : kRest)
        if (err & t.bit)
            add(out, QLatin1String(t.name));
}

} // namespace

namespace ConnectionTexts {

// Can be called repeatedly to switch back and forth. Only 7 selects German; any other number
// restores the default wording.
void ApplyLanguage(int language)
{
    // The initializer of a function-local static runs once, so repeated language changes do not
    // register the callback again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addConnectionTextsStrings);
        return true;
    }();
    (void)registered;
    for (const TGerman &g : kGermanConnectionTexts) {
        // The German literals hold umlauts as UTF-8 bytes, so they must be decoded with fromUtf8;
        // a Latin-1 conversion would turn each umlaut into two characters.
        if (language == 7)
            ZentSetResourceString(*g.record, QString::fromUtf8(g.text));
        else
            ZentResetResourceString(*g.record);
    }
}

QString J1939ErrorText(uint32_t err)
{
    // The error number is the index, so the order of the entries is part of the meaning: 0 is OK,
    // 6 is address lost, 13 is timeout. Inserting an entry in the middle would shift all later
    // texts.
    static const TResStringRec *const kTexts[] = {
        &Connections_J1939ErrorOk,           &Connections_J1939ErrorNotConnected,
        &Connections_J1939ErrorAlreadyConnected, &Connections_J1939ErrorAlreadySending,
        &Connections_J1939ErrorWrongParamValue, &Connections_J1939ErrorAddressBeingClaimed,
        &Connections_J1939ErrorAddressLost,  &Connections_J1939ErrorAddressNotClaimed,
        &Connections_J1939ErrorAddressClaimFailed, &Connections_J1939ErrorQueueEmpty,
        &Connections_J1939ErrorCANObject,    &Connections_J1939ErrorResource,
        &Connections_J1939ErrorAborted,      &Connections_J1939ErrorTimeout};
    if (err < std::size(kTexts))
        return text(*kTexts[err]);
    // This number lies far outside the table and needs its own test. Other numbers from 14 up give
    // an empty string, which the caller has to expect.
    if (err == 65536)
        return text(Connections_J1939ErrorUnknown);
    return {};
}

// Names are fixed and not translated. For example 0x1412 gives "OVERRUN, BUSOFF, ILLHW": 0x2, 0x10
// and the field value 0x1400. Zero gives an empty string, and 0x40000 is not looked at.
QString ErrorFlagsText(uint32_t err)
{
    QString out;
    static const struct { uint32_t bit; const char *name; } kHead[] = {
        {0x1, "XMTFULL"},   {0x2, "OVERRUN"},  {0x4, "BUSLIGHT"},  {0x8, "BUSHEAVY"}, {0x10, "BUSOFF"},
        {0x20, "QRCVEMPTY"}, {0x40, "QOVERRUN"}, {0x80, "QXMTFULL"}, {0x100, "REGTEST"}, {0x200, "NODRIVER"}};
    for (const auto &t : kHead)
        if (err & t.bit)
            add(out, QLatin1String(t.name));
    addCodeAndRest(out, err);
    return out;
}

// Here 0x8 means warning, not heavy, and 0x40000 means passive. Bus states come first, whatever
// their bit order: in German, 0x4001A gives "Bus-Off, Error Passive, Warnung, OVERRUN". The flag
// localized affects just the passive and warning parts.
QString ErrorFlagsTextBusApi4(uint32_t err, bool localized)
{
    QString out;
    if (err & 0x10)
        add(out, QStringLiteral("Bus-Off"));
    if (err & 0x4)
        add(out, QStringLiteral("BUSLIGHT"));
    // Without localization the record's own Text is used, bypassing the lookup of the current
    // wording.
    if (err & 0x40000)
        add(out, localized ? text(Connections_BusErrorPassive) : QString::fromUtf8(Connections_BusErrorPassive.Text));
    if (err & 0x8)
        add(out, localized ? text(Connections_BusErrorWarning) : QString::fromUtf8(Connections_BusErrorWarning.Text));
    addTail(out, err);
    addCodeAndRest(out, err);
    return out;
}

// Builds full sentences, one per flag that is set. A nonzero value made up only of bits without a
// sentence, such as 0x10000, gives an empty string rather than the text for no error.
QString LongErrorText(uint32_t err, bool busApi4, int bus, bool includeBusNumber, bool multiline)
{
    auto item = [&](const TResStringRec &r) {
        // The bus prefix belongs to each item, so every line of a multiline text can stand alone.
        // The text is inserted last, so a percent sign in it is not taken for a placeholder.
        return includeBusNumber ? QStringLiteral("Bus %1: %2").arg(bus).arg(text(r)) : text(r);
    };
    if (err == 0)
        return item(Connections_BusErrorOK);
    // Lines are divided by a carriage return alone, without a line feed; code that splits the
    // result must look for that.
    const QString separator = multiline ? QStringLiteral("\r") : QStringLiteral(", ");
    QString out;
    auto flag = [&](uint32_t bit, const TResStringRec &r) {
        if (err & bit)
            add(out, item(r), separator);
    };
    flag(0x1, Connections_BusErrorXmtFullLong);
    flag(0x2, Connections_BusErrorOverrunLong);
    flag(0x4, Connections_BusErrorLightLong);
    if (busApi4) {
        flag(0x40000, Connections_BusErrorPassiveLong);
        // The warning sentence depends on the passive bit: 0x40008 gives the passive sentence and
        // the plain warning, while 0x8 alone gives the variant that says the controller is not
        // passive.
        flag(0x8, (err & 0x40000) ? Connections_BusErrorWarningLong : Connections_BusErrorWarningNoPassiveLong);
    } else {
        // In the older meaning the same bit stands for the heavy limit, and 0x40000 adds nothing.
        flag(0x8, Connections_BusErrorHeavyLong);
    }
    flag(0x10, Connections_BusErrorBusOffLong);
    flag(0x20, Connections_BusErrorQRcvEmptyLong);
    flag(0x40, Connections_BusErrorQOverrunLong);
    flag(0x80, Connections_BusErrorQXmtFullLong);
    flag(0x100, Connections_BusErrorRegTestLong);
    flag(0x200, Connections_BusErrorNoDriverLong);
    // At most one sentence comes from the field, since it holds a single value; it is placed
    // between the flags below and above it.
    if (const TResStringRec *r = codeFieldLong(err))
        add(out, item(*r), separator);
    flag(0x2000, Connections_BusErrorResourceLong);
    flag(0x4000, Connections_BusErrorIllParamTypeLong);
    flag(0x8000, Connections_BusErrorIllParamValLong);
    return out;
}

} // namespace ConnectionTexts
