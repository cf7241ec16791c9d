// The library description Veltrix6TypeLib() and the identities and dispids
// of the headers against the library's index.
#include "typelibs/J1939AddIn6.h"
#include "typelibs/ScriptModule/ScriptControl.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "typelibs/Veltrix6/Extensibility.h" // the plain interfaces

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Ties one interface name to its IID twice over, as text and as the header's constant. The text is
// a separate copy on purpose: a wrong constant in a header shows up as a mismatch instead of being
// compared with itself.
struct IndexEntry
{
    const char *name;
    const char *iid;
    // Keeping the address rather than a copy means the constant is read when a test runs, not
    // while this table is being initialised.
    const IID *declared; // the header's IID_ constant
};

// The dual and dispatch interfaces of the library's index.
const IndexEntry kIndex[] = {
        {"IVTApplication", "{A2388B6D-6AF5-419C-93A2-8EE2A8AF1C1A}", &IID_IVTApplication},
        {"IVTWindows", "{C4F64075-F612-4AC8-A082-92C76E0131EC}", &IID_IVTWindows},
        {"IVTWindow", "{EE295E24-32CC-4C1B-B42F-D2A6F9FD287E}", &IID_IVTWindow},
        {"IVTDocuments", "{C1956813-808F-499A-B03F-B375FCD41AE5}", &IID_IVTDocuments},
        {"IVTDocument", "{C786025E-6A99-4F20-8282-46EE67607696}", &IID_IVTDocument},
        {"IVTTextDocument", "{A57FAF44-FAF3-4B16-A395-07E12D1F54BC}", &IID_IVTTextDocument},
        {"IVTTextSelection", "{60C8731A-ACC8-41FF-8CFF-21470B8EDAD5}", &IID_IVTTextSelection},
        {"IVTTextWindow", "{06A18C9C-9E8D-4638-A0BB-1FE46BA569C2}", &IID_IVTTextWindow},
        {"IVTTextEditor", "{4A80C598-2CA6-4A57-AA22-08AA095D745E}", &IID_IVTTextEditor},
        {"IVTOutputWindow", "{76E27435-3DCA-4AF8-AD80-932600F1AEC0}", &IID_IVTOutputWindow},
        {"IVTOutputWindowPanes", "{6CA975C0-FD4D-4809-996B-1C99D5F0145E}", &IID_IVTOutputWindowPanes},
        {"IVTOutputWindowPane", "{8FAB1FD1-F85A-4F15-8DB6-F2BC77C972EF}", &IID_IVTOutputWindowPane},
        {"IVTAddIns", "{738E5267-E324-47C3-9C7D-A5D2AD49E38A}", &IID_IVTAddIns},
        {"IVTAddIn", "{C12B9635-194E-4617-B3F4-B5AED5C842C9}", &IID_IVTAddIn},
        {"IVTVBSMacroFiles", "{1687BACA-AA94-4F11-B3D2-DF01B7855BA4}", &IID_IVTVBSMacroFiles},
        {"IVTVBSMacroFile", "{919C4868-BB1C-4C8F-B7C2-31EF9D3EDF36}", &IID_IVTVBSMacroFile},
        {"IVTPropertiesProvider", "{D118A74D-0B06-442C-AE5B-857221825E05}", &IID_IVTPropertiesProvider},
        {"IVTProperties", "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6}", &IID_IVTProperties},
        {"IVTProperties2", "{2AB08881-CD4C-48B4-B85B-4998D8AE70E0}", &IID_IVTProperties2},
        {"IVTProperty", "{9CAF141F-E007-4A10-8895-301EB015B1F0}", &IID_IVTProperty},
        {"IVTFont", "{ADC37801-083D-4939-80C2-8E4E3CEEF7D9}", &IID_IVTFont},
        {"IVTConnections", "{3CD268E7-9A47-4B96-864C-F26BA502FF15}", &IID_IVTConnections},
        {"IVTConnection", "{EE41C91A-25F7-4A55-9956-99D07CDAF7FD}", &IID_IVTConnection},
        {"IVTMessage", "{CC7F47FC-4968-40B4-8A99-7E058D5F0EFC}", &IID_IVTMessage},
        {"IVTMessages", "{2850BCEE-4BEC-4CEE-9C7F-C0D5371B4ADE}", &IID_IVTMessages},
        {"IVTTransmitMessage", "{ED66C1FD-9678-46CE-90E2-C75055CCDD03}", &IID_IVTTransmitMessage},
        {"IVTReceiveMessage", "{63D7F7C2-966C-49DD-AF85-D93EEA76C1FB}", &IID_IVTReceiveMessage},
        {"IVTReceiveMessages", "{9C3F48A5-E9BA-4898-91C2-941612E9F343}", &IID_IVTReceiveMessages},
        {"IVTTransmitMessages", "{F59F8D70-86B1-46F0-8412-CB5964CEB694}", &IID_IVTTransmitMessages},
        {"IVTTransmitMessagesEx", "{9938AECE-5968-42AF-92B5-89EF73F90713}", &IID_IVTTransmitMessagesEx},
        {"IVTMessageFilters", "{00C00AF7-76C4-436E-B41A-200188430390}", &IID_IVTMessageFilters},
        {"IVTMessageFilter", "{30037876-4BE6-4798-B989-A1FAEE3991BA}", &IID_IVTMessageFilter},
        {"IVTMessageFilterItem", "{42C1B6DE-FBC1-4864-BB32-B35A7316EDBD}", &IID_IVTMessageFilterItem},
        {"IVTReceiveTransmitWindow", "{FE69211A-18A0-4C37-B057-582E611DB39B}", &IID_IVTReceiveTransmitWindow},
        {"IVTTransmitWindow", "{8A7AB4F4-B5D5-457F-A3C9-932606DE950A}", &IID_IVTTransmitWindow},
        {"IVTSymbolsManager", "{7E687603-B7D3-4EC6-AFBF-0DF94BF42290}", &IID_IVTSymbolsManager},
        {"IVTSymbols", "{32530A86-13F0-4965-A614-A9E22DC75A08}", &IID_IVTSymbols},
        {"IVTSymbol", "{EBBF2C1F-6E68-4619-BCCC-378321D876AA}", &IID_IVTSymbol},
        {"IVTMultiplexers", "{6BF30FA9-2337-455B-98F9-9B6AD5570D4E}", &IID_IVTMultiplexers},
        {"IVTMultiplexer", "{14838ECF-EC72-427A-8D29-6ECC846A22CA}", &IID_IVTMultiplexer},
        {"IVTVariables", "{EA036A0A-92B3-4844-9730-F960B9FD4E7E}", &IID_IVTVariables},
        {"IVTVariable", "{2997DE92-E56F-4D2F-B670-64DFD4792C25}", &IID_IVTVariable},
        {"IVTSignals", "{5895A0A5-4C9D-4C79-85DC-B84EAFE12676}", &IID_IVTSignals},
        {"IVTSignal", "{3C14E50F-47CC-407A-89EE-9F93E01C50A5}", &IID_IVTSignal},
        {"IVTSignalFunction", "{A794B70C-6994-4C28-B660-2066232B9A82}", &IID_IVTSignalFunction},
        {"IVTEnums", "{606C76DF-981C-4622-996F-044B5D33ED6F}", &IID_IVTEnums},
        {"IVTEnum", "{3E0FE2F9-9B7F-410D-A093-11018A22E351}", &IID_IVTEnum},
        {"IVTTracer", "{43674C7C-22FB-4D2E-9438-11109E5CAA92}", &IID_IVTTracer},
        {"IVTTraceMessage", "{9875021A-820A-45C6-90FE-455749D84F66}", &IID_IVTTraceMessage},
        {"IVTTraceWindow", "{8CF6A535-EC1C-4674-92F8-71F7B1E7FA59}", &IID_IVTTraceWindow},
        {"IVTApplicationEvents", "{6D413B41-B42F-4E3D-BC5E-3149CE9A5B86}", &IID_IVTApplicationEvents},
};

