/*
 * Supplies the German wording of the property texts and switches them on or off. A constant table
 * pairs the address of each resource string with its translation, and the same table serves two
 * uses. It is registered once with the resource repository through a callback, and it is applied
 * again at each language change. ApplyLanguage is the only entry point: its first call does the
 * registration, and each call, the first included, then sets the language.
 */
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/GermanTexts.h"

namespace {

// Rows are keyed by the address of the resource string, not by its wording. Two strings that read
// the same in German therefore need a row each, as Property_IsBRS_Display and Property_BRS_Display
// do, both with "Bitratenumschaltung". A new property text needs its own row here to get a German
// form from this table. The umlauts stand directly in the literals, so the file's encoding must
// survive editing. The table is constant and lives as long as the program, so the registered
// callback can read it whenever it is called.
const TGermanText kGerman[] = {
    {&ToolWindowsTreeNodeData_DirectionSend, "Senden"},
    {&ToolWindowsTreeNodeData_DirectionReceive, "Empfangen"},
    {&ToolWindowsTreeNodeData_DirectionBiDir, "Senden und empfangen"},
    {&Property_CategoryMisc, "Sonstiges"},
    {&Property_CategoryDefinition, "Definition"},
    {&Property_CategoryData, "Daten"},
    {&Property_CategoryJ1939, "J1939"},
    {&Property_SymbolsManagerType, "Symbolverwaltung"},
    {&Property_SymbolsManagerName, "Symbole"},
    {&Property_Count_Display, "Anzahl"},
    {&Property_Count_Help, "Die Anzahl der Elemente."},
    {&Property_SymbolsType, "Symboldatei"},
    {&Property_SymbolType, "Symbol"},
    {&Property_MultiplexerType, "Multiplexer"},
    {&Property_VariableType, "Variable"},
    {&Property_Name_Display, "Name"},
    {&Property_Name_Help, "Der Name."},
    {&Property_Comment_Display, "Kommentar"},
    {&Property_Comment_Help, "Der Kommentar."},
    {&Property_CanID_Display, "Kennung"},
    {&Property_CanIDHex_Display, "Kennung (hex)"},
    {&Property_CanID_Symbol_Help, "Die CAN-Kennung des Symbols oder ihr Bereich."},
    {&Property_Direction_Display, "Richtung"},
    {&Property_Direction_Symbol_Help, "Ob das Symbol gesendet, empfangen oder beides wird."},
    {&Property_Type_Display, "Typ"},
    {&Property_Type_Symbol_Help, "Die Art des Rahmens, den das Symbol beschreibt."},
    {&Property_DisplayMode_Display, "Anzeige"},
    {&Property_DisplayMode_Symbol_Help, "Wie das Symbol in den Listen gezeigt wird."},
    {&Property_DisplayMode_Multiplexer_Help, "Wie der Multiplexer in den Listen gezeigt wird."},
    {&Property_DisplayMode_Variable_Help, "Wie die Variable in den Listen gezeigt wird."},
    {&Property_DataLength_Display, "Datenlänge"},
    {&Property_DataLength_Help, "Die Anzahl der Datenbytes."},
    {&Property_CycleTime_Display, "Zykluszeit"},
    {&Property_CycleTime_Symbol_Help, "Die Standard-Zykluszeit des periodischen Sendens in Millisekunden."},
    {&Property_IsPaused_Display, "Angehalten"},
    {&Property_IsPaused_Symbol_Help, "Periodisches Senden beginnt angehalten."},
    {&Property_IsTraced_Display, "Aufgezeichnet"},
    {&Property_IsTraced_Help, "Ob der Tracer es aufzeichnet."},
    {&Property_MinInterval_Display, "Mindestabstand"},
    {&Property_MinInterval_Symbol_Help, "Die kürzeste erwartete Zeit zwischen zwei Rahmen in Millisekunden."},
    {&Property_MinInterval_Multiplexer_Help, "Die kürzeste erwartete Zeit zwischen zwei Rahmen des Multiplexers in Millisekunden."},
    {&Property_Timeout_Display, "Zeitüberschreitung"},
    {&Property_Timeout_Symbol_Help, "Die Zeit, nach der ein fehlender Rahmen gemeldet wird, in Millisekunden."},
    {&Property_Timeout_Multiplexer_Help, "Die Zeit, nach der ein fehlender Rahmen des Multiplexers gemeldet wird, in Millisekunden."},
    {&Property_J1939PGN_Display, "PGN"},
    {&Property_J1939PGNHex_Display, "PGN (hex)"},
    {&Property_J1939PGN_Help, "Die J1939-Parametergruppennummer."},
    {&Property_IsBRS_Display, "Bitratenumschaltung"},
    {&Property_IsBRS_Symbol_Help, "Der CAN-FD-Rahmen schaltet auf die Datenbitrate um."},
    {&Property_FloatFormat_Display, "Gleitkommaformat"},
    {&Property_FloatFormat_Help, "Wie Gleitkommawerte gezeigt werden: fest, wissenschaftlich oder in der kürzesten Form."},
    {&Property_FormatVersion_Display, "Formatversion"},
    {&Property_FormatVersion_Help, "Die Version des Symboldateiformats."},
    {&Property_DecimalPlaces_Display, "Dezimalstellen"},
    {&Property_DecimalPlaces_Symbols_Help, "Die Dezimalstellen, die die Datei für Gleitkommawerte festlegt."},
    {&Property_DecimalPlaces_Variable_Help, "Die Dezimalstellen des Werts der Variablen."},
    {&Property_Title_Display, "Titel"},
    {&Property_Title_Symbols_Help, "Der Titel der Symboldatei."},
    {&Property_UniqueVariables_Display, "Eindeutige Variablen"},
    {&Property_UniqueVariables_Help, "Variablennamen müssen in der Datei eindeutig sein."},
    {&Property_BRS_Display, "Bitratenumschaltung"},
    {&Property_BRS_Help, "CAN-FD-Rahmen der Datei schalten auf die Datenbitrate um."},
    {&Property_BitCount_Display, "Bitanzahl"},
    {&Property_BitCount_Multiplexer_Help, "Die Anzahl der Bits des Multiplexerwerts."},
    {&Property_BitCount_Variable_Help, "Die Anzahl der Bits der Variablen."},
    {&Property_BitStart_Display, "Startbit"},
    {&Property_BitStart_Multiplexer_Help, "Das erste Bit des Multiplexerwerts."},
    {&Property_BitStart_Variable_Help, "Das erste Bit der Variablen."},
    {&Property_ByteOrder_Display, "Bytereihenfolge"},
    {&Property_ByteOrder_Multiplexer_Help, "Die Bytereihenfolge des Multiplexerwerts: Intel oder Motorola."},
    {&Property_ByteOrder_Variable_Help, "Die Bytereihenfolge der Variablen: Intel oder Motorola."},
    {&Property_Value_Display, "Wert"},
    {&Property_Value_Multiplexer_Help, "Der Multiplexerwert, der diese Belegung wählt."},
    {&Property_DataType_Display, "Datentyp"},
    {&Property_DataType_Variable_Help, "Wie die Bits der Variablen gelesen werden."},
    {&Property_DefaultValue_Display, "Standardwert"},
    {&Property_DefaultValue_Variable_Help, "Der Wert der Variablen in den Standarddaten."},
    {&Property_Factor_Display, "Faktor"},
    {&Property_Factor_Variable_Help, "Der Faktor vom Roh- zum physikalischen Wert."},
    {&Property_Offset_Display, "Versatz"},
    {&Property_Offset_Variable_Help, "Der Versatz, der zum skalierten Rohwert addiert wird."},
    {&Property_EnumName_Display, "Wertetabelle"},
    {&Property_EnumName_Help, "Die Wertetabelle, die die Rohwerte benennt."},
    {&Property_IsStandard_Display, "Standardvariable"},
    {&Property_IsStandard_Help, "Die Variable, die beim zugeklappten Multiplexer gezeigt wird."},
    {&Property_Max_Display, "Maximum"},
    {&Property_Max_Help, "Der größte physikalische Wert."},
    {&Property_Min_Display, "Minimum"},
    {&Property_Min_Help, "Der kleinste physikalische Wert."},
    {&Property_OutputFormat_Display, "Ausgabeformat"},
    {&Property_OutputFormat_Help, "Wie ganzzahlige Werte geschrieben werden."},
    {&Property_Unit_Display, "Einheit"},
    {&Property_Unit_Variable_Help, "Die Einheit des physikalischen Werts."},
    {&Property_J1939SPN_Display, "SPN"},
    {&Property_J1939SPN_Help, "Die J1939-Parameternummer (SPN)."},
    {&Property_J1939SLOT_Display, "SLOT"},
    {&Property_J1939SLOT_Help, "Die J1939-Skalierung, Grenzen, Versatz und Übertragungsfunktion."},
};

// Handed to the repository as a function, so the repository decides when the texts are added. It
// depends on nothing but the constant table and can run without any other set-up here.
void addStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGerman);
}

} // namespace

namespace SymbolsPropertyTexts {

// May be called as often as the language changes. Registration comes before the switch, so even
// the first call works on texts the repository has been told about.
void ApplyLanguage(int language)
{
    // The initializer of a local static runs once, on the first call, and C++ guarantees this even
    // when two threads arrive together. Later calls skip the lambda, so the callback is not
    // registered a second time. The value itself carries no meaning; it exists to give the
    // initializer something to return.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addStrings);
        return true;
    }();
    (void)registered;
    // Runs on every call, with false as well as true, so going back from German takes the same
    // path as going to it. 7 is the plain language number: ApplyLanguage(7) passes true, while a
    // full Windows locale id such as 1031 would compare unequal and pass false.
    ZentApplyGermanTexts(kGerman, language == 7);
}

} // namespace SymbolsPropertyTexts
