// The axis sub-pages of TPropsFrame (shared by the X-Axis and Y-Axes pages).
#include "addins/plot/props/PropsFrame.h"

#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/controls/ValueConverterEditForm.h"
#include "common/controls/ValueConverterPicker.h"
#include "common/controls/ZentEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plotprops;

namespace {
// The minimum and span: a typed change makes the axis's present values the
// ones a resume restores; a span <= 0 is refused.
void addResumeRow(TPropsBinding &binding, QLineEdit *edit, const char *property, bool span, IPropsHost &host)
{
    // A custom row and not a plain Number or Span row, because a change must also reach the host's
    // resume values. The apply function holds the binding by reference; the binding owns the row,
    // so it is there whenever the row runs, as long as it is not moved to another address.
    binding.AddCustom(
        edit, [edit, property](const QObject &o) { edit->setText(TPropsBinding::FormatNumber(o.property(property).toDouble())); },
        [&binding, edit, property, span, &host](QObject &o) {
            double value = 0;
            // Read before anything is written: it is both the text shown again after a refusal and
            // the measure of whether the edit changed anything.
            const double old = o.property(property).toDouble();
            const QString text = edit->text();
            const bool number = TPropsBinding::ParseNumber(text, value);
            // A minimum may be zero or negative, a span may not: -5 is taken for Min and refused
            // for Span. The edit shows the old value again before the refusal is reported, and the
            // last argument tells the two cases apart: false for unreadable text, true for a span
            // <= 0.
            if (!number || (span && value <= 0)) {
                edit->setText(TPropsBinding::FormatNumber(old));
                binding.Refused(edit, text, number);
                return;
            }
            // Set first, so that the axis already holds the new value when the host stores.
            // Applying a page runs every row, so an unchanged minimum or span gets here too; the
            // comparison keeps it from replacing the resume values.
            o.setProperty(property, value);
            if (value != old)
                host.StoreResumeValues();
        });
}

// The "..." beside a minimum or span: the value converter opens on the edit's
// number (the plot's own number text, which the edit's parse would not
// always read back) and its answer goes through the edit as if typed, so the
// refusals and resume rule above hold for it too.
QWidget *withPicker(QLineEdit *edit, bool interval, int language)
{
    // Made without a parent; the form layout it is added to adopts it, and with it the edit and
    // the picker.
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *picker = new TzentValueConverterPicker;
    // Derived from the edit's name, so the edit has to be named before it is passed in: "X" gives
    // "XPicker".
    picker->setObjectName(edit->objectName() + QStringLiteral("Picker"));
    picker->setToolTip(ZentGetResourceString(PropsAxis_PickerHint));
    picker->FLanguage = language;
    picker->FShowPrice32 = false;
    picker->SetDefaultPage(interval ? TzentValueConverterEditForm::pgInterval : TzentValueConverterEditForm::pgDateTime);
    picker->setFixedHeight(edit->sizeHint().height());
    h->addWidget(edit, 1);
    h->addWidget(picker);
    // The value is handed over on press, which comes before the click, so the picker starts from
    // what the edit holds at that moment. Text that is not a number starts it at 0.
    QObject::connect(picker, &QAbstractButton::pressed, picker, [picker, edit] {
        double value = 0;
        picker->SetDateTime(TPropsBinding::ParseNumber(edit->text(), value) ? value : 0);
    });
    // setText does not raise editingFinished, the signal the binding listens to for edits, so it
    // is raised by hand; without it the new text would stand in the edit and not reach the axis.
    QObject::connect(picker, &TzentValueConverterPicker::OnChange, edit, [picker, edit] {
        edit->setText(TPropsBinding::FormatNumber(picker->DateTime()));
        emit edit->editingFinished();
    });
    return row;
}
} // namespace