// Plain interfaces have no dispatch part and stay out of the description.
const IndexEntry kPlain[] = {
        {"IVTMessageSink", "{DABB533A-7361-4E05-B706-376D81FC530D}", &IID_IVTMessageSink},
        {"IVTReceiveCallback", "{2F4B8D8E-73A8-4F31-8D07-7765E77C2A5E}", &IID_IVTReceiveCallback},
        {"IVTTransmitCallback", "{CAFCC024-B365-4083-BE61-D95597FFF33F}", &IID_IVTTransmitCallback},
        {"IVTSignalCallback", "{B3BD12D6-DF12-4A0B-820F-EE382AF4E553}", &IID_IVTSignalCallback},
        {"IVTExtensibility", "{E6885F19-17F6-45D0-950B-16E75BEFEC2B}", &IID_IVTExtensibility},
        {"IVTToolDocument", "{CB1C0AF0-8877-4CC1-AAD3-D912CC869A8A}", &IID_IVTToolDocument},
        {"IVTToolWindow", "{37D11F8F-1798-4BA5-8228-CFA2092E844D}", &IID_IVTToolWindow},
        {"IVTStream", "{7038EC3B-848A-4882-A5D2-A371CEEB3FBE}", &IID_IVTStream},
};

// One expected enumeration. Apart from the name, GUID and help text, only the final member is
// recorded here. A member added or dropped at the end of the library's list changes which one is
// last, and the test then fails. The other members are covered through Veltrix6Constants.
struct EnumEntry
{
    const char *name;
    const char *guid; // empty: none
    const char *help;
    // Last in the order in which the library lists the members, which need not be the member with
    // the largest value.
    const char *lastMember;
    int lastValue; // the C++ enumerator of lastMember
};

