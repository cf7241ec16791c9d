/*
 * Pins the binary identity of the COM interfaces: the IID of each listed interface, the base it
 * answers for, and the virtual-table slots of selected members. The first test turns interface
 * types into plain rows through idCase, then walks them with one loop that also collects the IIDs
 * met so far. The second test needs no objects either: slotOf reads the position out of a member
 * pointer. Expected values are written out as literals or derived from a neighbouring member, so a
 * changed IID or a member moved in a header shows up as a named failure.
 */
#include "typelibs/VTCallbackEvents/CallbackEvents.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Streams.h"
#include "typelibs/Veltrix6/Symbols.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/tests/SlotOf.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// One row of the identity table. It carries no type, so interfaces of unrelated types can share
// one array and one loop.
struct IdCase
{
    const char *name;
    // Taken from the interface type through iidOf, so it is the value that code using the headers
    // works with.
    IID iid;
    // The same identity written out by hand as text. It must stay a literal: derived from the
    // header, it would change together with iid and the comparison would prove nothing.
    const char *expected;
    IID base;
    // Worked out in idCase, while the interface type is still known; the loop over the rows could
    // not ask for it any more.
    bool matchesBase;
};

template <class I>
IdCase idCase(const char *name, const char *expected, const IID &base)
{
    // Aggregate initialization goes by position, so these five values must keep the order of the
    // fields in IdCase.
    return {name, iidOf<I>(), expected, base, interfaceMatches<I>(base)};
}

