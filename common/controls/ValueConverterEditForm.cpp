/*
 * Converts one number between a plain value, an interval, a date with time and a price in 32nds.
 * ValueEdit holds the value that GetValue returns; the page fields are views of it, possibly
 * limited or rounded. SetValue spreads a number over ValueEdit and all pages. The interval and
 * date handlers go the other way: they compute a number from their own fields and pass it to
 * SetValue, while Price32Change writes ValueEdit alone. No handler is connected to ValueEdit, so
 * text typed there counts for GetValue without refreshing the pages.
 */
#include "common/controls/ValueConverterEditForm.h"

#include "common/AfxMessageBox.h"
#include "common/DateTimeFormat.h"
#include "common/controls/ControlHelpers.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentUpDown.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTimeEdit>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double MsPerDay = 86400000.0;
// Day 0 of the date-time values, so 2.0 is 1 January 1900.
const QDate DayZero(1899, 12, 30);

// Whole milliseconds of the time of day of a date-time value.
qint64 timeOfDayMs(double d)
{
    // trunc keeps the sign and fabs below drops it, so the time of a negative value counts forward
    // from midnight: -1.25 is 06:00, as 1.25 is.
    const double fraction = d - std::trunc(d);
    // Rounding can reach a full 86400000; the remainder turns that into 0, so the hours derived
    // from it stay below 24.
    return qint64(std::llround(std::fabs(fraction) * MsPerDay)) % qint64(MsPerDay);
}

// Reads a field as an integer and, when the parser hands back a rewritten text that differs, puts
// that text into the field. Reading can therefore change what the field shows.
int fieldValue(TzentEdit *edit)
{
    QString rewritten;
    const int value = HexAwareInteger(edit->text(), &rewritten);
    if (!rewritten.isNull() && rewritten != edit->text())
        edit->SetAsString(rewritten);
    return value;
}

} // namespace

