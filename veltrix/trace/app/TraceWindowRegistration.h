#pragma once
// The trace documents and windows in the program: the trace document type in the document
// list, the trace window kind in the window table, the manager's new-document and all-windows
// hooks, and the tracers' automation host.

class TTraceManager;

namespace TraceWindowRegistration {
// Gives the document list the trace type; before the types are made.
void RegisterDocumentType();
void Initialize(TTraceManager &manager);
void Cleanup();
} // namespace TraceWindowRegistration
