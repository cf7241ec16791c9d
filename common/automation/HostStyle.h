#pragma once

#include <cstdint>

struct IApplication;

// The program's style as an add-in window asks its host for it, when it
// connects and on every style-changed event of the host's application
// events.
namespace HostStyle {

// The host's style is its dark one (the style name "Dark", in any case);
// false without a host.
bool IsDark(IApplication *host);
// The host's theme colour of that index (00BBGGRR, as TColor); fallback
// without a host.
uint32_t Color(IApplication *host, int index, uint32_t fallback);

} // namespace HostStyle