TzentValueConverterEditForm::TzentValueConverterEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zentValueConverterEditForm"));
    setWindowTitle(QStringLiteral("Value Converter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    PageControl = new QTabWidget(this);
    IntervalTabSheet = new QWidget;
    DateTimeTabSheet = new QWidget;
    Price32TabSheet = new QWidget;
    // The tabs must be added in the order of TPage, whose values serve as tab indexes in
    // SetShowPrice32, ShowPage and SetLanguage.
    PageControl->addTab(IntervalTabSheet, QStringLiteral("Interval"));
    PageControl->addTab(DateTimeTabSheet, QStringLiteral("Date/Time"));
    PageControl->addTab(Price32TabSheet, QStringLiteral("Price 32nds"));

    // Each addField call appends its label to m_labels. SetLanguage replaces the texts by
    // position, so the six interval labels, then Date and Time, must be created in this order.
    WeeksEdit = addField(IntervalTabSheet, 0, QStringLiteral("&Weeks:"), 52, 1, WeeksUpDown);
    DaysEdit = addField(IntervalTabSheet, 1, QStringLiteral("&Days:"), 365, 1, DaysUpDown);
    HoursEdit = addField(IntervalTabSheet, 2, QStringLiteral("&Hours:"), 23, 1, HoursUpDown);
    MinutesEdit = addField(IntervalTabSheet, 3, QStringLiteral("&Minutes:"), 59, 1, MinutesUpDown);
    SecondsEdit = addField(IntervalTabSheet, 4, QStringLiteral("&Seconds:"), 59, 1, SecondsUpDown);
    MilliSecondsEdit = addField(IntervalTabSheet, 5, QStringLiteral("Millis&econds:"), 999, 100, MilliSecondsUpDown);
    SetAllTo0Button = new QPushButton(QStringLiteral("Set &all to 0"), IntervalTabSheet);
    SetAllTo0Button->setObjectName(QStringLiteral("SetAllTo0Button"));
    // The page has its grid only once addField has run for it, so the button has to follow the
    // fields.
    static_cast<QGridLayout *>(IntervalTabSheet->layout())->addWidget(SetAllTo0Button, 0, 2, 2, 1, Qt::AlignTop | Qt::AlignRight);

    auto *dateGrid = new QGridLayout(DateTimeTabSheet);
    FDatePicker = new QDateEdit(DateTimeTabSheet);
    FDatePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // QDateEdit would otherwise stop at its default minimum in 1752 and could not show earlier
    // dates.
    FDatePicker->setMinimumDate(QDate(100, 1, 1));
    FDatePicker->setFixedWidth(137);
    FTimePicker = new QTimeEdit(DateTimeTabSheet);
    FTimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
    FTimePicker->setFixedWidth(137);
    SetNowButton = new QPushButton(QStringLiteral("&Now"), DateTimeTabSheet);
    SetNowButton->setObjectName(QStringLiteral("SetNowButton"));
    int row = 0;
    for (auto [text, picker] : {std::pair<const char *, QWidget *>("Date:", FDatePicker), {"Time:", FTimePicker}}) {
        auto *label = new QLabel(QString::fromLatin1(text), DateTimeTabSheet);
        m_labels.append(label);
        dateGrid->addWidget(label, row, 0);
        dateGrid->addWidget(picker, row++, 1, Qt::AlignLeft);
    }
    dateGrid->addWidget(SetNowButton, row, 1, Qt::AlignLeft);
    dateGrid->setRowStretch(dateGrid->rowCount(), 1);

    PriceIntegerEdit = addField(Price32TabSheet, 0, QStringLiteral("I&nteger:"), 10000, 1, PriceIntegerUpDown);
    // One 32nd is eight 256ths, so the 256ths field below only has to cover 0 to 7.
    Price32ndsEdit = addField(Price32TabSheet, 1, QStringLiteral("&32nds:"), 31, 1, Price32ndsUpDown);
    Price256thsEdit = addField(Price32TabSheet, 2, QStringLiteral("&256ths:"), 7, 1, Price256thsUpDown);

    ValueEdit = new TzentEdit(this);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton *b : {OKButton, CancelButton})
        b->setMinimumWidth(75);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(PageControl);
    layout->addWidget(ValueEdit);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    for (TzentEdit *edit : {DaysEdit, HoursEdit, MinutesEdit, SecondsEdit, MilliSecondsEdit})
        connect(edit, &TzentEdit::OnUpdate, this, &TzentValueConverterEditForm::TimeChange);
    // Weeks have a handler of their own because they replace the day count, where the other
    // interval fields keep it.
    connect(WeeksEdit, &TzentEdit::OnUpdate, this, &TzentValueConverterEditForm::WeeksChange);
    for (TzentEdit *edit : {PriceIntegerEdit, Price32ndsEdit, Price256thsEdit})
        connect(edit, &TzentEdit::OnUpdate, this, &TzentValueConverterEditForm::Price32Change);
    // editingFinished comes on Enter or when focus leaves, so a half-typed date is not converted.
    connect(FDatePicker, &QDateEdit::editingFinished, this, &TzentValueConverterEditForm::DateTimePickerChange);
    connect(FTimePicker, &QTimeEdit::editingFinished, this, &TzentValueConverterEditForm::DateTimePickerChange);
    connect(SetNowButton, &QPushButton::clicked, this, &TzentValueConverterEditForm::SetNowButtonClick);
    connect(SetAllTo0Button, &QPushButton::clicked, this, &TzentValueConverterEditForm::SetAllTo0ButtonClick);
    // Fills every field, so all of them must exist by now; the size is measured afterwards.
    SetValue(0);
    fitSize();
}

// The form's size, grown where a language's texts or the desktop's font need more.
void TzentValueConverterEditForm::fitSize()
{
    // Lifts the fixed size set by an earlier call, so that the form can take a new one.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    setFixedSize(layout()->sizeHint().expandedTo(QSize(261, 232)));
}

