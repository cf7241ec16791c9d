// The texts of the window layer: add-in documents, the about window, the
// start page and the project settings dialog. English is built in; German
// replaces it when the user interface is German (WindowTexts::ApplyLanguage).
#pragma once

#include "common/ZentResourceStrings.h"

// The text given here is the English one. The German table in WindowTexts.cpp refers to these
// constants by address, so a new one needs a row there as well; the compiler does not ask for it.
ZENT_RESOURCESTRING(AddInDoc_InvalidFileFormat, "The file has an invalid format and cannot be opened.");
ZENT_RESOURCESTRING(Window_ErrorLoadingFile, "The add-in could not load the file.");
ZENT_RESOURCESTRING(Window_ErrorLoadingDocument, "The add-in could not load the changed document again.");
// Reads the same as DlgProjectSettings_PageGeneral but is a constant of its own, so either can be
// reworded or translated alone.
ZENT_RESOURCESTRING(Window_CategoryGeneral, "General");
ZENT_RESOURCESTRING(Window_ErrorReadingData, "Error while reading the data of the file.");
ZENT_RESOURCESTRING(Main_AboutWindowCaption, "About Veltrix");
// A file name and not a text to show: the German row puts About_deu.html in its place, so the
// language also picks the page.
ZENT_RESOURCESTRING(App_AboutHtml, "About.html");

