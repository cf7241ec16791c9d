/*
 * Compares the navigator tree with the model it shows: roots for a format, node texts, hidden
 * multiplexers, selection by path, sort order, icons and the swap of one tree for the next. The
 * document tests open a fixture, change the model directly, and then call a rebuild or an icon
 * refresh before they read the tree. Nodes are looked up again after a rebuild, because pointers
 * taken earlier may belong to the old tree. The order tests sort free-standing items and the slab
 * test works on raw memory, so neither needs a document.
 */
#include "symedit/model/BackgroundFree.h"
#include "symedit/model/ModelDump.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/NodeImages.h"
#include "symedit/model/NodeSlab.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TNavigatorTreeTest : ::testing::Test, TDocumentFixture
{
    // ASSERT_TRUE needs a void function and returns from this helper alone, so the calling test
    // carries on after a failed open; the text of lastBox() is added to the failure output.
    void open() { ASSERT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString(); }
};

// All three formats run in one document, so each NewFile must also clear away what the previous
// format showed: "Virtual Variables" from the second case has to be gone in the third.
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

// Identifiers are formatted when the nodes are built, so the test rebuilds after switching the
// number format. The range 100h to 10Fh then reads 256 to 271, the same 16 identifiers in decimal.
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
    // The placed signal comes first and the variable second; the same order is expected below the
    // multiplexer node once that is shown.
    EXPECT_EQ(NodeDataOf(cmd->child(0))->Kind(), nkMsgSignal);
    EXPECT_EQ(cmd->child(1)->text(0), QStringLiteral("Torque"));
    // A comment is enough to give the multiplexer a node of its own. Cmd then has one child
    // instead of two, and the signal and Torque move one level down.
    model.FindSymbol(QStringLiteral("Cmd"))->Multiplexors().GetMultiplexor(0)->SetComment(QStringLiteral("shown"));
    doc->RebuildNavigator({}, -1);
    // Looked up again because the rebuild may have replaced the node that cmd pointed to.
    cmd = find(QStringLiteral("Cmd (010h)"));
    ASSERT_EQ(cmd->childCount(), 1);
    EXPECT_EQ(NodeDataOf(cmd->child(0))->Kind(), nkMux);
    EXPECT_EQ(cmd->child(0)->child(1)->text(0), QStringLiteral("Torque"));
}

// Path entries are bare names ("Body"), while the symbol's node text also carries its identifier
// ("Body (200h)"). When the symbol is not found, the rest of the path is not searched elsewhere:
// {"Gone", "Lights"} ends at the Symbols root although Body has a Lights.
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
        // The second argument is the index of the last path entry: 2 for Body/Lights/Level, and -1
        // for the empty path, which selects the Symbols root.
        doc->RebuildNavigator(c.Path, int(c.Path.size()) - 1);
        ASSERT_TRUE(tree()->currentItem());
        EXPECT_EQ(tree()->currentItem()->text(0), c.Selected) << c.Path.join('/').toStdString();
        EXPECT_EQ(misc->ActNode(), tree()->currentItem());
    }
}

// Counts the elements twice, once from the lines of the text dump and once by looking up a node
// for each model object. An element without a node makes the two counts differ.
TEST_F(TNavigatorTreeTest, EveryDumpedElementHasItsNode)
{
    open();
    int symbols = 0, muxes = 0, vars = 0, refs = 0;
    for (const QString &line : DumpModel(model).split(QLatin1Char('\n'))) {
        // startsWith gives a bool, which adds 1 for a matching line and 0 otherwise.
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
            // A hidden multiplexer is still in the dump, so it is counted separately and added
            // back in the comparison. Its variables and signals are looked up like the others,
            // since their nodes hang directly below the symbol.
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
    // A fixed number, so that the comparison above cannot pass with zero on both sides.
    EXPECT_EQ(refs, 2);
}

// Speed is placed in both Cmd and Range. Cmd starts with two children, the placement and Torque,
// and keeps one; the node below Signals must survive because it stands for the signal and not for
// a placement.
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
    // Sorting by identifier would give Cmd (010h), Range (100h), Body (200h), so this order shows
    // that the label decides.
    EXPECT_EQ(texts, (QStringList{"Body (200h)", "Cmd (010h)", "Range (100h - 10Fh)"}));
}

