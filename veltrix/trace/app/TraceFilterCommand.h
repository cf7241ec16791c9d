#pragma once
// A tracer's filtered copy: a new trace document whose tracer takes the entries the source's
// own filter passes (at once for small buffers, on the operation worker for large ones).
// When the copy is done the document takes the filtered name ("<source>_filtered") and opens
// its window.

class ITraceFilter;
class TTracer;

namespace TraceFilterCommand {
// The new document's tracer; none without a filter, while the source records or plays, on an
// empty source, or when no document can be made.
// `filter`: another filter than the source's own (null: the source's).
TTracer *Run(TTracer &source, ITraceFilter *filter = nullptr);
} // namespace TraceFilterCommand
