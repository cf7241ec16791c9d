// Renders the chart (every block, the cursor styles, limits, annotations,
// legend columns, reversed axes) and the layout viewer to PNG files in
// English or German (take-screenshots.sh).
#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/chart/PlotLayoutViewer.h"
#include "addins/plot/model/PlotChart.h"

#include "common/DateTimeFormat.h"

#include <QApplication>
#include <QDir>

#include <cmath>
#include <cstdio>

namespace {

// Writes the widget as a PNG named after the scene and the language. The path goes to stdout on
// success; a failed write is reported on stderr and returns false, so that the caller can go on
// with the next picture.
bool save(QWidget &w, const QString &out, const QString &name, bool german)
{
    w.show();
    // Lets the pending show, resize and layout events run before the widget is grabbed.
    QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Fills a chart with one minute of made-up engine data, two Y axes, four channels, two limits and
// three annotations. It addresses what it adds by fixed indexes (channel 0 to 3, limit 0 and 1),
// so it needs a new chart that has its first Y axis and nothing else of these; a second call on
// the same chart would write into the wrong items.
void fill(TPlotChart &chart, bool german)
{
    chart.TitleText = german ? QStringLiteral("Motordaten") : QStringLiteral("Engine data");
    chart.DataView()->BackgroundTransparent = false;
    chart.DataView()->BackgroundColor = 0;          // black
    chart.DataView()->GridLineColor = 0x404040;
    TPlotXAxis &x = *chart.XAxis();
    x.LabelsFormatStyle = PlotEnums::tfDateTime;
    x.Title = german ? QStringLiteral("Zeit") : QStringLiteral("Time");
    x.TitleShow = true;
    const double t0 = EncodeDateTime(2026, 3, 3, 14, 5, 0);
    x.Min = t0;
    // Times are counted in days, so 60 seconds are 60 / 86400.
    x.Span = 60.0 / 86400.0;
    // The channels below refer to their axis by this name, so a change here must be made there
    // too.
    chart.YAxis(0)->Name = QStringLiteral("Y-Axis 1");
    chart.YAxis(0)->Title = german ? QStringLiteral("Drehzahl") : QStringLiteral("Speed");
    chart.YAxis(0)->TitleShow = true;
    chart.YAxis(0)->Min = -100;
    chart.YAxis(0)->Span = 3200;
    chart.AddYAxis();
    TPlotYAxis &y2 = *chart.YAxis(1);
    y2.Name = QStringLiteral("Y-Axis 2");
    y2.Title = german ? QStringLiteral("Temperatur") : QStringLiteral("Temperature");
    y2.TitleShow = true;
    y2.ZOrder = 1;
    // The second axis takes the lower 45 percent and the first starts at 50, which leaves a gap
    // between the two.
    y2.StartPercent = 0;
    y2.StopPercent = 45;
    y2.Min = 60;
    y2.Span = 50;
    chart.YAxis(0)->StartPercent = 50;
    const char *names[] = {"EngineSpeed", "VehicleSpeed", "CoolantTemp", "Throttle"};
    const int colors[] = {0x00FFFF, 0x00FF00, 0x4080FF, 0xFF80FF};
    for (int c = 0; c < 4; ++c) {
        chart.AddChannel();
        TPlotChannel &ch = *chart.Channel(c);
        ch.Name = ch.TitleText = QString::fromLatin1(names[c]);
        ch.Color = colors[c];
        ch.YAxisName = c == 2 ? QStringLiteral("Y-Axis 2") : QStringLiteral("Y-Axis 1");
        if (c == 3)
            ch.TraceLineWidth = 2;
        // 6000 points, 10 ms apart, fill the X span of one minute: the last lies at 59.99 s.
        for (int i = 0; i < 6000; ++i) {
            const double t = t0 + i * 0.01 / 86400.0;
            double v = 0;
            switch (c) {
            // The values stay within 420 and 2580, inside the first axis' range of -100 to 3100.
            case 0: v = 1500 + 1000 * std::sin(i * 0.002) + 80 * std::sin(i * 0.09); break;
            case 1: v = 400 + i * 0.15 + 30 * std::sin(i * 0.01); break;
            // Climbs from 75 towards 95 with a ripple of 1, to suit the second axis' range of 60
            // to 110.
            case 2: v = 75 + 20 * (1 - std::exp(-i / 1500.0)) + std::sin(i * 0.05); break;
            // The integer division makes a square wave: 300 for points 0 to 699, 2600 for 700 to
            // 1399, and so on, 7 seconds each.
            default: v = ((i / 700) % 2) ? 2600 : 300; break;
            }
            // Points 3001 to 3299 are nulls, about three seconds in the middle of VehicleSpeed
            // without a value.
            if (c == 1 && i > 3000 && i < 3300)
                ch.AddNull(t);
            else
                ch.AddXY(t, v);
        }
    }
    TPlotLegend &l = *chart.Legend();
    l.ShowColumnYMax = l.ShowColumnYMin = l.ShowColumnYMean = true;
    l.ColumnTitlesVisible = true;
    l.ColumnTitlesFont.Style = TPlotFont::Bold;
    l.CaptionColumnTitle = german ? QStringLiteral("Name") : QStringLiteral("Name");
    l.CaptionColumnYMean = german ? QStringLiteral("Y-Mittelwert") : QStringLiteral("Y-Mean");
    chart.AddLimit();
    chart.Limit(0)->Style = PlotEnums::lsLineY;
    // Just below the highest values of EngineSpeed, so that the trace comes up to the line and
    // passes it.
    chart.Limit(0)->Line1Position = 2500;
    chart.Limit(0)->Color = 0x0000FF;
    chart.AddLimit();
    chart.Limit(1)->Style = PlotEnums::lsBandX;
    chart.Limit(1)->Line1Position = t0 + 40.0 / 86400;
    chart.Limit(1)->Line2Position = t0 + 46.0 / 86400;
    chart.Limit(1)->Color = 0x00A0A0;
    chart.AddAnnotation();
    TPlotAnnotation &a = *chart.Annotation(0);
    a.Style = PlotEnums::asTextBox;
    a.Reference = PlotEnums::refDataView;
    a.X = 58;
    a.Y = 92;
    a.Width = 24;
    a.Height = -10;
    a.Text = german ? QStringLiteral("Schaltpunkt") : QStringLiteral("Shift point");
    chart.AddAnnotation();
    TPlotAnnotation &e = *chart.Annotation(1);
    e.Style = PlotEnums::asEllipse;
    e.Reference = PlotEnums::refChannel;
    e.ChannelName = QStringLiteral("EngineSpeed");
    // Placed by the channel's own values, unlike the text box above: from 14 s after the start, 6
    // s wide, at a speed of 2350.
    e.X = t0 + 14.0 / 86400;
    e.Y = 2350;
    e.Width = 6.0 / 86400;
    e.Height = 400;
    e.BrushStyle = PlotEnums::bsClear;
    e.PenColor = 0x00FFFF;
    chart.AddAnnotation();
    TPlotAnnotation &t = *chart.Annotation(2);
    t.Style = PlotEnums::asText;
    t.Reference = PlotEnums::refDataView;
    t.X = 20;
    t.Y = 8;
    t.Text = german ? QStringLiteral("Leerlauf") : QStringLiteral("Idle");
    t.Font.Color = 0xFFFFFF;
}

} // namespace

// Takes the output folder (default: the current one) and the language, where "de" means German and
// anything else English. Draws six chart scenes and the layout viewer, and returns 1 if any
// picture could not be written.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool german = argc > 2 && QByteArray(argv[2]) == "de";
    PlotChartTexts::ApplyLanguage(german ? 7 : 9);
    QDir().mkpath(out);
    bool ok = true;