// Adds a label, an edit and its up-down as one row. The first call for a page creates the grid,
// later ones reuse it. The edit is returned, the up-down comes back through the reference.
TzentEdit *TzentValueConverterEditForm::addField(QWidget *page, int row, const QString &label, int max, int step,
                                                  TzentUpDown *&upDown)
{
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    if (!grid) {
        grid = new QGridLayout(page);
        grid->setColumnStretch(2, 1);
        grid->setVerticalSpacing(2);
    }
    auto *caption = new QLabel(label, page);
    m_labels.append(caption);
    auto *edit = new TzentEdit(page);
    edit->setFixedWidth(60);
    caption->setBuddy(edit);
    upDown = new TzentUpDown(page);
    upDown->SetRange(0, max);
    upDown->SetIncrement(step);
    upDown->SetAssociate(edit);
    auto *field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(edit);
    field->addWidget(upDown);
    grid->addWidget(caption, row, 0);
    grid->addLayout(field, row, 1, Qt::AlignLeft);
    return edit;
}

void TzentValueConverterEditForm::setField(TzentEdit *edit, TzentUpDown *upDown, int value)
{
    // A value outside the up-down's range is shown at its limit: SetValue(400) shows 365 days
    // while ValueEdit still gets 400.
    value = qBound(upDown->Min(), value, upDown->Max());
    // Keeps the up-down from signalling a change that the program makes itself.
    const QSignalBlocker block(upDown);
    upDown->SetAsInteger(value);
    edit->SetAsInteger(value);
}

void TzentValueConverterEditForm::showValueOnly(double value) { ValueEdit->SetAsFloat(value); }

void TzentValueConverterEditForm::SetValue(double x)
{
    // Beyond 1E14 days only the fraction is a time; the whole part is no date.
    const double d = x > 1e14 ? x - std::trunc(x) : x;
    // ValueEdit gets x itself, not the reduced d, so GetValue does not depend on what the pages
    // can show.
    showValueOnly(x);
    const qint64 days = qint64(std::trunc(d));
    const qint64 ms = timeOfDayMs(d);
    {
        // The pickers are only being refreshed here; their signals must not start another
        // conversion.
        const QSignalBlocker blockDate(FDatePicker), blockTime(FTimePicker);
        FDatePicker->setDate(DayZero.addDays(days));
        FTimePicker->setTime(QTime(0, 0).addMSecs(int(ms)));
    }
    // Clamped to int before the narrowing cast; setField then applies the field's own range.
    setField(DaysEdit, DaysUpDown, int(std::clamp<qint64>(days, INT_MIN, INT_MAX)));
    // Weeks and days are two views of the same count, not a split: 17 days show as 2 weeks and 17
    // days.
    setField(WeeksEdit, WeeksUpDown, int(std::clamp<qint64>(days / 7, INT_MIN, INT_MAX)));
    setField(HoursEdit, HoursUpDown, int(ms / 3600000));
    setField(MinutesEdit, MinutesUpDown, int(ms / 60000 % 60));
    setField(SecondsEdit, SecondsUpDown, int(ms / 1000 % 60));
    setField(MilliSecondsEdit, MilliSecondsUpDown, int(ms % 1000));
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    setField(PriceIntegerEdit, PriceIntegerUpDown, int(std::clamp(whole, double(INT_MIN), double(INT_MAX))));
    // Example: 100.51953125 leaves the fraction 0.51953125; times 32 is 16.625, so 16 is shown.
    // The remaining 0.01953125 times 256 gives 5.
    setField(Price32ndsEdit, Price32ndsUpDown, int(std::trunc(fraction * 32)));
    // Reads the 32nds back as shown, after setField has limited them, so the 256ths are what the
    // displayed figure leaves over.
    const int n32 = Price32ndsEdit->text().toInt();
    setField(Price256thsEdit, Price256thsUpDown, int(std::trunc((fraction - n32 / 32.0) * 256)));
}

double TzentValueConverterEditForm::GetValue() { return ValueEdit->AsFloat(); }

