/*
 * Keeps an actor's value and digit in step and feeds them from keyboard, wheel and mouse. Input
 * ends in SetDigit, or in SetTempDigit for a drag that is not tracked, and both pass through
 * AdjustDigit first. m_vChange remembers a move until a key or button release reports or commits
 * it. Repaints go through UpdateView, which also feeds the value indicator and leaves the timing
 * to the panel host.
 */
#include "addins/gaugepanel/controls/AnalogCControl.h"

#include "addins/gaugepanel/controls/AbMath.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/FloatFormat.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

TAnalogCControl::TAnalogCControl(QWidget *parent) : TPanelCustomControl(parent)
{
    // Open until Loaded, so reading a file does not recompute per property.
    SignalSettings.BeginUpdate();
}

// Rounds to a whole digit, so the way back through ValueOf is coarser: at 10 digits per value from
// 0, 25.04 gives digit 250, which reads back as 25.0.
int TAnalogCControl::DigitOf(double value) const
{
    return AbMath::Round((value - SignalSettings.ValueFrom()) * SignalSettings.DigitPerValue +
                         SignalSettings.DigitalFrom());
}

double TAnalogCControl::ValueOf(int digit) const
{
    return (digit - SignalSettings.DigitalFrom()) * SignalSettings.ValuePerDigit + SignalSettings.ValueFrom();
}

void TAnalogCControl::SetValue(double v)
{
    if (v == m_value || std::isnan(v))
        return;
    // The factor can still be 0 while updates are held open; every value would then map to
    // DigitalFrom.
    if (SignalSettings.DigitPerValue == 0)
        SignalSettings.Recompute();
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    m_value = std::clamp(v, SignalSettings.ValueFrom(), std::max(SignalSettings.ValueFrom(), SignalSettings.ValueTo()));
    // When the digit moves, SetDigit replaces m_value by the digit's own value; when it stays the
    // same, the exact value set above remains and no signal is sent.
    SetDigit(DigitOf(m_value));
}

void TAnalogCControl::SetDigit(int d)
{
    // Adjusted before the comparison, so a request that snaps back to the current digit counts as
    // no move.
    AdjustDigit(d);
    if (d == m_digit)
        return;
    const int lo = SignalSettings.DigitalFrom(), hi = SignalSettings.DigitalTo();
    // DigitalFrom may lie above DigitalTo, hence the ordering of the bounds.
    m_digit = std::clamp(d, std::min(lo, hi), std::max(lo, hi));
    m_value = ValueOf(m_digit);
    UpdateView();
    if (!m_state.Loading)
        emit OnValueChange();
    m_vChange = true;
}

// Moves only the tracking position and the indicator; Digit and Value stay until mouseReleaseEvent
// hands m_tempDigit to SetDigit.
void TAnalogCControl::SetTempDigit(int d)
{
    AdjustDigit(d);
    if (d == m_tempDigit)
        return;
    m_tempDigit = d;
    m_tempValue = ValueOf(d);
    if (m_valueIndicator)
        m_valueIndicator->SetValue(m_tempValue);
    m_vChange = true;
}

void TAnalogCControl::SetColorFocus(TColor c)
{
    if (c != m_colorFocus)
        m_colorFocus = c, ParamChange(this);
}

void TAnalogCControl::SetColorNonFocus(TColor c)
{
    if (c != m_colorNonFocus)
        m_colorNonFocus = c, ParamChange(this);
}

TAnalogGControl *TAnalogCControl::ValueIndicator() const
{
    return m_valueIndicator.data();
}

void TAnalogCControl::SetValueIndicator(TAnalogGControl *indicator)
{
    m_valueIndicator = indicator;
    if (!indicator)
        return;
    // The settings go over before UpdateView sends the value, so the indicator receives it with
    // the actor's range in place.
    indicator->SignalSettings.Assign(SignalSettings);
    UpdateView();
}

QString TAnalogCControl::ValueStr() const
{
    return FormatFloat(SignalSettings.ValueFormat(), m_value);
}

QString TAnalogCControl::TempValueStr() const
{
    return FormatFloat(SignalSettings.ValueFormat(), m_tempValue);
}

void TAnalogCControl::Invalidate()
{
    m_needsInvalidate = false;
    update();
}

void TAnalogCControl::UpdateView()
{
    if (m_valueIndicator)
        m_valueIndicator->SetValue(m_value);
    TPanelHost *host = Host();
    if (!host || host->AutoFrameRate()) {
        Invalidate();
    } else {
        // Set before the host is called, so that it finds NeedsInvalidate true; Invalidate clears
        // the flag again.
        m_needsInvalidate = true;
        host->DoFrameRate();
    }
}

void TAnalogCControl::ParamChange(QObject *)
{
    if (m_state.Loading)
        return;
    if (m_valueIndicator)
        m_valueIndicator->SignalSettings.Assign(SignalSettings);
    const double from = SignalSettings.ValueFrom(), to = std::max(from, SignalSettings.ValueTo());
    // A change of range holds the value and derives the digit anew: with 1000 digits, value 50
    // moves from digit 500 to 250 when 0..100 becomes 0..200. OnValueChange is not sent for this.
    m_value = std::clamp(m_value, from, to);
    m_digit = DigitOf(m_value);
    UpdateView();
}

void TAnalogCControl::Loaded()
{
    TPanelCustomControl::Loaded();
    // The handler is set before the held updates are closed, so that it is in place when they end.
    SignalSettings.SetOnChange([this](QObject *sender) { ParamChange(sender); });
    while (SignalSettings.UpdateCount() > 0)
        SignalSettings.EndUpdate();
    m_digit = DigitOf(m_value);
    ParamChange(this);
    UpdateView();
    // Values set while reading the file have marked a move; without this the first key release
    // would report it.
    m_vChange = false;
}

