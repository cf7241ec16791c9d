/*
 * Checks how display items resolve their colours, how settings survive a reload from the registry,
 * and when change events fire. The elements live in one shared instance, so the fixture wipes its
 * registry key, builds the instance before a test and drops it afterwards. The first test adds its
 * own elements, while the other two take the standard ones from Register(). Edits reach the
 * registry through WriteSettings(), and a reload runs Cleanup(), Initialize() and Register() in
 * that order.
 */
#include "platform/registry/Registry.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

#include <gtest/gtest.h>

namespace {

using namespace ZentColors;

class FontsColorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        // Removing the key first keeps values written by an earlier test from coming back as if
        // they were defaults.
        reg.DeleteKey(TFontsAndColors::RegistryRoot());
        TFontsAndColors::Initialize();
    }
    void TearDown() override { TFontsAndColors::Cleanup(); }
};

TEST_F(FontsColorsTest, DefaultColoursResolve)
{
    TUIElement *with = TFontsAndColors::AddElementTo("With", "{A}", false, "Segoe UI", 9);
    TDisplayItem *text = with->AddDisplayItem("text", "Text", 0x0000FF, clAutoColor, false, 0);
    TDisplayItem *other = with->AddDisplayItem("keyword", "Keyword", clAutoColor, clNotApplicable, true, 0);
    TDisplayItem *selected = with->AddDisplayItem("SelectedText", "Selected", clAutoColor, clAutoColor, false, 0);
    TUIElement *without = TFontsAndColors::AddElementTo("Without", "{B}", false, "Segoe UI", 9);
    TDisplayItem *lone = without->AddDisplayItem("meter", "Meter", clAutoColor, clNotApplicable, false, 0);
    TDisplayItem *ownText = without->AddDisplayItem("TEXT", "Text", clAutoColor, clAutoColor, false, 0);

    EXPECT_EQ(other->ForeColor(), 0x0000FF);                   // follows "text"
    EXPECT_EQ(other->BackColor(), clWindow);      // -2 reads like -1
    EXPECT_EQ(other->RealBackColor(), clNotApplicable);
    // Left automatic, "SelectedText" takes the system highlight pair and not the 0x0000FF of
    // "text", unlike "keyword" above.
    EXPECT_EQ(selected->ForeColor(), clHighlightText);
    EXPECT_EQ(selected->BackColor(), clHighlight);
    EXPECT_EQ(text->BackColor(), clWindow);
    EXPECT_EQ(ownText->ForeColor(), clWindowText);   // "text" with -1 never recurses
    EXPECT_EQ(lone->ForeColor(), clWindowText);      // "TEXT" is found without regard to case
    EXPECT_EQ(without->FindDisplayItem("Text"), ownText);
    EXPECT_EQ(TFontsAndColors::Find("{b}"), without);
}

TEST_F(FontsColorsTest, SettingsRoundTripAndSkipWrongTypes)
{
    StandardElements::Register();
    TUIElement *editor = TFontsAndColors::Find(StandardElements::kTextEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TFontsAndColors::Instance()->ElementCount(), 8);
    EXPECT_EQ(editor->FontFace(), "Consolas");
    editor->SetFontSize(12);
    editor->FindDisplayItem("keyword")->SetFontStyle(fsBold | fsUnderline);
    editor->FindDisplayItem("searchresult")->SetForeColor(0x123456);
    TFontsAndColors::Instance()->WriteSettings();
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(editor->RegistryKey() + "\\Styles", false));
        // 15 is 8 + 4 + 2 + 1; the reload keeps 15 & 7 = 7.
        reg.WriteInteger("comment", 15);          // a strike-out bit never survives
        ASSERT_TRUE(reg.OpenKey(editor->RegistryKey() + "\\ForeColors", false));
        reg.WriteString("string", "red");         // the wrong type: skipped
        // An automatic colour is stored as the raw -1, not as the highlight colour it resolves to.
        EXPECT_EQ(reg.ReadInteger("selectedtext"), -1);
    }
    // Dropping the instance forces the next values to come from the registry. The editor pointer
    // belongs to the old instance, so the element is looked up again.
    TFontsAndColors::Cleanup();
    TFontsAndColors::Initialize();
    StandardElements::Register();
    TUIElement *read = TFontsAndColors::Find(StandardElements::kTextEditor);
    EXPECT_EQ(read->FontFace(), "Consolas");
    EXPECT_EQ(read->FontSize(), 12);
    EXPECT_EQ(read->FindDisplayItem("keyword")->FontStyle(), fsBold | fsUnderline);
    EXPECT_EQ(read->FindDisplayItem("comment")->FontStyle(), 7);
    // The text "red" was passed over, so the registered default remains.
    EXPECT_EQ(read->FindDisplayItem("string")->RealForeColor(), 0x000080);
    EXPECT_EQ(read->FindDisplayItem("searchresult")->RealForeColor(), 0x123456);

    read->UseDefaults();
    EXPECT_EQ(read->FontFace(), "Courier New");
    EXPECT_EQ(read->FontSize(), 10);
    EXPECT_EQ(read->FindDisplayItem("keyword")->FontStyle(), 0);
}

TEST_F(FontsColorsTest, ChangesNotifyOnceAndClonesCommitByAssign)
{
    StandardElements::Register();
    TUIElement *trace = TFontsAndColors::Find(StandardElements::kTrace);
    int calls = 0;
    trace->SetOnChanged([&](TUIElement *) { ++calls; });
    trace->SetFontSize(trace->FontSize());
    trace->SetFontFace("Consolas");
    EXPECT_EQ(calls, 0);                     // no change, no event
    trace->SetFontFace("consolas");          // faces compare with regard to case
    EXPECT_EQ(calls, 1);

    ComPtr<IUIElement> clone = trace->Clone();
    clone->SetFontSize(14);
    // Item() counts from 1 and the fourth item is "error". The clone has its own items, so trace
    // still reads 0x6666FF: red stays 255, the other two channels are 40 % of 255 = 102 = 0x66.
    clone->Item(4)->SetBackColor(0x00FF00);
    EXPECT_EQ(trace->FontSize(), 10);
    EXPECT_EQ(trace->FindDisplayItem("error")->RealBackColor(), 0x6666FF);   // 60 % red in white
    calls = 0;
    // Size and colour both differ, yet one Assign() raises a single event.
    trace->Assign(clone.get());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trace->FontSize(), 14);
    EXPECT_EQ(trace->FindDisplayItem("error")->RealBackColor(), 0x00FF00);
    EXPECT_EQ(trace->FindDisplayItem("error")->DefaultBackColor(), 0x6666FF);
    // The temporary clone lives until the end of the full expression, so the raw pointer stays
    // valid throughout Assign().
    trace->Assign(trace->Clone().get());      // identical: still one event
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(trace->DisplayItemCount(), 8);
    EXPECT_EQ(TFontsAndColors::Instance()->Element(9), nullptr);
    EXPECT_EQ(trace->Item(0), nullptr);
}

} // namespace
