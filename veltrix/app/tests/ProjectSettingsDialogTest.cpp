// The project settings dialog on fake objects: pages read and written
// through property sets, a missing object disables its page and writes
// nothing, the remembered page, Cancel writes nothing.
#include "common/automation/Properties.h"
#include "veltrix/app/J1939AutoValueList.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/WindowTexts.h"

#include <QCheckBox>
#include <QHash>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Stands in for the project object. MEMBER ties each property straight to a field, so a test can
// look at the plain field to see whether WritePages reached the object. The class and the other
// fakes are declared in a .cpp file, which is why the .moc file is included at the very end.
class TFakeProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(QString Description MEMBER description)
    Q_PROPERTY(QString PostLoadCommand MEMBER postLoad)

public:
    QString name = QStringLiteral("Bench");
    QString description = QStringLiteral("Test bench");
    // Empty at first, so the "Connect" a test finds here can only have come from the dialog.
    QString postLoad;
};

// Plays two parts: the object behind the connections source with its three flags, and, in the
// timing test, the object behind the timing source, where the set publishes AutoReset alone.
class TFakeConnections : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ProcessRTR MEMBER processRTR)
    Q_PROPERTY(bool IgnoreRTRLength MEMBER ignoreLength)
    Q_PROPERTY(bool AutoReset MEMBER autoReset)

public:
    // Mixed start values: the read and write test turns ignoreLength on and autoReset off, so both
    // end on the opposite of what they started with and a skipped write shows.
    bool processRTR = true;
    bool ignoreLength = false;
    bool autoReset = true;
};

// Publishes properties of one common type. The names are taken by value so that literals of
// different lengths all decay to const char *, which the braced list in the loop needs to have one
// element type. At least one name must be given, because a loop cannot run over empty braces.
template <class... Names>
ComPtr<IVTProperties> setOf(QObject *owner, VtPropertyType type, Names... names)
{
    auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, QStringLiteral("x"), QStringLiteral("x"));
    // The holder is made before the loop fills the set, so the raw pointer stays valid through the
    // Add calls and the caller receives a counted reference.
    ComPtr<IVTProperties> ref(set);
    for (const char *name : {names...})
        set->Add(owner, QString(), QString::fromLatin1(name), QString::fromLatin1(name), QString(), type);
    return ref;
}

// One connection of the list. The dialog compares NetConnection and Enabled between connections to
// decide which of them take over a changed ListenOnly.
class TFakeConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(int Protocol MEMBER protocol)
    Q_PROPERTY(bool ListenOnly MEMBER listenOnly)
    Q_PROPERTY(bool ErrorFrames MEMBER errorFrames)
    Q_PROPERTY(QString NetConnection MEMBER net)

public:
    // Connections are enabled unless told otherwise. ("Spare", "Net1", false) gives one that
    // shares its net with others but differs in state.
    TFakeConnection(const char *n, const char *netName, bool on = true) : name(QLatin1String(n)), enabled(on), net(QLatin1String(netName)) {}
    QString name;
    bool enabled;
    int protocol = 0;
    bool listenOnly = false;
    bool errorFrames = false;
    QString net;
};

// A tracer as its project item keeps it: the older "ShowAbsoluteTime" in
// place of "TimestampFormat".
class TFakeTracer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(QString Filter MEMBER filter)
    Q_PROPERTY(int BufferType MEMBER bufferType)
    Q_PROPERTY(int BufferSize MEMBER bufferSize)
    Q_PROPERTY(bool ShowAbsoluteTime MEMBER absolute)
    Q_PROPERTY(int TimestampFormat MEMBER format)
    Q_PROPERTY(bool FirstMsgSetsStartTime MEMBER firstEntry)
    Q_PROPERTY(bool PlaybackRepeat MEMBER repeat)
    Q_PROPERTY(int PlaybackRepeatCount MEMBER repeatCount)
    Q_PROPERTY(int PlaybackRepeatPause MEMBER repeatPause)

