#pragma once
// What the add commands do to the model, without the navigator: each new element gets the
// first free default name of its kind ("Enum%d", "Symbol%d", ...), a symbol its plain
// multiplexer, and the "<Empty>" multiplexer of a plain symbol becomes the first named one.

namespace symedit {

class TAppSymbols;
class TEnum;
class TMacroKey;
class TMessageKey;
class TMessageSignal;
class TMultiplexor;
class TSignal;
class TSymbol;
class TVariable;

TEnum *AddEnum(TAppSymbols &model);
// With its plain multiplexer (start -1); validated for the file's format.
TSymbol *AddSymbol(TAppSymbols &model);

struct TMuxAdd
{
    TMultiplexor *mux = nullptr;
    bool reused = false;    // the symbol's "<Empty>" multiplexer became the new one
};
TMuxAdd AddMultiplexer(TSymbol &symbol);

// The multiplexer a variable or an assigned signal goes into: the given one, or a symbol's
// first (made when it has none).
TMultiplexor *TargetMultiplexer(TSymbol *symbol, TMultiplexor *mux);
TVariable *AddVariable(TMultiplexor &mux);
TVariable *AddVirtualVariable(TAppSymbols &model);
TSignal *AddSignal(TAppSymbols &model);
// nullptr when the signal cannot be placed there.
TMessageSignal *AssignSignal(TMultiplexor &mux, TSignal &signal);

} // namespace symedit
