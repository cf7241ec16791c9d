/*
 * Runs a strip chart whose curve exists only as pixels in m_plot. UpdatePulse registers the chart
 * with a blink timer, the timer calls Flash, and Pulse scrolls the plot, appends the newest value
 * and asks for a repaint of that area. Paint draws the cached frame first, since PaintFrame
 * settles the plot's size and place, then rebuilds the plot if m_refresh is set, and finally
 * copies it to the widget. Raising m_generation renews the frame and keeps the curve, whereas
 * m_refresh wipes the curve. The pulse period comes from RefreshBackground, so scrolling cannot
 * start before the first paint.
 */
#include "addins/gaugepanel/controls/Trend.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/BarLayout.h"
#include "common/DateTimeFormat.h"
#include "common/FloatFormat.h"
#include "common/controls/ZentColors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstring>

using AbMath::Round;
using AbMath::TRectEdges;

namespace {
constexpr int MinSide = 150;
constexpr int FirstPulseMs = 200;
// Rates up to 32 mean blink phases and the second to the timer, not
// intervals; a pulse never runs that fast anyway.
constexpr int ShortestInterval = 33;

QColor Q(TColor c) { return TAbCanvas::ToQColor(c); }
} // namespace

TTrend::TTrend(QWidget *parent) : TPanelGraphicControl(parent)
{
    setMinimumSize(MinSide, MinSide);
    resize(400, 300);
    for (TSignalSettings *s : {&SettingsCh1, &SettingsCh2}) {
        s->SetName1(QStringLiteral("Name1"));
        s->SetName2(QStringLiteral("Name2"));
        s->SetValueFormat(QStringLiteral("##0"));
    }
    BevelInner.SetStyle(TControlBevel::bsLowered);
    BevelInner.SetSpacing(0);
    BevelInner.SetWidth(2);
    BevelOuter.SetSpacing(10);
    BevelOuter.SetWidth(2);
    BevelOuter.SetBevelLine(TControlBevel::blOuter);
    CaptionFont.SetStyle(TGaugeFont::fsUnderline);
    // Provisional: RefreshBackground replaces the whole of m_timing before a pulse can use it, as
    // Pulse returns while there is no plot.
    m_timing.PixelNo = 1;
    m_timing.GridX = 100;
    // Brings the values into line with the starting digits through each channel's scaling; the
    // member initialisers alone would leave them at 0.
    SetDigit(0, 700);
    SetDigit(1, 300);
}

