/*
 * Runs TSearchElement over a navigator tree through TTreeSearch, which turns the numbers the
 * search returns back into nodes. TGLMisc supplies the current node from which a repeated search
 * goes on.
 */
#include "symedit/views/TreeSearch.h"

#include "common/controls/ZentTreeView.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace symedit {
namespace {

void fill(QTreeWidget &tree)
{
    auto *symbols = new TNavigatorNode(nkSymbols, nullptr, "Symbols");
    tree.addTopLevelItem(symbols);
    symbols->addChild(new TNavigatorNode(nkSymbol, nullptr, "Engine"));
    symbols->child(0)->addChild(new TNavigatorNode(nkVariable, nullptr, "EngineSpeed"));
    tree.addTopLevelItem(new TNavigatorNode(nkSignals, nullptr, "Signals"));
}

TEST(TreeSearch, WalksTheNavigatorInPreorderFromTheCurrentNode)
{
    TzentTreeView tree;
    fill(tree);
    TGLMisc misc;
    TTreeSearch port(&tree, &misc);
    TSearchElement search(&port);
    EXPECT_EQ(port.Node(search.Find("engine", true))->text(0), "Engine");
    // FindAgain() keeps the text "engine" and continues behind this node, so the child EngineSpeed
    // is the next match.
    misc.SetActNode(tree.topLevelItem(0)->child(0));
    const int next = search.FindAgain();
    ASSERT_GE(next, 0);
    EXPECT_EQ(port.Node(next)->text(0), "EngineSpeed");
    EXPECT_EQ(port.NodeData(next)->Kind(), nkVariable);
    EXPECT_EQ(port.Node(search.FindNode("Signals", nkSignals)), tree.topLevelItem(1));
}

TEST(TreeSearch, AnotherTreeViewIsNotSearched)
{
    // A plain QTreeWidget with the same nodes: the text is there, yet the search finds nothing,
    // since the port expects a TzentTreeView.
    QTreeWidget tree;
    fill(tree);
    TGLMisc misc;
    TTreeSearch port(&tree, &misc);
    TSearchElement search(&port);
    EXPECT_EQ(search.Find("Engine", true), -1);
}

} // namespace
} // namespace symedit