// The values come from the C++ enumerators themselves, so a renamed enumerator stops the build,
// while a changed number must also be changed in the library description. Rows with an empty GUID
// are checked too: VtWindowState has to answer with a null GUID, VtDisplayMode with exactly the
// one given.
const EnumEntry kEnums[] = {
        {"VtWindowState", "", "Represents the possible states of a window.", "vtWindowStateMaximized", vtWindowStateMaximized},
        {"VtArrangeStyle", "", "Passed to Windows.Arrange to arrange the windows.", "vtTileVertically", vtTileVertically},
        {"VtWindowStyle", "", "Represents the possible styles of a window.", "vtWindowStyleTabbed", vtWindowStyleTabbed},
        {"VtDisplayMode", "{B201B3A3-A536-4D4E-A919-2730ABC9FED5}", "Represents the possible display modes for multiplexers or variables.", "vtDisplayAll", vtDisplayAll},
        {"VtSaveChanges", "", "Indicates what to do with changes when closing a file.", "vtSaveChangesPrompt", vtSaveChangesPrompt},
        {"VtSaveStatus", "", "Represents the result of a save operation.", "vtSaveCanceled", vtSaveCanceled},
        {"VtXferDirection", "", "Represents the transfer directions of CAN symbols.", "vtXferBidirectional", vtXferBidirectional},
        {"VtDataType", "{23FF7BED-A978-4212-9494-02D1DAA8F9A5}", "Represents the possible data types of variables and signals.", "vtDataTypeUtf8String", vtDataTypeUtf8String},
        {"VtOutputFormat", "{87522C61-B27F-481C-ABFA-0CF950B72B27}", "Represents the possible output formats for variables.", "vtOutputBin", vtOutputBin},
        {"VtMovementOptions", "", "Movement options for several TextSelection navigation methods.", "vtExtend", vtExtend},
        {"VtStartOfLineOptions", "", "Options for the StartOfLine method.", "vtFirstText", vtFirstText},
        {"VtGoToLineOptions", "", "Options for the GoToLine method.", "vtSelect", vtSelect},
        {"VtTextSearchOptions", "", "Options for several text search methods.", "vtMatchFromStart", vtMatchFromStart},
        {"VtMoveToOptions", "", "Options for the MoveTo method.", "vtEndOfLine", vtEndOfLine},
        {"VtSendOptions", "", "Options for Send method.", "vtSendWait", vtSendWait},
        {"VtTraceState", "", "Represents the possible states of a tracer.", "vtTraceExporting", vtTraceExporting},
        {"VtCommandStatus", "", "Enumeration describing the state of a command.", "vtCommandStatusLatched", vtCommandStatusLatched},
        {"VtSplitState", "", "Represents the possible split states of the Receive/Transmit window.", "vtSplitStateXmtMaximized", vtSplitStateXmtMaximized},
        {"VtSignalFunction", "", "Functions for virtual signals.", "vtSignalFunctionHardwareXmtBaud", vtSignalFunctionHardwareXmtBaud},
        {"VtOutputWindowPaneType", "", "Types of Output Window panes.", "vtOutputWindowPaneEditable", vtOutputWindowPaneEditable},
        {"VtSymbolType", "", "Symbol types.", "vtSymbolTypeFDExtended", vtSymbolTypeFDExtended},
        {"VtProtocol", "{F936C776-B205-4C7E-9D23-99040ED1848C}", "Data transfer protocols.", "vtProtocolJ1939", vtProtocolJ1939},
        {"VtConnectionType", "{D3C1BA90-36DA-4C49-8A0E-942DE6BFBEB1}", "Connection types.", "vtConnectionTypeMivo", vtConnectionTypeMivo},
        {"VtPropertyType", "", "Represents the possible types of properties.", "vtPropertyTypeInt64", vtPropertyTypeInt64},
        {"VtStartAction", "{173F0FDC-F10F-4C0B-9D2D-DED5C1595221}", "Describes what should be displayed upon starting the environment.", "vtStartActionShowNewProject", vtStartActionShowNewProject},
        {"VtFloatFormat", "{E2B5218F-2F6D-4C49-B5FC-A4FB89460154}", "Specifies the format of float values.", "vtFloatFormatShortest", vtFloatFormatShortest},
        {"VtDecimalSeparator", "{C6D10507-8F60-42CB-8AE2-0C879BB9A83A}", "Specifies the decimal separator for displaying floating point numbers.", "vtDecimalSeparatorComma", vtDecimalSeparatorComma},
        {"VtMessageFilterItemType", "{F426AFA1-F02F-4D38-9797-F3E5276EE54C}", "Specifies the message filter item types.", "vtFilterItemSelectedSymbols", vtFilterItemSelectedSymbols},
        {"VtJ1939FilterFlags", "{6FE66135-84C6-48AE-A0CE-DAA40B2B0EBE}", "Specifies the J1939 filter flags.", "vtJ1939DestinationAddress", vtJ1939DestinationAddress},
        {"VtJ1939IndustryGroup", "{9B14C043-14C9-4349-B2B6-4CCE94B47A7C}", "Specifies the J1939 Industry Groups.", "vtJ1939IndustryGroupReserved2", vtJ1939IndustryGroupReserved2},
        {"VtJ1939SymbolMask", "", "Specifies the J1939 symbol mask flags.", "vtJ1939SymbolMaskSA", vtJ1939SymbolMaskSA},
        {"VtTraceBufferType", "{2434D2B9-682A-42A4-BCF4-CFAA36DBF4D9}", "Represents the possible Trace Buffer types.", "vtTraceBufferTypeFile", vtTraceBufferTypeFile},
        {"VtErrorType", "{D1E77A56-915B-434B-BF35-47C1BC94C066}", "Represents the possible error types.", "vtErrorTypeOther", vtErrorTypeOther},
        {"VtTraceTimestampFormat", "{C000AB0A-58A2-4D27-9DCB-5F6C1CCED34F}", "Represents the Trace timestamp formats.", "vtTraceTimestampFormatDifferential", vtTraceTimestampFormatDifferential},
        {"VtTraceCanIdFormat", "{1E1E5C26-3BA1-4942-8F75-E7481476016D}", "Represents the possible CAN ID formats.", "vtTraceCanIdFormatDecimal", vtTraceCanIdFormatDecimal},
        {"VtTraceDataFormat", "{2760AD7F-1E96-44FC-9A04-DACEA1B6D39B}", "Represents the possible data formats.", "vtTraceDataFormatASCII", vtTraceDataFormatASCII},
        {"VtTraceEntryType", "{DFFC0D5C-201B-4A9E-89C6-E8261584F6CD}", "Represents the trace entry types.", "vtTraceEntryTypeParseError", vtTraceEntryTypeParseError},
        {"VtTransmitCallbackMask", "{6D78A350-6B6F-4DC0-A295-16B05E810EA7}", "Represents the supported transmit callback types.", "vtOnReset", vtOnReset},
};

} // namespace

