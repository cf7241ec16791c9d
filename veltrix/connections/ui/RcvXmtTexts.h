#pragma once
// The hex view captions of a message, shared by the receive/transmit window and the trace
// window (German texts: RcvXmtWindow.cpp). Arguments: identifier text, [symbol text,] DLC,
// data length.

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(RcvXmt_SymbolRxFmt, "Received %s (%s)  DLC %d  %d bytes");
ZENT_RESOURCESTRING(RcvXmt_NoSymbolRxFmt, "Received %s  DLC %d  %d bytes");
ZENT_RESOURCESTRING(RcvXmt_SymbolTxFmt, "Transmit %s (%s)  DLC %d  %d bytes");
ZENT_RESOURCESTRING(RcvXmt_NoSymbolTxFmt, "Transmit %s  DLC %d  %d bytes");
