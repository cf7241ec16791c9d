#pragma once
// The project's message filters as the tracers use them. Each filter a tracer takes gets one
// adapter, shared by all tracers that use it; when the project frees a filter, every tracer
// lets go of it first, so that no tracer decides with a freed filter.

#include <QString>
#include <QStringList>

class ITraceFilter;
class QObject;
class TTracer;

namespace TraceFilters {
// The names of the project's message filters in list order (none without filters).
QStringList Names();
// The tracers' face of the filter of that name (without regard to case); null when none.
ITraceFilter *Find(const QString &name);
// Makes the filter of that name (without regard to case) the tracer's; empty or unknown: none.
void SetFilterName(TTracer &tracer, const QString &name);
// A message filter changed (its automation object): the tracers using it save their settings
// again (the project keeps the filter by name), and every tracer's J1939 flag follows.
void FilterChanged(QObject *subject);
// Follows the filters' release (chained before the previous listener).
void Install();
void Remove();
} // namespace TraceFilters
