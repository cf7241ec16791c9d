/*
 * Defines the chart's settings, its timing record and the state that links timer pulses to
 * painting. Setters fall into three kinds: those that store a reading for the next pulse, those
 * that renew the frame, and those that also rebuild the plot and so erase the curve. Several
 * settings have two property names, such as TimeScale and TrendHistory, of which the one marked
 * STORED false is an alias on the same field. The timer interface is a private base, so the chart
 * hands itself to the timer from its own methods.
 */
#pragma once

#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"
#include "addins/gaugepanel/controls/SignalSettings.h"

#include <QImage>

// A strip chart of fixed time span scrolling right to left. The history is
// the plot picture itself, scrolled in place by PixelNo columns per pulse;
// each pulse draws the latest value of channel 1 as a step line.
class TTrend : public TPanelGraphicControl, private IFlashTarget
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Trend")
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(QObject *CaptionFont READ CaptionFontObject)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(int DigitCh1 READ DigitCh1 WRITE SetDigitCh1)
    Q_PROPERTY(int DigitCh2 READ DigitCh2 WRITE SetDigitCh2)
    Q_PROPERTY(QObject *SignalSettings READ SettingsCh1Object)
    Q_PROPERTY(double ValueCh1 READ ValueCh1 WRITE SetValueCh1)
    Q_PROPERTY(double ValueCh2 READ ValueCh2 WRITE SetValueCh2)
    Q_PROPERTY(TTrendOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(quint32 SignalColorCh2 READ SignalColorCh2 WRITE SetSignalColorCh2)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Flow READ Flow WRITE SetFlow)
    Q_PROPERTY(int TimeScale READ TrendHistory WRITE SetTimeScale STORED false)
    Q_PROPERTY(quint32 BkColor READ TrendBackColor WRITE SetTrendBackColor STORED false)
    Q_PROPERTY(quint32 SignalColorCh1 READ TrendLineColor WRITE SetTrendLineColor STORED false)
    Q_PROPERTY(quint32 GridColor READ TrendGridColor WRITE SetTrendGridColor STORED false)
    Q_PROPERTY(quint32 TimeLineColor READ TrendTimeIndColor WRITE SetTrendTimeIndColor STORED false)
    Q_PROPERTY(int TrendHistory READ TrendHistory WRITE SetTrendHistory)
    Q_PROPERTY(quint32 TrendBackColor READ TrendBackColor WRITE SetTrendBackColor)
    Q_PROPERTY(quint32 TrendLineColor READ TrendLineColor WRITE SetTrendLineColor)
    Q_PROPERTY(quint32 TrendGridColor READ TrendGridColor WRITE SetTrendGridColor)
    Q_PROPERTY(quint32 TrendTimeIndColor READ TrendTimeIndColor WRITE SetTrendTimeIndColor)
    // The starting digits are the stream defaults, so a saved digit equal
    // to them reads back as it was written.
    Q_CLASSINFO("default:DigitCh1", "700")
    Q_CLASSINFO("default:DigitCh2", "300")
    Q_CLASSINFO("default:ValueCh1", "0")
    Q_CLASSINFO("default:ValueCh2", "0")
    Q_CLASSINFO("default:Options", "511")
    Q_CLASSINFO("kind:SignalColorCh2", "colour")
    Q_CLASSINFO("default:SignalColorCh2", "65535")
    Q_CLASSINFO("default:TrendHistory", "5")
    Q_CLASSINFO("kind:TrendBackColor", "colour")
    Q_CLASSINFO("default:TrendBackColor", "0")
    Q_CLASSINFO("kind:TrendLineColor", "colour")
    Q_CLASSINFO("default:TrendLineColor", "65280")
    Q_CLASSINFO("kind:TrendGridColor", "colour")
    Q_CLASSINFO("default:TrendGridColor", "4278190096")
    Q_CLASSINFO("kind:TrendTimeIndColor", "colour")
    Q_CLASSINFO("default:TrendTimeIndColor", "16711935")
