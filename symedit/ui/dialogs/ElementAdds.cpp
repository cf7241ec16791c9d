/*
 * Adds new elements to the symbol model under a free default name and finds the multiplexer that
 * new contents go into. Names are tested against the list the element joins, so uniqueness holds
 * per list and not across the model. AddSymbol and AddMultiplexer depend on each other: the first
 * can leave a symbol with one plain container, which the second recognises by its name and turns
 * into a real multiplexer while it is still empty.
 */
#include "symedit/ui/dialogs/ElementAdds.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymHelper.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/DialogTexts.h"

namespace symedit {

namespace {

template <class Taken>
QString freeName(const TResStringRec &pattern, Taken taken)
{
    return GetFreeName(taken, ZentGetResourceString(pattern), QString());
}

// Ignores case, so an existing "enum1" also blocks "Enum1". The get callable bridges the
// differently named accessors of the lists.
template <class List, class Get>
bool nameIn(const List &list, int count, Get get, const QString &name)
{
    for (int i = 0; i < count; ++i)
        if (get(list, i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool varNameUsed(const TVariables &vars, const QString &name)
{
    return nameIn(vars, vars.Count(), [](const TVariables &l, int i) { return l.GetVariable(i); }, name);
}

} // namespace

TEnum *AddEnum(TAppSymbols &model)
{
    const TEnums &enums = model.Enums();
    return model.Enums().Add(freeName(Localize_SNewEnum, [&](const QString &n) {
        return nameIn(enums, enums.Count(), [](const TEnums &l, int i) { return l.GetEnum(i); }, n);
    }));
}

TSymbol *AddSymbol(TAppSymbols &model)
{
    // Chosen before Add, so the new symbol itself cannot take part in the name test.
    const QString name = freeName(Localize_SNewSymbol, [&](const QString &n) {
        return nameIn(model, model.Count(), [](const TAppSymbols &l, int i) { return l.GetSymbol(i); }, n);
    });
    TSymbol *s = model.Add();
    s->SetName(name);
    // A symbol that already has a multiplexer after Add keeps it as it is.
    if (s->Multiplexors().Count() == 0)
        s->Multiplexors().Add()->SetMuxPosition(-1, s->MuxLength());
    s->ValidateData(model.FormatVersionAsInt());
    return s;
}

TMuxAdd AddMultiplexer(TSymbol &symbol)
{
    TMuxAdd r;
    TMultiplexors &muxes = symbol.Multiplexors();
    // Set just when there is exactly one multiplexer; with none or several, a new one is added
    // below.
    TMultiplexor *only = muxes.Count() == 1 ? muxes.GetMultiplexor(0) : nullptr;
    if (only && only->Name() == EmptyMuxName()) {
        const bool format60 = symbol.Parent() && symbol.Parent()->FormatVersionAsInt() == 0x600;
        // Signals count as content in format 6.0 alone.
        const bool free = only->Variables().Count() == 0 && (!format60 || only->Signals().Count() == 0);
        if (free) {
            // The plain container becomes the first multiplexer, with the symbol's flag.
            if (symbol.IsValidAllDataLength()) {
                // The flag moves from symbol to multiplexer, so it is never left on both.
                symbol.SetIsValidAllDataLength(false);
                only->SetIsValidAllDataLength(true);
            }
            only->SetMuxPosition(0, 1);
            r.mux = only;
            r.reused = true;
        } else {
            // Its variables stay in it; it shows as a multiplexer of its own.
            if (only->MuxLength() < 0)
                only->SetMuxPosition(0, 0);
            r.mux = muxes.Add();
        }
    } else {
        r.mux = muxes.Add();
    }
    if (!muxes.IsEmpty()) {
        r.mux->SetName(freeName(Localize_SNewMux, [&](const QString &n) { return muxes.ExistingMultiplexor(n); }));
    }
    const int format = symbol.Parent() ? symbol.Parent()->FormatVersionAsInt() : 0x600;
    // Validation comes last, when position and name are final, and goes from the symbol to its
    // multiplexer.
    symbol.ValidateData(format);
    r.mux->ValidateData(format);
    return r;
}

// A given multiplexer wins over the symbol. The call can change the model, because a symbol
// without multiplexers gets one; null comes back when both arguments are null.
TMultiplexor *TargetMultiplexer(TSymbol *symbol, TMultiplexor *mux)
{
    if (mux)
        return mux;
    if (!symbol)
        return nullptr;
    if (symbol->Multiplexors().Count() == 0)
        symbol->Multiplexors().Add();
    return symbol->Multiplexors().GetMultiplexor(0);
}

// The name is free within this multiplexer; another one may hold a variable of the same name. Add
// can yield null, which is passed on to the caller.
TVariable *AddVariable(TMultiplexor &mux)
{
    TVariables &vars = mux.Variables();
    const QString name = freeName(Localize_SNewVar, [&](const QString &n) { return varNameUsed(vars, n); });
    TVariable *v = vars.Add();
    if (v)
        v->SetName(name);
    return v;
}

TVariable *AddVirtualVariable(TAppSymbols &model)
{
    TVariables &vars = model.VirtualVariables();
    const QString name = freeName(Localize_SNewViVar, [&](const QString &n) { return varNameUsed(vars, n); });
    TVariable *v = vars.Add();
    if (v)
        v->SetName(name);
    return v;
}

TSignal *AddSignal(TAppSymbols &model)
{
    const TSignals &sigs = model.Signals();
    const QString name = GetFreeName(
        [&](const QString &n) { return nameIn(sigs, sigs.Count(), [](const TSignals &l, int i) { return l.GetSignal(i); }, n); },
        QStringLiteral("Signal%d"), QString());
    TSignal *s = model.Signals().Add();
    s->SetName(name);
    return s;
}

TMessageSignal *AssignSignal(TMultiplexor &mux, TSignal &signal)
{
    TMessageSignal *m = mux.Signals().Add(&signal);
    // The format is reached through the symbol and its model; without either, the assignment is
    // returned unvalidated.
    if (m && mux.ParentSymbol() && mux.ParentSymbol()->Parent())
        m->ValidateData(mux.ParentSymbol()->Parent()->FormatVersionAsInt());
    return m;
}

} // namespace symedit
