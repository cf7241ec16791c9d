/*
 * Exercises the project's automation objects through typed interfaces, through IDispatch by name
 * and through event sinks. The fixture gives each test a freshly initialised project and a
 * temporary directory. The tests pin down how collections look items up, that references kept
 * after an item's removal fail with RPC_E_DISCONNECTED, and which events arrive, in which order,
 * while a project is saved and closed.
 */
#include "projectsystem/automation/ProjectAutomation.h"

#include "platform/com/DispatchCall.h"
#include "projectsystem/tests/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VT6ProjectSystem;

namespace {

// project holds the counted reference; object is a bare pointer to the same instance, used to
// reach object->project(), and is valid only while that reference lasts. dir is declared first and
// so destroyed last, after project has let go.
class ProjectAutomation : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ComPtr<IVTProject> project;
    TProjectAutomation *object = nullptr;

    void SetUp() override
    {
        object = new TProjectAutomation;
        object->Initialize();
        project = ComPtr<IVTProject>(static_cast<IVTProject *>(object));
    }
};

TEST_F(ProjectAutomation, CollectionsAnswerByPositionAndName)
{
    ComPtr<IVTProjectItem> a = project->AddItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
    ASSERT_TRUE(a);
    project->AddItem(QStringLiteral("CAN2"), QString::fromLatin1(vtProjectItemKindConnection));
    ComPtr<IVTProjectItems> connections = project->Connections();
    EXPECT_EQ(connections->Count(), 2);
    EXPECT_EQ(connections->Item(Variant(int32_t(1)))->Name(), QStringLiteral("CAN1"));
    EXPECT_EQ(connections->Item(Variant(QStringLiteral("can2")))->Name(), QStringLiteral("CAN2"));
    // With two items, positions 0 and 3 lie just outside the range 1 to 2. Both yield an empty
    // reference rather than raising an error, and 2.5 is refused instead of being rounded to a
    // neighbour.
    EXPECT_FALSE(connections->Item(Variant(int32_t(0))));
    EXPECT_FALSE(connections->Item(Variant(int32_t(3))));
    EXPECT_FALSE(connections->Item(Variant(2.5)));
    // No item is named "2", so the text is taken as a position and finds the second item. Passing
    // it by reference covers callers that hand over a variable instead of a value.
    QString byRef = QStringLiteral("2");
    EXPECT_EQ(connections->Item(Variant::byRef(&byRef))->Name(), QStringLiteral("CAN2"));
    // The same item gives the same object each time.
    EXPECT_EQ(connections->Item(Variant(int32_t(1))).get(), a.get());
    EXPECT_EQ(a->Collection().get(), connections.get());
    EXPECT_EQ(a->Project().get(), project.get());

    ComPtr<IDispatch> kind = a->Object();
    auto *connection = dynamic_cast<VTConnection *>(kind.get());
    ASSERT_TRUE(connection);
    connection->setConnection(QStringLiteral("Net=1"));
    connection->Attributes()->SetIntAttribute(QStringLiteral("Bus"), 2);
    bool found = false;
    EXPECT_EQ(connection->Attributes()->GetIntAttribute(Variant(QStringLiteral("Bus")), found), 2);
    EXPECT_TRUE(found);
    // Read by position, an attribute comes back as name and value in one string; a position past
    // the end yields an empty string.
    EXPECT_EQ(connection->Attributes()->Item(Variant(int32_t(1))), QStringLiteral("Bus=2"));
    EXPECT_EQ(connection->Attributes()->Item(Variant(int32_t(9))), QString());
    EXPECT_FALSE(dynamic_cast<VTFile *>(kind.get()));

    connections->RemoveItem(a.get());
    EXPECT_EQ(connections->Count(), 1);
}

TEST_F(ProjectAutomation, ReferencesOutlivingTheirItemAnswerDisconnected)
{
    ComPtr<IVTProjectItem> item = project->AddItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
    ASSERT_TRUE(item);
    ComPtr<IDispatch> kind = item->Object();
    ComPtr<IDispatch> attributes = dispatchGet(kind.get(), QStringLiteral("Attributes")).toDispatch();
    ASSERT_TRUE(kind && attributes);
    project->Connections()->RemoveItem(item.get());
    // The objects live on in these references, cut off from the removed item.
    for (IDispatch *gone : {static_cast<IDispatch *>(item.get()), kind.get(), attributes.get()}) {
        DISPID id = 0;
        const QString name = QStringLiteral("Name");
        EXPECT_EQ(gone->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), RPC_E_DISCONNECTED);
        DISPPARAMS none{};
        Variant result;
        // Id 1 goes in without a lookup, as from a client that cached its ids, so Invoke has to
        // notice the disconnection on its own.
        EXPECT_EQ(gone->Invoke(1, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
                  RPC_E_DISCONNECTED);
    }
    attributes = nullptr;
    kind = nullptr;
    item = nullptr; // the last references go without touching freed memory
}

namespace {

// The error a typed call raised, S_OK for none.
HRESULT typedCallError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EOleSysError &e) {
        return e.errorCode();
    }
    return S_OK;
}

} // namespace

