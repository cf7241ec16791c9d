/*
 * Builds the plotter's context menus and opens them at a click or at the object already selected.
 * BuildMenu switches on the kind of the clicked object, makes that object current in the commands
 * object where the kind needs it, and lets a fill method add the items. The selection has to come
 * first, because the commands take no object argument and the enabled and checked states are read
 * from them during filling. These states are read once per menu and not refreshed while it is
 * open. The keyboard path turns the selected object into a click record and then goes through
 * OnRightClicked like a mouse click.
 */
#include "addins/plot/addin/PlotterMenus.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/addin/PlotterForm.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/props/DlgProps.h"
#include "typelibs/Veltrix6/Tracer.h"

#include <QActionGroup>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
#include <iterator>

using namespace plotaddin;

namespace {

// The picture of an action, by its caption's resource (none for the others).
QIcon imageOf(const TResStringRec &text)
{
    // The records are matched by address and not by their text, so a picture stays with its action
    // whatever language the caption is shown in. A caption given as a copy of a record would find
    // no picture.
    static const std::pair<const TResStringRec *, int> images[] = {
        {&Plotter_AddChannel, 18},       {&Plotter_RemoveChannel, 19},      {&Plotter_SelectSignal, 16},
        {&Plotter_ClearData, 14},        {&Plotter_ClearAllData, 14},       {&Plotter_EditLayout, 20},
        {&Plotter_EditProperties, 13},   {&Plotter_HelpAbout, 17},          {&Plotter_PlotterStart, 0},
        {&Plotter_PlotterStop, 1},
        {&Plotter_CancelFullScreen, 15}, {&Plotter_AddAnnotation, 22},      {&Plotter_RemoveAnnotation, 23},
        {&Plotter_NextAnnotation, 25},   {&Plotter_PreviousAnnotation, 24},
    };
    // A linear search is enough for a table this short. Plotter_ClearData and Plotter_ClearAllData
    // both lead to image 14.
    for (const auto &[rec, index] : images)
        if (rec == &text)
            return TPlotterForm::MenuImage(index);
    // A null icon leaves the item without a picture, as for Plotter_ZoomToFit, which is not in the
    // table.
    return QIcon();
}

// Appends one command item and returns it, so that the caller can still hide it, name it or make
// it checkable. The menu is the connection's context object: the connection ends with the menu, so
// the callback cannot run after the menu is gone.
QAction *add(QMenu *menu, const TResStringRec &text, const std::function<void()> &run, bool enabled = true)
{
    QAction *action = menu->addAction(imageOf(text), ZentGetResourceString(text));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, run);
    return action;
}

} // namespace

TPlotterMenus::TPlotterMenus(TPlotter &plotter, TPlotterCommands &commands) : m_plotter(plotter), m_commands(commands) {}

// A bold, centred title row in the window's popup title colours.
void TPlotterMenus::addTitle(QMenu *menu, const QString &text) const
{
    // A QWidgetAction carries the title because a plain action cannot have its own fill, border
    // and alignment. Colors[4] is the fill and Colors[5] the border; without a form a default look
    // supplies both.
    auto *label = new QLabel(text, menu);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    const TPlotterForm::TLook look = m_plotter.Form() ? m_plotter.Form()->Look() : TPlotterForm::TLook();
    // On a dark fill (the dark style's) the title is light, whatever the
    // program's own text colour.
    const QString ink = look.Colors[4].lightness() < 128 ? QStringLiteral(" color: #e6e6eb;") : QString();
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; padding: 3px;%3 }")
                             .arg(look.Colors[4].name(), look.Colors[5].name(), ink));
    auto *row = new QWidgetAction(menu);
    row->setDefaultWidget(label);
    row->setObjectName(QStringLiteral("title"));
    menu->addAction(row);
}

