/*
 * Exercises the binding between navigator nodes and the bit grid with a real model, grid and combo
 * box; only the main window is replaced by a recorder. In one direction, select() reads the layout
 * of a node, which fills the grid, and then makes the node current. In the other, a moved band is
 * written back into the model, and a double click or Return on a band leads to its node. TGLMisc
 * connects the parts, so the fixture hands it the grid, the combo box and the window before a node
 * is selected.
 */
#include "symedit/views/GridBinding.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/EditorWindow.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace symedit {
namespace {

// The main window as the binding sees it: every call written down.
class FakeWindow : public IEditorWindow
{
public:
    // Entries are written as kind:name in the order of the calls. A test that compares the whole
    // list therefore also fails on an extra call or a changed order.
    QStringList Calls;
    // The reply AskYesNo gives; a test sets it to false to play a user who declines.
    bool Answer = true;
    int Questions = 0;
    QTreeWidgetItem *Shown = nullptr;
    void SelectTreeNode(QTreeWidgetItem *node) override { Shown = node; Calls << "select:" + node->text(0); }
    void RefreshMultiplexerRow(TMultiplexor *m) override { Calls << "muxrow:" + m->Name(); }
    void RefreshVariableRow(TVariable *v) override { Calls << "varrow:" + v->Name(); }
    void RefreshSignalRow(TSignal *s) override { Calls << "sigrow:" + s->Name(); }
    void ShowSymbolPage(QTreeWidgetItem *) override { Calls << "page:symbol"; }
    void ShowMultiplexerPage(QTreeWidgetItem *) override { Calls << "page:mux"; }
    void ShowVariablePage(QTreeWidgetItem *) override { Calls << "page:variable"; }
    void ShowMessageSignalPage(QTreeWidgetItem *) override { Calls << "page:msgsignal"; }
    void RevalidateSymbol(TSymbol *s) override { Calls << "check:" + s->Name(); }
    void RevalidateMultiplexer(TMultiplexor *m) override { Calls << "check:" + m->Name(); }
    // The variable may be null here, which is logged as "check:none".
    void RevalidateVariable(TVariable *v) override { Calls << "check:" + (v ? v->Name() : QString("none")); }
    void RevalidateMessageSignal(TMessageSignal *) override { Calls << "check:msgsignal"; }
    // Answers at once and counts, so no dialog can block a test and a repeated question shows up
    // in the number.
    bool AskYesNo(const QString &) override
    {
        ++Questions;
        return Answer;
    }
};

// The order of the members matters: misc takes the address of model and combo is created as a
// child of panel, so model has to stand before misc and panel before combo.
struct Binding : ::testing::Test
{
    TAppSymbols model;
    TGLMisc misc{&model};
    FakeWindow window;
    TzentBitGrid grid;
    QWidget panel;
    QComboBox *combo = new QComboBox(&panel);
    QTreeWidget tree;
    TNavigatorNode *symbols = new TNavigatorNode(nkSymbols, nullptr, "Symbols");

    Binding()
    {
        grid.resize(600, 300);
        grid.show();
        // isVisible() is false for a widget that was not shown, so without this the tests could
        // not tell a hidden chooser from a visible one.
        panel.show();
        misc.SetLayoutGrid(&grid);
        misc.SetLayoutMuxCombo(combo);
        misc.SetEditorWindow(&window);
        // SetFileModified has no effect without a file type, and the move test expects the file to
        // be marked as modified.
        misc.SetFileType(ftNormal);
        tree.addTopLevelItem(symbols);
    }
    // The cell grid inside the wrapper. Items, rows and selection are checked on it, the footer
    // bar on the wrapper itself.
    TCustomBitGrid *g() { return grid.Grid(); }