TEST_F(ProjectAutomation, TypedCallsOnReferencesOutlivingTheirItemRaiseDisconnected)
{
    ComPtr<IVTProjectItem> folder = project->AddItem(QStringLiteral("F"), QString::fromLatin1(vtProjectItemKindVirtualFolder));
    ComPtr<IVTProjectItem> item = project->AddItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
    ASSERT_TRUE(folder && item);
    // The inner objects are fetched while the items are still attached; after the removal Object()
    // itself raises the error, so it would be too late.
    ComPtr<IVTProjectItems> inside = folder->ProjectItems();
    ComPtr<IDispatch> kind = item->Object();
    auto *connection = dynamic_cast<VTConnection *>(kind.get());
    ASSERT_TRUE(inside && connection);
    ComPtr<VTAttributes> attributes = connection->Attributes();
    ASSERT_TRUE(attributes);
    // The same call succeeds before the removal, which shows that the later error comes from the
    // disconnection and not from the call.
    EXPECT_EQ(typedCallError([&] { (void)connection->Name(); }), S_OK);
    project->Connections()->RemoveItem(item.get());
    project->ProjectItems()->RemoveItem(folder.get());
    // The lambdas are only stored here and run in the loop below, after both removals. A typed
    // call goes straight to the member, with no Invoke ahead of it that could refuse for all of
    // them, hence a row per member.
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"item Name", [&] { (void)item->Name(); }},
        {"item Object", [&] { (void)item->Object(); }},
        {"item Project", [&] { (void)item->Project(); }},
        {"items Count", [&] { (void)inside->Count(); }},
        {"items AddItem", [&] { (void)inside->AddItem(QStringLiteral("x"), QString::fromLatin1(vtProjectItemKindVirtualFolder)); }},
        {"kind Name", [&] { (void)connection->Name(); }},
        {"kind Connection", [&] { connection->setConnection(QStringLiteral("c")); }},
        {"kind Kind", [&] { (void)connection->Kind(); }},
        {"kind Project", [&] { (void)connection->Project(); }},
        {"attributes Count", [&] { (void)attributes->Count(); }},
        {"attributes Set", [&] { attributes->SetIntAttribute(QStringLiteral("a"), 1); }},
    };
    for (const auto &[what, call] : calls)
        EXPECT_EQ(typedCallError(call), RPC_E_DISCONNECTED) << what;
}

TEST_F(ProjectAutomation, LateBindingReachesTheSameMembers)
{
    // A value written by name must be readable through the typed interface, which shows that both
    // routes end at the same state.
    auto *dispatch = static_cast<IVTProject *>(project.get());
    dispatchPut(dispatch, QStringLiteral("Description"), Variant(QStringLiteral("bench")));
    EXPECT_EQ(project->Description(), QStringLiteral("bench"));
    EXPECT_FALSE(dispatchGet(dispatch, QStringLiteral("IsSaved")).toBool());
    dispatchCall(dispatch, QStringLiteral("AddItem"),
                 {Variant(QStringLiteral("F")), Variant(QString::fromLatin1(vtProjectItemKindVirtualFolder))});
    ComPtr<IDispatch> items = dispatchGet(dispatch, QStringLiteral("ProjectItems")).toDispatch();
    EXPECT_EQ(dispatchGet(items.get(), QStringLiteral("Count")).toInt(), 1);
    ComPtr<IDispatch> first = dispatchCall(items.get(), QStringLiteral("Item"), {Variant(int32_t(1))}).toDispatch();
    EXPECT_EQ(dispatchGet(first.get(), QStringLiteral("Name")).toString(), QStringLiteral("F"));
}

TEST_F(ProjectAutomation, SaveOpenAndCloseThroughTheInterface)
{
    project->setDescription(QStringLiteral("d"));
    ASSERT_TRUE(project->SaveAs(dir.filePath("A.vtproj")));
    EXPECT_TRUE(project->IsSaved());
    int32_t major = 0;
    int32_t minor = 0;
    project->GetVersion(major, minor);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 0);

    auto *second = new TProjectAutomation;
    second->Initialize();
    ComPtr<IVTProject> reopened(static_cast<IVTProject *>(second));
    ASSERT_TRUE(reopened->Open(dir.filePath("A.vtproj")));
    EXPECT_EQ(reopened->Description(), QStringLiteral("d"));
    reopened->setDescription(QStringLiteral("changed"));
    // The save option may be given as the constant's name in text. Close returns false here
    // although the emptied description shows that the changed content was dropped, so false alone
    // does not mean that the project is still open.
    EXPECT_FALSE(reopened->Close(Variant(QStringLiteral("vtSaveChangesNo"))));
    EXPECT_TRUE(reopened->Description().isEmpty());

    IProject *host = nullptr;
    ASSERT_EQ(project->QueryInterface(IID_IProject, reinterpret_cast<void **>(&host)), S_OK);
    EXPECT_TRUE(host->ContainsFolder(QString()) == false);
    EXPECT_FALSE(host->IsProjectUpgraded());
    host->Release();
    EXPECT_FALSE(reopened->Open(dir.filePath("missing.vtproj")));
    EXPECT_FALSE(reopened->LastErrorText().isEmpty());
}

} // namespace

