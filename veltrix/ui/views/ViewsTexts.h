// The texts of the main program's views: output window, text editor window,
// timing-errors window, HTML window, with German texts.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

// The first argument names an object that other code refers to by address: the table kGerman in
// ViewsTexts.cpp stores &OutputWnd_Caption next to the German wording. The second argument is the
// English text. A new text therefore takes a line here and, for German, a pair in that table, and
// a rename has to be made in both.
ZENT_RESOURCESTRING(OutputWnd_Caption, "Output");
ZENT_RESOURCESTRING(OutputWnd_MessagesPane, "Messages");
ZENT_RESOURCESTRING(OutputWnd_EditorPane, "Editor");
ZENT_RESOURCESTRING(OutputWnd_MacroPane, "Macro");
ZENT_RESOURCESTRING(OutputWnd_EventsPane, "Events");
ZENT_RESOURCESTRING(OutputWnd_ErrorOnLineFmt, "Error on line %s: %s");
ZENT_RESOURCESTRING(OutputWnd_UIElement, "Output Window");

ZENT_RESOURCESTRING(TextEditor_UIElement, "Text Editor");
ZENT_RESOURCESTRING(TextWnd_ReadOnly, "Read only");
ZENT_RESOURCESTRING(TextWnd_CapsLock, "CAPS");
ZENT_RESOURCESTRING(TextWnd_NumLock, "NUM");
ZENT_RESOURCESTRING(TextWnd_Insert, "INS");
ZENT_RESOURCESTRING(TextWnd_Overwrite, "OVR");
ZENT_RESOURCESTRING(TextWnd_NotFound, "Search text not found.");
ZENT_RESOURCESTRING(TextWnd_Info, "Info");
// The ampersand marks the letter after it as the menu's keyboard shortcut, T here and G in the
// next text.
ZENT_RESOURCESTRING(TextWnd_ToggleBookmarks, "&Toggle Bookmarks");
ZENT_RESOURCESTRING(TextWnd_GotoBookmarks, "&Goto Bookmarks");
// The ampersand stands right before the placeholder, so the inserted number becomes the shortcut:
// 3 gives "Bookmark &3", chosen with the key 3.
ZENT_RESOURCESTRING(TextWnd_BookmarkFmt, "Bookmark &%s");
ZENT_RESOURCESTRING(TextWnd_Deactivate, "Deactivate");
ZENT_RESOURCESTRING(TextWnd_DeactivateSymbols, "Deactivate symbols");
// Ends in a colon, so the code that shows it has to append the connections after filling in the
// file name.
ZENT_RESOURCESTRING(TextWnd_SymbolsFileInUseByConnectionsFmt, "The symbols file %s is used by these connections:");
ZENT_RESOURCESTRING(TextWnd_ClearAll, "Clear all");
ZENT_RESOURCESTRING(TextWnd_ClearAllInfoFmt, "Do you want to delete the whole text of %s?");
ZENT_RESOURCESTRING(TextWnd_ExportCaption, "Export");
// Three pairs of description and file pattern, all parted by bars. A description must not contain
// a bar itself, or the pairs after it would shift.
ZENT_RESOURCESTRING(TextWnd_TextExportFilter, "Rich Text Format (*.rtf)|*.rtf|HTML Document (*.html)|*.html|All Files (*.*)|*.*");

ZENT_RESOURCESTRING(TimingWnd_Caption, "Timeouts");
ZENT_RESOURCESTRING(TimingWnd_FilterLabel, "Filter:");
ZENT_RESOURCESTRING(TimingWnd_ColumnTime, "Time");
ZENT_RESOURCESTRING(TimingWnd_ColumnBus, "Bus");
ZENT_RESOURCESTRING(TimingWnd_ColumnID, "ID");
ZENT_RESOURCESTRING(TimingWnd_ColumnSymbol, "Symbol");
ZENT_RESOURCESTRING(TimingWnd_ColumnMinInterval, "Min. Interval");
ZENT_RESOURCESTRING(TimingWnd_ColumnTimeout, "Timeout");
ZENT_RESOURCESTRING(TimingWnd_ColumnPeriod, "Period");
ZENT_RESOURCESTRING(TimingWnd_ClearButton, "Clear All");
ZENT_RESOURCESTRING(TimingWnd_ClearButtonHint, "Clear all records");
ZENT_RESOURCESTRING(TimingWnd_CopyButton, "Copy");
ZENT_RESOURCESTRING(TimingWnd_CopyButtonHint, "Copy all records to the clipboard");
// Same wording as TimingWnd_ClearButton, but a constant of its own, so that the button and the
// menu item can be worded apart in either language.
ZENT_RESOURCESTRING(TimingWnd_PopupClear, "Clear All");
ZENT_RESOURCESTRING(TimingWnd_PopupEnable, "Enable Logging");
ZENT_RESOURCESTRING(TimingWnd_PopupCheckPermanently, "Check Permanently");
ZENT_RESOURCESTRING(TimingWnd_PopupSettings, "Settings");
ZENT_RESOURCESTRING(TimingWnd_PopupHide, "Hide");
ZENT_RESOURCESTRING(TimingWnd_FilterNone, "(none)");
// This text and the next two describe three states: off, on, and on with timeouts checked
// permanently.
ZENT_RESOURCESTRING(TimingWnd_LoggingDisabled, "Timing monitoring is off.");
ZENT_RESOURCESTRING(TimingWnd_LoggingEnabled, "Timing monitoring is on.");
ZENT_RESOURCESTRING(TimingWnd_LoggingEnabledPermanently, "Timing monitoring is on, timeouts are checked permanently.");
ZENT_RESOURCESTRING(TimingWnd_LoggedBy, "Logged by");
ZENT_RESOURCESTRING(TimingWnd_StartTime, "Start time:");
// This text and the next one both tell the user that logging is switched off, so the code that
// shows either has to switch it off as well.
ZENT_RESOURCESTRING(TimingWnd_ErrorCreatingLogfile, "The timing log file cannot be created; logging is switched off.");
ZENT_RESOURCESTRING(TimingWnd_ErrorOpeningLogfile, "The timing log file cannot be opened; logging is switched off.");

