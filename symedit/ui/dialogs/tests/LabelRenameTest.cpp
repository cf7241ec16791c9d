/*
 * Checks in-place renaming of tree labels: which nodes may be edited, what text the editor starts
 * with, which names are refused, and how an accepted name reaches the model. Each test fills a
 * small TAppSymbols and wraps its objects in TTreeNodeData nodes. The name itself is written by
 * TPropertyCommit, and RenamedNodeText then builds the new label from the model.
 */
#include "symedit/ui/dialogs/LabelRename.h"
#include "symedit/ui/dialogs/PropertyCommit.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"

#include <gtest/gtest.h>

using namespace symedit;

namespace {
struct NoRefresh : ICommitRefresh
{
    void Refresh(TRefreshStep, void *, int, const QString &) override {}
    bool IsShownNode(const TTreeNodeData *) const override { return false; }
};
} // namespace

TEST(LabelRename, SymbolNameWithoutAndWithItsIdentifier)
{
    TAppSymbols m;
    TSymbol *s = m.Add();
    s->SetName("Engine");
    s->SetCANIdAsInt(0x100);
    s->Multiplexors().Add();
    TTreeNodeData node(nkSymbol, s);
    const QString text = RenamedNodeText(node);
    EXPECT_EQ(text, "Engine (100h)");
    ASSERT_TRUE(CanEditLabel(&node, 1));
    EXPECT_EQ(LabelEditorText(node, text), "Engine");
    EXPECT_TRUE(CheckLabelName(node, "Motor").isEmpty());
    NoRefresh refresh;
    TPropertyCommit commit(m, nullptr, refresh);
    QString name = "Motor";
    // The commit runs without editor state (the null second argument) and still stores the name.
    EXPECT_TRUE(commit.CommitText(&node, name, LabelNameTag(nkSymbol)).accepted);
    EXPECT_EQ(RenamedNodeText(node), "Motor (100h)");
    // An empty text keeps the old name.
    name.clear();
    EXPECT_FALSE(commit.CommitText(&node, name, 4).accepted);
    EXPECT_EQ(name, "Motor");
}

TEST(LabelRename, WhatMayBeEditedAndRefusedNames)
{
    TAppSymbols m;
    TSymbol *s = m.Add();
    s->SetName("Gear");
    TMultiplexor *a = s->Multiplexors().Add();
    a->SetName("A");
    a->SetMuxPosition(0, 2);
    TMultiplexor *b = s->Multiplexors().Add();
    b->SetName("B");
    TTreeNodeData muxNode(nkMux, b), root(nkSymbols, &m), key(nkMsgKey, s), placed(nkMsgSignal, s);
    // Case is ignored when siblings are compared: "a" collides with "A", although the node being
    // renamed is "B".
    EXPECT_EQ(CheckLabelName(muxNode, "a"), "Name is already in use or invalid. \r\nPlease enter a different name.");
    EXPECT_TRUE(CheckLabelName(muxNode, "C").isEmpty());
    EXPECT_FALSE(CanEditLabel(&root, 0));
    EXPECT_FALSE(CanEditLabel(&muxNode, 0)) << "level 0 is never edited";
    EXPECT_FALSE(CanEditLabel(&key, 1));
    EXPECT_FALSE(CanEditLabel(&placed, 2));
    EXPECT_TRUE(CanEditLabel(&muxNode, 2));
}
