/*
 * Counts open scopes, so an inner one ending leaves Active true.
 */
#include "veltrix/connections/ProjectSinkOff.h"

namespace {
int g_open = 0;
} // namespace

TProjectSinkOff::TProjectSinkOff() { ++g_open; }
TProjectSinkOff::~TProjectSinkOff() { --g_open; }
bool TProjectSinkOff::Active() { return g_open > 0; }
