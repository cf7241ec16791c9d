/*
 * Checks the searchable list that finds symbols, signals, enums, commands and recent files, first
 * as bare rows and then inside its dialog. InsightModel builds a small model with overlapping
 * names, and sources() hands it over with two commands and two file paths. The TInsightRows tests
 * build, expand and filter the rows and compare the text list made by visible(). The dialog tests
 * drive the same kind of rows with keys and mouse. The tests for assigning a signal narrow the
 * list to what may be placed at a reference object.
 */
#include "symedit/ui/dialogs/DlgInsight.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// The text callback set in InsightModel casts its void pointer back to this type, so each command
// put into the sources must point to an Action.
struct Action { const char *caption; const char *hint; };
Action kSave{"Save", "Ctrl+S"}, kOpen{"Open...", "Ctrl+O"};

// The names are chosen to collide: Load is both a variable and a signal, and "rpm" occurs in an
// enum, a variable and a signal. The pointers refer to objects held by m, so they are good only
// while the fixture lives.
struct InsightModel
{
    TAppSymbols m;
    TSymbol *engine, *gear;
    TMultiplexor *gearA;
    TVariable *engineRpm;
    TSignal *rpm, *temp, *load;
    TMessageSignal *placed;
    InsightModel()
    {
        // The callback is static to TListItemData, not tied to one fixture. It captures nothing,
        // so it stays usable after this object is gone.
        TListItemData::SetActionText([](void *a, bool description) {
            auto *action = static_cast<Action *>(a);
            return QString::fromLatin1(description ? action->hint : action->caption);
        });
        m.Enums().Add("RpmMode");
        m.Enums().Add("Gears");
        engine = symbol("Engine", 0x100);
        // symbol() has already added this multiplexer. It is left without a name, and the list of
        // multiplexers must later leave it out.
        TMultiplexor *plain = engine->Multiplexors().GetMultiplexor(0);
        engineRpm = variable(plain, "EngineRpm");
        // This variable shares its name with the signal Load, which keeps that signal from being
        // offered for Engine.
        variable(plain, "Load");
        gear = symbol("Gear", 0x200);
        gearA = gear->Multiplexors().GetMultiplexor(0);
        gearA->SetName("A");
        gearA->SetMuxLength(2);
        TMultiplexor *b = gear->Multiplexors().Add();
        b->SetName("B");
        b->SetMuxLength(2);
        // Gives B a mux value of its own beside A, whose value is left as it was created.
        b->SetMuxValue_(1);
        variable(b, "Selected");
        rpm = signal("Rpm_Filtered");
        temp = signal("Temp");
        load = signal("Load");
        // The placement yields the one row under Assigned Signals, and it also bars Rpm_Filtered
        // from being assigned to Engine again.
        placed = plain->Signals().Add(rpm);
    }
    TSymbol *symbol(const QString &name, int id)
    {
        TSymbol *s = m.Add();
        s->SetName(name);
        s->SetCANIdAsInt(id);
        s->Multiplexors().Add();
        return s;
    }
    static TVariable *variable(TMultiplexor *mux, const QString &name)
    {
        TVariable *v = mux->Variables().Add();
        v->SetName(name);
        return v;
    }
    TSignal *signal(const QString &name)
    {
        TSignal *s = m.Signals().Add();
        s->SetName(name);
        return s;
    }
    // Each call fills a new object that points to the same model and actions, so a test can change
    // its lists without touching another's.
    TInsightSources sources() const
    {
        TInsightSources s;
        s.model = &m;
        s.commands = {&kSave, &kOpen};
        s.recentFiles = {"/data/Engine.sym", "/data/Body.dbc"};
        return s;
    }
};

// Category captions get a leading "#", so that a category and an item can be told apart in the
// expected lists.
QStringList visible(const TInsightRows &rows)
{
    QStringList list;
    for (int i = 0; i < rows.VisibleCount(); ++i) {
        const TListItemData *r = rows.VisibleRow(i);
        list << (r->IsCategory() ? "#" : "") + r->Caption();
    }
    return list;
}

// Inheriting the model gives each test a newly built one, so expanding or assigning in one test
// cannot affect the next.
struct Insight : ::testing::Test, InsightModel
{
};

} // namespace

