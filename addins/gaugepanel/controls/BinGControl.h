#pragma once

#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"

#include <cstdint>

// Base of the binary instruments (LED, switches): a 32-bit status word, the
// bit the instrument shows, a mode deciding what a click does, groups whose
// members share their status word, and blinking while checked.
class TBinGControl : public TPanelGraphicControl, private IFlashTarget
{
    Q_OBJECT
public:
    enum TMode { mButton, mSwitch, mIndicator, mRadioButton };
    Q_ENUM(TMode)
    enum TFlashFreq { ff8Hz, ff4Hz, ff2Hz, ff1Hz, ff05Hz };
    Q_ENUM(TFlashFreq)

    explicit TBinGControl(QWidget *parent = nullptr);
    ~TBinGControl() override;

    TMode Mode() const { return m_mode; }
    void SetMode(TMode mode);
    int GroupIndex() const { return m_groupIndex; }
    // Negative values are ignored; the first group member of the scene
    // hands its status word to a new member.
    void SetGroupIndex(int index);
    bool Flashing() const { return m_flashing; }
    void SetFlashing(bool on);
    TFlashFreq Frequency() const { return m_frequency; }
    void SetFrequency(TFlashFreq f);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on);
    int StatusInt() const { return m_statusInt; }
    void SetStatusInt(int v);
    int StatusBit() const { return m_statusBit; }
    // Values outside 0..31 are ignored.
    void SetStatusBit(int bit);
    // The lowest set bit of the status word, 32 when none is.
    int FirstCheckedBit() const { return m_firstCheckedBit; }

    // The timer the instrument blinks on (the process-wide one by default).
    void SetBlinkTimer(TBlinkTimer *timer);
    // The blink rate of a frequency (2 for 8 Hz .. 6 for 0.5 Hz).
    static int FlashRate(TFlashFreq f) { return 2 + int(f); }

signals:
    void OnStatusChanged();
    void OnStatusIntChanged();

protected:
    virtual void StatusChanged() { emit OnStatusChanged(); }
    virtual void StatusIntChanged() { emit OnStatusIntChanged(); }
    // The blink phase while checked and flashing (the LED shows it).
    virtual void Flash(bool /*on*/) {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    bool m_skipMouseDown = false;
    bool m_mouseIsDown = false;

private:
    unsigned Bit() const { return 1u << m_statusBit; }
    void UpdateFlash();
    void SpreadToGroup();
    bool FlashVisible() const override { return isVisible(); }
    void Flash(std::int64_t counter, std::int64_t value) override;

    bool m_checked = false;
    TFlashFreq m_frequency = ff1Hz;
    bool m_flashing = false;
    int m_statusInt = 0;
    int m_statusBit = 0;
    int m_groupIndex = 0;
    TMode m_mode = mIndicator;
    int m_firstCheckedBit = 32;
    TBlinkTimer *m_timer = nullptr;
};