// Compares the library and the index in both directions. The first loop proves that each indexed
// interface is in the library, the last that the library lists nothing else and no IID twice.
// Together they mean that adding an interface to the library needs a new row in kIndex, and
// removing one needs its row removed.
TEST(TypeLib, EveryInterfaceOfTheIndexIsFoundByIidAndByName)
{
    const TypeLib &lib = Veltrix6TypeLib();
    EXPECT_EQ(lib.libid(), "{77AF6706-E4F8-4192-AF33-AA09B3206786}"_guid);
    EXPECT_EQ(lib.name(), "Veltrix6");
    EXPECT_EQ(lib.majorVersion(), 1);
    EXPECT_EQ(lib.minorVersion(), 0);
    for (const IndexEntry &e : kIndex) {
        // Adds the interface name to any failure inside this loop pass; the assertions below would
        // otherwise report only bare IIDs and pointers.
        SCOPED_TRACE(e.name);
        const IID iid = GUID::fromString(QString::fromLatin1(e.iid));
        // The lookups below use the IID parsed from the text, so a wrong header constant fails
        // here alone and does not hide whether the library itself is right.
        EXPECT_EQ(*e.declared, iid) << "the header's IID";
        const TypeLibInterface *byIid = lib.findInterface(iid);
        // This must be an ASSERT, because the next line dereferences the pointer; an EXPECT would
        // go on and crash on a missing interface.
        ASSERT_NE(byIid, nullptr);
        EXPECT_EQ(byIid->name, QLatin1String(e.name));
        // The index spelling is lowered first, so IVTWindow is looked up as ivtwindow. A lookup
        // that compared case would return null here.
        const TypeLibInterface *byName = lib.findInterface(QString::fromLatin1(e.name).toLower());
        ASSERT_NE(byName, nullptr) << "names are found without regard to case";
        // Closes the circle: the entry found by name must carry the same IID that found the entry
        // by IID.
        EXPECT_EQ(byName->iid, iid);
    }
    // Looking up a plain interface must give a null pointer, not some fallback entry, so that
    // callers can tell that it has no description.
    for (const IndexEntry &e : kPlain)
        EXPECT_EQ(lib.findInterface(*e.declared), nullptr) << e.name;
    // Nothing beyond the index, and no IID twice.
    QSet<QString> known;
    // Both sets hold the text that toString() gives for a parsed GUID, not the literals of the
    // table, so differences in letter case or formatting cannot make equal IIDs look different.
    for (const IndexEntry &e : kIndex)
        known.insert(GUID::fromString(QString::fromLatin1(e.iid)).toString());
    QSet<QString> listed;
    for (const TypeLibInterface &i : lib.interfaces()) {
        EXPECT_TRUE(known.contains(i.iid.toString())) << i.name.toStdString();
        // The check has to come before the insert below; the other way round each interface would
        // be reported as its own duplicate.
        EXPECT_FALSE(listed.contains(i.iid.toString())) << i.name.toStdString();
        listed.insert(i.iid.toString());
    }
}

