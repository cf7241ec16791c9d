/*
 * Runs the value commands of an enum against a real document and compares three things after each
 * command: the model's ordinals, the rows of the list and the file's modified flag. The fixture
 * opens a sample file, selects the enum Gear and clears the flag, so a later change comes from the
 * test itself. Dialogs are modal, so each test queues its answer first and then triggers the
 * command that blocks in the dialog.
 */
#include "common/controls/ZentEdit.h"
#include "symedit/model/Enums.h"
#include "symedit/ui/EnumValueCommands.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/dialogs/DlgEnumProp.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

struct TEnumValueCommandsTest : ::testing::Test, TDocumentFixture
{
    // The base classes are constructed before the members, so form and doc already exist when this
    // initializer uses them.
    TEnumValueCommands *commands = new TEnumValueCommands(*form, *doc);
    TEnum *gear = nullptr;
    int dialogs = 0;

    TEnumValueCommandsTest()
    {
        EXPECT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString();
        QTreeWidgetItem *node = find(QStringLiteral("Gear"));
        doc->SelectNavigatorNode(node, 1 | 2 | 4 | 8);
        gear = NodeDataOf(node)->_ObjectAsEnum();
        // Cleared last, so that opening and selecting cannot leave the flag set for the tests that
        // check it.
        misc->SetFileModified(false);
    }
    QTreeWidget *list() const { return commands->ValueList(); }
    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(c);
        return out;
    }
    void selectRows(std::initializer_list<int> rows)
    {
        list()->clearSelection();
        for (int r : rows)
            list()->topLevelItem(r)->setSelected(true);
    }
    // Answers the next enum value dialog.
    void answer(std::function<void(TEnumPropDlg &)> fill)
    {
        // The zero timer fires once an event loop runs, which is the dialog's own modal loop. It
        // must therefore be queued before the command. If another widget or none is modal, the
        // cast gives null and dialogs is not incremented.
        QTimer::singleShot(0, [this, fill] {
            if (auto *dlg = qobject_cast<TEnumPropDlg *>(QApplication::activeModalWidget())) {
                ++dialogs;
                fill(*dlg);
            }
        });
    }
    static void set(TzentEdit *edit, const QString &text) { edit->setText(text); }
};

TEST_F(TEnumValueCommandsTest, AddValueEditsTheNewRowAndReadsHexadecimal)
{
    // A trailing h marks hexadecimal, so 0Ah is read as 10. The empty maximum takes the minimum,
    // which gives the single value 10 to 10.
    answer([](TEnumPropDlg &d) {
        set(d.eValueMin(), QStringLiteral("0Ah"));
        set(d.eValueMax(), QString());
        set(d.eString(), QStringLiteral("Ten"));
        d.OkButton()->click();
    });
    form->Action(QStringLiteral("Edit_EnumAddValue"))->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(gear->Count(), 3);
    // The row is looked up by name, and the same index is then used on the enum, since list rows
    // and enum values run in the same order.
    const int row = column(1).indexOf(QStringLiteral("Ten"));
    ASSERT_GE(row, 0) << column(1).join(',').toStdString();
    EXPECT_EQ(gear->GetOrdinalMin(row), 10);
    EXPECT_EQ(gear->GetOrdinalMax(row), 10);
    EXPECT_EQ(list()->topLevelItem(row)->text(0), EnumValueText(10, 10, false, kFormat60));
    EXPECT_TRUE(misc->FileModified());
    EXPECT_TRUE(commands->Dialog() == nullptr || !commands->Dialog()->isVisible());
}

TEST_F(TEnumValueCommandsTest, EnterEditsTheSelectedRowAndARangeIsOrdered)
{
    // The limits are entered the wrong way round: 9 and 7 are stored as 7 and 9.
    selectRows({1});
    answer([](TEnumPropDlg &d) {
        set(d.eValueMin(), QStringLiteral("9"));
        set(d.eValueMax(), QStringLiteral("7"));
        d.OkButton()->click();
    });
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(gear->GetOrdinalMin(1), 7);
    EXPECT_EQ(gear->GetOrdinalMax(1), 9);
    EXPECT_EQ(list()->topLevelItem(1)->text(0), EnumValueText(7, 9, false, kFormat60));

    selectRows({0, 1});    // two rows: no dialog
    commands->EditValue();
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    // Editing needs exactly one selected row, while deleting accepts several.
    EXPECT_FALSE(form->Action(QStringLiteral("Edit_EnumEditValue"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("Edit_EnumDelValue"))->isEnabled());
}

TEST_F(TEnumValueCommandsTest, AnUnreadableValueKeepsTheDialogAndCancelKeepsTheFile)
{
    selectRows({0});
    bool stillOpen = false;
    answer([&](TEnumPropDlg &d) {
        set(d.eValueMin(), QStringLiteral("x1"));
        d.OkButton()->click();
        // Visibility is read between the failed OK and the reject. The reject is needed to end the
        // modal loop, or EditValue would not return.
        stillOpen = d.isVisible();
        d.reject();
    });
    commands->EditValue();
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().Content, QStringLiteral("'x1' is not a hexadecimal or decimal number."));
    EXPECT_EQ(gear->GetOrdinalMin(0), 0);
    EXPECT_FALSE(misc->FileModified());
}

TEST_F(TEnumValueCommandsTest, DeleteRemovesExactlyTheSelectedValues)
{
    // The row is added before its dialog is answered and stays after a reject, so the two original
    // values become four.
    for (int i = 0; i < 2; ++i) {
        answer([](TEnumPropDlg &d) { d.reject(); });
        QTest::keyClick(list(), Qt::Key_Insert);
    }
    ASSERT_EQ(gear->Count(), 4);
    const QStringList before = column(0);
    // The selection has a gap: row 2 must survive although rows before and after it go, which
    // shows up indexes that shift during deletion.
    selectRows({0, 1, 3});
    QTest::keyClick(list(), Qt::Key_Delete);
    ASSERT_EQ(gear->Count(), 1);
    EXPECT_EQ(column(0), QStringList{before[2]});
    EXPECT_EQ(list()->topLevelItemCount(), 1);
}

TEST_F(TEnumValueCommandsTest, HexadecimalDisplayAndSorting)
{
    QAction *hex = form->Action(QStringLiteral("Edit_EnumShowHexValue"));
    // setChecked fixes the starting state without emitting triggered. The trigger that follows
    // then flips the action to hexadecimal.
    hex->setChecked(false);
    hex->trigger();
    EXPECT_EQ(list()->topLevelItem(1)->text(0), EnumValueText(1, 5, true, kFormat60));
    hex->trigger();
    EXPECT_EQ(list()->topLevelItem(1)->text(0), EnumValueText(1, 5, false, kFormat60));

    // Neutral starts at 0 and Drive covers 1 to 5, so descending order puts Drive first.
    form->Action(QStringLiteral("Edit_EnumSortByValuesDesc"))->trigger();
    EXPECT_EQ(column(1), (QStringList{"Drive", "Neutral"}));
    form->Action(QStringLiteral("Edit_EnumSortByValuesAsc"))->trigger();
    EXPECT_EQ(column(1), (QStringList{"Neutral", "Drive"}));
}

} // namespace