public:
    // The defaults are picked for the tracer page's checks: "Engine" is among the filter names
    // offered there, and 5000 entries at 0.3 each give 1500, shown as "(1.50 MB)".
    QString name = QStringLiteral("Trace1");
    QString filter = QStringLiteral("Engine");
    int bufferType = 2;
    int bufferSize = 5000;
    bool absolute = true;
    // Differs on purpose from the index 1 that the page must show for a set without
    // TimestampFormat, so that index can only come from ShowAbsoluteTime.
    int format = 0;
    bool firstEntry = false;
    bool repeat = true;
    int repeatCount = 3;
    int repeatPause = 250;
};

// Does the work of setOf for properties of different types, with the type given beside each name.
ComPtr<IVTProperties> setWith(QObject *owner, std::initializer_list<std::pair<const char *, VtPropertyType>> names)
{
    auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, QStringLiteral("x"), QStringLiteral("x"));
    ComPtr<IVTProperties> ref(set);
    for (const auto &[name, type] : names)
        set->Add(owner, QString(), QString::fromLatin1(name), QString::fromLatin1(name), QString(), type);
    return ref;
}

// The set works on c itself and not on a copy: the tests read the written values back from its
// fields. The fake therefore has to outlive the dialog that uses the set, which the tests ensure
// by declaring it first.
ComPtr<IVTProperties> connectionSet(TFakeConnection &c)
{
    return setWith(&c, {{"Name", vtPropertyTypeString}, {"Enabled", vtPropertyTypeBool}, {"Protocol", vtPropertyTypeInteger},
                        {"ListenOnly", vtPropertyTypeBool}, {"ErrorFrames", vtPropertyTypeBool},
                        {"NetConnection", vtPropertyTypeString}});
}

// Without withFormat the set lacks TimestampFormat although the fake object has that property. The
// page must go by what the set publishes, and this is how a test gets a tracer of the older kind.
ComPtr<IVTProperties> tracerSet(TFakeTracer &t, bool withFormat)
{
    auto set = setWith(&t, {{"Name", vtPropertyTypeString}, {"Filter", vtPropertyTypeString}, {"BufferType", vtPropertyTypeInteger},
                            {"BufferSize", vtPropertyTypeInteger}, {"ShowAbsoluteTime", vtPropertyTypeBool},
                            {"FirstMsgSetsStartTime", vtPropertyTypeBool}, {"PlaybackRepeat", vtPropertyTypeBool},
                            {"PlaybackRepeatCount", vtPropertyTypeInteger}, {"PlaybackRepeatPause", vtPropertyTypeInteger}});
    // Add is called on the concrete class, so the interface pointer is cast back. The cast holds
    // because setWith creates nothing but TProperties.
    if (withFormat)
        static_cast<TProperties *>(set.get())->Add(&t, QString(), QStringLiteral("TimestampFormat"),
                                                   QStringLiteral("TimestampFormat"), QString(), vtPropertyTypeInteger);
    return set;
}

// The connections' J1939 settings as far as the auto-values page reads them.
class TFakeJ1939 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString AutoValues MEMBER autoValues)

public:
    // Two entries of the selection list, which makes the page's label start at "2 of 62 selected".
    QString autoValues = QStringLiteral("4206,4207");
};

// The lambda captures the reference parameter by reference, which binds to the caller's object and
// not to this function's frame, so it may run after the return as long as that project lives.
// Every call builds a new set over the same object.
TProjectSettingsSources projectWith(TFakeProject &project)
{
    TProjectSettingsSources sources;
    sources.project = [&] { return setOf(&project, vtPropertyTypeString, "Name", "Description", "PostLoadCommand"); };
    return sources;
}

} // namespace

