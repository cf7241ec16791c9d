#pragma once
// The semantic checks of a symbol file: identifiers, data lengths, multiplexer fields and
// values, bit layouts by data type and format version, placed signals. The reader runs them
// on what it read (errors carry the line and position of the item); the writer runs them on
// the objects before it writes, so that it never writes a file it could not read back.

#include "mivosym/SymbolError.h"
#include "mivosym/SymbolModel.h"

namespace mivosym {

class SymbolFileChecker {
public:
  explicit SymbolFileChecker(int language = kEnglish) : m_language(language) {}

  // `text` is the text the file was read from (for positions), or null for objects made by calls.
  bool check(const SymbolFile &file, const QByteArray *text, SymbolError &error) const;

private:
  int m_language;
};

}  // namespace mivosym
