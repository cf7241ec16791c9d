/*
 * Holds the German wording of the symbols model's messages and switches between it and the English
 * defaults. A constant table maps resource strings to translations; it is registered once with the
 * repository and applied at each language change. ApplyLanguage does both, in that order.
 */
#include "veltrix/symbols/SymbolsTexts.h"

#include "common/GermanTexts.h"

namespace {

// Placeholders must match the English text in kind and order, because the callers pass their
// arguments by position. Symbols_StringValueTooLongFmt, for instance, gets the variable's name for
// %s and then the number of characters for %d; a translation that turned them round would pair
// each argument with the wrong placeholder.
const TGermanText kGermanSymbolsTexts[] = {
    {&Symbols_InvalidStringValue, "Ein Textwert muss mit einem doppelten Anführungszeichen enden."},
    {&Symbols_StringValueTooLongFmt, "Der Text für %s ist zu lang: er fasst höchstens %d Zeichen."},
    {&Symbols_InvalidValue, "Der Wert ist ungültig."},
    {&Symbols_ValueNotWithinRange, "Der Wert liegt außerhalb des Bereichs der Variablen."},
    {&Symbols_NumberOfCharactersFmt, "%d Zeichen"},
    {&Symbols_NumberOfBytesFmt, "%d Bytes"},
    {&Veltrix_NotAvailableAbbrev, "n. v."},
    {&Symbols_NoConnection, "Es gibt keine Verbindung."},
    {&Symbols_AddConnectionBeforeApplyingFile,
     "Fügen Sie dem Projekt eine Verbindung hinzu, bevor Sie eine Symboldatei anwenden."},
    {&Symbols_LibraryNotAvailable, "Die Symbolbibliothek ist nicht verfügbar."},
    {&Symbols_SymbolsFileErrorFmt, "%s in %s, Zeile %d"},
    {&Symbols_SymbolsFileErrorNoLineFmt, "%s in %s"},
    {&Symbols_TypeStandard, "Standard"},
    {&Symbols_TypeExtended, "Erweitert"},
    {&Symbols_TypeJ1939PG, "J1939-Parametergruppe"},
    {&Symbols_TypeFDStandard, "CAN FD Standard"},
    {&Symbols_TypeFDExtended, "CAN FD erweitert"},
    {&Symbols_NoProject, "Es ist kein Projekt geöffnet."},
    {&Symbols_CreateProjectAndConnectionBeforeApplyingFile,
     "Legen Sie ein Projekt mit einer Verbindung an, bevor Sie eine Symboldatei anwenden."},
    {&Symbols_ProjectHasNoPath, "Das Projekt wurde noch nicht gespeichert. Jetzt speichern?"},
    {&Symbols_FileAlreadyExists, "Die Datei gibt es im Projektordner schon. Ersetzen?"},
    {&Symbols_AddToProject_Title, "Symboldatei dem Projekt hinzufügen"},
    {&Symbols_AddToProject_Text1, "Die Datei liegt außerhalb des Projektordners."},
    {&Symbols_AddToProject_Text2, "Soll sie in den Projektordner kopiert oder an ihrem Ort verknüpft werden?"},
    {&Symbols_AddToProject_CopyFileButton, "Datei in den Projektordner kopieren"},
    {&Symbols_AddToProject_AddFileButton, "Datei an ihrem Ort verknüpfen"},
    {&Symbols_AddToProject_CancelButton, "Abbrechen"},
    {&Symbols_CompileErrorFmt, "Fehler %d: %s"},
    {&Symbols_ErrBadValueLength, "Der Wert passt nicht in die Variable."},
    {&Symbols_ErrNoDecValue, "Ein Dezimalwert wird erwartet."},
    {&Symbols_ErrSymbolNotFound, "Unbekanntes Symbol"},
    {&Symbols_ErrMultiplexerNotFound, "Unbekannter Multiplexer"},
    {&MsgList_DoubleClickToEditData, "(Doppelklick zum Bearbeiten der Daten)"},
    {&MsgList_DoubleClickToInspectData, "(Doppelklick zum Ansehen der Daten)"},
    {&Symbols_RemoteRequestFmt, "Remote Request/%d"},
    {&Symbols_NoInterfacePointer, "Es wurde kein Objekt übergeben."},
    {&Symbols_CANSymbolsCategory, "CAN-Symbole"},
    {&Symbols_VirtualCategory, "Virtuelle Variablen"},
};

// The callback given to the repository; it reads only the constant table above.
void addSymbolsTextsStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanSymbolsTexts);
}

} // namespace

namespace SymbolsTexts {

void ApplyLanguage(int language)
{
    // Registers on the first call only; the static keeps later language changes from adding the
    // callback again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addSymbolsTextsStrings);
        return true;
    }();
    (void)registered;
    // Called for both languages, so leaving German also passes through here, with false.
    ZentApplyGermanTexts(kGermanSymbolsTexts, language == 7);
}

} // namespace SymbolsTexts