// Engine and Body are enabled on Net1, Other is on Net2, and Spare is on Net1 but disabled.
// Changing ListenOnly on Engine must therefore reach Body and leave the other two alone.
TEST(ProjectSettingsDialog, ConnectionNodesCopyTheirConnectionAndListenOnlyFollowsTheNet)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeProject project;
    TFakeConnection a("Engine", "Net1"), b("Body", "Net1"), c("Other", "Net2"), off("Spare", "Net1", false);
    TProjectSettingsSources sources = projectWith(project);
    sources.connectionList = [&] {
        return QList<ComPtr<IVTProperties>>{connectionSet(a), connectionSet(b), connectionSet(c), connectionSet(off)};
    };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    // Nodes are numbered from 0 in the order of the list, so index 3 is Spare: a disabled
    // connection has a node as well.
    ASSERT_TRUE(dialog.Node(pspConnection, 3));
    EXPECT_EQ(dialog.Node(pspConnection, 1)->text(0), "Body");
    const auto &page = dialog.ConnectionPage();
    EXPECT_EQ(page.protocol->count(), 1) << "no J1939: CAN only";
    dialog.SelectNode(dialog.Node(pspConnection, 0));
    EXPECT_EQ(dialog.CurrentPage(), pspConnection);
    EXPECT_EQ(page.name->text(), "Engine");
    EXPECT_TRUE(page.enabled->isChecked());
    // click() sends the clicked signal as a user's click does, while setChecked() would send only
    // toggled.
    page.listenOnly->click();
    page.errorFrames->click();
    page.name->setText("Motor");
    // setText() does not emit textEdited, which Qt keeps for typing, so the test emits it for the
    // node's caption to follow the name.
    emit page.name->textEdited("Motor");
    EXPECT_EQ(dialog.Node(pspConnection, 0)->text(0), "Motor");
    EXPECT_EQ(a.name, "Engine") << "nothing changes before OK";
    dialog.WritePages();
    EXPECT_EQ(a.name, "Motor");
    EXPECT_TRUE(a.listenOnly);
    EXPECT_TRUE(a.errorFrames);
    // Same net and state follows; another net or state does not.
    EXPECT_TRUE(b.listenOnly);
    // ErrorFrames was switched on for Engine in the same go, but it belongs to the single
    // connection and is not passed on within the net.
    EXPECT_FALSE(b.errorFrames);
    EXPECT_FALSE(c.listenOnly);
    EXPECT_FALSE(off.listenOnly);
}

// Two tracers share the widgets of one page: closed, at node 0, has no TimestampFormat in its set,
// and open, at node 1, has one. The edits made to the first must survive the move to the second
// until WritePages.
TEST(ProjectSettingsDialog, TracerPageRulesMemoryLabelAndOkWritesTheBuffer)
{
    WindowTexts::ApplyLanguage("enu");
    // The argument is in kB. From 1500 the text changes to MB by dividing by 1000, giving 1.50,
    // while 500 stays in kB; both have two decimals.
    EXPECT_EQ(TProjectSettingsDialog::MemoryText(1500), "(1.50 MB)");
    EXPECT_EQ(TProjectSettingsDialog::MemoryText(500), "(500.00 kB)");
    TFakeProject project;
    TFakeTracer closed, open;
    open.name = QStringLiteral("Trace2");
    open.format = 2;
    // Not in the filter names the source returns below, so the page has no entry to match it with.
    open.filter = QStringLiteral("Unknown");
    TProjectSettingsSources sources = projectWith(project);
    sources.tracerList = [&] { return QList<ComPtr<IVTProperties>>{tracerSet(closed, false), tracerSet(open, true)}; };
    sources.filterNames = [] { return QStringList{"Engine", "Body"}; };
    // Stands in for the real estimate with 0.3 kB an entry, which keeps the expected labels easy
    // to work out: 5000 entries give 1500 kB and 1000 give 300 kB.
    sources.memoryUsage = [](uint32_t entries) { return entries * 0.3; };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    const auto &page = dialog.TracerPage();
    dialog.SelectNode(dialog.Node(pspTracer, 0));
    EXPECT_EQ(page.filter->currentText(), "Engine");
    EXPECT_EQ(page.timestamps->currentIndex(), 1) << "no TimestampFormat, ShowAbsoluteTime true: Absolute";
    EXPECT_TRUE(page.bufferSize->isEnabled());
    EXPECT_EQ(page.memory->text(), "(1.50 MB)");
    EXPECT_EQ(page.repeatCountEdit->text(), "3");
    // File and dynamic buffers have no size of their own.
    for (int type : {3, 0}) {
        page.bufferType->setCurrentIndex(type);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
        // test sends it to run the page's rules for the new type.
        emit page.bufferType->activated(type);
        EXPECT_FALSE(page.bufferSize->isEnabled()) << type;
        EXPECT_TRUE(page.memory->text().isEmpty()) << type;
    }
    // Back to a type with a size of its own. The label is worked out again once editing of the
    // size is finished, a signal that setText() does not send by itself.
    page.bufferType->setCurrentIndex(1);
    emit page.bufferType->activated(1);
    page.bufferSize->setText("1000");
    emit page.bufferSize->editingFinished();
    EXPECT_EQ(page.memory->text(), "(300.00 kB)");
    // Switching repeat off clears and disables the count and the pause.
    page.repeat->click();
    EXPECT_FALSE(page.repeatCount->isEnabled());
    EXPECT_FALSE(page.repeatCount->isChecked());
    EXPECT_TRUE(page.repeatCountEdit->text().isEmpty());
    EXPECT_FALSE(page.repeatPause->isEnabled());

    dialog.SelectNode(dialog.Node(pspTracer, 1));
    EXPECT_EQ(page.filter->currentIndex(), 0) << "a filter that is gone shows the first entry";
    EXPECT_EQ(page.timestamps->currentIndex(), 2);
    EXPECT_EQ(closed.bufferSize, 5000) << "nothing changes before OK";
    dialog.WritePages();
    EXPECT_EQ(closed.bufferType, 1);
    EXPECT_EQ(closed.bufferSize, 1000);
    EXPECT_FALSE(closed.repeat);
    // The repeat count began at 3; the edit that was emptied with the repeat box is written as 0.
    EXPECT_EQ(closed.repeatCount, 0);
    EXPECT_EQ(open.format, 2);
}