TTrend::~TTrend()
{
    // The timer holds a bare pointer to this object and would otherwise go on calling it after its
    // destruction.
    if (m_timer && m_pulsing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
}

// Digit and value are two views of one reading and are kept in step here. With DigitalFrom 0,
// ValuePerDigit 0.1 and ValueFrom 10, digit 700 gives 700 * 0.1 + 10 = 80. Nothing is redrawn; the
// next pulse picks the value up.
void TTrend::SetDigit(int ch, int d)
{
    TSignalSettings &s = Settings(ch);
    m_digit[ch] = d;
    m_value[ch] = (d - s.DigitalFrom()) * s.ValuePerDigit + s.ValueFrom();
}

// The inverse of SetDigit. The value is kept exactly as given and the digit is rounded, so reading
// the digit and writing it back can shift the value.
void TTrend::SetValue(int ch, double v)
{
    TSignalSettings &s = Settings(ch);
    m_value[ch] = v;
    m_digit[ch] = Round((v - s.ValueFrom()) * s.DigitPerValue + s.DigitalFrom());
}

void TTrend::SetOptions(TTrendOptions o)
{
    m_options = o;
    // Options decide parts of the cached frame (caption, bevels, scale) and also the grid inside
    // the plot, so both are renewed. The curve drawn so far is lost.
    ++m_generation;
    m_refresh = true;
    if (!m_state.Loading)
        Invalidate();
}

void TTrend::SetSignalColorCh2(TColor c)
{
    m_colorCh2 = c;
    if (!m_state.Loading)
        Invalidate();
}

void TTrend::SetTrendLineColor(TColor c)
{
    // The lines already drawn keep their colour.
    m_lineColor = c;
    // The legend box in the cached frame is filled with this colour, so the frame has to be
    // painted anew.
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

void TTrend::SetCaption(const QString &caption)
{
    m_caption = caption;
    ParamChange(this);
}

// For colours that are painted into the plot, whose old pixels cannot be recoloured: the plot is
// rebuilt and the curve dropped. An equal colour returns early and so keeps the curve. The
// generation rises too because the background colour outlines the legend box in the frame.
void TTrend::SetRefreshingColour(TColor &field, TColor c)
{
    if (c == field)
        return;
    field = c;
    ++m_generation;
    if (!m_state.Loading) {
        m_refresh = true;
        Invalidate();
    }
}

void TTrend::SetTimeScale(int minutes)
{
    if (minutes <= 0 || minutes == m_timeScale)
        return;
    m_timeScale = minutes;
    // The new pulse period is not worked out here but in RefreshBackground at the next paint. The
    // frame shows nothing of the time span, so its generation stays.
    if (!m_state.Loading) {
        m_refresh = true;
        Invalidate();
    }
}

void TTrend::SetFlow(bool on)
{
    if (on == m_flow)
        return;
    m_flow = on;
    UpdatePulse();
}

void TTrend::SetBlinkTimer(TBlinkTimer *timer)
{
    // The old timer must be left before the pointer changes, and m_pulsing cleared, or UpdatePulse
    // could unregister from a timer the chart never joined. A null timer makes UpdatePulse fall
    // back to the shared instance.
    if (m_timer && m_pulsing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    m_pulsing = false;
    m_timer = timer;
    UpdatePulse();
}

void TTrend::UpdatePulse()
{
    if (!m_timer)
        m_timer = &TBlinkTimer::Instance();
    // The interval is 0 until the first background refresh, so a chart with Flow set early waits
    // here and is started by RefreshBackground.
    if (!m_flow || !isEnabled() || Designing() || m_interval <= 0) {
        if (m_pulsing)
            m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
        m_pulsing = m_firstPulse = false;
        return;
    }
    // A long period starts with a short first pulse, so the chart moves soon.
    m_firstPulse = m_interval > FirstPulseMs;
    m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), m_firstPulse ? FirstPulseMs : m_interval);
    m_pulsing = true;
    // Above the limit of 4 that Pulse tests, so the first grid line after a start carries a time
    // stamp if the time line option is on.
    m_timeStamp = 5;
}

void TTrend::Flash(std::int64_t, std::int64_t)
{
    // Changes over from the short first pulse to the real period. With an interval of 750 the
    // first pulse comes after 200 ms and the later ones every 750 ms.
    if (m_firstPulse) {
        m_firstPulse = false;
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), m_interval);
    }
    Pulse();
}

void TTrend::changeEvent(QEvent *event)
{
    TPanelGraphicControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Grid and time text have other colours on a disabled chart, so the plot must be rebuilt,
        // not just copied again.
        m_refresh = true;
        UpdatePulse();
    }
}

void TTrend::DesignModeChanged(bool designing)
{
    UpdatePulse();
    if (!designing) {
        // The background is built without a clock time while designing; rebuilding it on leaving
        // design mode adds the time and clears the plot.
        m_refresh = true;
        Invalidate();
    }
}

void TTrend::Loaded()
{
    TPanelGraphicControl::Loaded();
    // The callbacks are connected only at this point, so values read into these parts during
    // loading do not call ParamChange one by one.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&SettingsCh1, &SettingsCh2, &BevelInner,
                                                                         &BevelOuter, &CaptionFont})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    if (IsTransparent())
        m_options |= opBevelOuter;
}

