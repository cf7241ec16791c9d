// Message filters: the per-frame decision, the project-item form, names and
// the update bracket.
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"

#include "common/automation/Properties.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <gtest/gtest.h>

namespace {

// The kinds of traffic a filter has to tell apart. frame() turns one into a message buffer,
// addItem() builds a filter item from a TItemSpec, and the tests compare the filter's answers.
// Range and code/mask items judge data frames by identifier, while error, status and event frames
// are decided by the options item.
enum TKind { kData, kExt, kRtr, kError, kStatus, kEvent };

// The extended flag is set before the identifier, so SetID() meets the frame in its final format.
// For an event the buffer is filled from an empty plug-and-play record, and the identifier plays
// no part in the tests that use it.
TMsgBuff frame(uint32_t id, TKind kind = kData)
{
    TMsgBuff m;
    if (kind == kExt)
        m.SetIsExtended(true);
    m.SetID(id);
    if (kind == kRtr)
        m.SetIsRTR(true);
    if (kind == kError)
        m.SetIsErrorFrame(true);
    if (kind == kStatus)
        m.SetIsStatus(true);
    if (kind == kEvent)
        m.SetFrom_event_pnp(Driver::can_event_pnp_t{});
    return m;
}

// A description of one filter item in which a test names only what matters to it. The tables fill
// it by position, so a new member belongs at the end: put in the middle it would shift the later
// values without a word from the compiler wherever the types convert. The default range 0 to 2047
// covers the 11-bit identifiers, and the default mask has all 29 bits set.
struct TItemSpec {
    int type = fikIDRange;
    int bus = 0;
    bool exclude = false;
    uint32_t from = 0, to = 2047;
    bool extended = false;
    uint32_t code = 0, mask = 0x1FFFFFFF;
    int j1939Flags = 0, pgn = 0;
    uint8_t source = 254;
    bool warnings = false, errorFrames = false, events = false, rtr = false;
    bool enabled = true;
};

void addItem(TMessageFilter &f, const TItemSpec &s)
{
    TMessageFilterItem *i = f.AddFilterItem();
    // SetType() refuses fikJ1939 while the host doesn't allow J1939, and the item then keeps its
    // default type. Tests with J1939 items therefore open a TJ1939Scope(true) first.
    i->SetType(s.type);
    i->SetBus(s.bus);
    i->SetExclude(s.exclude);
    i->SetIDfrom(s.from);
    i->SetIDto(s.to);
    i->SetIsExtended(s.extended);
    i->SetAccCode(s.code);
    i->SetAccMask(s.mask);
    i->SetJ1939FilterFlags(s.j1939Flags);
    i->SetPGN(s.pgn);
    i->SetSource(s.source);
    i->SetErrorWarnings(s.warnings);
    i->SetErrorFrames(s.errorFrames);
    i->SetEvents(s.events);
    i->SetRTR(s.rtr);
    i->SetEnabled(s.enabled);
}

// Answers the global "is J1939 allowed" question for the life of the object. The destructor clears
// the hook and doesn't restore an earlier one, so scopes must not be nested.
struct TJ1939Scope {
    explicit TJ1939Scope(bool allowed) { TMessageFilters::Host().j1939Allowed = [allowed] { return allowed; }; }
    ~TJ1939Scope() { TMessageFilters::Host().j1939Allowed = nullptr; }
};

// A host with an open project, so that changes are written into it.
class TProjectHost final : public IConnectionsHost
{
public:
    TProject project;
    // Tells the filters that a change comes from the project itself; a test raises it around a
    // reload.
    bool handlingEvent = false;
    bool HasApplication() const override { return true; }
    // The interface asks through a const method, yet the filters write into the project, hence the
    // cast.
    TProject *ActiveProject() const override { return const_cast<TProject *>(&project); }
    bool HandlingProjectEvent() const override { return handlingEvent; }
};

// Installs the host for as long as the scope lives. Filters must be created after it, so that they
// are destroyed while the host is still there.
struct THostScope {
    TProjectHost host;
    THostScope() { SetConnectionsHost(&host); }
    ~THostScope() { SetConnectionsHost(nullptr); }
};

} // namespace