TEST(ProjectSettingsDialog, OptionalNodesTimingJ1939AndHelpTopics)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeProject project;
    // Timing and J1939 have their nodes only with their objects.
    TProjectSettingsSources sources = projectWith(project);
    {
        // This dialog has neither a timing nor a J1939 source. The block destroys it before the
        // sources are changed for the next one.
        TProjectSettingsDialog dialog(sources);
        dialog.ReadPages();
        EXPECT_FALSE(dialog.Node(pspTiming));
        EXPECT_FALSE(dialog.Node(pspJ1939));
    }
    TFakeConnections monitor;
    sources.showJ1939 = [] { return true; };
    // The J1939 node depends on showJ1939, not on the object: when the object cannot be had, the
    // node is there but its page is disabled and shows a note. The exception must not get out of
    // the dialog. The return type is spelled out because a body that only throws would be deduced
    // as void.
    sources.j1939 = []() -> ComPtr<IVTProperties> { throw std::runtime_error("no J1939 protocol"); };
    sources.timing = [&] { return setOf(&monitor, vtPropertyTypeBool, "AutoReset"); };
    int topic = 0;
    // The handler is shared by all dialogs and holds a reference to the local topic, so it has to
    // be taken off again before this test returns.
    TProjectSettingsDialog::SetHelpHandler([&](int context) { topic = context; });
    {
        TProjectSettingsDialog dialog(sources);
        dialog.ReadPages();
        ASSERT_TRUE(dialog.Node(pspTiming));
        ASSERT_TRUE(dialog.Node(pspJ1939));
        EXPECT_FALSE(dialog.PageEnabled(pspJ1939));
        // isHidden() is asked because the dialog itself is not shown here: isVisible() would be
        // false for every child, whatever the page decided about the note.
        EXPECT_FALSE(dialog.findChild<QLabel *>("J1939Note")->isHidden());
        EXPECT_FALSE(dialog.J1939Page()->findChild<QSpinBox *>()->isEnabled());
        EXPECT_EQ(dialog.ConnectionPage().protocol->count(), 2);
        const auto &page = dialog.TimingPage();
        // Two boxes follow "Log timing errors".
        EXPECT_FALSE(page.logFile->isEnabled());
        page.enabled->click();
        EXPECT_TRUE(page.logFile->isEnabled());
        EXPECT_TRUE(page.permanent->isEnabled());
        // The first element names std::pair and so fixes the type of the list for the bare braces
        // after it. Help reports the topic of the page selected at that moment, hence SelectPage
        // before each call.
        for (auto [p, context] : {std::pair{pspGeneral, 12001}, {pspTiming, 12008}, {pspJ1939, 12003}, {pspTracers, 12000}}) {
            dialog.SelectPage(p);
            dialog.Help();
            EXPECT_EQ(topic, context) << p;
        }
        dialog.WritePages();   // the J1939 page writes nothing
    }
    TProjectSettingsDialog::SetHelpHandler(nullptr);
}

