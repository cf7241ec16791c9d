#pragma once
// A plain listing of what the reader kept, one line per node, message,
// signal and value, in a fixed order, so that other readers can be compared
// with it line by line.

#include "addins/dbc/core/GlobalDekl.h"

#include <QByteArray>

namespace dbc {

// UTF-8 with LF line ends; numbers and texts in the forms of common/ReprText.
QByteArray DumpModel(const TSymObject &model, const TNetworkNodes &nodes);

} // namespace dbc
