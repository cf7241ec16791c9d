#pragma once

// The texts of the plot browser, one resource string each (unit name,
// underscore, identifier), with their built-in English texts; the German ones
// are the resource ":/ZENTLOCALIZATION/PlotBrowser".

#include "common/ZentResourceStrings.h"

namespace PlotBrowser {

ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxConfirmation, "Confirm");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxError, "Error");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxInformation, "Information");
ZENT_RESOURCESTRING(AfxTools_AfxMsgBoxWarning, "Warning");
ZENT_RESOURCESTRING(DlgAbout_AllRightsReserved, "All rights reserved.");
ZENT_RESOURCESTRING(DlgAbout_Caption, "About");
ZENT_RESOURCESTRING(DlgAbout_Copyright, "Copyright \u00A9 Zent");
ZENT_RESOURCESTRING(Main_ApplicationExit, "E&xit");
ZENT_RESOURCESTRING(Main_Close, "Close");
ZENT_RESOURCESTRING(Main_CSVFilter, "CSV File (*.csv)|*.csv");
ZENT_RESOURCESTRING(Main_EditCopy, "&Copy");
ZENT_RESOURCESTRING(Main_EditCopyHint, "Copy to Clipboard");
ZENT_RESOURCESTRING(Main_EditCursor, "C&ursor");
ZENT_RESOURCESTRING(Main_EditCursorHint, "Cursor");
ZENT_RESOURCESTRING(Main_EditScroll, "Scroll (Axes)");
ZENT_RESOURCESTRING(Main_EditScrollHint, "Scroll (Axes)");
ZENT_RESOURCESTRING(Main_EditSelect, "S&elect");
ZENT_RESOURCESTRING(Main_EditSelectHint, "Select");
ZENT_RESOURCESTRING(Main_EditZoom, "&Zoom (Axes)");
ZENT_RESOURCESTRING(Main_EditZoomBox, "Zoom &Box");
ZENT_RESOURCESTRING(Main_EditZoomBoxHint, "Zoom Box");
ZENT_RESOURCESTRING(Main_EditZoomHint, "Zoom (Axes)");
ZENT_RESOURCESTRING(Main_EditZoomIn, "Zoom &In All Axes");
ZENT_RESOURCESTRING(Main_EditZoomInHint, "Zoom In All Axes");
ZENT_RESOURCESTRING(Main_EditZoomOut, "Zoom &Out All Axes");
ZENT_RESOURCESTRING(Main_EditZoomOutHint, "Zoom Out All Axes");
ZENT_RESOURCESTRING(Main_FileExportCSV, "Export data to &CSV...");
ZENT_RESOURCESTRING(Main_FileExportCSVHint, "Export data to CSV");
ZENT_RESOURCESTRING(Main_FileOpen, "&Open...");
ZENT_RESOURCESTRING(Main_FileOpenHint, "Open");
ZENT_RESOURCESTRING(Main_FilePrint, "&Print");
ZENT_RESOURCESTRING(Main_FilePrintHint, "Print");
ZENT_RESOURCESTRING(Main_FilePrintPreview, "Print Pre&view...");
ZENT_RESOURCESTRING(Main_FileSave, "&Save as Image...");
ZENT_RESOURCESTRING(Main_FileSaveHint, "Save as Image");
ZENT_RESOURCESTRING(Main_HelpAbout, "&About...");
ZENT_RESOURCESTRING(Main_HelpAboutHint, "About");
ZENT_RESOURCESTRING(Main_LanguageAuto, "&Automatic");
ZENT_RESOURCESTRING(Main_LanguageEnglish, "&English");
ZENT_RESOURCESTRING(Main_LanguageGerman, "&German");
ZENT_RESOURCESTRING(Main_MenuColumnSeparator, "Column Separator");
ZENT_RESOURCESTRING(Main_MenuDecimalSeparator, "Decimal Separator");
ZENT_RESOURCESTRING(Main_MenuEdit, "&Edit");
ZENT_RESOURCESTRING(Main_MenuExportSettings, "CSV &Export Settings");
ZENT_RESOURCESTRING(Main_MenuFile, "&File");
ZENT_RESOURCESTRING(Main_MenuHelp, "&Help");
ZENT_RESOURCESTRING(Main_MenuLanguage, "&Language");
ZENT_RESOURCESTRING(Main_PlotAll, "<All>");
ZENT_RESOURCESTRING(Main_PlotChannel, "Channel");
ZENT_RESOURCESTRING(Main_PlotDeltaX, "Delta X");
ZENT_RESOURCESTRING(Main_PlotEmpty, "Empty");
ZENT_RESOURCESTRING(Main_PlotFilter, "Plotter Files (*.plt)|*.plt");
ZENT_RESOURCESTRING(Main_PlotFrequency, "Frequency");
ZENT_RESOURCESTRING(Main_PlotNoChannel, "No Channel");
ZENT_RESOURCESTRING(Main_PlotPeakPeak, "Peak-Peak");
ZENT_RESOURCESTRING(Main_PlotSnapToDataPoint, "Snap to Data-Point");
ZENT_RESOURCESTRING(Main_PlotStyle, "Style");
ZENT_RESOURCESTRING(Main_PlotValueX, "Value X");
ZENT_RESOURCESTRING(Main_PlotValueXY, "Value X-Y");
ZENT_RESOURCESTRING(Main_PlotValueY, "Value Y");
ZENT_RESOURCESTRING(Main_PlotValueYScope, "Value Y (Scope Style)");
ZENT_RESOURCESTRING(Main_SeparatorAutomatic, "&Automatic");
ZENT_RESOURCESTRING(Main_SeparatorComma, "&Comma");
ZENT_RESOURCESTRING(Main_SeparatorPoint, "&Point");
ZENT_RESOURCESTRING(Main_SeparatorSemicolon, "&Semicolon");
ZENT_RESOURCESTRING(Main_Settings, "Settings");
ZENT_RESOURCESTRING(Main_ZoomToFit, "&Zoom to Fit");
ZENT_RESOURCESTRING(Menus_Ctrl, "Ctrl+");
ZENT_RESOURCESTRING(Menus_Shift, "Shift+");

// Registers the texts with the repository (once per process).
void RegisterPlotBrowserStrings();
// The records registered, in key order.
int PlotBrowserStringCount();
const TResStringRec *PlotBrowserString(int index);

} // namespace PlotBrowser