// The check for an already sorted list and the sort follow one rule, so the order does not
// depend on the order the labels came in (in the C locale the collator's comparison ignores
// case, its sort keys do not).
TEST(TNavigatorOrderTest, EveryStartingOrderEndsInTheSameOrder)
{
    // Digits are compared as characters, not as numbers: "value10" comes before "Value2" because
    // "1" is less than "2". Labels that differ in case alone put the capital first.
    const QStringList collated{"_x", "A", "a", "B", "b", "value10", "Value2"};
    struct TCase
    {
        QLocale Locale;
        QStringList Sorted;
    };
    const TCase cases[] = {
        {QLocale::c(), {"_x", "A", "a", "B", "b", "value10", "Value2"}}, // "_" before the folded letters
        {QLocale(QLocale::English), collated},
        {QLocale(QLocale::German), collated},
    };
    for (const TCase &c : cases) {
        QStringList start{"a", "A", "b", "B", "value10", "Value2", "_x"};
        // next_permutation steps upwards and returns false after the last order, so it must start
        // from the sorted list to visit all of them: 7 labels give 5040 orders for each locale.
        std::sort(start.begin(), start.end());
        do {
            // The items belong to no tree, so this vector owns them while nodes merely borrows the
            // pointers that SortNodes rearranges.
            std::vector<std::unique_ptr<QTreeWidgetItem>> owned;
            QList<QTreeWidgetItem *> nodes;
            for (const QString &text : start) {
                owned.push_back(std::make_unique<QTreeWidgetItem>(QStringList{text}));
                nodes << owned.back().get();
            }
            SortNodes(nodes, c.Locale);
            QStringList texts;
            for (QTreeWidgetItem *n : nodes)
                texts << n->text(0);
            ASSERT_EQ(texts.join(u' ').toStdString(), c.Sorted.join(u' ').toStdString()) << c.Locale.name().toStdString() << " from " << start.join(u' ').toStdString();
        } while (std::next_permutation(start.begin(), start.end()));
    }
}

// In the C locale ASCII labels are compared in place; a label with anything beyond ASCII
// (umlauts, the Kelvin sign that folds to "k", letters beyond the first plane whose pairs share
// their first half) must still land where Qt's case folding puts it.
TEST(TNavigatorOrderTest, CLocaleLabelsBeyondAsciiFollowQtsCaseFolding)
{
    QStringList expected{"Zug", "\u00e4pfel", "\u00c4pfel", "ab", "\u212Ay", "kx", "a\u00c4", "a\u00e4", "a_", "K",
                         "\U00010400y", "\U00010428x"};
    // The expected order is computed with the reference rule: compare ignoring case, then break
    // ties by exact code. The Kelvin sign folds to "k", so its label counts as "ky" and follows
    // "kx"; the two "pfel" labels tie when folded, and the capital wins with C4h before E4h.
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int primary = a.compare(b, Qt::CaseInsensitive);
        return primary ? primary < 0 : a.compare(b) < 0;
    });
    // Trying all orders of 12 labels would take far too long, so each rotation is used forwards
    // and reversed, which makes 24 starting orders.
    for (int rotation = 0; rotation < int(expected.size()); ++rotation) {
        for (bool reversed : {false, true}) {
            QStringList start = expected;
            std::rotate(start.begin(), start.begin() + rotation, start.end());
            if (reversed)
                std::reverse(start.begin(), start.end());
            std::vector<std::unique_ptr<QTreeWidgetItem>> owned;
            QList<QTreeWidgetItem *> nodes;
            for (const QString &text : start) {
                owned.push_back(std::make_unique<QTreeWidgetItem>(QStringList{text}));
                nodes << owned.back().get();
            }
            SortNodes(nodes, QLocale::c());
            QStringList texts;
            for (QTreeWidgetItem *n : nodes)
                texts << n->text(0);
            ASSERT_EQ(texts, expected) << "from " << start.join(u' ').toStdString();
        }
    }
}

// Moving Body to 105h puts it inside Range's 100h to 10Fh. Validate has to run before
// RefreshIcons, as the icon is expected to follow the error state; the same node is read before
// and after, so no rebuild is involved.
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
    // Without this line the check above would also pass if no error were found and the icon stayed
    // at 3.
    EXPECT_TRUE(cmd->Error());
}

// The view reads a node's label and picture through the model, as painting and the label
// editor do; both follow the node's changes and each change reaches the view.
TEST_F(TNavigatorTreeTest, TheViewShowsEachNodesLabelAndPicture)
{
    open();
    QTreeWidget *view = tree();
    EXPECT_TRUE(view->uniformRowHeights());
    QTreeWidgetItem *node = find(QStringLiteral("Body (200h)"));
    ASSERT_TRUE(node);
    // A plain QModelIndex is enough here because the test changes data but moves or removes no
    // rows.
    const QModelIndex index = view->indexFromItem(node);
    // QIcon has no equality operator, so pictures are compared by cache key. The lambda asks the
    // model afresh on each call.
    auto picture = [&] { return index.data(Qt::DecorationRole).value<QIcon>().cacheKey(); };
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QStringLiteral("Body (200h)"));
    EXPECT_EQ(picture(), NodeImage(3).cacheKey());
    EXPECT_EQ(picture(), node->icon(0).cacheKey());
    EXPECT_EQ(view->indexFromItem(doc->Navigator().Root(nkSymbols)).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              NodeImage(0).cacheKey());

    // The spy's count adds up over the test: 1 after the new label, still 1 after the same label
    // again, 2 after the icon change.
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(view->model()->setData(index, QStringLiteral("Renamed"), Qt::EditRole));
    EXPECT_EQ(node->text(0), QStringLiteral("Renamed"));
    EXPECT_EQ(changed.count(), 1);
    node->setText(0, QStringLiteral("Renamed"));
    EXPECT_EQ(changed.count(), 1) << "the same text again is no change";

    SetNodeIcon(node, 11);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(TNavigatorTree::IconOfNode(node), 11);
    EXPECT_EQ(picture(), NodeImage(11).cacheKey());
    // A picture set by hand shows until the node's number is set again.
    const QIcon own = NodeImage(9);
    // Image 9 differs from the node's current 11 and from the 3 set afterwards, so each step can
    // be told apart.
    node->setIcon(0, own);
    EXPECT_EQ(picture(), own.cacheKey());
    SetNodeIcon(node, 3);
    EXPECT_EQ(picture(), NodeImage(3).cacheKey());
    // Other columns and roles keep the item's own storage.
    node->setToolTip(0, QStringLiteral("tip"));
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    EXPECT_EQ(node->text(0), QStringLiteral("Renamed"));
}

