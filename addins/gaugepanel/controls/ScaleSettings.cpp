/*
 * Turns the scale settings into label texts, measured sizes and painted ticks. A Calc method runs
 * first: it has Labels fill Text, TextW and TextH, from which pen widths, gaps and extents follow.
 * The painter matching that method then reads those members and hands out Text label by label, so
 * it depends on the order and the sizes left by the last measuring. RoundScala and DialScala share
 * Circular, which derives its tick lengths from the radius and also leaves the centre, the inner
 * square and the arc points behind for the instrument.
 */
#include "addins/gaugepanel/controls/ScaleSettings.h"

#include "addins/gaugepanel/controls/AbProc.h"

#include <QStringList>

#include <cmath>

using AbMath::Round;
using AbMath::TRectEdges;

namespace {

// As scale colour or font colour this value makes a round scale leave out its ticks or its texts.
// The dial ignores it.
constexpr TColor clNone = 0x1FFFFFFF;

// Hands out the labels of a ";"-terminated list from the front.
class TLabels
{
public:
    explicit TLabels(const QString &text) : m_list(text.split(QLatin1Char(';'))) {}
    // Running past the end yields an empty string, so the painters need not compare the number of
    // labels with the number of ticks.
    QString Next() { return m_next < m_list.size() ? m_list[m_next++] : QString(); }

private:
    QStringList m_list;
    qsizetype m_next = 0;
};

// The minor tick positions of a log scale, as fractions of a major step.
double LogFraction(int k, int subSteps)
{
    return std::log10(k * 10.0 / subSteps);
}

} // namespace

TScaleSettings::TScaleSettings(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
    // The font is an object of its own, so its changes are passed on as changes of the scale.
    Font.SetOnChange([this](QObject *) { Change(); });
}

int TScaleSettings::DecimalPlaces() const
{
    return AbMath::PatternDecimals(m_valueFormat);
}

void TScaleSettings::SetDecimalPlaces(int places)
{
    if (!m_valueFormat.isEmpty())
        SetValueFormat(AbMath::PatternWithDecimals(m_valueFormat, places));
}

// Goes through the setters, so only fields that differ report a change. LogScale and the measured
// layout are not copied; the target has to be measured again before it is painted.
void TScaleSettings::Assign(const TScaleSettings &o)
{
    SetColor(o.m_color);
    SetDrawLine(o.m_drawLine);
    Font.Assign(o.Font);
    SetPointerColor(o.m_pointerColor);
    SetPosLeftTop(o.m_posLeftTop);
    SetSteps(o.m_steps);
    SetSubSteps(o.m_subSteps);
    SetValueFormat(o.m_valueFormat);
    SetValueFormatLog(o.m_valueFormatLog);
}

// Sets Text, TextW and TextH for the Calc methods. The list must run in the order in which the
// painter meets its ticks: from the high value for a vertical scale painted from the top,
// otherwise from the low value.
void TScaleSettings::Labels(TAbCanvas &canvas, double valueFrom, double valueTo, bool downward)
{
    canvas.SetFont(Font.Font());
    canvas.PenColor = m_color;
    if (!LogScale) {
        // LinearScaleLabels lists from its second bound to its first.
        Text = downward ? AbMath::LinearScaleLabels(m_steps, m_valueFormat, valueFrom, valueTo)
                        : AbMath::LinearScaleLabels(m_steps, m_valueFormat, valueTo, valueFrom);
    } else {
        // Bounds become whole decades: 1 and 1000 give the exponents 0 and 3.
        exp1 = Round(AbMath::Log10(valueFrom));
        exp2 = Round(AbMath::Log10(valueTo));
        const int span = exp2 - exp1;
        LogSteps = 1;
        // Takes the largest step count up to Steps that divides the decades evenly, so every major
        // tick falls on a power of ten. Six decades with Steps 5 reject 5 and 4 and take 3, two
        // decades each; seven decades find no divisor and stay at one step. A span of zero is kept
        // out because every count would divide it.
        if (span != 0 && m_steps > 1)
            for (int c = m_steps; c >= 2; --c)
                if (span % c == 0) {
                    LogSteps = c;
                    break;
                }
        Text = AbMath::LogScaleLabels(exp1, exp2, LogSteps, m_valueFormatLog, downward);
    }
    const QSize s = AbProc::MultiTextSize(canvas, Text);
    TextH = s.height();
    TextW = s.width();
}

