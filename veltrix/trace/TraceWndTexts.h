/*
 * Declares the trace window and progress texts as resource strings, each with its English default.
 * The names are the keys: code refers to a text by its name, and the German table in
 * TraceWndTexts.cpp refers to it by the address of that object. ApplyLanguage, declared at the
 * end, chooses which wording is in effect and has to be called for German to appear. Renaming a
 * text therefore means changing its row in the German table too.
 */
#pragma once
// Localized texts of the trace window's lines, columns, states and commands (English here,
// German in TraceWndTexts.cpp).

#include "common/ZentResourceStrings.h"

// The default given here is the English wording; a changed meaning needs the German row changed as
// well, since nothing ties the two texts together but the name.
ZENT_RESOURCESTRING(TraceWnd_Caption, "Trace");
ZENT_RESOURCESTRING(TraceWnd_CaptionBus, "Bus");
ZENT_RESOURCESTRING(TraceWnd_CaptionSymbol, "Symbol");
ZENT_RESOURCESTRING(TraceWnd_CaptionRxTx, "Rx/Tx");
ZENT_RESOURCESTRING(TraceWnd_CaptionType, "Type");
ZENT_RESOURCESTRING(TraceWnd_CaptionPriority, "Prio");
ZENT_RESOURCESTRING(TraceWnd_CaptionPGN, "PGN");
ZENT_RESOURCESTRING(TraceWnd_CaptionSA, "SA");
ZENT_RESOURCESTRING(TraceWnd_CaptionDA, "DA");
ZENT_RESOURCESTRING(TraceWnd_CaptionDLC, "DLC");
ZENT_RESOURCESTRING(TraceWnd_CaptionLength, "Length");
// The unit is part of the caption for the relative and differential times, while the absolute time
// has none.
ZENT_RESOURCESTRING(TraceWnd_CaptionTimeRel, "Time [s]");
ZENT_RESOURCESTRING(TraceWnd_CaptionTimeAbs, "Time");
ZENT_RESOURCESTRING(TraceWnd_CaptionTimeDiff, "Diff. [s]");
ZENT_RESOURCESTRING(TraceWnd_CaptionIDHex, "ID (hex)");
ZENT_RESOURCESTRING(TraceWnd_CaptionIDDec, "ID (dec)");
ZENT_RESOURCESTRING(TraceWnd_CaptionDataHex, "Data (hex)");
ZENT_RESOURCESTRING(TraceWnd_CaptionDataDec, "Data (dec)");
ZENT_RESOURCESTRING(TraceWnd_CaptionDataASCII, "Data (ASCII)");
ZENT_RESOURCESTRING(TraceWnd_TypeError, "Error");
// Shortened in both languages, as are the priority and difference captions.
ZENT_RESOURCESTRING(TraceWnd_TypeErrorCounter, "Err.Counter");
ZENT_RESOURCESTRING(TraceWnd_TypeEvent, "Event");
ZENT_RESOURCESTRING(TraceWnd_TypeStatus, "Status");
ZENT_RESOURCESTRING(TraceWnd_TypeRTR, "RTR");
ZENT_RESOURCESTRING(TraceWnd_TypeWarning, "Warning");
ZENT_RESOURCESTRING(TraceWnd_CommandPrint, "Print");
ZENT_RESOURCESTRING(TraceWnd_CommandExecute, "Execute");
// Takes one unsigned value, as does the error count below; a signed or 64-bit argument does not
// fit %u.
ZENT_RESOURCESTRING(TraceWnd_Total, "Total: %u");
ZENT_RESOURCESTRING(TraceWnd_ErrorsFmt, "Errors: %u");
// Two signed integers, the current cycle first and the total second. A translation has to keep
// this order, because plain %d placeholders are filled from left to right.
ZENT_RESOURCESTRING(TraceWnd_PlaybackRepeatCycle, "Cycle %d of %d");
ZENT_RESOURCESTRING(TraceWnd_Stopped, "Stopped");
ZENT_RESOURCESTRING(TraceWnd_Paused, "Paused");
// The started state reads "Recording", so the wording differs from the name here.
ZENT_RESOURCESTRING(TraceWnd_Started, "Recording");
ZENT_RESOURCESTRING(TraceWnd_Loading, "Loading");
ZENT_RESOURCESTRING(TraceWnd_Saving, "Saving");
ZENT_RESOURCESTRING(TraceWnd_Playing, "Playing");
ZENT_RESOURCESTRING(TraceWnd_PlaybackPaused, "Playback paused");
// Names a running operation, while TraceWnd_Sort and its like name commands. German uses
// "Sortieren" for both, yet they stay separate strings because English needs two words.
ZENT_RESOURCESTRING(TraceWnd_Filtering, "Filtering");
ZENT_RESOURCESTRING(TraceWnd_Sorting, "Sorting");
ZENT_RESOURCESTRING(TraceWnd_Exporting, "Exporting");
// This and the next three texts name the buffer types that the tracer knows as btDynamic,
// btLinear, btRing and btFile.
ZENT_RESOURCESTRING(TraceWnd_TraceDynamic, "Dynamic");
ZENT_RESOURCESTRING(TraceWnd_TraceLinear, "Linear");
ZENT_RESOURCESTRING(TraceWnd_TraceRing, "Ring");
ZENT_RESOURCESTRING(TraceWnd_TraceFile, "File");
ZENT_RESOURCESTRING(TraceWnd_BufferTypeHint, "Buffer type");
ZENT_RESOURCESTRING(TraceWnd_InvalidData, "The trace cannot be shown: the document has no tracer.");
ZENT_RESOURCESTRING(TraceWnd_SearchTextNotFound, "The search text was not found.");
ZENT_RESOURCESTRING(TraceWnd_HexView, "Hex view");
ZENT_RESOURCESTRING(TraceWnd_FilterNone, "(no filter)");
ZENT_RESOURCESTRING(TraceWnd_IDFormat, "ID format");
ZENT_RESOURCESTRING(TraceWnd_LengthValue, "Length value");
ZENT_RESOURCESTRING(TraceWnd_PGNFormat, "PGN format");
ZENT_RESOURCESTRING(TraceWnd_AddressFormat, "Address format");
ZENT_RESOURCESTRING(TraceWnd_Start, "Start");
ZENT_RESOURCESTRING(TraceWnd_Pause, "Pause");
ZENT_RESOURCESTRING(TraceWnd_Stop, "Stop");
ZENT_RESOURCESTRING(TraceWnd_Play, "Play");
ZENT_RESOURCESTRING(TraceWnd_Repeat, "Repeat");
ZENT_RESOURCESTRING(TraceWnd_Sort, "Sort");
ZENT_RESOURCESTRING(TraceWnd_AutoScroll, "Auto scroll");
ZENT_RESOURCESTRING(TraceWnd_DescriptionLabel, "Description:");
// Contains HTML markup, so it has to be shown where rich text is understood; as plain text the
// tags would be visible. The German row carries the same tags.
ZENT_RESOURCESTRING(TraceWnd_WarningText,
                    "<b>Attention:</b> This Tracer uses the File buffer type. Pressing Start will overwrite the contents of the file.");