// Checks the enumerations from two sides: the table fixes identity, help text and last member, and
// the constant list then requires each named constant to exist in its enumeration with the same
// value. Lookups by name and by GUID are both exercised.
TEST(TypeLib, EveryEnumerationIsFoundWithItsGuidHelpAndMembers)
{
    const TypeLib &lib = Veltrix6TypeLib();
    for (const EnumEntry &e : kEnums) {
        SCOPED_TRACE(e.name);
        const TypeLibEnum *en = lib.findEnum(QString::fromLatin1(e.name));
        // Ends the whole test at the first enumeration that is missing, since everything below
        // reads through this pointer.
        ASSERT_NE(en, nullptr);
        EXPECT_EQ(en->description, QLatin1String(e.help));
        // last() may not be called on an empty list, so an enumeration without members has to stop
        // the test here.
        ASSERT_FALSE(en->members.isEmpty());
        EXPECT_EQ(en->members.last().name, QLatin1String(e.lastMember));
        EXPECT_EQ(en->members.last().value, e.lastValue);
        // Reads the first character of the text: an empty string starts with its terminating zero,
        // which is false, and sends the row to the null GUID check.
        if (*e.guid) {
            const GUID guid = GUID::fromString(QString::fromLatin1(e.guid));
            EXPECT_EQ(en->guid, guid);
            // Compares addresses, not contents: the lookup by GUID has to return the very entry
            // that the lookup by name returned. This also catches two enumerations sharing one
            // GUID, where the lookup could give the other one.
            EXPECT_EQ(lib.findEnum(guid), en);
        } else {
            // An enumeration without a GUID must say so with a null GUID, which the lookup after
            // the loop relies on being treated as no match.
            EXPECT_TRUE(en->guid.isNull());
        }
    }
    // Many enumerations have no GUID: a null GUID must not find one of them,
    // or a property without an enumeration would show that one's names.
    EXPECT_EQ(lib.findEnum(GUID_NULL), nullptr);
    // Every constant belongs to a listed enumeration, under its own value.
    for (const TVeltrix6Constant &c : Veltrix6Constants) {
        // The constant names its enumeration as text, so a misspelt or unlisted enumName gives
        // null here and ends the test with that name in the message.
        const TypeLibEnum *en = lib.findEnum(QString::fromLatin1(c.enumName));
        ASSERT_NE(en, nullptr) << c.enumName;
        // Searches by name and not by value, because an enumeration may give two names the same
        // value. The comparison is exact in letter case.
        const auto member = std::find_if(en->members.begin(), en->members.end(),
                                         [&](const TypeLibEnumMember &m) { return m.name == QLatin1String(c.name); });
        // Must precede the next line, since the end iterator may not be dereferenced.
        ASSERT_NE(member, en->members.end()) << c.name;
        EXPECT_EQ(member->value, c.value) << c.name;
    }
    // The property sets of the settings find their enumerations by the GUIDs they are given.
    EXPECT_EQ(lib.findEnum(GUID_VtStartAction)->members.at(vtStartActionShowNewProject).name,
              "vtStartActionShowNewProject");
    EXPECT_EQ(lib.findEnum(GUID_VtDecimalSeparator)->name, "VtDecimalSeparator");
}