    // A symbol with its multiplexers (the first one reused) and variables given as
    // (name, display start, length), with navigator nodes below the symbol node.
    TNavigatorNode *symbol(const QString &name, int type, const QStringList &muxNames,
                           const QList<std::tuple<QString, int, int>> &vars)
    {
        TSymbol *s = model.Add();
        s->SetName(name);
        s->SetSymbolType(type);
        auto *node = new TNavigatorNode(nkSymbol, s, name);
        symbols->addChild(node);
        // Runs at least once: a symbol without multiplexer names still needs one unnamed
        // multiplexer to hold its variables.
        for (int m = 0; m < std::max<int>(1, int(muxNames.size())); ++m) {
            TMultiplexor *mux = m < s->Multiplexors().Count() ? s->Multiplexors().GetMultiplexor(m) : s->Multiplexors().Add();
            if (!muxNames.isEmpty()) {
                mux->SetName(muxNames[m]);
                mux->SetMuxPosition(0, 4);
                mux->SetMuxValue(QString::number(m));
            }
            // Variables hang directly below the symbol node in a plain symbol and below their
            // multiplexer node otherwise. The child() chains in the tests rely on this.
            TNavigatorNode *parent = node;
            if (!muxNames.isEmpty()) {
                parent = new TNavigatorNode(nkMux, mux, mux->Name());
                node->addChild(parent);
            }
            for (const auto &[vname, start, length] : vars) {
                TVariable *v = mux->Variables().Add();
                // Later multiplexers add their index to the name: "A" in the first becomes "A1" in
                // the second, so a name in the grid tells which multiplexer is shown.
                v->SetName(vname + (m ? QString::number(m) : QString()));
                v->SetBitLength(length);
                v->SetBitStart(start);
                parent->addChild(new TNavigatorNode(nkVariable, v, v->Name()));
            }
        }
        return node;
    }
    // As the window does: the layout first (it compares with the node before), then the node.
    void select(QTreeWidgetItem *node, bool force = true)
    {
        // With force set to false, a grid that already shows what the node belongs to may keep its
        // filling.
        misc.ReadLayoutInfo(node, force);
        misc.SetActNode(node);
    }
};

TEST_F(Binding, SymbolNodeFillsTheGridAndHidesTheChooserOfAPlainSymbol)
{
    TNavigatorNode *s = symbol("Engine", stStandard, {}, {{"Speed", 8, 8}, {"Temp", 16, 4}});
    select(s);
    EXPECT_EQ(g()->ByteCount(), 8);
    ASSERT_EQ(g()->Items().Count(), 2);
    EXPECT_EQ(g()->Items().GetItem(0)->Name(), "Speed");
    EXPECT_EQ(g()->Items().GetItem(0)->Caption(), "Speed");
    // Cells are given as column and row, and row 1 is byte 0. A band with display start 8 begins
    // in byte 1, hence row 2.
    EXPECT_EQ(g()->Items().ItemAtCell(8, 2), g()->Items().GetItem(0));
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(panel.isVisible());
    // The tag holds the node of the multiplexer being shown; a plain symbol has none.
    EXPECT_EQ(g()->Tag(), nullptr);

    // A variable of the symbol shown: no new filling, its band is selected.
    TVarItem *speed = g()->Items().GetItem(0);
    select(s->child(1), false);
    // The pointers are compared because a name check would also pass after a refill.
    EXPECT_EQ(g()->Items().GetItem(0), speed);
    EXPECT_TRUE(g()->Items().GetItem(1)->Selected());
}

TEST_F(Binding, MultiplexedSymbolListsItsMultiplexersAndShowsTheFirst)
{
    TNavigatorNode *s = symbol("Body", stStandard, {"M0", "M1"}, {{"A", 8, 8}});
    select(s);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "M1");
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(panel.isVisible());
    // The multiplexer's own band comes first, followed by the variables of that one multiplexer,
    // so "A1" is not among the items.
    ASSERT_EQ(g()->Items().Count(), 2);
    EXPECT_TRUE(g()->Items().GetItem(0)->IsMultiplexer());
    EXPECT_EQ(g()->Items().GetItem(1)->Name(), "A");
    EXPECT_EQ(g()->Tag(), s->child(0));

    // Changing the index emits the combo box's own signal, so the filling takes the same way as a
    // choice by the user.
    combo->setCurrentIndex(1);                        // the chooser fills the second one
    EXPECT_EQ(g()->Items().GetItem(1)->Name(), "A1");

    // A variable of the other multiplexer refills for that one.
    select(s->child(1)->child(0), false);
    EXPECT_EQ(g()->Items().GetItem(1)->Name(), "A1");
    // Even without force the grid is refilled, because this variable belongs to a different
    // multiplexer than the one shown.
    select(s->child(0)->child(0), false);
    EXPECT_EQ(g()->Items().GetItem(1)->Name(), "A");
    EXPECT_TRUE(g()->Items().GetItem(1)->Selected());
}

