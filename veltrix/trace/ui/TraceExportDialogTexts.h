/*
 * Declares the resource strings of the old-style export dialog with their English texts. The
 * dialog fetches them through ZentGetResourceString while it builds its widgets, so ApplyLanguage
 * has to run before the dialog is constructed to affect those labels. The order of the
 * declarations has no meaning; the tables and item lists in the dialog decide which value a text
 * stands for.
 */
#pragma once
// Localized texts of the old-style trace export dialog (English here, German in the .cpp).

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgTraceExport_Caption, "Export Trace Data");
// In Qt an ampersand underlines the next letter and makes it the Alt shortcut. The letters marked
// in these English texts all differ, so a new one should avoid P, H, S, X, U, V, W, C and K.
ZENT_RESOURCESTRING(DlgTraceExport_PathLabel, "&Path:");
ZENT_RESOURCESTRING(DlgTraceExport_TextPage, "Text");
ZENT_RESOURCESTRING(DlgTraceExport_CSVPage, "CSV");
ZENT_RESOURCESTRING(DlgTraceExport_WriteAsGroupBox, "Write As");
ZENT_RESOURCESTRING(DlgTraceExport_WriteAsHex, "&Hex");
ZENT_RESOURCESTRING(DlgTraceExport_WriteAsSym, "&Symbolic");
ZENT_RESOURCESTRING(DlgTraceExport_WriteAsHexSym, "He&x + symbolic");
ZENT_RESOURCESTRING(DlgTraceExport_OptionsGroupBox, "Options");
ZENT_RESOURCESTRING(DlgTraceExport_OptionTraceHeader, "Incl&ude header");
ZENT_RESOURCESTRING(DlgTraceExport_OptionSameRow, "All &variables in same row");
// Shown indented below the same-row option, as it is enabled only with that option and a symbolic
// layout.
ZENT_RESOURCESTRING(DlgTraceExport_OptionNewLine, "Ne&w Line after Multiplexer");
ZENT_RESOURCESTRING(DlgTraceExport_OptionSameCol, "All variables in same &column");
ZENT_RESOURCESTRING(DlgTraceExport_OptionMarkedVars, "Only mar&ked variables");
ZENT_RESOURCESTRING(DlgTraceExport_TimestampsLabel, "Time stamps:");
ZENT_RESOURCESTRING(DlgTraceExport_TimeRelativeMilliseconds, "Relative [ms]");
ZENT_RESOURCESTRING(DlgTraceExport_TimeRelativeSeconds, "Relative [s]");
ZENT_RESOURCESTRING(DlgTraceExport_TimeAbsoluteFormatted, "Absolute (formatted)");
ZENT_RESOURCESTRING(DlgTraceExport_TimeAbsoluteRaw, "Absolute (raw)");
ZENT_RESOURCESTRING(DlgTraceExport_TimeDifferentialMilliseconds, "Differential [ms]");
ZENT_RESOURCESTRING(DlgTraceExport_TimeDifferentialSeconds, "Differential [s]");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnsGroupBox, "Columns");
// This text and the next three label bits 0 to 3 on both the hex and the symbolic column page, so
// a change shows on both.
ZENT_RESOURCESTRING(DlgTraceExport_ColumnNumber, "Number of message");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnTime, "Time / Time offset");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnBus, "Bus");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnEvent, "Type of event");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnHexId, "Message ID");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnHexLength, "Data Length Code");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnHexData, "Message data");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnSymMsgName, "Symbol / ID");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnSymMux, "Multiplexer / DLC");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnSymVar, "Variables / Data");
ZENT_RESOURCESTRING(DlgTraceExport_DecimalSeparatorLabel, "Decimal Separator:");
// Used as the first item of both separator lists.
ZENT_RESOURCESTRING(DlgTraceExport_SeparatorAuto, "Auto");
ZENT_RESOURCESTRING(DlgTraceExport_SeparatorPoint, "Point");
// Also shared by both lists, so the wording must suit a decimal as well as a column separator.
ZENT_RESOURCESTRING(DlgTraceExport_SeparatorComma, "Comma");
ZENT_RESOURCESTRING(DlgTraceExport_ColumnSeparatorLabel, "Column Separator:");
ZENT_RESOURCESTRING(DlgTraceExport_SeparatorSemicolon, "Semicolon");
ZENT_RESOURCESTRING(DlgTraceExport_TimeColumnLabel, "Time Column:");
ZENT_RESOURCESTRING(DlgTraceExport_TimeColumnIndividual, "Individual");
ZENT_RESOURCESTRING(DlgTraceExport_TimeColumnCommon, "Common");

namespace TraceExportDialogTexts {
// Can be called repeatedly; registration of the German table happens on the first call only.
void ApplyLanguage(int language);
}
