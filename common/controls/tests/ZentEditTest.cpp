/*
 * Checks the edit, check box, combo box and up-down controls, mainly how typed values are read and
 * written and which events this raises. The edit keeps a committed text beside the shown one:
 * Enter or leaving the field commits, Escape goes back to it. Plain setters move the committed
 * text silently, while the WithEvent setters report a change through OnUpdate. Number and date
 * texts depend on program-wide format settings, which the fixture resets around its tests.
 */
#include "common/FormatSettings.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentUpDown.h"

#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class ZentEdit : public ::testing::Test
{
protected:
    void SetUp() override { SetFormatSettings(TFormatSettings::invariant()); }
    // Runs after a failed test too, so the German separators set in one test cannot leak into the
    // next.
    void TearDown() override { SetFormatSettings(TFormatSettings::invariant()); }
};

struct ReadCase {
    const char *text;
    int value;
    bool error;
    // Reading can rewrite the text, so the shown text is checked as well as the value.
    const char *shownAfter;
};

} // namespace

TEST_F(ZentEdit, IntegerReadsOfEveryNotation)
{
    // Hex text is rewritten with a trailing h: "$1F" reads 1 * 16 + 15 = 31 and becomes "1Fh".
    // Decimal text stays as typed, blanks included. "$ZZ" counts as hex by its mark and reads 0
    // without an error, while a capital H is no mark and fails. "$FFFFFFFF" fills all 32 bits and
    // reads as -1; a decimal number too large for int is an error.
    const ReadCase cases[] = {
        {"1Fh", 31, false, "1Fh"},     {"$1F", 31, false, "1Fh"},   {"0x1F", 31, false, "1Fh"},
        {" 0x1F ", 31, false, "1Fh"},  {"1FH", 0, true, "1FH"},     {"$ZZ", 0, false, "ZZh"},
        {"", 0, false, ""},            {"  42 ", 42, false, "  42 "}, {"-7", -7, false, "-7"},
        {"abc", 0, true, "abc"},       {"99999999999", 0, true, "99999999999"},
        {"$FFFFFFFF", -1, false, "FFFFFFFFh"}, {"1.5", 0, true, "1.5"},
    };
    for (const ReadCase &c : cases) {
        // A new edit for each case, so no error flag is carried over.
        TzentEdit edit;
        edit.SetAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.AsInteger(), c.value) << c.text;
        EXPECT_EQ(edit.ConvertError(), c.error) << c.text;
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shownAfter)) << c.text;
    }
}

TEST_F(ZentEdit, FloatReadsAndWrites)
{
    TzentEdit edit;
    edit.SetAsString("1.5e3");
    EXPECT_DOUBLE_EQ(edit.AsFloat(), 1500.0);
    EXPECT_FALSE(edit.ConvertError());
    edit.SetAsString("1Fh");
    EXPECT_DOUBLE_EQ(edit.AsFloat(), 31.0);
    edit.SetAsString("");
    EXPECT_DOUBLE_EQ(edit.AsFloat(), 0.0);
    EXPECT_FALSE(edit.ConvertError());
    edit.SetAsString("1,000.5"); // group separators are not part of a typed number
    EXPECT_DOUBLE_EQ(edit.AsFloat(), 0.0);
    EXPECT_TRUE(edit.ConvertError());
    // A failed read leaves the text alone and the next good read clears the flag.
    EXPECT_EQ(edit.text(), "1,000.5");
    edit.SetAsString("2");
    // Called only for its effect on the error flag; the value does not matter.
    edit.AsFloat();
    EXPECT_FALSE(edit.ConvertError());

    edit.SetAsFloat(0.1);
    EXPECT_EQ(edit.text(), "0.1");
    edit.SetAsFloat(1.0 / 3.0);
    // Written with 15 significant digits, which also lets 0.1 come out short.
    EXPECT_EQ(edit.text(), "0.333333333333333");
    edit.SetAsFloat(12345.5);
    EXPECT_EQ(edit.text(), "12345.5");
}