// What an object browser shows beside each library and interface.
TEST(TypeLibHelpStrings, LibrariesAndInterfacesCarryTheirHelpStrings)
{
    // Each row names a library, optionally an interface in it, and the expected text. The
    // libraries are held by address, so the functions that give them must keep returning the same
    // long-lived object.
    const struct {
        const TypeLib *lib;
        const char *interfaceName; // nullptr: the library itself
        const char *help;
    } cases[] = {
        {&Veltrix6TypeLib(), nullptr, "Veltrix 6 Shared Objects"},
        {&Veltrix6TypeLib(), "IVTApplication", "Application Object for Veltrix."},
        {&Veltrix6TypeLib(), "IVTWindow", "Represents the MDI client windows."},
        {&Veltrix6TypeLib(), "IVTSymbols", "Collection of symbols"},
        {&Veltrix6TypeLib(), "IVTApplicationEvents", "Events fired by the Veltrix Application Object."},
        {&J1939AddIn6TypeLib(), nullptr, "Veltrix 6 J1939 Add-in"},
        {&J1939AddIn6TypeLib(), "_IMivoJ1939NodeEvents", "Mivo J1939-AddressName Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939MsgID", "Mivo J1939 Message ID Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939Msg", "Mivo J1939 Message Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939RcvMsg", "Mivo J1939 Receive Message Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939AddrName", "Mivo J1939 address Name Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939Filters", "Mivo J1939 Filter Collection Interface"},
        {&J1939AddIn6TypeLib(), "IMivoJ1939Filter", "Mivo J1939 Filter Interface"},
        {&ScriptModuleTypeLib(), nullptr, "Veltrix 6 Script Control"},
    };
    for (const auto &c : cases) {
        // The index -1 asks for the documentation of the library itself, as in COM's ITypeLib. It
        // is kept for rows whose interfaceName is null, because the loop condition is then false
        // from the start.
        int index = -1;
        for (int i = 0; c.interfaceName && i < c.lib->interfaces().size(); ++i)
            if (c.lib->interfaces().at(i).name == QLatin1String(c.interfaceName))
                index = i;
        // Without this check a misspelt interface name would leave the index at -1, and the help
        // string of the library would be fetched and compared instead. The name is streamed only
        // on failure, which a null name cannot cause.
        ASSERT_TRUE(!c.interfaceName || index >= 0) << c.interfaceName;
        QString help;
        // The name is not wanted here, so null is passed for it; GetDocumentation has to accept a
        // null output and still fill the other one.
        ASSERT_TRUE(c.lib->GetDocumentation(index, nullptr, &help));
        // The parentheses are needed because << binds tighter than the conditional operator.
        EXPECT_EQ(help, QLatin1String(c.help)) << (c.interfaceName ? c.interfaceName : "library");
    }
    // Every dual interface of the program's library has one.
    for (const TypeLibInterface &i : Veltrix6TypeLib().interfaces())
        if (i.name != QLatin1String("IVTPropertiesProvider") && i.name != QLatin1String("IVTSignalFunction"))
            EXPECT_FALSE(i.description.isEmpty()) << qPrintable(i.name);
}

