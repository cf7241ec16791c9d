#include "symedit/views/SymbolHelper.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/views/NavigatorNode.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(SymbolHelper, TypeIndexesWithAndWithoutJ1939)
{
    struct { int type; bool j1939; int index; } cases[] = {
        {3, false, 2}, {4, false, 3}, {2, false, 0}, {1, false, 1}, {3, true, 3}, {2, true, 2}, {-1, false, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSymbolHelper::SymbolTypeToIndex(c.type, c.j1939), c.index) << c.type;
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(2, false), 3);
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(3, false), 4);
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(2, true), 2);
    EXPECT_EQ(TSymbolHelper::DataTypeToIndex(0), -1);
    EXPECT_EQ(TSymbolHelper::IndexToDataType(10), 0);
    EXPECT_EQ(TSymbolHelper::GetFormatVersionAsString(0x500), "5.0");
    EXPECT_EQ(TSymbolHelper::GetFormatVersionAsString(0x700), "?");
}

TEST(SymbolHelper, NodeLookUps)
{
    TAppSymbols model;
    TSymbol *s = model.Add();
    s->SetName("Engine");
    QTreeWidget tree;
    auto *symbols = new TNavigatorNode(nkSymbols, nullptr, "Symbole");
    auto *node = new TNavigatorNode(nkSymbol, s, "Engine (100h)");
    symbols->addChild(node);
    tree.addTopLevelItem(symbols);
    EXPECT_EQ(TSymbolHelper::GetMainNode(nkSymbol, &tree), symbols);
    EXPECT_EQ(TSymbolHelper::GetMainNode(nkMux, &tree), nullptr);     // multiplexers have no category
    EXPECT_EQ(TSymbolHelper::GetNameFromNode(symbols), "Symbole");     // the node's (localized) text
    EXPECT_EQ(TSymbolHelper::GetNameFromNode(node), "Engine");
    EXPECT_EQ(TSymbolHelper::GetSymFromNode(node), s);
    EXPECT_EQ(TSymbolHelper::GetMuxFromNode(node), nullptr);
    EXPECT_EQ(TSymbolHelper::GetNodeKindOfParent(node), nkSymbols);
    EXPECT_EQ(TSymbolHelper::GetMainNodeKind(node), nkSymbols);
    EXPECT_EQ(TSymbolHelper::GetNodeFromObject(s, &tree), node);
    EXPECT_EQ(TSymbolHelper::GetNodeKindAsInt(nullptr), -1);
    QString id = "1FFh";
    EXPECT_TRUE(TSymbolHelper::ConvertIdTextForNode(id, 0, 5, node));
    EXPECT_EQ(id, "1FF");
    s->SetCANIdAsInt(0x1FFFF);                                          // extended now
    id = "1FF";
    TSymbolHelper::ConvertIdTextForNode(id, 1, 5, node);
    EXPECT_EQ(id, "000001FFh");
}

} // namespace
} // namespace symedit