// Needs TextH from Labels. A text height of 14 gives pen 1, ticks of 10 and 5 and BarSpace 3; a
// height of 28 gives pen 2, ticks of 20 and 14 and BarSpace 4.
void TScaleSettings::CommonSizes()
{
    PenW1 = Round(TextH / 14.0);
    sl1 = Round(TextH / 1.4);
    sl2 = PenW1 == 1 ? sl1 / 2 : Round(sl1 / 1.4);
    BarSpace = PenW1 / 2 + 3;
}

void TScaleSettings::CalcSize(TAbCanvas &canvas, double valueFrom, double valueTo)
{
    Labels(canvas, valueFrom, valueTo, true);
    CommonSizes();
    Spacing = TextH / 3;
    TotalWidth = TextW + sl1 + Spacing;
    // Each major step gets 1.4 text heights so that neighbouring labels stay apart: height 14 with
    // 5 steps asks for 98.
    minHeight = Round(TextH * MajorSteps() * 1.4);
}

void TScaleSettings::CalcHSize(TAbCanvas &canvas, double valueFrom, double valueTo)
{
    Labels(canvas, valueFrom, valueTo, false);
    CommonSizes();
    Spacing = TextH / 5;
    // Here the width grows with the number of steps, while the height needs room for just one row
    // of labels and the ticks.
    TotalWidth = Round(TextW * MajorSteps() * 1.4);
    minHeight = TextH / 2 + sl1 + TextH / 5;
}

// Leaves sl1 and sl2 alone, because Circular takes them from the radius. Spacing is half the
// larger text dimension plus one, so a 20 by 14 label gives 11.
void TScaleSettings::CalcRSize(TAbCanvas &canvas, double valueFrom, double valueTo)
{
    Labels(canvas, valueFrom, valueTo, false);
    PenW1 = Round(TextH / 14.0);
    BarSpace = PenW1 / 2 + 3;
    Spacing = (TextW < TextH ? TextH / 2 : TextW / 2) + 1;
}

void TScaleSettings::VerticalScala(TAbCanvas &canvas, const TRectEdges &r)
{
    canvas.SetFont(Font.Font());
    canvas.FontColor = Font.Color();
    canvas.PenColor = m_color;
    canvas.BrushClear = true;
    canvas.PenWidth = PenW1;
    const int n = MajorSteps();
    pos0 = r.Bottom;
    // Step sizes stay fractional and each tick is rounded by itself, so errors do not add up. A
    // height of 101 with 5 steps and 2 substeps gives a major step of 20.2 and ticks at 0, 20, 40,
    // 61, 81 and 101. The divisor cannot be zero, as all step counts are at least 1.
    const double minor = double(r.Bottom - r.Top) / (n * m_subSteps), major = m_subSteps * minor;
    pos100 = Round(r.Bottom - n * major);
    const int yEnd = Round(r.Top + n * major);
    // Ticks grow from the edge the labels face away from.
    const bool left = m_posLeftTop;
    const int edge = left ? r.Right : r.Left, dir = left ? -1 : 1;
    const int labelX = left ? r.Right - sl1 - Spacing + 1 : r.Left + sl1 + Spacing;
    const int anchor = left ? 5 : 3;
    TLabels labels(Text);
    if (m_drawLine)
        canvas.Line(edge, r.Top, edge, yEnd);
    for (int i = 0; i < n; ++i) {
        canvas.PenWidth = PenW1;
        const int y = Round(r.Top + major * i);
        canvas.Line(edge, y, edge + dir * sl1, y);
        AbProc::TextOutAligned(canvas, labelX, y, labels.Next(), anchor);
        canvas.PenWidth = PenW2;
        if (!LogScale) {
            for (int m = 0; m < m_subSteps; ++m) {
                const int ym = Round(major * i + r.Top + minor * m);
                canvas.Line(edge, ym, edge + dir * sl2, ym);
            }
        } else {
            for (int k = m_subSteps - 1; k >= 1; --k) {
                // Values grow upwards while y grows downwards, so the fraction is taken off the
                // lower end of the step. With a step of 100 and 10 substeps, k = 2 lies 30 above
                // that end. k = m_subSteps is left out because it would be the major tick at the
                // top.
                const int ym = Round(r.Top + major * (i + 1)) - Round(major * LogFraction(k, m_subSteps));
                canvas.Line(edge, ym, edge + dir * sl2, ym);
            }
        }
    }
    // The closing tick and label stand outside the loop, as no minor ticks follow them.
    AbProc::TextOutAligned(canvas, labelX, yEnd, labels.Next(), anchor);
    canvas.PenWidth = PenW1;
    canvas.Line(edge, yEnd, edge + dir * sl1, yEnd);
}

