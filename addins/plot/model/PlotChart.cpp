/*
 * Builds the chart with its fixed parts and keeps its lists of labels, channels, axes, cursors,
 * limits and annotations. The Add methods go through add(), which appends, prepares and then
 * announces an object. Removals announce the object while it still exists and then destroy it. The
 * chart owns its objects through unique_ptr, so the raw pointers it hands out end with the object,
 * and an index holds until an earlier entry of the same list is deleted.
 */
#include "addins/plot/model/PlotChart.h"

#include <algorithm>

TPlotChart::TPlotChart() : TPlotObject(this)
{
    // The title has to be the first label, since Title() is Label(0) and the next line already
    // uses it. No observer can be registered yet, so these first objects are never announced.
    m_labels.push_back(std::make_unique<TPlotLabel>(this));
    Title()->Name = QStringLiteral("Title");
    m_xAxis = std::make_unique<TPlotXAxis>(this);
    m_legend = std::make_unique<TPlotLegend>(this);
    m_dataView = std::make_unique<TPlotDataView>(this);
    m_toolBar = std::make_unique<TPlotToolBar>(this);
    m_yAxes.push_back(std::make_unique<TPlotYAxis>(this));
    YAxis(0)->Name = QStringLiteral("Y-Axis 1");
    YAxis(0)->ZOrder = 1;
    m_legend->ZOrder = 2;
    m_xAxis->ZOrder = 1;
    m_toolBar->ZOrder = 0;
}

// Observers hear nothing when the whole chart is destroyed, because the lists are freed without
// going through removing().
TPlotChart::~TPlotChart() = default;

template <class T, class Setup>
int TPlotChart::add(std::vector<std::unique_ptr<T>> &list, Setup &&setup)
{
    // The setup runs before the observers are told, so they never see a half-prepared object.
    list.push_back(std::make_unique<T>(this));
    const int index = int(list.size()) - 1;
    setup(*list.back(), index);
    inserted(list.back().get(), index);
    return index;
}

template <class T>
void TPlotChart::removeFrom(std::vector<std::unique_ptr<T>> &list, size_t first)
{
    // Works from the back, so each index told to the observers is the object's real place and the
    // remaining entries never shift.
    while (list.size() > first) {
        removing(list.back().get(), int(list.size()) - 1);
        list.pop_back();
    }
}

void TPlotChart::inserted(TPlotObject *object, int index)
{
    for (IPlotChartObserver *o : m_observers)
        o->ObjectInserted(object, index);
}

void TPlotChart::removing(TPlotObject *object, int index)
{
    for (auto it = m_observers.rbegin(); it != m_observers.rend(); ++it)
        (*it)->ObjectRemoving(object, index);
}

int TPlotChart::AddLabel() { return add(m_labels); }
void TPlotChart::RemoveLabelsButTitle() { removeFrom(m_labels, 1); }

void TPlotChart::DeleteLabel(int i)
{
    // Index 0 is the title and stays. Other indexes must be below LabelCount(), as Label() does
    // not check them.
    if (i <= 0)
        return;
    removing(Label(i), i);
    m_labels.erase(m_labels.begin() + i);
}

namespace {
// Trace colours of new channels (0x00BBGGRR), far enough apart on a white
// or a dark data view that two curves are told apart; red comes first.
constexpr int kChannelColors[] = {
    0x0000FF,  // red
    0xFF0000,  // blue
    0x008000,  // green
    0xFF00FF,  // magenta
    0x0080FF,  // orange
    0x808000,  // teal
    0x800080,  // purple
    0x004080,  // brown
    0xFF8000,  // sky blue
    0x808080,  // grey
};
}  // namespace

int TPlotChart::NextChannelColor() const
{
    // The first colour of the sequence that no channel has; when every one is
    // taken, the sequence starts over with the channel count.
    for (int color : kChannelColors) {
        const bool used = std::any_of(m_channels.begin(), m_channels.end(),
                                      [color](const auto &c) { return c->Color == color; });
        if (!used)
            return color;
    }
    // With 12 channels and all ten colours in use, 12 % 10 = 2 gives green.
    return kChannelColors[m_channels.size() % std::size(kChannelColors)];
}

int TPlotChart::AddChannel()
{
    // Set before the observers hear of it: the plotter's defaults keep the colour.
    const int color = NextChannelColor();
    return add(m_channels, [color](TPlotChannel &channel, int index) {
        // The index counts from 0 and the name from 1: the channel at index 2 becomes "Channel 3".
        channel.Name = QStringLiteral("Channel %1").arg(index + 1);
        channel.TitleText = channel.Name;
        channel.Color = color;
    });
}

void TPlotChart::DeleteChannel(int i)
{
    removing(Channel(i), i);
    m_channels.erase(m_channels.begin() + i);
}

void TPlotChart::RemoveAllChannels() { removeFrom(m_channels, 0); }
int TPlotChart::AddYAxis() { return add(m_yAxes); }

void TPlotChart::DeleteYAxis(int i)
{
    removing(YAxis(i), i);
    m_yAxes.erase(m_yAxes.begin() + i);
}

void TPlotChart::RemoveAllYAxes() { removeFrom(m_yAxes, 0); }
int TPlotChart::AddDataCursor() { return add(m_cursors); }

void TPlotChart::DeleteDataCursor(int i)
{
    removing(DataCursor(i), i);
    m_cursors.erase(m_cursors.begin() + i);
}
void TPlotChart::RemoveAllDataCursors() { removeFrom(m_cursors, 0); }
int TPlotChart::AddLimit() { return add(m_limits); }

void TPlotChart::DeleteLimit(int i)
{
    removing(Limit(i), i);
    m_limits.erase(m_limits.begin() + i);
}
void TPlotChart::RemoveAllLimits() { removeFrom(m_limits, 0); }
int TPlotChart::AddAnnotation() { return add(m_annotations); }

void TPlotChart::DeleteAnnotation(int i)
{
    removing(Annotation(i), i);
    m_annotations.erase(m_annotations.begin() + i);
}

void TPlotChart::RemoveAllAnnotations() { removeFrom(m_annotations, 0); }

std::vector<TPlotObject *> TPlotChart::LayoutObjects() const
{
    // The title comes first among the labels, right after the toolbar. The pointers stay owned by
    // the chart.
    std::vector<TPlotObject *> list;
    list.push_back(m_toolBar.get());
    for (const auto &l : m_labels)
        list.push_back(l.get());
    list.push_back(m_legend.get());
    list.push_back(m_xAxis.get());
    for (const auto &a : m_yAxes)
        list.push_back(a.get());
    list.push_back(m_dataView.get());
    return list;
}

// Observers are not owned and must be removed before they die. The list must not change during a
// notification, which iterates over it.
void TPlotChart::AddObserver(IPlotChartObserver *observer) { m_observers.push_back(observer); }

void TPlotChart::RemoveObserver(IPlotChartObserver *observer)
{
    // Drops every registration of this observer; one that was never added changes nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}