TEST(MessageFilter, DecisionTable)
{
    TJ1939Scope j1939(true);
    // Priority 6, the PGN in the middle and the source in the low byte give 18F00421h, since 61444
    // is F004h.
    const uint32_t pgnId = (6u << 26) | (61444u << 8) | 0x21;  // PGN 61444 from source 21h
    struct TRow {
        const char *what;
        bool enabled;
        std::vector<TItemSpec> items;
        int bus;
        TMsgBuff msg;
        bool passes;
    };
    const TItemSpec range1{fikIDRange, 1, false, 0x100, 0x200};
    const TItemSpec exRange1{fikIDRange, 1, true, 0x100, 0x200};
    const TItemSpec ex150{fikIDRange, 0, true, 0x150, 0x150};
    const TItemSpec inc100{fikIDRange, 0, false, 0x100, 0x200};
    // A set mask bit means "don't care". With code 0 and the default mask of 29 set bits, any data
    // frame matches, standard or extended.
    TItemSpec codeAll{fikCodeMask};
    TItemSpec code123{fikCodeMask};
    // A standard identifier is compared as the top 11 of 29 bits, so it is shifted by 18: 123h
    // becomes 48C0000h. Mask 0 makes each bit count, which is why 124h misses.
    code123.code = 0x123u << 18;
    code123.mask = 0;
    TItemSpec j1939Any{fikJ1939};
    TItemSpec j1939Pgn{fikJ1939};
    // Only the PGN is selected as a criterion, so a frame from source 31h instead of 21h still
    // matches.
    j1939Pgn.j1939Flags = jffPGN;
    j1939Pgn.pgn = 61444;
    TItemSpec disabled = range1;
    disabled.enabled = false;
    // Items are tried in order and the first match decides. With {ex150, inc100}, 150h is refused
    // at once and 160h falls through to the include; with the items swapped, 150h passes because
    // the include is met first. When nothing matches, a bus that has only exclude items passes the
    // frame, and a bus without items refuses it. An item with bus 0 applies to the other buses
    // too, whereas a frame from bus 0 or 17 is refused by an enabled filter.
    const TRow rows[] = {
        {"disabled filter, bus 0", false, {}, 0, frame(0x1), true},
        {"disabled filter, bus 17", false, {}, 17, frame(0x1, kRtr), true},
        {"enabled filter, bus 0", true, {codeAll}, 0, frame(0x1), false},
        {"enabled filter, bus 17", true, {codeAll}, 17, frame(0x1), false},
        {"no items", true, {}, 1, frame(0x150), false},
        {"include range hit", true, {range1}, 1, frame(0x150), true},
        {"include range miss", true, {range1}, 1, frame(0x250), false},
        {"include range other bus", true, {range1}, 2, frame(0x150), false},
        {"include range extended frame", true, {range1}, 1, frame(0x150, kExt), false},
        {"include range RTR frame", true, {range1}, 1, frame(0x150, kRtr), false},
        {"disabled item is skipped", true, {disabled}, 1, frame(0x150), false},
        {"exclude range hit", true, {exRange1}, 1, frame(0x150), false},
        {"exclude range miss", true, {exRange1}, 1, frame(0x250), true},
        {"exclude range, bus without items", true, {exRange1}, 2, frame(0x250), false},
        {"exclude before include: excluded", true, {ex150, inc100}, 1, frame(0x150), false},
        {"exclude before include: included", true, {ex150, inc100}, 1, frame(0x160), true},
        {"include before exclude", true, {inc100, ex150}, 1, frame(0x150), true},
        {"code 0 mask all", true, {codeAll}, 3, frame(0x7FF), true},
        {"code 0 mask all, extended", true, {codeAll}, 3, frame(0x1234567, kExt), true},
        {"standard id in 29-bit form", true, {code123}, 1, frame(0x123), true},
        {"standard id in 29-bit form, other id", true, {code123}, 1, frame(0x124), false},
        {"code mask ignores RTR", true, {codeAll}, 1, frame(0x123, kRtr), false},
        {"J1939 without flags", true, {j1939Any}, 1, frame(0x18FEF100, kExt), true},
        {"J1939 PGN hit", true, {j1939Pgn}, 1, frame(pgnId, kExt), true},
        {"J1939 PGN hit, other source", true, {j1939Pgn}, 1, frame(pgnId + 0x10, kExt), true},
        {"J1939 PGN miss", true, {j1939Pgn}, 1, frame(0x18FEF100, kExt), false},
    };
    for (const TRow &row : rows) {
        // A fresh filter for each row, belonging to no collection, so no items carry over and no
        // project is needed.
        TMessageFilter f(nullptr, QStringLiteral("F"));
        f.SetEnabled(row.enabled);
        for (const TItemSpec &s : row.items)
            addItem(f, s);
        EXPECT_EQ(f.FilterRxMessage(row.bus, row.msg, nullptr, nullptr), row.passes) << row.what;
        // Both entry points have to give the same decision, so each row goes through the two of
        // them.
        EXPECT_EQ(f.FilterRxMessageLocked(row.bus, row.msg, nullptr, nullptr), row.passes) << row.what;
    }
}