void TAnalogCControl::DoChange(int up, int down)
{
    const int lo = SignalSettings.DigitalFrom(), hi = SignalSettings.DigitalTo();
    const int d = up > 0 ? m_digit + up : m_digit - down;
    // Clamped before SetDigit, so a step past the end lands on it: 995 + 10 gives 1000, and a
    // further step there changes nothing unless AdjustDigit moves the digit.
    SetDigit(std::clamp(d, std::min(lo, hi), std::max(lo, hi)));
}

void TAnalogCControl::keyPressEvent(QKeyEvent *event)
{
    if (!isEnabled() || !m_enableKeyboard)
        return TPanelCustomControl::keyPressEvent(event);
    static const struct
    {
        int Key;
        TEnabledKey Member;
    } keys[] = {{Qt::Key_PageUp, _VK_PRIOR}, {Qt::Key_PageDown, _VK_NEXT}, {Qt::Key_End, _VK_END},
                {Qt::Key_Home, _VK_HOME},    {Qt::Key_Left, _VK_LEFT},     {Qt::Key_Down, _VK_DOWN},
                {Qt::Key_Up, _VK_UP},        {Qt::Key_Right, _VK_RIGHT}};
    for (const auto &k : keys) {
        if (k.Key != event->key())
            continue;
        // A key switched off in EnabledKeys stops here, without moving the digit or reaching the
        // base class.
        if (!m_enabledKeys.testFlag(k.Member))
            return;
        switch (k.Member) {
        case _VK_PRIOR: DoChange(m_changeLarge, 0); break;
        case _VK_NEXT: DoChange(0, m_changeLarge); break;
        case _VK_END: SetDigit(SignalSettings.DigitalTo()); break;
        case _VK_HOME: SetDigit(SignalSettings.DigitalFrom()); break;
        case _VK_LEFT:
        case _VK_DOWN: DoChange(0, m_changeSmall); break;
        case _VK_UP:
        case _VK_RIGHT: DoChange(m_changeSmall, 0); break;
        }
        event->accept();
        return;
    }
    TPanelCustomControl::keyPressEvent(event);
}

void TAnalogCControl::keyReleaseEvent(QKeyEvent *event)
{
    if (m_vChange) {
        // Cleared before the signal, so a move made by a connected slot stays marked.
        m_vChange = false;
        emit OnValueChanged();
    }
    TPanelCustomControl::keyReleaseEvent(event);
}

void TAnalogCControl::wheelEvent(QWheelEvent *event)
{
    if (m_state.Designing)
        return;
    // One notch per message only: a bigger delta is ignored.
    const int delta = event->angleDelta().y();
    if (delta == 120)
        DoChange(m_changeSmall, 0);
    else if (delta == -120)
        DoChange(0, m_changeSmall);
    event->accept();
}

bool TAnalogCControl::InSlideArea(QPoint p) const
{
    // QRect::right() is left + width - 1, so the edges are built from width and height to give the
    // circle its full size.
    if (IsCircle)
        return AbMath::PtInCircle(p.x(), p.y(), {SlideRect.left(), SlideRect.top(), SlideRect.left() + SlideRect.width(),
                                                 SlideRect.top() + SlideRect.height()});
    return AbMath::PtInRect(p.x(), p.y(), SlideRect);
}

void TAnalogCControl::MouseSlide(Qt::KeyboardModifiers, int x, int y, QPoint &)
{
    m_mouseOld = {x, y};
    Invalidate();
}

void TAnalogCControl::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // Swallows a single press and resets itself.
    if (m_skipMouseDown) {
        m_skipMouseDown = false;
        return;
    }
    if (!m_state.Designing)
        setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_inSlideArea = InSlideArea(p);
        // The first press handled after m_didDblClick is set starts no drag; the flag is used up
        // at the end of this method.
        if (m_inSlideArea && !m_didDblClick) {
            m_mouseDown = true;
            MouseSlide(event->modifiers(), p.x(), p.y(), m_mouseOld);
            // Set after MouseSlide, which takes the old point by reference, so the drag continues
            // from the pressed point whatever the descendant stored.
            m_mouseOld = p;
        }
    }
    m_didDblClick = false;
}

void TAnalogCControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    const QPoint p = event->position().toPoint();
    m_inSlideArea = InSlideArea(p);
    // Cursor 5 of the old cursor table is the size-all arrow.
    const Qt::CursorShape shape = m_inSlideArea && m_cursorSlide == 5 ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
    // Depends on the button alone, so a drag goes on when the pointer leaves the slide area.
    if (m_mouseDown)
        MouseSlide(event->modifiers(), p.x(), p.y(), m_mouseOld);
}

void TAnalogCControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    m_mouseDown = false;
    if (m_vChange) {
        // With TrackValue the digit has already followed the mouse and only the end is reported;
        // otherwise the tracked digit is committed now, which sends OnValueChange.
        if (m_trackValue)
            emit OnValueChanged();
        else
            SetDigit(m_tempDigit);
    }
    // Must come after SetDigit, which sets the flag again; left set, it would make the next key
    // release report a second end.
    m_vChange = false;
    Invalidate();
}

void TAnalogCControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    TPanelCustomControl::mouseDoubleClickEvent(event);
    m_didDblClick = true;
}

void TAnalogCControl::focusInEvent(QFocusEvent *event)
{
    TPanelCustomControl::focusInEvent(event);
    UpdateView(); // the focus colour follows
}

void TAnalogCControl::focusOutEvent(QFocusEvent *event)
{
    TPanelCustomControl::focusOutEvent(event);
    UpdateView();
}

void TAnalogCControl::changeEvent(QEvent *event)
{
    TPanelCustomControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateView();
}
