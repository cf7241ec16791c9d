#pragma once
// A plain listing of what the reader kept, one line per node, message,
// signal and value, in a fixed order, so that other readers can be compared
// with it line by line.

#include "addins/dbc/core/GlobalDekl.h"

#include <QByteArray>
#include <string>

namespace dbc {

// UTF-8 with LF line ends.
QByteArray DumpModel(const TSymObject &model, const TNetworkNodes &nodes);

// Shortest round-trip digits, fixed for decimal exponents -4..15, else
// d.ddde±XX; no point on integers, -0 as 0, nan, inf, -inf.
std::string DumpNumber(double value);
// In double quotes with \\ \" \r \n \t and \xHH for other controls.
std::string DumpText(const QString &text);

} // namespace dbc