public:
    // Single bits, to be combined. All nine together make 511, which is the default both of
    // m_options and in the class info, so a new option needs the next free bit and a decision
    // about both defaults.
    enum TTrendOption {
        opBevelInner = 1 << 0, opBevelOuter = 1 << 1, opCaption = 1 << 2, opScaleCh1 = 1 << 3, opScaleCh2 = 1 << 4,
        opSignDescCh1 = 1 << 5, opSignDescCh2 = 1 << 6, opGrid = 1 << 7, opTimeLine = 1 << 8
    };
    Q_DECLARE_FLAGS(TTrendOptions, TTrendOption)
    Q_FLAG(TTrendOptions)

    explicit TTrend(QWidget *parent = nullptr);
    ~TTrend() override;

    // The parts share the inherited m_state by pointer. They are members, so the pointers given
    // out by the object properties are valid as long as the chart is and must not be deleted.
    TControlBevel BevelInner{QStringLiteral("BevelInner"), &m_state};
    TControlBevel BevelOuter{QStringLiteral("BevelOuter"), &m_state};
    TGaugeFont Font{QStringLiteral("MS Sans Serif"), 8, 0, QStringLiteral("Font"), &m_state};
    TGaugeFont CaptionFont{QStringLiteral("Arial"), 14, 0, QStringLiteral("CaptionFont"), &m_state};
    TSignalSettings SettingsCh1{QStringLiteral("SignalSettingsCh1"), &m_state};
    TSignalSettings SettingsCh2{QStringLiteral("SignalSettingsCh2"), &m_state};

    int DigitCh1() const { return m_digit[0]; }
    // Also recomputes ValueCh1 from the digit, just as SetValueCh1 recomputes the digit; whichever
    // is written last decides both.
    void SetDigitCh1(int d) { SetDigit(0, d); }
    int DigitCh2() const { return m_digit[1]; }
    void SetDigitCh2(int d) { SetDigit(1, d); }
    double ValueCh1() const { return m_value[0]; }
    // Drawn at the next pulse, not at once.
    void SetValueCh1(double v) { SetValue(0, v); }
    double ValueCh2() const { return m_value[1]; }
    void SetValueCh2(double v) { SetValue(1, v); }
    TTrendOptions Options() const { return m_options; }
    // Clears the curve, even when the same options are put again.
    void SetOptions(TTrendOptions o);
    TColor SignalColorCh2() const { return m_colorCh2; }
    void SetSignalColorCh2(TColor c);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Flow() const { return m_flow; }
    // Stopping leaves the curve standing as it is; starting again continues at its right edge,
    // without a gap for the time in between.
    void SetFlow(bool on);
    int TrendHistory() const { return m_timeScale; }
    // Below 1 counts as 1 minute.
    void SetTrendHistory(int minutes) { SetTimeScale(std::max(minutes, 1)); }
    // Zero and negative spans are ignored here, whereas SetTrendHistory turns them into 1: from 5
    // minutes, SetTimeScale(0) keeps 5 and SetTrendHistory(0) gives 1. A changed span erases the
    // curve.
    void SetTimeScale(int minutes);
    TColor TrendBackColor() const { return m_bkColor; }
    // Erases the curve if the colour differs, as do the grid and time line colours;
    // SetTrendLineColor does not.
    void SetTrendBackColor(TColor c) { SetRefreshingColour(m_bkColor, c); }
    TColor TrendLineColor() const { return m_lineColor; }
    void SetTrendLineColor(TColor c);
    TColor TrendGridColor() const { return m_gridColor; }
    void SetTrendGridColor(TColor c) { SetRefreshingColour(m_gridColor, c); }
    TColor TrendTimeIndColor() const { return m_timeLineColor; }
    void SetTrendTimeIndColor(TColor c) { SetRefreshingColour(m_timeLineColor, c); }

    // What the background refresh derives from the plot width and span.
    struct TTiming
    {
        // Columns scrolled per pulse: 2 for a span of one minute, otherwise 1. GridX is a multiple
        // of it, so the column count meets each grid line exactly.
        int PixelNo = 1;
        int GridX = 0;    // pixels per grid division
        int Interval = 0; // pulse period in milliseconds
        // Duration of one grid division as shown in the plot, for example "30s/div".
        QString TimeDiv;
    };
    // A plot too narrow for a grid division keeps `previousInterval`.
    static TTiming Timing(int plotWidth, int minutes, int previousInterval);
    // 0 until a paint has measured the plot; without a positive interval no pulse is registered.
    int Interval() const { return m_interval; }
    bool FirstPulse() const { return m_firstPulse; }
    bool Pulsing() const { return m_pulsing; }
    // A reference to the live picture, which the next pulse alters in place; copy it to keep a
    // state.
    const QImage &Plot() const { return m_plot; }
    QPoint PlotOrigin() const { return m_origin; }
    // The plot row of a value of channel 1; the last row when it has none.
    int PlotRow(double value) const;

    // The timer is not owned. It has to outlive a pulsing chart, whose destructor still
    // unregisters from it.
    void SetBlinkTimer(TBlinkTimer *timer);
    // One scroll step (the timer calls it; tests too).
    void Pulse();
    // Replaces the value that the constructor derived from the starting digit 700, and the digit
    // along with it.
    void InitNewControl() { SetValueCh1(0); }

    void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void DesignModeChanged(bool designing) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *CaptionFontObject() const { return const_cast<TGaugeFont *>(&CaptionFont); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    QObject *SettingsCh1Object() const { return const_cast<TSignalSettings *>(&SettingsCh1); }
    // Any index other than 0 means channel 2, while m_digit and m_value have just two entries, so
    // callers must pass 0 or 1.
    TSignalSettings &Settings(int ch) { return ch == 0 ? SettingsCh1 : SettingsCh2; }
    void SetDigit(int ch, int d);
    void SetValue(int ch, double v);
    void SetRefreshingColour(TColor &field, TColor c);
    void UpdatePulse();
    void RefreshBackground();
    void TimeStampText(QPainter &painter, bool withTime);
    void PaintFrame(QPainter &painter);
    bool FlashVisible() const override { return isVisible(); }
    void Flash(std::int64_t counter, std::int64_t value) override;

    int m_digit[2] = {700, 300};
    double m_value[2] = {0, 0};
    TTrendOptions m_options = TTrendOptions(511);
    // The same numbers stand in decimal in the class info defaults, 0x00FF00 as 65280 for
    // instance. Change both together, or a colour equal to one default no longer matches the
    // other.
    TColor m_colorCh2 = 0x00FFFF, m_bkColor = 0, m_lineColor = 0x00FF00, m_gridColor = 0xFF000010,
           m_timeLineColor = 0xFF00FF;
    QString m_caption;
    bool m_flow = false;
    int m_timeScale = 5;
    int m_interval = 0;
    TTiming m_timing;
    // Rows of the horizontal grid lines, entries 1 to 9; entry 0 is not used. The background
    // refresh fills them so that each pulse can continue the lines at the same height.
    int m_gridY[10] = {};
    int m_yPos = 0, m_yLastPos = 0;
    // Vertical grid lines since the last time stamp; a value above 4 makes the next line due for
    // one.
    int m_timeStamp = 5;
    // Columns scrolled since the last vertical grid line; on reaching GridX a line is drawn and
    // the count starts again at 0.
    int m_count = 0;
    bool m_firstPulse = false, m_pulsing = false;
    // True from the start, so the first paint builds the background. Set it for whatever is drawn
    // into the plot, at the cost of the curve.
    bool m_refresh = true;
    bool m_painting = false;
    QImage m_plot;
    QPoint m_origin;
    // Null until SetBlinkTimer or the first UpdatePulse, which takes the shared instance.
    TBlinkTimer *m_timer = nullptr;
    TPaintCache m_cache;
    // Part of the frame cache's key: anything PaintFrame reads from this class must raise it when
    // it changes, or the old frame stays on screen.
    std::uint64_t m_generation = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TTrend::TTrendOptions)
