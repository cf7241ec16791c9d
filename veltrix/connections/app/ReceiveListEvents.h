// The receive list follows the application events that change what its rows
// stand for: symbol collections coming and going, a connection's symbols
// assigned or removed, a connection's bus changed, and its filter changed.
// Listens while the connections exist.
#pragma once

namespace ReceiveListEvents {
void Install();
void Uninstall();
}
