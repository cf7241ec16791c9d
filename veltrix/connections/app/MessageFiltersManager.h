// The message filters' place in the main program: the manager slot, the
// project participant (reload, filters by name, filter items) and the
// application's MessageFilters object. RegisterConnectionsManager registers
// it too.
#pragma once

void RegisterMessageFiltersManager();
