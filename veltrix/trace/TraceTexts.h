#pragma once
// Localized texts of the tracer core (English here, German in localization/Tracer).

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(CanLog_ErrorInLineFmt, "Error in line %d");
ZENT_RESOURCESTRING(CanLog_ErrorInLineFmt2, "Error in line %d: %s");
ZENT_RESOURCESTRING(CanLog_FileErrorFmt, "%s, line %d, byte offset %u: %s");
ZENT_RESOURCESTRING(CanLog_InvalidFileFormat, "The file format is not supported (version 2.2 or higher).");
ZENT_RESOURCESTRING(CanLog_NoColumnsError, "The file names no columns.");
ZENT_RESOURCESTRING(CanLog_MissingDataLengthColumn, "The file has neither a data length nor a DLC column.");
ZENT_RESOURCESTRING(CanLog_InvalidVersion20Columns, "A version 2.0 file cannot have a bus or reserved column.");
ZENT_RESOURCESTRING(CanLog_LoadErrorFmt, "Error loading the trace file %s.");
ZENT_RESOURCESTRING(CanLog_SaveErrorFmt, "The trace file %s could not be saved: %s");
ZENT_RESOURCESTRING(CanLog_SaveAbortedFmt, "Saving %s was stopped; the file was left unchanged.");
ZENT_RESOURCESTRING(CanLog_OutOfMemoryFmt, "Memory ran out while reading %s; the entries read so far are kept.");
ZENT_RESOURCESTRING(CanLog_SkippedLinesFmt, "%d lines of %s could not be read and were skipped.");
ZENT_RESOURCESTRING(CanLog_SkippedOneLineFmt, "1 line of %s could not be read and was skipped.");
ZENT_RESOURCESTRING(CanLog_AscSkippedFmt, "%d lines of %s were not imported:");
ZENT_RESOURCESTRING(CanLog_AscSkippedOneFmt, "1 line of %s was not imported:");
ZENT_RESOURCESTRING(CanLog_AscSkippedRemoteFmt, "%d remote frames (only data frames are imported)");
ZENT_RESOURCESTRING(CanLog_AscSkippedFDFmt, "%d CAN FD frames (only classic frames are imported)");
ZENT_RESOURCESTRING(CanLog_AscSkippedErrorFramesFmt, "%d error frames");
ZENT_RESOURCESTRING(CanLog_AscSkippedUnreadableFmt, "%d frame lines that could not be read, the first: %s");
ZENT_RESOURCESTRING(CanLog_AscUnreadableTime, "the time is no number");
ZENT_RESOURCESTRING(CanLog_AscUnreadableIdentifier, "the identifier is no number and no symbol of the bus");
ZENT_RESOURCESTRING(CanLog_AscMissingFields, "the direction or the frame kind is missing");
ZENT_RESOURCESTRING(CanLog_AscUnreadableLength, "the length is above 15");
ZENT_RESOURCESTRING(CanLog_AscUnreadableDataByte, "a data byte is above 255");
ZENT_RESOURCESTRING(CanLog_LineTooLong, "The line is longer than 64 KiB.");
ZENT_RESOURCESTRING(CanLog_BinaryData, "The line holds binary data.");
ZENT_RESOURCESTRING(CanLog_ParseErrorFmt, "Parse error in line %d: %s");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidCommand, "Invalid command");
ZENT_RESOURCESTRING(CanLog_ParseErrorTooFewLineParameters, "Too few line parameters");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidNumber, "Invalid number");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidTimestampFormat, "Invalid timestamp format");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidTimestampValue, "Invalid timestamp value");
ZENT_RESOURCESTRING(CanLog_ParseErrorUnknownType, "Unknown type");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidBusValue, "Invalid bus value");
ZENT_RESOURCESTRING(CanLog_ParseErrorBusValueRangeFmt, "Bus value %d not within range");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidIDHexValue, "Invalid ID hex value");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidDataLengthValue, "Invalid data length value");
ZENT_RESOURCESTRING(CanLog_ParseErrorLengthNotPossible, "The frame kind cannot hold this length");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidDataByteValue, "Invalid data byte value");
ZENT_RESOURCESTRING(CanLog_ParseErrorDataByteRangeFmt, "Data byte value %sh not within range");
ZENT_RESOURCESTRING(CanLog_ParseErrorInvalidDataByteHexValue, "Invalid data byte hex value");
ZENT_RESOURCESTRING(CanLog_HardwarePlugOut, "Hardware unplugged");
ZENT_RESOURCESTRING(CanLog_HardwarePlugIn, "Hardware plugged in");
ZENT_RESOURCESTRING(CanLog_ParameterChanged, "Parameter changed");

// Texts of the tracer and the trace manager.
ZENT_RESOURCESTRING(Tracer_OutOfMemory, "The trace buffer ran out of memory; recording was stopped.");
ZENT_RESOURCESTRING(Tracer_TraceBufferFull, "The trace buffer is full; recording was stopped.");
ZENT_RESOURCESTRING(Tracer_CreateFileError, "The trace file could not be created.");
ZENT_RESOURCESTRING(Tracer_CreateFileErrorFmt, "The trace file %s could not be created: %s");
ZENT_RESOURCESTRING(Tracer_WriteFileErrorFmt, "Writing the trace file %s failed: %s");
ZENT_RESOURCESTRING(Tracer_WriterFellBehindFmt, "The disk fell behind recording %s %d times; recording waited for it, no entry was lost.");
ZENT_RESOURCESTRING(Tracer_BackupError, "The backup of the trace file could not be made.");
ZENT_RESOURCESTRING(Tracer_OverwriteFile, "Overwrite the trace file?");
ZENT_RESOURCESTRING(Tracer_YesOverwrite, "Yes, overwrite the file");
ZENT_RESOURCESTRING(Tracer_NoStartDynamic, "No, record into a dynamic buffer");
ZENT_RESOURCESTRING(Tracer_NoStartLinear, "No, record into a linear buffer");
ZENT_RESOURCESTRING(Tracer_NoStartRing, "No, record into a ring buffer");
ZENT_RESOURCESTRING(Tracer_NoStartNew, "No, start a new trace");
ZENT_RESOURCESTRING(Tracer_ProjectHasNoActiveConnections, "The project has no active connections; playback sends nothing.");
ZENT_RESOURCESTRING(Tracer_PlaybackOpenErrorFmt, "The trace file %s could not be opened for playback: %s");
ZENT_RESOURCESTRING(Tracer_OperationAbortedFmt, "The operation on %s was stopped.");
ZENT_RESOURCESTRING(Tracer_SaveWhileImportingFmt, "The trace cannot be saved to %s: it is still being imported.");
ZENT_RESOURCESTRING(Tracer_SaveWhileLoadingFmt, "The trace cannot be saved to %s: it is still being loaded.");
ZENT_RESOURCESTRING(Tracer_SaveWhileBusyFmt, "The trace cannot be saved to %s: another operation on it is still running.");

namespace TraceTexts {
// German (7) from localization/Tracer, else English.
void ApplyLanguage(int language);
}
