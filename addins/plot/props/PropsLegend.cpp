/*
 * Builds the legend editor on the same object frame as the pages with lists, although there is at
 * most one legend to edit. The controls are spread over a general, a columns and a wrap tab, and
 * each is tied to a legend property by the name passed to its helper. The object count is 1 or 0
 * depending on whether the chart has a legend, and adding and removing do nothing.
 */
#include "addins/plot/props/PropsLegend.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsFontPicker.h"
#include "addins/plot/props/PropsTexts.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace plotprops;

void TLegendFrame::build()
{
    // The prefix is set before the first control is made, so a helper that reads it finds it in
    // place.
    m_prefix = QStringLiteral("Legend");
    QWidget *area = buildListColumn(DlgProps_LegendFrame, DlgProps_RemoveButton, false);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    // The property names are plain strings which the compiler does not check, so a property
    // renamed in the legend must be renamed here too.
    QFormLayout *general = addTab(m_tabs, DlgProps_TabGeneral);
    // The hidden name edit of the hidden list.
    QLineEdit *name = edit(general, DlgProps_Name, "Name", TPropsKind::Text);
    general->setRowVisible(name, false);
    check(general, DlgProps_Visible, "Visible");
    font(general, "Font", false);
    edit(general, PropsLegend_ChannelNameMaxWidth, "ChannelNameMaxWidth", TPropsKind::Number);
    edit(general, PropsLegend_ColumnSpacing, "ColumnSpacing", TPropsKind::Number);
    QFormLayout *margin = group(general, PropsLegend_Margin);
    edit(margin, DlgProps_MarginLeft, "MarginLeft", TPropsKind::Number);
    edit(margin, DlgProps_MarginTop, "MarginTop", TPropsKind::Number);
    edit(margin, DlgProps_MarginRight, "MarginRight", TPropsKind::Number);
    edit(margin, DlgProps_MarginBottom, "MarginBottom", TPropsKind::Number);
    QFormLayout *background = group(general, PropsLegend_Background);
    check(background, DlgProps_Transparent, "BackGroundTransparent");
    color(background, DlgProps_Color, "BackGroundColor");
    QFormLayout *selected = group(general, PropsLegend_SelectedItem);
    color(selected, PropsLegend_SelectedItemColor, "SelectedItemBackGroundColor");
    // The font control gets its own caption, which tells it apart from the general legend font on
    // the first tab.
    font(selected, "SelectedItemFont", false)->setText(text(PropsLegend_SelectedItemFont));

    QFormLayout *columns = addTab(m_tabs, PropsLegend_TabColumns);
    QFormLayout *show = group(columns, PropsLegend_ShowColumn);
    check(show, PropsLegend_ShowLine, "ShowColumnLine");
    check(show, PropsLegend_ShowMarker, "ShowColumnMarker");
    check(show, PropsLegend_ShowYAxisTitle, "ShowColumnYAxisTitle");
    check(show, PropsLegend_ShowXValue, "ShowColumnXValue");
    check(show, PropsLegend_ShowYValue, "ShowColumnYValue");
    check(show, PropsLegend_ShowYMax, "ShowColumnYMax");
    check(show, PropsLegend_ShowYMin, "ShowColumnYMin");
    check(show, PropsLegend_ShowYMean, "ShowColumnYMean");
    QFormLayout *titles = group(columns, PropsLegend_Titles);
    // The titles' visibility and font concern the heading row as a whole; the checks above choose
    // single columns.
    check(titles, DlgProps_Visible, "ColumnTitlesVisible");
    font(titles, "ColumnTitlesFont", false);

    QFormLayout *wrap = addTab(m_tabs, PropsLegend_TabWrap);
    // Columns and rows have the same set of controls. The automatic count and spacing groups use
    // the same captions in both, and the enclosing group tells the user which of the two is meant.
    QFormLayout *cols = group(wrap, PropsLegend_WrapCol);
    // The counts start at 1, so the user cannot ask for a legend of zero columns or rows.
    spin(cols, PropsLegend_WrapColDesiredCount, "WrapColDesiredCount", 1, 1000);
    QFormLayout *colAuto = group(cols, PropsLegend_WrapAutoCount);
    check(colAuto, PropsLegend_WrapColAutoCountEnabled, "WrapColAutoCountEnabled");
    spin(colAuto, PropsLegend_WrapColAutoCountMax, "WrapColAutoCountMax", 1, 1000);
    QFormLayout *colSpacing = group(cols, PropsLegend_WrapSpacing);
    check(colSpacing, PropsLegend_WrapColSpacingAuto, "WrapColSpacingAuto");
    edit(colSpacing, PropsLegend_WrapColSpacingMin, "WrapColSpacingMin", TPropsKind::Number);
    QFormLayout *rows = group(wrap, PropsLegend_WrapRow);
    spin(rows, PropsLegend_WrapRowDesiredCount, "WrapRowDesiredCount", 1, 1000);
    QFormLayout *rowAuto = group(rows, PropsLegend_WrapAutoCount);
    check(rowAuto, PropsLegend_WrapRowAutoCountEnabled, "WrapRowAutoCountEnabled");
    spin(rowAuto, PropsLegend_WrapRowAutoCountMax, "WrapRowAutoCountMax", 1, 1000);
    QFormLayout *rowSpacing = group(rows, PropsLegend_WrapSpacing);
    check(rowSpacing, PropsLegend_WrapRowSpacingAuto, "WrapRowSpacingAuto");
    edit(rowSpacing, PropsLegend_WrapRowSpacingMin, "WrapRowSpacingMin", TPropsKind::Number);
}

int TLegendFrame::objectCount() const { return chart().Legend() ? 1 : 0; }
// The index is ignored since there is one legend at most; without a legend the result is null,
// which agrees with a count of 0.
TPlotObject *TLegendFrame::objectAt(int) const { return chart().Legend(); }
