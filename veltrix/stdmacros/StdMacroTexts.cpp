/*
 * Turns the error numbers of the macro compiler into readable messages and supplies the German
 * wording of the texts declared in the header. ApplyLanguage registers the German table once and
 * then switches between the languages. FormatMacroError picks a message by number, fills in what
 * strUser holds and writes the result to strText. Texts are looked up at the moment of formatting,
 * so a message formed earlier keeps its language until it is formatted again.
 */
#include "veltrix/stdmacros/StdMacroTexts.h"

#include "common/GermanTexts.h"
#include "veltrix/stdmacros/MacroErrorInfo.h"

namespace {

// Each entry ties a German text to its record by address, so the order of the entries carries no
// meaning. A translation must keep the placeholders of the English text in number, type and order,
// because both languages receive the same argument list: Macro_CompileErrorFmt gets the number for
// %d first and the message for %s second. A new text in the header needs an entry here to appear
// in German; Macro_ErrorAtFmt has none, as it holds no words.
const TGermanText kGermanStdMacroTexts[] = {
    {&Macro_CompileErrorFmt, "Fehler %d: %s"},
    {&Macro_ErrMissingValue, "Ein Wert fehlt."},
    {&Macro_ErrMissingValueFmt, "Es fehlt: %s."},
    {&Macro_MissingBus, "Bus"},
    {&Macro_MissingWaitTime, "Wartezeit"},
    {&Macro_MissingIDSymbol, "Identifier oder Symbol"},
    {&Macro_ErrUnknownKeyword, "Dieses Wort ist kein Befehl."},
    {&Macro_ErrNoSymbolsAvailable, "Dem Bus sind keine Symbole zugeordnet."},
    {&Macro_ErrBadBoolArgument, "\"true\" oder \"false\" erwartet."},
    {&Macro_ErrNoIfAllowed, "\"if\" kann nicht auf \"if\" folgen."},
    {&Macro_ErrUnknownLabel, "Die Marke ist nicht definiert."},
    {&Macro_ErrFormatVersionNotSupported, "Diese Formatversion wird nicht unterstützt (höchstens 6.0)."},
    {&Macro_ErrTooManyArgumentsFmt, "Zu viele Argumente für \"%s\"."},
    {&Macro_ErrInvalidValue, "Ungültiger Wert."},
    {&Macro_ErrValueTooLong, "Der Wert ist zu lang."},
    {&Macro_ErrStringNotTerminated, "Dem Text fehlt das schließende Anführungszeichen."},
    {&Macro_ErrByteValueTooLarge, "Ein Bytewert kann nicht über 255 liegen."},
    {&Macro_ErrBadStringLength, "Die Textlänge weicht von der Datenlänge ab."},
    {&Macro_ErrTooManyDigits, "Der Wert hat mehr Stellen, als die Datenlänge fasst."},
    {&Macro_ErrDecimalDataTooLong, "Ein dezimaler Datenwert füllt höchstens 4 Bytes."},
    {&Macro_ErrBadBinaryValue, "Ungültiger Binärwert."},
    {&Macro_ErrBadRawCharacter, "Ungültiges Zeichen in einem Rohwert."},
    {&Macro_ErrDLCTooLarge, "Der Datenlängencode kann nicht über 8 liegen."},
    {&Macro_ErrInvalidDataLength, "Ungültige Datenlänge."},
    {&Macro_ErrInvalidFDDataLength, "Ungültige CAN-FD-Datenlänge."},
    {&Macro_ErrUnknownSymbol, "Dieses Symbol gibt es nicht."},
    {&Macro_ErrUnknownMultiplexer, "Diesen Multiplexer gibt es nicht."},
    {&Macro_ErrUnknownSignal, "Dieses Signal gibt es nicht."},
    {&Macro_ErrInvalidBus, "Die Busnummer kann nicht über 16 liegen."},
    {&Macro_ErrUnknownConnection, "Eine Verbindung dieses Namens gibt es nicht."},
    {&Macro_ErrNoSpecificBus, "Ein Symbol braucht einen bestimmten Bus."},
    {&Macro_ErrNoDefaultBus, "Ein Makro einer Formatversion unter 5.0 braucht einen Standardbus (\"Bus=\")."},
    {&Macro_NoBusEnabled, "Keine Verbindung ist aktiviert."},
    {&Macro_DefaultBusNotFoundFmt, "Auf dem Standardbus %d gibt es keine Verbindung."},
    {&Macro_DefaultBusNotEnabledFmt, "Die Verbindung auf Bus %d ist nicht aktiviert."},
    {&Macro_UsingBusFmt, "Bus %d wird verwendet"},
    {&Macro_StartTimeFmt, "Gestartet um %s"},
    {&Macro_InvalidOpcode, "Ungültige Anweisung; das Makro endet."},
    {&Macro_SendingFmt, "Sende %s auf Bus %d"},
    {&Macro_SendingAnyBusFmt, "Sende %s auf jedem Bus"},
    {&Macro_BusNotFoundFmt, "Auf Bus %d gibt es keine Verbindung."},
    {&Macro_BusNotEnabledFmt, "Die Verbindung auf Bus %d ist nicht aktiviert."},
    {&Macro_SendFailed, "Senden fehlgeschlagen; das Makro endet."},
    {&Macro_Waiting, "Warte"},
    {&Macro_WaitingForKeyFmt, "Warte %d ms auf eine Taste..."},
    {&Macro_WaitingForKeyInfinite, "Warte auf eine Taste..."},
    {&Macro_Confirm, "Erledigt"},
    {&Macro_ConfirmBusFmt, "Erledigt (Bus %d)"},
    {&Macro_StackOverflow, "Zu viele verschachtelte Aufrufe; das Makro endet."},
    {&Macro_StackEmpty, "Rücksprung ohne Aufruf; das Makro endet."},
    {&Macro_RepeatingMacro, "Makro wird wiederholt"},
    {&Macro_CheckDataTrue, "Datenprüfung: wahr"},
    {&Macro_CheckDataFalse, "Datenprüfung: falsch"},
    {&Macro_IncreaseSignalFmt, "Signal %s um %d erhöht"},
    {&Macro_DecreaseSignalFmt, "Signal %s um %d verringert"},
    {&Macro_SetSignalFmt, "Signal %s = %s"},
    {&Macro_WaitingForNextMsgFmt, "Warte %d ms auf eine Botschaft auf Bus %d..."},
    {&Macro_WaitingForNextMsgAnyBusFmt, "Warte %d ms auf eine Botschaft..."},
    {&Macro_WaitingForNextMsgInfiniteFmt, "Warte auf eine Botschaft auf Bus %d..."},
    {&Macro_WaitingForNextMsgInfiniteAnyBus, "Warte auf eine Botschaft..."},
    {&Macro_WaitingForIDFmt, "Warte %d ms auf %s auf Bus %d..."},
    {&Macro_WaitingForIDAnyBusFmt, "Warte %d ms auf %s..."},
    {&Macro_WaitingForIDInfiniteFmt, "Warte auf %s auf Bus %d..."},
    {&Macro_WaitingForIDInfiniteAnyBusFmt, "Warte auf %s..."},
    {&Macro_WaitingForRTRFmt, "Warte %d ms auf Remote-Frame %s auf Bus %d..."},
    {&Macro_WaitingForRTRAnyBusFmt, "Warte %d ms auf Remote-Frame %s..."},
    {&Macro_WaitingForRTRInfiniteFmt, "Warte auf Remote-Frame %s auf Bus %d..."},
    {&Macro_WaitingForRTRInfiniteAnyBusFmt, "Warte auf Remote-Frame %s..."},
    {&Macro_WaitingForSpecMsgFmt, "Warte %d ms auf Daten von %s auf Bus %d..."},
    {&Macro_WaitingForSpecMsgAnyBusFmt, "Warte %d ms auf Daten von %s..."},
    {&Macro_WaitingForSpecMsgInfiniteFmt, "Warte auf Daten von %s auf Bus %d..."},
    {&Macro_WaitingForSpecMsgInfiniteAnyBusFmt, "Warte auf Daten von %s..."},
    {&Macro_Ready, "Fertig"},
    {&Macro_Stopped, "Makro angehalten"},
    {&Macro_MacroError, "Das Makro enthält einen Fehler:"},
    {&Macro_DamagedCompiledFileFmt, "Das übersetzte Makro %s ist beschädigt (%s); die Quelle wird übersetzt."},
    {&Macro_CannotWriteCompiledFileFmt, "Das übersetzte Makro %s konnte nicht geschrieben werden (%s); das Makro wird beim nächsten Mal wieder aus der Quelle übersetzt."},
    {&Macro_FileTooLargeFmt, "Die Datei %s (%d Bytes) ist größer als die %d MiB, die eine Makrodatei haben darf."},
    {&MacStat_Caption, "Makrostatus"},
    {&MacStat_ClearAllCommand, "&Alles löschen"},
    {&Macro_NoProject, "Kein Projekt ist geöffnet."},
    {&Macro_CreateProjectAndConnectionBeforeApplyingMacro, "Legen Sie ein Projekt mit einer Verbindung an, bevor Sie dieses Makro übersetzen: es nennt keinen Bus."},
    {&Macro_NoConnection, "Das Projekt hat keine Verbindung."},
    {&Macro_AddConnectionBeforeApplyingMacro, "Fügen Sie eine Verbindung hinzu, bevor Sie dieses Makro übersetzen: es nennt keinen Bus."},
    {&Macro_TracerStartedFmt, "Tracer %s gestartet"},
    {&Macro_TracerContinuedFmt, "Tracer %s fortgesetzt"},
    {&Macro_TracerPausedFmt, "Tracer %s angehalten"},
    {&Macro_TracerStoppedFmt, "Tracer %s gestoppt"},
    {&Macro_TracerPlayedOnceFmt, "Tracer %s spielt einmal ab"},
    {&Macro_TracerPlayedRepeatedlyWithCountFmt, "Tracer %s spielt %d-mal ab"},
    {&Macro_TracerPlayedRepeatedlyFmt, "Tracer %s spielt wiederholt ab"},
    {&Macro_TraceFileOpenedFmt, "Trace %s geöffnet"},
    {&Macro_TraceFileNotFoundFmt, "Einen Trace %s gibt es nicht."},
    {&Macro_SaveTraceInvalidPathFmt, "Den Ordner %s gibt es nicht; der Trace wird im Projektordner gespeichert."},
    {&Macro_CannotSaveTraceFmt, "Der Trace %s kann nicht gespeichert werden: es gibt keinen Ordner dafür."},
    {&Macro_SavingTraceFmt, "Der Trace wird als %s gespeichert"},
    {&Macro_ErrorSavingTraceFmt, "Der Trace konnte nicht als %s gespeichert werden."},
    {&Macro_MacroAction_Title, "Was soll mit dieser Makrodatei geschehen?"},
    {&Macro_MacroAction_Text, "Die Datei liegt außerhalb des Ordners des geöffneten Projekts."},
    {&Macro_MacroAction_CopyFileButton, "In den Projektordner kopieren und die Kopie dem Projekt hinzufügen"},
    {&Macro_MacroAction_AddFileButton, "Die Datei an ihrem Ort dem Projekt hinzufügen"},
    {&Macro_MacroAction_Cancel, "Abbrechen"},
};

// The callback that ApplyLanguage hands to the repository. It draws on the same table as the
// language switch, so one entry serves both.
void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanStdMacroTexts);
}

