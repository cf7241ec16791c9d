// The project settings dialog's view of the project's tracers: one property
// set per trace file of the project, in tree order. A tracer that is open
// for the file is read and written directly; a closed one through the
// attributes its project item keeps, which the document reads when it opens.
#pragma once

#include "platform/com/ComPtr.h"

#include <QList>

struct IVTProject;
struct IVTProperties;
struct TProjectSettingsSources;

namespace TracerSettingsSets {

// Rows: "Name" (read only), "Filter", "BufferType", "BufferSize",
// "TimestampFormat", "FirstMsgSetsStartTime", "PlaybackRepeat",
// "PlaybackRepeatCount", "PlaybackRepeatPause".
QList<ComPtr<IVTProperties>> OfProject(IVTProject *project);
// The same for the application's open project; none without one.
QList<ComPtr<IVTProperties>> OfActiveProject();
// The Tracer pages' sources of the running program: the active project's
// tracers and the names of the project's message filters.
void FillSources(TProjectSettingsSources &sources);

} // namespace TracerSettingsSets
