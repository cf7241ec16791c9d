/*
 * Edits the chart's X axis with the shared axis tabs and adds one check box for automatic
 * tracking. That box is bound by hand because its value is a switch of the chart, not a property
 * of the axis.
 */
#include "addins/plot/props/PropsXAxis.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsTexts.h"

#include <QCheckBox>

using namespace plotprops;

QObject *TXAxisFrame::Target() const { return chart().XAxis(); }

void TXAxisFrame::build()
{
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    const TAxisForms f = buildAxisTabs(area, false);
    QCheckBox *autoEnable = check(f.Tracking, PropsXAxis_TrackingAutoEnable, "");
    autoEnable->setObjectName(QStringLiteral("TrackingAutoEnable"));
    TPlotChart &c = chart();
    // Both functions ignore the object they are given and use the chart captured by reference, so
    // the chart must outlive this binding.
    m_binding.AddCustom(
        autoEnable, [autoEnable, &c](const QObject &) { autoEnable->setChecked(c.Switches.AutoXAxisTracking); },
        [autoEnable, &c](QObject &) { c.Switches.AutoXAxisTracking = autoEnable->isChecked(); });
}