TEST_F(Insight, AllCategoriesSortedCollapsedWithSortedItems)
{
    TInsightRows rows;
    rows.Build(sources(), AllInsightKinds(), 0x600);
    EXPECT_TRUE(rows.CanToggle());
    EXPECT_EQ(visible(rows), QStringList({"#Assigned Signals", "#Commands", "#Enums", "#Multiplexers", "#Recent Files",
                                          "#Signals", "#Symbols", "#Variables"}));
    // Expand takes a visible row number, which shifts when a category above it opens. Opening row
    // 5 before row 3 keeps both numbers as they stand in the list above.
    rows.Expand(5, TInsightRows::erExpand);
    EXPECT_EQ(visible(rows).mid(5, 4), QStringList({"#Signals", "Load", "Rpm_Filtered", "Temp"}));
    rows.Expand(3, TInsightRows::erExpand);
    // The plain symbol's hidden multiplexer is not listed.
    EXPECT_EQ(visible(rows).mid(3, 3), QStringList({"#Multiplexers", "A", "B"}));
    // An expand request on an open category, a collapse on a closed one: nothing.
    EXPECT_FALSE(rows.Expand(3, TInsightRows::erExpand));
    EXPECT_FALSE(rows.Expand(1 + 0, TInsightRows::erCollapse));
    rows.Expand(1, TInsightRows::erToggle);
    // The commands were given as Save, Open..., so this order shows that the items are sorted too.
    EXPECT_EQ(visible(rows).mid(1, 3), QStringList({"#Commands", "Open...", "Save"}));

    TInsightRows v50;
    // The same model built for format 0x500 offers Virtual Variables and has no Signals category.
    v50.Build(sources(), AllInsightKinds(), 0x500);
    EXPECT_TRUE(visible(v50).contains("#Virtual Variables"));
    EXPECT_FALSE(visible(v50).contains("#Signals"));
    TInsightRows none;
    none.Build(TInsightSources{}, AllInsightKinds(), 0);
    // Without a model only the categories that do not depend on it remain, and they are listed
    // although both are empty.
    EXPECT_EQ(visible(none), QStringList({"#Commands", "#Recent Files"}));
}

TEST_F(Insight, FilterShowsOnlyCategoriesWithHitsExpandedAndEmptyCollapses)
{
    TInsightRows rows;
    rows.Build(sources(), AllInsightKinds(), 0x600);
    rows.Filter("RPM");
    // The key is matched without regard to case. Rpm_Filtered appears twice because the signal and
    // its placement are separate rows.
    EXPECT_EQ(visible(rows), QStringList({"#Assigned Signals", "Rpm_Filtered", "#Enums", "RpmMode", "#Signals",
                                          "Rpm_Filtered", "#Variables", "EngineRpm"}));
    // Kept to show that the next, longer key tests fewer rows than this first search.
    const int tested = rows.LastTested();
    rows.Filter("RPM_");
    EXPECT_EQ(rows.LastTested(), 4) << "a longer key tests only the rows that matched";
    EXPECT_LT(rows.LastTested(), tested);
    EXPECT_EQ(visible(rows), QStringList({"#Assigned Signals", "Rpm_Filtered", "#Signals", "Rpm_Filtered"}));
    // A backspace takes the earlier key's matches again without testing.
    rows.Filter("rpm");
    EXPECT_EQ(rows.LastTested(), 0);
    // Four categories with one hit each make eight rows.
    EXPECT_EQ(visible(rows).size(), 8);
    // Descriptions match too ("in: Gear.B" of the variable Selected).
    rows.Filter("gear.b");
    EXPECT_EQ(visible(rows), QStringList({"#Variables", "Selected"}));
    // Any text matches literally.
    rows.Filter("(.*");
    EXPECT_TRUE(visible(rows).isEmpty());
    rows.Filter(QString());
    // The search for "rpm" also gave eight rows, so the count alone proves little; the loop below
    // checks that the categories are back in their closed state.
    EXPECT_EQ(rows.VisibleCount(), 8);
    for (int i = 0; i < rows.VisibleCount(); ++i)
        EXPECT_FALSE(rows.VisibleRow(i)->IsExpanded());
}

