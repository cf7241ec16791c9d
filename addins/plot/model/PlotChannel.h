/*
 * Keeps one trace: its settings as fields doubled by Qt properties, its points in a store, and an
 * optional log. New points enter through AddXY or AddNull, which hand the current ring size to the
 * store with each append; AddXY then passes an accepted point to the log if one is active. Drawing
 * code reads the same store through Points(). The settings are plain fields without locks or
 * change signals.
 */
#pragma once
// A channel: a trace of points.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"
#include "addins/plot/model/PlotPointStore.h"

#include <memory>

// Where a logging channel's points go besides its store (the chart's log
// file writer); the channel owns it, so it goes with the channel.
class IPlotChannelLog
{
public:
    // Virtual because the channel deletes its log through a pointer to this interface.
    virtual ~IPlotChannelLog() = default;
    // The error text when logging cannot start (nothing is logged then).
    virtual QString Activate(const QString &fileName, int bufferSize) = 0;
    // The channel does not call this itself, neither when a log is replaced nor when the channel
    // goes, so an implementation must be able to finish its work in its destructor.
    virtual void Deactivate() = 0;
    // AddXY asks this for each accepted point once a log is set, so it has to be as cheap as
    // Append.
    virtual bool Active() const = 0;
    // Called for every point the channel takes; no locks, no allocations.
    virtual void Append(double x, double y) = 0;
};

// A new setting needs a field and a Q_PROPERTY line, and the place of that line sets its place in
// the meta-object's list. The store, the log and SignalName are not properties, so code that walks
// the properties does not meet them.
class TPlotChannel : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(QString TitleText MEMBER TitleText)
    Q_PROPERTY(bool VisibleInLegend MEMBER VisibleInLegend)
    Q_PROPERTY(bool ClipToAxes MEMBER ClipToAxes)
    Q_PROPERTY(bool UserCanMoveDataPoints MEMBER UserCanMoveDataPoints)
    Q_PROPERTY(PlotEnums::TPointMoveStyle UserCanMoveDataPointsStyle MEMBER UserCanMoveDataPointsStyle)
    Q_PROPERTY(int RingBufferSize MEMBER RingBufferSize)
    Q_PROPERTY(bool TraceVisible MEMBER TraceVisible)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(PlotEnums::TTraceLineStyle TraceLineStyle MEMBER TraceLineStyle)
    Q_PROPERTY(int TraceLineWidth MEMBER TraceLineWidth)
    Q_PROPERTY(bool MarkersPenUseChannelColor MEMBER MarkersPenUseChannelColor)
    Q_PROPERTY(bool MarkersBrushUseChannelColor MEMBER MarkersBrushUseChannelColor)
    Q_PROPERTY(int MarkersTurnOffLimit MEMBER MarkersTurnOffLimit)
    Q_PROPERTY(bool MarkersVisible MEMBER MarkersVisible)
    Q_PROPERTY(int MarkersSize MEMBER MarkersSize)
    Q_PROPERTY(PlotEnums::TMarkerStyle MarkersStyle MEMBER MarkersStyle)
    Q_PROPERTY(int MarkersPenColor MEMBER MarkersPenColor)
    Q_PROPERTY(PlotEnums::TPenStyle MarkersPenStyle MEMBER MarkersPenStyle)
    Q_PROPERTY(int MarkersPenWidth MEMBER MarkersPenWidth)
    Q_PROPERTY(int MarkersBrushColor MEMBER MarkersBrushColor)
    Q_PROPERTY(PlotEnums::TBrushStyle MarkersBrushStyle MEMBER MarkersBrushStyle)
    Q_PROPERTY(QString YAxisName MEMBER YAxisName)
    Q_PROPERTY(bool XAxisTrackingEnabled MEMBER XAxisTrackingEnabled)
    Q_PROPERTY(bool YAxisTrackingEnabled MEMBER YAxisTrackingEnabled)
    Q_PROPERTY(QString LogFileName MEMBER LogFileName)
    Q_PROPERTY(int LogBufferSize MEMBER LogBufferSize)
    Q_PROPERTY(bool FastDrawEnabled MEMBER FastDrawEnabled)
    Q_PROPERTY(PlotEnums::TInterpolationStyle InterpolationStyle MEMBER InterpolationStyle)
    Q_PROPERTY(bool FillEnabled MEMBER FillEnabled)
    Q_PROPERTY(double FillReference MEMBER FillReference)
    Q_PROPERTY(PlotEnums::TBrushStyle FillStyle MEMBER FillStyle)
    Q_PROPERTY(int FillColor MEMBER FillColor)
    Q_PROPERTY(bool FillUseChannelColor MEMBER FillUseChannelColor)
    Q_PROPERTY(bool DigitalEnabled MEMBER DigitalEnabled)
    Q_PROPERTY(double DigitalReferenceLow MEMBER DigitalReferenceLow)
    Q_PROPERTY(double DigitalReferenceHigh MEMBER DigitalReferenceHigh)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(QString XAxisName MEMBER XAxisName)
    Q_PROPERTY(int DataStyle MEMBER DataStyle)
    Q_PROPERTY(bool MarkersAllowIndividual MEMBER MarkersAllowIndividual)
    Q_PROPERTY(TPlotFont MarkersFont MEMBER MarkersFont)
    Q_PROPERTY(int DigitalReferenceStyle MEMBER DigitalReferenceStyle)
    Q_PROPERTY(QString OPCGroupName MEMBER OPCGroupName)
    Q_PROPERTY(QString OPCComputerName MEMBER OPCComputerName)
    Q_PROPERTY(QString OPCServerName MEMBER OPCServerName)
    Q_PROPERTY(QString OPCItemName MEMBER OPCItemName)
    Q_PROPERTY(int OPCUpdateRate MEMBER OPCUpdateRate)
    Q_PROPERTY(bool OPCAutoConnect MEMBER OPCAutoConnect)
    Q_PROPERTY(int OPCXValueSource MEMBER OPCXValueSource)
    Q_PROPERTY(bool HighLowEnabled MEMBER HighLowEnabled)
    Q_PROPERTY(int HighLowStyle MEMBER HighLowStyle)
    Q_PROPERTY(int HighLowBarColor MEMBER HighLowBarColor)
    Q_PROPERTY(int HighLowBarWidth MEMBER HighLowBarWidth)
    Q_PROPERTY(bool HighLowOpenShow MEMBER HighLowOpenShow)
    Q_PROPERTY(int HighLowOpenColor MEMBER HighLowOpenColor)
    Q_PROPERTY(int HighLowOpenWidth MEMBER HighLowOpenWidth)
    Q_PROPERTY(int HighLowOpenHeight MEMBER HighLowOpenHeight)
    Q_PROPERTY(bool HighLowCloseShow MEMBER HighLowCloseShow)
    Q_PROPERTY(int HighLowCloseColor MEMBER HighLowCloseColor)
    Q_PROPERTY(int HighLowCloseWidth MEMBER HighLowCloseWidth)
    Q_PROPERTY(int HighLowCloseHeight MEMBER HighLowCloseHeight)
    Q_PROPERTY(int HighLowShadowColor MEMBER HighLowShadowColor)
    Q_PROPERTY(int HighLowBullishColor MEMBER HighLowBullishColor)
    Q_PROPERTY(int HighLowBearishColor MEMBER HighLowBearishColor)
    Q_PROPERTY(bool BarEnabled MEMBER BarEnabled)
    Q_PROPERTY(bool BarPenUseChannelColor MEMBER BarPenUseChannelColor)
    Q_PROPERTY(bool BarBrushUseChannelColor MEMBER BarBrushUseChannelColor)
    Q_PROPERTY(double BarReference MEMBER BarReference)
    Q_PROPERTY(double BarWidth MEMBER BarWidth)
    Q_PROPERTY(int BarPenColor MEMBER BarPenColor)
    Q_PROPERTY(int BarPenWidth MEMBER BarPenWidth)
    Q_PROPERTY(PlotEnums::TPenStyle BarPenStyle MEMBER BarPenStyle)
    Q_PROPERTY(int BarBrushColor MEMBER BarBrushColor)
    Q_PROPERTY(PlotEnums::TBrushStyle BarBrushStyle MEMBER BarBrushStyle)