// Serves every part alike, so the sender is ignored. The curve survives unless the new settings
// give the plot another size.
void TTrend::ParamChange(QObject *)
{
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

TTrend::TTiming TTrend::Timing(int w, int minutes, int previousInterval)
{
    TTiming t;
    t.PixelNo = minutes == 1 ? 2 : 1;
    // Subtracting 0.49 before rounding rounds down to whole divisions. For 400 pixels and 5
    // minutes: 39.51 gives GridX 40, the interval is 300000 / 400 = 750 ms, and a division lasts
    // 30 seconds, labelled "30s/div".
    t.GridX = Round(double(w) / (t.PixelNo * 10) - 0.49) * t.PixelNo;
    // Ten divisions make the span; without a division the pace stays.
    t.Interval = t.GridX > 0 ? Round(minutes * 60000.0 * t.PixelNo / (t.GridX * 10.0)) : previousInterval;
    if (t.Interval > 0)
        t.Interval = std::max(t.Interval, ShortestInterval);
    // Computed after the interval was limited, so the label states the pace really used. Zero
    // parts are left out: 5400 seconds become "1h30min/div".
    const int s = Round(t.GridX * double(t.Interval) / 1000.0 / t.PixelNo);
    if (s / 3600 > 0)
        t.TimeDiv += QString::number(s / 3600) + QLatin1Char('h');
    if ((s / 60) % 60 > 0)
        t.TimeDiv += QString::number((s / 60) % 60) + QLatin1String("min");
    if (s % 60 > 0)
        t.TimeDiv += QString::number(s % 60) + QLatin1Char('s');
    t.TimeDiv += QLatin1String("/div");
    return t;
}

int TTrend::PlotRow(double value) const
{
    const int h = m_plot.height();
    const double total = SettingsCh1.TotalValue;
    // A broken value or an empty range keeps the line where it was.
    if (std::isnan(value) || std::isinf(value) || total == 0 || std::isnan(total))
        return m_yLastPos;
    const double row = (h - 1) / 1000.0 * (1000.0 / total * (value - SettingsCh1.ValueFrom()));
    // Row 0 is the top. With h 201, ValueFrom 0 and TotalValue 100, the value 50 gives 201 - 100 -
    // 1 = 100, the middle. The clamp allows rows outside the picture, so an out-of-range line
    // leaves the plot instead of sticking to its edge.
    return h - std::clamp(Round(row), -h, 2 * h) - 1;
}

void TTrend::TimeStampText(QPainter &p, bool withTime)
{
    QString text = QLatin1Char(' ') + m_timing.TimeDiv;
    if (withTime)
        text += QLatin1String(" - ") + FormatDateTime(QStringLiteral("tt"), Now()) + QLatin1Char('>');
    p.setFont(Font.Font());
    p.setPen(Q(isEnabled() ? m_timeLineColor : TColor(ZentColors::clBtnHighlight)));
    const QFontMetrics fm(Font.Font());
    p.drawText(QPoint(m_plot.width() - fm.horizontalAdvance(text), m_plot.height() - 3 - fm.descent()), text);
}

void TTrend::RefreshBackground()
{
    const int w = m_plot.width(), h = m_plot.height();
    m_plot.fill(Q(m_bkColor));
    // One row below the visible ones, so the first step rises from under the plot and no false
    // level is shown.
    m_yLastPos = h;
    const int previous = m_interval;
    m_timing = Timing(w, m_timeScale, previous);
    // Only on a real change, because UpdatePulse also restarts the short first pulse and the stamp
    // counter.
    if (m_timing.Interval != previous) {
        m_interval = m_timing.Interval;
        UpdatePulse();
    }
    QPainter p(&m_plot);
    if (m_options & opGrid) {
        const QColor grid = Q(isEnabled() ? m_gridColor : TColor(ZentColors::clBtnShadow));
        p.setPen(grid);
        for (int i = 1; i <= 9; ++i) {
            m_gridY[i] = Round((h - 1) / 10.0 * i);
            p.drawLine(0, m_gridY[i], w - 1, m_gridY[i]);
        }
        for (int j = 1; j <= 10 && m_timing.GridX > 0; ++j) {
            p.setPen(j == 5 && (m_options & opTimeLine) ? Q(m_timeLineColor) : grid);
            p.drawLine(w - j * m_timing.GridX, 0, w - j * m_timing.GridX, h - 1);
        }
    }
    TimeStampText(p, isEnabled() && !Designing());
    // Already a full division, so the first pulse draws a vertical grid line at once.
    m_count = m_timing.GridX;
    m_refresh = false;
}

void TTrend::Pulse()
{
    if (m_painting || m_plot.isNull())
        return;
    // Limited to the width, or w - n would be negative on a plot one pixel wide and the row copy
    // would run out of bounds.
    const int w = m_plot.width(), h = m_plot.height(), n = std::min(m_timing.PixelNo, w);
    m_yPos = PlotRow(m_value[0]);
    // The history moves left in place: one row copy, no new picture.
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(m_plot.scanLine(y));
        // Source and target overlap, which memmove permits and memcpy does not. The pixel
        // arithmetic relies on the 32-bit format PaintFrame gives the plot.
        std::memmove(row, row + n, sizeof(QRgb) * (w - n));
        std::fill(row + w - n, row + w, Q(m_bkColor).rgb());
    }
    m_count += n;
    QPainter p(&m_plot);
    if (m_options & opGrid) {
        if (m_count >= m_timing.GridX) {
            ++m_timeStamp;
            // The counter restarts at 0 after a stamp, so every fifth grid line is stamped; at 30
            // seconds per division that is every 150 seconds.
            const bool stamp = m_timeStamp > 4 && (m_options & opTimeLine);
            if (stamp) {
                TimeStampText(p, true);
                m_timeStamp = 0;
            }
            p.setPen(Q(stamp ? m_timeLineColor : m_gridColor));
            p.drawLine(w - 1, 0, w - 1, h - 1);
            m_count = 0;
        }
        p.setPen(Q(m_gridColor));
        for (int i = 1; i <= 9; ++i)
            p.drawLine(w - n, m_gridY[i], w - 1, m_gridY[i]);
    }
    TAbCanvas c(p);
    c.PenColor = m_lineColor;
    c.PenWidth = 1;
    // A step: along the last row, then up or down to the new one.
    c.Line(w - n - 1, m_yLastPos, w - 1, m_yLastPos);
    c.Line(w - 1, m_yLastPos, w - 1, m_yPos);
    m_yLastPos = m_yPos;
    update(QRect(m_origin, m_plot.size()));
}