// The IIDs are what compiled clients and add-ins ask QueryInterface for; an
// interface answers for its base too (a transmit message is a message).
TEST(Interfaces, IdentitiesAndBases)
{
    // The last argument is the direct base, not the root: IVTTransmitMessagesEx is checked against
    // IVTTransmitMessages, which has a row of its own against IVTMessages. A new interface is
    // covered once it has a row here.
    const IdCase cases[] = {
        idCase<IVTConnections>("IVTConnections", "{3CD268E7-9A47-4B96-864C-F26BA502FF15}", IID_IDispatch),
        idCase<IVTConnection>("IVTConnection", "{EE41C91A-25F7-4A55-9956-99D07CDAF7FD}", IID_IDispatch),
        idCase<IVTMessage>("IVTMessage", "{CC7F47FC-4968-40B4-8A99-7E058D5F0EFC}", IID_IDispatch),
        idCase<IVTMessages>("IVTMessages", "{2850BCEE-4BEC-4CEE-9C7F-C0D5371B4ADE}", IID_IDispatch),
        idCase<IVTTransmitMessage>("IVTTransmitMessage", "{ED66C1FD-9678-46CE-90E2-C75055CCDD03}", IID_IVTMessage),
        idCase<IVTReceiveMessage>("IVTReceiveMessage", "{63D7F7C2-966C-49DD-AF85-D93EEA76C1FB}", IID_IVTMessage),
        idCase<IVTReceiveMessages>("IVTReceiveMessages", "{9C3F48A5-E9BA-4898-91C2-941612E9F343}", IID_IVTMessages),
        idCase<IVTTransmitMessages>("IVTTransmitMessages", "{F59F8D70-86B1-46F0-8412-CB5964CEB694}", IID_IVTMessages),
        idCase<IVTTransmitMessagesEx>("IVTTransmitMessagesEx", "{9938AECE-5968-42AF-92B5-89EF73F90713}",
                                      IID_IVTTransmitMessages),
        idCase<IConnection>("IConnection", "{9BD9DC61-8055-4D2B-B977-2E9FC7C4EDA1}", IID_IUnknown),
        idCase<ISelectableItem>("ISelectableItem", "{E76FC04C-290C-4137-BC2B-1500AE2009C1}", IID_IUnknown),
        idCase<IVTMessageSink>("IVTMessageSink", "{DABB533A-7361-4E05-B706-376D81FC530D}", IID_IUnknown),
        idCase<IVTReceiveCallback>("IVTReceiveCallback", "{2F4B8D8E-73A8-4F31-8D07-7765E77C2A5E}", IID_IUnknown),
        idCase<IVTTransmitCallback>("IVTTransmitCallback", "{CAFCC024-B365-4083-BE61-D95597FFF33F}", IID_IUnknown),
        idCase<IVTMessageFilters>("IVTMessageFilters", "{00C00AF7-76C4-436E-B41A-200188430390}", IID_IDispatch),
        idCase<IVTMessageFilter>("IVTMessageFilter", "{30037876-4BE6-4798-B989-A1FAEE3991BA}", IID_IDispatch),
        idCase<IVTMessageFilterItem>("IVTMessageFilterItem", "{42C1B6DE-FBC1-4864-BB32-B35A7316EDBD}", IID_IDispatch),
        idCase<IVTReceiveTransmitWindow>("IVTReceiveTransmitWindow", "{FE69211A-18A0-4C37-B057-582E611DB39B}",
                                         IID_IDispatch),
        idCase<IVTTransmitWindow>("IVTTransmitWindow", "{8A7AB4F4-B5D5-457F-A3C9-932606DE950A}", IID_IDispatch),
        idCase<IVTSymbolsManager>("IVTSymbolsManager", "{7E687603-B7D3-4EC6-AFBF-0DF94BF42290}", IID_IDispatch),
        idCase<IVTSymbols>("IVTSymbols", "{32530A86-13F0-4965-A614-A9E22DC75A08}", IID_IDispatch),
        idCase<IVTSymbol>("IVTSymbol", "{EBBF2C1F-6E68-4619-BCCC-378321D876AA}", IID_IDispatch),
        idCase<IVTMultiplexers>("IVTMultiplexers", "{6BF30FA9-2337-455B-98F9-9B6AD5570D4E}", IID_IDispatch),
        idCase<IVTMultiplexer>("IVTMultiplexer", "{14838ECF-EC72-427A-8D29-6ECC846A22CA}", IID_IDispatch),
        idCase<IVTVariables>("IVTVariables", "{EA036A0A-92B3-4844-9730-F960B9FD4E7E}", IID_IDispatch),
        idCase<IVTVariable>("IVTVariable", "{2997DE92-E56F-4D2F-B670-64DFD4792C25}", IID_IDispatch),
        idCase<IVTSignals>("IVTSignals", "{5895A0A5-4C9D-4C79-85DC-B84EAFE12676}", IID_IDispatch),
        idCase<IVTSignal>("IVTSignal", "{3C14E50F-47CC-407A-89EE-9F93E01C50A5}", IID_IDispatch),
        idCase<IVTSignalCallback>("IVTSignalCallback", "{B3BD12D6-DF12-4A0B-820F-EE382AF4E553}", IID_IUnknown),
        idCase<IVTSignalFunction>("IVTSignalFunction", "{A794B70C-6994-4C28-B660-2066232B9A82}", IID_IDispatch),
        idCase<IVTEnums>("IVTEnums", "{606C76DF-981C-4622-996F-044B5D33ED6F}", IID_IDispatch),
        idCase<IVTEnum>("IVTEnum", "{3E0FE2F9-9B7F-410D-A093-11018A22E351}", IID_IDispatch),
        idCase<IVTTracer>("IVTTracer", "{43674C7C-22FB-4D2E-9438-11109E5CAA92}", IID_IDispatch),
        idCase<IVTTraceMessage>("IVTTraceMessage", "{9875021A-820A-45C6-90FE-455749D84F66}", IID_IVTMessage),
        idCase<IVTTraceWindow>("IVTTraceWindow", "{8CF6A535-EC1C-4674-92F8-71F7B1E7FA59}", IID_IDispatch),
        idCase<IVTExtensibility>("IVTExtensibility", "{E6885F19-17F6-45D0-950B-16E75BEFEC2B}", IID_IUnknown),
        idCase<IVTToolDocument>("IVTToolDocument", "{CB1C0AF0-8877-4CC1-AAD3-D912CC869A8A}", IID_IUnknown),
        idCase<IVTToolWindow>("IVTToolWindow", "{37D11F8F-1798-4BA5-8228-CFA2092E844D}", IID_IUnknown),
        idCase<IVTStream>("IVTStream", "{7038EC3B-848A-4882-A5D2-A371CEEB3FBE}", IID_IUnknown),
        idCase<IVTCallbackLibraryEvent>("IVTCallbackLibraryEvent", "{2F9B6A72-2A97-4EC1-A884-590A21A35D12}",
                                        IID_IUnknown),
        idCase<IVTMessageEvent>("IVTMessageEvent", "{97B3F26A-6675-444E-A1F7-33AA6844E27F}", IID_IUnknown),
        idCase<IVTTransmitEvent>("IVTTransmitEvent", "{226B0C97-D642-43D3-A5CA-E24A89055879}", IID_IVTMessageEvent),
        idCase<IVTReceiveEvent>("IVTReceiveEvent", "{0CB3A137-E323-4C8F-B4A1-7EBBD075DCF3}", IID_IVTMessageEvent),
    };
    // Declared outside the loop so that a row is compared with all rows before it, whatever their
    // base. The IID's text form serves as the key.
    QSet<QString> seen;
    for (const IdCase &c : cases) {
        // EXPECT rather than ASSERT: a wrong row is reported by name and the remaining rows are
        // still checked.
        EXPECT_EQ(c.iid, GUID::parse(c.expected)) << c.name;
        EXPECT_TRUE(c.matchesBase) << c.name << " must answer for its base";
        // The lookup has to come before the insert below; the other way round, each row would find
        // itself and fail.
        EXPECT_FALSE(seen.contains(c.iid.toString())) << c.name << " shares its IID";
        seen.insert(c.iid.toString());
    }
    // Plain interfaces are no dispatch interfaces: a late-bound caller must not
    // be handed one as IDispatch.
    EXPECT_FALSE(interfaceMatches<IVTStream>(IID_IDispatch));
    // The event's base is IVTMessageEvent, whose own base is IUnknown, so the chain does not pass
    // through IDispatch.
    EXPECT_FALSE(interfaceMatches<IVTTransmitEvent>(IID_IDispatch));
    EXPECT_EQ(LIBID_VTCallbackEvents, GUID::parse("{74E4AD8F-C07D-4906-8CA7-F2914540D9F4}"));
}

