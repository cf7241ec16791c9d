/*
 * Checks the editing of a message key's data bytes through the variables of its multiplexer.
 * KeyModel sets up one symbol with five variables of different types and a key bound to it.
 * TKeyValues is tested first on its own: Commit turns a text into bits of its own copy of the key.
 * The dialog tests then go through the grid with keys, covering refused values, row wrapping,
 * shading and help, and read the result from Key().
 */
#include "symedit/ui/dialogs/DlgEditVariables.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ZentColors.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/DialogHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Each variable starts in a byte of its own, so a test can read a value back by shifting the data
// by eight bits per byte.
struct KeyModel
{
    TAppSymbols m;
    TSymbol *s = nullptr;
    TMultiplexor *mux = nullptr;
    TMessageKey *key = nullptr;
    std::vector<TMessageBoxRequest> messages;
    TMessageBoxPresenter previous;
    KeyModel()
    {
        m.SetFormatVersionAsInt(0x301);
        TEnum *e = m.Enums().Add("States");
        e->Add(0, "Off");
        e->Add(1, "Idle");
        e->Add(2, "Running");
        s = m.Add();
        s->SetName("Engine");
        s->SetCANIdAsInt(0x100);
        mux = s->Multiplexors().Add();
        TVariable *state = variable("State", 0, 0, 8, dtUnsigned);
        state->SetEnumName("States");
        TVariable *speed = variable("Speed", 1, 0, 8, dtUnsigned);
        speed->SetMin(0);
        // 250 fits into the eight bits but lies above this maximum, so its refusal tests the range
        // and not the bit length.
        speed->SetMax(100);
        variable("Letter", 2, 0, 8, dtChar);
        variable("Blob", 3, 0, 8, dtRaw);
        variable("Flag", 4, 0, 1, dtBit);
        key = m.Keys().AddMessageKey();
        // A key without a symbol refuses every commit tried on it, as the unbound key below shows.
        key->SetSymbol(s);
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            messages.push_back(r);
            return int(mrOk);
        });
    }
    // The presenter holds this object, so the former one must return before it is destroyed.
    ~KeyModel() { SetMessageBoxPresenter(previous); }
    TVariable *variable(const QString &name, int byte, int bit, int length, int type)
    {
        TVariable *v = mux->Variables().Add();
        v->SetName(name);
        v->SetDataType(type);
        v->SetBitLength(length);
        v->SetPosition(byte, bit);
        return v;
    }
    // Joins the two 32-bit halves of the message, so that byte n of the data is found at bit 8*n.
    std::uint64_t data(const TMessageKey &k) const { return MakeInt64(k.CANMsg().DataLo, k.CANMsg().DataHi); }
};

struct KeyValuesFixture : ::testing::Test, KeyModel
{
};

} // namespace

TEST_F(KeyValuesFixture, RowsValuesAndPickLists)
{
    TKeyValues values(*key, mux);
    ASSERT_EQ(values.RowCount(), 4) << "the Raw variable is left out";
    // Blob is skipped and leaves no gap, so Flag is row 3 although it is the fifth variable.
    EXPECT_EQ(values.Name(3), "Flag");
    EXPECT_EQ(values.DataTypeText(0), "unsigned");
    EXPECT_EQ(values.PickList(0), QStringList({"0 - Off", "1 - Idle", "2 - Running"}));
    EXPECT_EQ(values.PickList(3), QStringList({"0", "1"}));
    EXPECT_TRUE(values.PickList(1).isEmpty());
    // An enum choice is taken by its value text and encodes its ordinal.
    EXPECT_TRUE(values.Commit(0, "2 - Running"));
    // The pick list shows ordinal and text, but the cell shows the text alone.
    EXPECT_EQ(values.ValueText(0), "Running");
    EXPECT_EQ(data(values.Key()) & 0xFF, 2u);
    // Out of range: refused, data unchanged.
    EXPECT_FALSE(values.Commit(1, "250"));
    EXPECT_TRUE(values.Commit(1, "99"));
    // Speed starts at byte 1, hence the shift by eight.
    EXPECT_EQ((data(values.Key()) >> 8) & 0xFF, 99u);
    // A Char typed plainly or quoted.
    EXPECT_TRUE(values.Commit(2, "A"));
    EXPECT_EQ(values.ValueText(2), "'A'");
    EXPECT_TRUE(values.Commit(2, "'B'"));
    EXPECT_EQ(values.ValueText(2), "'B'");
    EXPECT_EQ(key->CANMsg().DataLo, 0) << "the key itself is untouched";
    EXPECT_EQ(QuotedValueText(dtString, "abc"), "\"abc\"");
    // A text that already begins with a quote is taken as it stands; no closing quote is added.
    EXPECT_EQ(QuotedValueText(dtString, "\"abc"), "\"abc");
}

