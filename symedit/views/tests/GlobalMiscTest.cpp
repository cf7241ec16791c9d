/*
 * Checks the state that TGLMisc keeps for the views: its defaults, the file state it passes on to
 * the model, the language, the current node, the layout settings and the hint. Each of these tests
 * creates its own TGLMisc, so settings do not carry over from one to the next. A lookup test
 * follows the path from the current node through the model to a variable. The final test leaves
 * TGLMisc aside and compares the registered view texts with the German resource.
 */
#include "symedit/views/GlobalMisc.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/views/NavigatorNode.h"

#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(GlobalMisc, BuiltInState)
{
    TGLMisc misc;
    EXPECT_EQ(misc.ColorCnt(), 67);
    EXPECT_EQ(misc.GetVarColor(64), 0x00FFFFu);
    // 67 equals ColorCnt() and still has a colour, so the valid indexes do not end at the count
    // minus one.
    EXPECT_EQ(misc.GetVarColor(67), 0xF0FBFFu);
    EXPECT_EQ(misc.LayoutSelectedColor(), 0u);
    EXPECT_TRUE(misc.m_fSBarVisible);
    EXPECT_EQ(misc.NumberFormat(), nfHexadecimal);
    EXPECT_EQ(misc.LayoutTextStyle(), ltsText);
    EXPECT_EQ(misc.DispFrmtMotorola(), mfForwardMSB);
    EXPECT_TRUE(misc.CANdb_OptimizeEnums());
    EXPECT_EQ(misc.RecentFiles().MaxSize(), 20);
    EXPECT_EQ(misc.HintInterval(), 2500);
}

TEST(GlobalMisc, FileStateReachesTheModelAndModifiedNeedsAFile)
{
    TAppSymbols model;
    TGLMisc misc(&model);
    misc.SetFileState(fsOpen);
    EXPECT_EQ(model.FileState(), fsOpen);
    misc.SetFileModified(true);
    EXPECT_FALSE(misc.FileModified());       // no file type yet
    // The file type has to be set first; the same SetFileModified call that had no effect above
    // now sticks.
    misc.SetFileType(ftNormal);
    misc.SetFileModified(true);
    EXPECT_TRUE(misc.FileModified());
    // Folder and name together have 41 + 10 = 51 characters. The short form must fit into 30 and
    // may cut only the folder, as the file name has to survive whole.
    misc.SetOpenFilePath("/very/long/folder/name/that/does/not/fit/");
    misc.SetOpenFileName("Engine.sym");
    EXPECT_LE(misc.OpenFileNameShort().size(), 30);
    EXPECT_TRUE(misc.OpenFileNameShort().endsWith("Engine.sym"));
}

TEST(GlobalMisc, LanguageAndActiveNode)
{
    TGLMisc misc;
    // As long as no language is set, the system language is the answer.
    EXPECT_EQ(misc.GetCurrentLanguage(), TGLMisc::SystemLanguage());
    misc.SetLanguage(7);
    EXPECT_EQ(misc.GetCurrentLanguage(), 7);

    TNavigatorNode node(nkMux, nullptr, "m");
    misc.SetActNode(&node);
    EXPECT_EQ(misc.ActNodeKind(), nkMux);
    TNavigatorNode odd(TNodeKind(16), nullptr);   // an insight kind is no navigator kind
    misc.SetActNode(&odd);
    EXPECT_EQ(misc.ActNodeKind(), nkNone);
    // The current node may be a plain tree item without a kind, so ActNodeKind cannot take a
    // navigator node for granted.
    QTreeWidgetItem plain;
    misc.SetActNode(&plain);
    EXPECT_EQ(misc.ActNodeKind(), nkNone);
    // Null is a valid current node. It also keeps misc from pointing to the local nodes, which are
    // destroyed before it.
    misc.SetActNode(nullptr);
    EXPECT_EQ(misc.ActNode(), nullptr);
}

TEST(GlobalMisc, LayoutSettersIgnoreValuesOutOfRange)
{
    TGLMisc misc;
    int changes = 0;
    QObject::connect(&misc, &TGLMisc::LayoutChanged, [&] { ++changes; });
    // 4 lies outside the accepted styles, so the setter keeps the old one. The count of 0 checked
    // below covers this call too.
    misc.SetLayoutTextStyle(TLayoutTextStyle(4));
    EXPECT_EQ(misc.LayoutTextStyle(), ltsText);
    misc.SetLayoutTextStyle(ltsBoth);            // captions stay on: no repaint
    EXPECT_EQ(changes, 0);
    misc.SetLayoutTextStyle(ltsHint);            // captions off
    EXPECT_EQ(changes, 1);
    // 2 is refused and leaves the index at 0, while 1 is taken.
    misc.SetLayoutBitIndex(2);
    EXPECT_EQ(misc.LayoutBitIndex(), 0);
    misc.SetLayoutBitIndex(1);
    EXPECT_EQ(misc.LayoutBitIndex(), 1);
}