TEST(MessageFilter, StatusErrorFrameAndEventDecisions)
{
    TMessageFilter f(nullptr, QStringLiteral("F"));
    // With only an exclude item on bus 2, the filter has nothing against bus 1 and answers true,
    // while bus 2 itself is excluded whatever the identifier range says.
    TItemSpec ex2{fikIDRange, 2, true, 0x100, 0x200};
    addItem(f, ex2);
    EXPECT_TRUE(f.FilterErrorWarning(1)) << "an exclude item of another bus answers true";
    EXPECT_FALSE(f.FilterErrorWarning(2));
    f.SetEnabled(false);
    EXPECT_TRUE(f.FilterErrorWarning(1)) << "the filter's enabled flag plays no part";

    TMessageFilter options(nullptr, QStringLiteral("O"));
    // Only error frames and events are switched on for bus 1. Status messages stay off and serve
    // as the counter-example.
    TItemSpec o{fikOptions, 1};
    o.errorFrames = true;
    o.events = true;
    addItem(options, o);
    EXPECT_TRUE(options.FilterErrorFrame(1));
    EXPECT_FALSE(options.FilterErrorWarning(1));
    EXPECT_TRUE(options.FilterEvent(1));
    EXPECT_FALSE(options.FilterEvent(2)) << "an include item of another bus answers false";
    // The receive decision has to send each special frame to its own question: an error frame to
    // the error-frame option, a status frame to the warning option and an event to the event
    // option. The answers must match those asked for directly above.
    EXPECT_TRUE(options.FilterRxMessage(1, frame(0, kError), nullptr, nullptr));
    EXPECT_FALSE(options.FilterRxMessage(1, frame(0, kStatus), nullptr, nullptr));
    EXPECT_TRUE(options.FilterRxMessage(1, frame(0, kEvent), nullptr, nullptr));
    EXPECT_FALSE(options.FilterTxMessage(1, frame(0, kEvent), nullptr, nullptr)) << "no events on transmit";
}

TEST(MessageFilter, SettersRefuseOutOfRangeBusAndJ1939WithoutJ1939)
{
    TJ1939Scope j1939(false);
    TMessageFilter f(nullptr, QStringLiteral("F"));
    TMessageFilterItem *i = f.AddFilterItem();
    // A bus outside 0 to 16 is ignored and not clamped: after 17 and -1 the item still has its
    // initial 0, not 16.
    i->SetBus(17);
    i->SetBus(-1);
    EXPECT_EQ(i->Bus(), 0);
    // The refused type leaves the item as the range item it was created as.
    i->SetType(fikJ1939);
    EXPECT_EQ(i->Type(), fikIDRange);
}

