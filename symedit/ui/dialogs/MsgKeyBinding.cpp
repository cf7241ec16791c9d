/*
 * Keeps message keys in step with the symbol and multiplexer they belong to. Choosing a symbol
 * binds the key; choosing a multiplexer afterwards rewrites the key's data word and DLC so that
 * they carry that multiplexer's value and length. The selected multiplexer is not remembered here
 * but looked up again from identifier, type, DLC and data, so a change to one of these can change
 * the selection. When a property of the symbol or multiplexer changes later, the key takes over
 * the new length or type, or loses its binding.
 */
#include "symedit/ui/dialogs/MsgKeyBinding.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/dialogs/DialogTexts.h"

#include <algorithm>

namespace symedit {

namespace {

std::uint64_t dataOf(const TMessageKey &key) { return MakeInt64(key.CANMsg().DataLo, key.CANMsg().DataHi); }

void setData(TMessageKey &key, std::uint64_t data, int dlc)
{
    // The message is copied first so that its identifier and type go back unchanged with the new
    // data and DLC.
    TCANMessage msg = key.CANMsg();
    SplitInt64(data, msg.DataLo, msg.DataHi);
    msg.DLC = dlc;
    key.SetCANMsg(msg);
}

std::uint64_t maskOf(const TMultiplexor &m) { return GetBitMask(m.FileStart(), m.MuxLength(), m.IsMotorola()); }
std::uint64_t placedValueOf(const TMultiplexor &m)
{
    return PlaceKeyField(0, m.MuxValue_(), m.FileStart(), m.MuxLength(), m.IsMotorola());
}

// The multiplexer of the bound symbol that the key's message selects, matched with dlc.
const TMultiplexor *selectedMux(const TMessageKey &key, int dlc)
{
    const TSymbol *s = key.Symbol();
    return s ? s->FindMux(key.CANMsg().CanId, key.CANMsg().MsgType, dlc, dataOf(key)) : nullptr;
}

void unbind(TMessageKey &key) { key.SetSymbol(nullptr); }

} // namespace

std::uint64_t PlaceKeyField(std::uint64_t data, std::uint64_t value, int start, int length, bool motorola)
{
    // Or-ing only gives the right value in a field that is already zero, so a caller replacing a
    // value clears it first. Intel: value 3, start 4, length 4 gives 0x30. Motorola: value 0x12,
    // start 0, length 8 is shifted by 56 and swapped down to 0x12 in the lowest byte.
    const std::uint64_t mask = GetBitMask(start, length, motorola);
    if (!mask)
        return data;
    const std::uint64_t placed = motorola ? SwapInt64(value << (64 - start - length)) : value << start;
    return data | (placed & mask);
}

QString MsgKeyNodeText(const TMessageKey &key)
{
    // Both texts go into one arg() call, so a "%1" or "%2" inside the key text is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(key.Key_(), key.UsedSymbol() ? key.UsedSymbolName() : key.CANId_());
}

const TMultiplexor *KeySelectedMux(const TMessageKey &key) { return selectedMux(key, key.DLC_()); }

QStringList KeyMuxNames(const TSymbol &symbol)
{
    QStringList names;
    const TMultiplexors &muxes = symbol.Multiplexors();
    for (int i = 0; i < muxes.Count(); ++i)
        if (muxes.GetMultiplexor(i)->IsVisible())
            names << muxes.GetMultiplexor(i)->Name();
    // QString's operator< compares character codes, so "Z" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

TKeySymbolChoice ChooseKeySymbol(TMessageKey &key, TAppSymbols &model, const QString &name)
{
    TKeySymbolChoice c;
    TSymbol *symbol = nullptr;
    // An empty name never matches, and of several symbols with the same name the first one wins.
    for (int i = 0; i < model.Count() && !symbol && !name.isEmpty(); ++i)
        if (model.GetSymbol(i)->Name() == name)
            symbol = model.GetSymbol(i);
    if (!symbol) {
        unbind(key);
        return c;
    }
    c.found = true;
    key.SetSymbol(symbol);
    key.SetIsExtended(symbol->IsExtended());
    const TMultiplexors &muxes = symbol->Multiplexors();
    c.muxNames = KeyMuxNames(*symbol);
    // With visible multiplexers the DLC and data stay as they are until ChooseKeyMultiplexer runs,
    // and variablesEnabled stays false.
    if (!c.muxNames.isEmpty()) {
        c.muxListEnabled = true;
        return c;
    }
    if (const TMultiplexor *m = muxes.GetMultiplexor(0))
        key.SetDLC_(m->DataLength());
    c.muxNames << EmptyMuxName();
    c.variablesEnabled = true;
    return c;
}

void ChooseKeyMultiplexer(TMessageKey &key, const TMultiplexor &chosen)
{
    std::uint64_t data = dataOf(key);
    // Example with an Intel field, start 0, length 8: data 0x0501 selects value 1, so the field is
    // cleared to 0x0500 and a chosen value 2 gives 0x0502. Bits outside the two fields keep their
    // values.
    if (const TMultiplexor *current = selectedMux(key, key.DLC_())) {
        // Only the value of the multiplexer that is selected now is taken out.
        const std::uint64_t mask = maskOf(*current);
        if ((data & mask) == placedValueOf(*current))
            data &= ~mask;
    } else {
        const std::uint64_t mask = maskOf(chosen);
        if (std::int64_t(data & mask) > 0)
            data &= ~mask;
    }
    setData(key, data | placedValueOf(chosen), chosen.DataLength());
}

TKeyUpdate UpdateMsgKey(TMessageKey &key, int tag, const TSymbol &symbol, const TMultiplexor *mux)
{
    if (key.Symbol() != &symbol)
        return kuNone;
    switch (tag) {
    case 4: return kuText;
    case 10: key.SetDLC_(symbol.DataLength()); return kuData;
    case 7:
        if (symbol.SymbolType() == stJ1939PG) {
            unbind(key);
            return kuUnbound;
        }
        key.SetIsExtended(symbol.SymbolType() == stExtended);
        return kuData;
    case 8:
        if (symbol.Direction() != dirReceive)
            return kuNone;
        unbind(key);
        return kuUnbound;
    case 101:
        if (!symbol.IsValidAllDataLength())
            return kuNone;
        unbind(key);
        return kuUnbound;
    case 20:
        // The multiplexer already has its new length while the key still has the old DLC, so the
        // lookup uses the new length; with the key's own DLC it could miss.
        if (!mux || selectedMux(key, mux->DataLength()) != mux)
            return kuNone;
        key.SetDLC_(mux->DataLength());
        return kuData;
    case 201:
        if (!mux || selectedMux(key, key.DLC_()) != mux || !mux->IsValidAllDataLength())
            return kuNone;
        unbind(key);
        return kuUnbound;
    case 18:
        if (!mux || mux->MuxLength() != 0)
            return kuNone;
        unbind(key);
        return kuUnbound;
    default: return kuNone;
    }
}

QString CheckKeyVariables(const TMessageKey *key, const QString &muxName, const TMultiplexor *&mux)
{
    mux = nullptr;
    if (!key)
        return ZentGetResourceString(Localize_Error_MsgKeySelection);
    const TSymbol *s = key->Symbol();
    if (!s)
        return ZentGetResourceString(Localize_Error_MsgKeySymNotFound);
    const TMultiplexor *found = s->Multiplexors().GetMultiplexor(s->IndexOf(muxName));
    // An unknown name ends with an empty text and a null mux, so the caller has to test mux as
    // well as the text.
    if (!found)
        return QString();
    if (found->Variables().Count() == 0)
        return ZentFormat(Localize_Error_MsgKeyNoVariables, {s->Name()});
    mux = found;
    return QString();
}

} // namespace symedit