TEST(GlobalMisc, HintShowsOnceAndHides)
{
    TGLMisc misc;
    // The owner is never shown; the hint counts as shown all the same.
    QWidget owner;
    misc.ActivateHint(&owner, "Signal1\nStart: 3", 10, 10);
    EXPECT_TRUE(misc.IsHintShown());
    EXPECT_EQ(misc.HintText(), "Signal1\nStart: 3");
    misc.ActivateHint(&owner, "Signal1\nStart: 3", 50, 50);   // same text: nothing happens
    EXPECT_TRUE(misc.IsHintShown());
    misc.HideHint();
    EXPECT_FALSE(misc.IsHintShown());
    EXPECT_TRUE(misc.HintText().isEmpty());
}

// The lookup starts at the current node: its key leads to a symbol, the name picks one of the
// symbol's multiplexers, and the row indexes that one's variables. A missing node, a row past the
// end or an unknown name gives null.
TEST(GlobalMisc, VariableAtRowOfTheCurrentMessageKey)
{
    TAppSymbols model;
    TSymbol *s = model.Add();
    TMultiplexor *mux = s->Multiplexors().Count() ? s->Multiplexors().GetMultiplexor(0) : s->Multiplexors().Add();
    ASSERT_NE(mux, nullptr);
    TVariable *v = mux->Variables().Add();
    ASSERT_NE(v, nullptr);
    TMessageKey *key = model.Keys().AddMessageKey();
    ASSERT_NE(key, nullptr);
    key->SetSymbol(s);

    TGLMisc misc(&model);
    QTreeWidget tree;
    auto *root = new TNavigatorNode(nkMsgKeys, nullptr, "Message Keys");
    tree.addTopLevelItem(root);
    auto *keyNode = new TNavigatorNode(nkMsgKey, key, "F2");
    root->addChild(keyNode);
    EXPECT_EQ(misc.GetVariableAtRow(0, mux->Name()), nullptr);   // no current node yet
    misc.SetActNode(keyNode);
    EXPECT_EQ(misc.GetVariableAtRow(0, mux->Name()), v);
    EXPECT_EQ(misc.GetVariableAtRow(1, mux->Name()), nullptr);
    EXPECT_EQ(misc.GetVariableAtRow(0, "NoSuchMux"), nullptr);
}

} // namespace
} // namespace symedit

#include "common/ZentLocalizer.h"
#include "symedit/views/ViewsTexts.h"

#include <QFile>

namespace symedit {
namespace {

// Every text of the views has its German one, and the localizer takes them.
TEST(ViewsTexts, EveryTextHasItsGermanOne)
{
    // Registering comes first, because the loop below walks the repository and would otherwise not
    // find these texts.
    ViewsTexts::Register();
    TzentLocalizer localizer(QStringLiteral("SymEditViews"));
    localizer.LoadFromResource(QStringLiteral("SymEditViews"));
    EXPECT_TRUE(localizer.Problems().isEmpty());
    QFile file(QStringLiteral(":/ZENTLOCALIZATION/SymEditViews"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString german = QString::fromUtf8(file.readAll());
    int checked = 0;
    ResourceStringsRepository().Strings().ForEach([&](const QString &name, const TResStringRec *) {
        if (name.startsWith(QLatin1String("DragDrop_")) || name.startsWith(QLatin1String("GlobalMisc_"))) {
            ++checked;
            // The line break in front and the equals sign with the quote behind pin the match to a
            // whole name at the start of a line, so a longer name that merely contains this one
            // does not count.
            EXPECT_TRUE(german.contains("\n" + name + "=\"")) << name.toStdString();
        }
    });
    // Guards against a loop that matched nothing and so passed. The number has to follow when a
    // text with one of the two prefixes is added or removed.
    EXPECT_EQ(checked, 14);
    // 1031 is the Windows locale identifier for German; the texts fetched from here on are the
    // translated ones.
    localizer.SetLocale(1031);
    EXPECT_EQ(ZentFormat(DragDrop_MoveAllowed, {"A", "B"}), "<b>A</b> nach <i>B</i> verschieben");
    EXPECT_EQ(ZentGetResourceString(GlobalMisc_AskAutoDataLength).count("\r\n"),
              QString::fromUtf8(GlobalMisc_AskAutoDataLength.Text).count("\r\n"));   // the line breaks come through
}

} // namespace
} // namespace symedit
