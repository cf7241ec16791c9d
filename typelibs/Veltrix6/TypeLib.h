/*
 * Turns compile-time tables into one shared TypeLib object that can be searched at run time. The
 * first call of Veltrix6TypeLib() builds it from a list of interface rows, some with member help
 * converted by typeLibMembers, and from the result of typeLibEnums(). That function joins the
 * Enumerations table with the Veltrix6Constants table by comparing enumeration names as text. The
 * GUIDs declared at the top are the ones that the Enumerations rows refer to as
 * GUID_<Enumeration>. The tables are tied together by spelling and position, so the compiler does
 * not notice a name that fails to match.
 */
#pragma once
// The run-time description of the main program's type library Veltrix6: its
// dual and dispatch interfaces (IID, name, help string and, for those of
// the application, windows, documents and tools, their members' help
// strings) and its enumerations (GUID, name, help string and members).
// Automation objects of the main program are built on it, property sets
// look its enumerations up by GUID, and the script engine learns the
// constants' names from it.
//
// The plain interfaces of the library (IVTSignalCallback, IVTMessageSink,
// IVTReceiveCallback, IVTTransmitCallback, IVTExtensibility, IVTStream,
// IVTToolDocument, IVTToolWindow) are called through their slots only and
// have no dispatch part, so they are not listed.

#include "typelibs/TypeLibDecl.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/MemberHelp.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6Constants.h"

// The enumerations that property sets and scripts look up by GUID.
VELTRIX_DECLARE_ENUM_GUID(VtDisplayMode, "{B201B3A3-A536-4D4E-A919-2730ABC9FED5}")
VELTRIX_DECLARE_ENUM_GUID(VtDataType, "{23FF7BED-A978-4212-9494-02D1DAA8F9A5}")
VELTRIX_DECLARE_ENUM_GUID(VtOutputFormat, "{87522C61-B27F-481C-ABFA-0CF950B72B27}")
VELTRIX_DECLARE_ENUM_GUID(VtProtocol, "{F936C776-B205-4C7E-9D23-99040ED1848C}")
VELTRIX_DECLARE_ENUM_GUID(VtConnectionType, "{D3C1BA90-36DA-4C49-8A0E-942DE6BFBEB1}")
VELTRIX_DECLARE_ENUM_GUID(VtStartAction, "{173F0FDC-F10F-4C0B-9D2D-DED5C1595221}")
VELTRIX_DECLARE_ENUM_GUID(VtFloatFormat, "{E2B5218F-2F6D-4C49-B5FC-A4FB89460154}")
VELTRIX_DECLARE_ENUM_GUID(VtDecimalSeparator, "{C6D10507-8F60-42CB-8AE2-0C879BB9A83A}")
VELTRIX_DECLARE_ENUM_GUID(VtMessageFilterItemType, "{F426AFA1-F02F-4D38-9797-F3E5276EE54C}")
VELTRIX_DECLARE_ENUM_GUID(VtJ1939FilterFlags, "{6FE66135-84C6-48AE-A0CE-DAA40B2B0EBE}")
VELTRIX_DECLARE_ENUM_GUID(VtJ1939IndustryGroup, "{9B14C043-14C9-4349-B2B6-4CCE94B47A7C}")
VELTRIX_DECLARE_ENUM_GUID(VtTraceBufferType, "{2434D2B9-682A-42A4-BCF4-CFAA36DBF4D9}")
VELTRIX_DECLARE_ENUM_GUID(VtErrorType, "{D1E77A56-915B-434B-BF35-47C1BC94C066}")
VELTRIX_DECLARE_ENUM_GUID(VtTraceTimestampFormat, "{C000AB0A-58A2-4D27-9DCB-5F6C1CCED34F}")
VELTRIX_DECLARE_ENUM_GUID(VtTraceCanIdFormat, "{1E1E5C26-3BA1-4942-8F75-E7481476016D}")
VELTRIX_DECLARE_ENUM_GUID(VtTraceDataFormat, "{2760AD7F-1E96-44FC-9A04-DACEA1B6D39B}")
VELTRIX_DECLARE_ENUM_GUID(VtTraceEntryType, "{DFFC0D5C-201B-4A9E-89C6-E8261584F6CD}")
VELTRIX_DECLARE_ENUM_GUID(VtTransmitCallbackMask, "{6D78A350-6B6F-4DC0-A295-16B05E810EA7}")

