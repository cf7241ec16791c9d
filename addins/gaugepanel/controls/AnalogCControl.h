#pragma once

#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/SignalSettings.h"

#include <QPointer>

class TAnalogGControl;

// Base of the analog actors (dial, sliders): a value in the range of its
// value settings, moved by keyboard, wheel and mouse. Descendants set
// SlideRect (and IsCircle) and turn mouse movement into a digit in
// MouseSlide. OnValueChange reports every move, OnValueChanged the end of
// one (key or button released).
class TAnalogCControl : public TPanelCustomControl
{
    Q_OBJECT
    Q_PROPERTY(int Digit READ Digit WRITE SetDigit STORED false)
    Q_PROPERTY(int ChangeLarge READ ChangeLarge WRITE SetChangeLarge)
    Q_PROPERTY(int ChangeSmall READ ChangeSmall WRITE SetChangeSmall)
    Q_PROPERTY(QObject *SignalSettings READ SignalSettingsObject)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(quint32 ColorFocus READ ColorFocus WRITE SetColorFocus)
    Q_PROPERTY(quint32 ColorNonFocus READ ColorNonFocus WRITE SetColorNonFocus)
    Q_PROPERTY(int CursorSlide READ CursorSlide WRITE SetCursorSlide)
    Q_PROPERTY(bool EnableKeyboard READ EnableKeyboard WRITE SetEnableKeyboard)
    Q_PROPERTY(TEnabledKeys EnabledKeys READ EnabledKeys WRITE SetEnabledKeys)
    Q_PROPERTY(bool TrackValue READ TrackValue WRITE SetTrackValue)
    Q_CLASSINFO("default:ChangeLarge", "10")
    Q_CLASSINFO("default:ChangeSmall", "1")
    Q_CLASSINFO("kind:ColorFocus", "colour")
    Q_CLASSINFO("default:ColorFocus", "65280")
    Q_CLASSINFO("kind:ColorNonFocus", "colour")
    Q_CLASSINFO("default:ColorNonFocus", "32768")
    Q_CLASSINFO("default:CursorSlide", "5")
    Q_CLASSINFO("default:EnableKeyboard", "True")
    Q_CLASSINFO("default:EnabledKeys", "255")
    Q_CLASSINFO("default:TrackValue", "True")
public:
    enum TEnabledKey {
        _VK_PRIOR = 1 << 0, _VK_NEXT = 1 << 1, _VK_END = 1 << 2, _VK_HOME = 1 << 3,
        _VK_LEFT = 1 << 4, _VK_DOWN = 1 << 5, _VK_UP = 1 << 6, _VK_RIGHT = 1 << 7
    };
    Q_DECLARE_FLAGS(TEnabledKeys, TEnabledKey)
    Q_FLAG(TEnabledKeys)

    explicit TAnalogCControl(QWidget *parent = nullptr);

    TSignalSettings SignalSettings{QStringLiteral("AnalogCControlSignalSettings"), &m_state};

    int Digit() const { return m_digit; }
    void SetDigit(int d);
    double Value() const { return m_value; }
    void SetValue(double v);
    // The tracking position while the mouse drags without TrackValue.
    int TempDigit() const { return m_tempDigit; }
    void SetTempDigit(int d);
    double TempValue() const { return m_tempValue; }

    int ChangeLarge() const { return m_changeLarge; }
    void SetChangeLarge(int v) { m_changeLarge = v; }
    int ChangeSmall() const { return m_changeSmall; }
    void SetChangeSmall(int v) { m_changeSmall = v; }
    TColor ColorFocus() const { return m_colorFocus; }
    void SetColorFocus(TColor c);
    TColor ColorNonFocus() const { return m_colorNonFocus; }
    void SetColorNonFocus(TColor c);
    int CursorSlide() const { return m_cursorSlide; }
    void SetCursorSlide(int v) { m_cursorSlide = v; }
    bool EnableKeyboard() const { return m_enableKeyboard; }
    void SetEnableKeyboard(bool v) { m_enableKeyboard = v; }
    TEnabledKeys EnabledKeys() const { return m_enabledKeys; }
    void SetEnabledKeys(TEnabledKeys v) { m_enabledKeys = v; }
    bool TrackValue() const { return m_trackValue; }
    void SetTrackValue(bool v) { m_trackValue = v; }

    // The display instrument that follows the actor (it takes the actor's
    // value settings); cleared when that instrument goes.
    TAnalogGControl *ValueIndicator() const;
    void SetValueIndicator(TAnalogGControl *indicator);

    // Texts formatted when read, never per value.
    QString ValueStr() const;
    QString TempValueStr() const;
    QString DigitStr() const { return QString::number(m_digit); }

    bool NeedsInvalidate() const { return m_needsInvalidate; }
    void Invalidate();
    // Repaint by the panel's frame-rate rule.
    virtual void UpdateView();
    virtual void ParamChange(QObject *sender);
    void Loaded() override;
    // A newly placed actor starts at 0.
    virtual void InitNewControl() { SetValue(0.0); }

    // Up by `up` when positive, else down by `down`, within the digit range.
    void DoChange(int up, int down);

    // The slide area in widget coordinates (right edge outside, bottom inside).
    QRect SlideRect;
    bool IsCircle = false;
    int MaxPosDeviation = 10;

signals:
    void OnValueChange();
    void OnValueChanged();

protected:
    // Lets a descendant snap or correct a requested digit.
    virtual void AdjustDigit(int & /*digit*/) {}
    // Turns a mouse movement into a digit; the base only remembers the point.
    virtual void MouseSlide(Qt::KeyboardModifiers modifiers, int x, int y, QPoint &old);
    bool InSlideArea(QPoint p) const;

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_mouseDown = false;
    bool m_skipMouseDown = false;
    QPoint m_mouseOld;

private:
    QObject *SignalSettingsObject() const { return const_cast<TSignalSettings *>(&SignalSettings); }
    int DigitOf(double value) const;
    double ValueOf(int digit) const;

    int m_digit = 0, m_tempDigit = 0;
    double m_value = 0, m_tempValue = 0;
    int m_changeLarge = 10, m_changeSmall = 1;
    TColor m_colorFocus = 0x00FF00, m_colorNonFocus = 0x008000;
    int m_cursorSlide = 5;
    bool m_enableKeyboard = true;
    TEnabledKeys m_enabledKeys = TEnabledKeys(0xFF);
    bool m_trackValue = true;
    bool m_vChange = false;
    bool m_didDblClick = false;
    bool m_inSlideArea = false;
    bool m_needsInvalidate = false;
    QPointer<TAnalogGControl> m_valueIndicator;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TAnalogCControl::TEnabledKeys)
