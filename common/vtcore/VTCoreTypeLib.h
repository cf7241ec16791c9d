#pragma once

#include "platform/com/TypeLib.h"

// The runtime package's own type library: the dual interfaces it defines for
// the main program's windows (IToolClient), so that late-bound callers and
// scripts reach them by name.
inline constexpr GUID LIBID_VTCore = GUID::parse("{BE866936-72F6-4760-9AC8-CA0DD8362A2D}");

const TypeLib &VTCoreTypeLib();
