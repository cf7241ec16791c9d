#pragma once
// Format 3.1 message keys bound to a symbol, without the window: placing a multiplexer's
// value into a key's data, choosing the symbol and multiplexer of a key, the key node's text,
// and keeping bound keys up to date when their symbol or multiplexer changes.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace symedit {

class TAppSymbols;
class TKeys;
class TMessageKey;
class TMultiplexor;
class TSymbol;

// The data word with value or-ed into the field (Intel: shifted by start; Motorola, start
// MSB-first: shifted by 64 - start - length, then byte-swapped), masked to the field.
std::uint64_t PlaceKeyField(std::uint64_t data, std::uint64_t value, int start, int length, bool motorola);

// "%s (%s)": the function key and the bound symbol's name, or the key's identifier text.
QString MsgKeyNodeText(const TMessageKey &key);

struct TKeySymbolChoice
{
    bool found = false;
    QStringList muxNames;        // sorted; "<Empty>" alone for a symbol without named ones
    bool muxListEnabled = false;
    bool variablesEnabled = false;
};
// Binds the key to the symbol of that exact name (unbinds it when there is none). A symbol
// without named multiplexers gives the key the data length of its first multiplexer.
TKeySymbolChoice ChooseKeySymbol(TMessageKey &key, TAppSymbols &model, const QString &name);
// Places the chosen multiplexer's value into the key's data, clearing the value of the
// multiplexer the data selected before; the key's DLC becomes the multiplexer's data length.
void ChooseKeyMultiplexer(TMessageKey &key, const TMultiplexor &chosen);

// The multiplexer of the key's symbol that its message (identifier, DLC, data) selects.
const TMultiplexor *KeySelectedMux(const TMessageKey &key);
// The names of the symbol's visible multiplexers, sorted.
QStringList KeyMuxNames(const TSymbol &symbol);

enum TKeyUpdate { kuNone, kuText, kuData, kuUnbound };
// After the property with tag of the key's symbol (or of its multiplexer mux) changed.
TKeyUpdate UpdateMsgKey(TMessageKey &key, int tag, const TSymbol &symbol, const TMultiplexor *mux);
// Every key bound to the symbol; calls changed(key, update) for each one that changed.
template <class Changed>
void UpdateMsgKeys(TKeys &keys, int tag, const TSymbol &symbol, const TMultiplexor *mux, Changed changed);

// The checks of "Variables...": the error text to show, or empty with the multiplexer found
// (nullptr also when the name is unknown, which ends the command silently).
QString CheckKeyVariables(const TMessageKey *key, const QString &muxName, const TMultiplexor *&mux);

} // namespace symedit

#include "symedit/model/Keys.h"

template <class Changed>
void symedit::UpdateMsgKeys(TKeys &keys, int tag, const TSymbol &symbol, const TMultiplexor *mux, Changed changed)
{
    for (int i = 0; i < keys.MessageCount(); ++i) {
        TMessageKey *key = keys.GetMessageKey(i);
        if (key->Symbol() != &symbol)
            continue;
        const TKeyUpdate u = UpdateMsgKey(*key, tag, symbol, mux);
        if (u != kuNone)
            changed(key, u);
    }
}
