/*
 * Holds the German wording of the edit-message dialog and switches its texts between the
 * languages. A table pairs each resource record with its German text; ApplyLanguage passes it on
 * together with a function that registers the same records. Both work from the one table, so a row
 * added there is covered by both.
 */
#include "veltrix/connections/ui/EditMessageTexts.h"

#include "veltrix/connections/GermanTexts.h"

namespace {

// Rows refer to records by address, so their order is free. An ampersand marks the shortcut
// letter, which may differ from the English one: "&Quelle:" against "S&ource:". The "%s" of the
// search hint has to stay in the translation.
const TGermanText kGermanEditMessageTexts[] = {
    {&DlgEditMsg_Caption, "Nachricht bearbeiten"},
    {&DlgEditMsg_BusLabel, "&Bus:"},
    {&DlgEditMsg_None, "(keiner)"},
    {&DlgEditMsg_AddConnectionHint, "Verbindung hinzufügen"},
    {&DlgEditMsg_SymbolsLabel, "&Symbole:"},
    {&DlgEditMsg_MuxLabel, "&Multiplexer:"},
    {&DlgEditMsg_MuxNameColumn, "Name"},
    {&DlgEditMsg_MuxInfoColumn, "Info"},
    {&DlgEditMsg_MuxAllDataLengths, "alle Datenlängen"},
    {&DlgEditMsg_LengthCaption, "Länge"},
    {&DlgEditMsg_Other, "(andere)"},
    {&DlgEditMsg_CustomMessage, "Eigene Nachricht"},
    {&DlgEditMsg_IDLabel, "&ID:"},
    {&DlgEditMsg_HexLabel, "(Hex)"},
    {&DlgEditMsg_DataLengthLabel, "&Länge:"},
    {&DlgEditMsg_DataLabel, "&Daten:"},
    {&DlgEditMsg_CycleTimeLabel, "&Zykluszeit:"},
    {&DlgEditMsg_Milliseconds, "ms"},
    {&DlgEditMsg_PausedCheckBox, "&Pausiert"},
    {&DlgEditMsg_MsgTypeGroupBox, "Nachrichtentyp"},
    {&DlgEditMsg_ExtendedCheckBox, "&Erweitert (29 Bit)"},
    {&DlgEditMsg_RTRCheckBox, "&Remote-Anfrage"},
    {&DlgEditMsg_SingleShotCheckBox, "Ei&nzelversuch"},
    {&DlgEditMsg_BRSCheckBox, "Bitratenumschaltung"},
    {&DlgEditMsg_ESICheckBox, "Fehlerzustandsanzeige"},
    {&DlgEditMsg_PGNLabel, "P&GN:"},
    {&DlgEditMsg_PriorityLabel, "P&riorität:"},
    {&DlgEditMsg_SourceLabel, "&Quelle:"},
    {&DlgEditMsg_DestinationLabel, "Zie&l:"},
    {&DlgEditMsg_HexCheckBox, "He&xadezimal"},
    {&DlgEditMsg_MenuSorted, "&Sortiert"},
    {&DlgEditMsg_MenuAcronym, "&Akronym"},
    {&DlgEditMsg_MenuLongName, "&Langname"},
    {&DlgEditMsg_MenuDecPGN, "PGN (&dezimal)"},
    {&DlgEditMsg_MenuHexPGN, "PGN (&hex)"},
    {&DlgEditMsg_Acronym, "(Akronym)"},
    {&DlgEditMsg_LongName, "(Langname)"},
    {&DlgEditMsg_DecPGN, "(PGN)"},
    {&DlgEditMsg_HexPGN, "(PGN hex)"},
    {&DlgEditMsg_CommentLabel, "Ko&mmentar:"},
    {&DlgEditMsg_SearchHintFmt, "Suchen (%s)"},
    {&DlgEditMsg_NullAddress, "Null-Adresse (254)"},
    {&DlgEditMsg_GlobalAddress, "Global (255)"},
    {&DlgEditMsg_OKButton, "OK"},
    {&DlgEditMsg_CancelButton, "Abbrechen"},
    {&DlgEditMsg_HelpButton, "&Hilfe"},
};

// Walks the table instead of naming the records again, so that the registered set cannot drift
// from the translated one.
void addEditMessageTextsStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanEditMessageTexts)
        s.Add(*g.record);
}

} // namespace

// Selects the wording for the given language number.
void EditMessageTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanEditMessageTexts, addEditMessageTextsStrings, language); }