void TScaleSettings::HorizScala(TAbCanvas &canvas, const TRectEdges &r)
{
    canvas.SetFont(Font.Font());
    canvas.FontColor = Font.Color();
    canvas.PenColor = m_color;
    canvas.BrushClear = true;
    canvas.PenWidth = PenW1;
    const int n = MajorSteps();
    pos0 = r.Left;
    const double minor = double(r.Right - r.Left) / (n * m_subSteps), major = m_subSteps * minor;
    pos100 = Round(n * major + r.Left);
    const bool top = m_posLeftTop;
    // With labels on top the base line lies below them, at the depth CalcHSize reports as
    // minHeight; otherwise it runs along the top edge and the ticks grow down.
    const int base = top ? r.Top + TextH / 2 + Spacing + sl1 : r.Top, dir = top ? -1 : 1;
    const int labelY = top ? r.Top : r.Top + sl1 + Spacing;
    const int anchor = top ? 4 : 1;
    TLabels labels(Text);
    if (m_drawLine)
        canvas.Line(r.Left, base, pos100, base);
    for (int i = 0; i < n; ++i) {
        canvas.PenWidth = PenW1;
        const int x = Round(r.Left + major * i);
        canvas.Line(x, base, x, base + dir * sl1);
        AbProc::TextOutAligned(canvas, x, labelY, labels.Next(), anchor);
        canvas.PenWidth = PenW2;
        if (!LogScale) {
            for (int g = 0; g < m_subSteps; ++g) {
                const int xm = Round(major * i + r.Left + minor * g);
                canvas.Line(xm, base, xm, base + dir * sl2);
            }
        } else {
            for (int k = 1; k <= m_subSteps; ++k) {
                // Values grow with x here, so the fraction is added to the start of the step.
                const int xm = r.Left + Round(major * i + major * LogFraction(k, m_subSteps));
                canvas.Line(xm, base, xm, base + dir * sl2);
            }
        }
    }
    AbProc::TextOutAligned(canvas, pos100, labelY, labels.Next(), anchor);
    canvas.PenWidth = PenW1;
    canvas.Line(pos100, base, pos100, base + dir * sl1);
}

void TScaleSettings::RoundScala(TAbCanvas &canvas, TRectEdges &r, int alphaFrom, int alpha)
{
    Circular(canvas, r, alphaFrom, alpha, false);
}

void TScaleSettings::DialScala(TAbCanvas &canvas, TRectEdges &r, int alphaFrom, int alpha)
{
    Circular(canvas, r, alphaFrom, alpha, true);
}

// Repeats the radius and square arithmetic of Circular, and the two must be changed together or
// layout and painting drift apart. It needs the sizes from CalcRSize. A width of 200 with Spacing
// 11 and TextW 20 gives R = 79 + 11 = 90, a half side of 80 and a tick length of 11.
TScaleSettings::TRoundGeometry TScaleSettings::RoundGeometry(const TRectEdges &r) const
{
    const QPoint c = AbMath::CenterPoint(r);
    const int R = (r.Right - r.Left - 2 * Spacing) / 2 - TextW / 2 + Spacing;
    const int cy = r.Top + TextH / 2 + R, h = PenW1 / 2, q = R - TextW / 2;
    TRectEdges in{c.x() - q + h, cy - q + h, c.x() + q + h - 1, cy + q + h - 1};
    if (PenW1 == 1)
        ++in.Left, ++in.Top;
    return {in, R / 8};
}

