#include "veltrix/connections/ui/EditMessageAddressBox.h"

#include "veltrix/connections/J1939AddressList.h"
#include "veltrix/connections/J1939Helpers.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace EditMessageAddressBox {

void Fill(QComboBox *box, bool destination, bool hex)
{
    TJ1939AddressList list;
    J1939Helpers::FillAddressComboBox(list, hex, destination);
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(list.items);
}

void Show(QComboBox *box, uint8_t address, bool destination, bool hex)
{
    TJ1939AddressList list;
    if (destination)
        J1939Helpers::SetupDestinationComboBox(0, list, address, 0, true);
    else
        J1939Helpers::SelectSourceAddress(address, list);
    const QSignalBlocker quiet(box);
    if (list.selected >= 0 && list.selected < box->count())
        box->setCurrentIndex(list.selected);
    else
        box->setEditText(J1939Helpers::AddressText(address, hex));
}

int AddressOf(const QComboBox *box, bool destination)
{
    TJ1939AddressList list;
    list.typedText = box->currentText();
    list.selected = box->findText(list.typedText);
    uint8_t address = 0;
    const bool ok = destination ? J1939Helpers::GetDestinationAddress(list, address)
                                : J1939Helpers::GetSourceAddress(list, address);
    return ok ? int(address) : -1;
}

} // namespace EditMessageAddressBox
