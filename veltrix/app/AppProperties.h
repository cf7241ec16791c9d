// The application settings as a property list for the properties window
// (IVTPropertiesProvider.Properties of the application object): the set of
// the object "Application" whose rows read and write the application's
// published settings through their setters. A value outside a row's range or
// enumeration is refused with an error that names the row and the range.
#pragma once

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QPointer>

class TApplication;

// A new set (the caller holds its first reference). application is the
// IDispatch that the set's rows report as their Application.
ComPtr<IVTProperties> ApplicationProperties(TApplication *app, IDispatch *application);