TEST_F(Binding, RowCountsFollowTheSymbolType)
{
    // The row count depends on more than the type: a J1939 symbol gets 1785 rows as multipacket
    // and 8 otherwise. Only the 8-row grids stretch their rows to fill the height.
    struct { int type; bool multipacket; int rows; bool rowSizing; } cases[] = {
        {stStandard, false, 8, true},
        {stFDStandard, false, 64, false},
        {stFDExtended, false, 64, false},
        {stJ1939PG, true, 1785, false},
        {stJ1939PG, false, 8, true},
    };
    model.SetJ1939Support(true);
    for (const auto &c : cases) {
        TNavigatorNode *s = symbol("S", c.type, {}, {{"V", 0, 8}});
        // A node of kind nkSymbol carries a TSymbol, which makes the cast valid. The flag is set
        // before select(), since the filling reads it.
        static_cast<TSymbol *>(s->Data()._Object())->SetMultipacket(c.multipacket);
        select(s);
        EXPECT_EQ(g()->ByteCount(), c.rows) << c.type;
        EXPECT_EQ(bool(g()->CellAutoSize() & csRow), c.rowSizing) << c.type;
        // The filling runs inside an update: its end sizes the rows and the scroll range for
        // the new row count, so that every row of a longer frame can be reached.
        QScrollBar *bar = g()->verticalScrollBar();
        if (c.rowSizing) {
            // Rows have whole pixel heights, so a few pixels may stay unused at the bottom. With 8
            // rows the last one must end no lower than the viewport height and less than 10 pixels
            // above it.
            EXPECT_LE(g()->CellRect(8, c.rows).bottom(), g()->viewport()->height()) << c.type;
            EXPECT_GT(g()->CellRect(8, c.rows).bottom(), g()->viewport()->height() - c.rows - 2) << c.type;
            // Scroll positions count from 1, so a maximum of 1 means there is nothing to scroll.
            EXPECT_EQ(bar->maximum(), 1) << c.type;
        } else {
            EXPECT_EQ(g()->RowHeight(1), g()->CellDefaultHeight()) << c.type;
            // The maximum is the top row at which the last row is just visible. If 20 of 64 rows
            // fitted, it would be 64 - 20 + 1 = 45, showing rows 45 to 64.
            EXPECT_EQ(bar->maximum(), c.rows - g()->VisibleRowCount() + 1) << c.type;
        }
    }
}

TEST_F(Binding, FillingEighteenHundredRowsAndTwoHundredItems)
{
    model.SetJ1939Support(true);
    QList<std::tuple<QString, int, int>> vars;
    // A step of 64 bits puts each variable 8 rows below the one before. The last starts at bit 199
    // * 64 = 12736, which is byte 1592 and row 1593, well inside the 1785 rows.
    for (int i = 0; i < 200; ++i)
        vars.append({QStringLiteral("V%1").arg(i), i * 64, 16});
    TNavigatorNode *s = symbol("Big", stJ1939PG, {}, vars);
    auto *sym = static_cast<TSymbol *>(s->Data()._Object());
    sym->SetMultipacket(true);
    sym->SetDataLength(1785);
    select(s);
    EXPECT_EQ(g()->ByteCount(), 1785);
    EXPECT_EQ(g()->Items().Count(), 200);
    EXPECT_EQ(g()->Items().ItemAtCell(8, 1 + 199 * 8), g()->Items().GetItem(199));
}

TEST_F(Binding, Format31RefusesMovingSixtyFourBitItems)
{
    model.SetFormatVersionAsInt(kFormat31);
    TNavigatorNode *s = symbol("Old", stStandard, {}, {{"Wide", 0, 64}, {"Small", 0, 8}});
    select(s);
    // The flag goes in as true and is cleared on a refusal, so it has to be set again before the
    // next call.
    bool allowed = true;
    // Both calls differ only in the item: the 64-bit one is refused and the 8-bit one passes, so
    // the width decides.
    misc.Binding()->ItemMoving(g()->Items().ItemOf("Wide"), &allowed, 8);
    EXPECT_FALSE(allowed);
    allowed = true;
    misc.Binding()->ItemMoving(g()->Items().ItemOf("Small"), &allowed, 8);
    EXPECT_TRUE(allowed);
}

TEST_F(Binding, DataLengthQuestionIsAskedOnce)
{
    TNavigatorNode *s = symbol("Short", stStandard, {}, {{"V", 0, 8}});
    static_cast<TSymbol *>(s->Data()._Object())->SetDataLength(2);
    select(s);
    // Checks the starting point, so that a wrong setup is not mistaken for a missing question.
    ASSERT_EQ(g()->DataLength(), 2);
    ASSERT_TRUE(g()->AutoDataLength());
    window.Answer = false;
    bool allowed = true;
    // The move asks for 5 bytes where the symbol has 2, which raises the question. Declining
    // refuses the move and switches the automatic length off in both misc and the grid.
    misc.Binding()->ItemMoving(g()->Items().GetItem(0), &allowed, 5);
    EXPECT_EQ(window.Questions, 1);
    EXPECT_FALSE(allowed);
    EXPECT_FALSE(misc.LayoutGridAutoDataLen());
    EXPECT_FALSE(g()->AutoDataLength());
    g()->SetAutoDataLength(true);                      // even so: never asked again
    allowed = true;
    // The same move now passes without a question; the earlier refusal is not applied again.
    misc.Binding()->ItemMoving(g()->Items().GetItem(0), &allowed, 5);
    EXPECT_EQ(window.Questions, 1);
    EXPECT_TRUE(allowed);
}

