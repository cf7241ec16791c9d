// The automation objects of the symbols model: each model object makes its
// object on first request and keeps it in its automation slot, so that the
// object is disconnected when the model object goes (calls then fail with
// RPC_E_DISCONNECTED instead of touching freed memory). The helpers the
// automation classes share live here too.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QString>
#include <QVariant>

#include <functional>

class TEnum;
class TEnums;
class TMultiplexer;
class TMultiplexers;
class TProperties;
class TSymbol;
class TSymbols;
class TSymbolsManager;
class TVariable;
class TVariables;
class TSignal;
class TSignals;

// Null for a null model object.
IVTSymbolsManager *AutoObjectOf(TSymbolsManager *manager);
IVTSymbols *AutoObjectOf(TSymbols *symbols);
IVTSymbol *AutoObjectOf(TSymbol *symbol);
IVTMultiplexers *AutoObjectOf(TMultiplexers *multiplexers);
IVTMultiplexer *AutoObjectOf(TMultiplexer *mux);
IVTVariables *AutoObjectOf(TVariables *variables);
IVTVariable *AutoObjectOf(TVariable *variable);
IVTEnums *AutoObjectOf(TEnums *enums);
IVTEnum *AutoObjectOf(TEnum *table);
IVTSignals *AutoObjectOf(TSignals *signalList);
IVTSignal *AutoObjectOf(TSignal *signal);

// The model object behind an automation object of this program; null for
// anybody else's object.
TSymbols *SymbolsOfAutoObject(IVTSymbols *object);
TEnum *EnumOfAutoObject(IVTEnum *object);
TSignal *SignalOfAutoObject(IVTSignal *object);

namespace SymbolsAuto {

ComPtr<IVTApplication> Application();
// A stored default or initial value as an automation value (empty stays empty).
Variant ToVariant(const QVariant &value);

// How Item reads its index. Integers (2 and 4 bytes) count from 1 and texts
// are names in every rule; they differ for a text passed by reference (a
// variant holding a variant, as scripts pass variables):
enum class TIndexRule {
    NameThenNumber, // its text is a name, else its number counts from 1
    NumberThenName, // a non-zero number counts from 1, else its text is a name
};
// The 0-based index, -1 when nothing matches (no error). indexOfName gives
// the 0-based index of a name, -1 when none.
int ItemIndex(const Variant &index, int count, const std::function<int(const QString &)> &indexOfName,
              TIndexRule rule);

// A new property set of the object (its published properties bound by name).
TProperties *NewPropertySet(QObject *object, const QString &objectType, const QString &objectName);
// Adds an entry; enumGuid names the type library's enumeration of an Enum entry.
void AddProperty(TProperties *set, const QString &category, const char *name, const QString &display,
                 const QString &help, VtPropertyType type, int helpContext = 0, const char *enumGuid = nullptr,
                 bool readOnly = false);
// Shows a property set in the application's properties window; the cookie, 0 without one.
int32_t ShowProperties(IVTProperties *set);
// The properties window reads the values again when it still holds the set
// of that cookie (a definition changed while it is shown).
void RefreshProperties(int32_t cookie);
// The set of that cookie leaves the properties window (its object goes).
void WithdrawProperties(int32_t cookie);

// Runs work on the main thread and hands back its result.
void OnMain(const std::function<void()> &work);

} // namespace SymbolsAuto