void TTrend::PaintFrame(QPainter &painter)
{
    TAbCanvas c(painter);
    TRectEdges r{0, 0, width(), height()};
    if (m_options & opBevelOuter) {
        if (IsTransparent())
            r = BarLayout::Inside(BevelOuter, r);
        else
            BevelOuter.PaintFilledBevel(c, r);
    } else if (!IsTransparent()) {
        c.BrushColor = ZentColors::clBtnFace;
        c.FillRect(r);
    }
    if (m_options & opCaption) {
        c.SetFont(CaptionFont.Font());
        c.FontColor = CaptionFont.Color();
        const QSize s = c.TextExtent(m_caption);
        c.TextOut((width() - s.width()) / 2, r.Top, m_caption);
        r.Top += s.height() + BevelOuter.Spacing();
    }
    const QFontMetrics fm(Font.Font());
    const int h = fm.height();
    // Remembers the lower edge before r.Bottom is raised to make room; the legend is drawn upwards
    // from here.
    int legend = r.Bottom;
    if (m_options & (opSignDescCh1 | opSignDescCh2))
        r.Bottom = legend - h - BevelOuter.Spacing();
    const QString top = FormatFloat(SettingsCh1.ValueFormat(), SettingsCh1.ValueTo());
    const QString bottom = FormatFloat(SettingsCh1.ValueFormat(), SettingsCh1.ValueFrom());
    int scaleX = 0;
    if (m_options & opScaleCh1) {
        const int d = std::max(fm.horizontalAdvance(top), fm.horizontalAdvance(bottom));
        scaleX = r.Left + d / 2;
        // The 12 pixels beside the widest label hold the 10 pixel tick marks. Below, the plot is
        // also shortened because the end labels stand half beside its edges.
        r.Left += d + 12;
        if (!(m_options & opCaption))
            r.Top += h / 3;
        r.Bottom -= h / 2;
    }
    if (m_options & opBevelInner)
        BevelInner.PaintFilledBevel(c, r);
    c.SetFont(Font.Font());
    c.FontColor = Font.Color();
    if (m_options & opSignDescCh1) {
        const int b = m_options & opBevelOuter ? BevelOuter.TotalWidth() : 0;
        c.BrushColor = m_lineColor;
        c.PenColor = m_bkColor;
        c.Rectangle({b, legend - h + 1, b + h - 2, legend - 1});
        const QString text = QStringLiteral("Ch1 : ") + SettingsCh1.Name1() + QLatin1String(" - ") + SettingsCh1.Name2();
        c.TextOut(b + h + 3, legend - h, text);
    }
    if (m_options & opScaleCh1) {
        c.PenColor = 0;
        c.PenWidth = 1;
        for (int i = 0; i <= 10; ++i) {
            const int y = Round((r.Bottom - r.Top - 1) / 10.0 * i + r.Top);
            c.Line(r.Left - 10, y, r.Left, y);
        }
        AbProc::TextOutAligned(c, scaleX, r.Top, top, 4);
        AbProc::TextOutAligned(c, scaleX, r.Top + h, SettingsCh1.ValueUnit(), 4);
        AbProc::TextOutAligned(c, scaleX, r.Bottom, bottom, 4);
    }
    const QSize plot(std::max(1, r.Right - r.Left), std::max(1, r.Bottom - r.Top));
    if (m_plot.size() != plot) { // a new size loses the history
        m_plot = QImage(plot, QImage::Format_RGB32);
        m_refresh = true;
    }
    m_origin = {r.Left, r.Top};
}