TEST_F(KeyValuesFixture, ACommitWhoseVariableIsGoneIsRefused)
{
    TKeyValues values(*key, mux);
    // The variable still exists; a new name for its multiplexer is enough to make the commit
    // refuse.
    mux->SetName("Renamed");
    EXPECT_FALSE(values.Commit(1, "5"));
    TKeyValues unbound(*m.Keys().AddMessageKey(), mux);
    EXPECT_FALSE(unbound.Commit(1, "5"));
}

TEST_F(KeyValuesFixture, DialogEnterShowsTheMessageAndStaysOpen)
{
    TEditVariablesDlg d(*key, mux);
    d.show();
    QApplication::setActiveWindow(&d);
    TValueGrid *grid = d.ValueEditor();
    grid->setFocus();
    grid->setCurrentIndex(d.Model()->index(1, TKeyValuesModel::colValue));
    // F2 opens the cell editor, which takes the focus. The line edit is therefore fetched through
    // focusWidget().
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(d.Editing());
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    // Selecting the old value first makes the typed 250 replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, "250");
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();   // the delegate commits queued
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Content, "Invalid value or value not within range!");
    EXPECT_TRUE(d.isVisible());
    // The refused value is dropped and the cell still shows the 0 from the unchanged key.
    EXPECT_EQ(d.Model()->index(1, 1).data().toString(), "0");
    // Escape while editing only ends the edit; a second Escape cancels.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(d.Editing());
    // The key goes to the open editor, not to the grid, which would treat Escape as a cancel of
    // the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.Editing());
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(KeyValuesFixture, DialogRowsWrapAndEnterClosesWithTheEditedKey)
{
    TEditVariablesDlg d(*key, mux);
    d.show();
    QApplication::setActiveWindow(&d);
    TValueGrid *grid = d.ValueEditor();
    grid->setFocus();
    grid->setCurrentIndex(d.Model()->index(3, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 0) << "Down on the last row wraps";
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    // Set through the model, so no editor is open and the Return that follows closes the dialog
    // instead of ending an edit.
    EXPECT_TRUE(d.Model()->setData(d.Model()->index(0, 1), "1 - Idle", Qt::EditRole));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Off, Idle and Running have the ordinals 0, 1 and 2, so choosing Idle leaves 1 in byte 0,
    // where State lies.
    EXPECT_EQ(data(d.Key()) & 0xFF, 1u);
}

// The cells that cannot be edited are shaded; F1 in the grid opens its topic (13600).
TEST_F(KeyValuesFixture, FixedCellsShadedAndF1InTheGridOpensItsTopic)
{
    TEditVariablesDlg d(*key, mux);
    const QColor window = ZentColors::ToQColor(ZentColors::clWindow);
    // Column 1 holds the value and is the one that can be edited; the other three must be darker
    // than the window colour.
    for (int column : {0, 2, 3}) {
        const QColor shade = d.Model()->index(0, column).data(Qt::BackgroundRole).value<QColor>();
        ASSERT_TRUE(shade.isValid()) << column;
        EXPECT_LT(shade.lightness(), window.lightness()) << column;
    }
    EXPECT_FALSE(d.Model()->index(0, 1).data(Qt::BackgroundRole).isValid()) << "the value takes the grid's colour";
    QList<int> topics;
    const THelpViewer previous = SetHelpViewer([&topics](int context) { topics << context; });
    d.show();
    QApplication::setActiveWindow(&d);
    d.ValueEditor()->setFocus();
    QTest::keyClick(d.ValueEditor(), Qt::Key_F1);
    // The viewer writes to the local topics list, so it is taken out again before that list goes
    // out of scope.
    SetHelpViewer(previous);
    EXPECT_EQ(topics, QList<int>{13600});
}

TEST_F(KeyValuesFixture, AMultiplexerWithoutVariablesShowsADisabledGrid)
{
    // This second multiplexer of the symbol gets no variables, so there is no row to edit.
    TMultiplexor *empty = s->Multiplexors().Add();
    TEditVariablesDlg d(*key, empty);
    EXPECT_FALSE(d.ValueEditor()->isEnabled());
    EXPECT_EQ(d.Model()->rowCount(), 0);
}
