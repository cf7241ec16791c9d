/*
 * Builds the editor for the chart's Y axes from the shared axis tabs and adds the controls a Y
 * axis has beyond them. Most controls are tied to axis properties by name; the scale type and the
 * automatic tracking switch have custom bindings. The base frame lists, adds and deletes axes
 * through the small overrides at the end, and the last remaining axis cannot be removed.
 */
#include "addins/plot/props/PropsYAxes.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace plotprops;

void TYAxesFrame::build()
{
    m_prefix = QStringLiteral("YAxis");
    QWidget *area = buildListColumn(PropsYAxis_YAxesLabel, PropsChannels_RemoveButton);
    const TAxisForms f = buildAxisTabs(area, true);
    check(f.General, PropsYAxis_MasterUIInput, "MasterUIInput");
    QFormLayout *scale = group(f.General, PropsYAxis_ScaleType);
    auto *linear = new QRadioButton(text(PropsYAxis_ScaleTypeLinear));
    linear->setObjectName(controlName("ScaleTypeLinear"));
    auto *log10 = new QRadioButton(text(PropsYAxis_ScaleTypeLog10));
    log10->setObjectName(controlName("ScaleTypeLog10"));
    scale->addRow(linear);
    scale->addRow(log10);
    // The two radio buttons show one value, so only log10 is bound and linear mirrors it. A scale
    // type other than stLinear is shown as logarithmic.
    m_binding.AddCustom(
        log10,
        [linear, log10](const QObject &o) {
            const QSignalBlocker b(linear);
            const bool log = static_cast<const TPlotYAxis &>(o).ScaleType != PlotEnums::stLinear;
            // Both calls are needed. Going from logarithmic to linear, Qt ignores the unchecking
            // of the checked button in an exclusive pair, and log10 is cleared only when linear is
            // checked.
            log10->setChecked(log);
            linear->setChecked(!log);
        },
        [log10](QObject &o) {
            static_cast<TPlotYAxis &>(o).ScaleType = log10->isChecked() ? PlotEnums::stLog10 : PlotEnums::stLinear;
        });
    // The binding is attached to log10, so a click on linear applies the page itself. clicked
    // comes from the user and not from setChecked, so loading an axis does not write it back.
    connect(linear, &QRadioButton::clicked, this, [this] { ApplyPage(); });

    // Labels, cursor and legend each have their own format, precision style and precision, so the
    // same three rows are made for each with different property names.
    auto formatRows = [this](QFormLayout *form, const char *format, const char *precisionStyle, const char *precision) {
        list(form, PropsYAxis_LabelFormatStyle, format,
             {&PropsYAxis_LabelFormatStyleValue, &PropsYAxis_LabelFormatStyleExponent, &PropsYAxis_LabelFormatStylePrefix,
              &PropsYAxis_LabelFormatStyleDateTime, &PropsYAxis_LabelFormatStylePrice32nds,
              &PropsYAxis_LabelFormatStyleThousands});
        list(form, PropsYAxis_LabelPrecisionStyle, precisionStyle,
             {&PropsYAxis_LabelPrecisionStyleSignificantDigits, &PropsYAxis_LabelPrecisionStyleFixedDecimalPoints});
        spin(form, PropsYAxis_LabelPrecision, precision, 0, 20);
    };
    formatRows(f.Labels, "LabelsFormatStyle", "LabelsPrecisionStyle", "LabelsPrecision");
    check(f.Labels, PropsYAxis_LabelShowEnumStrings, "LabelShowEnumStrings");
    formatRows(f.Cursor, "CursorFormatStyle", "CursorPrecisionStyle", "CursorPrecision");
    formatRows(f.Legend, "LegendFormatStyle", "LegendPrecisionStyle", "LegendPrecision");

    QCheckBox *autoEnable = check(f.Tracking, PropsYAxis_TrackingAutoEnable, "");
    autoEnable->setObjectName(controlName("TrackingAutoEnable"));
    TPlotChart &c = chart();
    // The switch belongs to the chart and holds for its Y axes together, so the box shows the same
    // value whichever axis is selected.
    m_binding.AddCustom(
        autoEnable, [autoEnable, &c](const QObject &) { autoEnable->setChecked(c.Switches.AutoYAxesTracking); },
        [autoEnable, &c](QObject &) { c.Switches.AutoYAxesTracking = autoEnable->isChecked(); });
    list(f.Tracking, PropsYAxis_TrackingAlignFirstStyle, "TrackingAlignFirstStyle",
         {&PropsYAxis_TrackingAlignFirstStyleMin, &PropsYAxis_TrackingAlignFirstStyleMax,
          &PropsYAxis_TrackingAlignFirstStyleAuto, &PropsYAxis_TrackingAlignFirstStyleNone});
    edit(f.Tracking, PropsYAxis_TrackingScrollCompressMax, "TrackingScrollCompressMax", TPropsKind::Number);

    check(f.Scroll, PropsYAxis_ScrollMinMaxEnabled, "ScrollMinMaxEnabled");
    edit(f.Scroll, PropsYAxis_ScrollMin, "ScrollMin", TPropsKind::Number);
    edit(f.Scroll, PropsYAxis_ScrollMax, "ScrollMax", TPropsKind::Number);
    edit(f.Scale, PropsYAxis_StackingEndsMargin, "StackingEndsMargin", TPropsKind::Number);

    // After a removal the last axis is selected.
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(m_list->count() - 1);
        UpdateDisplay();
    });
}

// With two axes either may go; with one the button stays off, so the chart keeps a Y axis.
bool TYAxesFrame::canRemove() const { return Selected() && chart().YAxisCount() > 1; }
int TYAxesFrame::objectCount() const { return chart().YAxisCount(); }
TPlotObject *TYAxesFrame::objectAt(int index) const { return chart().YAxis(index); }
void TYAxesFrame::addObject() { chart().AddYAxis(); }
void TYAxesFrame::deleteObject(int index) { chart().DeleteYAxis(index); }
// The swatch shows the colour of the axis's label font.
int TYAxesFrame::swatchColor(const TPlotObject *o) const { return static_cast<const TPlotYAxis *>(o)->LabelsFont.Color; }