// The menu's last item opens the properties dialog on the clicked object's
// page and entry, as a double click on it does.
QMenu *TPlotterMenus::withProperties(QMenu *menu, const TPlotChartClick &click, bool separator)
{
    // Page and entry are worked out now and captured by value, because the click record need not
    // outlive this call. A negative index becomes 0, so a click with Index -1 opens the page at
    // its first entry.
    const int page = TPropertiesDialog::ShowPropertiesOf(click.Kind);
    const int index = std::max(0, click.Index);
    // The separator is left out when nothing stands above the item, as in the limit's menu, which
    // consists of this item alone.
    if (separator)
        menu->addSeparator();
    QAction *item = add(menu, Plotter_EditProperties, [this, page, index] { m_plotter.ShowProperties(page, index); });
    item->setObjectName(QStringLiteral("EditSelectedProperties"));
    return menu;
}

// Returns a filled menu that has not been shown yet, or null. Building has side effects, since it
// changes the current object in the commands, so it must not be called just to find out whether a
// menu exists.
QMenu *TPlotterMenus::BuildMenu(const TPlotChartClick &click, QWidget *parent)
{
    TPlotChart &chart = m_plotter.Chart();
    auto *menu = new QMenu(parent);
    switch (click.Kind) {
    case TPlotObjectKind::Channel:
        // These two calls come before the range check, so an index of -1 also clears the selection
        // before the menu is given up. fillChannel relies on the selection made here, as it looks
        // its channel up through SelectedChannel().
        m_commands.ClearSelection();
        m_commands.SelectChannel(click.Index);
        if (click.Index < 0 || click.Index >= chart.ChannelCount())
            break;
        addTitle(menu, ZentGetResourceString(Plotter_ChannelPopupTitle));
        fillChannel(menu);
        return withProperties(menu, click);
    case TPlotObjectKind::XAxis:
        m_commands.SelectAxis(chart.XAxis());
        addTitle(menu, ZentGetResourceString(Plotter_XAxisPopupTitle));
        fillAxis(menu, false);
        return withProperties(menu, click);
    case TPlotObjectKind::YAxis:
        // The index is checked before the axis is fetched: with two Y axes, 0 and 1 pass, while -1
        // and 2 end without a menu and leave the selection as it was.
        if (click.Index < 0 || click.Index >= chart.YAxisCount())
            break;
        m_commands.SelectAxis(chart.YAxis(click.Index));
        addTitle(menu, ZentGetResourceString(Plotter_YAxisPopupTitle));
        fillAxis(menu, true);
        return withProperties(menu, click);
    case TPlotObjectKind::DataCursor:
        m_commands.SelectCursor(click.Index);
        addTitle(menu, ZentGetResourceString(Plotter_DataCursorPopupTitle));
        fillCursor(menu);
        return withProperties(menu, click);
    case TPlotObjectKind::Limit:
        if (click.Index < 0 || click.Index >= chart.LimitCount())
            break;
        return withProperties(menu, click, false);
    case TPlotObjectKind::DataView:
        // The click position is handed over before filling, so the commands already know it when
        // an item such as Plotter_AddAnnotation is chosen later.
        m_commands.SetMenuPosition(click.Pos);
        addTitle(menu, ZentGetResourceString(Plotter_PlotterPopupTitle));
        fillPlotter(menu);
        return withProperties(menu, click);
    case TPlotObjectKind::Legend:
        addTitle(menu, ZentGetResourceString(Plotter_LegendPopupTitle));
        add(menu, Plotter_AddChannel, [this] { m_commands.AddChannel(); });
        return withProperties(menu, click);
    case TPlotObjectKind::Annotation:
        if (click.Index < 0 || click.Index >= chart.AnnotationCount())
            break;
        m_commands.SelectAnnotation(click.Index);
        addTitle(menu, ZentGetResourceString(Plotter_AnnotationPopupTitle));
        add(menu, Plotter_RemoveAnnotation, [this] { m_commands.RemoveAnnotation(); });
        menu->addSeparator();
        // Annotations do not go through withProperties: their item calls a command that works on
        // the annotation selected above, instead of opening a page and entry of the properties
        // dialog.
        add(menu, Plotter_EditProperties, [this] { m_commands.EditAnnotationProperties(); });
        return menu;
    default:
        break;
    }
    // The breaks above lead here, for a kind without a menu or an index out of range. The menu was
    // already created as a child of parent, so without this delete it would stay there until the
    // parent is destroyed.
    delete menu;
    return nullptr;
}