// Maps an error number to its fixed text. It returns the record and not the string, so that the
// caller fetches the wording in the current language. The numbers have gaps, and a number without
// a case gives null. Error 208 is left out on purpose of the mapping: its text has a placeholder,
// which FormatMacroError fills itself.
const TResStringRec *messageOf(int number)
{
    switch (number) {
    // Reached from FormatMacroError only when strUser is empty; otherwise the message names the
    // missing value.
    case 201: return &Macro_ErrMissingValue;
    case 202: return &Macro_ErrUnknownKeyword;
    case 203: return &Macro_ErrNoSymbolsAvailable;
    case 204: return &Macro_ErrBadBoolArgument;
    case 205: return &Macro_ErrNoIfAllowed;
    case 206: return &Macro_ErrUnknownLabel;
    case 207: return &Macro_ErrFormatVersionNotSupported;
    case 210: return &Macro_ErrInvalidValue;
    case 211: return &Macro_ErrValueTooLong;
    case 212: return &Macro_ErrStringNotTerminated;
    case 220: return &Macro_ErrByteValueTooLarge;
    case 221: return &Macro_ErrBadStringLength;
    case 222: return &Macro_ErrTooManyDigits;
    case 223: return &Macro_ErrDecimalDataTooLong;
    case 224: return &Macro_ErrBadBinaryValue;
    case 225: return &Macro_ErrBadRawCharacter;
    case 230: return &Macro_ErrDLCTooLarge;
    case 231: return &Macro_ErrInvalidDataLength;
    case 232: return &Macro_ErrInvalidFDDataLength;
    case 240: return &Macro_ErrUnknownSymbol;
    case 241: return &Macro_ErrUnknownMultiplexer;
    case 242: return &Macro_ErrUnknownSignal;
    case 250: return &Macro_ErrInvalidBus;
    case 251: return &Macro_ErrUnknownConnection;
    case 252: return &Macro_ErrNoSpecificBus;
    // TMacro::Parse answers a 253 from PreCompile by looking for a bus first. This text then
    // appears when none was found, for instance because the user cancelled the choice among
    // several connections.
    case 253: return &Macro_ErrNoDefaultBus;
    default: return nullptr;
    }
}