    struct TScene
    {
        const char *Name;
        PlotEnums::TCursorStyle Style;
        bool Reverse;
    };
    const TScene scenes[] = {
        {"chart-value-xy", PlotEnums::cursValueXY, false},
        {"chart-delta-x", PlotEnums::cursDeltaX, false},
        {"chart-delta-y", PlotEnums::cursDeltaY, false},
        {"chart-inverse-delta-x", PlotEnums::cursInverseDeltaX, false},
        {"chart-value-y", PlotEnums::cursValueY, false},
        {"chart-reversed-axes", PlotEnums::cursValueX, true},
    };
    for (const TScene &s : scenes) {
        // A new chart for each scene, as fill only adds to what is there. Declared before the
        // widget that refers to it, it is also destroyed after it.
        TPlotChart chart;
        fill(chart, german);
        chart.XYAxesReverse = s.Reverse;
        TPlotChartWidget w(chart);
        w.resize(900, 520);
        // Comes before cursor 0 is touched, since fill adds no data cursor.
        w.SetCursorActive(true);
        TPlotDataCursor &c = *chart.DataCursor(0);
        // Must match a channel name set in fill.
        c.ChannelName = QStringLiteral("EngineSpeed");
        c.Style = s.Style;
        c.Pointer1Position = 35;
        c.Pointer2Position = 62;
        c.HintPosition = 20;
        c.SnapToDataPoint = true;
        // With &= the call runs even after an earlier failure, so one bad file does not cost the
        // remaining pictures.
        ok &= save(w, out, QString::fromLatin1(s.Name), german);
    }
    {
        TPlotChart chart;
        fill(chart, german);
        TPlotLayoutViewer v(chart);
        v.resize(480, 300);
        // The second Y axis, which exists because fill added it, is shown as the selected block.
        v.SetSelected(chart.YAxis(1));
        ok &= save(v, out, QStringLiteral("layout-viewer"), german);
    }
    return ok ? 0 : 1;
}