namespace {

// Gives the position of an interface in lib.interfaces(), the index that GetDocumentation takes.
// The name must match in letter case, unlike with findInterface. Callers have to test for -1
// before using the result, as it means the library itself in one form of GetDocumentation and is
// refused in the other.
int interfaceIndex(const TypeLib &lib, const char *name)
{
    for (int i = 0; i < lib.interfaces().size(); ++i)
        if (lib.interfaces().at(i).name == QLatin1String(name))
            return i;
    return -1;
}

} // namespace

// Asks for single members by interface index and dispid, then makes three calls that must fail and
// checks that they leave their output alone.
TEST(TypeLibHelpStrings, MembersAnswerWithTheirHelpStrings)
{
    const TypeLib &lib = Veltrix6TypeLib();
    const struct
    {
        const char *interfaceName;
        // A dispid, not a position in the member list. IVTApplication shows the difference: it has
        // 39 members, yet TransmitMessages answers to 41, because the numbering has gaps.
        DISPID memid;
        const char *name;
        const char *help;
    } cases[] = {
        {"IVTApplication", 0, "Name", "Returns the name of the application (Veltrix)."},
        {"IVTApplication", 23, "ExecuteCommand", "Executes a command or VBScript macro."},
        {"IVTApplication", 41, "TransmitMessages", "Returns the TransmitMessages collection."},
        {"IVTWindows", 4, "Arrange", "Arranges the windows in the collection."},
        {"IVTWindow", 9, "WindowState",
         "Returns the state of the window or maximize, minimize, or restore the window."},
        {"IVTDocuments", 9, "TranslateFileName",
         "Translates a filename that contains argument macros into a real filename."},
        {"IVTDocument", 13, "PrintOut",
         "Sends the document to the current printer. Has no effect on 'Generic' documents."},
        {"IVTTextSelection", 23, "CurrentWord", "Gets the word at the insertion point location."},
        {"IVTOutputWindowPane", 16, "DefineKeyword",
         "Defines a keyword for an editable Output Window pane, which is syntax-highlighted."},
        {"IVTAddIn", 9, "ExtensibilityObject",
         "Returns a pointer to the IVTExtensibility interface that the Add-in implements."},
        {"IVTProperty", 6, "Help", "Returns the help string of the property."},
        {"IVTFont", 11, "EndUpdate", "Releases a lock and updates the object."},
        // Members the library leaves without one still answer, with an empty string.
        {"IVTApplication", 34, "GetCommandShortcut", ""},
        {"IVTProperties2", 2, "ShowPropertiesDialog", ""},
    };
    for (const auto &c : cases) {
        const int index = interfaceIndex(lib, c.interfaceName);
        // Stops on an unknown interface, so that a misspelt row is reported by name and not as a
        // failed member lookup.
        ASSERT_GE(index, 0) << c.interfaceName;
        // Both texts start with a marker value, so a call that returns true without writing is
        // noticed. This matters most for the rows that expect an empty help string: a fresh
        // QString would already be empty and the check would pass without proving anything.
        QString name = QStringLiteral("untouched"), help = name;
        ASSERT_TRUE(lib.GetDocumentation(index, c.memid, &name, &help)) << c.name;
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_EQ(help, QLatin1String(c.help)) << c.name;
    }
    // A member id the interface does not have, and an index out of range,
    // answer false and write nothing.
    QString name = QStringLiteral("untouched");
    // The number 18 lies inside the range of dispids that IVTApplication uses, between 0 and 41,
    // but belongs to no member. A lookup that only compared against the highest number would
    // wrongly succeed.
    EXPECT_FALSE(lib.GetDocumentation(interfaceIndex(lib, "IVTApplication"), 18, &name, nullptr));
    // The form that takes a member id refuses -1, although the form without one accepts it as the
    // library, since a library has no members to ask about.
    EXPECT_FALSE(lib.GetDocumentation(-1, 0, &name, nullptr));
    // The count is the first index past the end: with 51 interfaces the last valid index is 50,
    // and 51 must be refused.
    EXPECT_FALSE(lib.GetDocumentation(int(lib.interfaces().size()), 0, &name, nullptr));
    // One check serves all three calls, because the marker is not set again between them; a write
    // by any of them would show here.
    EXPECT_EQ(name, QStringLiteral("untouched"));
}

