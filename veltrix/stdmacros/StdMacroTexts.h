// The texts of standard macros: compile errors, the interpreter's status
// lines, the macro files' messages and the status window, as resource strings
// with built-in English and German texts.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

namespace StdMacro {
// The declaration is enough for the reference parameter of FormatMacroError; the source file
// includes the full type.
struct TMacroErrorInfo;
}

// Compile errors.
ZENT_RESOURCESTRING(Macro_CompileErrorFmt, "Error %d: %s");
// Used for error 201 when the compiler does not say which value is missing; the next text is used
// when it does.
ZENT_RESOURCESTRING(Macro_ErrMissingValue, "A value is missing.");
// The placeholder takes one of the three words below or, if the key is not known, the key itself.
// The German text, "Es fehlt: %s.", avoids an article, so nouns of any gender fit.
ZENT_RESOURCESTRING(Macro_ErrMissingValueFmt, "The %s is missing.");
// These words stand in the middle of the English sentence and therefore begin in lower case: "The
// wait time is missing."
ZENT_RESOURCESTRING(Macro_MissingBus, "bus");
ZENT_RESOURCESTRING(Macro_MissingWaitTime, "wait time");
ZENT_RESOURCESTRING(Macro_MissingIDSymbol, "identifier or symbol");
ZENT_RESOURCESTRING(Macro_ErrUnknownKeyword, "This word is no command.");
ZENT_RESOURCESTRING(Macro_ErrNoSymbolsAvailable, "No symbols are assigned to the bus.");
ZENT_RESOURCESTRING(Macro_ErrBadBoolArgument, "\"true\" or \"false\" expected.");
ZENT_RESOURCESTRING(Macro_ErrNoIfAllowed, "\"if\" cannot follow \"if\".");
ZENT_RESOURCESTRING(Macro_ErrUnknownLabel, "The label is not defined.");
// The highest version is written out in the text. A change of the limit has to be made here, in
// the German table and, if new documents are to use it, in TMacro::NewDocumentHead, which writes
// FormatVersion=6.0.
ZENT_RESOURCESTRING(Macro_ErrFormatVersionNotSupported, "This format version is not supported (6.0 at most).");
// Error 208; strUser supplies the name between the quotes.
ZENT_RESOURCESTRING(Macro_ErrTooManyArgumentsFmt, "Too many arguments for \"%s\".");
ZENT_RESOURCESTRING(Macro_ErrInvalidValue, "Invalid value.");
ZENT_RESOURCESTRING(Macro_ErrValueTooLong, "The value is too long.");
ZENT_RESOURCESTRING(Macro_ErrStringNotTerminated, "The text has no closing quote.");
ZENT_RESOURCESTRING(Macro_ErrByteValueTooLarge, "A byte value cannot be above 255.");
ZENT_RESOURCESTRING(Macro_ErrBadStringLength, "The text length differs from the data length.");
ZENT_RESOURCESTRING(Macro_ErrTooManyDigits, "The value has more digits than the data length holds.");
// Four bytes are 32 bits, so 4294967295 is the largest unsigned value that fits.
ZENT_RESOURCESTRING(Macro_ErrDecimalDataTooLong, "A decimal data value can fill 4 bytes at most.");
ZENT_RESOURCESTRING(Macro_ErrBadBinaryValue, "Bad binary value.");
ZENT_RESOURCESTRING(Macro_ErrBadRawCharacter, "Bad character in a raw value.");
// Speaks of classical CAN, where a frame carries at most 8 data bytes; CAN FD lengths have a
// message of their own below.
ZENT_RESOURCESTRING(Macro_ErrDLCTooLarge, "The data length code cannot be above 8.");
ZENT_RESOURCESTRING(Macro_ErrInvalidDataLength, "Invalid data length.");
ZENT_RESOURCESTRING(Macro_ErrInvalidFDDataLength, "Invalid CAN FD data length.");
ZENT_RESOURCESTRING(Macro_ErrUnknownSymbol, "There is no such symbol.");
ZENT_RESOURCESTRING(Macro_ErrUnknownMultiplexer, "There is no such multiplexer.");
ZENT_RESOURCESTRING(Macro_ErrUnknownSignal, "There is no such signal.");
ZENT_RESOURCESTRING(Macro_ErrInvalidBus, "The bus number cannot be above 16.");
ZENT_RESOURCESTRING(Macro_ErrUnknownConnection, "There is no connection of that name.");
ZENT_RESOURCESTRING(Macro_ErrNoSpecificBus, "A symbol needs a specific bus.");
// Error 253, the one number for which TMacro::Parse tries to supply the missing piece, a bus,
// before it reports anything.
ZENT_RESOURCESTRING(Macro_ErrNoDefaultBus, "A macro of a format version below 5.0 needs a default bus (\"Bus=\").");
// Takes a string, two integers and a string, in this order. It is the only text here without a
// German entry, since it contains nothing to translate.
ZENT_RESOURCESTRING(Macro_ErrorAtFmt, "%s(%d, %d): %s");

