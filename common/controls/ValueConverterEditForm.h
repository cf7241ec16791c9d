#pragma once

// The "Value Converter" dialog: a number entered as a time interval, as a
// date and time (both in days, as the suite's date-time values) or as a
// price in 32nds. Every page shows the same value; leaving a field of a
// page turns that page's fields into the value and refreshes the others.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TzentEdit;
class TzentUpDown;

class TzentValueConverterEditForm : public QDialog
{
    Q_OBJECT
public:
    enum TPage { pgInterval = 0, pgDateTime = 1, pgPrice32 = 2 };

    explicit TzentValueConverterEditForm(QWidget *parent = nullptr);

    void SetValue(double x);
    double GetValue();
    void SetLanguage(int language);
    void SetShowPrice32(bool show);
    void ShowPage(int page);

    // Interval page; the time fields fail with "Invalid argument to time
    // encode" when their value is beyond a day's, and keep the old value.
    void TimeChange();
    void WeeksChange();
    void DateTimePickerChange();
    void Price32Change();
    void SetNowButtonClick();
    void SetAllTo0ButtonClick();

    QTabWidget *PageControl;
    QWidget *IntervalTabSheet, *DateTimeTabSheet, *Price32TabSheet;
    TzentEdit *WeeksEdit, *DaysEdit, *HoursEdit, *MinutesEdit, *SecondsEdit, *MilliSecondsEdit;
    TzentUpDown *WeeksUpDown, *DaysUpDown, *HoursUpDown, *MinutesUpDown, *SecondsUpDown, *MilliSecondsUpDown;
    TzentEdit *PriceIntegerEdit, *Price32ndsEdit, *Price256thsEdit;
    TzentUpDown *PriceIntegerUpDown, *Price32ndsUpDown, *Price256thsUpDown;
    QDateEdit *FDatePicker;
    QTimeEdit *FTimePicker;
    TzentEdit *ValueEdit;
    QPushButton *SetNowButton, *SetAllTo0Button, *OKButton, *CancelButton;

private:
    TzentEdit *addField(QWidget *page, int row, const QString &label, int max, int step, TzentUpDown *&upDown);
    void setField(TzentEdit *edit, TzentUpDown *upDown, int value);
    // Hours, minutes, seconds, milliseconds as a fraction of a day; false
    // (with the message shown) when one is beyond its unit.
    bool timeOfFields(double &fraction);
    void showValueOnly(double value);
    void fitSize();

    QList<QLabel *> m_labels;
    bool m_showPrice32 = true;
};
