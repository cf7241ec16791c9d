/*
 * Copies message filters from the host into plain objects that can be edited freely, and writes
 * them back as a whole. ReadFilterItems() builds each copy through the constructor, the text
 * getters describe it for a list, and WriteFilter() replaces the host's items through WriteTo().
 * Type decides which fields count: the type text, the details text and WriteTo() switch on the
 * same numbers, so a new type needs a case in all three. The helpers at the end convert between
 * typed text, combo box entries and numbers.
 */
#include "packages/dialogs/FilterWorkItem.h"

#include "common/Format.h"
#include "packages/dialogs/BusDialogsTexts.h"

namespace DlgMessageFilter {

TMessageFilterItem::TMessageFilterItem(IVTMessageFilterItem *t)
{
    Enabled = t->IsEnabled();
    Bus = t->Bus();
    Type = t->Type();
    // The host's single extended flag lands in one of two fields, chosen by type, and the other
    // keeps its default of false. Type must therefore be read before this point.
    if (Type == vtFilterItemIDRange)
        IDExtended = t->IsExtended();
    else if (Type == vtFilterItemCodeMask)
        CodeMaskExtended = t->IsExtended();
    AccCode = uint32_t(t->AccCode());
    AccMask = uint32_t(t->AccMask());
    // Going through the setters keeps the range ordered. A host range of 300h to 200h is read as
    // 300h to 300h: the start leaves the default end 7FFh alone, then the end 200h is raised to
    // 300h.
    SetIDfrom(uint32_t(t->IDfrom()));
    SetIDto(uint32_t(t->IDto()));
    J1939FilterFlags = uint32_t(t->J1939FilterFlags());
    PGN = uint32_t(t->PGN());
    Priority = t->Priority();
    SourceAddress = t->SourceAddress();
    DestinationAddress = t->DestinationAddress();
    RTR = t->RTREnabled();
    ErrorWarnings = t->ErrorWarningsEnabled();
    ErrorFrames = t->ErrorFramesEnabled();
    Events = t->EventsEnabled();
    const QString symbols = t->SelectedSymbols();
    // Splitting an empty string would give a list with one empty entry, and the details text would
    // then count one symbol instead of none.
    SelectedSymbols = symbols.isEmpty() ? QStringList() : symbols.split(QLatin1Char(';'));
    Exclude = t->ExcludeMode();
}

void TMessageFilterItem::SetIDfrom(uint32_t value)
{
    if (value == m_IDfrom)
        return;
    m_IDfrom = value;
    // A start beyond the end drags the end along, so that IDfrom never exceeds IDto: with 100h to
    // 200h, a start of 300h gives 300h to 300h.
    if (m_IDto < value)
        m_IDto = value;
}

void TMessageFilterItem::SetIDto(uint32_t value)
{
    if (value == m_IDto)
        return;
    // An end below the start is raised to the start, which stays put. To change both, set the
    // start first: from 500h-600h to 100h-200h, setting the end first would stop it at 500h and
    // leave 100h-500h.
    m_IDto = value < m_IDfrom ? m_IDfrom : value;
}

QString TMessageFilterItem::GetBusText() const
{
    return Bus == 0 ? ZentGetResourceString(DlgMessageFilter_AllBusses) : QString::number(Bus);
}

QString TMessageFilterItem::GetTypeText() const
{
    switch (Type) {
    case 0: return ZentGetResourceString(DlgMessageFilter_IDRange);
    case 1: return ZentGetResourceString(DlgMessageFilter_SJA1000CodeMask);
    case 2: return ZentGetResourceString(DlgMessageFilter_AdjustToSymbols);
    case 3: return ZentGetResourceString(DlgMessageFilter_AdjustToMarkedSymbols);
    case 4: return ZentGetResourceString(DlgMessageFilter_J1939);
    case 5: return ZentGetResourceString(DlgMessageFilter_Options);
    case 6: return ZentGetResourceString(DlgMessageFilter_SelectedSymbols);
    default: return {};
    }
}

QString TMessageFilterItem::GetDetailsText(bool showHex) const
{
    switch (Type) {
    case 0: {
        const char *range = IDExtended ? "%.8Xh - %.8Xh" : "%.3Xh - %.3Xh";
        const char *single = IDExtended ? "%.8Xh" : "%.3Xh";
        // A range whose ends are equal is shown as one ID. Extended IDs use eight hexadecimal
        // digits, standard ones three.
        QString text = m_IDfrom < m_IDto ? Format(QString::fromLatin1(range), {m_IDfrom, m_IDto})
                                         : Format(QString::fromLatin1(single), {m_IDfrom});
        if (RTR)
            text = QStringLiteral("RTR ") + text;
        return Exclude ? ZentFormat(DlgMessageFilter_IDRangeExcludeFmt, {text}) : text;
    }
    case 1: {
        // For a standard mask the 11 ID bits are taken from bits 18 to 28 of the stored values.
        // The default mask 1FFFFFFFh is thus shown as 7FFh, and a code of 04000000h as 100h.
        const QString text = CodeMaskExtended
                                 ? ZentFormat(DlgMessageFilter_CodeMaskExtendedFmt, {AccCode, AccMask})
                                 : ZentFormat(DlgMessageFilter_CodeMaskStandardFmt,
                                              {(AccCode >> 18) & 0x7FF, (AccMask >> 18) & 0x7FF});
        return Exclude ? ZentFormat(DlgMessageFilter_CodeMaskExcludeFmt, {text}) : text;
    }
    case 4: {
        QStringList parts;
        if (J1939FilterFlags & vtJ1939PGN)
            parts << ZentFormat(showHex ? DlgMessageFilter_PGNHexFmt : DlgMessageFilter_PGNDecFmt, {PGN});
        if (J1939FilterFlags & vtJ1939Priority)
            parts << ZentFormat(DlgMessageFilter_PriorityFmt, {Priority});
        if (J1939FilterFlags & vtJ1939SourceAddress)
            parts << ZentFormat(showHex ? DlgMessageFilter_SourceAddressHexFmt : DlgMessageFilter_SourceAddressDecFmt,
                                {SourceAddress});
        if (J1939FilterFlags & vtJ1939DestinationAddress)
            parts << ZentFormat(showHex ? DlgMessageFilter_DestinationAddressHexFmt
                                        : DlgMessageFilter_DestinationAddressDecFmt,
                                {DestinationAddress});
        const QString text = parts.join(QStringLiteral(", "));
        // With no J1939 flag set there is nothing to describe, and the text stays empty instead of
        // becoming an exclude phrase around nothing.
        return Exclude && !text.isEmpty() ? ZentFormat(DlgMessageFilter_J1939ExcludeFmt, {text}) : text;
    }
    case 5: {
        QStringList parts;
        if (RTR)
            parts << ZentGetResourceString(DlgMessageFilter_RTR);
        if (ErrorWarnings)
            parts << ZentGetResourceString(DlgMessageFilter_ErrorWarnings);
        if (ErrorFrames)
            parts << ZentGetResourceString(DlgMessageFilter_ErrorFrames);
        if (Events)
            parts << ZentGetResourceString(DlgMessageFilter_Events);
        return parts.join(QStringLiteral(", "));
    }
    case 6:
        return ZentFormat(Exclude ? DlgMessageFilter_SymbolsExcludeFmt : DlgMessageFilter_SymbolsPassFmt,
                          {int(SelectedSymbols.size())});
    default:
        return {};
    }
}

void TMessageFilterItem::WriteTo(IVTMessageFilterItem *item) const
{
    item->setIsEnabled(Enabled);
    item->setBus(Bus);
    item->setType(VtMessageFilterItemType(Type));
    // This value stands for the types without a case of their own below; the code mask case
    // replaces it with its separate flag.
    item->setIsExtended(IDExtended);
    switch (Type) {
    case 0:
        item->setIDfrom(int32_t(m_IDfrom));
        item->setIDto(int32_t(m_IDto));
        item->setIsExtended(IDExtended);
        item->setRTREnabled(RTR);
        item->setExcludeMode(Exclude);
        break;
    case 1:
        item->setAccCode(int32_t(AccCode));
        item->setAccMask(int32_t(AccMask));
        item->setIsExtended(CodeMaskExtended);
        item->setExcludeMode(Exclude);
        break;
    case 4:
        item->setJ1939FilterFlags(VtJ1939FilterFlags(J1939FilterFlags));
        item->setPGN(int32_t(PGN));
        item->setPriority(uint8_t(Priority));
        item->setSourceAddress(uint8_t(SourceAddress));
        item->setDestinationAddress(uint8_t(DestinationAddress));
        item->setExcludeMode(Exclude);
        break;
    case 5:
        item->setRTREnabled(RTR);
        item->setErrorWarningsEnabled(ErrorWarnings);
        item->setErrorFramesEnabled(ErrorFrames);
        item->setEventsEnabled(Events);
        break;
    case 6:
        item->setSelectedSymbols(SelectedSymbols.join(QLatin1Char(';')));
        item->setExcludeMode(Exclude);
        break;
    default:
        break;
    }
}

TItemList ReadFilterItems(IVTMessageFilter *filter, bool j1939Allowed)
{
    TItemList items;
    // The host counts its items from 1. An entry it returns as null is left out of the copy.
    for (int i = 1, n = filter->ItemCount(); i <= n; ++i) {
        ComPtr<IVTMessageFilterItem> source = filter->Item(i);
        if (!source)
            continue;
        auto item = std::make_unique<TMessageFilterItem>(source.get());
        // The item is only marked. WriteFilter() does not look at Hidden, so the item returns to
        // the host at its old place in the order.
        item->Hidden = item->Type == vtFilterItemJ1939 && !j1939Allowed;
        items.push_back(std::move(item));
    }
    return items;
}

void WriteFilter(IVTMessageFilter *filter, bool enabled, const QString &name, const QString &description,
                 const TItemList &items)
{
    // This call stands before the try, so EndUpdate() runs only for an update that was really
    // begun.
    filter->BeginUpdate();
    try {
        filter->setIsEnabled(enabled);
        filter->setName(name);
        filter->setDescription(description);
        // The old items must go first, or AddItem() would append the new list to them.
        filter->ClearItems();
        for (const auto &item : items)
            if (ComPtr<IVTMessageFilterItem> target = filter->AddItem())
                item->WriteTo(target.get());
    } catch (...) {
        // Closes the update before the exception travels on to the caller. Changes made up to then
        // are not taken back here.
        filter->EndUpdate();
        throw;
    }
    filter->EndUpdate();
}

int AddressToComboIndex(uint32_t address)
{
    // The two special addresses come first and the rest move up by two: 254 gives 0, 255 gives 1,
    // 0 gives 2 and 253 gives 255.
    if (address == 254)
        return 0;
    if (address == 255)
        return 1;
    return int(address) + 2;
}

uint32_t ComboIndexToAddress(int index)
{
    // A combo box without a current entry reports -1, which ends up as 254 like entry 0.
    if (index <= 0)
        return 254;
    if (index == 1)
        return 255;
    return uint32_t(index - 2);
}

bool ParseAddressText(const QString &text, uint32_t &address)
{
    const QString t = text.trimmed();
    bool ok = false;
    uint value = 0;
    // The prefix selects the base, so "$1F", "0x1F" and "31" all give 31, while a bare "1F" is
    // refused as a decimal number.
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toUInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toUInt(&ok, 16);
    else
        value = t.toUInt(&ok, 10);
    // On failure the caller's address keeps its previous value; "256" is refused here although it
    // is a valid number.
    if (!ok || value > 255)
        return false;
    address = value;
    return true;
}

bool ParseHexField(const QString &text, uint32_t &value)
{
    bool ok = false;
    // "7FF" gives 2047. Empty text, other characters or a number beyond 32 bits make toUInt()
    // fail, and the caller's value then stays as it was.
    const uint v = text.trimmed().toUInt(&ok, 16);
    if (!ok)
        return false;
    value = v;
    return true;
}

} // namespace DlgMessageFilter