// Needs a valid selected channel, because the result of Channel() is used without a test;
// BuildMenu selects the channel and checks its index first.
void TPlotterMenus::fillChannel(QMenu *menu)
{
    TPlotChart &chart = m_plotter.Chart();
    const QString current = chart.Channel(m_commands.SelectedChannel())->YAxisName;
    QMenu *axes = menu->addMenu(ZentGetResourceString(Plotter_ChannelYAxisSubmenu));
    const QString none = ZentGetResourceString(PropsChannels_YAxisNone);
    QAction *noneItem = axes->addAction(none);
    noneItem->setCheckable(true);
    // The stored name for no axis is the fixed text "<None>", while the caption comes from the
    // resources and follows the language. Comparing or storing the caption instead would break as
    // soon as the language changes.
    noneItem->setChecked(current.compare(QLatin1String("<None>"), Qt::CaseInsensitive) == 0);
    connect(noneItem, &QAction::triggered, menu, [this] { m_commands.SetChannelYAxis(QStringLiteral("<None>")); });
    for (int i = 0; i < chart.YAxisCount(); ++i) {
        // The axis name is captured, not its position, so a choice refers to the axis by the same
        // key the channel stores in YAxisName. If no axis has the current name, no axis item is
        // checked.
        const QString name = chart.YAxis(i)->Name;
        QAction *item = axes->addAction(name);
        item->setCheckable(true);
        item->setChecked(name == current);
        connect(item, &QAction::triggered, menu, [this, name] { m_commands.SetChannelYAxis(name); });
    }
    add(menu, Plotter_AddChannel, [this] { m_commands.AddChannel(); });
    add(menu, Plotter_RemoveChannel, [this] { m_commands.RemoveChannel(); }, m_commands.CanRemoveChannel());
    add(menu, Plotter_SelectSignal, [this] { m_commands.SelectSignal(); });
    add(menu, Plotter_AddAnnotation, [this] { m_commands.AddAnnotation(); });
    add(menu, Plotter_ClearData, [this] { m_commands.ClearData(); }, m_commands.CanClearData());
}

// Works on the axis that BuildMenu has just selected. An X axis gets no signal zoom and no master
// axis item.
void TPlotterMenus::fillAxis(QMenu *menu, bool yAxis)
{
    add(menu, Plotter_ZoomToFit, [this] { m_commands.ZoomToFit(); }, m_commands.CanZoomToFit());
    if (yAxis) {
        QAction *signal = add(menu, Plotter_ZoomToFitSignal, [this] { m_commands.ZoomToFitSignal(); },
                              m_commands.CanZoomToFitSignal());
        signal->setVisible(m_commands.ZoomToFitSignalVisible());
    }
    add(menu, Plotter_SaveAxisSettings, [this] { m_commands.SaveAxisSettings(); });
    add(menu, Plotter_SaveAllAxesSettings, [this] { m_commands.SaveAllAxesSettings(); });
    // The triggered callback is empty because the work hangs on toggled, which passes the new
    // state. It is connected after setChecked, since setting the initial check emits toggled and
    // would otherwise run the command while the menu is being built.
    QAction *tracking = add(menu, Plotter_AxisTrackingEnabled, [] {});
    tracking->setCheckable(true);
    tracking->setChecked(m_commands.AxisTracking());
    connect(tracking, &QAction::toggled, menu, [this](bool on) { m_commands.SetAxisTracking(on); });
    if (yAxis)
        add(menu, Plotter_SetMasterAxis, [this] { m_commands.SetMasterAxis(); }, m_commands.CanSetMasterAxis());
}

