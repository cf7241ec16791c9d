/*
 * Answers the properties dialog's questions by passing them to the plotter window and, through it,
 * to the host application's interfaces. It keeps no state but the plotter reference, so answers
 * are fetched at each call. The host application and its signal list may be null, and the queries
 * that need them then give an empty value or false. Edits flow back the same way, as a signal
 * assignment or a change notice.
 */
#include "addins/plot/props/PropsHost.h"

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotDefaults.h"

#include <QDir>

TPlotChart &TPlotterPropsHost::Chart() { return m_plotter.Chart(); }
int TPlotterPropsHost::Language() const { return plotaddin::PlotAddInLanguage(); }

QRect TPlotterPropsHost::MainWindowRect() const
{
    IVTApplication *app = m_plotter.HostApplication();
    ComPtr<IVTWindow> main = app ? app->MainWindow() : ComPtr<IVTWindow>();
    if (!main)
        return {};
    // QRect takes left, top, width and height here, so Left 100 with Width 800 covers x 100 to
    // 899.
    return {main->Left(), main->Top(), main->Width(), main->Height()};
}

QString TPlotterPropsHost::FactoryDefaultsFile() const
{
    IVTApplication *app = m_plotter.HostApplication();
    if (!app)
        return {};
    return QDir(app->Path()).filePath(QStringLiteral("PlotDat/") + QString::fromLatin1(PlotDefaults::FileName));
}

QString TPlotterPropsHost::UserDefaultsFolder() const { return PlotDefaults::GetDefaultsFolder(); }

QString TPlotterPropsHost::HostName() const
{
    IVTApplication *app = m_plotter.HostApplication();
    return app ? app->Name() : QString();
}

void TPlotterPropsHost::ChartReset() { m_plotter.RefreshSpanSelector(); }

bool TPlotterPropsHost::FindSignal(const QString &name, TPropsSignal &signal) const
{
    IVTSignals *list = m_plotter.HostSignals();
    if (!list || name.isEmpty())
        return false;
    ComPtr<IVTSignal> found;
    try {
        found = list->Item(Variant(name));
    } catch (...) {
        return false;  // the collection raises for a name it does not hold
    }
    if (!found)
        return false;
    signal.Name = found->Name();
    signal.DataType = int(found->DataType());
    return true;
}

bool TPlotterPropsHost::SelectSignal(const QString &current, TPropsSignal &signal)
{
    IVTSignals *list = m_plotter.HostSignals();
    if (!list)
        return false;
    // An empty Variant is passed when there is nothing to preselect. If nothing is picked, signal
    // keeps its old content.
    ComPtr<IVTSignal> picked = list->SelectSignal(current.isEmpty() ? Variant() : Variant(current));
    if (!picked)
        return false;
    signal.Name = picked->Name();
    signal.DataType = int(picked->DataType());
    return true;
}

QString TPlotterPropsHost::ChannelSignal(TPlotChannel *channel, bool *available) const
{
    // Without a TChannel the name comes from the plot channel, with an unbound one from
    // GetSignalName, and with a bound one from the host signal. available is written in all three
    // cases and must not be null.
    TChannel *object = m_plotter.ChannelList().FindChannel(channel);
    *available = object && object->BoundSignal();
    if (!object)
        return channel->SignalName;
    return object->BoundSignal() ? object->BoundSignal()->Name() : object->GetSignalName();
}

void TPlotterPropsHost::AssignSignal(TPlotChannel *channel, const QString &name)
{
    // A TChannel takes the name through Initialize; without one the name is stored in the plot
    // channel, where ChannelSignal reads it back.
    if (TChannel *object = m_plotter.ChannelList().FindChannel(channel))
        object->Initialize(name);
    else
        channel->SignalName = name;
}

void TPlotterPropsHost::Changed()
{
    m_plotter.SetModified();
    m_plotter.DataChanged();
}

void TPlotterPropsHost::StoreResumeValues()
{
    if (TPlotChartWidget *chart = m_plotter.ChartWidget())
        chart->Control().StoreResumeValues();
}