TEST(ProjectSettingsDialog, PagesReadAndWriteThroughTheObjectsPropertySets)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeProject project;
    TFakeConnections connections;
    TProjectSettingsSources sources;
    // Only the project and connections sources are set here; the dialog has to read and write its
    // pages with the remaining ones left empty.
    sources.project = [&] { return setOf(&project, vtPropertyTypeString, "Name", "Description", "PostLoadCommand"); };
    sources.connections = [&] { return setOf(&connections, vtPropertyTypeBool, "ProcessRTR", "IgnoreRTRLength", "AutoReset"); };
    {
        TProjectSettingsDialog dialog(sources);
        dialog.ReadPages();
        EXPECT_EQ(dialog.NameEdit()->text(), "Bench");
        EXPECT_EQ(dialog.DescriptionEdit()->text(), "Test bench");
        EXPECT_TRUE(dialog.ProcessRTRCheck()->isChecked());
        EXPECT_TRUE(dialog.AutoResetCheck()->isChecked());
        dialog.NameEdit()->setText("Renamed");
        dialog.PostLoadCommandEdit()->setText("Connect");
        dialog.IgnoreRTRLengthCheck()->setChecked(true);
        dialog.AutoResetCheck()->setChecked(false);
        EXPECT_EQ(project.name, "Bench") << "nothing changes before OK";
        // The edits reach the objects here. The checks that follow run after the dialog is gone,
        // so they also show that destroying it does not take the values back.
        dialog.WritePages();
    }
    EXPECT_EQ(project.name, "Renamed");
    EXPECT_EQ(project.postLoad, "Connect");
    EXPECT_TRUE(connections.ignoreLength);
    EXPECT_FALSE(connections.autoReset);
}

TEST(ProjectSettingsDialog, WithoutAProjectTheGeneralPageIsDisabledAndWritesNothing)
{
    TFakeConnections connections;
    TProjectSettingsSources sources;
    // Two ways of having no object: the project source returns null and the connections source
    // throws. Both must end in a disabled page and not in an error.
    sources.project = []() -> ComPtr<IVTProperties> { return nullptr; };
    sources.connections = []() -> ComPtr<IVTProperties> { throw std::runtime_error("connections not built"); };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    EXPECT_FALSE(dialog.PageEnabled(pspGeneral));
    EXPECT_FALSE(dialog.PageEnabled(pspCAN));
    // A disabled edit still accepts text from code, so the page holds a changed value and
    // WritePages has to skip it because there is no object.
    dialog.NameEdit()->setText("ignored");
    dialog.WritePages();    // must not reach any object
    EXPECT_TRUE(connections.processRTR);
}

TEST(ProjectSettingsDialog, ThePageShownLastIsRemembered)
{
    TProjectSettingsSources sources;
    sources.project = []() -> ComPtr<IVTProperties> { return nullptr; };
    // The remembered page outlives the single dialog, so the test sets its own start value and
    // does not depend on what ran before.
    TProjectSettingsDialog::SetRememberedPage(pspCAN);
    {
        TProjectSettingsDialog dialog(sources);
        dialog.show();
        EXPECT_EQ(dialog.CurrentPage(), pspCAN);
        // The page has to be remembered from this selection or from the dialog's end, without OK
        // being pressed.
        dialog.SelectPage(pspTracers);
    }
    EXPECT_EQ(TProjectSettingsDialog::RememberedPage(), pspTracers);
    TProjectSettingsDialog dialog(sources);
    dialog.show();
    EXPECT_EQ(dialog.CurrentPage(), pspTracers);
    EXPECT_FALSE(TProjectSettingsDialog::ShowProjectSettingsDialog({}, 0)) << "no objects: nothing shown";
}