// The page comes first and the command second. The user decides by this text whether the command
// runs, so swapped arguments would mislead the answer.
ZENT_RESOURCESTRING(HtmlWnd_ExecuteQuestionFmt, "The page %s wants to run the command \"%s\". Run it?");
ZENT_RESOURCESTRING(HtmlWnd_ExecuteCaption, "Run Command");
// The kinds of link listed here have to match what THtmlLinks::Decide accepts; a kind added there
// belongs in this text and in its German pair.
ZENT_RESOURCESTRING(HtmlWnd_LinkRefusedFmt, "The link %s was not followed: only pages, web addresses and commands are opened.");
ZENT_RESOURCESTRING(HtmlWnd_CannotOpenFmt, "The file %s cannot be read.");

namespace ViewsTexts {
// Switches the texts between German ("deu") and English.
void ApplyLanguage(const QString &locale);
}

ZENT_RESOURCESTRING(StartPage_Caption, "Start Page");
ZENT_RESOURCESTRING(StartPage_NewProject, "Create New Project");
ZENT_RESOURCESTRING(StartPage_NewFile, "Create New File");
ZENT_RESOURCESTRING(StartPage_RecentProjects, "Open Recent Projects");
ZENT_RESOURCESTRING(StartPage_RecentFiles, "Open Recent Files");
ZENT_RESOURCESTRING(StartPage_LearnMore, "Learn More");
ZENT_RESOURCESTRING(StartPage_InternetResources, "Internet Resources");
ZENT_RESOURCESTRING(StartPage_EmptyProject, "Empty Project");
// Ends in dots, the usual sign that a dialog follows, while StartPage_OpenProject is the same
// wording without them.
ZENT_RESOURCESTRING(StartPage_OpenProjectEntry, "Open Project...");
ZENT_RESOURCESTRING(StartPage_OpenFileEntry, "Open File...");
ZENT_RESOURCESTRING(StartPage_OpenProject, "Open Project");
ZENT_RESOURCESTRING(StartPage_OpenFile, "Open File");
ZENT_RESOURCESTRING(StartPage_OpenProjectFolder, "Open Containing Folder");
ZENT_RESOURCESTRING(StartPage_OpenFileFolder, "Open Containing Folder");
ZENT_RESOURCESTRING(StartPage_RemoveFromList, "Remove From List");
ZENT_RESOURCESTRING(StartPage_ClearList, "Clear List");
ZENT_RESOURCESTRING(StartPage_ProductOverview, "Product Overview");
ZENT_RESOURCESTRING(StartPage_GettingStarted, "Getting Started");
ZENT_RESOURCESTRING(StartPage_MivoBasics, "Bus Access Basics");
ZENT_RESOURCESTRING(StartPage_NewsFeed, "News Feed");
ZENT_RESOURCESTRING(StartPage_HomepageLabel, "Homepage");
ZENT_RESOURCESTRING(StartPage_Tutorials, "Tutorials");
// One item has a text of its own because verb and noun change with the number, in German as in
// English: "There is one" against "There are 3".
ZENT_RESOURCESTRING(StartPage_UnreadSingleNews, "There is one unread news item.");
ZENT_RESOURCESTRING(StartPage_UnreadNewsFmt, "There are %s unread news items.");
ZENT_RESOURCESTRING(StartPage_FileNotFound, "File not found");
// An address kept among the texts. The table in ViewsTexts.cpp has a German pair for
// StartPage_HomepageLabel but none for this address.
ZENT_RESOURCESTRING(StartPage_HomepageLink, "https://www.zent.de/");
ZENT_RESOURCESTRING(StartPage_TutorialsLink, "https://www.zent.de/tutorials/");
ZENT_RESOURCESTRING(StartPage_ErrorPathNotFound, "The folder was not found.");
ZENT_RESOURCESTRING(StartPage_ErrorOpeningFolder, "The folder could not be opened.");
// Worded as a question, so the answer decides whether the entry leaves the list. The placeholder
// takes the file's name.
ZENT_RESOURCESTRING(StartPage_RemoveRecentFileFmt, "The file %s does not exist. Remove it from the list?");

ZENT_RESOURCESTRING(News_Caption, "News Feed");
ZENT_RESOURCESTRING(News_PostedOn, "Posted on");
ZENT_RESOURCESTRING(News_CannotAccessNewsServer, "The news server cannot be reached.");
ZENT_RESOURCESTRING(News_CannotFindNewsTemplate, "The news page template cannot be found.");
ZENT_RESOURCESTRING(News_CannotCreateNewsHTML, "The news page cannot be written.");
ZENT_RESOURCESTRING(News_NewsNotAvailable, "No news are available.");
ZENT_RESOURCESTRING(News_UpdatingNews, "Updating the news...");
ZENT_RESOURCESTRING(News_RefreshButtonHint, "Fetch the news now");
ZENT_RESOURCESTRING(News_Refresh, "Refresh");
ZENT_RESOURCESTRING(News_RSSButton, "RSS");
ZENT_RESOURCESTRING(News_RSSButtonHint, "Open the news feed");
