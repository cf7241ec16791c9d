#pragma once
// The trace windows' look from the program's fonts and colours: the trace element's font for
// the lines and its display items (text, timing error, warning, error, error counter, event,
// comment, command) for the line kinds, the hint element for the data hint, and the dock
// captions' inactive colours of the program's style for the hex view's caption. Followed
// while the program runs: a change of an element reaches every open trace window.

class TTraceWindow;

namespace TraceWindowStyle {
void Apply(TTraceWindow &window);
// The hex view's caption in the style in force (again after a style change).
void ApplyHexCaption(TTraceWindow &window);
void Follow();
void Unfollow();
} // namespace TraceWindowStyle
