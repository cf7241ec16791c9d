// The codes of the symbol model beyond those of the type library: the
// J1939 match flags of a symbol and how factor and offset enter value texts.
#pragma once

#include "typelibs/Veltrix6Constants.h"

#include <cstdint>

// No data type (a type the decoders do not know).
inline constexpr VtDataType vtDataTypeNone = VtDataType(0);

// Which parts of a 29-bit identifier a J1939 symbol must match.
enum TJ1939SymbolMaskBit : std::uint8_t { smPriority = 1, smPGN = 2, smDA = 4, smSA = 8 };

// How factor and offset enter value texts.
enum TTransform : int { tfNone, tfInteger, tfFloat };

// The error kind of a value text that could not be encoded.
inline constexpr int kSymbolsValueError = 41;
