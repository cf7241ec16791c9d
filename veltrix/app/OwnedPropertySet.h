// A property set over the published properties of an object that the set
// owns: the project settings dialog's view of objects without a set of their
// own (the rows are named after the object's properties).
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QObject;

using TOwnedPropertyRow = std::pair<const char *, VtPropertyType>;
ComPtr<IVTProperties> OwnedPropertySet(QObject *owner, const QString &name, std::initializer_list<TOwnedPropertyRow> rows);