TEST(MessageFilter, ProjectFormRoundTripsEveryKind)
{
    TJ1939Scope j1939(true);
    TProject project;
    TProjectItem *pItem = project.messageFilters().projectItemsRequired().append(TProjectItemKind::MessageFilter,
                                                                                  QStringLiteral("F"));
    TMessageFilter f(nullptr, QStringLiteral("F"));
    f.SetDescription(QStringLiteral("brakes"));
    // Each row sets values only for its own kind and leaves the rest at the defaults. That matters
    // for the comparison below: what a kind doesn't save comes back as the default, so a stray
    // value in an unrelated field would not survive the trip.
    const TItemSpec specs[] = {
        {fikIDRange, 3, true, 0x10, 0x20, true},
        {fikIDRange, 0, false, 0x10, 0x20, false},
        {fikCodeMask, 5, false, 0, 2047, true, 0x123, 0x7},
        {fikJ1939, 2, true, 0, 2047, false, 0, 0x1FFFFFFF, jffPGN | jffSource, 61444, 0x21},
        {fikOptions, 1, false, 0, 2047, false, 0, 0x1FFFFFFF, 0, 0, 254, true, false, true, true},
        {fikAllSymbols, 4},
        {fikSelectedSymbols, 6, true},
    };
    for (const TItemSpec &s : specs)
        addItem(f, s);
    // Filter items count from 0 and project items from 1, so this symbol list is read back as
    // children->item(7) further down.
    f.Item(6)->SetSelectedSymbols(QStringLiteral("A;B"));
    f.SaveToProjectItem(pItem);
    const TProjectItems *children = pItem->projectItems();
    ASSERT_EQ(children->count(), 7);
    const TVTAttributes &jAttrs = children->item(4)->object()->attributes();
    // The PGN is written under two names, and both have to hold the same number.
    EXPECT_EQ(jAttrs.getIntAttribute("PGN"), 61444);
    EXPECT_EQ(jAttrs.getIntAttribute("J1939PGN"), 61444);
    EXPECT_EQ(jAttrs.getIntAttribute("J1939SourceAddress"), 0x21);
    EXPECT_TRUE(jAttrs.value("Priority").isEmpty()) << "unselected criteria are not written";
    // An extended range is stored under its own attribute names, so the form itself tells 29-bit
    // from 11-bit limits.
    EXPECT_EQ(children->item(1)->object()->attributes().getIntAttribute("ID29From"), 0x10);
    EXPECT_EQ(children->item(6)->object()->attributes().count(), 3) << "all symbols: Enabled, Type, Bus";
    EXPECT_EQ(children->item(7)->object()->attributes().value("Symbols"), "A;B");

    TMessageFilter back(nullptr, QStringLiteral("F"));
    // Loads into a second filter, so that a value that was never written can't be hidden by the
    // original still holding it.
    back.LoadFromProjectItem(pItem);
    EXPECT_EQ(back.Description(), "brakes");
    ASSERT_EQ(back.ItemCount(), 7);
    for (int n = 0; n < 7; ++n) {
        const TMessageFilterItem *a = f.Item(n), *b = back.Item(n);
        EXPECT_EQ(b->Type(), a->Type()) << n;
        EXPECT_EQ(b->Bus(), a->Bus()) << n;
        EXPECT_EQ(b->Exclude(), a->Exclude()) << n;
        EXPECT_EQ(b->IDfrom(), a->IDfrom()) << n;
        EXPECT_EQ(b->IDto(), a->IDto()) << n;
        EXPECT_EQ(b->IsExtended(), a->IsExtended()) << n;
        EXPECT_EQ(b->AccCode(), a->AccCode()) << n;
        EXPECT_EQ(b->AccMask(), a->AccMask()) << n;
        EXPECT_EQ(b->J1939FilterFlags(), a->J1939FilterFlags()) << n;
        EXPECT_EQ(b->PGN(), a->PGN()) << n;
        EXPECT_EQ(b->Source(), a->Source()) << n;
        EXPECT_EQ(b->ErrorWarnings(), a->ErrorWarnings()) << n;
        EXPECT_EQ(b->Events(), a->Events()) << n;
        EXPECT_EQ(b->RTR(), a->RTR()) << n;
        EXPECT_EQ(b->SelectedSymbols(), a->SelectedSymbols()) << n;
    }
}

