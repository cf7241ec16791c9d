#pragma once

#include "typelibs/Veltrix6/Properties.h"

// The property set an object offers through IVTPropertiesProvider; none for
// a null object or one without a provider. A provider's failure is passed on.
ComPtr<IVTProperties> GetProperties(IUnknown *object);
