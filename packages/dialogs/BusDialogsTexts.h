/*
 * Holds the texts of the BusDialogs package in one list macro, from which all other code about
 * them is produced. Here the list is expanded into a declaration for each text, and in the source
 * file into one Add() call for each, so an entry added to the list reaches both places. Register()
 * hands the strings to the shared repository, and Localizer() does that before it returns the
 * object that language changes are applied to. BusDialogs::LanguageChanged() is the path that uses
 * it: 7 selects German, and any other number selects English.
 */
#pragma once

#include "common/ZentResourceStrings.h"

// A forward declaration is enough here, because Localizer() only returns a reference and nothing
// in this header looks inside the class. Code that merely needs the text names is thus spared the
// localizer's header. A source file that creates the object or calls its members must include
// common/ZentLocalizer.h itself, as BusDialogsTexts.cpp does. The declaration stands outside the
// namespace on purpose of lookup: inside BusDialogsTexts it would name a different, unrelated
// class, and the function below would no longer match its definition.
class TzentLocalizer;

// The texts of the connection, filter and selection dialogs. English is
// built in; German is in the package's localization resource "BusDialogs".
#define BUSDIALOGS_TEXTS(X)                                                                                 \
    X(DlgAddConnection_Caption, "Add Connection")                                                           \
    X(DlgAddConnection_AvailableNets, "Available &Nets:")                                                   \
    X(DlgAddConnection_NameColumn, "Name")                                                                  \
    X(DlgAddConnection_Hardware, "Hardware")                                                                \
    X(DlgAddConnection_Bitrate, "Bitrate")                                                                  \
    X(DlgAddConnection_NoNetsAvailable, "No nets available")                                                \
    X(DlgAddConnection_Name, "N&ame:")                                                                      \
    X(DlgAddConnection_Protocol, "&Protocol:")                                                              \
    X(DlgAddConnection_J1939, "J1939")                                                                      \
    X(DlgAddConnection_J1939PreferredAddress, "Preferred Address:")                                         \
    X(DlgAddConnection_EnableConnection, "&Enable Connection")                                              \
    X(DlgAddConnection_ErrorLabel, "Error: Device not installed or device driver not loaded.")              \
    X(DlgAddConnection_NoDevices, "Error: No CAN device installed or no device driver loaded.")             \
    X(DlgAddConnection_EditNetsButton, "Edit Nets...")                                                      \
    X(DlgAddConnection_UpdateNetsButton, "Update the list of nets")                                         \
    X(DlgAddConnection_InternalNet, "Internal Net")                                                         \
    X(DlgAddConnection_HardwareChannelFmt, "%s (Channel %d)")                                               \
    X(DlgAddConnection_ConnectionFmt, "Connection %d")                                                      \
    X(DlgAddConnection_J1939InvalidAddressTitle, "Invalid preferred address")                               \
    X(DlgAddConnection_J1939InvalidAddress, "The preferred J1939 address must be a number from 0 to 253.")  \
    X(DlgChangeConnection_CaptionFmt, "Change Connection '%s'")                                             \
    X(DlgChangeConnection_DriverNotLoadedFmt, "The driver of the device '%s' is not loaded.")               \
    X(DlgMessageFilter_AddFilterCaption, "Add Message Filter")                                              \
    X(DlgMessageFilter_EditFilterCaptionFmt, "Edit Message Filter '%s'")                                    \
    X(DlgMessageFilter_EnableFilter, "&Enable Filter")                                                      \
    X(DlgMessageFilter_Name, "&Name:")                                                                      \
    X(DlgMessageFilter_Description, "&Description:")                                                        \
    X(DlgMessageFilter_FilterItems, "Filter Ite&ms:")                                                       \
    X(DlgMessageFilter_BusColumn, "Bus")                                                                    \
    X(DlgMessageFilter_TypeColumn, "Type")                                                                  \
    X(DlgMessageFilter_DetailsColumn, "Details")                                                            \
    X(DlgMessageFilter_AddItemButton, "&Add Item")                                                          \
    X(DlgMessageFilter_DeleteItemButton, "&Delete Item")                                                    \
    X(DlgMessageFilter_MoveUpButton, "Move &Up")                                                            \
    X(DlgMessageFilter_MoveDownButton, "Move D&own")                                                        \
    X(DlgMessageFilter_Settings, "Settings")                                                                \
    X(DlgMessageFilter_Bus, "&Bus:")                                                                        \
    X(DlgMessageFilter_AllBusses, "All Buses")                                                              \
    X(DlgMessageFilter_FilterItemType, "&Type:")                                                            \
    X(DlgMessageFilter_IDRange, "CAN-ID Range")                                                             \
    X(DlgMessageFilter_SJA1000CodeMask, "SJA1000 Code and Mask")                                            \
    X(DlgMessageFilter_AdjustToSymbols, "All Symbols")                                                      \
    X(DlgMessageFilter_TypeAdjustToMarkedSymbols, "Marked Symbols")                                         \
    X(DlgMessageFilter_AdjustToMarkedSymbols, "Marked Symbols")                                             \
    X(DlgMessageFilter_Options, "Options")                                                                  \
    X(DlgMessageFilter_J1939, "J1939")                                                                      \
    X(DlgMessageFilter_SelectedSymbols, "Selected Symbols")                                                 \
    X(DlgMessageFilter_Details, "Details")                                                                  \
    X(DlgMessageFilter_None, "None")                                                                        \
    X(DlgMessageFilter_Mode, "Mode:")                                                                       \
    X(DlgMessageFilter_IDStandard, "Standard (11-bit ID)")                                                  \
    X(DlgMessageFilter_IDExtended, "Extended (29-bit ID)")                                                  \
    X(DlgMessageFilter_OpenFilterFrom, "Open Filter From:")                                                 \
    X(DlgMessageFilter_CloseFilterFrom, "Close Filter From:")                                               \
    X(DlgMessageFilter_OpenFilterTo, "To:")                                                                 \
    X(DlgMessageFilter_Hex, "(Hex)")                                                                        \
    X(DlgMessageFilter_IDRangeRTR, "RTR")                                                                   \
    X(DlgMessageFilter_IDRangeExclude, "Exclude")                                                           \
    X(DlgMessageFilter_CodeMaskAccCode, "Acceptance Code:")                                                 \
    X(DlgMessageFilter_CodeMaskAccMask, "Acceptance Mask:")                                                 \
    X(DlgMessageFilter_CodeMaskExclude, "Exclude")                                                          \
    X(DlgMessageFilter_CodeMaskDisplayAs, "Display As:")                                                    \
    X(DlgMessageFilter_OptionsRTR, "RTR")                                                                   \
    X(DlgMessageFilter_OptionsErrorWarnings, "Error Warnings")                                              \
    X(DlgMessageFilter_OptionsErrorFrames, "Error Frames")                                                  \
    X(DlgMessageFilter_OptionsEvents, "Events")                                                             \
    X(DlgMessageFilter_J1939HexValues, "Hexadecimal Values")                                                \
    X(DlgMessageFilter_J1939PGN, "PGN")                                                                     \
    X(DlgMessageFilter_J1939Priority, "Priority")                                                           \
    X(DlgMessageFilter_J1939Source, "Source")                                                               \
    X(DlgMessageFilter_J1939Destination, "Destination")                                                     \
    X(DlgMessageFilter_J1939Exclude, "Exclude")                                                             \
    X(DlgMessageFilter_Symbols, "Symbols:")                                                                 \
    X(DlgMessageFilter_SelectedSymbolsAddButton, "Add")                                                     \
    X(DlgMessageFilter_SelectedSymbolsRemoveButton, "Remove")                                               \
    X(DlgMessageFilter_SelectedSymbolsExclude, "Exclude")                                                   \
    X(DlgMessageFilter_J1939NotLoaded, "J1939 Add-in not loaded")                                           \
    X(DlgMessageFilter_IDRangeExcludeFmt, "Exclude %s")                                                     \
    X(DlgMessageFilter_CodeMaskExtendedFmt, "Code %.8Xh, Mask %.8Xh")                                       \
    X(DlgMessageFilter_CodeMaskStandardFmt, "Code %.3Xh, Mask %.3Xh")                                       \
    X(DlgMessageFilter_CodeMaskExcludeFmt, "Exclude %s")                                                    \
    X(DlgMessageFilter_PGNHexFmt, "PGN %.4Xh")                                                              \
    X(DlgMessageFilter_PGNDecFmt, "PGN %d")                                                                 \
    X(DlgMessageFilter_PriorityFmt, "Priority %d")                                                          \
    X(DlgMessageFilter_SourceAddressHexFmt, "Source %.2Xh")                                                 \
    X(DlgMessageFilter_SourceAddressDecFmt, "Source %d")                                                    \
    X(DlgMessageFilter_DestinationAddressHexFmt, "Destination %.2Xh")                                       \
    X(DlgMessageFilter_DestinationAddressDecFmt, "Destination %d")                                          \
    X(DlgMessageFilter_J1939ExcludeFmt, "Exclude %s")                                                       \
    X(DlgMessageFilter_RTR, "RTR")                                                                          \
    X(DlgMessageFilter_ErrorWarnings, "Error Warnings")                                                     \
    X(DlgMessageFilter_ErrorFrames, "Error Frames")                                                         \
    X(DlgMessageFilter_Events, "Events")                                                                    \
    X(DlgMessageFilter_SymbolsExcludeFmt, "Exclude %d symbols")                                             \
    X(DlgMessageFilter_SymbolsPassFmt, "Pass %d symbols")                                                   \
    X(DlgMessageFilter_InvalidHexFmt, "'%s' is not a valid hexadecimal value (%s).")                        \
    X(J1939_NullAddress, "Null Address (254)")                                                              \
    X(J1939_GlobalAddress, "Global Address (255)")                                                          \
    X(DlgSelectBus_Caption, "Select Bus")                                                                   \
    X(DlgSelectBus_OldTraceFile, "This trace file was written by an older version and holds no bus numbers.") \
    X(DlgSelectBus_OldTransmitList, "This transmit list was written by an older version and holds no bus numbers.") \
    X(DlgSelectBus_OldStandardMacro, "This macro names no bus.")                                            \
    X(DlgSelectBus_MapMessages, "To which Bus would you like to map the messages in the file?")            \
    X(DlgSelectBus_MapCommands, "To which Bus would you like to map the commands of the macro?")           \
    X(DlgSelectConns_Caption, "Select Connections")                                                         \
    X(DlgSelectConns_Message, "This Symbols file is not assigned to any active connection yet.")            \
    X(DlgSelectConns_Header, "Please select the connections that shall use this Symbols file:")            \
    X(DlgSelectConns_Bus, "Bus")                                                                            \
    X(DlgSelectConns_Name, "Connection Name")                                                               \
    X(DlgSelectConns_CurrentSymbols, "Current Symbols")                                                     \
    X(DlgSelectConns_Inactive, "(inactive)")                                                                \
    X(DlgSelectConns2_Caption, "Select Connections")                                                        \
    X(DlgSelectConns2_Header, "Please select the connections for which you want to load Send symbols:")    \
    X(DlgSelectConns2_Bus, "Bus")                                                                           \
    X(DlgSelectConns2_Name, "Connection Name")                                                              \
    X(DlgSelectConns2_CurrentSymbols, "Current Symbols")                                                    \
    X(DlgSelectConns2_SendSymbols, "Send Symbols")