void TScaleSettings::Circular(TAbCanvas &canvas, TRectEdges &r, int alphaFrom, int alpha, bool dial)
{
    canvas.SetFont(Font.Font());
    canvas.FontColor = Font.Color();
    canvas.PenColor = m_color;
    canvas.BrushClear = true;
    // The dial shows its ticks and labels whatever their colours.
    const bool ticks = dial || m_color != clNone, texts = dial || Font.Color() != clNone;
    // The dial keeps Steps and evenly spaced minor ticks even when LogScale is set.
    const int n = dial ? m_steps : MajorSteps();
    QPoint c = AbMath::CenterPoint(r);
    const int R = (r.Right - r.Left - 2 * Spacing) / 2 - TextW / 2 + Spacing;
    sl1 = dial ? std::max(3, R / 7) : R / 8;
    sl2 = PenW1 == 1 ? sl1 / 2 : Round(sl1 / 1.4);
    if (dial)
        sl2 = std::max(1, sl2);
    // The topmost label touches the top edge.
    c.setY(r.Top + TextH / 2 + R);
    cp = c;
    const int h = PenW1 / 2, q = R - TextW / 2;
    // From here on r is the inner square handed back to the caller, no longer the outer rectangle.
    r = {c.x() - q + h, c.y() - q + h, c.x() + q + h - 1, c.y() + q + h - 1};

    const double minor = double(alpha) / (n * m_subSteps), major = m_subSteps * minor;
    // Points are built straight above the centre and turned to alphaFrom once; rot then only adds
    // the angle within the sweep.
    auto above = [&](int d) { return AbMath::RotatePoint(QPoint(c.x(), c.y() - d), c, true, alphaFrom); };
    const QPoint pOut = above(R - Spacing), pIn = above(R - Spacing - sl1);
    // Minor ticks start on the same inner circle as the major ones and reach sl2 outwards.
    const QPoint pMinor = above(R - Spacing - sl1 + sl2), pLabel = above(R);
    auto rot = [&](QPoint p, double a) { return AbMath::RotatePoint(p, c, true, a); };
    auto line = [&](QPoint a, QPoint b) { canvas.Line(a.x(), a.y(), b.x(), b.y()); };
    TLabels labels(Text);
    for (int i = 0; i < n; ++i) {
        const double a = i * major;
        if (ticks)
            canvas.PenWidth = PenW1;
        if (texts) {
            const QPoint p = rot(pLabel, a);
            AbProc::TextOutAligned(canvas, p.x(), p.y(), labels.Next(), 4);
        }
        if (!ticks)
            continue;
        line(rot(pOut, a), rot(pIn, a));
        canvas.PenWidth = 1;
        for (int k = 1; k < m_subSteps; ++k) {
            const double ak = LogScale && !dial ? Round(i * major + major * LogFraction(k, m_subSteps))
                                                : Round(i * major + k * minor);
            line(rot(pIn, ak), rot(pMinor, ak));
        }
    }
    // A full circle shows its first label once; the dial draws it twice.
    if (texts && (dial || alpha != 360)) {
        const QPoint p = rot(pLabel, alpha);
        AbProc::TextOutAligned(canvas, p.x(), p.y(), labels.Next(), 4);
    }
    if (ticks) {
        canvas.PenWidth = PenW1;
        line(rot(pOut, alpha), rot(pIn, alpha));
    }
    // Insetting the square by the tick length leads the arc along the inner tick ends. It is
    // stored before the one-pixel shift of r below.
    LinePos[0] = {r.Left + sl1, r.Top + sl1};
    LinePos[1] = {r.Right - sl1, r.Bottom - sl1 + 1};
    LinePos[2] = rot(pIn, alpha);
    LinePos[3] = pOut;
    if (PenW1 == 1)
        ++r.Left, ++r.Top;
}