void TPlotterMenus::fillPlotter(QMenu *menu)
{
    add(menu, Plotter_AddChannel, [this] { m_commands.AddChannel(); });
    add(menu, Plotter_EditLayout, [this] { m_plotter.ShowProperties(spLayout, 0); });
    add(menu, Plotter_ZoomToFitAll, [this] { m_commands.ZoomToFitAll(); }, m_commands.CanZoomToFitAll());
    add(menu, Plotter_ClearAllData, [this] { m_commands.ClearAllData(); }, m_commands.CanClearAllData());
    // Hidden rather than greyed out when it does not apply, as are the two annotation steps below
    // when there are no annotations.
    add(menu, Plotter_CancelFullScreen, [this] { m_commands.CancelFullScreen(); })->setVisible(m_plotter.FullScreen());
    menu->addSeparator();
    add(menu, Plotter_AddAnnotation, [this] { m_commands.AddAnnotation(); });
    const bool annotations = m_commands.HasAnnotations();
    add(menu, Plotter_NextAnnotation, [this] { m_commands.NextAnnotation(); })->setVisible(annotations);
    add(menu, Plotter_PreviousAnnotation, [this] { m_commands.PreviousAnnotation(); })->setVisible(annotations);
}

void TPlotterMenus::fillCursor(QMenu *menu)
{
    TPlotChart &chart = m_plotter.Chart();
    const QString current = m_commands.CursorChannel();
    QMenu *channels = menu->addMenu(ZentGetResourceString(Plotter_DataCursorChannelSubmenu));
    // Caption and name are separate because the first entry shows a translated text but stores
    // "<All>"; for real channels both are the channel's name. The lambda captures by reference and
    // is used only within this call, while the inner one copies the name for later.
    auto addChannel = [&](const QString &caption, const QString &name) {
        QAction *item = channels->addAction(caption);
        item->setCheckable(true);
        item->setChecked(current.compare(name, Qt::CaseInsensitive) == 0);
        connect(item, &QAction::triggered, menu, [this, name] { m_commands.SetCursorChannel(name); });
    };
    addChannel(ZentGetResourceString(PropsCursors_AllChannels), QStringLiteral("<All>"));
    for (int i = 0; i < chart.ChannelCount(); ++i)
        addChannel(chart.Channel(i)->Name, chart.Channel(i)->Name);
    QMenu *styles = menu->addMenu(ZentGetResourceString(Plotter_DataCursorStyleSubmenu));
    // The order is part of the contract with the commands: an entry's position is compared with
    // CursorStyleItem() and passed to SetCursorStyleItem(). Choosing
    // Plotter_DataCursorStyleDeltaX, for example, passes 4, so moving an entry here changes what
    // the others select.
    const TResStringRec *styleTexts[] = {&Plotter_DataCursorStyleValueXY, &Plotter_DataCursorStyleValueX,
                                         &Plotter_DataCursorStyleValueY, &Plotter_DataCursorStyleValueYScopeStyle,
                                         &Plotter_DataCursorStyleDeltaX, &Plotter_DataCursorStylePeakPeak,
                                         &Plotter_DataCursorStyleFrequency};
    // A QActionGroup is exclusive by default, so one style at most is checked. A style outside 0
    // to 6 leaves all of them unchecked.
    auto *group = new QActionGroup(styles);
    const int style = m_commands.CursorStyleItem();
    for (int i = 0; i < int(std::size(styleTexts)); ++i) {
        QAction *item = styles->addAction(ZentGetResourceString(*styleTexts[i]));
        item->setCheckable(true);
        item->setChecked(i == style);
        group->addAction(item);
        connect(item, &QAction::triggered, menu, [this, i] { m_commands.SetCursorStyleItem(i); });
    }
    // Same arrangement as axis tracking: an empty triggered callback, and toggled connected only
    // after the initial state is set.
    QAction *snap = add(menu, Plotter_DataCursorSnapToDataPoint, [] {});
    snap->setCheckable(true);
    snap->setChecked(m_commands.CursorSnaps());
    connect(snap, &QAction::toggled, menu, [this](bool on) { m_commands.SetCursorSnaps(on); });
    add(menu, Plotter_DataCursorFlipAlignment, [this] { m_commands.FlipCursorAlignment(); },
        m_commands.CanFlipCursorAlignment());
    QMenu *find = menu->addMenu(QIcon(QStringLiteral(":/addins/Plot/FindTimestamp.svg")),
                                ZentGetResourceString(Plotter_DataCursorFindTimestampInTracerSubmenu));
    const QList<TPlotterCommands::TTraceTarget> targets = m_commands.TimestampTargets();
    for (const TPlotterCommands::TTraceTarget &target : targets) {
        // The lambda holds its own reference to the trace window, so the pointer stays valid for
        // as long as the menu exists, even though the target list ends with this method.
        ComPtr<IVTTraceWindow> window = target.Window;
        connect(find->addAction(target.Caption), &QAction::triggered, menu,
                [this, window] { m_commands.FindTimestampInTracer(window.get()); });
    }
    // A submenu is hidden through its menuAction, the entry that stands for it in the parent menu.
    // Without trace windows it would open empty.
    find->menuAction()->setVisible(!targets.isEmpty());
    menu->addSeparator();
    QMenu *cut = menu->addMenu(ZentGetResourceString(Plotter_DataCursorCutDataSubmenu));
    const bool can = m_commands.CanCutData();
    add(cut, Plotter_DataCursorCutDataLeft, [this] { m_commands.CutDataLeft(); }, can);
    add(cut, Plotter_DataCursorCutDataRight, [this] { m_commands.CutDataRight(); }, can);
}