// Status lines of a run.
ZENT_RESOURCESTRING(Macro_NoBusEnabled, "No connection is enabled.");
ZENT_RESOURCESTRING(Macro_DefaultBusNotFoundFmt, "There is no connection on the default bus %d.");
// Worded like Macro_BusNotEnabledFmt but kept as a separate record, so the two can be changed
// independently.
ZENT_RESOURCESTRING(Macro_DefaultBusNotEnabledFmt, "The connection on bus %d is not enabled.");
ZENT_RESOURCESTRING(Macro_UsingBusFmt, "Using bus %d");
ZENT_RESOURCESTRING(Macro_StartTimeFmt, "Started at %s");
ZENT_RESOURCESTRING(Macro_InvalidOpcode, "Invalid instruction; the macro ends.");
ZENT_RESOURCESTRING(Macro_SendingFmt, "Sending %s on bus %d");
// The variants for any bus have no placeholder for a bus number, so they take one argument less
// than their counterparts.
ZENT_RESOURCESTRING(Macro_SendingAnyBusFmt, "Sending %s on every bus");
ZENT_RESOURCESTRING(Macro_BusNotFoundFmt, "There is no connection on bus %d.");
ZENT_RESOURCESTRING(Macro_BusNotEnabledFmt, "The connection on bus %d is not enabled.");
ZENT_RESOURCESTRING(Macro_SendFailed, "Sending failed; the macro ends.");
ZENT_RESOURCESTRING(Macro_Waiting, "Waiting");
ZENT_RESOURCESTRING(Macro_WaitingForKeyFmt, "Waiting %d ms for a key...");
ZENT_RESOURCESTRING(Macro_WaitingForKeyInfinite, "Waiting for a key...");
ZENT_RESOURCESTRING(Macro_Confirm, "Done");
ZENT_RESOURCESTRING(Macro_ConfirmBusFmt, "Done (bus %d)");
ZENT_RESOURCESTRING(Macro_StackOverflow, "Too many nested calls; the macro ends.");
ZENT_RESOURCESTRING(Macro_StackEmpty, "Return without call; the macro ends.");
ZENT_RESOURCESTRING(Macro_RepeatingMacro, "Repeating the macro");
ZENT_RESOURCESTRING(Macro_CheckDataTrue, "Data check: true");
ZENT_RESOURCESTRING(Macro_CheckDataFalse, "Data check: false");
ZENT_RESOURCESTRING(Macro_IncreaseSignalFmt, "Signal %s increased by %d");
ZENT_RESOURCESTRING(Macro_DecreaseSignalFmt, "Signal %s decreased by %d");
// The value is a string, so the caller formats it first; the two texts above take the amount as an
// integer.
ZENT_RESOURCESTRING(Macro_SetSignalFmt, "Signal %s = %s");
// The waiting texts for messages come in groups of four: with or without a time limit, and with or
// without a bus. Each combination needs its own argument list, here the time and then the bus: 500
// and 2 give "Waiting 500 ms for a message on bus 2..."
ZENT_RESOURCESTRING(Macro_WaitingForNextMsgFmt, "Waiting %d ms for a message on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForNextMsgAnyBusFmt, "Waiting %d ms for a message...");
ZENT_RESOURCESTRING(Macro_WaitingForNextMsgInfiniteFmt, "Waiting for a message on bus %d...");
// Without time and bus nothing is left to fill in, hence no Fmt in the name.
ZENT_RESOURCESTRING(Macro_WaitingForNextMsgInfiniteAnyBus, "Waiting for a message...");
// The order is time, identifier, bus. A variant that drops one keeps the order of the rest, so the
// one without a limit takes the identifier first.
ZENT_RESOURCESTRING(Macro_WaitingForIDFmt, "Waiting %d ms for %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForIDAnyBusFmt, "Waiting %d ms for %s...");
ZENT_RESOURCESTRING(Macro_WaitingForIDInfiniteFmt, "Waiting for %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForIDInfiniteAnyBusFmt, "Waiting for %s...");
// A remote frame requests data and carries none, so it is worded apart from the waits for data
// further down.
ZENT_RESOURCESTRING(Macro_WaitingForRTRFmt, "Waiting %d ms for remote frame %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForRTRAnyBusFmt, "Waiting %d ms for remote frame %s...");
ZENT_RESOURCESTRING(Macro_WaitingForRTRInfiniteFmt, "Waiting for remote frame %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForRTRInfiniteAnyBusFmt, "Waiting for remote frame %s...");
ZENT_RESOURCESTRING(Macro_WaitingForSpecMsgFmt, "Waiting %d ms for data of %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForSpecMsgAnyBusFmt, "Waiting %d ms for data of %s...");
ZENT_RESOURCESTRING(Macro_WaitingForSpecMsgInfiniteFmt, "Waiting for data of %s on bus %d...");
ZENT_RESOURCESTRING(Macro_WaitingForSpecMsgInfiniteAnyBusFmt, "Waiting for data of %s...");
ZENT_RESOURCESTRING(Macro_Ready, "Ready");
ZENT_RESOURCESTRING(Macro_Stopped, "Macro stopped");

// Macro files and the status window.
ZENT_RESOURCESTRING(Macro_MacroError, "The macro contains an error:");
// The first string is the compiled macro, the second the reason in brackets. The message announces
// a fallback to the source, not the end of the work.
ZENT_RESOURCESTRING(Macro_DamagedCompiledFileFmt, "The compiled macro %s is damaged (%s); the source is compiled.");
ZENT_RESOURCESTRING(Macro_CannotWriteCompiledFileFmt, "The compiled macro %s could not be written (%s); the macro is compiled from its source again next time.");
// The units differ: the size is given in bytes, the limit in MiB. A limit of 1048576 bytes has to
// be passed as 1.
ZENT_RESOURCESTRING(Macro_FileTooLargeFmt, "The file %s (%d bytes) is larger than the %d MiB a macro file may have.");
ZENT_RESOURCESTRING(MacStat_Caption, "Macro status");
// The ampersand marks the following letter as the keyboard shortcut; the German text marks an A as
// well.
ZENT_RESOURCESTRING(MacStat_ClearAllCommand, "Clear &All");
// TMacro passes this as the title of a warning and the next text as its body; the two texts after
// them form a pair in the same way.
ZENT_RESOURCESTRING(Macro_NoProject, "No project is open.");
ZENT_RESOURCESTRING(Macro_CreateProjectAndConnectionBeforeApplyingMacro, "Create a project with a connection before you compile this macro: it names no bus.");
// Parse shows this pair when a project is open but its connection count is 0.
ZENT_RESOURCESTRING(Macro_NoConnection, "The project has no connection.");
ZENT_RESOURCESTRING(Macro_AddConnectionBeforeApplyingMacro, "Add a connection before you compile this macro: it names no bus.");

// Trace steps of a run.
ZENT_RESOURCESTRING(Macro_TracerStartedFmt, "Tracer %s started");
ZENT_RESOURCESTRING(Macro_TracerContinuedFmt, "Tracer %s continued");
ZENT_RESOURCESTRING(Macro_TracerPausedFmt, "Tracer %s paused");
ZENT_RESOURCESTRING(Macro_TracerStoppedFmt, "Tracer %s stopped");
ZENT_RESOURCESTRING(Macro_TracerPlayedOnceFmt, "Tracer %s plays once");
// Takes the tracer first and the count second; the next text serves playing without a count.
ZENT_RESOURCESTRING(Macro_TracerPlayedRepeatedlyWithCountFmt, "Tracer %s plays %d times");
ZENT_RESOURCESTRING(Macro_TracerPlayedRepeatedlyFmt, "Tracer %s plays repeatedly");
ZENT_RESOURCESTRING(Macro_TraceFileOpenedFmt, "Trace %s opened");
ZENT_RESOURCESTRING(Macro_TraceFileNotFoundFmt, "There is no trace %s.");
// Here the trace is still saved, only elsewhere; the next text is for the case where no folder
// remains at all.
ZENT_RESOURCESTRING(Macro_SaveTraceInvalidPathFmt, "The folder %s does not exist; the trace is saved in the project folder.");
ZENT_RESOURCESTRING(Macro_CannotSaveTraceFmt, "The trace %s cannot be saved: there is no folder to save it in.");
ZENT_RESOURCESTRING(Macro_SavingTraceFmt, "Saving the trace as %s");
ZENT_RESOURCESTRING(Macro_ErrorSavingTraceFmt, "The trace could not be saved as %s.");

// Adding a macro file to the project.
ZENT_RESOURCESTRING(Macro_MacroAction_Title, "What should happen with this macro file?");
ZENT_RESOURCESTRING(Macro_MacroAction_Text, "The file lies outside the folder of the open project.");
// The wording matches maCopyToProject in StdMacroApply, where the document is saved into the
// folder and that copy is added.
ZENT_RESOURCESTRING(Macro_MacroAction_CopyFileButton, "Copy it into the project folder and add the copy to the project");
// The wording matches maAddToProject, which leaves the file in place and adds its present path.
ZENT_RESOURCESTRING(Macro_MacroAction_AddFileButton, "Add the file to the project where it is");
ZENT_RESOURCESTRING(Macro_MacroAction_Cancel, "Cancel");

namespace StdMacroTexts {
// Switches the texts to German for "deu", else back to English.
void ApplyLanguage(const QString &locale);
// The message of an error number in Macro_CompileErrorFmt; false (text
// empty) for a number without one.
bool FormatMacroError(StdMacro::TMacroErrorInfo &err);
} // namespace StdMacroTexts
