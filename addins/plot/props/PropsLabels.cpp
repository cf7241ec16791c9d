/*
 * Builds the editor for the chart's text labels and keeps the chart's separate title fields in
 * step with the title label. The base frame works on the labels through the count, access, add and
 * delete overrides, which go straight to the chart by index. After an edit, applied() copies the
 * title's values to the chart and refreshes the title edit on the Plotter page.
 */
#include "addins/plot/props/PropsLabels.h"

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsControl.h"
#include "addins/plot/props/PropsTexts.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace plotprops;

void TLabelsFrame::build()
{
    m_prefix = QStringLiteral("Label");
    QWidget *area = buildListColumn(PropsLabels_LabelsLabel, PropsChannels_RemoveButton);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = tabs();
    layout->addWidget(m_tabs);
    QFormLayout *form = addTab(m_tabs, DlgProps_TabGeneral);
    edit(form, DlgProps_Name, "Name", TPropsKind::Text);
    check(form, DlgProps_Visible, "Visible");
    edit(form, PropsLabels_Caption, "Caption", TPropsKind::Text);
    list(form, PropsLabels_Alignment, "Alignment",
         {&PropsLabels_AlignmentCenter, &PropsLabels_AlignmentLeft, &PropsLabels_AlignmentRight});
    QFormLayout *margins = group(form, PropsLabels_Margins);
    edit(margins, DlgProps_MarginTop, "MarginTop", TPropsKind::Number);
    edit(margins, DlgProps_MarginLeft, "MarginLeft", TPropsKind::Number);
    edit(margins, DlgProps_MarginRight, "MarginRight", TPropsKind::Number);
    edit(margins, DlgProps_MarginBottom, "MarginBottom", TPropsKind::Number);
    font(form, "Font");
}

// With nothing selected the first test already gives false, so a null selection is never compared
// with the title.
bool TLabelsFrame::canRemove() const { return Selected() && Selected() != chart().Title(); }

void TLabelsFrame::UpdateDisplay()
{
    TPropsObjectFrame::UpdateDisplay();
    // canRemove() is asked after the base refresh, so the button follows the selection which that
    // refresh leaves. m_remove is null until it has been created.
    if (m_remove)
        m_remove->setEnabled(canRemove());
}

void TLabelsFrame::applied()
{
    TPlotChart &c = chart();
    if (Selected() != c.Title())
        return;
    // The chart keeps the title beside its label.
    c.TitleText = c.Title()->Caption;
    c.TitleVisible = c.Title()->Visible;
    c.TitleFont = c.Title()->Font;
    // Without a Plotter page there is no edit to refresh. The cast relies on the frame at
    // pgPlotter being a TControlFrame.
    if (auto *control = static_cast<TControlFrame *>(dialog().GetFrame(TPropertiesDialog::pgPlotter)))
        control->UpdateTitleEdit();
}

int TLabelsFrame::objectCount() const { return chart().LabelCount(); }
TPlotObject *TLabelsFrame::objectAt(int index) const { return chart().Label(index); }
void TLabelsFrame::addObject() { chart().AddLabel(); }
void TLabelsFrame::deleteObject(int index) { chart().DeleteLabel(index); }