namespace {

TEST_F(ProjectAutomation, EventsReachSinksThatBindByName)
{
    IConnectionPointContainer *container = nullptr;
    ASSERT_EQ(project->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void **>(&container)), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IID_IVTProjectEvents, point.put()), S_OK);
    container->Release();

    QStringList seen;
    // Only string arguments are written into the line: "Renamed(First)" shows one, while a bare
    // "ItemAdded" does not rule out arguments of other types.
    ComPtr<NamedEventSink> sink(new NamedEventSink(VTProjectEventsInfo(), [&](const QString &event, QList<Variant> &args) {
        QString line = event;
        for (const Variant &a : args)
            if (a.dereferenced().valueType() == VT_BSTR)
                line += QLatin1Char('(') + a.dereferenced().toString() + QLatin1Char(')');
        seen << line;
    }));
    uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch *>(sink.get()), &cookie), S_OK);

    project->setName(QStringLiteral("First"));
    project->AddItem(QStringLiteral("CAN1"), QString::fromLatin1(vtProjectItemKindConnection));
    ASSERT_TRUE(project->SaveAs(dir.filePath("Second.vtproj")));
    project->Close(Variant(int32_t(VT6ProjectSystem::vtSaveChangesNo)));
    // The writer stores the connection's fixed attributes (name, connection
    // string) just before writing, which the item reports as changes.
    EXPECT_EQ(seen, QStringList({"Renamed()", "ItemAdded", "BeforeSaving", "Renamed(First)", "Renamed(First)",
                                 "ItemChanged", "ItemChanged", "AfterSaving", "BeforeClosing", "AfterClosing"}));

    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    seen.clear();
    project->setDescription(QStringLiteral("x"));
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace

namespace {

// A script's sink answers QueryCloseProject through its by-reference
// argument; that answer must keep the project open as a typed sink's does.
TEST_F(ProjectAutomation, ByNameSinkCancelsTheCloseThroughItsArgument)
{
    TScriptedUi ui;
    ui.answer = mrNo;
    object->project().setUi(&ui);
    bool firstCancels = true;
    QList<bool> secondSaw;
    // Wraps a handler in a sink that ignores events other than QueryCloseProject. onQuery is
    // copied into the sink because the parameter ends with this call, while the sink lives on.
    const auto sink = [](std::function<void(QList<Variant> &)> onQuery) {
        return ComPtr<NamedEventSink>(new NamedEventSink(VTProjectEventsInfo(), [onQuery](const QString &event, QList<Variant> &args) {
            if (event == QLatin1String("QueryCloseProject"))
                onQuery(args);
        }));
    };
    ComPtr<NamedEventSink> first = sink([&](QList<Variant> &args) {
        // A failed ASSERT leaves just this handler, not the test. The argument must be by
        // reference, since assignRef is how the answer travels back to the project.
        ASSERT_EQ(args.size(), 1);
        ASSERT_TRUE(args[0].isByRef());
        if (firstCancels) {
            ASSERT_EQ(args[0].assignRef(Variant(true)), S_OK);
        }
    });
    // The second script would take a cancel back; once the first has
    // cancelled it is not asked.
    ComPtr<NamedEventSink> second = sink([&](QList<Variant> &args) {
        // Notes the value on arrival, before overwriting it; had this sink been asked during the
        // cancelled close, the list would hold a true as well.
        secondSaw << (!args.isEmpty() && args[0].dereferenced().toBool());
        if (!args.isEmpty() && args[0].isByRef()) {
            args[0].assignRef(Variant(false));
        }
    });
    // The order of these two calls matters: the expectations on secondSaw rest on the sink advised
    // first being asked first.
    const uint32_t a = adviseSink(project.get(), IID_IVTProjectEvents, static_cast<IDispatch *>(first.get()));
    const uint32_t b = adviseSink(project.get(), IID_IVTProjectEvents, static_cast<IDispatch *>(second.get()));

    project->setDescription(QStringLiteral("changed"));
    EXPECT_FALSE(project->Close(Variant(int32_t(VT6ProjectSystem::vtSaveChangesPrompt))));
    EXPECT_EQ(project->Description(), QStringLiteral("changed"));
    EXPECT_TRUE(ui.messages.isEmpty()); // cancelled before the save question

    firstCancels = false;
    // "No" at the save question closes without saving, as asked.
    EXPECT_TRUE(project->Close(Variant(int32_t(VT6ProjectSystem::vtSaveChangesPrompt))));
    EXPECT_TRUE(project->Description().isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);
    // One entry from two closes: the first stopped at the first sink, and the second reached this
    // one with the argument still false.
    EXPECT_EQ(secondSaw, QList<bool>({false}));

    unadviseSink(project.get(), IID_IVTProjectEvents, a);
    unadviseSink(project.get(), IID_IVTProjectEvents, b);
    // ui is a local while the fixture's project outlives this function, so the pointer must be
    // withdrawn before ui is destroyed.
    object->project().setUi(nullptr);
}

} // namespace
