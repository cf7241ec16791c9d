/*
 * Checks the static look-ups and text conversions of TSymbolHelper on small hand-built navigator
 * trees, and the instance methods that rewrite a node's caption after its symbol changed. In both
 * tests with a tree the model is declared before it, so the tree and the nodes it owns are
 * destroyed before the objects those nodes point to. The steps within a test build on each other:
 * an ID or type set early decides what later checks expect.
 */
#include "symedit/views/SymbolHelper.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/views/NavigatorNode.h"

#include <QComboBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(SymbolHelper, TypeIndexesWithAndWithoutJ1939)
{
    // With J1939 type 2 takes index 2 and pushes type 3 on to 3; without it type 3 sits at 2 and
    // type 2 falls back to index 0. An unknown type such as -1 gives -1.
    struct { int type; bool j1939; int index; } cases[] = {
        {3, false, 2}, {4, false, 3}, {2, false, 0}, {1, false, 1}, {3, true, 3}, {2, true, 2}, {-1, false, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSymbolHelper::SymbolTypeToIndex(c.type, c.j1939), c.index) << c.type;
    // The way back needs the same J1939 flag as the way there: index 2 means type 3 without it and
    // type 2 with it.
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(2, false), 3);
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(3, false), 4);
    EXPECT_EQ(TSymbolHelper::IndexToSymbolType(2, true), 2);
    // The two directions report "none" differently: data type 0 has no index and gives -1, while
    // an index without a type gives 0.
    EXPECT_EQ(TSymbolHelper::DataTypeToIndex(0), -1);
    EXPECT_EQ(TSymbolHelper::IndexToDataType(10), 0);
    EXPECT_EQ(TSymbolHelper::GetFormatVersionAsString(0x500), "5.0");
    // A number that is no known format gives "?", not a text made from its digits such as "7.0".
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
    // The caption carries the ID as well, but the name comes back without it.
    EXPECT_EQ(TSymbolHelper::GetNameFromNode(node), "Engine");
    EXPECT_EQ(TSymbolHelper::GetSymFromNode(node), s);
    // The typed getters go by the node's kind, so asking a symbol's node for a multiplexer gives
    // nullptr, not a wrongly cast pointer.
    EXPECT_EQ(TSymbolHelper::GetMuxFromNode(node), nullptr);
    EXPECT_EQ(TSymbolHelper::GetNodeKindOfParent(node), nkSymbols);
    EXPECT_EQ(TSymbolHelper::GetMainNodeKind(node), nkSymbols);
    EXPECT_EQ(TSymbolHelper::GetNodeFromObject(s, &tree), node);
    EXPECT_EQ(TSymbolHelper::GetNodeKindAsInt(nullptr), -1);
    QString id = "1FFh";
    // The text is converted in place: mode 0 prepares it for editing and drops the "h", mode 1
    // below pads it and puts the "h" back.
    EXPECT_TRUE(TSymbolHelper::ConvertIdTextForNode(id, 0, 5, node));
    EXPECT_EQ(id, "1FF");
    // 0x1FFFF does not fit into 11 bits, so the same "1FF" is now padded to eight digits.
    s->SetCANIdAsInt(0x1FFFF);                                          // extended now
    id = "1FF";
    TSymbolHelper::ConvertIdTextForNode(id, 1, 5, node);
    EXPECT_EQ(id, "000001FFh");

    // Elements rows: typed objects by the row's kind, the row's node below a tree node.
    TMultiplexor *mux = s->Multiplexors().Add();
    auto *muxNode = new TNavigatorNode(nkMux, mux, "M");
    node->addChild(muxNode);
    const TTreeNodeData symbolRow(nkSymbol, s), muxRow(nkMux, mux);
    EXPECT_EQ(TSymbolHelper::GetSymFromListNode(&symbolRow), s);
    EXPECT_EQ(TSymbolHelper::GetMuxFromListNode(&symbolRow), nullptr);
    EXPECT_EQ(TSymbolHelper::GetMuxFromListNode(&muxRow), mux);
    EXPECT_EQ(TSymbolHelper::GetSigFromListNode(nullptr), nullptr);
    EXPECT_EQ(TSymbolHelper::GetNodeFromTreeList(node, &muxRow), muxNode);
    EXPECT_EQ(TSymbolHelper::GetNodeFromTreeList(symbols, &muxRow), nullptr);   // children only
    EXPECT_EQ(TSymbolHelper::GetSymNode(s, symbols), node);
    EXPECT_EQ(TSymbolHelper::GetSymNode(s, &tree), node);
    // Searching from the tree reaches the multiplexer two levels below its category, unlike the
    // look-up among direct children above.
    EXPECT_EQ(TSymbolHelper::GetMuxNode(mux, &tree), muxNode);
    // The row variant of the ID texts: field 80 takes 3 digits after editing, the tree's 8.
    id = "5";
    TSymbolHelper::ConvertIdTextForListNode(id, 1, 80, &muxRow);
    EXPECT_EQ(id, "005h");
    id = "5";
    TSymbolHelper::ConvertIdTextForNode(id, 1, 80, muxNode);
    EXPECT_EQ(id, "00000005h");
    // The symbol's row is extended even for the number 0, because its symbol became extended
    // above. The multiplexer's row goes by the number passed: 0x7FF is the last 11-bit ID, 0x800
    // the first beyond it.
    EXPECT_TRUE(TSymbolHelper::IsExtendedIdOfListNode(0, &symbolRow));
    EXPECT_FALSE(TSymbolHelper::IsExtendedIdOfListNode(0x7FF, &muxRow));
    EXPECT_TRUE(TSymbolHelper::IsExtendedIdOfListNode(0x800, &muxRow));
}

