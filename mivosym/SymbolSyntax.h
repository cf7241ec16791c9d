#pragma once
// Lexical rules that the reader and the writer of symbol files share.

#include <QString>

#include <cstdint>

namespace mivosym::syntax {

// Characters of an unquoted name (docs/symbol-file-format.md); bytes of UTF-8 sequences count.
inline bool isBareNameChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x80) return true;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '_': case '-': case '.': case '<': case '>': case '*': case '+': case '#': case '$':
    case '%': case '&': case '!': case '?': case '@': case '~': case '^':
      return true;
    default:
      return false;
  }
}

// Upper-case hexadecimal with at least `digits` digits and the suffix "h".
inline QString hexText(uint64_t v, int digits) {
  return QStringLiteral("%1h").arg(v, digits, 16, QLatin1Char('0')).toUpper().replace(QLatin1Char('H'), QLatin1Char('h'));
}

}  // namespace mivosym::syntax
