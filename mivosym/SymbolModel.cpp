/*
 * Turns version numbers and enum values into bit limits and file text; unknown enum values get a
 * fallback keyword, not an error.
 */
#include "mivosym/SymbolModel.h"

namespace mivosym {

int dataBitLimit(SymbolType type, int format) {
  if (format < kFormat50)
    return 64;
  if (type == SymbolType::J1939)
    return 1785 * 8;
  // Format 5.0 gives an FD type only 64 bits; the 512 (64 bytes) start with 6.0.
  if (format >= kFormat60 && (type == SymbolType::FDStandard || type == SymbolType::FDExtended))
    return 512;
  return 64;
}

bool isFDLength(int len) {
  return (len >= 0 && len <= 8) || len == 12 || len == 16 || len == 20 || len == 24 || len == 32 ||
         len == 48 || len == 64;
}

QString formatVersionText(int format) {
  // High byte is major, low byte minor, both printed in decimal: 0x301 gives "3.1".
  return QStringLiteral("%1.%2").arg((format >> 8) & 0xFF).arg(format & 0xFF);
}

const char *dataTypeKeyword(DataType t) {
  // Indexed by DataType's value, so the order must match the enum.
  static const char *const names[] = {"none",  "bit",  "char",   "string", "signed",
                                      "unsigned", "float", "enum", "double", "raw"};
  int i = static_cast<int>(t);
  return i >= 0 && i <= 9 ? names[i] : "none";
}

const char *symbolTypeKeyword(SymbolType t) {
  static const char *const names[] = {"Standard", "Extended", "J1939", "FDStandard", "FDExtended"};
  int i = static_cast<int>(t);
  return i >= 0 && i <= 4 ? names[i] : "Standard";
}

}  // namespace mivosym
