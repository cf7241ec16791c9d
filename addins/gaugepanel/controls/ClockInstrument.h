#pragma once

#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"
#include "common/DateTimeFormat.h"

#include <functional>

// The computer's local date, time or both as text in a framed box. All
// clocks change together: they tick on the blink timer's second.
class TClockInstrument : public TPanelGraphicControl, private IFlashTarget
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Clock")
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(TClockOption ClockOption READ ClockOption WRITE SetClockOptionEnum)
    Q_PROPERTY(QObject *BevelInner READ BevelInnerObject)
    Q_PROPERTY(QObject *BevelOuter READ BevelOuterObject)
    Q_PROPERTY(bool AutoHint READ AutoHint WRITE SetAutoHint)
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:ClockOption", "coTime")
    Q_CLASSINFO("default:AutoHint", "True")
public:
    enum TClockOption { coDate, coTime, coDateTime };
    Q_ENUM(TClockOption)

    explicit TClockInstrument(QWidget *parent = nullptr);
    ~TClockInstrument() override;

    TControlBevel BevelOuter{QStringLiteral("ControlBevelOuter"), &m_state};
    TControlBevel BevelInner{QStringLiteral("ControlBevelInner"), &m_state};
    TGaugeFont Font{QStringLiteral("System"), 10, 0x00FF00, QStringLiteral("Font"), &m_state};

    TClockOption ClockOption() const { return m_option; }
    // Formats without a name in the file format (3 and above) are ignored.
    void SetClockOption(int option);
    bool AutoHint() const { return m_autoHint; }
    void SetAutoHint(bool on) { m_autoHint = on; }

    // The clock's source of "now" (the local wall clock by default).
    std::function<TDateTime()> NowSource = [] { return Now(); };
    void SetBlinkTimer(TBlinkTimer *timer);
    bool Ticking() const { return m_registered; }

    // The text measured for the box and the text drawn (they differ at
    // midnight: the date and time text leaves the time out when measured).
    QString MeasureText(TDateTime now) const;
    QString ShownText(TDateTime now) const;
    // The size the box needs for a text of the given extent.
    QSize NeededSize(QSize text) const;

    void Loaded() override;
    void ParamChange(QObject *sender) override;
    void Paint(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *BevelInnerObject() const { return const_cast<TControlBevel *>(&BevelInner); }
    QObject *BevelOuterObject() const { return const_cast<TControlBevel *>(&BevelOuter); }
    void SetClockOptionEnum(TClockOption o) { SetClockOption(int(o)); }
    void Register(bool on);
    bool FlashVisible() const override { return isVisible() || Designing(); }
    void Flash(std::int64_t counter, std::int64_t value) override;

    TClockOption m_option = coTime;
    bool m_autoHint = true;
    TBlinkTimer *m_timer = nullptr;
    bool m_registered = false;
};
