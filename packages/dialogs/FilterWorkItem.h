#pragma once

// The working copy of one message filter item that the filter dialog edits,
// its list texts, and writing a whole filter back to the host in one update.

#include "typelibs/Veltrix6/Filters.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace DlgMessageFilter {

class TMessageFilterItem
{
public:
    // The defaults of a new item: enabled, all buses, ID range 0 to 7FFh,
    // mask 1FFFFFFFh, source and destination 254.
    TMessageFilterItem() = default;
    // A copy of the host's item.
    explicit TMessageFilterItem(IVTMessageFilterItem *templ);

    void SetIDfrom(uint32_t value);
    void SetIDto(uint32_t value);
    uint32_t IDfrom() const { return m_IDfrom; }
    uint32_t IDto() const { return m_IDto; }

    QString GetBusText() const;
    QString GetTypeText() const;
    // showHex: the J1939 values in hexadecimal (the dialog's check box).
    QString GetDetailsText(bool showHex) const;

    // Writes the item's fields into a new host item, by type.
    void WriteTo(IVTMessageFilterItem *item) const;

    bool Enabled = true;
    int32_t Bus = 0;
    int32_t Type = vtFilterItemIDRange;
    uint32_t AccCode = 0;
    uint32_t AccMask = 0x1FFFFFFF;
    bool CodeMaskExtended = false;
    bool IDExtended = false;
    uint32_t J1939FilterFlags = 0;
    uint32_t PGN = 0;
    uint32_t Priority = 0;
    uint32_t SourceAddress = 254;
    uint32_t DestinationAddress = 254;
    bool RTR = false;
    bool ErrorWarnings = false;
    bool ErrorFrames = false;
    bool Events = false;
    QStringList SelectedSymbols;
    bool Exclude = false;
    // An item the dialog keeps but does not show (J1939 while J1939 is unavailable).
    bool Hidden = false;

private:
    uint32_t m_IDfrom = 0;
    uint32_t m_IDto = 0x7FF;
};

using TItemList = std::vector<std::unique_ptr<TMessageFilterItem>>;

// The items of a host filter; with J1939 unavailable its J1939 items are
// kept hidden, so that writing back does not drop them.
TItemList ReadFilterItems(IVTMessageFilter *filter, bool j1939Allowed);

// Rewrites the filter: enable state, name, description and every item in
// order, inside one BeginUpdate/EndUpdate (closed also when a call raises).
void WriteFilter(IVTMessageFilter *filter, bool enabled, const QString &name, const QString &description,
                 const TItemList &items);

// The J1939 address combo box: entry 0 the null address 254, entry 1 the
// global address 255 (when the box has it), then the addresses 0 to 253.
int AddressToComboIndex(uint32_t address);
uint32_t ComboIndexToAddress(int index);
// Typed text of an address box: decimal, or hexadecimal with "$" or "0x";
// false for text that is no number or lies outside 0 to 255.
bool ParseAddressText(const QString &text, uint32_t &address);

// Hexadecimal text of an ID, code or mask field; false when it is none.
bool ParseHexField(const QString &text, uint32_t &value);

} // namespace DlgMessageFilter