ZENT_RESOURCESTRING(DlgProjectSettings_Caption, "Project Settings");
ZENT_RESOURCESTRING(DlgProjectSettings_Settings, "Settings");
ZENT_RESOURCESTRING(DlgProjectSettings_PageGeneral, "General");
ZENT_RESOURCESTRING(DlgProjectSettings_PageCAN, "CAN");
ZENT_RESOURCESTRING(DlgProjectSettings_PageConnections, "Connections");
ZENT_RESOURCESTRING(DlgProjectSettings_PageTracers, "Tracers");
ZENT_RESOURCESTRING(DlgProjectSettings_ProjectNameLabel, "Name:");
ZENT_RESOURCESTRING(DlgProjectSettings_DescriptionLabel, "Description:");
ZENT_RESOURCESTRING(DlgProjectSettings_PostLoadCommandLabel, "Execute command after loading project:");
// The key's name is translated with the sentence: the German text says [Umschalt].
ZENT_RESOURCESTRING(DlgProjectSettings_HintLabel, "Pressing [Shift] while loading project skips command execution.");
ZENT_RESOURCESTRING(DlgProjectSettings_RTR, "Remote Transmit Requests");
ZENT_RESOURCESTRING(DlgProjectSettings_ProcessRTR, "Process Remote Request Frames");
// Belongs to remote frames, which on CAN carry a length code but no data.
ZENT_RESOURCESTRING(DlgProjectSettings_IgnoreRTRLength, "Ignore Data Length Code");
ZENT_RESOURCESTRING(DlgProjectSettings_ErrorWarnings, "Error Warnings");
ZENT_RESOURCESTRING(DlgProjectSettings_AutoReset, "Auto-reset on BUSOFF");
// Quotes the caption of the node, so it must change together with
// DlgProjectSettings_PageConnections, in both languages.
ZENT_RESOURCESTRING(DlgProjectSettings_SelectConnectionLabel, "Please select a connection from the Connections node in the category list.");
// Tied in the same way to DlgProjectSettings_PageTracers.
ZENT_RESOURCESTRING(DlgProjectSettings_SelectTracerLabel, "Please select a tracer from the Tracers node in the category list.");
ZENT_RESOURCESTRING(DlgProjectSettings_ConnectionNameLabel, "Name:");
ZENT_RESOURCESTRING(DlgProjectSettings_ConnectionEnabled, "Enabled");
ZENT_RESOURCESTRING(DlgProjectSettings_ProtocolLabel, "Protocol:");
ZENT_RESOURCESTRING(DlgProjectSettings_ListenOnly, "Listen Only");
ZENT_RESOURCESTRING(DlgProjectSettings_ErrorFrames, "Error Frames");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceFilterLabel, "Filter:");
ZENT_RESOURCESTRING(DlgProjectSettings_FilterNone, "(None)");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferTypeLabel, "Buffer Type:");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferDynamic, "Dynamic");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferLinear, "Linear");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferRing, "Ring");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferFile, "File");
ZENT_RESOURCESTRING(DlgProjectSettings_BufferSizeLabel, "Buffer Size:");
ZENT_RESOURCESTRING(DlgProjectSettings_MessagesLabel, "Messages");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceTimestamps, "Timestamps:");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceTimestampsRelative, "Relative");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceTimestampsAbsolute, "Absolute");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceTimestampsDifferential, "Differential");
ZENT_RESOURCESTRING(DlgProjectSettings_TraceFirstEntrySetsStartTime, "First entry sets start time");
ZENT_RESOURCESTRING(DlgProjectSettings_TracePlaybackRepeat, "Repeat playback");
// Not to be merged with DlgProjectSettings_RetriesCountLabel: the German texts of the two are
// identical, the English ones are not.
ZENT_RESOURCESTRING(DlgProjectSettings_TracePlaybackRepeatCount, "Repeat Count:");
ZENT_RESOURCESTRING(DlgProjectSettings_TracePlaybackRepeatPause, "Pause before repeating:");
ZENT_RESOURCESTRING(DlgProjectSettings_MillisecondsLabel, "ms");
// The placeholder takes the size as ready text, not as a number: "12" gives "(12 MB)". The unit is
// part of the text, so whoever shows a size must choose between this constant and the kB one to
// suit the number.
ZENT_RESOURCESTRING(DlgProjectSettings_MemoryMBFmt, "(%s MB)");
ZENT_RESOURCESTRING(DlgProjectSettings_MemoryKBFmt, "(%s kB)");
ZENT_RESOURCESTRING(DlgProjectSettings_TimingCheckEnabled, "Log timing errors");
ZENT_RESOURCESTRING(DlgProjectSettings_TimingErrorsLogfile, "Log timing errors to file");
// The ampersand marks the shortcut letter and is not shown as such. German has "&Pfad:", so the
// letter is P in both languages.
ZENT_RESOURCESTRING(DlgProjectSettings_TimingErrorsLogfilePathLabel, "&Path:");
ZENT_RESOURCESTRING(DlgProjectSettings_BrowseLogfileButtonHint, "Browse");
ZENT_RESOURCESTRING(DlgProjectSettings_CheckPermanently, "Check permanently for Timeouts");
ZENT_RESOURCESTRING(DlgProjectSettings_PageTiming, "Timing");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939, "J1939");
ZENT_RESOURCESTRING(DlgProjectSettings_ProcessRequests, "Process Requests (RQST)");
ZENT_RESOURCESTRING(DlgProjectSettings_ReadSessions, "Read sessions");
// CTS is the receiver's clear-to-send answer in a J1939 transfer, hence its place with the read
// sessions.
ZENT_RESOURCESTRING(DlgProjectSettings_CTSPacksCountLabel, "CTS: Number of accepted packets:");
ZENT_RESOURCESTRING(DlgProjectSettings_ReCTSCountLabel, "Number of Re-CTS:");
ZENT_RESOURCESTRING(DlgProjectSettings_WriteSessions, "Write sessions");
// RTS is the request to send with which the sender opens a transfer, hence its place with the
// write sessions.
ZENT_RESOURCESTRING(DlgProjectSettings_RTSPacksCountLabel, "RTS: Maximum number of packets:");
ZENT_RESOURCESTRING(DlgProjectSettings_RetriesCountLabel, "Number of retries:");
// A broadcast transfer has no CTS to pace it, so the sender spaces the packets by time.
ZENT_RESOURCESTRING(DlgProjectSettings_InterpacketTimeLabel, "Broadcast data packet time interval:");
// Has brackets, unlike DlgProjectSettings_MillisecondsLabel, so the two are not interchangeable.
ZENT_RESOURCESTRING(DlgProjectSettings_InterpacketTimeUnit, "[ms]");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939NotAvailable, "The J1939 settings are not available: this installation has no J1939 connection protocol.");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValues, "Auto Values");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesLabel, "When sending, automatically calculate these J1939 signal values:");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSelectAll, "Select All");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesUnselectAll, "Unselect All");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSort, "Sort");
// PG is the J1939 parameter group. The sort texts name its acronym, its long name and its number
// (PGN), and last the number of a single signal (SPN).
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSortAcronym, "PG Acronym");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSortLongName, "PG Long Name");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSortPGN, "PGN");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSortSPN, "SPN");
// This and the next text concern the same number in two notations: PGN 61444 in decimal is F004 in
// hexadecimal.
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesShowDecPGNs, "Show decimal PGNs");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesShowHexPGNs, "Show hexadecimal PGNs");
// The selected count comes first, then the total: 3 and 12 give "3 of 12 selected". Plain %d
// placeholders are filled in order, so a translation must not swap them.
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSelectedFmt, "%d of %d selected");
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesSignal, "Signal");
// Without the colon of DlgProjectSettings_DescriptionLabel, in German too.
ZENT_RESOURCESTRING(DlgProjectSettings_J1939AutoValuesDescription, "Description");
ZENT_RESOURCESTRING(DlgProjectSettings_OKButton, "OK");
ZENT_RESOURCESTRING(DlgProjectSettings_CancelButton, "Cancel");
ZENT_RESOURCESTRING(DlgProjectSettings_HelpButton, "Help");

namespace WindowTexts {

// "deu" German, anything else English.
void ApplyLanguage(const QString &locale);

} // namespace WindowTexts