// Turns one list entry into its declaration through ZENT_RESOURCESTRING. The name is removed again
// right after its single use, so it cannot leak into files that include this header. The list is
// one logical line held together by backslashes: a new entry in the middle needs one at its end,
// while the last entry has none. A line comment inside the list would swallow the entries after
// it, since lines are joined before comments are removed. Id has to be a valid C++ name, as the
// source file passes it to Add() as an expression.
#define BUSDIALOGS_DECLARE_TEXT(Id, Text) ZENT_RESOURCESTRING(Id, Text);
// The names land outside the namespace, so the prefix of each Id is what keeps the dialogs apart.
// A changed text must keep its placeholders in kind and order, and so must its translation. The
// digits in them are minimum widths: a standard 11-bit ID reaches 7FFh and fits "%.3Xh", an
// extended 29-bit one reaches 1FFFFFFFh and needs "%.8Xh", and a PGN above FFFFh still prints in
// full with "%.4Xh". The address prompt stops at 253 because 254 and 255 are the null and global
// addresses named further down the list.
BUSDIALOGS_TEXTS(BUSDIALOGS_DECLARE_TEXT)
#undef BUSDIALOGS_DECLARE_TEXT

namespace BusDialogsTexts {

// Localizer() builds its object from this name, so it must stay the same as the name of the
// localization resource that holds the German texts. It is read only when that object is created,
// on the first call. The conversion there is fromLatin1(), which limits the name to Latin-1
// characters. As an inline constant it can be defined in the header and still be one object for
// every source file that includes it.
inline constexpr const char *ModuleName = "BusDialogs";

// Gives the repository the function that adds every Id of the list. The source file also passes
// that function to a static registration object, but the order in which static objects of
// different source files are set up is not fixed, so code that may run early calls this instead of
// relying on it. Localizer() repeats the call each time it is used, which means RegisterStrings()
// receives the same function again and again and has to accept that. It adds no texts of its own:
// a text missing from the list stays unknown here too.
void Register();
// Returns the package's single localizer, created on the first call and the same object on each
// later one. The strings are registered before it is constructed, so the repository already has
// them when a language is applied. The reference stays valid until the program ends, even for code
// that runs during static destruction. The caller does not own the object and must not delete it.
// C++ guards the creation of the local static against two threads arriving at once, but the
// registration step before it runs outside that guard.
TzentLocalizer &Localizer();

} // namespace BusDialogsTexts
