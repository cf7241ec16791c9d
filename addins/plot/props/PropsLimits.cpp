/*
 * Edits the chart's limit lines and bands, with the Y axis of a limit chosen by name from a list
 * that follows the chart. That list is refilled before each display update and through its
 * BeforePopup hook, because axes can be added, removed or renamed elsewhere. A custom binding
 * carries the chosen name to and from the limit, while the other controls are tied to properties
 * by name. New limits are made movable by the user.
 */
#include "addins/plot/props/PropsLimits.h"

#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsDropList.h"
#include "addins/plot/props/PropsTexts.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace plotprops;

namespace {
// The same words in every language.
ZENT_RESOURCESTRING(PropsLimits_StyleLine, "Line");
ZENT_RESOURCESTRING(PropsLimits_StyleBand, "Band");
} // namespace

void TLimitsFrame::build()
{
    m_prefix = QStringLiteral("Limit");
    QWidget *area = buildListColumn(PropsLimits_LimitsLabel, DlgProps_RemoveButton);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    QFormLayout *form = addTab(m_tabs, DlgProps_TabGeneral);
    edit(form, DlgProps_Name, "Name", TPropsKind::Text);
    check(form, DlgProps_Visible, "Visible");
    spin(form, DlgProps_Layer, "Layer", 0, 1000);
    m_axes = list(form, PropsLimits_YAxisName, "", {});
    // The cast relies on list() having made a TPropsDropList. The refill lets the user choose
    // among the axes as they are now.
    static_cast<TPropsDropList *>(m_axes)->BeforePopup = [this] { fillAxes(); };
    m_axes->setObjectName(QStringLiteral("LimitYAxisName"));
    // The limit stores the axis name, not an index. If a limit names Y3 and that axis is gone,
    // findText gives -1 and the list shows no choice; the write step then skips the limit, so
    // applying another edit does not wipe the stored name.
    m_binding.AddCustom(
        m_axes,
        [this](const QObject &o) { m_axes->setCurrentIndex(m_axes->findText(static_cast<const TPlotLimit &>(o).YAxisName)); },
        [this](QObject &o) {
            if (m_axes->currentIndex() >= 0)
                static_cast<TPlotLimit &>(o).YAxisName = m_axes->currentText();
        });
    // Only the horizontal line and band are offered; a limit of another style
    // keeps it unless the user picks one of the two.
    list(form, DlgProps_Style, "Style", {&PropsLimits_StyleLine, &PropsLimits_StyleBand},
         {int(PlotEnums::lsLineY), int(PlotEnums::lsBandY)}, 0);
    edit(form, PropsLimits_Line1Position, "Line1Position", TPropsKind::Number);
    edit(form, PropsLimits_Line2Position, "Line2Position", TPropsKind::Number);
    list(form, PropsLimits_FillStyle, "FillStyle",
         {&DlgProps_FillStyleSolid, &DlgProps_FillStyleClear, &DlgProps_FillStyleHorizontal, &DlgProps_FillStyleVertical,
          &DlgProps_FillStyleFDiagonal, &DlgProps_FillStyleBDiagonal, &DlgProps_FillStyleCross,
          &DlgProps_FillStyleDiagCross});
    list(form, PropsLimits_LineStyle, "LineStyle",
         {&DlgProps_LineStyleSolid, &DlgProps_LineStyleDash, &DlgProps_LineStyleDot, &DlgProps_LineStyleDashDot,
          &DlgProps_LineStyleDashDotDot});
    spin(form, PropsLimits_LineWidth, "LineWidth", 0, 100);
    color(form, DlgProps_Color, "Color");
}

void TLimitsFrame::fillAxes()
{
    // Clearing and refilling moves the current index, and without the blocker each move would
    // signal like a choice by the user.
    const QSignalBlocker block(m_axes);
    const QString current = m_axes->currentText();
    m_axes->clear();
    m_axes->addItem(ZentGetResourceString(PlotChart_None));
    for (int i = 0; i < chart().YAxisCount(); ++i)
        m_axes->addItem(chart().YAxis(i)->Name);
    // The choice is restored by text because positions shift: if the first of three axes is
    // deleted, the third moves from row 3 to row 2, row 0 being the entry for none.
    m_axes->setCurrentIndex(m_axes->findText(current));
}

void TLimitsFrame::UpdateDisplay()
{
    // The names must be in the list before the base class loads the limit, since the binding can
    // only select a name that is there. m_axes is null until the page is built.
    if (m_axes)
        fillAxes();
    TPropsObjectFrame::UpdateDisplay();
}

void TLimitsFrame::ObjectInserted(TPlotObject *object)
{
    static_cast<TPlotLimit *>(object)->UserCanMove = true;
    TPropsObjectFrame::ObjectInserted(object);
}

int TLimitsFrame::objectCount() const { return chart().LimitCount(); }
TPlotObject *TLimitsFrame::objectAt(int index) const { return chart().Limit(index); }
void TLimitsFrame::deleteObject(int index) { chart().DeleteLimit(index); }
int TLimitsFrame::swatchColor(const TPlotObject *o) const { return static_cast<const TPlotLimit *>(o)->Color; }

void TLimitsFrame::addObject()
{
    // AddLimit returns the index of the new limit, which Limit turns into the object.
    TPlotLimit *limit = chart().Limit(chart().AddLimit());
    limit->UserCanMove = true;  // also when the dialog does not observe the chart
}
