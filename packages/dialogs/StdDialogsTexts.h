/*
 * Keeps the dialog texts in one macro list that is expanded twice: here with id and text, to
 * declare the strings, and in the source file with the id alone, to add them to the string store.
 * The ids are declared at global scope, while the module name and the two functions are in the
 * namespace. A language change goes through Localizer(), which registers the strings before it
 * returns the one localizer. A new text therefore needs just one new X entry, and code that
 * includes this header can use its id directly.
 */
#pragma once

#include "common/ZentResourceStrings.h"

// A forward declaration is enough because Localizer() returns a reference. Code that calls members
// of the localizer must include common/ZentLocalizer.h itself, as the source file of these texts
// does to construct it.
class TzentLocalizer;

// The texts of the standard dialogs and the common button texts every dialog
// of the packages shares. English is built in; German is in the package's
// localization resource "StdDialogs". One list, so that declaring a text also
// registers it.
#define STDDIALOGS_TEXTS(X)                                                                                 \
    X(Veltrix_OKButton, "OK")                                                                               \
    X(Veltrix_CancelButton, "Cancel")                                                                       \
    X(Veltrix_HelpButton, "&Help")                                                                          \
    X(Veltrix_CloseButton, "Close")                                                                         \
    X(Veltrix_LargeIcons, "Large Icons")                                                                    \
    X(Veltrix_SmallIcons, "Small Icons")                                                                    \
    X(Veltrix_SearchHint, "Search")                                                                         \
    X(DlgNewFile_Caption, "New File")                                                                       \
    X(DlgNewFile_Templates, "&Templates:")                                                                  \
    X(DlgNewItem_Caption, "Add New Item")                                                                   \
    X(DlgNewItem_Templates, "&Templates:")                                                                  \
    X(DlgNewItem_Name, "&Name:")                                                                            \
    X(DlgNewItem_EnterName, "Enter the name of the new file")                                               \
    X(DlgNewItem_Location, "&Location:")                                                                    \
    X(DlgNewItem_Browse, "Browse")                                                                          \
    X(DlgNewItem_SelectTemplate, "Please select a template.")                                               \
    X(DlgNewItem_EnterValidName, "Please enter a valid file name.")                                        \
    X(DlgNewItem_SelectLocation, "Please select a location for the new file.")                              \
    X(DlgNewItem_ErrorCreatingDirectory, "The folder cannot be created:")                                   \
    X(DlgNewItem_NameHasPathFmt, "The name \"%s\" must not contain a folder.")                              \
    X(DlgNewItem_FileExistsFmt, "The file \"%s\" exists already. Do you want to replace it?")               \
    X(DlgSelectSignal_Caption, "Select Signal")                                                             \
    X(DlgSelectSignal_FilterLabel, "&Filter:")                                                              \
    X(DlgSelectSignal_DisplayLabel, "&Display:")                                                            \
    X(DlgSelectSignal_SignalDisplayModeDefault, "Default")                                                  \
    X(DlgOptions_SignalShortNames, "Short Names")                                                           \
    X(DlgOptions_SignalQualifiedNames, "Qualified Names")                                                   \
    X(DlgOptions_SignalLongNames, "Long Names")                                                             \
    X(DlgSelectSignal_ColumnName, "Name")                                                                   \
    X(DlgSelectSignal_AllSignals, "All Signals")                                                            \
    X(DlgSelectSignal_OtherSignals, "Other Signals")                                                        \
    X(DlgSelectSignal_ConnectionFmt, "Bus %d: %s")                                                          \
    X(DlgSelectSignal_SelectionCountFmt, "%d of %d signals selected")                                       \
    X(DlgFind_Caption, "Find")                                                                              \
    X(DlgFind_Find, "&Text to find:")                                                                       \
    X(DlgFind_MatchCase, "Match &case")                                                                     \
    X(DlgFind_WholeWord, "&Whole word")                                                                     \
    X(DlgFind_Direction, "Direction")                                                                       \
    X(DlgFind_Up, "&Up")                                                                                    \
    X(DlgFind_Down, "&Down")                                                                                \
    X(DlgSaveModified_Header, "Save changes to the following items?")                                      \
    X(DlgSaveModified_YesButton, "&Yes")                                                                    \
    X(DlgSaveModified_NoButton, "&No")                                                                      \
    X(DlgSaveModified_OtherFiles, "Other files:")                                                           \
    X(DlgPrint_Caption, "Print")                                                                            \
    X(DlgPrint_FileToPrint, "File to print")                                                                \
    X(DlgPrint_Selection, "Print &selection only")                                                          \
    X(DlgPrint_Options, "Options")                                                                          \
    X(DlgPrint_Header, "Print &header with page numbers")                                                   \
    X(DlgPrint_Wrap, "&Wrap long lines")                                                                    \
    X(DlgPrint_LeftMargin, "&Left margin:")                                                                 \
    X(DlgPrint_SetupButton, "&Printer...")                                                                  \
    X(DlgPrint_PrinterSetupCaption, "Printer Setup")                                                        \
    X(DlgCustomize_Caption, "Customize")                                                                    \
    X(DlgCustomize_ToolbarsTab, "Toolbars")                                                                 \
    X(DlgCustomize_CommandsTab, "Commands")                                                                 \
    X(DlgCustomize_OptionsTab, "Options")                                                                   \
    X(DlgCustomize_CommandsHint,                                                                            \
      "To add command buttons, drag and drop commands onto a toolbar. To remove command buttons, drag "    \
      "them off the toolbar and drop them on the commands list.")                                          \
    X(DlgCustomize_ResetButton, "&Reset")                                                                   \
    X(DlgCustomize_Separator, "--- Separator ---")                                                          \
    X(DlgCustomize_BlankSeparator, "--- Blank Separator ---")                                               \
    X(DlgNewProject_Caption, "New Project")                                                                 \
    X(DlgNewProject_Templates, "&Templates:")                                                               \
    X(DlgNewProject_Name, "&Name:")                                                                         \
    X(DlgNewProject_Location, "&Location:")                                                                 \
    X(DlgNewProject_BrowseButton, "&Browse...")