TEST(MessageFilter, OlderProjectFormsAndBadItems)
{
    TJ1939Scope j1939(false);
    TProject project;
    TProjectItem *pItem = project.messageFilters().projectItemsRequired().append(TProjectItemKind::MessageFilter,
                                                                                  QStringLiteral("Old"));
    // In the older form the error-frame option is an attribute of the filter itself. Loading turns
    // it into an options item placed before the others.
    pItem->object()->attributes().setBoolAttribute("ErrorFrames", true);
    TProjectItems &children = pItem->projectItemsRequired();
    TVTAttributes &range = children.append(TProjectItemKind::MessageFilterItem)->object()->attributes();
    range.setIntAttribute("Type", fikIDRange);
    // The old range names no frame format. Its limits reach beyond 7FFh, so it becomes two items:
    // standard identifiers 0 to 7FFh and extended ones up to 1FFFFFFFh.
    range.setIntAttribute("IDfrom", 0);
    range.setIntAttribute("IDto", 0x1FFFFFFF);
    TVTAttributes &j1939Item = children.append(TProjectItemKind::MessageFilterItem)->object()->attributes();
    // The scope above denies J1939, so this item disappears on loading and doesn't turn into
    // another kind.
    j1939Item.setIntAttribute("Type", fikJ1939);
    TVTAttributes &bad = children.append(TProjectItemKind::MessageFilterItem)->object()->attributes();
    // Each attribute of this item is unusable: an unknown kind, a bus above 16 and a code that is
    // no number. The item still loads, and each bad value falls back to its default.
    bad.setIntAttribute("Type", 42);
    bad.setIntAttribute("Bus", 17);
    bad.setStringAttribute("AccCode", "abc");

    TMessageFilter f(nullptr, QStringLiteral("Old"));
    f.LoadFromProjectItem(pItem);
    // The count adds up as one options item, two halves of the range and the defaulted item: 1 + 2
    // + 1 = 4.
    ASSERT_EQ(f.ItemCount(), 4) << "options first, range split in two, J1939 dropped, bad item defaulted";
    EXPECT_EQ(f.Item(0)->Type(), fikOptions);
    EXPECT_TRUE(f.Item(0)->ErrorFrames());
    EXPECT_FALSE(f.Item(0)->ErrorWarnings());
    EXPECT_FALSE(f.Item(1)->IsExtended());
    EXPECT_EQ(f.Item(1)->IDfrom(), 0u);
    EXPECT_EQ(f.Item(1)->IDto(), 0x7FFu);
    EXPECT_FALSE(f.Item(1)->Is50Style());
    EXPECT_TRUE(f.Item(2)->IsExtended());
    EXPECT_EQ(f.Item(2)->IDto(), 0x1FFFFFFFu);
    EXPECT_EQ(f.Item(3)->Type(), fikIDRange) << "an unknown kind keeps the default";
    EXPECT_EQ(f.Item(3)->Bus(), 0) << "a bus outside 0..16 keeps the default";
    EXPECT_EQ(f.Item(3)->AccCode(), 0u);
}

// Only the kinds that keep an exclude mode read "Exclude": a stray one on
// another kind would change its decisions until the next save dropped it.
TEST(MessageFilter, ExcludeIsReadOnlyForTheKindsThatKeepIt)
{
    TJ1939Scope j1939(true);
    TProject project;
    TProjectItem *pItem = project.messageFilters().projectItemsRequired().append(TProjectItemKind::MessageFilter,
                                                                                  QStringLiteral("F"));
    const struct { int kind; bool kept; } rows[] = {
        {fikIDRange, true}, {fikCodeMask, true}, {fikJ1939, true}, {fikSelectedSymbols, true},
        {fikAllSymbols, false}, {fikMarkedSymbols, false}, {fikOptions, false},
    };
    for (const auto &row : rows) {
        TProjectItems &children = pItem->projectItemsRequired();
        // The same project item serves each row, so the previous row's child is removed first;
        // otherwise Item(0) would belong to an earlier kind.
        children.clearSilently();
        TVTAttributes &a = children.append(TProjectItemKind::MessageFilterItem)->object()->attributes();
        a.setIntAttribute("Type", row.kind);
        a.setIntAttribute("Bus", 3);
        a.setBoolAttribute("Exclude", true);
        TMessageFilter f(nullptr, QStringLiteral("F"));
        f.LoadFromProjectItem(pItem);
        ASSERT_EQ(f.ItemCount(), 1) << row.kind;
        EXPECT_EQ(f.Item(0)->Exclude(), row.kept) << row.kind;
        // Saving and loading once more catches a kind for which reading and writing disagree about
        // the attribute: its decisions would change after the first save.
        f.SaveToProjectItem(pItem);
        TMessageFilter back(nullptr, QStringLiteral("F"));
        back.LoadFromProjectItem(pItem);
        EXPECT_EQ(back.Item(0)->Exclude(), f.Item(0)->Exclude()) << row.kind << ": the same once saved";
    }
}