void TTrend::Paint(QPainter &painter)
{
    // Guards against painting again from within, as the resize below might cause, and the same
    // flag keeps Pulse off the plot meanwhile.
    if (m_painting)
        return;
    m_painting = true;
    if (width() < MinSide || height() < MinSide)
        resize(std::max(width(), MinSide), std::max(height(), MinSide));
    // The sum serves as one key for all parts as long as each counter only goes up; a counter that
    // could fall might cancel another's rise.
    const std::uint64_t generation = m_generation + BevelInner.Generation() + BevelOuter.Generation() +
                                     Font.Generation() + CaptionFont.Generation() + SettingsCh1.Generation();
    const TPaintCache::TKey key{size(), generation, isEnabled(), Designing(), palette().cacheKey()};
    if (m_plot.isNull())
        m_plot = QImage(QSize(1, 1), QImage::Format_RGB32), m_refresh = true;
    // The opaque plot covers its part of the frame, which is then not
    // copied first; a frame painted anew may place the plot elsewhere.
    const bool placed = m_cache.Holds(key) && !m_refresh;
    m_cache.Draw(painter, key, !IsTransparent(), [this](QPainter &q) { PaintFrame(q); },
                 placed ? QRect(m_origin, m_plot.size()) : QRect());
    // Has to follow the frame, which may just have replaced the plot by one of another size and
    // set m_refresh.
    if (m_refresh)
        RefreshBackground();
    painter.drawImage(m_origin, m_plot);
    m_painting = false;
}

void TTrend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
