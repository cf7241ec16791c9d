#pragma once

#include <QPoint>

// The rules by which the actor instruments turn a mouse position into a
// digit and snap digits to scale marks, kept free of widgets so that they
// can be checked by themselves.
namespace ActorMath {

// The dial's arc: zero at 7:30, 270 degrees clockwise.
constexpr int DialStartAngle = 225;
constexpr int DialSweep = 270;

// Degrees along the dial's arc (0..270) of a point about the knob centre.
double DialAngle(QPoint centre, QPoint p);

// The digit a mouse angle gives, or false when the pointer would jump 200
// degrees or more (across the gap at the bottom). The current angle is
// measured from DigitalFrom, as the new digit is.
bool DialDigit(double angle, int digit, int digitalFrom, int totalDigit, int &out);

// The nearest scale mark by whole digits (the dial's rule: a remainder of
// half a step goes down); no snapping when the step would be 0.
int SnapDial(int digit, int digitalFrom, int digitalTo, int steps, int subSteps);
// The slider's rule: the step in floating point, the remainder measured
// from digit 0.
int SnapSlider(int digit, int digitalFrom, int digitalTo, int steps, int subSteps);

// A position on a slot of the given ends (clamped to them) as a digit; the
// vertical slot runs upward.
int VSliderDigit(int y, int top, int bottom, int totalDigit, int digitalFrom);
int HSliderDigit(int x, int left, int right, int totalDigit, int digitalFrom);

// The slider button's long side: below `lower` gives `lower`, otherwise at
// most the control's width.
int ClampButtonSize(int size, int lower, int width);
inline int ClampPointerSize(int size) { return size < 5 ? 5 : size > 50 ? 50 : size; }

// Keyboard and wheel steps of an analog actor from its value range and its
// scale marks. Zero steps count as 1 and a step is never 0, so the keys move
// also over a range wider than the digit span.
struct TChangeSteps
{
    int Small = 1, Large = 10;
};
TChangeSteps ChangeSteps(int totalDigit, double totalValue, double digitPerValue, int steps, int subSteps,
                         bool snapToScale);

// Whether a press at (x, y) flips a switch of size w x h whose drawn
// position is `upperLeft` (the upper or left half): only a press in the
// other half does, never one on the middle line.
bool SwitchPressToggles(bool vertical, bool upperLeft, int x, int y, int w, int h);

} // namespace ActorMath
