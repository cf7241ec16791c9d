// The column commands of a message list's header menu, shared by the
// receive/transmit window and the transmit window (their German texts are
// applied with the receive/transmit window's).
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(RcvXmt_MenuConfigureColumns, "Configure Columns...");
ZENT_RESOURCESTRING(RcvXmt_MenuResetColumns, "Reset Columns");