TEST_F(Insight, AssignSignalListsOnlySignalsValidForTheReference)
{
    TTreeNodeData symbolNode(nkSymbol, engine), varNode(nkVariable, engineRpm);
    TTreeNodeData muxNode(nkMux, gearA);
    // A variable node uses its parent multiplexer.
    EXPECT_EQ(InsightReferenceObject(&varNode, &muxNode), gearA);
    EXPECT_EQ(InsightReferenceObject(&symbolNode, nullptr), engine);
    // A variable is no valid reference by itself, so without a parent node there is no object to
    // assign to.
    EXPECT_EQ(InsightReferenceObject(&varNode, nullptr), nullptr);

    TInsightRows rows;
    rows.Build(sources(), kAssignSignalKinds, 0x600, engine);
    // With a single category there is nothing to choose between, so it comes up already open and
    // stays so.
    EXPECT_FALSE(rows.CanToggle());
    // Rpm_Filtered is placed there already and Load is a variable's name.
    EXPECT_EQ(visible(rows), QStringList({"#Signals", "Temp"}));
    EXPECT_FALSE(rows.Expand(0, TInsightRows::erToggle)) << "one category: no toggling";
    rows.Build(sources(), kAssignSignalKinds, 0x600, gearA);
    // Nothing is placed in Gear, and its only variable is Selected, so no signal is ruled out by
    // placement or by name.
    EXPECT_EQ(visible(rows), QStringList({"#Signals", "Load", "Rpm_Filtered", "Temp"}));
}

TEST_F(Insight, ACategoryWithoutItemsCannotOpen)
{
    // Only the command list of this copy is emptied; the category itself must still be listed.
    TInsightSources s = sources();
    s.commands.clear();
    TInsightRows rows;
    rows.Build(s, AllInsightKinds(), 0x600);
    ASSERT_EQ(visible(rows)[1], "#Commands");
    EXPECT_FALSE(rows.HasItems(rows.VisibleRowIndex(1)));
    EXPECT_FALSE(rows.Expand(1, TInsightRows::erToggle));
}

namespace {
struct InsightDialog : Insight
{
    TInsightDlg dlg;
    // The immediately flag decides where the focus starts: true puts it in the search box, false
    // in the list.
    void open(TItemKinds kinds = AllInsightKinds(), bool immediately = true, TErrorObject *ref = nullptr)
    {
        dlg.ReadLocalizationResStrings("Symbols Insight");
        dlg.Initialize(sources(), 0x600, kinds, immediately, ref);
        dlg.show();
        // Focus checks and key handling need an active window, and the short wait lets the events
        // from showing it be processed.
        QApplication::setActiveWindow(&dlg);
        QTest::qWait(1);
    }
    void key(QWidget *w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(k), mods); }
};
} // namespace