namespace Veltrix6 {

// One row of the Enumerations table. It holds plain pointers and a GUID, no QString, so the whole
// table can be constexpr; being inline as well, it is one object shared by the sources that
// include this header. The enumeration's constants are not stored here, they are joined in by
// typeLibEnums().
struct TEnumInfo
{
    // Serves both as the published name and as the key of the join, so it must equal the enumName
    // of the constants character by character, including case. A misspelt name still compiles and
    // gives an enumeration without members. It is converted with fromLatin1, so keep it to Latin-1
    // characters.
    const char *name;
    // Many rows carry GUID_NULL, so that value identifies no particular enumeration and a search
    // by GUID has to leave it out. A row that is to be found by GUID needs a
    // VELTRIX_DECLARE_ENUM_GUID line above, as VtTraceBufferType has; VtTraceState has none and is
    // reached by its name. Changing an existing GUID would break lookups that use the earlier
    // value.
    GUID guid; // GUID_NULL: looked up by name only
    // Describes the enumeration as a whole. The single constants get no help text from this table.
    const char *help;
};

// Every enumeration in library order; the members come from the one table
// of constants (Veltrix6Constants).
inline constexpr TEnumInfo Enumerations[] = {
    {"VtWindowState", GUID_NULL, "Represents the possible states of a window."},
    {"VtArrangeStyle", GUID_NULL, "Passed to Windows.Arrange to arrange the windows."},
    {"VtWindowStyle", GUID_NULL, "Represents the possible styles of a window."},
    {"VtDisplayMode", GUID_VtDisplayMode, "Represents the possible display modes for multiplexers or variables."},
    {"VtSaveChanges", GUID_NULL, "Indicates what to do with changes when closing a file."},
    {"VtSaveStatus", GUID_NULL, "Represents the result of a save operation."},
    {"VtXferDirection", GUID_NULL, "Represents the transfer directions of CAN symbols."},
    {"VtDataType", GUID_VtDataType, "Represents the possible data types of variables and signals."},
    {"VtOutputFormat", GUID_VtOutputFormat, "Represents the possible output formats for variables."},
    {"VtMovementOptions", GUID_NULL, "Movement options for several TextSelection navigation methods."},
    {"VtStartOfLineOptions", GUID_NULL, "Options for the StartOfLine method."},
    {"VtGoToLineOptions", GUID_NULL, "Options for the GoToLine method."},
    {"VtTextSearchOptions", GUID_NULL, "Options for several text search methods."},
    {"VtMoveToOptions", GUID_NULL, "Options for the MoveTo method."},
    {"VtSendOptions", GUID_NULL, "Options for Send method."},
    {"VtTraceState", GUID_NULL, "Represents the possible states of a tracer."},
    {"VtCommandStatus", GUID_NULL, "Enumeration describing the state of a command."},
    {"VtSplitState", GUID_NULL, "Represents the possible split states of the Receive/Transmit window."},
    {"VtSignalFunction", GUID_NULL, "Functions for virtual signals."},
    {"VtOutputWindowPaneType", GUID_NULL, "Types of Output Window panes."},
    {"VtSymbolType", GUID_NULL, "Symbol types."},
    {"VtProtocol", GUID_VtProtocol, "Data transfer protocols."},
    {"VtConnectionType", GUID_VtConnectionType, "Connection types."},
    {"VtPropertyType", GUID_NULL, "Represents the possible types of properties."},
    {"VtStartAction", GUID_VtStartAction, "Describes what should be displayed upon starting the environment."},
    {"VtFloatFormat", GUID_VtFloatFormat, "Specifies the format of float values."},
    {"VtDecimalSeparator", GUID_VtDecimalSeparator,
     "Specifies the decimal separator for displaying floating point numbers."},
    {"VtMessageFilterItemType", GUID_VtMessageFilterItemType, "Specifies the message filter item types."},
    {"VtJ1939FilterFlags", GUID_VtJ1939FilterFlags, "Specifies the J1939 filter flags."},
    {"VtJ1939IndustryGroup", GUID_VtJ1939IndustryGroup, "Specifies the J1939 Industry Groups."},
    {"VtJ1939SymbolMask", GUID_NULL, "Specifies the J1939 symbol mask flags."},
    {"VtTraceBufferType", GUID_VtTraceBufferType, "Represents the possible Trace Buffer types."},
    {"VtErrorType", GUID_VtErrorType, "Represents the possible error types."},
    {"VtTraceTimestampFormat", GUID_VtTraceTimestampFormat, "Represents the Trace timestamp formats."},
    {"VtTraceCanIdFormat", GUID_VtTraceCanIdFormat, "Represents the possible CAN ID formats."},
    {"VtTraceDataFormat", GUID_VtTraceDataFormat, "Represents the possible data formats."},
    {"VtTraceEntryType", GUID_VtTraceEntryType, "Represents the trace entry types."},
    {"VtTransmitCallbackMask", GUID_VtTransmitCallbackMask, "Represents the supported transmit callback types."},
};

// Builds the enumeration part of the library by a nested scan: for each row of Enumerations it
// walks the whole constants table and picks the constants that name that row. For the row
// "VtTraceState", for example, it collects the constants whose enumName is "VtTraceState", each
// with its name and value. The cost is rows times constants on each call, and the result is a new
// list each time. Veltrix6TypeLib() calls it while building its static object, so that use pays
// the cost once.
inline QList<TypeLibEnum> typeLibEnums()
{
    QList<TypeLibEnum> enums;
    // The rows decide what is published. A row without matching constants still yields an entry,
    // with an empty member list, while constants whose enumName has no row here are silently left
    // out. A new enumeration therefore needs both a row and its constants, and the order of the
    // rows becomes the order of the list.
    for (const TEnumInfo &info : Enumerations) {
        // Filled by position, and the order differs from TEnumInfo: GUID first, then name, members
        // and help. The empty braces are the member list, which the inner loop fills. The texts
        // are char pointers from a table, so they are converted at run time with fromLatin1;
        // QStringLiteral works on literals only.
        TypeLibEnum e{info.guid, QString::fromLatin1(info.name), {}, QString::fromLatin1(info.help)};
        // The scan runs to the end of the table without stopping at the first mismatch, so the
        // constants of one enumeration need not stand together; they keep their order in the
        // table. The comparison must be qstrcmp, because comparing the pointers would depend on
        // whether equal literals share an address. The last field of each member, its help text,
        // stays empty.
        for (const TVeltrix6Constant &c : Veltrix6Constants)
            if (qstrcmp(c.enumName, info.name) == 0)
                e.members.append({QString::fromLatin1(c.name), c.value, QString()});
        // Has to come after the inner loop, since the members are added to the local entry and not
        // to the one in the list. Moving hands over the strings and the member list without
        // copying them; the moved-from object is not used again, as the next pass creates a new
        // one.
        enums.append(std::move(e));
    }
    return enums;
}

} // namespace Veltrix6