TEST_F(ZentEdit, FloatUsesTheUsersDecimalSeparator)
{
    TFormatSettings german = TFormatSettings::invariant();
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    SetFormatSettings(german);
    TzentEdit edit;
    edit.SetAsFloat(1.25);
    EXPECT_EQ(edit.text(), "1,25");
    EXPECT_DOUBLE_EQ(edit.AsFloat(), 1.25);
    // With the comma as decimal separator, a point no longer reads as a number.
    edit.SetAsString("1.25");
    edit.AsFloat();
    EXPECT_TRUE(edit.ConvertError());
}

TEST_F(ZentEdit, DateTimeRoundTrip)
{
    TzentEdit edit;
    const double value = 45000.75; // 15 March 2023, 18:00
    edit.SetAsDateTime(value);
    EXPECT_EQ(edit.text(), "3/15/2023 6:00:00 PM");
    // The text holds whole seconds, so the value may differ by up to one second, 1 / 86400 of a
    // day.
    EXPECT_NEAR(edit.AsDateTime(), value, 1.0 / 86400);
    EXPECT_FALSE(edit.ConvertError());
    edit.SetAsString("3/15/2023");
    // A date alone means midnight: the whole part counts days and the fraction is 0.
    EXPECT_DOUBLE_EQ(edit.AsDateTime(), 45000.0);
    edit.SetAsString("not a date");
    EXPECT_EQ(edit.AsDateTime(), 0.0);
    EXPECT_TRUE(edit.ConvertError());
}

TEST_F(ZentEdit, TypedWritesRaiseNoEventsAndWithEventSettersCommit)
{
    TzentEdit edit;
    QSignalSpy change(&edit, &TzentEdit::OnChange), update(&edit, &TzentEdit::OnUpdate);
    edit.SetAsInteger(5);
    edit.SetAsString("x");
    edit.SetAsFloat(2.5);
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(update.count(), 0);
    // No event was raised, yet the committed text followed the last write.
    EXPECT_EQ(edit.CommittedText(), "2.5");

    edit.SetIntegerWithEvent(7);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(change.count(), 0);
    edit.SetIntegerWithEvent(7); // unchanged text: nothing to commit
    EXPECT_EQ(update.count(), 1);
    edit.SetDoubleWithEvent(0.5);
    edit.SetStringWithEvent("abc");
    EXPECT_EQ(update.count(), 3);
    EXPECT_EQ(edit.CommittedText(), "abc");
}