TEST(MessageFilters, UniqueNamesCopiesAndLookUps)
{
    TMessageFilters all;
    for (int n = 1; n <= 2; ++n)
        all.AddFilter(QStringLiteral("Filter%1").arg(n));
    // Filter1 and Filter2 are taken, so the first free number is 3.
    EXPECT_EQ(all.GetUniqueName("Filter"), "Filter3");
    EXPECT_EQ(all.AddFilter(QString())->Name(), "Filter3") << "an empty name takes the default name";
    // Together with the filters above this uses up the numbers 1 to 100. No name is left then, and
    // an empty string reports it.
    for (int n = 4; n <= 100; ++n)
        all.AddFilter(QStringLiteral("Filter%1").arg(n));
    EXPECT_EQ(all.GetUniqueName("Filter"), "");
    const int count = all.Count();
    EXPECT_EQ(all.AddFilter(QString()), nullptr) << "no nameless filter once all numbers are taken";
    EXPECT_EQ(all.Count(), count);

    TMessageFilters some;
    some.AddFilter("Brakes");
    // The source is found without regard to case, but the copy is named after the stored name
    // "Brakes" and not after the text passed in. The first copy gets no number; the second finds
    // the name taken and gets 1.
    EXPECT_EQ(some.DuplicateFilter("brakes")->Name(), "Copy of Brakes");
    EXPECT_EQ(some.DuplicateFilter("Brakes")->Name(), "Copy of Brakes1");
    EXPECT_EQ(some.DuplicateFilter("nothing"), nullptr);
    EXPECT_EQ(some.FindFilter("BRAKES"), some.Item(0));
    // Three filters exist, so 3 is the first index past the end. Indices outside the list give a
    // null pointer.
    EXPECT_EQ(some.Item(3), nullptr);
    EXPECT_EQ(some.Item(-1), nullptr);
    some.RemoveFilter(QStringLiteral("copy of brakes"));
    EXPECT_EQ(some.Count(), 2);
}

TEST(MessageFilters, ReleasingHookRunsBeforeAFilterGoes)
{
    std::vector<QString> released;
    // The hook reads the name, so it has to run while the filter is still intact. The vector it
    // writes to is declared outside the inner block, because the collection's destructor calls the
    // hook too.
    TMessageFilters::Host().releasing = [&](TMessageFilter *f) { released.push_back(f->Name()); };
    {
        // The block ends the collection's life inside the test, with B still in it.
        TMessageFilters all;
        all.AddFilter("A");
        all.AddFilter("B");
        all.RemoveFilter("a");
        EXPECT_EQ(released, std::vector<QString>{"A"});
    }
    EXPECT_EQ(released.size(), 2u) << "the collection's end releases the rest";
    TMessageFilters::Host().releasing = nullptr;
}

TEST(MessageFilters, ChangesReachTheProjectAndBracketsDeferThem)
{
    // Declared before the collections, so the host is still installed when their destructors run.
    THostScope scope;
    TMessageFilters all;
    TMessageFilter *f = all.AddFilter("Brakes");
    TProjectItem *pItem = TMessageFilters::ProjectItemOf("brakes");
    ASSERT_TRUE(pItem) << "adding a filter adds its project item";
    EXPECT_FALSE(f->EndUpdate()) << "EndUpdate without BeginUpdate does nothing";
    // From here until EndUpdate() the changes stay in the filter: adding an item, setting its type
    // and choosing its symbols would otherwise each be written to the project.
    f->BeginUpdate();
    TMessageFilterItem *item = f->AddFilterItem();
    item->SetType(fikSelectedSymbols);
    item->SetSelectedSymbols("A;B");
    // The child list may not exist before the first child is added, so a null pointer counts as
    // zero.
    EXPECT_EQ(pItem->projectItems() ? pItem->projectItems()->count() : 0, 0) << "nothing written inside a bracket";
    // The item just added includes, which is enough for the answer no, even inside the bracket.
    EXPECT_FALSE(f->OnlyExcludeItems(1));
    // Closing the bracket writes the result in one go and returns true; the project item then
    // holds the finished item, not its intermediate states.
    EXPECT_TRUE(f->EndUpdate());
    ASSERT_EQ(pItem->projectItems()->count(), 1);
    EXPECT_EQ(pItem->projectItems()->item(1)->object()->attributes().value("Symbols"), "A;B");
    EXPECT_EQ(item->SelectedSymbols(), "A;B");

    // Renaming carries over to the project item, so it is found by the new name and no longer by
    // the old one.
    f->SetName("Wheels");
    EXPECT_TRUE(TMessageFilters::ProjectItemOf("Wheels"));
    EXPECT_FALSE(TMessageFilters::ProjectItemOf("Brakes"));

    // A reload from the project gives the same filters back.
    TMessageFilters again;
    // The reload runs as if the project had raised the event, with a second collection reading
    // what the first one wrote. The flag is taken back before RemoveFilter(), whose change has to
    // reach the project again.
    scope.host.handlingEvent = true;
    again.Update(&scope.host.project);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Item(0)->Name(), "Wheels");
    EXPECT_EQ(again.Item(0)->ItemCount(), 1);
    scope.host.handlingEvent = false;
    all.RemoveFilter(f);
    EXPECT_FALSE(TMessageFilters::ProjectItemOf("Wheels"));
}

