/*
 * Declares the English property texts as resource records that code refers to by address. The row
 * tables in TracerProperties.cpp use them for categories, captions and help, and the German table
 * uses the same addresses as keys, so renaming a record touches those places as well. Most rows
 * take a pair, a Display text for the caption and a Help text for the explanation. A new text
 * needs a German line too.
 */
#pragma once
// Localized texts of the tracer's and the trace manager's property sets (English here,
// German in TracerPropertyTexts.cpp).

#include "common/ZentResourceStrings.h"
// The categories and rows shared with the symbols (J1939, Misc, Data, CAN identifier ...).
#include "veltrix/symbols/SymbolsPropertyTexts.h"

ZENT_RESOURCESTRING(Property_TracerType, "Tracer");
// Used twice by the manager's set, as its name and as its type; a tracer's set uses the tracer's
// description as the name instead.
ZENT_RESOURCESTRING(Property_TraceManagerName, "Trace Manager");
// Rows are grouped under these headings. The J1939 heading is not declared here but shared with
// other property sets.
ZENT_RESOURCESTRING(Property_CategoryGeneral, "General");
ZENT_RESOURCESTRING(Property_CategoryTrace, "Trace");
ZENT_RESOURCESTRING(Property_CategoryPlayback, "Playback");
ZENT_RESOURCESTRING(Property_CategoryVisual, "Visual");
ZENT_RESOURCESTRING(Property_Description_Display, "Description");
ZENT_RESOURCESTRING(Property_TracerDescription_Help, "A description of the trace, saved in the trace file.");
// Its caption, Property_Filter_Display, is a shared text declared elsewhere; only the help is
// specific to tracers.
ZENT_RESOURCESTRING(Property_Filter_Tracer_Help, "The message filter of the frames the tracer records.");
// The project item stores this setting under another name, FirstMsgSetsStartTime.
ZENT_RESOURCESTRING(Property_FirstEntrySetsStartTime_Display, "First entry sets start time");
ZENT_RESOURCESTRING(Property_FirstEntrySetsStartTime_Help, "Relative times count from the first recorded entry, not from the start of recording.");
ZENT_RESOURCESTRING(Property_TimestampFormat_Display, "Time format");
// The order of the wording follows the stored values: 0 relative, 1 absolute, 2 difference.
// Loading the older ShowAbsoluteTime flag relies on the first two.
ZENT_RESOURCESTRING(Property_TimestampFormat_Help, "How the time of a line is shown: relative, absolute or as the difference to the line before.");
ZENT_RESOURCESTRING(Property_BufferSize_Display, "Buffer size");
// The row accepts 1 as its lowest value, and loading a project item ignores a size of 0.
ZENT_RESOURCESTRING(Property_BufferSize_Help, "How many entries a linear or ring buffer holds.");
ZENT_RESOURCESTRING(Property_BufferType_Display, "Buffer type");
// Four kinds for the values 0 to 3, with the file as 3, which is also what an unknown stored type
// becomes.
ZENT_RESOURCESTRING(Property_BufferType_Help, "How the tracer keeps its entries: growing in memory, linear, as a ring or in a file.");
ZENT_RESOURCESTRING(Property_TracePlaybackRepeat_Display, "Repeat");
ZENT_RESOURCESTRING(Property_TracePlaybackRepeat_Help, "Whether playback starts again after the last entry.");
ZENT_RESOURCESTRING(Property_TracePlaybackRepeatCount_Display, "Repeat count");
// Since 0 has a meaning of its own, the row's minimum is 0 and not 1. The project item leaves a
// count of 0 out.
ZENT_RESOURCESTRING(Property_TracePlaybackRepeatCount_Help, "How often playback repeats the trace (0: without end).");
ZENT_RESOURCESTRING(Property_TracePlaybackRepeatPause_Display, "Pause between repeats");
// In milliseconds, unlike the relative time of a trace line, which is given in seconds.
ZENT_RESOURCESTRING(Property_TracePlaybackRepeatPause_Help, "Milliseconds between the end of the trace and its next repeat.");
ZENT_RESOURCESTRING(Property_ShowHexAddresses_Display, "Hexadecimal addresses");
ZENT_RESOURCESTRING(Property_ShowHexAddresses_Help, "Whether J1939 source and destination addresses are shown in hexadecimal.");
ZENT_RESOURCESTRING(Property_ShowHexPGNs_Display, "Hexadecimal PGNs");
ZENT_RESOURCESTRING(Property_ShowHexPGNs_Help, "Whether J1939 parameter group numbers are shown in hexadecimal.");
ZENT_RESOURCESTRING(Property_DefaultBufferType_Display, "Default buffer type");
ZENT_RESOURCESTRING(Property_DefaultBufferType_Help, "The buffer type of new tracers.");
ZENT_RESOURCESTRING(Property_DefaultBufferSize_Display, "Default buffer size");
ZENT_RESOURCESTRING(Property_DefaultBufferSize_Help, "The buffer size of new tracers, in entries.");
ZENT_RESOURCESTRING(Property_DefaultTimestampFormat_Display, "Default time format");
ZENT_RESOURCESTRING(Property_DefaultTimestampFormat_Help, "The time format of new trace windows.");
ZENT_RESOURCESTRING(Property_DefaultDataFormat_Display, "Default data format");
// Three formats for the values 0 to 2. Only the manager's default has a row; a tracer's own data
// format is kept in the project item without one.
ZENT_RESOURCESTRING(Property_DefaultDataFormat_Help, "The data format of new trace windows: hexadecimal, decimal or ASCII.");
// Same caption as the tracer's row, but a record of its own, so either wording can change without
// the other.
ZENT_RESOURCESTRING(Property_DefaultShowHexAddresses_Display, "Hexadecimal addresses");
ZENT_RESOURCESTRING(Property_DefaultShowHexAddresses_Help, "Whether new trace windows show J1939 addresses in hexadecimal.");
ZENT_RESOURCESTRING(Property_DefaultShowHexPGNs_Display, "Hexadecimal PGNs");
ZENT_RESOURCESTRING(Property_DefaultShowHexPGNs_Help, "Whether new trace windows show J1939 parameter group numbers in hexadecimal.");
ZENT_RESOURCESTRING(Property_ShowColCaptions_Display, "Column captions");
ZENT_RESOURCESTRING(Property_ShowColCaptions_Help, "Whether trace windows show the captions of their columns.");
ZENT_RESOURCESTRING(Property_ShowStatusBar_Display, "Status bar");
// Belongs to the ShowStatusBar row although the names of caption and help differ.
ZENT_RESOURCESTRING(Property_ShowTracerStatusBar_Help, "Whether trace windows show their status bar.");
// Lines of a trace in the properties window.
ZENT_RESOURCESTRING(Property_TraceMessageType, "Trace Message");
// For each kind of line the Type text says what it is within a trace, and the Name text is the
// short form.
ZENT_RESOURCESTRING(Property_TraceMessageName, "Message");
ZENT_RESOURCESTRING(Property_TraceEventType, "Trace Event");
ZENT_RESOURCESTRING(Property_TraceEventName, "Event");
ZENT_RESOURCESTRING(Property_TraceCommentType, "Trace Comment");
ZENT_RESOURCESTRING(Property_TraceCommentName, "Comment");
ZENT_RESOURCESTRING(Property_TraceCommandType, "Trace Command");
ZENT_RESOURCESTRING(Property_TraceCommandName, "Command");
ZENT_RESOURCESTRING(Property_Bus_Help, "The bus the entry was recorded on.");
// One caption serves three help texts, for received messages, sent messages and events.
ZENT_RESOURCESTRING(Property_AbsoluteTime_Display, "Absolute time");
ZENT_RESOURCESTRING(Property_AbsoluteTimeRcv_Help, "When the message was received.");
ZENT_RESOURCESTRING(Property_AbsoluteTimeXmt_Help, "When the message was sent.");
ZENT_RESOURCESTRING(Property_AbsoluteTimeEvent_Help, "When the event happened.");
ZENT_RESOURCESTRING(Property_RelativeTime_Display, "Relative time");
ZENT_RESOURCESTRING(Property_RelativeTime_Help, "Seconds since the start of the trace.");
ZENT_RESOURCESTRING(Property_Type_Trace_Help, "The kind of the message.");
ZENT_RESOURCESTRING(Property_TraceIndex_Display, "Index");
ZENT_RESOURCESTRING(Property_TraceIndex_Help, "The running number of the entry.");
ZENT_RESOURCESTRING(Property_CanIdTrace_Help, "The identifier of the message.");
ZENT_RESOURCESTRING(Property_DataLengthTrace_Help, "The number of data bytes.");
ZENT_RESOURCESTRING(Property_DLC_Display, "DLC");
// Kept apart from the number of data bytes because the two can differ: in CAN FD a code of 15
// stands for 64 bytes.
ZENT_RESOURCESTRING(Property_DLC_Help, "The data length code of the frame.");
ZENT_RESOURCESTRING(Property_IsExtended_Display, "Extended identifier");
// A standard CAN identifier has 11 bits.
ZENT_RESOURCESTRING(Property_IsExtended_Help, "Whether the identifier has 29 bits.");
ZENT_RESOURCESTRING(Property_IsRTR_Display, "Remote frame");
ZENT_RESOURCESTRING(Property_IsRTR_Help, "Whether the frame asks for data.");
// Has no caption of its own in this group; Property_Description_Display above is the general one.
ZENT_RESOURCESTRING(Property_Description_Event_Help, "The text of the event.");
ZENT_RESOURCESTRING(Property_CommandText_Display, "Command");
ZENT_RESOURCESTRING(Property_Command_Trace_Help, "The command that was recorded.");
ZENT_RESOURCESTRING(Property_Parameter_Display, "Parameter");
ZENT_RESOURCESTRING(Property_Parameter_Trace_Help, "The parameters of the command.");

namespace TracerPropertyTexts {
// Call it before building a property set, because a set is given its texts as finished strings.
void ApplyLanguage(int language);
} // namespace TracerPropertyTexts