// Builds the tab set inside area and returns the form of each tab, so the caller can add further
// rows to them. With y set, the Y captions and the extra rows are used; Scroll is made only then
// and stays null for the X axis. The order of the calls is the order on screen and, for the rows
// bound here, also the order in which they are written to the axis.
TPropsFrame::TAxisForms TPropsFrame::buildAxisTabs(QWidget *area, bool y)
{
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    TAxisForms f {};
    f.General = addTab(m_tabs, DlgProps_TabGeneral);
    if (y)
        edit(f.General, DlgProps_Name, "Name", TPropsKind::Text);
    // The minimum comes before the span, both on the form and when the page is applied.
    for (bool span : {false, true}) {
        auto *e = new QLineEdit;
        e->setObjectName(controlName(span ? "Span" : "Min"));
        auto *label = new QLabel(text(span ? (y ? PropsYAxis_Span : PropsXAxis_Span) : (y ? PropsYAxis_Min : PropsXAxis_Min)));
        // The form's field is the wrapper with edit and picker, so the label is tied to the edit
        // itself; its shortcut then lands where the user types.
        label->setBuddy(e);
        f.General->addRow(label, withPicker(e, span, dialog().Language()));
        addResumeRow(m_binding, e, span ? "Span" : "Min", span, host());
    }
    if (y) {
        // Unlike the minimum and span, these are plain Number rows: a change stores no resume
        // values, and zero or a negative number is accepted. The converter opens on its interval
        // page for both.
        const std::pair<const TResStringRec *, const char *> desired[] = {
            {&PropsYAxis_DesiredStart, "DesiredStart"}, {&PropsYAxis_DesiredIncrement, "DesiredIncrement"}};
        for (const auto &[caption, property] : desired) {
            auto *e = new QLineEdit;
            e->setObjectName(controlName(property));
            auto *label = new QLabel(text(*caption));
            label->setBuddy(e);
            f.General->addRow(label, withPicker(e, true, dialog().Language()));
            m_binding.Add(e, property, TPropsKind::Number);
        }
    }
    check(f.General, DlgProps_Visible, "Visible");
    if (y)
        check(f.General, DlgProps_Enabled, "Enabled");
    check(f.General, y ? PropsYAxis_ReverseScale : PropsXAxis_ReverseScale, "ReverseScale");
    check(f.General, y ? PropsYAxis_RestoreValuesOnResume : PropsXAxis_RestoreValuesOnResume, "RestoreValuesOnResume");
    check(f.General, y ? PropsYAxis_GridLinesVisible : PropsXAxis_GridLinesVisible, "GridLinesVisible");

    // The same "Visible" caption serves three tabs with different properties: Visible for the
    // axis, TitleShow for its title and LabelsVisible for its labels.
    f.Title = addTab(m_tabs, DlgProps_TabTitle);
    check(f.Title, DlgProps_Visible, "TitleShow");
    edit(f.Title, DlgProps_Text, "Title", TPropsKind::Text);
    edit(f.Title, DlgProps_Margin, "TitleMargin", TPropsKind::Number);
    font(f.Title, "TitleFont");

    // The Labels tab holds a second tab set: the default format first, then one tab each for
    // cursor and legend, which can use the default or a format of their own.
    auto *labelsPage = new QWidget;
    auto *labelsLayout = new QVBoxLayout(labelsPage);
    m_innerTabs = tabs();
    labelsLayout->addWidget(m_innerTabs);
    m_tabs->addTab(labelsPage, text(DlgProps_TabLabels));
    f.Labels = addTab(m_innerTabs, DlgProps_TabDefault);
    check(f.Labels, DlgProps_Visible, "LabelsVisible");
    edit(f.Labels, DlgProps_Margin, "LabelsMargin", TPropsKind::Number);
    edit(f.Labels, y ? PropsYAxis_LabelSeparation : PropsXAxis_LabelSeparation, "LabelSeparation", TPropsKind::Number);
    // Kept because both copy buttons below read its text when clicked.
    QComboBox *defaultFormat = dateTimeFormat(f.Labels, y ? PropsYAxis_LabelDateTimeFormat : PropsXAxis_DateTimeFormat,
                                              "DateTimeFormat");
    font(f.Labels, "LabelsFont", !y);
    for (bool legend : {false, true}) {
        QFormLayout *form = addTab(m_innerTabs, legend ? DlgProps_TabLegend : DlgProps_TabCursor);
        check(form, y ? PropsYAxis_UseDefaultFormat : PropsXAxis_UseDefaultFormat,
              legend ? "LegendUseDefaultFormat" : "CursorUseDefaultFormat");
        QComboBox *own = dateTimeFormat(form, y ? PropsYAxis_LabelDateTimeFormat : PropsXAxis_DateTimeFormat,
                                        legend ? "LegendDateTimeFormat" : "CursorDateTimeFormat");
        auto *copy = new QPushButton(text(y ? PropsYAxis_CopyDefault : PropsXAxis_CopyDefault));
        copy->setObjectName(controlName(legend ? "LegendCopyDefault" : "CursorCopyDefault"));
        form->addRow(copy);
        connect(copy, &QPushButton::clicked, this, [this, own, defaultFormat, legend] {
            own->setEditText(defaultFormat->currentText());
            // The number format goes along on the Y-Axes page.
            for (const char *part : {"FormatStyle", "PrecisionStyle", "Precision"}) {
                // Looked up by name at the click, since these controls are not made in this
                // method. For the legend, "LabelsPrecision" is copied to "LegendPrecision". Where
                // no source control exists both casts give null and the part is skipped; where one
                // exists, its target must exist too and be of the same class, as the target is
                // cast unchecked.
                auto *from = findChild<QWidget *>(controlName((QByteArray("Labels") + part).constData()));
                auto *to = findChild<QWidget *>(controlName(((legend ? QByteArray("Legend") : QByteArray("Cursor")) + part).constData()));
                if (auto *a = qobject_cast<QComboBox *>(from))
                    static_cast<QComboBox *>(to)->setCurrentIndex(a->currentIndex());
                else if (auto *b = qobject_cast<QSpinBox *>(from))
                    static_cast<QSpinBox *>(to)->setValue(b->value());
            }
            // Setting a combo box's text or index from code raises neither editingFinished nor
            // activated, so the copied format has to be applied explicitly.
            ApplyPage();
        });
        (legend ? f.Legend : f.Cursor) = form;
    }

    f.Tracking = addTab(m_tabs, DlgProps_TabTracking);
    check(f.Tracking, DlgProps_Enabled, "TrackingEnabled");
    // The Y list offers its styles from 0 upwards, so position and value agree. The X list offers
    // just two values, 3 and 4, at positions 0 and 1, and falls back to position 0 for an axis
    // with some other style.
    if (y) {
        list(f.Tracking, DlgProps_Style, "TrackingStyle",
             {&PropsYAxis_TrackingStyleMinMax, &PropsYAxis_TrackingStyleMax, &PropsYAxis_TrackingStyleMin,
              &PropsYAxis_TrackingStyleSmooth, &PropsYAxis_TrackingStylePage, &PropsYAxis_TrackingStyleExpandCollapse});
        // Added here to place it between Tracking and Scale; it gets no rows in this method.
        f.Scroll = addTab(m_tabs, DlgProps_TabScroll);
    } else {
        // The chart's scroll-smooth and scroll-page styles (3 and 4).
        list(f.Tracking, DlgProps_Style, "TrackingStyle", {&PropsXAxis_TrackingStyleSmooth, &PropsXAxis_TrackingStylePage},
             {3, 4}, 0);
    }

    f.Scale = addTab(m_tabs, DlgProps_TabScale);
    check(f.Scale, y ? PropsYAxis_ScaleLinesShow : PropsXAxis_ScaleLinesShow, "ScaleLinesShow");
    color(f.Scale, y ? PropsYAxis_ScaleLinesColor : PropsXAxis_ScaleLinesColor, "ScaleLinesColor");
    // The two numbers are the limits of the spin box. Lengths and counts start at 0, while the
    // margins further down may be negative.
    spin(f.Scale, y ? PropsYAxis_MajorLength : PropsXAxis_MajorLength, "MajorLength", 0, 1000);
    spin(f.Scale, y ? PropsYAxis_MinorLength : PropsXAxis_MinorLength, "MinorLength", 0, 1000);
    spin(f.Scale, y ? PropsYAxis_MinorCount : PropsXAxis_MinorCount, "MinorCount", 0, 100);
    spin(f.Scale, y ? PropsYAxis_InnerMargin : PropsXAxis_InnerMargin, "InnerMargin", -1000, 1000);
    spin(f.Scale, y ? PropsYAxis_OuterMargin : PropsXAxis_OuterMargin, "OuterMargin", -1000, 1000);
    edit(f.Scale, y ? PropsYAxis_StartPercent : PropsXAxis_StartPercent, "StartPercent", TPropsKind::Number);
    edit(f.Scale, y ? PropsYAxis_StopPercent : PropsXAxis_StopPercent, "StopPercent", TPropsKind::Number);
    return f;
}
