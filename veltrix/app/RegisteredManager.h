// The manager slot of a kind as registered so far, for a subsystem that
// shares a start-up step with another: it wraps the slot it finds.
#pragma once

#include "veltrix/app/App.h"

TManagerSlot RegisteredManager(TManagerKind kind);
