/*
 * Checks a form that shows one number as an interval, a date with time and a price in fractions,
 * and the picker that carries the number between an edit and that form. A field takes effect when
 * it is committed; the form then works out the value anew and refreshes other fields, though not
 * the same ones for each page. The picker's tests replace the running of the dialog, so Pick()
 * reads, asks and writes back in a single call.
 */
#include "common/AfxMessageBox.h"
#include "common/controls/ValueConverterEditForm.h"
#include "common/controls/ValueConverterPicker.h"
#include "common/controls/ZentEdit.h"

#include <QDateEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Answers the dialog in place of the user.
class ScriptedPicker : public TzentValueConverterPicker
{
public:
    bool answer = false;
    double typed = 0;
    // Values of -1 mean that the dialog has not run yet.
    int shownPage = -1;
    double shownValue = -1;

protected:
    bool RunDialog(TzentValueConverterEditForm &form) override
    {
        // Page and value are noted first, because typing into ValueEdit replaces the value the
        // form was opened with.
        shownPage = form.PageControl->currentIndex();
        shownValue = form.GetValue();
        form.ValueEdit->SetAsFloat(typed);
        return answer;
    }
};

// Setting the text alone does not reach the form; Commit() stands for the user leaving the field.
void leave(TzentEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->Commit();
}

} // namespace

TEST(ValueConverter, OneAndAHalfOnEveryPage)
{
    TzentValueConverterEditForm form;
    // Day 0 is 30 December 1899, so 1.5 is noon on the 31st. As a price, the half is 16/32 with no
    // 256ths left over.
    form.SetValue(1.5);
    EXPECT_EQ(form.DaysEdit->text(), "1");
    EXPECT_EQ(form.WeeksEdit->text(), "0");
    EXPECT_EQ(form.HoursEdit->text(), "12");
    EXPECT_EQ(form.MinutesEdit->text(), "0");
    EXPECT_EQ(form.MilliSecondsEdit->text(), "0");
    EXPECT_EQ(form.FDatePicker->date(), QDate(1899, 12, 31));
    EXPECT_EQ(form.FTimePicker->time(), QTime(12, 0));
    EXPECT_EQ(form.PriceIntegerEdit->text(), "1");
    EXPECT_EQ(form.Price32ndsEdit->text(), "16");
    EXPECT_EQ(form.Price256thsEdit->text(), "0");
    EXPECT_DOUBLE_EQ(form.GetValue(), 1.5);
}

TEST(ValueConverter, WeeksGiveDaysAndKeepTheTime)
{
    TzentValueConverterEditForm form;
    form.SetValue(3.25);
    // Weeks replace the whole days and keep the fraction: 2 * 7 + 0.25 = 14.25.
    leave(form.WeeksEdit, "2");
    EXPECT_DOUBLE_EQ(form.GetValue(), 14.25);
    EXPECT_EQ(form.DaysEdit->text(), "14");
    // Hex 1A is 26; the days field is then refreshed in decimal, unlike the price field in the
    // next test.
    leave(form.DaysEdit, "1Ah");
    EXPECT_DOUBLE_EQ(form.GetValue(), 26.25);
    EXPECT_EQ(form.DaysEdit->text(), "26");
}

