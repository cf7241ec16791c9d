/*
 * Holds one constant table per interface, each row pairing a dispid with the member's name and
 * help text, and one template that turns a table into the list the type library object works with.
 * Rows stand in slot order, but a property with a getter and a setter has a single row, so a row's
 * index is neither its slot nor reliably its dispid. Nothing here checks the rows against the
 * interface headers: a member added there needs its row here with the same dispid, or an object
 * browser shows wrong or missing text.
 */
#pragma once
// The members of the library's interfaces for the application, its windows
// and documents, text editing, the output window, add-ins, VBS macro files
// and property sets, in slot order, with their dispids and the help strings
// an object browser shows (empty where the library has none). The type
// library object (TypeLib.h) hands them out through GetDocumentation.

#include "platform/com/TypeLib.h"

#include <cstddef>

namespace Veltrix6 {

// A plain aggregate filled by position. Name and help have the same type, so swapping them in a
// row still compiles and only shows up in the browser.
struct TMemberHelp
{
    // Signed, as the reserved enumerator id -4 requires. It matches the DISPID_ constant of the
    // member where a header declares one.
    DISPID memid;
    // The name clients see, which can differ from the C++ method: NewEnum appears here as
    // _NewEnum, and setName has no row beside Name.
    const char *name;
    // An empty string, not a null pointer, stands for no help, so readers need no null check.
    const char *help;
};

// The ids 18, 29 and 31 are not used, so 39 rows reach up to id 41. From Signals on, the index
// falls behind: that row has index 18 and id 19. Look a member up by its id, never by subscript.
inline constexpr TMemberHelp ApplicationMembers[] = {
    {0, "Name", "Returns the name of the application (Veltrix)."},
    {1, "IsActive", "Sets/returns whether Veltrix's main window is the foreground window."},
    {2, "FullName", "Returns the filename and pathname to the Veltrix executable."},
    {3, "Path", "Returns the path of the executable for Veltrix."},
    {4, "Application", "Returns the Veltrix Application object."},
    {5, "Windows", "Returns the Windows object filles with the MDI child windows."},
    {6, "Documents", "Returns the Documents collection."},
    {7, "MainWindow", "Returns a Window object representing the main Veltrix window."},
    {8, "Version", "Returns a string representing the version of Veltrix."},
    {9, "RegistryRoot", "Returns the location for storing registry information for this application."},
    {10, "ActiveDocument", "Returns the active Document object."},
    {11, "ActiveWindow", "Returns the active MDI child window."},
    {12, "Connections", "Returns the Connections collection."},
    {13, "MessageFilters", "Returns the MessageFilters collection."},
    {14, "SymbolsManager", "Returns the SymbolsManager object."},
    {15, "TextEditor", "Returns the TextEditor object."},
    {16, "Quit", "Quits Veltrix."},
    {17, "CurrentDirectory", "Sets/returns the current directory used by File.Open."},
    {19, "Signals", "Returns the Signals collection."},
    {20, "PrintToOutputWindow", "Prints text to the output window."},
    {21, "Wait", "Suspends execution for the specified interval."},
    {22, "Handle", "Returns the application's windows handle."},
    {23, "ExecuteCommand", "Executes a command or VBScript macro."},
    {24, "SetAddInInfo", "Provides Veltrix with information about AddIns. Can only be called by AddIns."},
    {25, "AddCommand", "Adds a command defined by an Add-in to Veltrix. Can only be called by AddIns."},
    {26, "AddCommandBarButton", "Creates a toolbar and toolbar buttons. Can only be called by AddIns."},
    {27, "AddKeybinding", "Binds keystrokes to a command or VBScript macro."},
    {28, "GetPrivateObject", "Returns an interface or object that can be accessed at run time by name."},
    {30, "AddIns", "Returns the Add-Ins collection, containing all currently available add-ins."},
    {32, "CurrentTime", "Returns the current time."},
    {33, "ApplicationDataDirectory", "Returns the directory for storing application data."},
    {34, "GetCommandShortcut", ""},
    {35, "ActiveProject", "Returns the active Project object."},
    {36, "NewProject", "Creates a new project."},
    {37, "TimeFormat", "Sets/returns a string that is used to format absolute time values in Veltrix."},
    {38, "TimeToString", "Formats a date/time value using the TimeFormat property."},
    {39, "VBSMacroFiles", "Returns the VBSMacroFiles collection."},
    {40, "ReceiveMessages", "Returns the ReceiveMessages collection."},
    {41, "TransmitMessages", "Returns the TransmitMessages collection."},
};
// Application and Parent give the same object here, since the window list sits directly below the
// application. The enumerator comes last although its id is the lowest.
inline constexpr TMemberHelp WindowsMembers[] = {
    {0, "Item", "Returns a Window object from the collection by its index or its caption."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Count", "Returns number of Window objects in the collection."},
    {4, "Arrange", "Arranges the windows in the collection."},
    {5, "Add", "Creates a new window."},
    {-4, "_NewEnum", ""},
};
// Ids run from 0 to 20 without a gap. SetType and HWnd carry no help but keep their rows, so that
// their names can still be listed.
inline constexpr TMemberHelp WindowMembers[] = {
    {0, "Caption", "Sets/returns the string displayed in the windows's title bar."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Collection", "Returns the collection containing the object supporting this property."},
    {3, "IsVisible", "Sets/returns whether the Window is visible."},
    {4, "IsActive", "Sets/returns the active state of the window."},
    {5, "Height", "Sets/returns the height of the window."},
    {6, "Width", "Sets/returns the width of the window."},
    {7, "Left", "Sets/returns the coordinate for the left edge of the window."},
    {8, "Top", "Sets/returns the coordinate for the top of the window."},
    {9, "WindowState", "Returns the state of the window or maximize, minimize, or restore the window."},
    {10, "Close", "Closes and destroys the window."},
    {11, "Type", "Returns a string describing the type of the window."},
    {12, "SetType", ""},
    {13, "Next", "Returns the next window in the tab sequence."},
    {14, "Previous", "Returns the previous window in the shift-tab sequence."},
    {15, "Document", "Returns the document this window displays."},
    {16, "Object", "Returns the extensibility object for the tool represented by the window."},
    {17, "ObjectKind", "Returns the type of the Window.Object object, a GUID string representing the tool contained in the window."},
    {18, "HWnd", ""},
    {19, "Kind", "Returns a GUID String indicating the kind or type of the object."},
    {20, "WindowStyle", "Sets/returns the style of the window."},
};
// _NewEnum stands before TranslateFileName, as in the slot order of IVTDocuments; sorting the rows
// by id would lose that order.
inline constexpr TMemberHelp DocumentsMembers[] = {
    {0, "Item", "Returns a Document object from the collection by its index or filename."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Count", "Returns the number of documents in the collection."},
    {4, "Add", "Creates a new document."},
    {5, "Open", "Opens an existing document."},
    {6, "AddDocumentType", "Adds a new document type for documents of type 'Control'."},
    {7, "CloseAll", "Closes all documents."},
    {8, "SaveAll", "Saves all open documents."},
    {-4, "_NewEnum", ""},
    {9, "TranslateFileName", "Translates a filename that contains argument macros into a real filename."},
};
// 16 rows describe the 20 methods of IVTDocument, because Name, IsActive, IsSaved and IsReadOnly
// each have a setter that shares the getter's row.
inline constexpr TMemberHelp DocumentMembers[] = {
    {0, "Name", "Sets/returns the name of the document."},
    {1, "FullName", "Returns the name of the document including the path."},
    {2, "Application", "Returns the Veltrix Application object."},
    {3, "Collection", "Returns the collection containing the object supporting this property."},
    {4, "Path", "Returns the pathname of the document. Never has a trailing backslash."},
    {5, "IsActive", "Sets/returns the active state of the window."},
    {6, "Type", "Returns a string describing the type of the document."},
    {7, "ActiveWindow", "Returns the active window for this document."},
    {8, "IsSaved", "Sets/returns value indicating whether the object was changed since the last time it was saved."},
    {9, "IsReadOnly", "Sets/returns whether a document can be changed inside Veltrix."},
    {10, "Close", "Closes the document."},
    {11, "NewWindow", "Creates a new window for this document."},
    {12, "Save", "Saves the document to disk."},
    {13, "PrintOut", "Sends the document to the current printer. Has no effect on 'Generic' documents."},
    {14, "Kind", "Returns a GUID String indicating the kind or type of the object."},
    {15, "Object", "Returns the extensibility object for the tool represented by the document."},
};
// Ids start at 100, clear of the 0 to 15 used in DocumentMembers, so one object can answer both
// sets without an id having two meanings.
inline constexpr TMemberHelp TextDocumentMembers[] = {
    {100, "TabSize", "Sets/returns the number of columns in a tab character."},
    {101, "Language", "Sets/returns the programming language assumed for a document."},
    {102, "Selection", "Gets the TextSelection object for the active view."},
};
// Here Parent is the document, not the application, which closes the loop with the document's
// Selection. The ids are dense from 0 to 23, with the selected text as the default value.
inline constexpr TMemberHelp TextSelectionMembers[] = {
    {0, "Text", "Represents the currently selected text."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Gets the document object for this selection."},
    {3, "CurrentColumn", "Gets the column where the insertion point is located."},
    {4, "CurrentLine", "Gets the line where the insertion point is located."},
    {5, "Cancel", "Cancels a selection."},
    {6, "Cut", "Removes the selected text and adds it to the Clipboard."},
    {7, "Copy", "Copies the selected text to the Clipboard."},
    {8, "Paste", "Replaces a selection with the contents of the Clipboard."},
    {9, "Delete", "Performs the function of the Delete key."},
    {10, "SelectAll", "Extends a selection to include the entire document."},
    {11, "Backspace", "Performs the function of the Backspace key."},
    {12, "MoveTo", "Moves the insertion point to a specified line and column."},
    {13, "CharLeft", "Moves the insertion point one character to the left."},
    {14, "CharRight", "Moves the insertion point one character to the right."},
    {15, "LineUp", "Moves the insertion point up one line."},
    {16, "LineDown", "Moves the insertion point down one line."},
    {17, "PageUp", "Moves the insertion point up one page."},
    {18, "PageDown", "Moves the insertion point down one page."},
    {19, "GoToLine", "Moves the selection to a specified line in a document."},
    {20, "FindText", "Finds the next occurrence of the provided text."},
    {21, "EndOfLine", "Moves the insertion point to the end of a line."},
    {22, "StartOfLine", "Moves the insertion point to the first character or first column of a line."},
    {23, "CurrentWord", "Gets the word at the insertion point location."},
};
// Selection has id 4 here but 102 in TextDocumentMembers; the same name on two interfaces does not
// mean the same id.
inline constexpr TMemberHelp TextWindowMembers[] = {
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the parent object."},
    {3, "Window", "Returns the window containing this object."},
    {4, "Selection", "Returns the TextSelection object."},
};
// Without an id 0 there is no default member; scripts must write Overtype out.
inline constexpr TMemberHelp TextEditorMembers[] = {
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Overtype", "Sets/returns whether the editor is in overtype mode."},
};
// The way to a pane leads through two levels: OutputWindowPanes gives the collection and its Item
// one pane, while ActivePane goes straight to the current one.
inline constexpr TMemberHelp OutputWindowMembers[] = {
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the window object for the output window."},
    {3, "OutputWindowPanes", "Returns the OutputWindowPanes collection for the object."},
    {4, "ActivePane", "Returns the currently active item in the collection."},
};
// Add and AddEx share the same help text, so only name and id, 4 and 5, tell them apart in a
// browser.
inline constexpr TMemberHelp OutputWindowPanesMembers[] = {
    {0, "Item", "Returns an output window pane object from the collection by its index."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Count", "Returns the number of objects in the collection."},
    {4, "Add", "Creates a new pane and adds it to the collection."},
    {5, "AddEx", "Creates a new pane and adds it to the collection."},
    {-4, "_NewEnum", ""},
};
// The id jumps from 5 to 16 at DefineKeyword, which therefore has index 6 in the table.
inline constexpr TMemberHelp OutputWindowPaneMembers[] = {
    {0, "Name", "Returns the name of the object."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Collection", "Returns the collection containing the object supporting this property."},
    {3, "OutputString", "Displays a string on the pane."},
    {4, "Activate", "Moves the focus to the current item."},
    {5, "Clear", "Clears all text from the output window pane."},
    {16, "DefineKeyword", "Defines a keyword for an editable Output Window pane, which is syntax-highlighted."},
};
// There are no rows for adding or removing: through these members a client can only read the list
// of add-ins.
inline constexpr TMemberHelp AddInsMembers[] = {
    {0, "Item", "Returns an Add-in object from the collection by its index."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Count", "Returns the number of AddIn objects in the collection."},
    {-4, "_NewEnum", ""},
};
// ExtensibilityObject leads to IVTExtensibility, which derives from IUnknown and not from
// IDispatch, so its methods are called by slot and not by name.
inline constexpr TMemberHelp AddInMembers[] = {
    {0, "Name", "Returns the name of the object."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Collection", "Returns the collection containing the object supporting this property."},
    {3, "FullName", "Returns the filename and pathname of the Add-in."},
    {4, "ProgID", "Returns the ProgID as obtained from the Add-in's registry entry."},
    {5, "Guid", "Returns the Add-in's CLSID as obtained from the Add-in's registry entry."},
    {6, "IsConnected", "Returns value indicating whether an Add-in is loaded and connected."},
    {7, "Description", "Returns a string containing the object's description."},
    {8, "Version", "Returns a string representing the version of the Add-in."},
    {9, "ExtensibilityObject", "Returns a pointer to the IVTExtensibility interface that the Add-in implements."},
};
// Mirrors IVTVBSMacroFiles: the same five members in the same order, with -4 being the value of
// DISPID_NEWENUM.
inline constexpr TMemberHelp VBSMacroFilesMembers[] = {
    {0, "Item", "Returns a VBSMacroFile object from the collection by its index."},
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Parent", "Returns the Veltrix Application object."},
    {3, "Count", "Returns the number of VBSMacroFile objects in the collection."},
    {-4, "_NewEnum", ""},
};
// Ids begin at 1, so each row's index is one less than its id: FullName is row 2 with id 3.
inline constexpr TMemberHelp VBSMacroFileMembers[] = {
    {1, "Application", "Returns the Veltrix Application object."},
    {2, "Collection", "Returns the collection containing the object supporting this property."},
    {3, "FullName", "Returns the filename and pathname of a VBS Macro File."},
    {4, "DisplayName", "Returns the display name of a VBS Macro File."},
    {5, "Description", "Returns a string containing the object's description."},
    {6, "IsEnabled", "Sets/returns whether a VBS Macro File is loaded and enabled."},
};
// None of the three has help text; a browser can show just their names.
inline constexpr TMemberHelp PropertiesProviderMembers[] = {
    {1, "Properties", ""},
    {2, "BeginUpdateProperties", ""},
    {3, "EndUpdateProperties", ""},
};
// Count has id 2 here, while the collections above use 3, and there is no Parent. Code that
// assumes a common numbering for collections would read ObjectName instead of the count.
inline constexpr TMemberHelp PropertiesMembers[] = {
    {0, "Item", "Returns a Property object from the collection by its index."},
    {1, "Application", "Returns the Mivo Zudizovi Application object."},
    {2, "Count", "Returns number of Property objects in the collection."},
    {3, "ObjectName", "Returns the name of the object that owns these properties."},
    {4, "ObjectType", "Returns the type of the object that owns these properties."},
    {-4, "_NewEnum", ""},
};
// Its ids start again at 1 and overlap PropertiesMembers, where 1 is Application. The two tables
// therefore have to stay apart: merged, a lookup by id would find two members for 1, 2 and 3.
inline constexpr TMemberHelp Properties2Members[] = {
    {1, "CanShowPropertiesDialog", ""},
    {2, "ShowPropertiesDialog", ""},
    {3, "ShowPropertiesDialogHint", ""},
};
// Related members are not all neighbours: AsInt64 (24) belongs with the typed values at 8 to 11,
// and EditButtonHint (25) with the button members at 21 to 23. Keep them at the end, since their
// place reflects the slot order. Enum and ProjectItem are indexed, each with its count in the next
// row.
inline constexpr TMemberHelp PropertyMembers[] = {
    {0, "Name", "Returns the name of the property."},
    {1, "Application", "Returns the Mivo Zudizovi Application object."},
    {2, "Collection", "Returns the collection containing the object supporting this property."},
    {3, "Type", "Returns the type of the property."},
    {4, "DisplayName", "Returns the display name of the property."},
    {5, "Category", "Returns the category of the property."},
    {6, "Help", "Returns the help string of the property."},
    {7, "IsReadOnly", "Returns whether the property can be changed."},
    {8, "AsBoolean", "Sets/returns a boolean property value."},
    {9, "AsInteger", "Sets/returns an integer property value."},
    {10, "AsString", "Sets/returns a string property value."},
    {11, "AsFont", "Sets/returns a font property value."},
    {12, "Value", "Sets/returns the property value."},
    {13, "Min", "Returns the minimum value of the property."},
    {14, "Max", "Returns the maximum value of the property."},
    {15, "Enum", "Returns an indexed value when the property type is Enum."},
    {16, "EnumCount", "Returns the number of enum values."},
    {17, "Parent", "Returns the parent property."},
    {18, "Object", "Returns the object that owns this property."},
    {19, "ProjectItem", "Returns an indexed value when the property type is ProjectItem."},
    {20, "ProjectItemCount", "Returns the number of ProjectItems."},
    {21, "HasEditButton", "Determines whether the property shows an edit button in the Properties Window."},
    {22, "EditButtonCaption", "Determines the caption that is shown on the edit button in the Properties Window."},
    {23, "OnEditButtonClick", "Is called when the edit button is clicked in the Properties Window."},
    {24, "AsInt64", "Sets/returns an int64 property value."},
    {25, "EditButtonHint", "Determines the tooltip text that is shown when the mouse is positioned on the edit button in the Properties Window."},
};
// Name is id 1, not 0, so a font has no default member. Ids 8 and 9 are unused, and EndUpdate has
// to follow BeginUpdate, since it releases the lock that one takes.
inline constexpr TMemberHelp FontMembers[] = {
    {1, "Name", "Sets/returns the font face."},
    {2, "Color", "Sets/returns the font color."},
    {3, "Size", "Sets/returns the font size."},
    {4, "Bold", "Sets/returns whether the font is boldfaced."},
    {5, "Italic", "Sets/returns whether the font is italicized."},
    {6, "Underline", "Sets/returns whether the font is underlined."},
    {7, "Strikeout", "Sets/returns whether the font has the strikeout style."},
    {10, "BeginUpdate", "Acquires a lock on the object."},
    {11, "EndUpdate", "Releases a lock and updates the object."},
};

// Taking the array by reference lets the compiler deduce N, so no row count has to be kept beside
// a table. A plain pointer does not match; pass the table itself.
template <std::size_t N>
QList<TypeLibMember> typeLibMembers(const TMemberHelp (&table)[N])
{
    // A new list is built on each call, so callers may change theirs without touching the constant
    // tables.
    QList<TypeLibMember> members;
    // The size is known up front, so one allocation serves all rows, 39 for ApplicationMembers.
    // The cast turns the unsigned N into Qt's signed size type.
    members.reserve(qsizetype(N));
    // Copies the rows in table order, which keeps the slot order in the result. The texts are read
    // as Latin-1, one byte per character: an accented letter stored as two UTF-8 bytes would come
    // out as two characters, so keep the tables to plain ASCII.
    for (const TMemberHelp &m : table)
        members.append({m.memid, QString::fromLatin1(m.name), QString::fromLatin1(m.help)});
    // Holds exactly N entries, members without help included; their help is an empty string.
    return members;
}

} // namespace Veltrix6
