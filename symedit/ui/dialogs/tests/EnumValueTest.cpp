/*
 * Checks how typed ordinals become the stored range of an enum value. The first test calls the
 * text reader and formatter directly. The others open a TEnumPropDlg on a one-value enum, edit its
 * fields, close it with accept or reject, and then look at the enum and the modified flag in
 * TGLMisc. Message boxes go to a recording presenter, so a refused input can be examined without a
 * box waiting for a click.
 */
#include "symedit/ui/dialogs/DlgEnumProp.h"
#include "symedit/ui/dialogs/EnumValueEdit.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/views/GlobalMisc.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;

TEST(EnumValue, ReadingOrdinals)
{
    struct Case { const char *text; bool ok; std::int32_t value; };
    // Hex digits may fill all 32 bits, so FFFFFFFFh reads as -1, while decimal 2147483648 is one
    // above the largest int32 and is refused. 100000000h needs 33 bits. Empty text counts as 0,
    // not as an error.
    const Case cases[] = {
        {"", true, 0},          {"10", true, 10},        {"-5", true, -5},        {"0Ah", true, 10},
        {"$1F", true, 31},      {"0x10", true, 16},      {"FFFFFFFFh", true, -1}, {"x1", false, 0},
        {"100000000h", false, 0}, {"2147483648", false, 0}, {"5..3", false, 0},  {" 7 ", true, 7},
    };
    for (const Case &c : cases) {
        // 99 is the result of no row, so a read that reports success without setting v fails the
        // comparison below.
        std::int32_t v = 99;
        EXPECT_EQ(ReadEnumOrdinal(c.text, v), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
    }
    // A hex text that would begin with a letter gets a leading 0: 10 gives 0Ah, but 300 = 1*256 +
    // 2*16 + 12 gives 12Ch.
    EXPECT_EQ(EnumOrdinalText(10, true), "0Ah");
    EXPECT_EQ(EnumOrdinalText(300, true), "12Ch");
    EXPECT_EQ(EnumOrdinalText(-1, false), "-1");
}

namespace {
struct EnumDialog : ::testing::Test
{
    TAppSymbols model;
    TGLMisc misc{&model};
    TEnum *e = nullptr;
    std::vector<TMessageBoxRequest> messages;
    TMessageBoxPresenter previous;
    EnumDialog()
    {
        e = model.Enums().Add("Gear");
        e->Add(10, "Neutral");
        e->SetComment(0, "idle");
        misc.SetFileType(ftNormal);
        // Cleared after the enum is filled, so a flag found set later comes from the dialog under
        // test.
        misc.SetFileModified(false);
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            messages.push_back(r);
            return int(mrOk);
        });
    }
    // The installed lambda captures this, so the former presenter must be back before the fixture
    // is gone.
    ~EnumDialog() override { SetMessageBoxPresenter(previous); }
};
} // namespace

TEST_F(EnumDialog, RangeIsStoredOrderedAndHexShown)
{
    TEnumPropDlg d(0x600, &misc);
    d.SetEnum(e, 0, true);
    EXPECT_EQ(d.TopLabel()->text(), "Name: Gear");
    EXPECT_EQ(d.eValueMin()->text(), "0Ah");
    EXPECT_TRUE(d.eValueMax()->text().isEmpty()) << "a single ordinal";
    EXPECT_EQ(d.eComment()->text(), "idle");
    // The limits are typed the wrong way round on purpose; accept stores them as 3 to 5.
    d.eValueMin()->setText("5");
    d.eValueMax()->setText("3");
    d.eString()->setText("Low");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(e->GetOrdinalMin(0), 3);
    EXPECT_EQ(e->GetOrdinalMax(0), 5);
    EXPECT_EQ(e->GetValue(0), "Low");
    EXPECT_TRUE(misc.FileModified());
}

TEST_F(EnumDialog, HexReadBackAndEmptyUpperKeepsASingleValue)
{
    e->SetOrdinalMax(0, 12);
    TEnumPropDlg d(0x600, &misc);
    d.SetEnum(e, 0, true);
    EXPECT_EQ(d.eValueMax()->text(), "0Ch");
    // With the upper field empty, the stored 12 must drop to the lower ordinal 10 instead of
    // staying.
    d.eValueMax()->clear();
    d.accept();
    EXPECT_EQ(e->GetOrdinalMin(0), 10) << "0Ah read back";
    EXPECT_EQ(e->GetOrdinalMax(0), 10);
}

TEST_F(EnumDialog, AnUnreadableNumberKeepsTheDialogOpen)
{
    TEnumPropDlg d(0x600, &misc);
    d.SetEnum(e, 0, false);
    d.show();
    d.eValueMax()->setText("x1");
    d.accept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Content, "'x1' is not a hexadecimal or decimal number.");
    EXPECT_TRUE(d.isVisible());
    // The rejected text is left selected, so the next typing replaces it.
    EXPECT_EQ(d.eValueMax()->selectedText(), "x1");
    EXPECT_EQ(e->GetOrdinalMin(0), 10);
    EXPECT_FALSE(misc.FileModified()) << "nothing stored";
}

TEST_F(EnumDialog, Format50HasNoRangeAndRaisesTheUpperOrdinal)
{
    TEnumPropDlg d(0x500, &misc);
    d.SetEnum(e, 0, false);
    d.show();
    EXPECT_FALSE(d.eValueMax()->isVisible());
    // The upper field is hidden, yet the enum still holds an upper ordinal of 10. Storing 20 as
    // the lower one must lift it too, or the range would end below its start.
    d.eValueMin()->setText("20");
    d.accept();
    EXPECT_EQ(e->GetOrdinalMin(0), 20);
    EXPECT_EQ(e->GetOrdinalMax(0), 20);
}

TEST_F(EnumDialog, CancelAndNoSelectionChangeNothing)
{
    TEnumPropDlg d(0x600, &misc);
    d.SetEnum(e, 0, false);
    d.eString()->setText("Changed");
    d.reject();
    EXPECT_EQ(e->GetValue(0), "Neutral");
    EXPECT_FALSE(misc.FileModified());
    TEnumPropDlg none(0x600, &misc);
    // Index -1 means no value is selected; the dialog then holds no enum and accept has nothing to
    // store.
    none.SetEnum(e, -1, false);
    EXPECT_EQ(none.Enum(), nullptr);
    none.accept();
    EXPECT_FALSE(misc.FileModified());
}

TEST_F(EnumDialog, DeletingSelectedValuesDeletesExactlyThose)
{
    for (const char *t : {"A", "B", "C", "D", "E"})
        e->Add(e->GetNextOrdinal(), t);
    // Neutral A B C D E: delete A, C and E given in any order.
    EXPECT_EQ(DeleteEnumValues(*e, {5, 1, 3, 3, 9}), 3);
    // Five indexes went in, but the second 3 and the 9 past the end do not count. The indexes
    // refer to the list before any deletion, so B at 2 and D at 4 remain.
    ASSERT_EQ(e->Count(), 3);
    EXPECT_EQ(e->GetValue(0), "Neutral");
    EXPECT_EQ(e->GetValue(1), "B");
    EXPECT_EQ(e->GetValue(2), "D");
}