// A derived interface continues its base's table: its first own member comes
// right after the base's last slot. Callback libraries call the message
// events by fixed slot numbers.
TEST(Interfaces, DerivedInterfacesContinueTheirBaseSlots)
{
    // Two kinds of expectation are mixed. Relative ones, such as the slot of setDestinationAddress
    // plus 1, move along when the base grows at its end only if the named member is still its
    // last. Fixed ones pin the number itself: IVTMessageEvent starts at 3, after the three
    // IUnknown slots, and runs to PrintToOutputWindow at 26, so both IVTTransmitEvent and
    // IVTReceiveEvent begin at 27. IVTStream.Write at 3 + 11 = 14 is the twelfth slot after
    // IUnknown's.
    const struct
    {
        const char *member;
        int slot;
        int expected;
    } cases[] = {
        {"IVTTransmitMessage.CycleTime", slotOf(&IVTTransmitMessage::CycleTime),
         slotOf(&IVTMessage::setDestinationAddress) + 1},
        {"IVTReceiveMessage.RcvNet", slotOf(&IVTReceiveMessage::RcvNet), slotOf(&IVTMessage::setDestinationAddress) + 1},
        {"IVTTraceMessage.Type", slotOf(&IVTTraceMessage::Type), slotOf(&IVTMessage::setDestinationAddress) + 1},
        {"IVTReceiveMessages.Filter", slotOf(&IVTReceiveMessages::Filter), slotOf(&IVTMessages::Remove) + 1},
        {"IVTTransmitMessagesEx.RegisterCallback", slotOf(&IVTTransmitMessagesEx::RegisterCallback),
         slotOf(&IVTTransmitMessages::ResumeAll) + 1},
        {"IVTMessageEvent.Bus", slotOf(&IVTMessageEvent::Bus), 3},
        {"IVTMessageEvent.setData", slotOf(&IVTMessageEvent::setData), 9},
        {"IVTMessageEvent.setDataArray", slotOf(&IVTMessageEvent::setDataArray), 13},
        {"IVTMessageEvent.PrintToOutputWindow", slotOf(&IVTMessageEvent::PrintToOutputWindow), 26},
        {"IVTTransmitEvent.CycleTime", slotOf(&IVTTransmitEvent::CycleTime), 27},
        {"IVTTransmitEvent.Creator", slotOf(&IVTTransmitEvent::Creator), 31},
        {"IVTTransmitEvent.setVariableStringValue", slotOf(&IVTTransmitEvent::setVariableStringValue), 39},
        {"IVTReceiveEvent.RcvNet", slotOf(&IVTReceiveEvent::RcvNet), 27},
        {"IVTReceiveEvent.MinInterval", slotOf(&IVTReceiveEvent::MinInterval), 34},
        {"IVTStream.Write", slotOf(&IVTStream::Write), 3 + 11},
        {"IVTExtensibility.QueryCommandStatus", slotOf(&IVTExtensibility::QueryCommandStatus), 5},
    };
    // A member that is no longer virtual fails here as well, since slotOf gives -1 for it and no
    // expected slot is negative.
    for (const auto &s : cases)
        EXPECT_EQ(s.slot, s.expected) << s.member;
}

} // namespace