TEST(ValueConverter, FieldsReadHexNotations)
{
    // Text that cannot be read counts as 0 but stays visible as typed.
    struct Case { const char *typed; int value; const char *shown; } cases[] = {
        {"1Ah", 26, "1Ah"}, {"$1A", 26, "1Ah"}, {"0x1A", 26, "1Ah"}, {"", 0, ""}, {"zz", 0, "zz"}};
    for (const Case &c : cases) {
        TzentValueConverterEditForm form;
        leave(form.PriceIntegerEdit, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(form.GetValue(), c.value) << c.typed;
        EXPECT_EQ(form.PriceIntegerEdit->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(ValueConverter, PriceFieldsRefreshOnlyTheValue)
{
    TzentValueConverterEditForm form;
    form.SetValue(0);
    // Not committed, so these two count only once the integer field is left; the sum is then 3 +
    // 0.25 + 0.015625 = 3.265625.
    form.Price32ndsEdit->setText("8");
    form.Price256thsEdit->setText("4");
    leave(form.PriceIntegerEdit, "3");
    EXPECT_DOUBLE_EQ(form.GetValue(), 3 + 8 / 32.0 + 4 / 256.0);
    // The interval page still shows the value set before.
    EXPECT_EQ(form.DaysEdit->text(), "0");
}

TEST(ValueConverter, HugeValuesUseTheirFractionForTimes)
{
    TzentValueConverterEditForm form;
    // Too many days for the day and date fields, which fall back to day 0, while the fraction 0.5
    // still gives 12 hours.
    form.SetValue(2e14 + 0.5);
    EXPECT_EQ(form.DaysEdit->text(), "0");
    EXPECT_EQ(form.HoursEdit->text(), "12");
    EXPECT_EQ(form.FDatePicker->date(), QDate(1899, 12, 30));
    EXPECT_NEAR(form.GetValue(), 2e14, 1);  // shown with 15 digits
}

TEST(ValueConverter, BadTimeKeepsTheValue)
{
    TzentValueConverterEditForm form;
    form.SetValue(2.25);
    QStringList said;
    // The earlier presenter is kept and put back, as this one refers to a local list.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &request) {
        said.append(request.Content);
        return int(mrOk);
    });
    leave(form.HoursEdit, "25");
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(said, QStringList({"Invalid argument to time encode"}));
    EXPECT_DOUBLE_EQ(form.GetValue(), 2.25);
    // The refused 25 is replaced by the hour of the unchanged value: 0.25 of a day is 6.
    EXPECT_EQ(form.HoursEdit->text(), "6");
}

TEST(ValueConverter, SetAllToZeroAndGermanTexts)
{
    TzentValueConverterEditForm form;
    form.SetValue(9.75);
    form.SetAllTo0ButtonClick();
    EXPECT_DOUBLE_EQ(form.GetValue(), 0);
    form.SetLanguage(7);
    EXPECT_EQ(form.windowTitle(), "Wertumwandlung");
    EXPECT_EQ(form.PageControl->tabText(0), "Intervall");
    form.SetShowPrice32(false);
    EXPECT_FALSE(form.PageControl->isTabVisible(2));
}

TEST(ValueConverterPicker, OkWritesTheAssociateAndCancelNothing)
{
    QWidget window;
    auto *edit = new TzentEdit(&window);
    edit->setGeometry(10, 10, 80, 21);
    edit->SetAsFloat(1.5);
    auto *picker = new ScriptedPicker;
    picker->setParent(&window);
    picker->SetAssociate(edit);
    // The picker sits at the edit's right edge, 10 + 80 = 90, with the same top.
    EXPECT_EQ(picker->pos(), QPoint(90, 10));
    picker->SetDefaultPage(1);
    QSignalSpy changed(picker, &TzentValueConverterPicker::OnChange);
    QSignalSpy updated(edit, &TzentEdit::OnUpdate);

    picker->typed = 4;
    picker->Pick();
    EXPECT_EQ(picker->shownPage, 1);
    EXPECT_DOUBLE_EQ(picker->shownValue, 1.5);
    // The 4 was typed into the form, but a cancelled dialog reaches neither the edit nor DateTime,
    // and nothing is signalled.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(edit->AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(picker->DateTime(), 0);

    picker->answer = true;
    picker->Pick();
    // One accepted dialog gives exactly one signal from the picker and one from the edit.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_DOUBLE_EQ(edit->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(picker->DateTime(), 4);

    delete edit;  // the picker forgets it and works on DateTime
    picker->typed = 7;
    picker->Pick();
    // With no edit left, the dialog starts from the 4 accepted before.
    EXPECT_DOUBLE_EQ(picker->shownValue, 4);
    EXPECT_DOUBLE_EQ(picker->DateTime(), 7);
}
