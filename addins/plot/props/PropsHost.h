#pragma once
// What the properties dialog needs of the plotter window and the host: the
// chart, the language, the host window's place, the defaults folders and
// the channels' host signals. TPlotterPropsHost answers it for a plotter
// window; tests give their own.

#include <QRect>
#include <QString>

class TPlotChannel;
class TPlotChart;
class TPlotter;

struct TPropsSignal
{
    QString Name;
    int DataType = 0;  // 1 Bit, 3 String, 9 Raw, ...
};

class IPropsHost
{
public:
    virtual ~IPropsHost() = default;
    virtual TPlotChart &Chart() = 0;
    virtual int Language() const = 0;  // 7: German
    // The host's main window (Left, Top, Width, Height); empty without one.
    virtual QRect MainWindowRect() const = 0;
    // The factory defaults file and the folder of the user's defaults.
    virtual QString FactoryDefaultsFile() const = 0;
    virtual QString UserDefaultsFolder() const = 0;
    // The host's name, to put back as the application title after Reset.
    virtual QString HostName() const = 0;
    // After Reset: the plotter window refreshes its X-axis span selector.
    virtual void ChartReset() = 0;

    // The host signal of a name (false: none).
    virtual bool FindSignal(const QString &name, TPropsSignal &signal) const = 0;
    // The host's signal selection, preselecting `current` (false: none chosen).
    virtual bool SelectSignal(const QString &current, TPropsSignal &signal) = 0;
    // The channel's host signal's name, or its remembered signal name with
    // *available false.
    virtual QString ChannelSignal(TPlotChannel *channel, bool *available) const = 0;
    virtual void AssignSignal(TPlotChannel *channel, const QString &name) = 0;
    // The chart changed through the dialog (the document is modified, a frame is due).
    virtual void Changed() = 0;
    // An axis's minimum or span was typed: its present values become the ones a resume restores.
    virtual void StoreResumeValues() = 0;
};

// The host side of a plotter window.
class TPlotterPropsHost final : public IPropsHost
{
public:
    explicit TPlotterPropsHost(TPlotter &plotter) : m_plotter(plotter) {}
    TPlotChart &Chart() override;
    int Language() const override;
    QRect MainWindowRect() const override;
    QString FactoryDefaultsFile() const override;
    QString UserDefaultsFolder() const override;
    QString HostName() const override;
    void ChartReset() override;
    bool FindSignal(const QString &name, TPropsSignal &signal) const override;
    bool SelectSignal(const QString &current, TPropsSignal &signal) override;
    QString ChannelSignal(TPlotChannel *channel, bool *available) const override;
    void AssignSignal(TPlotChannel *channel, const QString &name) override;
    void Changed() override;
    void StoreResumeValues() override;

private:
    TPlotter &m_plotter;
};