// Guards three things for each listed interface: the number of members, that no dispid occurs
// twice, and that a missing help string is one of the known exceptions. Adding a member to one of
// these interfaces means raising its count here and giving the member a description.
TEST(TypeLibHelpStrings, EveryMemberOfTheApplicationWindowsDocumentsAndToolsHasOne)
{
    // Each interface with the number of members it has; every member has a
    // help string except the few the library leaves without.
    const struct
    {
        const char *interfaceName;
        int members;
    } interfaces[] = {
        {"IVTApplication", 39}, {"IVTWindows", 7}, {"IVTWindow", 21}, {"IVTDocuments", 11},
        {"IVTDocument", 16}, {"IVTTextDocument", 3}, {"IVTTextSelection", 24}, {"IVTTextWindow", 4},
        {"IVTTextEditor", 3}, {"IVTOutputWindow", 4}, {"IVTOutputWindowPanes", 7},
        {"IVTOutputWindowPane", 7}, {"IVTAddIns", 5}, {"IVTAddIn", 10}, {"IVTVBSMacroFiles", 5},
        {"IVTVBSMacroFile", 6}, {"IVTPropertiesProvider", 3}, {"IVTProperties", 6},
        {"IVTProperties2", 3}, {"IVTProperty", 26}, {"IVTFont", 9},
    };
    // The entries are written as interface, dot, member, the same form that is built for each
    // member below. Naming the interface keeps the exception narrow: a SetType without help in
    // another interface would still fail.
    const QSet<QString> withoutHelp = {
        QStringLiteral("IVTApplication.GetCommandShortcut"), QStringLiteral("IVTWindow.SetType"),
        QStringLiteral("IVTWindow.HWnd"),
    };
    const TypeLib &lib = Veltrix6TypeLib();
    for (const auto &c : interfaces) {
        const int index = interfaceIndex(lib, c.interfaceName);
        // Needed before at(), which must not be called with -1.
        ASSERT_GE(index, 0) << c.interfaceName;
        const TypeLibInterface &intf = lib.interfaces().at(index);
        // An EXPECT, so that with a wrong count the loop below still runs and reports which
        // members lack a description or share a dispid.
        EXPECT_EQ(intf.members.size(), c.members) << c.interfaceName;
        // Created anew for each interface, because dispids have to be unique only within one
        // interface; another interface may use the same numbers again.
        QSet<DISPID> ids;
        for (const TypeLibMember &m : intf.members) {
            const QString full = intf.name + QLatin1Char('.') + m.name;
            // Two members with one dispid would leave a call through IDispatch unable to tell them
            // apart. The test stands before the insert for the same reason as any duplicate check:
            // afterwards the id would always be found.
            EXPECT_FALSE(ids.contains(m.memid)) << qPrintable(full) << " repeats dispid " << m.memid;
            ids.insert(m.memid);
            // _NewEnum is hidden and the property set interfaces describe no member.
            const bool mayBeEmpty = withoutHelp.contains(full) || m.name == QLatin1String("_NewEnum")
                                    || intf.name == QLatin1String("IVTPropertiesProvider")
                                    || intf.name == QLatin1String("IVTProperties2");
            // The exceptions only permit an empty text and do not require it: a member in the list
            // that later gains a help string still passes.
            EXPECT_TRUE(mayBeEmpty || !m.description.isEmpty()) << qPrintable(full);
        }
    }
}