public:
    explicit TPlotChannel(TPlotChart *chart) : TPlotObject(chart) {}
    // Tells a channel from other chart objects when only the base class is at hand.
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Channel; }

    // Written to plot files, in file order.
    QString Name {};
    bool Visible = true;
    bool Enabled = true;
    int Layer = 50;
    QString TitleText {};
    bool VisibleInLegend = true;
    bool ClipToAxes = true;
    bool UserCanMoveDataPoints = false;
    PlotEnums::TPointMoveStyle UserCanMoveDataPointsStyle = PlotEnums::pmsXY;
    // Zero sets no limit. The value is read at each append, so a new size takes effect with the
    // next point and not when the field is set: after a change from 0 to 5000, the older points
    // stay until something is added.
    int RingBufferSize = 0;
    bool TraceVisible = true;
    // Setting this directly tells nobody. A painter that has kept its trace layer goes on showing
    // the old colour until its Invalidate is called.
    int Color = 255;
    PlotEnums::TTraceLineStyle TraceLineStyle = PlotEnums::tlsSolid;
    int TraceLineWidth = 1;
    bool MarkersPenUseChannelColor = true;
    bool MarkersBrushUseChannelColor = true;
    int MarkersTurnOffLimit = 0;
    bool MarkersVisible = false;
    int MarkersSize = 3;
    PlotEnums::TMarkerStyle MarkersStyle = PlotEnums::msCircle;
    int MarkersPenColor = 255;
    PlotEnums::TPenStyle MarkersPenStyle = PlotEnums::psSolid;
    int MarkersPenWidth = 1;
    int MarkersBrushColor = 255;
    PlotEnums::TBrushStyle MarkersBrushStyle = PlotEnums::bsSolid;
    // Axes are referred to by name, here and in XAxisName, so no pointer has to be mended when an
    // axis is removed.
    QString YAxisName {};
    bool XAxisTrackingEnabled = true;
    bool YAxisTrackingEnabled = true;
    // This and LogBufferSize match the arguments of IPlotChannelLog::Activate, but setting them
    // starts nothing: logging also needs a log given to SetLog and activated.
    QString LogFileName {};
    int LogBufferSize = 100;
    bool FastDrawEnabled = true;
    PlotEnums::TInterpolationStyle InterpolationStyle = PlotEnums::isStraightLine;
    bool FillEnabled = false;
    double FillReference = 0.0;
    PlotEnums::TBrushStyle FillStyle = PlotEnums::bsSolid;
    int FillColor = 255;
    bool FillUseChannelColor = true;
    bool DigitalEnabled = false;
    // The two levels are independent fields, and nothing here keeps the low one below the high
    // one.
    double DigitalReferenceLow = 10.0;
    double DigitalReferenceHigh = 90.0;
    // Never written; applied when a file carries them.
    bool PopupEnabled = true;
    QString XAxisName {};
    // DataStyle and the other style fields kept as int accept whatever number a file holds, unlike
    // the enum-typed fields above.
    int DataStyle = 0;
    bool MarkersAllowIndividual = false;
    TPlotFont MarkersFont {};
    int DigitalReferenceStyle = 0;
    QString OPCGroupName {};
    QString OPCComputerName {};
    QString OPCServerName {};
    QString OPCItemName {};
    int OPCUpdateRate = 1000;
    bool OPCAutoConnect = true;
    int OPCXValueSource = 0;
    bool HighLowEnabled = false;
    int HighLowStyle = 0;
    int HighLowBarColor = 0;
    int HighLowBarWidth = 1;
    bool HighLowOpenShow = true;
    int HighLowOpenColor = 0;
    int HighLowOpenWidth = 1;
    int HighLowOpenHeight = 1;
    bool HighLowCloseShow = true;
    int HighLowCloseColor = 0;
    int HighLowCloseWidth = 1;
    int HighLowCloseHeight = 1;
    int HighLowShadowColor = 0;
    // 65280 is 0x00FF00, a full middle byte, so it is green whether red or blue comes first.
    int HighLowBullishColor = 65280;
    int HighLowBearishColor = 255;
    bool BarEnabled = false;
    bool BarPenUseChannelColor = true;
    bool BarBrushUseChannelColor = true;
    double BarReference = 0.0;
    double BarWidth = 1.0;
    int BarPenColor = 255;
    int BarPenWidth = 1;
    PlotEnums::TPenStyle BarPenStyle = PlotEnums::psSolid;
    int BarBrushColor = 255;
    PlotEnums::TBrushStyle BarBrushStyle = PlotEnums::bsSolid;

    // The points; RingBufferSize keeps the newest that many of them visible.
    TPlotPointStore &Points() { return m_points; }
    // For readers with a const channel. Points appended straight to the store through the other
    // overload bypass both RingBufferSize and the log, so new data should come through AddXY and
    // AddNull.
    const TPlotPointStore &Points() const { return m_points; }
    // Appends a point and applies RingBufferSize (false when the store is full).
    bool AddXY(double x, double y)
    {
        // The ring size goes along with the append, so the store drops old points in the same
        // call: at a size of 5000, point 5001 leaves the count at 5000.
        const bool taken = m_points.Append(x, y, false, RingBufferSize);
        // A point the store refused is not logged, so the log never holds a point that the channel
        // did not take. The pointer is tested before Active because a channel has no log at first.
        if (taken && m_log && m_log->Active())
            m_log->Append(x, y);
        return taken;
    }
    // The 0.0 only fills the Y argument; the true flag is what marks the point as null. Nulls
    // count towards the ring like other points but are not sent to the log, so a gap in the trace
    // leaves no entry there.
    bool AddNull(double x) { return m_points.Append(x, 0.0, true, RingBufferSize); }

    // The name of the host signal that feeds the channel, as a plot file remembers it.
    QString SignalName;

    // The log file writer (none until a log was first activated).
    IPlotChannelLog *Log() const { return m_log.get(); }
    // Takes ownership and destroys the log held before, so a pointer got earlier from Log() must
    // not be used after this. A null argument leaves the channel without a log.
    void SetLog(std::unique_ptr<IPlotChannelLog> log) { m_log = std::move(log); }
    // False both when there is no log and when there is one that is not active, so callers need
    // not test Log() first.
    bool Logging() const { return m_log && m_log->Active(); }

private:
    // Held by value, so the points live exactly as long as the channel; a drawing that still reads
    // them must end before the channel is deleted.
    TPlotPointStore m_points;
    // Declared after the store and so destroyed before it.
    std::unique_ptr<IPlotChannelLog> m_log;
};