// OK opens each object's update bracket around its writes, so that the
// object applies the page once; the bracket closes also when a write raises.
TEST(ProjectSettingsDialog, OkWritesEachObjectInsideItsUpdateBracket)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeProject project;
    TFakeConnections connections;
    TFakeConnection can1("CAN1", "net1");
    // The bracket callback is handed just the interface pointer, so each source notes under which
    // name its set goes. It does so on every call, because every call builds a new set.
    QHash<IVTProperties *, QString> label;
    QStringList log;
    TProjectSettingsSources sources;
    sources.project = [&] {
        auto set = setOf(&project, vtPropertyTypeString, "Name", "Description", "PostLoadCommand");
        label.insert(set.get(), QStringLiteral("project"));
        return set;
    };
    sources.connections = [&] {
        auto set = setOf(&connections, vtPropertyTypeBool, "ProcessRTR", "IgnoreRTRLength", "AutoReset");
        label.insert(set.get(), QStringLiteral("connections"));
        return set;
    };
    sources.connectionList = [&] {
        auto set = connectionSet(can1);
        label.insert(set.get(), QStringLiteral("CAN1"));
        return QList<ComPtr<IVTProperties>>{set};
    };
    sources.updateBracket = [&](IVTProperties *set, bool begin) {
        // What the object holds at the bracket's edges shows the writes inside it.
        const QString who = label.value(set);
        // Reads the fake object and not the dialog: "begin project Bench" followed by "end project
        // Renamed" proves that the name was written between the two calls. AutoReset appears as 1
        // or 0.
        const QString state = who == "project" ? project.name : who == "CAN1" ? can1.name : QString::number(connections.autoReset);
        log << (begin ? "begin " : "end ") + who + " " + state;
    };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    dialog.NameEdit()->setText("Renamed");
    dialog.AutoResetCheck()->setChecked(false);
    dialog.SelectNode(dialog.Node(pspConnection, 0));
    dialog.ConnectionPage().name->setText("Engine");
    emit dialog.ConnectionPage().name->textEdited("Engine");
    dialog.WritePages();
    // The comparison covers order and number as well: project, then connections, then the single
    // connection, with one bracket for each.
    EXPECT_EQ(log, QStringList({"begin project Bench", "end project Renamed", "begin connections 1", "end connections 0",
                                "begin CAN1 CAN1", "end CAN1 Engine"}));
}

// The selection list: 31 groups, sorted and headed as chosen, the smaller
// SPN first, checked by the auto-value list, captions from the symbols.
TEST(J1939AutoValueList, GroupsSortHeadersAndChecks)
{
    using namespace J1939AutoValueList;
    EXPECT_EQ(Table().size(), 31);
    // The word "All" stands for the whole table in place of a list of SPNs.
    const TJ1939AutoValues all(QStringLiteral("All"));
    // The second argument is the sort order, with 0 keeping the table's own. The third switches
    // the PGN in the headers from decimal to hexadecimal, which has at least four digits and an h,
    // as in 0400h.
    const auto byTable = Build(all, 0, false);
    EXPECT_EQ(byTable.first().header, "TSC1 - Torque/Speed Control 1 - PGN 0");
    EXPECT_EQ(byTable.first().items[0].spn, 4206);
    EXPECT_EQ(byTable[4].items[0].spn, 10157) << "the checksum comes first when its SPN is smaller";
    EXPECT_EQ(byTable[4].items[0].caption, "MotorGenerator1InverterCtrlCRC");
    EXPECT_EQ(Build(all, 0, true).last().header, "TCI - Transfer Case Information - PGN FD83h");
    EXPECT_EQ(Build(all, 0, true)[1].header, "XBR - External Brake Request - PGN 0400h");
    const struct {
        // Each row gives the acronyms that must head the first and the last group. By SPN, XBR
        // comes to the front, as its 3188 is below TSC1's 4206. The bare 7 must give the same ends
        // as stPGN.
        int sortType;
        const char *first, *last;
    } sorts[] = {{stAcronym, "AEBS2", "XBR"}, {stLongName, "AEBS2", "TC3"}, {stPGN, "TSC1", "TCI"}, {stSPN, "XBR", "MG2ILADC"}, {7, "TSC1", "TCI"}};
    for (const auto &s : sorts) {
        const auto groups = Build(all, s.sortType, false);
        // The separator is part of the comparison, so that a longer acronym with the same
        // beginning does not match.
        EXPECT_TRUE(groups.first().header.startsWith(QLatin1String(s.first) + " - ")) << s.sortType << groups.first().header.toStdString();
        EXPECT_TRUE(groups.last().header.startsWith(QLatin1String(s.last) + " - ")) << s.sortType << groups.last().header.toStdString();
    }
    // The callback looks up an SPN in the symbols: it returns true after filling in the caption
    // and the long name, or false when it knows none. Here it knows just 4206, the first item of
    // the first group.
    const auto some = Build(TJ1939AutoValues(QStringLiteral("4206,3188")), 0, false, [](int spn, QString *s, QString *l) {
        if (spn != 4206)
            return false;
        *s = QStringLiteral("TSC1_Counter");
        *l = QStringLiteral("Message counter of TSC1");
        return true;
    });
    EXPECT_TRUE(some[0].items[0].checked);
    EXPECT_FALSE(some[0].items[1].checked);
    EXPECT_EQ(some[0].items[0].caption, "TSC1_Counter");
    EXPECT_EQ(some[0].items[0].longName, "Message counter of TSC1");
    EXPECT_TRUE(some[1].items[0].checked) << "3188 is XBR's checksum";
    EXPECT_FALSE(Build(TJ1939AutoValues(QString()), 0, false)[0].items[0].checked) << "empty text: no SPN";
    // The way back from checks to text: everything checked gives "All", nothing checked gives an
    // empty text, and anything between gives the checked SPNs joined by commas, so 1 and 3 of
    // three become "1,3".
    EXPECT_EQ(SelectionText({{1, true}, {2, true}}), "All");
    EXPECT_EQ(SelectionText({{1, false}, {2, false}}), "");
    EXPECT_EQ(SelectionText({{1, true}, {2, false}, {3, true}}), "1,3");
}