TEST_F(Binding, AMoveWritesTheDisplayStartIntoTheModel)
{
    // View and model use the same Motorola format, so the start of the band and the stored start
    // are the same number here: 7 appears as 7, and 23 is written back as 23.
    misc.SetDispFrmtMotorola(mfForwardMSB);
    model.SetMotorolaFormat(mfForwardMSB);
    TNavigatorNode *s = symbol("Engine", stStandard, {}, {{"Speed", 0, 8}});
    auto *var = static_cast<TVariable *>(NodeDataOf(s->child(0))->_Object());
    var->SetIsMotorola(true);
    var->SetBitStart(7);
    select(s->child(0));
    TVarItem *item = g()->Items().ItemOf("Speed");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsMotorola());
    ASSERT_EQ(item->Bitstart(), 7);
    // Moving, changing the start and then reporting the move follows the steps of a drag without
    // any mouse events.
    g()->Refresh(rmMoving, item);
    item->SetBitstart(23);                             // as a drag would leave it
    g()->Refresh(rmMoved, item);
    // Refreshing the grid changes just the band. The model and the modified mark follow when
    // ItemMoved is called.
    EXPECT_FALSE(misc.FileModified());
    misc.Binding()->ItemMoved(item);
    EXPECT_EQ(var->BitStart(), 23);
    EXPECT_TRUE(misc.FileModified());
    // The order is fixed: first the row in the tree, then the page, then the check of the variable
    // with its new start.
    EXPECT_EQ(window.Calls, (QStringList{"varrow:Speed", "page:variable", "check:Speed"}));
}

TEST_F(Binding, DoubleClickOnTheMultiplexerBandShowsItsNode)
{
    TNavigatorNode *s = symbol("Body", stStandard, {"M0", "M1"}, {{"A", 8, 8}});
    select(s);
    g()->Select(QString("M0"), false);
    // The binding listens to this signal, so emitting it stands for the double click and no mouse
    // position is needed.
    emit g()->OnGridDblClick();
    ASSERT_NE(window.Shown, nullptr);
    EXPECT_EQ(window.Shown, s->child(0));
    // The recorder only notes the node it is given, so the current node was set by the code under
    // test.
    EXPECT_EQ(misc.ActNode(), s->child(0));
    EXPECT_EQ(misc.ActNodeKind(), nkMux);
    // From the multiplexer node, a variable band leads to the variable's node.
    g()->Select(QString("A"), false);
    emit g()->OnGridKeyDown(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(window.Shown, s->child(0)->child(0));
    EXPECT_EQ(misc.ActNodeKind(), nkVariable);
}

TEST_F(Binding, EditorsKeepSingleBandsInStep)
{
    TNavigatorNode *s = symbol("Engine", stStandard, {}, {{"Speed", 0, 8}});
    select(s);
    // The last argument is the name the band has now, the first one its new name. Moving the start
    // from 0 to 16 takes the band from row 1 to row 3.
    misc.RefreshVarOrSigInGrid("Velocity", 16, 4, false, "Speed");
    TVarItem *item = g()->Items().ItemOf("Velocity");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(g()->Items().ItemAtCell(8, 3), item);
    EXPECT_EQ(g()->Items().ItemAtCell(8, 1), nullptr);
    // The footer names the selected item as it is now named.
    g()->SetSelected(item);
    // The item is already selected, so the footer has to pick up the new name and the Motorola
    // flag without a new selection.
    misc.RefreshVarOrSigInGrid("Rpm", 16, 4, true, "Velocity");
    EXPECT_TRUE(grid.Bar()->PanelText(0).contains("Rpm")) << grid.Bar()->PanelText(0).toStdString();
    EXPECT_TRUE(grid.Bar()->PanelText(1).contains("MOTOROLA")) << grid.Bar()->PanelText(1).toStdString();
    misc.RefreshVarOrSigInGrid("Nobody", 0, 4, false, "");   // unknown: nothing
    EXPECT_EQ(g()->Items().Count(), 1);
    // The grid has no multiplexer band yet, so this call creates one; start 56 is byte 7 and
    // therefore row 8.
    misc.RefreshMuxInGrid("Mux", 56, 8, false);
    ASSERT_NE(g()->Items().GetMultiplexer(), nullptr);
    EXPECT_EQ(g()->Items().ItemAtCell(8, 8), g()->Items().GetMultiplexer());
    // A length of 0 removes the band again, while the variable's band keeps its cells.
    misc.RefreshMuxInGrid("Mux", 0, 0, false);
    EXPECT_EQ(g()->Items().GetMultiplexer(), nullptr);
    EXPECT_EQ(g()->Items().ItemAtCell(8, 8), nullptr);        // renumbered at once
    EXPECT_EQ(g()->Items().ItemAtCell(8, 3), item);
}

} // namespace
} // namespace symedit