ZENT_RESOURCESTRING(TraceWnd_WarningHide, "Hide");
ZENT_RESOURCESTRING(TraceWnd_WarningHidePermanently, "Do not show again");
ZENT_RESOURCESTRING(TraceWnd_FindCaption, "Find");
ZENT_RESOURCESTRING(TraceWnd_FindWhat, "Find what:");
ZENT_RESOURCESTRING(TraceWnd_FindMatchCase, "Match case");
ZENT_RESOURCESTRING(TraceWnd_FindNext, "Find next");
ZENT_RESOURCESTRING(TraceWnd_FindClose, "Close");
ZENT_RESOURCESTRING(TraceWnd_HexSaveToFile, "Save to File...");
ZENT_RESOURCESTRING(TraceWnd_HexBytesPerRow, "Bytes per row");
ZENT_RESOURCESTRING(TraceWnd_HexBytesPerColumn, "Bytes per column");
// In a Qt file dialog filter the part in parentheses is the pattern, so a translation changes the
// words and keeps "(*)".
ZENT_RESOURCESTRING(TraceWnd_HexAllFiles, "All files (*)");
ZENT_RESOURCESTRING(TraceWnd_FindInPlotter, "Find Timestamp in Plotter");
ZENT_RESOURCESTRING(TraceWnd_InspectVariables, "Inspect Variables");
ZENT_RESOURCESTRING(TraceWnd_Copy, "Copy");
ZENT_RESOURCESTRING(TraceWnd_ClearAll, "Clear All");
ZENT_RESOURCESTRING(TraceWnd_ShowHexData, "Show hex data in Pause and Stop modes");
ZENT_RESOURCESTRING(TraceWnd_EditDescription, "Edit Description");
ZENT_RESOURCESTRING(TraceWnd_ApplyFilter, "Apply Filter");
ZENT_RESOURCESTRING(TraceWnd_ApplyFilterHint, "Copies the messages the filter passes into a new trace");
ZENT_RESOURCESTRING(TraceWnd_EditFilter, "Edit Filter");
ZENT_RESOURCESTRING(TraceWnd_AddFilter, "Add Filter");
ZENT_RESOURCESTRING(TraceWnd_StartAll, "Start All Tracers");
ZENT_RESOURCESTRING(TraceWnd_PauseAll, "Pause All Tracers");
ZENT_RESOURCESTRING(TraceWnd_StopAll, "Stop All Tracers");
ZENT_RESOURCESTRING(TraceWnd_TimestampFormat, "Timestamp Format");
ZENT_RESOURCESTRING(TraceWnd_TimeRelative, "Relative");
ZENT_RESOURCESTRING(TraceWnd_TimeAbsolute, "Absolute");
ZENT_RESOURCESTRING(TraceWnd_TimeDifferential, "Differential");
ZENT_RESOURCESTRING(TraceWnd_CancelFullScreen, "Cancel Full Screen");
ZENT_RESOURCESTRING(TraceWnd_Properties, "Properties");
ZENT_RESOURCESTRING(TraceWnd_SaveAs, "Save As...");
// The progress texts repeat words of the window states, such as "Loading", but are strings of
// their own with their own German rows, so one can be reworded without the other.
ZENT_RESOURCESTRING(Progress_Caption, "Progress");
ZENT_RESOURCESTRING(Progress_Abort, "Abort the operation");
ZENT_RESOURCESTRING(Progress_Loading, "Loading");
ZENT_RESOURCESTRING(Progress_Saving, "Saving");
ZENT_RESOURCESTRING(Progress_Filtering, "Filtering");
ZENT_RESOURCESTRING(Progress_Sorting, "Sorting");
ZENT_RESOURCESTRING(Progress_Exporting, "Exporting");

namespace TraceWndTexts {
// Registers the texts (once) and applies German (7) or English (any other).
void ApplyLanguage(int language);
}
