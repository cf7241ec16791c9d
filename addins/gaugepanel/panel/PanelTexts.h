/*
 * Declares the panel's texts as named records with their English wording. PanelTexts.cpp lists the
 * records for registration, and code such as TPanelWindow and PanelThreads fetches a text through
 * its record with ZentGetResourceString. Some texts are templates with %s and %d, some are command
 * strings split by pipes, and in captions an ampersand stands before the shortcut letter. A new
 * wording or a translation has to keep these marks.
 */
#pragma once

#include "common/ZentResourceStrings.h"

// The localized texts of the panel add-in; German in
// :/ZENTLOCALIZATION/GaugePanelAddIn.
ZENT_RESOURCESTRING(PanelTexts_Caption, "Instruments Panel");
// The style messages further down bring their own "Error:" and would show it twice if they were
// put in for the %s.
ZENT_RESOURCESTRING(PanelTexts_LoadError, "Error: %s");
ZENT_RESOURCESTRING(PanelTexts_IncorrectFormat, "Incorrect file format!");
// Raised by PanelThreads::ThreadSafeCall off the main thread when no helper is set.
ZENT_RESOURCESTRING(PanelTexts_ThreadSyncMissing,
                    "The Instruments Panel was called from another thread, but the host gave no thread synchronization");
ZENT_RESOURCESTRING(PanelTexts_WrongVersion, "This Instruments Panel Add-in requires Veltrix Version 6.0 !");
// Adjacent literals are joined with nothing between them, so the space before a closing quote is
// what keeps "the" and "Instruments" apart.
ZENT_RESOURCESTRING(PanelTexts_DocTypeRefused,
                    "Cannot register document type *.IPF for Instruments Panel Add-in. \r\nIs an older version of the "
                    "Instruments Panel Add-in already loaded?");
// A file name, not a text to show: TPanelWindow::QueryHelpFile looks for it in the Help folder
// under the application's path. Being a localized string, it can name a different help file for
// another language.
ZENT_RESOURCESTRING(PanelTexts_HelpFile, "GaugePanel_enu.html");
ZENT_RESOURCESTRING(PanelTexts_DocName, "Panel");
ZENT_RESOURCESTRING(PanelTexts_DocNewName, "Instruments Panel file");
// The document filters carry the pattern in parentheses, the form Qt's file dialogs read.
// PanelTexts_StyleFilter has a second part after a pipe, so the two forms are not interchangeable.
ZENT_RESOURCESTRING(PanelTexts_DocOpenFilter, "Instruments Panel files (*.ipf)");
ZENT_RESOURCESTRING(PanelTexts_DocSaveFilter, "Instruments Panel file (*.ipf)");
ZENT_RESOURCESTRING(PanelTexts_DocDescription, "Creates an Instruments Panel file.");
ZENT_RESOURCESTRING(PanelTexts_Design, "Design");
ZENT_RESOURCESTRING(PanelTexts_Run, "Run");
// The noun is plural, so the text fits two or more objects.
ZENT_RESOURCESTRING(PanelTexts_ObjectsSelected, "%d objects selected");
// The placeholders have no numbers and are filled from left to right, the signal's name second. A
// translation that turned the sentence round would swap the two.
ZENT_RESOURCESTRING(PanelTexts_MissingSignal, "Instruments Panel - %s: Missing signal '%s'");
ZENT_RESOURCESTRING(PanelTexts_MissingBackImage, "Instruments Panel - %s: Missing background picture '%s'");
// Takes the scene's name, its instrument count and the limit: Main, 120 and 100 give "the scene
// 'Main' holds 120 instruments, more than the 100 a scene can show".
ZENT_RESOURCESTRING(PanelTexts_TooManyInstruments,
                    "the scene '%s' holds %d instruments, more than the %d a scene can show");
// Takes three numbers: instruments, scenes, limit. A wrong order would still give a readable
// sentence, so it is easy to miss. The count covers the scenes together, so a panel can exceed it
// while no single scene is too full.
ZENT_RESOURCESTRING(PanelTexts_TooManyPanelInstruments,
                    "the panel holds %d instruments in its %d scenes, more than the %d a panel can show");
