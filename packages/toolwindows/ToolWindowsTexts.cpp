/*
 * Pairs texts of the tool windows with their German wording and switches between the two languages
 * at run time. The table is used twice: addStrings hands it to the resource string repository, and
 * ApplyLanguage passes it on with a flag that says whether German is wanted. The repository is
 * told about it once, on the first call, while the switch is made on each call.
 */
#include "packages/toolwindows/ToolWindowsTexts.h"

#include "common/GermanTexts.h"

namespace {

// Each row ties a text to its German wording by the address of the constant, so a constant renamed
// in the header stops this table from compiling. Placeholders must agree with the English text in
// kind, number and order: PropertiesWindow_OutOfRangeFmt takes value, name, lower and upper limit
// in both languages.
const TGermanText kGerman[] = {
    {&PrjMngr_Caption, "Projektmappe"},
    {&PrjMngr_TabProjectFiles, "Dateien"},
    {&PrjMngr_TabProjectItems, "Elemente"},
    {&PrjMngr_ProjectNodeFmt, "Projekt '%s'"},
    {&PrjMngr_NoProject, "(kein Projekt geöffnet)"},
    {&PrjMngr_Connections, "Verbindungen"},
    {&PrjMngr_MessageFilters, "Nachrichtenfilter"},
    {&PrjMngr_Macros, "Makros"},
    {&PrjMngr_ActiveSymbols, "Aktive Symboldateien"},
    {&PrjMngr_Signals, "Signale"},
    {&PrjMngr_ActionFileOpen, "Öffnen"},
    {&PrjMngr_ActionItemRemove, "Entfernen"},
    {&PrjMngr_ActionRename, "Umbenennen"},
    {&PrjMngr_ActionOpenInSymbolEditor, "Im Symboleditor öffnen"},
    {&PrjMngr_ActionSymbolsDeactivate, "Deaktivieren"},
    {&PrjMngr_ActionItemProperties, "Eigenschaften"},
    {&PrjMngr_ActionOpenInExplorer, "Enthaltenden Ordner öffnen"},
    {&PrjMngr_RemoveSelectedConnection, "Diese Verbindung aus dem Projekt entfernen?"},
    {&PrjMngr_RemoveSelectedFilter, "Diesen Nachrichtenfilter aus dem Projekt entfernen?"},
    {&PrjMngr_RemoveSelectedItem, "Dieses Element aus dem Projekt entfernen?"},
    {&PrjMngr_RemoveSelectedFile, "Diese Datei aus dem Projekt entfernen?"},
    {&PrjMngr_DeactivateSymbols, "Diese Symbole deaktivieren?"},
    {&PrjMngr_SymbolsFileUsedByConnectionsFmt, "Die Symboldatei %s wird von diesen Verbindungen verwendet:"},
    {&PrjMngr_SymbolEditorNotStartedFmt, "Der Symboleditor %s kann nicht gestartet werden: %s"},
    {&ToolWindowsTreeNodeData_DirectionSend, "Senden"},
    {&ToolWindowsTreeNodeData_DirectionReceive, "Empfangen"},
    {&ToolWindowsTreeNodeData_DirectionBiDir, "Senden und Empfangen"},
    {&ToolWindowsTreeNodeData_DisplayOff, "Aus"},
    {&ToolWindowsTreeNodeData_DisplayValue, "Wert"},
    {&ToolWindowsTreeNodeData_DisplayAll, "Alles"},
    {&ToolWindowsTreeNodeData_OutputDecimal, "Dezimal"},
    {&ToolWindowsTreeNodeData_OutputHexadecimal, "Hexadezimal"},
    {&ToolWindowsTreeNodeData_OutputBinary, "Binär"},
    {&PropertiesWindow_Caption, "Eigenschaften"},
    {&PropertiesWindow_ActionAlphabetical, "Alphabetisch"},
    {&PropertiesWindow_ActionAlphabeticalHint, "Listet die Eigenschaften alphabetisch auf"},
    {&PropertiesWindow_ActionCategorized, "Nach Kategorien"},
    {&PropertiesWindow_ActionCategorizedHint, "Listet die Eigenschaften nach Kategorien auf"},
    {&PropertiesWindow_AllSelectedObjectsFmt, "Alle ausgewählten Objekte (%d)"},
    {&PropertiesWindow_ShowPropertiesDialog, "Eigenschaftendialog"},
    {&PropertiesWindow_None, "(Keines)"},
    {&PropertiesWindow_CustomColor, "Benutzerdefinierte Farbe"},
    {&PropertiesWindow_ChooseFileButtonHint, "Datei auswählen"},
    {&PropertiesWindow_SelectSignalButtonHint, "Signal auswählen"},
    {&PropertiesWindow_Yes, "Ja"},
    {&PropertiesWindow_No, "Nein"},
    {&PropertiesWindow_InvalidNumberFmt, "'%s' ist keine gültige Zahl für %s."},
    {&PropertiesWindow_OutOfRangeFmt, "Der Wert %s von %s liegt außerhalb des Bereichs %s bis %s."},
};

// Serves as the callback for RegisterStrings, which takes a function and not the table.
void addStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGerman);
}

} // namespace

void ToolWindowsTexts::ApplyLanguage(const QString &locale)
{
    // A local static is initialised once, even with concurrent callers, so repeated language
    // changes add no second registration. The lambda returns a value only because the static needs
    // one.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addStrings);
        return true;
    }();
    (void)registered;
    // Case is ignored, so "DEU" counts as German too, but the whole string must match: "de" gives
    // English.
    ZentApplyGermanTexts(kGerman, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
