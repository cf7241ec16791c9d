#pragma once

// The navigator's and element list's small pictures by image number (0 root,
// 1 open root, 2 enum, 3 symbol, 4 multiplexer, 5 variable, 6 virtual
// variable, 7 signal, 8 message signal, 9 key, 10 to 14 the error forms of
// enum, symbol, multiplexer, variable and signal), drawn once per process.

#include <QIcon>

namespace symedit {

QIcon NodeImage(int number);

} // namespace symedit
