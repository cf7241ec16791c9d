#include "veltrix/symbols/ui/VariablesTexts.h"

#include "common/GermanTexts.h"

namespace {

const TGermanText kGermanVariablesTexts[] = {
    {&DlgVariables_TabVariables, "Variablen"},
    {&DlgVariables_TabRawData, "Rohdaten"},
    {&DlgVariables_ColumnName, "Name"},
    {&DlgVariables_SPNColumn, "SPN"},
    {&DlgVariables_ColumnValue, "Wert"},
    {&DlgVariables_ColumnUnit, "Einheit"},
    {&DlgVariables_ColumnType, "Typ"},
    {&DlgVariables_ColumnRange, "Bereich"},
    {&DlgVariables_SeeRawDataTab, "(siehe Registerkarte Rohdaten)"},
    {&DlgVariables_HintLabel, "Doppelklick oder F2 bearbeitet einen Wert."},
    {&DlgVariables_VariableLabel, "&Variable:"},
    {&DlgVariables_ByteCountFmt, "%d Bytes"},
    {&DlgVariables_EditSymbolAndMuxFmt, "%s (%s) bearbeiten"},
    {&DlgVariables_EditSymbolFmt, "%s bearbeiten"},
    {&DlgVariables_InspectSymbolAndMuxFmt, "%s (%s) ansehen"},
    {&DlgVariables_InspectSymbolFmt, "%s ansehen"},
    {&DlgVariables_MenuLoad, "&Laden..."},
    {&DlgVariables_MenuSave, "&Speichern..."},
    {&DlgVariables_MenuClear, "&Leeren"},
    {&DlgVariables_AddToWatchWindow, "Zum &Überwachungsfenster hinzufügen"},
    {&DlgVariables_CopyNameToClipboard, "Namen &kopieren"},
    {&DlgVariables_MenuDropDownOptions, "&Auswahllisten"},
    {&DlgVariables_MenuDropDownShowNumbers, "&Zahlen anzeigen"},
    {&DlgVariables_MenuDropDownSortDefined, "Wie &definiert sortieren"},
    {&DlgVariables_MenuDropDownSortNumber, "Nach Za&hl sortieren"},
    {&DlgVariables_MenuDropDownSortString, "Nach &Text sortieren"},
    {&DlgVariables_MenuTabKeyNavigatesValues, "&Tab-Taste wechselt zwischen Werten"},
    {&DlgVariables_MenuDataBytesPerRow, "Bytes pro &Zeile"},
    {&DlgVariables_MenuDataBytesPerColumn, "Bytes pro &Spalte"},
    {&DlgVariables_LoadButtonHint, "Die Bytes aus einer Datei laden"},
    {&DlgVariables_SaveButtonHint, "Die Bytes in einer Datei speichern"},
    {&DlgVariables_ClearButtonHint, "Alle Bytes auf null setzen"},
    {&DlgVariables_LongNameMemoHint, "Langer Name der gewählten Variablen"},
    {&DlgVariables_OptionsButtonHint, "Optionen"},
    {&DlgVariables_AllFilesFilter, "Alle Dateien (*)"},
    {&Veltrix_OKButton, "OK"},
    {&Veltrix_CancelButton, "Abbrechen"},
    {&Veltrix_CloseButton, "Schließen"},
    {&Veltrix_HelpButton, "&Hilfe"},
};

void addVariablesTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanVariablesTexts); }

} // namespace

namespace VariablesTexts {

void ApplyLanguage(int language)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addVariablesTextsStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanVariablesTexts, language == 7);
}

} // namespace VariablesTexts
