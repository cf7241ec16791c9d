#pragma once
// Small models for the converter's and the wizard's tests.

#include "symedit/model/AppSymbols.h"

#include <QStringList>

namespace symedit::fixtures {

TSymbol *AddSymbol(TAppSymbols &m, const QString &name, std::int32_t id, int type = stStandard);
TVariable *AddVariable(TMultiplexor *m, const QString &name, int byte, int bit, int length, int type = dtUnsigned);
TMultiplexor *FirstMux(TSymbol *s);
// 3.1: two symbols with three variables, one message key and one macro key.
void Fill31(TAppSymbols &m);
// 5.0: two symbols with variables, three virtual variables ("VA", "VB" and "A1", the last one
// named as a variable of the symbols).
void Fill50(TAppSymbols &m);
// 6.0: an FD Standard, an FD Extended and a J1939 symbol; two signals placed, one unused.
void Fill60(TAppSymbols &m);
int VariableCount(const TAppSymbols &m);
int MessageSignalCount(const TAppSymbols &m);

} // namespace symedit::fixtures