TEST(SymbolHelper, NodeTextsFollowTheirObjects)
{
    TAppSymbols model;
    model.SetJ1939Support(true);
    TSymbol *s = model.Add();
    s->SetName("Engine");
    s->SetCANIdAsInt(0x100);
    QTreeWidget tree;
    auto *symbols = new TNavigatorNode(nkSymbols, nullptr, "Symbols");
    auto *node = new TNavigatorNode(nkSymbol, s, "Engine (100h)");
    symbols->addChild(node);
    tree.addTopLevelItem(symbols);
    TSymbolHelper helper;
    // RefreshCANIdInNode() without an argument works on the node set here.
    helper.SetActNode(node);
    s->SetCANIdAsInt(0x200);
    helper.RefreshCANIdInNode();
    EXPECT_EQ(node->text(0), "Engine (200h)");
    // A receive range shows both ends, but not for a J1939 parameter group.
    s->SetDirection(dirReceive);
    s->SetCANIdHiAsInt(0x2FF);
    helper.RefreshCANIdInNode(node);
    EXPECT_EQ(node->text(0), "Engine (200h - 2FFh)");
    s->SetName("Motor");
    helper.RefreshNodeText(node);
    EXPECT_EQ(node->text(0), "Motor (200h - 2FFh)");
    // The high end 0x2FF is still set, so the range must vanish from the caption because of the
    // type alone.
    s->SetSymbolType(stJ1939PG);
    helper.RefreshNodeText(node);
    EXPECT_EQ(node->text(0).count(" - "), 0) << node->text(0).toStdString();
    helper.RefreshNodeText(symbols);             // categories keep their texts
    EXPECT_EQ(symbols->text(0), "Symbols");
    helper.RefreshCANIdInNode(symbols);
    EXPECT_EQ(symbols->text(0), "Symbols");
}

TEST(SymbolHelper, FormatVersionChoiceAndDataTypeTexts)
{
    QComboBox combo;
    int version = 0;
    // The version is written in either case; false tells that it is the default passed in and not
    // a choice.
    EXPECT_FALSE(TSymbolHelper::GetSelectedFormatVersion(nullptr, 0x600, version));
    EXPECT_EQ(version, 0x600);
    TSymbolHelper::FillFormatVersionCombo(&combo, 0x500);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "Symbols File Format 3.1");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_TRUE(TSymbolHelper::GetSelectedFormatVersion(&combo, 0x600, version));
    EXPECT_EQ(version, 0x500);
    // The choice is read from the item's data, not its text, so changing the data of the selected
    // item is enough to get the default back.
    combo.setItemData(1, 0x700);   // an item without a known format
    EXPECT_FALSE(TSymbolHelper::GetSelectedFormatVersion(&combo, 0x600, version));
    EXPECT_EQ(version, 0x600);
    // A version that no item stands for leaves the combo without a selection.
    TSymbolHelper::FillFormatVersionCombo(&combo, 0x123);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(TSymbolHelper::GetDataTypeAsString(0), "0 - None");
    EXPECT_EQ(TSymbolHelper::GetDataTypeAsString(9), "9 - Raw");
    EXPECT_EQ(TSymbolHelper::GetDataTypeAsString(10), "");
}

} // namespace
} // namespace symedit
