// The localized texts of the edit-message dialog.
#pragma once

#include "common/ZentResourceStrings.h"

// Each record needs a row in the table of EditMessageTexts.cpp to have a German text. That table
// takes the records' addresses, so a renamed record must be renamed there too.
ZENT_RESOURCESTRING(DlgEditMsg_Caption, "Edit Message");
// The letter after "&" becomes the keyboard shortcut; it is not shown as an ampersand.
ZENT_RESOURCESTRING(DlgEditMsg_BusLabel, "&Bus:");
ZENT_RESOURCESTRING(DlgEditMsg_None, "(none)");
ZENT_RESOURCESTRING(DlgEditMsg_AddConnectionHint, "Add a connection");
ZENT_RESOURCESTRING(DlgEditMsg_SymbolsLabel, "&Symbols:");
ZENT_RESOURCESTRING(DlgEditMsg_MuxLabel, "&Multiplexers:");
ZENT_RESOURCESTRING(DlgEditMsg_MuxNameColumn, "Name");
ZENT_RESOURCESTRING(DlgEditMsg_MuxInfoColumn, "Info");
// Stands in the Info column for a multiplexer that is valid for all data lengths.
ZENT_RESOURCESTRING(DlgEditMsg_MuxAllDataLengths, "all data lengths");
// The multiplexer list appends "=" and the number, as in "Length=8", so this text has no colon of
// its own, unlike the field label below.
ZENT_RESOURCESTRING(DlgEditMsg_LengthCaption, "Length");
ZENT_RESOURCESTRING(DlgEditMsg_Other, "(other)");
// Also the sort key of that list entry, so its place in the sorted list depends on the language.
ZENT_RESOURCESTRING(DlgEditMsg_CustomMessage, "Custom message");
ZENT_RESOURCESTRING(DlgEditMsg_IDLabel, "&ID:");
ZENT_RESOURCESTRING(DlgEditMsg_HexLabel, "(Hex)");
ZENT_RESOURCESTRING(DlgEditMsg_DataLengthLabel, "&Length:");
ZENT_RESOURCESTRING(DlgEditMsg_DataLabel, "&Data:");
ZENT_RESOURCESTRING(DlgEditMsg_CycleTimeLabel, "&Cycle time:");
ZENT_RESOURCESTRING(DlgEditMsg_Milliseconds, "ms");
ZENT_RESOURCESTRING(DlgEditMsg_PausedCheckBox, "&Paused");
ZENT_RESOURCESTRING(DlgEditMsg_MsgTypeGroupBox, "Message type");
ZENT_RESOURCESTRING(DlgEditMsg_ExtendedCheckBox, "&Extended (29 bit)");
ZENT_RESOURCESTRING(DlgEditMsg_RTRCheckBox, "&Remote request");
ZENT_RESOURCESTRING(DlgEditMsg_SingleShotCheckBox, "Si&ngle shot");
ZENT_RESOURCESTRING(DlgEditMsg_BRSCheckBox, "Bit Rate Switch");
ZENT_RESOURCESTRING(DlgEditMsg_ESICheckBox, "Error State Indicator");
ZENT_RESOURCESTRING(DlgEditMsg_PGNLabel, "P&GN:");
ZENT_RESOURCESTRING(DlgEditMsg_PriorityLabel, "P&riority:");
ZENT_RESOURCESTRING(DlgEditMsg_SourceLabel, "S&ource:");
ZENT_RESOURCESTRING(DlgEditMsg_DestinationLabel, "Des&tination:");
ZENT_RESOURCESTRING(DlgEditMsg_HexCheckBox, "He&xadecimal");
ZENT_RESOURCESTRING(DlgEditMsg_MenuSorted, "&Sorted");
ZENT_RESOURCESTRING(DlgEditMsg_MenuAcronym, "&Acronym");
ZENT_RESOURCESTRING(DlgEditMsg_MenuLongName, "&Long name");
ZENT_RESOURCESTRING(DlgEditMsg_MenuDecPGN, "PGN (&decimal)");
ZENT_RESOURCESTRING(DlgEditMsg_MenuHexPGN, "PGN (&hex)");
ZENT_RESOURCESTRING(DlgEditMsg_Acronym, "(acronym)");
ZENT_RESOURCESTRING(DlgEditMsg_LongName, "(long name)");
ZENT_RESOURCESTRING(DlgEditMsg_DecPGN, "(PGN)");
ZENT_RESOURCESTRING(DlgEditMsg_HexPGN, "(PGN hex)");
ZENT_RESOURCESTRING(DlgEditMsg_CommentLabel, "Co&mment:");
// The "%s" is a placeholder to be filled in, so it has to be kept when the wording changes.
ZENT_RESOURCESTRING(DlgEditMsg_SearchHintFmt, "Search (%s)");
// In J1939 address 254 stands for a node without an address; the dialog accepts it as a source.
ZENT_RESOURCESTRING(DlgEditMsg_NullAddress, "Null Address (254)");
// Address 255 reaches all nodes, so the dialog accepts it as a destination but not as a source.
ZENT_RESOURCESTRING(DlgEditMsg_GlobalAddress, "Global (255)");
ZENT_RESOURCESTRING(DlgEditMsg_OKButton, "OK");
ZENT_RESOURCESTRING(DlgEditMsg_CancelButton, "Cancel");
ZENT_RESOURCESTRING(DlgEditMsg_HelpButton, "&Help");

namespace EditMessageTexts {
// German (7) or the built-in English texts.
void ApplyLanguage(int language);
}
