#include "veltrix/connections/XmtSymbolRows.h"

namespace {
IXmtSymbolRows *g_rows = nullptr;
}

void XmtSymbolRows::Set(IXmtSymbolRows *rows) { g_rows = rows; }
IXmtSymbolRows *XmtSymbolRows::Get() { return g_rows; }
