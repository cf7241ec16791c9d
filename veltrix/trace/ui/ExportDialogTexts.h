/*
 * Declares one named record per caption, choice and message of the export dialog, with the English
 * text in place, and the call that selects the language. The names tie this list to the German
 * table: renaming or removing a record here breaks the build there, while a new record compiles
 * without a translation.
 */
#pragma once
// Localized texts of the export dialog (English here, German in ExportDialogTexts.cpp).

#include "common/ZentResourceStrings.h"

// The ampersand marks the next letter as the keyboard mnemonic in Qt control texts, here P. The
// German "&Pfad:" keeps the same letter.
ZENT_RESOURCESTRING(DlgExportData_Caption, "Export Data");
ZENT_RESOURCESTRING(DlgExportData_PathLabel, "&Path:");
ZENT_RESOURCESTRING(DlgExportData_TimeFormatLabel, "Time stamps:");
ZENT_RESOURCESTRING(DlgExportData_DecimalSeparatorLabel, "Decimal Separator:");
ZENT_RESOURCESTRING(DlgExportData_SeparatorAuto, "Auto");
ZENT_RESOURCESTRING(DlgExportData_SeparatorPoint, "Point");
ZENT_RESOURCESTRING(DlgExportData_SeparatorComma, "Comma");
ZENT_RESOURCESTRING(DlgExportData_SeparatorSemicolon, "Semicolon");
ZENT_RESOURCESTRING(DlgExportData_MessagesText, "Text");
ZENT_RESOURCESTRING(DlgExportData_MessagesCSV, "CSV");
ZENT_RESOURCESTRING(DlgExportData_SignalsCSV, "Signals CSV");
ZENT_RESOURCESTRING(DlgExportData_OutputGroupBox, "Output");
ZENT_RESOURCESTRING(DlgExportData_MessagesDataFrames, "Data Frames");
ZENT_RESOURCESTRING(DlgExportData_MessagesRTRFrames, "RTR Frames");
ZENT_RESOURCESTRING(DlgExportData_MessagesErrorFrames, "Error Frames");
ZENT_RESOURCESTRING(DlgExportData_MessagesStatusChanges, "Status Changes");
ZENT_RESOURCESTRING(DlgExportData_MessagesErrorCounters, "Error Counter Changes");
ZENT_RESOURCESTRING(DlgExportData_MessagesEvents, "Events");
ZENT_RESOURCESTRING(DlgExportData_ColumnsGroupBox, "Columns");
ZENT_RESOURCESTRING(DlgExportData_ColumnsButton, "Select...");
ZENT_RESOURCESTRING(DlgExportData_OptionsGroupBox, "Options");
// The mnemonic sits on the u, so it does not collide with the P of the path label.
ZENT_RESOURCESTRING(DlgExportData_OptionTraceHeader, "Incl&ude header");
ZENT_RESOURCESTRING(DlgExportData_OptionOutputVariables, "Output variable values");
ZENT_RESOURCESTRING(DlgExportData_VariablesAlignment, "Alignment:");
// The two inline choices name a place within the line, the two after them give the values rows of
// their own. Keep the four wordings parallel, since they are alternatives under one label.
ZENT_RESOURCESTRING(DlgExportData_VariablesAlignmentInlineBehindData, "Inline behind data");
ZENT_RESOURCESTRING(DlgExportData_VariablesAlignmentInlineEndOfLine, "Inline at end of line");
ZENT_RESOURCESTRING(DlgExportData_VariablesAlignmentSeparateRow, "Separate rows");
ZENT_RESOURCESTRING(DlgExportData_VariablesAlignmentSeparateRowDataAligned, "Separate rows, aligned to data");
ZENT_RESOURCESTRING(DlgExportData_OptionMarkedVariables, "Only marked variables");
ZENT_RESOURCESTRING(DlgExportData_OptionQualifiedNames, "Qualified names");
ZENT_RESOURCESTRING(DlgExportData_OptionColumnHeadings, "Column headings");
ZENT_RESOURCESTRING(DlgExportData_OptionQualifiedSignalNames, "Qualified signal names");
ZENT_RESOURCESTRING(DlgExportData_ColumnSeparatorLabel, "Column Separator:");
ZENT_RESOURCESTRING(DlgExportData_TimeColumnLabel, "Time Column:");
// Means a time column per signal, as the German "Je Signal" says more plainly; the other choice is
// one column shared by the signals.
ZENT_RESOURCESTRING(DlgExportData_TimeColumnIndividual, "Individual");
ZENT_RESOURCESTRING(DlgExportData_TimeColumnCommon, "Common");
// The unit in brackets is part of the text. Relative and differential times come in [ms] and [s],
// while the two absolute choices differ in formatted against raw.
ZENT_RESOURCESTRING(DlgExportData_TimeRelativeMilliseconds, "Relative [ms]");
ZENT_RESOURCESTRING(DlgExportData_TimeRelativeSeconds, "Relative [s]");
ZENT_RESOURCESTRING(DlgExportData_TimeAbsoluteFormatted, "Absolute (formatted)");
ZENT_RESOURCESTRING(DlgExportData_TimeAbsoluteRaw, "Absolute (raw)");
ZENT_RESOURCESTRING(DlgExportData_TimeDifferentialMilliseconds, "Differential [ms]");
ZENT_RESOURCESTRING(DlgExportData_TimeDifferentialSeconds, "Differential [s]");
ZENT_RESOURCESTRING(DlgExportData_DataColumnNotAvailable, "The variable values follow the data, but the data column is not exported.");
// Ends in a colon because the next string completes the sentence. Change or translate the two
// together.
ZENT_RESOURCESTRING(DlgExportData_DataColumnNotLastInLine, "The variable values follow the data, but the data column is not the last column:");
ZENT_RESOURCESTRING(DlgExportData_DataColumnNotLastInLine2, "the columns behind it will not stay aligned.");
ZENT_RESOURCESTRING(DlgExportData_OK, "OK");
ZENT_RESOURCESTRING(DlgExportData_Cancel, "Cancel");
ZENT_RESOURCESTRING(DlgExportData_NotAvailable, "n/a");

namespace ExportDialogTexts {
// Language 7 selects German. It may be called again whenever the language changes.
void ApplyLanguage(int language);
}
