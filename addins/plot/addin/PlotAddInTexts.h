/*
 * Holds the English wording of the add-in's texts, each under an identifier that code passes to
 * ZentGetResourceString to get the wording to show. The identifiers' prefixes group them by use:
 * add-in commands and documents, plotter menus and hints, and the annotation, signal and about
 * dialogs. PlotAddInTexts.cpp lists the records and switches their language through the functions
 * at the end.
 */
#pragma once
// The plotter add-in's user-visible texts (German in
// ":/ZENTLOCALIZATION/PlotAddIn").

#include "common/ZentResourceStrings.h"

namespace plotaddin {

ZENT_RESOURCESTRING(AddIn_WrongVeltrixVersion, "This Plotter Add-in requires Veltrix version 6.");
// The command texts are fields separated by pipes, with an empty first field: a caption with its
// access key, the plain caption and a longer description. A translation has to keep the pipes and
// the order of the fields.
ZENT_RESOURCESTRING(AddIn_CmdPlotterShowInfo, "|&Plotter|Plotter|Opens a new Plotter window");
ZENT_RESOURCESTRING(AddIn_CmdPlotterStartInfo, "|&Start Logging|Start Logging|Starts Logging in the currently active Plotter");
ZENT_RESOURCESTRING(AddIn_CmdPlotterStopInfo, "|S&top Logging|Stop Logging|Stops Logging in the currently active Plotter");
ZENT_RESOURCESTRING(AddIn_CmdPlotterImportInfo,
                    "|&Import from Tracer|Import from Tracer|Imports Plotter channel data from Tracers or Trace files");
ZENT_RESOURCESTRING(AddIn_DocNewName, "Plotter file");
// The document filters carry the pattern in parentheses, unlike Plotter_CSVFilter and
// Plotter_SaveFilter, which separate description and pattern by pipes. The two forms are not
// interchangeable.
ZENT_RESOURCESTRING(AddIn_DocOpenFilter, "Plotter files (*.plt)");
ZENT_RESOURCESTRING(AddIn_DocSaveFilter, "Plotter file (*.plt)");
ZENT_RESOURCESTRING(AddIn_DocDescription, "Creates a Plotter file.");
ZENT_RESOURCESTRING(Commands_NoSignalsFound, "No signals found!");
// In the texts ending in Fmt, %s is filled in at run time, here with the channel's name. A
// translation must keep the placeholder.
ZENT_RESOURCESTRING(Plotter_ChannelHasDataPointsFmt, "Channel \"%s\" already has data points. Keep those data points?");
// The file name is itself a text, so a translation can point to a help file in its own language.
ZENT_RESOURCESTRING(Plotter_HelpFile, "Plotter_enu.html");
// Serves a new chart as title and as print document name until the document's name replaces it.
ZENT_RESOURCESTRING(Plotter_Untitled, "Untitled");
ZENT_RESOURCESTRING(Plotter_ErrorLoadingDefaults, "Error while loading default settings.");
ZENT_RESOURCESTRING(Plotter_ConfirmClearAll, "Clear all data?");
// Shown when a signal of one of these two types is dropped on a channel; the channel then keeps
// its old signal.
ZENT_RESOURCESTRING(Plotter_StringRawSignal, "A channel cannot display signals of data type 'String' or 'Raw'.");
ZENT_RESOURCESTRING(Plotter_ThreadSyncMissing,
                    "The plotter cannot run this call: it came from another thread and the host offers no thread helper.");
ZENT_RESOURCESTRING(Plotter_PlotterStartHint, "Start Logging");
ZENT_RESOURCESTRING(Plotter_PlotterStopHint, "Stop Logging");
// The ampersand marks the access key. Start takes S and Stop takes T, so the two do not collide
// when they appear side by side. The hint texts above have the same words without the mark.
ZENT_RESOURCESTRING(Plotter_PlotterStart, "&Start Logging");
ZENT_RESOURCESTRING(Plotter_PlotterStop, "S&top Logging");
// The trailing space separates the label from what follows it and belongs to the text.
ZENT_RESOURCESTRING(Plotter_XAxisSpan, "X-Axis span: ");
// The twelve span texts from here to 24 h run in the same order as kSpanRowsMs in Plotter.cpp,
// where row 0 is 100 ms and row 11 is 24 h. Adding or moving a span means changing both places.
ZENT_RESOURCESTRING(Plotter_XAxisSpan100ms, "100 ms");
ZENT_RESOURCESTRING(Plotter_XAxisSpan500ms, "500 ms");
ZENT_RESOURCESTRING(Plotter_XAxisSpan1s, "1 s");
ZENT_RESOURCESTRING(Plotter_XAxisSpan5s, "5 s");
ZENT_RESOURCESTRING(Plotter_XAxisSpan10s, "10 s");
ZENT_RESOURCESTRING(Plotter_XAxisSpan30s, "30 s");
ZENT_RESOURCESTRING(Plotter_XAxisSpan1min, "1 min");
ZENT_RESOURCESTRING(Plotter_XAxisSpan5min, "5 min");
ZENT_RESOURCESTRING(Plotter_XAxisSpan10min, "10 min");
ZENT_RESOURCESTRING(Plotter_XAxisSpan30min, "30 min");
ZENT_RESOURCESTRING(Plotter_XAxisSpan1h, "1 h");
ZENT_RESOURCESTRING(Plotter_XAxisSpan24h, "24 h");
ZENT_RESOURCESTRING(Plotter_LegendColumnTitle, "Name");
ZENT_RESOURCESTRING(Plotter_LegendColumnXAxisTitle, "X-Axis");
ZENT_RESOURCESTRING(Plotter_LegendColumnYAxisTitle, "Y-Axis");
ZENT_RESOURCESTRING(Plotter_LegendColumnYMin, "Y-Min");
ZENT_RESOURCESTRING(Plotter_LegendColumnYMax, "Y-Max");
ZENT_RESOURCESTRING(Plotter_LegendColumnYMean, "Y-Mean");
ZENT_RESOURCESTRING(Plotter_AxisTimeTitle, "Time");
ZENT_RESOURCESTRING(Plotter_AddChannel, "&Add Channel...");
ZENT_RESOURCESTRING(Plotter_RemoveChannel, "&Remove Channel");
ZENT_RESOURCESTRING(Plotter_SelectSignal, "&Select Signal...");
ZENT_RESOURCESTRING(Plotter_ClearData, "&Clear Data");
ZENT_RESOURCESTRING(Plotter_ClearAllData, "&Clear all Data");
ZENT_RESOURCESTRING(Plotter_SetMasterAxis, "Set &Master Axis");
ZENT_RESOURCESTRING(Plotter_SaveAxisSettings, "Sa&ve Axis Settings");
ZENT_RESOURCESTRING(Plotter_SaveAllAxesSettings, "Save &All Axes Settings");
// This text and Plotter_ZoomToFitAll read the same in English but are separate records, so a
// translation can word them differently.
ZENT_RESOURCESTRING(Plotter_ZoomToFit, "&Zoom to Fit");
ZENT_RESOURCESTRING(Plotter_ZoomToFitAll, "&Zoom to Fit");
ZENT_RESOURCESTRING(Plotter_ZoomToFitSignal, "Zoom to fit &Signal range");
ZENT_RESOURCESTRING(Plotter_AxisTrackingEnabled, "&Tracking Enabled");
ZENT_RESOURCESTRING(Plotter_RemoveAnnotation, "&Remove Annotation");
ZENT_RESOURCESTRING(Plotter_NextAnnotation, "&Next Annotation");
ZENT_RESOURCESTRING(Plotter_PreviousAnnotation, "Pr&evious Annotation");
ZENT_RESOURCESTRING(Plotter_DataCursorCutDataLeft, "&Left from Cursor");
ZENT_RESOURCESTRING(Plotter_DataCursorCutDataRight, "&Right from Cursor");
ZENT_RESOURCESTRING(Plotter_ChannelPopupTitle, "Channel");
ZENT_RESOURCESTRING(Plotter_XAxisPopupTitle, "X-Axis");
ZENT_RESOURCESTRING(Plotter_YAxisPopupTitle, "Y-Axis");
ZENT_RESOURCESTRING(Plotter_DataCursorPopupTitle, "Cursor");
ZENT_RESOURCESTRING(Plotter_LegendPopupTitle, "Legend");
ZENT_RESOURCESTRING(Plotter_AnnotationPopupTitle, "Annotation");
ZENT_RESOURCESTRING(Plotter_PlotterPopupTitle, "Plotter");
ZENT_RESOURCESTRING(Plotter_ChannelYAxisSubmenu, "Y-Axis");
ZENT_RESOURCESTRING(Plotter_DataCursorCutDataSubmenu, "&Cut data");
// The angle brackets set the entry apart from the names of real axes in the same list.
ZENT_RESOURCESTRING(PropsChannels_YAxisNone, "<None>");
ZENT_RESOURCESTRING(Plotter_ConfirmClearChannelDataFmt, "Clear data of channel \"%s\"?");
ZENT_RESOURCESTRING(DlgAnnotation_CaptionAdd, "Add Annotation");
ZENT_RESOURCESTRING(DlgAnnotation_CaptionEdit, "Edit Annotation");
ZENT_RESOURCESTRING(DlgAnnotation_Annotation, "Annotation");
ZENT_RESOURCESTRING(DlgAnnotation_ReferenceLabel, "Associate with:");
ZENT_RESOURCESTRING(DlgAnnotation_ReferenceDataView, "Data View");
ZENT_RESOURCESTRING(DlgAnnotation_ReferenceChannelFmt, "Channel %s");
ZENT_RESOURCESTRING(DlgAnnotation_StyleLabel, "Style:");
ZENT_RESOURCESTRING(DlgAnnotation_StyleText, "Text");
ZENT_RESOURCESTRING(DlgAnnotation_StyleTextBox, "Text Box");
ZENT_RESOURCESTRING(DlgAnnotation_GroupBoxCaption, "Text Box Style Properties");
ZENT_RESOURCESTRING(DlgAnnotation_BrushColor, "&Fill Color:");
ZENT_RESOURCESTRING(DlgAnnotation_PenColor, "Frame &Color:");
ZENT_RESOURCESTRING(DlgAnnotation_PenWidth, "Frame &Width:");
ZENT_RESOURCESTRING(DlgAnnotation_OuterMargin, "&Outer Margin:");
// The button texts are the add-in's own records, so they change with its language setting and not
// with that of the toolkit.
ZENT_RESOURCESTRING(Plotter_OKButton, "OK");
ZENT_RESOURCESTRING(Plotter_CancelButton, "Cancel");
ZENT_RESOURCESTRING(Plotter_HelpButton, "Help");
ZENT_RESOURCESTRING(DlgSignals_Caption, "Select Signals to Import");
ZENT_RESOURCESTRING(DlgSignals_SignalsLabel, "&Signals in Trace file:");
ZENT_RESOURCESTRING(DlgSignals_ColumnName, "Name");
ZENT_RESOURCESTRING(DlgSignals_ColumnDescription, "Description");
ZENT_RESOURCESTRING(DlgSignals_SeparateYAxes, "&Create separate Y-Axes for imported signals");
ZENT_RESOURCESTRING(DlgSignals_ZoomXAxisCheckBox, "Zoom &X-Axis to fit imported data");
ZENT_RESOURCESTRING(DlgSignals_ZoomYAxesCheckBox, "Zoom &Y-Axes to fit imported data");
ZENT_RESOURCESTRING(DlgAbout_Caption, "About");
ZENT_RESOURCESTRING(DlgAbout_Copyright, "Copyright \u00A9 Zent");
ZENT_RESOURCESTRING(DlgAbout_AllRightsReserved, "All rights reserved.");
ZENT_RESOURCESTRING(Plotter_HelpAbout, "&About");
ZENT_RESOURCESTRING(Plotter_AddAnnotation, "Add Ann&otation...");
ZENT_RESOURCESTRING(Plotter_EditProperties, "&Properties...");
ZENT_RESOURCESTRING(Plotter_EditLayout, "Edit &Layout...");
ZENT_RESOURCESTRING(Plotter_HelpFileMissingFmt, "The help file \"%s\" cannot be found.");
ZENT_RESOURCESTRING(Plotter_PlotterImportHint, "Import from Tracer");
ZENT_RESOURCESTRING(Plotter_PlotterExportCSVHint, "Export to CSV");
ZENT_RESOURCESTRING(Plotter_PlotterAboutHint, "About");
ZENT_RESOURCESTRING(Plotter_PlotterPropertiesHint, "Properties");
ZENT_RESOURCESTRING(Plotter_CancelFullScreen, "&Cancel Full Screen");
// Description and pattern alternate, separated by pipes. A pattern is data and stays as it is when
// the description is translated.
ZENT_RESOURCESTRING(Plotter_CSVFilter, "CSV File (*.csv)|*.csv");
// SVG stands for the enhanced metafile: the vector format this platform has.
ZENT_RESOURCESTRING(Plotter_SaveFilter,
                    "Bitmap (*.bmp)|*.bmp|SVG File (*.svg)|*.svg|JPEG File (*.jpg)|*.jpg|PNG (*.png)|*.png|CSV File (*.csv)|*.csv");
ZENT_RESOURCESTRING(Plotter_DataCursorChannelSubmenu, "Channel");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleSubmenu, "Style");
// This is the wording for display. TPlotter::ShowTime writes the literal <All> into the cursor's
// channel name and does not take it from here, so the stored value stays the same in each
// language.
ZENT_RESOURCESTRING(PropsCursors_AllChannels, "<All>");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleValueXY, "Value X-Y");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleValueX, "Value X");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleValueY, "Value Y");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleValueYScopeStyle, "Value Y (Scope Style)");
// The identifier says DeltaX while the wording says Period: code goes by the identifier, users see
// the wording.
ZENT_RESOURCESTRING(Plotter_DataCursorStyleDeltaX, "Period");
ZENT_RESOURCESTRING(Plotter_DataCursorStylePeakPeak, "Peak-Peak");
ZENT_RESOURCESTRING(Plotter_DataCursorStyleFrequency, "Frequency");
ZENT_RESOURCESTRING(Plotter_DataCursorSnapToDataPoint, "Snap to Data-Point");
ZENT_RESOURCESTRING(Plotter_DataCursorFlipAlignment, "Flip Alignment");
ZENT_RESOURCESTRING(Plotter_DataCursorFindTimestampInTracerSubmenu, "Find Timestamp in Tracer");

// Registers the texts (once).
void RegisterPlotAddInTexts();
// Switches to a language number (ZENT_LANGUAGE_GERMAN or ZENT_LANGUAGE_ENGLISH)
// and reports the one now active.
int ApplyPlotAddInLanguage(int language);
// The language the last ApplyPlotAddInLanguage settled on, which can differ from the one
// requested; English before the first call.
int PlotAddInLanguage();

} // namespace plotaddin
