#include "symedit/model/ModelDump.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TNavigatorTreeTest : ::testing::Test, TDocumentFixture
{
    void open() { ASSERT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString(); }
};

TEST_F(TNavigatorTreeTest, RootsFollowTheFormat)
{
    const struct
    {
        int Format;
        QStringList Roots;
    } cases[] = {
        {kFormat31, {"Enums", "Symbols", "Message Keys", "Macro Keys"}},
        {kFormat50, {"Enums", "Symbols", "Virtual Variables"}},
        {kFormat60, {"Enums", "Signals", "Symbols"}},
    };
    for (const auto &c : cases) {
        doc->NewFile(false, c.Format, false);
        EXPECT_EQ(rootTexts(), c.Roots) << c.Format;
        EXPECT_EQ(misc->FileState(), fsNew);
        EXPECT_EQ(tree()->currentItem(), doc->Navigator().Root(nkSymbols)) << "the Symbols root is selected";
    }
}

TEST_F(TNavigatorTreeTest, SymbolTextsShowTheReceiveRangeAndSingleSendIds)
{
    open();
    EXPECT_TRUE(find(QStringLiteral("Range (100h - 10Fh)")));
    EXPECT_TRUE(find(QStringLiteral("Cmd (010h)")));
    EXPECT_TRUE(find(QStringLiteral("Body (200h)")));
    model.SetNumberFormat(nfDecimal);
    doc->RebuildNavigator({}, -1);
    EXPECT_TRUE(find(QStringLiteral("Range (256 - 271)")));
}

TEST_F(TNavigatorTreeTest, TheEmptyMultiplexerIsHiddenUnlessItHasAComment)
{
    open();
    QTreeWidgetItem *cmd = find(QStringLiteral("Cmd (010h)"));
    ASSERT_TRUE(cmd);
    // Torque and the placed signal hang directly below the symbol.
    ASSERT_EQ(cmd->childCount(), 2);
    EXPECT_EQ(NodeDataOf(cmd->child(0))->Kind(), nkMsgSignal);
    EXPECT_EQ(cmd->child(1)->text(0), QStringLiteral("Torque"));
    model.FindSymbol(QStringLiteral("Cmd"))->Multiplexors().GetMultiplexor(0)->SetComment(QStringLiteral("shown"));
    doc->RebuildNavigator({}, -1);
    cmd = find(QStringLiteral("Cmd (010h)"));
    ASSERT_EQ(cmd->childCount(), 1);
    EXPECT_EQ(NodeDataOf(cmd->child(0))->Kind(), nkMux);
    EXPECT_EQ(cmd->child(0)->child(1)->text(0), QStringLiteral("Torque"));
}

TEST_F(TNavigatorTreeTest, ThePathSelectsItsElementOrTheSymbolsRoot)
{
    open();
    const struct
    {
        QStringList Path;
        QString Selected;
    } cases[] = {
        {{"Body", "Lights", "Level"}, "Level"},
        {{"Body", "Doors"}, "Doors"},
        {{"Body"}, "Body (200h)"},
        {{"Cmd", "Torque"}, "Torque"},
        {{"Gone", "Lights"}, "Symbols"},
        {{}, "Symbols"},
    };
    for (const auto &c : cases) {
        doc->RebuildNavigator(c.Path, int(c.Path.size()) - 1);
        ASSERT_TRUE(tree()->currentItem());
        EXPECT_EQ(tree()->currentItem()->text(0), c.Selected) << c.Path.join('/').toStdString();
        EXPECT_EQ(misc->ActNode(), tree()->currentItem());
    }
}

TEST_F(TNavigatorTreeTest, EveryDumpedElementHasItsNode)
{
    open();
    int symbols = 0, muxes = 0, vars = 0, refs = 0;
    for (const QString &line : DumpModel(model).split(QLatin1Char('\n'))) {
        symbols += line.startsWith(QLatin1String("SYM "));
        muxes += line.startsWith(QLatin1String("MUX "));
        vars += line.startsWith(QLatin1String("VAR "));
        refs += line.startsWith(QLatin1String("REF "));
    }
    int nodeSymbols = 0, nodeMuxes = 0, nodeVars = 0, nodeRefs = 0, hidden = 0;
    for (const auto &s : model) {
        ASSERT_TRUE(FindNodeOfObject(tree(), s.get())) << s->Name().toStdString();
        ++nodeSymbols;
        for (const auto &m : s->Multiplexors()) {
            if (TNavigatorTree::IsHiddenMux(*m))
                ++hidden;
            else
                nodeMuxes += FindNodeOfObject(tree(), m.get()) != nullptr;
            for (int i = 0; i < m->Variables().Count(); ++i)
                nodeVars += FindNodeOfObject(tree(), m->Variables().GetVariable(i)) != nullptr;
            for (int i = 0; i < m->Signals().Count(); ++i)
                nodeRefs += FindNodeOfObject(tree(), m->Signals().GetMessageSignal(i)) != nullptr;
        }
    }
    EXPECT_EQ(nodeSymbols, symbols);
    EXPECT_EQ(nodeMuxes + hidden, muxes);
    EXPECT_EQ(nodeVars, vars);
    EXPECT_EQ(nodeRefs, refs);
    EXPECT_EQ(refs, 2);
}

TEST_F(TNavigatorTreeTest, RemovingASignalsNodesTakesThemFromEverySymbol)
{
    open();
    TSignal *speed = model.Signals().GetSignal(0);
    ASSERT_TRUE(speed);
    doc->Navigator().RemoveAssignedSignalNodes(speed);
    EXPECT_EQ(find(QStringLiteral("Cmd (010h)"))->childCount(), 1);
    EXPECT_EQ(find(QStringLiteral("Range (100h - 10Fh)"))->childCount(), 1);
    EXPECT_TRUE(find(QStringLiteral("Speed"))) << "the signal itself stays below Signals";
}

TEST_F(TNavigatorTreeTest, ChildrenAreSortedWithoutRegardToCase)
{
    open();
    auto *root = doc->Navigator().Root(nkSymbols);
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    EXPECT_EQ(texts, (QStringList{"Body (200h)", "Cmd (010h)", "Range (100h - 10Fh)"}));
}

TEST_F(TNavigatorTreeTest, ErrorIconsFollowValidation)
{
    open();
    TSymbol *cmd = model.FindSymbol(QStringLiteral("Body"));
    QTreeWidgetItem *node = FindNodeOfObject(tree(), cmd);
    EXPECT_EQ(TNavigatorTree::IconOfNode(node), 3);
    // A receive identifier inside another's range is an error.
    model.FindSymbol(QStringLiteral("Body"))->SetCANId(QStringLiteral("105h"));
    model.Validate();
    doc->Navigator().RefreshIcons();
    EXPECT_EQ(TNavigatorTree::IconOfNode(node), cmd->Error() ? 11 : 3);
    EXPECT_TRUE(cmd->Error());
}

} // namespace