// Reopening takes the old tree out in one removal of its roots (the old nodes are freed off the
// window's thread, a node with data of its own on it), leaves no old node current or selected,
// and a rebuild inside a caller's painting pause keeps the pause.
TEST_F(TNavigatorTreeTest, ReopeningTakesTheOldTreeOutInOneStep)
{
    open();
    QTreeWidget *view = tree();
    QTreeWidgetItem *node = find(QStringLiteral("Body (200h)"));
    ASSERT_TRUE(node);
    node->setToolTip(0, QStringLiteral("own data"));
    // The old node is made both current and selected, so that the view has references it must drop
    // when the document is reopened. The pointer must not be used after that.
    view->setCurrentItem(node);
    node->setSelected(true);
    QSignalSpy removed(view->model(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy reset(view->model(), &QAbstractItemModel::modelAboutToBeReset);
    open();
    // Either one removal of all roots or one model reset is accepted. Taking out the three or more
    // roots one at a time would count at least three.
    EXPECT_EQ(removed.count() + reset.count(), 1);
    // Waits until the old nodes are really freed, so the checks below would run into freed memory
    // if the view still held one of them.
    WaitForBackgroundFrees();
    EXPECT_EQ(view->currentItem(), doc->Navigator().Root(nkSymbols));
    for (QTreeWidgetItem *selected : view->selectedItems()) {
        QTreeWidgetItem *top = selected;
        while (top->parent())
            top = top->parent();
        // indexOfTopLevelItem returns -1 for an item outside this view, so climbing to the top
        // ancestor shows whether a selected node belongs to the current tree.
        EXPECT_GE(view->indexOfTopLevelItem(top), 0) << "a selected node of the new tree";
    }
    ASSERT_TRUE(find(QStringLiteral("Body (200h)")));

    // Stands for a caller that has paused painting itself. A rebuild that simply switched updates
    // back on at its end would cut that pause short.
    view->setUpdatesEnabled(false);
    doc->Navigator().Rebuild({}, -1);
    EXPECT_FALSE(view->updatesEnabled());
    view->setUpdatesEnabled(true);
    EXPECT_GE(view->topLevelItemCount(), 3);
}

// Nodes of several sizes fill several slabs without overlapping, each aligned for any member;
// a block too large for a slab has its own; half are freed on another thread, in mixed order.
TEST(TNodeSlabTest, BlocksStayApartAndAreFreedOnAnyThread)
{
    // Seven sizes from 24 to 120 bytes in steps of 16; i = 5 gives 24 + 80 = 104. None is a
    // multiple of 16, so where that is the strictest alignment the slab has to pad between blocks.
    // All 5000 together take about 360,000 bytes.
    const auto sizeOf = [](int i) { return size_t(24 + (i % 7) * 16); };
    std::vector<unsigned char *> blocks;
    for (int i = 0; i < 5000; ++i) {
        auto *block = static_cast<unsigned char *>(TNodeSlab::Allocate(sizeOf(i)));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        // Each block is filled with its own number modulo 256. Neighbours get different marks, so
        // an overlap shows up in the first or last byte checked below, once all blocks have been
        // written.
        std::memset(block, i & 0xFF, sizeOf(i));
        blocks.push_back(block);
    }
    auto *large = static_cast<unsigned char *>(TNodeSlab::Allocate(100000));
    std::memset(large, 0xAB, 100000);
    for (int i = 0; i < 5000; ++i) {
        const unsigned char mark = static_cast<unsigned char>(i & 0xFF);
        ASSERT_EQ(blocks[size_t(i)][0], mark) << i;
        ASSERT_EQ(blocks[size_t(i)][sizeOf(i) - 1], mark) << i;
    }
    EXPECT_EQ(large[99999], 0xAB);
    // This thread frees the odd indexes upwards while the test's thread frees the even ones
    // downwards, so no block is freed twice and both call Free at the same time.
    std::thread other([&] {
        for (size_t i = 1; i < blocks.size(); i += 2)
            TNodeSlab::Free(blocks[i]);
    });
    // Runs from blocks[4998] down to blocks[0]. The count of blocks must be even: with an odd one
    // the unsigned index would wrap below zero.
    for (size_t i = blocks.size(); i > 0; i -= 2)
        TNodeSlab::Free(blocks[i - 2]);
    other.join();
    TNodeSlab::Free(large);
    // Free has to accept null, as delete does.
    TNodeSlab::Free(nullptr);
}

} // namespace