TEST_F(ZentEdit, EnterCommitsOnceAndThenReachesTheDefaultButton)
{
    QDialog dialog;
    auto *edit = new TzentEdit(&dialog);
    auto *ok = new QPushButton("OK", &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    // An Enter that the edit lets pass clicks this button and accepts the dialog. The edit keeps
    // the first Enter because it has a text to commit; on the second nothing has changed, so the
    // key goes on to the dialog.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    edit->setFocus();
    QSignalSpy update(edit, &TzentEdit::OnUpdate);

    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(edit->CommittedText(), "12");
    EXPECT_EQ(edit->selectedText(), "12");
    EXPECT_TRUE(dialog.isVisible()) << "the first Enter belongs to the field";

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ZentEdit, EscapeRestoresOnceAndThenClosesTheDialog)
{
    QDialog dialog;
    auto *edit = new TzentEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    // Sets the committed text as well, which is what Escape returns to.
    edit->SetAsString("old");
    dialog.show();
    edit->setFocus();
    QSignalSpy update(edit, &TzentEdit::OnUpdate);

    // Typing then replaces the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, "new");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "old");
    EXPECT_EQ(edit->selectedText(), "old");
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(update.count(), 0);
}

TEST_F(ZentEdit, LeavingTheFieldCommits)
{
    QWidget form;
    auto *edit = new TzentEdit(&form);
    auto *other = new TzentEdit(&form);
    auto *layout = new QVBoxLayout(&form);
    layout->addWidget(edit);
    layout->addWidget(other);
    form.show();
    // Focus moves only within the active window; without this the edit might get no focus-out
    // event and would not commit.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    QSignalSpy update(edit, &TzentEdit::OnUpdate);
    QTest::keyClicks(edit, "9");
    other->setFocus();
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(edit->CommittedText(), "9");
}

TEST_F(ZentEdit, NumbersOnlyTakesDigitsFromTheKeyboard)
{
    TzentEdit edit;
    edit.SetNumbersOnly(true);
    edit.show();
    QTest::keyClicks(&edit, "1a2-3");
    EXPECT_EQ(edit.text(), "123");
    edit.SetAsString("$1F"); // texts set by program stay as they are
    EXPECT_EQ(edit.AsInteger(), 31);
}

TEST(ZentControls, HexNotationTests)
{
    // Only the mark and at least one further character are looked at, not the digits, so "x1h"
    // passes. The marks are case-sensitive: "1H" and "0X1" are not hex.
    const struct {
        const char *text;
        bool hex;
    } cases[] = {{"h", false}, {"0x", false}, {"$", false}, {"$1", true}, {"1h", true},
                 {"1H", false}, {"0x1", true}, {"0X1", false}, {"12", false}, {"x1h", true}};
    for (const auto &c : cases)
        EXPECT_EQ(IsHexValueText(QString::fromLatin1(c.text)), c.hex) << c.text;

    // The marks go wherever they stand, not just at the ends: "$", "0x" and "h" are removed and
    // "12" remains.
    QString s = "$0x1h2";
    StripHexMarks(s);
    EXPECT_EQ(s, "12");
}

TEST(ZentCheckBox, TypedWriteRaisesNoClick)
{
    TzentCheckBox box("Option");
    QSignalSpy click(&box, &TzentCheckBox::OnClick);
    box.SetAsBoolean(true);
    EXPECT_TRUE(box.AsBoolean());
    box.Disable();
    EXPECT_EQ(click.count(), 0);
    box.Enable();
    // Unlike SetAsBoolean, a plain setChecked that changes the state raises OnClick.
    box.setChecked(false);
    EXPECT_EQ(click.count(), 1);
}

TEST(ZentComboBox, TypedWritesAndDisable)
{
    TzentComboBox box;
    box.addItems({"one", "two", "three"});
    QSignalSpy change(&box, &TzentComboBox::OnChange);
    box.SetAsInteger(2);
    EXPECT_EQ(box.AsString(), "three");
    box.SetAsString("two");
    EXPECT_EQ(box.AsInteger(), 1);
    box.Disable();
    // Disabling empties the selection without an OnChange, so both reads give their empty values.
    EXPECT_EQ(box.AsInteger(), -1);
    EXPECT_EQ(box.AsString(), "");
    EXPECT_EQ(change.count(), 0);
    box.Enable();
    box.setCurrentIndex(0);
    EXPECT_EQ(change.count(), 1);
}

TEST(ZentUpDown, ClickShowsPositionAndCommitsTheAssociate)
{
    TzentEdit edit;
    // Declared after the edit, so the up-down goes first and its associate is still there.
    TzentUpDown upDown;
    upDown.SetRange(0, 3);
    upDown.SetAssociate(&edit);
    upDown.SetAsInteger(2);
    EXPECT_EQ(edit.text(), "2");
    QObject *sender = nullptr;
    int updates = 0;
    QObject::connect(&edit, &TzentEdit::OnUpdate, [&](QObject *s) {
        sender = s;
        ++updates;
    });
    QSignalSpy changed(&upDown, &TzentUpDown::OnChanged);
    upDown.Click(TzentUpDown::btNext);
    // The second click cannot move the position past 3, but it still raises OnChanged and commits
    // the edit, hence two of each.
    upDown.Click(TzentUpDown::btNext); // clamped at Max
    EXPECT_EQ(upDown.AsInteger(), 3);
    EXPECT_EQ(edit.text(), "3");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(updates, 2);
    // OnUpdate names the up-down as its origin, not the edit, so a handler can tell a click from
    // typing.
    EXPECT_EQ(sender, &upDown);
}
