/*
 * Shows the date, the time or both inside two bevels and redraws once a second. Showing the
 * widget, or finishing loading while visible, registers it with a blink timer; hiding and
 * destroying it unregister. Each reported second ends in Flash, which only requests a repaint;
 * Paint reads the time anew, so a late tick still draws the right time.
 */
#include "addins/gaugepanel/controls/ClockInstrument.h"

#include "addins/gaugepanel/controls/BarLayout.h"
#include "common/controls/ZentColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

TClockInstrument::TClockInstrument(QWidget *parent) : TPanelGraphicControl(parent)
{
    resize(69, 24);
    BevelOuter.SetSpacing(2);
    BevelOuter.SetWidth(1);
    BevelInner.SetSpacing(0);
    BevelInner.SetWidth(1);
    BevelInner.SetStyle(TControlBevel::bsLowered);
    BevelInner.SetColor(0x000000);
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&BevelOuter, &BevelInner, &Font})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

TClockInstrument::~TClockInstrument()
{
    // The timer holds a plain pointer to this target, so the entry must be gone before the object
    // is.
    Register(false);
}

void TClockInstrument::SetClockOption(int option)
{
    if (option == m_option || option < coDate || option > coDateTime)
        return;
    m_option = TClockOption(option);
    if (!m_state.Loading)
        Invalidate();
}

void TClockInstrument::SetBlinkTimer(TBlinkTimer *timer)
{
    const bool was = m_registered;
    // Must run while m_timer still names the old timer, which holds the entry. A null timer makes
    // the next registration fall back to TBlinkTimer::Instance.
    Register(false);
    m_timer = timer;
    Register(was);
}

void TClockInstrument::Register(bool on)
{
    if (on == m_registered)
        return;
    if (!m_timer)
        m_timer = &TBlinkTimer::Instance();
    // The key is a bare address: with several bases, this and its IFlashTarget part can differ, so
    // both calls need the same cast or the entry would not be found.
    if (on)
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), TBlinkTimer::RateSecond);
    else
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    m_registered = on;
}

void TClockInstrument::Loaded()
{
    TPanelGraphicControl::Loaded();
    if (isVisible())
        Register(true);
}

void TClockInstrument::showEvent(QShowEvent *event)
{
    TPanelGraphicControl::showEvent(event);
    Register(true);
}

void TClockInstrument::hideEvent(QHideEvent *event)
{
    TPanelGraphicControl::hideEvent(event);
    Register(false);
}

void TClockInstrument::Flash(std::int64_t, std::int64_t)
{
    if (isEnabled())
        Invalidate();
}

void TClockInstrument::ParamChange(QObject *)
{
    if (!m_state.Loading)
        Invalidate();
}

QString TClockInstrument::MeasureText(TDateTime now) const
{
    switch (m_option) {
    case coDate: return FormatDateTime(QStringLiteral("ddddd"), now);
    case coTime: return FormatDateTime(QStringLiteral("tt"), now);
    case coDateTime: return FormatDateTime(QStringLiteral("c"), now);
    }
    return {};
}

QString TClockInstrument::ShownText(TDateTime now) const
{
    // Joined here but measured with "c" in MeasureText; where the two texts differ in width, the
    // box follows the measured one.
    if (m_option == coDateTime)
        return FormatDateTime(QStringLiteral("ddddd"), now) + QLatin1Char(' ') + FormatDateTime(QStringLiteral("tt"), now);
    return MeasureText(now);
}

QSize TClockInstrument::NeededSize(QSize t) const
{
    const int o = BevelOuter.TotalWidth(), i = BevelInner.TotalWidth();
    const TOffset &oo = BevelOuter.Offset, &io = BevelInner.Offset;
    // With text 48 by 15, outer and inner totals of 3 and 1 and no offsets, this gives 48 + 5 + 6
    // + 2 = 61 by 15 + 6 + 2 = 23.
    return {t.width() + t.height() / 3 + 2 * o + 2 * i + oo.Left() + 2 * oo.Right() + io.Left(),
            t.height() + 2 * o + 2 * i + oo.Top() + 2 * oo.Bottom() + io.Top()};
}

void TClockInstrument::Paint(QPainter &painter)
{
    // A disabled clock stands still at today's midnight.
    const TDateTime now = isEnabled() ? NowSource() : std::floor(NowSource());
    const QFontMetrics fm(Font.Font());
    const QString measured = MeasureText(now);
    const QSize text(fm.horizontalAdvance(measured), fm.height());
    // The box grows to its text, never shrinks.
    const QSize need = NeededSize(text);
    // A need of 90 by 20 on a 69 by 24 widget gives 90 by 24. The same text then fits, so the next
    // paint does not resize again.
    if (need.width() > width() || need.height() > height())
        resize(std::max(need.width(), width()), std::max(need.height(), height()));
    TAbCanvas c(painter);
    AbMath::TRectEdges r{0, 0, width(), height()};
    if (IsTransparent())
        r = BarLayout::Inside(BevelOuter, r);
    else
        BevelOuter.PaintFilledBevel(c, r);
    BevelInner.PaintFilledBevel(c, r);
    const QRect box(r.Left + (r.Right - r.Left - text.width()) / 2, r.Top + (r.Bottom - r.Top - text.height()) / 2,
                    text.width(), text.height());
    // Drawn through a picture of the box, so a longer drawn text is cut there.
    QImage picture(box.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(TAbCanvas::ToQColor(BevelInner.Color()));
    {
        // The block ends this painter before the picture is drawn.
        QPainter p(&picture);
        p.setFont(Font.Font());
        p.setPen(TAbCanvas::ToQColor(isEnabled() ? Font.Color() : ZentColors::clBtnHighlight));
        p.drawText(QPoint(0, fm.ascent()), ShownText(now));
    }
    painter.drawImage(box.topLeft(), picture);
}

void TClockInstrument::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