// Shows the menu without blocking: popup() returns at once, so the menu has to delete itself when
// it closes. Cancel is set only once a menu exists; a click that yields none goes back to its
// sender unchanged.
void TPlotterMenus::OnRightClicked(TPlotChartClick *click, QWidget *chart)
{
    if (!click)
        return;
    QMenu *menu = BuildMenu(*click, chart);
    if (!menu)
        return;
    click->Cancel = true;
    m_plotter.ActivateHostWindow();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Pos is in the chart widget's coordinates, whereas popup() wants screen coordinates.
    menu->popup(chart->mapToGlobal(click->Pos));
}

// Starts from a default click and fills it in only when everything fits, so each early return
// hands back the kind that OpenMenuForSelection takes for no menu.
TPlotChartClick TPlotterMenus::SelectionClick(TPlotChartWidget *chart) const
{
    TPlotChartClick click;
    TPlotObject *selected = chart ? chart->SelectedObject() : nullptr;
    if (!selected)
        return click;
    const TPlotChart &model = m_plotter.Chart();
    const TPlotObjectKind kind = selected->Kind();
    int index = 0;
    if (kind == TPlotObjectKind::YAxis) {
        // The axis is found by identity among the model's axes. Starting from -1 makes a selected
        // object that the model does not hold end as nothing selected; the kinds without a
        // position of their own keep index 0.
        index = -1;
        for (int i = 0; i < model.YAxisCount(); ++i)
            if (model.YAxis(i) == selected)
                index = i;
    } else if (kind == TPlotObjectKind::Channel) {
        index = -1;
        for (int i = 0; i < model.ChannelCount(); ++i)
            if (model.Channel(i) == selected)
                index = i;
    } else if (kind != TPlotObjectKind::XAxis && kind != TPlotObjectKind::DataView && kind != TPlotObjectKind::Legend) {
        return click;
    }
    if (index < 0)
        return click;
    click.Kind = kind;
    click.Index = index;
    click.Object = selected;
    // The layout is kept in a local so that it outlives the box looked up in it. An object without
    // a box gets its menu at (5, 5), just inside the chart's corner.
    const TPlotLayoutResult layout = chart->CurrentLayout();
    const TPlotLayoutBox *box = layout.Find(selected);
    click.Pos = box ? box->Rect.topLeft() : QPoint(5, 5);
    return click;
}

bool TPlotterMenus::OpenMenuForSelection(TPlotChartWidget *chart)
{
    TPlotChartClick click = SelectionClick(chart);
    // A missing chart also ends here, since SelectionClick answers a null chart with the default
    // click; the chart is therefore not null in the call below.
    if (click.Kind == TPlotObjectKind::Chart)
        return false;
    OnRightClicked(&click, chart);
    return true;
}