ZENT_RESOURCESTRING(PanelTexts_BrokenPicture, "Instruments Panel - %s: The stored picture could not be read");
// This and the next two messages tell three failures apart: the style's file is missing, the file
// has no definition for the control, or the definition is there but fails to load. Only this one
// takes the style's name.
ZENT_RESOURCESTRING(PanelTexts_StyleFileMissing,
                    "Error: The selected control cannot be created, because the style definition file for the style "
                    "'%s' is missing.");
ZENT_RESOURCESTRING(PanelTexts_StyleBlockMissing,
                    "Error: The selected control cannot be created, because no style definition was found for the "
                    "control in the current style definition file.");
ZENT_RESOURCESTRING(PanelTexts_StyleBlockBroken,
                    "Error: The selected control cannot be created, because an error occurred while loading the style "
                    "definition for the control from the current style definition file.");
ZENT_RESOURCESTRING(PanelTexts_ClearAllAsk, "Are you sure to clear all?");
// "Cu&t" shows as "Cut" with t as its shortcut, because C is used by "&Copy". A literal ampersand
// in a caption would have to be written twice.
ZENT_RESOURCESTRING(PanelTexts_ActControlCut, "Cu&t");
ZENT_RESOURCESTRING(PanelTexts_ActControlCopy, "&Copy");
ZENT_RESOURCESTRING(PanelTexts_ActControlPaste, "&Paste");
ZENT_RESOURCESTRING(PanelTexts_ActControlDelete, "&Delete");
ZENT_RESOURCESTRING(PanelTexts_ActUndo, "&Undo");
ZENT_RESOURCESTRING(PanelTexts_ActBringToFront, "Bring to &Front");
ZENT_RESOURCESTRING(PanelTexts_ActSendToBack, "Send to &Back");
ZENT_RESOURCESTRING(PanelTexts_StructureCaption, "Structure");
ZENT_RESOURCESTRING(PanelTexts_ActMoveUp, "Move up");
ZENT_RESOURCESTRING(PanelTexts_ActMoveDown, "Move down");
ZENT_RESOURCESTRING(PanelTexts_ActShowStructure, "Structure");
ZENT_RESOURCESTRING(PanelTexts_ActSelectSignal, "Select Signal...");
ZENT_RESOURCESTRING(PanelTexts_ActClearSignal, "Clear Signal");
ZENT_RESOURCESTRING(PanelTexts_ActProperties, "Properties...");
ZENT_RESOURCESTRING(PanelTexts_ActFitToImage, "Fit to Image");
ZENT_RESOURCESTRING(PanelTexts_ActFitToBackground, "Fit to &Background");
// Locked is the same state as run mode: TPanelWindow::RunMode returns the panel's Locked().
ZENT_RESOURCESTRING(PanelTexts_PanelLocked, "Panel is locked.");
ZENT_RESOURCESTRING(PanelTexts_ActEditBitmaps, "Edit Bitmap Items...");
ZENT_RESOURCESTRING(PanelTexts_NoSignal, "No signal");