// The page under the J1939 node: filled from "AutoValues", the counter
// label, select all and none, a re-sort keeps the checks, OK writes the text.
TEST(ProjectSettingsDialog, J1939AutoValuesPageReadsAndWritesTheSelection)
{
    WindowTexts::ApplyLanguage("enu");
    TFakeJ1939 j1939;
    TProjectSettingsSources sources;
    sources.showJ1939 = [] { return true; };
    sources.j1939 = [&] { return setOf(&j1939, vtPropertyTypeString, "AutoValues"); };
    TProjectSettingsDialog dialog(sources);
    dialog.ReadPages();
    QTreeWidgetItem *node = dialog.Node(pspJ1939AutoValues);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->parent(), dialog.Node(pspJ1939));
    EXPECT_TRUE(dialog.PageEnabled(pspJ1939AutoValues));
    TJ1939AutoValuesPage *page = dialog.J1939AutoValuesPage();
    EXPECT_FALSE(page->Filled()) << "filled when first shown";
    dialog.SelectPage(pspJ1939AutoValues);
    // The dialog is not shown in this test, so the page is filled by a direct call.
    page->Fill();
    EXPECT_EQ(page->ItemCount(), 62);
    EXPECT_EQ(page->SelectedLabel()->text(), "2 of 62 selected");
    // Each signal name fits its column beside the indent and the check box.
    QTreeWidget *list = page->List();
    for (int g = 0; g < list->topLevelItemCount(); ++g)
        for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i) {
            const QString caption = list->topLevelItem(g)->child(i)->text(0);
            EXPECT_GT(list->columnWidth(0), list->indentation() + list->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
    // Sorting arranges the groups anew, so the checks have to be carried over to the new order.
    page->SetSortType(J1939AutoValueList::stSPN);
    EXPECT_EQ(page->SelectionText(), "4206,4207") << "a new order keeps the checks";
    page->SelectAll(true);
    EXPECT_EQ(page->SelectedLabel()->text(), "62 of 62 selected");
    dialog.WritePages();
    EXPECT_EQ(j1939.autoValues, "All");
    page->SelectAll(false);
    // The same dialog writes a second time. The empty text must replace the "All" of the first
    // write, since it means that no SPN is selected and is not to be taken for a missing value.
    dialog.WritePages();
    EXPECT_EQ(j1939.autoValues, "");
}

#include "ProjectSettingsDialogTest.moc"