// On failure fraction stays untouched and callers must not set a value.
bool TzentValueConverterEditForm::timeOfFields(double &fraction)
{
    const int h = fieldValue(HoursEdit), m = fieldValue(MinutesEdit), s = fieldValue(SecondsEdit),
              ms = fieldValue(MilliSecondsEdit);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) {
        AfxMessageBox(QStringLiteral("Invalid argument to time encode"), mtError, MsgButtons({mbOK}), windowTitle());
        // ValueEdit still holds the last value, so spreading it again replaces the refused
        // entries.
        SetValue(GetValue());
        return false;
    }
    // 06:30 is 23400000 ms, or about 0.2708 of a day.
    fraction = (((h * 60.0 + m) * 60.0 + s) * 1000.0 + ms) / MsPerDay;
    return true;
}

// Days and time make up the value: 2 days and 18 hours give 2.75.
void TzentValueConverterEditForm::TimeChange()
{
    double fraction = 0;
    if (timeOfFields(fraction))
        SetValue(fieldValue(DaysEdit) + fraction);
}

// The days field is ignored: entering 2 weeks while 10 days are shown gives 14 days, with the time
// of day kept.
void TzentValueConverterEditForm::WeeksChange()
{
    double fraction = 0;
    if (timeOfFields(fraction))
        SetValue(fieldValue(WeeksEdit) * 7.0 + fraction);
}

void TzentValueConverterEditForm::DateTimePickerChange()
{
    // Negative for dates before DayZero. 1 January 1900 at 12:00 gives 2 here and 2.5 with the
    // time.
    const double days = double(DayZero.daysTo(FDatePicker->date()));
    SetValue(days + FTimePicker->time().msecsSinceStartOfDay() / MsPerDay);
}

// Goes through showValueOnly, so the price fields stay as typed and the other pages keep their
// figures. 100, 16 and 5 give 100 + 0.5 + 0.01953125.
void TzentValueConverterEditForm::Price32Change()
{
    showValueOnly(fieldValue(PriceIntegerEdit) + fieldValue(Price32ndsEdit) / 32.0 + fieldValue(Price256thsEdit) / 256.0);
}

void TzentValueConverterEditForm::SetNowButtonClick() { SetValue(Now()); }

void TzentValueConverterEditForm::SetAllTo0ButtonClick() { SetValue(0); }

void TzentValueConverterEditForm::SetShowPrice32(bool show)
{
    m_showPrice32 = show;
    PageControl->setTabVisible(pgPrice32, show);
}

// An index out of range or a hidden page leaves the current page as it is, so SetShowPrice32 has
// to come before this call.
void TzentValueConverterEditForm::ShowPage(int page)
{
    if (page >= 0 && page < PageControl->count() && PageControl->isTabVisible(page))
        PageControl->setCurrentIndex(page);
}

// The form is built with English texts; only 7 changes them, and no call changes them back.
void TzentValueConverterEditForm::SetLanguage(int language)
{
    if (language != 7)
        return;
    setWindowTitle(QStringLiteral("Wertumwandlung"));
    PageControl->setTabText(pgInterval, QStringLiteral("Intervall"));
    PageControl->setTabText(pgDateTime, QStringLiteral("Datum/Zeit"));
    const QStringList german {QStringLiteral("&Wochen:"), QStringLiteral("&Tage:"), QStringLiteral("&Stunden:"),
                              QStringLiteral("&Minuten:"), QStringLiteral("Sek&unden:"), QStringLiteral("Millis&ekunden:"),
                              QStringLiteral("Datum:"), QStringLiteral("Zeit:")};
    // Covers the interval and date labels; the price labels come later in m_labels and keep their
    // text.
    for (int i = 0; i < german.size() && i < m_labels.size(); ++i)
        m_labels[i]->setText(german[i]);
    SetAllTo0Button->setText(QStringLiteral("Setze &alle auf 0"));
    SetNowButton->setText(QStringLiteral("&Jetzt"));
    CancelButton->setText(QStringLiteral("Abbrechen"));
    // The new texts may need more room, so the size is measured again.
    fitSize();
}