// What the properties window shows of a filter and of all filters; the
// rules' entry opens the filter's dialog, and a set outliving its filter
// reads nothing.
TEST(MessageFilters, PropertySetsOfAFilterAndOfTheCollection)
{
    // The automation objects are tested on the shared instance, which exists only between
    // Initialize() and Cleanup().
    TMessageFilters::Initialize();
    TMessageFilters *all = TMessageFilters::Instance();
    TMessageFilter *f = all->AddFilter(QStringLiteral("Brakes"));
    f->AddFilterItem();
    f->AddFilterItem();
    // The filter's automation object is asked for the provider interface, which in turn hands out
    // the property set the window would show.
    ComPtr<IVTPropertiesProvider> provider = ComPtr<IVTMessageFilter>(AutoObjectOf(f)).as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    ComPtr<IVTProperties> props = provider->Properties();
    QStringList names;
    // Automation collections count from 1. Item() takes either such a number or, as further down,
    // a property's name.
    for (int i = 1; i <= props->Count(); ++i)
        names << props->Item(Variant(int32_t(i)))->Name();
    EXPECT_EQ(names.join(' '), "Description Enabled Name FilterItems");
    EXPECT_EQ(props->ObjectName(), "Brakes");
    // Setting a property acts on the filter at once, with no separate apply step.
    props->Item(Variant(QStringLiteral("Description")))->setValue(Variant(QStringLiteral("front axle")));
    EXPECT_EQ(f->Description(), "front axle");
    props->Item(Variant(QStringLiteral("Enabled")))->setValue(Variant(false));
    EXPECT_FALSE(f->Enabled());
    // The rules can't be typed as a value: the property is read-only, shows their number in
    // brackets and leaves the editing to its button.
    ComPtr<IVTProperty> items = props->Item(Variant(QStringLiteral("FilterItems")));
    EXPECT_TRUE(items->IsReadOnly());
    EXPECT_EQ(items->Value().toString(), "(2)");
    EXPECT_TRUE(items->HasEditButton());
    EXPECT_EQ(items->EditButtonCaption(), "Edit...");
    TMessageFilter *shown = nullptr;
    // Stands in for the dialog and records which filter it was asked to show. Its return value
    // becomes the result of the button click.
    TMessageFilters::Host().showDialog = [&](TMessageFilter *filter) {
        shown = filter;
        return true;
    };
    EXPECT_TRUE(items->OnEditButtonClick());
    EXPECT_EQ(shown, f);
    TMessageFilters::Host().showDialog = nullptr;

    ComPtr<IVTProperties> collection =
        ComPtr<IVTMessageFilters>(AutoObjectOf(all)).as<IVTPropertiesProvider>()->Properties();
    ASSERT_EQ(collection->Count(), 1);
    EXPECT_EQ(collection->Item(Variant(int32_t(1)))->Name(), "Count");
    EXPECT_EQ(collection->Item(Variant(int32_t(1)))->Value().toString(), "1");

    // The property sets are still held through their pointers when the filter goes. They must
    // notice that: the description reads empty, the button does nothing and returns false, and the
    // collection's count, read anew each time, falls from 1 to 0.
    all->RemoveFilter(f);
    EXPECT_EQ(props->Item(Variant(QStringLiteral("Description")))->Value().toString(), "") << "the filter is gone";
    EXPECT_FALSE(props->Item(Variant(QStringLiteral("FilterItems")))->OnEditButtonClick());
    EXPECT_EQ(collection->Item(Variant(int32_t(1)))->Value().toString(), "0");
    TMessageFilters::Cleanup();
}
