/*
 * Shows the chart's blocks in a layout viewer and offers a context menu for the block last
 * pressed. CreateMenu() builds the menu from the chart's present state, and its actions change the
 * chart directly instead of going through a property binding. After a change they notify the host
 * and repaint the viewer; deleting or hiding a block also refreshes the dialog's other pages. Edit
 * changes nothing itself but leads to the page that owns the block and selects it there.
 */
#include "addins/plot/props/PropsLayout.h"

#include "addins/plot/chart/PlotLayoutViewer.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsTexts.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

using namespace plotprops;

void TLayoutFrame::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new TPlotLayoutViewer(chart(), this);
    m_viewer->setObjectName(QStringLiteral("LayoutViewer"));
    m_viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_viewer);
    connect(m_viewer, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu is made for each request, so its checks and enabled entries match the block
        // pressed last. It is a child of the frame and would stay until the frame goes if it were
        // not deleted here.
        QMenu *menu = CreateMenu(this);
        menu->exec(m_viewer->mapToGlobal(p));
        delete menu;
    });
}

QMenu *TLayoutFrame::CreateMenu(QWidget *parent)
{
    TPlotChart &c = chart();
    TPlotObject *block = m_viewer->PressedBlock();
    // A block deleted since the press (a menu opened from the keyboard) is none.
    const std::vector<TPlotObject *> blocks = c.LayoutObjects();
    // The pressed pointer is only compared, not followed, until it is found among the chart's
    // present blocks.
    if (std::find(blocks.begin(), blocks.end(), block) == blocks.end())
        block = nullptr;
    auto *menu = new QMenu(parent);
    QAction *reverse = menu->addAction(text(PropsLayout_MenuXYAxesReverse));
    reverse->setObjectName(QStringLiteral("XYAxesReverse"));
    reverse->setCheckable(true);
    reverse->setChecked(c.XYAxesReverse);
    connect(reverse, &QAction::triggered, this, [this] {
        // The flag is flipped from its value at the time of the click, not from the one read when
        // the menu was built.
        chart().XYAxesReverse = !chart().XYAxesReverse;
        host().Changed();
        m_viewer->update();
    });
    menu->addSeparator();
    QAction *addLabel = menu->addAction(text(PropsLayout_MenuAddLabel));
    addLabel->setObjectName(QStringLiteral("AddLabel"));
    connect(addLabel, &QAction::triggered, this, [this] {
        chart().AddLabel();  // the Labels page lists it through the dialog
        host().Changed();
        m_viewer->update();
    });
    menu->addSeparator();
    QAction *del = menu->addAction(text(PropsLayout_MenuDelete));
    del->setObjectName(QStringLiteral("Delete"));
    QAction *visible = menu->addAction(text(PropsLayout_MenuVisible));
    visible->setObjectName(QStringLiteral("Visible"));
    visible->setCheckable(true);
    QAction *editAction = menu->addAction(text(PropsLayout_MenuEdit));
    editAction->setObjectName(QStringLiteral("Edit"));
    // The three block entries start disabled, so a menu without a block still shows them but
    // offers only the axis swap and the new label.
    del->setEnabled(false);
    visible->setEnabled(false);
    editAction->setEnabled(false);
    if (!block)
        return menu;
    const TPlotObjectKind kind = block->Kind();
    // The title is a label too, but it cannot be deleted, so the kind alone does not decide.
    del->setEnabled(kind == TPlotObjectKind::Label && block != c.Title());
    visible->setEnabled(kind != TPlotObjectKind::DataView);
    visible->setChecked(block->property("Visible").toBool());
    editAction->setEnabled(kind != TPlotObjectKind::ToolBar);
    connect(del, &QAction::triggered, this, [this, block] {
        // DeleteLabel takes an index, so the block is looked up again when the action runs. The
        // search starts at 1 because label 0 is the title.
        for (int i = 1; i < chart().LabelCount(); ++i)
            if (chart().Label(i) == block) {
                chart().DeleteLabel(i);
                break;
            }
        host().Changed();
        dialog().UpdateAll();
        m_viewer->update();
    });
    connect(visible, &QAction::triggered, this, [this, block] {
        block->setProperty("Visible", !block->property("Visible").toBool());
        host().Changed();
        dialog().UpdateAll();
        m_viewer->update();
    });
    connect(editAction, &QAction::triggered, this, [this, block] { editBlock(block); });
    return menu;
}

void TLayoutFrame::editBlock(TPlotObject *block)
{
    int page = -1;
    switch (block->Kind()) {
    case TPlotObjectKind::XAxis: page = TPropertiesDialog::pgXAxis; break;
    case TPlotObjectKind::YAxis: page = TPropertiesDialog::pgYAxes; break;
    case TPlotObjectKind::Legend: page = TPropertiesDialog::pgLegend; break;
    case TPlotObjectKind::Label: page = TPropertiesDialog::pgLabels; break;
    case TPlotObjectKind::DataView: page = TPropertiesDialog::pgDataView; break;
    // Kinds without a page of their own, such as the tool bar, open nothing; CreateMenu() disables
    // Edit for the tool bar as well.
    default: return;
    }
    if (TPropsFrame *frame = dialog().ShowFrame(page))
        frame->SelectObject(block);
}
