#pragma once
// The trace windows' look from the program's fonts and colours: the trace element's font for
// the lines and its display items (text, timing error, warning, error, error counter, event,
// comment, command) for the line kinds. Followed while the program runs: a change of the
// element reaches every open trace window.

class TTraceWindow;

namespace TraceWindowStyle {
void Apply(TTraceWindow &window);
void Follow();
void Unfollow();
} // namespace TraceWindowStyle
