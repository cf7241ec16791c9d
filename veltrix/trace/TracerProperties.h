#pragma once
// The property sets of a tracer and of the trace manager, for the properties window. The
// tracer's rows read and write its automation face (so out-of-range values are ignored as
// there, and writes run on the main thread); the filter and the J1939 rows, which the face
// does not publish, go through a small owner of their own that lives with the set.

#include "platform/com/ComPtr.h"

class QObject;
class TAutoTracer;
class TProperties;
class TTraceManager;
struct IDispatch;
struct IVTProperties;

namespace TracerProperties {

// Adds the tracer's rows to a set (a trace document puts them after its own).
void AddTracerRows(TProperties &set, TAutoTracer &tracer);
// A counted set named after the tracer's type with the tracer's rows.
ComPtr<IVTProperties> TracerSet(TAutoTracer &tracer, IDispatch *application);
// A counted set of the trace manager's defaults; j1939: the J1939 add-in is there.
ComPtr<IVTProperties> ManagerSet(TTraceManager &manager, IDispatch *application, bool j1939);

} // namespace TracerProperties