// The command strings after the method name: menu caption, short caption, description.
ZENT_RESOURCESTRING(PanelTexts_CmdShowStructure, "|&Structure|Structure|Shows or hides the structure of the currently active Instruments Panel");
// The leading pipe closes the method name that goes in front, so the parts after it are "&Design
// Mode", "Design Mode" and the description. A pipe inside one of them would shift the later parts
// by one. The ampersand belongs in the menu caption alone.
ZENT_RESOURCESTRING(PanelTexts_CmdDesignMode, "|&Design Mode|Design Mode|Activates the Design Mode of the currently active Instruments Panel");
ZENT_RESOURCESTRING(PanelTexts_CmdRunMode, "|&Run Mode|Run Mode|Activates the Run Mode of the currently active Instruments Panel");
ZENT_RESOURCESTRING(PanelTexts_CmdAddValueIndicator, "|Create Value &Indicator|Create Value Indicator|Creates a new Value Indicator");
ZENT_RESOURCESTRING(PanelTexts_CmdAddBar, "|Create Ba&r Graph|Create Bar Graph|Creates a new Bar Graph");
ZENT_RESOURCESTRING(PanelTexts_CmdAddVerticalBar, "|Create Vertical Bar Gra&ph|Create Vertical Bar Graph|Creates a new vertical bar graph");
ZENT_RESOURCESTRING(PanelTexts_CmdAddHorizontalBar, "|Create Horizontal Bar Grap&h|Create Horizontal Bar Graph|Creates a new horizontal bar graph");
// The four analog meters differ only by their angle, so a digit is the shortcut: 2, 8, 7 and 3 for
// 120°, 180°, 270° and 360°. Marking the first digit would give 120° and 180° the same one.
ZENT_RESOURCESTRING(PanelTexts_CmdAddAnalog120Meter, "|Create Analog Meter (1&20°)|Create Analog Meter (120°)|Creates a new 120° analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddAnalog180Meter, "|Create Analog Meter (1&80°)|Create Analog Meter (180°)|Creates a new 180° analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddAnalog270Meter, "|Create Analog Meter (2&70°)|Create Analog Meter (270°)|Creates a new 270° analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddAnalog360Meter, "|Create Analog Meter (&360°)|Create Analog Meter (360°)|Creates a new 360° analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddVerticalMeter, "|Create Vertical Analog &Meter|Create Vertical Analog Meter|Creates a new vertical analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddHorizontalMeter, "|Create Horizontal Analog M&eter|Create Horizontal Analog Meter|Creates a new horizontal analog meter");
ZENT_RESOURCESTRING(PanelTexts_CmdAddLED, "|Create &LED|Create LED|Creates a new LED");
ZENT_RESOURCESTRING(PanelTexts_CmdAddTrend, "|Create &Trend|Create Trend|Creates a new trend display");
ZENT_RESOURCESTRING(PanelTexts_CmdAddButton, "|Create B&utton|Create Button|Creates a new button");
ZENT_RESOURCESTRING(PanelTexts_CmdAddVerticalSlider, "|Create Vertical &Slider Control|Create Vertical Slider Control|Creates a new vertical slider control");
ZENT_RESOURCESTRING(PanelTexts_CmdAddHorizontalSlider, "|Create Hori&zontal Slider Control|Create Horizontal Slider Control|Creates a new horizontal slider control");
ZENT_RESOURCESTRING(PanelTexts_CmdAddDial, "|Create &Dial Control|Create Dial Control|Creates a new dial control");
ZENT_RESOURCESTRING(PanelTexts_CmdAddToggleSwitch, "|Create Toggle S&witch|Create Toggle Switch|Creates a new toggle switch");
ZENT_RESOURCESTRING(PanelTexts_CmdAddRockerSwitch, "|Create Roc&ker Switch|Create Rocker Switch|Creates a new rocker switch");
ZENT_RESOURCESTRING(PanelTexts_CmdAddValueEdit, "|Create &Value Edit|Create Value Edit Control|Creates a new value edit control");
ZENT_RESOURCESTRING(PanelTexts_CmdAddLabel, "|Create L&abel|Create Label|Creates a new label");
ZENT_RESOURCESTRING(PanelTexts_CmdAddClock, "|Create &Clock|Create Clock|Creates a new clock");
ZENT_RESOURCESTRING(PanelTexts_CmdAddPictureBox, "|Create Picture Bo&x|Create Picture Box|Creates a new picture box");
ZENT_RESOURCESTRING(PanelTexts_CmdAddBitmapList, "|Create &Bitmap List|Create Bitmap List|Creates a new bitmap list");
ZENT_RESOURCESTRING(PanelTexts_CmdAddShape, "|Create &Shape|Create Shape|Creates a new Shape element");

// Captions of the panel window's actions.
ZENT_RESOURCESTRING(PanelTexts_ActDesignMode, "Design Mode");
ZENT_RESOURCESTRING(PanelTexts_ActRunMode, "Run Mode");
ZENT_RESOURCESTRING(PanelTexts_ActInsertObject, "Insert Object");
ZENT_RESOURCESTRING(PanelTexts_ActResetAllMinMax, "Reset all Min/Max");
ZENT_RESOURCESTRING(PanelTexts_ActResetMinMaxLocked, "Reset Min/Max");
ZENT_RESOURCESTRING(PanelTexts_ActStartPeriodicalTransmission, "Start periodical Transmission");
ZENT_RESOURCESTRING(PanelTexts_ActStopPeriodicalTransmission, "Stop periodical Transmission");
ZENT_RESOURCESTRING(PanelTexts_ActAddScene, "&Add Scene");
ZENT_RESOURCESTRING(PanelTexts_ActRemoveScene, "&Remove Scene");
ZENT_RESOURCESTRING(PanelTexts_ActNextScene, "&Next Scene");
// The e is marked because P is used by "Panel &Properties..." and R by "&Remove Scene".
ZENT_RESOURCESTRING(PanelTexts_ActPreviousScene, "Pr&evious Scene");
ZENT_RESOURCESTRING(PanelTexts_ActFitToContents, "&Fit to Contents");
ZENT_RESOURCESTRING(PanelTexts_ActPanelProperties, "Panel &Properties...");
ZENT_RESOURCESTRING(PanelTexts_ActShowFullScreen, "Show Full Screen");
ZENT_RESOURCESTRING(PanelTexts_ActCancelFullScreen, "Cancel Full Screen");
ZENT_RESOURCESTRING(PanelTexts_NotHosted, "The Instruments Panel is not shown by Veltrix.");
ZENT_RESOURCESTRING(PanelTexts_ActSaveAsStyle, "Save as Style");
// Caption and pattern are two parts split by a pipe. The extension stands in both, so a change has
// to be made twice.
ZENT_RESOURCESTRING(PanelTexts_StyleFilter, "Instrument Panel Style (*.ipstyle)|*.ipstyle");
ZENT_RESOURCESTRING(PanelTexts_StyleNotSaved, "The style could not be saved: %s");
ZENT_RESOURCESTRING(PanelTexts_ActScenes, "Scenes");
ZENT_RESOURCESTRING(PanelTexts_ActRemoveSceneAsk, "Remove scene '%s'?");
// From here on come the instrument names without "Create" and without shortcut letters. They are
// separate records from the Cmd strings, so renaming an instrument means changing both sets.
ZENT_RESOURCESTRING(PanelTexts_ActAddValInd, "Value Indicator");
ZENT_RESOURCESTRING(PanelTexts_ActAddBar, "Bar");
ZENT_RESOURCESTRING(PanelTexts_ActAddVBar, "Vertical Bar Graph");
ZENT_RESOURCESTRING(PanelTexts_ActAddHBar, "Horizontal Bar Graph");
ZENT_RESOURCESTRING(PanelTexts_ActAddAnalog120Meter, "Analog Meter (120°)");
ZENT_RESOURCESTRING(PanelTexts_ActAddAnalog180Meter, "Analog Meter (180°)");
ZENT_RESOURCESTRING(PanelTexts_ActAddAnalog270Meter, "Analog Meter (270°)");
ZENT_RESOURCESTRING(PanelTexts_ActAddAnalog360Meter, "Analog Meter (360°)");
ZENT_RESOURCESTRING(PanelTexts_ActAddVMeter, "Vertical Analog Meter");
ZENT_RESOURCESTRING(PanelTexts_ActAddHMeter, "Horizontal Meter");
ZENT_RESOURCESTRING(PanelTexts_ActAddLED, "LED");
ZENT_RESOURCESTRING(PanelTexts_ActAddTrend, "Trend Display");
ZENT_RESOURCESTRING(PanelTexts_ActAddButton, "Button");
ZENT_RESOURCESTRING(PanelTexts_ActAddVSlider, "Vertical Slider");
ZENT_RESOURCESTRING(PanelTexts_ActAddHSlider, "Horizontal Slider");
ZENT_RESOURCESTRING(PanelTexts_ActAddDial, "Dial");
ZENT_RESOURCESTRING(PanelTexts_ActAddToggleSwitch, "Toggle Switch");
ZENT_RESOURCESTRING(PanelTexts_ActAddRockerSwitch, "Rocker Switch");
ZENT_RESOURCESTRING(PanelTexts_ActAddValueEdit, "Value Edit");
ZENT_RESOURCESTRING(PanelTexts_ActAddLabel, "Label");
ZENT_RESOURCESTRING(PanelTexts_ActAddClock, "Clock");
ZENT_RESOURCESTRING(PanelTexts_ActAddPictureBox, "Picture Box");
ZENT_RESOURCESTRING(PanelTexts_ActAddBitmapList, "Bitmap List");
ZENT_RESOURCESTRING(PanelTexts_ActAddShape, "Shape");

// ApplyPanelLanguage and the TPanelWindow constructor call this themselves. A repeated call adds
// nothing.
void RegisterPanelTexts();
// Switches the add-in's texts to the language (7 German, else English).
void ApplyPanelLanguage(int language);
