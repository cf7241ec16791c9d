/*
 * Checks TSearchElement against FakeTree, an in-memory tree whose preorder positions are the
 * indices that searches return, with -1 for no hit. A test fills the tree, sets the current node,
 * runs a search and compares the index. The element takes up stored settings when it is made, so
 * the shared base fixture clears them before a test body builds one. The last tests close this
 * loop: one element writes, the registry values are altered, and a second element reads them back.
 */
#include "symedit/views/core/SearchElement.h"

#include "platform/registry/Registry.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/NodeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace symedit {
namespace {

// A tree as a list of (text, data) in preorder.
class FakeTree : public ISearchTree
{
public:
    // Owning the data through a pointer keeps what NodeData() handed out valid when Nodes grows
    // and moves its elements.
    struct Node
    {
        QString Text;
        std::unique_ptr<TTreeNodeData> Data;
    };
    std::vector<Node> Nodes;
    int Current = -1;
    bool Editor = true;
    void add(const QString &text, TNodeKind kind = nkNone, void *object = nullptr)
    {
        Nodes.push_back({text, std::make_unique<TTreeNodeData>(kind, object)});
    }
    bool IsEditorTree() const override { return Editor; }
    int NodeCount() const override { return int(Nodes.size()); }
    QString NodeText(int i) const override { return Nodes[size_t(i)].Text; }
    const TTreeNodeData *NodeData(int i) const override { return Nodes[size_t(i)].Data.get(); }
    int CurrentIndex() const override { return Current; }
};

// A search element keeps its history and settings in the registry when it
// goes: each test starts from none stored, whatever an earlier one left.
struct NoStoredSearch : ::testing::Test
{
    // A base constructor runs before the derived fixture and the test body, so the key is gone
    // before an element can read it.
    NoStoredSearch() { TRegistry().DeleteKey("\\" + kSearchHistoryRegKey); }
};

struct SearchObjects : NoStoredSearch
{};

struct SearchDefaults : NoStoredSearch
{};

struct Search : NoStoredSearch
{
    FakeTree tree;
    Search()
    {
        // The order fixes the expected indices: Speed is 0 and speedometer is 4, so one text
        // matches at both ends of the tree.
        for (const char *t : {"Speed", "Symbols", "Engine", "Body", "speedometer"})
            tree.add(t);
    }
};

// The first node takes part in a search of the entire tree, forward and backward.
TEST_F(Search, EntireTreeSearchTestsTheFirstAndTheLastNode)
{
    TSearchElement s(&tree);
    // With true the search ignores the current node, so index 0 is tested although Current is -1.
    EXPECT_EQ(s.Find("Speed", true), 0);
    EXPECT_EQ(s.FindAgain(), -1);          // from the current node (none yet): nothing
    tree.Current = 0;
    EXPECT_EQ(s.FindAgain(), 4);           // not case-sensitive, not whole words
    // The hits at 0 and 4 were returned to the caller but are not kept here.
    EXPECT_EQ(s.LastFound(), -1);
    s.SetDirection(sdBackward);
    EXPECT_EQ(s.Find("meter", true), 4);   // the last node, backward
    tree.Current = 4;
    // Only node 4 contains "meter", and a repeated search leaves out the current node itself.
    EXPECT_EQ(s.FindNextBackward(), -1);   // no wrap-around
    EXPECT_EQ(s.Find("Engine", false), 2);    // backward from the current node 4
}

TEST_F(Search, TextMatchingRules)
{
    TSearchElement s(&tree);
    // Each row gives the options, the text searched and the text sought. The first two rows differ
    // only in whole words: the underscore counts as part of a word, so "speed" in "max_speed" is
    // no whole word.
    struct { TSearchOptions options; const char *in; const char *text; bool match; } cases[] = {
        {searchBit(soptNone), "max_speed value", "speed", true},
        {searchBit(soptWholeWords), "max_speed value", "speed", false},
        {searchBit(soptWholeWords), "max speed", "speed", true},
        {searchBit(soptWholeWords), "max Speed", "speed", true},
        {searchBit(soptCaseSensitive), "max Speed", "speed", false},
        {searchBit(soptCaseSensitive) | searchBit(soptWholeWords), "max speed", "speed", true},
        {searchBit(soptCaseSensitive) | searchBit(soptWholeWords), "max speeds", "speed", false},
    };
    for (const auto &c : cases) {
        s.SetOptions(c.options);
        EXPECT_EQ(s.TextMatches(c.in, c.text), c.match) << c.in << " / " << c.text;
    }
}

TEST_F(SearchObjects, ObjectTextsByKind)
{
    TAppSymbols model;
    TSymbol *send = model.Add();
    send->SetName("Tx");
    send->SetDirection(dirSend);
    send->SetCANIdHiAsInt(0x7AB);
    TMultiplexor *mux = send->Multiplexors().Count() ? send->Multiplexors().GetMultiplexor(0) : send->Multiplexors().Add();
    TVariable *v = mux->Variables().Add();
    v->SetName("Velocity");
    // The sought word stands only in the unit, not in the node's text, so a hit proves that the
    // object's own texts are read.
    v->SetUnit("Speed km/h");
    FakeTree tree;
    tree.add("Symbols", nkSymbols);
    tree.add("Tx", nkSymbol, send);
    tree.add("Velocity", nkVariable, v);
    TSearchElement s(&tree);
    s.SetLocation(slObjects);
    s.SetObjects(searchBit(nkVariable) | searchBit(nkSymbol));
    EXPECT_EQ(s.Find("speed", true), 2);                      // in the unit
    EXPECT_EQ(s.Find("7AB", true), -1);                       // a send symbol's upper id is no text
    // The object is changed after the element was made, and the next search sees it: texts are
    // read at search time.
    send->SetDirection(dirReceive);
    EXPECT_EQ(s.Find("7AB", true), 1);
    s.SetObjects(searchBit(nkSymbol));
    EXPECT_EQ(s.Find("speed", true), -1);                     // variables not chosen
    // Variables are switched off for Find() at this point, yet FindNode() still finds one: it goes
    // by text and kind alone.
    EXPECT_EQ(s.FindNode("Velocity", nkVariable), 2);
    EXPECT_EQ(s.FindNode("Velocity", nkSymbol), -1);
}

TEST_F(Search, OnlyTheEditorsTreeIsSearched)
{
    tree.Editor = false;
    TSearchElement s(&tree);
    EXPECT_EQ(s.Find("Speed", true), -1);
    EXPECT_EQ(s.FindNode("Speed", nkNone), -1);
    EXPECT_FALSE(s.FirstTimeSearched());
}

TEST_F(Search, HistoryAndSettingsInTheRegistry)
{
    {
        // The element stores its settings when this block ends, so the registry may be read only
        // after it.
        TSearchElement s(&tree);
        s.Find("Speed", true);
        s.Find("SPEED", true);                                // same ignoring case: one entry
        s.Find("Body", true);
        EXPECT_EQ(s.Count(), 2);
        QStringList list;
        s.GetSearchList(list);
        // The newest entry comes first, and a repeated text keeps its first spelling, "Speed". The
        // registry numbers them the other way round, with the oldest as Item0.
        EXPECT_EQ(list, (QStringList{"Body", "Speed"}));
        s.SetLocation(slObjects);
        s.SetObjects(searchBit(nkVariable) | searchBit(nkSignal) | searchBit(nkMsgSignal));
        s.SetOptions(searchBit(soptWholeWords));
        s.SetDirection(sdBackward);
        s.SetOrigin(sorCursor);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\" + kSearchHistoryRegKey, false));
    EXPECT_EQ(reg.ReadString("Objects"), "6");              // kinds 13 to 15 are not written
    EXPECT_EQ(reg.ReadString("Options"), "2");
    EXPECT_EQ(reg.ReadString("Item0"), "Speed");
    reg.WriteString("Direction", "backward");                 // wrong type: keeps the default
    reg.WriteInteger("Location", 7);                          // out of range: keeps the default
    reg.CloseKey();
    TSearchElement again(&tree);
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Direction(), sdForward);
    EXPECT_EQ(again.Location(), slItemNavi);
    // Two spoilt values do not discard the rest: the origin stored beside them is still taken.
    EXPECT_EQ(again.Origin(), sorCursor);
    // A set read back holds nkNone in addition to the stored kinds.
    EXPECT_EQ(again.Objects(), searchBit(nkNone) | searchBit(nkVariable));
    again.ClearList();
    EXPECT_EQ(again.Count(), 0);
    // The key goes at once, while the element is still alive.
    EXPECT_FALSE(TRegistry().KeyExists("\\" + kSearchHistoryRegKey));
}

TEST_F(SearchDefaults, OriginIsEntireWhenNotStored)
{
    FakeTree tree;
    TSearchElement s(&tree);
    EXPECT_EQ(s.Origin(), sorEntire);
    EXPECT_EQ(s.Objects(), searchBit(nkNone));
}

} // namespace
} // namespace symedit