TEST_F(InsightDialog, TypingFiltersAndEscapeRules)
{
    open();
    EXPECT_TRUE(dlg.SearchEdit()->hasFocus());
    QTest::keyClicks(dlg.SearchEdit(), "temp");
    EXPECT_EQ(visible(dlg.Rows()), QStringList({"#Signals", "Temp"}));
    // Down from the search box: the list with its first row.
    key(dlg.SearchEdit(), Qt::Key_Down);
    EXPECT_TRUE(dlg.ListView()->hasFocus());
    EXPECT_EQ(dlg.SelectedRow(), 0);
    EXPECT_FALSE(dlg.OkButton()->isEnabled()) << "a category row";
    // Only Signals and Temp are visible, so row 1 is the last row and the next Down leaves the
    // list.
    key(dlg.ListView(), Qt::Key_Down);
    EXPECT_EQ(dlg.SelectedRow(), 1);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    // Down on the last row: back to the search box with the first row selected.
    key(dlg.ListView(), Qt::Key_Down);
    EXPECT_TRUE(dlg.SearchEdit()->hasFocus());
    EXPECT_EQ(dlg.SelectedRow(), 0);
    // Escape with text: searching stops, everything collapses, the dialog stays.
    key(dlg.SearchEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.SearchEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.ListView()->hasFocus());
    // All eight categories are back, closed, although only one had passed the filter.
    EXPECT_EQ(dlg.Rows().VisibleCount(), 8);
    // Escape in an empty, unfocused search box closes.
    key(dlg.ListView(), Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(InsightDialog, CategoriesToggleWithoutClosingAndItemsChoose)
{
    open(AllInsightKinds(), false);
    EXPECT_TRUE(dlg.ListView()->hasFocus());
    // Double click on a category toggles it and keeps the dialog open.
    const QRect r = dlg.ListView()->visualRect(dlg.ListView()->model()->index(1, 0));
    // Only the double click may toggle: after both events Commands must be open, not opened and
    // closed again.
    QTest::mouseClick(dlg.ListView()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(dlg.ListView()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(visible(dlg.Rows()).mid(1, 3), QStringList({"#Commands", "Open...", "Save"}));
    // Right on a category opens it, Left on an item goes to its category, Left again closes it.
    dlg.SelectRow(3);
    // Row 3 is Save, after Commands at 1 and Open... at 2. Left therefore selects row 1, the next
    // Left takes the count from 10 back to 8, and Right brings the two commands back.
    key(dlg.ListView(), Qt::Key_Left);
    EXPECT_EQ(dlg.SelectedRow(), 1);
    key(dlg.ListView(), Qt::Key_Left);
    EXPECT_EQ(dlg.Rows().VisibleCount(), 8);
    key(dlg.ListView(), Qt::Key_Right);
    EXPECT_EQ(dlg.Rows().VisibleCount(), 10);
    // Enter on a command chooses it.
    dlg.SelectRow(3);
    key(dlg.ListView(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TInsightChoice choice;
    ASSERT_TRUE(dlg.GetSelectedItem(choice));
    EXPECT_EQ(choice.kind, 31);
    // The choice carries the very pointer given in the sources, and kind tells the caller which
    // type to cast it to: 31 here for a command, 33 below for a recent file.
    EXPECT_EQ(choice.object, &kSave);
}

TEST_F(InsightDialog, ARecentFileRowReturnsItsPath)
{
    open(AllInsightKinds(), false);
    // The keys are sent straight to the search box, so it does not matter that the list had the
    // focus on opening.
    QTest::keyClicks(dlg.SearchEdit(), "body");
    ASSERT_EQ(visible(dlg.Rows()), QStringList({"#Recent Files", "Body.dbc"}));
    dlg.SelectRow(1);
    TInsightChoice choice;
    ASSERT_TRUE(dlg.GetSelectedItem(choice));
    EXPECT_EQ(choice.kind, 33);
    // The row shows only the file name, while the object points to a QString with the full path,
    // which is what a caller needs to open the file.
    EXPECT_EQ(*static_cast<QString *>(choice.object), "/data/Body.dbc");
}

// Each recent file's kind has its own picture, and a file of another kind none.
TEST_F(InsightDialog, RecentFilesShowTheImageOfTheirKind)
{
    // The image follows from the extension regardless of case, as B.DBC shows; -1 stands for no
    // image.
    for (const auto &[path, image] : std::vector<std::pair<QString, int>>{
             {"/d/a.sym", 11}, {"/d/B.DBC", 12}, {"/d/c.arxml", 13}, {"/d/d.txt", -1}})
        EXPECT_EQ(RecentFileImageIndex(path), image) << path.toStdString();
    TInsightSources s = sources();
    s.recentFiles = {"/d/a.sym", "/d/b.dbc", "/d/c.arxml", "/d/d.txt"};
    dlg.ReadLocalizationResStrings("Symbols Insight");
    dlg.Initialize(s, 0x600, itemKind(icRecentFiles), false, nullptr);
    QAbstractItemModel *model = dlg.ListView()->model();
    ASSERT_EQ(model->rowCount(), 5);   // the category and its four files
    QList<qint64> keys;
    // Rows 1 to 3 are the files of a known kind. Row 4 is the .txt file, which must have a null
    // icon.
    for (int row = 1; row < 4; ++row) {
        const QIcon icon = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull()) << row;
        // QIcon cannot be compared with ==, but copies of one icon share a cache key, so different
        // keys mean different icons.
        keys << icon.cacheKey();
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_NE(keys[0], keys[2]);
    EXPECT_TRUE(model->index(4, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(Insight, SelectSignalToAssignReturnsTheSignal)
{
    TTreeNodeData node(nkSymbol, engine);
    // SelectSignalToAssign blocks until its modal dialog closes. The timer has to be armed first,
    // so that its callback runs inside the dialog's event loop and can press OK there.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TInsightDlg *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Assign Signal");
        // Row 0 is the category. Temp at row 1 is the only signal still valid for Engine, for the
        // reasons seen in the reference test.
        d->SelectRow(1);
        d->OkButton()->click();
    });
    TSignal *chosen = nullptr;
    EXPECT_TRUE(SelectSignalToAssign(nullptr, sources(), &node, nullptr, 0x600, chosen));
    EXPECT_EQ(chosen, temp);
}
