/*
 * Builds the data view page from the shared row helpers, which bind most controls by property
 * name, and feeds it the chart's data view as a list of zero or one objects. The grid axis list is
 * the exception: it stores an axis name, so it has its own load and apply functions and is
 * refilled from the chart before a load and before it opens. The object list is hidden but still
 * supplies the selection that the binding loads from and applies to.
 */
#include "addins/plot/props/PropsDataView.h"

#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/PropsDropList.h"
#include "addins/plot/props/PropsTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace plotprops;

void TDataViewFrame::build()
{
    // Set before any control is made: the helpers put it in front of the property to form object
    // names, so "GridShow" becomes "DataViewGridShow", and UpdateDisplay enables controls by that
    // same prefix.
    m_prefix = QStringLiteral("DataView");
    // The hidden column is still needed, because Selected() reads the target from the list's
    // current row.
    QWidget *area = buildListColumn(DlgProps_DataViewFrame, DlgProps_RemoveButton, false);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    QFormLayout *general = addTab(m_tabs, DlgProps_TabGeneral);
    QLineEdit *name = edit(general, DlgProps_Name, "Name", TPropsKind::Text);
    // Hides the label and edit together; the edit stays in the binding table.
    general->setRowVisible(name, false);
    QFormLayout *background = group(general, PropsDataView_Background);
    check(background, PropsDataView_BackgroundTransparent, "BackgroundTransparent");
    color(background, PropsDataView_BackgroundColor, "BackgroundColor");
    QFormLayout *grid = group(general, PropsDataView_Grid);
    check(grid, DlgProps_Visible, "GridShow");
    // The empty property name keeps list() from binding by index, and leaves the bare prefix as
    // object name, hence the explicit name below.
    m_axes = list(grid, PropsDataView_GridYAxisName, "", {});
    // The cast holds because list() creates a TPropsDropList.
    static_cast<TPropsDropList *>(m_axes)->BeforePopup = [this] { fillAxes(); };
    m_axes->setObjectName(QStringLiteral("DataViewGridYAxisName"));
    m_binding.AddCustom(
        m_axes,
        [this](const QObject &o) {
            // A stored name that is not in the list gives -1 from findText, so the box shows no
            // selection.
            m_axes->setCurrentIndex(m_axes->findText(static_cast<const TPlotDataView &>(o).GridYAxisName));
        },
        [this](QObject &o) {
            // With nothing selected the stored name is left alone, so applying another control
            // does not erase an axis name the list could not show.
            if (m_axes->currentIndex() >= 0)
                static_cast<TPlotDataView &>(o).GridYAxisName = m_axes->currentText();
        });

    auto *linesPage = new QWidget;
    auto *linesLayout = new QVBoxLayout(linesPage);
    auto *linesForm = new QFormLayout;
    linesLayout->addLayout(linesForm);
    m_tabs->addTab(linesPage, text(PropsDataView_TabGridLines));
    color(linesForm, PropsDataView_GridLineColor, "GridLineColor");
    const std::initializer_list<const TResStringRec *> threeStyles = {&DlgProps_LineStyleSolid, &DlgProps_LineStyleDash,
                                                                      &DlgProps_LineStyleDot};
    list(linesForm, PropsDataView_GridLineMajorStyle, "GridLineMajorStyle", threeStyles);
    list(linesForm, PropsDataView_GridLineMinorStyle, "GridLineMinorStyle", threeStyles);
    spin(linesForm, PropsDataView_Layer, "Layer", 0, 1000);
    QFormLayout *border = group(linesForm, PropsDataView_GridLineBorders);
    check(border, PropsDataView_GridLineBorderLeft, "GridLineShowLeft");
    check(border, PropsDataView_GridLineBorderRight, "GridLineShowRight");
    check(border, PropsDataView_GridLineBorderTop, "GridLineShowTop");
    check(border, PropsDataView_GridLineBorderBottom, "GridLineShowBottom");
    m_innerTabs = tabs();
    linesLayout->addWidget(m_innerTabs);
    struct TLines
    {
        const TResStringRec *Tab;
        const char *Show, *Custom, *Color, *Width, *Style;
    };
    // One inner tab per row of the table; the four tabs differ just in caption and property names.
    for (const TLines &l : {TLines {&PropsDataView_TabXMajors, "GridLineShowXMajors", "GridLineXMajorCustom",
                                    "GridLineXMajorColor", "GridLineXMajorWidth", "GridLineXMajorStyle"},
                            TLines {&PropsDataView_TabXMinors, "GridLineShowXMinors", "GridLineXMinorCustom",
                                    "GridLineXMinorColor", "GridLineXMinorWidth", "GridLineXMinorStyle"},
                            TLines {&PropsDataView_TabYMajors, "GridLineShowYMajors", "GridLineYMajorCustom",
                                    "GridLineYMajorColor", "GridLineYMajorWidth", "GridLineYMajorStyle"},
                            TLines {&PropsDataView_TabYMinors, "GridLineShowYMinors", "GridLineYMinorCustom",
                                    "GridLineYMinorColor", "GridLineYMinorWidth", "GridLineYMinorStyle"}}) {
        QFormLayout *form = addTab(m_innerTabs, *l.Tab);
        check(form, DlgProps_Visible, l.Show);
        check(form, PropsDataView_GridLineCustom, l.Custom);
        QFormLayout *custom = group(form, PropsDataView_GridLineCustomProperties);
        color(custom, PropsDataView_GridLineCustomColor, l.Color);
        spin(custom, PropsDataView_GridLineCustomWidth, l.Width, 0, 100);
        list(custom, PropsDataView_GridLineCustomStyle, l.Style,
             {&DlgProps_LineStyleSolid, &DlgProps_LineStyleDash, &DlgProps_LineStyleDot, &DlgProps_LineStyleSmallDot});
    }
}

void TDataViewFrame::fillAxes()
{
    // Clearing and refilling moves the current index; blocked, so that a refill is not taken for a
    // choice by the user.
    const QSignalBlocker block(m_axes);
    const QString current = m_axes->currentText();
    m_axes->clear();
    m_axes->addItem(ZentGetResourceString(PlotChart_None));
    for (int i = 0; i < chart().YAxisCount(); ++i)
        m_axes->addItem(chart().YAxis(i)->Name);
    m_axes->addItem(ZentGetResourceString(PlotChart_All));
    // Restored by text, since positions shift when axes come or go. If the axis was removed or
    // renamed, the result is -1 and nothing is selected.
    m_axes->setCurrentIndex(m_axes->findText(current));
}

void TDataViewFrame::UpdateDisplay()
{
    // Refilled before the base class loads the table, because the load looks the stored name up
    // among these entries.
    if (m_axes)
        fillAxes();
    TPropsObjectFrame::UpdateDisplay();
}

int TDataViewFrame::objectCount() const { return chart().DataView() ? 1 : 0; }
TPlotObject *TDataViewFrame::objectAt(int) const { return chart().DataView(); }