// Gives access to the one description of the library. Each interface row consists of IID, name,
// help text and member help, and trailing parts may be left out: IVTApplication has all four,
// IVTConnections stops after the help text, and IVTSignalFunction has just IID and name.
// IVTPropertiesProvider needs empty braces for its missing help, because its member help follows
// and the parts are matched by position. IID and name are written separately in each row, so a
// copied row must have both changed, along with its member table.
inline const TypeLib &Veltrix6TypeLib()
{
    // A function-local static is built on the first call, and C++ guarantees that this happens
    // once even if several threads arrive together; the others wait. If building it throws, the
    // next call tries again. The arguments, typeLibEnums() included, are evaluated just for that
    // one construction, so later calls cost little more than a check. The object is destroyed at
    // program exit, so the destructor of another static object may use it safely only if this
    // function had been called before that object was completely constructed.
    static const TypeLib lib(
        LIBID_Veltrix6, QStringLiteral("Veltrix6"), Veltrix6::LibraryMajor, Veltrix6::LibraryMinor,
        {
            {IID_IVTApplication, QStringLiteral("IVTApplication"), QStringLiteral("Application Object for Veltrix."),
             Veltrix6::typeLibMembers(Veltrix6::ApplicationMembers)},
            {IID_IVTWindows, QStringLiteral("IVTWindows"), QStringLiteral("Collection of Window objects."),
             Veltrix6::typeLibMembers(Veltrix6::WindowsMembers)},
            {IID_IVTWindow, QStringLiteral("IVTWindow"), QStringLiteral("Represents the MDI client windows."),
             Veltrix6::typeLibMembers(Veltrix6::WindowMembers)},
            {IID_IVTDocuments, QStringLiteral("IVTDocuments"), QStringLiteral("Collection of open documents."),
             Veltrix6::typeLibMembers(Veltrix6::DocumentsMembers)},
            {IID_IVTDocument, QStringLiteral("IVTDocument"), QStringLiteral("Represents an open document."),
             Veltrix6::typeLibMembers(Veltrix6::DocumentMembers)},
            {IID_IVTTextDocument, QStringLiteral("IVTTextDocument"), QStringLiteral("Represents an open text file."),
             Veltrix6::typeLibMembers(Veltrix6::TextDocumentMembers)},
            {IID_IVTTextSelection, QStringLiteral("IVTTextSelection"), QStringLiteral("Represents a selection in a text editor window."),
             Veltrix6::typeLibMembers(Veltrix6::TextSelectionMembers)},
            {IID_IVTTextWindow, QStringLiteral("IVTTextWindow"), QStringLiteral("Represents a text editor window."),
             Veltrix6::typeLibMembers(Veltrix6::TextWindowMembers)},
            {IID_IVTTextEditor, QStringLiteral("IVTTextEditor"), QStringLiteral("Represents the Veltrix text editor."),
             Veltrix6::typeLibMembers(Veltrix6::TextEditorMembers)},
            {IID_IVTOutputWindow, QStringLiteral("IVTOutputWindow"), QStringLiteral("An object representing the output window."),
             Veltrix6::typeLibMembers(Veltrix6::OutputWindowMembers)},
            {IID_IVTOutputWindowPanes, QStringLiteral("IVTOutputWindowPanes"), QStringLiteral("An object containing OutputWindowPanes."),
             Veltrix6::typeLibMembers(Veltrix6::OutputWindowPanesMembers)},
            {IID_IVTOutputWindowPane, QStringLiteral("IVTOutputWindowPane"), QStringLiteral("An object used for displaying text output to the user."),
             Veltrix6::typeLibMembers(Veltrix6::OutputWindowPaneMembers)},
            {IID_IVTAddIns, QStringLiteral("IVTAddIns"), QStringLiteral("Collection of AddIn objects."),
             Veltrix6::typeLibMembers(Veltrix6::AddInsMembers)},
            {IID_IVTAddIn, QStringLiteral("IVTAddIn"), QStringLiteral("Provides information about an Add-in to other Add-in objects."),
             Veltrix6::typeLibMembers(Veltrix6::AddInMembers)},
            {IID_IVTVBSMacroFiles, QStringLiteral("IVTVBSMacroFiles"), QStringLiteral("Collection of VBS Macro Files."),
             Veltrix6::typeLibMembers(Veltrix6::VBSMacroFilesMembers)},
            {IID_IVTVBSMacroFile, QStringLiteral("IVTVBSMacroFile"), QStringLiteral("Represents a VBS Macro File."),
             Veltrix6::typeLibMembers(Veltrix6::VBSMacroFileMembers)},
            {IID_IVTPropertiesProvider, QStringLiteral("IVTPropertiesProvider"), {},
             Veltrix6::typeLibMembers(Veltrix6::PropertiesProviderMembers)},
            {IID_IVTProperties, QStringLiteral("IVTProperties"), QStringLiteral("Collection of properties."),
             Veltrix6::typeLibMembers(Veltrix6::PropertiesMembers)},
            {IID_IVTProperties2, QStringLiteral("IVTProperties2"), QStringLiteral("Collection of properties."),
             Veltrix6::typeLibMembers(Veltrix6::Properties2Members)},
            {IID_IVTProperty, QStringLiteral("IVTProperty"), QStringLiteral("An object representing a property."),
             Veltrix6::typeLibMembers(Veltrix6::PropertyMembers)},
            {IID_IVTFont, QStringLiteral("IVTFont"), QStringLiteral("An object representing a font."),
             Veltrix6::typeLibMembers(Veltrix6::FontMembers)},
            {IID_IVTConnections, QStringLiteral("IVTConnections"), QStringLiteral("Collection of connections.")},
            {IID_IVTConnection, QStringLiteral("IVTConnection"), QStringLiteral("An object representing a connection.")},
            {IID_IVTMessage, QStringLiteral("IVTMessage"), QStringLiteral("Represents a message.")},
            {IID_IVTMessages, QStringLiteral("IVTMessages"), QStringLiteral("Collection of messages.")},
            {IID_IVTTransmitMessage, QStringLiteral("IVTTransmitMessage"), QStringLiteral("Represents a message for sending.")},
            {IID_IVTReceiveMessage, QStringLiteral("IVTReceiveMessage"), QStringLiteral("Represents a received message.")},
            {IID_IVTReceiveMessages, QStringLiteral("IVTReceiveMessages"), QStringLiteral("Collection of received messages.")},
            {IID_IVTTransmitMessages, QStringLiteral("IVTTransmitMessages"), QStringLiteral("Collection of messages for sending.")},
            {IID_IVTTransmitMessagesEx, QStringLiteral("IVTTransmitMessagesEx"), QStringLiteral("Collection of messages for sending.")},
            {IID_IVTMessageFilters, QStringLiteral("IVTMessageFilters"), QStringLiteral("Collection of message filters.")},
            {IID_IVTMessageFilter, QStringLiteral("IVTMessageFilter"), QStringLiteral("An object representing a message filter.")},
            {IID_IVTMessageFilterItem, QStringLiteral("IVTMessageFilterItem"), QStringLiteral("An object representing a message filter item.")},
            {IID_IVTReceiveTransmitWindow, QStringLiteral("IVTReceiveTransmitWindow"), QStringLiteral("Represents the Receive/Transmit window.")},
            {IID_IVTTransmitWindow, QStringLiteral("IVTTransmitWindow"), QStringLiteral("Represents a transmit window.")},
            {IID_IVTSymbolsManager, QStringLiteral("IVTSymbolsManager"), QStringLiteral("Manages Symbols collections.")},
            {IID_IVTSymbols, QStringLiteral("IVTSymbols"), QStringLiteral("Collection of symbols")},
            {IID_IVTSymbol, QStringLiteral("IVTSymbol"), QStringLiteral("Represents the symbolic representation of a message.")},
            {IID_IVTMultiplexers, QStringLiteral("IVTMultiplexers"), QStringLiteral("Collection of multiplexers.")},
            {IID_IVTMultiplexer, QStringLiteral("IVTMultiplexer"), QStringLiteral("Represents a multiplexer in a symbol.")},
            {IID_IVTVariables, QStringLiteral("IVTVariables"), QStringLiteral("Collection of variables.")},
            {IID_IVTVariable, QStringLiteral("IVTVariable"), QStringLiteral("Represents a variable in a multiplexer.")},
            {IID_IVTSignals, QStringLiteral("IVTSignals"), QStringLiteral("Collection of signals.")},
            {IID_IVTSignal, QStringLiteral("IVTSignal"), QStringLiteral("Represents a logical or physical signal.")},
            {IID_IVTSignalFunction, QStringLiteral("IVTSignalFunction")},
            {IID_IVTEnums, QStringLiteral("IVTEnums"), QStringLiteral("Collection of enums.")},
            {IID_IVTEnum, QStringLiteral("IVTEnum"), QStringLiteral("Represents an enum.")},
            {IID_IVTTracer, QStringLiteral("IVTTracer"), QStringLiteral("Represents the Veltrix tracer.")},
            {IID_IVTTraceMessage, QStringLiteral("IVTTraceMessage"), QStringLiteral("Represents an entry in a tracer.")},
            {IID_IVTTraceWindow, QStringLiteral("IVTTraceWindow"), QStringLiteral("Represents a tracer window.")},
            {IID_IVTApplicationEvents, QStringLiteral("IVTApplicationEvents"), QStringLiteral("Events fired by the Veltrix Application Object.")},
        },
        Veltrix6::typeLibEnums(), QStringLiteral("Veltrix 6 Shared Objects"));
    // Returns a reference to the shared object, not a copy, so callers may keep the reference or
    // the address while the program runs. It is const because all callers see the same
    // description; a change made for one of them would affect the others.
    return lib;
}