// For error 201 strUser can hold the Name of one of these three records instead of a finished
// word, which lets the word follow the current language. The comparison is exact, including case.
// Any other key gives null, and the caller then shows the key as it stands. A further kind of
// missing value needs its record added to this list.
const TResStringRec *missingValueName(const QString &key)
{
    for (const TResStringRec *r : {&Macro_MissingBus, &Macro_MissingWaitTime, &Macro_MissingIDSymbol})
        if (key == QLatin1String(r->Name))
            return r;
    return nullptr;
}

} // namespace

void StdMacroTexts::ApplyLanguage(const QString &locale)
{
    // The initializer of a local static runs once, so switching the language repeatedly does not
    // register the table again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        // The value only gives the static something to be initialized with; the registration is
        // the effect that counts.
        return true;
    }();
    (void)registered;
    // "deu" and "DEU" both select German; every other locale, an empty one included, passes false.
    ZentApplyGermanTexts(kGermanStdMacroTexts, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}

// Reads nType and strUser and replaces strText. The special cases come before the lookup by
// number, since 201 would otherwise get its general text even when the missing value is known.
// Example: 212 becomes "Error 212: The text has no closing quote." in English.
bool StdMacroTexts::FormatMacroError(StdMacro::TMacroErrorInfo &err)
{
    QString message;
    if (err.nType == 201 && !err.strUser.isEmpty()) {
        // If strUser is the Name of Macro_MissingBus, the English word is "bus" and the result
        // reads "Error 201: The bus is missing."
        const TResStringRec *name = missingValueName(err.strUser);
        message = ZentFormat(Macro_ErrMissingValueFmt, {name ? ZentGetResourceString(*name) : err.strUser});
    } else if (err.nType == 208) {
        // The text has no variant without a name, so an empty strUser leaves empty quotes in the
        // message.
        message = ZentFormat(Macro_ErrTooManyArgumentsFmt, {err.strUser});
    } else if (err.nType == StdMacro::kSymbolValueError && !err.strUser.isEmpty()) {
        // The text is taken over unchanged and so stays in the language it arrived in. Without it
        // the number goes on to the lookup below.
        message = err.strUser; // worded by the symbols that refused the value
    } else if (const TResStringRec *r = messageOf(err.nType)) {
        message = ZentGetResourceString(*r);
    } else {
        // Clearing removes a text left from an earlier error. TMacro::Parse does not look at the
        // result and passes strText on, so it then reports the number and position with an empty
        // text.
        err.strText.clear();
        return false;
    }
    // Every message gets its number in front here, so the single texts must not contain it
    // themselves.
    err.strText = ZentFormat(Macro_CompileErrorFmt, {err.nType, message});
    return true;
}
