#pragma once
// Writes a CAN matrix into a symbols object: per frame one symbol with its
// multiplexers, per signal a variable (format 0x500) or a reference to a
// shared signal of the symbols object (format 0x600), and the value tables.

#include "arxmlimport/canmatrix_impl.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct ISymbols;

namespace arxml {

// Data type codes of variables and signals.
enum : int32_t { kTypeSigned = 4, kTypeUnsigned = 5, kTypeFloat = 6 };
int32_t SignalTypeCode(const canmatrix::TcanSignal &s);

// 2 without matrix or symbols object, else 0. `names`: only the frames of
// these names (exact case), all frames when null. A failure the symbols
// library reports ends the part it happened in; its text goes to
// `lastError`, and nothing escapes.
uint32_t ConvertMatrixToSymbols(const canmatrix::TcanMatrix *matrix, int32_t formatVersion, ISymbols *symbols,
                                const QStringList *names, QString *lastError);

} // namespace arxml