// The semicolon belongs to this macro because the entries of the list stand side by side with
// nothing between them. The entry for DlgNewItem_Name becomes ZENT_RESOURCESTRING(DlgNewItem_Name,
// "&Name:"); and the next one follows directly. This helper is undefined again right after its
// use, but STDDIALOGS_TEXTS has to stay defined, since the source file expands it a second time
// with its own helper.
#define STDDIALOGS_DECLARE_TEXT(Id, Text) ZENT_RESOURCESTRING(Id, Text);
// Every id becomes a name at global scope, so it must be unique among all headers included
// together; the dialog prefix keeps DlgNewItem_Name and DlgNewProject_Name apart although their
// texts are equal. In the list, each line but the last ends in a backslash, so an entry appended
// at the end needs one added to the line before it. A long text may be split into adjacent
// literals, as in DlgCustomize_CommandsHint: they join into one string and still count as one
// macro argument, and commas inside the quotes do not separate arguments.
STDDIALOGS_TEXTS(STDDIALOGS_DECLARE_TEXT)
#undef STDDIALOGS_DECLARE_TEXT

namespace StdDialogsTexts {

// Has to equal the name of the localization resource that holds the German texts, so the two can
// only be renamed together. Localizer() reads it once, when it creates its object, and converts it
// with fromLatin1, so characters outside Latin-1 would not survive. Being inline, it is one single
// object even though many source files include this header.
inline constexpr const char *ModuleName = "StdDialogs";

// Registers the texts (once) and gives the package's localizer.
void Register();
// Calls Register() every time, not just the first, so callers need no registration step of their
// own. This matters during static initialization: the order between source files is not fixed, and
// a call from another file may come before the registration object in the source file has been
// constructed. The localizer is created on the first call and the same object is returned
// afterwards. The reference stays valid until the process ends, and the caller must not delete it.
TzentLocalizer &Localizer();

} // namespace StdDialogsTexts
