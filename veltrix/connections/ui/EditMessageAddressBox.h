// The J1939 address boxes of the edit-message dialog: each is a combo box
// over an address pick list of J1939Helpers (the null address, for a
// destination also the global address, then 0 to 253 in decimal or
// hexadecimal), so the dialog offers the same lists as the rest of the
// program and reads a typed address by the same rules.
#pragma once

#include <cstdint>

class QComboBox;

namespace EditMessageAddressBox {

void Fill(QComboBox *box, bool destination, bool hex);
// Selects the address's entry; an address the list has no entry for is shown as typed text.
void Show(QComboBox *box, uint8_t address, bool destination, bool hex);
// The picked or typed address; -1 when the text reads as none.
int AddressOf(const QComboBox *box, bool destination);

} // namespace EditMessageAddressBox
